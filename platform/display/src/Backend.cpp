// The choice of display back end, and what the window manager tells it.
#include "display/Display.h"

#include "WindowState.h"
#include "X11Display.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tv {

namespace {

// Chooses the display back end once for the process and passes the window manager's notices on to
// it. Chosen() decides on its first call and keeps the result; the functions below ask it each
// time. A null x11 means headless: notices are then dropped and the queries answer from the
// defaults here.
struct Choice {
  X11Display* x11 = nullptr;
  SIZE screen{1280, 1024};
};

X11Display* OpenX11() {
  std::string error;
  const char* name = std::getenv("DISPLAY");
  X11Display* display = X11Display::Open(name && *name ? name : nullptr, &error);
  if (!display) {
    std::fprintf(stderr, "tovren: %s; running without a display\n", error.c_str());
    return nullptr;
  }
  // Before the window manager's own statics go at exit, the display
  // thread, which uses them, stops.
  // Touching them here makes them older than the handler below.
  { auto lock = wm::Lock(); }
  // The result is of no interest; the call is made for its side effect. Handlers and static
  // destructors run in reverse order, so what exists before atexit is called outlives the handler.
  static_cast<void>(GetForegroundWindow());
  std::atexit([] {
    if (auto* x = X11Display::Running()) x->Stop();
  });
  return display;
}

// An explicit "x11" is tried even without DISPLAY, while an unset or empty TOVREN_DISPLAY follows
// DISPLAY: ":0" gives X11, nothing gives headless. Code run by the initialiser must not call
// Chosen() or Running() on the same thread, since the static is still being made.
const Choice& Chosen() {
  static const Choice* chosen = [] {
    auto* c = new Choice;  // used by the display thread until the process ends
    const char* want = std::getenv("TOVREN_DISPLAY");
    const std::string_view kind = want ? want : "";
    const char* display = std::getenv("DISPLAY");
    bool x11 = kind == "x11" || (kind.empty() && display && *display);
    if (!kind.empty() && kind != "x11" && kind != "headless") {
      std::fprintf(stderr, "tovren: TOVREN_DISPLAY is \"%s\", not headless or x11; running without a display\n",
                   want);
      x11 = false;
    }
    if (x11) c->x11 = OpenX11();
    // When opening failed, x11 is still null and the default size stands. The size is read once
    // and kept.
    if (c->x11) c->screen = c->x11->ScreenSize();
    return c;
  }();
  return *chosen;
}

}  // namespace

X11Display* X11Display::Running() { return Chosen().x11; }

const char* DisplayBackend() { return Chosen().x11 ? "x11" : "headless"; }
bool DisplayHasPerson() { return Chosen().x11 != nullptr; }
SIZE DisplayScreenSize() { return Chosen().screen; }

void DisplayWindowsChanged() {
  if (auto* x = Chosen().x11) x->WindowsChanged();
}

void DisplayDamaged(HWND hwnd) {
  auto* x = Chosen().x11;
  if (!x) return;
  RECT part{};
  if (!WindowImagePart(hwnd, &part)) return;
  // The part is measured in the top-level window's image, so the damage is reported against that
  // window and not against hwnd.
  auto top = wm::TopLevelOf(wm::Find(hwnd));
  if (top) x->Damaged(top->handle, part);
}

void DisplayImageDamaged(cairo_surface_t* image, const RECT& part) {
  auto* x = Chosen().x11;
  if (!x || !image) return;
  DWORD shown = 0;
  {
    // The lock covers only the search and is released before the back end is called. If no
    // top-level window has this image, shown stays 0 and nothing is reported.
    auto lock = wm::Lock();
    for (DWORD h : wm::ChildrenOf(nullptr))
      if (auto w = wm::Find(h); w && w->image == image) shown = h;
  }
  if (shown) x->Damaged(shown, part);
}

void DisplayDrawingBegins(HDC hdc, HWND top) {
  if (auto* x = Chosen().x11) x->DrawingBegins(hdc, HandleToDword(top));
}

void DisplayDrawingEnds(HDC hdc) {
  if (auto* x = Chosen().x11) x->DrawingEnds(hdc);
}

void DisplayPointerChanged() {
  if (auto* x = Chosen().x11) x->PointerChanged();
}

void DisplayWarpPointer(POINT screen) {
  if (auto* x = Chosen().x11) x->Warp(screen);
}

}  // namespace tv
