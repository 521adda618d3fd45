// The reference property sheet's pages but "Format".
#include "kelvane/ReferencePropertyPages.h"

#include "KelvaneKeys.h"
#include "ModuleString.h"
#include "kelvane/Reference.h"
#include "kelvane/ReferencePropertySheet.h"

namespace {

// The pages are separate dialogs, so they can share ids: IDC_ID holds the reference id on one page
// and the provider, service, symbol or family id on others.
enum : int {
  IDC_ID_LABEL = 26102, IDC_SUBST_LABEL = 26103, IDC_TYPE = 26105, IDC_EAN = 26106,
  IDC_SERVICE_0 = 26107, IDC_SERVICE_1 = 26108, IDC_SERVICE_2 = 26109, IDC_CATALOG = 26110,
  IDC_CATALOG_PAGE = 26111, IDC_COUNT = 26112, IDC_PROVIDER = 26113, IDC_PRICE = 26114,
  IDC_LABEL = 26115, IDC_ID = 26116, IDC_NAME = 26117, IDC_EAN_BASE = 26118, IDC_VERSION = 26119,
  IDC_PAPER = 26120, IDC_SERVICE_3 = 26121, IDC_SERVICE_4 = 26122, IDC_SERVICE_5 = 26123,
  IDC_MULTI_LINE = 26124, IDC_SINGLE_LINE = 26125, IDC_PANELS = 26126, IDC_BEHAVS = 26127,
  IDC_HALF_MODULES = 26129, IDC_ROLE = 26130, IDC_SELECTION = 26131, IDC_SUBST = 26133,
  IDC_CLASS = 26134, IDC_IMAGE_FILE = 26135, IDC_TECH_DOC = 26136,
};

CString Number(long value) {
  CString text;
  text.Format("%d", static_cast<int>(value));
  return text;
}

// The %f format gives six decimals, so 2.5 becomes "2.500000".
CString Real(float value) {
  CString text;
  text.Format("%f", static_cast<double>(value));
  return text;
}

void Hide(CWnd* page, int id) {
  if (CWnd* control = page->GetDlgItem(id)) control->ShowWindow(SW_HIDE);
}

// The text of the last of the bits that the status has, tested in order.
CString LastMatch(WORD status, std::initializer_list<std::pair<WORD, UINT>> bits) {
  CString text;
  // There is no early exit, so a later entry overwrites an earlier one and the order of the table
  // sets the priority. A status with none of the bits gives an empty text.
  for (const auto& [bit, id] : bits)
    if (status & bit) text = kelvane::ModuleString(id);
  return text;
}

CString TypeText(ReferenceType type) {
  switch (type) {
    case REF_UNDEFINED: return kelvane::ModuleString(26219);
    case REF_PRODUCT: return kelvane::ModuleString(26214);
    case REF_ACCESSORY: return kelvane::ModuleString(26215);
    case REF_SYSTEM_MODULE: return kelvane::ModuleString(26216);
    case REF_MACRO: return kelvane::ModuleString(26217);
    case REF_USER: return kelvane::ModuleString(26218);
  }
  // Reached for a value outside the cases above; the page then shows an empty type.
  return CString();
}

}  // namespace

// Finds the reference through the page's parent window, so it works once the page has been created
// inside its sheet. The result is null under any other kind of parent, and the pages test for that
// before they fill their fields.
CReference* SheetReferenceOf(CWnd* page) {
  auto* sheet = DYNAMIC_DOWNCAST(CReferencePropertySheet, page->GetParent());
  return sheet ? sheet->GetReference() : nullptr;
}

// ---- General ----

IMPLEMENT_DYNCREATE(CReferencePropertyGeneral, CPropertyPage)

CReferencePropertyGeneral::CReferencePropertyGeneral() : CPropertyPage(26000) {}

// Runs twice while the page opens: first from the base OnInitDialog, when the strings are still
// empty, then from UpdateData(FALSE) with the values filled in. Any string added to the page needs
// a line here to reach its control.
void CReferencePropertyGeneral::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_ID, m_sId);
  DDX_Text(dx, IDC_NAME, m_sName);
  DDX_Text(dx, IDC_LABEL, m_sLabel);
  DDX_Text(dx, IDC_EAN_BASE, m_sEanBase);
  DDX_Text(dx, IDC_EAN, m_sEan);
  DDX_Text(dx, IDC_COUNT, m_sCount);
  DDX_Text(dx, IDC_PRICE, m_sPrice);
  DDX_Text(dx, IDC_HALF_MODULES, m_sHalfModules);
  DDX_Text(dx, IDC_ROLE, m_sRole);
  DDX_Text(dx, IDC_SELECTION, m_sSelection);
  DDX_Text(dx, IDC_TYPE, m_sType);
  DDX_Text(dx, IDC_SUBST, m_sSubstitute);
  DDX_Text(dx, IDC_IMAGE_FILE, m_sImageFile);
  DDX_Text(dx, IDC_TECH_DOC, m_sTechnicalDocument);
}

BOOL CReferencePropertyGeneral::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  Hide(this, IDC_ID_LABEL);
  Hide(this, IDC_SUBST_LABEL);
  CReference* reference = SheetReferenceOf(this);
  // Without a reference the page returns before it fills anything, and its fields stay empty.
  if (!reference) return FALSE;
  m_sId = Number(reference->GetRefId());
  m_sName = reference->GetName();
  m_sLabel = reference->GetLabel();
  m_sEanBase = Number(reference->GetEANBase());
  m_sEan = Number(reference->GetEAN());
  m_sCount = Number(reference->GetCount(nullptr));
  m_sPrice = reference->GetPrice();
  m_sHalfModules = Number(reference->GetHalfModuleNb());
  const WORD status = reference->GetStatus();
  // The later entry wins: a status with both STATUS_MAIN and STATUS_COMPONENT shows string 26222,
  // not 26220.
  m_sRole = LastMatch(status, {{STATUS_MAIN, 26220}, {STATUS_ACCESSORY, 26221}, {STATUS_COMPONENT, 26222},
                               {STATUS_UNDETERMINED, 26223}});
  m_sSelection = LastMatch(status, {{STATUS_ACTIVE, 26224}, {STATUS_INACTIVE, 26225}});
  m_sType = TypeText(reference->GetType());
  m_sSubstitute = Number(reference->GetSubstReferenceId());
  m_sImageFile = reference->GetImageFileName();
  m_sTechnicalDocument = reference->GetTechnicalDocumentFileName();
  // Copies the member strings to the controls, so it has to follow the last assignment above.
  UpdateData(FALSE);
  return TRUE;
}

// ---- Catalog ----

IMPLEMENT_DYNCREATE(CReferencePropertyCatalog, CPropertyPage)

CReferencePropertyCatalog::CReferencePropertyCatalog() : CPropertyPage(26001) {}

void CReferencePropertyCatalog::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_ID, m_sProviderId);
  DDX_Text(dx, IDC_PROVIDER, m_sProvider);
  DDX_Text(dx, IDC_CATALOG, m_sCatalog);
  DDX_Text(dx, IDC_LABEL, m_sCatalogLabel);
  DDX_Text(dx, IDC_VERSION, m_sVersion);
  DDX_Text(dx, IDC_PAPER, m_sPaperCatalog);
  DDX_Text(dx, IDC_CATALOG_PAGE, m_sPage);
}

BOOL CReferencePropertyCatalog::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  Hide(this, IDC_ID_LABEL);
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  // The version comes back through a reference parameter. Starting from 0 gives Real a defined
  // number even if the call leaves it alone.
  float version = 0;
  // One call fills the provider, catalogue, label, version and paper catalogue; the provider id
  // and the page number are asked for separately.
  reference->GetCatalogInformation(m_sProvider, m_sCatalog, m_sCatalogLabel, version, m_sPaperCatalog);
  m_sProviderId = Number(reference->GetProvider());
  m_sVersion = Real(version);
  m_sPage = Number(reference->GetCatalogPage());
  UpdateData(FALSE);
  return TRUE;
}

// ---- Service ----

IMPLEMENT_DYNCREATE(CReferencePropertyService, CPropertyPage)

CReferencePropertyService::CReferencePropertyService() : CPropertyPage(26002) {}

void CReferencePropertyService::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_ID, m_sId);
  DDX_Text(dx, IDC_NAME, m_sName);
  DDX_Text(dx, IDC_LABEL, m_sLabel);
  // The six ids are not consecutive, so a table is needed: IDC_SERVICE_0 + 3 would be 26110, which
  // is IDC_CATALOG. Entry i of the table belongs to m_aServices[i].
  const int services[6] = {IDC_SERVICE_0, IDC_SERVICE_1, IDC_SERVICE_2, IDC_SERVICE_3, IDC_SERVICE_4, IDC_SERVICE_5};
  for (int i = 0; i < 6; ++i) DDX_Text(dx, services[i], m_aServices[i]);
}

BOOL CReferencePropertyService::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  Hide(this, IDC_ID_LABEL);
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  m_sName = reference->GetServiceName();
  m_sLabel = reference->GetServiceLabel();
  m_sId = Number(reference->GetServiceId());
  // The index serves as the ServiceType value, so the values 0 to 5 must keep the order of the
  // control table in DoDataExchange.
  for (int i = 0; i < 6; ++i) m_aServices[i] = reference->GetService(static_cast<ServiceType>(i));
  UpdateData(FALSE);
  return TRUE;
}

// ---- Scheme ----

IMPLEMENT_DYNCREATE(CReferencePropertyScheme, CPropertyPage)

CReferencePropertyScheme::CReferencePropertyScheme() : CPropertyPage(26003) {}

void CReferencePropertyScheme::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_ID, m_sSymbolId);
  DDX_Text(dx, IDC_MULTI_LINE, m_sMultiLine);
  DDX_Text(dx, IDC_SINGLE_LINE, m_sSingleLine);
  DDX_Text(dx, IDC_PANELS, m_sPanels);
}

BOOL CReferencePropertyScheme::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  Hide(this, IDC_ID_LABEL);
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  m_sSymbolId = Number(reference->GetSymbolId());
  // Both symbol texts are returned through the arguments, directly into the strings that
  // UpdateData(FALSE) shows.
  reference->GetSymbol(m_sMultiLine, m_sSingleLine);
  m_sPanels = reference->GetPanelNames(1);
  UpdateData(FALSE);
  return TRUE;
}

// ---- Behaviours ----

IMPLEMENT_DYNCREATE(CReferencePropertyBehav, CPropertyPage)

CReferencePropertyBehav::CReferencePropertyBehav() : CPropertyPage(26004) {}

void CReferencePropertyBehav::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_BEHAVS, m_list);
}

BOOL CReferencePropertyBehav::OnInitDialog() {
  // Attaches m_list to its control through DoDataExchange, so it must come before the list is
  // used.
  CPropertyPage::OnInitDialog();
  m_list.RestorePersistStorage();
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  POSITION pos = reference->GetBehavStartPosition(TRUE);
  // GetNextBehav moves pos on, and a null pos ends the walk; a reference without behaviours skips
  // the loop. A failed insert stops the filling, and the rows already added stay in the list.
  while (pos) {
    CString name;
    SBehTerm* behaviour = nullptr;
    reference->GetNextBehav(pos, name, behaviour);
    if (!m_list.InsertBehTerm(name, behaviour)) return FALSE;
  }
  UpdateData(FALSE);
  return TRUE;
}

// ---- Characteristics ----

IMPLEMENT_DYNCREATE(CReferencePropertyCharact, CCharactPage)

CReferencePropertyCharact::CReferencePropertyCharact() : CCharactPage(26005, kelvane::kReferenceCharactListKey) {}

BOOL CReferencePropertyCharact::OnInitDialog() {
  CCharactPage::OnInitDialog();
  m_list.RestorePersistStorage();
  if (!SheetReferenceOf(this)) return FALSE;
  // The filling comes before the sort, since SortItems orders the rows present at the time of the
  // call. The 1 is handed on to CompareProc as its sort argument.
  Fill();
  m_list.SortItems(&CCharactListCtrl::CompareProc, 1);
  return TRUE;
}

// Rebuilds the list from the reference. Clearing it first lets the method be called again without
// doubling rows. With m_bShowAll off the list stays empty, and that counts as success; FALSE means
// that a row could not be inserted.
BOOL CReferencePropertyCharact::Fill() {
  m_list.DeleteAllItems();
  CReference* reference = SheetReferenceOf(this);
  if (!reference || !m_bShowAll) return TRUE;
  POSITION pos = reference->GetCaractStartPosition();
  while (pos) {
    CString name;
    _SCaract* record = nullptr;
    reference->GetNextCaract(pos, name, record);
    // The row is built from the record alone; the name is fetched because GetNextCaract returns
    // both.
    if (!m_list.InsertCharact(record)) return FALSE;
  }
  return TRUE;
}

// ---- Trading ----

IMPLEMENT_DYNCREATE(CReferencePropertyTrading, CPropertyPage)

CReferencePropertyTrading::CReferencePropertyTrading() : CPropertyPage(26006) {}

// On this page IDC_ID, IDC_NAME and IDC_LABEL carry the product family, not the reference itself.
void CReferencePropertyTrading::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_CLASS, m_sClass);
  DDX_Text(dx, IDC_ID, m_sFamilyId);
  DDX_Text(dx, IDC_NAME, m_sFamilyName);
  DDX_Text(dx, IDC_LABEL, m_sFamilyLabel);
}

BOOL CReferencePropertyTrading::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  Hide(this, IDC_ID_LABEL);
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  m_sClass = reference->GetClassName();
  m_sFamilyName = reference->GetProductFamilyName();
  m_sFamilyLabel = reference->GetProductFamilyLabel();
  m_sFamilyId = Number(reference->GetProductFamily());
  // None of the strings reaches the dialog before this call, so a new field has to be set above
  // it.
  UpdateData(FALSE);
  return TRUE;
}
