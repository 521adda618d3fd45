#pragma once
// CJobIndicatorCtrl: the job indicator of the application's status bar,
// one cell per running job, green, then yellow, then red.
#include <afxwin.h>

class CJobIndicatorCtrl : public CWnd {
  DECLARE_DYNAMIC(CJobIndicatorCtrl)

 public:
  CJobIndicatorCtrl();
  ~CJobIndicatorCtrl() override;

  virtual BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetCount(WORD wCount);
  WORD GetCount() const { return m_wCount; }

  static CString m_strClassName;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  WORD m_wCount;
};
