// Menus of windows: the menu bar of a top-level window and its system menu.
// A top-level window keeps its menu handle where a child keeps its id
// (GWLP_ID), as on the original platform; the non-client code gives a
// window with a menu the bar's height.
#include <windows.h>

#include "MenuState.h"
#include "WindowState.h"

#include <map>

namespace {

constexpr DWORD kErrorChildWindowMenu = 1436;  // ERROR_CHILD_WINDOW_MENU

struct SystemMenus {
  std::mutex mutex;
  std::map<DWORD, DWORD> byWindow;  // window handle -> menu handle
};

SystemMenus& Systems() {
  static auto* menus = new SystemMenus;
  return *menus;
}

HMENU MakeSystemMenu() {
  HMENU menu = CreatePopupMenu();
  static const std::pair<UINT, const char*> kItems[] = {
      {SC_RESTORE, "&Gjenopprett"}, {SC_MOVE, "&Flytt"},        {SC_SIZE, "St&ørrelse"},
      {SC_MINIMIZE, "Mi&nimer"},    {SC_MAXIMIZE, "Ma&ksimer"}, {0, nullptr},
      {SC_CLOSE, "&Lukk\tAlt+F4"}};
  for (const auto& [id, text] : kItems) {
    AppendMenu(menu, text ? MF_STRING : MF_SEPARATOR, id, text);
  }
  auto lock = tv::menu::Lock();
  if (auto m = tv::menu::Find(menu)) m->system = true;
  return menu;
}

bool IsTopLevel(const tv::wm::Window& w) { return !(w.style & WS_CHILD); }

}  // namespace

namespace tv::menu {

void ForgetSystemMenus() {
  std::lock_guard lock(Systems().mutex);
  Systems().byWindow.clear();
}

HMENU ExistingSystemMenu(HWND hWnd) {
  std::lock_guard lock(Systems().mutex);
  auto it = Systems().byWindow.find(wm::V(hWnd));
  return it == Systems().byWindow.end() ? nullptr : H(it->second);
}

}  // namespace tv::menu

HMENU GetMenu(HWND hWnd) {
  auto w = tv::wm::FindOrFail(hWnd);
  if (!w) return nullptr;
  auto lock = tv::wm::Lock();
  return IsTopLevel(*w) ? reinterpret_cast<HMENU>(w->id) : nullptr;
}

// The old menu is not destroyed; the client area shrinks or grows by the bar.
BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  auto w = tv::wm::FindOrFail(hWnd);
  if (!w) return FALSE;
  if (hMenu && !tv::menu::FindOrFail(hMenu)) return FALSE;
  {
    auto lock = tv::wm::Lock();
    if (!IsTopLevel(*w)) {
      SetLastError(kErrorChildWindowMenu);
      return FALSE;
    }
    w->id = reinterpret_cast<LONG_PTR>(hMenu);
  }
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

BOOL DrawMenuBar(HWND hWnd) {
  if (!tv::wm::FindOrFail(hWnd)) return FALSE;
  return RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// The window's own copy of the standard system menu, made on first request;
// bRevert throws the copy away and gives null. A window without WS_SYSMENU
// has none.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
  auto w = tv::wm::FindOrFail(hWnd);
  if (!w || !(GetWindowLong(hWnd, GWL_STYLE) & WS_SYSMENU)) return nullptr;
  const DWORD window = tv::wm::V(hWnd);
  SystemMenus& s = Systems();
  std::unique_lock lock(s.mutex);
  auto it = s.byWindow.find(window);
  if (bRevert) {
    if (it != s.byWindow.end()) {
      const HMENU old = tv::menu::H(it->second);
      s.byWindow.erase(it);
      lock.unlock();
      DestroyMenu(old);
    }
    return nullptr;
  }
  if (it != s.byWindow.end() && IsMenu(tv::menu::H(it->second))) return tv::menu::H(it->second);
  lock.unlock();
  HMENU made = MakeSystemMenu();
  lock.lock();
  s.byWindow[window] = tv::menu::V(made);
  return made;
}
