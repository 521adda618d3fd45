// The main frame's showing, hiding and swapping of the registered bars.
#include "framont/BaseDialogBar.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseMdiChild.h"
#include "framont/BaseToolBar.h"

// Decides which registered bars are on screen by bringing three things together: the flags in each
// bar's record, the entries of a child window and the bar's window. Activation hides the bars the
// next child does not want and shows the ones it does, while swapping and enabling keep the
// earlier flags in the record's saved pair. Window changes go through ShowBar, which passes over a
// bar without a window.
void CBaseMainFrame::ShowBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (pBar->m_hWnd) ShowControlBar(pBar, bShow, bDelay);
}

// Matches by ID rather than by record. Showing a bar also enables it, while hiding leaves the
// enabled flag alone, and the active child's entry is changed along with the record.
BOOL CBaseMainFrame::ShowToolBar(CRegToolBar* pReg, BOOL bShow, BOOL bDelay) {
  if (!pReg) return FALSE;
  const UINT id = pReg->m_nID;
  auto* child = dynamic_cast<CBaseMdiChild*>(MDIGetActive());
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    CControlBar* bar = m_listToolBars.GetNext(pos);
    CRegToolBar* reg = GetRegistre(bar);
    if (!reg || reg->m_nID != id) continue;
    if (bShow) reg->m_bEnabled = TRUE;
    if (child) child->SetEntryVisible(id, bShow);
    ShowBar(bar, bShow, bDelay);
    reg->m_bVisible = bShow;
    if (bar->m_hWnd) bar->Invalidate();
  }
  return FALSE;
}

BOOL CBaseMainFrame::ShowToolBar(UINT nID, BOOL bShow, BOOL bDelay) {
  CControlBar* bar = GetRegisteredBar(nID);
  if (!bar) return FALSE;
  ShowToolBar(GetRegistre(bar), bShow, bDelay);
  return TRUE;
}

// Shows just the bars marked hidden that the child lists as visible; those already up are left
// alone.
void CBaseMainFrame::ShowToolBar(CMDIChildWnd* pChild) {
  auto* child = dynamic_cast<CBaseMdiChild*>(pChild);
  if (!child) return;
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    CRegToolBar* reg = GetRegistre(m_listToolBars.GetNext(pos));
    int visible = 0;
    if (reg && !reg->m_bVisible && child->IsToolBarOwner(reg->m_nID, &visible) && visible)
      ShowToolBar(reg, TRUE, TRUE);
  }
}

// Takes the child about to be active, so shared bars stay up. Going from a child with bars 1 and 2
// to one with 2 and 3 hides only 1. With null or another kind of window, every visible registered
// bar is hidden.
void CBaseMainFrame::HideToolBar(CWnd* pChild) {
  auto* child = dynamic_cast<CBaseMdiChild*>(pChild);
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    CRegToolBar* reg = GetRegistre(m_listToolBars.GetNext(pos));
    if (!reg || !reg->m_bVisible) continue;
    int visible = 0;
    if (child && child->IsToolBarOwner(reg->m_nID, &visible) && visible) continue;
    ShowToolBar(reg, FALSE, TRUE);
  }
}

// Moves windows without touching flags or entries. An enabled bar the child does not list stays as
// it is.
void CBaseMainFrame::ResetToolBar(CWnd* pChild) {
  auto* child = dynamic_cast<CBaseMdiChild*>(pChild);
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    CControlBar* bar = m_listToolBars.GetNext(pos);
    CRegToolBar* reg = GetRegistre(bar);
    if (!reg) continue;
    int visible = 0;
    if (!reg->m_bEnabled)
      ShowBar(bar, FALSE, TRUE);
    else if (child && child->IsToolBarOwner(reg->m_nID, &visible))
      ShowBar(bar, visible != 0, TRUE);
  }
}

// Pairs with UnSwapToolBars. A second swap before the swap back would save the disabled state over
// the first one.
void CBaseMainFrame::SwapToolBars(BOOL bDelay) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    CControlBar* bar = m_listToolBars.GetNext(pos);
    CRegToolBar* reg = GetRegistre(bar);
    if (!reg) continue;
    // A disabled bar's state is remembered too, so that the swap back
    // restores exactly what was there, whatever its saved states held.
    reg->m_bSavedEnabled = reg->m_bEnabled;
    reg->m_bSavedVisible = reg->m_bVisible;
    if (!reg->m_bEnabled) continue;
    reg->m_bEnabled = FALSE;
    if (bar->m_hWnd && bar->IsWindowVisible()) ShowBar(bar, FALSE, bDelay);
  }
}

void CBaseMainFrame::UnSwapToolBars(BOOL bDelay) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    CControlBar* bar = m_listToolBars.GetNext(pos);
    CRegToolBar* reg = GetRegistre(bar);
    if (!reg) continue;
    reg->m_bEnabled = reg->m_bSavedEnabled;
    reg->m_bVisible = reg->m_bSavedVisible;
    if (reg->m_bEnabled && reg->m_bVisible) ShowBar(bar, TRUE, bDelay);
  }
}

void CBaseMainFrame::EnableToolBars(BOOL bEnable, BOOL bDelay) {
  for (POSITION pos = m_listToolBars.GetHeadPosition(); pos;) {
    CControlBar* bar = m_listToolBars.GetNext(pos);
    CRegToolBar* reg = GetRegistre(bar);
    // The negations make any two non-zero values equal. Skipping bars already in the wanted state
    // also protects m_bSavedVisible, which a second disabling would overwrite with FALSE.
    if (!reg || !reg->m_bEnabled == !bEnable) continue;
    reg->m_bEnabled = bEnable;
    if (!bEnable) {
      reg->m_bSavedVisible = reg->m_bVisible;
      reg->m_bVisible = FALSE;
      ShowBar(bar, FALSE, bDelay);
    } else if (reg->m_bSavedVisible) {
      reg->m_bVisible = TRUE;
      ShowBar(bar, TRUE, bDelay);
    }
  }
}

void CBaseMainFrame::InitialiseToolBar(UINT nID) {
  if (CBaseToolBar* bar = GetToolBar(nID)) bar->InitToolBar();
}

// Like InitialiseToolBar, does nothing for an unknown ID or a dialog bar.
void CBaseMainFrame::UpdataDataToolBar(UINT nID, int nHint) {
  if (CBaseToolBar* bar = GetToolBar(nID)) bar->UpdateData(nHint);
}
