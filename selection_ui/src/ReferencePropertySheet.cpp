// The article property sheet: seven read-only pages over one article.
#include "select/ReferencePropertySheet.h"

#include "PropertySheetTools.h"
#include "select/Reference.h"
#include "select/ReferencePropertyPages.h"

// Builds a sheet of seven pages around one article, which the pages reach through GetReference,
// and lets an article open its own sheet.
IMPLEMENT_DYNAMIC(CReferencePropertySheet, CPropertySheet)

CReferencePropertySheet::CReferencePropertySheet(LPCSTR caption, CWnd* parent, UINT firstPage, CReference* reference)
    : CPropertySheet(caption, parent, firstPage), m_pReference(reference) {
  m_psh.dwFlags |= PSH_PROPTITLE;
  // The order here is the tab order, and firstPage is an index into it.
  m_pages[0] = new CReferencePropertyGeneral;
  m_pages[1] = new CReferencePropertyCatalog;
  m_pages[2] = new CReferencePropertyService;
  m_pages[3] = new CReferencePropertyScheme;
  m_pages[4] = new CReferencePropertyBehav;
  m_pages[5] = new CReferencePropertyCharact;
  m_pages[6] = new CReferencePropertyTrading;
  for (CPropertyPage* page : m_pages) AddPage(page);
}

CReferencePropertySheet::~CReferencePropertySheet() {
  // The window goes first, while its page objects still exist; AddPage does not take ownership, so
  // they are deleted here.
  if (m_hWnd) DestroyWindow();
  for (CPropertyPage* page : m_pages) delete page;
}

// The sheet holds a bare pointer to this article, so it must not outlive it.
void CReference::DisplayProperties() {
  selectui::ShowKeptSheet(m_pPropertySheet, [this] { return new CReferencePropertySheet(m_csName, nullptr, 0, this); });
}
