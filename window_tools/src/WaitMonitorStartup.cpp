// The wait monitor's messages, registered when the library loads.
#include "WaitMonitorStartup.h"

#include "ostrel/DlgWaitMonitor.h"

// Gives the dialog class its message numbers by registering a string for each with Windows. The
// same string yields the same number for the whole session, but that number is known only at run
// time, so code that sends or compares these messages must run after this.
void RegisterWaitMonitorMessages() {
  CDlgWaitMonitor::WM_PROCESS_START = RegisterWindowMessage("WaitProcessStart");
  CDlgWaitMonitor::WM_PROCESS_STEP = RegisterWindowMessage("WaitProcessStep");
  CDlgWaitMonitor::WM_PROCESS_END = RegisterWindowMessage("WaitProcessEnd");
  CDlgWaitMonitor::WM_WAIT_START = RegisterWindowMessage("WaitWaitStart");
  CDlgWaitMonitor::WM_WAIT_END = RegisterWindowMessage("WaitWaitEnd");
  CDlgWaitMonitor::WM_EXIT_WAIT = RegisterWindowMessage("WaitExitWait");
  CDlgWaitMonitor::WM_GET_LAST_STATE = RegisterWindowMessage("WaitGetLastState");
  CDlgWaitMonitor::WM_SET_STATUS_INFO = RegisterWindowMessage("WaitSetStatusInfo");
  CDlgWaitMonitor::WM_SUBCLASS_WAITBOX = RegisterWindowMessage("WaitSubclass");
}
