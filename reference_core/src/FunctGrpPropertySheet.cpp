// The functional group's property sheet and its pages.
#include "kelvane/FunctGrpPropertySheet.h"

#include "KelvaneKeys.h"
#include "ModuleString.h"
#include "kelvane/FunctGrp.h"

namespace {

// These ids must match the controls in the dialog templates 26007 and 26008, because DDX_Text
// finds its control by id.
enum : int {
  IDC_COMPOSITION = 26101, IDC_NOTE = 26105, IDC_CATALOG = 26110, IDC_COUNT = 26112, IDC_PROVIDER = 26113,
  IDC_LABEL = 26115, IDC_ID = 26116, IDC_VERSION = 26119, IDC_PAPER = 26120, IDC_PANELS = 26126,
};
constexpr UINT IDS_USER_CATALOGUE = 26241, IDS_PROVIDER_CATALOGUE = 26242;

// The pages keep no group pointer of their own. They reach it through their parent window, and the
// checked downcast gives null when that parent is not this sheet class, so a caller must test the
// result.
CFunctGrp* SheetGroupOf(CWnd* page) {
  auto* sheet = DYNAMIC_DOWNCAST(CFunctGrpPropertySheet, page->GetParent());
  return sheet ? sheet->GetFunctGrp() : nullptr;
}

}  // namespace

// ---- General ----

IMPLEMENT_DYNCREATE(CFunctGrpPropertyGeneral, CPropertyPage)

CFunctGrpPropertyGeneral::CFunctGrpPropertyGeneral() : CPropertyPage(26007) {}

void CFunctGrpPropertyGeneral::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_COMPOSITION, m_sComposition);
  DDX_Text(dx, IDC_COUNT, m_sCount);
  DDX_Text(dx, IDC_NOTE, m_sCatalogNote);
  DDX_Text(dx, IDC_PANELS, m_sPanels);
}

// The framework calls this whenever the page is about to be shown, so the texts are read afresh
// from the group. Returning FALSE refuses the activation, which happens when no group can be
// reached.
BOOL CFunctGrpPropertyGeneral::OnSetActive() {
  CFunctGrp* group = SheetGroupOf(this);
  if (!group) return FALSE;
  m_sComposition = group->GetLabel();
  m_sCount.Format("%d", static_cast<int>(group->GetCount()));
  group->GetPanelNames(m_sPanels);
  m_sCatalogNote = kelvane::ModuleString(group->IsUserDefined() ? IDS_USER_CATALOGUE : IDS_PROVIDER_CATALOGUE);
  UpdateData(FALSE);
  return CPropertyPage::OnSetActive();
}

// ---- Catalog ----

IMPLEMENT_DYNCREATE(CFunctGrpPropertyCatalog, CPropertyPage)

CFunctGrpPropertyCatalog::CFunctGrpPropertyCatalog() : CPropertyPage(26008) {}

void CFunctGrpPropertyCatalog::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_CATALOG, m_sCatalog);
  DDX_Text(dx, IDC_LABEL, m_sCatalogLabel);
  DDX_Text(dx, IDC_ID, m_sCatalogId);
  DDX_Text(dx, IDC_PAPER, m_sPaperCatalog);
  DDX_Text(dx, IDC_PROVIDER, m_sProvider);
  DDX_Text(dx, IDC_VERSION, m_sVersion);
}

BOOL CFunctGrpPropertyCatalog::OnSetActive() {
  CFunctGrp* group = SheetGroupOf(this);
  if (!group) return FALSE;
  m_sCatalogId.Format("%d", static_cast<int>(group->GetCatId()));
  float version = 0;
  long type = 0;
  // The catalogue texts go straight into the page's members. The version is a number and still has
  // to be formatted; the type has no field on this page and is dropped.
  group->GetCatalog(m_sProvider, m_sCatalog, m_sCatalogLabel, version, m_sPaperCatalog, type);
  // %f writes six decimals, so a version of 2.5 shows as 2.500000.
  m_sVersion.Format("%f", static_cast<double>(version));
  UpdateData(FALSE);
  return CPropertyPage::OnSetActive();
}

// ---- Characteristics ----

IMPLEMENT_DYNCREATE(CFunctGrpPropertyCharact, CCharactPage)

CFunctGrpPropertyCharact::CFunctGrpPropertyCharact() : CCharactPage(26009, kelvane::kGroupCharactListKey) {}

BOOL CFunctGrpPropertyCharact::OnInitDialog() {
  CCharactPage::OnInitDialog();
  m_list.RestorePersistStorage();
  return TRUE;
}

BOOL CFunctGrpPropertyCharact::OnSetActive() {
  if (!SheetGroupOf(this) || !Fill()) return FALSE;
  return CPropertyPage::OnSetActive();
}

// Empties the list before filling it, so that repeated activations do not double the rows. A row
// that cannot be inserted makes the page refuse activation, through OnSetActive.
BOOL CFunctGrpPropertyCharact::Fill() {
  m_list.DeleteAllItems();
  CFunctGrp* group = SheetGroupOf(this);
  if (!group) return FALSE;
  if (!m_bShowAll) return TRUE;
  POSITION pos = group->GetCharactStartPosition();
  // The loop relies on GetNextCharact to move pos on and to leave it null after the last entry.
  while (pos) {
    CString name;
    _SCaract* record = nullptr;
    group->GetNextCharact(pos, name, record);
    if (!m_list.InsertCharact(record)) return FALSE;
  }
  return TRUE;
}

// ---- The sheet ----

IMPLEMENT_DYNAMIC(CFunctGrpPropertySheet, CPropertySheet)

CFunctGrpPropertySheet::CFunctGrpPropertySheet(UINT caption, CWnd* parent, UINT selectedPage, CFunctGrp* group)
    : CPropertySheet(kelvane::ModuleString(caption), parent, selectedPage), m_pFunctGrp(group) {
  m_psh.dwFlags |= PSH_PROPTITLE;
  // The pages live on the heap and belong to the sheet: AddPage only keeps the pointers, and the
  // destructor deletes the objects. The order of the AddPage calls is the tab order, so page index
  // 0 is the general page.
  m_pGeneral = static_cast<CFunctGrpPropertyGeneral*>(RUNTIME_CLASS(CFunctGrpPropertyGeneral)->CreateObject());
  m_pCatalog = static_cast<CFunctGrpPropertyCatalog*>(RUNTIME_CLASS(CFunctGrpPropertyCatalog)->CreateObject());
  m_pCharact = static_cast<CFunctGrpPropertyCharact*>(RUNTIME_CLASS(CFunctGrpPropertyCharact)->CreateObject());
  AddPage(m_pGeneral);
  AddPage(m_pCatalog);
  AddPage(m_pCharact);
}

CFunctGrpPropertySheet::~CFunctGrpPropertySheet() {
  // The window goes before the pages, because it still uses the page objects while it exists.
  if (m_hWnd) DestroyWindow();
  delete m_pGeneral;
  delete m_pCatalog;
  delete m_pCharact;
}

// ---- The group's side ----

void CFunctGrp::DisplayProperties() {
  if (m_pPropertySheet && m_pPropertySheet->m_hWnd) {
    m_pPropertySheet->SetActiveWindow();
    return;
  }
  // Create makes a modeless sheet and returns while it is open, so the object has to outlive this
  // call in the member.
  if (!m_pPropertySheet) m_pPropertySheet = new CFunctGrpPropertySheet(26245, nullptr, 0, this);
  m_pPropertySheet->Create();
}

CFunctGrpPropertySheet* CFunctGrp::GetPropertySheet() { return m_pPropertySheet; }

// The member is cleared before the delete, so that GetPropertySheet answers null while the sheet
// is being torn down. Without a sheet the delete does nothing.
void CFunctGrp::DeletePropertySheet() {
  CFunctGrpPropertySheet* sheet = m_pPropertySheet;
  m_pPropertySheet = nullptr;
  delete sheet;
}
