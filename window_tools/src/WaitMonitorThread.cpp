// The wait monitor's user-interface thread.
#include "ostrel/WaitMonitorThread.h"

#include "ostrel/DlgWaitMonitor.h"

// Runs the wait dialog on an MFC thread of its own. The constructor makes the dialog object and a
// manual-reset event, InitInstance creates the window and sets the event, and WaitCreated blocks
// until then, after which GetWaitHwnd gives the window or null.
HWND CWaitMonitorThread::m_hwndWait = nullptr;
CRITICAL_SECTION CWaitMonitorThread::m_csGlobalData;
HANDLE CWaitMonitorThread::m_hGlobalReleased = nullptr;
HANDLE CWaitMonitorThread::m_hThreadEnded = nullptr;

IMPLEMENT_DYNAMIC(CWaitMonitorThread, CWinThread)

namespace {

CDlgWaitMonitor* MakeDialog(const SWaitContext* pContext) {
  CRuntimeClass* cls = pContext ? pContext->pDialogClass : nullptr;
  // A class of another family, or one whose CreateObject gives null, falls back to the plain
  // dialog; the check also makes the cast valid.
  if (cls && cls->IsDerivedFrom(RUNTIME_CLASS(CDlgWaitMonitor)))
    if (CObject* made = cls->CreateObject()) return static_cast<CDlgWaitMonitor*>(made);
  return new CDlgWaitMonitor;
}

}  // namespace

CWaitMonitorThread::CWaitMonitorThread(const SWaitContext* pContext)
    : m_pDialog(MakeDialog(pContext)), m_hInitEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {
  m_bAutoDelete = TRUE;
  m_pDialog->SetWaitContext(pContext);
}

CWaitMonitorThread::~CWaitMonitorThread() {
  CloseHandle(m_hInitEvent);
  delete m_pDialog;
  // Signalled last, when the dialog is already deleted.
  SetEvent(m_hThreadEnded);
}

BOOL CWaitMonitorThread::InitInstance() {
  m_pDialog->Create(CDlgWaitMonitor::IDD, nullptr);
  m_pMainWnd = m_pActiveWnd = m_pDialog->m_hWnd ? m_pDialog : nullptr;
  // Set even when the window could not be created, or WaitCreated would block forever.
  SetEvent(m_hInitEvent);
  return m_pDialog->m_hWnd != nullptr;
}

int CWaitMonitorThread::ExitInstance() { return CWinThread::ExitInstance(); }

void CWaitMonitorThread::WaitCreated() { WinWaitForSingleObject(m_hInitEvent, INFINITE); }

HWND CWaitMonitorThread::GetWaitHwnd() const { return m_pDialog ? m_pDialog->m_hWnd : nullptr; }
