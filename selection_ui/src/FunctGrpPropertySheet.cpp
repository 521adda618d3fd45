// The functional-group property sheet: three read-only pages over one group.
#include "select/FunctGrpPropertySheet.h"

#include "PropertySheetTools.h"
#include "select/FunctGrpPropertyPages.h"
#include "select/FunctionalGroup.h"

// Binds one group to its three pages and is opened from the group's own DisplayProperties. The
// sheet keeps a plain pointer to the group, which the pages fetch at each activation.
IMPLEMENT_DYNAMIC(CFunctGrpPropertySheet, CPropertySheet)

CFunctGrpPropertySheet::CFunctGrpPropertySheet(UINT captionId, CWnd* parent, UINT firstPage, CFunctGrp* group)
    : CPropertySheet(captionId, parent, firstPage), m_pFunctGrp(group) {
  m_psh.dwFlags |= PSH_PROPTITLE;
  m_pages[0] = new CFunctGrpPropertyGeneral;
  m_pages[1] = new CFunctGrpPropertyCatalog;
  m_pages[2] = new CFunctGrpPropertyCharact;
  for (CPropertyPage* page : m_pages) AddPage(page);
}

CFunctGrpPropertySheet::~CFunctGrpPropertySheet() {
  // The window goes first: its page windows still refer to the page objects deleted next, which
  // AddPage did not take over.
  if (m_hWnd) DestroyWindow();
  for (CPropertyPage* page : m_pages) delete page;
}

void CFunctGrp::DisplayProperties() {
  selectui::ShowKeptSheet(m_pPropertySheet, [this] { return new CFunctGrpPropertySheet(26365, nullptr, 0, this); });
}
