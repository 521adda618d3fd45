#pragma once
// CDlgGetPoint: the point dialog (template 17100): two values typed in the
// view's coordinate type, with the reference point of relative entry shown.
#include <afxwin.h>

class CDlgGetPoint : public CDialog {
 public:
  explicit CDlgGetPoint(CWnd* pParent);

  double m_dX;
  double m_dY;
  double m_dRefX;
  double m_dRefY;
  BYTE m_coordType;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnHelpButton();
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
