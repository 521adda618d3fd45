// The window manager as the system's code relies on it: the order of
// messages on creation and destruction, paint only when the queue is empty,
// sends across threads, registered messages, timers, capture, and windows of
// another process.
#include <gtest/gtest.h>
#include <windows.h>

#include <cairo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "WindowState.h"
#include "display/Headless.h"
#include "testsupport/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace window_message_test {

namespace {

// One message as a window procedure received it, kept by handle so that it still tells its window
// apart after that window is destroyed. RecordingProc appends these to Log(), and a test clears
// the log just before the step it examines and then reads the order back.
struct Recorded {
  HWND hwnd;
  UINT msg;
};
// The log has no lock, so two threads must not run RecordingProc at the same time. A test that
// creates a "Recorder" window on a second thread waits until that window exists before it makes
// its own.
std::vector<Recorded>& Log() {
  static std::vector<Recorded> log;
  return log;
}

// Messages whose order the tests pin; others are not recorded.
bool Interesting(UINT m) {
  // Private messages such as WM_USER + 1 are not in this list, so tests that use them read them
  // from the message loop or from a hook instead. Adding a message here changes what the exact
  // comparisons against MessagesOf() see.
  switch (m) {
    case WM_GETMINMAXINFO: case WM_NCCREATE: case WM_NCCALCSIZE: case WM_CREATE: case WM_SIZE: case WM_MOVE:
    case WM_SHOWWINDOW: case WM_WINDOWPOSCHANGING: case WM_WINDOWPOSCHANGED: case WM_DESTROY: case WM_NCDESTROY:
    case WM_PARENTNOTIFY: case WM_ACTIVATE: case WM_NCACTIVATE: case WM_SETFOCUS: case WM_KILLFOCUS:
    case WM_ACTIVATEAPP: case WM_PAINT: case WM_TIMER: case WM_CAPTURECHANGED: case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: case WM_MOUSEMOVE: case WM_LBUTTONDBLCLK: case WM_CHAR:
      return true;
  }
  return false;
}

// The message is logged before the default procedure runs, so anything the default handling sends
// in turn stands after its cause. Passing WM_PAINT on matters too: the default procedure validates
// the window, and without that the paint would come again and again.
LRESULT CALLBACK RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (Interesting(m)) Log().push_back({h, m});
  return DefWindowProc(h, m, w, l);
}

// A failed ASSERT in here leaves this helper only, not the test that called it. A name can be
// registered once until the window manager is reset, so a test that resets in the middle has to
// call this again.
void RegisterTestClass(const char* name, UINT style = 0) {
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = name;
  // Win32 takes a system colour index plus one in place of a brush handle. The tests that look at
  // pixels rely on this background being COLOR_WINDOW.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  ASSERT_NE(RegisterClass(&wc), 0);
}

// Compares handles only and never asks the window itself, so it also works for a window already
// gone. The order is that of arrival.
std::vector<UINT> MessagesOf(HWND h) {
  std::vector<UINT> out;
  for (auto& r : Log())
    if (r.hwnd == h) out.push_back(r.msg);
  return out;
}

// Runs until nothing is left for this thread, pending paints included, because a paint is handed
// out once the queue is otherwise empty. Tests call it after creating visible windows so that the
// first paint does not mix with what they measure.
void Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// Gives each of its tests an empty log and a freshly registered "Recorder" class. Tests may leave
// windows, hooks and classes behind, since the reset at the end forgets them.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    // CS_DBLCLKS is what lets a second quick press arrive as WM_LBUTTONDBLCLK; the double-click
    // test depends on it.
    RegisterTestClass("Recorder", CS_DBLCLKS);
  }
  void TearDown() override { tv::ResetWindowManager(); }
};

TEST_F(WindowTest, CreationSendsMessagesInTheOriginalOrder) {
  struct Case {
    DWORD style;
    std::vector<UINT> expected;
  };
  // The third list is the first one followed by the seven messages that showing and activating the
  // window add. A plain popup differs from an overlapped window only in having no WM_GETMINMAXINFO
  // in front.
  const std::vector<Case> cases = {
      {WS_OVERLAPPEDWINDOW, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
      {WS_POPUP, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
      {WS_OVERLAPPEDWINDOW | WS_VISIBLE,
       {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
        WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED}},
  };
  for (auto& c : cases) {
    Log().clear();
    HWND h = CreateWindowEx(0, "Recorder", "x", c.style, 10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    // Compared before DestroyWindow, which would append WM_DESTROY and WM_NCDESTROY to the same
    // log.
    EXPECT_EQ(MessagesOf(h), c.expected) << std::hex << c.style;
    DestroyWindow(h);
  }
}

// A window procedure hook sees the messages sent while it is installed,
// the newest first, each passing on to the one before; a hook of another
// kind, or none left after unhooking or after the queues are forgotten,
// changes nothing.
std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}
// A hook procedure is not told its own handle, yet needs it to pass the call on, so the handles
// live here where both the test and the hooks can reach them.
HHOOK gFirstHook = nullptr, gSecondHook = nullptr;
// For a WH_CALLWNDPROC hook lp points to a CWPSTRUCT describing the message about to be delivered.
// Filtering on WM_USER + 7 keeps other traffic, such as the messages of window creation, out of
// HookLog().
LRESULT CALLBACK FirstCallHook(int code, WPARAM wp, LPARAM lp) {
  if (reinterpret_cast<const CWPSTRUCT*>(lp)->message == WM_USER + 7) HookLog().push_back("first");
  return CallNextHookEx(gFirstHook, code, wp, lp);
}
LRESULT CALLBACK SecondCallHook(int code, WPARAM wp, LPARAM lp) {
  if (reinterpret_cast<const CWPSTRUCT*>(lp)->message == WM_USER + 7) HookLog().push_back("second");
  return CallNextHookEx(gSecondHook, code, wp, lp);
}
// Logs on each call without a filter, so if a sent message ever reached this kind of hook, the
// extra "cbt" entry would break the comparison.
LRESULT CALLBACK CbtHook(int code, WPARAM wp, LPARAM lp) {
  HookLog().push_back("cbt");
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(WindowTest, CallHooksSeeSentMessagesWhileInstalled) {
  HWND h = CreateWindowEx(0, "Recorder", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  // Captures h by reference, so after the reset below the same lambda sends to the newly made
  // window rather than to the one that is gone.
  auto sent = [&] {
    HookLog().clear();
    SendMessage(h, WM_USER + 7, 0, 0);
    return HookLog();
  };
  using Names = std::vector<std::string>;
  // The hooks are installed for this thread alone. That is enough, since the window belongs to
  // this thread and its sends run here.
  const DWORD me = GetCurrentThreadId();
  EXPECT_EQ(sent(), Names{});
  HHOOK cbt = SetWindowsHookEx(WH_CBT, CbtHook, nullptr, me);
  ASSERT_NE(cbt, nullptr);
  EXPECT_EQ(sent(), Names{});  // a hook of another kind
  gFirstHook = SetWindowsHookEx(WH_CALLWNDPROC, FirstCallHook, nullptr, me);
  ASSERT_NE(gFirstHook, nullptr);
  EXPECT_EQ(sent(), Names{"first"});
  gSecondHook = SetWindowsHookEx(WH_CALLWNDPROC, SecondCallHook, nullptr, me);
  ASSERT_NE(gSecondHook, nullptr);
  // The extra parentheses are needed because the preprocessor does not treat braces as grouping
  // and would split the macro's arguments at the comma.
  EXPECT_EQ(sent(), (Names{"second", "first"}));
  EXPECT_TRUE(UnhookWindowsHookEx(gSecondHook));
  EXPECT_EQ(sent(), Names{"first"});
  EXPECT_TRUE(UnhookWindowsHookEx(gFirstHook));
  // The handle was given up by the call before, so removing it a second time must report failure
  // rather than disturb the chain.
  EXPECT_FALSE(UnhookWindowsHookEx(gFirstHook));
  EXPECT_EQ(sent(), Names{});
  EXPECT_TRUE(UnhookWindowsHookEx(cbt));

  // Left installed on purpose: the reset that follows must drop it, and the later empty result
  // shows that it no longer runs.
  gFirstHook = SetWindowsHookEx(WH_CALLWNDPROC, FirstCallHook, nullptr, me);
  tv::ResetWindowManager();  // the queues go, with the hook
  // The reset took the class and the window along with the hook, so both are made anew before
  // anything can be sent.
  RegisterTestClass("Recorder", CS_DBLCLKS);
  h = CreateWindowEx(0, "Recorder", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(sent(), Names{});
  // Shows that the reset removed the old hook without making it impossible to install another.
  gFirstHook = SetWindowsHookEx(WH_CALLWNDPROC, FirstCallHook, nullptr, me);
  EXPECT_EQ(sent(), Names{"first"});
  EXPECT_TRUE(UnhookWindowsHookEx(gFirstHook));
  EXPECT_EQ(sent(), Names{});
}

// Destroys the window in the middle of a send, so 99 has to come back by way of the call and
// cannot be looked up on the window afterwards.
LRESULT CALLBACK SelfDestroyingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 7) {
    DestroyWindow(h);
    return 99;
  }
  return DefWindowProc(h, m, w, l);
}
// Answers 77 where SelfDestroyingProc would answer 99 and destroy the window, so the result tells
// which of the two ran. Other messages get a plain 0 without default handling.
LRESULT CALLBACK TakenOverProc(HWND, UINT m, WPARAM, LPARAM) { return m == WM_USER + 7 ? 77 : 0; }
HWND gTakeOver = nullptr;
// Runs for each message sent on the thread while installed and swaps the procedure again each
// time, which changes nothing after the first. With gTakeOver null it only passes the call on.
LRESULT CALLBACK TakingOverHook(int code, WPARAM wp, LPARAM lp) {
  if (gTakeOver) SetWindowLongPtr(gTakeOver, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TakenOverProc));
  return CallNextHookEx(nullptr, code, wp, lp);
}

// A send answers what the procedure returned, also when the procedure
// destroyed its window; a send to a window gone fails with the error set.
// A call hook runs before the procedure is looked up: a procedure it puts
// in place gets the message.
TEST_F(WindowTest, ASendAnswersWhatTheProcedureSaidEvenWhenItDestroyedItsWindow) {
  WNDCLASS wc{};
  wc.lpfnWndProc = SelfDestroyingProc;
  wc.lpszClassName = "SelfDestroying";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND h = CreateWindowEx(0, "SelfDestroying", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(SendMessage(h, WM_USER + 7, 0, 0), 99);
  EXPECT_FALSE(IsWindow(h));
  // Cleared first so that the error read below must come from the send to the dead window and not
  // from an earlier call.
  SetLastError(0);
  EXPECT_EQ(SendMessage(h, WM_USER + 7, 0, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));

  HWND other = CreateWindowEx(0, "SelfDestroying", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  gTakeOver = other;
  HHOOK hook = SetWindowsHookEx(WH_CALLWNDPROC, TakingOverHook, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  // The hook puts TakenOverProc in place before the send picks a procedure, so the answer is 77.
  // Had the procedure been picked first, the result would be 99 and the window would be gone,
  // which the next check also rules out.
  EXPECT_EQ(SendMessage(other, WM_USER + 7, 0, 0), 77);
  EXPECT_TRUE(IsWindow(other));
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  gTakeOver = nullptr;
}

TEST_F(WindowTest, DestroyingSendsDestroyTopDownAndNcDestroyBottomUp) {
  HWND parent = CreateWindowEx(0, "Recorder", "p", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  // For a child window the menu argument carries the control's id, here 7, and not a menu handle.
  HWND child = CreateWindowEx(0, "Recorder", "c", WS_CHILD, 0, 0, 50, 50, parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  HWND grandchild = CreateWindowEx(0, "Recorder", "g", WS_CHILD, 0, 0, 10, 10, child, nullptr, nullptr, nullptr);
  Log().clear();
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> got;
  for (auto& r : Log())
    if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) got.emplace_back(r.hwnd, r.msg);
  // Going down, a window hears WM_DESTROY while its children still exist; coming back up,
  // WM_NCDESTROY reaches the deepest window first, so a parent gets its last message after those
  // below it.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {parent, WM_DESTROY},       {child, WM_DESTROY},      {grandchild, WM_DESTROY},
      {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY},    {parent, WM_NCDESTROY}};
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandchild));
}

TEST_F(WindowTest, HandlesFitIn32BitsAndAreNeverReused) {
  HWND a = CreateWindowEx(0, "Recorder", "a", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Taken while the window is alive, as the number is what the second window's handle is compared
  // with.
  const DWORD va = HandleToDword(a);
  DestroyWindow(a);
  HWND b = CreateWindowEx(0, "Recorder", "b", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(HandleToDword(b), va);
  // A handle below 2^31 stays positive as a signed int and is not altered by sign extension when
  // it is widened back to a pointer.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) >> 31, 0u);
  char printed[16];
  // Makes the round trip of a handle passed as decimal text: printed with %i, read with atoi, and
  // turned back into the same HWND.
  snprintf(printed, sizeof printed, "%i", static_cast<int>(HandleToDword(b)));
  EXPECT_EQ(DwordToHandle<HWND>(static_cast<DWORD>(atoi(printed))), b);
}

TEST_F(WindowTest, ClientAreaLeavesRoomForTheNonClientParts) {
  struct Case {
    DWORD style;
    DWORD exStyle;
    RECT expectedClient;  // client rectangle in window coordinates
  };
  // All windows are 200 by 100. A thin border takes 1 on each side, a client edge 2, and the
  // scroll bars 16 from the right and the bottom, giving 184 and 84. The overlapped frame takes 4
  // on each side, and its caption adds 19 at the top, which makes 23.
  const std::vector<Case> cases = {
      {WS_POPUP, 0, {0, 0, 200, 100}},
      {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
      {WS_OVERLAPPEDWINDOW, 0, {4, 23, 196, 96}},
      {WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 184, 84}},
      {WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 198, 98}},
  };
  for (auto& c : cases) {
    HWND h = CreateWindowEx(c.exStyle, "Recorder", "", c.style, 50, 60, 200, 100, nullptr, nullptr, nullptr, nullptr);
    RECT w{}, cl{};
    GetWindowRect(h, &w);
    GetClientRect(h, &cl);
    // The client origin in screen coordinates less the window's corner gives the offset inside the
    // window. For the overlapped case the origin is (54, 83) and the corner (50, 60), so the
    // offset is (4, 23); the client size of 192 by 73 then ends at (196, 96).
    POINT o{0, 0};
    ClientToScreen(h, &o);
    const RECT got{o.x - w.left, o.y - w.top, o.x - w.left + cl.right, o.y - w.top + cl.bottom};
    EXPECT_TRUE(EqualRect(&got, &c.expectedClient)) << std::hex << c.style << " got " << std::dec << got.left << ","
                                                     << got.top << "," << got.right << "," << got.bottom;
    RECT adjusted = {0, 0, cl.right, cl.bottom};
    // The reverse calculation: a client width of 192 grown by the frame must come back to 200. The
    // style is read from the window because creation may change the bits that were asked for.
    AdjustWindowRectEx(&adjusted, static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)), FALSE, c.exStyle);
    // AdjustWindowRectEx leaves scroll bars out, as the original does.
    if (!(c.style & (WS_VSCROLL | WS_HSCROLL))) {
      EXPECT_EQ(adjusted.right - adjusted.left, 200);
    }
    DestroyWindow(h);
  }
}

TEST_F(WindowTest, WindowWordsPropsAndText) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  // Room for a 4-byte value at offset 4 and a pointer at offset 8, which ends at byte 16. Offset
  // 16 is therefore the first one outside.
  wc.cbWndExtra = 16;
  wc.lpszClassName = "Extra";
  ASSERT_TRUE(RegisterClass(&wc));
  // The class was registered as "Extra"; creation finds it whatever the case, and GetClassName
  // below still answers with the registered spelling.
  HWND h = CreateWindowEx(0, "extra", "Tittel", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  // SetWindowLong returns the value it replaced, and extra bytes start as zero.
  EXPECT_EQ(SetWindowLong(h, 4, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(h, 4), 0x12345678);
  SetWindowLongPtr(h, 8, reinterpret_cast<LONG_PTR>(&wc));
  EXPECT_EQ(GetWindowLongPtr(h, 8), reinterpret_cast<LONG_PTR>(&wc));
  EXPECT_EQ(GetWindowLong(h, 16), 0);  // past the extra bytes
  SetWindowLongPtr(h, GWL_USERDATA, 42);
  EXPECT_EQ(GetWindowLongPtr(h, GWL_USERDATA), 42);
  EXPECT_TRUE(SetProp(h, "Anker", reinterpret_cast<HANDLE>(5)));
  // Set, read and removed under three spellings: property names do not depend on case.
  EXPECT_EQ(GetProp(h, "ANKER"), reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(RemoveProp(h, "anker"), reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(GetProp(h, "Anker"), nullptr);
  char text[32];
  // The count leaves out the terminating null, so "Tittel" gives 6.
  EXPECT_EQ(GetWindowText(h, text, sizeof text), 6);
  EXPECT_STREQ(text, "Tittel");
  SetWindowText(h, "Ny");
  EXPECT_EQ(GetWindowTextLength(h), 2);
  EXPECT_EQ(GetClassName(h, text, sizeof text), 5);
  EXPECT_STREQ(text, "Extra");
  EXPECT_EQ(FindWindow("EXTRA", "Ny"), h);
}

TEST_F(WindowTest, DefaultAnswerToAnUnknownRegisteredMessageIsZero) {
  HWND h = CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const UINT msg = RegisterWindowMessage("MouseFocus");
  // Registered messages are numbered from 0xC000 up, which keeps them apart from the WM_USER
  // range. The same name gives the same number, whatever its case.
  EXPECT_GE(msg, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("mousefocus"), msg);
  EXPECT_NE(RegisterWindowMessage("SetMouseFocus"), msg);
  // RecordingProc hands the message to the default procedure, so a sender can take 0 to mean that
  // no one handled it.
  EXPECT_EQ(SendMessage(h, msg, 1, 0), 0);
  EXPECT_EQ(SendMessage(h, WM_USER + 77, 1, 0), 0);
}

TEST_F(WindowTest, PaintComesOnlyWhenTheQueueIsOtherwiseEmpty) {
  HWND h = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  Pump();
  Log().clear();
  // Invalidated before the two posts, yet the paint is expected last: it is not queued in order
  // but produced when nothing else waits.
  InvalidateRect(h, nullptr, TRUE);
  PostMessage(h, WM_USER + 1, 0, 0);
  PostMessage(h, WM_USER + 2, 0, 0);
  std::vector<UINT> order;
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(m.message);
    DispatchMessage(&m);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT}));
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));  // validated by the default procedure
}

// A thread is told to paint its own windows only, the visible ones, in the
// order of their handles; another thread's window waiting for its paint
// does not wake it.
TEST_F(WindowTest, PaintGoesToTheThreadsOwnVisibleWindowsInHandleOrder) {
  // The two atomics are the handshake between the threads: theirs says that the other window
  // exists, and done lets its thread finish.
  std::atomic<HWND> theirs{nullptr};
  std::atomic<bool> done{false};
  std::thread other([&] {
    theirs = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                            nullptr);
    while (!done) std::this_thread::yield();  // never pumps: its paint waits
    // A window must be destroyed by the thread that created it, so this thread has to stay alive
    // until the checks are over.
    DestroyWindow(theirs);
  });
  while (!theirs) std::this_thread::yield();
  HWND first = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                              nullptr);
  HWND hidden = CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND second = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                               nullptr);
  Pump();
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  // A timeout of 0 makes this a poll. WAIT_TIMEOUT shows that the paint pending for the other
  // thread's window does not count as input here.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
  // Invalidated in the opposite order of creation, so the result {first, second} cannot come from
  // the order of the calls. The hidden window is invalidated as well and must not appear.
  InvalidateRect(second, nullptr, FALSE);
  InvalidateRect(hidden, nullptr, FALSE);
  InvalidateRect(first, nullptr, FALSE);
  Log().clear();
  std::vector<HWND> painted;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_PAINT) painted.push_back(m.hwnd);
    DispatchMessage(&m);
  }
  EXPECT_EQ(painted, (std::vector<HWND>{first, second}));
  done = true;
  other.join();
}

TEST_F(WindowTest, QuitEndsGetMessageAfterPostedMessages) {
  HWND h = CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Posted before WM_USER but delivered after it: the quit waits until the posted messages are
  // used up. GetMessage then returns 0 with the exit code, 3, in wParam.
  PostQuitMessage(3);
  PostMessage(h, WM_USER, 0, 0);
  MSG m;
  EXPECT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_USER);
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.wParam, 3u);
}

std::atomic<DWORD> gHandlerThread{0};
// Doubling wParam shows that the argument got there and the answer came back: 21 gives 42 and 4
// gives 8. The thread id is stored in an atomic because the handler may run on a thread other than
// the one that checks it.
LRESULT CALLBACK AnsweringProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 5) {
    gHandlerThread = GetCurrentThreadId();
    return static_cast<LRESULT>(w * 2);
  }
  return DefWindowProc(h, m, w, l);
}

TEST_F(WindowTest, SendToAnotherThreadIsAnsweredWhileTheSenderWaits) {
  WNDCLASS wc{};
  wc.lpfnWndProc = AnsweringProc;
  wc.lpszClassName = "Answering";
  RegisterClass(&wc);
  HWND mine = CreateWindowEx(0, "Answering", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  std::atomic<HWND> theirs{nullptr};
  std::atomic<LRESULT> back{0};
  std::thread ui([&] {
    HWND w = CreateWindowEx(0, "Answering", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Published only after creation, so the main thread cannot send to a window that does not
    // exist yet.
    theirs = w;
    // While the main thread waits for this answer, this thread sends back to
    // it: the main thread handles it while it waits.
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
    DestroyWindow(w);
  });
  while (!theirs) std::this_thread::yield();
  // Blocks here until the other thread's GetMessage loop has run the procedure. The thread id
  // below proves that it ran there and not on this thread.
  EXPECT_EQ(SendMessage(theirs, WM_USER + 5, 21, 0), 42);
  EXPECT_NE(gHandlerThread.load(), GetCurrentThreadId());
  std::thread back_sender([&] { back = SendMessage(mine, WM_USER + 5, 4, 0); });
  MSG m;
  // The window mine belongs to this thread, so the sender gets no answer until this thread enters
  // a message call. Zero serves as "no answer yet", which works because the expected answer, 8, is
  // not zero.
  while (!back) {
    // The 50 ms limit matters: back is stored after the procedure has returned, and no further
    // message need arrive to end the wait.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  EXPECT_EQ(back.load(), 8);
  back_sender.join();
  // The other thread sits in GetMessage; WM_QUIT makes that return 0, so it destroys its window
  // and can be joined.
  PostThreadMessage(GetWindowThreadProcessId(theirs, nullptr), WM_QUIT, 0, 0);
  ui.join();
}

// The display's thread reads the tree under its lock while this thread
// changes it: each window it finds is whole (text and rectangle one of
// those set, never torn), and neither thread waits for good.
TEST_F(WindowTest, TheTreeReadFromAnotherThreadWhileItChangesIsWhole) {
  std::atomic<bool> done{false};
  std::atomic<int> seen{0}, torn{0};
  std::thread reader([&] {
    while (!done) {
      // Held for one whole look and released at the end of each round. The entries found are used
      // only while it lives, and the gaps between rounds let the other thread make its changes.
      auto lock = tv::wm::Lock();
      for (DWORD h : tv::wm::ChildrenOf(nullptr)) {
        auto w = tv::wm::Find(h);
        if (!w || w->cls == nullptr || w->cls->name != "Recorder") continue;
        const LONG width = w->window.right - w->window.left;
        // A text or width outside the values the main thread sets would mean that the entry was
        // read halfway through a change.
        if ((w->text != "" && w->text != "first" && w->text != "second") || (width != 10 && width != 20)) ++torn;
        // The links must agree both ways: a window listed as a child has to name this window as
        // its parent. A listed child that cannot be found is passed over.
        for (DWORD k : w->children)
          if (auto kw = tv::wm::Find(k); kw && kw->parent != h) ++torn;
        ++seen;
      }
    }
  });
  for (int i = 0; i < 300; ++i) {
    HWND top = CreateWindowEx(0, "Recorder", "first", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(top, nullptr);
    HWND child = CreateWindowEx(0, "Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    SetWindowText(top, "second");
    MoveWindow(top, 0, 0, 20, 20, FALSE);
    // On odd rounds the child is destroyed by itself, on even rounds it goes with its parent, so
    // the reader meets both ways of shrinking the tree.
    if (i % 2) DestroyWindow(child);
    DestroyWindow(top);
    if (i % 50 == 0) std::this_thread::yield();
  }
  while (seen == 0) {  // one look at least, whatever the scheduling
    HWND top = CreateWindowEx(0, "Recorder", "first", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    std::this_thread::yield();
    DestroyWindow(top);
  }
  done = true;
  reader.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(seen.load(), 0);
}

std::vector<DWORD> gTicks;
void CALLBACK TimerCallback(HWND, UINT, UINT_PTR, DWORD) { gTicks.push_back(GetTickCount()); }

TEST_F(WindowTest, TimersFireWithIdsAndCallbacks) {
  HWND h = CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SetTimer(h, 9, 20, nullptr), 9u);
  // Without a window the requested id is ignored and a new one returned; that one is needed to
  // stop the timer later.
  const UINT_PTR cb = SetTimer(nullptr, 0, 20, TimerCallback);
  EXPECT_NE(cb, 0u);
  int timers = 0;
  MSG m;
  const DWORD start = GetTickCount();
  // Ends when both timers have fired twice, or after two seconds. Unsigned subtraction keeps the
  // elapsed time right even if the tick count wraps around.
  while ((timers < 2 || gTicks.size() < 2) && GetTickCount() - start < 2000) {
    GetMessage(&m, nullptr, 0, 0);
    if (m.message == WM_TIMER && m.hwnd == h) {
      EXPECT_EQ(m.wParam, 9u);
      ++timers;
    }
    // Dispatching is what calls TimerCallback. The callback timer has no window, so its messages
    // fail the test above and are counted through gTicks instead.
    DispatchMessage(&m);
  }
  EXPECT_GE(timers, 2);
  EXPECT_GE(gTicks.size(), 2u);
  EXPECT_TRUE(KillTimer(h, 9));
  EXPECT_FALSE(KillTimer(h, 9));
  KillTimer(nullptr, cb);
}

TEST_F(WindowTest, CaptureKeepsTheMouseAcrossWindows) {
  HWND a = CreateWindowEx(0, "Recorder", "a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND b = CreateWindowEx(0, "Recorder", "b", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  Pump();
  tv::headless::MoveMouse(50, 50);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  // Capture is set with the button already down over a, as in a drag.
  SetCapture(a);
  EXPECT_EQ(GetCapture(), a);
  Log().clear();
  tv::headless::MoveMouse(250, 50);  // over b, but a holds the capture
  MSG m;
  // The filter takes mouse messages only, so others still waiting cannot get in the way. The
  // message is not dispatched, which keeps it out of the log read further down.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  EXPECT_EQ(m.hwnd, a);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_MOUSEMOVE));
  // Window a starts at screen x 0, so its client x is also 250, well outside its width of 100.
  // Coordinates under capture are not cut off at the window's edge.
  EXPECT_EQ(GET_X_LPARAM(m.lParam), 250);
  SetCapture(b);
  // Giving the capture to another window tells the one that loses it, and nothing else was
  // delivered to a since the log was cleared.
  EXPECT_EQ(MessagesOf(a), std::vector<UINT>{WM_CAPTURECHANGED});
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  tv::headless::MoveMouse(250, 60);
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  // With the capture released the window under the pointer gets the move again: b starts at 200,
  // so screen x 250 becomes 50.
  EXPECT_EQ(GET_X_LPARAM(m.lParam), 50);
}

TEST_F(WindowTest, DoubleClickForDoubleClickClasses) {
  HWND a = CreateWindowEx(0, "Recorder", "a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  Pump();
  Log().clear();
  tv::headless::ClickMouse(10, 10);
  tv::headless::ClickMouse(10, 10);
  Pump();
  std::vector<UINT> buttons;
  for (UINT msg : MessagesOf(a))
    if (msg != WM_MOUSEMOVE) buttons.push_back(msg);
  // The second press arrives as a double click in place of a second WM_LBUTTONDOWN, not in
  // addition to it. Its release is an ordinary one.
  EXPECT_EQ(buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(WindowTest, TypedKeysBecomeCharacters) {
  HWND a = CreateWindowEx(0, "Recorder", "a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  Pump();
  // Typed keys go to the window with the focus, which showing the window gave it.
  EXPECT_EQ(GetFocus(), a);
  std::string typed;
  tv::headless::TypeKeys("Ab å");
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    // Turns key messages into WM_CHAR messages, which a later turn of the loop picks up. Each adds
    // one byte to typed, so the comparison is byte for byte with the same literal.
    TranslateMessage(&m);
    if (m.message == WM_CHAR) typed += static_cast<char>(m.wParam);
    DispatchMessage(&m);
  }
  EXPECT_EQ(typed, "Ab å");
}

// BeginPaint and EndPaint validate the window, so the paint is not repeated. The procedure does
// not log, which is why windows of this class are missing from the lists of painted windows.
LRESULT CALLBACK RedPaintProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{};
    GetClientRect(h, &r);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

TEST_F(WindowTest, WindowWithChildrenSavedAsPng) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RedPaintProc;
  wc.lpszClassName = "Red";
  RegisterClass(&wc);
  // WS_CLIPCHILDREN keeps the parent's background from being drawn over the child.
  HWND top = CreateWindowEx(0, "Recorder", "Bilde", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 120, 90,
                            nullptr, nullptr, nullptr, nullptr);
  CreateWindowEx(0, "Red", "", WS_CHILD | WS_VISIBLE, 10, 10, 30, 20, top, nullptr, nullptr, nullptr);
  Pump();
  const std::string path = tvtest::Folder("png") + "/window.png";
  ASSERT_TRUE(tv::headless::SaveWindowPng(top, path.c_str()));
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 120);
  EXPECT_EQ(cairo_image_surface_get_height(png), 90);
  auto pixel = [&](int x, int y) {
    // A row starts at y times the stride, which may be more than the width times 4. Each pixel is
    // a 32-bit word, stored blue, green, red on a little-endian machine, so the bytes are taken in
    // reverse for RGB.
    const unsigned char* d = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png) + x * 4;
    return RGB(d[2], d[1], d[0]);
  };
  POINT c{0, 0};
  // The window stands at the screen's origin, so screen coordinates are also positions in the
  // image, and c is where the client area begins after frame and caption.
  ClientToScreen(top, &c);
  // The child covers 10 to 40 across and 10 to 30 down in the client area, so (20, 20) lies inside
  // it, while (60, 50) lies outside it but still on the parent.
  EXPECT_EQ(pixel(c.x + 20, c.y + 20), RGB(255, 0, 0));   // the child
  EXPECT_EQ(pixel(c.x + 60, c.y + 50), GetSysColor(COLOR_WINDOW));  // the parent's background
  cairo_surface_destroy(png);
}

// A parent that does not clip its children paints before them, also a
// parent made after the child it took over: the child ends on top.
TEST_F(WindowTest, ParentsPaintBeforeTheirChildren) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RedPaintProc;
  wc.lpszClassName = "Red";
  RegisterClass(&wc);
  HWND top =
      CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 90, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowEx(0, "Red", "", WS_CHILD | WS_VISIBLE, 10, 10, 30, 20, top, nullptr, nullptr, nullptr);
  // Made after the child it will take over, and it covers the child's whole area. Painting by
  // handle order alone would put the child first and the holder's background over it.
  HWND holder = CreateWindowEx(0, "Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 80, top, nullptr, nullptr, nullptr);
  SetParent(child, holder);
  Pump();
  Log().clear();
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  Pump();
  HDC dc = GetDC(child);
  // Red here means that the child painted after the holder; in the opposite order this pixel would
  // have the window colour.
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));
  ReleaseDC(child, dc);
  std::vector<HWND> painted;
  for (const Recorded& r : Log())
    if (r.msg == WM_PAINT) painted.push_back(r.hwnd);
  EXPECT_EQ(painted, (std::vector<HWND>{top, holder}));  // the red child records nothing
}

// A window of no area (a frame's empty dock bar) shows nothing: its frame
// waiting to be painted brings no paint until it is given a size; an
// internal paint still comes.
TEST_F(WindowTest, AWindowOfNoAreaIsPaintedOnlyOnceItHasOne) {
  HWND top =
      CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 90, nullptr, nullptr, nullptr, nullptr);
  // Its height is 0, so it has neither client area nor visible border, although it is marked
  // visible.
  HWND bar = CreateWindowEx(0, "Recorder", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 10, 100, 0, top, nullptr, nullptr,
                            nullptr);
  Pump();
  auto paints = [&] {
    int n = 0;
    for (const Recorded& r : Log()) n += r.hwnd == bar && r.msg == WM_PAINT;
    return n;
  };
  Log().clear();
  RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
  // Asks for the parent's paint at once and not through the queue, so both routes are shown to
  // leave the empty bar alone.
  UpdateWindow(top);
  Pump();
  EXPECT_EQ(paints(), 0);
  // SWP_NOMOVE makes the position arguments void; only the height changes, from 0 to 20. Exactly
  // one paint must follow, not one for the earlier request and another for the new size.
  SetWindowPos(bar, nullptr, 0, 0, 100, 20, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_EQ(paints(), 1);
  SetWindowPos(bar, nullptr, 0, 0, 100, 0, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  Log().clear();
  // An internal paint is asked for without any area to repaint, so having no area does not hold it
  // back.
  RedrawWindow(bar, nullptr, nullptr, RDW_INTERNALPAINT);
  Pump();
  EXPECT_EQ(paints(), 1);
}

// ------------------------------------------------------- a second process

std::string Slurp(const std::string& path) {
  // A file that is missing or cannot be opened gives an empty string. The polling loops below use
  // that to mean "not there yet".
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A class with the default procedure, and a small popup of it.
void RegisterPlainClass(const char* name) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = name;
  ASSERT_NE(RegisterClass(&wc), 0);
}

// With no parent the popup is a top-level window, and it is never shown. It must be listed all the
// same: what is published does not depend on visibility.
HWND MakePopup(const char* className, const char* text) {
  return CreateWindowEx(0, className, text, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// The published list follows the top-level windows, and each change puts a
// whole file in its place: a reader that opened the list reads the list it
// opened, and the folder holds the list and its one spare, nothing more.
TEST(WindowRemote, ThePublishedListIsReplacedWholeAtEachChange) {
  const std::string folder = tv::wm::RuntimeFolder();
  const std::string name = "windows-" + std::to_string(tv::wm::ProcessSlot());
  const std::string list = folder + "/" + name;
  RegisterPlainClass("ListedTarget");
  auto make = [](const char* text) { return MakePopup("ListedTarget", text); };
  HWND first = make("Forste");
  const std::string one = Slurp(list);
  EXPECT_NE(one.find(std::to_string(HandleToDword(first)) + "\tListedTarget\tForste\n"), std::string::npos) << one;
  // Opened before the second window is made and read only afterwards. If the list were rewritten
  // in place, this stream would see the new text instead of the old.
  std::ifstream held(list);
  HWND second = make("Andre");
  const std::string two = Slurp(list);
  EXPECT_NE(two.find("\tForste\n"), std::string::npos) << two;
  EXPECT_NE(two.find("\tAndre\n"), std::string::npos) << two;
  std::stringstream heldText;
  heldText << held.rdbuf();
  EXPECT_EQ(heldText.str(), one);
  DestroyWindow(first);
  const std::string three = Slurp(list);
  EXPECT_EQ(three.find("\tForste\n"), std::string::npos) << three;
  EXPECT_NE(three.find("\tAndre\n"), std::string::npos) << three;
  DestroyWindow(second);
  EXPECT_EQ(Slurp(list).find("ListedTarget"), std::string::npos);
  // This slot's files only: an earlier case of the process may have left
  // the list of the slot it had.
  std::vector<std::string> lists;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    // Matching on the name followed by a dot keeps out longer slot numbers: "windows-12" does not
    // belong to "windows-1".
    if (file == name || file.rfind(name + ".", 0) == 0) lists.push_back(file);
  }
  // Directory entries come in no set order, so they are sorted before they are compared.
  std::sort(lists.begin(), lists.end());
  EXPECT_EQ(lists, (std::vector<std::string>{name, name + ".tmp"}));
  // These tests do not use the fixture, so each drops its own windows and classes.
  tv::wm::ResetWindows();
}

// Each list holds its windows' lines and nothing after them, whether the
// file it was written over held a longer list, a shorter one or none.
TEST(WindowRemote, ThePublishedListHoldsExactlyItsWindows) {
  const std::string list = tv::wm::RuntimeFolder() + "/windows-" + std::to_string(tv::wm::ProcessSlot());
  RegisterPlainClass("ExactTarget");
  std::vector<std::pair<HWND, std::string>> shown;  // the newest first, as listed
  auto expected = [&] {
    std::string text;
    for (const auto& [hwnd, title] : shown) text += std::to_string(HandleToDword(hwnd)) + "\tExactTarget\t" + title + "\n";
    return text;
  };
  // A new window goes on top of the others, so it is put at the front to match the order of the
  // list.
  auto make = [&](const std::string& title) { shown.insert(shown.begin(), {MakePopup("ExactTarget", title.c_str()), title}); };
  auto destroy = [&](size_t at) {
    DestroyWindow(shown[at].first);
    shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(at));
  };
  // Much longer than the one-letter titles, so text left over from a longer list would show after
  // the end of a shorter one.
  const std::string longTitle(300, 'L');
  // The titles run K; long, K; K; long2, K; M, long2, K; M, K; and then none. That is why the
  // second removal takes index 1, where M stands before the long title.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"a short one", [&] { make("K"); }},
      {"a long one", [&] { make(longTitle); }},
      {"the long one gone", [&] { destroy(0); }},
      {"another long one", [&] { make(longTitle + "2"); }},
      {"a short one more", [&] { make("M"); }},
      {"the long one gone again", [&] { destroy(1); }},
      {"all gone", [&] {
         while (!shown.empty()) destroy(0);
       }},
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    step();
    EXPECT_EQ(Slurp(list), expected());
  }
  tv::wm::ResetWindows();
}

// The runtime folder is made when missing and kept to its user alone,
// whatever mode it was found with; a file in its place gives no folder.
TEST(WindowRemote, TheRuntimeFolderIsMadeAndKeptPrivate) {
  const char* given = std::getenv("TOVREN_RUNTIME_DIR");
  // Copied because the text getenv points to may change with the next setenv. After this, given
  // only tells whether the variable was set, so that at the end an unset one is unset again and
  // not left empty.
  const std::string saved = given ? given : "";
  // The process id in the name keeps runs at the same time out of each other's folder.
  const std::string base = std::filesystem::temp_directory_path().string() + "/runtime-folder-test-" +
                           std::to_string(getpid());
  auto modeOf = [](const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
  };
  // Two levels are missing below the temporary folder, so the parents have to be made too.
  const std::string folder = base + "/nested/tovren";
  setenv("TOVREN_RUNTIME_DIR", folder.c_str(), 1);
  EXPECT_EQ(tv::wm::RuntimeFolder(), folder);
  EXPECT_EQ(modeOf(folder), 0700);
  // Two modes that let others in, and one that keeps even the user from writing; all three must
  // end as 0700.
  for (const int found : {0755, 0777, 0500}) {
    ASSERT_EQ(chmod(folder.c_str(), static_cast<mode_t>(found)), 0);
    EXPECT_EQ(tv::wm::RuntimeFolder(), folder) << std::oct << found;
    EXPECT_EQ(modeOf(folder), 0700) << std::oct << found;
  }
  const std::string file = base + "/afile";
  std::ofstream(file) << "x";
  setenv("TOVREN_RUNTIME_DIR", file.c_str(), 1);
  EXPECT_EQ(tv::wm::RuntimeFolder(), "");
  if (given) setenv("TOVREN_RUNTIME_DIR", saved.c_str(), 1);
  else unsetenv("TOVREN_RUNTIME_DIR");
  std::filesystem::remove_all(base);
}

// A reader still holding the spare (the list it opened before the last
// swap) does not keep a window waiting: the list is replaced all the same
// and the reader's file stays as it was.
TEST(WindowRemote, AReaderHoldingTheSpareDoesNotHoldUpAWindow) {
  const std::string list = tv::wm::RuntimeFolder() + "/windows-" + std::to_string(tv::wm::ProcessSlot());
  RegisterPlainClass("SpareTarget");
  auto make = [](const char* text) { return MakePopup("SpareTarget", text); };
  HWND first = make("En");
  // The second change is what makes the spare hold the list with only "En", the one before the
  // last swap.
  HWND second = make("To");
  const int reader = open((list + ".tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(flock(reader, LOCK_SH), 0);
  // The content is kept before the third window is made, so it can be shown that the locked file
  // was not written over.
  const std::string held = Slurp(list + ".tmp");
  // Were the window to wait for the reader, it would wait here for good.
  HWND third = make("Tre");
  const std::string now = Slurp(list);
  // Read while the lock is still held, as later changes may use the file again.
  EXPECT_EQ(Slurp(list + ".tmp"), held);
  flock(reader, LOCK_UN);
  close(reader);
  EXPECT_NE(now.find("\tSpareTarget\tTre\n"), std::string::npos) << now;
  EXPECT_NE(now.find("\tSpareTarget\tTo\n"), std::string::npos) << now;
  EXPECT_EQ(held.find("\tTre\n"), std::string::npos);
  DestroyWindow(third);
  DestroyWindow(second);
  DestroyWindow(first);
  EXPECT_EQ(Slurp(list).find("SpareTarget"), std::string::npos);
  tv::wm::ResetWindows();
}

// Run in the second process only: a window that waits for a registered
// message from the first and writes what it got.
TEST(WindowRemoteHelper, Serve) {
  // The variable is both the switch and the path to write to. In an ordinary run it is not set and
  // the case is skipped.
  const char* out = std::getenv("TOVREN_WM_HELPER");
  if (!out) GTEST_SKIP() << "helper of the cross-process test";
  // The test environment gave this process a runtime folder of its own; the
  // two processes must share the first one's.
  setenv("TOVREN_RUNTIME_DIR", std::getenv("TOVREN_WM_HELPER_RUNTIME"), 1);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "RemoteTarget";
  RegisterClass(&wc);
  HWND h = CreateWindowEx(0, "RemoteTarget", "Mottaker", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const UINT msg = RegisterWindowMessage("TovrenTestMessage");
  {
    // The stream is a temporary, closed and written out at the end of this statement. Renaming
    // afterwards makes the file appear complete, so the polling process never reads half a line.
    std::ofstream(std::string(out) + ".tmp") << HandleToDword(h) << " " << msg << "\n";
    std::rename((std::string(out) + ".tmp").c_str(), out);
  }
  MSG m;
  const DWORD start = GetTickCount();
  // Gives up after ten seconds, so a helper does not stay behind if the other process fails before
  // it posts.
  while (GetTickCount() - start < 10000) {
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT) == WAIT_TIMEOUT) continue;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == msg) {
        std::ofstream(std::string(out) + ".got") << m.wParam << "\n";
        return;
      }
      DispatchMessage(&m);
    }
  }
}

TEST(WindowRemote, PostedMessageReachesAWindowOfAnotherProcess) {
  const std::string folder = tvtest::Folder("remote");
  const std::string out = folder + "/helper.txt";
  char self[4096] = {};
  // readlink adds no terminating null; the zeroed buffer and the byte held back supply it.
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  tv::wm::ProcessSlot();
  tv::wm::StartRemoteListener();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set after the fork, so only the helper sees the variables and this process's own environment
    // stays as it was.
    setenv("TOVREN_WM_HELPER", out.c_str(), 1);
    setenv("TOVREN_WM_HELPER_RUNTIME", tv::wm::RuntimeFolder().c_str(), 1);
    execl(self, self, "--gtest_filter=WindowRemoteHelper.Serve", static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers and stream buffers copied from
    // the parent, which must not run twice.
    _exit(127);
  }
  const DWORD start = GetTickCount();
  while (Slurp(out).empty() && GetTickCount() - start < 10000) Sleep(20);
  std::istringstream fields(Slurp(out));
  DWORD handle = 0;
  UINT theirNumber = 0;
  fields >> handle >> theirNumber;
  // If the helper never wrote its file, nothing is extracted and the handle stays 0, so the test
  // stops here.
  ASSERT_NE(handle, 0u);
  const HWND remote = DwordToHandle<HWND>(handle);
  // The upper 16 bits of a handle tell the process slot, so a window of the other process must
  // differ from this one's slot there.
  EXPECT_NE(handle >> 16, static_cast<DWORD>(tv::wm::ProcessSlot()));
  // Both processes registered the message by name alone and must have been given the same number,
  // or the post below would mean nothing to the helper.
  EXPECT_EQ(RegisterWindowMessage("TovrenTestMessage"), theirNumber);
  EXPECT_EQ(FindWindow("RemoteTarget", "Mottaker"), remote);
  EXPECT_TRUE(PostMessage(remote, theirNumber, 4242, 0));
  int status = 0;
  // The helper writes its answer just before it ends, so waiting for it means that the file is
  // complete when it is read.
  waitpid(child, &status, 0);
  EXPECT_EQ(Slurp(out + ".got"), "4242\n");
  tv::wm::ResetWindows();
}

// Run in the second process only: a window published, then the end as a
// program ends, without taking it down, once the first says so.
TEST(WindowRemoteHelper, ServeThenEnd) {
  const char* out = std::getenv("TOVREN_WM_ENDING_HELPER");
  if (!out) GTEST_SKIP() << "helper of the ended-process test";
  setenv("TOVREN_RUNTIME_DIR", std::getenv("TOVREN_WM_HELPER_RUNTIME"), 1);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "EndingTarget";
  RegisterClass(&wc);
  HWND h = CreateWindowEx(0, "EndingTarget", "Ferdig", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  {
    std::ofstream(std::string(out) + ".tmp") << HandleToDword(h) << "\n";
    std::rename((std::string(out) + ".tmp").c_str(), out);
  }
  const DWORD start = GetTickCount();
  while (Slurp(std::string(out) + ".end").empty() && GetTickCount() - start < 10000) Sleep(10);
  // Skips destructors and exit handlers, so the published list stays on disk as if the window were
  // still there.
  std::_Exit(0);
}

// A process that has ended but was not waited for yet (a zombie) holds no
// window: a caller looking for a running planner must not find one.
TEST(WindowRemote, AnEndedProcessNotYetWaitedForHasNoWindows) {
  const std::string folder = tvtest::Folder("ending");
  const std::string out = folder + "/helper.txt";
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  tv::wm::ProcessSlot();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("TOVREN_WM_ENDING_HELPER", out.c_str(), 1);
    setenv("TOVREN_WM_HELPER_RUNTIME", tv::wm::RuntimeFolder().c_str(), 1);
    execl(self, self, "--gtest_filter=WindowRemoteHelper.ServeThenEnd", static_cast<char*>(nullptr));
    _exit(127);
  }
  DWORD start = GetTickCount();
  while (Slurp(out).empty() && GetTickCount() - start < 10000) Sleep(20);
  ASSERT_FALSE(Slurp(out).empty());
  // Checked while the helper is alive, so that the later null result comes from its end and not
  // from a window that was never found.
  EXPECT_NE(FindWindow("EndingTarget", "Ferdig"), nullptr);  // it runs
  std::ofstream(out + ".end") << "end\n";
  // Ended, not waited for: its state is "Z".
  const std::string stat = "/proc/" + std::to_string(child) + "/stat";
  start = GetTickCount();
  while (GetTickCount() - start < 10000) {
    const std::string text = Slurp(stat);
    // The program name stands in parentheses and may itself contain spaces or a closing one, so
    // the last is searched for. In "12 (a) b) Z 1" the state is two characters after it.
    const size_t close = text.rfind(')');
    if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z') break;
    Sleep(10);
  }
  const std::string text = Slurp(stat);
  ASSERT_EQ(text[text.rfind(')') + 2], 'Z') << text;
  // The list is still on disk and the process id still exists, so neither can be enough to count
  // the window as present.
  EXPECT_EQ(FindWindow("EndingTarget", "Ferdig"), nullptr);
  int status = 0;
  // Waited for only now: collecting the process earlier would remove the very state being tested.
  // A clean exit status also shows that the helper reached its end.
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

}  // namespace window_message_test
