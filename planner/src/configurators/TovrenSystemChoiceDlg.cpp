/*
 * Fills a list box with the catalogue families open to a system change, preselects the project's
 * own, and closes with IDOK only after the user confirms a different one. A double click takes the
 * same path as the OK button. m_nFamilyId carries the project's family in and the chosen one out.
 */
#include "TovrenSystemChoiceDlg.h"

#include "../../resources/TovrenIds.h"
#include "app/TovrenApp.h"
#include "app/TovrenCatalog.h"
#include "pelmic/LogFile.h"

IMPLEMENT_DYNAMIC(CTovrenSystemChoiceDlg, CDialog)

BEGIN_MESSAGE_MAP(CTovrenSystemChoiceDlg, CDialog)
  ON_CONTROL(LBN_DBLCLK, IDC_TOVREN_SYSTEM_FAMILIES, OnFamilyDoubleClick)
END_MESSAGE_MAP()

CTovrenSystemChoiceDlg::CTovrenSystemChoiceDlg(int nFamilyId, CWnd* pParent, const CTovrenCatalog* pCatalog)
    : CDialog(IDD_TOVREN_SYSTEM_CHOICE, pParent), m_pCatalog(pCatalog), m_nFamilyId(nFamilyId) {}

const CTovrenCatalog* CTovrenSystemChoiceDlg::Catalog() const { return GivenOrAppCatalog(m_pCatalog); }

void CTovrenSystemChoiceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOVREN_SYSTEM_FAMILIES, m_families);
  DDX_Control(pDX, IDC_TOVREN_SYSTEM_WARNING, m_warning);
}

BOOL CTovrenSystemChoiceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CTovrenCatalog* catalog = Catalog();
  CStringArray names;
  if (catalog) catalog->GetFamiliesForSystemChange(names);
  // A null catalogue ends here too: the dialog stays open with an empty list, and OK then closes
  // it as a cancel.
  if (names.GetSize() == 0) {
    CLogFile::LogLine("Pas de syst\xe8me pour le changement, v\xe9rifier le fichier mxxx.txt", static_cast<DWORD>(-1));
    return TRUE;
  }
  // The project's family is selected (the last name that has its id); the
  // first name when none has.
  int nSelected = 0;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    const int nIndex = m_families.AddString(names[i]);
    // catalog cannot be null here, as names is filled only through it.
    if (catalog->GetFamilyId(names[i]) == m_nFamilyId) nSelected = nIndex;
  }
  m_families.SetCurSel(nSelected);
  return TRUE;
}

void CTovrenSystemChoiceDlg::OnFamilyDoubleClick() { OnOK(); }

void CTovrenSystemChoiceDlg::OnOK() {
  const int nIndex = m_families.GetCurSel();
  const CTovrenCatalog* catalog = Catalog();
  if (nIndex < 0 || !catalog) {
    EndDialog(IDCANCEL);
    return;
  }
  CString name;
  m_families.GetText(nIndex, name);
  const int nChosen = catalog->GetFamilyId(name);
  if (nChosen == m_nFamilyId) {
    // Nothing to change: Yes gives up, No lets the user choose again.
    if (AfxMessageBox(IDS_TOVREN_NO_SYSTEM_CHANGE, MB_YESNO | MB_ICONQUESTION) == IDYES) EndDialog(IDCANCEL);
    return;
  }
  // Unlike the No above, which keeps the dialog open, a refusal here closes it.
  if (AfxMessageBox(IDS_TOVREN_SYSTEM_CHANGE_SURE, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    EndDialog(IDCANCEL);
    return;
  }
  // Written only once the change is confirmed, so after a cancel GetChosenFamily still returns the
  // project's family.
  m_nFamilyId = nChosen;
  EndDialog(IDOK);
}
