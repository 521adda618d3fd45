// Window geometry and state: non-client borders, moving, sizing, Z order,
// showing and hiding, coordinate mapping and hit testing.
#include <windows.h>

#include "WindowState.h"
#include "display/Display.h"

#include <algorithm>

namespace tv::wm {
// Keeps each window's place, size, show state and order in the window tree, and answers questions
// about them. A window's stored window and client rectangles are both in its parent's client
// coordinates; screen positions are worked out on demand. SetWindowPos, MoveWindow,
// BringWindowToTop, ShowWindow and SetWindowPlacement all lead to ApplyPos, which sends the
// messages, stores the result and asks for repaints. Fields of a window are written under Lock,
// and those blocks end before a message goes out, so handlers may call back in.
void ReorderWindow(Window& w, HWND after);
std::vector<DWORD> ChildrenOf(HWND hwnd);
}  // namespace tv::wm

using tv::wm::H;
using tv::wm::V;

namespace tv::wm {

// Gives the width of the non-client border on each side. AdjustWindowRectEx adds these insets and
// the default WM_NCCALCSIZE takes them off, so the two stay inverse. Scroll bars are not counted
// here. A thick frame with caption and menu gives 4 on three sides and 4 + 19 + 19 = 42 on top.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu) {
  int frame = 0;
  // Only the widest frame counts: a window with both a thick frame and a caption gets 4, not 4 +
  // 3.
  if (style & WS_THICKFRAME) frame = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) frame = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER) frame = GetSystemMetrics(SM_CXBORDER);
  RECT r{frame, frame, frame, frame};
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; a plain & test
  // would give a caption to a window with just a border.
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += GetSystemMetrics(SM_CYCAPTION);
  if (menu) r.top += GetSystemMetrics(SM_CYMENU);
  int edge = 0;
  if (exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
  r.left += edge;
  r.top += edge;
  r.right += edge;
  r.bottom += edge;
  return r;
}

}  // namespace tv::wm

int GetSystemMetrics(int index) {
  // A fixed virtual screen with the classic metrics, the same on every machine.
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: case SM_CXVIRTUALSCREEN: case SM_CXMAXIMIZED: case SM_CXMAXTRACK:
      return tv::DisplayScreenSize().cx;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: case SM_CYMAXIMIZED: case SM_CYMAXTRACK: return tv::DisplayScreenSize().cy;
    // The screen height less one caption; the 19 must stay equal to SM_CYCAPTION.
    case SM_CYFULLSCREEN: return tv::DisplayScreenSize().cy - 19;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 16;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: case SM_CYMENU: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: case SM_CXICONSPACING: case SM_CYICONSPACING: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSIZE: case SM_CYSIZE: case SM_CXSMSIZE: case SM_CYSMSIZE: case SM_CXMENUSIZE: case SM_CYMENUSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_MOUSEPRESENT: case SM_MOUSEWHEELPRESENT: case SM_CMONITORS: return 1;
    case SM_CMOUSEBUTTONS: return 3;
  }
  // An index not listed above yields 0.
  return 0;
}

// Grows a client rectangle to the window rectangle around it. With a thick frame, caption and
// menu, {0, 0, 200, 100} becomes {-4, -42, 204, 104}.
BOOL AdjustWindowRectEx(LPRECT r, DWORD style, BOOL menu, DWORD exStyle) {
  if (!r) return FALSE;
  const RECT in = tv::wm::FrameInsets(style, exStyle, menu);
  r->left -= in.left;
  r->top -= in.top;
  r->right += in.right;
  r->bottom += in.bottom;
  return TRUE;
}
BOOL AdjustWindowRect(LPRECT r, DWORD style, BOOL menu) { return AdjustWindowRectEx(r, style, menu, 0); }

BOOL GetWindowRect(HWND hwnd, LPRECT out) {
  auto w = tv::wm::Find(hwnd);
  if (!w || !out) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The stored rectangle is relative to the parent, so it supplies only the size; the screen
  // position comes from WindowOrigin.
  const POINT o = tv::wm::WindowOrigin(*w);
  auto lock = tv::wm::Lock();
  *out = RECT{o.x, o.y, o.x + w->window.right - w->window.left, o.y + w->window.bottom - w->window.top};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT out) {
  auto lock = tv::wm::Lock();
  // A null out is treated like an unknown handle, so both end in the same error.
  const tv::wm::Window* w = out ? tv::wm::FindLocked(hwnd) : nullptr;
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *out = RECT{0, 0, std::max<LONG>(0, w->client.right - w->client.left), std::max<LONG>(0, w->client.bottom - w->client.top)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT p) {
  auto w = tv::wm::Find(hwnd);
  if (!w || !p) return FALSE;
  const POINT o = tv::wm::IsDesktop(hwnd) ? POINT{0, 0} : tv::wm::ClientOrigin(*w);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT p) {
  auto w = tv::wm::Find(hwnd);
  if (!w || !p) return FALSE;
  const POINT o = tv::wm::IsDesktop(hwnd) ? POINT{0, 0} : tv::wm::ClientOrigin(*w);
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}

// Shifts the points by the difference between the two client origins. A null handle stands for the
// screen and leaves its origin at 0, 0. From an origin of (100, 50) to one of (30, 20), each point
// moves by (70, 30), and that shift is returned with x in the low word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from) ClientToScreen(from, &a);
  if (to) ClientToScreen(to, &b);
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(dx, dy);
}

namespace {

// The window's size after WM_NCCALCSIZE, applied to the tree; sends the
// changing/changed pair and, from the default WM_WINDOWPOSCHANGED, WM_SIZE and WM_MOVE.
BOOL ApplyPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  using namespace tv::wm;
  auto w = FindOrFail(hwnd);
  if (!w) return FALSE;
  RECT old;
  {
    auto lock = Lock();
    old = w->window;
    // Fills in the current place or size for what the caller leaves alone, so pos always describes
    // a full rectangle.
    if (flags & SWP_NOMOVE) x = old.left, y = old.top;
    if (flags & SWP_NOSIZE) cx = old.right - old.left, cy = old.bottom - old.top;
    // Showing a shown window or hiding a hidden one is no change: without this, the repaint and
    // the input clean-up below would run again.
    if (((w->style & WS_VISIBLE) && (flags & SWP_SHOWWINDOW)) || (!(w->style & WS_VISIBLE) && (flags & SWP_HIDEWINDOW)))
      flags &= ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW);
  }
  WINDOWPOS pos{hwnd, after, x, y, std::max(cx, 0), std::max(cy, 0), flags};
  // The handler may rewrite pos, so from here on pos is read and not the arguments.
  if (!(flags & SWP_NOSENDCHANGING)) SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  // The handler may also have destroyed the window; stop before anything is stored.
  if (!IsWindow(hwnd)) return FALSE;
  const RECT now{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  const bool moved = now.left != old.left || now.top != old.top;
  const bool sized = (now.right - now.left) != (old.right - old.left) || (now.bottom - now.top) != (old.bottom - old.top);
  // These flags tell the default WM_WINDOWPOSCHANGED whether to send WM_MOVE and WM_SIZE.
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;
  if (sized || moved || (pos.flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS nc{};
    // The first rectangle goes in as the new window rectangle and comes back as the client
    // rectangle, still in the parent's coordinates. With a caption and a dialog frame, {10, 10,
    // 210, 110} comes back as {13, 32, 207, 107}.
    nc.rgrc[0] = now;
    nc.rgrc[1] = old;
    nc.rgrc[2] = w->client;
    nc.lppos = &pos;
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&nc));
    auto lock = Lock();
    // A frame change that moves the client edges (a scroll bar shown or
    // hidden) resizes the client area: WM_SIZE follows as for a sizing.
    const bool clientSized = nc.rgrc[0].right - nc.rgrc[0].left != w->client.right - w->client.left ||
                             nc.rgrc[0].bottom - nc.rgrc[0].top != w->client.bottom - w->client.top;
    if (!clientSized) pos.flags |= SWP_NOCLIENTSIZE;
    w->window = now;
    w->client = nc.rgrc[0];
    // Only a top-level window is given an image here, and ResizeImage reads w->window, so the new
    // rectangle must be stored first.
    if (w->parent == DesktopHandle()) ResizeImage(*w);
  }
  else pos.flags |= SWP_NOCLIENTSIZE;
  bool reordered = false;
  if (!(pos.flags & SWP_NOZORDER)) {
    // The order before and after is compared so that raising a child that is already on top causes
    // no repaint.
    const std::vector<DWORD> before = ChildrenOf(H(w->parent));
    ReorderWindow(*w, pos.hwndInsertAfter);
    reordered = ChildrenOf(H(w->parent)) != before;
  }
  // Taken before the style bits change below, since uncovering the old place depends on whether
  // the window was on show until now.
  const bool wasVisible = IsVisibleChain(*w);
  // A child that comes above its siblings shows what they covered of it
  // (top-level windows have images of their own).
  if (reordered && wasVisible && !(pos.flags & SWP_NOREDRAW) && (w->style & WS_CHILD))
    InvalidateWhole(hwnd, true, true);
  // The visible bit must be set before InvalidateWhole is called below, because invalidation adds
  // no update area to a window without WS_VISIBLE.
  if (pos.flags & SWP_SHOWWINDOW) {
    auto lock = Lock();
    w->style |= WS_VISIBLE;
  }
  if (pos.flags & SWP_HIDEWINDOW) {
    auto lock = Lock();
    w->style &= ~WS_VISIBLE;
  }
  // A child paints into its parent's image: moved, it is painted again in
  // its new place (a top-level window's image goes with it).
  const bool childMoved = moved && (w->style & WS_CHILD);
  if (!(pos.flags & SWP_NOREDRAW) && (sized || childMoved || (pos.flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)))) {
    InvalidateWhole(hwnd, true, true);
  }
  if ((pos.flags & SWP_HIDEWINDOW) || ((moved || sized) && wasVisible)) {
    // Uncover what lay beneath: the parent repaints the old place.
    HWND parent = H(w->parent);
    if (!IsDesktop(parent)) {
      // The old rectangle is already in the parent's client coordinates and needs no mapping.
      RECT r = old;
      InvalidateRect(parent, &r, TRUE);
    }
  }
  // Shown or restored while a modal window runs (another start of the
  // program restores its frame): the keyboard goes to the modal window.
  if (!(pos.flags & SWP_NOACTIVATE) && !(w->style & WS_CHILD) && (w->style & WS_VISIBLE))
    ActivateTopLevel(RunningInstead(hwnd), false);
  // Sent once the new rectangles, order and style are stored, so a handler that asks for them gets
  // the new values.
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (pos.flags & SWP_HIDEWINDOW) {
    // A window being destroyed stays active no longer, whatever happens.
    const bool handedBack = (w->style & WS_CHILD) || HandBackActivation(hwnd) || w->destroying;
    ForgetWindowInput(hwnd, !handedBack);
  }
  if (w->parent == DesktopHandle()) tv::DisplayWindowsChanged();
  return TRUE;
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  return ApplyPos(hwnd, after, x, y, cx, cy, flags);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE, a visible top-level window also goes through the activation step in
// ApplyPos.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace tv::wm {
BOOL RemoteShowWindow(HWND hwnd, int cmd);  // MessageRemote.cpp
}  // namespace tv::wm

BOOL ShowWindow(HWND hwnd, int cmd) {
  using namespace tv::wm;
  if (hwnd && !IsLocalHandle(hwnd)) return RemoteShowWindow(hwnd, cmd);
  auto w = FindOrFail(hwnd);
  if (!w) return FALSE;
  const bool wasVisible = w->style & WS_VISIBLE;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  bool show = true;
  // 0xFFFF means no change of state; it cannot clash with WS_MINIMIZE, WS_MAXIMIZE or 0, where 0
  // means back to normal.
  UINT state = 0xFFFF;  // WS_MINIMIZE/WS_MAXIMIZE change, if any
  switch (cmd) {
    case SW_HIDE: show = false; flags |= SWP_HIDEWINDOW | SWP_NOACTIVATE; break;
    case SW_SHOWNOACTIVATE: case SW_SHOWNA: flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE; break;
    case SW_SHOWMINIMIZED: case SW_MINIMIZE: case SW_SHOWMINNOACTIVE: case SW_FORCEMINIMIZE:
      state = WS_MINIMIZE; flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE; break;
    case SW_SHOWMAXIMIZED: state = WS_MAXIMIZE; flags |= SWP_SHOWWINDOW; break;
    case SW_RESTORE: case SW_SHOWNORMAL: case SW_SHOWDEFAULT:
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) state = 0;
      flags |= SWP_SHOWWINDOW;
      break;
    default: flags |= SWP_SHOWWINDOW; break;
  }
  if (w->style & WS_CHILD) flags |= SWP_NOACTIVATE;
  // Sent only when visibility really changes, and before ApplyPos alters the style.
  if (show != wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
  if (!IsWindow(hwnd)) return wasVisible;
  if (state != 0xFFFF && (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != state) {
    RECT r{};
    {
      auto lock = Lock();
      // The normal rectangle is saved only on leaving the normal state. Going from maximised to
      // minimised must not overwrite it with the maximised one.
      if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normal = w->window;
      // The style changes before SetWindowPos because the default WM_WINDOWPOSCHANGED picks the
      // kind of WM_SIZE from it.
      w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | state;
      if (state == WS_MAXIMIZE) {
        RECT parent{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // GetClientRect takes Lock again while it is held here, so Lock has to allow nesting on
        // one thread.
        if (w->style & WS_CHILD) GetClientRect(H(w->parent), &parent);
        r = parent;
        if (!(w->style & WS_CHILD)) {
          // A top-level window's borders go off the screen; its caption stays on it.
          RECT frame{0, 0, 0, 0};
          // Adjusting an empty rectangle leaves the border widths in right and bottom. With a
          // thick frame both are 4, so a 1024 by 768 screen gives {-4, -4, 1028, 772} and the
          // caption starts at y = 0.
          AdjustWindowRectEx(&frame, w->style, FALSE, w->exStyle);
          InflateRect(&r, frame.right, frame.bottom);
        } else if (w->style & WS_CAPTION) {
          // A maximised MDI child's caption is its frame's menu bar.
          AdjustWindowRectEx(&r, w->style, FALSE, w->exStyle);
        }
      } else if (state == WS_MINIMIZE) {
        r = RECT{0, 0, GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED)};
      } else {
        r = w->normal;
      }
    }
    // The new rectangle must take effect, and SWP_FRAMECHANGED has the client area worked out
    // again even if the size happens to match.
    flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags | SWP_FRAMECHANGED);
  } else {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
  }
  return wasVisible;
}

BOOL CloseWindow(HWND hwnd) { return ShowWindow(hwnd, SW_MINIMIZE), TRUE; }
BOOL OpenIcon(HWND hwnd) { return ShowWindow(hwnd, SW_RESTORE), TRUE; }
BOOL ShowOwnedPopups(HWND, BOOL) { return TRUE; }
BOOL FlashWindow(HWND, BOOL) { return TRUE; }

// A hidden window reports SW_HIDE even when it is also maximised or minimised; the normal
// rectangle is then still the saved one.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
  auto w = tv::wm::FindOrFail(hwnd);
  if (!w || !wp) return FALSE;
  auto lock = tv::wm::Lock();
  wp->flags = 0;
  wp->showCmd = !(w->style & WS_VISIBLE)    ? SW_HIDE
                : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                           : SW_SHOWNORMAL;
  wp->ptMinPosition = {-1, -1};
  wp->ptMaxPosition = {-1, -1};
  wp->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normal : w->window;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
  auto w = tv::wm::FindOrFail(hwnd);
  if (!w || !wp) return FALSE;
  const RECT& r = wp->rcNormalPosition;
  // While minimised or maximised, the window stays put and only its saved rectangle changes; a
  // restoring showCmd below then moves it there.
  if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
    auto lock = tv::wm::Lock();
    w->normal = r;
  } else {
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(hwnd, static_cast<int>(wp->showCmd));
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  auto w = tv::wm::FindOrFail(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Nothing changes and no WM_ENABLE is sent if the window is already in the wanted state. The
  // result is the former disabled state, so FALSE need not mean failure.
  if (!enable == !!wasDisabled) return wasDisabled;
  {
    auto lock = tv::wm::Lock();
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
  }
  if (!enable) {
    // A disabled window must not keep the keyboard, nor may a child inside it. RememberFocus comes
    // first because SetFocus(nullptr) clears the focus.
    if (GetFocus() == hwnd || IsChild(hwnd, GetFocus())) {
      if (!(w->style & WS_CHILD)) tv::wm::RememberFocus(hwnd);
      SetFocus(nullptr);
    }
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  auto w = tv::wm::Find(hwnd);
  return w && !(w->style & WS_DISABLED);
}
// Every ancestor counts too: a child with WS_VISIBLE inside a hidden parent is not visible.
BOOL IsWindowVisible(HWND hwnd) {
  auto w = tv::wm::Find(hwnd);
  return w && tv::wm::IsVisibleChain(*w);
}
BOOL IsZoomed(HWND hwnd) {
  auto w = tv::wm::Find(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}
BOOL IsIconic(HWND hwnd) {
  auto w = tv::wm::Find(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

// Looks at direct children only, topmost first, so the first hit wins. A point outside the client
// area gives null; one that hits no child gives the parent itself.
HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
  using namespace tv::wm;
  RECT client{};
  if (!GetClientRect(parent, &client) || !PtInRect(&client, pt)) return nullptr;
  for (DWORD k : ChildrenOf(parent)) {
    auto w = Find(k);
    // The list holds handles, and a window may have gone since it was made.
    if (!w) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(w->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (w->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (w->exStyle & WS_EX_TRANSPARENT)) continue;
    if (PtInRect(&w->window, pt)) return H(k);
  }
  return parent;
}
HWND ChildWindowFromPoint(HWND parent, POINT pt) { return ChildWindowFromPointEx(parent, pt, CWP_ALL); }

namespace {

// The child of parent under the point (client coordinates of parent, and
// screen): a child of this thread that answers WM_NCHITTEST with
// HTTRANSPARENT (a group box, a static without SS_NOTIFY) lets the point
// through to the siblings below it, as on the original.
HWND ChildUnder(HWND parent, POINT c, POINT screen) {
  using namespace tv::wm;
  RECT client{};
  if (!GetClientRect(parent, &client) || !PtInRect(&client, c)) return nullptr;
  for (DWORD k : ChildrenOf(parent)) {
    auto w = Find(k);
    // A child skipped here lets the point fall to siblings beneath it or, failing those, to the
    // parent.
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_DISABLED) || (w->exStyle & WS_EX_TRANSPARENT)) continue;
    if (!PtInRect(&w->window, c)) continue;
    if (w->thread == GetCurrentThreadId() &&
        SendMessage(H(k), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT)
      continue;
    return H(k);
  }
  return parent;
}

}  // namespace

HWND WindowFromPoint(POINT pt) {
  using namespace tv::wm;
  // The deepest visible window under the point; a disabled child stops the search.
  HWND found = nullptr;
  // A null parent lists the top-level windows, topmost first. A disabled one is still accepted
  // here, unlike a disabled child.
  for (DWORD k : ChildrenOf(nullptr)) {
    auto w = Find(k);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r{};
    GetWindowRect(H(k), &r);
    if (!PtInRect(&r, pt)) continue;
    found = H(k);
    break;
  }
  // Goes down one level each round, mapping the screen point afresh. It ends when ChildUnder
  // returns the window itself, or null because the point lies on its frame.
  while (found) {
    POINT c = pt;
    ScreenToClient(found, &c);
    HWND child = ChildUnder(found, c, pt);
    if (!child || child == found) break;
    found = child;
  }
  return found;
}
