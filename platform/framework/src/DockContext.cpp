// CDockContext: dragging a control bar by its gripper (or its floating
// frame's caption) to dock it elsewhere or float it, and the double click
// that toggles between its last docked and floating places.
#include "framework/DockContext.h"

#include "MiniFrameStyle.h"

#include "framework/DockBar.h"
#include "framework/FrameWnd.h"
#include "framework/MiniDockFrameWnd.h"

#include <algorithm>

namespace {

constexpr int kThinFrame = 1;   // the outline where the bar would dock
constexpr int kThickFrame = 3;  // the outline where it would float

// Inverts a frame of thickness t round rect on the screen; drawn twice, it
// leaves the screen as it was.
void InvertFrame(HDC hdc, const CRect& rect, int t) {
  const int w = rect.Width(), h = rect.Height();
  if (w <= 0 || h <= 0) return;
  t = std::min({t, w / 2 > 0 ? w / 2 : 1, h / 2 > 0 ? h / 2 : 1});
  ::PatBlt(hdc, rect.left, rect.top, w, t, DSTINVERT);
  ::PatBlt(hdc, rect.left, rect.bottom - t, w, t, DSTINVERT);
  ::PatBlt(hdc, rect.left, rect.top + t, t, h - 2 * t, DSTINVERT);
  ::PatBlt(hdc, rect.right - t, rect.top + t, t, h - 2 * t, DSTINVERT);
}

// The window size of a floating frame round a bar of that size.
CSize FloatingFrameSize(CSize sizeBar) {
  CRect rect(0, 0, sizeBar.cx, sizeBar.cy);
  ::AdjustWindowRectEx(rect, tv::kMiniFrameStyle, FALSE, tv::kMiniFrameExStyle);
  return rect.Size();
}

// Moves rect along so that it holds pt (the mouse stays on the outline).
void KeepPointInside(CRect& rect, CPoint pt) {
  if (pt.x >= rect.right) rect.OffsetRect(pt.x - rect.right + rect.Width() / 2, 0);
  if (pt.x < rect.left) rect.OffsetRect(pt.x - rect.left, 0);
  if (pt.y >= rect.bottom) rect.OffsetRect(0, pt.y - rect.bottom + rect.Height() / 2);
  if (pt.y < rect.top) rect.OffsetRect(0, pt.y - rect.top);
}

}  // namespace

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar), m_pDockSite(pBar->m_pDockSite) {
  m_rectMRUDockPos.SetRectEmpty();
}

CDockContext::~CDockContext() = default;

// ---- The drag ----

void CDockContext::StartDrag(CPoint pt) {
  if (!m_pBar->m_hWnd) return;
  m_pDockSite = m_pBar->m_pDockSite ? m_pBar->m_pDockSite : m_pBar->GetParentFrame();
  if (!m_pDockSite) return;
  m_dwDockStyle = m_pBar->m_dwDockStyle;
  InitLoop();

  CRect rectBar;
  m_pBar->GetWindowRect(rectBar);
  const CSize sizeHorz = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
  const CSize sizeVert = m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK);
  const CSize sizeFloat = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
  m_rectDragHorz = CRect(rectBar.TopLeft(), sizeHorz);
  m_rectDragVert = CRect(rectBar.TopLeft(), sizeVert);
  // The floating outline: the frame round the bar, its caption above the bar.
  const CSize sizeFrame = FloatingFrameSize(sizeFloat);
  CPoint ptFrame = rectBar.TopLeft() - CSize(sizeFrame.cx - sizeFloat.cx, sizeFrame.cy - sizeFloat.cy);
  if (m_pBar->IsFloating())
    if (CWnd* pMini = m_pBar->m_pDockBar->GetParent()) {
      CRect rectMini;
      pMini->GetWindowRect(rectMini);
      ptFrame = rectMini.TopLeft();
    }
  m_rectFrameDragHorz = CRect(ptFrame, sizeFrame);
  KeepPointInside(m_rectDragHorz, pt);
  KeepPointInside(m_rectDragVert, pt);
  KeepPointInside(m_rectFrameDragHorz, pt);
  m_ptLast = pt;
  m_bDragging = TRUE;
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
  DrawFocusRect();
  Track();
}

void CDockContext::InitLoop() {
  m_rectLast.SetRectEmpty();
  m_sizeLast = CSize(0, 0);
  m_bForceFrame = FALSE;
  m_dwOverDockStyle = 0;
}

BOOL CDockContext::Track() {
  m_pBar->SetCapture();
  // The loop ends when the capture goes: the release, Esc, the right button,
  // or another window taking it.
  while (::GetCapture() == m_pBar->m_hWnd) {
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
      ::PostQuitMessage((int)msg.wParam);
      break;
    }
    switch (msg.message) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP: {
        CPoint pt((int)(short)LOWORD(msg.lParam), (int)(short)HIWORD(msg.lParam));
        ::ClientToScreen(msg.hwnd, &pt);
        m_bForceFrame = (msg.wParam & MK_CONTROL) != 0 || ::GetKeyState(VK_CONTROL) < 0;
        Move(pt);
        if (msg.message == WM_LBUTTONUP) {
          EndDrag();
          return TRUE;
        }
        break;
      }
      case WM_KEYDOWN:
      case WM_KEYUP:
        if (msg.wParam == VK_ESCAPE) {
          CancelLoop();
          return FALSE;
        }
        OnKey((int)msg.wParam, msg.message == WM_KEYDOWN);
        break;
      case WM_RBUTTONDOWN:
        CancelLoop();
        return FALSE;
      default:
        ::DispatchMessage(&msg);
        break;
    }
  }
  CancelLoop();
  return FALSE;
}

void CDockContext::OnKey(int nChar, BOOL bDown) {
  if (nChar != VK_CONTROL) return;
  m_bForceFrame = bDown ? TRUE : FALSE;
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
  DrawFocusRect();
}

void CDockContext::Move(CPoint pt) {
  const CSize offset = pt - m_ptLast;
  m_rectDragHorz.OffsetRect(offset);
  m_rectDragVert.OffsetRect(offset);
  m_rectFrameDragHorz.OffsetRect(offset);
  m_ptLast = pt;
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
  DrawFocusRect();
}

DWORD CDockContext::CanDock() {
  if (!m_pDockSite) return 0;
  if (m_dwDockStyle & CBRS_ORIENT_HORZ)
    if (CDockBar* pDockBar = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & CBRS_ORIENT_HORZ))
      return pDockBar->m_dwStyle & CBRS_ALIGN_ANY;
  if (m_dwDockStyle & CBRS_ORIENT_VERT)
    if (CDockBar* pDockBar = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & CBRS_ORIENT_VERT))
      return pDockBar->m_dwStyle & CBRS_ALIGN_ANY;
  return 0;
}

CDockBar* CDockContext::GetDockBar(DWORD dwOverDockStyle) {
  if (!m_pDockSite || !dwOverDockStyle) return nullptr;
  const CRect& rect = (dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
  return m_pDockSite->CanDock(rect, dwOverDockStyle);
}

void CDockContext::DrawFocusRect(BOOL bRemoveRect) {
  HDC hdc = ::GetDC(nullptr);
  if (!hdc) return;
  // The old outline goes first (drawn again), then the new one.
  if (!m_rectLast.IsRectEmpty()) InvertFrame(hdc, m_rectLast, m_sizeLast.cx);
  if (bRemoveRect) {
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
  } else {
    const bool bDock = m_dwOverDockStyle != 0;
    if (bDock)
      m_rectLast = (m_dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
    else
      m_rectLast = m_rectFrameDragHorz;
    const int t = bDock ? kThinFrame : kThickFrame;
    m_sizeLast = CSize(t, t);
    InvertFrame(hdc, m_rectLast, t);
  }
  ::ReleaseDC(nullptr, hdc);
}

void CDockContext::CancelLoop() {
  DrawFocusRect(TRUE);
  m_bDragging = FALSE;
  if (::GetCapture() == m_pBar->m_hWnd) ::ReleaseCapture();
}

void CDockContext::EndDrag() {
  CancelLoop();
  DockOrFloat();
}

void CDockContext::DockOrFloat() {
  if (m_dwOverDockStyle && !m_bForceFrame) {
    if (CDockBar* pDockBar = GetDockBar(m_dwOverDockStyle)) {
      CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
      m_pDockSite->DockControlBar(m_pBar, pDockBar, &rect);
      return;
    }
  }
  m_pDockSite->FloatControlBar(m_pBar, m_rectFrameDragHorz.TopLeft(),
                               CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI));
}

// ---- The double click ----

void CDockContext::ToggleDocking() {
  m_pDockSite = m_pBar->m_pDockSite ? m_pBar->m_pDockSite : m_pBar->GetParentFrame();
  if (!m_pDockSite) return;
  if (m_pBar->IsFloating()) {
    auto* pDockBar = dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(m_uMRUDockID));
    const bool bAllowed = pDockBar && (pDockBar->m_dwStyle & m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY);
    if (bAllowed && !m_rectMRUDockPos.IsRectEmpty()) {
      CRect rect = m_rectMRUDockPos;
      pDockBar->ClientToScreen(rect);
      m_pDockSite->DockControlBar(m_pBar, pDockBar, &rect);
    } else {
      m_pDockSite->DockControlBar(m_pBar, bAllowed ? (UINT)pDockBar->GetDlgCtrlID() : 0u);
    }
    return;
  }
  // Docked: it floats where it floated last, or beside where it is.
  CPoint pt = m_ptMRUFloatPos;
  if (pt == CPoint(0, 0)) {
    CRect rect;
    m_pBar->GetWindowRect(rect);
    pt = rect.TopLeft() + CSize(16, 16);
  }
  const DWORD dwStyle = m_dwMRUFloatStyle ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP;
  m_pDockSite->FloatControlBar(m_pBar, pt, dwStyle | (m_pBar->m_dwDockStyle & CBRS_FLOAT_MULTI));
}
