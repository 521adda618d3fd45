// Drawing objects: the handle table, stock objects, creation, GetObject and
// DeleteObject of pens, brushes, fonts and palettes.
#include "DeviceContext.h"
#include "EmfRecorder.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <mutex>

namespace tv::gdi {

// The table is made on the first call and never deleted, so handles can still be looked up while
// other static objects are being destroyed at exit. Later calls return the same table.
tv::HandleTable<GdiObject>& Objects() {
  static auto* table = new tv::HandleTable<GdiObject>();
  return *table;
}

// ------------------------------------------------------------------ Region

Region::Region() : region_(cairo_region_create()) {}
// A side that comes out zero or negative is held to 0, and a rectangle with either side at 0 gives
// an empty region, so region_ is set in both cases.
Region::Region(const RECT& r) {
  // Sides wider than an int (a played metafile's) are held to the widest.
  auto side = [](LONG from, LONG to) { return std::max(0, Extent(from, to)); };
  cairo_rectangle_int_t rect{r.left, r.top, side(r.left, r.right), side(r.top, r.bottom)};
  region_ = (rect.width > 0 && rect.height > 0) ? cairo_region_create_rectangle(&rect)
                                                : cairo_region_create();
}
Region::Region(const Region& other) : region_(cairo_region_copy(other.region_)) {}
// The copy is made before the old region is released, and the test for self-assignment only saves
// that copy.
Region& Region::operator=(const Region& other) {
  if (this != &other) {
    cairo_region_t* copy = cairo_region_copy(other.region_);
    cairo_region_destroy(region_);
    region_ = copy;
  }
  return *this;
}
// The source is left with a null region_, which the destructor accepts but the other methods would
// pass straight to cairo.
Region::Region(Region&& other) noexcept : region_(std::exchange(other.region_, nullptr)) {}
// Swapping hands this object's old region to the source, which frees it when it is destroyed
// itself. Moving a region onto itself changes nothing.
Region& Region::operator=(Region&& other) noexcept {
  std::swap(region_, other.region_);
  return *this;
}
Region::~Region() {
  if (region_) cairo_region_destroy(region_);
}
bool Region::Empty() const { return cairo_region_is_empty(region_); }
// Right and bottom are exclusive: an extent at x 5 with width 10 gives left 5, right 15. An empty
// region answers all zeros, wherever it was moved.
RECT Region::Box() const {
  if (Empty()) return RECT{0, 0, 0, 0};
  cairo_rectangle_int_t r;
  cairo_region_get_extents(region_, &r);
  return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}
// The answer follows from how many rectangles cairo needs for the area, not from its outline: an L
// shape takes two and is COMPLEXREGION.
int Region::Complexity() const {
  const int n = cairo_region_num_rectangles(region_);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}
bool Region::Contains(int x, int y) const { return cairo_region_contains_point(region_, x, y); }
void Region::Offset(int dx, int dy) { cairo_region_translate(region_, dx, dy); }
void Region::Intersect(const Region& o) { cairo_region_intersect(region_, o.region_); }
void Region::Unite(const Region& o) { cairo_region_union(region_, o.region_); }
void Region::Subtract(const Region& o) { cairo_region_subtract(region_, o.region_); }
void Region::Xor(const Region& o) { cairo_region_xor(region_, o.region_); }
std::vector<RECT> Region::Rects() const {
  std::vector<RECT> out;
  const int n = Count();
  out.reserve(size_t(n));
  for (int i = 0; i < n; ++i) out.push_back(Rect(i));
  return out;
}

int Region::Count() const { return cairo_region_num_rectangles(region_); }

// The index must lie from 0 to Count() - 1; it is handed to cairo unchecked. Like Box(), this
// turns a width and height into exclusive right and bottom sides.
RECT Region::Rect(int i) const {
  cairo_rectangle_int_t r;
  cairo_region_get_rectangle(region_, i, &r);
  return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

// ------------------------------------------------------------------ Bitmap

BitmapObject::BitmapObject(int w, int h, bool m)
    : GdiObject(OBJ_BITMAP), width(w), height(h), mono(m) {
  // New bitmaps are black, as the original's are: a new image surface's
  // pixels are all 0 (its memory is allocated cleared), so none is
  // written again here.
  surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, w), std::max(1, h));
}
BitmapObject::~BitmapObject() { cairo_surface_destroy(surface); }
// Counted in pixels, not bytes: a surface pixel takes 4 bytes, so adding Stride() to a Row()
// pointer gives the next row.
int BitmapObject::Stride() const { return cairo_image_surface_get_stride(surface) / 4; }
// Here cairo's stride is used in bytes, because the data pointer is a byte pointer until the cast.
// The row y is not checked against the height; the pointer belongs to the surface and dies with
// the bitmap.
std::uint32_t* BitmapObject::Row(int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                          size_t(y) * cairo_image_surface_get_stride(surface));
}

// A width or height below 1 still gets a surface one pixel wide or high, while the object's own
// width and height keep the numbers passed in.
std::shared_ptr<BitmapObject> NewBitmap(int w, int h, bool mono) {
  return std::make_shared<BitmapObject>(w, h, mono);
}

// ------------------------------------------------------------------ stock

namespace {

// Like MakeBrush and MakeFont, this leaves the object out of the handle table; MakeStockObjects
// registers the whole set at the end.
std::shared_ptr<PenObject> MakePen(DWORD style, int width, COLORREF color) {
  auto pen = std::make_shared<PenObject>();
  pen->style = style;
  pen->width = width;
  pen->color = color;
  return pen;
}

std::shared_ptr<BrushObject> MakeBrush(UINT style, COLORREF color, ULONG_PTR hatch) {
  auto brush = std::make_shared<BrushObject>();
  brush->style = style;
  brush->color = color;
  brush->hatch = hatch;
  return brush;
}

std::shared_ptr<FontObject> MakeFont(const char* face, int height, int weight, BYTE pitch) {
  auto font = std::make_shared<FontObject>();
  font->lf.lfHeight = height;
  font->lf.lfWeight = weight;
  font->lf.lfCharSet = ANSI_CHARSET;
  font->lf.lfPitchAndFamily = pitch;
  // At most LF_FACESIZE - 1 characters are copied, and the zeroed LOGFONTA supplies the terminator
  // that strncpy leaves out for a longer name.
  std::strncpy(font->lf.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// Builds the stock set as a vector indexed by the GetStockObject constants, then marks and
// registers each object. An index without an object stays null, and Stock() passes that null on.
std::vector<std::shared_ptr<GdiObject>> MakeStockObjects() {
  std::vector<std::shared_ptr<GdiObject>> stock(DC_PEN + 1);
  stock[WHITE_BRUSH] = MakeBrush(BS_SOLID, RGB(255, 255, 255), 0);
  stock[LTGRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(192, 192, 192), 0);
  stock[GRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(128, 128, 128), 0);
  stock[DKGRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(64, 64, 64), 0);
  stock[BLACK_BRUSH] = MakeBrush(BS_SOLID, RGB(0, 0, 0), 0);
  stock[NULL_BRUSH] = MakeBrush(BS_NULL, 0, 0);
  stock[WHITE_PEN] = MakePen(PS_SOLID, 0, RGB(255, 255, 255));
  stock[BLACK_PEN] = MakePen(PS_SOLID, 0, RGB(0, 0, 0));
  stock[NULL_PEN] = MakePen(PS_NULL, 0, 0);
  stock[OEM_FIXED_FONT] = MakeFont("Courier New", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
  stock[ANSI_FIXED_FONT] = MakeFont("Courier New", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
  stock[ANSI_VAR_FONT] = MakeFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
  stock[SYSTEM_FONT] = MakeFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
  stock[DEVICE_DEFAULT_FONT] = MakeFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
  stock[SYSTEM_FIXED_FONT] = MakeFont("Courier New", 16, FW_NORMAL, FIXED_PITCH | FF_MODERN);
  // A negative height asks for the character height, here 11 units, whereas the positive heights
  // above are whole cell heights including internal leading.
  stock[DEFAULT_GUI_FONT] = MakeFont("MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
  auto palette = std::make_shared<PaletteObject>();
  const BYTE vga[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                           {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                           {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                           {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  for (const auto& c : vga) palette->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
  stock[DEFAULT_PALETTE] = palette;
  auto dcBrush = MakeBrush(BS_SOLID, RGB(255, 255, 255), 0);
  // The white given above is only the stored colour; this flag tells drawing code to take the
  // colour from the context.
  dcBrush->dcBrush = true;
  stock[DC_BRUSH] = dcBrush;
  auto dcPen = MakePen(PS_SOLID, 0, 0);
  stock[DC_PEN] = dcPen;
  for (auto& object : stock) {
    if (!object) continue;
    // The mark is what makes DeleteObject leave these objects in place and SetPaletteEntries
    // refuse the default palette.
    object->stock = true;
    object->handle = Objects().Add(object);
  }
  return stock;
}

}  // namespace

// The set is built once, on the first call, and the static vector keeps every stock object alive
// from then on. An index out of range or without an object gives null.
std::shared_ptr<GdiObject> Stock(int index) {
  static const auto stock = MakeStockObjects();
  if (index < 0 || index >= int(stock.size())) return nullptr;
  return stock[index];
}

}  // namespace tv::gdi

using namespace tv::gdi;

HGDIOBJ GetStockObject(int index) {
  auto object = Stock(index);
  return object ? ToHandle<HGDIOBJ>(object->handle) : nullptr;
}

// Types above OBJ_ENHMETAFILE are internal to this library, such as the 0x7FFF0001 of icons. They
// share the table but are reported as invalid handles here.
DWORD GetObjectType(HGDIOBJ h) {
  auto object = Find<GdiObject>(h);
  if (!object || object->type > OBJ_ENHMETAFILE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return object->type;
}

// A style outside PS_SOLID to PS_INSIDEFRAME becomes solid instead of failing, and a negative
// width counts by its size: -3 gives a pen 3 wide.
HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
  auto pen = std::make_shared<PenObject>();
  pen->style = style;
  // The most negative width has no positive twin; it is the widest pen.
  pen->width = width == INT_MIN ? INT_MAX : std::abs(width);
  pen->color = color;
  return Register<HPEN>(pen);
}

// Only the x of lopnWidth is the pen's width; its y is ignored.
HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  return CreatePen(pen->lopnStyle, pen->lopnWidth.x, pen->lopnColor);
}

// Makes an extended pen, checking all arguments before anything is created. A null brush gives
// null without an error code; a bad combination also sets ERROR_INVALID_PARAMETER.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styles) {
  if (!brush) return nullptr;
  const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  const DWORD kind = style & PS_STYLE_MASK;
  // A cosmetic pen is one pixel wide and solid-coloured; a user style needs
  // its lengths; an alternate pen is cosmetic only.
  if (!geometric && (width != 1 || brush->lbStyle != BS_SOLID)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The user style and a non-zero count must come together: PS_USERSTYLE with no lengths fails,
  // and so does PS_DASH with two. At most 16 lengths are accepted.
  if ((kind == PS_USERSTYLE) != (styleCount > 0) || (kind == PS_USERSTYLE && !styles) ||
      styleCount > 16 || (geometric && kind == PS_ALTERNATE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto pen = std::make_shared<PenObject>();
  pen->type = OBJ_EXTPEN;
  pen->extended = true;
  pen->style = style;
  // A cosmetic pen was required to pass width 1 but is stored as 0, which PenObject takes as one
  // device pixel. PenObjectInfo turns it back into 1.
  pen->width = geometric ? int(width) : 0;
  pen->brush = *brush;
  pen->color = brush->lbColor;
  if (styles) pen->userStyle.assign(styles, styles + styleCount);
  return Register<HPEN>(pen);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_shared<BrushObject>();
  brush->color = color;
  return Register<HBRUSH>(brush);
}

// A hatch outside HS_HORIZONTAL to HS_DIAGCROSS gives null, so a hatched brush made here holds a
// known pattern index.
HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto brush = std::make_shared<BrushObject>();
  brush->style = BS_HATCHED;
  brush->color = color;
  brush->hatch = hatch;
  return Register<HBRUSH>(brush);
}

namespace tv::gdi {
// Copies size, mono flag and surface pixels only. The bits, header and colours of a DIB section
// are not carried over, so a caller must bring the surface up to date with PullFromDib first.
std::shared_ptr<BitmapObject> CopyBitmap(const BitmapObject& source) {
  auto copy = NewBitmap(source.width, source.height, source.mono);
  cairo_t* cr = cairo_create(copy->surface);
  cairo_set_source_surface(cr, source.surface, 0, 0);
  // SOURCE replaces the destination's pixels instead of blending over them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Finishes pending drawing so that the pixels can be read directly through Row().
  cairo_surface_flush(copy->surface);
  return copy;
}
}  // namespace tv::gdi

// The brush gets its own copy of the pixels, so drawing on the caller's bitmap or deleting it
// later does not change the brush.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto source = Find<BitmapObject>(bitmap);
  if (!source) return nullptr;
  source->PullFromDib();
  auto brush = std::make_shared<BrushObject>();
  brush->style = BS_PATTERN;
  brush->pattern = CopyBitmap(*source);
  return Register<HBRUSH>(brush);
}

// The meaning of lbHatch depends on the style: a hatch index, a bitmap handle, or a pointer to a
// packed DIB. Unlisted styles give null.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(lb->lbColor);
    case BS_NULL: {
      auto brush = std::make_shared<BrushObject>();
      brush->style = BS_NULL;
      return Register<HBRUSH>(brush);
    }
    case BS_HATCHED:
      return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8:
      return CreatePatternBrush(ToHandle<HBITMAP>(DWORD(lb->lbHatch)));
    // For this style lbColor is not a colour: its low word says how the DIB's colour table is to
    // be read.
    case BS_DIBPATTERNPT:
      return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(lb->lbHatch), LOWORD(lb->lbColor));
    default:
      return nullptr;
  }
}

HFONT CreateFontIndirect(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  auto font = std::make_shared<FontObject>();
  font->lf = *lf;
  // The caller's array may be filled to the last byte without a terminator, so one is forced; a
  // name that long loses its last character.
  font->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return Register<HFONT>(font);
}

// Packs the arguments into a LOGFONTA and lets CreateFontIndirect make the object. The DWORD
// options keep only their low byte, and a null face leaves the name empty.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                 DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                 LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = BYTE(italic);
  lf.lfUnderline = BYTE(underline);
  lf.lfStrikeOut = BYTE(strikeOut);
  lf.lfCharSet = BYTE(charSet);
  lf.lfOutPrecision = BYTE(outPrecision);
  lf.lfClipPrecision = BYTE(clipPrecision);
  lf.lfQuality = BYTE(quality);
  lf.lfPitchAndFamily = BYTE(pitchAndFamily);
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

HPALETTE CreatePalette(const LOGPALETTE* lp) {
  if (!lp || lp->palNumEntries == 0) return nullptr;
  auto palette = std::make_shared<PaletteObject>();
  palette->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  return Register<HPALETTE>(palette);
}

// With a null buffer the answer is the palette's full size, whatever start and count say.
// Otherwise copying stops at the palette's end: start 14 and count 5 on 16 entries copies 2 and
// returns 2.
UINT GetPaletteEntries(HPALETTE h, UINT start, UINT count, LPPALETTEENTRY out) {
  auto palette = Find<PaletteObject>(h);
  if (!palette) return 0;
  if (!out) return UINT(palette->entries.size());
  UINT n = 0;
  for (UINT i = start; i < palette->entries.size() && n < count; ++i) out[n++] = palette->entries[i];
  return n;
}

// Overwrites existing entries and never grows the palette; entries[0] goes to position start. The
// result is the number written, 0 for a stock palette or a start past the end.
UINT SetPaletteEntries(HPALETTE h, UINT start, UINT count, const PALETTEENTRY* entries) {
  auto palette = Find<PaletteObject>(h);
  if (!palette || !entries || palette->stock) return 0;
  UINT n = 0;
  for (UINT i = start; i < palette->entries.size() && n < count; ++i) palette->entries[i] = entries[n++];
  return n;
}

// Finds the smallest sum of squared channel differences. In the default palette RGB(200, 0, 0) is
// 72 * 72 = 5184 from index 1 and 55 * 55 = 3025 from index 9, so 9 wins.
UINT GetNearestPaletteIndex(HPALETTE h, COLORREF color) {
  auto palette = Find<PaletteObject>(h);
  if (!palette) return CLR_INVALID;
  UINT best = 0;
  // Above any possible distance, which is at most 3 * 255 * 255 = 195075, so the first entry is
  // always taken.
  int bestDistance = 1 << 30;
  for (UINT i = 0; i < palette->entries.size(); ++i) {
    const auto& e = palette->entries[i];
    const int dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color),
              db = e.peBlue - GetBValue(color);
    const int d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index when two entries are equally near.
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

BOOL UnrealizeObject(HGDIOBJ h) { return Find<GdiObject>(h) ? TRUE : FALSE; }

namespace {

// Here size is the length of the data and available is the caller's buffer. A null buffer asks for
// the length needed; a short one gets a truncated copy and the count of bytes written; a zero or
// negative one gets 0.
int CopyOut(const void* data, int size, int available, LPVOID out) {
  if (!out) return size;
  const int n = std::min(size, available);
  if (n <= 0) return 0;
  std::memcpy(out, data, n);
  return n;
}

// A plain pen is described by a LOGPEN, an extended one by an EXTLOGPEN whose length depends on
// its user style.
int PenObjectInfo(const PenObject& pen, int size, LPVOID out) {
  if (!pen.extended) {
    LOGPEN lp{pen.style, POINT{pen.width, 0}, pen.color};
    return CopyOut(&lp, sizeof lp, size, out);
  }
  // EXTLOGPEN declares one style entry, so room for one is kept even without a user style. With 3
  // lengths the tail takes 12 bytes, with none 4 bytes that stay zero.
  const int needed = int(offsetof(EXTLOGPEN, elpStyleEntry) +
                         std::max<size_t>(1, pen.userStyle.size()) * sizeof(DWORD));
  std::vector<std::uint8_t> bytes(needed, 0);
  auto* ep = reinterpret_cast<EXTLOGPEN*>(bytes.data());
  ep->elpPenStyle = pen.style;
  ep->elpWidth = pen.Geometric() ? pen.width : 1;
  ep->elpBrushStyle = pen.brush.lbStyle;
  ep->elpColor = pen.brush.lbColor;
  ep->elpHatch = pen.brush.lbHatch;
  ep->elpNumEntries = DWORD(pen.userStyle.size());
  for (size_t i = 0; i < pen.userStyle.size(); ++i) ep->elpStyleEntry[i] = pen.userStyle[i];
  return CopyOut(bytes.data(), needed, size, out);
}

}  // namespace

// Tries each object class in turn and fills the matching structure through CopyOut, so a null
// buffer returns the size needed. Regions, icons and other kinds not tried here give 0, as does an
// unknown handle.
int GetObject(HGDIOBJ h, int size, LPVOID out) {
  auto object = Find<GdiObject>(h);
  if (!object) return 0;
  if (auto pen = std::dynamic_pointer_cast<PenObject>(object)) return PenObjectInfo(*pen, size, out);
  if (auto brush = std::dynamic_pointer_cast<BrushObject>(object)) {
    LOGBRUSH lb{brush->style, brush->color, brush->hatch};
    // The pattern is a private copy without a handle to report, so both fields read 0.
    if (brush->style == BS_PATTERN) lb.lbColor = 0, lb.lbHatch = 0;
    return CopyOut(&lb, sizeof lb, size, out);
  }
  if (auto font = std::dynamic_pointer_cast<FontObject>(object))
    return CopyOut(&font->lf, sizeof font->lf, size, out);
  if (auto palette = std::dynamic_pointer_cast<PaletteObject>(object)) {
    // CreatePalette takes its count from a WORD field and SetPaletteEntries never adds entries, so
    // the cast loses nothing for palettes made here.
    const WORD count = WORD(palette->entries.size());
    return CopyOut(&count, sizeof count, size, out);
  }
  if (auto bitmap = std::dynamic_pointer_cast<BitmapObject>(object)) {
    BITMAP bm{};
    bm.bmWidth = bitmap->width;
    bm.bmHeight = bitmap->height;
    bm.bmPlanes = 1;
    if (bitmap->dibSection) {
      bm.bmBitsPixel = bitmap->dibHeader.biBitCount;
      // DIB rows are padded to 32 bits: 10 pixels of 24 bits are 240 bits, which rounds up to 8
      // units of 4 bytes, 32 in all.
      bm.bmWidthBytes = ((bitmap->width * bm.bmBitsPixel + 31) / 32) * 4;
      // Points into the bitmap's own storage, so it is valid only while the bitmap lives.
      bm.bmBits = bitmap->dibBits.data();
      // The longer structure is given only when the buffer holds all of it. A smaller buffer gets
      // the BITMAP part, and a null one is told the size of BITMAP.
      if (out && size >= int(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih = bitmap->dibHeader;
        std::memcpy(ds.dsBitfields, bitmap->bitfields, sizeof ds.dsBitfields);
        return CopyOut(&ds, sizeof ds, size, out);
      }
    } else {
      bm.bmBitsPixel = bitmap->mono ? 1 : 32;
      // Rows of an ordinary bitmap are reported padded to 16 bits: 17 monochrome pixels give 2
      // units of 2 bytes, 4 in all. This is not the stride of the cairo surface, which holds
      // 32-bit pixels even for monochrome.
      bm.bmWidthBytes = ((bitmap->width * bm.bmBitsPixel + 15) / 16) * 2;
    }
    return CopyOut(&bm, sizeof bm, size, out);
  }
  return 0;
}

// Device contexts are refused with FALSE, while a stock object reports success and stays in the
// table.
BOOL DeleteObject(HGDIOBJ h) {
  auto object = Find<GdiObject>(h);
  if (!object) return FALSE;
  if (object->type == OBJ_DC || object->type == OBJ_MEMDC || object->type == OBJ_ENHMETADC)
    return FALSE;
  if (object->stock) return TRUE;
  // Recorders know their objects by handle value, so they are told while that value still belongs
  // to this object.
  ForgetInRecorders(object->handle);
  // A context that still holds the object keeps it alive until it selects
  // another one; the handle itself is gone at once.
  Objects().Remove(object->handle);
  return TRUE;
}

BOOL GdiFlush() { return TRUE; }
