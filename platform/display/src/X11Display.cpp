// The X11 back end's connection, its display thread and the input it reads.
#include "X11Display.h"

#include "WindowState.h"
#include "display/PointerGrab.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace tv {

namespace {

// The server went away: nothing can be shown any more, so the process ends
// with the one failure code a script sees.
int OnConnectionLost(Display*) {
  std::fputs("tovren: the connection to the X display was lost\n", stderr);
  std::fflush(stderr);
  _exit(1);
}

// Requests on windows that the server has destroyed already (a window
// closed by the desktop while we moved it) fail harmlessly.
int OnRequestError(Display*, XErrorEvent*) { return 0; }

constexpr auto kFrameTime = std::chrono::milliseconds(16);

}  // namespace

X11Display* X11Display::Open(const char* name, std::string* error) {
  Display* dpy = XOpenDisplay(name);
  if (!dpy) {
    *error = std::string("cannot open the X display \"") + (name ? name : "") + "\"";
    return nullptr;
  }
  XSetIOErrorHandler(&OnConnectionLost);
  XSetErrorHandler(&OnRequestError);
  // Autorepeat arrives as presses alone, so a repeat is a press of a key down.
  XkbSetDetectableAutoRepeat(dpy, True, nullptr);
  auto* display = new X11Display(dpy);  // lives as long as the process
  std::thread([display] { display->Run(); }).detach();
  return display;
}

X11Display::X11Display(Display* dpy)
    : dpy_(dpy), screen_(DefaultScreen(dpy)), root_(RootWindow(dpy, screen_)), visual_(DefaultVisual(dpy, screen_)) {
  screenSize_ = SIZE{DisplayWidth(dpy, screen_), DisplayHeight(dpy, screen_)};
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  XSelectInput(dpy_, root_, PropertyChangeMask);
  clipboard_ = std::make_unique<X11Clipboard>(dpy_, root_, [this] { Wake(); });
  // The menu and drop-list loops grab the pointer as a capture does, so
  // that a press outside our windows reaches them and ends them.
  SetPointerGrabHooks(PointerGrabHooks{[this](HWND) {
                                         loopGrab_ = true;
                                         PointerChanged();
                                       },
                                       [this] {
                                         loopGrab_ = false;
                                         PointerChanged();
                                       }});
}

Atom X11Display::Intern(const char* name) {
  auto it = atoms_.find(name);
  if (it != atoms_.end()) return it->second;
  const Atom a = XInternAtom(dpy_, name, False);
  atoms_.emplace(name, a);
  return a;
}

void X11Display::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
}

void X11Display::WindowsChanged() {
  {
    std::lock_guard lock(mutex_);
    requests_.windows = true;
  }
  Wake();
}

void X11Display::Damaged(DWORD top, const RECT& part) {
  {
    std::lock_guard lock(mutex_);
    auto& rects = requests_.damage[top];
    // Many small paints between two presentations become their bounding box.
    if (rects.size() < 32) {
      rects.push_back(part);
    } else {
      RECT all = rects.front();
      for (const RECT& r : rects) UnionRect(&all, &all, &r);
      UnionRect(&all, &all, &part);
      rects.assign(1, all);
    }
  }
  Wake();
}

void X11Display::PointerChanged() {
  {
    std::lock_guard lock(mutex_);
    requests_.pointer = true;
  }
  Wake();
}

void X11Display::Warp(POINT screen) {
  {
    std::lock_guard lock(mutex_);
    requests_.warp = screen;
  }
  Wake();
}

void X11Display::Stop() {
  std::unique_lock lock(mutex_);
  requests_.stop = true;
  Wake();
  // The display thread may be waiting for a window procedure of a thread
  // that is ending: it is not waited for long.
  stoppedSignal_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopped_; });
}

X11Display::Requests X11Display::TakeRequests() {
  std::uint64_t count;
  while (read(wakeFd_, &count, sizeof count) > 0) {
  }
  std::lock_guard lock(mutex_);
  Requests taken = std::move(requests_);
  requests_ = Requests{};
  return taken;
}

int X11Display::PollTimeout() const {
  constexpr int kGrabRetry = 20;
  int timeout = grabPending_ ? kGrabRetry : -1;
  if (!damage_.empty()) {
    const auto due = lastPresent_ + kFrameTime - std::chrono::steady_clock::now();
    timeout = std::max(0, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(due).count()) + 1);
  }
  // The clipboard's conversions and transfers time out too.
  const int clipboard = clipboard_->Timeout();
  if (clipboard >= 0 && (timeout < 0 || clipboard < timeout)) timeout = clipboard;
  return timeout;
}

void X11Display::Run() {
  for (;;) {
    while (XPending(dpy_)) {
      XEvent e;
      XNextEvent(dpy_, &e);
      HandleEvent(e);
    }
    Requests r = TakeRequests();
    if (r.stop) break;
    if (r.windows) SyncWindows();
    if (r.windows || r.pointer) UpdatePointer();
    else if (grabPending_) SyncGrab();
    if (r.warp) XWarpPointer(dpy_, None, root_, 0, 0, 0, 0, r.warp->x, r.warp->y);
    clipboard_->Run();
    for (auto& [handle, rects] : r.damage)
      for (const RECT& rect : rects) AddDamage(handle, rect);
    // At most one presentation a frame while the painting goes on.
    if (!damage_.empty() && std::chrono::steady_clock::now() - lastPresent_ >= kFrameTime) Present();
    XFlush(dpy_);
    pollfd fds[2] = {{ConnectionNumber(dpy_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (XPending(dpy_)) continue;
    poll(fds, 2, PollTimeout());
  }
  std::lock_guard lock(mutex_);
  stopped_ = true;
  stoppedSignal_.notify_all();
}

DWORD X11Display::HandleOf(Window id) const {
  for (const auto& [handle, s] : shown_)
    if (s.id == id) return handle;
  return 0;
}

// The server's milliseconds in GetTickCount's: differences are kept, so
// double clicks follow the person's timing.
DWORD X11Display::TickOf(Time t) {
  if (!timeKnown_) {
    timeOffset_ = GetTickCount() - static_cast<DWORD>(t);
    timeKnown_ = true;
  }
  return static_cast<DWORD>(t) + timeOffset_;
}

void X11Display::HandleEvent(XEvent& e) {
  if (clipboard_->HandleEvent(e)) return;
  switch (e.type) {
    case Expose: {
      // Uncovered parts are copied from the image, without a repaint.
      if (DWORD h = HandleOf(e.xexpose.window)) {
        AddDamage(h, RECT{e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width, e.xexpose.y + e.xexpose.height});
        if (e.xexpose.count == 0) Present();
      }
      break;
    }
    case ButtonPress: HandleButton(e.xbutton, true); break;
    case ButtonRelease: HandleButton(e.xbutton, false); break;
    case MotionNotify: {
      // Only the latest of a run of moves matters.
      while (XCheckTypedWindowEvent(dpy_, e.xmotion.window, MotionNotify, &e)) {
      }
      HandleMotion(e.xmotion);
      break;
    }
    case LeaveNotify:
      if (e.xcrossing.mode == NotifyNormal && e.xcrossing.detail != NotifyInferior) DeliverMouseLeave();
      break;
    case KeyPress:
    case KeyRelease: HandleKey(e.xkey); break;
    case ConfigureNotify: HandleConfigure(e.xconfigure); break;
    case FocusIn: HandleFocusIn(e.xfocus); break;
    case FocusOut: HandleFocusOut(e.xfocus); break;
    case MapNotify:
      if (DWORD h = HandleOf(e.xmap.window)) {
        shown_[h].mapped = true;
        // What waited for the window to be viewable: focus, a grab, pixels.
        SyncFocus();
        SyncGrab();
        RECT all{0, 0, shown_[h].rect.right - shown_[h].rect.left, shown_[h].rect.bottom - shown_[h].rect.top};
        AddDamage(h, all);
      }
      break;
    case UnmapNotify:
      if (DWORD h = HandleOf(e.xunmap.window)) shown_[h].mapped = false;
      break;
    case DestroyNotify: HandleDestroyed(e.xdestroywindow.window); break;
    case ClientMessage:
      if (e.xclient.message_type == Intern("WM_PROTOCOLS") &&
          static_cast<Atom>(e.xclient.data.l[0]) == Intern("WM_DELETE_WINDOW")) {
        if (DWORD h = HandleOf(e.xclient.window)) PostMessage(wm::H(h), WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      break;
    default: break;
  }
}

void X11Display::HandleButton(const XButtonEvent& e, bool press) {
  const POINT at{e.x_root, e.y_root};
  const DWORD time = TickOf(e.time);
  lastEventTime_ = e.time;
  switch (e.button) {
    case Button1: DeliverMouse(press ? WM_LBUTTONDOWN : WM_LBUTTONUP, at, 0, time); break;
    case Button2: DeliverMouse(press ? WM_MBUTTONDOWN : WM_MBUTTONUP, at, 0, time); break;
    case Button3: DeliverMouse(press ? WM_RBUTTONDOWN : WM_RBUTTONUP, at, 0, time); break;
    // The wheel's notches are presses of buttons 4 (away) and 5 (towards).
    case Button4: if (press) DeliverMouse(WM_MOUSEWHEEL, at, WHEEL_DELTA, time); break;
    case Button5: if (press) DeliverMouse(WM_MOUSEWHEEL, at, -WHEEL_DELTA, time); break;
    default: break;
  }
}

void X11Display::HandleMotion(const XMotionEvent& e) {
  const POINT at{e.x_root, e.y_root};
  DeliverMouse(WM_MOUSEMOVE, at, 0, TickOf(e.time));
  // ClipCursor keeps the platform's pointer inside its rectangle: the real
  // one is put where the platform has it.
  POINT now{};
  GetCursorPos(&now);
  if (now.x != at.x || now.y != at.y) XWarpPointer(dpy_, None, root_, 0, 0, 0, 0, now.x, now.y);
}

void X11Display::HandleKey(XKeyEvent& e) {
  X11KeyEvent k;
  KeySym sym = 0;
  char ignored[8];
  XLookupString(&e, ignored, sizeof ignored, &sym, nullptr);
  k.keysym = sym;
  k.baseKeysym = XLookupKeysym(&e, 0);
  k.keycode = e.keycode;
  k.state = e.state;
  k.press = e.type == KeyPress;
  const size_t code = e.keycode & 0xFF;
  k.autorepeat = k.press && keysDown_.test(code);
  keysDown_.set(code, k.press);
  k.time = TickOf(e.time);
  lastEventTime_ = e.time;
  for (const KeyStroke& stroke : keys_.Translate(k)) DeliverKey(stroke);
}

void X11Display::HandleConfigure(const XConfigureEvent& e) {
  const DWORD h = HandleOf(e.window);
  if (!h) return;
  Shown& s = shown_[h];
  // Our own moves come back as well; only the desktop's are news.
  if (s.override || e.serial < s.configureSerial) return;
  int x = e.x, y = e.y;
  if (!e.send_event) {
    Window child;
    XTranslateCoordinates(dpy_, e.window, root_, 0, 0, &x, &y, &child);
  }
  const RECT now{x, y, x + e.width, y + e.height};
  if (EqualRect(&now, &s.rect)) return;
  s.rect = now;
  // The platform stays the authority: the desktop's move becomes its own.
  SetWindowPos(wm::H(h), nullptr, now.left, now.top, now.right - now.left, now.bottom - now.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void X11Display::HandleFocusIn(const XFocusChangeEvent& e) {
  if (e.mode == NotifyGrab || e.mode == NotifyUngrab || e.detail == NotifyPointer || e.detail == NotifyInferior) return;
  // Focus we gave ourselves before a later change of ours is old news.
  if (e.serial < focusSerial_) return;
  const DWORD h = HandleOf(e.window);
  if (!h || h == focused_) return;
  focused_ = h;
  if (GetForegroundWindow() == wm::H(h)) return;
  if (IsWindowEnabled(wm::H(h))) {
    SetForegroundWindow(wm::H(h));
    return;
  }
  // The owner of a modal window (a click on it under a window manager):
  // the focus goes back to the window that runs, as the platform has it.
  SyncFocus();
}

// The focus went to another program: nothing of ours is active any more,
// which also ends a menu or drop-list loop and with it the pointer grab.
void X11Display::HandleFocusOut(const XFocusChangeEvent& e) {
  if (e.mode != NotifyNormal || e.detail == NotifyPointer || e.detail == NotifyInferior) return;
  if (e.serial < focusSerial_ || !HandleOf(e.window)) return;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(dpy_, &focus, &revert);
  if (HandleOf(focus)) return;  // from one of our windows to another
  focused_ = 0;
  // Reverted to the root or to nothing (the focused window was unmapped):
  // no other program has it, and the platform's active window takes it again.
  if (focus == root_ || focus == 0 || focus == static_cast<Window>(PointerRoot)) {
    SyncFocus();
    return;
  }
  if (GetForegroundWindow()) wm::ActivateTopLevel(nullptr, false);
}

}  // namespace tv
