#pragma once
// A dialog template read from its bytes, in either binary form.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tv::dlg {

// A menu, class or title field: absent, an ordinal, or a name (Windows-1252).
struct NameOrOrdinal {
  bool present = false;
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string text;
};

struct ItemTemplate {
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  NameOrOrdinal windowClass;
  NameOrOrdinal title;
  // Handed to CreateWindowEx as lpParam: in the standard form with its size
  // word first, in the extended form the bytes alone; empty when none.
  std::vector<uint8_t> creationData;
};

struct DialogTemplate {
  bool extended = false;
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  std::string caption;
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::string typeface;
  std::vector<ItemTemplate> items;
  size_t length = 0;  // bytes the template takes, its last item's data included
};

// Nothing when a size or count runs past the end of the bytes.
std::optional<DialogTemplate> ReadDialogTemplate(std::span<const uint8_t> bytes);

// The class name of an item: the six standard ordinals by name.
std::string ItemClassName(const NameOrOrdinal& windowClass);

}  // namespace tv::dlg
