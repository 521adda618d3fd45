// The wait monitor's C calls: its lifetime, the senders' lock, the reports
// and the waits that keep a thread's sent messages handled.
#include "ostrel/WaitMonitor.h"

#include <afxwin.h>

#include "WaitGlobalLock.h"
#include "WaitMonitorStartup.h"
#include "ostrel/DlgWaitMonitor.h"
#include "ostrel/WaitMonitorThread.h"

namespace {

void InitStateParams(SStateParams* p, WORD wFlags, UINT nMessageID, HANDLE hInterrupt) {
  InitializeCriticalSection(&p->cs);
  p->dwOwnerThread = GetCurrentThreadId();
  p->nMessageID = nMessageID;
  p->hInterrupt = hInterrupt;
  p->wFlags = wFlags;
}

bool IsMainThread() {
  CWinApp* app = AfxGetApp();
  return app && app->m_nThreadID == GetCurrentThreadId();
}

// Sends one of the two plain requests (no call record) under the lock.
LRESULT SendPlain(UINT nMessage, WPARAM wParam, LPARAM lParam) {
  WaitGlobalLock lock;
  if (!IsWindow(CWaitMonitorThread::m_hwndWait)) return 0;
  return SendMessage(CWaitMonitorThread::m_hwndWait, nMessage, wParam, lParam);
}

// What a wait changes on the calling thread and puts back afterwards.
class WaitingThread {
 public:
  WaitingThread() : m_hwndActive(GetActiveWindow()), m_hwndFocus(GetFocus()) {
    if (m_hwndActive) m_bWasEnabled = !EnableWindow(m_hwndActive, FALSE);
    m_hOldCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  }
  ~WaitingThread() {
    if (m_hwndActive && IsWindow(m_hwndActive)) EnableWindow(m_hwndActive, m_bWasEnabled);
    // Disabling the window took its keyboard focus; a report must not
    // leave the user's window without it.
    if (m_hwndFocus && IsWindow(m_hwndFocus) && GetFocus() != m_hwndFocus && IsWindowEnabled(m_hwndFocus))
      SetFocus(m_hwndFocus);
    SetCursor(m_hOldCursor);
  }
  WaitingThread(const WaitingThread&) = delete;
  WaitingThread& operator=(const WaitingThread&) = delete;

 private:
  HWND m_hwndActive;
  HWND m_hwndFocus;
  BOOL m_bWasEnabled = TRUE;
  HCURSOR m_hOldCursor = nullptr;
};

// Waits on the handles, handling each batch of sent messages as it comes.
DWORD WaitHandlingSends(DWORD nCount, const HANDLE* pHandles, DWORD dwTimeout) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    DWORD left = dwTimeout;
    if (dwTimeout != INFINITE) {
      const DWORD spent = GetTickCount() - start;
      left = spent >= dwTimeout ? 0 : dwTimeout - spent;
    }
    const DWORD r = MsgWaitForMultipleObjects(nCount, pHandles, FALSE, left, QS_SENDMESSAGE);
    if (r != WAIT_OBJECT_0 + nCount) return r;
  }
}

}  // namespace

void WaitInitProcessParams(SProcessParams* p, WORD wFlags, UINT nMessageID, HANDLE hInterrupt, WORD wTotal,
                           UINT nAnimID) {
  InitStateParams(p, wFlags, nMessageID, hInterrupt);
  p->wTotal = wTotal;
  p->wPosition = 0;
  p->wStep = 1;
  p->nDetailID = nMessageID;
  p->nAnimID = nAnimID;
}

void WaitInitWaitStateParams(SWaitStateParams* p, WORD wFlags, UINT nMessageID, HANDLE hInterrupt,
                             DWORD dwWaitedThread) {
  InitStateParams(p, wFlags, nMessageID, hInterrupt);
  p->dwWaitedThread = dwWaitedThread;
}

void WaitFreeStateParams(SStateParams* p) {
  if (p) DeleteCriticalSection(&p->cs);
}

// ---------------------------------------------------------------- lifetime

void WaitInitDLL() {
  InitializeCriticalSection(&CWaitMonitorThread::m_csGlobalData);
  CWaitMonitorThread::m_hGlobalReleased = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  CWaitMonitorThread::m_hThreadEnded = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  CWaitMonitorThread::m_hwndWait = nullptr;
}

void WaitLeaveDLL() {
  DeleteCriticalSection(&CWaitMonitorThread::m_csGlobalData);
  CloseHandle(CWaitMonitorThread::m_hGlobalReleased);
  CloseHandle(CWaitMonitorThread::m_hThreadEnded);
  CWaitMonitorThread::m_hGlobalReleased = CWaitMonitorThread::m_hThreadEnded = nullptr;
}

void WaitEnterGlobalLock() {
  while (!TryEnterCriticalSection(&CWaitMonitorThread::m_csGlobalData))
    WaitHandlingSends(1, &CWaitMonitorThread::m_hGlobalReleased, INFINITE);
}

void WaitLeaveGlobalLock() {
  LeaveCriticalSection(&CWaitMonitorThread::m_csGlobalData);
  SetEvent(CWaitMonitorThread::m_hGlobalReleased);
}

int WaitCreate(SWaitContext* pContext) {
  WaitGlobalLock lock;
  if (IsWindow(CWaitMonitorThread::m_hwndWait)) return 0;
  auto* thread = new CWaitMonitorThread(pContext);
  // Kept until it has shown whether its dialog exists: a thread whose
  // start fails would otherwise delete itself under our feet.
  thread->m_bAutoDelete = FALSE;
  if (!thread->CreateThread(CREATE_SUSPENDED)) {
    delete thread;
    return 0;
  }
  ResetEvent(CWaitMonitorThread::m_hThreadEnded);
  thread->SetThreadPriority(THREAD_PRIORITY_ABOVE_NORMAL);
  thread->ResumeThread();
  thread->WaitCreated();
  HWND hwnd = thread->GetWaitHwnd();
  if (!IsWindow(hwnd)) {
    WaitForSingleObject(thread->m_hThread, INFINITE);
    delete thread;
    return 0;
  }
  thread->m_bAutoDelete = TRUE;
  if (GetParent(hwnd)) SetParent(hwnd, nullptr);
  CWaitMonitorThread::m_hwndWait = hwnd;
  return 1;
}

void WaitDelete() {
  WaitGlobalLock lock;
  if (IsWindow(CWaitMonitorThread::m_hwndWait)) {
    SendMessage(CWaitMonitorThread::m_hwndWait, CDlgWaitMonitor::WM_EXIT_WAIT, 0, 0);
    WinWaitForSingleObject(CWaitMonitorThread::m_hThreadEnded, INFINITE);
  }
  CWaitMonitorThread::m_hwndWait = nullptr;
}

void WaitSubclassWaitBox(HWND hwnd) { SendPlain(CDlgWaitMonitor::WM_SUBCLASS_WAITBOX, (WPARAM)hwnd, 0); }

// ---------------------------------------------------------------- reports

long WaitSendStateMessage(UINT nMessage, SStateParams* pParams) {
  WaitGlobalLock lock;
  if (!IsWindow(CWaitMonitorThread::m_hwndWait)) return 0;
  SWaitCall call{GetCurrentThreadId(), CreateEvent(nullptr, TRUE, FALSE, nullptr)};
  const LRESULT answer = SendMessage(CWaitMonitorThread::m_hwndWait, nMessage, (WPARAM)&call, (LPARAM)pParams);
  // The monitor replies before it updates; its event says the update is
  // done. A monitor that has ended sets no event, and then the report is lost.
  HANDLE waits[2] = {call.hDone, CWaitMonitorThread::m_hThreadEnded};
  const DWORD r = WinWaitForMultipleObjects(2, waits, FALSE, INFINITE);
  CloseHandle(call.hDone);
  return r == WAIT_OBJECT_0 ? static_cast<long>(answer) : 0;
}

int WaitStartProcess(SProcessParams* pParams) {
  const bool main = IsMainThread();
  if (main) WaitLockUserThread(pParams);
  const long answer = WaitSendStateMessage(CDlgWaitMonitor::WM_PROCESS_START, pParams);
  // A refused process is never ended by its reporter, so its wait cursor
  // goes now.
  if (main && !answer) WaitUnlockUserThread();
  WaitFushUserQueue();
  return static_cast<int>(answer);
}

void WaitStepProcess(SProcessParams* pParams) {
  WaitSendStateMessage(CDlgWaitMonitor::WM_PROCESS_STEP, pParams);
  WaitFushUserQueue();
}

void WaitEndProcess(SProcessParams* pParams) {
  WaitSendStateMessage(CDlgWaitMonitor::WM_PROCESS_END, pParams);
  if (IsMainThread()) WaitUnlockUserThread();
  WaitFushUserQueue();
}

void WaitEnterState(SWaitStateParams* pParams) {
  if (IsMainThread()) WaitLockUserThread(pParams);
  WaitSendStateMessage(CDlgWaitMonitor::WM_WAIT_START, pParams);
  WaitFushUserQueue();
}

void WaitLeaveState(SWaitStateParams* pParams) {
  WaitSendStateMessage(CDlgWaitMonitor::WM_WAIT_END, pParams);
  if (IsMainThread()) WaitUnlockUserThread();
  WaitFushUserQueue();
}

void WaitLockUserThread(SStateParams*) {
  if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
}

void WaitUnlockUserThread() {
  if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
}

void WaitFushUserQueue() {
  if (GetQueueStatus(QS_SENDMESSAGE) & 0xFFFF) {
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }
}

// Any thread may ask for any thread's top record (wParam names it); the
// asker must not use a record after its owner has ended that state.
ThreadState WaitGetCurrentState(SStateParams** ppParams) {
  return static_cast<ThreadState>(
      SendPlain(CDlgWaitMonitor::WM_GET_LAST_STATE, GetCurrentThreadId(), (LPARAM)ppParams));
}

// ---------------------------------------------------------------- waits

DWORD WinWaitForSingleObject(HANDLE hHandle, DWORD dwTimeout) {
  WaitingThread waiting;
  return WaitHandlingSends(1, &hHandle, dwTimeout);
}

DWORD WinWaitForMultipleObjects(DWORD nCount, HANDLE* pHandles, int bWaitAll, DWORD dwTimeout) {
  WaitingThread waiting;
  const DWORD r = WaitHandlingSends(nCount, pHandles, dwTimeout);
  if (!bWaitAll || r >= WAIT_OBJECT_0 + nCount) return r;
  // Waiting for all: as soon as one is signalled, all are tested once.
  return WaitForMultipleObjects(nCount, pHandles, TRUE, 0) < WAIT_OBJECT_0 + nCount ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}
