#include "TovrenSaveAsTypeDlg.h"

#include <windows.h>

#include "../../resources/TovrenIds.h"
#include "ProjectName.h"
#include "app/TovrenInstallation.h"

BEGIN_MESSAGE_MAP(CTovrenSaveAsTypeDlg, CDialog)
END_MESSAGE_MAP()

CTovrenSaveAsTypeDlg::CTovrenSaveAsTypeDlg(const CString& name, CWnd* pParent)
    : CDialog(IDD_TOVREN_SAVE_AS_EXAMPLE, pParent), m_strName(name) {}

void CTovrenSaveAsTypeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TOVREN_SAVE_AS_NAME, m_strName);
}

BOOL CTovrenSaveAsTypeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

CString CTovrenSaveAsTypeDlg::ExamplePath(const CString& name) {
  CTovrenInstallation install;
  install.Read();
  CString extension;
  extension.LoadString(IDS_TOVREN_EXTENSION);
  return TovrenJoinPath(install.ExamplesFolder(), name + extension.Mid(1));
}

// An empty or invalid name would make no example file (or one outside the
// examples folder): both are refused as the new-project dialog does.
void CTovrenSaveAsTypeDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const UINT refusal = ProjectNameRefusal(m_strName);
  if (refusal == 0) {
    m_strPath = ExamplePath(m_strName);
    const bool exists = ::GetFileAttributes(m_strPath) != INVALID_FILE_ATTRIBUTES;
    if (!exists || AfxMessageBox(IDS_TOVREN_EXAMPLE_EXISTS, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      EndDialog(IDOK);
      return;
    }
  }
  if (refusal) AfxMessageBox(refusal);
  GotoDlgCtrl(GetDlgItem(IDC_TOVREN_SAVE_AS_NAME));
}
