// The window manager tried as a new user of the API would, each behaviour
// as an expected message sequence: moving and sizing, destroying a visible
// window, capture per thread, posts to handles that name no window, show
// and foreground requests to another process's window, and synthesised
// input.
#include <gtest/gtest.h>
#include <windows.h>

#include <cairo.h>

#include "display/Display.h"
#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"

#include <atomic>
#include <cstdint>
#include <utility>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// One message as the window procedure received it. The handle is only compared, so entries stay
// usable after their window is destroyed.
struct Recorded {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
// One log for each thread, so no lock is needed. What a window on a second thread receives never
// appears in the log of the test's main thread.
thread_local std::vector<Recorded> tLog;

// Chooses what enters the log. The tests compare whole sequences, so letting another message
// through here can change the expected lists of several tests.
bool Interesting(UINT m) {
  switch (m) {
    case WM_SIZE: case WM_MOVE: case WM_SHOWWINDOW: case WM_WINDOWPOSCHANGING: case WM_WINDOWPOSCHANGED:
    case WM_DESTROY: case WM_NCDESTROY: case WM_CAPTURECHANGED: case WM_MOUSEMOVE: case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_MOUSEWHEEL: case WM_ACTIVATE:
      return true;
  }
  // Identifiers from RegisterWindowMessage start at 0xC000, so the probe and report messages of
  // the tests below are logged too.
  return m >= 0xC000;
}

LRESULT CALLBACK RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Logged before the default handling, so a message that DefWindowProc sends in turn comes after
  // the one that caused it.
  if (Interesting(m)) tLog.push_back({h, m, w, l});
  return DefWindowProc(h, m, w, l);
}

// The class must exist before MakeWindow is called. The fixture sees to this for its tests; the
// helper process has no fixture and calls it directly.
void RegisterRecorder() {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "FidelityRecorder";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClass(&wc);
}

HWND MakeWindow(DWORD style, int x = 10, int y = 10, int cx = 200, int cy = 100) {
  return CreateWindowEx(0, "FidelityRecorder", "w", style, x, y, cx, cy, nullptr, nullptr, nullptr, nullptr);
}

// Keeps the order of arrival, which is what the sequence tests compare.
std::vector<UINT> MessagesOf(HWND h) {
  std::vector<UINT> out;
  for (auto& r : tLog)
    if (r.hwnd == h) out.push_back(r.msg);
  return out;
}

// Empties this thread's queue without waiting. TranslateMessage is what turns a key press into
// WM_CHAR, so the keyboard test depends on it.
void PumpPending() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

class WindowFidelity : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log outlives a single test, so entries of the previous one would otherwise be counted
    // here.
    tLog.clear();
    RegisterRecorder();
  }
  // Several tests leave their windows open and count on this reset to separate them from the next
  // test.
  void TearDown() override { tv::ResetWindowManager(); }
};

TEST_F(WindowFidelity, PositionChangesSendMoveBeforeSize) {
  struct Case {
    const char* what;
    int x, y, cx, cy;
    UINT flags;
    std::vector<UINT> expected;
  };
  // The cases share one window and build on each other, so their order matters. It ends the first
  // at (20, 30) with 300 by 150, moves to (40, 50), then shrinks to 250 by 120. The last case
  // repeats exactly that position and size, so neither WM_MOVE nor WM_SIZE may follow.
  const std::vector<Case> cases = {
      {"move and size", 20, 30, 300, 150, SWP_NOZORDER | SWP_NOACTIVATE,
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
      {"move only", 40, 50, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE,
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
      {"size only", 0, 0, 250, 120, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE,
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE}},
      {"nothing changes", 40, 50, 250, 120, SWP_NOZORDER | SWP_NOACTIVATE,
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
  };
  tLog.clear();
  HWND h = MakeWindow(WS_POPUP);
  // Creation keeps WM_SIZE first.
  EXPECT_EQ(MessagesOf(h), (std::vector<UINT>{WM_SIZE, WM_MOVE}));
  for (const auto& c : cases) {
    tLog.clear();
    ASSERT_TRUE(SetWindowPos(h, nullptr, c.x, c.y, c.cx, c.cy, c.flags));
    EXPECT_EQ(MessagesOf(h), c.expected) << c.what;
  }
  tLog.clear();
  MoveWindow(h, 1, 2, 30, 40, TRUE);
  // Stops the test unless there are four entries, since the next lines index the log: 2 is WM_MOVE
  // and 3 is WM_SIZE.
  ASSERT_EQ(MessagesOf(h).size(), 4u);
  EXPECT_EQ(tLog[2].lp, MAKELPARAM(1, 2));
  EXPECT_EQ(tLog[3].lp, MAKELPARAM(30, 40));
}

// The pixels of a top-level window's image, as a count of those that are
// `colour`, and of all.
std::pair<int, int> CountImage(HWND h, std::uint32_t colour) {
  cairo_surface_t* image = tv::WindowBackingImage(h, nullptr);
  // A window without an image gives no pixels at all, which no expected pair in these tests
  // matches.
  if (!image) return {0, 0};
  // Drawing still pending in cairo must reach memory before the pixels are read directly.
  cairo_surface_flush(image);
  const int w = cairo_image_surface_get_width(image), hh = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  int n = 0;
  // Rows are found through the stride, which may be larger than the width times four. The mask
  // drops the top byte, so only the colour is compared.
  for (int y = 0; y < hh; ++y)
    for (int x = 0; x < w; ++x) n += (reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF) == colour;
  return {n, w * hh};
}

void PaintBlack(HWND h) {
  HDC dc = GetWindowDC(h);
  RECT r{};
  // The rectangle is in screen coordinates while the window DC starts at the window's own corner,
  // hence the differences used as width and height.
  GetWindowRect(h, &r);
  PatBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, BLACKNESS);
  ReleaseDC(h, dc);
}

// A window's image starts white, even where a window of the same size was
// painted and went away; a window made larger keeps what it showed.
// A shown window of a class without a background brush: nothing but the
// test paints it.
HWND MakeBareWindow(int cx, int cy) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "FidelityBare";
  RegisterClass(&wc);
  return CreateWindowEx(0, "FidelityBare", "b", WS_POPUP | WS_VISIBLE, 10, 10, cx, cy, nullptr, nullptr, nullptr,
                        nullptr);
}

TEST_F(WindowFidelity, ANewWindowsImageStartsWhiteAndAResizedOneKeepsItsPicture) {
  // Each round leaves a black window of the same size behind, so from the second round on a reused
  // image would show up as pixels that are not white.
  for (int round = 0; round < 3; ++round) {
    HWND h = MakeBareWindow(200, 100);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(CountImage(h, 0xFFFFFF), std::make_pair(200 * 100, 200 * 100)) << "round " << round;
    PaintBlack(h);
    EXPECT_EQ(CountImage(h, 0).first, 200 * 100);
    DestroyWindow(h);
  }
  // Small, and large enough that the black waits in the image until read.
  for (const SIZE size : {SIZE{200, 100}, SIZE{500, 300}}) {
    const int cx = size.cx, cy = size.cy;
    HWND h = MakeBareWindow(cx, cy);
    PaintBlack(h);
    ASSERT_TRUE(SetWindowPos(h, nullptr, 0, 0, cx + 100, cy + 50, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE));
    // For 200 by 100 grown to 300 by 150, 20000 of 45000 pixels stay black and the other 25000
    // must be white.
    EXPECT_EQ(CountImage(h, 0), std::make_pair(cx * cy, (cx + 100) * (cy + 50))) << cx;
    EXPECT_EQ(CountImage(h, 0xFFFFFF).first, (cx + 100) * (cy + 50) - cx * cy) << cx;
    DestroyWindow(h);
  }
}

// A window made larger before anything drew on it is white all over, even
// where its image was a painted window's that went away; one made smaller
// and larger again keeps what fitted the smaller size.
TEST_F(WindowFidelity, AWindowResizedBeforeItIsDrawnOnIsWhiteAllOver) {
  // Painted and destroyed first, so that the next window of the same size could be given its
  // image.
  HWND painted = MakeBareWindow(200, 100);
  PaintBlack(painted);
  DestroyWindow(painted);
  HWND h = MakeBareWindow(200, 100);
  ASSERT_TRUE(SetWindowPos(h, nullptr, 0, 0, 300, 150, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE));
  EXPECT_EQ(CountImage(h, 0xFFFFFF), std::make_pair(300 * 150, 300 * 150));
  PaintBlack(h);
  // Shrinking gives up what lies outside 100 by 50. After growing again only those 5000 pixels are
  // black, although all 45000 were before.
  ASSERT_TRUE(SetWindowPos(h, nullptr, 0, 0, 100, 50, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE));
  ASSERT_TRUE(SetWindowPos(h, nullptr, 0, 0, 300, 150, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE));
  EXPECT_EQ(CountImage(h, 0), std::make_pair(100 * 50, 300 * 150));
  DestroyWindow(h);
}

TEST_F(WindowFidelity, AVisibleWindowIsHiddenBeforeItIsDestroyed) {
  struct Case {
    DWORD style;
    std::vector<UINT> expected;
  };
  const std::vector<Case> cases = {
      {WS_POPUP | WS_VISIBLE,
       {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_DESTROY, WM_NCDESTROY}},
      {WS_POPUP, {WM_DESTROY, WM_NCDESTROY}},
  };
  for (const auto& c : cases) {
    HWND h = MakeWindow(c.style);
    std::vector<UINT> got;
    // Cleared after creation, so that only the messages of the destruction are compared.
    tLog.clear();
    ASSERT_TRUE(DestroyWindow(h));
    // Activation depends on which window is active and is not part of the order tested, so it is
    // left out.
    for (UINT m : MessagesOf(h))
      if (m != WM_ACTIVATE) got.push_back(m);
    EXPECT_EQ(got, c.expected) << std::hex << c.style;
    if (c.style & WS_VISIBLE) {
      // The sequence opens with WM_SHOWWINDOW, whose wParam is FALSE when the window is being
      // hidden.
      EXPECT_EQ(tLog.front().wp, static_cast<WPARAM>(FALSE));
    }
  }
}

TEST_F(WindowFidelity, EachThreadHasItsOwnCapture) {
  HWND mine = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  // SetCapture returns the previous holder, and this thread had none.
  EXPECT_EQ(SetCapture(mine), nullptr);
  auto captureChanges = [&] {
    int n = 0;
    for (UINT m : MessagesOf(mine)) n += m == WM_CAPTURECHANGED;
    return n;
  };
  // Keeps the two threads in turn: 1 means the other thread holds its capture, 2 that this thread
  // has checked its own, 3 that the other has released. The handles below are plain variables;
  // they can be read here because each is written before the step that announces it.
  std::atomic<int> step{0};
  HWND theirs = nullptr, seenThere = nullptr, afterRelease = nullptr;
  std::thread other([&] {
    theirs = MakeWindow(WS_POPUP, 200, 0, 100, 100);
    seenThere = GetCapture();  // nothing of this thread yet
    SetCapture(theirs);
    step = 1;
    while (step != 2) Sleep(1);
    // Read before the release in spite of the variable's name: it shows that the capture survived
    // the checks made on the first thread.
    afterRelease = GetCapture();
    ReleaseCapture();
    DestroyWindow(theirs);
    step = 3;
  });
  while (step != 1) Sleep(1);
  EXPECT_EQ(seenThere, nullptr);
  EXPECT_EQ(GetCapture(), mine);  // the other thread took nothing from us
  // A capture message posted to the queue would be logged only once dispatched, so the queue is
  // emptied before counting.
  PumpPending();
  EXPECT_EQ(captureChanges(), 0);
  step = 2;
  while (step != 3) Sleep(1);
  other.join();
  EXPECT_EQ(afterRelease, theirs);
  EXPECT_EQ(GetCapture(), mine);
  PumpPending();
  EXPECT_EQ(captureChanges(), 0);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  // Only the thread's own release tells the window that it lost the capture, and it does so once.
  EXPECT_EQ(captureChanges(), 1);
}

TEST_F(WindowFidelity, PostToAHandleThatNamesNoWindowFails) {
  HWND top = MakeWindow(WS_POPUP);
  HWND gone = MakeWindow(WS_POPUP);
  DestroyWindow(gone);
  const UINT probe = RegisterWindowMessage("TovrenFidelityProbe");
  // The upper 16 bits of a handle name the slot of the process and the lower 16 the window within
  // it. A live window is used to learn this process's slot.
  const DWORD slot = static_cast<DWORD>(HandleToDword(top) >> 16);
  // The last two handles end in 0xFFFF, the value of HWND_BROADCAST. Cut down to 16 bits they
  // would pass for a broadcast, so the whole handle must be compared.
  const std::vector<HWND> handles = {
      gone,
      DwordToHandle<HWND>((slot << 16) | 0xFFFE),  // this process, never made
      DwordToHandle<HWND>(0x7FF00001),             // a slot no process holds
      DwordToHandle<HWND>(0x0001FFFF),
      reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)),
  };
  for (HWND h : handles) {
    SetLastError(0);
    EXPECT_FALSE(PostMessage(h, probe, 1, 2)) << HandleToDword(h);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << HandleToDword(h);
  }
  tLog.clear();
  // A broadcast would have reached the live window, and its log would show the probe since
  // registered messages are recorded.
  PumpPending();
  EXPECT_TRUE(MessagesOf(top).empty());  // nothing went out as a broadcast
}

// The getters of a window on a live window, the desktop and handles that
// name no window: what they answer and the error they leave.
TEST_F(WindowFidelity, GettersOnLiveDesktopAndGoneWindows) {
  HWND live = MakeWindow(WS_POPUP, 10, 20, 130, 70);
  SetWindowLongPtr(live, GWLP_USERDATA, 1234);
  HWND gone = MakeWindow(WS_POPUP);
  DestroyWindow(gone);
  // The desktop is the mixed case: it is no window to IsWindow and has no user data, yet it has a
  // client rectangle.
  const struct {
    HWND h;
    bool window;
    LONG_PTR userData;
    bool rect;
    DWORD error;  // of GetWindowLongPtr
  } cases[] = {
      {live, true, 1234, true, 0},
      {GetDesktopWindow(), false, 0, true, ERROR_INVALID_WINDOW_HANDLE},
      {gone, false, 0, false, ERROR_INVALID_WINDOW_HANDLE},
      {nullptr, false, 0, false, ERROR_INVALID_WINDOW_HANDLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(HandleToDword(c.h));
    // An arbitrary marker, which would be lost if IsWindow set or cleared the error.
    SetLastError(77);
    EXPECT_EQ(IsWindow(c.h) != FALSE, c.window);
    EXPECT_EQ(GetLastError(), 77u);  // IsWindow leaves the error alone
    // 0 is also a valid stored value, so only the last error tells it from a failure, and it must
    // be cleared first.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtr(c.h, GWLP_USERDATA), c.userData);
    EXPECT_EQ(GetLastError(), c.error);
    RECT r{-1, -1, -1, -1};
    SetLastError(0);
    EXPECT_EQ(GetClientRect(c.h, &r) != FALSE, c.rect);
    if (!c.rect) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    }
  }
  RECT r{};
  ASSERT_TRUE(GetClientRect(live, &r));
  EXPECT_EQ(r.right - r.left, 130);  // a popup without border: all client
  EXPECT_EQ(r.bottom - r.top, 70);
  ASSERT_TRUE(GetClientRect(GetDesktopWindow(), &r));
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_FALSE(GetClientRect(live, nullptr));
  // No extra bytes were asked for when the class was registered, so this offset is out of range.
  // The handle is valid, hence a different error from the one above.
  EXPECT_EQ(GetWindowLongPtr(live, 4096), 0);  // past the window's extra bytes
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

TEST_F(WindowFidelity, SynthesisedMouseMovesRelativeAndAbsolute) {
  // A popup at the screen's origin, so the client coordinates in the messages equal the screen
  // coordinates of the cursor.
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  PumpPending();
  SetCursorPos(50, 50);
  tLog.clear();
  // The parameter is unsigned, so -5 travels as its two's complement and must be read back as
  // signed: (50, 50) becomes (60, 45).
  mouse_event(MOUSEEVENTF_MOVE, 10, static_cast<DWORD>(-5), 0, 0);
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 60);
  EXPECT_EQ(p.y, 45);
  PumpPending();
  INPUT clicks[3]{};
  clicks[0].type = INPUT_MOUSE;
  // One event that both moves and presses gives two messages: first the move to (40, 60), then the
  // button at the new place.
  clicks[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN;
  clicks[0].mi.dx = -20;
  clicks[0].mi.dy = 15;
  clicks[1].type = INPUT_MOUSE;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  clicks[2].type = INPUT_MOUSE;
  clicks[2].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  // Absolute coordinates divide the screen into 65536 steps. The division here rounds down, so on
  // a screen 1920 wide 100 becomes 3413, which is 99.99 on the way back and must still end up as
  // 100.
  clicks[2].mi.dx = 100 * 65536 / GetSystemMetrics(SM_CXSCREEN);
  clicks[2].mi.dy = 200 * 65536 / GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(SendInput(3, clicks, sizeof(INPUT)), 3u);
  PumpPending();
  std::vector<std::tuple<UINT, int, int>> got;
  for (auto& r : tLog)
    if (r.hwnd == h) got.emplace_back(r.msg, GET_X_LPARAM(r.lp), GET_Y_LPARAM(r.lp));
  const std::vector<std::tuple<UINT, int, int>> expected = {
      {WM_MOUSEMOVE, 60, 45}, {WM_MOUSEMOVE, 40, 60}, {WM_LBUTTONDOWN, 40, 60}, {WM_LBUTTONUP, 40, 60},
      {WM_MOUSEMOVE, 100, 200}};
  std::vector<std::tuple<UINT, int, int>> mouse;
  for (auto& g : got)
    if (std::get<0>(g) != WM_ACTIVATE) mouse.push_back(g);
  EXPECT_EQ(mouse, expected);
  // The size tells the call which layout the caller uses. A wrong one inserts nothing and returns
  // 0.
  EXPECT_EQ(SendInput(1, clicks, sizeof(INPUT) - 1), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(WindowFidelity, SynthesisedKeysTypeCharacters) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE);
  // Keyboard messages go to the window with the focus, not to the one under the cursor.
  SetFocus(h);
  PumpPending();
  tLog.clear();
  keybd_event('B', 0, 0, 0);
  keybd_event('B', 0, KEYEVENTF_KEYUP, 0);
  INPUT ch[2]{};
  ch[0].type = ch[1].type = INPUT_KEYBOARD;
  // The cast through unsigned char keeps the value at 0xE6; a signed char would be extended to
  // 0xFFE6.
  ch[0].ki.wScan = ch[1].ki.wScan = static_cast<unsigned char>('\xE6');  // æ
  ch[0].ki.dwFlags = KEYEVENTF_UNICODE;
  ch[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
  EXPECT_EQ(SendInput(2, ch, sizeof(INPUT)), 2u);
  PumpPending();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (auto& r : tLog)
    if (r.hwnd == h) got.emplace_back(r.msg, r.wp);
  // The key 'B' gives a small 'b' because Shift is not held. A character sent by KEYEVENTF_UNICODE
  // has no key of its own, so its key messages carry 0xE7, VK_PACKET, and only WM_CHAR holds the
  // character.
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_KEYDOWN, 'B'}, {WM_CHAR, 'b'}, {WM_KEYUP, 'B'}, {WM_KEYDOWN, 0xE7}, {WM_CHAR, 0xE6}, {WM_KEYUP, 0xE7}};
  EXPECT_EQ(got, expected);
}

// ------------------------------------------------------- a second process

// Run in the second process only: a hidden window that reports what the
// first process did to it.
TEST(WindowFidelityHelper, Target) {
  const char* out = tvtest::HelperOut();
  // In an ordinary run no path is given, so the test is skipped instead of waiting for a first
  // process.
  if (!out) GTEST_SKIP() << "helper of the cross-process tests";
  RegisterRecorder();
  // Created without WS_VISIBLE, so that the first process is the one that shows it.
  HWND h = MakeWindow(WS_OVERLAPPEDWINDOW);
  const UINT report = RegisterWindowMessage("TovrenFidelityReport");
  // Told only once the window exists, because the first process uses the handle as soon as it
  // arrives.
  tvtest::TellFirstProcess(out, std::to_string(HandleToDword(h)));
  const DWORD start = GetTickCount();
  // Gives up after ten seconds, so that the helper does not stay behind when no request comes.
  while (GetTickCount() - start < 10000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    // The report message is the signal to answer. By then the earlier requests have left their
    // trace in the window's state and in the log.
    for (auto& r : tLog) {
      if (r.msg != report) continue;
      std::ostringstream said;
      said << (IsWindowVisible(h) ? "visible" : "hidden") << (GetForegroundWindow() == h ? " foreground" : "");
      // Adds one entry for each WM_SHOWWINDOW, so a second notification would make the text differ
      // from the expected one.
      for (auto& s : tLog)
        if (s.msg == WM_SHOWWINDOW) said << " show=" << s.wp;
      tvtest::TellFirstProcess(std::string(out) + ".report", said.str());
      return;
    }
  }
}

TEST(WindowFidelityRemote, ShowAndForegroundReachAnotherProcesssWindow) {
  const std::string out = tvtest::Folder("remote") + "/helper.txt";
  const pid_t child = tvtest::StartSecondProcess("WindowFidelityHelper.Target", out);
  ASSERT_GT(child, 0);
  const std::string said = tvtest::AwaitSecondProcess(out);
  // Text that is no number becomes 0 and thus a null handle, which the next check catches.
  const HWND remote = DwordToHandle<HWND>(static_cast<DWORD>(std::strtoul(said.c_str(), nullptr, 10)));
  ASSERT_NE(remote, nullptr);
  EXPECT_FALSE(ShowWindow(remote, SW_SHOW));  // it was hidden
  // The return value is the earlier visibility. The window is already shown, so this call must not
  // send another WM_SHOWWINDOW: the report below contains "show=1" just once.
  EXPECT_TRUE(ShowWindow(remote, SW_SHOWNORMAL));  // now it is visible
  EXPECT_TRUE(SetForegroundWindow(remote));
  // Posted last, so that the report covers the requests above. The registered name yields the same
  // message number in both processes.
  EXPECT_TRUE(PostMessage(remote, RegisterWindowMessage("TovrenFidelityReport"), 0, 0));
  EXPECT_EQ(tvtest::AwaitSecondProcess(out + ".report"), "visible foreground show=1");
  // The helper must have ended before the checks below, which expect its window to be gone.
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  // The process has gone: its window is no window any more.
  EXPECT_FALSE(ShowWindow(remote, SW_HIDE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(SetForegroundWindow(remote));
  // This test does not use the fixture, so it has to do the reset itself.
  tv::ResetWindowManager();
}

}  // namespace
