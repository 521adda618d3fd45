#pragma once
// The objects behind the drawing handles: pens, brushes, fonts, bitmaps,
// regions, palettes, icons, metafiles and device contexts share one table of
// handle values, so GetObjectType answers for any of them.
#include "gdi/WinGdi.h"
#include "win32/HandleTable.h"
#include "win32/WinError.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tv::gdi {

struct GdiObject {
  explicit GdiObject(DWORD t) : type(t) {}
  virtual ~GdiObject() = default;
  DWORD type;
  bool stock = false;
  DWORD handle = 0;
};

// A 1-pixel-per-sample integer region in device coordinates.
class Region {
 public:
  Region();
  explicit Region(const RECT& r);
  Region(const Region& other);
  Region& operator=(const Region& other);
  // Moved, a region hands over its rectangles without a copy; the one left
  // behind may only be destroyed or assigned.
  Region(Region&& other) noexcept;
  Region& operator=(Region&& other) noexcept;
  ~Region();

  cairo_region_t* get() const { return region_; }
  bool Empty() const;
  RECT Box() const;
  int Complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  bool Contains(int x, int y) const;
  void Offset(int dx, int dy);
  void Intersect(const Region& other);
  void Unite(const Region& other);
  void Subtract(const Region& other);
  void Xor(const Region& other);
  std::vector<RECT> Rects() const;
  // The rectangles one at a time, without a list made: Count() of them,
  // in the order Rects() gives.
  int Count() const;
  RECT Rect(int i) const;

 private:
  cairo_region_t* region_;
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(OBJ_PEN) {}
  DWORD style = PS_SOLID;  // style, and for extended pens type, caps, joins
  int width = 0;           // logical units; 0 = one device pixel
  COLORREF color = 0;
  bool extended = false;
  LOGBRUSH brush{};
  std::vector<DWORD> userStyle;
  int Kind() const { return style & PS_STYLE_MASK; }
  bool Geometric() const { return extended && (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

struct BitmapObject;

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(OBJ_BRUSH) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  ULONG_PTR hatch = 0;
  std::shared_ptr<BitmapObject> pattern;  // a private copy of the caller's bitmap
  bool dcBrush = false;                   // DC_BRUSH: colour comes from the context
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(OBJ_FONT) {}
  LOGFONTA lf{};
};

struct PaletteObject : GdiObject {
  PaletteObject() : GdiObject(OBJ_PAL) {}
  std::vector<PALETTEENTRY> entries;
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(OBJ_REGION) {}
  Region region;
};

struct DCObject;

// Colour bitmaps keep 32-bit pixels (cairo RGB24, 0x00RRGGBB); monochrome
// bitmaps keep the same layout with only black and white, so every raster
// operation works on one pixel form. A DIB section also keeps the caller's
// bits in their own layout and is synchronised around each use.
struct BitmapObject : GdiObject {
  BitmapObject(int w, int h, bool mono);
  ~BitmapObject() override;
  int width;
  int height;
  bool mono;
  cairo_surface_t* surface;
  DCObject* selectedInto = nullptr;
  SIZE dimension{0, 0};
  // DIB section.
  bool dibSection = false;
  std::vector<std::uint8_t> dibBits;
  BITMAPINFOHEADER dibHeader{};
  std::vector<RGBQUAD> dibColors;
  DWORD bitfields[3] = {0, 0, 0};

  std::uint32_t* Row(int y);
  int Stride() const;
  void PullFromDib();
  void PushToDib();
};

struct IconObject : GdiObject {
  IconObject() : GdiObject(0x7FFF0001) {}
  bool icon = true;
  POINT hotspot{0, 0};
  std::shared_ptr<BitmapObject> mask;   // AND mask; twice as high when no colour bitmap
  std::shared_ptr<BitmapObject> color;  // XOR picture, or null for monochrome icons
  bool shared = false;  // loaded with LR_SHARED: one handle for every load, never destroyed
};

// The handle table of every drawing object.
tv::HandleTable<GdiObject>& Objects();

template <typename T>
std::shared_ptr<T> Find(const void* handle) {
  auto object = Objects().Find(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(handle)));
  return std::dynamic_pointer_cast<T>(object);
}

template <typename H>
H ToHandle(DWORD value) {
  return reinterpret_cast<H>(static_cast<std::uintptr_t>(value));
}

// Adds an object to the table and hands back its handle.
template <typename H, typename T>
H Register(std::shared_ptr<T> object) {
  const DWORD value = Objects().Add(object);
  object->handle = value;
  return ToHandle<H>(value);
}

std::shared_ptr<GdiObject> Stock(int index);
std::shared_ptr<BitmapObject> NewBitmap(int w, int h, bool mono);

// Surface pixel form and COLORREF.
inline std::uint32_t ToPixel(COLORREF c) {
  return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF ToColor(std::uint32_t p) {
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
// Colours drawn on a monochrome surface become black or white by brightness.
inline std::uint32_t ToMono(std::uint32_t p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 0xFFFFFF : 0;
}
// PALETTERGB and palette-index colours are treated as plain RGB.
inline COLORREF PlainColor(COLORREF c) { return c & 0x00FFFFFF; }

}  // namespace tv::gdi
