#pragma once
// CReferencePropertySheet: the eight read-only pages of a reference
// (identity, catalogue, services, symbols, behaviours with terminals,
// characteristics, commercial data, and the text format of references).
// The reference shows it modeless and keeps it; the sheet owns its pages.
#include <afxdlgs.h>

class CReference;

class CReferencePropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CReferencePropertySheet)

 public:
  CReferencePropertySheet(LPCTSTR caption, CWnd* parent, UINT firstPage, CReference* reference);
  ~CReferencePropertySheet() override;

  CReference* GetReference() const { return m_pReference; }

 private:
  CReference* m_pReference;
  CPropertyPage* m_pages[8] = {};
};
