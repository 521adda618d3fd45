// Menus and their items: creation and destruction, editing, states, texts.
#include <windows.h>

#include "MenuState.h"
#include "win32/HandleTable.h"

#include <cstring>
#include <functional>

namespace tv::menu {

namespace {

// The table that resolves every menu handle in this code. It is built on first use and never
// deleted, so handles still resolve while other static objects are being destroyed.
HandleTable<Menu>& Menus() {
  static auto* table = new HandleTable<Menu>();
  return *table;
}

// These two masks split one MF_* word into an item's type and state. MF_POPUP and MF_BYPOSITION
// are in neither mask, so they are not stored with the item.
constexpr UINT kTypeFlags = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY;
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// Depth-first search that leaves in path the trail from the starting menu down to the hit. A
// failed branch pops what it pushed, so the caller's path comes back unchanged. A pop-up's
// contents are tried before its own id: if a pop-up item with id 5 holds an item with id 5, the
// inner one is found. The depth limit also ends the recursion when a menu contains itself.
bool Search(HMENU hMenu, UINT id, int depth, std::vector<Place>& path) {
  auto m = Find(hMenu);
  if (!m || depth > kMaxNesting) return false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const Item& item = m->items[i];
    path.push_back({hMenu, m, i});
    if (item.subMenu) {
      if (Search(H(item.subMenu), id, depth + 1, path)) return true;
      if (item.id == id) return true;
    } else if (item.id == id) {
      return true;
    }
    path.pop_back();
  }
  return false;
}

// An item made from MF_* flags, as AppendMenu, InsertMenu and ModifyMenu take them.
std::optional<Item> ItemFromFlags(UINT flags, UINT_PTR idNew, LPCSTR newItem) {
  Item item;
  item.type = flags & kTypeFlags;
  item.state = flags & kStateFlags;
  // For a pop-up, idNew is the sub-menu's handle, so the item's id becomes that handle value and a
  // search by command can find the item with it.
  item.id = static_cast<UINT>(idNew);
  if (flags & MF_POPUP) {
    // The sub-menu must already exist. Otherwise no item is made and the last error is set.
    auto sub = FindOrFail(reinterpret_cast<HMENU>(idNew));
    if (!sub) return std::nullopt;
    sub->popup = true;
    item.subMenu = static_cast<DWORD>(idNew);
  }
  // The same pointer argument is a bitmap handle, owner data or text depending on the type, and
  // MF_BITMAP wins over MF_OWNERDRAW. A separator ignores it.
  if (item.type & MF_BITMAP) {
    item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(newItem));
  } else if (item.type & MF_OWNERDRAW) {
    item.data = reinterpret_cast<ULONG_PTR>(newItem);
  } else if (!(item.type & MF_SEPARATOR)) {
    if (newItem) item.text = newItem;
    else item.type |= MF_SEPARATOR;  // a string item without a string
  }
  return item;
}

void DestroyTree(DWORD value, int depth) {
  // The menu leaves the table before its children are visited, so a loop back to it finds nothing
  // to remove. The local pointer keeps the items alive for the loop.
  auto m = Menus().Remove(value);
  if (!m || depth > kMaxNesting) return;
  for (const Item& item : m->items) {
    if (item.subMenu) DestroyTree(item.subMenu, depth + 1);
  }
}

// Runs edit on one item while holding the lock across both lookup and edit, so the item cannot
// move in between. The return type is deduced, so failed must have exactly the type that edit
// returns; hence the typed constants at the calls.
template <typename Edit>
auto WithItem(HMENU hMenu, UINT item, UINT flags, auto failed, Edit edit) {
  auto lock = Lock();
  // Checked apart from Locate, which sets no last error. A bad handle therefore reports one, while
  // a missing item just returns failed.
  if (!FindOrFail(hMenu)) return failed;
  auto place = Locate(hMenu, item, flags);
  if (!place) return failed;
  return edit(place->object->items[place->index], *place);
}

// Returns the characters copied without the terminator, or the full length when out is null.
// "Open" with cchMax 3 writes "Op" and returns 2.
UINT CopyText(const std::string& text, LPSTR out, int cchMax) {
  if (!out) return static_cast<UINT>(text.size());
  if (cchMax <= 0) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(cchMax - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<UINT>(n);
}

}  // namespace

// The mutex is recursive, so a thread already holding it can call IsSystemMenu or the menu
// functions, which lock again.
std::unique_lock<std::recursive_mutex> Lock() {
  static auto* mutex = new std::recursive_mutex();
  return std::unique_lock(*mutex);
}

// Takes no menu lock itself, so hold Lock() while using the items. The returned pointer keeps the
// menu object alive even after its handle is removed from the table.
std::shared_ptr<Menu> Find(HMENU hMenu) { return hMenu ? Menus().Find(V(hMenu)) : nullptr; }

bool IsSystemMenu(HMENU hMenu) {
  auto lock = Lock();
  auto m = Find(hMenu);
  return m && m->system;
}

std::shared_ptr<Menu> FindOrFail(HMENU hMenu) {
  auto m = Find(hMenu);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

HMENU Add(std::shared_ptr<Menu> menu) { return H(Menus().Add(std::move(menu))); }

// By position only hMenu's own items count; by command the sub-menus are searched too. The result
// may therefore lie in another menu than hMenu, and edits must go through its object.
std::optional<Place> Locate(HMENU hMenu, UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) {
    auto m = Find(hMenu);
    if (!m || item >= m->items.size()) return std::nullopt;
    return Place{hMenu, m, item};
  }
  std::vector<Place> path = PathTo(hMenu, item);
  if (path.empty()) return std::nullopt;
  return path.back();
}

std::vector<Place> PathTo(HMENU hMenu, UINT id) {
  std::vector<Place> path;
  if (!Search(hMenu, id, 0, path)) path.clear();
  return path;
}

// For a pop-up the low byte holds the flags and the bits above it the number of items: a grayed
// pop-up with 3 items gives 0x311. The 0xFF mask keeps higher type bits such as MF_OWNERDRAW out
// of the count. A sub-menu handle that no longer resolves counts as 0 items.
UINT StateOf(const Item& item) {
  const UINT flags = item.type | item.state;
  if (!item.subMenu) return flags;
  auto sub = Find(H(item.subMenu));
  const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
  return (count << 8) | ((flags | MF_POPUP) & 0xFF);
}

}  // namespace tv::menu

namespace tv {

// The lock is taken only after the two calls that forget system menus and accelerator tables, and
// covers just the clearing of the table. Handles given out earlier no longer resolve afterwards.
void ResetMenus() {
  menu::ForgetSystemMenus();
  menu::ForgetAcceleratorTables();
  auto lock = menu::Lock();
  menu::Menus().Clear();
}

}  // namespace tv

using namespace tv::menu;

// ------------------------------------------------------------ menu objects

HMENU CreateMenu() { return Add(std::make_shared<Menu>()); }

HMENU CreatePopupMenu() {
  auto m = std::make_shared<Menu>();
  // A menu from CreateMenu gets this flag later, when it is attached to an item as a sub-menu.
  m->popup = true;
  return Add(m);
}

// Destroys the sub-menus with the menu, as the original does.
BOOL DestroyMenu(HMENU hMenu) {
  auto lock = Lock();
  if (!FindOrFail(hMenu)) return FALSE;
  DestroyTree(V(hMenu), 0);
  return TRUE;
}

// Unlike FindOrFail, this leaves the last error alone for an unknown handle.
BOOL IsMenu(HMENU hMenu) { return Find(hMenu) != nullptr; }

// ----------------------------------------------------------------- editing

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  auto lock = Lock();
  auto m = FindOrFail(hMenu);
  if (!m) return FALSE;
  // Built before the place is looked up, so an invalid sub-menu handle fails with the menu
  // unchanged.
  auto item = ItemFromFlags(uFlags, uIDNewItem, lpNewItem);
  if (!item) return FALSE;
  // A position past the end, or a command that is not there, appends.
  auto place = Locate(hMenu, uPosition, uFlags);
  if (!place) place = Place{hMenu, m, m->items.size()};
  // The new item goes in front of the one found, in the menu that holds it. With a command id that
  // can be a sub-menu of hMenu.
  auto& items = place->object->items;
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(place->index), *item);
  return TRUE;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  // Position 0xFFFFFFFF lies past the end, which InsertMenu turns into an append. MF_BYPOSITION is
  // forced because the number would otherwise be searched for as a command id.
  return InsertMenu(hMenu, 0xFFFFFFFF, (uFlags & ~MF_BYCOMMAND) | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

// The pop-up that the item opened is destroyed unless it stays the item's.
BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  auto lock = Lock();
  if (!FindOrFail(hMnu)) return FALSE;
  auto place = Locate(hMnu, uPosition, uFlags);
  if (!place) return FALSE;
  auto item = ItemFromFlags(uFlags, uIDNewItem, lpNewItem);
  if (!item) return FALSE;
  Item& old = place->object->items[place->index];
  // Saved before the assignment below overwrites the item, as it decides what is destroyed
  // afterwards.
  const DWORD oldSub = old.subMenu;
  // The application's data survives the change unless the new item is owner-drawn and brings its
  // own. Other fields that the flags do not describe, such as the check mark bitmaps, fall back to
  // a new item's values.
  item->data = (item->type & MF_OWNERDRAW) ? item->data : old.data;
  old = *item;
  if (oldSub && oldSub != old.subMenu) DestroyTree(oldSub, 0);
  return TRUE;
}

namespace {

// Shared by RemoveMenu and DeleteMenu. The sub-menu value is read before the erase, which
// invalidates the item. Without destroy the pop-up's handle stays valid, so the caller can attach
// it elsewhere or destroy it.
BOOL TakeOut(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroy) {
  auto lock = Lock();
  if (!FindOrFail(hMenu)) return FALSE;
  auto place = Locate(hMenu, uPosition, uFlags);
  if (!place) return FALSE;
  auto& items = place->object->items;
  const DWORD sub = items[place->index].subMenu;
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(place->index));
  if (destroy && sub) DestroyTree(sub, 0);
  return TRUE;
}

}  // namespace

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return TakeOut(hMenu, uPosition, uFlags, false); }
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return TakeOut(hMenu, uPosition, uFlags, true); }

// ------------------------------------------------------------------ states

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  return WithItem(hMenu, uIDCheckItem, uCheck, DWORD{0xFFFFFFFF}, [&](Item& item, const Place&) {
    const DWORD before = item.state & MF_CHECKED;
    // uCheck carries both the lookup mode and the new mark, so only its check bit is copied. A
    // checked, grayed item (state 9) given MF_UNCHECKED becomes 1, and 8 is returned.
    item.state = (item.state & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return before;
  });
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;
  // The previous state, or -1: the original's BOOL carries either.
  return WithItem(hMenu, uIDEnableItem, uEnable, BOOL{-1}, [&](Item& item, const Place&) {
    const BOOL before = static_cast<BOOL>(item.state & kEnableBits);
    // Both bits are replaced together, so MF_ENABLED, which is 0, clears graying and disabling at
    // once.
    item.state = (item.state & ~kEnableBits) | (uEnable & kEnableBits);
    return before;
  });
}

// Checks `check` as a radio item and clears the others of first..last, all
// in the one menu that holds `first`.
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
  auto lock = Lock();
  if (!FindOrFail(hmenu)) return FALSE;
  auto from = Locate(hmenu, first, flags);
  auto to = Locate(hmenu, last, flags);
  // Both ends must lie in the same menu object, since the loop walks one item list by index, with
  // the last index included.
  if (!from || !to || from->object != to->object || from->index > to->index) return FALSE;
  auto& items = from->object->items;
  bool found = false;
  for (size_t i = from->index; i <= to->index; ++i) {
    Item& item = items[i];
    const bool on = (flags & MF_BYPOSITION) ? i == check : item.id == check;
    if (on) {
      item.type |= MFT_RADIOCHECK;
      item.state |= MFS_CHECKED;
      found = true;
    } else {
      // Only the mark is cleared; the radio type stays. If check lies outside the range, every
      // item in it ends up unchecked and the result is FALSE.
      item.state &= ~MFS_CHECKED;
    }
  }
  return found;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  return WithItem(hMenu, uId, uFlags, UINT{0xFFFFFFFF}, [](Item& item, const Place&) { return StateOf(item); });
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos) {
  auto lock = Lock();
  auto m = FindOrFail(hMenu);
  if (!m) return FALSE;
  std::optional<size_t> chosen;
  // 0xFFFFFFFF chooses nothing, so the loop below just clears the current default. Only the menu's
  // direct items are searched, not its sub-menus.
  if (uItem != 0xFFFFFFFF) {
    for (size_t i = 0; i < m->items.size(); ++i) {
      if (fByPos ? i == uItem : m->items[i].id == uItem) chosen = i;
    }
    // Leaves before any state changes, so the former default stays when the item is not found.
    if (!chosen) return FALSE;
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (chosen && i == *chosen) m->items[i].state |= MFS_DEFAULT;
    else m->items[i].state &= ~MFS_DEFAULT;
  }
  return TRUE;
}

// ----------------------------------------------------------------- queries

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  // A negative position turns into a huge unsigned one, fails the range check and gives null.
  return WithItem(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION, HMENU{nullptr},
                  [](Item& item, const Place&) { return item.subMenu ? H(item.subMenu) : nullptr; });
}

int GetMenuItemCount(HMENU hMenu) {
  auto lock = Lock();
  auto m = FindOrFail(hMenu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
  // A pop-up item gives the same 0xFFFFFFFF as a failed lookup, although its id field may hold a
  // value.
  return WithItem(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION, UINT{0xFFFFFFFF},
                  [](Item& item, const Place&) { return item.subMenu ? 0xFFFFFFFF : item.id; });
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  // Emptied before the lookup, so the caller gets an empty string even when the menu or the item
  // is not found.
  if (lpString && cchMax > 0) *lpString = '\0';
  return WithItem(hMenu, uIDItem, flags, 0, [&](Item& item, const Place&) {
    return static_cast<int>(CopyText(item.text, lpString, cchMax));
  });
}

// ---------------------------------------------------------- item records

namespace {

// Both the record's first form (without hbmpItem) and its whole form.
constexpr UINT kShortItemInfo = offsetof(MENUITEMINFO, hbmpItem);

// The size tells whether the record has hbmpItem at all. ApplyInfo and FillInfo touch that field
// only when cbSize is that of the whole record.
bool ValidInfo(const MENUITEMINFO* info) {
  if (info && (info->cbSize == sizeof(MENUITEMINFO) || info->cbSize == kShortItemInfo)) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

bool IsTextType(UINT type) { return !(type & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR)); }

// Applies the record's fields named by fMask; false for a sub-menu handle
// that names no menu.
bool ApplyInfo(Item& item, const MENUITEMINFO& info) {
  const UINT mask = info.fMask;
  // Handled first because it is the one step that can fail, so a false result leaves the item
  // unchanged. A null handle detaches the sub-menu.
  if (mask & MIIM_SUBMENU) {
    if (info.hSubMenu) {
      auto sub = FindOrFail(info.hSubMenu);
      if (!sub) return false;
      sub->popup = true;
    }
    item.subMenu = V(info.hSubMenu);
  }
  // MIIM_FTYPE sets the type alone, while MIIM_TYPE also takes the content from dwTypeData.
  // MF_POPUP is dropped because the subMenu field is what marks a pop-up.
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) item.type = info.fType & ~MF_POPUP;
  if (mask & MIIM_TYPE) {
    if (item.type & MFT_BITMAP) item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
    else if (IsTextType(item.type)) item.text = info.dwTypeData ? info.dwTypeData : "";
  }
  if (mask & MIIM_STRING) item.text = info.dwTypeData ? info.dwTypeData : "";
  if (mask & MIIM_STATE) item.state = info.fState;
  if (mask & MIIM_ID) item.id = info.wID;
  if (mask & MIIM_CHECKMARKS) {
    item.checked = info.hbmpChecked;
    item.unchecked = info.hbmpUnchecked;
  }
  if (mask & MIIM_DATA) item.data = info.dwItemData;
  if ((mask & MIIM_BITMAP) && info.cbSize == sizeof(MENUITEMINFO)) item.bitmap = info.hbmpItem;
  return true;
}

void FillInfo(const Item& item, MENUITEMINFO& info) {
  const UINT mask = info.fMask;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) info.fType = item.type;
  if (mask & (MIIM_TYPE | MIIM_STRING)) {
    if ((mask & MIIM_TYPE) && (item.type & MFT_BITMAP)) {
      info.dwTypeData = reinterpret_cast<LPSTR>(item.bitmap);
    } else if (IsTextType(item.type)) {
      // cch in: the buffer's size; out: the text's length.
      const UINT length = static_cast<UINT>(item.text.size());
      // The full length is reported even when the copy is cut: "Open" with cch 3 writes "Op" and
      // returns cch 4. A caller can pass a null dwTypeData first and then allocate cch + 1
      // characters.
      if (info.dwTypeData && info.cch) CopyText(item.text, info.dwTypeData, static_cast<int>(info.cch));
      info.cch = length;
    } else {
      info.cch = 0;
    }
  }
  if (mask & MIIM_STATE) info.fState = item.state;
  if (mask & MIIM_ID) info.wID = item.id;
  if (mask & MIIM_SUBMENU) info.hSubMenu = item.subMenu ? H(item.subMenu) : nullptr;
  if (mask & MIIM_CHECKMARKS) {
    info.hbmpChecked = item.checked;
    info.hbmpUnchecked = item.unchecked;
  }
  if (mask & MIIM_DATA) info.dwItemData = item.data;
  if ((mask & MIIM_BITMAP) && info.cbSize == sizeof(MENUITEMINFO)) info.hbmpItem = item.bitmap;
}

UINT PlaceFlags(BOOL byPosition) { return byPosition ? MF_BYPOSITION : MF_BYCOMMAND; }

}  // namespace

BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii) {
  if (!ValidInfo(lpmii)) return FALSE;
  return WithItem(hmenu, item, PlaceFlags(fByPosition), FALSE, [&](Item& found, const Place&) {
    FillInfo(found, *lpmii);
    return TRUE;
  });
}

BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFO lpmii) {
  if (!ValidInfo(lpmii)) return FALSE;
  return WithItem(hmenu, item, PlaceFlags(fByPositon), FALSE, [&](Item& found, const Place&) {
    // Unlike ModifyMenu, a pop-up replaced here stays the caller's.
    Item changed = found;
    // The record is applied to a copy, so a bad sub-menu handle leaves the stored item as it was.
    if (!ApplyInfo(changed, *lpmii)) return FALSE;
    found = changed;
    return TRUE;
  });
}

BOOL InsertMenuItem(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmi) {
  if (!ValidInfo(lpmi)) return FALSE;
  auto lock = Lock();
  auto m = FindOrFail(hmenu);
  if (!m) return FALSE;
  Item made;
  // Fields that fMask does not name keep the values of a newly made Item.
  if (!ApplyInfo(made, *lpmi)) return FALSE;
  auto place = Locate(hmenu, item, PlaceFlags(fByPosition));
  // When the position or command is not found, the item is appended to hmenu itself, as in
  // InsertMenu.
  if (!place) place = Place{hmenu, m, m->items.size()};
  auto& items = place->object->items;
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(place->index), made);
  return TRUE;
}
