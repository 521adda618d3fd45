#pragma once
// CCriticalSection: a critical section of the process (no kernel object;
// m_hObject stays null). Re-entrant for the thread that holds it.
#include "framework/SyncObject.h"

class CCriticalSection : public CSyncObject {
  DECLARE_DYNAMIC(CCriticalSection)

 public:
  CCriticalSection();
  ~CCriticalSection() override;

  operator CRITICAL_SECTION*() { return &m_sect; }

  BOOL Lock();
  // A finite time-out tries until it passes.
  BOOL Lock(DWORD dwTimeout) override;
  BOOL Unlock() override;
  using CSyncObject::Unlock;

  CRITICAL_SECTION m_sect;
};
