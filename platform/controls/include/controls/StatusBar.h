#pragma once
// The status bar control ("msctls_statusbar32"): a strip of parts along the
// bottom of its parent, each with a text (left, centred and right-aligned
// pieces separated by tabs) or drawn by the owner, and a size grip.
#include "controls/CommonControls.h"

#define STATUSCLASSNAMEA "msctls_statusbar32"
#define STATUSCLASSNAME STATUSCLASSNAMEA

#define SBARS_SIZEGRIP 0x0100
#define SBARS_TOOLTIPS 0x0800
#define SBT_TOOLTIPS 0x0800

#define SB_SETTEXTA (WM_USER + 1)
#define SB_SETTEXT SB_SETTEXTA
#define SB_GETTEXTA (WM_USER + 2)
#define SB_GETTEXT SB_GETTEXTA
#define SB_GETTEXTLENGTHA (WM_USER + 3)
#define SB_GETTEXTLENGTH SB_GETTEXTLENGTHA
#define SB_SETPARTS (WM_USER + 4)
#define SB_GETPARTS (WM_USER + 6)
#define SB_GETBORDERS (WM_USER + 7)
#define SB_SETMINHEIGHT (WM_USER + 8)
#define SB_SIMPLE (WM_USER + 9)
#define SB_GETRECT (WM_USER + 10)
#define SB_SETTEXTW (WM_USER + 11)
#define SB_GETTEXTLENGTHW (WM_USER + 12)
#define SB_GETTEXTW (WM_USER + 13)
#define SB_ISSIMPLE (WM_USER + 14)
#define SB_SETICON (WM_USER + 15)
#define SB_SETTIPTEXTA (WM_USER + 16)
#define SB_SETTIPTEXT SB_SETTIPTEXTA
#define SB_GETTIPTEXTA (WM_USER + 18)
#define SB_GETTIPTEXT SB_GETTIPTEXTA
#define SB_GETICON (WM_USER + 20)
#define SB_SETBKCOLOR CCM_SETBKCOLOR
#define SB_SETUNICODEFORMAT CCM_SETUNICODEFORMAT
#define SB_GETUNICODEFORMAT CCM_GETUNICODEFORMAT

// The part number of the simple mode's single text.
#define SB_SIMPLEID 0x00FF

// Drawing types, or-ed into the part number of SB_SETTEXT and answered in
// the high word of SB_GETTEXT.
#define SBT_OWNERDRAW 0x1000
#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
#define SBT_RTLREADING 0x0400
#define SBT_NOTABPARSING 0x0800

#define SBN_SIMPLEMODECHANGE (SBN_FIRST - 0)

// Creates a visible-or-not status bar child of hwndParent with its first
// part's text.
HWND CreateStatusWindow(LONG style, LPCSTR lpszText, HWND hwndParent, UINT wID);
#define CreateStatusWindowA CreateStatusWindow

// Draws a text in a status bar's manner: a sunken (SBT_POPOUT: raised,
// SBT_NOBORDERS: no) frame round left, centred and right-aligned pieces.
void DrawStatusText(HDC hDC, LPCRECT lprc, LPCSTR pszText, UINT uFlags);
#define DrawStatusTextA DrawStatusText
