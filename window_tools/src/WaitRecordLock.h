#pragma once
// Holds a state record's own lock for a scope.
#include "ostrel/WaitMonitor.h"

class WaitRecordLock {
 public:
  explicit WaitRecordLock(SStateParams* p) : m_p(p) {
    if (m_p) EnterCriticalSection(&m_p->cs);
  }
  ~WaitRecordLock() {
    if (m_p) LeaveCriticalSection(&m_p->cs);
  }
  WaitRecordLock(const WaitRecordLock&) = delete;
  WaitRecordLock& operator=(const WaitRecordLock&) = delete;

 private:
  SStateParams* m_p;
};
