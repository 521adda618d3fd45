// CRectTracker's capture loop: Track, TrackRubberBand and TrackHandle.
#include "framework/DC.h"
#include "framework/RectTracker.h"
#include "framework/Wnd.h"

BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
  const int nHandle = HitTestHandles(point);
  if (nHandle < 0) return FALSE;
  m_bAllowInvert = bAllowInvert;
  return TrackHandle(nHandle, pWnd, point, pWndClipTo);
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert) {
  m_bAllowInvert = bAllowInvert;
  m_rect.SetRect(point.x, point.y, point.x, point.y);
  return TrackHandle(hitBottomRight, pWnd, point, nullptr);
}

BOOL CRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo) {
  if (!pWnd || !::IsWindow(pWnd->m_hWnd) || ::GetCapture()) return FALSE;
  const HWND hwnd = pWnd->m_hWnd;
  const int width = m_rect.Width(), height = m_rect.Height();

  // Pending paints first, so that none lands on the frame while it shows.
  ::SetCapture(hwnd);
  ::UpdateWindow(hwnd);
  if (pWndClipTo) ::UpdateWindow(pWndClipTo->m_hWnd);

  const CRect rectSave = m_rect;
  int* px = nullptr;
  int* py = nullptr;
  int xDiff = 0, yDiff = 0;
  GetModifyPointers(nHandle, &px, &py, &xDiff, &yDiff);
  xDiff = point.x - xDiff;
  yDiff = point.y - yDiff;
  m_bErase = m_bFinalErase = FALSE;

  // The frame shows on the clip window's client area when one is given
  // (the desktop gives the screen), else on the tracked window's.
  CClientDC feedback(pWndClipTo ? pWndClipTo : pWnd);
  CDC* pDC = &feedback;
  bool moved = false;     // a frame has been drawn
  bool cancelled = false;
  for (;;) {
    MSG msg;
    const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The quit stays for the loop that owns it.
      if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
      cancelled = true;
      break;
    }
    if (::GetCapture() != hwnd) {
      ::DispatchMessage(&msg);
      cancelled = true;
      break;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      const CRect rectOld = m_rect;
      if (px) *px = GET_X_LPARAM(msg.lParam) - xDiff;
      if (py) *py = GET_Y_LPARAM(msg.lParam) - yDiff;
      if (nHandle == hitMiddle) {
        m_rect.right = m_rect.left + width;
        m_rect.bottom = m_rect.top + height;
      }
      AdjustRect(nHandle, &m_rect);
      m_bFinalErase = msg.message == WM_LBUTTONUP;
      const bool changed = !rectOld.EqualRect(&m_rect);
      if (changed || m_bFinalErase) {
        if (moved) {
          m_bErase = TRUE;
          DrawTrackerRect(&rectOld, pWndClipTo, pDC, pWnd);
        }
        OnChangedRect(rectOld);
        if (!m_bFinalErase) moved = true;
      }
      if (m_bFinalErase) break;
      if (changed) {
        m_bErase = FALSE;
        DrawTrackerRect(&m_rect, pWndClipTo, pDC, pWnd);
      }
      continue;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam != VK_ESCAPE) continue;
    if (msg.message == WM_KEYDOWN || msg.message == WM_RBUTTONDOWN) {
      cancelled = true;
      break;
    }
    ::DispatchMessage(&msg);
  }

  if (cancelled) {
    // A window destroyed meanwhile took its frame with it.
    if (moved && ::IsWindow(hwnd)) {
      m_bErase = m_bFinalErase = TRUE;
      DrawTrackerRect(&m_rect, pWndClipTo, pDC, pWnd);
    }
    m_rect = rectSave;
  }
  if (::GetCapture() == hwnd) ::ReleaseCapture();
  if (!moved) m_rect = rectSave;
  return !rectSave.EqualRect(&m_rect);
}
