// The framework's dialog bar.
#include "framont/BaseDialogBar.h"

#include "framont/BaseMdiChild.h"
#include "framont/BaseToolBar.h"

// Runs a dialog bar whose messages are sorted in WindowProc before MFC sees them: owner-draw
// requests go to the owner window, the standard button identifiers go to virtual handlers, and
// other commands are tried here and then passed to the owner. OK and Cancel end in CloseModeless,
// which asks the active MDI child to destroy the bar by its identifier. That identifier also goes
// into loading and saving the bar's position.
IMPLEMENT_DYNCREATE(CBaseDialogBar, CDialogBar)

CBaseDialogBar::CBaseDialogBar(CWnd*) {}

CBaseDialogBar::~CBaseDialogBar() {
  // The window goes while this class's overrides are still in force; in the base destructor its
  // last messages would no longer reach this WindowProc.
  if (m_hWnd) DestroyWindow();
  delete m_pRegistre;
  m_pRegistre = nullptr;
}

UINT CBaseDialogBar::SetID(UINT nID) {
  const UINT previous = m_nID;
  // Only the member changes; a window already created keeps its control identifier.
  m_nID = nID;
  return previous;
}

void CBaseDialogBar::DoDataExchange(CDataExchange*) {}

void CBaseDialogBar::InitDialogBar() {}

void CBaseDialogBar::OnOK() { CloseModeless(); }
void CBaseDialogBar::OnCancel() { CloseModeless(); }
void CBaseDialogBar::OnAbort() {}
void CBaseDialogBar::OnRetry() {}
void CBaseDialogBar::OnIgnore() {}
void CBaseDialogBar::OnYes() {}
void CBaseDialogBar::OnNo() {}

// The active child finds no modeless bar of a frame-registered bar's
// identifier, so such a bar stays. This object may be deleted here.
void CBaseDialogBar::CloseModeless() {
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!main) return;
  if (auto* child = dynamic_cast<CBaseMdiChild*>(main->MDIGetActive())) child->DestroyModelessDialogBar(GetID());
}

LRESULT CBaseDialogBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  switch (nMsg) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM: {
      CWnd* owner = GetOwner();
      if (!owner) owner = GetParent();
      return owner ? owner->SendMessage(nMsg, wParam, lParam) : 0;
    }
    case WM_COMMAND: {
      using Handler = void (CBaseDialogBar::*)();
      static const Handler kButtons[] = {&CBaseDialogBar::OnOK,     &CBaseDialogBar::OnCancel, &CBaseDialogBar::OnAbort,
                                         &CBaseDialogBar::OnRetry,  &CBaseDialogBar::OnIgnore, &CBaseDialogBar::OnYes,
                                         &CBaseDialogBar::OnNo};
      const UINT nID = LOWORD(wParam);
      // Identifiers 1 to 7 are IDOK to IDNO, so 2 picks kButtons[1], OnCancel. The notification
      // code in the high word is not looked at.
      if (nID >= 1 && nID <= 7) {
        (this->*kButtons[nID - 1])();
        // Returns without touching a member, since OnOK or OnCancel may have deleted this object.
        return 0;
      }
      if (OnCommand(wParam, lParam)) return 1;
      // What the bar does not handle goes on to its frame, as any bar's
      // controls' commands do.
      CWnd* owner = GetOwner();
      // A bar that owns itself would otherwise send the command back here without end.
      if (owner && owner != this) return owner->SendMessage(nMsg, wParam, lParam);
      return DefWindowProc(nMsg, wParam, lParam);
    }
    default:
      return CDialogBar::WindowProc(nMsg, wParam, lParam);
  }
}

void CBaseDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  // The caller's flag is ignored in favour of the bar's own setting.
  CDialogBar::OnUpdateCmdUI(pTarget, m_bDisableIfNoHndler);
}

BOOL CBaseDialogBar::LoadPosition(tagPOSITIONBAR* pPos, CString* pPrefix) {
  return LoadBarPosition(this, m_nID, " DIALOG_BAR ID:", pPos, pPrefix);
}

void CBaseDialogBar::SavePosition(CString* pPrefix) { SaveBarPosition(this, m_nID, " DIALOG_BAR ID:", pPrefix); }
