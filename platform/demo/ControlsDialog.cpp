// The dialog of controls: filled from the cabinet, written back on OK.
#include "ControlsDialog.h"

#include "CabinetDoc.h"
#include "resources/DemoIds.h"

CControlsDialog::CControlsDialog(CCabinetDoc* pDoc, CWnd* pParent) : CDialog(IDD_CONTROLS, pParent), m_pDoc(pDoc) {
  // The edit field holds the cabinet's note, not its name; OnOK writes it back to the note.
  m_name = pDoc->m_note;
  m_nRowsIndex = pDoc->m_nRows - 1;
  m_bEarthed = pDoc->m_bEarthed;
  m_nNetwork = pDoc->m_nNetwork;
}

void CControlsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, m_name);
  DDX_CBIndex(pDX, IDC_ROWS, m_nRowsIndex);
  DDX_Check(pDX, IDC_EARTHED, m_bEarthed);
  // The value is the chosen button's place in the group that starts at IDC_TN, matching the
  // document's 0 for TN-S and 1 for TT.
  DDX_Radio(pDX, IDC_TN, m_nNetwork);
}

// The lists are filled before the data exchange puts the fields in them.
BOOL CControlsDialog::OnInitDialog() {
  FillLists();
  return CDialog::OnInitDialog();
}

void CControlsDialog::FillLists() {
  // Entry n stands for n + 1 rows: the constructor turns 4 rows into index 3, and OnOK adds the
  // one back.
  for (int rows = 1; rows <= 8; ++rows) {
    CString text;
    text.Format("%d", rows);
    SendDlgItemMessage(IDC_ROWS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
  }
  for (const char* maker : {"Aksel Elektro", "Bryter & Vern", "Nordvern", "Østlandske Tavler"})
    SendDlgItemMessage(IDC_MAKER, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(maker));
  SendDlgItemMessage(IDC_MAKER, LB_SETCURSEL, 1, 0);
  // The member has no window until it is attached to the dialog's control, so this must precede
  // the other calls on it; the same goes for the three members below.
  m_circuits.SubclassDlgItem(IDC_CIRCUITS, this);
  m_circuits.InsertColumn(0, "Kurs", LVCFMT_LEFT, 60);
  m_circuits.InsertColumn(1, "Vern", LVCFMT_LEFT, 70);
  static const char* const kCircuits[][2] = {{"K1 Lys", "B10"}, {"K2 Stikk", "C16"}, {"K3 Komfyr", "C25"},
                                             {"K4 Varme", "B16"}};
  for (int i = 0; i < 4; ++i) {
    m_circuits.InsertItem(i, kCircuits[i][0]);
    // InsertItem makes the row with its first column; only then can the second be filled.
    m_circuits.SetItemText(i, 1, kCircuits[i][1]);
  }
  m_parts.SubclassDlgItem(IDC_PARTS, this);
  HTREEITEM cabinet = m_parts.InsertItem(m_pDoc->m_name);
  HTREEITEM rail = m_parts.InsertItem("Skinne 1", cabinet);
  m_parts.InsertItem("Jordfeilbryter 40A", rail);
  m_parts.InsertItem("Automatsikring C16", rail);
  m_parts.InsertItem("Skinne 2", cabinet);
  // Expanding waits until the children are in, since an item without any has nothing to open.
  m_parts.Expand(cabinet, TVE_EXPAND);
  m_parts.Expand(rail, TVE_EXPAND);
  m_fill.SubclassDlgItem(IDC_FILL, this);
  m_fill.SetRange(0, 100);
  m_fill.SetPos(60);
  m_current.SubclassDlgItem(IDC_CURRENT, this);
  m_current.SetScrollRange(0, 63);
  m_current.SetScrollPos(40);
}

void CControlsDialog::OnOK() {
  // A failed exchange leaves the dialog open and the document untouched.
  if (!UpdateData(TRUE)) return;
  m_pDoc->m_note = m_name;
  m_pDoc->m_nRows = m_nRowsIndex + 1;
  m_pDoc->m_bEarthed = m_bEarthed;
  m_pDoc->m_nNetwork = m_nNetwork;
  m_pDoc->SetModifiedFlag();
  CDialog::OnOK();
}
