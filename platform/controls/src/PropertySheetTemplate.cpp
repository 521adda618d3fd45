#include "PropertySheetTemplate.h"

#include "win32/ByteIO.h"
#include "win32/WinModule.h"
#include "win32/WinText.h"

#include <cstring>

namespace tv::sheet {
namespace {

// Offsets of the style and of cx in the two forms.
constexpr size_t kStyleStandard = 0, kStyleExtended = 12;
constexpr size_t kSizeStandard = 14, kSizeExtended = 22;

// Skips a menu, class or title field: empty, an ordinal, or a string.
bool SkipNameOrOrdinal(ByteReader& r) {
  const std::uint16_t first = r.U16();
  if (first == 0xFFFF) {
    r.U16();
  } else {
    for (std::uint16_t c = first; c != 0 && r.ok();) c = r.U16();
  }
  return r.ok();
}

void SkipString(ByteReader& r) {
  for (std::uint16_t c = r.U16(); c != 0 && r.ok();) c = r.U16();
}

void Align4(ByteReader& r) {
  while (r.ok() && r.position() % 4) r.U8();
}

std::uint32_t StyleAt(const TemplateBytes& t) {
  ByteReader r(t.bytes.data(), t.bytes.size());
  r.Seek(t.extended ? kStyleExtended : kStyleStandard);
  return r.U32();
}

}  // namespace

std::optional<TemplateBytes> ReadTemplate(const void* data, size_t limit) {
  if (!data) return std::nullopt;
  ByteReader r(data, limit);
  TemplateBytes t;
  r.U16();
  t.extended = r.U16() == 0xFFFF;
  r.Seek(0);
  std::uint32_t style = 0;
  std::uint16_t count = 0;
  if (t.extended) {
    r.Skip(8);  // version, signature, help id
    r.U32();    // extended style
    style = r.U32();
  } else {
    style = r.U32();
    r.U32();
  }
  count = r.U16();
  r.Skip(8);  // x, y, cx, cy
  if (!SkipNameOrOrdinal(r) || !SkipNameOrOrdinal(r)) return std::nullopt;
  SkipString(r);  // title
  if (style & DS_SETFONT) {
    r.U16();                      // point size
    if (t.extended) r.Skip(4);    // weight, italic, character set
    SkipString(r);
  }
  for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
    Align4(r);
    r.Skip(t.extended ? 24 : 18);  // ids, styles and the rectangle
    SkipNameOrOrdinal(r);           // class
    SkipNameOrOrdinal(r);           // title
    r.Skip(r.U16());                // creation data
  }
  if (!r.ok()) return std::nullopt;
  const auto* p = static_cast<const std::uint8_t*>(data);
  t.bytes.assign(p, p + r.position());
  return t;
}

bool TemplateSize(const TemplateBytes& t, SIZE* size) {
  ByteReader r(t.bytes.data(), t.bytes.size());
  r.Seek(t.extended ? kSizeExtended : kSizeStandard);
  size->cx = r.I16();
  size->cy = r.I16();
  return r.ok();
}

std::string TemplateCaption(const TemplateBytes& t) {
  ByteReader r(t.bytes.data(), t.bytes.size());
  r.Seek(t.extended ? 26 : 18);
  if (!SkipNameOrOrdinal(r) || !SkipNameOrOrdinal(r)) return {};
  std::u16string title;
  for (std::uint16_t c = r.U16(); c != 0 && r.ok(); c = r.U16()) title.push_back(static_cast<char16_t>(c));
  return tv::Utf16ToAnsi(title);
}

void MakeChildPage(TemplateBytes& t) {
  std::uint32_t style = StyleAt(t);
  style &= ~static_cast<std::uint32_t>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE |
                                       WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME | DS_CENTER |
                                       DS_SYSMODAL | DS_CONTEXTHELP | WS_DISABLED);
  style |= WS_CHILD | DS_CONTROL | DS_3DLOOK;
  const size_t at = t.extended ? kStyleExtended : kStyleStandard;
  for (int i = 0; i < 4; ++i) t.bytes[at + i] = static_cast<std::uint8_t>(style >> (8 * i));
}

std::vector<std::uint8_t> SheetTemplate(const std::string& caption, bool visible) {
  std::vector<std::uint8_t> out;
  ByteWriter w(out);
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT | WS_CLIPCHILDREN;
  if (visible) style |= WS_VISIBLE;
  w.U32(style);
  w.U32(WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME);
  w.U16(0);  // no controls: the sheet makes its own
  w.I16(0);
  w.I16(0);
  w.I16(100);
  w.I16(60);
  w.U16(0);  // menu
  w.U16(0);  // class
  for (char c : caption) w.U16(static_cast<std::uint16_t>(tv::AnsiToUnicode(c)));
  w.U16(0);
  w.U16(8);
  for (char c : std::string("MS Sans Serif")) w.U16(static_cast<std::uint8_t>(c));
  w.U16(0);
  return out;
}

HGLOBAL TemplateBlock(const std::vector<std::uint8_t>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

}  // namespace tv::sheet
