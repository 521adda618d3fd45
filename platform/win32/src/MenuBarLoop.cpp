// How the default window procedure starts the menu bar loop: a press on the
// bar or on the caption's icon, F10 or Alt pressed and let go alone, Alt
// with a mnemonic of the bar, Alt+Space for the window's system menu and
// Alt+"-" for the active MDI child's. Every start goes through
// WM_SYSCOMMAND (SC_MOUSEMENU, SC_KEYMENU), so a window can refuse it.
#include <windows.h>

#include "MenuState.h"
#include "win32/WinText.h"

namespace tv::wm {
unsigned KeyDownsTaken();
}

namespace {

// Alt went down (the count of key presses taken then) and no other key
// since, whoever handled it; 0 when Alt is not down alone.
thread_local unsigned t_altDown = 0;

constexpr LPARAM kPreviouslyDown = 1L << 30;

HWND RootOf(HWND hwnd) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  return root ? root : hwnd;
}

int FindEntry(const std::vector<tv::menu::BarEntry>& row, auto&& wanted) {
  for (size_t i = 0; i < row.size(); ++i)
    if (wanted(row[i])) return static_cast<int>(i);
  return -1;
}

void StartAt(HWND hwnd, const std::vector<tv::menu::BarEntry>& row, int entry, bool drop) {
  if (entry < 0) {
    MessageBeep(0);
    return;
  }
  tv::menu::RunMenuBarLoop(hwnd, row, tv::menu::BarStart{entry, drop, false});
}

// Alt with a character: the bar item whose mnemonic it is, else what the
// window answers to WM_MENUCHAR, else a beep.
void StartByMnemonic(HWND hwnd, const std::vector<tv::menu::BarEntry>& row, char ch) {
  const char wanted = tv::AnsiToUpper(ch);
  int entry = FindEntry(row, [&](const tv::menu::BarEntry& e) { return e.position >= 0 && e.mnemonic == wanted; });
  if (entry < 0 && GetMenu(hwnd)) {
    const LRESULT r = SendMessage(hwnd, WM_MENUCHAR, MAKEWPARAM(static_cast<unsigned char>(ch), 0),
                                  reinterpret_cast<LPARAM>(GetMenu(hwnd)));
    if (HIWORD(r) == MNC_CLOSE) return;
    if (HIWORD(r) == MNC_EXECUTE || HIWORD(r) == MNC_SELECT) {
      const int position = LOWORD(r);
      entry = FindEntry(row, [&](const tv::menu::BarEntry& e) { return e.position == position; });
      if (entry >= 0 && HIWORD(r) == MNC_SELECT) return StartAt(hwnd, row, entry, false);
    }
  }
  if (entry >= 0 && !row[static_cast<size_t>(entry)].popup) {
    // A command item of the bar is chosen at once.
    const tv::menu::BarEntry& e = row[static_cast<size_t>(entry)];
    if (e.enabled) PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(e.id, 0), 0);
    return;
  }
  StartAt(hwnd, row, entry, true);
}

void KeyMenu(HWND hwnd, char ch) {
  if (ch == '-') {
    // The active MDI child's own system menu, dropped under its icon.
    HWND child = tv::menu::ActiveMdiChildOf(hwnd);
    if (!child) return (void)MessageBeep(0);
    return StartAt(child, tv::menu::MenuBarRow(child), 0, true);
  }
  const std::vector<tv::menu::BarEntry> row = tv::menu::MenuBarRow(hwnd);
  if (row.empty()) return;
  if (ch == ' ') return StartAt(hwnd, row, FindEntry(row, [](const tv::menu::BarEntry& e) { return e.position < 0; }), true);
  if (ch == 0) {
    // F10 or Alt alone: the bar's first item highlighted. A window without
    // a bar (a dialog, a box) keeps the keys for itself: its controls'
    // mnemonics follow Alt.
    const int first = FindEntry(row, [](const tv::menu::BarEntry& e) { return e.position >= 0; });
    if (first >= 0) StartAt(hwnd, row, first, false);
    return;
  }
  StartByMnemonic(hwnd, row, ch);
}

}  // namespace

namespace tv::wm {

// The keys that start the loop, and Alt+F4, as they reach the default
// procedure of the focus window (or of the active window when nothing has
// the focus); the top-level window gets the command.
void MenuKeys(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
  if (down) {
    if (wp == VK_MENU) {
      if (!(lp & kPreviouslyDown)) t_altDown = tv::wm::KeyDownsTaken();
      return;
    }
    t_altDown = 0;
    if (msg == WM_SYSKEYDOWN && wp == VK_F4) {
      // Alt+F4 closes the top-level window, as its system menu says, when
      // no desktop took the key for itself.
      const HWND top = RootOf(hwnd);
      if (!(GetClassLongPtr(top, GCL_STYLE) & CS_NOCLOSE)) PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    }
    if (wp == VK_F10 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0)
      SendMessage(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
    return;
  }
  if (wp != VK_MENU) return;
  const bool alone = t_altDown != 0 && t_altDown == tv::wm::KeyDownsTaken();
  t_altDown = 0;
  if (alone) SendMessage(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
}

// Alt with a character (WM_SYSCHAR). Alt+"-" is an MDI child's: sent to the
// frame, which passes it on to its active child.
void MenuCharacter(HWND hwnd, WPARAM ch) {
  t_altDown = 0;
  if (ch == '\r' || ch == 0x1B) return;  // Alt+Enter, Alt+Esc are no mnemonics
  SendMessage(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(ch));
}

// SC_MOUSEMENU (a press on the bar or the caption's icon, the hit code in
// the low bits) and SC_KEYMENU (lp: the character, 0 for F10 and Alt).
void MenuCommand(HWND hwnd, WPARAM wp, LPARAM lp) {
  if ((wp & 0xFFF0) == SC_KEYMENU) return KeyMenu(hwnd, static_cast<char>(lp & 0xFF));
  const POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const std::vector<tv::menu::BarEntry> row = tv::menu::MenuBarRow(hwnd);
  const bool icon = (wp & 0x0F) == HTSYSMENU;
  const int entry = FindEntry(row, [&](const tv::menu::BarEntry& e) {
    return icon ? e.position < 0 : (e.position >= 0 && PtInRect(&e.screen, screen));
  });
  if (entry >= 0) tv::menu::RunMenuBarLoop(hwnd, row, tv::menu::BarStart{entry, true, true});
}

}  // namespace tv::wm
