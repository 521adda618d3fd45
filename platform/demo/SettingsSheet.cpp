// The settings sheet: its pages exchange the cabinet's fields; OK writes
// them back to the document.
#include "SettingsSheet.h"

#include "CabinetDoc.h"
#include "resources/DemoIds.h"

// Carries the cabinet's settings from the document into two pages and back. Each page copies its
// fields when it is constructed, and data exchange then moves them between those members and the
// controls. The document is written only after the modal loop returns IDOK, so any other result
// leaves it untouched.
CCabinetPage::CCabinetPage(CCabinetDoc* pDoc) : CPropertyPage(IDD_PAGE_CABINET) {
  m_name = pDoc->m_name;
  m_note = pDoc->m_note;
  m_bEarthed = pDoc->m_bEarthed;
}

void CCabinetPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, m_name);
  DDX_Text(pDX, IDC_NOTE, m_note);
  DDX_Check(pDX, IDC_EARTHED, m_bEarthed);
}

CSupplyPage::CSupplyPage(CCabinetDoc* pDoc) : CPropertyPage(IDD_PAGE_SUPPLY) {
  m_nVoltage = pDoc->m_nVoltage;
  m_nPhases = pDoc->m_nPhases;
}

BOOL CSupplyPage::OnInitDialog() {
  // The list is filled before the base call, which runs DoDataExchange: DDX_CBIndex can only
  // select an entry that is already there.
  for (const char* voltage : {"230 V IT", "230 V TN", "400 V TN"})
    SendDlgItemMessage(IDC_VOLTAGE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(voltage));
  return CPropertyPage::OnInitDialog();
}

void CSupplyPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_VOLTAGE, m_nVoltage);
  DDX_Text(pDX, IDC_PHASES, m_nPhases);
  // The check must directly follow its DDX_Text, so that a value such as 4 puts the focus back in
  // that field.
  DDV_MinMaxInt(pDX, m_nPhases, 1, 3);
}

namespace {
// The sheet's caption, from the program's own strings.
CString SheetCaption() {
  CString caption;
  if (!caption.LoadString(IDS_SETTINGS)) caption = "Egenskaper";
  return caption;
}
}  // namespace

CSettingsSheet::CSettingsSheet(CCabinetDoc* pDoc, CWnd* pParent)
    : CPropertySheet(SheetCaption(), pParent), m_pDoc(pDoc), m_cabinet(pDoc), m_supply(pDoc) {
  // The sheet keeps pointers to its pages, which are members and so live as long as it does.
  AddPage(&m_cabinet);
  AddPage(&m_supply);
}

INT_PTR CSettingsSheet::DoModal() {
  const INT_PTR result = CPropertySheet::DoModal();
  if (result != IDOK) return result;
  // A page that was never opened still holds the values from its constructor, so copying both
  // pages loses nothing.
  m_pDoc->m_name = m_cabinet.m_name;
  m_pDoc->m_note = m_cabinet.m_note;
  m_pDoc->m_bEarthed = m_cabinet.m_bEarthed;
  m_pDoc->m_nVoltage = m_supply.m_nVoltage;
  m_pDoc->m_nPhases = m_supply.m_nPhases;
  m_pDoc->SetModifiedFlag();
  return result;
}
