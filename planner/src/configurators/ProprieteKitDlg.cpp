/*
 * Shows what the catalogue says of a symbol's device and lets the user edit its marking as two
 * parts, prefix and number. The constructor splits the symbol's label into those parts, and from
 * then on the symbol is only read. Opening the dialog loads the pictures, shows the reference and
 * any bar values, then builds the columns and fills in the parts of a matching kit. OK reads the
 * edits back into the member strings and closes only if the label check accepts the joined text,
 * so GetNewLabel() then answers the accepted marking.
 */
#include "ProprieteKitDlg.h"

#include "../../resources/TovrenIds.h"
#include "LabelRule.h"
#include "app/TovrenApp.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "symbols/Symbol.h"
#include "tovreninterface/TovrenInterface.h"

namespace {

constexpr int kFrontColumnWidth = 40;

// Reads the characteristic as text, not as the single number GetShortCharact gives, so that a kit
// with several values can show them.
CString ListValues(CExtendedReference& reference, const char* pszName) {
  CString text;
  reference.GetLstShortCharact(pszName, text);
  return DistinctValues(text);
}

}  // namespace

CProprieteKitDlg::CProprieteKitDlg(CStringList* pUsedLabels, CSymbol* pSymbol, CWnd* pParent)
    : CDialog(IDD_TOVREN_KIT_PROPERTIES, pParent), m_pUsedLabels(pUsedLabels), m_pSymbol(pSymbol) {
  const SLabelParts parts = SplitLabel(pSymbol->GetLabel());
  m_strPrefix = parts.strPrefix;
  m_strNumber = parts.strNumber;
  // Joined again from the parts instead of copied from the symbol, so that an untouched marking
  // gives the same text here and in GetNewLabel().
  m_strInitialLabel = JoinLabel(m_strPrefix, m_strNumber);
}

CProprieteKitDlg::~CProprieteKitDlg() = default;

CString CProprieteKitDlg::GetNewLabel() const { return JoinLabel(m_strPrefix, m_strNumber); }

// The first pass, from CDialog::OnInitDialog, attaches the control members; they cannot be used
// before it. UpdateData(TRUE) in OnOK runs it again to read the two edits into the strings.
void CProprieteKitDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOVREN_KIT_PARTS, m_parts);
  DDX_Control(pDX, IDC_TOVREN_KIT_PREFIX, m_prefixEdit);
  DDX_Control(pDX, IDC_TOVREN_KIT_NUMBER, m_numberEdit);
  DDX_Control(pDX, IDC_TOVREN_KIT_REFERENCE, m_reference);
  DDX_Control(pDX, IDC_TOVREN_KIT_DESCRIPTION, m_description);
  DDX_Control(pDX, IDC_TOVREN_KIT_POLES, m_poles);
  DDX_Control(pDX, IDC_TOVREN_KIT_CENTRE_DISTANCE, m_centreDistance);
  DDX_Control(pDX, IDC_TOVREN_KIT_BARS_PER_POLE, m_barsPerPole);
  DDX_Control(pDX, IDC_TOVREN_KIT_HEIGHT, m_height);
  DDX_Control(pDX, IDC_TOVREN_KIT_WIDTH, m_width);
  DDX_Text(pDX, IDC_TOVREN_KIT_PREFIX, m_strPrefix);
  DDX_Text(pDX, IDC_TOVREN_KIT_NUMBER, m_strNumber);
}

BOOL CProprieteKitDlg::OnInitDialog() {
  // Has to come first: it runs the data exchange that attaches m_parts and the other controls used
  // below.
  CDialog::OnInitDialog();
  m_pImages = std::make_unique<CImageList>();
  m_pImages->Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
  // The list keeps its own copy of each picture: the loaded icon is given back.
  for (UINT nIcon : {IDI_TOVREN_KIT_FRONT_NONE, IDI_TOVREN_KIT_FRONT_PLAIN, IDI_TOVREN_KIT_FRONT_CUTOUT}) {
    HICON hIcon = static_cast<HICON>(
        ::LoadImage(tv::ThisModule(), MAKEINTRESOURCE(nIcon), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    // A picture's index is its place in the loop's order, and FillParts passes a part's m_nImage
    // as that index. Reordering the icons changes the pictures of the rows.
    m_pImages->Add(hIcon);
    if (hIcon) ::DestroyIcon(hIcon);
  }
  m_parts.SetImageList(m_pImages.get(), LVSIL_SMALL);
  ShowReference();
  // Stays disabled unless FillParts gets a kit that has parts.
  m_parts.EnableWindow(FALSE);
  InsertColumns();
  if (const CTovrenKitData* kit = FindServiceKit()) FillParts(*kit);
  return TRUE;
}

// Only a busbar kit carries a marking and bar values; another device
// shows its reference only.
void CProprieteKitDlg::ShowReference() {
  const CString& provider = m_pSymbol->GetProvider();
  CExtendedReference reference(provider, provider, m_pSymbol->GetReferenceName(), 1, GetConnection());
  m_reference.SetWindowText(m_pSymbol->GetReferenceName());
  m_description.SetWindowText(reference.GetLabel());
  const bool bKit = reference.IsBehavProPresent("-JdBKit") != 0;
  m_prefixEdit.EnableWindow(bKit);
  m_numberEdit.EnableWindow(bKit);
  CStatic* values[] = {&m_poles, &m_centreDistance, &m_barsPerPole, &m_height, &m_width};
  for (CStatic* value : values) {
    value->EnableWindow(bKit);
    if (!bKit) value->SetWindowText("");
  }
  if (!bKit) return;
  m_prefixEdit.SetWindowText(m_strPrefix);
  m_numberEdit.SetWindowText(m_strNumber);
  CString poles;
  // The cast makes the argument match %d, since a variadic call converts nothing to fit the
  // format.
  poles.Format("%d", static_cast<int>(reference.GetShortCharact("NbrePole")));
  m_poles.SetWindowText(poles);
  m_barsPerPole.SetWindowText(ListValues(reference, "NbrBPole"));
  m_centreDistance.SetWindowText(ListValues(reference, "-AxeJB"));
  m_height.SetWindowText(ListValues(reference, "-HautJB"));
  m_width.SetWindowText(ListValues(reference, "-LargJB"));
}

void CProprieteKitDlg::InsertColumns() {
  const struct {
    UINT nText;
    int nWidth;
  } columns[] = {{IDS_TOVREN_COLUMN_FRONT, kFrontColumnWidth},
                 {IDS_TOVREN_COLUMN_LABEL, 50},
                 {IDS_TOVREN_COLUMN_REFERENCE, 70},
                 {IDS_TOVREN_COLUMN_DESCRIPTION, 500}};
  // The array order fixes the column numbers 0 to 3, which FillParts uses when it sets the texts.
  int nColumn = 0;
  for (const auto& column : columns)
    m_parts.InsertColumn(nColumn++, LoadText(column.nText), LVCFMT_LEFT, column.nWidth);
}

// The family side's kits are known in its service mode only; the first kit
// with the symbol's id is the one.
const CTovrenKitData* CProprieteKitDlg::FindServiceKit() const {
  CTovrenApp* app = TovrenApp();
  if (!app || app->GetServiceMode() != 1 || !app->GetInterface()) return nullptr;
  CTovrenKitList& kits = app->GetInterface()->GetInputData().GetKitList();
  for (POSITION pos = kits.GetHeadPosition(); pos;) {
    const CTovrenKitData& kit = kits.GetNext(pos);
    // The answer points into the interface's own list, so it is for immediate use and not for
    // keeping.
    if (kit.m_nId == m_pSymbol->GetId()) return &kit;
  }
  return nullptr;
}

// The front column shows only while the rows have a front image: each row
// decides it anew, so the last row's image has the final word.
void CProprieteKitDlg::FillParts(const CTovrenKitData& kit) {
  m_parts.DeleteAllItems();
  if (kit.GetParts().empty()) return;
  m_parts.EnableWindow(TRUE);
  int nRow = 0;
  for (const CTovrenKitPart& part : kit.GetParts()) {
    // Images 0 then 2 leave the column 40 wide; 2 then 0 leave it at width 0.
    m_parts.SetColumnWidth(0, part.m_nImage != 0 ? kFrontColumnWidth : 0);
    // The texts go to the index the control answers, which is where the row really landed.
    const int nItem = m_parts.InsertItem(nRow++, "", static_cast<int>(part.m_nImage));
    m_parts.SetItemText(nItem, 1, part.m_strLabel);
    m_parts.SetItemText(nItem, 2, part.m_strReference);
    m_parts.SetItemText(nItem, 3, part.m_strDescription);
  }
}

// Leaves out CDialog::OnOK, so a failed transfer or a refused label keeps the dialog open.
// UpdateData must stand first in the condition, because GetNewLabel() joins the strings it fills.
void CProprieteKitDlg::OnOK() {
  if (UpdateData(TRUE) && CheckLabel(GetNewLabel(), m_strInitialLabel, *m_pUsedLabels, m_numberEdit))
    EndDialog(IDOK);
}
