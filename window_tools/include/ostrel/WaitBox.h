#pragma once
// CWaitBox: the small progress box (dialog 16507) that CWaitThread runs in a
// thread of its own. A high bound of 0 makes the bar run by itself, 1 to 10
// once a second. WM_USER + 1 ends the box's thread.
#include <afxcmn.h>
#include <afxwin.h>

class CWaitBox : public CDialog {
  DECLARE_DYNAMIC(CWaitBox)

 public:
  explicit CWaitBox(CWnd* pParentWnd = nullptr);

  void InitProgressBar(int nLow, int nHigh);
  void SetStep(int nPosition);
  void UpdateStep();
  void SetMessage(const char* lpszMessage);
  void SetTitle(const char* lpszTitle);

 protected:
  BOOL OnInitDialog() override;
  // Esc: the dialog's own cancel, and the box is hidden; its thread goes on.
  void OnCancel() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnExitThread(WPARAM wParam, LPARAM lParam);
  // A call from another thread, run in the box's own.
  afx_msg LRESULT OnBoxCall(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CProgressCtrl m_Progress;
  CString m_strMessage;
  int m_nLow = 0, m_nHigh = 0;
  BOOL m_bAuto = FALSE;
  int m_nPosition = 0;
};
