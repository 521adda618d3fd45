#pragma once
// CDlgCoord: the coordinate type dialog (template 17104): absolute or
// relative (bit 0), rectangular or polar (bit 1).
#include <afxwin.h>

class CDlgCoord : public CDialog {
 public:
  CDlgCoord(CWnd* pParent, BYTE coordType);

  BYTE m_coordType;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnHelpButton();
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
