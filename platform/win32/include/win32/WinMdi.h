#pragma once
// The multiple-document interface of the window manager: the "MDICLIENT"
// window class (the client area of an MDI frame that holds the document
// windows), the default procedures of MDI frames and children, the MDI
// accelerators, and the deferred window positions that frames and the MDI
// client move their children with.
#include "win32/WinTypes.h"
#include "win32/WinUserTypes.h"

// ---- Deferred window positions ----
// A set of moves gathered by DeferWindowPos and applied at once by
// EndDeferWindowPos, so that the children of one parent never show a
// half-made layout.
DECLARE_HANDLE(HDWP);
HDWP BeginDeferWindowPos(int nNumWindows);
// The set to go on with, null when hWinPosInfo is no set or hWnd no window
// (the set is then dropped, as EndDeferWindowPos would never come).
HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                    UINT uFlags);
// Applies the moves in the order they were deferred and frees the set.
BOOL EndDeferWindowPos(HDWP hWinPosInfo);

// ---- The MDI client ----
// The client's class name; CLIENTCREATESTRUCT is its creation parameter.
#define MDICLIENT_CLASS "MDICLIENT"
// Client style: children may have any style, not only the overlapped one.
#define MDIS_ALLCHILDSTYLES 0x0001
// WM_MDITILE's wParam.
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002
#define MDITILE_ZORDER 0x0004

// The frame's default procedure: window-menu ids from idFirstChild activate
// their child, WM_SIZE fits the client into the frame, the maximised child's
// system commands in the menu bar go to the child, WM_SETTEXT keeps the
// maximised child's name in the title.
LRESULT DefFrameProc(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
// A child's default procedure: its system commands (maximise, restore,
// close, next window) go through the client; activation and WM_SETTEXT keep
// the client's list, window menu and the frame's title up to date.
LRESULT DefMDIChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Ctrl+F4 (close), Ctrl+F6 / Ctrl+Tab (next), Ctrl+Shift+F6 (previous)
// for the active child of hWndClient; TRUE when the key was taken.
BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);
// WM_MDICREATE with these values.
HWND CreateMDIWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                     int nHeight, HWND hWndParent, HINSTANCE hInstance, LPARAM lParam);
#define DefFrameProcA DefFrameProc
#define DefMDIChildProcA DefMDIChildProc
#define CreateMDIWindowA CreateMDIWindow
