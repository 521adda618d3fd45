#pragma once
// CReferencePropertySheet: everything the catalogue knows about one
// article on seven read-only pages. The article makes it once, keeps it
// and shows it modeless; the sheet outlives its window and can be shown
// again, its pages filling anew.
#include <afxdlgs.h>

class CReference;

class CReferencePropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CReferencePropertySheet)

 public:
  CReferencePropertySheet(LPCSTR caption, CWnd* parent, UINT firstPage, CReference* reference);
  ~CReferencePropertySheet() override;

  CReference* GetReference() const { return m_pReference; }
  CPropertyPage* GetPageObject(int index) const { return m_pages[index]; }

  static constexpr int kPageCount = 7;

 private:
  CReference* m_pReference;
  CPropertyPage* m_pages[kPageCount] = {};
};
