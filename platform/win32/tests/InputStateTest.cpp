// Input state as callers rely on it: the cursor confined by ClipCursor,
// focus and activation local to the thread that owns the windows, and the
// pointer leaving a window that asked to be told.
#include <gtest/gtest.h>
#include <windows.h>

#include "display/Display.h"
#include "display/Headless.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::vector<POINT>& Moves() {
  static std::vector<POINT> moves;
  return moves;
}

std::vector<HWND>& Leaves() {
  static std::vector<HWND> leaves;
  return leaves;
}

LRESULT CALLBACK MoveProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_MOUSELEAVE) Leaves().push_back(h);
  if (m == WM_MOUSEMOVE) Moves().push_back(POINT{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))});
  return DefWindowProc(h, m, w, l);
}

// A window class of the test's own, by its procedure.
void RegisterProc(const char* name, WNDPROC proc) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

void Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

class InputStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProc("InputState", MoveProc);
    Moves().clear();
    Leaves().clear();
  }
  void TearDown() override {
    ClipCursor(nullptr);
    tv::ResetWindowManager();
  }
  static HWND Make(const char* title, int x = 0) {
    return CreateWindowEx(0, "InputState", title, WS_POPUP | WS_VISIBLE, x, 0, 400, 300, nullptr, nullptr, nullptr,
                          nullptr);
  }
};

TEST_F(InputStateTest, ClipCursorKeepsInjectedMovesInsideItsRectangle) {
  HWND h = Make("klipp");
  const RECT clip{100, 50, 200, 150};
  ASSERT_TRUE(ClipCursor(&clip));
  RECT got{};
  ASSERT_TRUE(GetClipCursor(&got));
  EXPECT_TRUE(EqualRect(&got, &clip));
  struct Case {
    POINT to, expected;
  };
  const std::vector<Case> cases = {
      {{150, 100}, {150, 100}},  // inside: as it is
      {{10, 100}, {100, 100}},   // left of it: on its left edge
      {{350, 250}, {199, 149}},  // beyond right and bottom: the last pixel inside
      {{150, 0}, {150, 50}},
  };
  for (const auto& c : cases) {
    tv::headless::MoveMouse(c.to.x, c.to.y);
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, c.expected.x) << c.to.x << "," << c.to.y;
    EXPECT_EQ(p.y, c.expected.y) << c.to.x << "," << c.to.y;
  }
  Pump();
  ASSERT_FALSE(Moves().empty());
  EXPECT_EQ(Moves().back().x, 150);  // the window sees the confined point
  EXPECT_EQ(Moves().back().y, 50);
  SetCursorPos(0, 0);
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 50);

  ASSERT_TRUE(ClipCursor(nullptr));
  tv::headless::MoveMouse(10, 10);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 10);
  GetClipCursor(&got);
  EXPECT_EQ(got.right, GetSystemMetrics(SM_CXSCREEN));
  DestroyWindow(h);
}

TEST_F(InputStateTest, FocusAndActivationBelongToTheThreadOfTheWindow) {
  HWND mine = Make("hoved");
  ASSERT_EQ(GetActiveWindow(), mine);
  EXPECT_EQ(GetFocus(), mine);

  std::atomic<HWND> theirs{nullptr};
  std::atomic<bool> stop{false};
  HWND focusThere = nullptr, setFromThere = reinterpret_cast<HWND>(1);
  std::thread other([&] {
    HWND w = CreateWindowEx(0, "InputState", "annen", WS_POPUP, 500, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // The first thread's window is not this thread's to focus.
    setFromThere = SetFocus(mine);
    focusThere = GetFocus();
    theirs = w;
    while (!stop) {
      Pump();
      Sleep(2);
    }
    DestroyWindow(w);
  });
  while (!theirs) Sleep(2);
  EXPECT_EQ(setFromThere, nullptr);
  EXPECT_EQ(focusThere, nullptr);  // the focus is in another thread's window
  EXPECT_EQ(GetFocus(), mine);

  SetLastError(0);
  EXPECT_EQ(SetFocus(theirs), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(SetActiveWindow(theirs), nullptr);
  EXPECT_EQ(GetActiveWindow(), mine);

  // The foreground reaches across threads, and does not wait for the
  // other thread to answer the activation messages.
  EXPECT_TRUE(SetForegroundWindow(theirs));
  EXPECT_EQ(GetForegroundWindow(), theirs.load());
  EXPECT_EQ(GetActiveWindow(), nullptr);
  stop = true;
  other.join();
  DestroyWindow(mine);
}

TEST_F(InputStateTest, AWindowOfAnotherThreadTakesTheForegroundWithoutWaitingForTheOldOne) {
  HWND mine = Make("hoved");
  ASSERT_EQ(GetActiveWindow(), mine);
  std::atomic<bool> shown{false};
  std::atomic<HWND> theirs{nullptr};
  std::thread other([&] {
    // Shown and activated while the first thread does not pump.
    theirs = Make("boks", 500);
    shown = true;
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
    DestroyWindow(theirs);
  });
  const DWORD start = GetTickCount();
  while (!shown && GetTickCount() - start < 3000) Sleep(5);
  EXPECT_TRUE(shown);
  EXPECT_EQ(GetForegroundWindow(), theirs.load());
  // The news reaches this thread's window when it pumps.
  Pump();
  EXPECT_EQ(GetActiveWindow(), nullptr);
  PostThreadMessage(GetWindowThreadProcessId(theirs, nullptr), WM_QUIT, 0, 0);
  other.join();
  DestroyWindow(mine);
}

// The desktop gives this thread's window the activation and, before the
// thread pumps, gives it to another thread's window: the window's late
// news of its activation does not take the activation, or the keyboard,
// back.
TEST_F(InputStateTest, AnActivationTakenAwayBeforeTheThreadPumpsStaysAway) {
  HWND mine = Make("hoved");
  std::atomic<HWND> theirs{nullptr};
  std::thread other([&] {
    theirs = Make("annen", 500);
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
    DestroyWindow(theirs);
  });
  const DWORD start = GetTickCount();
  while (!theirs && GetTickCount() - start < 3000) Sleep(5);
  ASSERT_NE(theirs.load(), nullptr);
  Pump();
  ASSERT_EQ(GetForegroundWindow(), theirs.load());
  // Both changes made from a thread that is not this one, as the display's
  // thread makes the desktop's.
  std::thread([&] {
    SetForegroundWindow(mine);
    SetForegroundWindow(theirs);
  }).join();
  Pump();
  EXPECT_EQ(GetForegroundWindow(), theirs.load());
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_NE(GetFocus(), mine);
  PostThreadMessage(GetWindowThreadProcessId(theirs, nullptr), WM_QUIT, 0, 0);
  other.join();
  DestroyWindow(mine);
}

TEST_F(InputStateTest, TrackMouseEventTellsTheWindowOnceWhenThePointerLeaves) {
  HWND a = Make("A"), b = Make("B", 500);
  HWND child =
      CreateWindowEx(0, "InputState", "", WS_CHILD | WS_VISIBLE, 300, 200, 50, 50, a, nullptr, nullptr, nullptr);
  auto track = [](HWND hwnd, DWORD flags) {
    TRACKMOUSEEVENT tme{sizeof tme, flags, hwnd, HOVER_DEFAULT};
    return TrackMouseEvent(&tme);
  };
  tv::headless::MoveMouse(100, 100);
  Pump();
  ASSERT_TRUE(track(a, TME_LEAVE));
  TRACKMOUSEEVENT query{sizeof query, TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.dwFlags, DWORD(TME_LEAVE));
  EXPECT_EQ(query.hwndTrack, a);
  tv::headless::MoveMouse(150, 120);  // still over it: nothing
  Pump();
  EXPECT_TRUE(Leaves().empty());
  tv::headless::MoveMouse(600, 100);
  tv::headless::MoveMouse(610, 100);
  Pump();
  EXPECT_EQ(Leaves(), (std::vector<HWND>{a}));  // once: the tracking ends with it

  // Onto its own child is leaving too; cancelled, nothing; not over it, at once.
  Leaves().clear();
  tv::headless::MoveMouse(100, 100);
  Pump();
  ASSERT_TRUE(track(a, TME_LEAVE));
  tv::headless::MoveMouse(320, 220);
  Pump();
  EXPECT_EQ(Leaves(), (std::vector<HWND>{a}));
  ASSERT_TRUE(track(child, TME_LEAVE));
  ASSERT_TRUE(track(child, TME_LEAVE | TME_CANCEL));
  tv::headless::MoveMouse(600, 100);
  Pump();
  EXPECT_EQ(Leaves(), (std::vector<HWND>{a}));
  ASSERT_TRUE(track(a, TME_LEAVE));
  Pump();
  EXPECT_EQ(Leaves(), (std::vector<HWND>{a, a}));

  // While the window holds the capture the mouse is still its own.
  Leaves().clear();
  tv::headless::MoveMouse(100, 100);
  Pump();
  ASSERT_TRUE(track(a, TME_LEAVE));
  SetCapture(a);
  tv::headless::MoveMouse(600, 100);
  Pump();
  EXPECT_TRUE(Leaves().empty());
  ReleaseCapture();
  tv::headless::MoveMouse(620, 100);
  Pump();
  EXPECT_EQ(Leaves(), (std::vector<HWND>{a}));

  TRACKMOUSEEVENT small{sizeof small - 4, TME_LEAVE, a, 0};
  EXPECT_FALSE(TrackMouseEvent(&small));
  EXPECT_FALSE(track(reinterpret_cast<HWND>(0x7777), TME_LEAVE));
  DestroyWindow(b);
}

}  // namespace

TEST_F(InputStateTest, APeekSkipsKeysForAWindowThatIsGone) {
  HWND gone = Make("borte");
  HWND stays = Make("blir", 500);
  SetFocus(gone);
  ASSERT_EQ(GetFocus(), gone);
  tv::headless::PressKey(VK_RETURN);
  tv::headless::ReleaseKey(VK_RETURN);
  DestroyWindow(gone);
  // Nothing is left for any window: a peek that said otherwise would send
  // the caller into a GetMessage that waits for ever.
  MSG m{};
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) << m.message;
  // Keys for a live window are still peeked and then taken.
  SetFocus(stays);
  tv::headless::PressKey('A');
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  EXPECT_EQ(m.hwnd, stays);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_KEYDOWN));
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(m.hwnd, stays);
  tv::headless::ReleaseKey('A');
  Pump();
  DestroyWindow(stays);
}

// A closing dialog hides, then gives the activation back to its owner: the
// display sends the keys to the owner from then on, and a key that comes
// while the owner is told it is active (before it has set its own focus)
// is the owner's, not the hidden dialog's, whose going would drop it.
namespace {

std::vector<HWND>& HandBackKeyDowns() {
  static std::vector<HWND> downs;
  return downs;
}
bool& TypeOnHandBack() {
  static bool type = false;
  return type;
}

LRESULT CALLBACK HandBackProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCACTIVATE && w && TypeOnHandBack()) {
    TypeOnHandBack() = false;
    tv::headless::PressKey('F');
    tv::headless::ReleaseKey('F');
  }
  if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) HandBackKeyDowns().push_back(h);
  return DefWindowProc(h, m, w, l);
}

}  // namespace

TEST_F(InputStateTest, AKeyTypedAsAClosedDialogHandsBackTheActivationGoesToTheOwner) {
  RegisterProc("InputStateOwner", HandBackProc);
  HandBackKeyDowns().clear();
  HWND owner = CreateWindowEx(0, "InputStateOwner", "eier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
  HWND dialog = CreateWindowEx(0, "InputStateOwner", "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 200, 100,
                               owner, nullptr, nullptr, nullptr);
  HWND button = CreateWindowEx(0, "InputStateOwner", "OK", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, dialog, nullptr,
                               nullptr, nullptr);
  SetFocus(button);
  Pump();
  ASSERT_EQ(GetActiveWindow(), dialog);
  HandBackKeyDowns().clear();
  // As a dialog ends: hidden, the activation back to its owner, the
  // dialog destroyed; the key comes while the owner is being activated.
  TypeOnHandBack() = true;
  ShowWindow(dialog, SW_HIDE);
  EXPECT_FALSE(TypeOnHandBack()) << "the owner was not activated";
  EXPECT_EQ(GetActiveWindow(), owner);
  DestroyWindow(dialog);
  Pump();
  ASSERT_EQ(HandBackKeyDowns().size(), 1u);
  EXPECT_EQ(HandBackKeyDowns().front(), owner);
  DestroyWindow(owner);
}


// Keys typed ahead while the focus is in a window that then goes (the view
// of a document that closes) are not lost: they go to the window that has
// the keyboard when they are taken, here the main window.
TEST_F(InputStateTest, KeysTypedAheadForAWindowThatGoesReachTheWindowThatHasTheKeyboard) {
  RegisterProc("InputStateOwner", HandBackProc);
  HWND main = CreateWindowEx(0, "InputStateOwner", "hoved", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
  HWND view = CreateWindowEx(0, "InputStateOwner", "visning", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, main, nullptr,
                             nullptr, nullptr);
  SetFocus(view);
  Pump();
  HandBackKeyDowns().clear();
  tv::headless::PressKey('F');
  tv::headless::ReleaseKey('F');
  DestroyWindow(view);
  ASSERT_EQ(GetActiveWindow(), main);
  Pump();
  EXPECT_EQ(HandBackKeyDowns(), (std::vector<HWND>{main}));
  DestroyWindow(main);
}

namespace {

// A field that hands the keyboard to the next one on Tab, as a dialog
// does, and records the printable characters it is given.
HWND g_nextField = nullptr;
std::vector<std::pair<HWND, char>>& Typed() {
  static std::vector<std::pair<HWND, char>> typed;
  return typed;
}

LRESULT CALLBACK FieldProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_KEYDOWN && w == VK_TAB) SetFocus(g_nextField);
  if (m == WM_CHAR && w >= ' ') Typed().emplace_back(h, static_cast<char>(w));
  return DefWindowProc(h, m, w, l);
}

}  // namespace

// Letters typed right after a Tab, before the program has handled it (a
// busy program, a fast typist), go to the field the Tab moved to, with
// the text the display recorded for each key (a letter no key of the
// layout's plain levels makes included), as the original routes queued
// keys when they are taken; none reach the field the Tab left.
TEST_F(InputStateTest, KeysTypedAfterATabReachTheFieldTheTabMovesTo) {
  RegisterProc("InputStateField", FieldProc);
  Typed().clear();
  HWND main = CreateWindowEx(0, "InputStateField", "skjema", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                             nullptr, nullptr, nullptr, nullptr);
  HWND first = CreateWindowEx(0, "InputStateField", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, main, nullptr,
                              nullptr, nullptr);
  g_nextField = CreateWindowEx(0, "InputStateField", "", WS_CHILD | WS_VISIBLE, 0, 30, 200, 20, main, nullptr,
                               nullptr, nullptr);
  SetFocus(first);
  Pump();
  // Everything arrives before the first key is taken.
  tv::headless::PressKey(VK_TAB);
  tv::headless::ReleaseKey(VK_TAB);
  tv::headless::TypeKeys("Bo");
  tv::KeyStroke slash;
  slash.vk = 0xDE;  // the key of the Norwegian layout's ø
  slash.text = "\xF8";
  tv::DeliverKey(slash);
  slash.down = false;
  slash.text.clear();
  tv::DeliverKey(slash);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  const std::vector<std::pair<HWND, char>> expected{{g_nextField, 'B'}, {g_nextField, 'o'}, {g_nextField, '\xF8'}};
  EXPECT_EQ(Typed(), expected);
  EXPECT_EQ(GetFocus(), g_nextField);
  DestroyWindow(main);
}
