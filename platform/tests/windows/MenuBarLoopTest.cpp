// The menu bar loop of the default window procedure: started by a press on
// the bar or the caption's icon, by F10, Alt alone, Alt with a mnemonic and
// Alt+Space; across the bar's items and the system menus by the arrows;
// the owner told as on the original; the pointer grab let go on every way
// out. The tests drive the loop from the owner's WM_ENTERIDLE, as a person
// would act each time the menu waits; a watchdog ends a loop left waiting.
#include <gtest/gtest.h>
#include <windows.h>

#include "display/Headless.h"
#include "display/PointerGrab.h"
#include "testsupport/TestEnv.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr UINT kNew = 100, kOpen = 101, kExit = 102, kCopy = 200, kPaste = 201, kHelp = 300;
constexpr UINT kFromUnderground = 0x8000;  // posted by a test to throw inside the loop

using Step = std::function<void()>;

struct Sent {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

struct Script {
  std::deque<Step> steps;
  std::vector<Sent> log;
  LRESULT menuChar = 0;  // the answer to WM_MENUCHAR
  std::vector<std::pair<UINT, WPARAM>> commands;  // WM_COMMAND and WM_SYSCOMMAND received
  bool timedOut = false;
  int grabs = 0, ungrabs = 0;
};
Script& S() {
  static Script s;
  return s;
}

bool MenuMessage(UINT m) {
  switch (m) {
    case WM_ENTERMENULOOP: case WM_EXITMENULOOP: case WM_INITMENU: case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP: case WM_MENUSELECT: case WM_MENUCHAR:
      return true;
  }
  return false;
}

HWND g_client = nullptr;  // the MDI client of the frame being tested, if any

LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (MenuMessage(m)) S().log.push_back({m, w, l});
  if (m == WM_MENUCHAR) return S().menuChar;
  // The commands chosen are kept, not carried out (a move would start its
  // own loop); the menu's own starts go on to the default procedure.
  const bool menuStart = m == WM_SYSCOMMAND && ((w & 0xFFF0) == SC_KEYMENU || (w & 0xFFF0) == SC_MOUSEMENU);
  if ((m == WM_COMMAND || m == WM_SYSCOMMAND) && !menuStart && !g_client) {
    S().commands.push_back({m, m == WM_COMMAND ? LOWORD(w) : w});
    return 0;
  }
  if (m == kFromUnderground) throw std::runtime_error("from a window procedure");
  if (m == WM_ENTERIDLE && w == MSGF_MENU) {
    if (S().steps.empty()) {
      EndMenu();
    } else {
      Step step = std::move(S().steps.front());
      S().steps.pop_front();
      step();
    }
    return 0;
  }
  if (g_client && GetParent(g_client) == h) return DefFrameProc(h, g_client, m, w, l);
  return DefWindowProc(h, m, w, l);
}

LRESULT CALLBACK ChildProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefMDIChildProc(h, m, w, l); }

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  S().timedOut = true;
  EndMenu();
}

void Key(UINT vk) {
  tv::headless::PressKey(vk);
  tv::headless::ReleaseKey(vk);
}
Step Keys(std::vector<UINT> vks) {
  return [vks] {
    for (UINT vk : vks) Key(vk);
  };
}
// Alt held with a character typed, as Alt+F is.
void AltWith(char ch) {
  tv::headless::PressKey(VK_MENU);
  tv::headless::TypeKeys(std::string(1, ch));
  tv::headless::ReleaseKey(VK_MENU);
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

std::string Shot(const std::string& name) {
  return tvtest::Folder("shots") + "/" + name + ".png";
}

class MenuBarLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    S() = Script{};
    tv::SetPointerGrabHooks({[](HWND) { ++S().grabs; }, [] { ++S().ungrabs; }});
    WNDCLASS wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "BarFrame";
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    ASSERT_NE(RegisterClass(&wc), 0);
    file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, kNew, "&Ny\tCtrl+N");
    AppendMenu(file, MF_STRING, kOpen, "&Åpne...");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, kExit, "&Avslutt");
    edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, kCopy, "&Kopier");
    AppendMenu(edit, MF_STRING | MF_GRAYED, kPaste, "&Lim inn");
    bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&Fil");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Rediger");
    AppendMenu(bar, MF_STRING, kHelp, "&Hjelp");
    frame = CreateWindowEx(0, "BarFrame", "Tavleplan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 420, 260, nullptr,
                           bar, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    SetFocus(frame);
    Pump();
  }
  void TearDown() override {
    if (IsWindow(frame)) DestroyWindow(frame);
    tv::SetPointerGrabHooks({});
    tv::ResetMenus();
    tv::ResetPopupMenus();
  }

  // Starts the loop by `start` (input injected, then pumped) with the steps
  // given; the watchdog ends it after 5 s.
  void Run(const Step& start, std::vector<Step> steps) {
    S().steps.assign(steps.begin(), steps.end());
    const UINT_PTR timer = SetTimer(nullptr, 0, 5000, Watchdog);
    start();
    Pump();
    KillTimer(nullptr, timer);
    EXPECT_FALSE(S().timedOut);
    EXPECT_EQ(FindWindow("#32768", nullptr), nullptr);  // no menu window outlives the loop
    EXPECT_FALSE(tv::PointerGrabbed());
    EXPECT_EQ(S().grabs, S().ungrabs);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  // The commands the frame was given since the last call.
  std::vector<std::pair<UINT, WPARAM>> Commands() {
    Pump();
    return std::exchange(S().commands, {});
  }
  // The middle of the n-th text item of the bar, on the screen: the items
  // lie side by side from the client area's left edge, each its text's
  // width and 6 pixels either side.
  POINT BarItem(int n) const {
    static const char* const kTexts[] = {"&Fil", "&Rediger", "&Hjelp"};
    HDC dc = GetWindowDC(frame);
    int x = 0, width = 0;
    for (int i = 0; i <= n; ++i) {
      RECT r{0, 0, 0, 0};
      DrawText(dc, kTexts[i], -1, &r, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
      if (i > 0) x += width;
      width = r.right + 12;
    }
    ReleaseDC(frame, dc);
    POINT top{0, 0};
    ClientToScreen(frame, &top);
    return POINT{top.x + x + width / 2, top.y - GetSystemMetrics(SM_CYMENU) / 2};
  }
  // The middle of item `index` of the pop-up window shown now.
  POINT PopupItem(int index) const {
    HWND shown = FindWindow("#32768", nullptr);
    POINT p{30, 2 + index * GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYMENU) / 2};
    ClientToScreen(shown, &p);
    return p;
  }
  std::vector<UINT> Kinds() const {
    std::vector<UINT> out;
    for (const Sent& s : S().log) out.push_back(s.msg);
    return out;
  }

  HWND frame = nullptr;
  HMENU bar = nullptr, file = nullptr, edit = nullptr;
};

}  // namespace

// F10 highlights "Fil" without dropping it; Right, Down drop "Rediger" on
// its first item; Enter chooses it. The owner hears the loop begin and
// end (not as a pop-up of its own), the menu and the pop-up initialised,
// and every highlight.
TEST_F(MenuBarLoopTest, F10ThenArrowsAndEnterChooseFromTheSecondPopup) {
  bool shot = false;
  Run([] { Key(VK_F10); },
      {Keys({VK_RIGHT}), Keys({VK_DOWN}),
       [&] {
         shot = tv::headless::SaveScreenPng(Shot("bar-rediger-down").c_str());
         Key(VK_RETURN);
       }});
  EXPECT_TRUE(shot);
  const auto& log = S().log;
  ASSERT_GE(log.size(), 8u);
  EXPECT_EQ(log[0].msg, static_cast<UINT>(WM_ENTERMENULOOP));
  EXPECT_EQ(log[0].wp, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(log[1].msg, static_cast<UINT>(WM_INITMENU));
  EXPECT_EQ(log[1].wp, reinterpret_cast<WPARAM>(bar));
  // "Fil" (position 0), then "Rediger" (1), highlighted as pop-ups of the bar.
  EXPECT_EQ(log[2].msg, static_cast<UINT>(WM_MENUSELECT));
  EXPECT_EQ(log[2].wp, MAKEWPARAM(0, MF_HILITE | MF_POPUP));
  EXPECT_EQ(log[2].lp, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(log[3].wp, MAKEWPARAM(1, MF_HILITE | MF_POPUP));
  EXPECT_EQ(log[4].msg, static_cast<UINT>(WM_INITMENUPOPUP));
  EXPECT_EQ(log[4].wp, reinterpret_cast<WPARAM>(edit));
  EXPECT_EQ(log[4].lp, MAKELPARAM(1, FALSE));
  EXPECT_EQ(log[5].wp, MAKEWPARAM(kCopy, MF_HILITE));
  EXPECT_EQ(log[5].lp, reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(log[log.size() - 3].msg, static_cast<UINT>(WM_UNINITMENUPOPUP));
  EXPECT_EQ(log[log.size() - 2].wp, MAKEWPARAM(0, 0xFFFF));
  EXPECT_EQ(log.back().msg, static_cast<UINT>(WM_EXITMENULOOP));
  EXPECT_EQ(Commands(), (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, kCopy}}));
}

// Each way into the loop by the keyboard, and where it lands.
struct KeyStart {
  const char* name;
  std::function<void()> start;
  std::vector<UINT> then;
  std::vector<std::pair<UINT, WPARAM>> commands;
};

class MenuBarKeyStartTest : public MenuBarLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(MenuBarKeyStartTest, StartsWhereTheKeysSay) {
  static const KeyStart kCases[] = {
      // Alt alone, then Enter drops "Fil", Up wraps to "Avslutt".
      {"AltAlone", [] { Key(VK_MENU); }, {VK_RETURN, VK_UP, VK_RETURN}, {{WM_COMMAND, kExit}}},
      // Alt+F drops "Fil" on "Ny"; a mnemonic of the pop-up ("&Avslutt") chooses.
      {"AltMnemonic", [] { AltWith('f'); }, {'A'}, {{WM_COMMAND, kExit}}},
      // A command item of the bar is chosen by its mnemonic at once.
      {"AltCommandItem", [] { AltWith('h'); }, {}, {{WM_COMMAND, kHelp}}},
      // Alt+Space drops the system menu; "Lukk" is its last item.
      {"AltSpace", [] { AltWith(' '); }, {VK_UP, VK_RETURN}, {{WM_SYSCOMMAND, SC_CLOSE}}},
      // Left from "Fil" goes to the system menu, Left again round to "Hjelp".
      {"LeftIntoTheSystemMenu", [] { Key(VK_F10); }, {VK_LEFT, VK_LEFT, VK_RETURN}, {{WM_COMMAND, kHelp}}},
      // With "Fil" down, Left drops the system menu on its first item.
      {"LeftDropsTheSystemMenu", [] { AltWith('f'); }, {VK_LEFT, VK_DOWN, VK_RETURN}, {{WM_SYSCOMMAND, SC_MOVE}}},
      // Esc with a pop-up down goes back to the bar; Esc again ends.
      {"EscTwice", [] { AltWith('r'); }, {VK_ESCAPE, VK_ESCAPE}, {}},
      // A greyed item is highlighted but not chosen.
      {"GreyedItem", [] { AltWith('r'); }, {VK_DOWN, VK_RETURN, VK_ESCAPE, VK_ESCAPE}, {}},
  };
  const KeyStart& c = kCases[GetParam()];
  std::vector<Step> steps;
  for (UINT vk : c.then) {
    if (vk >= 'A' && vk <= 'Z') steps.push_back([vk] { tv::headless::TypeKeys(std::string(1, static_cast<char>(vk + 32))); });
    else steps.push_back(Keys({vk}));
  }
  steps.push_back([] {});  // one more wait: a loop that should have ended would show here
  Run(c.start, steps);
  EXPECT_EQ(Commands(), c.commands);
  if (!c.then.empty()) {
    EXPECT_EQ(S().steps.size(), 1u) << "the loop ended before its last key";
  }
}

std::string StartName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"AltAlone", "AltMnemonic", "AltCommandItem", "AltSpace",
                                       "LeftIntoTheSystemMenu", "LeftDropsTheSystemMenu", "EscTwice", "GreyedItem"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Starts, MenuBarKeyStartTest, ::testing::Range(0, 8), StartName);

// A character that no item has as its mnemonic goes to the owner: its
// answer names the item to choose, or the menu beeps.
TEST_F(MenuBarLoopTest, MenuCharAnswersChooseOrBeep) {
  S().menuChar = MAKELRESULT(1, MNC_EXECUTE);  // the second item of "Fil": "Åpne..."
  Run([] { AltWith('f'); }, {[] { tv::headless::TypeKeys("z"); }});
  EXPECT_EQ(Commands(), (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, kOpen}}));
  bool asked = false;
  for (const Sent& s : S().log)
    if (s.msg == WM_MENUCHAR) {
      asked = true;
      EXPECT_EQ(LOWORD(s.wp), 'z');
      EXPECT_EQ(HIWORD(s.wp), MF_POPUP);
      EXPECT_EQ(s.lp, reinterpret_cast<LPARAM>(file));
    }
  EXPECT_TRUE(asked);

  S() = Script{};
  tv::SetPointerGrabHooks({[](HWND) { ++S().grabs; }, [] { ++S().ungrabs; }});
  const size_t beeps = tv::MessageBeeps().size();
  Run([] { AltWith('f'); }, {[] { tv::headless::TypeKeys("z"); }, Keys({VK_ESCAPE}), Keys({VK_ESCAPE})});
  EXPECT_EQ(tv::MessageBeeps().size(), beeps + 1);
  EXPECT_TRUE(Commands().empty());
}

// By the mouse: a press on "Fil" drops it, moving across the bar drops
// "Rediger" instead, a click on its item chooses it.
TEST_F(MenuBarLoopTest, MouseDropsFollowsAcrossTheBarAndChooses) {
  bool shot = false;
  Run([&] { tv::headless::ClickMouse(BarItem(0).x, BarItem(0).y); },
      {[&] {
         EXPECT_NE(FindWindow("#32768", nullptr), nullptr);
         tv::headless::MoveMouse(BarItem(1).x, BarItem(1).y);
       },
       [&] {
         shot = tv::headless::SaveScreenPng(Shot("bar-mouse-rediger").c_str());
         const POINT p = PopupItem(0);
         tv::headless::ClickMouse(p.x, p.y);
       }});
  EXPECT_TRUE(shot);
  EXPECT_EQ(Commands(), (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, kCopy}}));
  std::vector<WPARAM> popups;
  for (const Sent& s : S().log)
    if (s.msg == WM_INITMENUPOPUP) popups.push_back(s.wp);
  EXPECT_EQ(popups, (std::vector<WPARAM>{reinterpret_cast<WPARAM>(file), reinterpret_cast<WPARAM>(edit)}));
}

// A press on the caption's icon drops the system menu under it.
TEST_F(MenuBarLoopTest, TheCaptionIconDropsTheSystemMenu) {
  RECT w{};
  GetWindowRect(frame, &w);
  const POINT icon{w.left + 4 + GetSystemMetrics(SM_CXSMICON) / 2, w.top + 4 + GetSystemMetrics(SM_CYCAPTION) / 2};
  ASSERT_EQ(SendMessage(frame, WM_NCHITTEST, 0, MAKELPARAM(icon.x, icon.y)), HTSYSMENU);
  bool shot = false;
  Run([&] { tv::headless::ClickMouse(icon.x, icon.y); },
      {[&] {
         shot = tv::headless::SaveScreenPng(Shot("system-menu").c_str());
         tv::headless::SaveScreenPng(Shot("system-menu-again").c_str());
         Key(VK_DOWN);
         Key(VK_RETURN);
       }});
  EXPECT_TRUE(shot);
  EXPECT_EQ(Commands(), (std::vector<std::pair<UINT, WPARAM>>{{WM_SYSCOMMAND, SC_RESTORE}}));
}

// A choice queued for pop-up menus is taken by the pop-up the bar drops,
// without showing it; the tracked menu is recorded as TrackPopupMenu's are.
TEST_F(MenuBarLoopTest, AQueuedChoiceIsTakenByTheDroppedPopup) {
  tv::QueuePopupMenuChoice(kExit);
  Run([&] { tv::headless::ClickMouse(BarItem(0).x, BarItem(0).y); }, {});
  EXPECT_EQ(Commands(), (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, kExit}}));
  const auto tracked = tv::TrackedPopupMenus();
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].menu, file);
  EXPECT_EQ(tracked[0].chosen, kExit);
  // An item that is greyed is not chosen, and nothing is posted.
  tv::QueuePopupMenuChoice(kPaste);
  Run([] { AltWith('r'); }, {});
  EXPECT_TRUE(Commands().empty());
}

// The grab ends with the loop by every way out: EndMenu, the window losing
// activation, and an exception thrown by a window procedure the loop
// dispatched to.
TEST_F(MenuBarLoopTest, EveryWayOutLetsGoOfThePointer) {
  Run([] { Key(VK_F10); }, {[] { EndMenu(); }});
  EXPECT_EQ(S().grabs, 1);

  HWND other = CreateWindowEx(0, "BarFrame", "Annen", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
  SetActiveWindow(frame);
  Run([] { AltWith('f'); }, {[&] { SetActiveWindow(other); }, Keys({VK_DOWN}), Keys({VK_ESCAPE})});
  EXPECT_EQ(S().grabs, 2);
  EXPECT_EQ(S().steps.size(), 2u) << "losing activation ends the loop at once";
  DestroyWindow(other);

  SetActiveWindow(frame);
  SetFocus(frame);
  bool thrown = false;
  try {
    Run([] { AltWith('f'); }, {[&] { PostMessage(frame, kFromUnderground, 0, 0); }});
  } catch (const std::runtime_error&) {
    thrown = true;
  }
  EXPECT_TRUE(thrown);
  EXPECT_FALSE(tv::PointerGrabbed());
  EXPECT_EQ(S().grabs, 3);
  EXPECT_EQ(S().ungrabs, 3);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(FindWindow("#32768", nullptr), nullptr);
}

// A maximised MDI child's system menu is the bar's first item: F10 lands on
// it, Right goes on to "Fil" and Left back; its pop-up is initialised as a
// system menu and its command goes to the child.
TEST_F(MenuBarLoopTest, AMaximisedMdiChildsSystemMenuIsInTheBar) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ChildProc;
  wc.lpszClassName = "BarChild";
  ASSERT_NE(RegisterClass(&wc), 0);
  CLIENTCREATESTRUCT ccs{nullptr, 50000};
  g_client = CreateWindowEx(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 180, frame,
                            nullptr, nullptr, &ccs);
  ASSERT_NE(g_client, nullptr);
  MDICREATESTRUCT mcs{"BarChild", "Tavle 1", nullptr, 0, 0, 200, 120, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0};
  HWND child = reinterpret_cast<HWND>(SendMessage(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  ASSERT_NE(child, nullptr);
  SendMessage(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
  SetFocus(child);
  Pump();
  HMENU childSystem = GetSystemMenu(child, FALSE);
  ASSERT_EQ(GetSubMenu(bar, 0), childSystem);
  bool shot = false;
  Run([] { Key(VK_F10); },
      {Keys({VK_RIGHT}), Keys({VK_LEFT}), Keys({VK_DOWN}),
       [&] {
         shot = tv::headless::SaveScreenPng(Shot("bar-mdi-child-system").c_str());
         Key(VK_UP);
         Key(VK_RETURN);
       }});
  EXPECT_TRUE(shot);
  std::vector<WPARAM> highlighted;
  bool initialised = false;
  for (const Sent& s : S().log) {
    if (s.msg == WM_MENUSELECT && s.lp == reinterpret_cast<LPARAM>(bar)) highlighted.push_back(s.wp);
    if (s.msg == WM_INITMENUPOPUP) {
      EXPECT_EQ(s.wp, reinterpret_cast<WPARAM>(childSystem));
      EXPECT_EQ(s.lp, MAKELPARAM(0, TRUE));
      initialised = true;
    }
  }
  EXPECT_TRUE(initialised);
  EXPECT_EQ(highlighted, (std::vector<WPARAM>{MAKEWPARAM(0, MF_HILITE | MF_POPUP), MAKEWPARAM(1, MF_HILITE | MF_POPUP),
                                              MAKEWPARAM(0, MF_HILITE | MF_POPUP)}));
  Pump();  // the child's close command
  EXPECT_FALSE(IsWindow(child));
  g_client = nullptr;
}
