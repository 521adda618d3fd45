#include "TovrenSaveAsTypeDlg.h"

#include "../../resources/TovrenIds.h"
#include "DocumentFiles.h"
#include "ProjectName.h"

CTovrenSaveAsTypeDlg::CTovrenSaveAsTypeDlg(const CString& name, CWnd* pParent)
    : CDialog(IDD_TOVREN_SAVE_AS_EXAMPLE, pParent), m_strName(name) {}

void CTovrenSaveAsTypeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TOVREN_SAVE_AS_NAME, m_strName);
}

CString CTovrenSaveAsTypeDlg::ExamplePath(const CString& name) {
  return TovrenJoinPath(tovrendoc::Installation().ExamplesFolder(), name + tovrendoc::ProjectExtension());
}

// An empty or invalid name would make no example file (or one outside the
// examples folder): both are refused as the new-project dialog does.
void CTovrenSaveAsTypeDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const UINT refusal = ProjectNameRefusal(m_strName);
  if (refusal == 0) {
    m_strPath = ExamplePath(m_strName);
    if (!tovrendoc::FileExists(m_strPath) ||
        AfxMessageBox(IDS_TOVREN_EXAMPLE_EXISTS, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      EndDialog(IDOK);
      return;
    }
  }
  if (refusal) AfxMessageBox(refusal);
  GotoDlgCtrl(GetDlgItem(IDC_TOVREN_SAVE_AS_NAME));
}
