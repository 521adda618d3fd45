// Focus, activation, capture, key state, cursors and carets, and the routing
// of mouse and keyboard input from the display back end to the windows.
#include <windows.h>

#include "WindowState.h"
#include "display/Display.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

using tv::wm::H;
using tv::wm::V;

namespace tv::wm {
BOOL RemoteSetForegroundWindow(HWND hwnd);  // MessageRemote.cpp
}  // namespace tv::wm

namespace {

using namespace tv::wm;

struct InputState {
  std::mutex mutex;
  DWORD focus = 0;
  DWORD active = 0;
  // The mouse capture of each thread (its local input state), and the
  // thread that set one last.
  std::unordered_map<DWORD, DWORD> captures;
  DWORD lastCaptureThread = 0;
  POINT cursor{};
  HCURSOR current = nullptr;
  int showCount = 0;  // ShowCursor's: the cursor shows while it is 0 or more
  std::array<BYTE, 256> keys{};       // as of the last message retrieved
  std::array<BYTE, 256> asyncKeys{};  // as of now
  DWORD lastDownWindow = 0;
  UINT lastDownMsg = 0;
  DWORD lastDownTime = 0;
  POINT lastDownPt{};
  DWORD caretOwner = 0;
  POINT caretPos{};
  bool clipped = false;  // ClipCursor: the cursor stays inside `clip`
  RECT clip{};
  DWORD leaveTracked = 0;  // TrackMouseEvent(TME_LEAVE): told when the pointer leaves it
  // Where the focus was in each top-level window when it lost activation:
  // it goes back there when the window is activated again.
  std::unordered_map<DWORD, DWORD> lastFocus;
  // What the display's key-downs type, oldest first, until TranslateMessage
  // takes them: a real keyboard's characters follow its layout, not the key.
  struct Typed {
    DWORD target = 0;
    WPARAM vk = 0;
    LPARAM lp = 0;
    DWORD time = 0;
    std::string text;
    bool dead = false;
  };
  std::deque<Typed> typed;
};

InputState& State() {
  static InputState s;
  return s;
}

DWORD OwnedByMe(DWORD handle) {
  auto w = Find(handle);
  return w && w->thread == GetCurrentThreadId() ? handle : 0;
}

// The window a key goes to: the focus, or the active window when nothing
// has it. A focus left in a hidden window that is not the active one any
// more (a dialog that closed and handed the activation back to its owner,
// which has not yet set a focus of its own) takes no keys: the display
// sends them from the active window already, and the hidden one's going
// would drop them.
DWORD KeyTarget(const InputState& s) {
  if (!s.focus) return s.active;
  if (s.active && GetAncestor(H(s.focus), GA_ROOT) != H(s.active) && !IsWindowVisible(H(s.focus))) return s.active;
  return s.focus;
}

// A message about input state to a window that may belong to another
// thread: sent to one of this thread's windows, queued without waiting to
// another thread's (as the original hands such changes to the other
// thread's queue), so that a thread that is not pumping holds nobody up.
void Tell(DWORD handle, UINT msg, WPARAM wp, LPARAM lp) {
  HWND hwnd = H(handle);
  if (!handle || !IsWindow(hwnd)) return;
  if (OwnedByMe(handle)) SendMessage(hwnd, msg, wp, lp);
  else SendNotifyMessage(hwnd, msg, wp, lp);
}

// Keyboard focus and activation are set only for windows of the calling
// thread, as the original's local input state allows.
bool MineOrRefuse(HWND hwnd) {
  if (!hwnd || OwnedByMe(V(hwnd))) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

DWORD CaptureOf(const InputState& s, DWORD thread) {
  auto it = s.captures.find(thread);
  return it == s.captures.end() ? 0 : it->second;
}

// The capture that takes the mouse: the active window's thread's, else the
// one set last.
DWORD MouseCapture(const InputState& s) {
  if (auto active = Find(s.active)) {
    if (DWORD c = CaptureOf(s, active->thread)) return c;
  }
  return CaptureOf(s, s.lastCaptureThread);
}

POINT ClampToClip(const InputState& s, POINT p) {
  if (!s.clipped) return p;
  p.x = std::clamp(p.x, s.clip.left, std::max(s.clip.left, s.clip.right - 1));
  p.y = std::clamp(p.y, s.clip.top, std::max(s.clip.top, s.clip.bottom - 1));
  return p;
}

WPARAM MouseKeys() {
  auto& s = State();
  WPARAM k = 0;
  if (s.asyncKeys[VK_LBUTTON] & 0x80) k |= MK_LBUTTON;
  if (s.asyncKeys[VK_RBUTTON] & 0x80) k |= MK_RBUTTON;
  if (s.asyncKeys[VK_MBUTTON] & 0x80) k |= MK_MBUTTON;
  if (s.asyncKeys[VK_SHIFT] & 0x80) k |= MK_SHIFT;
  if (s.asyncKeys[VK_CONTROL] & 0x80) k |= MK_CONTROL;
  return k;
}

void Enqueue(const RawInput& in) {
  auto w = Find(in.target);
  if (!w) return;
  auto q = QueueOf(w->thread, true);
  {
    std::lock_guard lock(q->mutex);
    // One mouse move per position: a newer move replaces a waiting one.
    if (in.msg == WM_MOUSEMOVE && !q->input.empty() && q->input.back().msg == WM_MOUSEMOVE)
      q->input.back() = in;
    else
      q->input.push_back(in);
  }
  Wake();
}

bool IsButtonDown(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN;
}

// The virtual key of a raw button message's button, 0 for other messages.
int MouseButtonOf(UINT m) {
  if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP) return VK_LBUTTON;
  if (m == WM_RBUTTONDOWN || m == WM_RBUTTONUP) return VK_RBUTTON;
  if (m == WM_MBUTTONDOWN || m == WM_MBUTTONUP) return VK_MBUTTON;
  return 0;
}

// Turns a raw mouse event into the message the window receives: hit test,
// activation on a click, the cursor, double clicks.
bool CookMouse(const RawInput& in, MSG* out) {
  auto& s = State();
  HWND hwnd = H(in.target);
  if (!IsWindow(hwnd)) return false;
  UINT msg = in.msg;
  LPARAM lp;
  WPARAM wp = in.wp;
  DWORD capture;
  {
    auto w = Find(hwnd);
    std::lock_guard lock(s.mutex);
    capture = w ? CaptureOf(s, w->thread) : 0;
  }
  if (msg == WM_MOUSEWHEEL) {
    *out = MSG{hwnd, msg, wp, MAKELPARAM(in.pt.x, in.pt.y), in.time, in.pt};
    return true;
  }
  LRESULT hit = HTCLIENT;
  if (capture != in.target) {
    // A window that a modal one disabled takes no mouse input: a press on
    // it activates the window that runs instead.
    if (auto top = TopLevelOf(Find(hwnd)); top && (top->style & WS_DISABLED)) {
      SendMessage(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTERROR, msg));
      if (IsButtonDown(msg)) {
        if (HWND instead = RunningInstead(H(top->handle)); instead != H(top->handle)) ActivateTopLevel(instead, true);
      }
      return false;
    }
    hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(in.pt.x, in.pt.y));
    if (IsButtonDown(msg)) {
      auto top = TopLevelOf(Find(hwnd));
      if (top && top->handle != s.active) {
        const LRESULT r = SendMessage(hwnd, WM_MOUSEACTIVATE, H(top->handle) ? reinterpret_cast<WPARAM>(H(top->handle)) : 0,
                                      MAKELPARAM(hit, msg));
        if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) ActivateTopLevel(H(top->handle), true);
        if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) return false;
      }
    }
    SendMessage(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(hit, msg));
  }
  if (IsButtonDown(msg)) {
    auto w = Find(hwnd);
    const bool dbl = (hit != HTCLIENT || (w && w->cls && (w->cls->style & CS_DBLCLKS))) && s.lastDownWindow == in.target &&
                     s.lastDownMsg == msg && in.time - s.lastDownTime <= GetDoubleClickTime() &&
                     std::abs(in.pt.x - s.lastDownPt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                     std::abs(in.pt.y - s.lastDownPt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (dbl) {
      msg += 2;  // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK
      s.lastDownWindow = 0;
    } else {
      s.lastDownWindow = in.target;
      s.lastDownMsg = msg;
      s.lastDownTime = in.time;
      s.lastDownPt = in.pt;
    }
  }
  if (hit == HTCLIENT) {
    POINT c = in.pt;
    ScreenToClient(hwnd, &c);
    lp = MAKELPARAM(c.x, c.y);
  } else {
    msg = msg - WM_MOUSEFIRST + WM_NCMOUSEMOVE;
    wp = static_cast<WPARAM>(hit);
    lp = MAKELPARAM(in.pt.x, in.pt.y);
  }
  *out = MSG{hwnd, msg, wp, lp, in.time, in.pt};
  return true;
}

void SendFocusChange(DWORD from, DWORD to) {
  Tell(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(H(to)), 0);
  Tell(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(H(from)), 0);
}

}  // namespace

namespace tv::wm {

// Key presses taken from this thread's queue, whoever handled them: Alt
// pressed and let go with nothing between opens the menu bar.
thread_local unsigned t_keyDownsTaken = 0;
unsigned KeyDownsTaken() { return t_keyDownsTaken; }

bool TakeInput(ThreadQueue& q, MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  auto& s = State();
  for (;;) {
    // Keys typed ahead belong to the window that has the keyboard when they
    // are taken, as the original routes its queued keys: a Tab that moves
    // the focus sends the letters typed after it to the next control, even
    // when they arrived before the Tab was handled, and keys for a window
    // that went in the meantime (the view of a document that closed) go to
    // the one that has the keyboard now.
    DWORD heir;
    {
      std::lock_guard lock(s.mutex);
      heir = KeyTarget(s);
    }
    heir = OwnedByMe(heir);
    RawInput in;
    DWORD typedFor = 0;
    enum class Front { kNone, kPeeked, kTaken } front = Front::kNone;
    {
      std::lock_guard lock(q.mutex);
      if (q.input.empty()) return false;
      const bool key = q.input.front().msg >= WM_KEYFIRST && q.input.front().msg <= WM_KEYLAST;
      if (key && heir && q.input.front().target != heir) {
        typedFor = q.input.front().target;
        q.input.front().target = heir;
      }
      in = q.input.front();
      // Filters see the raw kind; keyboard or mouse ranges select input.
      const bool mouse = in.msg >= WM_MOUSEFIRST && in.msg <= WM_MOUSELAST;
      const UINT lo = mouse ? WM_NCMOUSEMOVE : WM_KEYFIRST, hi = mouse ? WM_MOUSELAST : WM_KEYLAST;
      const bool inRange = !(min || max) || (max >= lo && min <= hi);
      const bool forFilter = !filter || V(filter) == in.target || IsChild(filter, H(in.target));
      if (inRange && forFilter) {
        // Input for a window that is gone is dropped below even by a peek,
        // as taking it would drop it: a peek that reported it would leave
        // the caller waiting in GetMessage for a message that never comes.
        if (!remove && IsWindow(H(in.target))) {
          front = Front::kPeeked;
        } else {
          q.input.pop_front();
          front = Front::kTaken;
        }
      }
    }
    // The text recorded for a key-down goes with it to its new window,
    // whether the key is taken now or later.
    if (typedFor) {
      std::lock_guard lock(s.mutex);
      for (InputState::Typed& t : s.typed)
        if (t.target == typedFor && t.vk == in.wp && t.lp == in.lp && t.time == in.time) t.target = in.target;
    }
    if (front == Front::kNone) return false;
    if (front == Front::kPeeked) {
      *out = MSG{H(in.target), in.msg, in.wp, in.lp, in.time, in.pt};
      return true;
    }
    bool ok;
    if (in.msg >= WM_MOUSEFIRST && in.msg <= WM_MOUSELAST) {
      ok = CookMouse(in, out);
    } else {
      *out = MSG{H(in.target), in.msg, in.wp, in.lp, in.time, in.pt};
      ok = IsWindow(H(in.target));
    }
    {
      std::lock_guard lock(s.mutex);
      const int vk = static_cast<int>(in.wp & 0xFF);
      if (in.msg == WM_KEYDOWN || in.msg == WM_SYSKEYDOWN) {
        s.keys[static_cast<size_t>(vk)] = static_cast<BYTE>((s.keys[static_cast<size_t>(vk)] ^ 1) | 0x80);
        ++t_keyDownsTaken;
      }
      if (in.msg == WM_KEYUP || in.msg == WM_SYSKEYUP) s.keys[static_cast<size_t>(vk)] &= 0x01;
      // The buttons' state follows the mouse messages retrieved, as the keys' does.
      if (const int button = MouseButtonOf(in.msg)) {
        BYTE& b = s.keys[static_cast<size_t>(button)];
        b = IsButtonDown(in.msg) ? static_cast<BYTE>((b ^ 1) | 0x80) : static_cast<BYTE>(b & 0x01);
      }
    }
    if (ok) return true;
  }
}

void ForgetWindowInput(HWND hwnd, bool keepActivation) {
  auto& s = State();
  DWORD oldCapture = 0;
  bool loseFocus = false;
  {
    std::lock_guard lock(s.mutex);
    const DWORD h = V(hwnd);
    for (auto it = s.captures.begin(); it != s.captures.end();) {
      if (it->second == h || IsChild(hwnd, H(it->second))) {
        oldCapture = it->second;
        it = s.captures.erase(it);
      } else {
        ++it;
      }
    }
    if (s.focus == h || IsChild(hwnd, H(s.focus))) loseFocus = true, s.focus = 0;
    if (s.active == h && !keepActivation) s.active = 0;
    if (s.caretOwner == h) s.caretOwner = 0;
    if (s.leaveTracked == h || IsChild(hwnd, H(s.leaveTracked))) s.leaveTracked = 0;
    s.lastFocus.erase(h);
    std::erase_if(s.lastFocus, [&](const auto& kept) { return IsChild(hwnd, H(kept.second)); });
  }
  (void)loseFocus;
  Tell(oldCapture, WM_CAPTURECHANGED, 0, 0);
  if (oldCapture) tv::DisplayPointerChanged();
}

void ResetInput() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.focus = s.active = s.caretOwner = s.lastDownWindow = s.leaveTracked = 0;
  s.lastFocus.clear();
  s.captures.clear();
  s.lastCaptureThread = 0;
  s.showCount = 0;
  s.keys.fill(0);
  s.asyncKeys.fill(0);
  s.cursor = {};
  s.current = nullptr;
  s.clipped = false;
}

void ActivateTopLevel(HWND hwnd, bool byMouse) {
  auto& s = State();
  DWORD old;
  {
    std::lock_guard lock(s.mutex);
    old = s.active;
    if (old == V(hwnd)) return;
  }
  bool hooked = false;
  CBTACTIVATESTRUCT cbt{byMouse, H(old)};
  if (CallHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt), &hooked)) return;
  {
    std::lock_guard lock(s.mutex);
    if (old && s.focus && (s.focus == old || IsChild(H(old), H(s.focus)))) s.lastFocus[old] = s.focus;
  }
  if (old && IsWindow(H(old))) {
    Tell(old, WM_NCACTIVATE, FALSE, 0);
    Tell(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(H(old))), reinterpret_cast<LPARAM>(hwnd));
  }
  {
    std::lock_guard lock(s.mutex);
    s.active = V(hwnd);
  }
  tv::DisplayWindowsChanged();
  if (!hwnd) return;
  const DWORD h = V(hwnd);
  if (!old) Tell(h, WM_ACTIVATEAPP, TRUE, 0);
  if (auto w = Find(hwnd)) tv::wm::ReorderWindow(*w, HWND_TOP);
  Tell(h, WM_NCACTIVATE, TRUE, 0);
  Tell(h, WM_ACTIVATE, MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(hwnd)), reinterpret_cast<LPARAM>(H(old)));
}

HWND RunningInstead(HWND top) {
  auto w = Find(top);
  if (!w || !(w->style & WS_DISABLED)) return top;
  HWND popup = GetWindow(top, GW_ENABLEDPOPUP);
  return popup ? popup : top;
}

void RememberFocus(HWND top) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.focus && (s.focus == V(top) || IsChild(top, H(s.focus)))) s.lastFocus[V(top)] = s.focus;
}

HWND FocusToRestore(HWND top) {
  auto& s = State();
  HWND kept = nullptr;
  {
    std::lock_guard lock(s.mutex);
    auto it = s.lastFocus.find(V(top));
    if (it == s.lastFocus.end()) return nullptr;
    kept = H(it->second);
  }
  return IsChild(top, kept) && IsWindowVisible(kept) && IsWindowEnabled(kept) ? kept : nullptr;
}

namespace {

// A top-level window that can take the activation: shown, enabled, and a
// window a person works in (a caption, or not a pop-up), not a tooltip or menu.
bool CanTakeActivation(const Window& w) {
  if ((w.style & WS_CHILD) || !(w.style & WS_VISIBLE) || (w.style & WS_DISABLED) || w.destroying) return false;
  if (w.exStyle & WS_EX_NOACTIVATE) return false;
  return !(w.style & WS_POPUP) || (w.style & WS_CAPTION) == WS_CAPTION;
}

// One that the activation may fall to when the active window goes without
// an owner to take it: no floating tool window, nothing owned by a window
// that a modal one disabled.
bool CanTakeFallingActivation(const Window& w) {
  if (!CanTakeActivation(w) || (w.exStyle & WS_EX_TOOLWINDOW)) return false;
  auto owner = w.owner ? Find(H(w.owner)) : nullptr;
  return !owner || !(owner->style & WS_DISABLED);
}

}  // namespace

bool HandBackActivation(HWND hidden) {
  if (GetForegroundWindow() != hidden) return true;
  auto w = Find(hidden);
  if (!w) return true;
  // The owner first, as a closing dialog or box gives it back; else the
  // topmost window of this thread that can have it.
  std::shared_ptr<Window> next;
  if (auto owner = Find(H(w->owner)); owner && CanTakeActivation(*owner) && owner->thread == w->thread) next = owner;
  if (!next && !(w->owner && Find(H(w->owner)))) {
    for (DWORD h : ChildrenOf(nullptr)) {
      auto o = Find(H(h));
      if (o && h != w->handle && o->thread == w->thread && CanTakeFallingActivation(*o)) {
        next = o;
        break;
      }
    }
  }
  if (!next) return false;
  ActivateTopLevel(H(next->handle), false);
  return true;
}

}  // namespace tv::wm

// ------------------------------------------------------- focus, activation

HWND SetFocus(HWND hwnd) {
  auto& s = State();
  if (hwnd && !FindOrFail(hwnd)) return nullptr;
  if (!MineOrRefuse(hwnd)) return nullptr;
  DWORD old;
  {
    std::lock_guard lock(s.mutex);
    old = s.focus;
  }
  if (old == V(hwnd)) return H(old);
  bool hooked = false;
  if (CallHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(H(old)), &hooked))
    return nullptr;
  if (hwnd) {
    auto top = TopLevelOf(Find(hwnd));
    if (top && top->handle != State().active) {
      // A window not shown yet (a dialog in its WM_INITDIALOG, a modeless
      // one created hidden) takes no activation from a shown one that a
      // person works in: the focus waits for it, and comes when it is shown
      // and activated.
      auto active = Find(H(State().active));
      if (!(top->style & WS_VISIBLE) && active && (active->style & WS_VISIBLE)) {
        std::lock_guard lock(s.mutex);
        s.lastFocus[top->handle] = V(hwnd);
        return H(OwnedByMe(old));
      }
      ActivateTopLevel(H(top->handle), false);
    }
  }
  {
    std::lock_guard lock(s.mutex);
    s.focus = V(hwnd);
  }
  SendFocusChange(old, V(hwnd));
  return H(OwnedByMe(old));
}

HWND GetFocus() {
  std::lock_guard lock(State().mutex);
  return H(OwnedByMe(State().focus));
}

HWND SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  if (hwnd) {
    auto w = FindOrFail(hwnd);
    if (!w) return nullptr;
    hwnd = H(TopLevelOf(w)->handle);
    if (!MineOrRefuse(hwnd)) return nullptr;
  }
  ActivateTopLevel(hwnd, false);
  return old;
}

HWND GetActiveWindow() {
  std::lock_guard lock(State().mutex);
  return H(OwnedByMe(State().active));
}

// The foreground window may be any thread's: it is the one active window
// that reaches across the threads' input states.
BOOL SetForegroundWindow(HWND hwnd) {
  if (hwnd && !IsLocalHandle(hwnd)) return RemoteSetForegroundWindow(hwnd);
  auto w = Find(hwnd);
  if (!w) return FALSE;
  ActivateTopLevel(RunningInstead(H(TopLevelOf(w)->handle)), false);
  return TRUE;
}
HWND GetForegroundWindow() {
  std::lock_guard lock(State().mutex);
  return H(State().active);
}

// ---------------------------------------------------------------- capture

// Each thread has a capture of its own: setting it takes nothing from
// another thread's windows.
HWND SetCapture(HWND hwnd) {
  if (!hwnd) return ReleaseCapture(), nullptr;
  if (!FindOrFail(hwnd)) return nullptr;
  auto& s = State();
  const DWORD thread = GetCurrentThreadId();
  DWORD old;
  {
    std::lock_guard lock(s.mutex);
    old = CaptureOf(s, thread);
    s.captures[thread] = V(hwnd);
    s.lastCaptureThread = thread;
  }
  if (old != V(hwnd)) Tell(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  tv::DisplayPointerChanged();
  return H(old);
}

BOOL ReleaseCapture() {
  auto& s = State();
  DWORD old;
  {
    std::lock_guard lock(s.mutex);
    old = CaptureOf(s, GetCurrentThreadId());
    s.captures.erase(GetCurrentThreadId());
  }
  Tell(old, WM_CAPTURECHANGED, 0, 0);
  if (old) tv::DisplayPointerChanged();
  return TRUE;
}

HWND GetCapture() {
  std::lock_guard lock(State().mutex);
  return H(CaptureOf(State(), GetCurrentThreadId()));
}

// Leaving only (hover is not tracked): one window at a time, told once by
// WM_MOUSELEAVE when the pointer moves off it (onto another window, a child
// of its own included), or at once when the pointer is not over it.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme) {
  if (!tme || tme->cbSize < sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& s = State();
  if (tme->dwFlags & TME_QUERY) {
    std::lock_guard lock(s.mutex);
    tme->dwFlags = s.leaveTracked ? TME_LEAVE : 0;
    tme->hwndTrack = H(s.leaveTracked);
    tme->dwHoverTime = 0;
    return TRUE;
  }
  if (!(tme->dwFlags & TME_LEAVE)) return TRUE;
  if (!FindOrFail(tme->hwndTrack)) return FALSE;
  const DWORD h = V(tme->hwndTrack);
  if (tme->dwFlags & TME_CANCEL) {
    std::lock_guard lock(s.mutex);
    if (s.leaveTracked == h) s.leaveTracked = 0;
    return TRUE;
  }
  POINT pt{};
  GetCursorPos(&pt);
  if (WindowFromPoint(pt) != tme->hwndTrack) return PostMessage(tme->hwndTrack, WM_MOUSELEAVE, 0, 0);
  std::lock_guard lock(s.mutex);
  s.leaveTracked = h;
  return TRUE;
}

// -------------------------------------------------------------------- keys

SHORT GetKeyState(int vk) {
  std::lock_guard lock(State().mutex);
  const BYTE b = State().keys[static_cast<size_t>(vk & 0xFF)];
  return static_cast<SHORT>(((b & 0x80) ? 0x8000 : 0) | (b & 1));
}

SHORT GetAsyncKeyState(int vk) {
  std::lock_guard lock(State().mutex);
  return (State().asyncKeys[static_cast<size_t>(vk & 0xFF)] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetKeyboardState(PBYTE out) {
  if (!out) return FALSE;
  std::lock_guard lock(State().mutex);
  std::copy(State().keys.begin(), State().keys.end(), out);
  return TRUE;
}

BOOL SetKeyboardState(LPBYTE in) {
  if (!in) return FALSE;
  std::lock_guard lock(State().mutex);
  std::copy(in, in + 256, State().keys.begin());
  return TRUE;
}

UINT GetDoubleClickTime() { return 500; }
BOOL SwapMouseButton(BOOL) { return FALSE; }

SHORT VkKeyScan(CHAR ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<SHORT>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<SHORT>(0x100 | c);
  if ((c >= '0' && c <= '9') || c == ' ') return c;
  if (c == '\r') return VK_RETURN;
  if (c == '\t') return VK_TAB;
  if (c == '\b') return VK_BACK;
  if (c == 0x1B) return VK_ESCAPE;
  return -1;
}

UINT MapVirtualKey(UINT code, UINT type) {
  if (type == 2) {  // virtual key to character
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == ' ') return code;
    return 0;
  }
  return code;
}

namespace {

// The text the display recorded for this key-down, if it recorded one.
std::optional<InputState::Typed> TakeTyped(const MSG& msg) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  auto it = std::find_if(s.typed.begin(), s.typed.end(), [&](const InputState::Typed& t) {
    return t.target == V(msg.hwnd) && t.vk == msg.wParam && t.lp == msg.lParam && t.time == msg.time;
  });
  if (it == s.typed.end()) return std::nullopt;
  InputState::Typed t = std::move(*it);
  s.typed.erase(it);
  return t;
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  if (auto typed = TakeTyped(*msg)) {
    const bool sys = msg->message == WM_SYSKEYDOWN;
    const UINT charMsg = typed->dead ? (sys ? WM_SYSDEADCHAR : WM_DEADCHAR) : (sys ? WM_SYSCHAR : WM_CHAR);
    for (char ch : typed->text) PostMessage(msg->hwnd, charMsg, static_cast<unsigned char>(ch), msg->lParam);
    return !typed->text.empty();
  }
  const UINT vk = static_cast<UINT>(msg->wParam);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  char ch = 0;
  if (vk == 0xE7) ch = static_cast<char>((msg->lParam >> 16) & 0xFF);  // a typed character carried whole
  else if (vk >= 'A' && vk <= 'Z') ch = ctrl ? static_cast<char>(vk - 'A' + 1) : static_cast<char>(shift ? vk : vk - 'A' + 'a');
  else if (vk >= '0' && vk <= '9' && !shift) ch = static_cast<char>(vk);
  else if (vk == VK_SPACE) ch = ' ';
  else if (vk == VK_RETURN) ch = '\r';
  else if (vk == VK_BACK) ch = '\b';
  else if (vk == VK_TAB) ch = '\t';
  else if (vk == VK_ESCAPE) ch = 0x1B;
  if (!ch) return FALSE;
  PostMessage(msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(ch), msg->lParam);
  return TRUE;
}

// ----------------------------------------------------------------- cursors

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (!instance && IS_INTRESOURCE(name)) {
    // System cursors are named by their number.
    return DwordToHandle<HCURSOR>(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(name)));
  }
  return static_cast<HCURSOR>(LoadImage(instance, name, IMAGE_CURSOR, 0, 0, 0));
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!instance && IS_INTRESOURCE(name))
    return DwordToHandle<HICON>(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(name)));
  // As the original's: one shared handle per resource, at the system's size.
  return static_cast<HICON>(LoadImage(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old;
  {
    std::lock_guard lock(State().mutex);
    old = State().current;
    State().current = cursor;
  }
  if (old != cursor) tv::DisplayPointerChanged();
  return old;
}
HCURSOR GetCursor() {
  std::lock_guard lock(State().mutex);
  return State().current;
}
int ShowCursor(BOOL show) {
  int count;
  {
    std::lock_guard lock(State().mutex);
    count = State().showCount += show ? 1 : -1;
  }
  tv::DisplayPointerChanged();
  return count;
}

BOOL GetCursorPos(LPPOINT p) {
  if (!p) return FALSE;
  std::lock_guard lock(State().mutex);
  *p = State().cursor;
  return TRUE;
}
BOOL SetCursorPos(int x, int y) {
  POINT now;
  {
    std::lock_guard lock(State().mutex);
    now = State().cursor = ClampToClip(State(), POINT{x, y});
  }
  tv::DisplayWarpPointer(now);
  return TRUE;
}

// The rectangle is kept within the screen; null frees the cursor again.
BOOL ClipCursor(const RECT* r) {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT clip = screen;
  if (r && !IntersectRect(&clip, r, &screen)) clip = RECT{r->left, r->top, r->left, r->top};
  auto& s = State();
  POINT now;
  {
    std::lock_guard lock(s.mutex);
    s.clipped = r != nullptr;
    s.clip = clip;
    now = s.cursor = ClampToClip(s, s.cursor);
  }
  tv::DisplayWarpPointer(now);
  return TRUE;
}

BOOL GetClipCursor(LPRECT r) {
  if (!r) return FALSE;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  *r = s.clipped ? s.clip : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return TRUE;
}
BOOL DragDetect(HWND, POINT) { return FALSE; }

// ------------------------------------------------------------------ carets
// The caret is kept as state only: nothing blinks in a backing image.

BOOL CreateCaret(HWND hwnd, HBITMAP, int, int) {
  std::lock_guard lock(State().mutex);
  State().caretOwner = V(hwnd);
  return TRUE;
}
BOOL DestroyCaret() {
  std::lock_guard lock(State().mutex);
  State().caretOwner = 0;
  return TRUE;
}
BOOL ShowCaret(HWND) { return TRUE; }
BOOL HideCaret(HWND) { return TRUE; }
BOOL SetCaretPos(int x, int y) {
  std::lock_guard lock(State().mutex);
  State().caretPos = {x, y};
  return TRUE;
}
BOOL GetCaretPos(LPPOINT p) {
  if (!p) return FALSE;
  std::lock_guard lock(State().mutex);
  *p = State().caretPos;
  return TRUE;
}
UINT GetCaretBlinkTime() { return 530; }
BOOL SetCaretBlinkTime(UINT) { return TRUE; }

// ------------------------------------------------------- from the back end

namespace tv {

namespace {

// The tracked window hears that the pointer at `screen` left it (not while
// it holds the capture: the mouse is still its own).
void TellLeaving(POINT screen) {
  auto& s = State();
  DWORD tracked;
  {
    std::lock_guard lock(s.mutex);
    tracked = s.leaveTracked;
    for (const auto& [thread, capture] : s.captures)
      if (capture == tracked) return;
  }
  if (!tracked || V(WindowFromPoint(screen)) == tracked) return;
  {
    std::lock_guard lock(s.mutex);
    if (s.leaveTracked != tracked) return;
    s.leaveTracked = 0;
  }
  PostMessage(H(tracked), WM_MOUSELEAVE, 0, 0);
}

}  // namespace

void DeliverMouseLeave() {
  auto& s = State();
  DWORD tracked;
  {
    std::lock_guard lock(s.mutex);
    tracked = s.leaveTracked;
    for (const auto& [thread, capture] : s.captures)
      if (capture == tracked) return;
    s.leaveTracked = 0;
  }
  if (tracked) PostMessage(H(tracked), WM_MOUSELEAVE, 0, 0);
}

int CursorShowCount() {
  std::lock_guard lock(State().mutex);
  return State().showCount;
}

bool AnyMouseCapture() {
  std::lock_guard lock(State().mutex);
  return !State().captures.empty();
}

void DeliverMouse(UINT msg, POINT screen, int wheelDelta, DWORD time) {
  auto& s = State();
  DWORD target;
  {
    std::lock_guard lock(s.mutex);
    // Injected moves obey ClipCursor as the pointer device's do.
    screen = ClampToClip(s, screen);
    s.cursor = screen;
    if (msg == WM_LBUTTONDOWN) s.asyncKeys[VK_LBUTTON] = 0x80;
    if (msg == WM_LBUTTONUP) s.asyncKeys[VK_LBUTTON] = 0;
    if (msg == WM_RBUTTONDOWN) s.asyncKeys[VK_RBUTTON] = 0x80;
    if (msg == WM_RBUTTONUP) s.asyncKeys[VK_RBUTTON] = 0;
    if (msg == WM_MBUTTONDOWN) s.asyncKeys[VK_MBUTTON] = 0x80;
    if (msg == WM_MBUTTONUP) s.asyncKeys[VK_MBUTTON] = 0;
    target = msg == WM_MOUSEWHEEL ? (s.focus ? s.focus : s.active) : MouseCapture(s);
  }
  if (msg == WM_MOUSEMOVE) TellLeaving(screen);
  if (!target) target = V(WindowFromPoint(screen));
  if (!target) return;
  WPARAM wp = MouseKeys();
  if (msg == WM_MOUSEWHEEL) wp = MAKEWPARAM(wp, wheelDelta);
  Enqueue(RawInput{target, msg, screen, wp, 0, time ? time : GetTickCount()});
}

void DeliverKey(UINT vk, bool down, char ch) {
  auto& s = State();
  DWORD target;
  bool alt;
  LPARAM lp;
  {
    std::lock_guard lock(s.mutex);
    const bool wasDown = s.asyncKeys[vk & 0xFF] & 0x80;
    s.asyncKeys[vk & 0xFF] = down ? 0x80 : 0;
    alt = s.asyncKeys[VK_MENU] & 0x80;
    target = KeyTarget(s);
    lp = 1 | (static_cast<LPARAM>(static_cast<unsigned char>(ch)) << 16) | (wasDown ? (1L << 30) : 0) |
         (down ? 0 : (1L << 31)) | (alt ? (1L << 29) : 0);
  }
  if (!target) return;
  const bool sys = alt || vk == VK_MENU || !State().focus;
  const UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  Enqueue(RawInput{target, msg, s.cursor, vk, lp, GetTickCount()});
}

void DeliverKey(const KeyStroke& key) {
  const DWORD time = key.time ? key.time : GetTickCount();
  auto& s = State();
  DWORD target;
  LPARAM lp;
  {
    std::lock_guard lock(s.mutex);
    const bool wasDown = key.repeat || (s.asyncKeys[key.vk & 0xFF] & 0x80);
    s.asyncKeys[key.vk & 0xFF] = key.down ? 0x80 : 0;
    target = KeyTarget(s);
    lp = 1 | (static_cast<LPARAM>(key.scan & 0xFF) << 16) | (key.extended ? (1L << 24) : 0) |
         (key.alt ? (1L << 29) : 0) | (wasDown ? (1L << 30) : 0) | (key.down ? 0 : (1L << 31));
    if (target && key.down) {
      constexpr size_t kKept = 256;  // key-downs nobody translates are forgotten
      if (s.typed.size() == kKept) s.typed.pop_front();
      s.typed.push_back(InputState::Typed{target, key.vk, lp, time, key.text, key.dead});
    }
  }
  if (!target) return;
  // As the original: Alt without Ctrl (AltGr holds both), F10, or no focus
  // make the system-key messages.
  const bool sys =
      (key.alt && !key.control) || (key.vk == VK_MENU && !key.control) || key.vk == VK_F10 || !State().focus;
  const UINT msg = key.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  Enqueue(RawInput{target, msg, s.cursor, key.vk, lp, time});
}

}  // namespace tv

// ----------------------------------------------------- synthesised input

namespace {

void InjectMouse(const MOUSEINPUT& mi) {
  POINT pos{};
  GetCursorPos(&pos);
  if (mi.dwFlags & MOUSEEVENTF_MOVE) {
    if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
      pos.x = static_cast<LONG>(static_cast<long long>(mi.dx) * GetSystemMetrics(SM_CXSCREEN) / 65536);
      pos.y = static_cast<LONG>(static_cast<long long>(mi.dy) * GetSystemMetrics(SM_CYSCREEN) / 65536);
    } else {
      pos.x += mi.dx;
      pos.y += mi.dy;
    }
    pos.x = std::clamp<LONG>(pos.x, 0, GetSystemMetrics(SM_CXSCREEN) - 1);
    pos.y = std::clamp<LONG>(pos.y, 0, GetSystemMetrics(SM_CYSCREEN) - 1);
    tv::DeliverMouse(WM_MOUSEMOVE, pos, 0);
    GetCursorPos(&pos);  // where ClipCursor let it go
  }
  const std::pair<DWORD, UINT> buttons[] = {
      {MOUSEEVENTF_LEFTDOWN, WM_LBUTTONDOWN},     {MOUSEEVENTF_LEFTUP, WM_LBUTTONUP},
      {MOUSEEVENTF_RIGHTDOWN, WM_RBUTTONDOWN},    {MOUSEEVENTF_RIGHTUP, WM_RBUTTONUP},
      {MOUSEEVENTF_MIDDLEDOWN, WM_MBUTTONDOWN},   {MOUSEEVENTF_MIDDLEUP, WM_MBUTTONUP},
  };
  for (const auto& [flag, msg] : buttons)
    if (mi.dwFlags & flag) tv::DeliverMouse(msg, pos, 0);
  if (mi.dwFlags & MOUSEEVENTF_WHEEL) tv::DeliverMouse(WM_MOUSEWHEEL, pos, static_cast<short>(mi.mouseData));
}

void InjectKey(const KEYBDINPUT& ki) {
  const bool down = !(ki.dwFlags & KEYEVENTF_KEYUP);
  if (ki.dwFlags & KEYEVENTF_UNICODE) {
    // A character without a key: it travels whole with the packet key.
    const char ch = ki.wScan < 0x100 ? static_cast<char>(ki.wScan) : '?';
    tv::DeliverKey(0xE7, down, ch);
    return;
  }
  tv::DeliverKey(ki.wVk, down, 0);
}

}  // namespace

UINT SendInput(UINT count, LPINPUT inputs, int cbSize) {
  if (!inputs || cbSize != static_cast<int>(sizeof(INPUT))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT done = 0;
  for (UINT i = 0; i < count; ++i) {
    const INPUT& in = inputs[i];
    if (in.type == INPUT_MOUSE) InjectMouse(in.mi);
    else if (in.type == INPUT_KEYBOARD) InjectKey(in.ki);
    else continue;  // no hardware of that kind
    ++done;
  }
  return done;
}

void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi = MOUSEINPUT{static_cast<LONG>(dx), static_cast<LONG>(dy), data, flags, 0, extra};
  SendInput(1, &in, sizeof in);
}

void keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR extra) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki = KEYBDINPUT{vk, scan, flags, 0, extra};
  SendInput(1, &in, sizeof in);
}
