// The window tree: creation and destruction with the original's message
// order, parent, owner and children, window longs, properties and text.
#include <windows.h>

#include "ClipboardStore.h"
#include "WindowState.h"
#include "win32/NonClientScrollBars.h"
#include "win32/WinText.h"

#include <algorithm>
#include <unordered_map>

namespace tv::wm {
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance);
void ResetClasses();
}  // namespace tv::wm

namespace {

using tv::wm::H;
using tv::wm::V;
using tv::wm::Window;

// The desktop lives beside the window map, not in it, so loops over the map don't meet it; Held
// answers this handle itself.
constexpr DWORD kDesktop = 0x00000010;

// Trivially destroyed, so that the display's thread may still take it
// while the process's statics go at exit.
tv::LightRecursiveMutex& TreeMutex() {
  static tv::LightRecursiveMutex mutex;
  return mutex;
}

// nextNumber is the low half of the next handle. ResetWindows leaves it as it is, so a number used
// before a reset isn't handed out again in the same process.
struct Tree {
  std::unordered_map<DWORD, std::shared_ptr<Window>> windows;
  WORD nextNumber = 1;
  std::shared_ptr<Window> desktop;
};

// Windows still open when the process ends go with it, as on the original:
// the tree lives as long as the process and is never torn down, so that a
// window's memory, and what its window words hold (a control's state), is
// held until the very end rather than dropped by the tree's destructor
// while the objects it held are still owned by nothing else.
Tree& TheTree() {
  static Tree& tree = *new Tree;
  // The desktop is made at the first look at the tree. It has no class, procedure or thread, so it
  // serves as the root of the parent chain and not as a window to send messages to.
  if (!tree.desktop) {
    tree.desktop = std::make_shared<Window>();
    tree.desktop->handle = kDesktop;
    tree.desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    tree.desktop->window = tree.desktop->client = screen;
    tree.desktop->created = true;
  }
  return tree;
}

// Null for the desktop itself, whose parent is 0, and for a parent that has already left the map.
std::shared_ptr<Window> ParentOf(const Window& w) {
  if (!w.parent) return nullptr;
  if (w.parent == kDesktop) return TheTree().desktop;
  return tv::wm::Find(w.parent);
}

// Takes the handle out of the parent's list and nothing else: w.parent and the map entry stay.
// Repeating it, or calling it once the parent is gone, changes nothing. It finds the list through
// w.parent, so it has to run before that field is changed.
void Unlink(Window& w) {
  if (auto p = ParentOf(w)) std::erase(p->children, w.handle);
}

// Inserts w into the parent's Z order: topmost windows stay above the rest.
void LinkAtTop(Window& parent, Window& w) {
  // With children [T1, T2, N], where T1 and T2 are topmost, a plain window goes in third and a
  // topmost one first. The caller unlinks w beforehand, or its handle would stand in the list
  // twice.
  auto& kids = parent.children;
  auto it = kids.begin();
  if (!(w.exStyle & WS_EX_TOPMOST)) {
    while (it != kids.end()) {
      auto k = tv::wm::Find(*it);
      if (!k || !(k->exStyle & WS_EX_TOPMOST)) break;
      ++it;
    }
  }
  kids.insert(it, w.handle);
}

// Owned top-level windows stay above their owner, whichever of them moved:
// an owner brought to the top takes what it owns along, above itself, in
// their order. The desktop's children are topmost first.
void KeepOwnedAbove(Window& desktop) {
  auto& kids = desktop.children;
  // One pass isn't always enough. Take [A, C, B] with B owned by A and C owned by B: the first
  // pass lifts B to give [B, A, C], which leaves C below its owner, and the second gives [C, B,
  // A]. A pass without a move ends the work, and the limit on passes keeps a ring of owners from
  // looping for ever.
  for (size_t pass = 0; pass <= kids.size(); ++pass) {
    bool moved = false;
    for (size_t i = 0; i < kids.size(); ++i) {
      auto w = tv::wm::Find(kids[i]);
      if (!w || !w->owner) continue;
      // Despite its name this is the window's own position: the search covers just what lies above
      // it, and the same iterator is then erased.
      const auto end = kids.begin() + static_cast<std::ptrdiff_t>(i);
      const auto owner = std::find(kids.begin(), end, w->owner);
      if (owner == end) continue;  // the owner is below it
      // Kept as an index because the erase invalidates iterators from the erased place on. The
      // owner stands before that place, so its index still holds.
      const auto ownerAt = owner - kids.begin();
      const DWORD h = kids[i];
      kids.erase(end);
      kids.insert(kids.begin() + ownerAt, h);  // just above the owner
      moved = true;
    }
    if (!moved) return;
  }
}

// A child given as the owner stands for the top-level window it sits in. The desktop, an unknown
// handle and a chain with a missing parent all give null, which means no owner.
HWND ResolveOwner(HWND parentOrOwner) {
  // The owner of a top-level window is always a top-level window.
  auto w = tv::wm::Find(parentOrOwner);
  while (w && (w->style & WS_CHILD)) w = ParentOf(*w);
  return w && w->handle != kDesktop ? H(w->handle) : nullptr;
}

// Position and size come from the window after PlaceDefault has run, so procedures see real
// numbers and not CW_USEDEFAULT. The style is the stored one, without WS_VISIBLE. The two strings
// are the caller's own pointers and are good only while the creation runs.
CREATESTRUCT MakeCreateStruct(const Window& w, LPVOID param, HMENU menu, HWND parent, LPCSTR name,
                              LPCSTR className) {
  CREATESTRUCT cs{};
  cs.lpCreateParams = param;
  cs.hInstance = w.instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.x = w.window.left;
  cs.y = w.window.top;
  cs.cx = w.window.right - w.window.left;
  cs.cy = w.window.bottom - w.window.top;
  cs.style = static_cast<LONG>(w.style);
  cs.lpszName = name;
  cs.lpszClass = className;
  cs.dwExStyle = w.exStyle;
  return cs;
}

// Only x and cx are tested for CW_USEDEFAULT; y and cy are then replaced along with them, whatever
// they held. A child gets zeros instead of a computed place.
void PlaceDefault(int& x, int& y, int& cx, int& cy, bool topLevel) {
  if (!topLevel) {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) cx = cy = 0;
    return;
  }
  static int cascade = 0;
  if (x == CW_USEDEFAULT) {
    // Gives 0, 22, 44 and so on up to 154, then starts at 0 again with the ninth window.
    x = y = 22 * (cascade++ % 8);
  }
  if (cx == CW_USEDEFAULT) {
    cx = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
    cy = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
  }
}

// Lowest byte first: 0x1234 with size 2 is stored as 34 12. Neither this nor GetLongField checks
// the range, so callers make sure that index + size fits the extra bytes.
void SetLongField(std::vector<BYTE>& bytes, int index, LONG_PTR value, int size) {
  for (int i = 0; i < size; ++i) bytes[static_cast<size_t>(index + i)] = static_cast<BYTE>(static_cast<ULONG_PTR>(value) >> (8 * i));
}
LONG_PTR GetLongField(const std::vector<BYTE>& bytes, int index, int size) {
  ULONG_PTR v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | bytes[static_cast<size_t>(index + i)];
  // Four-byte values are sign-extended, so FF FF FF FF reads back as -1. Two-byte reads stay
  // unsigned and give 65535 for FF FF.
  if (size == 4) return static_cast<LONG>(static_cast<DWORD>(v));
  return static_cast<LONG_PTR>(v);
}

void SendDestroyMessages(HWND hwnd);

}  // namespace

namespace tv::wm {

// The mutex is recursive, so a function that holds the lock may call Find and the other functions
// here that take it again.
TreeLock Lock() { return TreeLock(TreeMutex()); }

namespace {

// The tree's own pointer to the window of `handle`, or null; the caller
// holds the tree's lock.
const std::shared_ptr<Window>* Held(DWORD handle) {
  // The result points into the map itself. It stays good when other windows are added, since an
  // unordered_map doesn't move its elements, but not once this window's entry is erased.
  auto& tree = TheTree();
  if (handle == kDesktop) return &tree.desktop;
  auto it = tree.windows.find(handle);
  return it == tree.windows.end() ? nullptr : &it->second;
}

// A window that is missing, or the desktop, is refused with the error set.
bool Refused(const Window* w) {
  if (w && w->handle != kDesktop) return false;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return true;
}

}  // namespace

// The reference is copied while the lock is held, so the window's memory outlives its removal from
// the tree. Holding it doesn't mean the window is still open: after sending a message, ask
// IsWindow.
std::shared_ptr<Window> Find(DWORD handle) {
  auto lock = Lock();
  const auto* held = Held(handle);
  return held ? *held : nullptr;
}
std::shared_ptr<Window> Find(HWND hwnd) { return Find(V(hwnd)); }

// The desktop is refused like a missing window, so the functions built on this one cannot change
// it. Code that accepts the desktop uses Find.
std::shared_ptr<Window> FindOrFail(HWND hwnd) {
  auto w = Find(hwnd);
  return Refused(w.get()) ? nullptr : w;
}

Window* FindLocked(HWND hwnd) {
  const auto* held = Held(V(hwnd));
  return held ? held->get() : nullptr;
}

Window* FindLockedOrFail(HWND hwnd) {
  Window* w = FindLocked(hwnd);
  return Refused(w) ? nullptr : w;
}

DWORD DesktopHandle() { return kDesktop; }
bool IsDesktop(HWND hwnd) { return V(hwnd) == kDesktop; }

// The desktop and a window without a parent come back unchanged. A parent missing on the way up
// gives null.
std::shared_ptr<Window> TopLevelOf(std::shared_ptr<Window> w) {
  auto lock = Lock();
  if (!w || !w->parent || w->parent == kDesktop) return w;
  // The climb uses the tree's own pointers and copies a reference just once, at the end.
  const std::shared_ptr<Window>* at = Held(w->parent);
  while (at && (*at)->parent && (*at)->parent != kDesktop) at = Held((*at)->parent);
  return at ? *at : nullptr;
}

// The parent of w for a caller that holds the tree's lock and reads it only
// while it does (the walks up the tree at each context and paint check).
static const Window* ParentLocked(const Window& w) {
  // Also returns the desktop, which is why the loops below test for its handle.
  if (!w.parent) return nullptr;
  const auto* held = Held(w.parent);
  return held ? held->get() : nullptr;
}

// A point of w's parent's client area in screen coordinates.
static POINT ParentClientToScreen(const Window& w, POINT p) {
  auto lock = Lock();
  // Each client rectangle is relative to the next parent's client area, so the offsets add up: a
  // point at 5, in a parent whose client area starts at 10 inside a top-level window whose client
  // area starts at 100, lies at 115.
  for (const Window* p2 = ParentLocked(w); p2 && p2->handle != kDesktop; p2 = ParentLocked(*p2)) {
    p.x += p2->client.left;
    p.y += p2->client.top;
  }
  return p;
}

POINT ClientOrigin(const Window& w) { return ParentClientToScreen(w, POINT{w.client.left, w.client.top}); }
POINT WindowOrigin(const Window& w) { return ParentClientToScreen(w, POINT{w.window.left, w.window.top}); }

// The desktop isn't asked, and a missing parent ends the walk as if everything above were visible.
bool IsVisibleChain(const Window& w) {
  auto lock = Lock();
  if (!(w.style & WS_VISIBLE)) return false;
  for (const Window* p = ParentLocked(w); p && p->handle != kDesktop; p = ParentLocked(*p))
    if (!(p->style & WS_VISIBLE)) return false;
  return true;
}

std::vector<DWORD> WindowsOfThread(DWORD thread) {
  auto lock = Lock();
  std::vector<DWORD> out;
  for (auto& [h, w] : TheTree().windows)
    if (w->thread == thread && !w->destroying) out.push_back(h);
  // The map has no order of its own. Sorting by handle gives a stable result, in order of creation
  // while the process slot stays the same.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<DWORD> WindowsToPaint(DWORD thread) {
  auto lock = Lock();
  std::vector<DWORD> out;
  for (auto& [h, w] : TheTree().windows)
    if (w->thread == thread && !w->destroying && NeedsPaint(*w)) out.push_back(h);
  std::sort(out.begin(), out.end());
  return out;
}

void ResetWindows() {
  // These references keep the windows alive after the map is cleared, so their regions and images
  // can be released without the lock. No destroy messages are sent here, so procedures don't hear
  // of it.
  std::vector<std::shared_ptr<Window>> all;
  {
    auto lock = Lock();
    auto& tree = TheTree();
    for (auto& [h, w] : tree.windows) all.push_back(w);
    tree.windows.clear();
    tree.desktop->children.clear();
  }
  for (auto& w : all) {
    ClearUpdate(*w);
    FreeImage(*w);
  }
  ResetClasses();
  ResetInput();
  ResetQueues();
}

}  // namespace tv::wm

// ------------------------------------------------------------------ creation

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                    int cy, HWND parentHwnd, HMENU menu, HINSTANCE instance, LPVOID param) {
  using namespace tv::wm;
  auto cls = FindClass(className, instance);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // The desktop doesn't count as a parent for WS_CHILD: a child needs another window of this
  // process.
  if ((style & WS_CHILD) && (!parentHwnd || IsDesktop(parentHwnd))) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  if (parentHwnd && !IsDesktop(parentHwnd) && !Find(parentHwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  InstallDCHooks();
  StartRemoteListener();

  auto w = std::make_shared<Window>();
  const bool child = style & WS_CHILD;
  // An overlapped window always has a caption and clips its siblings.
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  // WS_CAPTION consists of WS_BORDER and WS_DLGFRAME together, so a caption alone fails the last
  // test. It takes a sizing frame, a dialog frame without the border bit, or the modal frame style
  // to get the raised edge.
  if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_THICKFRAME) ||
      ((style & WS_DLGFRAME) && !(style & WS_BORDER)))
    exStyle |= WS_EX_WINDOWEDGE;
  w->cls = cls;
  w->thread = GetCurrentThreadId();
  w->proc = cls->proc;
  // WS_VISIBLE is held back until the ShowWindow at the end. The messages of the creation thus
  // find a hidden window, and ShowWindow finds a real change to make.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  // An ordinal in place of a string is no pointer that can be read, so the text starts empty.
  w->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
  w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
  // A top-level window keeps its menu in the id field; without one given it
  // gets the menu its class names.
  if (!child && !menu && cls->menuName) menu = LoadMenu(cls->instance, cls->menuName);
  // For a child this is the control's number passed in the menu parameter, the value GetDlgItem
  // compares with.
  w->id = reinterpret_cast<LONG_PTR>(menu);
  PlaceDefault(x, y, cx, cy, !child);
  w->window = RECT{x, y, x + cx, y + cy};
  {
    auto lock = Lock();
    auto& tree = TheTree();
    // The 16-bit counter goes from 65535 to 0, and the test comes before the number is used, so no
    // handle is given out twice.
    if (tree.nextNumber == 0) {  // every number of this run has been used
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    // Slot 3 and number 5 make 0x00030005.
    w->handle = (static_cast<DWORD>(ProcessSlot()) << 16) | tree.nextNumber++;
    if (child) {
      w->parent = V(parentHwnd);
    } else {
      w->parent = kDesktop;
      w->owner = V(ResolveOwner(parentHwnd));
    }
    // The window has to be in the map before the hook and the first message below, since both are
    // given its handle and may look it up.
    tree.windows[w->handle] = w;
    // A new child goes below its siblings, so that GW_CHILD and GW_HWNDNEXT
    // give the children in the order they were made; a new top-level
    // window goes on top.
    if (child) ParentOf(*w)->children.push_back(w->handle);
    else LinkAtTop(*ParentOf(*w), *w);
    if (!child) ResizeImage(*w);
  }
  const HWND hwnd = H(w->handle);

  // An owned window's creation data names the resolved top-level owner, which differs from
  // parentHwnd when the caller passed a child.
  CREATESTRUCT cs = MakeCreateStruct(*w, param, menu, child ? parentHwnd : H(w->owner), windowName, className);
  CBT_CREATEWND cbt{&cs, HWND_TOP};
  bool hooked = false;
  // A nonzero answer from the hook cancels the creation. The tree's lock has been released by now,
  // because hooks and procedures may create or destroy windows themselves.
  if (CallHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt), &hooked)) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // This arrives before WM_NCCREATE, so a procedure must cope with it before it has attached any
  // state to the window.
  if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
    MINMAXINFO mmi{};
    mmi.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  }
  // Zero refuses the window. If the handler has already destroyed it, DestroyWindow simply fails
  // on the dead handle.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!!IsWindow(hwnd)) {
    // With wParam FALSE the message carries a single rectangle. It goes in as the window's and
    // comes back as the client area, both in the parent's client coordinates, so it is stored as
    // it is. The lock is taken only for storing, after the procedure has returned.
    RECT r = w->window;
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    auto lock = Lock();
    w->client = r;
  }
  // The earlier messages may have destroyed the window, hence the test before sending. Only -1
  // refuses here; zero and other answers let the creation go on.
  if (!IsWindow(hwnd) || SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // WM_CREATE can destroy the window and still report success. w keeps the memory alive either
  // way, so it takes the handle to tell.
  if (!IsWindow(hwnd)) return nullptr;
  w->created = true;
  RECT client{};
  GetClientRect(hwnd, &client);
  // The client rectangle starts at 0,0, so right and bottom are its width and height. WM_MOVE then
  // gives the client area's origin, not the window's.
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
  // The parent hears of the child once the child has handled WM_CREATE. Only the low 16 bits of
  // the id fit into the message.
  if (child && !(exStyle & WS_EX_NOPARENTNOTIFY))
    SendMessage(parentHwnd, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(hwnd));
  if (!IsWindow(hwnd)) return nullptr;
  // A window created maximised or minimised takes that size now: the state
  // bits come off first, or ShowWindow would find the state already there
  // and keep the size it was created with.
  if (style & (WS_MAXIMIZE | WS_MINIMIZE)) {
    auto lock = Lock();
    w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
  }
  // Maximised wins if both bits were given, and either one leads to ShowWindow even when
  // WS_VISIBLE wasn't asked for.
  if (style & WS_MAXIMIZE) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  else if (style & WS_MINIMIZE) ShowWindow(hwnd, SW_SHOWMINIMIZED);
  else if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  if (!child) PublishTopLevelWindows();
  // Showing the window sends messages too, so it may be gone by now.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// --------------------------------------------------------------- destruction

namespace {

// WM_DESTROY goes to the window before its children; WM_NCDESTROY to the
// children before the window, and the window is gone after its WM_NCDESTROY.
void SendDestroyMessages(HWND hwnd) {
  using namespace tv::wm;
  // This reference is needed to the end: the procedure runs several times below, and the steps
  // after WM_NCDESTROY still read the window.
  auto w = Find(hwnd);
  if (!w) return;
  tv::clip::OwnerDestroying(hwnd);
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  std::vector<DWORD> kids;
  {
    auto lock = Lock();
    // Copied after WM_DESTROY, so children that the handler destroyed or added are accounted for.
    // It must be a copy, as the messages and the removal below change the list.
    kids = w->children;
  }
  for (DWORD k : kids) {
    // Marked before its messages start, so a DestroyWindow on the child from inside a handler
    // returns at once instead of sending them again.
    if (auto kw = Find(k)) kw->destroying = true;
    SendDestroyMessages(H(k));
  }
  ForgetWindowInput(hwnd);
  // The children leave the tree together, after the last has had its WM_NCDESTROY and before the
  // window gets its own. A child's handler can therefore still find its siblings. Their own
  // children were removed in the recursion.
  for (DWORD k : kids) {
    auto lock = Lock();
    if (auto kw = Find(k)) {
      Unlink(*kw);
      TheTree().windows.erase(k);
    }
  }
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  if (const auto forget = tv::GetNonClientScrollBars().forget) forget(hwnd);
  // The menu still set on a top-level window goes with it.
  if (!(w->style & WS_CHILD) && w->id) {
    // The field is read after WM_NCDESTROY, so a handler that clears it keeps its menu, and IsMenu
    // passes over one already destroyed. A child's id is a plain number and must not be taken for
    // a menu.
    const HMENU menu = reinterpret_cast<HMENU>(w->id);
    if (IsMenu(menu)) DestroyMenu(menu);
  }
  // Asks for an existing queue without making one. Timers that belong to no window stay, and the
  // list is guarded by the queue's own mutex rather than the tree's lock.
  if (auto q = QueueOf(w->thread, false)) {
    std::lock_guard ql(q->mutex);
    std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == w->handle; });
  }
  // Comes last so that an area invalidated by the messages above is dropped as well.
  ClearUpdate(*w);
}

}  // namespace

// The caller must be on the thread that created the window. The handle stays valid through
// WM_NCDESTROY; the window leaves the tree after that, and its image is released last.
BOOL DestroyWindow(HWND hwnd) {
  using namespace tv::wm;
  auto w = FindOrFail(hwnd);
  if (!w) return FALSE;
  if (w->thread != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A handler that destroys its own window again during the destruction gets success, and no
  // message is sent twice.
  if (w->destroying) return TRUE;
  bool hooked = false;
  // A nonzero answer keeps the window. The mark is set only after this, so a later attempt starts
  // afresh.
  if (CallHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0, &hooked)) return FALSE;
  w->destroying = true;
  const bool child = w->style & WS_CHILD;
  if (child && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
    SendMessage(H(w->parent), WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(hwnd));
  // Owned windows go first.
  if (!child) {
    // Collected first, because destroying a window changes the map being walked. Each
    // DestroyWindow looks its handle up again, so one that went along with another is just
    // refused, and windows owned by these go in the recursion.
    std::vector<DWORD> owned;
    {
      auto lock = Lock();
      for (auto& [h, o] : TheTree().windows)
        if (o->owner == w->handle && !o->destroying) owned.push_back(h);
    }
    for (DWORD o : owned) DestroyWindow(H(o));
  }
  if (w->style & WS_VISIBLE) {
    // Told it is hidden before its position changes, as ShowWindow does.
    SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (IsWindow(hwnd))
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  }
  SendDestroyMessages(hwnd);
  {
    auto lock = Lock();
    Unlink(*w);
    TheTree().windows.erase(w->handle);
  }
  FreeImage(*w);
  if (!child) {
    PublishTopLevelWindows();
  }
  return TRUE;
}

// ------------------------------------------------------------ tree queries

BOOL IsWindow(HWND hwnd) {
  // A window being destroyed still counts until it leaves the map. The desktop doesn't count, and
  // no error is set.
  auto lock = tv::wm::Lock();
  return tv::wm::FindLocked(hwnd) && !tv::wm::IsDesktop(hwnd);
}

HWND GetDesktopWindow() { return H(kDesktop); }

// The style decides: a child gives its parent, a popup its owner, and an overlapped window null
// even if it has an owner.
HWND GetParent(HWND hwnd) {
  auto w = tv::wm::FindOrFail(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return H(w->parent);
  if (w->style & WS_POPUP) return H(w->owner);
  return nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  using namespace tv::wm;
  auto w = FindOrFail(hwnd);
  if (!w) return nullptr;
  auto lock = Lock();
  switch (flags) {
    case GA_PARENT: return H(w->parent);
    case GA_ROOT: return H(TopLevelOf(w)->handle);
    // ResolveOwner stores top-level windows as owners, so once the top is reached the walk goes
    // from owner to owner without climbing parents again.
    case GA_ROOTOWNER: {
      auto top = TopLevelOf(w);
      while (top->owner) top = Find(top->owner);
      return H(top->handle);
    }
  }
  return nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  auto lock = tv::wm::Lock();
  auto w = tv::wm::Find(hwnd);
  // Matches an ancestor at any depth but not the window itself. The walk ends at the first window
  // without WS_CHILD, so a top-level window is no child of the desktop.
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == V(parent)) return TRUE;
    w = tv::wm::Find(w->parent);
  }
  return FALSE;
}

HWND SetParent(HWND child, HWND newParent) {
  using namespace tv::wm;
  auto w = FindOrFail(child);
  if (!w) return nullptr;
  if (!newParent) newParent = H(kDesktop);
  auto p = Find(newParent);
  // Moving a window into itself or one of its descendants would close the parent chain into a
  // ring, and the walks up the tree would not end.
  if (!p || child == newParent || IsChild(child, newParent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool visible = w->style & WS_VISIBLE;
  // Hidden before the move and shown again afterwards without activation. The lock isn't held for
  // either, since ShowWindow sends messages.
  if (visible) ShowWindow(child, SW_HIDE);
  HWND old;
  {
    auto lock = Lock();
    old = H(w->parent);
    // Unlinking comes first, while w->parent still names the old parent's list.
    Unlink(*w);
    w->parent = p->handle;
    LinkAtTop(*p, *w);
    // Only top-level windows have an image, so one is made on the way to the desktop and released
    // on the way into another window.
    if (p->handle == kDesktop) ResizeImage(*w);
    else FreeImage(*w);
  }
  if (visible) ShowWindow(child, SW_SHOWNA);
  return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  using namespace tv::wm;
  auto w = FindOrFail(hwnd);
  if (!w) return nullptr;
  auto lock = Lock();
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : H(w->children.front());
  if (cmd == GW_OWNER) return H(w->owner);
  // The map has no order, so with several enabled popups which one is returned is not defined.
  if (cmd == GW_ENABLEDPOPUP) {
    for (auto& [h, o] : TheTree().windows)
      if (o->owner == w->handle && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return H(h);
    return nullptr;
  }
  auto p = ParentOf(*w);
  if (!p) return nullptr;
  auto& sib = p->children;
  auto it = std::find(sib.begin(), sib.end(), w->handle);
  if (it == sib.end()) return nullptr;
  switch (cmd) {
    case GW_HWNDFIRST: return H(sib.front());
    case GW_HWNDLAST: return H(sib.back());
    // Siblings are listed topmost first, so next means lower in Z order and previous means higher.
    // Past either end the answer is null.
    case GW_HWNDNEXT: return it + 1 == sib.end() ? nullptr : H(*(it + 1));
    case GW_HWNDPREV: return it == sib.begin() ? nullptr : H(*(it - 1));
  }
  return nullptr;
}

HWND GetTopWindow(HWND hwnd) {
  auto w = tv::wm::Find(hwnd ? hwnd : H(kDesktop));
  if (!w) return nullptr;
  auto lock = tv::wm::Lock();
  return w->children.empty() ? nullptr : H(w->children.front());
}
HWND GetNextWindow(HWND hwnd, UINT cmd) { return GetWindow(hwnd, cmd); }

HWND GetLastActivePopup(HWND hwnd) {
  HWND popup = GetWindow(hwnd, GW_ENABLEDPOPUP);
  return popup ? popup : hwnd;
}

namespace {
// The callers walk this copy without the lock, so a callback may create, destroy or reorder
// windows. They look each handle up again, since an earlier callback may have destroyed it.
std::vector<DWORD> Snapshot(const std::vector<DWORD>& handles) {
  auto lock = tv::wm::Lock();
  return handles;
}
// A window comes before its descendants, and a false answer stops the whole enumeration. If the
// callback destroys the window it was given, the recursion finds nothing and reports true, so the
// siblings still follow.
bool EnumDescendants(DWORD parent, WNDENUMPROC proc, LPARAM lp) {
  auto p = tv::wm::Find(parent);
  if (!p) return true;
  for (DWORD k : Snapshot(p->children)) {
    if (!tv::wm::Find(k)) continue;
    if (!proc(H(k), lp)) return false;
    if (!EnumDescendants(k, proc, lp)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lp) {
  for (DWORD k : Snapshot(TheTree().desktop->children))
    if (tv::wm::Find(k) && !proc(H(k), lp)) return FALSE;
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp) {
  // Without a parent only the top-level windows are listed, not what is inside them.
  if (!parent) return EnumWindows(proc, lp);
  return EnumDescendants(V(parent), proc, lp) ? TRUE : FALSE;
}

BOOL EnumThreadWindows(DWORD thread, WNDENUMPROC proc, LPARAM lp) {
  for (DWORD k : Snapshot(TheTree().desktop->children)) {
    auto w = tv::wm::Find(k);
    if (w && w->thread == thread && !proc(H(k), lp)) return FALSE;
  }
  return TRUE;
}

HWND FindWindowEx(HWND parent, HWND after, LPCSTR className, LPCSTR windowName) {
  using namespace tv::wm;
  auto p = Find(parent ? parent : H(kDesktop));
  if (!p) return nullptr;
  auto kids = Snapshot(p->children);
  auto it = kids.begin();
  // The search starts just below this window, so passing the last result finds the next match. A
  // handle that isn't among the children leaves nothing to search and gives null.
  if (after) {
    it = std::find(kids.begin(), kids.end(), V(after));
    if (it != kids.end()) ++it;
  }
  for (; it != kids.end(); ++it) {
    auto w = Find(*it);
    if (!w) continue;
    if (className) {
      if (IS_INTRESOURCE(className) ? w->cls->atom != static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className))
                                    : tv::AnsiCompareNoCase(w->cls->name, className) != 0)
        continue;
    }
    // The stored text is compared exactly, case included, and no message is sent to the window.
    // Class names ignore case.
    if (windowName && w->text != windowName) continue;
    return H(*it);
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  auto w = tv::wm::FindOrFail(hwnd);
  if (!w) return 0;
  // The tree holds windows of this process alone, so a window found here belongs to it.
  if (processId) *processId = GetCurrentProcessId();
  return w->thread;
}

// ------------------------------------------------------------- window longs

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  auto lock = tv::wm::Lock();
  const tv::wm::Window* w = tv::wm::FindLockedOrFail(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    // Reads eight bytes where they fit, otherwise four. With 12 extra bytes, index 4 reads eight,
    // index 8 reads four, and index 12 is refused.
    const int size = index + static_cast<int>(sizeof(LONG_PTR)) <= static_cast<int>(w->extra.size()) ? 8 : 4;
    if (index + size > static_cast<int>(w->extra.size())) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    return GetLongField(w->extra, index, size);
  }
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT: return static_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
    // The cast to LONG sign-extends, so a style with WS_POPUP, the top bit, comes back negative.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_USERDATA: return w->userData;
    case GWL_ID: return w->id;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  using namespace tv::wm;
  auto w = FindOrFail(hwnd);
  if (!w) return 0;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    STYLESTRUCT ss{static_cast<DWORD>(GetWindowLongPtr(hwnd, index)), static_cast<DWORD>(value)};
    // The procedure may alter styleNew during this message, so what is stored afterwards comes
    // from the structure and not from the caller's value. The lock is not held while either
    // message is sent.
    SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    {
      auto lock = Lock();
      if (index == GWL_STYLE) w->style = ss.styleNew;
      else w->exStyle = ss.styleNew;
    }
    SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    return static_cast<LONG>(ss.styleOld);
  }
  auto lock = Lock();
  // The lock is already held and is recursive, so the old value is read and replaced in one step.
  // For an index out of range this call also sets the error.
  const LONG_PTR old = GetWindowLongPtr(hwnd, index);
  if (index >= 0) {
    const int size = index + 8 <= static_cast<int>(w->extra.size()) ? 8 : 4;
    if (index + size > static_cast<int>(w->extra.size())) return 0;
    SetLongField(w->extra, index, value, size);
    return old;
  }
  switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWL_HWNDPARENT:
      // A child's parent is not changed this way; that takes SetParent.
      if (!(w->style & WS_CHILD)) {
        w->owner = V(ResolveOwner(reinterpret_cast<HWND>(value)));
        // The new owner may stand above the window in Z order, so the order is put right at once.
        if (auto desktop = Find(H(kDesktop))) KeepOwnedAbove(*desktop);
      }
      break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_ID: w->id = value; break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}

// The 32-bit forms read and write four bytes of the extra bytes.
LONG GetWindowLong(HWND hwnd, int index) {
  // Negative indexes share the code of the pointer-sized form. A value wider than 32 bits is cut
  // to its low half, so pointers need GetWindowLongPtr.
  if (index < 0) return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
  auto w = tv::wm::FindOrFail(hwnd);
  if (!w) return 0;
  auto lock = tv::wm::Lock();
  if (index + 4 > static_cast<int>(w->extra.size())) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(GetLongField(w->extra, index, 4));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  if (index < 0) return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
  auto w = tv::wm::FindOrFail(hwnd);
  if (!w) return 0;
  auto lock = tv::wm::Lock();
  if (index + 4 > static_cast<int>(w->extra.size())) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  const LONG old = static_cast<LONG>(GetLongField(w->extra, index, 4));
  SetLongField(w->extra, index, value, 4);
  return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
  auto w = tv::wm::FindOrFail(hwnd);
  if (!w) return 0;
  auto lock = tv::wm::Lock();
  // An index out of range gives 0 without setting an error, unlike in the long forms.
  if (index < 0 || index + 2 > static_cast<int>(w->extra.size())) return 0;
  return static_cast<WORD>(GetLongField(w->extra, index, 2));
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  auto w = tv::wm::FindOrFail(hwnd);
  if (!w) return 0;
  auto lock = tv::wm::Lock();
  if (index < 0 || index + 2 > static_cast<int>(w->extra.size())) return 0;
  const WORD old = static_cast<WORD>(GetLongField(w->extra, index, 2));
  SetLongField(w->extra, index, value, 2);
  return old;
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLongPtr(hwnd, GWL_ID)); }

HWND GetDlgItem(HWND dialog, int id) {
  auto w = tv::wm::FindOrFail(dialog);
  if (!w) return nullptr;
  // Looks at direct children only, in Z order, so of several with the same id the topmost is
  // returned.
  for (DWORD k : Snapshot(w->children)) {
    auto kw = tv::wm::Find(k);
    if (kw && kw->id == id) return H(k);
  }
  return nullptr;
}

// ---------------------------------------------------------------- properties

namespace {
// A property named by an atom is kept as text: atom 5 becomes "#5", so the string "#5" names the
// same property. Other names ignore case.
bool PropMatches(const std::string& key, LPCSTR name) {
  if (IS_INTRESOURCE(name)) return key == "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return tv::AnsiCompareNoCase(key, name) == 0;
}
}  // namespace

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  auto w = tv::wm::FindOrFail(hwnd);
  if (!w || !name) return FALSE;
  auto lock = tv::wm::Lock();
  for (auto& [k, v] : w->props)
    if (PropMatches(k, name)) {
      // The new handle takes the old one's place in the list. The old handle isn't closed or
      // returned, so whoever set it still has to release it.
      v = data;
      return TRUE;
    }
  w->props.emplace_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : name, data);
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  auto w = tv::wm::Find(hwnd);
  if (!w || !name) return nullptr;
  auto lock = tv::wm::Lock();
  for (auto& [k, v] : w->props)
    if (PropMatches(k, name)) return v;
  return nullptr;
}

// Hands the stored value back and leaves what it refers to untouched. Null means there was no such
// property, or that null was stored.
HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  auto w = tv::wm::Find(hwnd);
  if (!w || !name) return nullptr;
  auto lock = tv::wm::Lock();
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (PropMatches(it->first, name)) {
      HANDLE v = it->second;
      w->props.erase(it);
      return v;
    }
  return nullptr;
}

int EnumProps(HWND hwnd, PROPENUMPROC proc) {
  auto w = tv::wm::Find(hwnd);
  if (!w) return -1;
  // The callback gets a copy, without the lock, so it may set or remove properties. Such changes
  // don't show in the enumeration under way.
  std::vector<std::pair<std::string, HANDLE>> props;
  {
    auto lock = tv::wm::Lock();
    props = w->props;
  }
  // Stays -1 if the window has no properties; otherwise the last answer of the callback is
  // returned, and 0 stops early.
  int last = -1;
  for (auto& [k, v] : props) {
    last = proc(hwnd, k.c_str(), v);
    if (!last) break;
  }
  return last;
}

// ---------------------------------------------------------------------- text

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!tv::wm::FindOrFail(hwnd)) return FALSE;
  // The text goes through the window's procedure, so a control may keep it in its own way. Null is
  // sent as an empty string.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  // Ended first, so the caller has a valid empty string if the window is missing or its procedure
  // writes nothing.
  buffer[0] = 0;
  if (!tv::wm::Find(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!tv::wm::Find(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

namespace tv::wm {
// The default answers of the text messages, used by DefWindowProc.
LRESULT DefaultText(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto w = Find(hwnd);
  if (!w) return 0;
  auto lock = Lock();
  switch (msg) {
    case WM_SETTEXT:
      w->text = lp ? reinterpret_cast<LPCSTR>(lp) : "";
      if (!(w->style & WS_CHILD) && w->parent == kDesktop) {
        // Releases this function's hold before publishing; the window's text is already stored.
        lock.unlock();
        PublishTopLevelWindows();
      }
      return TRUE;
    case WM_GETTEXT: {
      if (wp == 0 || !lp) return 0;
      // One place is kept for the closing zero: "Hello" with room for 4 gives "Hel" and returns 3.
      // The test for zero above keeps the subtraction from wrapping round.
      const size_t n = std::min(w->text.size(), static_cast<size_t>(wp) - 1);
      std::copy_n(w->text.data(), n, reinterpret_cast<LPSTR>(lp));
      reinterpret_cast<LPSTR>(lp)[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
  }
  return 0;
}

// Moves w to the top of its siblings (or below `after`); used by SetWindowPos.
void ReorderWindow(Window& w, HWND after) {
  auto lock = Lock();
  auto p = ParentOf(w);
  if (!p) return;
  // The topmost bit has to be right before LinkAtTop runs, as it reads the bit to choose between
  // the top of all windows and the top of the plain ones.
  if (after == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST) w.exStyle &= ~WS_EX_TOPMOST;
  Unlink(w);
  auto& kids = p->children;
  if (after == HWND_BOTTOM) {
    kids.push_back(w.handle);
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    LinkAtTop(*p, w);
  } else {
    // Goes just below `after`. If that isn't a sibling, or is the window itself, which has just
    // been unlinked, the window goes to the very front.
    auto it = std::find(kids.begin(), kids.end(), V(after));
    kids.insert(it == kids.end() ? kids.begin() : it + 1, w.handle);
  }
  // Moving one window can put an owner above what it owns, so the top-level order is repaired
  // after each move.
  if (p->handle == kDesktop) KeepOwnedAbove(*p);
}

// Returns a copy, so the caller can walk it without the lock but has to expect handles of windows
// closed since.
std::vector<DWORD> ChildrenOf(HWND hwnd) {
  auto w = Find(hwnd ? hwnd : H(kDesktop));
  if (!w) return {};
  auto lock = Lock();
  return w->children;
}

}  // namespace tv::wm

void tv::ResetWindowManager() { tv::wm::ResetWindows(); }
