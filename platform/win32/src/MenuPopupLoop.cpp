// The menu loop of a pop-up menu on the screen: the calling thread's own
// modal loop, with capture on the menu, reading the mouse and the keyboard
// until an item is chosen or the menu is cancelled. Other messages are
// dispatched as usual, so timers, paints and sends go on meanwhile.
#include <windows.h>

#include "MenuState.h"
#include "win32/WinText.h"

#include <memory>

namespace {

using tv::menu::Item;
using tv::menu::PopupView;

bool Selectable(const Item& item) { return !(item.type & MF_SEPARATOR); }
bool Enabled(const Item& item) { return !(item.state & (MF_GRAYED | MF_DISABLED)) && Selectable(item); }

std::vector<Item> ItemsOf(HMENU menu) {
  auto lock = tv::menu::Lock();
  auto m = tv::menu::Find(menu);
  return m ? m->items : std::vector<Item>{};
}

// The mnemonic of an item's text: the character after a single "&".
char Mnemonic(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return tv::AnsiToUpper(text[i + 1]);
    ++i;
  }
  return 0;
}

bool IsMouse(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }
bool IsKeyboard(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }
bool IsButtonDown(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
         msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

class MenuLoop {
 public:
  MenuLoop(UINT flags, HWND owner, bool system)
      : flags_(flags), owner_(owner), notify_(!(flags & TPM_NONOTIFY)), system_(system) {}

  UINT Run(HMENU menu, POINT pt, std::vector<HMENU>& opened);
  void Cancel() { ended_ = true; }

 private:
  bool Open(HMENU menu, POINT pt, const RECT* beside);
  void OpenSubMenu(bool selectFirst);
  void CloseDeepest();
  void Highlight(size_t level, int index, bool byMouse);
  void Choose(const Item& item);
  void Pump(const MSG& msg);
  void OnKeyDown(UINT vk);
  void OnCharacter(char ch);
  void OnMouse(const MSG& msg);
  void MoveHighlight(int step);
  PopupView& Deepest() { return *levels_.back(); }
  // The level and item under a screen point, deepest level first.
  bool Under(POINT pt, size_t& level, int& index) const;

  const UINT flags_;
  const HWND owner_;
  const bool notify_;
  const bool system_;
  std::vector<std::unique_ptr<PopupView>> levels_;
  bool ended_ = false;
  UINT chosen_ = 0;
  bool altAlone_ = false;  // Alt went down in the menu and nothing else since
};

// The loop running on this thread, the innermost when menus nest.
thread_local MenuLoop* t_running = nullptr;

bool MenuLoop::Open(HMENU menu, POINT pt, const RECT* beside) {
  auto view = std::make_unique<PopupView>();
  view->menu = menu;
  view->items = ItemsOf(menu);
  if (!tv::menu::OpenPopupWindow(*view, owner_, pt, flags_, beside)) return false;
  levels_.push_back(std::move(view));
  return true;
}

// Opens the sub-menu of the deepest level's highlighted item, after the
// owner has initialised it.
void MenuLoop::OpenSubMenu(bool selectFirst) {
  PopupView& parent = Deepest();
  if (parent.hot < 0) return;
  const Item& item = parent.items[static_cast<size_t>(parent.hot)];
  if (!item.subMenu || !Enabled(item)) return;
  const HMENU sub = tv::menu::H(item.subMenu);
  if (notify_)
    SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(parent.hot, system_));
  RECT window{};
  GetWindowRect(parent.window, &window);
  POINT top{0, parent.places[static_cast<size_t>(parent.hot)].top};
  ClientToScreen(parent.window, &top);
  const RECT beside{window.left, top.y, window.right, top.y};
  if (!Open(sub, POINT{}, &beside)) return;
  if (selectFirst) MoveHighlight(1);
}

void MenuLoop::CloseDeepest() {
  std::unique_ptr<PopupView> view = std::move(levels_.back());
  levels_.pop_back();
  tv::menu::ClosePopupWindow(*view);
  if (notify_) SendMessage(owner_, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(view->menu), 0);
}

// The owner hears of every new highlight, as it shows the item's prompt.
void MenuLoop::Highlight(size_t level, int index, bool byMouse) {
  PopupView& view = *levels_[level];
  if (view.hot == index) return;
  view.hot = index;
  tv::menu::RedrawPopupWindow(view);
  if (!notify_ || index < 0) return;
  const Item& item = view.items[static_cast<size_t>(index)];
  UINT menuFlags = (item.type & (MF_BITMAP | MF_OWNERDRAW)) | (item.state & (MF_CHECKED | MF_GRAYED | MF_DISABLED)) |
                   MF_HILITE;
  if (item.subMenu) menuFlags |= MF_POPUP;
  if (byMouse) menuFlags |= MF_MOUSESELECT;
  if (system_) menuFlags |= MF_SYSMENU;
  const UINT what = item.subMenu ? static_cast<UINT>(index) : item.id;
  SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(what, menuFlags), reinterpret_cast<LPARAM>(view.menu));
}

void MenuLoop::Choose(const Item& item) {
  if (!Enabled(item) || item.subMenu) return;
  chosen_ = item.id;
  ended_ = true;
}

// Up and down in the deepest level: separators are skipped, the ends wrap.
void MenuLoop::MoveHighlight(int step) {
  PopupView& view = Deepest();
  const int n = static_cast<int>(view.items.size());
  int i = view.hot < 0 ? (step > 0 ? -1 : n) : view.hot;
  for (int tries = 0; tries < n; ++tries) {
    i = ((i + step) % n + n) % n;
    if (Selectable(view.items[static_cast<size_t>(i)])) return Highlight(levels_.size() - 1, i, false);
  }
}

void MenuLoop::OnKeyDown(UINT vk) {
  PopupView& view = Deepest();
  const Item* hot = view.hot >= 0 ? &view.items[static_cast<size_t>(view.hot)] : nullptr;
  switch (vk) {
    case VK_UP: return MoveHighlight(-1);
    case VK_DOWN: return MoveHighlight(1);
    case VK_RIGHT:
      if (hot && hot->subMenu) OpenSubMenu(true);
      return;
    case VK_RETURN:
      if (hot && hot->subMenu) OpenSubMenu(true);
      else if (hot) Choose(*hot);
      return;
    case VK_LEFT:
      if (levels_.size() > 1) CloseDeepest();
      return;
    case VK_ESCAPE:
      if (levels_.size() > 1) CloseDeepest();
      else Cancel();
      return;
    case VK_F10: return Cancel();
  }
}

// A mnemonic chooses its item or opens its sub-menu; when several items of
// the level share it, each press only moves the highlight to the next.
void MenuLoop::OnCharacter(char ch) {
  PopupView& view = Deepest();
  const char wanted = tv::AnsiToUpper(ch);
  std::vector<int> matches;
  for (size_t i = 0; i < view.items.size(); ++i)
    if (Selectable(view.items[i]) && Mnemonic(view.items[i].text) == wanted) matches.push_back(static_cast<int>(i));
  if (matches.empty()) return;
  int next = matches.front();
  for (int m : matches)
    if (m > view.hot) {
      next = m;
      break;
    }
  Highlight(levels_.size() - 1, next, false);
  if (matches.size() > 1) return;
  const Item& item = view.items[static_cast<size_t>(next)];
  if (item.subMenu) OpenSubMenu(true);
  else Choose(item);
}

bool MenuLoop::Under(POINT pt, size_t& level, int& index) const {
  for (size_t l = levels_.size(); l-- > 0;) {
    if (!tv::menu::PopupContains(*levels_[l], pt)) continue;
    level = l;
    index = tv::menu::PopupItemAt(*levels_[l], pt);
    return true;
  }
  return false;
}

// Moving highlights the item under the mouse (closing sub-menus opened
// from another item); pressing outside every level cancels, pressing a
// sub-menu's item opens it; releasing on an enabled item chooses it, with
// the right button too under TPM_RIGHTBUTTON.
void MenuLoop::OnMouse(const MSG& msg) {
  size_t level = 0;
  int index = -1;
  const bool inside = Under(msg.pt, level, index);
  if (!inside) {
    if (IsButtonDown(msg.message)) Cancel();
    return;
  }
  if (index < 0 || !Selectable(levels_[level]->items[static_cast<size_t>(index)])) return;
  const Item item = levels_[level]->items[static_cast<size_t>(index)];
  const bool button = msg.message == WM_LBUTTONUP || ((flags_ & TPM_RIGHTBUTTON) && msg.message == WM_RBUTTONUP);
  if (msg.message == WM_MOUSEMOVE || IsButtonDown(msg.message)) {
    const bool opensHere = level + 1 < levels_.size() && levels_[level]->hot == index;
    if (!opensHere) {
      while (levels_.size() > level + 1) CloseDeepest();
      Highlight(level, index, true);
      if (IsButtonDown(msg.message) && item.subMenu) OpenSubMenu(false);
    }
  } else if (button) {
    Choose(item);
  }
}

void MenuLoop::Pump(const MSG& msg) {
  if (IsMouse(msg.message)) return OnMouse(msg);
  if (!IsKeyboard(msg.message)) {
    DispatchMessage(&msg);
    return;
  }
  const UINT vk = static_cast<UINT>(msg.wParam);
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (vk == VK_MENU) {
        altAlone_ = true;
        return;
      }
      altAlone_ = false;
      if (vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_RETURN || vk == VK_ESCAPE ||
          vk == VK_F10)
        return OnKeyDown(vk);
      TranslateMessage(&msg);  // the mnemonic comes back as a character
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (vk == VK_MENU && altAlone_) Cancel();
      return;
    case WM_CHAR:
    case WM_SYSCHAR: return OnCharacter(static_cast<char>(msg.wParam));
  }
}

// Keyboard and mouse input goes to the menu, everything else on to its
// window; the owner gets WM_ENTERIDLE each time the queue runs dry (not
// under TPM_NONOTIFY). A quit message ends the menu and is posted again for
// the loop outside.
UINT MenuLoop::Run(HMENU menu, POINT pt, std::vector<HMENU>& opened) {
  MenuLoop* outer = t_running;
  t_running = this;
  if (Open(menu, pt, nullptr)) {
    SetCapture(levels_.front()->window);
    bool idle = false;
    while (!ended_) {
      MSG msg;
      if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (idle) {
          WaitMessage();
        } else {
          idle = true;
          if (notify_) SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(Deepest().window));
        }
        continue;
      }
      idle = false;
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (CallMsgFilter(&msg, MSGF_MENU)) continue;
      Pump(msg);
      // A menu whose owner or window went away meanwhile has nobody to answer.
      if (!IsWindow(owner_) || !IsWindow(levels_.front()->window)) Cancel();
    }
    ReleaseCapture();
  }
  t_running = outer;
  for (size_t i = 1; i < levels_.size(); ++i) opened.push_back(levels_[i]->menu);
  for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) tv::menu::ClosePopupWindow(**it);
  return chosen_;
}

}  // namespace

namespace tv::menu {

UINT RunPopupMenuLoop(HMENU menu, UINT flags, POINT pt, HWND owner, bool system, std::vector<HMENU>& opened) {
  MenuLoop loop(flags, owner, system);
  return loop.Run(menu, pt, opened);
}

bool EndPopupMenuLoop() {
  if (!t_running) return false;
  t_running->Cancel();
  return true;
}

}  // namespace tv::menu
