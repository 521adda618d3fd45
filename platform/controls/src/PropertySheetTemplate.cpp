/*
 * Reads a page's dialog template into an owned copy, patches its style so that it can live inside
 * the sheet, and builds the sheet's own template from nothing. A page goes through ReadTemplate
 * first, because MakeChildPage relies on the `extended` flag it sets to find the style.
 * SheetTemplate's bytes stand alone, and TemplateBlock copies any such byte vector into global
 * memory.
 */
#include "PropertySheetTemplate.h"

#include "DialogTemplate.h"

#include "win32/ByteIO.h"
#include "win32/WinModule.h"
#include "win32/WinText.h"

#include <cstring>

namespace tv::sheet {
namespace {

// Offsets of the style in the two forms.
constexpr size_t kStyleStandard = 0, kStyleExtended = 12;

std::uint32_t StyleAt(const TemplateBytes& t) {
  ByteReader r(t.bytes.data(), t.bytes.size());
  r.Seek(t.extended ? kStyleExtended : kStyleStandard);
  return r.U32();
}

}  // namespace

std::optional<TemplateBytes> ReadTemplate(const void* data, size_t limit) {
  if (!data) return std::nullopt;
  const auto* p = static_cast<const std::uint8_t*>(data);
  auto read = tv::dlg::ReadDialogTemplate(std::span<const std::uint8_t>(p, limit));
  if (!read) return std::nullopt;
  TemplateBytes t;
  t.extended = read->extended;
  t.size = {read->cx, read->cy};
  t.caption = read->caption;
  // Copies just the length the parser measured, not all of `limit`, so the result no longer
  // depends on `data`.
  t.bytes.assign(p, p + read->length);
  return t;
}

void MakeChildPage(TemplateBytes& t) {
  std::uint32_t style = StyleAt(t);
  // DS_SETFONT is not in this mask: it says that font fields follow the header, so clearing it
  // would make the rest of the template misread.
  style &= ~static_cast<std::uint32_t>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE |
                                       WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME | DS_CENTER |
                                       DS_SYSMODAL | DS_CONTEXTHELP | WS_DISABLED);
  style |= WS_CHILD | DS_CONTROL | DS_3DLOOK;
  const size_t at = t.extended ? kStyleExtended : kStyleStandard;
  // Patches in place, low byte first, so every later offset stays valid: 0x40000444 is stored as
  // 44 04 00 40.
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
  // Point size and face name are here because the style has DS_SETFONT; without that flag they
  // must go too.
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
