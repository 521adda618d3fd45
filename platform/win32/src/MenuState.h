#pragma once
// The menu objects behind HMENU values. One lock guards the contents of
// every menu; no window procedure is ever called with it held.
#include <windows.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tv::menu {

// Menus nested deeper than this are taken as damaged (a template that never
// ends a level, a menu that holds itself) and not followed further.
constexpr int kMaxNesting = 32;

struct Item {
  UINT type = MFT_STRING;  // MFT_* bits
  UINT state = 0;          // MFS_* bits
  UINT id = 0;             // a pop-up item made from MF_POPUP carries its sub-menu's handle
  DWORD subMenu = 0;       // the pop-up this item opens, 0 for none
  std::string text;        // Windows-1252
  ULONG_PTR data = 0;
  HBITMAP bitmap = nullptr;
  HBITMAP checked = nullptr;
  HBITMAP unchecked = nullptr;
};

struct Menu {
  bool popup = false;
  bool system = false;  // a window's system menu: its commands are WM_SYSCOMMAND
  std::vector<Item> items;
};

std::unique_lock<std::recursive_mutex> Lock();
// Null (with ERROR_INVALID_MENU_HANDLE set by FindOrFail) for a handle that
// names no menu.
std::shared_ptr<Menu> Find(HMENU hMenu);
// Whether the menu is a window's system menu.
bool IsSystemMenu(HMENU hMenu);
std::shared_ptr<Menu> FindOrFail(HMENU hMenu);
HMENU Add(std::shared_ptr<Menu> menu);
inline HMENU H(DWORD value) { return DwordToHandle<HMENU>(value); }
inline DWORD V(HMENU hMenu) { return HandleToDword(hMenu); }

// Where an item is: the menu that holds it and its position there.
struct Place {
  HMENU menu = nullptr;
  std::shared_ptr<Menu> object;
  size_t index = 0;
};
// An item by position (MF_BYPOSITION) or by command, searched depth first
// through the sub-menus. Call with the lock held.
std::optional<Place> Locate(HMENU hMenu, UINT item, UINT flags);
// The chain of places from hMenu down to the item with command id, outermost
// first; empty when there is none. Call with the lock held.
std::vector<Place> PathTo(HMENU hMenu, UINT id);

// GetMenuState's answer for an item. Call with the lock held.
UINT StateOf(const Item& item);

// The system menus, made on first request and destroyed with the reset.
void ForgetSystemMenus();
// The window's system menu if GetSystemMenu made one, else null.
HMENU ExistingSystemMenu(HWND hWnd);
// Forgets the accelerator tables loaded from resources.
void ForgetAcceleratorTables();

// A pop-up menu on the screen while a menu loop runs: its window of the
// menu class, its items as they were when it opened and where they are.
struct PopupView {
  HMENU menu = nullptr;
  HWND window = nullptr;
  std::vector<Item> items;
  std::vector<RECT> places;  // client coordinates, one per item
  int hot = -1;              // the highlighted item, -1 for none
};

// Lays the view's menu out and shows its window, topmost and not active.
// Without `beside` the window goes to pt as TPM_* alignment flags say; with
// it (the screen rectangle of the window and the top of the item that
// opens it) the window goes to that window's right, else its left. Either
// way it stays on the virtual screen.
bool OpenPopupWindow(PopupView& view, HWND owner, POINT pt, UINT flags, const RECT* beside);
void ClosePopupWindow(PopupView& view);
void RedrawPopupWindow(const PopupView& view);
// The item under a screen point, -1 for none.
int PopupItemAt(const PopupView& view, POINT screen);
bool PopupContains(const PopupView& view, POINT screen);

// The menu loop with the menu already initialised: shows the menu, follows
// the mouse and keyboard until an item is chosen (its command) or the
// menu is cancelled (0). The sub-menus still open at the end go into
// `opened`, outermost first; every window is gone when it returns.
UINT RunPopupMenuLoop(HMENU menu, UINT flags, POINT pt, HWND owner, bool system, std::vector<HMENU>& opened);
// Cancels the menu loop of the calling thread; false when none runs.
bool EndPopupMenuLoop();

// The mnemonic of an item's text: the character after a single "&", upper
// case; 0 for none.
char MnemonicOf(const std::string& text);

// The choice for a pop-up about to be shown: queued by a test, else the
// presenter's; none when the user is to choose on the screen.
std::optional<UINT> AskForChoice(HMENU menu, UINT flags, POINT pt, HWND owner);
// Opens the pop-ups on the way to command id, each initialised first, and
// gives the command, or 0 when the way or the item is not available. The
// pop-ups opened go into `opened`.
UINT FollowChoice(HMENU menu, UINT id, HWND owner, bool notify, bool system, std::vector<HMENU>& opened);
// Keeps the menu and what was chosen for tv::TrackedPopupMenus.
void RecordTracked(HMENU menu, UINT flags, POINT pt, HWND owner, UINT chosen);

// One place of the row the menu bar loop moves across: an item of the bar
// or a system menu beside it.
struct BarEntry {
  HMENU popup = nullptr;  // what the entry drops; null for a command item
  UINT id = 0;            // the command of an entry without a pop-up
  bool enabled = true;
  bool system = false;    // a system menu: its commands are WM_SYSCOMMAND
  HWND target = nullptr;  // the window the command goes to
  char mnemonic = 0;
  int position = -1;      // the item's position in the bar; -1 for the window's system menu
  RECT screen{};          // where it is on the screen
};
// The window's row: its own system menu (under the caption's icon) when it
// has one, then the items of its menu bar. A child window's row is its
// system menu alone.
std::vector<BarEntry> MenuBarRow(HWND hwnd);
// The active child of the frame's MDI client; null when there is none.
HWND ActiveMdiChildOf(HWND frame);
// The bar item drawn highlighted while the loop is on it; -1 for none.
void SetMenuBarHot(HWND hwnd, int position);
int MenuBarHot(HWND hwnd);

// How the menu bar loop starts: at an entry of the row, its pop-up dropped
// or only highlighted (F10, Alt alone).
struct BarStart {
  int entry = 0;
  bool drop = false;
  bool byMouse = false;
};
// Runs the menu bar loop of hwnd over `row` and posts the chosen command.
void RunMenuBarLoop(HWND hwnd, const std::vector<BarEntry>& row, BarStart start);

}  // namespace tv::menu
