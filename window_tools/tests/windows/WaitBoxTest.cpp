// The simple wait boxes, each run by a thread of its own: setters before
// and after the box exists, the bar that runs by itself, two boxes at once,
// the clip box, Esc, and the end through ExitThread.
#include <afxwin.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "ostrel/AviThread.h"
#include "ostrel/WaitThread.h"

#include "OstrelTestWindows.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace wait_box_test {

namespace {

constexpr UINT kIngen = 16800, kTitle = 16522;

// A box thread made suspended, kept after it ends so the test can wait for it.
template <class Thread>
Thread* MakeSuspended(CRuntimeClass* runtimeClass) {
  auto* thread = static_cast<Thread*>(AfxBeginThread(runtimeClass, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
  if (thread) thread->m_bAutoDelete = FALSE;
  return thread;
}

HWND BoxOf(CWinThread* thread) {
  HWND found = nullptr;
  EnumThreadWindows(
      thread->m_nThreadID,
      [](HWND hwnd, LPARAM out) {
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
      },
      LPARAM(&found));
  return found;
}

std::string TextOf(HWND window) {
  char text[128] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

std::pair<int, int> Range(HWND box) {
  PBRANGE range{};
  SendDlgItemMessage(box, 1022, PBM_GETRANGE, TRUE, LPARAM(&range));
  return {range.iLow, range.iHigh};
}

int Position(HWND box) { return int(SendDlgItemMessage(box, 1022, PBM_GETPOS, 0, 0)); }

// The box's thread has handled what was sent to it before.
std::string SaveBox(HWND box, const char* name) {
  SendMessage(box, WM_NULL, 0, 0);
  return ostreltest::SaveWindow(box, name);
}

template <class Thread>
void EndAndDelete(Thread* thread) {
  HWND box = BoxOf(thread);
  thread->ExitThread();
  EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  EXPECT_FALSE(IsWindow(box));
  delete thread;
}

}  // namespace

TEST(WaitBox, SettersBeforeAndAfterTheBoxAndTheEndInItsThread) {
  CWaitThread* thread = MakeSuspended<CWaitThread>(RUNTIME_CLASS(CWaitThread));
  ASSERT_NE(thread, nullptr);
  // Before the box exists: kept and applied when it is made.
  thread->InitProgressBar(0, 20);
  thread->SetStep(5);
  thread->SetMessage(kIngen);
  thread->SetTitle(kTitle);
  thread->ResumeThread();
  thread->WaitForInitMsg();
  HWND box = BoxOf(thread);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(GetWindowThreadProcessId(box, nullptr), GetCurrentThreadId());
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_EQ(TextOf(box), "Aplikasjonen aktualiseres");
  EXPECT_EQ(TextOf(GetDlgItem(box, 16524)), "Ingen");
  EXPECT_EQ(Range(box), std::make_pair(0, 20));
  EXPECT_EQ(Position(box), 5);
  // Once it exists: passed on at once.
  thread->SetStep(7);
  EXPECT_EQ(Position(box), 7);
  thread->UpdateStep();
  EXPECT_EQ(Position(box), 8);
  SaveBox(box, "waitbox");
  EndAndDelete(thread);
}

TEST(WaitBox, ABarWithoutAHighBoundCyclesOneToTenOnTheTimer) {
  CWaitThread* thread = MakeSuspended<CWaitThread>(RUNTIME_CLASS(CWaitThread));
  ASSERT_NE(thread, nullptr);
  thread->ResumeThread();
  thread->WaitForInitMsg();
  HWND box = BoxOf(thread);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(TextOf(box), "Vent");
  thread->InitProgressBar(0, 0);
  EXPECT_EQ(Range(box), std::make_pair(0, 10));
  EXPECT_EQ(Position(box), 0);
  std::vector<int> positions;
  for (int tick = 0; tick < 12; ++tick) {
    SendMessage(box, WM_TIMER, 1, 0);
    positions.push_back(Position(box));
  }
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
  // A high bound stops it.
  thread->InitProgressBar(0, 4);
  EXPECT_EQ(Range(box), std::make_pair(0, 4));
  EndAndDelete(thread);
}

// Each box's start has its own event: the second box's creator waits until
// its own box exists, not the first one's.
TEST(WaitBox, TwoBoxesEachWaitForTheirOwnStart) {
  CWaitThread* first = MakeSuspended<CWaitThread>(RUNTIME_CLASS(CWaitThread));
  CWaitThread* second = MakeSuspended<CWaitThread>(RUNTIME_CLASS(CWaitThread));
  ASSERT_TRUE(first && second);
  first->ResumeThread();
  first->WaitForInitMsg();
  ASSERT_NE(BoxOf(first), nullptr);
  std::atomic<bool> returned{false};
  std::thread waiter([&] {
    second->WaitForInitMsg();
    returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(returned);  // the second thread has not even started
  second->ResumeThread();
  waiter.join();
  EXPECT_TRUE(returned);
  EXPECT_NE(BoxOf(second), nullptr);
  EXPECT_NE(BoxOf(second), BoxOf(first));
  EndAndDelete(first);
  EndAndDelete(second);
}

TEST(WaitBox, EscHidesTheBoxAndTheThreadGoesOn) {
  CWaitThread* thread = MakeSuspended<CWaitThread>(RUNTIME_CLASS(CWaitThread));
  ASSERT_NE(thread, nullptr);
  thread->ResumeThread();
  thread->WaitForInitMsg();
  HWND box = BoxOf(thread);
  SendMessage(box, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_TRUE(IsWindow(box));
  EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 0), DWORD(WAIT_TIMEOUT));
  thread->SetStep(3);
  EXPECT_EQ(Position(box), 3);
  EndAndDelete(thread);
}

TEST(AviBox, PlaysTheLibrarysClipWithoutRestartingTheSameOne) {
  CAviThread* thread = MakeSuspended<CAviThread>(RUNTIME_CLASS(CAviThread));
  ASSERT_NE(thread, nullptr);
  thread->SetMessage(kIngen);
  thread->SetAviFile(101);
  thread->ResumeThread();
  thread->WaitForInitMsg();
  HWND box = BoxOf(thread);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_EQ(TextOf(GetDlgItem(box, 16524)), "Ingen");
  HWND clip = GetDlgItem(box, 1001);
  EXPECT_TRUE(Animate_IsPlaying(clip));
  // The message is painted beside the playing clip.
  CRect text;
  GetWindowRect(GetDlgItem(box, 16524), &text);
  CRect frame;
  GetWindowRect(box, &frame);
  text.OffsetRect(-frame.left, -frame.top);
  EXPECT_GT(ostreltest::CountDarkPixels(SaveBox(box, "avibox"), text), 20);
  // Stopped, the same clip asked for again is left as it is.
  Animate_Stop(clip);
  EXPECT_FALSE(Animate_IsPlaying(clip));
  thread->SetAviFile(101);
  EXPECT_FALSE(Animate_IsPlaying(clip));
  // Another clip (the same resource by name) plays.
  thread->SetAviFile("#101");
  EXPECT_TRUE(Animate_IsPlaying(clip));
  // Esc stops the clip and hides the box.
  SendMessage(box, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_FALSE(Animate_IsPlaying(clip));
  EndAndDelete(thread);
}

}  // namespace wait_box_test
