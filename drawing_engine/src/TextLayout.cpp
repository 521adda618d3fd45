// Text layout and the font-name table.
#include "TextLayout.h"

#include "Geometry.h"
#include "Window.h"

#include <cstdlib>
#include <cstring>

namespace grafex {

// Keeps font names in fixed slots of the container header and measures text with them. A text
// record stores a slot number and packed style flags; TextFont turns these into a LOGFONTA and
// FontIntoRecord does the reverse, adding the name through AddFontName. TextRectOnDC builds that
// font, measures the string and passes the result to AlignedBox for alignment and rotation.
std::string FontName(int index) {
  const std::size_t o = hdr::kFontTable + hdr::kFontEntry * static_cast<std::size_t>(index);
  std::string name;
  for (std::size_t j = 0; j + 1 < hdr::kFontEntry && Header().U8(o + j); ++j) name += static_cast<char>(Header().U8(o + j));
  return name;
}

namespace {
void SetFontName(int index, const std::string& name) {
  const std::size_t o = hdr::kFontTable + hdr::kFontEntry * static_cast<std::size_t>(index);
  // The slot is cleared first so that a shorter name leaves no rest of the old one, and its last
  // byte stays zero as the end mark.
  Header().Zero(o, hdr::kFontEntry);
  Header().Copy(o, name.data(), std::min(name.size(), hdr::kFontEntry - 1));
}

int FirstEmptyFont() {
  for (int i = 0; i < static_cast<int>(hdr::kFontCount); ++i)
    if (FontName(i).empty()) return i;
  return -1;
}
}  // namespace

int PurgeFontTable() {
  // Only slot 0 starts as used; the others start as false and are marked by the live text objects
  // below.
  bool used[hdr::kFontCount] = {true};
  ForEachEntry([&](WORD o) {
    const ObjectEntry e = ReadEntry(o);
    if (e.type != SK_TEXT || e.state == SK_STATE_DESTROYED) return;
    used[ReadTextRecord(ReadRecord(e.record).textRecord()).font % hdr::kFontCount] = true;
  });
  int emptied = 0;
  // Slots 0 to 4 are never emptied, whether used or not.
  for (int i = 5; i < static_cast<int>(hdr::kFontCount); ++i)
    if (!used[i] && !FontName(i).empty()) SetFontName(i, {}), emptied = 1;
  return emptied;
}

BYTE AddFontName(const std::string& name) {
  // The name is cut to the stored length before comparing, otherwise a long name would never match
  // its own slot.
  const std::string entry = name.substr(0, hdr::kFontEntry - 1);
  for (int i = 0; i < static_cast<int>(hdr::kFontCount); ++i)
    if (FontName(i) == entry) return static_cast<BYTE>(i);
  int free = FirstEmptyFont();
  // Unused names are dropped only when no slot is free. If that frees none, the text falls back to
  // slot 0.
  if (free < 0 && PurgeFontTable()) free = FirstEmptyFont();
  if (free < 0) return 0;
  SetFontName(free, entry);
  return static_cast<BYTE>(free);
}

LOGFONTA TextFont(const TextRecord& t) {
  LOGFONTA f{};
  f.lfHeight = t.height;
  f.lfEscapement = t.escapement;
  f.lfOrientation = t.orientation;
  f.lfWeight = (t.flags & 15) * 100;
  f.lfItalic = (t.flags >> 4) & 1;
  f.lfUnderline = (t.flags >> 5) & 1;
  f.lfStrikeOut = (t.flags >> 6) & 1;
  f.lfCharSet = 1;
  f.lfOutPrecision = 4;
  f.lfClipPrecision = 48;
  f.lfQuality = (t.flags >> 7) & 1;
  f.lfPitchAndFamily = t.pitchAndFamily;
  const std::string face = FontName(t.font % hdr::kFontCount);
  std::strncpy(f.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return f;
}

void FontIntoRecord(const LOGFONTA& f, TextRecord& t) {
  t.height = f.lfHeight;
  t.escapement = f.lfEscapement;
  t.orientation = f.lfOrientation;
  // The high byte holds the alignment and background bits, which a LOGFONTA does not carry, so
  // they are kept.
  WORD flags = static_cast<WORD>(t.flags & 0xFF00);
  // Weights are kept in whole hundreds: 650 is stored as 6 and comes back from TextFont as 600.
  flags |= (f.lfWeight / 100) % 16;
  flags |= (f.lfItalic & 1) << 4 | (f.lfUnderline & 1) << 5 | (f.lfStrikeOut & 1) << 6;
  flags |= (f.lfQuality != 0) << 7;
  t.flags = flags;
  // The extra byte ends the name even when lfFaceName is filled to its last character.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, f.lfFaceName, LF_FACESIZE);
  t.font = AddFontName(face);
  t.pitchAndFamily = f.lfPitchAndFamily;
}

RECT AlignedBox(const RECT& measured, int alignment, POINT anchor, LONG escapement) {
  const LONG w = std::labs(measured.right - measured.left), h = std::labs(measured.top - measured.bottom);
  RECT box = measured;
  // Alignment 1 centres and 2 sets the right edge on the anchor side. A box from 100 to 160
  // becomes 70 to 130, or 40 to 100.
  if (alignment == 1) box.left -= w / 2;
  if (alignment == 2) box.left -= w;
  box.right = box.left + w;
  box.bottom = box.top - h;
  // Escapement is in tenths of a degree, so 900 turns the box by -90 degrees.
  RotateRectBounds(-(escapement / 10), anchor, box);
  return box;
}

TextBox TextRectOnDC(HDC dc, const std::string& text, const TextRecord& t, POINT anchor) {
  const LOGFONTA lf = TextFont(t);
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  TextBox result;
  RECT r{anchor.x, anchor.y, anchor.x, anchor.y};
  // DT_CALCRECT only measures, and DT_NOPREFIX keeps "&" as an ordinary character that counts
  // towards the width.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX);
  result.measured = r;
  result.box = AlignedBox(r, (t.flags >> 8) & 3, anchor, t.escapement);
  if (old) SelectObject(dc, old);
  if (font) DeleteObject(font);
  return result;
}

TextBox TextRectOnWindow(HWND window, const std::string& text, const TextRecord& t, POINT anchor) {
  HDC dc = AcquireDC(window);
  if (!dc) Raise(SK_ERR_ALLOC);
  // The mapping is set before measuring so that the box comes out in the container's units.
  ApplyContainerMapping(dc);
  const TextBox box = TextRectOnDC(dc, text, t, anchor);
  ReleaseAcquiredDC(window, dc);
  return box;
}

std::size_t LineFeedsAfterFirst(const std::string& text) {
  std::size_t n = 0;
  // Counting starts at the second character, so "\na\nb" gives 1.
  for (std::size_t i = 1; i < text.size(); ++i) n += text[i] == '\n';
  return n;
}

}  // namespace grafex
