#pragma once
// CWinThread: a thread of the framework. A user-interface thread runs
// InitInstance, then its message loop (Run) with idle processing and the
// pre-translate chain, then ExitInstance; a worker thread runs one function.
// Each thread knows its CWinThread (AfxGetThread) and its main window.
#include <windows.h>

#include "framework/CmdTarget.h"

class CWnd;

typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread();
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
  ~CWinThread() override;

  // Starts the thread (CREATE_SUSPENDED: it waits for ResumeThread).
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
  int GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
  BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
  DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
  DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
  }
  operator HANDLE() const { return m_hThread; }
  virtual CWnd* GetMainWnd();

  virtual BOOL InitInstance();
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL PumpMessage();
  virtual BOOL OnIdle(LONG lCount);
  // FALSE for a message after which idle processing need not run again: a
  // mouse move to where the mouse was, a paint, the caret blink timer.
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual int ExitInstance();
  virtual void Delete();

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  BOOL m_bAutoDelete = TRUE;  // deleted when the thread ends
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  MSG m_msgCur{};  // the message last peeked at or pumped
  LPVOID m_pThreadParams = nullptr;
  AFX_THREADPROC m_pfnThreadProc = nullptr;

 protected:
  POINT m_ptCursorLast{-1, -1};
  UINT m_nMsgLast = 0;

  // Idle work of the thread: with lCount 0 the update requests to the
  // main window and its windows, afterwards the temporary objects freed.
  void SendIdleUpdate();
  friend DWORD WINAPI ThreadEntry(LPVOID);
};

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Ends the calling framework thread (from inside it) with that exit code.
void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
// The calling thread's CWinThread: the application object on the thread
// that made it, null on a thread the framework did not start.
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
inline void AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

namespace tv {
// Makes pThread the calling thread's CWinThread.
void SetCurrentThread(CWinThread* pThread);
}  // namespace tv
