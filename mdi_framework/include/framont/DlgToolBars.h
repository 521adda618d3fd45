#pragma once
// CDlgToolBars: the toolbar list dialog "Verktøylinje". It lists the
// active child's bars with a check for each visible one (disabled bars
// too) and writes the checks back into the child's bar entries on OK.
#include <afxwin.h>

#include "ostrel/ChkListbox.h"

class CDlgToolBars : public CDialog {
 public:
  explicit CDlgToolBars(CWnd* pParent = nullptr);

  CChkListbox m_list;
  CString m_strName;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChange();
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()
};
