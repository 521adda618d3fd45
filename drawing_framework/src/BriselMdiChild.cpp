// The drawing child frame: its four bars, and bars and positions in step
// with the activation of drawing windows.
#include "plandor/BriselMdiChild.h"

#include "RefreshDisplay.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseRulerBar.h"
#include "framont/GraphView.h"
#include "plandor/BriselView.h"
#include "plandor/DessinToolBar.h"
#include "plandor/FontToolBar.h"
#include "plandor/PlandorIds.h"

// Registers a drawing window's toolbars at creation, then swaps them as windows are activated.
// Going inactive saves the bar positions before hiding anything; coming active shows the bars,
// links the rulers to the view and loads the positions last. Both directions take the profile name
// from the active view, so decor editing keeps its own layout.
IMPLEMENT_DYNCREATE(CBriselMdiChild, CBaseMdiChild)

BEGIN_MESSAGE_MAP(CBriselMdiChild, CBaseMdiChild)
  ON_WM_CREATE()
  ON_WM_MDIACTIVATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace plandor {

// A notice, as the framework's own: nobody can hold the sender up.
void BroadcastRefreshDisplay(WPARAM wParam, CWnd* pChild) {
  ::SendNotifyMessage(HWND_BROADCAST, CBaseMdiChild::ZN_REFRESHDISPLAY, wParam, reinterpret_cast<LPARAM>(pChild));
}

}  // namespace plandor

CBriselMdiChild::CBriselMdiChild() = default;

CBriselMdiChild::~CBriselMdiChild() = default;

int CBriselMdiChild::OnCreate(LPCREATESTRUCT lpcs) {
  if (CBaseMdiChild::OnCreate(lpcs) == -1) return -1;
  RegisterToolBar(IDR_BRISEL_BAR_DRAW, 0, 0, nullptr);
  RegisterToolBar(IDR_BRISEL_BAR_TOOLS, 0, 0, nullptr);
  RegisterToolBar(IDR_BRISEL_BAR_STYLE, 0, 0, RUNTIME_CLASS(CDessinToolBar));
  RegisterToolBar(IDR_BRISEL_BAR_FONT, 0, 0, RUNTIME_CLASS(CFontToolBar));
  return 0;
}

void CBriselMdiChild::OnDestroy() { CBaseMdiChild::OnDestroy(); }

// Without an active drawing view the name falls back to "General".
const char* CBriselMdiChild::PositionProfile() {
  auto* view = dynamic_cast<CBriselView*>(GetActiveView());
  return view && view->IsEditDecor() ? "Decor" : "General";
}

// Calls CMDIChildWnd's handler directly, passing over CBaseMdiChild, so the bar handling is done
// here in full.
void CBriselMdiChild::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  auto* frame = dynamic_cast<CBaseMainFrame*>(GetMDIFrame());
  if (!frame) return;
  const char* profile = PositionProfile();
  if (!bActivate) {
    SavePositionBar(profile);
    frame->HideToolBar(pActivateWnd);
    HideModelessDialogBar(pDeactivateWnd);
    // Sent only when a window of another kind takes over. Between two drawing windows, the one
    // coming active sends its own notice with 0.
    if (pActivateWnd && !pActivateWnd->IsKindOf(RUNTIME_CLASS(CBriselMdiChild)))
      plandor::BroadcastRefreshDisplay(1, this);
    return;
  }
  frame->ShowToolBar(this);
  ShowModelessDialogBar(this);
  if (pActivateWnd && dynamic_cast<CGraphView*>(GetActiveView())) {
    auto* view = static_cast<CGraphView*>(GetActiveView());
    // A ruler that already has a view keeps it.
    for (CBaseRulerBar* ruler : {GetRulerHorz(), GetRulerVert()})
      if (ruler && !ruler->GetView()) ruler->SetView(view);
    if (auto* activated = dynamic_cast<CBriselMdiChild*>(pActivateWnd)) activated->UpdateSizeRulers(nullptr);
  }
  if (pActivateWnd && pDeactivateWnd) UpdateToolBars();
  plandor::BroadcastRefreshDisplay(0, this);
  LoadPositionBar(profile);
}
