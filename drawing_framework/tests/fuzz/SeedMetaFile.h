#pragma once
// Enhanced metafiles for the converter's tests, its fuzz seeds, the helper
// program that puts one on the clipboard and the benchmark: one recorded
// through our own GDI (shapes, arcs, figures, texts, pens, brushes, fonts,
// mapping and a bitmap), and a byte writer for the records our recorder
// does not write (16-bit points, EXTTEXTOUTA, damaged records).
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "win32/ByteIO.h"

namespace metaseed {

// A metafile written record by record: the header (with the object table's
// size), the records, EMR_EOF.
class EmfBytes {
 public:
  explicit EmfBytes(std::uint16_t handles = 8) : m_handles(handles) {}

  // A record of 32-bit fields.
  EmfBytes& Fields(DWORD type, std::initializer_list<std::int32_t> fields) {
    std::vector<std::uint8_t> body;
    tv::ByteWriter out(body);
    for (std::int32_t v : fields) out.I32(v);
    return Body(type, body);
  }
  // A record of any body, padded to four bytes.
  EmfBytes& Body(DWORD type, std::vector<std::uint8_t> body) {
    while (body.size() % 4) body.push_back(0);
    tv::ByteWriter out(m_records);
    out.U32(type);
    out.U32(std::uint32_t(body.size() + 8));
    out.Bytes(body.data(), body.size());
    ++m_count;
    return *this;
  }
  // EMR_POLYGON and its kin: bounds, count, 32-bit or (wide false) 16-bit points.
  EmfBytes& Poly(DWORD type, const std::vector<POINT>& points, bool wide = true,
                 std::uint32_t count = 0xFFFFFFFF) {
    std::vector<std::uint8_t> body;
    tv::ByteWriter out(body);
    out.Zeros(16);
    out.U32(count == 0xFFFFFFFF ? std::uint32_t(points.size()) : count);
    PutPoints(out, points, wide);
    return Body(type, body);
  }
  // EMR_POLYPOLYGON and its kin; `total` overrides the point count.
  EmfBytes& PolyPoly(DWORD type, const std::vector<std::uint32_t>& counts, const std::vector<POINT>& points,
                     bool wide = true, std::uint32_t total = 0xFFFFFFFF) {
    std::vector<std::uint8_t> body;
    tv::ByteWriter out(body);
    out.Zeros(16);
    out.U32(std::uint32_t(counts.size()));
    out.U32(total == 0xFFFFFFFF ? std::uint32_t(points.size()) : total);
    for (std::uint32_t c : counts) out.U32(c);
    PutPoints(out, points, wide);
    return Body(type, body);
  }
  // EMR_EXTTEXTOUTA (bytes) or EMR_EXTTEXTOUTW (UTF-16 units); `offString`
  // and `chars` override the true ones.
  EmfBytes& Text(bool wide, POINT at, const std::u16string& text, std::uint32_t offString = 0,
                 std::uint32_t chars = 0xFFFFFFFF) {
    std::vector<std::uint8_t> body;
    tv::ByteWriter out(body);
    out.I32(at.x), out.I32(at.y), out.I32(at.x), out.I32(at.y);
    out.U32(GM_COMPATIBLE);
    out.F32(1.0f), out.F32(1.0f);
    out.I32(at.x), out.I32(at.y);
    out.U32(chars == 0xFFFFFFFF ? std::uint32_t(text.size()) : chars);
    out.U32(offString ? offString : 76);
    out.U32(0);
    out.I32(0), out.I32(0), out.I32(-1), out.I32(-1);
    out.U32(0);
    for (char16_t c : text) wide ? out.U16(c) : out.U8(std::uint8_t(c));
    return Body(wide ? EMR_EXTTEXTOUTW : EMR_EXTTEXTOUTA, body);
  }
  // EMR_EXTCREATEFONTINDIRECTW with its 92-byte LOGFONTW (`cut` bytes fewer).
  EmfBytes& Font(std::uint32_t index, std::int32_t height, std::int32_t escapement, std::int32_t weight,
                 const std::u16string& face, std::size_t cut = 0) {
    std::vector<std::uint8_t> body;
    tv::ByteWriter out(body);
    out.U32(index);
    out.I32(height), out.I32(0), out.I32(escapement), out.I32(escapement), out.I32(weight);
    out.U8(1), out.U8(0), out.U8(0), out.U8(0), out.U32(0);
    for (std::size_t i = 0; i < 32; ++i) out.U16(i < face.size() ? face[i] : 0);
    body.resize(body.size() - cut);
    return Body(EMR_EXTCREATEFONTINDIRECTW, body);
  }

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> bytes;
    tv::ByteWriter out(bytes);
    out.U32(EMR_HEADER), out.U32(88);
    out.I32(0), out.I32(0), out.I32(100), out.I32(100);
    out.I32(0), out.I32(0), out.I32(2646), out.I32(2646);
    out.U32(ENHMETA_SIGNATURE), out.U32(0x10000);
    out.U32(std::uint32_t(88 + m_records.size() + 20)), out.U32(m_count + 2);
    out.U16(m_handles), out.U16(0);
    out.U32(0), out.U32(0), out.U32(0);
    out.I32(1024), out.I32(768), out.I32(270), out.I32(203);
    out.Bytes(m_records.data(), m_records.size());
    out.U32(EMR_EOF), out.U32(20), out.U32(0), out.U32(16), out.U32(20);
    return bytes;
  }
  HENHMETAFILE Make() const {
    const std::vector<std::uint8_t> bytes = Bytes();
    return SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
  }

 private:
  static void PutPoints(tv::ByteWriter& out, const std::vector<POINT>& points, bool wide) {
    for (const POINT& p : points) {
      if (wide) out.I32(p.x), out.I32(p.y);
      else out.I16(std::int16_t(p.x)), out.I16(std::int16_t(p.y));
    }
  }

  std::uint16_t m_handles;
  std::vector<std::uint8_t> m_records;
  std::uint32_t m_count = 0;
};

// The picture every converted record our recorder writes comes from, in
// logical units of the given map mode: a dashed red pen 3 wide, a hatched
// blue brush, a bold font, then shapes, circular arcs (their ends on the
// circle), figures, a line, two texts and a 4 x 4 bitmap. In MM_TEXT y runs
// down from (0, 0); in the metric modes up, so the same numbers draw the
// picture upside down there.
inline void DrawEveryRecord(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 128, 0));
  SetBkColor(dc, RGB(255, 255, 0));
  SetPolyFillMode(dc, WINDING);
  SetBrushOrgEx(dc, 2, 3, nullptr);
  HPEN pen = CreatePen(PS_DASH, 3, RGB(255, 0, 0));
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  HFONT font = CreateFont(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush), oldFont = SelectObject(dc, font);
  Rectangle(dc, 20, 20, 220, 120);
  Ellipse(dc, 240, 20, 440, 120);
  RoundRect(dc, 460, 20, 660, 120, 40, 30);
  // Circles of radius 100 about (120, 260), (340, 260), (560, 260).
  Arc(dc, 20, 160, 220, 360, 220, 260, 120, 160);
  Chord(dc, 240, 160, 440, 360, 440, 260, 340, 360);
  Pie(dc, 460, 160, 660, 360, 660, 260, 560, 160);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  const POINT triangle[] = {{20, 400}, {120, 500}, {20, 500}};
  Polygon(dc, triangle, 3);
  const POINT zigzag[] = {{140, 400}, {180, 500}, {220, 400}, {260, 500}};
  Polyline(dc, zigzag, 4);
  const POINT two[] = {{300, 400}, {360, 400}, {330, 450}, {380, 400}, {440, 400}, {410, 450}};
  const INT counts[] = {3, 3};
  PolyPolygon(dc, two, counts, 2);
  const POINT pair[] = {{20, 600}, {120, 640}, {140, 600}, {240, 640}};
  const DWORD pairCounts[] = {2, 2};
  PolyPolyline(dc, pair, pairCounts, 2);
  MoveToEx(dc, 460, 400, nullptr);
  LineTo(dc, 660, 500);
  SetTextAlign(dc, TA_LEFT);
  TextOut(dc, 20, 540, "Tavle 1", 7);
  SetTextAlign(dc, TA_CENTER);
  TextOut(dc, 340, 540, "Kurs \xE5", 6);
  SelectObject(dc, oldPen), SelectObject(dc, oldBrush), SelectObject(dc, oldFont);
  DeleteObject(pen), DeleteObject(brush), DeleteObject(font);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  PatBlt(memory, 0, 0, 4, 4, BLACKNESS);
  BitBlt(dc, 600, 540, 4, 4, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// The picture recorded in a memory metafile under `mapMode`.
inline HENHMETAFILE RecordEveryRecord(int mapMode) {
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  if (!dc) return nullptr;
  SetMapMode(dc, mapMode);
  DrawEveryRecord(dc);
  return CloseEnhMetaFile(dc);
}

inline std::vector<std::uint8_t> BitsOf(HENHMETAFILE metafile) {
  std::vector<std::uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, UINT(bytes.size()), bytes.data());
  return bytes;
}

}  // namespace metaseed
