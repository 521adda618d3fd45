/*
 * Manages the planner's MDI child window: its frame style, its tool bar and the view mode chosen
 * there. The bar is registered when the window is created and afterwards looked up on the main
 * frame by its resource id, so commands do nothing when it is not found. Activation drives the
 * rest: a window losing focus saves the bar positions and hides its bars, and the one gaining it
 * shows them, binds the rulers and, unless it follows a window of the same class, broadcasts a
 * refresh and reloads the positions.
 */
#include "TovrenChildWnd.h"

#include <cstring>

#include "../../resources/TovrenIds.h"
#include "TovrenToolBar.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseRulerBar.h"
#include "framont/FramontIds.h"
#include "framont/GraphView.h"
#include "plandor/BriselDoc.h"

namespace {
constexpr const char* kBarSection = "Tovren";

// The covers command has no case of its own and falls to the default, 1, as would any other id.
int ModeOfCommand(UINT nID) {
  switch (nID) {
    case ID_TOVREN_VIEW_NO_COVERS: return 2;
    case ID_TOVREN_VIEW_BUSBARS: return 3;
    default: return 1;
  }
}

// SendNotifyMessage does not wait for windows of other threads, so a hung program cannot block the
// switch. The frame pointer in lParam has meaning only within this process.
void BroadcastRefresh(WPARAM wParam, CWnd* pFrame) {
  ::SendNotifyMessage(HWND_BROADCAST, CBaseMdiChild::ZN_REFRESHDISPLAY, wParam, reinterpret_cast<LPARAM>(pFrame));
}
}  // namespace

// Lets MFC create the window from its runtime class, and gives it the class name that
// OnMDIActivate compares.
IMPLEMENT_DYNCREATE(CTovrenChildWnd, CBriselMdiChild)

BEGIN_MESSAGE_MAP(CTovrenChildWnd, CBriselMdiChild)
  ON_WM_CREATE()
  ON_WM_MDIACTIVATE()
  ON_COMMAND(ID_TOVREN_TOOLBAR_TOGGLE, OnToggleToolBar)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_TOOLBAR_TOGGLE, OnUpdateToggleToolBar)
  ON_COMMAND_RANGE(ID_TOVREN_VIEW_COVERS, ID_TOVREN_VIEW_NO_COVERS, OnViewMode)
  ON_COMMAND_RANGE(ID_TOVREN_VIEW_BUSBARS, ID_TOVREN_VIEW_BUSBARS, OnViewMode)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TOVREN_VIEW_COVERS, ID_TOVREN_VIEW_NO_COVERS, OnUpdateViewMode)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_VIEW_BUSBARS, OnUpdateViewMode)
  ON_COMMAND(ID_TOVREN_VIEW_MODE_CHANGED, OnViewModeChanged)
END_MESSAGE_MAP()

CTovrenChildWnd::CTovrenChildWnd() = default;
CTovrenChildWnd::~CTovrenChildWnd() = default;

BOOL CTovrenChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CBriselMdiChild::PreCreateWindow(cs)) return FALSE;
  // Without the system menu the child's caption has no close box either.
  cs.style &= ~WS_SYSMENU;
  cs.style |= FWS_ADDTOTITLE;
  return TRUE;
}

void CTovrenChildWnd::ActivateFrame(int nCmdShow) {
  auto* frame = dynamic_cast<CMDIFrameWnd*>(GetParentFrame());
  // With no active child yet, the window opens maximized; later ones keep the show command they
  // were given.
  if (frame && !frame->MDIGetActive()) nCmdShow = SW_SHOWMAXIMIZED;
  CBriselMdiChild::ActivateFrame(nCmdShow);
}

int CTovrenChildWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CBriselMdiChild::OnCreate(lpcs) == -1) return -1;
  RegisterToolBar(IDR_TOVREN_TOOLBAR, TRUE, TRUE, RUNTIME_CLASS(CTovrenToolBar));
  return 0;
}

CTovrenToolBar* CTovrenChildWnd::GetTovrenToolBar() const {
  auto* frame = dynamic_cast<CBaseMainFrame*>(AfxGetMainWnd());
  return frame ? dynamic_cast<CTovrenToolBar*>(frame->GetToolBar(IDR_TOVREN_TOOLBAR)) : nullptr;
}

void CTovrenChildWnd::BindRulersToView() {
  auto* view = dynamic_cast<CGraphView*>(GetActiveView());
  if (!view) return;
  // Fills only rulers that have no view yet, so running it at each activation does not replace an
  // existing binding.
  for (CBaseRulerBar* ruler : {GetRulerHorz(), GetRulerVert()})
    if (ruler && !ruler->GetView()) ruler->SetView(view);
}

// Windows sends this to both children in a switch, so the method runs once in each role. From one
// CTovrenChildWnd to another, the first saves and hides, the second shows and updates its bars and
// returns before the broadcast and the position load. With no window before it, it does both.
void CTovrenChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  auto* frame = dynamic_cast<CBaseMainFrame*>(GetMDIFrame());
  if (!frame) return;
  if (!bActivate) {
    // Saved before the bars are hidden, so the positions are taken while they are still in place.
    SavePositionBar(kBarSection);
    frame->HideToolBar(pActivateWnd);
    HideModelessDialogBar(pDeactivateWnd);
    // Another kind of window takes over: everybody hears the change.
    if (pActivateWnd && !pActivateWnd->IsKindOf(RUNTIME_CLASS(CBriselMdiChild))) BroadcastRefresh(1, this);
    return;
  }
  frame->ShowToolBar(this);
  ShowModelessDialogBar(this);
  if (pActivateWnd) {
    BindRulersToView();
    if (dynamic_cast<CGraphView*>(GetActiveView()) && pActivateWnd->IsKindOf(RUNTIME_CLASS(CBriselMdiChild)))
      UpdateSizeRulers(nullptr);
    if (pDeactivateWnd) {
      UpdateToolBars();
      if (std::strcmp(pDeactivateWnd->GetRuntimeClass()->m_lpszClassName,
                      pActivateWnd->GetRuntimeClass()->m_lpszClassName) == 0)
        return;
    }
  }
  BroadcastRefresh(0, this);
  LoadPositionBar(kBarSection);
}

void CTovrenChildWnd::OnToggleToolBar() {
  auto* frame = dynamic_cast<CBaseMainFrame*>(GetMDIFrame());
  CControlBar* bar = frame ? frame->GetRegisteredBar(IDR_TOVREN_TOOLBAR) : nullptr;
  if (!bar) return;
  // `frame` needs no test of its own: without a frame `bar` is null, and the method has already
  // returned.
  frame->ShowToolBar(IDR_TOVREN_TOOLBAR, (bar->GetStyle() & WS_VISIBLE) ? FALSE : TRUE, FALSE);
}

void CTovrenChildWnd::OnUpdateToggleToolBar(CCmdUI* pCmdUI) {
  auto* frame = dynamic_cast<CBaseMainFrame*>(GetMDIFrame());
  CControlBar* bar = frame ? frame->GetRegisteredBar(IDR_TOVREN_TOOLBAR) : nullptr;
  pCmdUI->SetCheck(bar && (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}

// Only sets the mode on the bar; the drawing is invalidated in OnViewModeChanged, under its own
// command id.
void CTovrenChildWnd::OnViewMode(UINT nID) {
  if (CTovrenToolBar* bar = GetTovrenToolBar()) bar->SetViewMode(ModeOfCommand(nID));
}

void CTovrenChildWnd::OnUpdateViewMode(CCmdUI* pCmdUI) {
  CTovrenToolBar* bar = GetTovrenToolBar();
  // Compares modes, not ids, so one of the three commands is checked for modes 1 to 3, and none
  // without a bar.
  pCmdUI->SetCheck(bar && bar->GetViewMode() == ModeOfCommand(pCmdUI->m_nID) ? 1 : 0);
}

BOOL CTovrenChildWnd::OnViewModeChanged(void*) {
  CView* view = GetActiveView();
  // A missing view or a document of another type is passed over, and the result is TRUE all the
  // same.
  if (auto* doc = view ? dynamic_cast<CBriselDoc*>(view->GetDocument()) : nullptr) doc->Invalidate(0);
  return TRUE;
}
