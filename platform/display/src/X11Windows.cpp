// The X11 back end's windows: an X window per shown top-level window, kept
// in the platform's place, order and focus, showing the window's image.
#include "X11Display.h"

#include "WindowState.h"
#include "X11Icons.h"
#include "gdi/DeviceContextHooks.h"
#include "win32/WinText.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace tv {

namespace {

// Pop-ups without a caption (menus, drop lists, tooltips, drag images) are
// placed by us alone, past the desktop's window manager.
bool IsOverrideRedirect(DWORD style, DWORD exStyle) {
  return (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION && !(exStyle & WS_EX_APPWINDOW);
}

int Width(const RECT& r) { return std::max(1, static_cast<int>(r.right - r.left)); }
int Height(const RECT& r) { return std::max(1, static_cast<int>(r.bottom - r.top)); }

}  // namespace

std::vector<X11Display::Wanted> X11Display::ReadWindows() const {
  std::vector<Wanted> out;
  auto lock = wm::Lock();
  for (DWORD h : wm::ChildrenOf(nullptr)) {
    auto w = wm::Find(h);
    if (!w || !w->created || !w->image || (w->style & WS_CHILD)) continue;
    Wanted want;
    want.handle = h;
    want.rect = w->window;
    want.title = AnsiToUtf8(w->text);
    want.className = w->cls ? AnsiToUtf8(w->cls->name) : std::string();
    want.owner = w->owner;
    want.style = w->style;
    want.exStyle = w->exStyle;
    want.icon = w->cls ? (w->cls->iconSmall ? w->cls->iconSmall : w->cls->icon) : nullptr;
    want.visible = (w->style & WS_VISIBLE) && !w->destroying;
    if (auto owner = w->owner ? wm::Find(wm::H(w->owner)) : nullptr)
      want.modal = (owner->style & WS_DISABLED) && (w->style & WS_CAPTION) == WS_CAPTION;
    out.push_back(std::move(want));
  }
  return out;  // topmost first
}

bool X11Display::WindowManagerRuns() {
  const std::string selection = "WM_S" + std::to_string(screen_);
  if (XGetSelectionOwner(dpy_, Intern(selection.c_str())) != 0) return true;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool check = XGetWindowProperty(dpy_, root_, Intern("_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     data && count == 1;
  if (data) XFree(data);
  return check;
}

void X11Display::SyncWindows() {
  wmRuns_ = WindowManagerRuns();
  const std::vector<Wanted> wanted = ReadWindows();
  // Gone windows first, so that handles are never confused.
  for (auto it = shown_.begin(); it != shown_.end();) {
    const bool kept = std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& w) { return w.handle == it->first; });
    if (kept) {
      ++it;
      continue;
    }
    damage_.erase(it->first);
    waiting_.erase(it->first);
    DestroyShown(it->second);
    it = shown_.erase(it);
  }
  // Bottom to top, so an owner has its X window before what it owns.
  for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
    const Wanted& w = *it;
    auto found = shown_.find(w.handle);
    if (found == shown_.end()) {
      if (!w.visible) continue;
      found = shown_.emplace(w.handle, Shown{}).first;
      CreateShown(w, found->second);
    }
    Shown& s = found->second;
    if (!EqualRect(&s.rect, &w.rect)) {
      s.configureSerial = NextRequest(dpy_);
      XMoveResizeWindow(dpy_, s.id, w.rect.left, w.rect.top, static_cast<unsigned>(Width(w.rect)),
                        static_cast<unsigned>(Height(w.rect)));
      cairo_xlib_surface_set_size(s.surface, Width(w.rect), Height(w.rect));
      s.rect = w.rect;
      AddDamage(w.handle, RECT{0, 0, Width(w.rect), Height(w.rect)});
    }
    if (s.title != w.title || s.owner != w.owner) SetProperties(w, s, false);
    if (w.visible && !s.wantMapped) {
      SetWindowState(w, s);
      s.managed = wmRuns_ && !s.override;
      XMapWindow(dpy_, s.id);
      s.wantMapped = true;
    } else if (!w.visible && s.wantMapped) {
      XUnmapWindow(dpy_, s.id);
      s.wantMapped = false;
    }
  }
  SyncStacking(wanted);
  SyncFocus();
}

// Stacking in the platform's Z order, where owned windows are above their
// owners. Alone on the screen our windows are restacked as they are. Under
// a window manager the managed ones are only asked to be (it keeps each
// transient window above its owner by its own rules), and the pop-ups
// without caption, which it does not manage, are raised above everything.
void X11Display::SyncStacking(const std::vector<Wanted>& wanted) {
  std::vector<Window> order, managed, popups;
  for (const Wanted& w : wanted) {
    auto found = shown_.find(w.handle);
    if (found == shown_.end() || !w.visible) continue;
    order.push_back(found->second.id);
    (found->second.override ? popups : managed).push_back(found->second.id);
  }
  if (order == stacking_ || order.empty()) return;
  stacking_ = order;
  if (!wmRuns_) {
    XRestackWindows(dpy_, order.data(), static_cast<int>(order.size()));
    return;
  }
  if (managed.size() > 1) XRestackWindows(dpy_, managed.data(), static_cast<int>(managed.size()));
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) XRaiseWindow(dpy_, *it);
}

// What a window manager reads before a window is mapped: a dialog of its
// owner, modal while the owner is disabled, and whether it may take the
// focus when it appears (EWMH's user time 0: not a window that the platform
// activated, such as a floating bar shown without activation).
void X11Display::SetWindowState(const Wanted& w, Shown& s) {
  if (s.override) return;
  const Atom type = Intern(w.owner && (w.style & WS_CAPTION) == WS_CAPTION ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                                                          : "_NET_WM_WINDOW_TYPE_NORMAL");
  XChangeProperty(dpy_, s.id, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  if (w.modal) {
    const Atom modal = Intern("_NET_WM_STATE_MODAL");
    XChangeProperty(dpy_, s.id, Intern("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&modal), 1);
  } else {
    XDeleteProperty(dpy_, s.id, Intern("_NET_WM_STATE"));
  }
  const bool active = wm::V(GetForegroundWindow()) == w.handle;
  const long userTime = active ? static_cast<long>(lastEventTime_) : 0;
  if (active && lastEventTime_ == CurrentTime)
    XDeleteProperty(dpy_, s.id, Intern("_NET_WM_USER_TIME"));
  else
    XChangeProperty(dpy_, s.id, Intern("_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&userTime), 1);
}

void X11Display::CreateShown(const Wanted& w, Shown& s) {
  XSetWindowAttributes a{};
  s.override = IsOverrideRedirect(w.style, w.exStyle);
  a.override_redirect = s.override;
  a.event_mask = kX11EventMask;
  a.background_pixmap = None;  // the image is copied in: no flash of a background
  a.bit_gravity = NorthWestGravity;
  s.rect = w.rect;
  s.configureSerial = NextRequest(dpy_);
  s.id = XCreateWindow(dpy_, root_, w.rect.left, w.rect.top, static_cast<unsigned>(Width(w.rect)),
                       static_cast<unsigned>(Height(w.rect)), 0, CopyFromParent, InputOutput, CopyFromParent,
                       CWOverrideRedirect | CWEventMask | CWBackPixmap | CWBitGravity, &a);
  s.surface = cairo_xlib_surface_create(dpy_, s.id, visual_, Width(w.rect), Height(w.rect));
  SetProperties(w, s, true);
  if (shownCursor_) XDefineCursor(dpy_, s.id, shownCursor_);
}

void X11Display::SetProperties(const Wanted& w, Shown& s, bool first) {
  const Atom utf8 = Intern("UTF8_STRING");
  XChangeProperty(dpy_, s.id, Intern("_NET_WM_NAME"), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(w.title.data()), static_cast<int>(w.title.size()));
  // WM_NAME for older desktops: Latin-1, what has no Latin-1 letter as '?'.
  std::string latin;
  for (char c : Utf8ToAnsi(w.title)) {
    const auto u = static_cast<unsigned char>(c);
    latin.push_back(u >= 0x80 && u < 0xA0 ? '?' : c);
  }
  XChangeProperty(dpy_, s.id, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin.data()), static_cast<int>(latin.size()));
  s.title = w.title;
  s.owner = w.owner;
  if (auto owner = shown_.find(w.owner); owner != shown_.end() && owner->second.id)
    XSetTransientForHint(dpy_, s.id, owner->second.id);
  if (!first) return;
  // The class name for the desktop's grouping.
  std::string instance = w.className, klass = w.className;
  XClassHint hint{instance.data(), klass.data()};
  XSetClassHint(dpy_, s.id, &hint);
  const long pid = getpid();
  XChangeProperty(dpy_, s.id, Intern("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  XChangeProperty(dpy_, s.id, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(host), static_cast<int>(std::strlen(host)));
  // No decorations: the platform draws its caption and frame.
  const long motif[5] = {2 /* decorations given */, 0, 0, 0, 0};
  const Atom motifAtom = Intern("_MOTIF_WM_HINTS");
  XChangeProperty(dpy_, s.id, motifAtom, motifAtom, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motif),
                  5);
  Atom protocols[] = {Intern("WM_DELETE_WINDOW")};
  XSetWMProtocols(dpy_, s.id, protocols, 1);
  XSizeHints size{};
  size.flags = USPosition | USSize;
  size.x = w.rect.left;
  size.y = w.rect.top;
  size.width = Width(w.rect);
  size.height = Height(w.rect);
  XSetWMNormalHints(dpy_, s.id, &size);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  XSetWMHints(dpy_, s.id, &hints);
  SetIcon(w, s);
}

void X11Display::SetIcon(const Wanted& w, Shown& s) {
  IconPixels icon = PixelsOfIcon(w.icon);
  if (icon.width <= 0) return;
  // _NET_WM_ICON: width, height, then ARGB pixels, each in a long.
  std::vector<long> data;
  data.reserve(2 + icon.argb.size());
  data.push_back(icon.width);
  data.push_back(icon.height);
  for (std::uint32_t p : icon.argb) data.push_back(static_cast<long>(p));
  XChangeProperty(dpy_, s.id, Intern("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

void X11Display::DestroyShown(Shown& s) {
  ReleaseShown(s);
  XDestroyWindow(dpy_, s.id);
}

void X11Display::ReleaseShown(Shown& s) {
  if (s.surface) cairo_surface_destroy(s.surface);
  s.surface = nullptr;
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), s.id), stacking_.end());
}

// Another client destroyed one of our windows (ours are forgotten before
// we destroy them). The window is asked to close as the desktop's close
// asks it: a program ends rather than run on with nothing on the screen;
// one that stays (a question to save first) gets a new X window at the
// next change of the windows, and nothing is drawn into the dead one.
void X11Display::HandleDestroyed(Window id) {
  const DWORD h = HandleOf(id);
  if (!h) return;
  ReleaseShown(shown_[h]);
  damage_.erase(h);
  waiting_.erase(h);
  shown_.erase(h);
  if (focused_ == h) focused_ = 0;
  PostMessage(wm::H(h), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The platform's activation gives the X focus (once the window is viewable);
// a window manager is asked to activate it as well, so that its idea of the
// active window, and its stacking, follow.
void X11Display::SyncFocus() {
  const DWORD active = wm::V(GetForegroundWindow());
  auto found = shown_.find(active);
  if (found == shown_.end() || !found->second.mapped || found->second.override) return;
  if (focused_ == active) return;
  const DWORD before = focused_;
  focused_ = active;
  focusSerial_ = NextRequest(dpy_);
  XSetInputFocus(dpy_, found->second.id, RevertToParent, CurrentTime);
  if (wmRuns_ && found->second.managed) {
    auto previous = shown_.find(before);
    AskToActivate(found->second, previous != shown_.end() ? previous->second.id : 0);
  }
}

// EWMH's _NET_ACTIVE_WINDOW from an application, then a raise (a request
// the window manager decides on).
void X11Display::AskToActivate(const Shown& s, Window previous) {
  if (lastEventTime_ != CurrentTime) {
    const long userTime = static_cast<long>(lastEventTime_);
    XChangeProperty(dpy_, s.id, Intern("_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&userTime), 1);
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = s.id;
  e.xclient.message_type = Intern("_NET_ACTIVE_WINDOW");
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // from an application
  e.xclient.data.l[1] = static_cast<long>(lastEventTime_);
  e.xclient.data.l[2] = static_cast<long>(previous);
  XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XRaiseWindow(dpy_, s.id);
}

void X11Display::AddDamage(DWORD handle, const RECT& r) {
  if (IsRectEmpty(&r)) return;
  damage_[handle].push_back(r);
}

void X11Display::DrawingBegins(HDC hdc, DWORD top) {
  std::lock_guard lock(drawingMutex_);
  if (drawing_.open.emplace(hdc, top).second) ++drawing_.count[top];
}

void X11Display::DrawingEnds(HDC hdc) {
  std::lock_guard lock(drawingMutex_);
  auto it = drawing_.open.find(hdc);
  if (it == drawing_.open.end()) return;
  const DWORD top = it->second;
  drawing_.open.erase(it);
  if (--drawing_.count[top] == 0) drawing_.count.erase(top);
  ++drawing_.releases[top];
}

bool X11Display::QuietImage(DWORD top, std::uint64_t* releases) {
  std::lock_guard lock(drawingMutex_);
  auto r = drawing_.releases.find(top);
  *releases = r == drawing_.releases.end() ? 0 : r->second;
  return drawing_.count.find(top) == drawing_.count.end();
}

void X11Display::Present() {
  // A window drawn through a context that stays open this long is drawn all
  // the time: it is shown as it is rather than not at all.
  constexpr auto kLongestWait = std::chrono::milliseconds(200);
  const auto now = std::chrono::steady_clock::now();
  lastPresent_ = now;
  auto damage = std::move(damage_);
  damage_.clear();
  for (auto& [handle, rects] : damage) {
    auto found = shown_.find(handle);
    if (found == shown_.end() || !found->second.surface || !found->second.mapped) continue;
    auto since = waiting_.try_emplace(handle, now).first;
    const bool waitedEnough = now - since->second >= kLongestWait;
    if (!PresentWindow(handle, found->second, rects, waitedEnough)) {
      // Tried again next frame, when the drawing may be done.
      auto& later = damage_[handle];
      later.insert(later.end(), rects.begin(), rects.end());
      continue;
    }
    waiting_.erase(handle);
  }
}

// Copies the damaged parts of a window's image to its X window, from a copy
// taken while no context drew on the image, so that a frame the painting
// thread is half-way through never shows. False when it is drawing now.
bool X11Display::PresentWindow(DWORD handle, Shown& s, const std::vector<RECT>& rects, bool evenIfDrawing) {
  RECT box{};
  for (const RECT& r : rects) UnionRect(&box, &box, &r);
  if (IsRectEmpty(&box)) return true;
  std::uint64_t before = 0, after = 0;
  if (!QuietImage(handle, &before) && !evenIfDrawing) return false;
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, box.right - box.left, box.bottom - box.top);
  {
    // The lock keeps the image alive, and out of the window manager's own
    // hands (a resize, a scroll), while it is copied.
    auto lock = wm::Lock();
    auto w = wm::Find(handle);
    if (!w || !w->image) {
      cairo_surface_destroy(copy);
      return true;
    }
    SettleImage(w->image);
    cairo_surface_flush(w->image);
    cairo_t* cr = cairo_create(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, w->image, -box.left, -box.top);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // A context opened and released while it was copied: the copy may hold
  // half of its drawing.
  if (!evenIfDrawing && (!QuietImage(handle, &after) || after != before)) {
    cairo_surface_destroy(copy);
    return false;
  }
  cairo_t* cr = cairo_create(s.surface);
  for (const RECT& r : rects) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, copy, box.left, box.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s.surface);
  cairo_surface_destroy(copy);
  return true;
}

}  // namespace tv
