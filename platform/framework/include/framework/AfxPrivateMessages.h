#pragma once
// The framework's private window messages (0x0360-0x037F), the layout
// protocol of frames and bars (WM_SIZEPARENT with AFX_SIZEPARENTPARAMS), the
// frame styles FWS_ and the ids of the frame's own child windows AFX_IDW_.
// The values are the original framework's: bars, frames and the system's
// own docking code exchange them.
#include <windows.h>

#include "framework/MessageMap.h"  // 0x0360-0x036E

// ---- Private messages beyond those of the message maps ----
#define WM_RESERVED_036F 0x036F
#define WM_RESERVED_0370 0x0370
#define WM_RESERVED_0371 0x0371
#define WM_RESERVED_0372 0x0372
#define WM_SOCKET_NOTIFY 0x0373
#define WM_SOCKET_DEAD 0x0374
// Brings back the prompt that WM_SETMESSAGESTRING replaced (wParam: the id
// the caller saw shown, the frame's tracked id when 0).
#define WM_POPMESSAGESTRING 0x0375
#define WM_HELPPROMPTADDR 0x0376
#define WM_OCC_LOADFROMSTREAM 0x0376
#define WM_OCC_LOADFROMSTORAGE 0x0377
#define WM_OCC_INITNEW 0x0378
#define WM_QUEUE_SENTINEL 0x0379
#define WM_OCC_LOADFROMSTREAM_EX 0x037A
#define WM_OCC_LOADFROMSTORAGE_EX 0x037B
#define WM_RESERVED_037C 0x037C
#define WM_RESERVED_037D 0x037D
#define WM_RESERVED_037E 0x037E
#define WM_FORWARDMSG 0x037F

// WM_FLOATSTATUS's wParam: what the frame tells its floating windows.
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40

// ---- Frame styles (in the frame's window style) ----
#define FWS_ADDTOTITLE 0x00008000L   // the document's name joins the title
#define FWS_PREFIXTITLE 0x00040000L  // "Document - Application" instead of the reverse
#define FWS_SNAPTOBARS 0x00080000L

// The style of a view made by CFrameWnd::CreateView.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// ---- Ids of the frame's own child windows ----
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PREVIEW_BAR 0xE802
#define AFX_IDW_RESIZE_BAR 0xE803
#define AFX_IDW_REBAR 0xE804
#define AFX_IDW_DIALOGBAR 0xE805
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
// The bit of a bar among the first 32 bar ids (ShowControlBar's menus).
#define AFX_CONTROLBAR_MASK(nIDC) (1L << ((nIDC)-AFX_IDW_CONTROLBAR_FIRST))
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_HSCROLL_FIRST 0xEA00
#define AFX_IDW_VSCROLL_FIRST 0xEA10
#define AFX_IDW_SIZE_BOX 0xEA20
#define AFX_IDW_PANE_SAVE 0xEA21

// WM_SIZEPARENT's lParam. Each child of the frame takes its place out of
// rect (a bar: one side of it) and moves itself through hDWP, so that the
// whole layout lands at once; sizeTotal grows by what the bars took. A null
// hDWP asks only for the space (RepositionBars with reposQuery).
struct AFX_SIZEPARENTPARAMS {
  HDWP hDWP;
  RECT rect;
  SIZE sizeTotal;
  BOOL bStretch;
};

// Moves hWnd to lpRect (relative to its parent) through lpLayout's deferred
// positions; a window already there is left alone, and with a null hDWP
// the place is only taken, not applied.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
