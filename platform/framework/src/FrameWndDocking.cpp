// CFrameWnd's docking: the four dock bars, docking and floating control
// bars, showing them, the bar menu commands, and the bar state kept in the
// application's profile.
#include "CreateObjectOf.h"
#include "framework/DockBar.h"
#include "framework/DockContext.h"
#include "framework/DockState.h"
#include "framework/FrameWnd.h"
#include "framework/MiniDockFrameWnd.h"

#include <algorithm>
#include <array>

namespace {

struct DockSide {
  DWORD dwStyle;  // the CBRS_ALIGN_ side
  UINT nID;
};

// The order in which the dock bars are made is their layout order: top and
// bottom take the frame's whole width, left and right what stays between.
constexpr std::array<DockSide, 4> kDockSides = {{
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
}};

CMiniDockFrameWnd* MiniFrameOf(CControlBar* pBar) {
  if (!pBar->IsFloating()) return nullptr;
  return dynamic_cast<CMiniDockFrameWnd*>(pBar->m_pDockBar->GetParent());
}

CDockBar* DockBarOf(CFrameWnd* pFrame, UINT nID) {
  return dynamic_cast<CDockBar*>(pFrame->GetControlBar(nID));
}

// The first place of the screen's work area where a floating frame at pt
// can still be grabbed by its caption.
CPoint ClampToScreen(CPoint pt) {
  const int cx = ::GetSystemMetrics(SM_CXSCREEN);
  const int cy = ::GetSystemMetrics(SM_CYSCREEN);
  constexpr int kGrip = 24;  // what must stay on the screen
  pt.x = std::clamp(pt.x, 0, std::max(0, cx - kGrip));
  pt.y = std::clamp(pt.y, 0, std::max(0, cy - kGrip));
  return pt;
}

}  // namespace

// ---- The dock bars ----

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
  m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
  for (const DockSide& side : kDockSides) {
    if (!(dwDockStyle & side.dwStyle) || GetControlBar(side.nID)) continue;
    auto* pDockBar = new CDockBar;
    pDockBar->m_bAutoDelete = TRUE;
    if (!pDockBar->Create(this, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE | side.dwStyle,
                          side.nID)) {
      delete pDockBar;  // never had a window: PostNcDestroy did not run
      continue;
    }
  }
}

CDockBar* CFrameWnd::CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar) {
  for (const DockSide& side : kDockSides) {
    if (!(dwDockStyle & side.dwStyle)) continue;
    CDockBar* pDockBar = DockBarOf(this, side.nID);
    if (!pDockBar) continue;
    // An empty dock bar is a line along its side: it reaches a little into the frame.
    CRect rectBar;
    pDockBar->GetWindowRect(rectBar);
    constexpr int kReach = 8;
    if (rectBar.Width() == 0 || side.dwStyle & CBRS_ORIENT_VERT) rectBar.InflateRect(kReach, 0);
    if (rectBar.Height() == 0 || side.dwStyle & CBRS_ORIENT_HORZ) rectBar.InflateRect(0, kReach);
    CRect overlap;
    if (overlap.IntersectRect(rectBar, rect)) {
      if (ppDockBar) *ppDockBar = pDockBar;
      return pDockBar;
    }
  }
  if (ppDockBar) *ppDockBar = nullptr;
  return nullptr;
}

void CFrameWnd::DestroyDockBars() {
  // Floating frames first (they hold bars of this frame), then the dock bars.
  CPtrList bars;
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) bars.AddTail(m_listControlBars.GetNext(pos));
  for (POSITION pos = bars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CControlBar*>(bars.GetNext(pos));
    if (CMiniDockFrameWnd* pMini = MiniFrameOf(pBar)) {
      pBar->m_pDockBar->RemoveControlBar(pBar);
      pBar->m_pDockBar = nullptr;
      pBar->ShowWindow(SW_HIDE);
      pBar->SetParent(this);
      pMini->DestroyWindow();
    }
  }
  for (POSITION pos = bars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CControlBar*>(bars.GetNext(pos));
    if (pBar->IsDockBar() && m_listControlBars.Find(pBar)) pBar->DestroyWindow();
  }
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle) {
  CRuntimeClass* pClass = m_pFloatingFrameClass ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
  auto* pFrame = tv::CreateObjectOf<CMiniDockFrameWnd>(pClass);
  if (!pFrame) return nullptr;
  if (!pFrame->Create(this, dwStyle)) return nullptr;  // a frame deletes itself with its window
  return pFrame;
}

// ---- Docking and floating ----

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  CDockBar* pDockBar = nDockBarID ? DockBarOf(this, nDockBarID) : nullptr;
  if (!pDockBar) {
    // The first side the bar may dock on, in layout order.
    const DWORD allowed = pBar->m_dwDockStyle & CBRS_ALIGN_ANY;
    for (const DockSide& side : kDockSides) {
      if (!(allowed & side.dwStyle)) continue;
      if ((pDockBar = DockBarOf(this, side.nID)) != nullptr) break;
    }
  }
  if (pDockBar) DockControlBar(pBar, pDockBar, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  if (!pBar || !pDockBar || !pBar->m_hWnd) return;
  pBar->m_pDockSite = this;
  if (!m_listControlBars.Find(pBar)) AddControlBar(pBar);
  pDockBar->DockControlBar(pBar, lpRect);
  RecalcLayout();
}

void CFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  if (pBar && pDockBar) pDockBar->ReDockControlBar(pBar, lpRect);
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  if (!pBar || !pBar->m_hWnd) return;
  if (!pBar->m_pDockSite) pBar->m_pDockSite = this;
  if (!m_listControlBars.Find(pBar)) AddControlBar(pBar);
  point = ClampToScreen(point);
  CMiniDockFrameWnd* pFrame = MiniFrameOf(pBar);
  // A bar alone in its floating frame only moves with it.
  if (!pFrame || pBar->m_pDockBar->GetDockedCount() != 1) {
    pFrame = CreateFloatingFrame(dwStyle);
    if (!pFrame) return;
    pFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->m_wndDockBar.DockControlBar(pBar);
  }
  const DWORD dwOld = pBar->m_dwStyle;
  pBar->SetBarStyle((dwOld & ~CBRS_ALIGN_ANY) | (dwStyle & CBRS_ALIGN_ANY) | CBRS_FLOATING);
  pFrame->RecalcLayout(TRUE);
  pFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (pBar->IsVisible()) pFrame->ShowWindow(SW_SHOWNA);
  if (pBar->m_pDockContext) {
    pBar->m_pDockContext->m_ptMRUFloatPos = point;
    pBar->m_pDockContext->m_dwMRUFloatStyle = dwStyle & CBRS_ALIGN_ANY;
  }
  RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  if (nID == 0) return nullptr;
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    if (pBar->m_hWnd && (UINT)pBar->GetDlgCtrlID() == nID) return pBar;
  }
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar || !pBar->m_hWnd) return;
  CFrameWnd* pLayoutFrame = pBar->GetDockingFrame();
  if (bDelay) {
    pBar->DelayShow(bShow);
  } else {
    pBar->ShowNow(bShow);
  }
  // A floating frame shows while one of its bars does.
  if (CMiniDockFrameWnd* pMini = MiniFrameOf(pBar)) {
    const int nVisible = pBar->m_pDockBar->GetDockedVisibleCount();
    if (bDelay) {
      pMini->m_nShowDelay = nVisible > 0 ? SW_SHOWNA : SW_HIDE;
      pMini->DelayRecalcLayout();
      if (nVisible == 0) pMini->ShowWindow(SW_HIDE);  // nothing left to lay out at idle
    } else {
      pMini->ShowWindow(nVisible > 0 ? SW_SHOWNA : SW_HIDE);
      if (nVisible > 0) pMini->RecalcLayout();
    }
    return;
  }
  if (!pLayoutFrame) return;
  if (bDelay)
    pLayoutFrame->DelayRecalcLayout();
  else
    pLayoutFrame->RecalcLayout();
}

// ---- The View menu's bar commands ----

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* pBar = GetControlBar(nID);
  if (!pBar) return FALSE;
  ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
  if (!pBar) {
    pCmdUI->ContinueRouting();
    return;
  }
  pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

// ---- The bar state ----

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const {
  CDockState state;
  GetDockState(state);
  state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
  CDockState state;
  state.LoadState(lpszProfileName);
  SetDockState(state);
}

void CFrameWnd::GetDockState(CDockState& state) const {
  state.Clear();
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    if (!pBar->m_hWnd || pBar->GetDlgCtrlID() == 0) continue;
    auto* pInfo = new CControlBarInfo;
    pInfo->m_nBarID = (UINT)pBar->GetDlgCtrlID();
    pInfo->m_bVisible = pBar->IsVisible();
    pInfo->m_bFloating = pBar->IsFloating();
    pInfo->m_bHorz = (pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    pInfo->m_bDockBar = pBar->IsDockBar();
    pInfo->m_nMRUWidth = pBar->m_nMRUWidth;
    if (CMiniDockFrameWnd* pMini = MiniFrameOf(pBar)) {
      CRect rect;
      pMini->GetWindowRect(rect);
      pInfo->m_pointPos = rect.TopLeft();
    } else if (pBar->m_pDockBar) {
      CRect rect;
      pBar->GetWindowRect(rect);
      pBar->m_pDockBar->ScreenToClient(rect);
      pInfo->m_pointPos = rect.TopLeft();
    }
    if (CDockContext* pContext = pBar->m_pDockContext) {
      pInfo->m_bDocking = TRUE;
      pInfo->m_uMRUDockID = pContext->m_uMRUDockID;
      pInfo->m_rectMRUDockPos = pContext->m_rectMRUDockPos;
      pInfo->m_dwMRUFloatStyle = pContext->m_dwMRUFloatStyle;
      pInfo->m_ptMRUFloatPos = pContext->m_ptMRUFloatPos;
    }
    if (pInfo->m_bDockBar) {
      auto* pDockBar = static_cast<CDockBar*>(pBar);
      for (INT_PTR i = 1; i < pDockBar->m_arrBars.GetSize(); ++i) {
        CControlBar* pDocked = pDockBar->GetDockedControlBar((int)i);
        const UINT nID = pDocked ? (UINT)pDocked->GetDlgCtrlID() : 0;
        pInfo->m_arrBarID.Add(reinterpret_cast<void*>(static_cast<UINT_PTR>(nID)));
      }
    }
    state.m_arrBarInfo.Add(pInfo);
  }
}

void CFrameWnd::SetDockState(const CDockState& state) {
  // Pass 1: every known bar takes its record; bars of other layouts and
  // records the frame has no bar for are skipped.
  std::vector<CControlBarInfo*> infos;
  for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
    auto* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
    if (!pInfo) continue;
    pInfo->m_pBar = GetControlBar(pInfo->m_nBarID);
    if (!pInfo->m_pBar || (pInfo->m_bDockBar != pInfo->m_pBar->IsDockBar())) {
      pInfo->m_pBar = nullptr;
      continue;
    }
    infos.push_back(pInfo);
  }
  // Pass 2: the MRU places, and the bars that float.
  for (CControlBarInfo* pInfo : infos) {
    CControlBar* pBar = pInfo->m_pBar;
    if (pBar->IsDockBar()) continue;
    pBar->m_nMRUWidth = pInfo->m_nMRUWidth;
    if (CDockContext* pContext = pBar->m_pDockContext) {
      pContext->m_uMRUDockID = pInfo->m_uMRUDockID;
      pContext->m_rectMRUDockPos = state.ScaleRectPos(pInfo->m_rectMRUDockPos);
      pContext->m_dwMRUFloatStyle = pInfo->m_dwMRUFloatStyle;
      pContext->m_ptMRUFloatPos = ClampToScreen(state.ScalePoint(pInfo->m_ptMRUFloatPos));
    }
    if (pInfo->m_bFloating && pBar->m_pDockContext)
      FloatControlBar(pBar, ClampToScreen(state.ScalePoint(pInfo->m_pointPos)),
                      pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
  }
  // Pass 3: each dock bar takes its rows, in order, at the saved offsets.
  for (CControlBarInfo* pInfo : infos) {
    if (!pInfo->m_bDockBar) continue;
    auto* pDockBar = static_cast<CDockBar*>(pInfo->m_pBar);
    if (pDockBar->m_bFloating) continue;
    // The bars it names leave it first, so that its rows come back in order.
    for (INT_PTR i = 0; i < pInfo->m_arrBarID.GetSize(); ++i) {
      CControlBar* pBar = GetControlBar((UINT)reinterpret_cast<UINT_PTR>(pInfo->m_arrBarID[i]));
      if (pBar && pBar->m_pDockBar == pDockBar) pDockBar->RemoveControlBar(pBar);
    }
    bool bNewRow = true;
    for (INT_PTR i = 0; i < pInfo->m_arrBarID.GetSize(); ++i) {
      const UINT nID = (UINT)reinterpret_cast<UINT_PTR>(pInfo->m_arrBarID[i]);
      if (nID == 0) {
        bNewRow = true;
        continue;
      }
      CControlBar* pBar = GetControlBar(nID);
      if (!pBar || pBar->IsDockBar() || pBar == pDockBar) continue;
      // The bar's own record says where along its row it stood.
      CPoint pos(0, 0);
      for (CControlBarInfo* pBarInfo : infos)
        if (pBarInfo->m_pBar == pBar) pos = pBarInfo->m_pointPos;
      pos.x = std::clamp(pos.x, 0, 32767);
      pos.y = std::clamp(pos.y, 0, 32767);
      pDockBar->PlaceControlBar(pBar, pos, bNewRow);
      bNewRow = false;
    }
  }
  // Pass 4: visibility, applied by the next layout.
  for (CControlBarInfo* pInfo : infos)
    if (!pInfo->m_bDockBar) ShowControlBar(pInfo->m_pBar, pInfo->m_bVisible, TRUE);
  RecalcLayout();
}
