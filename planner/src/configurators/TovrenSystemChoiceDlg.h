#pragma once
// CTovrenSystemChoiceDlg ("Typeendring"): the cabinet family a project is
// moved to. The families offered come from the catalogue tables; the
// change itself is the document's.
#include <afxwin.h>

class CTovrenCatalog;

class CTovrenSystemChoiceDlg : public CDialog {
  DECLARE_DYNAMIC(CTovrenSystemChoiceDlg)

 public:
  // The tables are the application's when none are given.
  CTovrenSystemChoiceDlg(int nFamilyId, CWnd* pParent, const CTovrenCatalog* pCatalog = nullptr);

  // The chosen family after OK; the project's before.
  int GetChosenFamily() const { return m_nFamilyId; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnFamilyDoubleClick();
  DECLARE_MESSAGE_MAP()

 private:
  const CTovrenCatalog* Catalog() const;

  const CTovrenCatalog* m_pCatalog;
  CListBox m_families;
  int m_nFamilyId;
  CStatic m_warning;
};
