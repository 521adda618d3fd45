// Keyboard accelerator tables and TranslateAccelerator.
#include <windows.h>

#include "MenuState.h"
#include "win32/ByteIO.h"
#include "win32/HandleTable.h"

#include <map>

namespace {

struct AcceleratorTable {
  std::vector<ACCEL> entries;
  bool fromResource = false;  // lives as long as its module
};

tv::HandleTable<AcceleratorTable>& Tables() {
  static auto* tables = new tv::HandleTable<AcceleratorTable>();
  return *tables;
}

// Tables loaded from resources, one per resource: loading one twice gives
// the same handle.
struct Loaded {
  std::mutex mutex;
  std::map<HRSRC, DWORD> byResource;
};

Loaded& LoadedTables() {
  static auto* loaded = new Loaded;
  return *loaded;
}

HACCEL H(DWORD value) { return DwordToHandle<HACCEL>(value); }

std::shared_ptr<AcceleratorTable> FindOrFail(HACCEL hAccel) {
  auto table = hAccel ? Tables().Find(HandleToDword(hAccel)) : nullptr;
  if (!table) SetLastError(ERROR_INVALID_HANDLE);
  return table;
}

constexpr WORD kLastEntry = 0x80;  // on the last entry of a resource table

// Resource entries are eight bytes: flags, key, command, padding.
std::vector<ACCEL> EntriesOf(const void* bytes, size_t size) {
  std::vector<ACCEL> entries;
  tv::ByteReader in(bytes, size);
  for (;;) {
    const WORD flags = in.U16();
    ACCEL a;
    a.key = in.U16();
    a.cmd = in.U16();
    in.U16();
    if (!in.ok()) break;
    a.fVirt = static_cast<BYTE>(flags & 0x7F);
    entries.push_back(a);
    if (flags & kLastEntry) break;
  }
  return entries;
}

constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;
constexpr LPARAM kAltDown = 0x20000000;  // the context code of a key message

BYTE ModifiersDown(const MSG& msg) {
  BYTE down = 0;
  if (GetKeyState(VK_SHIFT) < 0) down |= FSHIFT;
  if (GetKeyState(VK_CONTROL) < 0) down |= FCONTROL;
  if (GetKeyState(VK_MENU) < 0 || (msg.lParam & kAltDown)) down |= FALT;
  return down;
}

// Virtual-key entries answer key presses with exactly their modifiers;
// character entries answer the character, with Alt as they say.
bool Matches(const ACCEL& a, const MSG& msg) {
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (a.fVirt & FVIRTKEY) {
    return keyDown && a.key == (msg.wParam & 0xFFFF) && (a.fVirt & kModifiers) == ModifiersDown(msg);
  }
  return character && a.key == (msg.wParam & 0xFFFF) && ((a.fVirt & FALT) != 0) == ((msg.lParam & kAltDown) != 0);
}

// Lets the window bring its menu up to date, as opening it would, and tells
// whether the command's item there is disabled. A command that is not in
// the window's menu is never held back.
bool DisabledInMenu(HWND hWnd, UINT cmd) {
  HMENU menu = GetMenu(hWnd);
  if (!menu || IsIconic(hWnd) || GetCapture()) return false;
  HMENU popup = nullptr;
  UINT index = 0;
  {
    auto lock = tv::menu::Lock();
    const std::vector<tv::menu::Place> path = tv::menu::PathTo(menu, cmd);
    if (path.empty()) return false;
    if (path.size() > 1) {
      const tv::menu::Place& opener = path[path.size() - 2];  // the item that opens the command's pop-up
      popup = tv::menu::H(opener.object->items[opener.index].subMenu);
      index = static_cast<UINT>(opener.index);
    }
  }
  SendMessage(hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  if (popup) SendMessage(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, FALSE));
  const UINT state = GetMenuState(menu, cmd, MF_BYCOMMAND);
  return state != 0xFFFFFFFF && (state & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

namespace tv::menu {

void ForgetAcceleratorTables() {
  std::map<HRSRC, DWORD> loaded;
  {
    std::lock_guard lock(LoadedTables().mutex);
    loaded.swap(LoadedTables().byResource);
  }
  for (const auto& [resource, value] : loaded) Tables().Remove(value);
}

}  // namespace tv::menu

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName) {
  HRSRC found = FindResource(hInstance, lpTableName, RT_ACCELERATOR);
  if (!found) return nullptr;
  std::lock_guard lock(LoadedTables().mutex);
  auto& loaded = LoadedTables().byResource;
  if (auto it = loaded.find(found); it != loaded.end()) return H(it->second);
  auto table = std::make_shared<AcceleratorTable>();
  table->entries = EntriesOf(LockResource(LoadResource(hInstance, found)), SizeofResource(hInstance, found));
  table->fromResource = true;
  if (table->entries.empty()) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  const DWORD value = Tables().Add(table);
  loaded[found] = value;
  return H(value);
}

HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel) {
  if (!paccel || cAccel <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto table = std::make_shared<AcceleratorTable>();
  table->entries.assign(paccel, paccel + cAccel);
  for (ACCEL& a : table->entries) a.fVirt &= 0x7F;
  return H(Tables().Add(table));
}

// A table loaded from a resource stays: other loads hand out the same handle.
BOOL DestroyAcceleratorTable(HACCEL hAccel) {
  auto table = FindOrFail(hAccel);
  if (!table) return FALSE;
  if (!table->fromResource) Tables().Remove(HandleToDword(hAccel));
  return TRUE;
}

int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries) {
  auto table = FindOrFail(hAccelSrc);
  if (!table) return 0;
  const int count = static_cast<int>(table->entries.size());
  if (!lpAccelDst) return count;
  const int copied = std::min(count, std::max(cAccelEntries, 0));
  std::copy_n(table->entries.begin(), copied, lpAccelDst);
  return copied;
}

// The command goes to hWnd as WM_COMMAND with 1 in the high word (or
// WM_SYSCOMMAND for an item of the window's system menu); a key that
// matches a command whose menu item is disabled is still taken, but sends
// nothing.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
  if (!lpMsg || !IsWindow(hWnd)) return 0;
  auto table = FindOrFail(hAccTable);
  if (!table) return 0;
  for (const ACCEL& a : table->entries) {
    if (!Matches(a, *lpMsg)) continue;
    HMENU system = tv::menu::ExistingSystemMenu(hWnd);
    if (system && GetMenuState(system, a.cmd, MF_BYCOMMAND) != 0xFFFFFFFF) {
      SendMessage(hWnd, WM_SYSCOMMAND, a.cmd, 0);
    } else if (!DisabledInMenu(hWnd, a.cmd)) {
      SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    }
    return 1;
  }
  return 0;
}
