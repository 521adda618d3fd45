#pragma once
// CDlgWaitMonitor: the wait monitor's box (dialog 16008), living in the
// monitor's own user-interface thread. It keeps one stack of states per
// reporting thread, derives the one state of the application to show and
// shows it in the box or through the application's status windows.
#include <afxcmn.h>
#include <afxwin.h>

#include "ostrel/AniCursorCtrl.h"
#include "ostrel/WaitMonitor.h"
#include "ostrel/WaitStack.h"

class CDlgWaitMonitor : public CDialog {
  DECLARE_DYNCREATE(CDlgWaitMonitor)

 public:
  // The nine registered messages, registered when the library loads.
  static UINT WM_PROCESS_START;     // "WaitProcessStart"
  static UINT WM_PROCESS_STEP;      // "WaitProcessStep"
  static UINT WM_PROCESS_END;       // "WaitProcessEnd"
  static UINT WM_WAIT_START;        // "WaitWaitStart"
  static UINT WM_WAIT_END;          // "WaitWaitEnd"
  static UINT WM_EXIT_WAIT;         // "WaitExitWait"
  static UINT WM_GET_LAST_STATE;    // "WaitGetLastState"
  static UINT WM_SET_STATUS_INFO;   // "WaitSetStatusInfo": 1 + record or null, 2 + job count
  static UINT WM_SUBCLASS_WAITBOX;  // "WaitSubclass"

  CDlgWaitMonitor();
  ~CDlgWaitMonitor() override;

  void SetWaitContext(const SWaitContext* pContext);
  DWORD GetUserThreadID() const { return m_context.dwUserThread; }

  ThreadState GetThreadState(DWORD dwThread) { return m_stack.GetState(dwThread); }
  ThreadState GetThreadGlobalState(DWORD dwThread) { return m_stack.GetGlobalState(dwThread); }
  SStateParams* GetThreadParams(DWORD dwThread) { return m_stack.GetParams(dwThread); }
  ThreadState GetUserThreadState() { return GetThreadState(GetUserThreadID()); }
  ThreadState GetUserThreadGlobalState() { return GetThreadGlobalState(GetUserThreadID()); }
  SStateParams* GetUserThreadParams() { return GetThreadParams(GetUserThreadID()); }
  DWORD GetActiveThreadID() { return m_stack.GetActiveThread(GetUserThreadID()); }
  ThreadState GetVirtualState() { return m_stack.GetVirtualState(GetUserThreadID()); }
  static void InitVirtualParams(SProcessParams& params) { CWaitStack::InitVirtualParams(params); }
  void FillVirtualParams(SProcessParams& params) { m_stack.FillVirtualParams(GetUserThreadID(), params); }
  int GetJobsCount() { return m_stack.GetJobsCount(GetUserThreadID()); }
  BOOL CanSendAppMessage(DWORD dwThread);
  BOOL IsStateChanged(ThreadState state, const SProcessParams& params) const;
  void UpdateAppState(DWORD dwThread);
  void UpdateAppProgress(ThreadState state, SProcessParams& params);

  void DelayShowWindow(UINT nCmdShow);
  void CancelDelayedShowWindow();
  void DoDelayedShowWindow();
  void StartAutoProgress();
  void StepAutoProgress();
  void EndAutoProgress();
  void BeginSession();
  void EndSession();
  static void CALLBACK SpeedTimerProc(HWND hwnd, UINT nMsg, UINT_PTR nIDEvent, DWORD dwTime);

  // What the box shows last (for the owner thread and tests).
  const SProcessParams& GetShownParams() const { return m_shown; }
  ThreadState GetShownState() const { return m_shownState; }
  HWND GetReplacingWindow() const { return m_hwndReplace; }
  BOOL IsAutoProgressRunning() const { return m_bAutoProgress; }

  virtual void UpdateBarMessage(SProcessParams* pParams);
  virtual void UpdateBarProgress(SProcessParams* pParams);
  virtual void UpdateBarJobIndicator(int nJobs);
  virtual void UpdateBoxLayout(SProcessParams* pParams);
  virtual void UpdateBoxContents(SProcessParams* pParams);

  enum { IDD = 16008 };
  enum { IDC_MESSAGE = 243, IDC_ANIMATION = 1002, IDC_DETAIL = 1003, IDC_PROGRESS = 1022, IDC_CANCEL = 1004 };
  enum { TIMER_DELAYED_SHOW = 1, TIMER_AUTO_PROGRESS = 2 };

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCancelClicked();
  afx_msg LRESULT OnProcessStart(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnProcessStep(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnProcessEnd(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnWaitStart(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnWaitEnd(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExitWait(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetLastState(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSubclassWaitBox(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  BOOL HasStatusWindows() const;
  void HideBox();

  SWaitContext m_context;
  HWND m_hwndReplace;
  CWaitStack m_stack;
  ThreadState m_shownState;
  SProcessParams m_shown;  // snapshot of the last shown record (its lock unused)
  UINT_PTR m_nShowTimer;
  int m_nPendingShow;  // -1 = none
  BOOL m_bAutoProgress;
  DWORD m_dwAutoStart;
  UINT_PTR m_nAutoTimer;
  int m_nLastJobs;
  CAniCursorCtrl m_wndAnimation;
  CProgressCtrl m_wndProgress;
  UINT m_nLastAnimation;

 private:
  // Reply early, raise the priority, run the update, set the caller's event.
  template <class Work>
  LRESULT HandleReport(WPARAM wParam, Work work);
};
