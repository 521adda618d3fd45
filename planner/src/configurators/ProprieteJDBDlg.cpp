/*
 * Shows the data of a busbar symbol in a dialog and lets the user edit the marking of a bar set.
 * The constructor splits the symbol's label into the two members that DoDataExchange ties to the
 * edits; OnInitDialog then fills the display fields, and OnOK reads the edits back and checks the
 * result. The symbol itself is not changed here: the new marking is available through GetNewLabel.
 * The symbol and the list of used labels are kept by pointer, so both must outlive the dialog.
 */
#include "ProprieteJDBDlg.h"

#include "../../resources/TovrenIds.h"
#include "LabelRule.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "symbols/SymbolBusBar.h"

namespace {

CString Decimal(long lValue) {
  CString text;
  text.Format("%ld", lValue);
  return text;
}

}  // namespace

CProprieteJDBDlg::CProprieteJDBDlg(CStringList* pUsedLabels, CSymbol* pSymbol, CWnd* pParent)
    : CDialog(IDD_TOVREN_BUSBAR_PROPERTIES, pParent), m_pUsedLabels(pUsedLabels), m_pSymbol(pSymbol) {
  const SLabelParts parts = SplitLabel(pSymbol->GetLabel());
  m_strPrefix = parts.strPrefix;
  m_strNumber = parts.strNumber;
  // Rejoined rather than taken from the symbol, so that it equals GetNewLabel as long as the edits
  // are unchanged. For a label of digits only, both are empty.
  m_strInitialLabel = JoinLabel(m_strPrefix, m_strNumber);
}

CString CProprieteJDBDlg::GetNewLabel() const { return JoinLabel(m_strPrefix, m_strNumber); }

CString CProprieteJDBDlg::BusbarMountingText(long lValue) {
  switch (lValue) {
    case 0: return LoadText(IDS_TOVREN_MOUNTING_DEPTH);
    case 1: return LoadText(IDS_TOVREN_MOUNTING_WIDTH);
    // An unlisted code leaves the field blank.
    default: return CString();
  }
}

CString CProprieteJDBDlg::BarMountingText(long lValue) {
  switch (lValue) {
    case 0: return LoadText(IDS_TOVREN_BAR_HORIZONTAL);
    case 1: return LoadText(IDS_TOVREN_BAR_ON_EDGE);
    case 2: return LoadText(IDS_TOVREN_BAR_SLANTED);
    case 3: return LoadText(IDS_TOVREN_BAR_SHIFTED);
    default: return CString();
  }
}

void CProprieteJDBDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOVREN_JDB_PREFIX, m_prefixEdit);
  DDX_Control(pDX, IDC_TOVREN_JDB_NUMBER, m_numberEdit);
  DDX_Control(pDX, IDC_TOVREN_JDB_REFERENCE, m_reference);
  DDX_Control(pDX, IDC_TOVREN_JDB_DESCRIPTION, m_description);
  DDX_Control(pDX, IDC_TOVREN_JDB_POLES, m_poles);
  DDX_Control(pDX, IDC_TOVREN_JDB_CENTRE_DISTANCE, m_centreDistance);
  DDX_Control(pDX, IDC_TOVREN_JDB_BARS_PER_POLE, m_barsPerPole);
  DDX_Control(pDX, IDC_TOVREN_JDB_HEIGHT, m_height);
  DDX_Control(pDX, IDC_TOVREN_JDB_WIDTH, m_width);
  DDX_Control(pDX, IDC_TOVREN_JDB_BUSBAR_MOUNTING, m_busbarMounting);
  DDX_Control(pDX, IDC_TOVREN_JDB_LENGTH, m_length);
  DDX_Control(pDX, IDC_TOVREN_JDB_BAR_MOUNTING, m_barMounting);
  DDX_Text(pDX, IDC_TOVREN_JDB_PREFIX, m_strPrefix);
  DDX_Text(pDX, IDC_TOVREN_JDB_NUMBER, m_strNumber);
}

BOOL CProprieteJDBDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the control members; before it they have no
  // window to work on.
  CDialog::OnInitDialog();
  // Only a bar set itself carries a marking of its own; the mechanism and
  // other kinds of busbar symbol show their reference only.
  const bool bBusBar = m_pSymbol->GetRuntimeClass() == RUNTIME_CLASS(CSymbolBusBar);
  m_prefixEdit.EnableWindow(bBusBar);
  m_numberEdit.EnableWindow(bBusBar);
  if (bBusBar) {
    m_prefixEdit.SetWindowText(m_strPrefix);
    m_numberEdit.SetWindowText(m_strNumber);
  }
  {
    const CString& provider = m_pSymbol->GetProvider();
    CExtendedReference reference(provider, provider, m_pSymbol->GetReferenceName(), 1, GetConnection());
    m_reference.SetWindowText(m_pSymbol->GetReferenceName());
    m_description.SetWindowText(reference.GetLabel());
  }
  ShowValues(bBusBar);
  return TRUE;
}

// Lengths and sizes are kept in tenths of a millimetre and shown in
// millimetres, cut toward zero.
void CProprieteJDBDlg::ShowValues(bool bBusBar) {
  CStatic* values[] = {&m_poles,  &m_centreDistance, &m_barsPerPole,    &m_height,
                       &m_width,  &m_busbarMounting, &m_length,         &m_barMounting};
  for (CStatic* value : values) {
    value->EnableWindow(bBusBar);
    if (!bBusBar) value->SetWindowText("");
  }
  if (!bBusBar) return;
  // The cast holds because OnInitDialog sets bBusBar only when the runtime class is exactly
  // CSymbolBusBar, derived classes excluded.
  const auto* pBusBar = static_cast<const CSymbolBusBar*>(m_pSymbol);
  const CSymbolBusBar::SValues& v = pBusBar->GetValues();
  m_poles.SetWindowText(Decimal(v.wPoles));
  m_barsPerPole.SetWindowText(Decimal(v.wBarsPerPole));
  m_centreDistance.SetWindowText(Decimal(v.wCentreDistance));
  // Whole-number division: a stored 125 shows as 12.
  m_height.SetWindowText(Decimal(v.wHeight / 10));
  m_width.SetWindowText(Decimal(v.wWidth / 10));
  m_length.SetWindowText(Decimal(pBusBar->GetLength() / 10));
  m_busbarMounting.SetWindowText(BusbarMountingText(v.lMounting[0]));
  m_barMounting.SetWindowText(BarMountingText(v.lMounting[1]));
}

void CProprieteJDBDlg::OnOK() {
  // UpdateData must run first, since GetNewLabel joins the members it refreshes. If either step
  // fails, the dialog stays open. For symbols other than a bar set the disabled edits give back
  // their original text, which passes as the initial label.
  if (UpdateData(TRUE) && CheckLabel(GetNewLabel(), m_strInitialLabel, *m_pUsedLabels, m_numberEdit))
    EndDialog(IDOK);
}
