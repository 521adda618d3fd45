#pragma once
// The wait monitor's process-wide sender lock. A thread that waits for it
// keeps handling the messages sent to it, so the monitor, busy with the
// holder's report, can still reach that thread's status windows.
#include "ostrel/WaitMonitorThread.h"

void WaitEnterGlobalLock();
void WaitLeaveGlobalLock();

class WaitGlobalLock {
 public:
  WaitGlobalLock() { WaitEnterGlobalLock(); }
  ~WaitGlobalLock() { WaitLeaveGlobalLock(); }
  WaitGlobalLock(const WaitGlobalLock&) = delete;
  WaitGlobalLock& operator=(const WaitGlobalLock&) = delete;
};
