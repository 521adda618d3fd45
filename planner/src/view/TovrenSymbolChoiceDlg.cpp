/*
 * Lists the matrix names of a family and turns the chosen one into a vignette name. OnInitDialog
 * fills two arrays that are paired by index, OnOK copies the selected text into m_strSelection,
 * and GetSymbolName looks that text up in the arrays, which outlive the window.
 */
#include "TovrenSymbolChoiceDlg.h"

#include <algorithm>

#include "../../resources/TovrenIds.h"
#include "app/TovrenApp.h"
#include "app/TovrenCatalog.h"

BEGIN_MESSAGE_MAP(CTovrenSymbolChoiceDlg, CDialog)
  ON_CONTROL(LBN_DBLCLK, IDC_TOVREN_SYMBOL_LIST, OnDoubleClickList)
END_MESSAGE_MAP()

CTovrenSymbolChoiceDlg::CTovrenSymbolChoiceDlg(CWnd* pParent, const CTovrenCatalog* pCatalog)
    : CDialog(IDD_TOVREN_SYMBOL_CHOICE, pParent), m_pCatalog(pCatalog) {}

const CTovrenCatalog* CTovrenSymbolChoiceDlg::Catalog() const { return GivenOrAppCatalog(m_pCatalog); }

void CTovrenSymbolChoiceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOVREN_SYMBOL_LIST, m_list);
  DDX_Text(pDX, IDC_TOVREN_SYMBOL_HEADING, m_strHeading);
  // Only read back: the list's first entry is selected on opening.
  if (pDX->m_bSaveAndValidate) DDX_LBString(pDX, IDC_TOVREN_SYMBOL_LIST, m_strSelection);
}

BOOL CTovrenSymbolChoiceDlg::OnInitDialog() {
  m_strHeading.LoadString(IDS_TOVREN_CABINET_TYPES);
  // Attaches m_list to its control and shows the heading, so the heading is loaded before it and
  // the list filled after.
  CDialog::OnInitDialog();
  // Key 0 gives every family's vignettes.
  const int key = m_nFamilyId >= 0 ? m_nFamilyId : 0;
  m_vignetteNames.RemoveAll();
  m_matrixNames.RemoveAll();
  if (const CTovrenCatalog* catalog = Catalog()) {
    catalog->GetVignetteNames(m_vignetteNames, key);
    catalog->GetMatrixNames(m_matrixNames, key);
  }
  for (INT_PTR i = 0; i < m_matrixNames.GetSize(); ++i) m_list.AddString(m_matrixNames[i]);
  m_list.SetCurSel(0);
  // Nothing to choose: as if the user had pressed OK.
  if (m_list.GetCount() == 1) OnOK();
  return TRUE;
}

void CTovrenSymbolChoiceDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Empty when nothing is selected, as in an empty list; the dialog then stays open.
  if (m_strSelection.IsEmpty()) {
    AfxMessageBox(IDS_TOVREN_NO_MATRIX_CHOSEN);
    return;
  }
  EndDialog(IDOK);
}

void CTovrenSymbolChoiceDlg::OnDoubleClickList() { OnOK(); }

CString CTovrenSymbolChoiceDlg::GetSymbolName() const {
  const INT_PTR count = std::min(m_matrixNames.GetSize(), m_vignetteNames.GetSize());
  // The first match wins: with matrices A, B, B, choosing B returns the vignette at index 1.
  for (INT_PTR i = 0; i < count; ++i)
    if (m_matrixNames[i] == m_strSelection) return m_vignetteNames[i];
  return CString();
}
