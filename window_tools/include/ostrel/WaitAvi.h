#pragma once
// CWaitAvi: the box with an animation clip (dialog 16508) that CAviThread
// runs in a thread of its own. WM_USER + 1 stops the clip and ends the
// box's thread; Esc stops the clip and hides the box.
#include <afxcmn.h>
#include <afxwin.h>

class CWaitAvi : public CDialog {
  DECLARE_DYNAMIC(CWaitAvi)

 public:
  explicit CWaitAvi(CWnd* pParentWnd = nullptr);

  void SetMessage(const char* lpszMessage);
  // Stops and closes the clip, opens the "AVI" resource (an id or a name)
  // of the module that holds it and plays it once.
  void PlayClip(LPCSTR lpszClip, BOOL bRepaint);
  void StopClip();

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg LRESULT OnExitThread(WPARAM wParam, LPARAM lParam);
  // A call from another thread, run in the box's own.
  afx_msg LRESULT OnBoxCall(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CAnimateCtrl m_Animate;
  CString m_strMessage;
};
