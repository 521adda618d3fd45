/*
 * Asks for a new project's name and the example it starts from. The constructor keeps only a
 * reference to the caller's array of names, which must therefore stay alive until OnInitDialog has
 * copied them into the list. OK and a double click both end in OnOK, which reads the controls back
 * and closes the dialog only when the name is accepted and an example is selected.
 */
#include "TovrenNouveauProjetTypeDlg.h"

#include "../../resources/TovrenIds.h"
#include "ProjectName.h"

BEGIN_MESSAGE_MAP(CTovrenNouveauProjetTypeDlg, CDialog)
  ON_CONTROL(LBN_DBLCLK, IDC_TOVREN_EXAMPLE_LIST, OnDoubleClickExample)
END_MESSAGE_MAP()

CTovrenNouveauProjetTypeDlg::CTovrenNouveauProjetTypeDlg(const CStringArray& examples, CWnd* pParent)
    : CDialog(IDD_TOVREN_NEW_FROM_EXAMPLE, pParent), m_examples(examples) {}

void CTovrenNouveauProjetTypeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOVREN_EXAMPLE_LIST, m_listExample);
  DDX_Text(pDX, IDC_TOVREN_EXAMPLE_NAME, m_strProjectName);
  // Only read back: no example is selected until the user picks one.
  if (pDX->m_bSaveAndValidate) DDX_LBString(pDX, IDC_TOVREN_EXAMPLE_LIST, m_strExample);
}

BOOL CTovrenNouveauProjetTypeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SendDlgItemMessage(IDC_TOVREN_EXAMPLE_NAME, EM_LIMITTEXT, kMaxProjectNameLength);  // the edit is a plain CWnd here
  for (INT_PTR i = 0; i < m_examples.GetSize(); ++i) m_listExample.AddString(m_examples[i]);
  return TRUE;
}

void CTovrenNouveauProjetTypeDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  UINT refusal = ProjectNameRefusal(m_strProjectName);
  int focus = IDC_TOVREN_EXAMPLE_NAME;
  // The name is checked first, so when both are wrong the user sees the name's message. Without a
  // selection the read-back leaves m_strExample empty.
  if (refusal == 0 && m_strExample.IsEmpty()) {
    refusal = IDS_TOVREN_CHOOSE_EXAMPLE;
    focus = IDC_TOVREN_EXAMPLE_LIST;
  }
  if (refusal == 0) {
    EndDialog(IDOK);
    return;
  }
  AfxMessageBox(refusal);
  GotoDlgCtrl(GetDlgItem(focus));
}

void CTovrenNouveauProjetTypeDlg::OnDoubleClickExample() { OnOK(); }
