// The framework's message loop run headless: idle processing with its
// update requests, the end of the loop with the main window, a second
// user-interface thread started suspended, and a worker thread.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <atomic>
#include <vector>

namespace {

// Numbers from WM_USER up are free for a window class's own use, so they do not meet the system's
// messages.
constexpr UINT kWork = WM_USER + 1;
constexpr UINT kAskThread = WM_USER + 5;

// Counts what reaches it, so a test can read the result after the loop has ended. The same class
// serves the main window, its child and the second thread's window.
class CCountingWnd : public CWnd {
 public:
  int nIdleUpdates = 0;
  int nWork = 0;

 protected:
  LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    ++nIdleUpdates;
    return 0;
  }
  LRESULT OnWork(WPARAM, LPARAM) {
    ++nWork;
    return 0;
  }
  // A sent message is handled on the thread that owns the window, so the answer names that thread
  // and not the sender's.
  LRESULT OnAskThread(WPARAM, LPARAM) { return (LRESULT)GetCurrentThreadId(); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_MESSAGE(kWork, OnWork)
  ON_MESSAGE(kAskThread, OnAskThread)
END_MESSAGE_MAP()

class CLoopApp : public CWinApp {
 public:
  CLoopApp() : CWinApp("LoopTest") {}
  CCountingWnd mainWnd;
  CCountingWnd childWnd;
  std::vector<LONG> idleCalls;
  // InitInstance reads this, so a test must change it before calling AfxWinMain.
  BOOL bWithMainWindow = TRUE;

  BOOL InitInstance() override {
    if (!bWithMainWindow) return TRUE;
    if (!mainWnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr))
      return FALSE;
    // Made as a child of the main window, so that it shows whether update requests go down to
    // descendants.
    childWnd.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &mainWnd, 1);
    // Ties the loop's life to this window: when it is destroyed, the loop ends.
    m_pMainWnd = &mainWnd;
    // Posted before the loop runs, so the three messages wait in the queue and are handled before
    // the first idle period.
    for (int i = 0; i < 3; ++i) mainWnd.PostMessage(kWork);
    return TRUE;
  }
  BOOL OnIdle(LONG lCount) override {
    idleCalls.push_back(lCount);
    // After the first idle period the main window is closed: the loop ends.
    if (lCount == 1 && mainWnd.m_hWnd) mainWnd.PostMessage(WM_CLOSE);
    return CWinApp::OnIdle(lCount);
  }
  int ExitInstance() override {
    // The base class does its own clean-up, but its result is dropped so that 5 marks a normal
    // end.
    CWinApp::ExitInstance();
    return 5;
  }
};

TEST(WinAppLoop, RunsUntilTheMainWindowGoesWithIdleUpdatesInBetween) {
  CLoopApp app;
  EXPECT_EQ(AfxWinMain(nullptr, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL), 5);
  EXPECT_EQ(app.mainWnd.nWork, 3);
  EXPECT_EQ(app.mainWnd.m_hWnd, nullptr);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  // Each idle period: count 0 (update requests, more wanted), then 1 (the
  // temporary objects go, nothing more wanted).
  ASSERT_FALSE(app.idleCalls.empty());
  // The calls come in pairs, so idleCalls of 0, 1, 0, 1 means two periods, and each window must
  // have been asked twice.
  ASSERT_EQ(app.idleCalls.size() % 2, 0u);
  int nUpdates = 0;
  for (size_t i = 0; i < app.idleCalls.size(); i += 2) {
    EXPECT_EQ(app.idleCalls[i], 0);
    EXPECT_EQ(app.idleCalls[i + 1], 1);
    ++nUpdates;
  }
  EXPECT_EQ(app.mainWnd.nIdleUpdates, nUpdates);
  EXPECT_EQ(app.childWnd.nIdleUpdates, nUpdates);  // the main window's descendants are asked too
}

// InitInstance succeeds but leaves m_pMainWnd null. The loop has nothing to live for, and the exit
// code still comes from ExitInstance.
TEST(WinAppLoop, WithoutMainWindowRunEndsAtOnce) {
  CLoopApp app;
  app.bWithMainWindow = FALSE;
  EXPECT_EQ(AfxWinMain(nullptr, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL), 5);
}

// The application remembers the last mouse message and its position, so the order of the cases
// counts. The second move at (5, 5) is a repeat and brings no idle work; the non-client move at
// (6, 5) does, as the message differs although the point does not.
TEST(WinAppLoop, IdleMessagesFollowTheFrameworkRules) {
  CLoopApp app;
  struct Case {
    UINT message;
    POINT pt;
    BOOL idle;
  } cases[] = {
      {WM_MOUSEMOVE, {5, 5}, TRUE},  {WM_MOUSEMOVE, {5, 5}, FALSE}, {WM_MOUSEMOVE, {6, 5}, TRUE},
      {WM_NCMOUSEMOVE, {6, 5}, TRUE}, {WM_PAINT, {0, 0}, FALSE},    {0x0118, {0, 0}, FALSE},
      {WM_KEYDOWN, {0, 0}, TRUE},    {WM_TIMER, {0, 0}, TRUE},
  };
  for (const Case& c : cases) {
    MSG msg{nullptr, c.message, 0, 0, 0, c.pt};
    EXPECT_EQ(app.IsIdleMessage(&msg), c.idle) << c.message;
  }
}

// A second user-interface thread with a window of its own.
std::atomic<int> g_workerIdle{0};
// Written on the worker thread and read on the test's thread, hence atomic.
std::atomic<bool> g_workerStarted{false};
// Must be created before the thread is resumed, since InitInstance signals it.
HANDLE g_workerReady = nullptr;

// The framework creates this object from its runtime class, without constructor arguments, so the
// test and the thread share their state through the globals above.
class CUiThread : public CWinThread {
  DECLARE_DYNCREATE(CUiThread)

 public:
  CCountingWnd wnd;
  BOOL InitInstance() override {
    g_workerStarted = true;
    if (!wnd.CreateEx(0, nullptr, "worker", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr))
      return FALSE;
    m_pMainWnd = &wnd;
    // Signalled last, once the window exists and is the main window, so the waiting test may read
    // wnd. If creation fails the signal is missing and the test's wait runs out.
    SetEvent(g_workerReady);
    return TRUE;
  }
  BOOL OnIdle(LONG lCount) override {
    ++g_workerIdle;
    return CWinThread::OnIdle(lCount);
  }
  int ExitInstance() override { return 9; }
};

IMPLEMENT_DYNCREATE(CUiThread, CWinThread)

TEST(WinAppLoop, SecondThreadStartsSuspendedAndAnswersAcrossThreads) {
  // Manual reset and at first unset, so it stays signalled once InitInstance has got that far.
  g_workerReady = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  CWinThread* pThread =
      AfxBeginThread(RUNTIME_CLASS(CUiThread), THREAD_PRIORITY_ABOVE_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(pThread, nullptr);
  EXPECT_TRUE(pThread->IsKindOf(RUNTIME_CLASS(CUiThread)));
  // Done while the thread is still suspended. Otherwise the object would delete itself when the
  // thread ends, and the later uses of pThread would touch freed memory.
  pThread->m_bAutoDelete = FALSE;
  EXPECT_EQ(pThread->GetThreadPriority(), THREAD_PRIORITY_ABOVE_NORMAL);
  EXPECT_EQ(WaitForSingleObject(g_workerReady, 50), (DWORD)WAIT_TIMEOUT);
  EXPECT_FALSE(g_workerStarted);

  pThread->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(g_workerReady, 5000), WAIT_OBJECT_0);
  HWND hWorker = static_cast<CUiThread*>(pThread)->wnd.m_hWnd;
  EXPECT_EQ(CWnd::FromHandlePermanent(hWorker), nullptr);  // another thread's object
  // SendMessage waits until the worker's own loop has handled the message, so an answer also shows
  // that this loop runs.
  EXPECT_EQ((DWORD)SendMessage(hWorker, kAskThread, 0, 0), pThread->m_nThreadID);
  EXPECT_NE(pThread->m_nThreadID, GetCurrentThreadId());

  // Its loop reaches idle time of its own once its queue is empty.
  for (int i = 0; i < 500 && g_workerIdle.load() == 0; ++i) Sleep(10);
  EXPECT_GT(g_workerIdle.load(), 0);
  // A window can be destroyed by its own thread alone, so the close request is posted to it.
  PostMessage(hWorker, WM_CLOSE, 0, 0);  // destroys its main window: the thread ends
  ASSERT_EQ(WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeThread(pThread->m_hThread, &exitCode);
  EXPECT_EQ(exitCode, 9u);
  // The destructor closes the thread handle, so the wait and the reading of the exit code have to
  // come first.
  delete pThread;
  CloseHandle(g_workerReady);
}

// The return value becomes the thread's exit code, 21 * 2 = 42. pParam points to a local of the
// test, which stays alive because the test waits for the thread.
UINT Worker(LPVOID pParam) { return *static_cast<UINT*>(pParam) * 2; }

TEST(WinAppLoop, WorkerThreadRunsItsFunction) {
  UINT value = 21;
  CWinThread* pThread = AfxBeginThread(Worker, &value, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(pThread, nullptr);
  // Keeps the object and its handle for the wait and the exit code below, and leaves the delete to
  // the test.
  pThread->m_bAutoDelete = FALSE;
  pThread->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeThread(pThread->m_hThread, &exitCode);
  EXPECT_EQ(exitCode, 42u);
  delete pThread;
}

}  // namespace
