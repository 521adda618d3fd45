#include "DlgEditionAttribut.h"

#include "../../resources/TovrenIds.h"

CDlgEditionAttribut::CDlgEditionAttribut(CWnd* pParent) : CDialog(IDD_TOVREN_EDIT_ATTRIBUTE, pParent) {}

void CDlgEditionAttribut::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TOVREN_ATTRIBUTE_EDIT, m_strText);
}

// The focus goes to the text, so that the user types at once.
BOOL CDlgEditionAttribut::OnInitDialog() {
  CDialog::OnInitDialog();
  GotoDlgCtrl(GetDlgItem(IDC_TOVREN_ATTRIBUTE_EDIT));
  return FALSE;
}
