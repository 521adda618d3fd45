// Editing one multi-object: the snapshot, the fixed objects, grouping the
// edited objects again, and the end of the mode (51990 keeps the edit,
// 51991 throws it away).
#include "plandor/BriselDoc.h"

#include <afxext.h>

#include "RefreshDisplay.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseMdiChild.h"
#include "grafex/Grafex.h"
#include "plandor/BriselView.h"
#include "plandor/PlandorIds.h"

BOOL CBriselDoc::BeginEditMObject(CBriselView* pView, WORD wLabel) {
  if (!m_hMGU || !pView) return FALSE;
  if (wLabel != 0) SK_GetMObject(m_hMGU, wLabel, 1, nullptr);
  DestroyOldhGM();
  SK_SetObject(m_hMGU, '!', nullptr, nullptr, nullptr, 0, 0);
  m_hOldMGU = SK_DuplicateBrisel(m_hMGU, '!', nullptr);
  if (!m_hOldMGU) return FALSE;  // without a snapshot the edit could not be thrown away
  pView->SetEditMObject(wLabel);
  SK_FixObjects(m_hMGU, '!', 1, 0);
  InvalidateRects(FALSE);
  if (wLabel != 0) {
    SK_FixObjects(m_hMGU, 'V', 0, wLabel);
    InvalidateRects(FALSE);
    SK_DisconnectMObject(m_hMGU, wLabel, nullptr, 1);
    InvalidateRects(FALSE);
  }
  Redraw();
  return TRUE;
}

WORD CBriselDoc::EndEditMObject(CBriselView* pView) {
  if (!m_hMGU) return 0;
  WORD wLabel = 0;
  tagBLOCK list{};
  if (SK_GetSetFix(m_hMGU, 0, &list) != 0 && list.handle) {
    wLabel = pView ? pView->GetEditMObject() : 0;
    if (!SK_SetMObject(m_hMGU, wLabel, &list, 1, 0, 0, nullptr)) wLabel = 0;
    InvalidateRects(FALSE);
  }
  if (list.handle) SK_GlobalFree(list.handle);
  SK_FixObjects(m_hMGU, '!', 0, 0);
  InvalidateRects(FALSE);
  Redraw();
  return wLabel;
}

void CBriselDoc::CommitDecor() { DestroyOldhGM(); }

void CBriselDoc::RollBackDecor() {
  if (!m_hOldMGU) return;
  if (m_hMGU) SK_DestroyBrisel(m_hMGU);
  m_hMGU = m_hOldMGU;
  m_hOldMGU = nullptr;
}

WORD CBriselDoc::CloseDecor() {
  auto* frame = dynamic_cast<CBaseMainFrame*>(AfxGetMainWnd());
  auto* child = frame ? dynamic_cast<CBaseMdiChild*>(frame->MDIGetActive()) : nullptr;
  if (!child) return 0;
  child->SavePositionBar("Decor");
  return CloseDecorOf(dynamic_cast<CBriselView*>(child->GetActiveView()));
}

void CBriselDoc::EndDecorEditing() {
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    auto* view = dynamic_cast<CBriselView*>(GetNextView(pos));
    if (!view || !view->IsEditDecor()) continue;
    CloseDecorOf(view);
    CommitDecor();
  }
}

BOOL CBriselDoc::SaveModified() {
  EndDecorEditing();
  return CBaseDoc::SaveModified();
}

WORD CBriselDoc::CloseDecorOf(CBriselView* view) {
  auto* frame = dynamic_cast<CBaseMainFrame*>(AfxGetMainWnd());
  if (!frame || !view || !view->m_bEditDecor) return 0;
  auto* child = dynamic_cast<CBaseMdiChild*>(view->GetParent());
  if (!child) return 0;
  view->m_bEditDecor = FALSE;
  // Only what the mode saved is given back: the frame keeps its own
  // accelerators and menu when the mode never replaced them.
  if (view->m_hOldAccel || view->m_pDecorMenu) {
    if (frame->m_hAccelTable) ::DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->m_hAccelTable = view->m_hOldAccel;
    view->m_hOldAccel = nullptr;
  }
  if (view->m_hOldMenu) {
    ::SetMenu(frame->m_hWnd, view->m_hOldMenu);
    frame->DrawMenuBar();
    view->m_hOldMenu = nullptr;
  }
  if (view->m_pDecorMenu) {
    view->m_pDecorMenu->DestroyMenu();
    delete view->m_pDecorMenu;
    view->m_pDecorMenu = nullptr;
  }
  const WORD wLabel = EndEditMObject(view);
  frame->UnSwapToolBars(1);
  child->LoadPositionBar("General");
  plandor::BroadcastRefreshDisplay(0, child);
  // The decor selection tool (and any tool above it) goes with the mode.
  view->ResetCursor(0);
  view->UpdateSelection();
  return wLabel;
}

// The edit is kept: the edited objects are grouped on the drawing, then
// the snapshot goes.
void CBriselDoc::OnDecorAccept() {
  CloseDecor();
  CommitDecor();
}

// The mode ends on the edited drawing first (ending it on the snapshot
// would group every object of the snapshot), then the snapshot comes back.
void CBriselDoc::OnDecorCancel() {
  CloseDecor();
  RollBackDecor();
  ReadSelectionCounts();
  UpdateAllViews(nullptr, HINT_BRISEL_REPAINT, nullptr);
  OnSelChangeBrisel();
}

void CBriselDoc::OnUpdateDecorEnd(CCmdUI* pCmdUI) {
  auto* view = dynamic_cast<CBriselView*>(ActiveView());
  pCmdUI->Enable(view && view->GetDocument() == this && view->IsEditDecor());
}
