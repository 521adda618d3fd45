#pragma once
// CCharactPage: what the "Egenskaper" pages of the reference and the
// functional-group sheets share: the characteristic list (26128), whose
// column layout is kept under the page's registry key, and the check box
// "Vis alle kjennemerker" (26104), without which the list stays empty.
#include <afxdlgs.h>

#include "kelvane/CharactListCtrl.h"

class CCharactPage : public CPropertyPage {
  DECLARE_DYNAMIC(CCharactPage)

 public:
  CCharactPage(UINT dialog, const char* layoutKey);
  CCharactListCtrl m_list;
  BOOL m_bShowAll = FALSE;

 protected:
  // Empties the list and, while the box is checked, lists the
  // characteristics; FALSE when one cannot be inserted.
  virtual BOOL Fill() = 0;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnShowAll();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
