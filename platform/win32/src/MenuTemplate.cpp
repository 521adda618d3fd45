// Menus from menu templates: the standard layout (version 0) and the
// extended one (version 1), as the resource compiler writes them.
#include <windows.h>

#include "MenuState.h"
#include "win32/ByteIO.h"

namespace {

using tv::menu::Item;
using tv::menu::Menu;

constexpr WORD kEndOfLevel = 0x80;      // MF_END on the last item of a level
constexpr WORD kExPopup = 0x01;         // an extended item that opens a pop-up
// A template handed over by address carries no size; no menu comes near it.
constexpr size_t kMaxIndirectSize = 0x100000;

std::string Utf16Text(tv::ByteReader& in) {
  std::u16string text;
  while (in.ok()) {
    const char16_t unit = in.U16();
    if (unit == 0) break;
    text.push_back(unit);
  }
  return tv::Utf16ToAnsi(text);
}

void AlignToDword(tv::ByteReader& in) {
  if (in.position() % 4) in.Skip(4 - in.position() % 4);
}

// Reads a whole template; null, with nothing left behind, on a damaged one.
class TemplateReader {
 public:
  explicit TemplateReader(tv::ByteReader in) : in_(in) {}

  HMENU Read() {
    const WORD version = in_.U16();
    const WORD offset = in_.U16();
    if (!in_.ok() || version > 1) return nullptr;
    in_.Skip(offset);  // version 0: header bytes; version 1: from here to the items (help id)
    HMENU menu = tv::menu::Add(std::make_shared<Menu>());
    const bool good = version == 0 ? Standard(menu, 0) : Extended(menu, 0);
    if (good) return menu;
    DestroyMenu(menu);
    return nullptr;
  }

 private:
  HMENU NewPopup() {
    auto m = std::make_shared<Menu>();
    m->popup = true;
    return tv::menu::Add(m);
  }

  void Append(HMENU menu, const Item& item) {
    auto lock = tv::menu::Lock();
    if (auto m = tv::menu::Find(menu)) m->items.push_back(item);
  }

  bool Standard(HMENU menu, int depth) {
    if (depth > tv::menu::kMaxNesting) return false;
    for (;;) {
      const WORD flags = in_.U16();
      Item item;
      if (!(flags & MF_POPUP)) item.id = in_.U16();
      item.text = Utf16Text(in_);
      if (!in_.ok()) return false;
      item.type = flags & (MF_BITMAP | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP);
      item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
      // MENUITEM SEPARATOR is written as an empty item with id 0.
      if (!(flags & MF_POPUP) && item.id == 0 && item.text.empty()) item.type |= MF_SEPARATOR;
      if (flags & MF_POPUP) {
        HMENU sub = NewPopup();
        item.subMenu = tv::menu::V(sub);
        item.id = item.subMenu;
        Append(menu, item);
        if (!Standard(sub, depth + 1)) return false;
      } else {
        Append(menu, item);
      }
      if (flags & kEndOfLevel) return true;
    }
  }

  bool Extended(HMENU menu, int depth) {
    if (depth > tv::menu::kMaxNesting) return false;
    for (;;) {
      Item item;
      item.type = in_.U32();
      item.state = in_.U32();
      item.id = in_.U32();
      const WORD info = in_.U16();
      item.text = Utf16Text(in_);
      AlignToDword(in_);
      if (info & kExPopup) in_.U32();  // help id
      if (!in_.ok()) return false;
      if (info & kExPopup) {
        HMENU sub = NewPopup();
        item.subMenu = tv::menu::V(sub);
        Append(menu, item);
        if (!Extended(sub, depth + 1)) return false;
      } else {
        Append(menu, item);
      }
      if (info & kEndOfLevel) return true;
    }
  }

  tv::ByteReader in_;
};

HMENU MenuFromTemplate(const void* bytes, size_t size) {
  if (!bytes) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HMENU menu = TemplateReader(tv::ByteReader(bytes, size)).Read();
  if (!menu) SetLastError(ERROR_INVALID_DATA);
  return menu;
}

}  // namespace

HMENU LoadMenuIndirect(const void* lpMenuTemplate) {
  return MenuFromTemplate(lpMenuTemplate, kMaxIndirectSize);
}

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName) {
  HRSRC found = FindResource(hInstance, lpMenuName, RT_MENU);
  if (!found) return nullptr;
  const void* bytes = LockResource(LoadResource(hInstance, found));
  return MenuFromTemplate(bytes, SizeofResource(hInstance, found));
}
