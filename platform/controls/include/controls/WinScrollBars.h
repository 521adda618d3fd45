#pragma once
// Scroll bars: the window scroll bars of WS_HSCROLL/WS_VSCROLL windows
// (SB_HORZ, SB_VERT) and "ScrollBar" controls (SB_CTL), and ScrollDC.
#include "win32/WinTypes.h"
#include "win32/WinUserTypes.h"
#include "win32/WinMessages.h"

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi);
BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);
// Moves the pixels of rect lprcScroll (clipped to lprcClip) of hDC by
// (dx, dy) and reports what was uncovered.
BOOL ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              LPRECT lprcUpdate);
