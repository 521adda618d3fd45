#pragma once
// CUserState: the base of the wait monitor's clients. It owns, or borrows,
// a state record of the monitor (a process or a wait) and its interrupt
// event; CUserProcess and CUserWaitState send the monitor the changes.
#include <afx.h>

#include "ostrel/WaitMonitor.h"

class CUserState : public CObject {
  DECLARE_DYNAMIC(CUserState)

 public:
  CUserState();
  ~CUserState() override;
  CUserState(const CUserState&) = delete;
  CUserState& operator=(const CUserState&) = delete;

  // The record gets a manual-reset event of its own (not signalled).
  void InitInterupt();
  // The record uses someone else's event, never closed here.
  void InheritInterupt(HANDLE hEvent);
  void FreeInterupt();
  void ResetInterupt();
  // TRUE when the interrupt event is signalled, and also when there is no
  // record or no event: without a way to be stopped, the caller is told to stop.
  int IsAborted();
  // The calling thread's top state as the monitor knows it.
  ThreadState GetCurrentState();
  void FreeParams();
  // Borrows the calling thread's top record when its state is `kind`.
  int InheritLastParams(ThreadState kind);

 protected:
  // The record's own lock, around every read or write of its fields.
  class RecordLock {
   public:
    explicit RecordLock(SStateParams* p) : p_(p) { ::EnterCriticalSection(&p_->cs); }
    ~RecordLock() { ::LeaveCriticalSection(&p_->cs); }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

   private:
    SStateParams* p_;
  };

  BOOL m_bInterruptBorrowed = FALSE;
  SStateParams* m_pParams = nullptr;
  ThreadState m_nKind = TS_NONE;
  BOOL m_bParamsBorrowed = FALSE;
  BOOL m_bActive = FALSE;
};
