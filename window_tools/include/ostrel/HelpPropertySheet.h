#pragma once
// CHelpPropertySheet: a property sheet whose Help button asks for help on
// one fixed help identifier (WM_COMMANDHELP with the identifier), so that
// the frameworks' help handling opens that topic.
#include <afxdlgs.h>

class CHelpPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CHelpPropertySheet)

 public:
  explicit CHelpPropertySheet(UINT nHelpID = 0);
  CHelpPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage, UINT nHelpID);
  CHelpPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage, UINT nHelpID);

  void SetHelpID(UINT nHelpID);

 protected:
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

  UINT m_nHelpID = 0;
};
