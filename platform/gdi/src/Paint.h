#pragma once
// Putting shapes on a context's surface. Shapes come as cairo paths in
// device coordinates, where the point (x, y) is the pixel (x, y) itself.
//
// On image surfaces (memory bitmaps, windows, the screen) every shape is
// rasterised without antialiasing into a coverage mask, and its pixels are
// combined with the surface by the context's binary raster operation; thin
// pens are drawn pixel by pixel with the original's dash patterns, the last
// pixel of each line left out. On PDF surfaces (printers) shapes go to cairo
// as vectors.
#include "DeviceContext.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tv::gdi {

using PathBuilder = std::function<void(cairo_t*)>;
// The straight segments of a path flattened for a thin pen, in device pixels.
using OutlineSegments = std::vector<std::pair<POINT, POINT>>;

// A pen as it draws on one context: widths in device pixels.
struct PenDraw {
  bool null = true;
  bool thin = true;        // drawn pixel by pixel
  double width = 1.0;
  std::vector<double> dashes;  // on, off, on, ... (pixels); empty = solid
  cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
  cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
  COLORREF color = 0;
  bool insideFrame = false;
};
PenDraw ResolvePen(const DCObject& dc, const PenObject& pen);

// The pixels of a thin outline: each with whether it lies on a dash (pen
// colour) or in a gap (background colour, drawn when the mode is opaque).
struct OutlinePixel {
  int x;
  int y;
  bool on;
};

class Painter {
 public:
  // On a window's backing image, the fills pending within the clip are
  // written first (PendingFills.h), unless `settle` is false: then the
  // caller settles them or overwrites what they cover.
  explicit Painter(DCObject& dc, bool settle = true);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  bool Active() const { return surface_ != nullptr; }

  // A filled and outlined shape; either part may be absent. `closedBox`
  // marks shapes whose pen may be pulled inside their box (PS_INSIDEFRAME),
  // which the caller has already done.
  // `flat`, when given, is the outline already flattened (FlattenOutline),
  // which a thin pen then traces instead of flattening it again.
  void Shape(const PathBuilder& fill, cairo_fill_rule_t rule, const BrushObject* brush,
             const PathBuilder& outline, const PenDraw* pen, const OutlineSegments* flat = nullptr);
  // The straight line from a to b (device points; `outline` is its path),
  // as Shape draws it: a thin pen on a raster surface steps its pixels
  // straight from the two points, with no path to flatten.
  void Segment(POINT a, POINT b, const PathBuilder& outline, const PenDraw* pen);
  // A region of device pixels, with a brush or inverted (brush null).
  void FillRegion(const Region& region, const BrushObject* brush, int rop2);
  // One pixel; returns the colour it got, or CLR_INVALID outside the clip.
  COLORREF SetPixelColor(int x, int y, COLORREF color);
  COLORREF PixelColor(int x, int y) const;

  // A cairo context on the surface with device coordinates and the clip set,
  // for text and pictures; the caller destroys it.
  cairo_t* Direct() const;

  DCObject& dc() { return dc_; }
  // A window's backing image, whose fills may be pending; null otherwise.
  cairo_surface_t* BackingImage() const { return backing_; }
  // Writes the fills pending within the clip, or within the part of it in
  // `box` (device pixels), where the drawing to come reads the pixels.
  void SettleInClip();
  void SettleInClip(const RECT& box);
  // A region of device pixels in the surface's coordinates.
  Region OnSurface(Region device) const;
  const Region& clip() const { return clip_; }

  // The colour a brush gives pixel (x, y) of the device, if any.
  std::optional<std::uint32_t> BrushPixel(const BrushObject& brush, int x, int y) const;
  // The colour of pixel (x, y) of the brush's tile (its pattern, or 8 x 8
  // for a hatch), the one at the brush origin being (0, 0).
  std::optional<std::uint32_t> TilePixel(const BrushObject& brush, int x, int y) const;
  // True when TilePixel gives every pixel of the brush's tile a colour.
  bool EveryTilePixel(const BrushObject& brush) const;
  // TilePixel's colours of the tile's row y, for such a brush, without
  // the fourth byte.
  void TileRow(const BrushObject& brush, int y, std::uint32_t* out) const;
  std::uint32_t SurfacePixel(COLORREF c) const;

  // Raster access to the surface (device coordinates; null outside).
  std::uint32_t* At(int x, int y) const;
  // Pixels from one row of the surface to the next.
  std::size_t RowPixels() const { return std::size_t(stride_) / sizeof(std::uint32_t); }
  // The device pixels At() gives, right and bottom exclusive (empty when
  // there is no raster).
  RECT SurfaceBox() const;

 private:
  void RasterShape(const PathBuilder& fill, cairo_fill_rule_t rule, const BrushObject* brush,
                   const PathBuilder& outline, const PenDraw* pen, const OutlineSegments* flat);
  void VectorShape(const PathBuilder& fill, cairo_fill_rule_t rule, const BrushObject* brush,
                   const PathBuilder& outline, const PenDraw* pen);
  void SetVectorSource(cairo_t* cr, const BrushObject& brush) const;
  void PlotThin(const std::vector<OutlinePixel>& thin, const PenDraw& pen);
  // Combines the pixels a coverage mask over `box` covers with the surface:
  // the brush's colours, or `color` when there is no brush.
  void CombineMask(const RECT& box, const std::uint8_t* mask, int maskStride, int rop, const BrushObject* brush,
                   std::uint32_t color);

  DCObject& dc_;
  SurfaceUse use_;
  cairo_surface_t* surface_;
  cairo_surface_t* backing_ = nullptr;
  Region clip_;
  bool raster_;
  std::uint8_t* data_ = nullptr;
  int stride_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// The thin-pen pixels of a path (flattened), dashes starting afresh. With
// `keep`, only the pixels inside it: the parts of segments outside are
// stepped over at once (their dashes counted), so a shape of huge device
// coordinates costs no more than its visible part.
std::vector<OutlinePixel> ThinOutline(const PathBuilder& outline, const PenDraw& pen, const RECT* keep = nullptr);
// The same for an outline already flattened.
std::vector<OutlinePixel> ThinOutline(const OutlineSegments& flat, const PenDraw& pen, const RECT* keep = nullptr);
// The segments ThinOutline traces: the path flattened at a tolerance of a
// tenth of a pixel, its points rounded to pixels.
OutlineSegments FlattenOutline(const PathBuilder& outline);
// The same for the one segment from a to b: the pixels ThinOutline gives
// for the path of those two points.
std::vector<OutlinePixel> ThinSegment(POINT a, POINT b, const PenDraw& pen, const RECT* keep = nullptr);

// The binary raster operation applied to 24-bit pixels.
std::uint32_t Rop2(int rop2, std::uint32_t pen, std::uint32_t dest);
// The ternary raster operation (its index byte) on pattern, source, dest.
std::uint32_t Rop3(DWORD rop, std::uint32_t pattern, std::uint32_t source, std::uint32_t dest);

}  // namespace tv::gdi
