#pragma once
// CWaitStack: the wait monitor's stacks of states, one per reporting
// thread, and the rules that turn them into the one state of the
// application to show. It holds record pointers it does not own and takes
// each record's lock around every read or write of its fields.
#include <windows.h>

#include <list>

#include "ostrel/WaitMonitor.h"

class CWaitStack {
 public:
  struct AtomState {
    ThreadState state;
    SStateParams* pParams;
    DWORD dwWeight;  // nested runs the running step took; starts at 1
  };
  struct AtomThread {
    DWORD dwThread;
    std::list<AtomState> states;  // front = top of the thread's stack
    BOOL bNestingLock;            // while set, new processes are refused
  };

  // The description and progress of one thread's stack, as shown.
  struct Description {
    WORD wFlags = 0;
    UINT nMessageID = 0;
    UINT nDetailID = 0;
    UINT nAnimID = 0;
    HANDLE hInterrupt = nullptr;
  };
  struct Progress {
    DWORD dwTotal = 1;
    DWORD dwPosition = 0;
    DWORD dwScale = 1;
    BOOL bLock = FALSE;
  };

  // FALSE (nothing pushed) while the thread's nesting lock is set.
  BOOL Push(DWORD dwThread, ThreadState state, SStateParams* pParams);
  void Pop(DWORD dwThread);
  // A step of the top process: its weight becomes 1.
  void ResetTopWeight(DWORD dwThread);

  ThreadState GetState(DWORD dwThread);
  ThreadState GetGlobalState(DWORD dwThread);
  SStateParams* GetParams(DWORD dwThread);
  BOOL IsNestingLocked(DWORD dwThread);
  // TRUE when the record is one of the thread's states (a refused push left none).
  BOOL Holds(DWORD dwThread, const SStateParams* pParams);
  DWORD GetTopWeight(DWORD dwThread);
  int GetThreadCount() const { return static_cast<int>(m_threads.size()); }

  // Follows the user thread's waits to the thread whose state is shown.
  DWORD GetActiveThread(DWORD dwUserThread);
  ThreadState GetVirtualState(DWORD dwUserThread);
  // Threads with states, less the user thread.
  int GetJobsCount(DWORD dwUserThread);

  // The defaults: message 16522, animation 16007, total 1, step 1.
  static void InitVirtualParams(SProcessParams& params);
  void FillVirtualParams(DWORD dwUserThread, SProcessParams& params);
  // The part of one thread (and, while it waits, of the thread it waits for).
  void FillVirtualThreadParams(DWORD dwThread, SProcessParams& params);
  void FillThreadGlobalParams(DWORD dwThread, SProcessParams* pParams, int bInitialise);

  // The rules, over a stack given top first.
  static Description CollectDescription(const std::list<AtomState>& states);
  static Progress CollectProgress(const std::list<AtomState>& states);

 private:
  AtomThread* Find(DWORD dwThread);
  AtomThread* FindOrAdd(DWORD dwThread);
  void FillOwnPart(AtomThread& thread, ThreadState global, SProcessParams& params);

  std::list<AtomThread> m_threads;
  AtomThread* m_pLastFound = nullptr;
};

// The automatic bar's position (0..9) after dwNow - dwStart milliseconds.
int WaitAutoProgressPosition(DWORD dwNow, DWORD dwStart);
