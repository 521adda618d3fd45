// The wait monitor with real threads: a process of the user thread shown in
// the monitor's box and cancelled by a click, a user thread waiting for a
// worker, status windows of the user thread, the senders' lock, a monitor
// that ends under a sender, and the job indicator.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "display/Headless.h"
#include "ostrel/DlgWaitMonitor.h"
#include "ostrel/JobIndicatorCtrl.h"
#include "ostrel/WaitMonitorThread.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

namespace {

// Checks that reports made through the Wait functions reach a monitor running in a thread of its
// own, and that its box or a status frame shows them. A case starts the monitor, initialises a
// record for a process or a wait, passes it through start, step and end calls, and frees it after
// its state has ended. The box is read by messages sent across threads, and clicks on it come back
// as events. Cases with a worker use events to fix the order of the two threads. The last case
// stands apart and reads the job indicator's pixels.
constexpr UINT kMessage = 16522, kDetail = 16523;

// Handles the messages of the calling test thread; the monitor's box lives in another thread and
// is not served from here.
void PumpMonitor() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// Pumps until the condition holds or two seconds have passed.
template <class Condition>
bool PumpUntil(Condition done) {
  // The difference of two unsigned tick counts stays right even when the counter wraps to zero in
  // between.
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > 2000) return false;
    PumpMonitor();
    // Wakes early for a message and otherwise after 5 ms, because the condition may change through
    // another thread without any message arriving here.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return true;
}

std::string ItemText(HWND box, int id) {
  char text[128] = {};
  GetDlgItemText(box, id, text, sizeof text);
  return text;
}

std::pair<int, int> ProgressRange(HWND box) {
  PBRANGE range{};
  // The box belongs to another thread but to the same process, so the control can fill this local
  // structure directly. The send returns only after that is done.
  SendDlgItemMessage(box, CDlgWaitMonitor::IDC_PROGRESS, PBM_GETRANGE, TRUE, (LPARAM)&range);
  return {range.iLow, range.iHigh};
}

int ProgressPos(HWND box) { return (int)SendDlgItemMessage(box, CDlgWaitMonitor::IDC_PROGRESS, PBM_GETPOS, 0, 0); }

int ClientHeight(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r.bottom - r.top;
}

// IsWindowVisible also looks at the parents, so an item counts as shown only while the box itself
// is visible.
bool ItemShown(HWND box, int id) { return IsWindowVisible(GetDlgItem(box, id)); }

// Changes only the record, under its own lock because another thread may read it. The new position
// is reported by the WaitStepProcess that follows. The record must have been initialised before.
void SetPosition(SProcessParams& p, WORD position) {
  EnterCriticalSection(&p.cs);
  p.wPosition = position;
  LeaveCriticalSection(&p.cs);
}

class WaitMonitor : public ::testing::Test {
 protected:
  // Also runs after cases that started no monitor or whose monitor has already ended, so
  // WaitDelete has to cope with both. The pump then clears what is still queued for this thread.
  void TearDown() override {
    WaitDelete();
    PumpMonitor();
  }
  static HWND Box() { return CWaitMonitorThread::m_hwndWait; }
  // A failed ASSERT in a helper leaves only the helper, so the case itself goes on after it. A
  // null class asks for the ordinary monitor dialog; another class takes its place.
  static void Start(HWND frame = nullptr, HWND bar = nullptr, CRuntimeClass* cls = nullptr) {
    SWaitContext context{GetCurrentThreadId(), cls, frame, bar};
    ASSERT_EQ(WaitCreate(&context), 1);
  }
  static void SavePicture(const char* name) {
    const std::string path = tvtest::Folder("pictures") + "/" + name;
    ASSERT_TRUE(tv::headless::SaveWindowPng(Box(), path.c_str()));
    tvtest::KeepForReview(path);
  }
};

TEST_F(WaitMonitor, WithoutAMonitorEveryCallReturnsAtOnce) {
  SProcessParams p{};
  WaitInitProcessParams(&p, WAIT_FLAG_BOX, kMessage, nullptr, 10, 0);
  // With 0 the process was not taken on, yet stepping and ending the same record must still be
  // harmless to the caller.
  EXPECT_EQ(WaitStartProcess(&p), 0);
  WaitStepProcess(&p);
  WaitEndProcess(&p);
  EXPECT_EQ(WaitGetCurrentState(nullptr), TS_NONE);
  EXPECT_EQ(WaitSendStateMessage(CDlgWaitMonitor::WM_PROCESS_START, &p), 0);
  WaitFreeStateParams(&p);
}

TEST_F(WaitMonitor, CreatedOnceAndEndedByWaitDelete) {
  Start();
  HWND box = Box();
  ASSERT_TRUE(IsWindow(box));
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_EQ(GetParent(box), nullptr);
  EXPECT_NE(GetWindowThreadProcessId(box, nullptr), GetCurrentThreadId());
  SWaitContext again{GetCurrentThreadId(), nullptr, nullptr, nullptr};
  EXPECT_EQ(WaitCreate(&again), 0);  // one monitor at a time
  WaitDelete();
  EXPECT_FALSE(IsWindow(box));
  // The time-out of zero shows that WaitDelete had already waited for the end: the event is set
  // when it returns.
  EXPECT_EQ(WaitForSingleObject(CWaitMonitorThread::m_hThreadEnded, 0), WAIT_OBJECT_0);
  EXPECT_EQ(Box(), nullptr);
  Start();  // and a new one may start
  EXPECT_TRUE(IsWindow(Box()));
}

// (1) The user thread's own process in the box; cancel stops the loop.
TEST_F(WaitMonitor, ProcessShownInTheBoxAndCancelledByAClick) {
  Start();
  HWND box = Box();
  // Manual reset matters: the wait after the click and the loop condition both have to see the
  // same signal. An event that reset itself would be used up by the first, and the loop would run
  // on to 20.
  HANDLE interrupt = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  SProcessParams p{};
  WaitInitProcessParams(&p, WAIT_FLAG_BOX, kMessage, interrupt, 20, 0);
  // Set between initialising and starting, so that the detail line is there from the first report.
  p.nDetailID = kDetail;
  ASSERT_EQ(WaitStartProcess(&p), 1);
  EXPECT_EQ(WaitGetCurrentState(nullptr), TS_PROCESS);
  SStateParams* top = nullptr;
  EXPECT_EQ(WaitGetCurrentState(&top), TS_PROCESS);
  // The monitor keeps the caller's own record rather than a copy, so the record must stay alive
  // until its process has ended.
  EXPECT_EQ(top, &p);

  int step = 0;
  // The steps 0, 1, 2 and 3 run. The click comes in step 3, the increment makes it 4, and the
  // condition then finds the event set, so the loop ends with 4 of 20.
  for (; step < 20 && WaitForSingleObject(interrupt, 0) != WAIT_OBJECT_0; ++step) {
    SetPosition(p, static_cast<WORD>(step));
    WaitStepProcess(&p);
    if (step == 3) {
      EXPECT_TRUE(IsWindowVisible(box));
      EXPECT_EQ(ItemText(box, CDlgWaitMonitor::IDC_MESSAGE), "Aplikasjonen aktualiseres");
      EXPECT_EQ(ItemText(box, CDlgWaitMonitor::IDC_DETAIL), "I arbeid...");
      EXPECT_EQ(ProgressRange(box), std::make_pair(0, 20));
      EXPECT_EQ(ProgressPos(box), 3);
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(box, CDlgWaitMonitor::IDC_CANCEL)));
      for (int id : {CDlgWaitMonitor::IDC_MESSAGE, CDlgWaitMonitor::IDC_ANIMATION, CDlgWaitMonitor::IDC_DETAIL,
                     CDlgWaitMonitor::IDC_PROGRESS, CDlgWaitMonitor::IDC_CANCEL})
        EXPECT_TRUE(ItemShown(box, id)) << id;
      // The size is given in dialog units and converted with the box's own font, so the check does
      // not depend on pixel sizes. 75 units is the height with all five items.
      RECT expected{0, 0, 220, 75};
      MapDialogRect(box, &expected);
      EXPECT_EQ(ClientHeight(box), expected.bottom);
      SavePicture("wait_monitor_box.png");
      RECT button{};
      GetWindowRect(GetDlgItem(box, CDlgWaitMonitor::IDC_CANCEL), &button);
      tv::headless::ClickMouse((button.left + button.right) / 2, (button.top + button.bottom) / 2);
      ASSERT_EQ(WinWaitForSingleObject(interrupt, 2000), WAIT_OBJECT_0);
    }
  }
  EXPECT_EQ(step, 4);  // the loop saw the event after the click
  // The button stays disabled after the click, so a second cancel cannot be given for the same
  // process.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(box, CDlgWaitMonitor::IDC_CANCEL)));
  WaitEndProcess(&p);
  EXPECT_EQ(WaitGetCurrentState(nullptr), TS_NONE);
  EXPECT_TRUE(IsWindowVisible(box));  // hidden a second after the last state
  // The delayed hide's tick, sent rather than waited for.
  SendMessage(box, WM_TIMER, CDlgWaitMonitor::TIMER_DELAYED_SHOW, 0);
  EXPECT_FALSE(IsWindowVisible(box));
  WaitFreeStateParams(&p);
  CloseHandle(interrupt);
}

TEST_F(WaitMonitor, BoxGrowsButNeverShrinksWhileVisible) {
  Start();
  HWND box = Box();
  SProcessParams outer{}, inner{};
  // With no detail text, no event to cancel by and a total of 1, the box has nothing to show below
  // the message and takes its small height.
  WaitInitProcessParams(&outer, WAIT_FLAG_BOX, kMessage, nullptr, 1, 0);
  outer.nDetailID = 0;
  ASSERT_EQ(WaitStartProcess(&outer), 1);
  EXPECT_EQ(ProgressRange(box), std::make_pair(0, 9));  // total 1: the bar runs by itself
  RECT small{0, 0, 220, 30};
  MapDialogRect(box, &small);
  EXPECT_EQ(ClientHeight(box), small.bottom);
  EXPECT_FALSE(ItemShown(box, CDlgWaitMonitor::IDC_PROGRESS));
  EXPECT_FALSE(ItemShown(box, CDlgWaitMonitor::IDC_DETAIL));
  SavePicture("wait_monitor_small.png");

  HANDLE interrupt = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // The event is what brings in the cancel button, and with it the full height, although this
  // record has neither a box flag nor a message of its own.
  WaitInitProcessParams(&inner, 0, 0, interrupt, 1, 0);
  ASSERT_EQ(WaitStartProcess(&inner), 1);
  RECT large{0, 0, 220, 75};
  MapDialogRect(box, &large);
  EXPECT_EQ(ClientHeight(box), large.bottom);
  EXPECT_TRUE(ItemShown(box, CDlgWaitMonitor::IDC_CANCEL));
  EXPECT_TRUE(ItemShown(box, CDlgWaitMonitor::IDC_PROGRESS));
  // The totals multiply: 1 x (1 + 1) = 2 steps for the outer and inner process together.
  EXPECT_EQ(ProgressRange(box), std::make_pair(0, 2));  // a nested process counts its total + 1
  WaitEndProcess(&inner);
  // The inner process has ended, but the height stays, so the box does not jump while it is
  // visible.
  EXPECT_EQ(ClientHeight(box), large.bottom);
  WaitEndProcess(&outer);
  WaitFreeStateParams(&inner);
  WaitFreeStateParams(&outer);
  CloseHandle(interrupt);
}

TEST_F(WaitMonitor, HourglassPlaysOnItsItem) {
  Start();
  HWND animation = GetDlgItem(Box(), CDlgWaitMonitor::IDC_ANIMATION);
  // Asks the control for the icon it is showing now, so each call can give another handle.
  const auto shown = [&] { return (HICON)SendMessage(animation, STM_GETICON, 0, 0); };
  std::set<HICON> seen{shown()};
  // The control's own timer moves it on once (a quarter of a second)...
  EXPECT_TRUE(PumpUntil([&] { return shown() != *seen.begin(); }));
  seen.insert(shown());
  // ... and its later ticks are sent rather than waited for.
  for (int tick = 0; tick < 2; ++tick) {
    SendMessage(animation, WM_TIMER, 1, 0);
    seen.insert(shown());
  }
  // A reading without an icon must not count as a picture of its own. Four readings were taken,
  // and three different icons are enough.
  seen.erase(nullptr);
  EXPECT_GE(seen.size(), 3u);
}

// (2) The user thread waits for a worker: the worker's progress with the
// waiting thread's message and event.
TEST_F(WaitMonitor, WaitingUserThreadShowsTheWorkersProgress) {
  Start();
  HWND box = Box();
  // Each event holds one side back: started until the worker's process is known, stepped until the
  // wait has been checked at the start, finish until the cancel has been seen. The last, mine, is
  // the one the click has to set.
  HANDLE started = CreateEvent(nullptr, TRUE, FALSE, nullptr), stepped = CreateEvent(nullptr, TRUE, FALSE, nullptr),
         finish = CreateEvent(nullptr, TRUE, FALSE, nullptr), mine = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> workerId{0};
  std::thread worker([&] {
    // Stored before started is set, so the test thread reads a valid identifier once its wait
    // returns.
    workerId = GetCurrentThreadId();
    SProcessParams p{};
    WaitInitProcessParams(&p, WAIT_FLAG_BOX, kMessage, nullptr, 8, 0);
    WaitStartProcess(&p);
    SetEvent(started);
    WaitForSingleObject(stepped, INFINITE);
    SetPosition(p, 5);
    WaitStepProcess(&p);
    WaitForSingleObject(finish, INFINITE);
    WaitEndProcess(&p);
    WaitFreeStateParams(&p);
  });
  ASSERT_EQ(WinWaitForSingleObject(started, 5000), WAIT_OBJECT_0);
  SWaitStateParams w{};
  // The wait names the worker by its thread identifier. It brings its own message and event but no
  // box flag; that flag is in the worker's record.
  WaitInitWaitStateParams(&w, 0, kDetail, mine, workerId);
  WaitEnterState(&w);
  EXPECT_EQ(WaitGetCurrentState(nullptr), TS_WAIT);
  EXPECT_TRUE(IsWindowVisible(box));
  // The text comes from the waiting thread's record, while the range of 0 to 8 comes from the
  // worker's.
  EXPECT_EQ(ItemText(box, CDlgWaitMonitor::IDC_MESSAGE), "I arbeid...");
  EXPECT_EQ(ProgressRange(box), std::make_pair(0, 8));
  SetEvent(stepped);
  // The step is reported by the worker at a time of its own, so the position has to be awaited
  // rather than read once.
  EXPECT_TRUE(PumpUntil([&] { return ProgressPos(box) == 5; }));
  // The worker gave no event, so the button can only be enabled through the waiting thread's one.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(box, CDlgWaitMonitor::IDC_CANCEL)));
  SavePicture("wait_monitor_waiting.png");
  RECT button{};
  GetWindowRect(GetDlgItem(box, CDlgWaitMonitor::IDC_CANCEL), &button);
  tv::headless::ClickMouse((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  EXPECT_EQ(WinWaitForSingleObject(mine, 2000), WAIT_OBJECT_0);  // the waiting thread's own event
  SetEvent(finish);
  WaitLeaveState(&w);
  worker.join();
  EXPECT_EQ(WaitGetCurrentState(nullptr), TS_NONE);
  WaitFreeStateParams(&w);
  for (HANDLE h : {started, stepped, finish, mine}) CloseHandle(h);
}

// A status frame of the user thread that records what the monitor sends.
struct StatusFrame {
  // The window procedure is static and has no object, so the list is static too. It needs no lock:
  // the procedure runs in the thread that made the frame, and the same thread reads the list.
  static std::vector<std::pair<UINT, WPARAM>>& Seen() {
    static std::vector<std::pair<UINT, WPARAM>> seen;
    return seen;
  }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == 0x0362 || message == CDlgWaitMonitor::WM_SET_STATUS_INFO) Seen().emplace_back(message, wParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  StatusFrame() {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "WaitMonitorStatusFrame";
    RegisterClass(&wc);
    frame = CreateWindowEx(0, "WaitMonitorStatusFrame", "Tovren", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                           nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
    bar = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 180, 300, 20, frame, nullptr, nullptr, nullptr);
    // Drops the entries of an earlier frame, as the list outlives each object.
    Seen().clear();
  }
  // Destroying the frame takes its child, the bar, with it.
  ~StatusFrame() { DestroyWindow(frame); }
  HWND frame = nullptr, bar = nullptr;
};

// The senders' lock: the frame's thread waits for it while a worker's
// report makes the monitor send to that frame. A hang fails by time-out.
TEST_F(WaitMonitor, LockWaitKeepsTheFramesThreadAnswering) {
  StatusFrame status;
  Start(status.frame, status.bar);
  std::atomic<DWORD> workerId{0};
  std::atomic<bool> stop{false};
  HANDLE running = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::thread worker([&] {
    workerId = GetCurrentThreadId();
    SProcessParams p{};
    WaitInitProcessParams(&p, WAIT_FLAG_STATUSBAR, kMessage, nullptr, 1000, 0);
    WaitStartProcess(&p);
    SetEvent(running);
    // Reports without a pause to keep the lock busy; stop ends the run early once the user thread
    // has finished its calls.
    for (WORD i = 0; i < 1000 && !stop; ++i) {
      SetPosition(p, i);
      WaitStepProcess(&p);
    }
    WaitEndProcess(&p);
    WaitFreeStateParams(&p);
  });
  ASSERT_EQ(WinWaitForSingleObject(running, 5000), WAIT_OBJECT_0);
  SWaitStateParams w{};
  WaitInitWaitStateParams(&w, 0, 0, nullptr, workerId);
  WaitEnterState(&w);
  // Each call competes with the worker for the lock. If this thread waited for it without
  // answering sent messages, the monitor would wait for the frame and the frame's thread for the
  // lock.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(WaitGetCurrentState(nullptr), TS_WAIT);
  WaitLeaveState(&w);
  stop = true;
  worker.join();
  bool statusText = false, progress = false;
  // Only the presence of both kinds of message is checked, not their number, which depends on how
  // the threads happened to run.
  for (auto& [message, wParam] : StatusFrame::Seen()) {
    statusText |= message == 0x0362 && wParam == kMessage;
    progress |= message == CDlgWaitMonitor::WM_SET_STATUS_INFO && wParam == 1;
  }
  EXPECT_TRUE(statusText);
  EXPECT_TRUE(progress);
  WaitFreeStateParams(&w);
  CloseHandle(running);
}

// A monitor whose dialog goes away in the middle of a report, without
// finishing it.
class CDyingMonitor : public CDlgWaitMonitor {
  // The monitor is handed over as a runtime class, so the dialog must be creatable without its
  // type being known.
  DECLARE_DYNCREATE(CDyingMonitor)

 protected:
  afx_msg LRESULT OnStep(WPARAM, LPARAM) {
    // Releases the sender with the answer 1 before the window goes. The test still expects 0, so
    // the reply alone must not decide the result.
    ReplyMessage(1);
    DestroyWindow();
    return 1;
  }
  DECLARE_MESSAGE_MAP()
};
// MFC searches the derived map first, so OnStep replaces the handling of the step message only,
// and a start still reaches CDlgWaitMonitor.
IMPLEMENT_DYNCREATE(CDyingMonitor, CDlgWaitMonitor)
BEGIN_MESSAGE_MAP(CDyingMonitor, CDlgWaitMonitor)
ON_REGISTERED_MESSAGE(CDlgWaitMonitor::WM_PROCESS_STEP, OnStep)
END_MESSAGE_MAP()

TEST_F(WaitMonitor, ReportToAMonitorThatEndsReturnsZero) {
  Start(nullptr, nullptr, RUNTIME_CLASS(CDyingMonitor));
  SProcessParams p{};
  WaitInitProcessParams(&p, WAIT_FLAG_BOX, kMessage, nullptr, 10, 0);
  ASSERT_EQ(WaitStartProcess(&p), 1);
  EXPECT_EQ(WaitSendStateMessage(CDlgWaitMonitor::WM_PROCESS_STEP, &p), 0);
  // The window is gone by now, and a further report has to return 0 at once instead of waiting for
  // an answer.
  EXPECT_EQ(WaitSendStateMessage(CDlgWaitMonitor::WM_PROCESS_END, &p), 0);
  WaitFreeStateParams(&p);
}

TEST_F(WaitMonitor, NestedStartsRefusedBeyondFiveHundred) {
  Start();
  SProcessParams outer{}, inner{}, deeper{};
  WaitInitProcessParams(&outer, 0, kMessage, nullptr, 10, 0);
  WaitInitProcessParams(&inner, 0, kMessage, nullptr, 100, 0);
  WaitInitProcessParams(&deeper, 0, kMessage, nullptr, 2, 0);
  ASSERT_EQ(WaitStartProcess(&outer), 1);
  ASSERT_EQ(WaitStartProcess(&inner), 1);
  // The inner process was still accepted, but with it the run has 10 x (100 + 1) = 1010 steps,
  // more than five hundred, so nothing more may be nested in it.
  EXPECT_EQ(WaitStartProcess(&deeper), 0);
  // A wait refused under the lock was never pushed: its end leaves the
  // inner process on top.
  SWaitStateParams w{};
  WaitInitWaitStateParams(&w, 0, 0, nullptr, 0);
  WaitEnterState(&w);
  SStateParams* top = nullptr;
  EXPECT_EQ(WaitGetCurrentState(&top), TS_PROCESS);
  EXPECT_EQ(top, &inner);
  // Leaving a state that was never entered must not take the inner process off the top.
  WaitLeaveState(&w);
  EXPECT_EQ(WaitGetCurrentState(&top), TS_PROCESS);
  EXPECT_EQ(top, &inner);
  WaitFreeStateParams(&w);
  WaitEndProcess(&inner);
  EXPECT_EQ(WaitGetCurrentState(&top), TS_PROCESS);
  EXPECT_EQ(top, &outer);
  WaitStepProcess(&outer);  // the finished run no longer weighs the outer step
  // Accepted now, because only the outer 10 steps count: 10 x (2 + 1) = 30.
  EXPECT_EQ(WaitStartProcess(&deeper), 1);
  WaitEndProcess(&deeper);
  WaitEndProcess(&outer);
  for (auto* p : {&outer, &inner, &deeper}) WaitFreeStateParams(p);
}

TEST(JobIndicator, CellsAreGreenYellowAndRed) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.lpszClassName = "JobIndicatorHost";
  RegisterClass(&wc);
  HWND host = CreateWindowEx(0, "JobIndicatorHost", "", WS_POPUP | WS_VISIBLE, 10, 10, 120, 30, nullptr, nullptr,
                             GetModuleHandle(nullptr), nullptr);
  CJobIndicatorCtrl indicator;
  // 106 wide less 3 pixels on either side leaves the 100 that the cells share.
  ASSERT_TRUE(indicator.Create(CRect(0, 0, 106, 20), CWnd::FromHandle(host), 17110));
  indicator.SetCount(5);
  EXPECT_EQ(indicator.GetCount(), 5);
  const std::string path = tvtest::Folder("pictures") + "/job_indicator.png";
  ASSERT_TRUE(tv::headless::SaveWindowPng(indicator.m_hWnd, path.c_str()));
  tvtest::KeepForReview(path);
  // Inside 3 pixels: 100 wide, six cells of 16 at x = 3 + 100 i / 6.
  HDC dc = GetDC(indicator.m_hWnd);
  // Two green, two yellow and then red, in the order of the cells from the left.
  const COLORREF expected[] = {RGB(0, 255, 0), RGB(0, 255, 0), RGB(255, 255, 0), RGB(255, 255, 0), RGB(255, 0, 0)};
  // Adding 8 samples the middle of each 16-pixel cell. With whole-number division the points are x
  // = 11, 27, 44, 61 and 77, and the empty sixth cell is read at 94.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetPixel(dc, 3 + 100 * i / 6 + 8, 10), expected[i]) << "cell " << i;
  EXPECT_EQ(GetPixel(dc, 3 + 100 * 5 / 6 + 8, 10), GetSysColor(COLOR_BTNFACE));  // the sixth is empty
  // Dark at the top left and light at the bottom right make a sunken edge; (105, 19) is the last
  // pixel of the 106 x 20 control.
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, 105, 19), GetSysColor(COLOR_BTNHIGHLIGHT));
  ReleaseDC(indicator.m_hWnd, dc);
  // The control's window goes before its host, while the indicator object is still attached to it.
  indicator.DestroyWindow();
  DestroyWindow(host);
}

}  // namespace
