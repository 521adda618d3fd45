#pragma once
// CWaitMonitorThread: the wait monitor's user-interface thread, created
// suspended and run above normal priority. Its globals serialise all
// senders, name the monitor's window and tell senders when it has ended.
#include <afxwin.h>

#include "ostrel/WaitMonitor.h"

class CDlgWaitMonitor;

class CWaitMonitorThread : public CWinThread {
  DECLARE_DYNAMIC(CWaitMonitorThread)

 public:
  explicit CWaitMonitorThread(const SWaitContext* pContext);
  ~CWaitMonitorThread() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  void WaitCreated();
  HWND GetWaitHwnd() const;

  static HWND m_hwndWait;
  // Held by a sender for its whole exchange; taken by a wait that keeps
  // the taker's sent messages handled (see WaitGlobalLock.h).
  static CRITICAL_SECTION m_csGlobalData;
  // Set whenever m_csGlobalData is left, to wake a waiting taker.
  static HANDLE m_hGlobalReleased;
  // Manual reset; set when the monitor thread object has gone.
  static HANDLE m_hThreadEnded;

 protected:
  CDlgWaitMonitor* m_pDialog;
  HANDLE m_hInitEvent;
};
