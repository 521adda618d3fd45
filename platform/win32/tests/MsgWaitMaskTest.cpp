// MsgWaitForMultipleObjects wakes only for the queue contents its mask
// names, so a thread that waits for its sent messages alone is not woken
// again and again by posted messages, input or timers it reads later.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

HWND MakeWindow() {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "MsgWaitMask";
  RegisterClass(&wc);
  return CreateWindowEx(0, "MsgWaitMask", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(MsgWaitMask, PostedMessageWakesOnlyAWaitThatAsksForIt) {
  HWND hwnd = MakeWindow();
  ASSERT_TRUE(PostMessage(hwnd, WM_USER + 5, 0, 0));
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_SENDMESSAGE), WAIT_TIMEOUT);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_TIMER | QS_PAINT), WAIT_TIMEOUT);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_POSTMESSAGE), WAIT_OBJECT_0);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT), WAIT_OBJECT_0);
  DestroyWindow(hwnd);
}

TEST(MsgWaitMask, DueTimerWakesOnlyAWaitForTimers) {
  HWND hwnd = MakeWindow();
  SetTimer(hwnd, 1, 1, nullptr);
  Sleep(5);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_SENDMESSAGE), WAIT_TIMEOUT);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_TIMER), WAIT_OBJECT_0);
  KillTimer(hwnd, 1);
  DestroyWindow(hwnd);
}

TEST(MsgWaitMask, MessageSentByAnotherThreadWakesASendOnlyWait) {
  HWND hwnd = MakeWindow();
  PostMessage(hwnd, WM_USER + 5, 0, 0);  // must not wake the wait below
  HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::thread sender([&] {
    Sleep(20);
    SendMessage(hwnd, WM_USER + 6, 0, 0);
  });
  const DWORD start = GetTickCount();
  DWORD r = WAIT_TIMEOUT;
  // The send is answered once the waiter looks at its queue.
  while (r != WAIT_OBJECT_0 + 1 && GetTickCount() - start < 2000)
    r = MsgWaitForMultipleObjects(1, &never, FALSE, 2000, QS_SENDMESSAGE);
  EXPECT_EQ(r, WAIT_OBJECT_0 + 1);
  MSG msg;
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
  sender.join();
  EXPECT_LT(GetTickCount() - start, 1000u);
  CloseHandle(never);
  DestroyWindow(hwnd);
}

}  // namespace
