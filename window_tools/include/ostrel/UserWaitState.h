#pragma once
// CUserWaitState: a thread waiting for another. While it waits the monitor
// shows the other thread's progress with this state's message and event.
#include "ostrel/UserState.h"

// What Wait gives: the object, the time-out, or the interrupt event (also an
// abandoned object or a failed wait).
enum WaitResult : int { WR_INTERRUPTED = -1, WR_TIMEOUT = 0, WR_SIGNALED = 1 };

class CUserWaitState : public CUserState {
  DECLARE_DYNAMIC(CUserWaitState)

 public:
  CUserWaitState(DWORD dwWaitedThread, WORD wFlags, UINT nMessageID, int bInterruptible);
  // A waited thread, flags and message of 0 come from the model.
  CUserWaitState(SWaitStateParams* pModel, DWORD dwWaitedThread, WORD wFlags, UINT nMessageID, int bInterruptible);
  // Borrows the calling thread's current wait.
  CUserWaitState();
  ~CUserWaitState() override;

  int Init(DWORD dwWaitedThread, WORD wFlags, UINT nMessageID);
  int Inherit();
  void EnterWaitState();
  void LeaveWaitState();
  // Waits for the object (and the interrupt event) inside the wait state.
  WaitResult Wait(HANDLE hObject, DWORD dwTimeout);

 protected:
  bool IsReady() const { return m_pParams && m_nKind == TS_WAIT; }
};
