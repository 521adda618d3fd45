// The reference property sheet.
#include "kelvane/ReferencePropertySheet.h"

#include "kelvane/ReferencePropertyFormat.h"
#include "kelvane/ReferencePropertyPages.h"

IMPLEMENT_DYNAMIC(CReferencePropertySheet, CPropertySheet)

CReferencePropertySheet::CReferencePropertySheet(LPCTSTR caption, CWnd* parent, UINT firstPage,
                                                 CReference* reference)
    : CPropertySheet(caption, parent, firstPage), m_pReference(reference) {
  // Has to be set before the sheet window is created, since the flags are read at that time.
  m_psh.dwFlags |= PSH_PROPTITLE;
  // The order here is the tab order, and firstPage counts in it: 0 opens General, 7 opens Format.
  // CreateObject needs each class to be declared with DYNCREATE.
  CRuntimeClass* const classes[] = {
      RUNTIME_CLASS(CReferencePropertyGeneral), RUNTIME_CLASS(CReferencePropertyCatalog),
      RUNTIME_CLASS(CReferencePropertyService), RUNTIME_CLASS(CReferencePropertyScheme),
      RUNTIME_CLASS(CReferencePropertyBehav),   RUNTIME_CLASS(CReferencePropertyCharact),
      RUNTIME_CLASS(CReferencePropertyTrading), RUNTIME_CLASS(CReferencePropertyFormat)};
  for (int i = 0; i < 8; ++i) {
    m_pages[i] = static_cast<CPropertyPage*>(classes[i]->CreateObject());
    AddPage(m_pages[i]);
  }
}

CReferencePropertySheet::~CReferencePropertySheet() {
  // The window goes first, because the page windows still refer to the page objects deleted below.
  if (m_hWnd) DestroyWindow();
  for (CPropertyPage* page : m_pages) delete page;
}
