// CMiniDockFrameWnd: the floating frame of a control bar.
#include "framework/MiniDockFrameWnd.h"

#include "MiniFrameStyle.h"
#include "framework/DockContext.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
  ON_WM_CLOSE()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;

CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

// The size of 60 by 40 is only a start; RecalcLayout fits the frame to its bars.
BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle) {
  LPCSTR lpszClass =
      AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1));
  // The owner is the docking frame: the floating frame stays above it and
  // goes with it.
  if (!CreateEx(tv::kMiniFrameExStyle, lpszClass, "", tv::kMiniFrameStyle, 0, 0, 60, 40, tv::SafeHwnd(pParent), nullptr))
    return FALSE;
  // A bar style without an alignment counts as top, so that the dock bar has one in any case.
  const DWORD dwAlign = (dwBarStyle & CBRS_ALIGN_ANY) ? (dwBarStyle & CBRS_ALIGN_ANY) : CBRS_ALIGN_TOP;
  if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | dwAlign, AFX_IDW_DOCKBAR_FLOAT)) {
    // Without its dock bar the frame is of no use, so the window just created is taken down again
    // before failure is reported.
    DestroyWindow();
    return FALSE;
  }
  m_wndDockBar.m_dwStyle |= dwBarStyle & CBRS_FLOAT_MULTI;
  // Its bars' commands go to the docking frame.
  m_wndDockBar.SetOwner(pParent);
  return TRUE;
}

// Slots of the array that yield no bar are passed over. The result is null when the frame holds
// none.
CControlBar* CMiniDockFrameWnd::FirstBar() const {
  for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i)
    if (CControlBar* pBar = m_wndDockBar.GetDockedControlBar((int)i)) return pBar;
  return nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
  // The flag stops a nested call: the SetWindowPos calls below send messages that can lead back
  // here. Both windows must exist already.
  if (m_bInRecalcLayout || !m_hWnd || !m_wndDockBar.m_hWnd) return;
  m_bInRecalcLayout = TRUE;
  // Cleared up front, as this call does the layout that was waiting for idle time.
  m_nIdleFlags &= ~(idleLayout | idleNotify);
  m_wndDockBar.m_bLayoutQuery = FALSE;
  m_wndDockBar.m_rectLayout.SetRectEmpty();
  const CSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
  m_wndDockBar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // The bars' size is the client area; AdjustWindowRectEx adds caption and borders around it. The
  // rectangle's left and top turn negative, so its width and height are used and the position is
  // left alone.
  CRect rect(0, 0, size.cx, size.cy);
  ::AdjustWindowRectEx(rect, GetStyle(), FALSE, GetExStyle());
  SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (CControlBar* pBar = FirstBar()) {
    CString strTitle;
    pBar->GetWindowText(strTitle);
    CString strNow;
    GetWindowText(strNow);
    // The frame bears the title of its first bar. It is set only when it differs, which spares the
    // caption a redraw at each layout.
    if (strNow != strTitle) SetWindowText(strTitle);
  }
  m_bInRecalcLayout = FALSE;
}

void CMiniDockFrameWnd::OnClose() {
  // Closing the floating frame hides its bars; they stay floating.
  for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i) {
    CControlBar* pBar = m_wndDockBar.GetDockedControlBar((int)i);
    if (pBar && pBar->m_pDockSite) pBar->m_pDockSite->ShowControlBar(pBar, FALSE, FALSE);
  }
  // The frame is hidden and not destroyed, and the base class is not called, so bars and frame can
  // be shown again.
  ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  CControlBar* pBar = FirstBar();
  if (nHitTest == HTCAPTION && pBar && pBar->m_pDockContext) {
    // Dragging the caption is dragging the bar: it may dock again.
    pBar->m_pDockContext->StartDrag(point);
    return;
  }
  // Other parts of the border, such as the close button, keep their usual behaviour, as does the
  // caption when there is no bar to drag.
  Default();
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
  CControlBar* pBar = FirstBar();
  if (nHitTest == HTCAPTION && pBar && pBar->m_pDockContext) {
    pBar->m_pDockContext->ToggleDocking();
    return;
  }
  (void)point;
  Default();
}
