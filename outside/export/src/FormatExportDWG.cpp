/*
 * Lets the user pick DXF or DWG in a modal dialog that opens on the caller's current type. The
 * choice stays in the dialog object and reaches the caller's variable only after OK; any other
 * ending returns 0.
 */
#include "export/FormatExportDWG.h"

#include "../resources/ExportIds.h"
#include "export/ExtendedDC.h"

namespace {

class CFormatExportDialog : public CDialog {
 public:
  CFormatExportDialog(CWnd* pParent, DWORD dwType) : CDialog(IDD_EXPORT_FORMAT, pParent), m_dwType(dwType) {}
  DWORD m_dwType;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CheckRadioButton(IDC_EXPORT_DXF, IDC_EXPORT_DWG, m_dwType == EXPORT_TYPE_DWG ? IDC_EXPORT_DWG : IDC_EXPORT_DXF);
    return TRUE;
  }
  void OnOK() override {
    // Read here, while the radio buttons still exist.
    m_dwType = IsDlgButtonChecked(IDC_EXPORT_DWG) ? EXPORT_TYPE_DWG : EXPORT_TYPE_DXF;
    CDialog::OnOK();
  }
};

}  // namespace

int CFormatExportDWG::AfficheFormatExportDWG(DWORD& dwType) {
  CFormatExportDialog dialog(m_pParent, dwType);
  if (dialog.DoModal() != IDOK) return 0;
  dwType = dialog.m_dwType;
  return 1;
}
