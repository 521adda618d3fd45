#pragma once
// Help requests of the windowing API (WinHelp and its HELP_ commands) and
// the way the layer reaches the help library, whose HtmlHelp shows help
// files on this desktop. Both help forms end there: a WinHelp request is
// handed on as the matching HtmlHelp command.
#include "win32/WinTypes.h"
#include "win32/WinUserTypes.h"

#define HELP_CONTEXT 0x0001L
#define HELP_QUIT 0x0002L
#define HELP_INDEX 0x0003L
#define HELP_CONTENTS 0x0003L
#define HELP_HELPONHELP 0x0004L
#define HELP_SETINDEX 0x0005L
#define HELP_SETCONTENTS 0x0005L
#define HELP_CONTEXTPOPUP 0x0008L
#define HELP_FORCEFILE 0x0009L
#define HELP_CONTEXTMENU 0x000aL
#define HELP_FINDER 0x000bL
#define HELP_WM_HELP 0x000cL
#define HELP_SETPOPUP_POS 0x000dL
#define HELP_KEY 0x0101L
#define HELP_COMMAND 0x0102L
#define HELP_PARTIALKEY 0x0105L
#define HELP_MULTIKEY 0x0201L
#define HELP_SETWINPOS 0x0203L

// HELP_CONTEXT and HELP_CONTEXTPOPUP open the topic dwData of lpszHelp,
// HELP_QUIT closes the help windows, every other command the file's
// default topic. TRUE when the request was handed to the help library.
BOOL WinHelp(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);
#define WinHelpA WinHelp

namespace tv {

using HtmlHelpProc = HWND (*)(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);

// The help library hands its HtmlHelp over when it is loaded; a test may
// put a recorder in its place. Null forgets it.
void SetHtmlHelpProc(HtmlHelpProc proc);
// The HtmlHelp command a WinHelp command nCmd becomes; data comes in as
// WinHelp's and goes out as HtmlHelp's (the topic of a context, else 0).
UINT HtmlHelpCommandFor(UINT nCmd, DWORD_PTR& data);
// HtmlHelp of the help library: the one handed over, else the library
// "libhtmlhelp.so" (beside this one, then by the loader's search) is loaded
// now. Without one the request is logged and null returned.
HWND CallHtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);

}  // namespace tv
