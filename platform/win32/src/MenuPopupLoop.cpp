// The menu loop of a pop-up menu on the screen, and of a window's menu
// bar: the calling thread's own modal loop, with capture and the pointer
// grabbed, reading the mouse and the keyboard until an item is chosen or
// the menu is cancelled. Other messages are dispatched as usual, so timers,
// paints and sends go on meanwhile.
#include <windows.h>

#include "MenuState.h"
#include "display/PointerGrab.h"
#include "win32/WinText.h"

#include <memory>

namespace {

using tv::menu::BarEntry;
using tv::menu::Item;
using tv::menu::PopupView;

bool Selectable(const Item& item) { return !(item.type & MF_SEPARATOR); }
bool Enabled(const Item& item) { return !(item.state & (MF_GRAYED | MF_DISABLED)) && Selectable(item); }

std::vector<Item> ItemsOf(HMENU menu) {
  auto lock = tv::menu::Lock();
  auto m = tv::menu::Find(menu);
  return m ? m->items : std::vector<Item>{};
}


bool IsMouse(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }
bool IsKeyboard(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }
bool IsButtonDown(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
         msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

// What the menu bar loop goes across: the row of entries, the one it is
// on, and whether that one's pop-up is down (levels_ not empty).
struct BarRow {
  std::vector<BarEntry> entries;
  int hot = -1;
  int pressed = -1;  // a command entry pressed by the mouse, chosen on release
  int chosenEntry = -1;
};

class MenuLoop {
 public:
  MenuLoop(UINT flags, HWND owner, bool system)
      : flags_(flags), owner_(owner), notify_(!(flags & TPM_NONOTIFY)), system_(system) {}

  UINT Run(HMENU menu, POINT pt, std::vector<HMENU>& opened);
  // The bar loop; the command chosen and the entry it came from.
  UINT RunBar(std::vector<BarEntry> row, tv::menu::BarStart start, int& entry);
  void Cancel() { ended_ = true; }

 private:
  void Loop();
  void BarHighlight(int entry, bool byMouse);
  void Drop(int entry, bool selectFirst);
  void StepBar(int step, bool drop);
  void ChooseEntry(int entry);
  bool OnBarKey(UINT vk);
  bool OnBarMouse(const MSG& msg);
  void OnBarCharacter(char ch);
  void MenuChar(char ch, HMENU menu, UINT flags);
  int BarEntryAt(POINT pt) const;
  void CloseAll();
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
  bool system_;  // the menu down is a system menu (in a bar loop, the dropped entry's)
  std::unique_ptr<BarRow> bar_;
  std::vector<HMENU> followed_;  // pop-ups opened by a queued choice
  std::vector<std::unique_ptr<PopupView>> levels_;
  bool ended_ = false;
  UINT chosen_ = 0;
  bool altAlone_ = false;  // Alt went down in the menu and nothing else since
  HWND activeAtStart_ = nullptr;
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
  if (bar_ && OnBarKey(vk)) return;
  PopupView& view = Deepest();
  const Item* hot = view.hot >= 0 ? &view.items[static_cast<size_t>(view.hot)] : nullptr;
  switch (vk) {
    case VK_UP: return MoveHighlight(-1);
    case VK_DOWN: return MoveHighlight(1);
    case VK_RIGHT:
      if (hot && hot->subMenu && Enabled(*hot)) OpenSubMenu(true);
      else if (bar_) StepBar(1, true);
      return;
    case VK_RETURN:
      if (hot && hot->subMenu) OpenSubMenu(true);
      else if (hot) Choose(*hot);
      return;
    case VK_LEFT:
      if (levels_.size() > 1) CloseDeepest();
      else if (bar_) StepBar(-1, true);
      return;
    case VK_ESCAPE:
      if (levels_.size() > 1 || bar_) CloseDeepest();  // in a bar loop, back to the bar
      else Cancel();
      return;
    case VK_F10: return Cancel();
  }
}

// A mnemonic chooses its item or opens its sub-menu; when several items of
// the level share it, each press only moves the highlight to the next.
void MenuLoop::OnCharacter(char ch) {
  if (levels_.empty()) return OnBarCharacter(ch);
  PopupView& view = Deepest();
  const char wanted = tv::AnsiToUpper(ch);
  std::vector<int> matches;
  for (size_t i = 0; i < view.items.size(); ++i)
    if (Selectable(view.items[i]) && tv::menu::MnemonicOf(view.items[i].text) == wanted) matches.push_back(static_cast<int>(i));
  if (matches.empty()) return MenuChar(ch, view.menu, MF_POPUP | (system_ ? MF_SYSMENU : 0));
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
  if (bar_ && OnBarMouse(msg)) return;
  size_t level = 0;
  int index = -1;
  const bool inside = Under(msg.pt, level, index);
  if (!inside) {
    if (IsButtonDown(msg.message)) Cancel();
    if (bar_ && msg.message == WM_LBUTTONUP) bar_->pressed = -1;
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
// the loop outside. The owner's window losing activation ends it too.
void MenuLoop::Loop() {
  bool idle = false;
  while (!ended_) {
    // Activation may go elsewhere in a message sent meanwhile, or while the
    // owner was told of the idle queue.
    if (activeAtStart_ && GetActiveWindow() != activeAtStart_) {
      Cancel();
      break;
    }
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (idle) {
        WaitMessage();
      } else {
        idle = true;
        const HWND shown = levels_.empty() ? owner_ : Deepest().window;
        if (notify_) SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(shown));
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
    if (!IsWindow(owner_) || (!bar_ && !IsWindow(levels_.front()->window))) Cancel();
  }
}

// Capture, the pointer grab and the loop's place as the thread's innermost
// are given back on every way out, an exception from a window procedure
// the loop dispatched to included.
class LoopScope {
 public:
  LoopScope(MenuLoop* loop, HWND capture, MenuLoop*& running) : running_(running), outer_(running), grab_(capture) {
    running_ = loop;
    SetCapture(capture);
  }
  ~LoopScope() {
    ReleaseCapture();
    running_ = outer_;
  }
  LoopScope(const LoopScope&) = delete;
  LoopScope& operator=(const LoopScope&) = delete;

 private:
  MenuLoop*& running_;
  MenuLoop* const outer_;
  tv::ScopedPointerGrab grab_;
};

// The owner's top-level window when it is the active one: the menu ends
// when it stops being so.
HWND ActiveOwner(HWND owner) {
  HWND top = GetAncestor(owner, GA_ROOT);
  return top && top == GetActiveWindow() ? top : nullptr;
}

UINT MenuLoop::Run(HMENU menu, POINT pt, std::vector<HMENU>& opened) {
  activeAtStart_ = ActiveOwner(owner_);
  try {
    if (Open(menu, pt, nullptr)) {
      LoopScope scope(this, levels_.front()->window, t_running);
      Loop();
    }
  } catch (...) {
    CloseAll();
    throw;
  }
  for (size_t i = 1; i < levels_.size(); ++i) opened.push_back(levels_[i]->menu);
  for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) tv::menu::ClosePopupWindow(**it);
  return chosen_;
}

// ---------------------------------------------------------------- the bar

void MenuLoop::CloseAll() {
  while (!levels_.empty()) CloseDeepest();
}

int MenuLoop::BarEntryAt(POINT pt) const {
  for (size_t i = 0; i < bar_->entries.size(); ++i)
    if (PtInRect(&bar_->entries[i].screen, pt)) return static_cast<int>(i);
  return -1;
}

// The owner hears of the entry the loop moves to as of a highlighted item.
void MenuLoop::BarHighlight(int entry, bool byMouse) {
  if (bar_->hot == entry) return;
  bar_->hot = entry;
  const BarEntry& e = bar_->entries[static_cast<size_t>(entry)];
  tv::menu::SetMenuBarHot(owner_, e.position);
  if (!notify_) return;
  UINT menuFlags = MF_HILITE | (e.popup ? MF_POPUP : 0) | (e.enabled ? 0 : MF_GRAYED) |
                   (byMouse ? MF_MOUSESELECT : 0) | (e.position < 0 ? MF_SYSMENU : 0);
  const UINT what = e.popup ? static_cast<UINT>(e.position < 0 ? 0 : e.position) : e.id;
  const HMENU menu = e.position < 0 ? e.popup : GetMenu(owner_);
  SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(what, menuFlags), reinterpret_cast<LPARAM>(menu));
}

// Drops the entry's pop-up (after the owner has initialised it), the one
// down before closed. A choice queued for pop-ups is taken at once, without
// showing the menu.
void MenuLoop::Drop(int entry, bool selectFirst) {
  CloseAll();
  BarHighlight(entry, false);
  const BarEntry& e = bar_->entries[static_cast<size_t>(entry)];
  if (!e.popup || !e.enabled) return;
  system_ = e.system;
  if (notify_)
    SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(e.popup),
                MAKELPARAM(e.position < 0 ? 0 : e.position, e.system));
  const POINT pt{e.screen.left, e.screen.bottom};
  if (const std::optional<UINT> asked = tv::menu::AskForChoice(e.popup, flags_, pt, owner_)) {
    chosen_ = tv::menu::FollowChoice(e.popup, *asked, owner_, notify_, system_, followed_);
    tv::menu::RecordTracked(e.popup, flags_, pt, owner_, chosen_);
    followed_.insert(followed_.begin(), e.popup);
    bar_->chosenEntry = entry;
    ended_ = true;
    return;
  }
  if (!Open(e.popup, pt, nullptr)) return;
  if (selectFirst) MoveHighlight(1);
}

// Left or right along the row, round at the ends; with a pop-up down, the
// new entry's comes down instead.
void MenuLoop::StepBar(int step, bool drop) {
  const int n = static_cast<int>(bar_->entries.size());
  const int next = ((bar_->hot + step) % n + n) % n;
  if (drop) Drop(next, true);
  else BarHighlight(next, false);
}

void MenuLoop::ChooseEntry(int entry) {
  const BarEntry& e = bar_->entries[static_cast<size_t>(entry)];
  if (e.popup) return Drop(entry, true);
  if (!e.enabled) return;
  chosen_ = e.id;
  bar_->chosenEntry = entry;
  ended_ = true;
}

// The keys of the bar with no pop-up down; true when handled.
bool MenuLoop::OnBarKey(UINT vk) {
  if (!levels_.empty()) return false;
  switch (vk) {
    case VK_LEFT: StepBar(-1, false); break;
    case VK_RIGHT: StepBar(1, false); break;
    case VK_UP: case VK_DOWN: case VK_RETURN: ChooseEntry(bar_->hot); break;
    case VK_ESCAPE: case VK_F10: Cancel(); break;
  }
  return true;
}

// A mnemonic of the bar drops its entry's pop-up or chooses its command.
void MenuLoop::OnBarCharacter(char ch) {
  const char wanted = tv::AnsiToUpper(ch);
  for (size_t i = 0; i < bar_->entries.size(); ++i) {
    if (bar_->entries[i].mnemonic && bar_->entries[i].mnemonic == wanted) return ChooseEntry(static_cast<int>(i));
  }
  MenuChar(ch, GetMenu(owner_), 0);
}

// A character no item answers to goes to the owner, who may name the item
// it means (by position in `menu`), close the menu, or let it be ignored.
void MenuLoop::MenuChar(char ch, HMENU menu, UINT flags) {
  const LRESULT r = SendMessage(owner_, WM_MENUCHAR, MAKEWPARAM(static_cast<unsigned char>(ch), flags),
                                reinterpret_cast<LPARAM>(menu));
  const UINT how = HIWORD(r);
  const int index = LOWORD(r);
  if (how == MNC_CLOSE) return Cancel();
  if (how != MNC_EXECUTE && how != MNC_SELECT) {
    MessageBeep(0);
    return;
  }
  if (levels_.empty()) {
    for (size_t i = 0; i < bar_->entries.size(); ++i) {
      if (bar_->entries[i].position != index) continue;
      if (how == MNC_EXECUTE) ChooseEntry(static_cast<int>(i));
      else BarHighlight(static_cast<int>(i), false);
    }
    return;
  }
  PopupView& view = Deepest();
  if (index < 0 || static_cast<size_t>(index) >= view.items.size() || !Selectable(view.items[static_cast<size_t>(index)]))
    return;
  Highlight(levels_.size() - 1, index, false);
  if (how != MNC_EXECUTE) return;
  const Item& item = view.items[static_cast<size_t>(index)];
  if (item.subMenu) OpenSubMenu(true);
  else Choose(item);
}

// The mouse over the bar: moving across it follows with the highlight (and
// the pop-up, if one is down); pressing the entry whose pop-up is down
// closes the menu, pressing another drops its pop-up; a command entry is
// chosen by the release over it. True when the mouse was over the bar.
bool MenuLoop::OnBarMouse(const MSG& msg) {
  const int entry = BarEntryAt(msg.pt);
  if (entry < 0) return false;
  if (msg.message == WM_MOUSEMOVE) {
    if (entry == bar_->hot) return true;
    if (!levels_.empty()) Drop(entry, false);
    else BarHighlight(entry, true);
  } else if (IsButtonDown(msg.message)) {
    const BarEntry& e = bar_->entries[static_cast<size_t>(entry)];
    if (entry == bar_->hot && !levels_.empty()) {
      Cancel();
    } else if (e.popup) {
      Drop(entry, false);
    } else {
      CloseAll();
      BarHighlight(entry, true);
      bar_->pressed = entry;
    }
  } else if (msg.message == WM_LBUTTONUP) {
    if (entry == bar_->pressed) ChooseEntry(entry);
    bar_->pressed = -1;
  }
  return true;
}

UINT MenuLoop::RunBar(std::vector<BarEntry> row, tv::menu::BarStart start, int& entry) {
  bar_ = std::make_unique<BarRow>();
  bar_->entries = std::move(row);
  activeAtStart_ = ActiveOwner(owner_);
  try {
    LoopScope scope(this, owner_, t_running);
    const BarEntry& first = bar_->entries[static_cast<size_t>(start.entry)];
    if (start.drop && first.popup) {
      Drop(start.entry, !start.byMouse);
    } else if (start.byMouse && !first.popup) {
      BarHighlight(start.entry, true);
      // A press already over when the loop starts (sent, not from the
      // mouse) is the click itself.
      if (GetKeyState(VK_LBUTTON) < 0) bar_->pressed = start.entry;
      else ChooseEntry(start.entry);
    } else {
      BarHighlight(start.entry, start.byMouse);
    }
    Loop();
    CloseAll();
  } catch (...) {
    CloseAll();
    tv::menu::SetMenuBarHot(owner_, -1);
    throw;
  }
  if (notify_) {
    for (auto it = followed_.rbegin(); it != followed_.rend(); ++it)
      SendMessage(owner_, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(*it), 0);
  }
  tv::menu::SetMenuBarHot(owner_, -1);
  // A command chosen in a pop-up is the dropped entry's.
  entry = bar_->chosenEntry >= 0 ? bar_->chosenEntry : bar_->hot;
  return chosen_;
}

}  // namespace

namespace tv::menu {

UINT RunPopupMenuLoop(HMENU menu, UINT flags, POINT pt, HWND owner, bool system, std::vector<HMENU>& opened) {
  MenuLoop loop(flags, owner, system);
  return loop.Run(menu, pt, opened);
}

// The owner hears the loop start and end as from TrackPopupMenu, but with
// FALSE: not a pop-up of its own. The menu's items are initialised once,
// each pop-up as it drops. The command goes as WM_SYSCOMMAND from a system
// menu to its window, else as WM_COMMAND to the owner.
void RunMenuBarLoop(HWND hwnd, const std::vector<BarEntry>& row, BarStart start) {
  if (row.empty() || start.entry < 0 || static_cast<size_t>(start.entry) >= row.size()) return;
  SendMessage(hwnd, WM_ENTERMENULOOP, FALSE, 0);
  HMENU bar = GetMenu(hwnd);
  SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar ? bar : row[static_cast<size_t>(start.entry)].popup), 0);
  MenuLoop loop(0, hwnd, false);
  int entry = -1;
  UINT chosen = 0;
  try {
    chosen = loop.RunBar(row, start, entry);
  } catch (...) {
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITMENULOOP, FALSE, 0);
    throw;
  }
  if (!IsWindow(hwnd)) return;
  SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  SendMessage(hwnd, WM_EXITMENULOOP, FALSE, 0);
  if (!chosen || entry < 0) return;
  const BarEntry& e = row[static_cast<size_t>(entry)];
  if (e.system && e.popup) PostMessage(e.target, WM_SYSCOMMAND, chosen, 0);
  else PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return tv::AnsiToUpper(text[i + 1]);
    ++i;
  }
  return 0;
}

bool EndPopupMenuLoop() {
  if (!t_running) return false;
  t_running->Cancel();
  return true;
}

}  // namespace tv::menu
