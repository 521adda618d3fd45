// The wait monitor's clients against a running monitor: a worker's process
// reported in three calls while the test thread waits for it, the position
// kept below the total, borrowing, and a process nested in another.
#include <afxwin.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "ostrel/DlgWaitMonitor.h"
#include "ostrel/WaitMonitorThread.h"

#include "OstrelTestWindows.h"
#include "UserStateProbes.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using ostreltest::Reporter;
using ostreltest::Waiter;

std::pair<int, int> Range(HWND box) {
  PBRANGE range{};
  SendDlgItemMessage(box, CDlgWaitMonitor::IDC_PROGRESS, PBM_GETRANGE, TRUE, LPARAM(&range));
  return {range.iLow, range.iHigh};
}

int Position(HWND box) { return int(SendDlgItemMessage(box, CDlgWaitMonitor::IDC_PROGRESS, PBM_GETPOS, 0, 0)); }

class Clients : public ::testing::Test {
 protected:
  void SetUp() override {
    SWaitContext context{GetCurrentThreadId(), nullptr, nullptr, nullptr};
    ASSERT_EQ(WaitCreate(&context), 1);
  }
  void TearDown() override { WaitDelete(); }
  static HWND Box() { return CWaitMonitorThread::m_hwndWait; }
};

}  // namespace

// The worker reports; the test thread waits for it; the monitor shows the
// worker's steps, and the wait ends with 1 when the worker does.
TEST_F(Clients, AWaitShowsTheWorkersProcessAndEndsWithIt) {
  std::atomic<DWORD> workerId{0};
  std::atomic<bool> shown{false};
  std::pair<int, int> range;
  int position = -1;
  HANDLE started = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::thread thread([&] {
    workerId = GetCurrentThreadId();
    Reporter process(5, WAIT_FLAG_BOX, 16522, 0, FALSE);
    process.Start(16523, 1);
    SetEvent(started);
    process.Step(16523, 1);
    process.Step(16523, 1);
    // Until the test thread waits, the monitor shows nothing of this thread.
    for (int i = 0; i < 400 && !shown; ++i) {
      shown = IsWindowVisible(Box()) && Position(Box()) == 2;
      if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    range = Range(Box());
    position = Position(Box());
    ostreltest::SaveWindow(Box(), "monitor-worker");
    process.End();
  });
  ASSERT_EQ(WinWaitForSingleObject(started, 5000), WAIT_OBJECT_0);
  // The worker's end is the object waited for: an event it sets last.
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::thread watcher([&] {
    thread.join();
    SetEvent(done);
  });
  Waiter wait(workerId, WAIT_FLAG_BOX, 0, FALSE);
  EXPECT_EQ(wait.Wait(done, 5000), WR_SIGNALED);
  watcher.join();
  EXPECT_TRUE(shown);
  EXPECT_EQ(range, std::make_pair(0, 5));
  EXPECT_EQ(position, 2);
  EXPECT_EQ(WaitGetCurrentState(nullptr), TS_NONE);
  CloseHandle(started);
  CloseHandle(done);
}

TEST_F(Clients, StepKeepsBelowTheTotalAndEndReachesIt) {
  Reporter process(5, WAIT_FLAG_BOX, 0, 0, FALSE);
  process.Start(0, 1);
  ASSERT_TRUE(process.Active());
  EXPECT_EQ(process.GetCurrentState(), TS_PROCESS);
  for (int i = 0; i < 4; ++i) process.Step(0, 1);
  EXPECT_EQ(process.Record()->wPosition, 4);
  process.Step(0, 1);
  EXPECT_EQ(process.Record()->wPosition, 4);
  EXPECT_EQ(Position(Box()), 4);
  process.End();
  EXPECT_EQ(process.Record()->wPosition, 5);
  EXPECT_FALSE(process.Active());
  EXPECT_EQ(process.GetCurrentState(), TS_NONE);
}

TEST_F(Clients, BorrowingTakesTheTopStateOfItsKindOnly) {
  Waiter wait(0, 0, 300, FALSE);
  wait.EnterWaitState();
  ASSERT_EQ(wait.GetCurrentState(), TS_WAIT);
  Reporter process(3, 0, 0, 0, FALSE);
  SProcessParams* own = process.Record();
  EXPECT_FALSE(process.InheritLastParams(TS_PROCESS));
  EXPECT_EQ(process.Record(), own);
  EXPECT_FALSE(process.Borrowed());
  Waiter borrower;
  EXPECT_EQ(borrower.Record(), wait.Record());
  wait.LeaveWaitState();
  EXPECT_EQ(wait.GetCurrentState(), TS_NONE);
}

// The inner process folds into the running step of the outer one: 10 x (4 + 1)
// steps, at 3 x 5 + 2.
TEST_F(Clients, ANestedProcessFoldsIntoTheOuterOne) {
  Reporter outer(10, WAIT_FLAG_BOX, 0, 0, FALSE);
  outer.Start(0, 1);
  for (int i = 0; i < 3; ++i) outer.Step(0, 1);
  {
    Reporter borrowed;
    EXPECT_TRUE(borrowed.Borrowed());
    EXPECT_EQ(borrowed.Record(), outer.Record());
    Reporter inner(4, 0, 0, 0, FALSE);
    inner.Start(0, 1);
    ASSERT_TRUE(inner.Active());
    inner.Step(0, 1);
    inner.Step(0, 1);
    EXPECT_EQ(Range(Box()), std::make_pair(0, 50));
    EXPECT_EQ(Position(Box()), 17);
  }  // the inner process ends with its object
  EXPECT_EQ(outer.GetCurrentState(), TS_PROCESS);
  outer.End();
}
