// Owned windows, boxes and activation as a person meets them on an X
// display: driven only through the server (XTest) and checked through it
// (stacking by XQueryTree, the input focus, map state, window names). The
// same tests run alone on the server and under a window manager.
// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
#include <windows.h>

#include "XServer.h"
#include "controls/DialogDriver.h"
#include "framework/AfxMessageBox.h"
#include "display/Display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace x11test;

constexpr int kMenuFil = 0x7001;
std::vector<UINT> g_seen;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITMENUPOPUP || msg == WM_COMMAND || msg == WM_ACTIVATE) g_seen.push_back(msg);
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

bool Saw(UINT msg) {
  for (UINT m : g_seen)
    if (m == msg) return true;
  return false;
}

// Another program's view of the server, on a connection of its own (the
// test's thread is inside a box's modal loop meanwhile).
class Person {
 public:
  Person() : dpy_(XOpenDisplay(nullptr)) {}
  ~Person() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  // The viewable window named `name` (our windows, or their frames' clients).
  Window Named(const std::string& name, int milliseconds = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
      if (Window w = Search(DefaultRootWindow(dpy_), name, 3)) return w;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return 0;
  }
  Window Focus() {
    Window f = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &f, &revert);
    return f;
  }
  bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Key(unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(dpy_, keysym);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    XFlush(dpy_);
  }
  void Click(POINT at) {
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XFlush(dpy_);
  }

 private:
  Window Search(Window parentWindow, const std::string& name, int depth) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy_, parentWindow, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = count; i-- > 0 && !found;) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(dpy_, children[i], &a) || a.map_state != IsViewable) continue;
      char* title = nullptr;
      if (XFetchName(dpy_, children[i], &title) && title) {
        if (name == title) found = children[i];
        XFree(title);
      }
      if (!found && depth > 0) found = Search(children[i], name, depth - 1);
    }
    if (children) XFree(children);
    return found;
  }
  Display* dpy_;
};

class X11OwnedWindows : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(StartServer(&error)) << error;
    ASSERT_STREQ(tv::DisplayBackend(), "x11");
    if (const char* wm = std::getenv("TOVREN_X11_TEST_WM"); wm && *wm) {
      ASSERT_TRUE(WindowManagerRuns());
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = &OwnerProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "TovrenX11Owner";
    RegisterClass(&wc);
    g_seen.clear();
  }
  void TearDown() override { tv::ShowMessageBoxWindows(false); }

  // The main window: a caption, a menu "&Fil" and a child that has the focus.
  HWND MakeMain() {
    HMENU bar = CreateMenu();
    HMENU fil = CreatePopupMenu();
    AppendMenu(fil, MF_STRING, kMenuFil, "&Ny");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(fil), "&Fil");
    HWND main = CreateWindowEx(0, "TovrenX11Owner", "Hovedvindu", WS_OVERLAPPEDWINDOW, 100, 100, 700, 500, nullptr,
                               bar, nullptr, nullptr);
    child_ = CreateWindowEx(0, "TovrenX11Owner", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, main, nullptr, nullptr,
                            nullptr);
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
    mainX_ = XWindowOf(main);
    EXPECT_NE(mainX_, 0u);
    SetForegroundWindow(main);
    SetFocus(child_);
    EXPECT_TRUE(PumpUntil([&] { return FocusedWindow() == mainX_; }));
    return main;
  }

  HWND child_ = nullptr;
  Window mainX_ = 0;
};

// The X focus stays on `w` for a moment (the keys go there).
bool HoldsFocus(Window w) {
  bool held = true;
  PumpUntil([&] { return !(held = held && FocusedWindow() == w); }, 300);
  return held;
}

POINT CentreOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST_F(X11OwnedWindows, BoxWindowsAreWantedOnTheDisplayUnlessAnAnswersFileRuns) {
  EXPECT_TRUE(tv::MessageBoxWindowsWanted());
  setenv("TOVREN_ANSWERS", "/nonexistent/answers.txt", 1);
  EXPECT_FALSE(tv::MessageBoxWindowsWanted());
  unsetenv("TOVREN_ANSWERS");
}

// A click on the owner (which activates it and brings it to the top) keeps
// what it owns above it: a modeless dialog and a bubble without caption,
// shown without activation, each time it is shown.
TEST_F(X11OwnedWindows, AClickOnTheOwnerKeepsItsOwnedWindowsAboveIt) {
  HWND main = MakeMain();
  HWND chooser = CreateWindowEx(WS_EX_TOOLWINDOW, "TovrenX11Owner", "Velger", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                500, 150, 250, 200, main, nullptr, nullptr, nullptr);
  ShowWindow(chooser, SW_SHOW);
  const Window chooserX = XWindowOf(chooser);
  ASSERT_NE(chooserX, 0u);
  HWND bubble =
      CreateWindowEx(0, "TovrenX11Owner", "Boble", WS_POPUP | WS_BORDER, 300, 300, 120, 30, main, nullptr, nullptr, nullptr);
  for (int round = 0; round < 5; ++round) {
    // A click on the owner's client area, away from the others.
    Click(200 + round * 10, 500);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main && FocusedWindow() == mainX_; })) << round;
    SetWindowPos(bubble, nullptr, 300 + round * 20, 300, 120, 30, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const Window bubbleX = XWindowOf(bubble);
    ASSERT_NE(bubbleX, 0u) << round;
    EXPECT_TRUE(PumpUntil([&] { return StackedAbove(bubbleX, mainX_) && StackedAbove(chooserX, mainX_); }))
        << round << [&] {
             std::string order;
             for (HWND h = GetWindow(main, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT)) {
               char t[64] = {};
               GetWindowText(h, t, sizeof t);
               order += std::string(t) + (IsWindowVisible(h) ? "+" : "-") + ",";
             }
             return order;
           }() << " bubble above: " << StackedAbove(bubbleX, mainX_)
        << " chooser above: " << StackedAbove(chooserX, mainX_);
    EXPECT_EQ(GetForegroundWindow(), main);
    ShowWindow(bubble, SW_HIDE);
    EXPECT_TRUE(PumpUntil([&] { return !Viewable(bubbleX); }));
  }
  DestroyWindow(main);
}

struct BoxCase {
  const char* name;
  std::function<void(Person&, Window box, HWND boxWindow)> answer;
  int expected;
};

// "Vil du lagre endringene?": a visible box above its owner with the X
// focus, modal (a click on the owner leaves it so), answered by a key or the
// mouse; then the owner is active again with the X focus and its child has
// the keyboard focus back, so that Alt+F opens the menu.
TEST_F(X11OwnedWindows, ABoxIsShownModalAnsweredAndHandsActivationAndFocusBack) {
  const BoxCase cases[] = {
      {"Enter", [](Person& p, Window, HWND) { p.Key(XK_Return); }, IDYES},
      {"Esc", [](Person& p, Window, HWND) { p.Key(XK_Escape); }, IDCANCEL},
      {"n", [](Person& p, Window, HWND) { p.Key(XK_n); }, IDNO},
      {"click on Nei",
       [](Person& p, Window, HWND box) { p.Click(CentreOf(GetDlgItem(box, IDNO))); }, IDNO},
      {"click on Avbryt",
       [](Person& p, Window, HWND box) { p.Click(CentreOf(GetDlgItem(box, IDCANCEL))); }, IDCANCEL},
  };
  HWND main = MakeMain();
  tv::ShowMessageBoxWindows(true);
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> shown{false}, focused{false}, above{false}, stayedModal{false};
    std::thread person([&] {
      Person p;
      const Window box = p.Named("Tovren");
      shown = box != 0;
      if (!box) return p.Key(XK_Escape);
      focused = p.WaitFor([&] { return p.Focus() == box; });
      above = StackedAbove(box, mainX_);
      // A click on the owner while the box runs: the box keeps the focus.
      p.Click(POINT{200, 500});
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      stayedModal = p.WaitFor([&] { return p.Focus() == box; });
      HWND boxWindow = FindWindow("#32770", "Tovren");
      c.answer(p, box, boxWindow);
    });
    const int answer = MessageBox(main, "Vil du lagre endringene?", "Tovren", MB_YESNOCANCEL | MB_ICONQUESTION);
    person.join();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(above);
    EXPECT_TRUE(stayedModal);
    EXPECT_EQ(answer, c.expected);
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main && FocusedWindow() == mainX_; }))
        << "active " << GetForegroundWindow() << " X focus " << FocusedWindow();
    EXPECT_EQ(GetFocus(), child_);
  }
  // The keys reach the main window: Alt+F opens its menu (which the two
  // Esc typed with it close again, from inside its loop).
  g_seen.clear();
  PressKeysym(XK_Alt_L, true);
  TypeKeysym(XK_f);
  PressKeysym(XK_Alt_L, false);
  TypeKeysym(XK_Escape);
  TypeKeysym(XK_Escape);
  EXPECT_TRUE(PumpUntil([] { return Saw(WM_INITMENUPOPUP); }));
  DestroyWindow(main);
}

// A box asked from inside another modal loop that pumps through a
// framework (a dialog's button handler) still takes its keys: Enter.
TEST_F(X11OwnedWindows, ABoxInsideAFrameworksModalLoopTakesEnter) {
  HWND main = MakeMain();
  tv::ShowMessageBoxWindows(true);
  auto previous = tv::SetModalPumpHook([]() -> BOOL {
    MSG msg{};
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return TRUE;
    if (msg.message == WM_QUIT) return FALSE;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return TRUE;
  });
  std::atomic<bool> clicked{false};
  std::thread person([&] {
    Person p;
    const Window box = p.Named("Tovren");
    if (!box || !p.WaitFor([&] { return p.Focus() == box; })) return;
    p.Key(XK_Return);
    // Should Enter be lost, the mouse ends the box, so that the test ends.
    if (!p.WaitFor([&] { return !p.Named("Tovren", 0); }, 3000)) {
      clicked = true;
      p.Click(CentreOf(GetDlgItem(FindWindow("#32770", "Tovren"), IDNO)));
    }
  });
  const int answer = MessageBox(main, "Legg inn et prosjektnavn !", "Tovren", MB_YESNO);
  person.join();
  tv::SetModalPumpHook(std::move(previous));
  EXPECT_FALSE(clicked) << "Enter did not reach the box";
  EXPECT_EQ(answer, IDYES);
  DestroyWindow(main);
}

// The framework's box belongs to the active window: transient for it and
// modal for a window manager.
TEST_F(X11OwnedWindows, TheFrameworksBoxIsTransientAndModalForTheActiveWindow) {
  MakeMain();
  tv::ShowMessageBoxWindows(true);
  std::atomic<Window> transientFor{0};
  std::atomic<bool> modal{false};
  std::thread person([&] {
    Person p;
    const Window named = p.Named(tv::AppTitle());
    if (named) {
      Window owner = 0;
      Display* dpy = XOpenDisplay(nullptr);
      if (XGetTransientForHint(dpy, named, &owner)) transientFor = owner;
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(dpy, named, XInternAtom(dpy, "_NET_WM_STATE", False), 0, 8, False, XA_ATOM, &type, &format,
                             &count, &after, &data) == Success && data) {
        for (unsigned long i = 0; i < count; ++i)
          modal = modal || reinterpret_cast<Atom*>(data)[i] == XInternAtom(dpy, "_NET_WM_STATE_MODAL", False);
        XFree(data);
      }
      XCloseDisplay(dpy);
    }
    p.WaitFor([&] { return named && p.Focus() == named; });
    p.Key(XK_Return);
  });
  EXPECT_EQ(AfxMessageBox("En feil er utført ved montasje", MB_OK | MB_ICONEXCLAMATION), IDOK);
  person.join();
  EXPECT_EQ(transientFor, mainX_);
  EXPECT_TRUE(modal);
}

// A window made hidden (a modeless chooser made with its project) that sets
// its focus takes no activation from the main window: the keys stay there,
// and the focus comes when the window is shown.
TEST_F(X11OwnedWindows, AHiddenWindowSettingItsFocusLeavesTheMainWindowActive) {
  HWND main = MakeMain();
  HWND chooser = CreateWindowEx(0, "TovrenX11Owner", "Velger", WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 200, 300, 200,
                                main, nullptr, nullptr, nullptr);
  HWND list = CreateWindowEx(0, "TovrenX11Owner", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, chooser, nullptr,
                             nullptr, nullptr);
  SetFocus(list);
  EXPECT_EQ(GetForegroundWindow(), main);
  EXPECT_EQ(GetFocus(), child_);
  EXPECT_TRUE(HoldsFocus(mainX_));
  ShowWindow(chooser, SW_SHOW);
  const Window chooserX = XWindowOf(chooser);
  EXPECT_TRUE(PumpUntil([&] { return FocusedWindow() == chooserX; }));
  EXPECT_EQ(GetFocus(), list);
  DestroyWindow(main);
}

// A modeless dialog that closes (hidden, as a dialog's Lukk does) gives the
// activation and the focus back to its owner.
TEST_F(X11OwnedWindows, AHiddenModelessDialogHandsActivationBack) {
  HWND main = MakeMain();
  HWND dialog = CreateWindowEx(0, "TovrenX11Owner", "Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 200, 300, 200,
                               main, nullptr, nullptr, nullptr);
  ShowWindow(dialog, SW_SHOW);
  const Window dialogX = XWindowOf(dialog);
  ASSERT_NE(dialogX, 0u);
  EXPECT_TRUE(PumpUntil([&] { return FocusedWindow() == dialogX; }));
  EXPECT_EQ(GetForegroundWindow(), dialog);
  ShowWindow(dialog, SW_HIDE);
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main && FocusedWindow() == mainX_ && !Viewable(dialogX); }));
  EXPECT_EQ(GetFocus(), child_);
  // Shown again, it comes back above the owner, active.
  ShowWindow(dialog, SW_SHOW);
  const Window again = XWindowOf(dialog);
  EXPECT_TRUE(PumpUntil([&] { return FocusedWindow() == again && StackedAbove(again, mainX_); }));
  DestroyWindow(dialog);
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main && FocusedWindow() == mainX_; }));
  DestroyWindow(main);
}

}  // namespace
