// The "MDICLIENT" window class: the client area of an MDI frame, holding
// the document windows. It keeps the children in creation order (their ids
// and the numbers of the window list count from idFirstChild), knows the
// active one and whether it is maximised, appends the window list to the
// frame's window menu, and while a child is maximised carries the child's
// system menu and its minimise, restore and close buttons in the frame's
// menu bar and its name in the frame's title ("Frame - [Child]").
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win32/SystemClasses.h"
#include "win32/WinMdi.h"

namespace {

constexpr int kMaxListed = 9;  // window list entries in the window menu

struct ClientState {
  HWND hWndClient = nullptr;
  HMENU hWindowMenu = nullptr;
  UINT idFirstChild = 0;
  std::vector<HWND> children;  // creation order
  HWND hWndActive = nullptr;
  bool bMaximized = false;      // the active child is maximised
  HMENU hMenuWithButtons = nullptr;  // the frame menu that holds the child's items
  bool bSystemItem = false;          // ... with the child's system menu at position 0
  std::string frameTitle;            // the frame's own title, without the child's name
  bool bSettingTitle = false;
};

struct Clients {
  std::mutex mutex;
  std::map<HWND, std::shared_ptr<ClientState>> byWindow;
};

Clients& AllClients() {
  static auto* clients = new Clients;
  return *clients;
}

std::shared_ptr<ClientState> StateOf(HWND hWndClient) {
  std::lock_guard lock(AllClients().mutex);
  auto it = AllClients().byWindow.find(hWndClient);
  return it == AllClients().byWindow.end() ? nullptr : it->second;
}

HWND FrameOf(const ClientState& s) { return GetParent(s.hWndClient); }

std::string TextOf(HWND hWnd) {
  char text[512];
  const int n = GetWindowText(hWnd, text, (int)sizeof text);
  return std::string(text, n > 0 ? (size_t)n : 0);
}

bool IsChildOf(const ClientState& s, HWND hWnd) {
  return hWnd && std::find(s.children.begin(), s.children.end(), hWnd) != s.children.end();
}

// ---- The window list of the window menu ----

bool IsListId(const ClientState& s, UINT id) { return id >= s.idFirstChild && id < s.idFirstChild + kMaxListed; }

void RemoveWindowList(const ClientState& s, HMENU hMenu) {
  if (!hMenu || !IsMenu(hMenu)) return;
  for (int i = GetMenuItemCount(hMenu) - 1; i >= 0; --i) {
    if (!IsListId(s, GetMenuItemID(hMenu, i))) continue;
    DeleteMenu(hMenu, (UINT)i, MF_BYPOSITION);
    // The separator that led the list goes with its first entry.
    if (i > 0 && GetMenuItemID(hMenu, i - 1) == 0 && (GetMenuState(hMenu, (UINT)i - 1, MF_BYPOSITION) & MF_SEPARATOR) &&
        i - 1 == GetMenuItemCount(hMenu) - 1) {
      DeleteMenu(hMenu, (UINT)i - 1, MF_BYPOSITION);
    }
  }
}

void AppendWindowList(const ClientState& s) {
  if (!s.hWindowMenu || !IsMenu(s.hWindowMenu)) return;
  bool first = true;
  int number = 0;
  for (HWND hWnd : s.children) {
    if (!IsWindowVisible(hWnd)) continue;
    if (number == kMaxListed) break;
    if (first) {
      AppendMenu(s.hWindowMenu, MF_SEPARATOR, 0, nullptr);
      first = false;
    }
    const std::string item = "&" + std::to_string(number + 1) + " " + TextOf(hWnd);
    const UINT id = (UINT)GetWindowLongPtr(hWnd, GWLP_ID);
    AppendMenu(s.hWindowMenu, MF_STRING | (hWnd == s.hWndActive ? MF_CHECKED : 0), id, item.c_str());
    ++number;
  }
}

// The children's ids follow their order, so that the list's ids name them.
void RenumberChildren(const ClientState& s) {
  UINT id = s.idFirstChild;
  for (HWND hWnd : s.children) SetWindowLongPtr(hWnd, GWLP_ID, (LONG_PTR)id++);
}

void RefreshWindowList(ClientState& s) {
  RemoveWindowList(s, s.hWindowMenu);
  RenumberChildren(s);
  AppendWindowList(s);
}

// ---- A maximised child in the frame's menu bar and title ----

void RemoveChildButtons(ClientState& s) {
  HMENU hMenu = s.hMenuWithButtons;
  s.hMenuWithButtons = nullptr;
  if (!hMenu || !IsMenu(hMenu)) return;
  for (UINT sc : {SC_MINIMIZE, SC_RESTORE, SC_CLOSE}) {
    for (int i = GetMenuItemCount(hMenu) - 1; i >= 0; --i) {
      if (GetMenuItemID(hMenu, i) == sc) DeleteMenu(hMenu, (UINT)i, MF_BYPOSITION);
    }
  }
  if (s.bSystemItem && GetMenuItemCount(hMenu) > 0) {
    // The child's system menu stays the child's: taken out, not destroyed.
    RemoveMenu(hMenu, 0, MF_BYPOSITION);
  }
  s.bSystemItem = false;
}

void AddChildButtons(ClientState& s, HWND hWndChild) {
  HMENU hMenu = GetMenu(FrameOf(s));
  if (!hMenu || s.hMenuWithButtons == hMenu) return;
  RemoveChildButtons(s);
  s.hMenuWithButtons = hMenu;
  if (HMENU hSys = GetSystemMenu(hWndChild, FALSE)) {
    InsertMenu(hMenu, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, (UINT_PTR)hSys, (LPCSTR)HBMMENU_SYSTEM);
    s.bSystemItem = true;
  }
  const DWORD style = (DWORD)GetWindowLong(hWndChild, GWL_STYLE);
  if (style & WS_MINIMIZEBOX) AppendMenu(hMenu, MF_BITMAP | MF_RIGHTJUSTIFY, SC_MINIMIZE, (LPCSTR)HBMMENU_MBAR_MINIMIZE);
  AppendMenu(hMenu, MF_BITMAP | MF_RIGHTJUSTIFY, SC_RESTORE, (LPCSTR)HBMMENU_MBAR_RESTORE);
  AppendMenu(hMenu, MF_BITMAP | MF_RIGHTJUSTIFY, SC_CLOSE, (LPCSTR)HBMMENU_MBAR_CLOSE);
}

void ApplyFrameTitle(ClientState& s) {
  HWND hWndFrame = FrameOf(s);
  if (!hWndFrame) return;
  std::string text = s.frameTitle;
  if (s.bMaximized && s.hWndActive) text += " - [" + TextOf(s.hWndActive) + "]";
  if (TextOf(hWndFrame) == text) return;
  s.bSettingTitle = true;
  DefWindowProc(hWndFrame, WM_SETTEXT, 0, (LPARAM)text.c_str());
  s.bSettingTitle = false;
}

void ShowMaximizedState(ClientState& s) {
  if (s.bMaximized && s.hWndActive) {
    AddChildButtons(s, s.hWndActive);
  } else {
    RemoveChildButtons(s);
  }
  ApplyFrameTitle(s);
  DrawMenuBar(FrameOf(s));
}

// ---- Activation ----

void Activate(ClientState& s, HWND hWndNew) {
  if (hWndNew == s.hWndActive) return;
  if (hWndNew && !IsChildOf(s, hWndNew)) return;
  HWND hWndOld = s.hWndActive;
  // A maximised child hands its state on to the one that follows it.
  const bool bCarryMaximized = s.bMaximized && hWndOld && hWndNew;
  s.hWndActive = hWndNew;
  // The deactivated child hears of it first, then the activated one; both
  // get the same pair.
  if (hWndOld && IsWindow(hWndOld)) {
    SendMessage(hWndOld, WM_NCACTIVATE, FALSE, 0);
    SendMessage(hWndOld, WM_MDIACTIVATE, (WPARAM)hWndOld, (LPARAM)hWndNew);
  }
  if (hWndNew) {
    SetWindowPos(hWndNew, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessage(hWndNew, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hWndNew, WM_MDIACTIVATE, (WPARAM)hWndOld, (LPARAM)hWndNew);
    if (bCarryMaximized) {
      s.bMaximized = false;  // set again by the child's WM_SIZE
      ShowWindow(hWndNew, SW_SHOWMAXIMIZED);
      if (hWndOld && IsWindow(hWndOld) && IsZoomed(hWndOld)) ShowWindow(hWndOld, SW_RESTORE);
      s.bMaximized = IsZoomed(hWndNew);
    } else {
      // A child shown maximised before it was first activated (a frame
      // shows itself, then activates) is the maximised one from now on:
      // the client keeps it filling its area, and the frame's title
      // carries its name.
      s.bMaximized = IsZoomed(hWndNew);
    }
    // The focus follows when the frame is the active window.
    HWND hWndFrame = FrameOf(s);
    if (GetActiveWindow() == hWndFrame || IsChild(hWndFrame, GetFocus())) {
      if (GetFocus() != hWndNew && !IsChild(hWndNew, GetFocus())) SetFocus(hWndNew);
    }
  } else {
    s.bMaximized = false;
  }
  RefreshWindowList(s);
  ShowMaximizedState(s);
}

// The child after (or before) hWndFrom among the visible, enabled ones.
HWND NextChild(const ClientState& s, HWND hWndFrom, bool bPrevious) {
  std::vector<HWND> candidates;
  for (HWND hWnd : s.children) {
    if (IsWindowVisible(hWnd) && IsWindowEnabled(hWnd)) candidates.push_back(hWnd);
  }
  if (candidates.empty()) return nullptr;
  auto it = std::find(candidates.begin(), candidates.end(), hWndFrom);
  if (it == candidates.end()) return candidates.front();
  const ptrdiff_t n = (ptrdiff_t)candidates.size();
  const ptrdiff_t index = it - candidates.begin();
  return candidates[(size_t)((index + (bPrevious ? n - 1 : 1)) % n)];
}

// ---- Creation and destruction of children ----

RECT ClientArea(const ClientState& s) {
  RECT r{};
  GetClientRect(s.hWndClient, &r);
  return r;
}

// The place of a new child at CW_USEDEFAULT: one caption step down and
// right of the previous one, three quarters of the client area.
void DefaultPlace(const ClientState& s, int& x, int& y, int& cx, int& cy) {
  const RECT area = ClientArea(s);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const int count = (int)s.children.size();
  const int w = std::max(area.right * 3 / 4, 100);
  const int h = std::max(area.bottom * 3 / 4, 60);
  const int slots = std::max(1, std::min((area.right - w) / std::max(step, 1), (area.bottom - h) / std::max(step, 1)) + 1);
  if (x == CW_USEDEFAULT) {
    x = (count % slots) * step;
    y = (count % slots) * step;
  }
  if (cx == CW_USEDEFAULT) {
    cx = w;
    cy = h;
  }
}

HWND CreateChild(ClientState& s, const MDICREATESTRUCT& mcs) {
  int x = mcs.x, y = mcs.y, cx = mcs.cx, cy = mcs.cy;
  DefaultPlace(s, x, y, cx, cy);
  DWORD style = mcs.style | WS_CHILD | WS_CLIPSIBLINGS;
  if (!(GetWindowLong(s.hWndClient, GWL_STYLE) & MDIS_ALLCHILDSTYLES)) {
    style |= WS_CLIPCHILDREN | WS_SYSMENU | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  }
  // A new child next to a maximised one is maximised too; it is made
  // hidden and restored, and shown in its state once it is listed.
  const bool bMaximize = (style & WS_MAXIMIZE) || s.bMaximized;
  const UINT id = s.idFirstChild + (UINT)s.children.size();
  HWND hWnd = CreateWindowEx(WS_EX_MDICHILD, mcs.szClass, mcs.szTitle, style & ~(WS_VISIBLE | WS_MAXIMIZE), x, y, cx, cy, s.hWndClient,
                             reinterpret_cast<HMENU>((UINT_PTR)id), reinterpret_cast<HINSTANCE>(mcs.hOwner),
                             const_cast<MDICREATESTRUCT*>(&mcs));
  if (!hWnd) return nullptr;
  if (std::find(s.children.begin(), s.children.end(), hWnd) == s.children.end()) s.children.push_back(hWnd);
  if (style & WS_VISIBLE) {
    Activate(s, hWnd);
    ShowWindow(hWnd, bMaximize ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINNOACTIVE : SW_SHOW);
  } else {
    RefreshWindowList(s);
  }
  return hWnd;
}

// A child that goes, however it goes: the next one becomes active.
void ForgetChild(ClientState& s, HWND hWnd) {
  auto it = std::find(s.children.begin(), s.children.end(), hWnd);
  if (it == s.children.end()) return;
  const bool wasActive = s.hWndActive == hWnd;
  HWND hWndNext = wasActive ? NextChild(s, hWnd, false) : nullptr;
  if (hWndNext == hWnd) hWndNext = nullptr;
  s.children.erase(it);
  if (wasActive) {
    const bool wasMaximized = s.bMaximized;
    s.hWndActive = nullptr;
    s.bMaximized = false;
    // The child hears that it lost the activation before it goes.
    if (IsWindow(hWnd)) SendMessage(hWnd, WM_MDIACTIVATE, (WPARAM)hWnd, (LPARAM)hWndNext);
    if (hWndNext) {
      SetWindowPos(hWndNext, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      s.hWndActive = hWndNext;
      SendMessage(hWndNext, WM_NCACTIVATE, TRUE, 0);
      SendMessage(hWndNext, WM_MDIACTIVATE, (WPARAM)hWnd, (LPARAM)hWndNext);
      if (wasMaximized) ShowWindow(hWndNext, SW_SHOWMAXIMIZED);
      s.bMaximized = IsZoomed(hWndNext);
      HWND hWndFrame = FrameOf(s);
      if (GetActiveWindow() == hWndFrame) SetFocus(hWndNext);
    }
  }
  RefreshWindowList(s);
  ShowMaximizedState(s);
}

// ---- Arranging ----

std::vector<HWND> ArrangeableChildren(const ClientState& s, bool bSkipDisabled) {
  std::vector<HWND> result;
  for (HWND hWnd : s.children) {
    if (!IsWindowVisible(hWnd) || IsIconic(hWnd)) continue;
    if (bSkipDisabled && !IsWindowEnabled(hWnd)) continue;
    result.push_back(hWnd);
  }
  return result;
}

void RestoreMaximized(ClientState& s) {
  if (s.bMaximized && s.hWndActive) ShowWindow(s.hWndActive, SW_RESTORE);
}

void Cascade(ClientState& s, UINT flags) {
  RestoreMaximized(s);
  std::vector<HWND> list = ArrangeableChildren(s, flags & MDITILE_SKIPDISABLED);
  // The active child ends on top: it is placed last.
  auto active = std::find(list.begin(), list.end(), s.hWndActive);
  if (active != list.end()) std::rotate(active, active + 1, list.end());
  const RECT area = ClientArea(s);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const int n = (int)list.size();
  const int cx = std::max(area.right - step * (n - 1), area.right / 2);
  const int cy = std::max(area.bottom - step * (n - 1), area.bottom / 2);
  for (int i = 0; i < n; ++i) {
    SetWindowPos(list[(size_t)i], HWND_TOP, i * step, i * step, cx, cy, SWP_NOACTIVATE);
  }
}

void Tile(ClientState& s, UINT flags) {
  RestoreMaximized(s);
  const std::vector<HWND> list = ArrangeableChildren(s, flags & MDITILE_SKIPDISABLED);
  const int n = (int)list.size();
  if (n == 0) return;
  const RECT area = ClientArea(s);
  // Up to three side by side (or one above the other), else a grid.
  int lines = n <= 3 ? n : 1;
  while (lines * lines < n && n > 3) ++lines;
  const bool horizontal = (flags & MDITILE_HORIZONTAL) != 0;
  int index = 0;
  for (int line = 0; line < lines; ++line) {
    const int inLine = n / lines + (line < n % lines ? 1 : 0);
    for (int k = 0; k < inLine; ++k, ++index) {
      RECT r{};
      if (horizontal) {  // lines are rows, windows side by side within one
        r.top = area.bottom * line / lines;
        r.bottom = area.bottom * (line + 1) / lines;
        r.left = area.right * k / inLine;
        r.right = area.right * (k + 1) / inLine;
      } else {  // lines are columns
        r.left = area.right * line / lines;
        r.right = area.right * (line + 1) / lines;
        r.top = area.bottom * k / inLine;
        r.bottom = area.bottom * (k + 1) / inLine;
      }
      SetWindowPos(list[(size_t)index], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOACTIVATE | SWP_NOZORDER);
    }
  }
}

void ArrangeIcons(ClientState& s) {
  const RECT area = ClientArea(s);
  const int cx = GetSystemMetrics(SM_CXMINIMIZED);
  const int cy = GetSystemMetrics(SM_CYMINIMIZED);
  const int perRow = std::max(1, (int)area.right / std::max(cx, 1));
  int i = 0;
  for (HWND hWnd : s.children) {
    if (!IsIconic(hWnd)) continue;
    const int x = (i % perRow) * cx;
    const int y = area.bottom - (i / perRow + 1) * cy;
    SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ++i;
  }
}

// ---- Menus ----

LRESULT SetMenus(ClientState& s, HMENU hMenuFrame, HMENU hMenuWindow) {
  HWND hWndFrame = FrameOf(s);
  HMENU hOld = GetMenu(hWndFrame);
  if (hMenuWindow && IsMenu(hMenuWindow) && hMenuWindow != s.hWindowMenu) {
    RemoveWindowList(s, s.hWindowMenu);
    s.hWindowMenu = hMenuWindow;
  }
  if (hMenuFrame && IsMenu(hMenuFrame) && hMenuFrame != hOld) {
    RemoveChildButtons(s);
    // The window list lives in the menu shown; one left in the old menu
    // would name windows of another menu.
    if (!hMenuWindow) RemoveWindowList(s, s.hWindowMenu);
    SetMenu(hWndFrame, hMenuFrame);
  }
  RefreshWindowList(s);
  ShowMaximizedState(s);
  return (LRESULT)hOld;
}

// ---- The client's window procedure ----

LRESULT OnCreate(HWND hWnd, const CREATESTRUCT* cs) {
  auto state = std::make_shared<ClientState>();
  state->hWndClient = hWnd;
  if (auto* ccs = cs ? static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr) {
    state->hWindowMenu = IsMenu((HMENU)ccs->hWindowMenu) ? (HMENU)ccs->hWindowMenu : nullptr;
    state->idFirstChild = ccs->idFirstChild;
  }
  state->frameTitle = TextOf(GetParent(hWnd));
  std::lock_guard lock(AllClients().mutex);
  AllClients().byWindow[hWnd] = std::move(state);
  return 0;
}

LRESULT CALLBACK MdiClientProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    OnCreate(hWnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    return DefWindowProc(hWnd, msg, wParam, lParam);
  }
  auto state = StateOf(hWnd);
  if (!state) return DefWindowProc(hWnd, msg, wParam, lParam);
  ClientState& s = *state;
  switch (msg) {
    case WM_MDICREATE: {
      auto* mcs = reinterpret_cast<const MDICREATESTRUCT*>(lParam);
      return mcs ? (LRESULT)CreateChild(s, *mcs) : 0;
    }
    case WM_MDIDESTROY: {
      HWND hWndChild = reinterpret_cast<HWND>(wParam);
      if (!IsChildOf(s, hWndChild)) return 0;
      ForgetChild(s, hWndChild);
      DestroyWindow(hWndChild);
      return 0;
    }
    case WM_MDIACTIVATE: {
      HWND hWndChild = reinterpret_cast<HWND>(wParam);
      if (IsChildOf(s, hWndChild)) {
        if (IsIconic(hWndChild)) ShowWindow(hWndChild, SW_RESTORE);
        Activate(s, hWndChild);
      }
      return 0;
    }
    case WM_MDIGETACTIVE:
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = s.hWndActive && s.bMaximized;
      return (LRESULT)s.hWndActive;
    case WM_MDINEXT: {
      HWND hWndFrom = wParam ? reinterpret_cast<HWND>(wParam) : s.hWndActive;
      HWND hWndNext = NextChild(s, hWndFrom, lParam != 0);
      if (hWndNext && hWndNext != s.hWndActive) Activate(s, hWndNext);
      return 0;
    }
    case WM_MDIMAXIMIZE:
      if (IsChildOf(s, reinterpret_cast<HWND>(wParam))) ShowWindow(reinterpret_cast<HWND>(wParam), SW_SHOWMAXIMIZED);
      return 0;
    case WM_MDIRESTORE:
      if (IsChildOf(s, reinterpret_cast<HWND>(wParam))) ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE);
      return 0;
    case WM_MDITILE:
      Tile(s, (UINT)wParam);
      return TRUE;
    case WM_MDICASCADE:
      Cascade(s, (UINT)wParam);
      return TRUE;
    case WM_MDIICONARRANGE:
      ArrangeIcons(s);
      return 0;
    case WM_MDISETMENU:
      return SetMenus(s, reinterpret_cast<HMENU>(wParam), reinterpret_cast<HMENU>(lParam));
    case WM_MDIREFRESHMENU:
      RefreshWindowList(s);
      ShowMaximizedState(s);
      return (LRESULT)GetMenu(FrameOf(s));
    case WM_SIZE:
      // The maximised child fills the client area whatever its size.
      if (s.bMaximized && s.hWndActive) {
        RECT r{0, 0, LOWORD(lParam), HIWORD(lParam)};
        AdjustWindowRectEx(&r, (DWORD)GetWindowLong(s.hWndActive, GWL_STYLE), FALSE,
                           (DWORD)GetWindowLong(s.hWndActive, GWL_EXSTYLE));
        SetWindowPos(s.hWndActive, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOACTIVATE | SWP_NOZORDER);
      }
      break;
    case WM_SETFOCUS:
      if (s.hWndActive && !IsIconic(s.hWndActive)) SetFocus(s.hWndActive);
      return 0;
    case WM_NCDESTROY: {
      std::lock_guard lock(AllClients().mutex);
      AllClients().byWindow.erase(hWnd);
      break;
    }
  }
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

void RegisterMdiClientClass() {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = &MdiClientProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>((UINT_PTR)(COLOR_APPWORKSPACE + 1));
  wc.lpszClassName = MDICLIENT_CLASS;
  RegisterClassEx(&wc);
}

const bool kMdiClientClassRegistered = tv::AddSystemClassRegistrar(&RegisterMdiClientClass);

// The client of an MDI child (its parent), with its state.
std::shared_ptr<ClientState> ClientOfChild(HWND hWndChild) { return StateOf(GetParent(hWndChild)); }

void ChildSized(ClientState& s, HWND hWndChild, WPARAM kind) {
  if (hWndChild != s.hWndActive) return;
  const bool maximized = kind == SIZE_MAXIMIZED;
  if (maximized == s.bMaximized) return;
  s.bMaximized = maximized;
  ShowMaximizedState(s);
}

}  // namespace

// ---- The default procedures ----

LRESULT DefFrameProc(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  auto state = hWndMDIClient ? StateOf(hWndMDIClient) : nullptr;
  if (!state) return DefWindowProc(hWnd, uMsg, wParam, lParam);
  ClientState& s = *state;
  switch (uMsg) {
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      if (lParam == 0 && id >= s.idFirstChild && id < s.idFirstChild + s.children.size()) {
        SendMessage(hWndMDIClient, WM_MDIACTIVATE, (WPARAM)s.children[id - s.idFirstChild], 0);
        return 0;
      }
      // The maximised child's items in the menu bar are its system commands.
      if (lParam == 0 && id >= 0xF000 && s.bMaximized && s.hWndActive) {
        SendMessage(s.hWndActive, WM_SYSCOMMAND, id, 0);
        return 0;
      }
      break;
    }
    case WM_SETTEXT:
      if (s.bSettingTitle) break;
      s.frameTitle = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      ApplyFrameTitle(s);
      return TRUE;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) MoveWindow(hWndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(hWndMDIClient);
      return 0;
  }
  return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  auto state = ClientOfChild(hWnd);
  if (!state) return DefWindowProc(hWnd, uMsg, wParam, lParam);
  ClientState& s = *state;
  switch (uMsg) {
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE: ShowWindow(hWnd, SW_SHOWMAXIMIZED); return 0;
        case SC_RESTORE: ShowWindow(hWnd, SW_RESTORE); return 0;
        case SC_MINIMIZE: ShowWindow(hWnd, SW_SHOWMINNOACTIVE); return 0;
        case SC_NEXTWINDOW: SendMessage(s.hWndClient, WM_MDINEXT, (WPARAM)hWnd, 0); return 0;
        case SC_PREVWINDOW: SendMessage(s.hWndClient, WM_MDINEXT, (WPARAM)hWnd, 1); return 0;
      }
      break;
    case WM_CLOSE:
      SendMessage(s.hWndClient, WM_MDIDESTROY, (WPARAM)hWnd, 0);
      return 0;
    case WM_SIZE: {
      const LRESULT r = DefWindowProc(hWnd, uMsg, wParam, lParam);
      ChildSized(s, hWnd, wParam);
      return r;
    }
    case WM_MOUSEACTIVATE: {
      const LRESULT r = DefWindowProc(hWnd, uMsg, wParam, lParam);
      if (r != MA_NOACTIVATE && r != MA_NOACTIVATEANDEAT && s.hWndActive != hWnd)
        SendMessage(s.hWndClient, WM_MDIACTIVATE, (WPARAM)hWnd, 0);
      return r;
    }
    case WM_CHILDACTIVATE:
    case WM_SETFOCUS:
      if (s.hWndActive != hWnd && IsWindowVisible(hWnd)) SendMessage(s.hWndClient, WM_MDIACTIVATE, (WPARAM)hWnd, 0);
      break;
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(hWnd, uMsg, wParam, lParam);
      RefreshWindowList(s);
      if (s.bMaximized && s.hWndActive == hWnd) ApplyFrameTitle(s);
      return r;
    }
    case WM_SHOWWINDOW: {
      const LRESULT r = DefWindowProc(hWnd, uMsg, wParam, lParam);
      RefreshWindowList(s);
      return r;
    }
    case WM_DESTROY:
      ForgetChild(s, hWnd);
      break;
  }
  return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg) {
  if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
  auto state = StateOf(hWndClient);
  if (!state || !state->hWndActive || !IsWindowEnabled(state->hWndActive)) return FALSE;
  if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return FALSE;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (lpMsg->wParam) {
    case VK_F4:
      SendMessage(state->hWndActive, WM_SYSCOMMAND, SC_CLOSE, 0);
      return TRUE;
    case VK_F6:
    case VK_TAB:
      SendMessage(hWndClient, WM_MDINEXT, (WPARAM)state->hWndActive, shift ? 1 : 0);
      return TRUE;
  }
  return FALSE;
}

HWND CreateMDIWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                     HWND hWndParent, HINSTANCE hInstance, LPARAM lParam) {
  MDICREATESTRUCT mcs{};
  mcs.szClass = lpClassName;
  mcs.szTitle = lpWindowName;
  mcs.hOwner = hInstance;
  mcs.x = X;
  mcs.y = Y;
  mcs.cx = nWidth;
  mcs.cy = nHeight;
  mcs.style = dwStyle;
  mcs.lParam = lParam;
  return (HWND)SendMessage(hWndParent, WM_MDICREATE, 0, (LPARAM)&mcs);
}
