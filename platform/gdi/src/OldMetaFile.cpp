// The old (16-bit) metafile form, converted to an enhanced metafile by
// playing its records into a recording context. Every record's size is
// checked against the bytes before its parameters are read.
#include "DeviceContext.h"
#include "gdi/WinMetaFile.h"
#include "win32/ByteIO.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace tv::gdi;

namespace {

// Objects take the lowest free slot of the table, as the old form numbers them.
class ObjectSlots {
 public:
  // Borrows the DC and never deletes it, but owns the created handles in its table, which the
  // destructor frees.
  explicit ObjectSlots(HDC dc) : dc_(dc) {}
  ~ObjectSlots() {
    for (HGDIOBJ h : slots_)
      if (h && !stock(h)) DeleteObject(h);
  }
  // Later records name an object only by its slot number, so the reuse order matters: with slots 0
  // to 2 filled and 1 deleted, the next object goes into 1, not 3.
  void Add(HGDIOBJ object) {
    auto it = std::find(slots_.begin(), slots_.end(), nullptr);
    if (it == slots_.end()) {
      slots_.push_back(object);
    } else {
      *it = object;
    }
  }
  void Select(size_t index) {
    if (index < slots_.size() && slots_[index]) SelectObject(dc_, slots_[index]);
  }
  // The slot is cleared but not erased, so the indexes of the other objects stay put.
  void Delete(size_t index) {
    if (index >= slots_.size() || !slots_[index]) return;
    // A selected object is replaced by a stock one before it goes.
    HGDIOBJ h = slots_[index];
    const DWORD type = GetObjectType(h);
    if (GetCurrentObject(dc_, type) == h)
      SelectObject(dc_, GetStockObject(type == OBJ_PEN ? BLACK_PEN : type == OBJ_BRUSH ? WHITE_BRUSH : SYSTEM_FONT));
    if (!stock(h)) DeleteObject(h);
    slots_[index] = nullptr;
  }

 private:
  // These two are the only stock handles PlayOldRecord puts in the table; they belong to the
  // system, so neither deletion path passes them to DeleteObject.
  static bool stock(HGDIOBJ h) {
    for (int i : {NULL_PEN, NULL_BRUSH})
      if (GetStockObject(i) == h) return true;
    return false;
  }
  HDC dc_;
  std::vector<HGDIOBJ> slots_;
};

// Each point takes four bytes, x before y. A negative count or one larger than the bytes left
// gives an empty vector, so callers compare the size with the count they asked for.
std::vector<POINT> Points(tv::ByteReader& in, int count) {
  std::vector<POINT> pts;
  if (count < 0 || size_t(count) * 4 > in.remaining()) return pts;
  for (int i = 0; i < count; ++i) {
    const int x = in.I16(), y = in.I16();
    pts.push_back(POINT{x, y});
  }
  return pts;
}

void PlayOldRecord(HDC dc, ObjectSlots& objects, WORD function, tv::ByteReader& in) {
  // Each call consumes the next signed 16-bit field, so the order of calls must match the order of
  // fields in the record.
  auto S = [&] { return int(in.I16()); };
  switch (function) {
    case 0x001E: SaveDC(dc); break;
    case 0x0127: RestoreDC(dc, S()); break;
    case 0x0103: SetMapMode(dc, S()); break;
    case 0x0102: SetBkMode(dc, S()); break;
    case 0x0201: SetBkColor(dc, in.U32()); break;
    case 0x0209: SetTextColor(dc, in.U32()); break;
    case 0x0104: SetROP2(dc, S()); break;
    case 0x0106: SetPolyFillMode(dc, S()); break;
    case 0x012E: SetTextAlign(dc, in.U16()); break;
    // Parameters are stored last argument first. They go into locals because C++ does not fix the
    // order in which function arguments are evaluated.
    case 0x020B: { const int y = S(), x = S(); SetWindowOrgEx(dc, x, y, nullptr); break; }
    case 0x020C: { const int y = S(), x = S(); SetWindowExtEx(dc, x, y, nullptr); break; }
    case 0x020D: { const int y = S(), x = S(); SetViewportOrgEx(dc, x, y, nullptr); break; }
    case 0x020E: { const int y = S(), x = S(); SetViewportExtEx(dc, x, y, nullptr); break; }
    case 0x0214: { const int y = S(), x = S(); MoveToEx(dc, x, y, nullptr); break; }
    case 0x0213: { const int y = S(), x = S(); LineTo(dc, x, y); break; }
    case 0x041F: { const COLORREF c = in.U32(); const int y = S(), x = S(); SetPixel(dc, x, y, c); break; }
    case 0x041B: case 0x0418: case 0x0416: case 0x0415: {
      // Fields 50, 40, 20, 10 become Rectangle(dc, 10, 20, 40, 50).
      const int b = S(), r = S(), t = S(), l = S();
      if (!in.ok()) break;
      if (function == 0x041B) Rectangle(dc, l, t, r, b);
      else if (function == 0x0418) Ellipse(dc, l, t, r, b);
      else if (function == 0x0416) IntersectClipRect(dc, l, t, r, b);
      else ExcludeClipRect(dc, l, t, r, b);
      break;
    }
    case 0x061C: {
      const int h = S(), w = S(), b = S(), r = S(), t = S(), l = S();
      if (in.ok()) RoundRect(dc, l, t, r, b, w, h);
      break;
    }
    case 0x0817: case 0x081A: case 0x0830: {
      // The end point of the arc comes before its start point, and the bounding box follows both.
      const int ye = S(), xe = S(), ys = S(), xs = S(), b = S(), r = S(), t = S(), l = S();
      if (!in.ok()) break;
      if (function == 0x0817) Arc(dc, l, t, r, b, xs, ys, xe, ye);
      else if (function == 0x081A) Pie(dc, l, t, r, b, xs, ys, xe, ye);
      else Chord(dc, l, t, r, b, xs, ys, xe, ye);
      break;
    }
    case 0x0324: case 0x0325: {
      const int n = S();
      const auto pts = Points(in, n);
      if (int(pts.size()) != n || n < 2) break;
      if (function == 0x0324) Polygon(dc, pts.data(), n);
      else Polyline(dc, pts.data(), n);
      break;
    }
    case 0x0538: {
      const int polys = S();
      // Each polygon has a two-byte count, so this bounds the loop below before anything is read.
      if (polys <= 0 || size_t(polys) * 2 > in.remaining()) break;
      std::vector<INT> counts;
      int total = 0;
      // All the counts precede the points, which then form one run shared by all the polygons.
      // Counts 3 and 4 call for 7 points, or 28 bytes.
      for (int i = 0; i < polys; ++i) total += counts.emplace_back(S());
      const auto pts = Points(in, total);
      if (int(pts.size()) == total) PolyPolygon(dc, pts.data(), counts.data(), polys);
      break;
    }
    case 0x0521: {
      const int n = S();
      if (n < 0 || size_t(n) > in.remaining()) break;
      std::string text(reinterpret_cast<const char*>(in.View(size_t(n)).data()), size_t(n));
      // The string is padded to a whole word, and y and x follow it: a 5-byte text occupies 6
      // bytes.
      if (n % 2) in.Skip(1);
      const int y = S(), x = S();
      if (in.ok()) TextOut(dc, x, y, text.data(), n);
      break;
    }
    case 0x0A32: {
      const int y = S(), x = S(), n = S();
      const UINT options = in.U16();
      RECT r{0, 0, 0, 0};
      // The rectangle is present only when one of these flags is set; otherwise the text follows
      // the options directly. Braced initialisers are evaluated left to right, so the reads keep
      // field order.
      if (options & (ETO_OPAQUE | ETO_CLIPPED)) r = RECT{S(), S(), S(), S()};
      if (n < 0 || size_t(n) > in.remaining()) break;
      std::string text(reinterpret_cast<const char*>(in.View(size_t(n)).data()), size_t(n));
      if (in.ok())
        ExtTextOut(dc, x, y, options & (ETO_OPAQUE | ETO_CLIPPED), (options & (ETO_OPAQUE | ETO_CLIPPED)) ? &r : nullptr,
                   text.data(), UINT(n), nullptr);
      break;
    }
    case 0x02FA: {
      const int style = in.U16(), width = S();
      // The width is stored as a point, and its y half is unused but must be consumed to reach the
      // colour.
      S();
      const COLORREF color = in.U32();
      // A short record still fills a slot, so that later objects keep the numbers the file
      // expects.
      objects.Add(in.ok() ? CreatePen(style & PS_STYLE_MASK, width, color) : GetStockObject(NULL_PEN));
      break;
    }
    case 0x02FC: {
      LOGBRUSH lb{in.U16(), in.U32(), in.U16()};
      // Pattern styles need a handle or pointer in lbHatch, which the 16-bit field cannot carry,
      // so they become solid brushes of the given colour.
      if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
      objects.Add(in.ok() ? CreateBrushIndirect(&lb) : GetStockObject(NULL_BRUSH));
      break;
    }
    case 0x02FB: {
      LOGFONTA lf{};
      lf.lfHeight = S(), lf.lfWidth = S(), lf.lfEscapement = S(), lf.lfOrientation = S(), lf.lfWeight = S();
      lf.lfItalic = in.U8(), lf.lfUnderline = in.U8(), lf.lfStrikeOut = in.U8(), lf.lfCharSet = in.U8();
      lf.lfOutPrecision = in.U8(), lf.lfClipPrecision = in.U8(), lf.lfQuality = in.U8();
      lf.lfPitchAndFamily = in.U8();
      const std::string face = in.FixedString(std::min<size_t>(LF_FACESIZE, in.remaining()));
      // The structure was zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
      // stays terminated.
      std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
      objects.Add(CreateFontIndirect(&lf));
      break;
    }
    // Objects this converter does not make still take their slot.
    case 0x00F7: case 0x01F9: case 0x0142: case 0x06FF:
      objects.Add(GetStockObject(NULL_BRUSH));
      break;
    case 0x012D: objects.Select(in.U16()); break;
    case 0x01F0: objects.Delete(in.U16()); break;
    // Unknown records are ignored; the caller advances by the record's own size, so the next one
    // is still found.
    default: break;
  }
}

}  // namespace

HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* bytes, HDC reference, const METAFILEPICT* picture) {
  if (!bytes || size < 18) return nullptr;
  tv::ByteReader header(bytes, size);
  const WORD type = header.U16(), headerWords = header.U16();
  header.U16();
  const DWORD words = header.U32();
  // Sizes are in 16-bit words: the 9-word header is 18 bytes, and a 100-byte buffer can hold a
  // declared size of at most 50.
  if (!header.ok() || (type != 1 && type != 2) || headerWords != 9 || words < 9 || size_t(words) * 2 > size)
    return nullptr;

  // In these two modes positive extents are in hundredths of a millimetre, the unit
  // CreateEnhMetaFile takes for its frame. Without a frame, GDI works out the bounds from what is
  // drawn.
  std::optional<RECT> frame;
  if (picture && (picture->mm == MM_ISOTROPIC || picture->mm == MM_ANISOTROPIC) && picture->xExt > 0 &&
      picture->yExt > 0)
    frame = RECT{0, 0, picture->xExt, picture->yExt};
  HDC dc = CreateEnhMetaFile(reference, nullptr, frame ? &*frame : nullptr, nullptr);
  if (!dc) return nullptr;
  if (picture && picture->mm >= MM_TEXT && picture->mm <= MM_ANISOTROPIC) {
    SetMapMode(dc, picture->mm);
    if (frame) {
      const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
      // 2540 hundredths of a millimetre make an inch, so a width of 5080 at 96 dpi gives 192
      // pixels. The mapping mode is set first because fixed modes ignore extent changes.
      SetViewportExtEx(dc, MulDiv(frame->right, dpiX, 2540), MulDiv(frame->bottom, dpiY, 2540), nullptr);
    }
  }
  {
    ObjectSlots objects(dc);
    size_t offset = 18;
    const size_t end = size_t(words) * 2;
    while (offset + 6 <= end) {
      tv::ByteReader record(bytes + offset, end - offset);
      const DWORD recordWords = record.U32();
      const WORD function = record.U16();
      // Three words cover the size and function fields. The minimum keeps the subtraction below
      // from wrapping and guarantees that the loop advances.
      if (recordWords < 3 || size_t(recordWords) * 2 > end - offset) break;
      // Function zero marks the end of the records.
      if (function == 0) break;
      // Limits the reader to this record's parameters: a 5-word record leaves 4 bytes.
      tv::ByteReader params(bytes + offset + 6, size_t(recordWords) * 2 - 6);
      PlayOldRecord(dc, objects, function, params);
      offset += size_t(recordWords) * 2;
    }
    // Must happen before the scope closes, since DeleteObject fails on a pen, brush or font that
    // is still selected.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
  }
  // Reached even when a malformed record stopped the loop, so whatever was played before it is
  // kept. The caller owns the returned handle.
  return CloseEnhMetaFile(dc);
}
