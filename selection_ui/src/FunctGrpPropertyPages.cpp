// The functional-group property sheet's pages, refilled from the group at
// every activation.
#include "select/FunctGrpPropertyPages.h"
#include "PropertySheetTools.h"
#include "StringOf.h"

#include "select/FunctGrpPropertySheet.h"
#include "select/FunctionalGroup.h"

using namespace selectui;

namespace {

// Shows one functional group on three property pages. Each activation looks the group up through
// the parent sheet and reads its values again, so a page shows the group as it is at that moment.
// The first two pages copy the values into string members and then push these to the controls; the
// characteristics page fills its list control directly, and does so again when its check box is
// clicked. A page that finds no group refuses activation.
enum : int {
  IDC_MAIN_ID = 26219, IDC_FAMILY_ID = 26223, IDC_COUNT = 26081, IDC_PANELS = 26186, IDC_SOURCE = 26065,
  IDC_RULES = 26221, IDC_ID = 26176, IDC_PROVIDER = 26087, IDC_CATALOG = 26075, IDC_LABEL = 26175,
  IDC_VERSION = 26179, IDC_PAPER = 26180, IDC_CHARACTS = 26189, IDC_SHOW_ALL = 26064,
};

}  // namespace

// The downcast gives null when the parent is missing or is another kind of window, so a page used
// outside CFunctGrpPropertySheet gets no group instead of a wrong pointer.
CFunctGrp* SheetFunctGrpOf(const CWnd* page) {
  auto* sheet = DYNAMIC_DOWNCAST(CFunctGrpPropertySheet, page->GetParent());
  return sheet ? sheet->GetFunctGrp() : nullptr;
}

// ---- General ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFunctGrpPropertyGeneral, CPropertyPage)

CFunctGrpPropertyGeneral::CFunctGrpPropertyGeneral() : CPropertyPage(26038) { UseFirstPageRecord(*this); }

void CFunctGrpPropertyGeneral::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_MAIN_ID, m_csMainId);
  DDX_Text(dx, IDC_FAMILY_ID, m_csFamilyId);
  DDX_Text(dx, IDC_COUNT, m_csCount);
  DDX_Text(dx, IDC_PANELS, m_csPanels);
  DDX_Text(dx, IDC_SOURCE, m_csSource);
  DDX_Text(dx, IDC_RULES, m_csRules);
}

BOOL CFunctGrpPropertyGeneral::OnSetActive() {
  CFunctGrp* group = SheetFunctGrpOf(this);
  if (!group) return FALSE;
  m_csMainId = Decimal(group->GetMainReferenceId());
  m_csFamilyId = Decimal(group->GetBehFamId());
  m_csCount = Decimal(static_cast<long>(group->GetCount()));
  // Emptied first, so that names from an earlier activation cannot remain, whatever the call does
  // with the string it is given.
  m_csPanels.Empty();
  group->GetPanelNames(m_csPanels);
  m_csSource = StringOf(group->IsUserDefined() ? 26361 : 26362);
  m_csRules = StringOf(group->IsUpdateMountingEnabled() ? 26363 : 26364);
  // The base OnSetActive skips its own transfer on the first activation, because the dialog's
  // initialisation has already made one with the old strings. Without this call the page would
  // open with stale fields.
  UpdateData(FALSE);
  return CPropertyPage::OnSetActive();
}

// ---- Catalogue ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFunctGrpPropertyCatalog, CPropertyPage)

CFunctGrpPropertyCatalog::CFunctGrpPropertyCatalog() : CPropertyPage(26039) { UseFirstPageRecord(*this); }

void CFunctGrpPropertyCatalog::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_ID, m_csId);
  DDX_Text(dx, IDC_PROVIDER, m_csProvider);
  DDX_Text(dx, IDC_CATALOG, m_csCatalog);
  DDX_Text(dx, IDC_LABEL, m_csLabel);
  DDX_Text(dx, IDC_VERSION, m_csVersion);
  DDX_Text(dx, IDC_PAPER, m_csPaper);
}

BOOL CFunctGrpPropertyCatalog::OnSetActive() {
  CFunctGrp* group = SheetFunctGrpOf(this);
  if (!group) return FALSE;
  m_csId = Decimal(group->GetCatId());
  float version = 0.0f;
  long type = 0;
  group->GetCatalog(m_csProvider, m_csCatalog, m_csLabel, version, m_csPaper, type);
  // %f prints six decimals, so a version of 2.5 reads "2.500000".
  m_csVersion.Format("%f", static_cast<double>(version));
  UpdateData(FALSE);
  return CPropertyPage::OnSetActive();
}

// ---- Characteristics ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFunctGrpPropertyCharact, CPropertyPage)

BEGIN_MESSAGE_MAP(CFunctGrpPropertyCharact, CPropertyPage)
  ON_CONTROL(BN_CLICKED, IDC_SHOW_ALL, OnShowAllCharacts)
END_MESSAGE_MAP()

CFunctGrpPropertyCharact::CFunctGrpPropertyCharact() : CPropertyPage(26041) { UseFirstPageRecord(*this); }

void CFunctGrpPropertyCharact::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_CHARACTS, m_lstCharact);
  DDX_Check(dx, IDC_SHOW_ALL, m_bShowAll);
}

// Serves both activation and the check box. FALSE means there is no group; the lambdas let the
// shared list filler walk the group's characteristics without knowing the group.
BOOL CFunctGrpPropertyCharact::FillCharacts() {
  CFunctGrp* group = SheetFunctGrpOf(this);
  if (!group) return FALSE;
  return FillCharactList(
      m_lstCharact, m_bShowAll, [&] { return group->GetCharactStartPosition(); },
      [&](POSITION& pos, CString& name, _SCaract*& charact) { group->GetNextCharact(pos, name, charact); });
}

BOOL CFunctGrpPropertyCharact::OnSetActive() {
  if (!FillCharacts()) return FALSE;
  return CPropertyPage::OnSetActive();
}

void CFunctGrpPropertyCharact::OnShowAllCharacts() {
  // FillCharacts reads m_bShowAll and not the control, so the new check state has to be fetched
  // first.
  UpdateData(TRUE);
  FillCharacts();
}
