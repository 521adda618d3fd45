// The article property sheet's pages, filled once from the sheet's article
// when their windows are made.
#include "select/ReferencePropertyPages.h"
#include "PropertySheetTools.h"
#include "StringOf.h"

#include "select/Reference.h"
#include "select/ReferencePropertySheet.h"

#include <initializer_list>
#include <utility>

using namespace selectui;

namespace {

// Fills the pages of a property sheet from one CReference. Each page finds the article through
// SheetReferenceOf when its window is initialised, copies values into its members and lets
// DoDataExchange move them to the controls; the behaviour and characteristic pages fill list
// controls directly instead. Nothing is written back to the article. Several control ids serve
// more than one page with a different meaning, such as IDC_ID for the article, provider, service
// or symbol number, which works because each page has its own dialog.
enum : int {
  IDC_ID = 26176, IDC_NAME = 26177, IDC_LABEL = 26175, IDC_EAN_BASE = 26178, IDC_EAN = 26068, IDC_COUNT = 26081,
  IDC_PRICE = 26155, IDC_HALF_MODULES = 26192, IDC_PARENT = 26198, IDC_TYPE = 26065, IDC_SUBST = 26201,
  IDC_IMAGE = 26205, IDC_TECH_DOC = 26207, IDC_PACKAGE = 26468, IDC_QTY = 26469, IDC_ROLE = 26194,
  IDC_SELECTION = 26196, IDC_PROVIDER = 26087, IDC_CATALOG = 26075, IDC_VERSION = 26179, IDC_PAPER = 26180,
  IDC_CATALOG_PAGE = 26077, IDC_MULTI_LINE = 26184, IDC_SINGLE_LINE = 26185, IDC_PANELS = 26186,
  IDC_BEHAVS = 26187, IDC_CHARACTS = 26189, IDC_SHOW_ALL = 26064, IDC_CLASS = 26203,
};
// The position is the ServiceType value shown in that control. The ids are not consecutive, so
// they cannot be computed from the index.
constexpr int kServiceIds[6] = {26071, 26072, 26073, 26181, 26182, 26183};

// The text of the last of the bits that the status has, tested in order.
CString LastMatch(WORD status, std::initializer_list<std::pair<WORD, UINT>> bits) {
  CString text;
  for (const auto& [bit, id] : bits) {
    if (status & bit) text = StringOf(id);
  }
  return text;
}

// A value outside the listed types gives an empty text, so the field stays blank.
CString TypeText(int type) {
  switch (type) {
    case REF_UNDEFINED: return StringOf(26291);
    case REF_PRODUCT: return StringOf(26284);
    case REF_ACCESSORY: return StringOf(26285);
    case REF_SYSTEM: return StringOf(26286);
    case REF_MACRO: return StringOf(26287);
    case REF_USER: return StringOf(26356);
    default: return CString();
  }
}

}  // namespace

// Works only once the page has a window, and only if its direct parent is a
// CReferencePropertySheet; otherwise it gives nullptr, and the pages then stay unfilled.
CReference* SheetReferenceOf(const CWnd* page) {
  auto* sheet = DYNAMIC_DOWNCAST(CReferencePropertySheet, page->GetParent());
  return sheet ? sheet->GetReference() : nullptr;
}

// ---- General ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CReferencePropertyGeneral, CPropertyPage)

CReferencePropertyGeneral::CReferencePropertyGeneral() : CPropertyPage(26028) { UseFirstPageRecord(*this); }

void CReferencePropertyGeneral::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  // Pairs each control with its member, so a new field needs an entry here as well as a value in
  // OnInitDialog. DDX_Text throws if the dialog has no control with the id.
  const std::pair<int, CString*> fields[] = {
      {IDC_ID, &m_csId},         {IDC_NAME, &m_csName},        {IDC_LABEL, &m_csLabel},
      {IDC_EAN_BASE, &m_csEanBase}, {IDC_EAN, &m_csEan},       {IDC_COUNT, &m_csCount},
      {IDC_PRICE, &m_csPrice},   {IDC_HALF_MODULES, &m_csHalfModules}, {IDC_PARENT, &m_csParentId},
      {IDC_TYPE, &m_csType},     {IDC_SUBST, &m_csSubstId},    {IDC_IMAGE, &m_csImageFile},
      {IDC_TECH_DOC, &m_csTechDoc}, {IDC_PACKAGE, &m_csPackage}, {IDC_QTY, &m_csQtyInRef},
      {IDC_ROLE, &m_csRole},     {IDC_SELECTION, &m_csSelection}};
  for (const auto& [id, text] : fields) DDX_Text(dx, id, *text);
}

// The base call runs the exchange once with the members still empty, which is why
// UpdateData(FALSE) is needed again at the end. Returning FALSE does not close the page; it only
// tells Windows not to set the default focus.
BOOL CReferencePropertyGeneral::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  m_csId = Decimal(reference->GetId());
  m_csName = reference->GetName();
  m_csLabel = reference->GetLabel();
  m_csEanBase = Decimal(reference->GetEANBase());
  m_csEan = Decimal(reference->GetEAN());
  m_csCount = Decimal(reference->GetCount());
  m_csPrice = reference->GetPrice();
  m_csHalfModules = Decimal(reference->GetHalfModuleNb());
  m_csParentId = Decimal(reference->GetParentId());
  m_csType = TypeText(reference->GetType());
  m_csSubstId = Decimal(reference->GetSubstReferenceId());
  m_csImageFile = reference->GetImageFileName();
  m_csTechDoc.Empty();
  m_csPackage = Decimal(reference->GetNbPackage());
  // The %g format drops trailing zeros: 2.5 shows as 2.5 and 10 as 10. From one million up it
  // changes to exponent form, 1e+06.
  m_csQtyInRef.Format("%g", static_cast<double>(reference->GetQtyInRef()));
  const WORD status = reference->GetStatus();
  // Role and selection come from separate bits of the same status word, so an article can show one
  // text in each field.
  m_csRole = LastMatch(status, {{0x01, 26350}, {0x02, 26351}, {0x04, 26352}, {0x08, 26355}});
  m_csSelection = LastMatch(status, {{0x10, 26353}, {0x20, 26354}});
  UpdateData(FALSE);
  return TRUE;
}

// ---- Catalogue ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CReferencePropertyCatalog, CPropertyPage)

CReferencePropertyCatalog::CReferencePropertyCatalog() : CPropertyPage(26029) { UseFirstPageRecord(*this); }

void CReferencePropertyCatalog::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_ID, m_csProviderId);
  DDX_Text(dx, IDC_PROVIDER, m_csProvider);
  DDX_Text(dx, IDC_CATALOG, m_csCatalog);
  DDX_Text(dx, IDC_LABEL, m_csCatalogLabel);
  DDX_Text(dx, IDC_VERSION, m_csVersion);
  DDX_Text(dx, IDC_PAPER, m_csPaper);
  DDX_Text(dx, IDC_CATALOG_PAGE, m_csPage);
}

// The provider number and the page come from their own getters, while GetCatalogInformation fills
// the other five values through its reference arguments.
BOOL CReferencePropertyCatalog::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  m_csProviderId = Decimal(reference->GetProvider());
  float version = 0.0f;
  reference->GetCatalogInformation(m_csProvider, m_csCatalog, m_csCatalogLabel, version, m_csPaper);
  // The %f format gives six decimals, so version 1.5 shows as 1.500000.
  m_csVersion.Format("%f", static_cast<double>(version));
  m_csPage = Decimal(reference->GetCatalogPage());
  UpdateData(FALSE);
  return TRUE;
}

// ---- Service ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CReferencePropertyService, CPropertyPage)

CReferencePropertyService::CReferencePropertyService() : CPropertyPage(26030) { UseFirstPageRecord(*this); }

void CReferencePropertyService::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_ID, m_csId);
  DDX_Text(dx, IDC_NAME, m_csName);
  DDX_Text(dx, IDC_LABEL, m_csLabel);
  // The loop bound must match the size of both kServiceIds and m_csServices.
  for (int i = 0; i < 6; ++i) DDX_Text(dx, kServiceIds[i], m_csServices[i]);
}

BOOL CReferencePropertyService::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  m_csName = reference->GetServiceName();  // loads the service first
  m_csLabel = reference->GetServiceLabel();
  m_csId = Decimal(reference->GetServiceId());
  // The loop index is cast straight to ServiceType, so the values 0 to 5 must stay in step with
  // the order of kServiceIds.
  for (int i = 0; i < 6; ++i) m_csServices[i] = reference->GetService(static_cast<ServiceType>(i));
  UpdateData(FALSE);
  return TRUE;
}

// ---- Schematic ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CReferencePropertyScheme, CPropertyPage)

CReferencePropertyScheme::CReferencePropertyScheme() : CPropertyPage(26031) { UseFirstPageRecord(*this); }

void CReferencePropertyScheme::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_ID, m_csSymbolId);
  DDX_Text(dx, IDC_MULTI_LINE, m_csMultiLine);
  DDX_Text(dx, IDC_SINGLE_LINE, m_csSingleLine);
  DDX_Text(dx, IDC_PANELS, m_csPanels);
}

BOOL CReferencePropertyScheme::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  m_csSymbolId = Decimal(reference->GetSymbolId());
  // One call fills both the multi-line and the single-line text.
  reference->GetSymbol(m_csMultiLine, m_csSingleLine);
  m_csPanels = reference->GetPanelNames(1);
  UpdateData(FALSE);
  return TRUE;
}

// ---- Behaviours ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CReferencePropertyBehav, CPropertyPage)

CReferencePropertyBehav::CReferencePropertyBehav() : CPropertyPage(26032) { UseFirstPageRecord(*this); }

void CReferencePropertyBehav::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  // Attaches the list member to its control. This happens during the base OnInitDialog, so rows
  // can be inserted only after that call.
  DDX_Control(dx, IDC_BEHAVS, m_lstBehTerm);
}

BOOL CReferencePropertyBehav::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  // GetNextBehav moves pos on and the loop ends when it becomes null, so an article without
  // behaviours leaves the list empty.
  for (POSITION pos = reference->GetBehavStartPosition(); pos;) {
    CString name;
    SBehTerm* behaviour = nullptr;
    reference->GetNextBehav(pos, name, behaviour);
    // The first row that cannot be inserted ends the filling; the rows already inserted stay.
    if (!m_lstBehTerm.InsertBehTerm(name, behaviour)) return FALSE;
  }
  return TRUE;
}

// ---- Characteristics ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CReferencePropertyCharact, CPropertyPage)

BEGIN_MESSAGE_MAP(CReferencePropertyCharact, CPropertyPage)
  ON_CONTROL(BN_CLICKED, IDC_SHOW_ALL, OnShowAllCharacts)
END_MESSAGE_MAP()

CReferencePropertyCharact::CReferencePropertyCharact() : CPropertyPage(26033) { UseFirstPageRecord(*this); }

void CReferencePropertyCharact::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_CHARACTS, m_lstCharact);
  // Keeps m_bShowAll in step with the check box, but only when UpdateData runs.
  DDX_Check(dx, IDC_SHOW_ALL, m_bShowAll);
}

// Shared by the first display and the check box. FillCharactList receives the article's iteration
// as two functions, one for the start position and one for the next entry, along with the current
// m_bShowAll.
BOOL CReferencePropertyCharact::FillCharacts() {
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  return FillCharactList(
      m_lstCharact, m_bShowAll, [&] { return reference->GetCaractStartPosition(); },
      [&](POSITION& pos, CString& name, _SCaract*& charact) { reference->GetNextCaract(pos, name, charact); });
}

BOOL CReferencePropertyCharact::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // No UpdateData(FALSE) is needed afterwards, because the rows go straight into the attached
  // control.
  return FillCharacts();
}

void CReferencePropertyCharact::OnShowAllCharacts() {
  // Reads the new check box state into m_bShowAll first; without this the list would be filled
  // with the old setting.
  UpdateData(TRUE);
  FillCharacts();
}

// ---- Commercial ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CReferencePropertyTrading, CPropertyPage)

CReferencePropertyTrading::CReferencePropertyTrading() : CPropertyPage(26034) { UseFirstPageRecord(*this); }

void CReferencePropertyTrading::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_CLASS, m_csClass);
  DDX_Text(dx, IDC_ID, m_csFamilyId);
  DDX_Text(dx, IDC_NAME, m_csFamilyName);
  DDX_Text(dx, IDC_LABEL, m_csFamilyLabel);
}

// The family number and name are separate reads from the article; the exchange at the end puts
// them on screen.
BOOL CReferencePropertyTrading::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CReference* reference = SheetReferenceOf(this);
  if (!reference) return FALSE;
  m_csClass = reference->GetClassNameA();
  m_csFamilyId = Decimal(reference->GetProductFamily());
  m_csFamilyName = reference->GetProductFamilyName();
  m_csFamilyLabel.Empty();
  UpdateData(FALSE);
  return TRUE;
}
