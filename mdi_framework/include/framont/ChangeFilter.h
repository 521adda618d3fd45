#pragma once
// CChangeFilter: the grid choice dialog (template 17103); on OK m_nGrid is
// the index of the grid chosen.
#include <afxwin.h>

class CFilter;

class CChangeFilter : public CDialog {
 public:
  CChangeFilter(CFilter* pFilter, CWnd* pParent, UINT nIDTemplate);

  int m_nSel;
  int m_nGrid;

 protected:
  CFilter* m_pFilter;
  CComboBox m_combo;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChange();
  afx_msg void OnHelpButton();
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
