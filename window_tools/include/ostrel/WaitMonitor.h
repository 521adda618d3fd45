#pragma once
// The wait monitor's protocol: the state records a reporting thread fills,
// the context the application starts the monitor with, and the C calls
// through which any thread reports its processes and waits.
//
// A thread owns its records and keeps them alive until it has sent the
// matching end; both sides take a record's own lock around every read or
// write of its fields.
#include <windows.h>

#include "framework/RuntimeClass.h"

// The kind of a thread's top state.
enum ThreadState : DWORD { TS_NONE = 0, TS_PROCESS = 1, TS_WAIT = 2 };

// Flag bits of a state record.
#define WAIT_FLAG_STATUSBAR 0x0001  // progress in the application's status bar
#define WAIT_FLAG_BOX 0x0002        // the monitor's own box

struct SStateParams {
  DWORD dwOwnerThread;  // the thread that initialised the record
  UINT nMessageID;      // string id of the main message, 0 = none
  HANDLE hInterrupt;    // manual-reset event the reporter watches; null = not interruptible
  CRITICAL_SECTION cs;  // guards the record
  WORD wFlags;          // WAIT_FLAG_STATUSBAR, WAIT_FLAG_BOX
};

struct SProcessParams : SStateParams {
  WORD wTotal;     // number of steps; 1 or less: the bar runs by itself
  WORD wPosition;  // steps done
  WORD wStep;      // size of the step now running
  UINT nDetailID;  // string id of the detail line, 0 = none
  UINT nAnimID;    // animated-icon resource beside the message, 0 = keep
};

struct SWaitStateParams : SStateParams {
  DWORD dwWaitedThread;  // the thread waited for, 0 = none
};

// What the application gives WaitCreate. The status windows are used only
// when both are windows.
struct SWaitContext {
  DWORD dwUserThread;            // the thread whose state is shown
  CRuntimeClass* pDialogClass;   // class of the monitor dialog, null = CDlgWaitMonitor
  HWND hwndStatusFrame;          // gets 0x0362 and "WaitSetStatusInfo", null = none
  HWND hwndStatusBar;            // repainted after status text changes, null = none
};

// The call record in wParam of the five state messages: the sender's
// thread and the event the monitor sets when it has finished the update.
struct SWaitCall {
  DWORD dwThread;
  HANDLE hDone;
};

// Record set-up: owner = calling thread, the lock made, detail = message,
// position 0, step 1. WaitFreeStateParams deletes the lock (not the event).
void WaitInitProcessParams(SProcessParams* p, WORD wFlags, UINT nMessageID, HANDLE hInterrupt, WORD wTotal,
                           UINT nAnimID);
void WaitInitWaitStateParams(SWaitStateParams* p, WORD wFlags, UINT nMessageID, HANDLE hInterrupt,
                             DWORD dwWaitedThread);
void WaitFreeStateParams(SStateParams* p);

// Monitor lifetime. WaitInitDLL / WaitLeaveDLL are run by the library's
// start-up and shut-down.
void WaitInitDLL();
void WaitLeaveDLL();
// 1 when the monitor's window exists afterwards; 0 when one already runs or
// its thread cannot be made.
int WaitCreate(SWaitContext* pContext);
// Ends the monitor and waits until its thread has gone.
void WaitDelete();
void WaitSubclassWaitBox(HWND hwnd);

// Reporting, from any thread; with no monitor every call returns at once (0).
long WaitSendStateMessage(UINT nMessage, SStateParams* pParams);
int WaitStartProcess(SProcessParams* pParams);  // 1 accepted, 0 refused or no monitor
void WaitStepProcess(SProcessParams* pParams);
void WaitEndProcess(SProcessParams* pParams);
void WaitEnterState(SWaitStateParams* pParams);
void WaitLeaveState(SWaitStateParams* pParams);
void WaitLockUserThread(SStateParams* pParams);
void WaitUnlockUserThread();
void WaitFushUserQueue();
// The calling thread's top state; *ppParams (when given) its top record.
ThreadState WaitGetCurrentState(SStateParams** ppParams);

// Waits that keep the calling thread's sent messages handled.
DWORD WinWaitForSingleObject(HANDLE hHandle, DWORD dwTimeout);
DWORD WinWaitForMultipleObjects(DWORD nCount, HANDLE* pHandles, int bWaitAll, DWORD dwTimeout);

// The nine registered messages are static members of CDlgWaitMonitor
// (DlgWaitMonitor.h).
