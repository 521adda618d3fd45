// The binary layouts of dialog templates, menu templates, accelerator tables
// and string tables, as the original platform's loaders read them: little-
// endian, UTF-16 text, dialog items on DWORD boundaries.
#include "Rc.h"

#include <array>

namespace rc {
namespace {

// Pads with zero bytes to a multiple of 4, so 30 bytes become 32. The vector must be the one that
// out appends to, or the loop would never see its size change. Offsets count from the start of the
// template because each template is built in a vector of its own.
void Align4(tv::ByteWriter& out, std::vector<uint8_t>& bytes) {
  while (bytes.size() % 4) out.U8(0);
}

// Empty text still writes its terminator, so it takes one zero word.
void Text(tv::ByteWriter& out, const std::u32string& text) {
  WriteUtf16(out, text);
  out.U16(0);
}

// 0x0000 for none, 0xFFFF and the ordinal, or the zero-terminated name.
void NameOrOrdinalField(tv::ByteWriter& out, const NameOrOrdinal& v) {
  if (!v.present) {
    out.U16(0);
  } else if (v.isOrdinal) {
    out.U16(0xFFFF);
    out.U16(v.ordinal);
  } else {
    Text(out, v.text);
  }
}

// Writes what comes before the controls. The two layouts differ in more than the added fields: the
// extended one puts exStyle before style, the older one style first. A loader recognizes the
// extended layout by its first two words, 1 and 0xFFFF.
void DialogHeader(tv::ByteWriter& out, const Dialog& d) {
  if (d.extended) {
    out.U16(1);       // dlgVer
    out.U16(0xFFFF);  // signature
    out.U32(d.helpId);
    out.U32(d.exStyle);
    out.U32(d.style);
  } else {
    out.U32(d.style);
    out.U32(d.exStyle);
  }
  // Must equal the number of items DialogBytes writes after the header, since a loader reads that
  // many.
  out.U16(static_cast<uint16_t>(d.controls.size()));
  out.I16(d.x);
  out.I16(d.y);
  out.I16(d.cx);
  out.I16(d.cy);
  NameOrOrdinalField(out, d.menu);
  NameOrOrdinalField(out, d.windowClass);
  Text(out, d.caption);
  // Without a font the header ends after the caption. A loader looks for the font fields when
  // style has DS_SETFONT, and nothing here compares the two, so the caller must keep hasFont and
  // that bit in agreement.
  if (!d.hasFont) return;
  out.U16(d.pointSize);
  if (d.extended) {
    out.U16(d.weight);
    out.U8(d.italic);
    out.U8(d.charset);
  }
  Text(out, d.typeface);
}

void DialogItem(tv::ByteWriter& out, const DialogControl& c, bool extended) {
  if (extended) {
    out.U32(c.helpId);
    out.U32(c.exStyle);
    out.U32(c.style);
  } else {
    out.U32(c.style);
    out.U32(c.exStyle);
  }
  out.I16(c.x);
  out.I16(c.y);
  out.I16(c.cx);
  out.I16(c.cy);
  if (extended) {
    out.U32(c.id);
  } else {
    // The older layout has 16 bits for the id, so an IDC_STATIC of 0xFFFFFFFF is written as
    // 0xFFFF.
    out.U16(static_cast<uint16_t>(c.id));
  }
  NameOrOrdinalField(out, c.windowClass);
  NameOrOrdinalField(out, c.title);
  out.U16(0);  // no creation data
}

// Writes one level depth first, each popup followed directly by its children. A popup has no id
// field. Its popup flag must already be in item.type, because only the end flag is added here.
void MenuItems(tv::ByteWriter& out, const std::vector<MenuItem>& items) {
  constexpr uint16_t kEnd = 0x80;  // MF_END on the last item of a level
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    const auto flags = static_cast<uint16_t>(item.type | (i + 1 == items.size() ? kEnd : 0));
    out.U16(flags);
    if (!item.popup) out.U16(static_cast<uint16_t>(item.id));
    Text(out, item.text);
    if (item.popup) MenuItems(out, item.children);
  }
}

void MenuExItems(tv::ByteWriter& out, std::vector<uint8_t>& bytes, const std::vector<MenuItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    out.U32(item.type);
    out.U32(item.state);
    out.U32(item.id);
    // Bit 0x01 announces children and 0x80 ends the level, so a popup in last place gets 0x81.
    out.U16(static_cast<uint16_t>((item.popup ? 0x01 : 0) | (i + 1 == items.size() ? 0x80 : 0)));
    Text(out, item.text);
    // The fixed fields take 14 bytes. The text "Cut" adds 8 with its terminator, making 22, so 2
    // bytes of padding follow.
    Align4(out, bytes);
    if (item.popup) {
      out.U32(item.helpId);
      MenuExItems(out, bytes, item.children);
    }
  }
}

}  // namespace

std::vector<uint8_t> DialogBytes(const Dialog& dialog) {
  std::vector<uint8_t> bytes;
  tv::ByteWriter out(bytes);
  DialogHeader(out, dialog);
  for (const DialogControl& c : dialog.controls) {
    // Aligning before each item, rather than after it, leaves no padding behind the last one.
    Align4(out, bytes);
    DialogItem(out, c, dialog.extended);
  }
  return bytes;
}

std::vector<uint8_t> MenuBytes(const std::vector<MenuItem>& items) {
  std::vector<uint8_t> bytes;
  tv::ByteWriter out(bytes);
  out.U16(0);  // version
  out.U16(0);  // header size
  MenuItems(out, items);
  return bytes;
}

std::vector<uint8_t> MenuExBytes(const std::vector<MenuItem>& items) {
  std::vector<uint8_t> bytes;
  tv::ByteWriter out(bytes);
  out.U16(1);  // version
  out.U16(4);  // offset of the items from the end of this field
  out.U32(0);  // help id of the menu
  MenuExItems(out, bytes, items);
  return bytes;
}

// Each entry takes 8 bytes, and 0x80 marks the last one. An empty table gives no bytes.
std::vector<uint8_t> AcceleratorBytes(const std::vector<Accelerator>& table) {
  std::vector<uint8_t> bytes;
  tv::ByteWriter out(bytes);
  for (size_t i = 0; i < table.size(); ++i) {
    out.U16(static_cast<uint16_t>(table[i].flags | (i + 1 == table.size() ? 0x80 : 0)));
    out.U16(table[i].key);
    out.U16(table[i].id);
    out.U16(0);
  }
  return bytes;
}

// Cuts the strings into blocks of 16 consecutive ids: id 100 goes to block 100 / 16 + 1 = 7, slot
// 4. Blocks without strings are not made, and the maps give the rest in ascending order.
std::vector<Resource> StringBlocks(const std::map<uint32_t, std::pair<std::u32string, Location>>& strings) {
  std::map<uint32_t, std::array<const std::pair<std::u32string, Location>*, 16>> blocks;
  for (const auto& [id, entry] : strings) {
    blocks[id / 16 + 1][id % 16] = &entry;  // a new block starts with 16 null entries
  }
  std::vector<Resource> resources;
  for (const auto& [number, block] : blocks) {
    Resource r;
    r.type.id = 6;  // RT_STRING
    r.name.id = static_cast<uint16_t>(number);
    tv::ByteWriter out(r.bytes);
    for (const auto* entry : block) {
      if (entry == nullptr) {
        out.U16(0);
        continue;
      }
      if (r.where.file.empty()) r.where = entry->second;
      std::vector<uint8_t> units;
      tv::ByteWriter text(units);
      WriteUtf16(text, entry->first);
      // The length counts UTF-16 units, so a character above U+FFFF counts as two. It is stored in
      // 16 bits, and no terminator follows the text.
      if (units.size() / 2 > 0xFFFF) Fail(entry->second, "the string is too long");
      out.U16(static_cast<uint16_t>(units.size() / 2));
      out.Bytes(units.data(), units.size());
    }
    resources.push_back(std::move(r));
  }
  return resources;
}

}  // namespace rc
