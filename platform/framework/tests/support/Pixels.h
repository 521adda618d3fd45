#pragma once
// Pixels of windows as painted, read through their contexts.
#include <afxext.h>

namespace tvtest {

// A pixel of the window's client area.
inline COLORREF ClientPixel(HWND hWnd, int x, int y) {
  HDC dc = ::GetDC(hWnd);
  const COLORREF c = ::GetPixel(dc, x, y);
  ::ReleaseDC(hWnd, dc);
  return c;
}

// How many pixels of a toolbar button are its image: neither the face nor
// the colours of the button's edges.
inline int ButtonImagePixels(CToolBar& bar, int nIndex) {
  CRect rect;
  bar.GetItemRect(nIndex, rect);
  HDC dc = ::GetDC(bar.m_hWnd);
  int n = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const COLORREF c = ::GetPixel(dc, x, y);
      n += c != ::GetSysColor(COLOR_BTNFACE) && c != ::GetSysColor(COLOR_BTNSHADOW) &&
           c != ::GetSysColor(COLOR_BTNHIGHLIGHT) && c != ::GetSysColor(COLOR_3DDKSHADOW) && c != CLR_INVALID;
    }
  ::ReleaseDC(bar.m_hWnd, dc);
  return n;
}

}  // namespace tvtest
