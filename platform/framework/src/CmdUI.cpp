// CCmdUI on a control: the state goes to the window that shows the item.
// Menu items get theirs when the menu classes come.
#include "framework/CmdUI.h"

#include "framework/Wnd.h"

namespace {
constexpr LRESULT kDlgcButton = 0x2000;  // WM_GETDLGCODE: the control is a button
constexpr UINT kBmSetCheck = 0x00F1;
}  // namespace

CCmdUI::CCmdUI() = default;

void CCmdUI::Enable(BOOL bOn) {
  if (m_pOther) m_pOther->EnableWindow(bOn);
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & kDlgcButton))
    m_pOther->SendMessage(kBmSetCheck, (WPARAM)nCheck);
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCSTR lpszText) {
  if (!m_pOther || !lpszText) return;
  CString current;
  m_pOther->GetWindowText(current);
  if (current != lpszText) m_pOther->SetWindowText(lpszText);  // no flicker for an unchanged text
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  m_bEnableChanged = FALSE;
  const BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{nullptr};
    if (!pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info)) Enable(FALSE);
  }
  return bResult;
}
