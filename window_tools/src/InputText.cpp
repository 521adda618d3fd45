// The text entry of the text tool.
#include "ostrel/InputText.h"

#include "HelpLauncher.h"
#include "OstrelDialogIds.h"
#include "htmlhelp.h"

// Takes a text and one of two angles: the text travels through the dialog data exchange, while a
// click on an angle button writes m_nAngle at once, even if the dialog is then cancelled.
IMPLEMENT_DYNAMIC(CInputText, CDialog)

BEGIN_MESSAGE_MAP(CInputText, CDialog)
  ON_CONTROL(BN_CLICKED, IDC_INPUT_ANGLE0, OnAngle0)
  ON_CONTROL(BN_CLICKED, IDC_INPUT_ANGLE90, OnAngle90)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CInputText::CInputText(CWnd* pParentWnd) : CDialog(IDD_OSTREL_INPUTTEXT, pParentWnd) {}

void CInputText::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_INPUT_TEXT, m_strText);
}

BOOL CInputText::OnInitDialog() {
  CDialog::OnInitDialog();
  // An angle other than 0 or 90 checks neither button and stays until one is clicked.
  if (m_nAngle == 0) CheckDlgButton(IDC_INPUT_ANGLE0, BST_CHECKED);
  if (m_nAngle == 90) CheckDlgButton(IDC_INPUT_ANGLE90, BST_CHECKED);
  CenterWindow();
  return TRUE;
}

void CInputText::OnAngle0() { m_nAngle = 0; }

void CInputText::OnAngle90() { m_nAngle = 90; }

LRESULT CInputText::OnCommandHelp(WPARAM, LPARAM) {
  ostrel::OpenHelpTopic(IDH_INPUT_TEXT, HH_HELP_CONTEXT);
  return TRUE;
}
