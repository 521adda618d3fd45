// The X11 back end under Xvfb: how long a full-screen repaint takes to reach
// the X server's screen, and how long a key pressed through XTest takes to
// reach the window procedure. A program of its own (not a timed test): it
// prints the median and the slowest of each; platform/README.md has them.
#include <windows.h>

#include "XServer.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

COLORREF g_colour = RGB(0, 0, 0);
bool g_keyDown = false;

LRESULT CALLBACK BenchProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH b = CreateSolidBrush(g_colour);
    FillRect(hdc, &r, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (msg == WM_KEYDOWN) g_keyDown = true;
  return DefWindowProc(hwnd, msg, wp, lp);
}

void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s median %7.2f ms   slowest %7.2f ms   (%zu runs)\n", what, ms[ms.size() / 2], ms.back(), ms.size());
}

}  // namespace

int main() {
  std::string error;
  if (!x11test::StartServer(&error)) {
    std::fprintf(stderr, "x11 bench: %s\n", error.c_str());
    return 1;
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = &BenchProc;
  wc.lpszClassName = "TovrenX11Bench";
  RegisterClass(&wc);
  HWND hwnd = CreateWindowEx(0, "TovrenX11Bench", "Bench", WS_POPUP, 0, 0, 1280, 1024, nullptr, nullptr, nullptr,
                             nullptr);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  const Window w = x11test::XWindowOf(hwnd);
  Display* dpy = x11test::Connection();
  if (!w) return std::fputs("x11 bench: the window did not show\n", stderr), 1;
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);

  // A repaint is there when the far corner has the new colour.
  std::vector<double> repaint;
  for (int i = 0; i < 40; ++i) {
    g_colour = (i % 2) ? RGB(250, 10, 10) : RGB(10, 10, 250);
    const unsigned long want = (i % 2) ? 0xFA0A0A : 0x0A0AFA;
    const auto start = Clock::now();
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    x11test::PumpUntil([&] {
      XImage* px = XGetImage(dpy, w, 1279, 1023, 1, 1, AllPlanes, ZPixmap);
      const bool there = px && (XGetPixel(px, 0, 0) & 0xFFFFFF) == want;
      if (px) XDestroyImage(px);
      return there;
    });
    repaint.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  Report("full-screen repaint to the screen", repaint);

  std::vector<double> roundTrip;
  const KeyCode a = XKeysymToKeycode(dpy, XK_a);
  for (int i = 0; i < 100; ++i) {
    g_keyDown = false;
    const auto start = Clock::now();
    XTestFakeKeyEvent(dpy, a, True, CurrentTime);
    XFlush(dpy);
    x11test::PumpUntil([] { return g_keyDown; });
    roundTrip.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    XTestFakeKeyEvent(dpy, a, False, CurrentTime);
    XFlush(dpy);
  }
  Report("key press to WM_KEYDOWN", roundTrip);
  return 0;
}
