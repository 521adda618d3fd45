// The X11 back end under an Xvfb of the test's own: windows shown as X
// windows with their pixels, input from XTest, the cursor read with XFixes.
// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
#include <windows.h>

#include "XServer.h"
#include "display/Display.h"
#include "display/PointerGrab.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <cairo.h>
#include <testsupport/TestEnv.h>

#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace x11test;

// One recorded message with its raw parameters. The tests unpack them by message, such as the
// client x in the low word of lp for WM_MOUSEMOVE.
struct Seen {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
// Filled by TestProc for every window using it, in order of arrival. Nothing empties it between
// tests, so a test that must see only what follows a certain step clears it just before that step.
std::vector<Seen> g_seen;
// Counts WM_PAINT over all windows of TestProc, so only the difference between two readings means
// something.
int g_paints = 0;
HCURSOR g_setCursor = nullptr;  // set on WM_SETCURSOR over the client area, if any

// Recorded messages still go on to DefWindowProc. The close tests depend on this: the default
// handling turns SC_CLOSE into WM_CLOSE and WM_CLOSE into the window's destruction. WM_PAINT, and
// WM_SETCURSOR with a cursor set, are answered here.
LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      ++g_paints;
      PAINTSTRUCT ps;
      // BeginPaint also validates the update region; without it WM_PAINT would keep coming back
      // and g_paints would not settle.
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      HBRUSH b = CreateSolidBrush(RGB(200, 40, 60));
      FillRect(hdc, &r, b);
      DeleteObject(b);
      // The client rectangle starts at 0, so halving right leaves the left half: blue there, red
      // in the rest. An odd width gives the extra column to the red.
      r.right /= 2;
      b = CreateSolidBrush(RGB(20, 120, 220));
      FillRect(hdc, &r, b);
      DeleteObject(b);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETCURSOR:
      // The low word of lp is the hit-test code. TRUE ends the handling, so the class cursor does
      // not replace the one just set; over the frame, or with no cursor set, the default handling
      // chooses.
      if (g_setCursor && LOWORD(lp) == HTCLIENT) {
        SetCursor(g_setCursor);
        return TRUE;
      }
      break;
    case WM_CHAR: case WM_DEADCHAR: case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_MOVE: case WM_SYSCOMMAND:
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_MOUSEMOVE: case WM_MOUSEWHEEL: case WM_CLOSE:
    case WM_MOUSELEAVE:
      g_seen.push_back(Seen{msg, wp, lp});
      break;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Looks at the whole record, whatever the window, the order or the number of times.
bool SawMessage(UINT msg) {
  for (const Seen& s : g_seen)
    if (s.msg == msg) return true;
  return false;
}

// The low four bits of a WM_SYSCOMMAND's wParam are used by the system and must be masked off
// before comparing: 0xF063 & 0xFFF0 gives 0xF060, which is SC_CLOSE.
bool SawScClose() {
  for (const Seen& s : g_seen)
    if (s.msg == WM_SYSCOMMAND && (s.wp & 0xFFF0) == SC_CLOSE) return true;
  return false;
}

// The typed characters in order. A dead key on its own arrives as WM_DEADCHAR and is left out
// here.
std::vector<unsigned> Chars() {
  std::vector<unsigned> out;
  for (const Seen& s : g_seen)
    if (s.msg == WM_CHAR) out.push_back(static_cast<unsigned>(s.wp));
  return out;
}

class X11Backend : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs without a
    // server or on another back end.
    ASSERT_TRUE(StartServer(&error)) << error;
    ASSERT_STREQ(tv::DisplayBackend(), "x11");
    WNDCLASS wc{};
    // Without CS_DBLCLKS the second quick press would arrive as another WM_LBUTTONDOWN and never
    // as WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TestProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "TovrenX11Test";
    // The result is not looked at: when an earlier test in the same process has registered the
    // class, this call fails and the first registration serves.
    RegisterClass(&wc);
  }

  // The rectangle holds screen edges, not a size: the default 100, 100, 500, 400 makes a window
  // 400 wide and 300 high. UpdateWindow sends the pending WM_PAINT at once, so the window has been
  // painted when Make returns. The caller decides whether to destroy it.
  HWND Make(const char* title, DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = nullptr, RECT at = {100, 100, 500, 400}) {
    HWND hwnd = CreateWindowEx(0, "TovrenX11Test", title, style, at.left, at.top, at.right - at.left,
                               at.bottom - at.top, owner, nullptr, GetModuleHandle(nullptr), nullptr);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    return hwnd;
  }

  // Shows the window and waits until X has it focused with its pixels.
  Window ShowFocused(HWND hwnd) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    const Window w = XWindowOf(hwnd);
    EXPECT_NE(w, 0u);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    // The X server is asked, not GetFocus, since the focus request takes effect there only some
    // time after the calls above.
    EXPECT_TRUE(PumpUntil([&] {
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(Connection(), &focus, &revert);
      return focus == w;
    }));
    return w;
  }
};

TEST_F(X11Backend, ShowsATopLevelWindowAsAnUndecoratedXWindowWithItsPixels) {
  HWND hwnd = Make("Tavle \xE6\xF8\xE5");  // Windows-1252 in, UTF-8 on the desktop
  const Window w = XWindowOf(hwnd);
  ASSERT_NE(w, 0u);
  EXPECT_EQ(Property(w, "_NET_WM_NAME", "UTF8_STRING"), "Tavle \xC3\xA6\xC3\xB8\xC3\xA5");
  const std::string klass = Property(w, "WM_CLASS", "STRING");
  // WM_CLASS holds two strings, instance and class, each with its closing null: 2 * (13 + 1) = 28
  // bytes. The length must be given, or the string would end at the first null.
  EXPECT_EQ(klass, std::string("TovrenX11Test\0TovrenX11Test\0", 28));
  const std::string motif = Property(w, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  // Xlib hands out format 32 properties as an array of long, even where long has 64 bits, so the
  // size is counted in longs. The five fields are flags, functions, decorations, input mode and
  // status.
  ASSERT_EQ(motif.size(), 5 * sizeof(long));
  EXPECT_EQ(reinterpret_cast<const long*>(motif.data())[2], 0);  // no decorations
  XWindowAttributes a{};
  XGetWindowAttributes(Connection(), w, &a);
  // Undecorated but still managed: with override_redirect set, a window manager would leave the
  // window alone.
  EXPECT_FALSE(a.override_redirect);
  EXPECT_TRUE(PumpUntil([&] { return ShowsBackingImage(hwnd, w); }));
}

TEST_F(X11Backend, OwnedWindowsAreTransientAndCaptionlessPopupsOverrideRedirect) {
  HWND main = Make("Eier");
  HWND dialog = Make("Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, main, RECT{150, 150, 350, 300});
  // WS_CAPTION is WS_BORDER together with WS_DLGFRAME, so WS_BORDER alone gives an edge but no
  // caption.
  HWND popup = Make("", WS_POPUP | WS_BORDER, main, RECT{600, 100, 700, 200});
  const Window wm = XWindowOf(main), wd = XWindowOf(dialog), wp = XWindowOf(popup);
  ASSERT_TRUE(wm && wd && wp);
  Window transientFor = 0;
  ASSERT_TRUE(XGetTransientForHint(Connection(), wd, &transientFor));
  EXPECT_EQ(transientFor, wm);
  XWindowAttributes a{};
  XGetWindowAttributes(Connection(), wp, &a);
  EXPECT_TRUE(a.override_redirect);
  // Stacked as the platform has them: the dialog above its owner.
  EXPECT_TRUE(StackedAbove(wd, wm));
}

TEST_F(X11Backend, AnUncoveredWindowShowsItsPixelsWithoutAPaint) {
  HWND hwnd = Make("Dekket");
  const Window w = XWindowOf(hwnd);
  ASSERT_TRUE(PumpUntil([&] { return ShowsBackingImage(hwnd, w); }));
  // Read after the pixels are on the screen, so that the first paint is not counted as one caused
  // by the uncovering.
  const int paints = g_paints;
  // Another program's window covers it, then goes.
  Display* dpy = Connection();
  XSetWindowAttributes attrs{};
  // Keeps a window manager from moving or framing the cover. It spans 50,50 to 650,550 and so
  // hides the whole window at 100,100 to 500,400.
  attrs.override_redirect = True;
  attrs.background_pixel = BlackPixel(dpy, DefaultScreen(dpy));
  const Window cover = XCreateWindow(dpy, DefaultRootWindow(dpy), 50, 50, 600, 500, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
  XMapRaised(dpy, cover);
  // Waits until the server has handled the mapping, so the window has really been covered before
  // the cover is destroyed.
  XSync(dpy, False);
  XDestroyWindow(dpy, cover);
  XSync(dpy, False);
  EXPECT_TRUE(PumpUntil([&] { return ShowsBackingImage(hwnd, w); }));
  // An unchanged count shows that the pixels came back without the program being asked to draw
  // them.
  EXPECT_EQ(g_paints, paints);
}

TEST_F(X11Backend, AHalfDrawnFrameIsNeverShown) {
  HWND hwnd = Make("", WS_POPUP, nullptr, RECT{100, 100, 300, 200});
  const Window w = XWindowOf(hwnd);
  ASSERT_TRUE(PumpUntil([&] { return ShowsBackingImage(hwnd, w); }));
  // Samples one pixel in the upper and one in the lower half, both from one XGetImage so that they
  // belong to the same moment. A failed read gives two zeros, which does not count as torn but
  // cannot pass the whole-frame check either, since no frame is black.
  auto halves = [&] {
    XImage* shown = XGetImage(Connection(), w, 0, 0, 200, 100, AllPlanes, ZPixmap);
    std::pair<unsigned long, unsigned long> out{};
    if (shown) out = {XGetPixel(shown, 100, 10) & 0xFFFFFF, XGetPixel(shown, 100, 90) & 0xFFFFFF};
    if (shown) XDestroyImage(shown);
    return out;
  };
  int torn = 0;
  for (int frame = 0; frame < 6; ++frame) {
    const COLORREF colour = frame % 2 ? RGB(255, 0, 0) : RGB(0, 255, 0);
    // COLORREF has red in its lowest byte, the X pixel has it in the highest of the three:
    // RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000. Green and red take turns, so a half-drawn
    // frame always differs from the one before it.
    const unsigned long shownColour = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    // A frame drawn in two halves through one context; meanwhile another
    // context's drawing on the window (a pixel in a corner) is released,
    // which asks for the window to be shown.
    HDC frameDC = GetDC(hwnd);
    HBRUSH b = CreateSolidBrush(colour);
    const RECT top{0, 0, 200, 50}, bottom{0, 50, 200, 100};
    FillRect(frameDC, &top, b);
    // The pixel at 199,99 lies away from both sampled points, so it cannot itself make the halves
    // differ.
    HDC corner = GetDC(hwnd);
    SetPixel(corner, 199, 99, colour);
    ReleaseDC(hwnd, corner);
    // Samples for 40 ms while the frame is half drawn, to catch a showing that comes some time
    // after the release.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
    while (std::chrono::steady_clock::now() < until) {
      const auto [upper, lower] = halves();
      torn += upper != lower;
    }
    FillRect(frameDC, &bottom, b);
    ReleaseDC(hwnd, frameDC);
    DeleteObject(b);
    // The whole frame is shown once its context is released.
    EXPECT_TRUE(PumpUntil([&] { return halves() == std::make_pair(shownColour, shownColour); })) << frame;
  }
  EXPECT_EQ(torn, 0);
}

TEST_F(X11Backend, WhatTheScreenContextDrawsOnAWindowShowsOnX) {
  HWND hwnd = Make("Sporing");  // at 100,100 on the screen
  const Window w = XWindowOf(hwnd);
  ASSERT_TRUE(PumpUntil([&] { return ShowsBackingImage(hwnd, w); }));
  auto shownAt = [&](int x, int y) {
    XImage* shown = XGetImage(Connection(), w, x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long p = shown ? XGetPixel(shown, 0, 0) & 0xFFFFFF : 0;
    if (shown) XDestroyImage(shown);
    return p;
  };
  // Taken before the drawing, as the expected colour is derived from it.
  const unsigned long before = shownAt(150, 130);
  // A tracker's outline: inverted through the screen context, as in a drag.
  HDC screen = GetDC(nullptr);
  // Screen coordinates: with the window at 100,100, the block from 200,200 to 300,260 covers
  // 100,100 to 200,160 in the window, and the sampled point 150,130 is its middle.
  PatBlt(screen, 200, 200, 100, 60, DSTINVERT);
  ReleaseDC(nullptr, screen);
  // DSTINVERT flips every colour bit, so 0x1478DC would become 0xEB8723. The mask drops the bits
  // above the 24 of the colour.
  EXPECT_TRUE(PumpUntil([&] { return shownAt(150, 130) == (~before & 0xFFFFFF); })) << std::hex << before;
  // The backing image must hold the inversion too; otherwise the next showing of the window would
  // wipe it out.
  EXPECT_TRUE(ShowsBackingImage(hwnd, w));
}

TEST_F(X11Backend, ASecondStartMapsRaisesAndFocusesTheFirstProcesssWindow) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &TestProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A class of its own, so that the search by class in the second process cannot find a window
  // made by Make.
  wc.lpszClassName = "TovrenX11First";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND first = CreateWindowEx(0, "TovrenX11First", "Første start", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
  ShowWindow(first, SW_SHOW);
  const Window wf = XWindowOf(first);
  ASSERT_NE(wf, 0u);
  // Put away: minimised, with another window of ours active above it.
  HWND other = Make("Annen", WS_OVERLAPPEDWINDOW, nullptr, RECT{150, 150, 550, 450});
  const Window wo = ShowFocused(other);
  ShowWindow(first, SW_MINIMIZE);
  SetForegroundWindow(other);
  // IsViewable needs the window and all its ancestors mapped; a window that is merely mapped may
  // still be unviewable.
  auto viewable = [](Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(Connection(), w, &a) && a.map_state == IsViewable;
  };
  auto focus = [] {
    Window f = 0;
    int revert = 0;
    XGetInputFocus(Connection(), &f, &revert);
    return f;
  };
  // Fixes the starting point: the other window has the focus, so a later focus on the first one
  // must come from the second start.
  ASSERT_TRUE(PumpUntil([&] { return focus() == wo; }));

  // The second start, a process of its own, finds the window by its class.
  std::atomic<int> exitCode{-1};
  // std::system blocks until the command ends, so it runs on a thread while this one goes on
  // pumping messages for the windows it owns.
  std::thread second([&] {
    const std::string command =
        "TOVREN_DISPLAY=headless " + tvtest::BinaryDir() + "/bin/x11_second_start TovrenX11First";
    const int status = std::system(command.c_str());
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 99;
  });
  EXPECT_TRUE(PumpUntil([&] { return exitCode >= 0; }, 10000));
  // Joined even after a timeout: destroying a thread object that is still joinable would terminate
  // the test program.
  second.join();
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(PumpUntil([&] { return viewable(wf) && StackedAbove(wf, wo) && focus() == wf; }))
      << viewable(wf) << StackedAbove(wf, wo) << (focus() == wf);
  // The window's state on this side must agree with what X shows.
  EXPECT_FALSE(IsIconic(first));
  EXPECT_EQ(GetForegroundWindow(), first);
  DestroyWindow(first);
}

TEST_F(X11Backend, KeysTypeTheNorwegianLayoutsCharacters) {
  HWND hwnd = Make("Taster");
  ShowFocused(hwnd);
  struct Case {
    std::vector<unsigned long> keysyms;
    std::vector<unsigned> chars;
  };
  // The expected codes are Windows-1252, where the euro sign is 0x80. A dead key and the next key
  // give a single character: acute and e make 0xE9, not 0xB4 followed by 0x65.
  const Case cases[] = {
      {{XK_ae, XK_oslash, XK_aring}, {0xE6, 0xF8, 0xE5}},
      {{XK_AE, XK_Oslash, XK_Aring}, {0xC6, 0xD8, 0xC5}},
      {{XK_EuroSign}, {0x80}},                      // AltGr+E
      {{XK_dead_acute, XK_e}, {0xE9}},              // ´ then e
      {{XK_dead_acute, XK_space}, {0xB4}},          // ´ then space
  };
  for (const Case& c : cases) {
    g_seen.clear();
    for (unsigned long k : c.keysyms) TypeKeysym(k);
    // Waits for enough characters, then compares the whole list, so a wrong order or a surplus
    // character already received fails as well.
    EXPECT_TRUE(PumpUntil([&] { return Chars().size() >= c.chars.size(); })) << std::hex << c.keysyms.front();
    EXPECT_EQ(Chars(), c.chars) << std::hex << c.keysyms.front();
  }
}

TEST_F(X11Backend, TwoQuickPressesDoubleClickAndCaptureKeepsMovesOutside) {
  HWND hwnd = Make("Mus");
  ShowFocused(hwnd);
  MovePointer(300, 250);
  // Press, release, press, release at one spot.
  for (int i = 0; i < 2; ++i) Button(1, true), Button(1, false);
  EXPECT_TRUE(PumpUntil([] { return SawMessage(WM_LBUTTONDBLCLK); }));
  // A notch of the wheel away from the person.
  Button(4, true), Button(4, false);
  EXPECT_TRUE(PumpUntil([] {
    for (const Seen& s : g_seen)
      if (s.msg == WM_MOUSEWHEEL) return static_cast<short>(HIWORD(s.wp)) == WHEEL_DELTA;
    return false;
  }));

  SetCapture(hwnd);
  // The capture grabs the pointer: no other program can take it.
  EXPECT_TRUE(PumpUntil([] {
    // The server answers AlreadyGrabbed only when another client holds the pointer, so the probe
    // must not use the back end's connection. A probe that succeeds lets go at once, or it would
    // itself keep the pointer from the back end.
    const int status = XGrabPointer(Connection(), DefaultRootWindow(Connection()), False, ButtonPressMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (status == GrabSuccess) XUngrabPointer(Connection(), CurrentTime), XSync(Connection(), False);
    return status == AlreadyGrabbed;
  }));
  g_seen.clear();
  // Far outside the window, which ends at 500,400. The client x is then well above 400, a value no
  // move inside the window can give.
  MovePointer(900, 800);
  EXPECT_TRUE(PumpUntil([] {
    for (const Seen& s : g_seen)
      if (s.msg == WM_MOUSEMOVE && static_cast<short>(LOWORD(s.lp)) > 400) return true;
    return false;
  }));
  ReleaseCapture();
  EXPECT_TRUE(PumpUntil([] {
    const int status = XGrabPointer(Connection(), DefaultRootWindow(Connection()), False, ButtonPressMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (status == GrabSuccess) XUngrabPointer(Connection(), CurrentTime), XSync(Connection(), False);
    return status == GrabSuccess;
  }));
}

// Whether another program can grab the pointer now, on a connection of its own.
bool PointerFree(Display* dpy) {
  // The probe takes the pointer for a moment when it is free. Every answer but GrabSuccess counts
  // as not free, and XSync makes sure the server has handled the release before the function
  // returns.
  const int status = XGrabPointer(dpy, DefaultRootWindow(dpy), False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                                  None, None, CurrentTime);
  if (status == GrabSuccess) XUngrabPointer(dpy, CurrentTime);
  XSync(dpy, False);
  return status == GrabSuccess;
}

TEST_F(X11Backend, AMenuLoopGrabsThePointerAndAPressOnTheDesktopEndsIt) {
  HWND hwnd = Make("Meny");
  ShowFocused(hwnd);
  // A loop's grab alone, without a capture, holds the pointer.
  ASSERT_EQ(GetCapture(), nullptr);
  {
    // The grab lasts as long as this object; the end of the block lets go of it.
    tv::ScopedPointerGrab grab(hwnd);
    EXPECT_TRUE(PumpUntil([] { return !PointerFree(Connection()); }));
  }
  EXPECT_TRUE(PumpUntil([] { return PointerFree(Connection()); }));

  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "&Kopier");
  AppendMenu(menu, MF_STRING, 2, "&Lim inn");
  // Another program, on a thread of its own: once the menu has the pointer
  // it presses on the bare desktop, which only a grab lets the menu hear.
  std::atomic<bool> sawGrab{false}, loopEnded{false};
  // TrackPopupMenu does not return until the menu ends, so the press has to come from another
  // thread, which opens its own connection.
  std::thread other([&] {
    Display* dpy = XOpenDisplay(nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The assignment in the condition keeps the last answer in sawGrab: true as soon as the
    // pointer is held, false if five seconds pass without a grab.
    while (!(sawGrab = !PointerFree(dpy)) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // 1200,1000 is clear of both the window and the menu opened at 300,250.
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), 1200, 1000, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
    // Should the press not end it, Esc does, so that the test ends.
    const auto escape = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!loopEnded && std::chrono::steady_clock::now() < escape)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!loopEnded) {
      XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Escape), True, CurrentTime);
      XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Escape), False, CurrentTime);
      XFlush(dpy);
    }
    XCloseDisplay(dpy);
  });
  const auto start = std::chrono::steady_clock::now();
  // With TPM_RETURNCMD the result is the chosen item's identifier, or 0 for none; the items are 1
  // and 2, so 0 is unmistakable.
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 300, 250, 0, hwnd, nullptr);
  const auto took = std::chrono::steady_clock::now() - start;
  // Set before the join, so that the other thread stops waiting and sends no Esc.
  loopEnded = true;
  other.join();
  DestroyMenu(menu);
  EXPECT_TRUE(sawGrab);
  EXPECT_EQ(chosen, 0);
  // Esc comes no earlier than three seconds after the press, and the press comes after the menu's
  // start, so a shorter time means that the press ended the menu.
  EXPECT_LT(took, std::chrono::seconds(3)) << "the press outside did not reach the menu";
  // The loop's end lets go of the pointer.
  EXPECT_TRUE(PumpUntil([] { return PointerFree(Connection()); }));
}

TEST_F(X11Backend, LeavingForTheDesktopGivesMouseLeaveAndSetCursorPosWarps) {
  HWND hwnd = Make("Forlat");
  ShowFocused(hwnd);
  MovePointer(300, 250);
  ASSERT_TRUE(PumpUntil([] { return SawMessage(WM_MOUSEMOVE); }));
  // TME_LEAVE asks for a single WM_MOUSELEAVE. The pointer has to be in the window first, as the
  // platform reports a leave at once when it is not.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  MovePointer(1000, 900);  // the bare desktop
  EXPECT_TRUE(PumpUntil([] { return SawMessage(WM_MOUSELEAVE); }));

  SetCursorPos(700, 600);
  // Root coordinates of the X pointer are compared with the screen coordinates given to
  // SetCursorPos; the two must agree exactly.
  EXPECT_TRUE(PumpUntil([] {
    Window root = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(Connection(), DefaultRootWindow(Connection()), &root, &child, &x, &y, &wx, &wy, &mask);
    return x == 700 && y == 600;
  }));
}

TEST_F(X11Backend, AMoveByTheDesktopArrivesAsWmMove) {
  HWND hwnd = Make("Flytt");
  const Window w = XWindowOf(hwnd);
  ASSERT_NE(w, 0u);
  // Creating and showing a window may itself give WM_MOVE, so the record starts afresh here.
  g_seen.clear();
  XMoveWindow(Connection(), w, 320, 240);
  XFlush(Connection());
  EXPECT_TRUE(PumpUntil([] { return SawMessage(WM_MOVE); }));
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 320);
  EXPECT_EQ(r.top, 240);
}

TEST_F(X11Backend, TheDesktopsCloseIsScClose) {
  HWND hwnd = Make("Lukk");
  const Window w = XWindowOf(hwnd);
  ASSERT_NE(w, 0u);
  // The close request a window manager sends: a WM_PROTOCOLS message of format 32 with
  // WM_DELETE_WINDOW as its first item. With NoEventMask the server delivers it to the client that
  // created the window.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(Connection(), "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(Connection(), "WM_DELETE_WINDOW", False));
  XSendEvent(Connection(), w, False, NoEventMask, &e);
  XFlush(Connection());
  // The window goes only after SC_CLOSE has passed through TestProc to the default handling.
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }));
  EXPECT_TRUE(SawScClose());
}

// Another client (xdotool windowclose) destroys the X window: the window
// is asked to close as by the desktop, so a program does not run on with
// nothing on the screen.
TEST_F(X11Backend, AWindowDestroyedByAnotherClientIsClosed) {
  HWND hwnd = Make("Borte");
  const Window w = XWindowOf(hwnd);
  ASSERT_NE(w, 0u);
  g_seen.clear();
  // X lets any client destroy another client's window, so nothing has asked the program
  // beforehand.
  XDestroyWindow(Connection(), w);
  XFlush(Connection());
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }));
  EXPECT_TRUE(SawScClose());
}

TEST_F(X11Backend, ThePointerShowsTheClassCursorThenTheOneSetCursorSet) {
  HWND hwnd = Make("Peker");
  ShowFocused(hwnd);
  // The names are those of the X cursor font: left_ptr for the arrow, xterm for the text beam.
  // Without an image or a name the result is empty and matches neither.
  auto shownName = [] {
    XFixesCursorImage* image = XFixesGetCursorImage(Connection());
    std::string name = image && image->name ? image->name : "";
    if (image) XFree(image);
    return name;
  };
  MovePointer(300, 250);
  EXPECT_TRUE(PumpUntil([&] { return shownName() == "left_ptr"; })) << shownName();
  // Set before the move, because it is the move that brings the next WM_SETCURSOR.
  g_setCursor = LoadCursor(nullptr, IDC_IBEAM);
  MovePointer(310, 260);
  EXPECT_TRUE(PumpUntil([&] { return shownName() == "xterm"; })) << shownName();
  g_setCursor = nullptr;
  // ShowCursor's count below zero hides it: the pointer shows no pixel.
  auto hidden = [] {
    XFixesCursorImage* image = XFixesGetCursorImage(Connection());
    // A hidden pointer is a cursor of one pixel whose alpha, the top byte, is zero.
    bool none = image && image->width == 1 && image->height == 1 && (image->pixels[0] & 0xFF000000u) == 0;
    if (image) XFree(image);
    return none;
  };
  // ShowCursor returns the new count. It starts at 0, so one hide gives -1 and one show brings it
  // back to 0.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_TRUE(PumpUntil(hidden));
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(PumpUntil([&] { return !hidden(); }));
}

TEST_F(X11Backend, FocusGivenByTheDesktopActivates) {
  HWND first = Make("Første", WS_OVERLAPPEDWINDOW, nullptr, RECT{50, 50, 400, 300});
  HWND second = Make("Andre", WS_OVERLAPPEDWINDOW, nullptr, RECT{450, 50, 800, 300});
  const Window wf = XWindowOf(first);
  // The second window is made active first, so that the activation of the first one is a real
  // change.
  ShowFocused(second);
  ASSERT_EQ(GetForegroundWindow(), second);
  XSetInputFocus(Connection(), wf, RevertToParent, CurrentTime);
  XFlush(Connection());
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == first; }));
  // Another program's window takes the focus: ours are all inactive.
  Display* dpy = Connection();
  const Window other = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 900, 600, 100, 100, 0, 0, 0);
  // Selected before the mapping, or MapNotify could be missed and the loop below would wait
  // forever. The wait is needed as X refuses the focus to a window that is not viewable.
  XSelectInput(dpy, other, StructureNotifyMask);
  XMapWindow(dpy, other);
  XEvent e;
  do XNextEvent(dpy, &e); while (e.type != MapNotify);
  XSetInputFocus(dpy, other, RevertToParent, CurrentTime);
  XFlush(dpy);
  EXPECT_TRUE(PumpUntil([] { return GetForegroundWindow() == nullptr; }));
}

TEST_F(X11Backend, TvshotWritesTheWindowAsTheBackingImageShowsIt) {
  HWND hwnd = Make("Skjermbilde");
  const Window w = XWindowOf(hwnd);
  ASSERT_TRUE(PumpUntil([&] { return ShowsBackingImage(hwnd, w); }));
  const std::string png = tvtest::Folder("shots") + "/window.png";
  // The title is one word, so the shell passes it on as a single argument without quotes.
  const std::string command = tvtest::BinaryDir() + "/bin/tvshot --title Skjermbilde " + png;
  ASSERT_EQ(std::system(command.c_str()), 0);
  cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  RECT part{};
  cairo_surface_t* image = tv::WindowBackingImage(hwnd, &part);
  // The picture must have the size of the part; the loop below indexes both images by it.
  ASSERT_EQ(cairo_image_surface_get_width(shot), part.right - part.left);
  ASSERT_EQ(cairo_image_surface_get_height(shot), part.bottom - part.top);
  const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(shot));
  const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image));
  // Strides are in bytes and the pixels have four, so dividing by 4 gives the step between rows in
  // pixels.
  const int sa = cairo_image_surface_get_stride(shot) / 4, sb = cairo_image_surface_get_stride(image) / 4;
  int differing = 0;
  // Pixel x, y of the picture belongs to x + part.left, y + part.top of the backing image. The
  // mask leaves out the top byte, which holds no colour.
  for (int y = 0; y < part.bottom - part.top; ++y)
    for (int x = 0; x < part.right - part.left; ++x)
      differing += (a[y * sa + x] & 0xFFFFFF) != (b[(y + part.top) * sb + x + part.left] & 0xFFFFFF);
  EXPECT_EQ(differing, 0);
  cairo_surface_destroy(shot);
}

TEST_F(X11Backend, ALostConnectionEndsTheProcessWithExitCodeOne) {
  // In this style the child process runs the test binary anew for this test alone, SetUp included,
  // instead of going on from a fork of a process with threads.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The back end has to end the process itself while messages are pumped. Should it not notice the
  // lost server, the child leaves with 5 and the test fails; the text is matched against the
  // child's stderr.
  EXPECT_EXIT(
      {
        HWND hwnd = Make("Borte");
        XWindowOf(hwnd);
        kill(ServerPid(), SIGKILL);
        PumpUntil([] { return false; }, 10000);
        std::exit(5);
      },
      testing::ExitedWithCode(1), "connection to the X display was lost");
}

}  // namespace
