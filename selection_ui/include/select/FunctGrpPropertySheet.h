#pragma once
// CFunctGrpPropertySheet: a functional group on three read-only pages
// (general, catalogue, characteristics). The group makes it once, keeps it
// and shows it modeless; the pages fill each time they become active, so
// they show the group as it is then.
#include <afxdlgs.h>

class CFunctGrp;

class CFunctGrpPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CFunctGrpPropertySheet)

 public:
  CFunctGrpPropertySheet(UINT captionId, CWnd* parent, UINT firstPage, CFunctGrp* group);
  ~CFunctGrpPropertySheet() override;

  CFunctGrp* GetFunctGrp() const { return m_pFunctGrp; }
  CPropertyPage* GetPageObject(int index) const { return m_pages[index]; }

  static constexpr int kPageCount = 3;

 private:
  CFunctGrp* m_pFunctGrp;
  CPropertyPage* m_pages[kPageCount] = {};
};
