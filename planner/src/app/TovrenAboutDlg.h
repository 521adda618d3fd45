#pragma once
// CTovrenAboutDlg ("Om Tovrenplaner"): the version text over the About
// picture.
#include <afxwin.h>

class CTovrenAboutDlg : public CDialog {
 public:
  explicit CTovrenAboutDlg(CWnd* pParent);
  CString GetVersionText() const { return m_strVersion; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strVersion;
  CBitmap m_bitmap;
};
