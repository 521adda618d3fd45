// CWinThread: thread start, the message loop with its idle processing and
// pre-translate chain, and the calling thread's framework objects.
#include "framework/WinThread.h"

#include "WndThreadState.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/Wnd.h"

#include <vector>

namespace {

// One slot per thread: AfxGetThread returns null on a thread for which SetCurrentThread was never
// called.
thread_local CWinThread* t_pCurrentThread = nullptr;

// Thrown by AfxEndThread, caught where the thread started.
struct ThreadEnd {
  UINT nExitCode;
  BOOL bDelete;
};

constexpr UINT kCaretBlinkTimer = 0x0118;  // WM_SYSTIMER

}  // namespace

namespace tv {

void SetCurrentThread(CWinThread* pThread) { t_pCurrentThread = pThread; }

// CWnd::OnNcDestroy calls this while the object is still attached. Both pointers are cleared so
// that GetMainWnd cannot return a destroyed window.
void OnWindowNcDestroy(CWnd* pWnd) {
  CWinThread* pThread = AfxGetThread();
  if (!pThread) return;
  if (pThread->m_pMainWnd == pWnd) {
    AfxPostQuitMessage(0);  // the thread ends with its main window
    pThread->m_pMainWnd = nullptr;
  }
  if (pThread->m_pActiveWnd == pWnd) pThread->m_pActiveWnd = nullptr;
}

}  // namespace tv

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pThreadParams(pParam), m_pfnThreadProc(pfnThreadProc) {}

CWinThread::~CWinThread() {
  // Closing the handle does not end the thread; it only gives up this object's reference to it.
  if (m_hThread) ::CloseHandle(m_hThread);
  if (t_pCurrentThread == this) t_pCurrentThread = nullptr;
}

// Runs on the new thread. The object is published first, so that code called from here on finds it
// through AfxGetThread.
DWORD WINAPI ThreadEntry(LPVOID pParam) {
  auto* pThread = static_cast<CWinThread*>(pParam);
  tv::SetCurrentThread(pThread);
  UINT nResult = 0;
  BOOL bDelete = TRUE;
  try {
    // A thread function replaces the message loop altogether. Without one, a FALSE from
    // InitInstance skips Run and goes straight to ExitInstance, whose result becomes the exit
    // code.
    if (pThread->m_pfnThreadProc)
      nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    else if (!pThread->InitInstance())
      nResult = (UINT)pThread->ExitInstance();
    else
      nResult = (UINT)pThread->Run();
  } catch (const ThreadEnd& end) {
    nResult = end.nExitCode;
    bDelete = end.bDelete;
  }
  tv::SetCurrentThread(nullptr);
  // The object may be gone after this line, so the exit code was kept in a local.
  if (bDelete) pThread->Delete();
  return nResult;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  // Always created suspended, so that the handle and id are stored before
  // the thread can run (and delete itself).
  DWORD nThreadID = 0;
  HANDLE hThread = ::CreateThread(lpSecurityAttrs, nStackSize, &ThreadEntry, this,
                                  dwCreateFlags | CREATE_SUSPENDED, &nThreadID);
  if (!hThread) return FALSE;
  m_hThread = hThread;
  m_nThreadID = nThreadID;
  // The thread stays suspended only when the caller asked for that; otherwise it starts here, with
  // handle and id already stored.
  if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(hThread);
  return TRUE;
}

void CWinThread::Delete() {
  // With m_bAutoDelete set, the object no longer exists on return, and the caller must not touch
  // it.
  if (m_bAutoDelete) delete this;
}

// The active window goes before the main window, so pre-translation and help follow it while one
// is set.
CWnd* CWinThread::GetMainWnd() {
  if (m_pActiveWnd) return m_pActiveWnd;
  if (m_pMainWnd) return m_pMainWnd;
  return CWnd::GetActiveWindow();
}

BOOL CWinThread::InitInstance() { return FALSE; }

// After WM_QUIT, m_msgCur still holds that message, and its wParam is the code given to
// PostQuitMessage.
int CWinThread::ExitInstance() { return (int)m_msgCur.wParam; }

int CWinThread::Run() {
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  for (;;) {
    // Idle work runs only while the queue is empty, with a rising count, until OnIdle returns
    // FALSE or a message arrives.
    while (bIdle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(lIdleCount++)) bIdle = FALSE;
    }
    // The body runs at least once: with idle work finished and the queue empty, PumpMessage waits
    // inside GetMessage instead of spinning.
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;
  // WM_KICKIDLE only wakes the loop, so it is neither translated nor dispatched.
  if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessage(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    // Windows can repeat a mouse move without any movement. Two WM_MOUSEMOVE at (10,20) in a row
    // give TRUE, then FALSE; a WM_NCMOUSEMOVE at the same point gives TRUE again, as the message
    // differs.
    if (m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y && pMsg->message == m_nMsgLast)
      return FALSE;
    m_ptCursorLast = pMsg->pt;
    m_nMsgLast = pMsg->message;
    return TRUE;
  }
  // Painting and caret blinking would otherwise restart idle processing again and again in a
  // program nobody is using.
  return pMsg->message != WM_PAINT && pMsg->message != kCaretBlinkTimer;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg->hwnd) {
    // A message posted to the thread: its own message map.
    const AFX_MSGMAP_ENTRY* entry = tv::FindMessageEntry(GetMessageMap(), pMsg->message);
    if (!entry) return FALSE;
    tv::MsgCall call;
    call.message = pMsg->message;
    call.wParam = pMsg->wParam;
    call.lParam = pMsg->lParam;
    entry->pfn(this, call);
    // There is no window to dispatch to, so a found entry settles the message whatever it
    // returned.
    return TRUE;
  }
  CWnd* pMainWnd = AfxGetMainWnd();
  // The walk starts at the message's window and ends with the main window, or at the top of the
  // parent chain if the main window is not on it.
  if (CWnd::WalkPreTranslateTree(tv::SafeHwnd(pMainWnd), pMsg)) return TRUE;
  // A modeless window outside the main window's tree: the main window's
  // pre-translation (its accelerators) gets the last word.
  if (pMainWnd) {
    CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
    if (pWnd->GetTopLevelParent() != pMainWnd) return pMainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

namespace {

void SendIdleUpdateTo(CWnd* pWnd) {
  // Calls the framework procedure directly. The two TRUE arguments below reach all levels, but
  // only windows that have a permanent object.
  AfxCallWndProc(pWnd, pWnd->m_hWnd, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
  pWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE, TRUE);
}

// The visible top-level windows that hWndOwner owns (floating bar frames,
// modeless windows): they are outside its tree of children.
std::vector<HWND> OwnedTopLevelWindows(HWND hWndOwner) {
  // The handles are gathered first and updated later, because an update handler may create or
  // destroy windows, which should not happen in the middle of the enumeration.
  struct Search {
    HWND hWndOwner;
    std::vector<HWND> found;
  } search{hWndOwner, {}};
  ::EnumWindows(
      [](HWND hWnd, LPARAM lParam) -> BOOL {
        auto* pSearch = reinterpret_cast<Search*>(lParam);
        if (::GetWindow(hWnd, GW_OWNER) == pSearch->hWndOwner && ::IsWindowVisible(hWnd))
          pSearch->found.push_back(hWnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

void CWinThread::SendIdleUpdate() {
  CWnd* pMainWnd = m_pMainWnd;
  // The permanent map belongs to the thread, so this also rejects a main window whose object is
  // attached on another thread.
  if (!pMainWnd || !pMainWnd->m_hWnd || CWnd::FromHandlePermanent(pMainWnd->m_hWnd) != pMainWnd ||
      !pMainWnd->IsWindowVisible())
    return;
  SendIdleUpdateTo(pMainWnd);
  for (HWND hWnd : OwnedTopLevelWindows(pMainWnd->m_hWnd)) {
    // An earlier update may have closed it.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd); pWnd && ::IsWindow(hWnd)) SendIdleUpdateTo(pWnd);
  }
}

BOOL CWinThread::OnIdle(LONG lCount) {
  // Run counts from 0, and this base version returns FALSE for 0 and above. The temporary maps are
  // therefore cleared only if an override returns TRUE for count 0 and passes count 1 on to here.
  if (lCount <= 0) {
    SendIdleUpdate();
  } else {
    // The stand-ins handed out since the last idle time go.
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
  }
  return lCount < 0;
}

CWinThread* AfxGetThread() { return t_pCurrentThread; }

CWnd* AfxGetMainWnd() {
  CWinThread* pThread = AfxGetThread();
  return pThread ? pThread->GetMainWnd() : nullptr;
}

// The exception unwinds to ThreadEntry, so locals on the way are destroyed. ExitInstance is not
// called on this path; nExitCode becomes the thread's result directly.
void AfxEndThread(UINT nExitCode, BOOL bDelete) {
  if (CWinThread* pThread = AfxGetThread()) pThread->m_msgCur.wParam = nExitCode;
  throw ThreadEnd{nExitCode, bDelete};
}

namespace {

CWinThread* StartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                        LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  // Suspended whatever the caller asked, so the priority is set before the thread runs and the
  // object cannot delete itself meanwhile.
  if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    pThread->Delete();
    return nullptr;
  }
  pThread->SetThreadPriority(nPriority);
  // Once resumed, an auto-deleting thread may end at any time. A caller that needs the object
  // afterwards starts it suspended and clears m_bAutoDelete before resuming.
  if (!(dwCreateFlags & CREATE_SUSPENDED)) pThread->ResumeThread();
  return pThread;
}

}  // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  return StartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags,
                     lpSecurityAttrs);
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  CObject* pObject = pThreadClass ? pThreadClass->CreateObject() : nullptr;
  auto* pThread = dynamic_cast<CWinThread*>(pObject);
  if (!pThread) {
    // The class made something that is no CWinThread, or made nothing; deleting null does nothing.
    delete pObject;
    return nullptr;
  }
  return StartThread(pThread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}
