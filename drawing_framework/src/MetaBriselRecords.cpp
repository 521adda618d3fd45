// The records of an enhanced metafile turned into engine objects and
// settings. Offsets are those of the published format: every record starts
// with its type (0) and size (4); the fields follow from offset 8.
#include "MetaBriselRecords.h"

#include <algorithm>
#include <limits>

#include "grafex/Grafex.h"
#include "plandor/BriselDoc.h"
#include "win32/WinModule.h"

namespace {

constexpr std::uint32_t kStockBit = ENHMETA_STOCK_OBJECT;
constexpr std::size_t kFaceChars = 31;
constexpr std::size_t kLogFontBytes = 92;  // LOGFONTW as the format stores it

// Engine settings.
using plandor::kDefaultAlignment;
using plandor::kWindowMap;
constexpr BYTE kDefaultFont = 19;
constexpr BYTE kBrushOrigin = 29;
constexpr BYTE kPolyFillMode = 30;
constexpr BYTE kMapMode = 31;
constexpr BYTE kViewportMap = 47;

bool FitsShort(const POINT& p) {
  constexpr LONG lo = std::numeric_limits<std::int16_t>::min(), hi = std::numeric_limits<std::int16_t>::max();
  return p.x >= lo && p.x <= hi && p.y >= lo && p.y <= hi;
}

}  // namespace

MetaRecordDecoder::MetaRecordDecoder(CMetaBrisel& converter, HMGU hMGU, HDC hDC,
                                     std::span<const std::uint8_t> record)
    : m_converter(converter), m_hMGU(hMGU), m_hDC(hDC), m_record(record), m_reader(record) {
  m_nType = m_reader.U32();
}

void MetaRecordDecoder::Decode() {
  switch (m_nType) {
    case EMR_HEADER: Header(); break;
    case EMR_POLYGON: Figure(SK_POLYGON, true); break;
    case EMR_POLYLINE:
    case EMR_POLYLINETO: Figure(SK_POLYLINE, true); break;
    case EMR_POLYPOLYLINE: Figures(SK_POLYLINE, true); break;
    case EMR_POLYPOLYGON: Figures(SK_POLYGON, true); break;
    case EMR_SETWINDOWEXTEX: Mapping(kWindowMap, m_converter.m_window, false, true); break;
    case EMR_SETWINDOWORGEX: Mapping(kWindowMap, m_converter.m_window, true, true); break;
    case EMR_SETVIEWPORTEXTEX: Mapping(kViewportMap, m_converter.m_viewport, false, false); break;
    case EMR_SETVIEWPORTORGEX: Mapping(kViewportMap, m_converter.m_viewport, true, false); break;
    case EMR_SETBRUSHORGEX: BrushOrigin(); break;
    case EMR_SETMAPMODE: MapMode(); break;
    case EMR_SETBKMODE: BkMode(); break;
    case EMR_SETPOLYFILLMODE: ControlByte(kPolyFillMode); break;
    case EMR_SETTEXTALIGN: TextAlign(); break;
    case EMR_SETTEXTCOLOR: TextColour(); break;
    case EMR_SETBKCOLOR: BkColour(); break;
    case EMR_MOVETOEX: MoveTo(); break;
    case EMR_SELECTOBJECT: SelectObject(); break;
    case EMR_CREATEPEN: CreatePen(); break;
    case EMR_CREATEBRUSHINDIRECT: CreateBrush(); break;
    case EMR_EXTCREATEFONTINDIRECTW: CreateFont(); break;
    case EMR_DELETEOBJECT: DeleteObject(); break;
    case EMR_ELLIPSE: Box(SK_ELLIPSE); break;
    case EMR_RECTANGLE: Box(SK_RECTANGLE); break;
    case EMR_ROUNDRECT: RoundRect(); break;
    case EMR_ARC: ArcLike(SK_ARC, false); break;
    case EMR_CHORD: ArcLike(SK_CHORD, false); break;
    case EMR_PIE: ArcLike(SK_PIE, false); break;
    case EMR_LINETO: LineTo(); break;
    case EMR_ARCTO: ArcLike(SK_ARC, true); break;
    case EMR_EXTTEXTOUTA: Text(false); break;
    case EMR_EXTTEXTOUTW: Text(true); break;
    case EMR_POLYGON16: Figure(SK_POLYGON, false); break;
    case EMR_POLYLINE16:
    case EMR_POLYLINETO16: Figure(SK_POLYLINE, false); break;
    case EMR_POLYPOLYLINE16: Figures(SK_POLYLINE, false); break;
    case EMR_POLYPOLYGON16: Figures(SK_POLYGON, false); break;
    default: break;  // Béziers, paths, regions, bitmaps, palettes ...: not drawing objects here
  }
}

// ---------------------------------------------------------------- fields

tv::ByteReader& MetaRecordDecoder::At(std::size_t offset, std::size_t need) {
  m_reader = tv::ByteReader(m_record);
  if (need > m_record.size()) m_reader.Seek(m_record.size() + 1);  // fails the reader
  else m_reader.Seek(offset);
  return m_reader;
}

POINT MetaRecordDecoder::ReadPoint() {
  const LONG x = m_reader.I32();
  return POINT{x, m_reader.I32()};
}

RECT MetaRecordDecoder::ReadRect() {
  RECT r;
  r.left = m_reader.I32();
  r.top = m_reader.I32();
  r.right = m_reader.I32();
  r.bottom = m_reader.I32();
  return r;
}

std::optional<std::vector<POINT>> MetaRecordDecoder::ReadPoints(std::uint64_t count, bool bWide) {
  const std::uint64_t bytes = count * (bWide ? 8u : 4u);
  if (!m_reader.ok() || count > m_reader.remaining() || bytes > m_reader.remaining()) return std::nullopt;
  std::vector<POINT> points(count);
  for (POINT& p : points) {
    if (bWide) {
      p = ReadPoint();
    } else {
      p.x = m_reader.I16();
      p.y = m_reader.I16();
    }
  }
  if (!m_reader.ok()) return std::nullopt;
  return points;
}

void MetaRecordDecoder::MapLater(std::vector<POINT>& points) {
  if (m_converter.m_bLaterMapping) m_converter.SetDataToFirstMap(m_hDC, int(points.size()), points.data());
}

// The engine takes 16-bit counts and coordinates: a larger figure is left
// out rather than cut.
bool MetaRecordDecoder::Create(BYTE nType, std::vector<POINT> points, char* pszText, BYTE nTextGiven) {
  MapLater(points);
  if (points.empty() || points.size() > 0xFFFF) return false;
  if (!std::all_of(points.begin(), points.end(), FitsShort)) return false;
  const WORD label =
      SK_CreateObject(m_hMGU, nType, WORD(points.size()), points.data(), pszText, nTextGiven, nullptr, 0);
  if (!label) return false;
  m_converter.m_bDrawn = TRUE;
  return true;
}

// ---------------------------------------------------------------- figures

// Bounds (8), count (24), points (28).
void MetaRecordDecoder::Figure(BYTE nType, bool bWide) {
  const std::uint32_t count = At(24, 28).U32();
  if (auto points = ReadPoints(count, bWide)) Create(nType, std::move(*points));
}

// Bounds (8), figures (24), points in all (28), the figures' counts (32),
// then the points.
void MetaRecordDecoder::Figures(BYTE nType, bool bWide) {
  tv::ByteReader& r = At(24, 32);
  const std::uint32_t figures = r.U32();
  const std::uint32_t total = r.U32();
  if (!r.ok() || std::uint64_t(figures) * 4 > r.remaining()) return;
  std::vector<std::uint32_t> counts(figures);
  std::uint64_t sum = 0;
  for (std::uint32_t& c : counts) sum += (c = r.U32());
  if (!r.ok() || sum != total) return;
  auto points = ReadPoints(total, bWide);
  if (!points) return;
  std::size_t at = 0;
  for (std::uint32_t c : counts) {
    Create(nType, std::vector<POINT>(points->begin() + at, points->begin() + at + c));
    at += c;
  }
}

// The box (8): its two corners.
void MetaRecordDecoder::Box(BYTE nType) {
  At(8, 24);
  const RECT box = ReadRect();
  if (m_reader.ok()) Create(nType, {POINT{box.left, box.top}, POINT{box.right, box.bottom}});
}

// The box (8) and the corner size (24) as a third point.
void MetaRecordDecoder::RoundRect() {
  At(8, 32);
  const RECT box = ReadRect();
  const POINT corner = ReadPoint();
  if (m_reader.ok()) Create(SK_ROUNDRECT, {POINT{box.left, box.top}, POINT{box.right, box.bottom}, corner});
}

// The box (8), start (24) and end (32). The middle point is found in y-up
// terms: a metafile whose y runs downward has its y negated around it.
void MetaRecordDecoder::ArcLike(BYTE nType, bool bMoves) {
  At(8, 40);
  RECT box = ReadRect();
  // The middle point is only found below, but the flip negates all three.
  POINT points[3]{};
  points[0] = ReadPoint();
  points[2] = ReadPoint();
  if (!m_reader.ok()) return;
  if (bMoves) m_converter.m_ptCurrent = points[2];
  // Every y is negated below: the one value without a negative is passed over.
  for (LONG v : {box.top, box.bottom, points[0].y, points[2].y})
    if (v == std::numeric_limits<LONG>::min()) return;
  const bool down = m_converter.YRunsDown();
  const auto flip = [&] {
    if (!down) return;
    box.top = -box.top, box.bottom = -box.bottom;
    for (POINT& p : points) p.y = -p.y;
  };
  flip();
  const bool found = CMetaBrisel::GetMiddlePoint(&box, points);
  flip();
  if (found) Create(nType, {points[0], points[1], points[2]});
}

void MetaRecordDecoder::LineTo() {
  At(8, 16);
  const POINT to = ReadPoint();
  if (!m_reader.ok()) return;
  Create(SK_LINE, {m_converter.m_ptCurrent, to});
  m_converter.m_ptCurrent = to;
}

// Bounds (8), graphics mode (24), scales (28, 32), then the text part:
// reference point (36), characters (44), offset of the string from the
// record's start (48), options (52), rectangle (56), offset of the spacing (72).
void MetaRecordDecoder::Text(bool bWide) {
  tv::ByteReader& r = At(36, 76);
  const POINT reference = ReadPoint();
  const std::uint32_t chars = r.U32();
  const std::uint32_t offString = r.U32();
  if (!r.ok()) return;
  const std::uint64_t bytes = std::uint64_t(chars) * (bWide ? 2 : 1);
  if (offString > m_record.size() || bytes > m_record.size() - offString) return;
  r.Seek(offString);
  std::string text;
  if (bWide) {
    std::u16string units(chars, u'\0');
    for (char16_t& u : units) u = r.U16();
    text = tv::Utf16ToAnsi(units);
  } else {
    const std::span<const std::uint8_t> view = r.View(chars);
    text.assign(view.begin(), view.end());
  }
  if (!r.ok()) return;
  text.push_back('\0');
  Create(SK_TEXT, {reference, reference}, text.data(), 1);
}

// ---------------------------------------------------------------- settings

// The background opaque, and the object table: the header's nHandles
// entries (56), index 0 standing for the metafile itself.
void MetaRecordDecoder::Header() {
  CBriselDoc::SetBkModeInMGU(m_hMGU, OPAQUE);
  if (m_converter.m_bTableSized) return;
  const std::uint16_t handles = At(56, 58).U16();
  if (!m_reader.ok()) return;
  m_converter.m_objects.clear();
  m_converter.m_objects.resize(handles);
  m_converter.m_bTableSized = true;
}

// One half (origin or extent) of the window or the viewport. Before the
// first object the drawing's mapping takes it; after it only the
// converter's copy changes (the objects keep the first mapping). A value
// the engine refuses (an extent of 0) is left out.
void MetaRecordDecoder::Mapping(BYTE nCode, tagORGEXT& last, bool bOrigin, bool bWindow) {
  At(8, 16);
  const POINT given = ReadPoint();
  if (!m_reader.ok()) return;
  const auto put = [&](tagORGEXT& to) {
    (bOrigin ? to.originX : to.extentX) = given.x;
    (bOrigin ? to.originY : to.extentY) = given.y;
  };
  if (m_converter.m_bDrawn) {
    put(last);
    m_converter.m_bLaterMapping = TRUE;
    return;
  }
  tagORGEXT value{};
  SK_GetMap(m_hMGU, nCode, nullptr, &value);
  put(value);
  // A window given an origin before any extent gets a y-up one.
  if (bOrigin && bWindow && value.extentX == 0 && value.extentY == 0) value.extentX = 1024, value.extentY = -1024;
  if (SK_SetMap(m_hMGU, nCode, &value)) last = value;
}

void MetaRecordDecoder::ControlByte(BYTE nCode) {
  const std::uint32_t value = At(8, 12).U32();
  if (!m_reader.ok()) return;
  BYTE b = BYTE(value);
  SK_SetControl(m_hMGU, nCode, &b);
}

void MetaRecordDecoder::MapMode() {
  const std::uint32_t mode = At(8, 12).U32();
  if (!m_reader.ok()) return;
  BYTE b = BYTE(mode);
  SK_SetControl(m_hMGU, kMapMode, &b);
  m_converter.m_nMapMode = int(mode);
}

// TRANSPARENT (1) and OPAQUE (2) only: another value has no engine form.
void MetaRecordDecoder::BkMode() {
  const std::uint32_t mode = At(8, 12).U32();
  if (m_reader.ok() && (mode == TRANSPARENT || mode == OPAQUE)) CBriselDoc::SetBkModeInMGU(m_hMGU, int(mode));
}

// Left, right and centre (on the top line); any other alignment, a
// baseline one included, changes nothing.
void MetaRecordDecoder::TextAlign() {
  const std::uint32_t align = At(8, 12).U32();
  if (!m_reader.ok()) return;
  WORD engine;
  switch (align) {
    case TA_LEFT: engine = 0; break;
    case TA_RIGHT: engine = 2; break;
    case TA_CENTER: engine = 1; break;
    default: return;
  }
  SK_SetDefault(m_hMGU, kDefaultAlignment, &engine);
}

void MetaRecordDecoder::TextColour() {
  const COLORREF colour = At(8, 12).U32();
  if (m_reader.ok()) CBriselDoc::SetColorFontInMGU(m_hMGU, colour);
}

void MetaRecordDecoder::BkColour() {
  const COLORREF colour = At(8, 12).U32();
  if (!m_reader.ok()) return;
  CBriselDoc::SetBkColorInMGU(m_hMGU, colour);
  CBriselDoc::SetBkColorFontInMGU(m_hMGU, colour);
}

void MetaRecordDecoder::BrushOrigin() {
  At(8, 16);
  POINT origin = ReadPoint();
  if (m_reader.ok()) SK_SetControl(m_hMGU, kBrushOrigin, &origin);
}

void MetaRecordDecoder::MoveTo() {
  At(8, 16);
  const POINT to = ReadPoint();
  if (m_reader.ok()) m_converter.m_ptCurrent = to;
}

// ---------------------------------------------------------------- objects

// An object index names an entry of the table the header sized; index 0
// (the metafile) and indexes beyond the table are passed over.
void MetaRecordDecoder::Store(DWORD nIndex, std::unique_ptr<CLogObject> object) {
  auto& table = m_converter.m_objects;
  if (nIndex == 0 || nIndex >= table.size()) return;
  table[nIndex] = std::move(object);
}

// Index (8), LOGPEN (12): style, width as a point, colour.
void MetaRecordDecoder::CreatePen() {
  tv::ByteReader& r = At(8, 28);
  const DWORD index = r.U32();
  LOGPEN pen{};
  pen.lopnStyle = r.U32();
  pen.lopnWidth = ReadPoint();
  pen.lopnColor = r.U32();
  if (r.ok()) Store(index, std::make_unique<CLogObject>(pen));
}

// Index (8), the format's 32-bit LOGBRUSH (12): style, colour, hatch.
void MetaRecordDecoder::CreateBrush() {
  tv::ByteReader& r = At(8, 24);
  const DWORD index = r.U32();
  LOGBRUSH brush{};
  brush.lbStyle = r.U32();
  brush.lbColor = r.U32();
  brush.lbHatch = r.U32();
  if (r.ok()) Store(index, std::make_unique<CLogObject>(brush));
}

// Index (8), LOGFONTW (12, 92 bytes); what follows it (the full names of
// the extended form) is not needed.
void MetaRecordDecoder::CreateFont() {
  tv::ByteReader& r = At(8, 12 + kLogFontBytes);
  const DWORD index = r.U32();
  LOGFONTW font{};
  font.lfHeight = r.I32();
  font.lfWidth = r.I32();
  font.lfEscapement = r.I32();
  font.lfOrientation = r.I32();
  font.lfWeight = r.I32();
  font.lfItalic = r.U8();
  font.lfUnderline = r.U8();
  font.lfStrikeOut = r.U8();
  font.lfCharSet = r.U8();
  font.lfOutPrecision = r.U8();
  font.lfClipPrecision = r.U8();
  font.lfQuality = r.U8();
  font.lfPitchAndFamily = r.U8();
  for (WORD& c : font.lfFaceName) c = r.U16();
  if (r.ok()) Store(index, std::make_unique<CLogObject>(font));
}

void MetaRecordDecoder::DeleteObject() {
  const DWORD index = At(8, 12).U32();
  if (m_reader.ok()) Store(index, nullptr);
}

void MetaRecordDecoder::SelectObject() {
  const DWORD index = At(8, 12).U32();
  if (!m_reader.ok()) return;
  if (index & kStockBit) {
    SelectStock(index & ~kStockBit);
    return;
  }
  const auto& table = m_converter.m_objects;
  if (index == 0 || index >= table.size() || !table[index]) return;
  const CLogObject& object = *table[index];
  switch (object.m_nKind) {
    case CLogObject::PEN: ApplyPen(*object.m_pPen); break;
    case CLogObject::BRUSH: ApplyBrush(*object.m_pBrush); break;
    case CLogObject::FONT: ApplyFont(*object.m_pFont); break;
    default: break;
  }
}

// The platform's stock object, told by its type (a pen and a brush
// description have the same size here); an index it does not know is
// passed over.
void MetaRecordDecoder::SelectStock(DWORD nIndex) {
  if (nIndex > DWORD(std::numeric_limits<int>::max())) return;
  HGDIOBJ stock = GetStockObject(int(nIndex));
  if (!stock) return;
  switch (GetObjectType(stock)) {
    case OBJ_PEN: {
      LOGPEN pen{};
      if (GetObject(stock, sizeof pen, &pen) == sizeof pen) ApplyPen(pen);
      break;
    }
    case OBJ_BRUSH: {
      LOGBRUSH brush{};
      if (GetObject(stock, sizeof brush, &brush) == sizeof brush) ApplyBrush(brush);
      break;
    }
    case OBJ_FONT: {
      LOGFONTA font{};
      if (GetObject(stock, sizeof font, &font) == sizeof font) SK_SetDefault(m_hMGU, kDefaultFont, &font);
      break;
    }
    default: break;
  }
}

void MetaRecordDecoder::ApplyPen(const LOGPEN& pen) {
  CBriselDoc::SetPenInMGU(m_hMGU, pen.lopnColor, BYTE(pen.lopnWidth.x), BYTE(pen.lopnStyle));
}

// Solid and hollow as they are; any other style takes the hatch.
void MetaRecordDecoder::ApplyBrush(const LOGBRUSH& brush) {
  const int kind = brush.lbStyle <= 1 ? int(brush.lbStyle) : 2;
  CBriselDoc::SetBrushInMGU(m_hMGU, brush.lbColor, kind, int(brush.lbHatch));
}

// The engine's font: the angle negated (the drawing's y runs up), normal or
// bold only, the face name in the ANSI code page.
void MetaRecordDecoder::ApplyFont(const LOGFONTW& font) {
  LOGFONTA engine{};
  engine.lfHeight = font.lfHeight;
  engine.lfWidth = font.lfWidth;
  engine.lfEscapement = LONG(std::clamp<std::int64_t>(-std::int64_t(font.lfEscapement), INT32_MIN + 1, INT32_MAX));
  engine.lfOrientation = engine.lfEscapement;
  engine.lfWeight = font.lfWeight <= FW_NORMAL ? FW_NORMAL : FW_BOLD;
  engine.lfItalic = font.lfItalic;
  engine.lfUnderline = font.lfUnderline;
  engine.lfStrikeOut = font.lfStrikeOut;
  engine.lfCharSet = DEFAULT_CHARSET;
  std::u16string face;
  for (WORD c : font.lfFaceName) {
    if (!c) break;
    face.push_back(char16_t(c));
  }
  const std::string name = tv::Utf16ToAnsi(face);
  std::copy_n(name.begin(), std::min(name.size(), kFaceChars), engine.lfFaceName);
  SK_SetDefault(m_hMGU, kDefaultFont, &engine);
}
