// The clipboard's owner in another process: it renders a promise when this
// process asks (once: the rendering stays on the clipboard), renders what it
// still promises before its window goes (WM_RENDERALLFORMATS), hears when
// another process empties the clipboard, and a broadcast notice never
// waits for a program that does not pump.
#include <gtest/gtest.h>
#include <windows.h>

#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"
#include "win32/ByteIO.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using tvtest::Slurp;

// Private format numbers, from the range 0x200 to 0x2FF, so both processes can use them without
// registering a name. OwnerProc supplies data for the first two and has no branch that sets the
// third.
constexpr UINT kRenderedOnRequest = 0x260;
constexpr UINT kRenderedAtTheEnd = 0x261;
constexpr UINT kNeverRendered = 0x262;

// RegisterWindowMessage gives the same number for the same string in each process, so both sides
// build their own copy and still agree.
struct Messages {
  UINT destroy = RegisterWindowMessage("TovrenClipOwnerDestroy");
  UINT bye = RegisterWindowMessage("TovrenClipOwnerBye");
  UINT hello = RegisterWindowMessage("TovrenNotifyHello");
};

// The marker text keeps a handle without readable bytes apart from an empty block, which gives an
// empty string.
std::string Text(HANDLE h) {
  auto bytes = tv::GlobalBlockBytes(h);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<no block>");
}

HGLOBAL Block(const std::string& s) { return tv::GlobalBlockFromBytes(std::vector<BYTE>(s.begin(), s.end())); }

// The window is a top-level one that is never shown; HWND_BROADCAST reaches such windows too.
// Registering a class name twice fails and keeps the first procedure, so give each procedure its
// own name.
HWND MakeWindow(const char* className, WNDPROC proc) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClass(&wc);
  return CreateWindowEx(0, className, className, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// The handle travels as decimal text. Text that is not a number parses as 0 and so becomes a null
// handle, which the callers assert against.
HWND HelperWindow(const std::string& out) {
  const std::string said = tvtest::AwaitSecondProcess(out);
  return DwordToHandle<HWND>(static_cast<DWORD>(std::strtoul(said.c_str(), nullptr, 10)));
}

// Pumps until `done` or five seconds have passed.
template <typename Done>
void PumpUntil(Done done) {
  // The unsigned difference stays right when the tick count wraps. Running out of time is not
  // reported, so callers must check the outcome themselves.
  const DWORD start = GetTickCount();
  while (!done() && GetTickCount() - start < 5000) {
    // The 20 ms limit lets `done` be asked again even when no message arrives, as when another
    // thread sets the flag.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
}

// ---- The owner's side (second process) ----

const char* gOut = nullptr;
int gRenders = 0;
bool gQuit = false;

// Needs gOut set. The temporary stream closes at the end of the statement, so the first process
// can read the line while the helper still runs. Appending makes a repeated event show up as a
// second line.
void Note(const std::string& suffix, const std::string& line) {
  std::ofstream(std::string(gOut) + suffix, std::ios::app) << line << "\n";
}

LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  static const Messages msgs;
  switch (m) {
    case WM_RENDERFORMAT:
      // The process asking already holds the clipboard open, so the owner sets the data without
      // opening it. The counter is part of the text: a second request would yield "rendered 2".
      if (w == kRenderedOnRequest) SetClipboardData(kRenderedOnRequest, Block("rendered " + std::to_string(++gRenders)));
      return 0;
    case WM_RENDERALLFORMATS:
      // As the original asks: open, check it is still ours, set, close.
      if (OpenClipboard(h)) {
        // Another process may have emptied the clipboard before this one got it open; without the
        // check, the data would land among the new owner's formats.
        if (GetClipboardOwner() == h) SetClipboardData(kRenderedAtTheEnd, Block("at the end"));
        CloseClipboard();
      }
      Note(".all", "all");
      return 0;
    case WM_DESTROYCLIPBOARD:
      Note(".destroyed", "destroyed");
      return 0;
    default: break;
  }
  // Registered numbers are known only at run time, so they cannot be case labels. DestroyWindow
  // sends WM_RENDERALLFORMATS before it returns, so the rendering is over when gQuit is set.
  if (m == msgs.destroy) {
    DestroyWindow(h);
    gQuit = true;
  }
  if (m == msgs.bye) gQuit = true;
  return DefWindowProc(h, m, w, l);
}

// Run in the second process only: the owner of three promises.
TEST(ClipboardOwnerHelper, Promise) {
  gOut = tvtest::HelperOut();
  if (!gOut) GTEST_SKIP() << "helper of the cross-process clipboard tests";
  HWND h = MakeWindow("ClipPromiser", OwnerProc);
  ASSERT_TRUE(OpenClipboard(h));
  ASSERT_TRUE(EmptyClipboard());
  // A null handle is a promise to render later. The call returns null for it even on success, so
  // there is no result to assert.
  for (UINT f : {kRenderedOnRequest, kRenderedAtTheEnd, kNeverRendered}) SetClipboardData(f, nullptr);
  ASSERT_TRUE(CloseClipboard());
  // Told only after closing, so the first process finds all three promises in place and the
  // clipboard free to open.
  tvtest::TellFirstProcess(gOut, std::to_string(HandleToDword(h)));
  PumpUntil([] { return gQuit; });
  // Written after the pump ends, so the first process must await the helper's exit before reading
  // it.
  Note(".renders", std::to_string(gRenders));
}

LRESULT CALLBACK HelloProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  static const Messages msgs;
  if (m == msgs.hello) {
    Note(".hello", std::to_string(w));
    gQuit = true;
  }
  return DefWindowProc(h, m, w, l);
}

// Run in the second process only: a window that does not pump for a while.
TEST(ClipboardOwnerHelper, HangThenPump) {
  gOut = tvtest::HelperOut();
  if (!gOut) GTEST_SKIP() << "helper of the cross-process clipboard tests";
  HWND h = MakeWindow("NotifyHanger", HelloProc);
  tvtest::TellFirstProcess(gOut, std::to_string(HandleToDword(h)));
  // Three times the 500 ms the sender is allowed, so a broadcast that waited for this window would
  // exceed the limit.
  Sleep(1500);
  PumpUntil([] { return gQuit; });
}

// ---- The tests ----

class ClipboardOwnerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // A failed ASSERT can leave a test with the clipboard still open; otherwise this call just
    // fails.
    CloseClipboard();
    tv::ResetClipboard();
    tv::ResetWindowManager();
  }
  std::string ReadFormat(UINT format) {
    if (!OpenClipboard(nullptr)) return "<not opened>";
    // The text is copied out before closing, because the handle belongs to the clipboard and must
    // not be used afterwards.
    const std::string text = Text(GetClipboardData(format));
    CloseClipboard();
    return text;
  }
};

TEST_F(ClipboardOwnerTest, AnOwnerInAnotherProcessRendersOnceAndRendersItsPromisesBeforeItsWindowGoes) {
  const std::string out = tvtest::Folder("promise") + "/helper.txt";
  const Messages msgs;
  const pid_t child = tvtest::StartSecondProcess("ClipboardOwnerHelper.Promise", out);
  ASSERT_GT(child, 0);
  const HWND owner = HelperWindow(out);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(GetClipboardOwner(), owner);

  EXPECT_EQ(ReadFormat(kRenderedOnRequest), "rendered 1");
  EXPECT_EQ(ReadFormat(kRenderedOnRequest), "rendered 1");  // the rendering stays; no second request

  // Posted because only the thread that created a window can destroy it.
  ASSERT_TRUE(PostMessage(owner, msgs.destroy, 0, 0));
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  EXPECT_EQ(Slurp(out + ".all"), "all\n");
  // Only WM_RENDERFORMAT raises the count, so the rendering at the end leaves it at 1.
  EXPECT_EQ(Slurp(out + ".renders"), "1\n");
  // What it rendered outlives it; what it left unrendered is gone.
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  EXPECT_EQ(ReadFormat(kRenderedAtTheEnd), "at the end");
  EXPECT_EQ(ReadFormat(kRenderedOnRequest), "rendered 1");
  EXPECT_FALSE(IsClipboardFormatAvailable(kNeverRendered));
}

TEST_F(ClipboardOwnerTest, EmptyingTellsAnOwnerInAnotherProcessWithoutWaitingForIt) {
  const std::string out = tvtest::Folder("destroyed") + "/helper.txt";
  const Messages msgs;
  HWND mine = MakeWindow("ClipTaker", DefWindowProc);
  const pid_t child = tvtest::StartSecondProcess("ClipboardOwnerHelper.Promise", out);
  ASSERT_GT(child, 0);
  const HWND owner = HelperWindow(out);
  ASSERT_NE(owner, nullptr);

  ASSERT_TRUE(OpenClipboard(mine));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_NE(SetClipboardData(CF_TEXT, Block("mine")), nullptr);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardOwner(), mine);
  // EmptyClipboard may return before the owner has handled its notice, so the file is polled, for
  // about five seconds at most (500 times 10 ms).
  for (int i = 0; i < 500 && Slurp(out + ".destroyed").empty(); ++i) Sleep(10);
  EXPECT_EQ(Slurp(out + ".destroyed"), "destroyed\n");
  EXPECT_FALSE(IsClipboardFormatAvailable(kRenderedOnRequest));

  ASSERT_TRUE(PostMessage(owner, msgs.bye, 0, 0));
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  EXPECT_EQ(Slurp(out + ".renders"), "0\n");
}

TEST_F(ClipboardOwnerTest, ABroadcastNoticeDoesNotWaitForWindowsThatDoNotPump) {
  const std::string out = tvtest::Folder("notify") + "/helper.txt";
  const Messages msgs;
  const pid_t child = tvtest::StartSecondProcess("ClipboardOwnerHelper.HangThenPump", out);
  ASSERT_GT(child, 0);
  ASSERT_NE(HelperWindow(out), nullptr);

  // A thread of this process with a window that does not pump at first.
  std::atomic<bool> made{false}, heard{false};
  std::thread hung([&] {
    // A window procedure must be a lambda without captures; a static local can be used in it
    // without one.
    static std::atomic<bool>* heardHere = nullptr;
    heardHere = &heard;
    HWND h = MakeWindow("LocalHanger", [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == Messages().hello && w == 42) *heardHere = true;
      return DefWindowProc(h, m, w, l);
    });
    made = h != nullptr;
    // The window exists but its thread sleeps while the broadcast goes out; the notice stays
    // queued until PumpUntil fetches it.
    Sleep(1000);
    PumpUntil([&] { return heard.load(); });
    DestroyWindow(h);
  });
  while (!made) Sleep(5);

  const DWORD before = GetTickCount();
  EXPECT_TRUE(SendNotifyMessage(HWND_BROADCAST, msgs.hello, 42, 0));
  EXPECT_LT(GetTickCount() - before, 500u);

  hung.join();
  EXPECT_TRUE(heard);
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  EXPECT_EQ(Slurp(out + ".hello"), "42\n");
}

}  // namespace
