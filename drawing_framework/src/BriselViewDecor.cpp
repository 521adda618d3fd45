// Decor-editing mode as the view opens it: the bars of the mode, the
// document's edit of one multi-object, the mode's menu and accelerators;
// and its context menu. The document's CloseDecor ends the mode.
#include "plandor/BriselView.h"

#include <afxext.h>

#include "RefreshDisplay.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseMdiChild.h"
#include "plandor/BriselDoc.h"
#include "plandor/CursorTrackerDraw.h"
#include "plandor/PlandorIds.h"

namespace {

constexpr BYTE kDefaultLayer = 10;
constexpr BYTE kSelectionRect = 27;
constexpr UINT kDecorBars[] = {IDR_BRISEL_BAR_DRAW, IDR_BRISEL_BAR_TOOLS, IDR_BRISEL_BAR_STYLE};

}  // namespace

namespace {

// One view of the program edits at a time: the mode keeps the frame's own
// menu and accelerators, which a second one would take for the frame's.
bool AnyViewEdits() {
  CWinApp* app = AfxGetApp();
  if (!app) return false;
  for (POSITION t = app->GetFirstDocTemplatePosition(); t;) {
    CDocTemplate* templ = app->GetNextDocTemplate(t);
    for (POSITION d = templ->GetFirstDocPosition(); d;) {
      CDocument* doc = templ->GetNextDoc(d);
      for (POSITION v = doc->GetFirstViewPosition(); v;) {
        auto* view = dynamic_cast<CBriselView*>(doc->GetNextView(v));
        if (view && view->IsEditDecor()) return true;
      }
    }
  }
  return false;
}

}  // namespace

void CBriselView::OnEditDecor(WORD wLabel, BYTE nLayer) {
  if (m_bEditDecor || AnyViewEdits()) return;
  CBriselDoc* doc = GetDocument();
  if (doc && doc->GetMGU()) doc->SetDefault(kDefaultLayer, &nLayer);
  auto* frame = dynamic_cast<CBaseMainFrame*>(AfxGetMainWnd());
  if (!frame) return;
  m_bEditDecor = TRUE;
  auto* child = dynamic_cast<CBaseMdiChild*>(frame->MDIGetActive());
  if (doc && doc->GetMGU()) doc->GetControl(kSelectionRect, &m_rcSelection);
  if (!child) {
    // Nothing was changed yet: the mode is only left again.
    m_bEditDecor = FALSE;
    return;
  }
  child->SavePositionBar("General");
  frame->SwapToolBars(TRUE);
  plandor::BroadcastRefreshDisplay(1, child);

  for (UINT id : kDecorBars) frame->ShowToolBar(id, TRUE, TRUE);
  frame->ShowToolBar(IDR_BRISEL_BAR_FONT, TRUE, FALSE);
  for (UINT id : kDecorBars) frame->UpdataDataToolBar(id, 0);
  frame->UpdataDataToolBar(IDR_BRISEL_BAR_FONT, 0);
  frame->LoadBarState("Decor");
  child->UpdateRegistryVisibilityFromWin();

  m_wEditMObject = wLabel;
  if (!doc || !doc->BeginEditMObject(this, wLabel)) {
    AbandonEditDecor(child);
    return;
  }
  m_hOldMenu = ::GetMenu(frame->m_hWnd);
  m_hOldAccel = frame->m_hAccelTable;
  frame->m_hAccelTable = nullptr;
  frame->LoadAccelTable(MAKEINTRESOURCE(IDR_BRISEL_DECOR));
  m_pDecorMenu = new CMenu;
  if (m_pDecorMenu->LoadMenu(IDR_BRISEL_DECOR)) {
    ::SetMenu(frame->m_hWnd, m_pDecorMenu->GetSafeHmenu());
    frame->DrawMenuBar();
  }
  // Above the base tool; attached, it follows the selection with a tracker.
  InsertCursor(new CCursorTrackerDraw(ID_BRISEL_SELECTION_TOOL, 0, nullptr), 0);
}

// The frame's bars and positions come back as they were and the displays
// hear that the drawing shows again; the mode is left.
void CBriselView::AbandonEditDecor(CWnd* pChild) {
  m_bEditDecor = FALSE;
  auto* frame = dynamic_cast<CBaseMainFrame*>(AfxGetMainWnd());
  auto* child = dynamic_cast<CBaseMdiChild*>(pChild);
  if (!frame || !child) return;
  frame->UnSwapToolBars(TRUE);
  child->LoadPositionBar("General");
  plandor::BroadcastRefreshDisplay(0, child);
}

// In decor-editing mode the right button first offers the editing
// commands (the first popup of menu 19051) at the pointer.
void CBriselView::OnRButtonDown(UINT nFlags, CPoint point) {
  if (m_bEditDecor) {
    CMenu menu;
    if (menu.LoadMenu(IDR_BRISEL_DECOR_CONTEXT)) {
      if (CMenu* popup = menu.GetSubMenu(0)) {
        CPoint screen = point;
        ClientToScreen(&screen);
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, AfxGetMainWnd());
      }
    }
  }
  CGraphView::OnRButtonDown(nFlags, point);
}
