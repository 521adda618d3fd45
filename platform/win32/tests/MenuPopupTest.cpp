// Pop-up menus on the screen: TrackPopupMenu with nothing queued shows the
// menu and runs its own loop. The tests drive that loop from the owner's
// WM_ENTERIDLE: each time the loop waits, the next step injects input or
// looks at the screen. A step list that runs out, and a watchdog timer,
// end the menu, so that no test waits for ever.
#include <gtest/gtest.h>
#include <windows.h>

#include "display/Headless.h"
#include "testsupport/TestEnv.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using Step = std::function<void(HWND menuWindow)>;

struct Sent {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

struct Script {
  std::deque<Step> steps;
  std::vector<Sent> log;
  std::vector<int> filterCodes;  // WH_MSGFILTER codes seen for key presses
  bool ranOut = false;
  bool timedOut = false;
};
Script& S() {
  static Script s;
  return s;
}

bool MenuMessage(UINT m) {
  switch (m) {
    case WM_ENTERMENULOOP: case WM_EXITMENULOOP: case WM_INITMENU: case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP: case WM_MENUSELECT:
      return true;
  }
  return false;
}

LRESULT CALLBACK PopupOwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (MenuMessage(m)) S().log.push_back({m, w, l});
  if (m == WM_ENTERIDLE && w == MSGF_MENU) {
    if (S().steps.empty()) {
      S().ranOut = true;
      EndMenu();
    } else {
      Step step = std::move(S().steps.front());
      S().steps.pop_front();
      step(reinterpret_cast<HWND>(l));
    }
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  S().timedOut = true;
  EndMenu();
}

void Key(UINT vk) {
  tv::headless::PressKey(vk);
  tv::headless::ReleaseKey(vk);
}
Step Keys(std::vector<UINT> vks) {
  return [vks](HWND) {
    for (UINT vk : vks) Key(vk);
  };
}

// The middle of item `index` of the menu shown in `window`, on the screen:
// items are SM_CYMENU high, separators half that, below a margin of 2.
POINT ItemPoint(HWND window, HMENU menu, int index, bool client = false) {
  int y = 2;
  for (int i = 0; i < index; ++i) {
    const bool separator = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR;
    y += separator ? GetSystemMetrics(SM_CYMENU) / 2 : GetSystemMetrics(SM_CYMENU);
  }
  POINT p{30, y + GetSystemMetrics(SM_CYMENU) / 2};
  if (!client) ClientToScreen(window, &p);
  return p;
}

constexpr UINT kNone = 0xFFFF;
Sent Select(UINT what, UINT flags, HMENU menu) {
  return {WM_MENUSELECT, MAKEWPARAM(what, flags), reinterpret_cast<LPARAM>(menu)};
}
Sent Of(UINT msg, HMENU menu, LPARAM lp = 0) { return {msg, reinterpret_cast<WPARAM>(menu), lp}; }

class MenuPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    S() = Script{};
    WNDCLASS wc{};
    wc.lpfnWndProc = PopupOwnerProc;
    wc.lpszClassName = "PopupOwner";
    ASSERT_NE(RegisterClass(&wc), 0);
    owner = CreateWindowEx(0, "PopupOwner", "Eier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, nullptr,
                           nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    SetFocus(owner);  // the keyboard goes to the thread that shows the menu
    view = CreatePopupMenu();
    AppendMenu(view, MF_STRING, 20, "&Liste");
    AppendMenu(view, MF_STRING | MF_CHECKED, 21, "&Detaljer");
    menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 10, "&Klipp\tCtrl+X");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&Vis");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 30, "Lim &inn");
    AppendMenu(menu, MF_STRING, 40, "&Åpne");
  }
  void TearDown() override {
    DestroyWindow(owner);
    tv::ResetMenus();
    tv::ResetPopupMenus();
  }

  // Tracks the menu with the steps given; the watchdog ends it after 5 s.
  BOOL Track(std::vector<Step> steps, UINT flags = TPM_RETURNCMD, POINT at = {100, 100}) {
    S().steps.assign(steps.begin(), steps.end());
    const UINT_PTR timer = SetTimer(nullptr, 0, 5000, Watchdog);
    const BOOL r = TrackPopupMenu(menu, flags, at.x, at.y, 0, owner, nullptr);
    KillTimer(nullptr, timer);
    EXPECT_FALSE(S().timedOut);
    EXPECT_EQ(FindWindow("#32768", nullptr), nullptr);  // no menu window outlives the call
    return r;
  }
  std::vector<MSG> PostedCommands() const {
    std::vector<MSG> out;
    MSG m;
    while (PeekMessage(&m, owner, 0, 0, PM_REMOVE))
      if (m.message == WM_COMMAND) out.push_back(m);
    return out;
  }

  HWND owner = nullptr;
  HMENU menu = nullptr;
  HMENU view = nullptr;
};

void ExpectLog(const std::vector<Sent>& expected) {
  const auto& log = S().log;
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].msg, expected[i].msg) << i;
    EXPECT_EQ(log[i].wp, expected[i].wp) << i;
    EXPECT_EQ(log[i].lp, expected[i].lp) << i;
  }
}

LRESULT CALLBACK RecordFilter(int code, WPARAM wp, LPARAM lp) {
  const auto* msg = reinterpret_cast<const MSG*>(lp);
  if (msg->message == WM_KEYDOWN) S().filterCodes.push_back(code);
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

// Up from nothing and down past the end wrap, the separator is skipped,
// Right opens "Vis" on its first item, Enter chooses; the owner hears of
// each highlight and the sub-menu in the order of the headless track.
TEST_F(MenuPopupTest, KeyboardChoosesThroughTheSeparatorAndASubMenu) {
  HHOOK hook = SetWindowsHookEx(WH_MSGFILTER, RecordFilter, nullptr, GetCurrentThreadId());
  const BOOL chosen =
      Track({Keys({VK_UP}), Keys({VK_DOWN}), Keys({VK_DOWN}), Keys({VK_RIGHT}), Keys({VK_DOWN}), Keys({VK_RETURN})});
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(chosen, 21);
  EXPECT_FALSE(S().ranOut);
  ExpectLog({{WM_ENTERMENULOOP, TRUE, 0},
             Of(WM_INITMENU, menu),
             Of(WM_INITMENUPOPUP, menu, MAKELPARAM(0, FALSE)),
             Select(40, MF_HILITE, menu),
             Select(10, MF_HILITE, menu),  // wrapped round
             Select(2, MF_HILITE | MF_POPUP, menu),
             Of(WM_INITMENUPOPUP, view, MAKELPARAM(2, FALSE)),
             Select(20, MF_HILITE, view),
             Select(21, MF_HILITE | MF_CHECKED, view),
             Of(WM_UNINITMENUPOPUP, view),
             Of(WM_UNINITMENUPOPUP, menu),
             Select(0, kNone, nullptr),
             {WM_EXITMENULOOP, TRUE, 0}});
  ASSERT_FALSE(S().filterCodes.empty());
  for (int code : S().filterCodes) EXPECT_EQ(code, MSGF_MENU);
}

TEST_F(MenuPopupTest, MouseOpensTheSubMenuAndChoosesItsItem) {
  const BOOL answer = Track(
      {[&](HWND w) {
         const POINT p = ItemPoint(w, menu, 2);
         tv::headless::ClickMouse(p.x, p.y);
       },
       [&](HWND sub) {
         const POINT p = ItemPoint(sub, view, 1);
         tv::headless::ClickMouse(p.x, p.y);
       }},
      0);
  EXPECT_TRUE(answer);
  const std::vector<MSG> commands = PostedCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(21, 0));
  const auto& log = S().log;
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[3].wp, MAKEWPARAM(2, MF_HILITE | MF_POPUP | MF_MOUSESELECT));
  EXPECT_EQ(log[4].msg, static_cast<UINT>(WM_INITMENUPOPUP));
}

// Pressing outside every menu window cancels, and so does each of the keys.
TEST_F(MenuPopupTest, CancelledByAClickOutsideAndByTheCancelKeys) {
  const std::vector<std::vector<Step>> ways = {
      {[](HWND) { tv::headless::ClickMouse(900, 800); }},
      {Keys({VK_ESCAPE})},
      {Keys({VK_F10})},
      {Keys({VK_MENU})},
      // Esc closes one level at a time.
      {Keys({VK_DOWN, VK_DOWN, VK_RIGHT}), Keys({VK_ESCAPE}), Keys({VK_ESCAPE})},
  };
  for (size_t i = 0; i < ways.size(); ++i) {
    S().log.clear();
    EXPECT_TRUE(Track(ways[i], 0)) << i;  // cancelled, which is no failure
    EXPECT_FALSE(S().ranOut) << i;
    EXPECT_TRUE(PostedCommands().empty()) << i;
  }
  // The last way: "Vis" closed by the first Esc, the menu by the second.
  const auto& log = S().log;
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[log.size() - 4].msg, static_cast<UINT>(WM_UNINITMENUPOPUP));
  EXPECT_EQ(log[log.size() - 4].wp, reinterpret_cast<WPARAM>(view));
}

// A greyed item is highlighted but neither a click nor Enter nor its
// mnemonic chooses it; the menu stays up for the next step.
TEST_F(MenuPopupTest, GreyedItemCannotBeChosen) {
  const BOOL chosen = Track({[&](HWND w) {
                               const POINT p = ItemPoint(w, menu, 3);
                               tv::headless::ClickMouse(p.x, p.y);
                             },
                             Keys({VK_RETURN}), [](HWND) { tv::headless::TypeKeys("i"); }, Keys({VK_ESCAPE})});
  EXPECT_EQ(chosen, 0);
  EXPECT_FALSE(S().ranOut);
  EXPECT_TRUE(S().steps.empty());
  const auto& log = S().log;
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[3].wp, MAKEWPARAM(30, MF_HILITE | MF_GRAYED | MF_MOUSESELECT));
}

TEST_F(MenuPopupTest, MnemonicChoosesItsItemOrOpensItsSubMenu) {
  struct Case {
    std::vector<std::string> typed;  // one step each
    BOOL chosen;
  } const cases[] = {
      {{"k"}, 10},
      {{"V", "d"}, 21},
      {{"å"}, 40},  // Windows-1252 letters fold too
      {{"x", "\x1B"}, 0},  // no item has it: nothing happens
  };
  for (const Case& c : cases) {
    std::vector<Step> steps;
    for (const std::string& t : c.typed) steps.push_back([t](HWND) { tv::headless::TypeKeys(t); });
    EXPECT_EQ(Track(steps), c.chosen) << c.typed.front();
    EXPECT_FALSE(S().ranOut) << c.typed.front();
  }
}

TEST_F(MenuPopupTest, HighlightedItemIsPainted) {
  COLORREF first[2]{}, third[2]{};
  int textPixels = 0;
  auto look = [&](HWND w, int k) {
    HDC dc = GetDC(w);
    first[k] = GetPixel(dc, 4, ItemPoint(w, menu, 0, true).y);
    third[k] = GetPixel(dc, 4, ItemPoint(w, menu, 2, true).y);
    if (k == 0) {
      RECT r{};
      GetClientRect(w, &r);
      const int y = ItemPoint(w, menu, 4, true).y;  // "Åpne": text on the menu colour
      for (int x = 0; x < r.right; ++x)
        for (int dy = -5; dy <= 5; ++dy) textPixels += GetPixel(dc, x, y + dy) != GetSysColor(COLOR_MENU);
    }
    ReleaseDC(w, dc);
  };
  const std::string png = tvtest::Folder("menu") + "/popup.png";
  bool saved = false;
  Track({Keys({VK_DOWN}),
         [&](HWND w) {
           look(w, 0);
           saved = tv::headless::SaveWindowPng(w, png.c_str());
           Key(VK_DOWN);
         },
         [&](HWND w) {
           look(w, 1);
           Key(VK_ESCAPE);
         }});
  EXPECT_EQ(first[0], GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(third[0], GetSysColor(COLOR_MENU));
  EXPECT_EQ(first[1], GetSysColor(COLOR_MENU));
  EXPECT_EQ(third[1], GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_GT(textPixels, 10);
  EXPECT_TRUE(saved);
}

// EndMenu from a step, and from a timer that fires while the loop waits.
TEST_F(MenuPopupTest, EndMenuCancels) {
  EXPECT_EQ(Track({Keys({VK_DOWN}), [](HWND) { EndMenu(); }}), 0);
  EXPECT_FALSE(S().ranOut);

  static bool fired = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
    fired = true;
    EndMenu();
  });
  EXPECT_EQ(Track({[](HWND) {}}), 0);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(fired);
  EXPECT_FALSE(S().ranOut);
}

// The alignment flags place the menu against the point; a menu that would
// run over the screen's edge goes to the other side of the point.
TEST_F(MenuPopupTest, PlacedByTheAlignmentFlagsAndKeptOnTheScreen) {
  struct Case {
    UINT flags;
    POINT at;
    bool rightAt, bottomAt;  // which edges touch the point (else left, top)
  } const cases[] = {
      {TPM_LEFTALIGN | TPM_TOPALIGN, {100, 100}, false, false},
      {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {500, 400}, true, true},
      {TPM_LEFTALIGN | TPM_TOPALIGN, {1275, 1020}, true, true},  // flipped at the edges
  };
  for (const Case& c : cases) {
    RECT r{};
    Track({[&](HWND w) {
            GetWindowRect(w, &r);
            EndMenu();
          }},
          c.flags | TPM_RETURNCMD, c.at);
    EXPECT_EQ(c.rightAt ? r.right : r.left, c.at.x) << c.flags;
    EXPECT_EQ(c.bottomAt ? r.bottom : r.top, c.at.y) << c.flags;
  }
  RECT centred{};
  Track({[&](HWND w) {
          GetWindowRect(w, &centred);
          EndMenu();
        }},
        TPM_CENTERALIGN | TPM_VCENTERALIGN, {600, 500});
  EXPECT_LE(std::abs((centred.left + centred.right) / 2 - 600), 1);
  EXPECT_LE(std::abs((centred.top + centred.bottom) / 2 - 500), 1);
}
