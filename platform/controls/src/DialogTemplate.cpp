// Dialog templates as the resource compiler writes them: little-endian,
// UTF-16 texts, each item on a DWORD boundary from the template's start.
#include "DialogTemplate.h"

#include "win32/ByteIO.h"

namespace tv::dlg {
namespace {

// Turns the raw bytes of a dialog template into a DialogTemplate value. One ByteReader runs from
// start to end: ReadHeader settles the form and the item count, then each item is aligned and read
// by ReadItem. The order of the reads is the layout itself, so none of them can be moved. Input
// that ends early comes back from the helpers as false or nullopt, and the caller then gets no
// template rather than a partial one.
constexpr WORD kExtendedSignature = 0xFFFF;

// A zero-terminated UTF-16 text; nothing when the terminator is missing.
std::optional<std::string> ReadText(ByteReader& in) {
  std::u16string text;
  for (;;) {
    if (in.remaining() < 2) return std::nullopt;
    const char16_t unit = in.U16();
    if (!unit) break;
    text += unit;
  }
  return Utf16ToAnsi(text);
}

std::optional<NameOrOrdinal> ReadNameOrOrdinal(ByteReader& in) {
  NameOrOrdinal v;
  if (in.remaining() < 2) return std::nullopt;
  const WORD first = in.U16();
  // A zero word is a successful read of an absent field, so present stays false; nullopt is kept
  // for input that ends early.
  if (first == 0) return v;
  v.present = true;
  if (first == 0xFFFF) {
    if (in.remaining() < 2) return std::nullopt;
    v.isOrdinal = true;
    v.ordinal = in.U16();
    return v;
  }
  // The first unit was the start of a name.
  if (!in.Seek(in.position() - 2)) return std::nullopt;
  auto text = ReadText(in);
  if (!text) return std::nullopt;
  v.text = *text;
  return v;
}

bool AlignToDword(ByteReader& in) {
  // Rounds up to a multiple of four: position 18 gives 21 & ~3 = 20, while 20 stays 20.
  const size_t aligned = (in.position() + 3) & ~size_t{3};
  return in.Seek(aligned);
}

bool ReadHeader(ByteReader& in, DialogTemplate& t, WORD& count) {
  if (in.remaining() < 4) return false;
  const WORD version = in.U16();
  const WORD signature = in.U16();
  t.extended = version == 1 && signature == kExtendedSignature;
  if (t.extended) {
    if (in.remaining() < 12) return false;
    t.helpId = in.U32();
    t.exStyle = in.U32();
    t.style = in.U32();
  } else {
    // In the standard form the four bytes just read belong to the style, so reading starts over at
    // 0.
    if (!in.Seek(0) || in.remaining() < 8) return false;
    t.style = in.U32();
    t.exStyle = in.U32();
  }
  if (in.remaining() < 10) return false;
  count = in.U16();
  t.x = in.I16();
  t.y = in.I16();
  t.cx = in.I16();
  t.cy = in.I16();
  auto menu = ReadNameOrOrdinal(in);
  if (!menu) return false;
  auto windowClass = ReadNameOrOrdinal(in);
  if (!windowClass) return false;
  auto caption = ReadText(in);
  if (!caption) return false;
  t.menu = *menu;
  t.windowClass = *windowClass;
  t.caption = *caption;
  if (!(t.style & DS_SETFONT)) return true;
  t.hasFont = true;
  // The extended form has two words and two bytes here, 6 in all; the standard form has the point
  // size alone.
  if (in.remaining() < (t.extended ? 6u : 2u)) return false;
  t.pointSize = in.U16();
  if (t.extended) {
    t.weight = in.U16();
    t.italic = in.U8();
    t.charset = in.U8();
  }
  auto face = ReadText(in);
  if (!face) return false;
  t.typeface = *face;
  return true;
}

bool ReadCreationData(ByteReader& in, bool extended, ItemTemplate& item) {
  if (in.remaining() < 2) return false;
  const WORD size = in.U16();
  if (!size) return true;
  if (extended) {
    if (in.remaining() < size) return false;
    item.creationData = in.Bytes(size);
    return true;
  }
  // The standard form counts its size word in the size.
  if (size < 2 || in.remaining() < size - 2u) return false;
  // Puts the size word back in front, low byte first: a size of 6 gives 06 00 and then four data
  // bytes.
  item.creationData = {static_cast<uint8_t>(size & 0xFF), static_cast<uint8_t>(size >> 8)};
  const std::vector<uint8_t> rest = in.Bytes(size - 2u);
  item.creationData.insert(item.creationData.end(), rest.begin(), rest.end());
  return true;
}

std::optional<ItemTemplate> ReadItem(ByteReader& in, bool extended) {
  ItemTemplate item;
  // Extended: three DWORDs, four shorts and a DWORD id make 24. Standard: two DWORDs, four shorts
  // and a WORD id make 18.
  if (in.remaining() < (extended ? 24u : 18u)) return std::nullopt;
  if (extended) {
    item.helpId = in.U32();
    item.exStyle = in.U32();
    item.style = in.U32();
  } else {
    item.style = in.U32();
    item.exStyle = in.U32();
  }
  item.x = in.I16();
  item.y = in.I16();
  item.cx = in.I16();
  item.cy = in.I16();
  item.id = extended ? in.U32() : in.U16();
  auto windowClass = ReadNameOrOrdinal(in);
  // An item must name a class, but its title may be absent.
  if (!windowClass || !windowClass->present) return std::nullopt;
  auto title = ReadNameOrOrdinal(in);
  if (!title) return std::nullopt;
  item.windowClass = *windowClass;
  item.title = *title;
  if (!ReadCreationData(in, extended, item)) return std::nullopt;
  return item;
}

}  // namespace

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  DialogTemplate t;
  WORD count = 0;
  if (!ReadHeader(in, t, count) || !in.ok()) return std::nullopt;
  for (WORD i = 0; i < count; ++i) {
    // Aligning before an item, not after it, keeps padding behind the last item out of t.length.
    if (!AlignToDword(in)) return std::nullopt;
    auto item = ReadItem(in, t.extended);
    if (!item || !in.ok()) return std::nullopt;
    t.items.push_back(std::move(*item));
  }
  t.length = in.position();
  return t;
}

std::string ItemClassName(const NameOrOrdinal& windowClass) {
  if (!windowClass.isOrdinal) return windowClass.text;
  switch (windowClass.ordinal) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    default: return "#" + std::to_string(windowClass.ordinal);
  }
}

}  // namespace tv::dlg
