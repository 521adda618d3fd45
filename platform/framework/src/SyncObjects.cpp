/*
 * Wraps waitable objects behind CSyncObject, with CSingleLock as the scoped holder that locks and
 * releases one through a base pointer. An event keeps its handle in m_hObject, which the base
 * waits on and closes; a critical section leaves that handle NULL and works on m_sect. CSingleLock
 * only borrows the object, so the object must outlive it.
 */
#include "framework/CriticalSection.h"
#include "framework/Event.h"
#include "framework/SingleLock.h"
#include "framework/SyncObject.h"

#include <chrono>
#include <thread>

IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)

// ---- CSyncObject ----------------------------------------------------------------

CSyncObject::CSyncObject(LPCSTR) : m_hObject(NULL) {}

CSyncObject::~CSyncObject() {
  if (m_hObject) CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD dwTimeout) {
  const DWORD result = WaitForSingleObject(m_hObject, dwTimeout);
  // An abandoned mutex counts as locked because ownership still passes to the waiter; a timeout or
  // failed wait gives FALSE.
  return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

BOOL CSyncObject::Unlock(LONG, LPLONG) { return TRUE; }

// ---- CCriticalSection -------------------------------------------------------------

CCriticalSection::CCriticalSection() : CSyncObject(NULL) { InitializeCriticalSection(&m_sect); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock() {
  EnterCriticalSection(&m_sect);
  return TRUE;
}

BOOL CCriticalSection::Lock(DWORD dwTimeout) {
  if (dwTimeout == INFINITE) return Lock();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwTimeout);
  // The first try comes before the deadline test, so a timeout of 0 still makes one attempt; after
  // that it polls about once a millisecond.
  while (!TryEnterCriticalSection(&m_sect)) {
    if (std::chrono::steady_clock::now() >= deadline) return FALSE;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return TRUE;
}

BOOL CCriticalSection::Unlock() {
  LeaveCriticalSection(&m_sect);
  return TRUE;
}

// ---- CEvent -------------------------------------------------------------------------

// The layer's CreateEvent does not fail short of running out of memory,
// which throws.
CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(lpszName) {
  m_hObject = CreateEvent(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName);
}

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }

BOOL CEvent::PulseEvent() { return ::PulseEvent(m_hObject); }

BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }

// An event has nothing to hand back: TRUE lets CSingleLock drop its mark without signalling the
// event again.
BOOL CEvent::Unlock() { return TRUE; }

// ---- CSingleLock ---------------------------------------------------------------------

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(pObject ? pObject->m_hObject : NULL), m_bAcquired(FALSE) {
  if (bInitialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD dwTimeOut) {
  // A second Lock while held returns TRUE without locking again, so one Unlock is enough; a null
  // object gives FALSE.
  if (!m_pObject || m_bAcquired) return m_bAcquired;
  m_bAcquired = m_pObject->Lock(dwTimeOut);
  return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
  // Stays marked as held if the object refuses to unlock; with nothing held the result is TRUE.
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock();
  return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount) {
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
  return !m_bAcquired;
}
