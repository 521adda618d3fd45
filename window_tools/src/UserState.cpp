// The wait monitor's clients: the shared state, processes and waits.
#include "ostrel/UserProcess.h"
#include "ostrel/UserState.h"
#include "ostrel/UserWaitState.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNAMIC(CUserState, CObject)
IMPLEMENT_DYNAMIC(CUserProcess, CUserState)
IMPLEMENT_DYNAMIC(CUserWaitState, CUserState)

// ---------------------------------------------------------------- CUserState

CUserState::CUserState() = default;

CUserState::~CUserState() { FreeParams(); }

// The event is manual-reset and starts unsignalled, so once set it stays set for every later test
// until ResetInterupt. Any earlier event is released first.
void CUserState::InitInterupt() {
  if (!m_pParams) return;
  FreeInterupt();
  HANDLE event = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
  RecordLock lock(m_pParams);
  m_pParams->hInterrupt = event;
}

void CUserState::InheritInterupt(HANDLE hEvent) {
  if (!m_pParams) return;
  FreeInterupt();
  RecordLock lock(m_pParams);
  m_pParams->hInterrupt = hEvent;
  // Set after FreeInterupt, which clears the flag. It keeps the handle from being closed here, so
  // its real owner must keep it open while this record uses it.
  m_bInterruptBorrowed = TRUE;
}

void CUserState::FreeInterupt() {
  if (!m_pParams) return;
  RecordLock lock(m_pParams);
  if (m_pParams->hInterrupt && !m_bInterruptBorrowed) ::CloseHandle(m_pParams->hInterrupt);
  m_pParams->hInterrupt = nullptr;
  m_bInterruptBorrowed = FALSE;
}

void CUserState::ResetInterupt() {
  if (!m_pParams) return;
  RecordLock lock(m_pParams);
  if (m_pParams->hInterrupt) ::ResetEvent(m_pParams->hInterrupt);
}

// Without a record or an event the answer is TRUE. Otherwise the zero timeout only tests the event
// and never blocks.
int CUserState::IsAborted() {
  if (!m_pParams) return TRUE;
  RecordLock lock(m_pParams);
  if (!m_pParams->hInterrupt) return TRUE;
  return ::WaitForSingleObject(m_pParams->hInterrupt, 0) == WAIT_OBJECT_0;
}

ThreadState CUserState::GetCurrentState() { return WaitGetCurrentState(nullptr); }

void CUserState::FreeParams() {
  if (m_pParams && !m_bParamsBorrowed) {
    // The interrupt goes first because FreeInterupt locks the record, and WaitFreeStateParams then
    // deletes that lock's critical section. A borrowed record skips all this and is merely
    // forgotten.
    FreeInterupt();
    WaitFreeStateParams(m_pParams);
    // The pointer has the base type, so m_nKind tells which type the record was allocated as; it
    // must be set together with m_pParams.
    if (m_nKind == TS_WAIT)
      delete static_cast<SWaitStateParams*>(m_pParams);
    else
      delete static_cast<SProcessParams*>(m_pParams);
  }
  m_pParams = nullptr;
  m_bParamsBorrowed = FALSE;
  m_bInterruptBorrowed = FALSE;
  m_nKind = TS_NONE;
}

// Borrows the calling thread's current top record if it is of the wanted kind; otherwise the
// object keeps what it has. Both flags are set after FreeParams, which clears them, so neither the
// record nor its event is freed here.
int CUserState::InheritLastParams(ThreadState kind) {
  SStateParams* top = nullptr;
  if (WaitGetCurrentState(&top) != kind || !top) return FALSE;
  FreeParams();
  m_pParams = top;
  m_bParamsBorrowed = TRUE;
  m_bInterruptBorrowed = TRUE;
  m_nKind = kind;
  return TRUE;
}

// ---------------------------------------------------------------- CUserProcess

CUserProcess::CUserProcess(WORD wTotal, WORD wFlags, UINT nMessageID, UINT nAnimID, int bInterruptible) {
  Init(wTotal, wFlags, nMessageID, nAnimID);
  if (bInterruptible) InitInterupt();
}

// A zero argument means "take it from the model": flags 0 with message 7 gives the model's flags
// and message 7. The total is always the caller's own.
CUserProcess::CUserProcess(SProcessParams* pModel, WORD wTotal, WORD wFlags, UINT nMessageID, UINT nAnimID,
                           int bInterruptible) {
  if (pModel) {
    RecordLock lock(pModel);
    if (!wFlags) wFlags = pModel->wFlags;
    if (!nMessageID) nMessageID = pModel->nMessageID;
    if (!nAnimID) nAnimID = pModel->nAnimID;
  }
  Init(wTotal, wFlags, nMessageID, nAnimID);
  if (bInterruptible) InitInterupt();
}

CUserProcess::CUserProcess() { Inherit(); }

CUserProcess::~CUserProcess() {
  // End still reports from the record, so it must run before FreeParams.
  if (m_bActive) End();
  FreeParams();
}

int CUserProcess::Init(WORD wTotal, WORD wFlags, UINT nMessageID, UINT nAnimID) {
  FreeParams();
  auto* params = new (std::nothrow) SProcessParams{};
  if (!params) return FALSE;
  WaitInitProcessParams(params, wFlags, nMessageID, nullptr, wTotal, nAnimID);
  m_pParams = params;
  m_nKind = TS_PROCESS;
  return TRUE;
}

int CUserProcess::Inherit() { return InheritLastParams(TS_PROCESS); }

// The lock is released before the report, so the record is not held while this thread waits for
// the monitor. If the monitor does not answer 1, the process stays inactive and Step and End do
// nothing.
void CUserProcess::Start(UINT nDetailID, WORD wStep) {
  if (m_bActive || !IsReady()) return;
  {
    RecordLock lock(m_pParams);
    Process()->nDetailID = nDetailID;
    Process()->wPosition = 0;
    Process()->wStep = wStep;
  }
  m_dwStartTime = m_dwStepTime = ::timeGetTime();
  m_bActive = WaitStartProcess(Process()) == 1;
}

// Moves by the step announced in the previous call, then stores the next one: Start with step 2,
// then Step with next step 3, gives position 2, and the following Step gives 5.
void CUserProcess::Step(UINT nDetailID, WORD wNextStep) {
  if (!m_bActive || !IsReady()) return;
  {
    RecordLock lock(m_pParams);
    SProcessParams* p = Process();
    const int last = std::max(0, int(p->wTotal) - 1);
    p->nDetailID = nDetailID;
    // Stops one short of the total, which only End reports: with total 10, position 8 and step 3,
    // the sum 11 is cut to 9. The sum is made in int so that it cannot wrap as a WORD.
    p->wPosition = WORD(std::min(int(p->wPosition) + int(p->wStep), last));
    p->wStep = wNextStep;
  }
  m_dwStepTime = ::timeGetTime();
  WaitStepProcess(Process());
}

void CUserProcess::End() {
  if (!m_bActive || !IsReady()) return;
  {
    RecordLock lock(m_pParams);
    Process()->wPosition = Process()->wTotal;
  }
  WaitEndProcess(Process());
  m_bActive = FALSE;
}

// ---------------------------------------------------------------- CUserWaitState

CUserWaitState::CUserWaitState(DWORD dwWaitedThread, WORD wFlags, UINT nMessageID, int bInterruptible) {
  Init(dwWaitedThread, wFlags, nMessageID);
  if (bInterruptible) InitInterupt();
}

CUserWaitState::CUserWaitState(SWaitStateParams* pModel, DWORD dwWaitedThread, WORD wFlags, UINT nMessageID,
                               int bInterruptible) {
  if (pModel) {
    RecordLock lock(pModel);
    if (!dwWaitedThread) dwWaitedThread = pModel->dwWaitedThread;
    if (!wFlags) wFlags = pModel->wFlags;
    if (!nMessageID) nMessageID = pModel->nMessageID;
  }
  Init(dwWaitedThread, wFlags, nMessageID);
  if (bInterruptible) InitInterupt();
}

CUserWaitState::CUserWaitState() { Inherit(); }

CUserWaitState::~CUserWaitState() {
  // Leaving the state also needs the record, so it comes before FreeParams.
  if (m_bActive) LeaveWaitState();
  FreeParams();
}

int CUserWaitState::Init(DWORD dwWaitedThread, WORD wFlags, UINT nMessageID) {
  FreeParams();
  auto* params = new (std::nothrow) SWaitStateParams{};
  if (!params) return FALSE;
  WaitInitWaitStateParams(params, wFlags, nMessageID, nullptr, dwWaitedThread);
  m_pParams = params;
  m_nKind = TS_WAIT;
  return TRUE;
}

int CUserWaitState::Inherit() { return InheritLastParams(TS_WAIT); }

void CUserWaitState::EnterWaitState() {
  if (m_bActive || !IsReady()) return;
  WaitEnterState(static_cast<SWaitStateParams*>(m_pParams));
  m_bActive = TRUE;
}

void CUserWaitState::LeaveWaitState() {
  if (!m_bActive || !IsReady()) return;
  WaitLeaveState(static_cast<SWaitStateParams*>(m_pParams));
  m_bActive = FALSE;
}

// Waits for the object and, if the record has one, the interrupt event, with the monitor told for
// the duration. The handle is copied under the lock, which is not held during the wait.
WaitResult CUserWaitState::Wait(HANDLE hObject, DWORD dwTimeout) {
  EnterWaitState();
  HANDLE handles[2] = {hObject, nullptr};
  DWORD count = 1;
  if (m_pParams) {
    RecordLock lock(m_pParams);
    if (m_pParams->hInterrupt) handles[count++] = m_pParams->hInterrupt;
  }
  const DWORD result = WinWaitForMultipleObjects(count, handles, FALSE, dwTimeout);
  LeaveWaitState();
  // The object is handle 0, so WAIT_OBJECT_0 means it was signalled. Whatever is neither that nor
  // a timeout, a failed wait included, is reported as interrupted.
  if (result == WAIT_OBJECT_0) return WR_SIGNALED;
  if (result == WAIT_TIMEOUT) return WR_TIMEOUT;
  return WR_INTERRUPTED;
}
