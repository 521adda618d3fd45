#pragma once
// Message boxes. Every box and question of the system passes through
// MessageBox, which asks, in this order:
//   1. an answer a test queued for it (by a part of its text, or the next
//      one queued in order),
//   2. the presenter (the controls layer installs one that shows a real box
//      when a display is there),
//   3. nobody: the box is answered with its default button.
// Every box is logged as one line on standard error (caption, text, answer,
// UTF-8) and kept for tests to read back.
#include "win32/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_SERVICE_NOTIFICATION 0x00200000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11
#endif

// A NULL caption is "Error", as on the original platform.
int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
#define MessageBoxA MessageBox
// Sounds nothing; each beep is kept for tests (0xFFFFFFFF, MB_OK, MB_ICON*).
BOOL MessageBeep(UINT uType);

namespace tv {

struct ShownMessageBox {
  HWND owner = nullptr;
  std::string caption;  // Windows-1252, as the system passed it
  std::string text;
  UINT type = 0;
  int answer = 0;
};

// The answer of the next box whose text contains textPart.
void QueueMessageBoxAnswer(const std::string& textPart, int answer);
// The answer of the next box that no answer by text is waiting for.
void QueueMessageBoxAnswer(int answer);
std::vector<ShownMessageBox> ShownMessageBoxes();
std::vector<UINT> MessageBeeps();
// Forgets queued answers, shown boxes and beeps; keeps the presenter.
void ResetMessageBoxes();

// The buttons of a box type in order (MB_HELP adds IDHELP last), and the one
// its MB_DEFBUTTONn names; the first when n is past the last button.
std::vector<int> MessageBoxButtons(UINT type);
int MessageBoxDefaultAnswer(UINT type);

// Shows a box for real and gives the button chosen.
using MessageBoxPresenter = std::function<int(HWND owner, const std::string& text, const std::string& caption,
                                              UINT type)>;
// Installs a presenter (an empty one removes it); gives the previous one.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

}  // namespace tv
