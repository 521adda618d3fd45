// Pop-up menus: TrackPopupMenu(Ex) with the messages the owner gets while a
// menu is up, and the choice from a test's queue, the presenter or the
// menu loop on the screen.
#include <windows.h>

#include "MenuState.h"

#include <deque>

namespace {

struct TrackState {
  std::mutex mutex;
  std::deque<UINT> queued;
  std::vector<tv::TrackedPopupMenu> tracked;
  tv::PopupMenuPresenter presenter;
};

// Never destroyed: a menu may be tracked while statics go away.
TrackState& State() {
  static auto* state = new TrackState;
  return *state;
}

}  // namespace

namespace tv::menu {

// The choice for this menu: queued by a test, else the presenter's, else
// none: the menu is shown and the user chooses.
std::optional<UINT> AskForChoice(HMENU menu, UINT flags, POINT pt, HWND owner) {
  tv::PopupMenuPresenter presenter;
  {
    std::lock_guard lock(State().mutex);
    if (!State().queued.empty()) {
      const UINT id = State().queued.front();
      State().queued.pop_front();
      return id;
    }
    presenter = State().presenter;
  }
  if (!presenter) return std::nullopt;
  return presenter(menu, flags, pt, owner);
}

}  // namespace tv::menu

namespace {

std::vector<tv::ShownMenuItem> Snapshot(HMENU hMenu, int depth) {
  std::vector<tv::ShownMenuItem> shown;
  auto m = tv::menu::Find(hMenu);
  if (!m || depth > tv::menu::kMaxNesting) return shown;
  for (const tv::menu::Item& item : m->items) {
    tv::ShownMenuItem s;
    s.text = item.text;
    s.id = item.subMenu ? 0xFFFFFFFF : item.id;
    s.state = tv::menu::StateOf(item);
    if (item.subMenu) s.subItems = Snapshot(tv::menu::H(item.subMenu), depth + 1);
    shown.push_back(std::move(s));
  }
  return shown;
}

bool Unavailable(const tv::menu::Item& item) {
  return (item.state & (MF_GRAYED | MF_DISABLED)) || (item.type & MF_SEPARATOR);
}

const tv::menu::Item& ItemAt(const tv::menu::Place& place) { return place.object->items[place.index]; }

}  // namespace

namespace tv::menu {

// The pop-ups open as a user would open them, each after the one above it
// was initialised (its handlers may enable what leads on); id must name a
// command of the menu.
UINT FollowChoice(HMENU menu, UINT id, HWND owner, bool notify, bool system, std::vector<HMENU>& opened) {
  if (id == 0) return 0;
  for (size_t level = 0;; ++level) {
    HMENU sub = nullptr;
    UINT index = 0;
    {
      auto lock = tv::menu::Lock();
      const std::vector<tv::menu::Place> path = tv::menu::PathTo(menu, id);
      if (path.size() <= level) return 0;
      for (size_t i = 0; i <= level; ++i) {
        if (Unavailable(ItemAt(path[i]))) return 0;
      }
      const tv::menu::Item& item = ItemAt(path[level]);
      const bool last = level + 1 == path.size();
      if (!item.subMenu) return last ? id : 0;
      if (last) return 0;  // a pop-up opens, it is no command
      sub = tv::menu::H(item.subMenu);
      index = static_cast<UINT>(path[level].index);
    }
    opened.push_back(sub);
    if (notify) SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(index, system));
  }
}

constexpr std::size_t kTrackedKept = 64;

void RecordTracked(HMENU menu, UINT flags, POINT pt, HWND owner, UINT chosen) {
  tv::TrackedPopupMenu t;
  t.menu = menu;
  t.owner = owner;
  t.flags = flags;
  t.pt = pt;
  {
    auto lock = tv::menu::Lock();
    t.items = Snapshot(menu, 0);
  }
  t.chosen = chosen;
  std::lock_guard lock(State().mutex);
  // Only the latest menus are kept: a long-running program tracks many.
  auto& tracked = State().tracked;
  if (tracked.size() == kTrackedKept) tracked.erase(tracked.begin());
  tracked.push_back(std::move(t));
}

}  // namespace tv::menu

namespace {

}  // namespace

namespace tv {

void QueuePopupMenuChoice(UINT id) {
  std::lock_guard lock(State().mutex);
  State().queued.push_back(id);
}

std::vector<TrackedPopupMenu> TrackedPopupMenus() {
  std::lock_guard lock(State().mutex);
  return State().tracked;
}

void ResetPopupMenus() {
  std::lock_guard lock(State().mutex);
  State().queued.clear();
  State().tracked.clear();
}

PopupMenuPresenter SetPopupMenuPresenter(PopupMenuPresenter presenter) {
  std::lock_guard lock(State().mutex);
  std::swap(State().presenter, presenter);
  return presenter;
}

}  // namespace tv

// The owner hears of the menu as the original tells it: the menu loop
// starts, the menu and each pop-up opened are initialised, the pop-ups are
// closed, the loop ends; TPM_NONOTIFY keeps the initialising and closing
// messages back. The chosen command is posted (WM_SYSCOMMAND for a system
// menu) unless TPM_RETURNCMD asks for it as the answer.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS) {
  if (!tv::menu::FindOrFail(hMenu)) return FALSE;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const bool notify = !(uFlags & TPM_NONOTIFY);
  const bool system = tv::menu::IsSystemMenu(hMenu);
  const POINT pt{x, y};
  SendMessage(hwnd, WM_ENTERMENULOOP, TRUE, 0);
  if (notify) {
    SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(hMenu), 0);
    SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, system));
  }
  std::vector<HMENU> opened;
  const std::optional<UINT> asked = tv::menu::AskForChoice(hMenu, uFlags, pt, hwnd);
  const UINT chosen = asked ? tv::menu::FollowChoice(hMenu, *asked, hwnd, notify, system, opened)
                            : tv::menu::RunPopupMenuLoop(hMenu, uFlags, pt, hwnd, system, opened);
  tv::menu::RecordTracked(hMenu, uFlags, pt, hwnd, chosen);
  if (notify) {
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
      SendMessage(hwnd, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(*it), 0);
    SendMessage(hwnd, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  }
  SendMessage(hwnd, WM_EXITMENULOOP, TRUE, 0);
  if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen) PostMessage(hwnd, system ? WM_SYSCOMMAND : WM_COMMAND, system ? chosen : MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
  return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

// Ends the calling thread's menu loop, if one runs, as a cancel.
BOOL EndMenu() {
  tv::menu::EndPopupMenuLoop();
  return TRUE;
}
