// Rasterising shapes with raster operations, and vector output for PDF.
#include "Paint.h"

#include "PendingFills.h"
#include "gdi/GdiSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tv::gdi {

namespace {

// Pixel (x, y) is covered when the point (x, y) lies inside the shape: cairo
// samples pixel centres, so paths move by half a pixel, less a little so
// that left and top edges are inside and right and bottom edges outside.
constexpr double kSampleShift = 0.5 - 1.0 / 64;

// In 64 bits: a pixel's distance from a brush origin far away (a
// metafile's) does not fit an int.
int Mod(std::int64_t a, int b) {
  // The % operator takes the sign of the dividend, so a negative remainder is moved up by b:
  // Mod(-3, 8) gives -3, then 5. The result lies in 0..b-1 for a positive b; b must not be zero.
  const auto m = static_cast<int>(a % b);
  return m < 0 ? m + b : m;
}

// x and y must already be reduced to 0..7 within the 8 x 8 tile. An unlisted hatch sets no pixel.
bool HatchBit(ULONG_PTR hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

// The rectangles are intersected with whatever clip the context already has. An empty region adds
// no rectangles, and clipping to an empty path lets nothing through.
void ClipTo(cairo_t* cr, const Region& region) {
  for (const RECT& r : region.Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
}

// The extents of a path in device pixels, grown by a margin; a stroke's
// with its width and join. Round and bevel joins and every cap keep within
// a width of the path, so only mitred strokes ask cairo for their extents.
std::optional<RECT> PathBox(const PathBuilder& path, double margin, bool stroke, double width,
                            cairo_line_join_t join = CAIRO_LINE_JOIN_MITER) {
  cairo_t* cr = ScratchContext();
  path(cr);
  double x1, y1, x2, y2;
  if (stroke && join != CAIRO_LINE_JOIN_MITER) {
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    x1 -= width, y1 -= width, x2 += width, y2 += width;
  } else if (stroke) {
    cairo_set_line_width(cr, width);
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    // No cap is set here, but a square cap reaches at most about 0.71 widths from its end point.
    // Growing the plain path by a full width therefore covers it, while the stroke extents account
    // for the mitres.
    double px1, py1, px2, py2;
    cairo_path_extents(cr, &px1, &py1, &px2, &py2);
    x1 = std::min(x1, px1 - width), y1 = std::min(y1, py1 - width);
    x2 = std::max(x2, px2 + width), y2 = std::max(y2, py2 + width);
  } else {
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  }
  cairo_destroy(cr);
  if (x2 < x1 || y2 < y1) return std::nullopt;
  // Rounding goes outwards so that partly covered pixels stay in the box: a path from 1.3 to 4.6
  // with a margin of 2 gives floor(-0.7) = -1 and ceil(6.6) = 7.
  return RECT{int(std::floor(x1 - margin)), int(std::floor(y1 - margin)), int(std::ceil(x2 + margin)),
              int(std::ceil(y2 + margin))};
}

// Writes the intersection into a even when it returns false. Boxes that merely touch do not meet:
// 0..5 and 5..9 give 5..5, which is empty.
bool Intersect(RECT& a, const RECT& b) {
  a.left = std::max(a.left, b.left);
  a.top = std::max(a.top, b.top);
  a.right = std::min(a.right, b.right);
  a.bottom = std::min(a.bottom, b.bottom);
  return a.left < a.right && a.top < a.bottom;
}

// Coverage of a path in an A8 mask over `box`, clipped to `clip`.
struct Mask {
  RECT box;
  // Owned by the mask and released in the destructor, so the pointer from Data() is valid for the
  // mask's lifetime at most.
  cairo_surface_t* surface = nullptr;
  ~Mask() {
    if (surface) cairo_surface_destroy(surface);
  }
  std::uint8_t* Data() { return cairo_image_surface_get_data(surface); }
  int Stride() { return cairo_image_surface_get_stride(surface); }
};

void MakeMask(Mask& mask, const RECT& box, const Region& clip, const std::function<void(cairo_t*)>& draw) {
  mask.box = box;
  mask.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, box.right - box.left, box.bottom - box.top);
  cairo_t* cr = cairo_create(mask.surface);
  cairo_translate(cr, -box.left, -box.top);
  // The clip is set before the sample shift below, which keeps its edges on whole pixels.
  ClipTo(cr, clip);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Pixel centres lie at n + 0.5 and the shift is 31/64, about 0.484. A shape from 2 to 5 becomes
  // 2.484 to 5.484, which holds the centres 2.5, 3.5 and 4.5 but not 5.5, so pixels 2, 3 and 4 are
  // covered.
  cairo_translate(cr, kSampleShift, kSampleShift);
  draw(cr);
  cairo_destroy(cr);
  // Pending drawing must reach the image memory before the caller reads it through Data().
  cairo_surface_flush(mask.surface);
}

// The binary raster operation on one 24-bit pixel; here, in the loops
// over a shape's pixels, it inlines (the exported Rop2 goes through the PLT).
inline std::uint32_t CombinePixel(int rop2, std::uint32_t p, std::uint32_t d) {
  // The R2 codes run from 1 to 16, and the code less one is a truth table with a bit for each
  // combination of p and d. R2_COPYPEN is 13, so the index is 12: bits 4 and 8 give (p & ~d) | (p
  // & d), which is p.
  const unsigned index = unsigned(rop2 - 1) & 15;
  std::uint32_t r = 0;
  if (index & 1) r |= ~p & ~d;
  if (index & 2) r |= ~p & d;
  if (index & 4) r |= p & ~d;
  if (index & 8) r |= p & d;
  // The inversions also set bits in the fourth byte, which must not reach the pixel.
  return r & 0xFFFFFF;
}

void ApplyDashes(cairo_t* cr, const PenDraw& pen) {
  if (!pen.dashes.empty()) cairo_set_dash(cr, pen.dashes.data(), int(pen.dashes.size()), 0);
}

}  // namespace

std::uint32_t Rop2(int rop2, std::uint32_t p, std::uint32_t d) { return CombinePixel(rop2, p, d); }

std::uint32_t Rop3(DWORD rop, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  // The third byte of the code is a truth table of eight bits, where bit i stands for pattern (4),
  // source (2) and destination (1). SRCCOPY has 0xCC there, bits 2, 3, 6 and 7: those are the
  // combinations with the source set, so the result is the source.
  const unsigned index = (rop >> 16) & 0xFF;
  std::uint32_t r = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!(index & (1u << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

// Sorts a pen into one of three forms: a geometric pen wider than a pixel, a wide plain pen, or a
// thin pen traced pixel by pixel. The order of the tests matters, as the thin form takes whatever
// the first two leave, including cosmetic extended pens of any width.
PenDraw ResolvePen(const DCObject& dc, const PenObject& pen) {
  PenDraw out;
  const int kind = pen.Kind();
  out.null = kind == PS_NULL;
  // The stock DC pen has no colour of its own here; it takes the one set on the context.
  out.color = pen.handle == Stock(DC_PEN)->handle ? dc.s.dcPenColor : pen.color;
  if (out.null) return out;
  // Widths follow the horizontal scale alone, also when the vertical one differs.
  const double device = pen.width * std::fabs(dc.ScaleX());
  if (pen.extended) {
    out.cap = (pen.style & PS_ENDCAP_MASK) == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
              : (pen.style & PS_ENDCAP_MASK) == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
                                                               : CAIRO_LINE_CAP_ROUND;
    out.join = (pen.style & PS_JOIN_MASK) == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
               : (pen.style & PS_JOIN_MASK) == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                                             : CAIRO_LINE_JOIN_ROUND;
  }
  out.insideFrame = kind == PS_INSIDEFRAME;
  // The width is compared and kept unrounded: a geometric pen of 1.4 pixels is stroked at 1.4,
  // while a plain pen of 1.4 rounds to 1 below and becomes thin.
  if (pen.Geometric() && device > 1.0) {
    out.thin = false;
    out.width = device;
    if (kind == PS_USERSTYLE) {
      // The lower bound keeps the lengths above zero, since cairo puts a context in an error state
      // when all dash lengths are zero.
      for (DWORD v : pen.userStyle) out.dashes.push_back(std::max(0.01, v * std::fabs(dc.ScaleX())));
    } else {
      // These patterns are multiplied by the pen's width, so the dashes grow with the pen.
      for (double v : tv::PenDashes(kind, true)) out.dashes.push_back(v * device);
    }
    return out;
  }
  if (!pen.extended && Round(device) > 1) {
    // Wide pens of CreatePen are solid whatever their style.
    out.thin = false;
    out.width = Round(device);
    return out;
  }
  out.thin = true;
  out.width = 1;
  if (kind == PS_USERSTYLE) {
    // At least one pixel per entry: TraceSegments moves on while an entry has nothing left, and a
    // pattern of zeros would keep it looping.
    for (DWORD v : pen.userStyle) out.dashes.push_back(std::max<DWORD>(1, v));
  } else {
    out.dashes = tv::PenDashes(kind, false);
  }
  return out;
}

namespace {

using Segments = OutlineSegments;

// The thin-pen pixels of segments drawn one after the other, the dashes
// running on from one to the next.
std::vector<OutlinePixel> TraceSegments(const Segments& segments, const PenDraw& pen, const RECT* keep) {
  std::vector<OutlinePixel> pixels;

  // The dash pattern runs on across all segments of the outline.
  size_t dash = 0;
  // The pixels left in the current entry of the pattern. Entries with an even index are dashes,
  // those with an odd index gaps, so {3, 1} gives on, on, on, off.
  int left = pen.dashes.empty() ? 0 : int(pen.dashes[0]);
  auto step = [&](int x, int y) {
    bool on = true;
    if (!pen.dashes.empty()) {
      while (left <= 0) {
        dash = (dash + 1) % pen.dashes.size();
        left = int(pen.dashes[dash]);
      }
      on = dash % 2 == 0;
      --left;
    }
    pixels.push_back(OutlinePixel{x, y, on});
  };
  // Steps over n pixels outside `keep`, the dashes running on.
  auto skip = [&](long long n) {
    // Whole cycles bring the pattern back to the same place, so just the remainder is walked. With
    // {3, 1} and n = 10, the cycle is 4 and 2 pixels remain: left falls from 3 to 1, and the next
    // pixel is the last of its dash. Without dashes the cycle is 0 and there is nothing to count.
    long long cycle = 0;
    for (DWORD d : pen.dashes) cycle += d;
    if (cycle <= 0) return;
    for (n %= cycle; n > 0;) {
      while (left <= 0) left = int(pen.dashes[dash = (dash + 1) % pen.dashes.size()]);
      const long long take = std::min<long long>(left, n);
      left -= int(take), n -= take;
    }
  };
  // The number of pixels bresenham() gives for a to b: the distance along the longer axis.
  // Starting the sum with 0LL makes the subtraction 64-bit, so far apart points do not overflow.
  auto steps = [](POINT a, POINT b) { return std::max(std::llabs(0LL + b.x - a.x), std::llabs(0LL + b.y - a.y)); };
  // Where a to b meets keep (with a margin, so the pixels inside stay), as
  // parts of the segment (Liang-Barsky); t0 >= t1 when it does not.
  auto meets = [&](POINT a, POINT b, double& t0, double& t1) {
    const double x0 = a.x, y0 = a.y, ddx = double(b.x) - a.x, ddy = double(b.y) - a.y;
    const double p[4] = {-ddx, ddx, -ddy, ddy};
    const double q[4] = {x0 - (keep->left - 2), (keep->right + 2) - x0, y0 - (keep->top - 2), (keep->bottom + 2) - y0};
    t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
      // The segment runs parallel to this edge, so it is either wholly on the outer side, which
      // empties the range, or not limited by the edge at all.
      if (p[i] == 0) {
        if (q[i] < 0) t0 = 1, t1 = 0;
        continue;
      }
      // A negative p enters across the edge and raises t0, a positive one leaves and lowers t1.
      // With keep from 0 to 100 and x running from -52 to 148, the left edge gives -50 / -200 =
      // 0.25 and the right one 154 / 200 = 0.77.
      const double t = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
  };
  // Uses the same margin of 2 pixels as meets(), so the two tests agree on what is near enough to
  // trace.
  auto inside = [&](POINT p) {
    return p.x >= keep->left - 2 && p.x <= keep->right + 2 && p.y >= keep->top - 2 && p.y <= keep->bottom + 2;
  };
  // Bresenham from a to b, b itself left out.
  auto bresenham = [&](POINT a, POINT b) {
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    // dy is held negative, so err balances the two axes. From (0, 0) to (4, 2), dx = 4, dy = -2
    // and err = 2; the pixels are (0, 0), (1, 1), (2, 1) and (3, 2). Equal end points give no
    // pixel.
    int err = dx + dy;
    int x = a.x, y = a.y;
    while (x != b.x || y != b.y) {
      step(x, y);
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
  };
  // A segment outside keep is stepped over; a long one that leaves it is
  // cut to its part inside.
  auto line = [&](POINT a, POINT b) {
    if (keep && !(inside(a) && inside(b))) {
      double t0 = 0, t1 = 0;
      meets(a, b, t0, t1);
      if (t0 >= t1) return skip(steps(a, b));
      // A cut restarts the error term at a rounded point, which can move pixels slightly off the
      // uncut line. Shorter segments are therefore traced whole, and their extra pixels are
      // dropped later by the clip test.
      if (steps(a, b) > 4096) {
        const double ddx = double(b.x) - a.x, ddy = double(b.y) - a.y;
        const POINT in{Round(a.x + t0 * ddx), Round(a.y + t0 * ddy)}, out{Round(a.x + t1 * ddx), Round(a.y + t1 * ddy)};
        // The parts before and after the cut are still counted, in drawing order, so the dashes
        // inside keep the phase they would have on the whole line.
        skip(steps(a, in));
        bresenham(in, out);
        skip(steps(out, b));
        return;
      }
    }
    bresenham(a, b);
  };

  // As each segment leaves out its end, a shared corner is plotted once, as the start of the next
  // segment. Plotting it twice would undo an XOR pen there.
  for (const auto& [a, b] : segments) line(a, b);
  return pixels;
}

}  // namespace

OutlineSegments FlattenOutline(const PathBuilder& outline) {
  cairo_t* cr = ScratchContext();
  cairo_set_tolerance(cr, 0.1);
  outline(cr);
  cairo_path_t* path = cairo_copy_path_flat(cr);
  // The copied path does not depend on the context, which can go at once; the path itself is freed
  // at the end.
  cairo_destroy(cr);
  OutlineSegments segments;
  POINT start{0, 0}, last{0, 0};
  bool open = false;
  // The length counts the header together with its points, so this steps from one header to the
  // next.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        start = last = POINT{Round(d[1].point.x), Round(d[1].point.y)};
        open = true;
        break;
      case CAIRO_PATH_LINE_TO: {
        const POINT p{Round(d[1].point.x), Round(d[1].point.y)};
        if (open) segments.emplace_back(last, p);
        last = p;
        break;
      }
      case CAIRO_PATH_CLOSE_PATH:
        // Closing adds the edge back to the start of the subpath. If the path is already there,
        // the segment has no length and yields no pixels.
        if (open) segments.emplace_back(last, start);
        last = start;
        break;
      // A flattened copy holds lines in place of curves, so this case has nothing to do.
      case CAIRO_PATH_CURVE_TO:
        break;
    }
  }
  cairo_path_destroy(path);
  return segments;
}

std::vector<OutlinePixel> ThinOutline(const PathBuilder& outline, const PenDraw& pen, const RECT* keep) {
  return TraceSegments(FlattenOutline(outline), pen, keep);
}

std::vector<OutlinePixel> ThinOutline(const OutlineSegments& flat, const PenDraw& pen, const RECT* keep) {
  return TraceSegments(flat, pen, keep);
}

// A path of a move to a and a line to b flattens to exactly those two
// points (a first line, even of no length, is kept), so the segment needs
// no path.
std::vector<OutlinePixel> ThinSegment(POINT a, POINT b, const PenDraw& pen, const RECT* keep) {
  return TraceSegments({{a, b}}, pen, keep);
}

// The surface, the clip and the raster pointers are taken once, here; a clip changed on the
// context later is not seen by this painter. Colours, modes, origins and the raster operation are
// read from the context when drawing. Without a raster, data_ stays null, which At() and the pixel
// loops test for.
Painter::Painter(DCObject& dc, bool settle)
    : dc_(dc), use_(dc, false), surface_(dc.Surface()), clip_(dc.EffectiveClip()), raster_(dc.Raster()) {
  if (raster_) {
    data_ = cairo_image_surface_get_data(surface_);
    stride_ = cairo_image_surface_get_stride(surface_);
    width_ = cairo_image_surface_get_width(surface_);
    height_ = cairo_image_surface_get_height(surface_);
    if (dc.kind == DCKind::Window) backing_ = surface_;
  }
  if (settle) SettleInClip();
}

Region Painter::OnSurface(Region device) const {
  device.Offset(dc_.origin.x, dc_.origin.y);
  return device;
}

void Painter::SettleInClip() {
  if (!backing_) return;
  RECT clipBox = clip_.Box(), common;
  // The pending fills are kept in surface coordinates, so the clip's box is shifted by the origin
  // first. Comparing the boxes is a cheap test that avoids building a region when nothing pending
  // is near.
  OffsetRect(&clipBox, dc_.origin.x, dc_.origin.y);
  const RECT pending = PendingFillsBox(backing_);
  if (!IntersectRect(&common, &clipBox, &pending)) return;
  const Region area = OnSurface(clip_);
  Settle(backing_, &area);
}

void Painter::SettleInClip(const RECT& box) {
  if (!backing_) return;
  RECT within = clip_.Box(), common;
  // Both boxes are still in device pixels here; the shift to the surface comes after, as in the
  // overload above.
  if (!IntersectRect(&within, &within, &box)) return;
  OffsetRect(&within, dc_.origin.x, dc_.origin.y);
  const RECT pending = PendingFillsBox(backing_);
  if (!IntersectRect(&common, &within, &pending)) return;
  Region area(box);
  area.Intersect(clip_);
  area = OnSurface(area);
  Settle(backing_, &area);
}

Painter::~Painter() {
  // The pixels were written straight to memory, so cairo must be told that what it may have cached
  // of the surface is stale.
  if (raster_) cairo_surface_mark_dirty(surface_);
}

std::uint32_t* Painter::At(int x, int y) const {
  const int sx = x + dc_.origin.x, sy = y + dc_.origin.y;
  // Tests the surface's bounds but not the clip, which is left to the callers. The checks for
  // negative values must come before the cast to size_t below.
  if (!data_ || sx < 0 || sy < 0 || sx >= width_ || sy >= height_) return nullptr;
  return reinterpret_cast<std::uint32_t*>(data_ + size_t(sy) * stride_) + sx;
}

RECT Painter::SurfaceBox() const {
  if (!data_) return RECT{0, 0, 0, 0};
  // The reverse of the shift in At(): with an origin of 10 and a width of 100, device pixels -10
  // to 89 lie on the surface.
  return RECT{-dc_.origin.x, -dc_.origin.y, width_ - dc_.origin.x, height_ - dc_.origin.y};
}

std::uint32_t Painter::SurfacePixel(COLORREF c) const {
  const std::uint32_t p = ToPixel(PlainColor(c));
  return dc_.Mono() ? ToMono(p) : p;
}

std::optional<std::uint32_t> Painter::BrushPixel(const BrushObject& brush, int x, int y) const {
  const bool pattern = brush.style == BS_PATTERN || brush.style == BS_DIBPATTERNPT;
  const int w = pattern ? brush.pattern->width : 8, h = pattern ? brush.pattern->height : 8;
  // Pixels before the brush origin wrap to the far end of the tile: with the origin at 3 and a
  // tile 8 wide, x = 1 gives -2 and so column 6.
  return TilePixel(brush, Mod(std::int64_t{x} - dc_.s.brushOrg.x, w), Mod(std::int64_t{y} - dc_.s.brushOrg.y, h));
}

std::optional<std::uint32_t> Painter::TilePixel(const BrushObject& brush, int x, int y) const {
  switch (brush.style) {
    case BS_SOLID:
      return SurfacePixel(brush.dcBrush ? dc_.s.dcBrushColor : brush.color);
    case BS_HATCHED:
      if (HatchBit(brush.hatch, x, y)) return SurfacePixel(brush.color);
      // The gaps of a hatch take the background colour in opaque mode; otherwise they have no
      // colour and the surface shows through.
      if (dc_.s.bkMode == OPAQUE) return SurfacePixel(dc_.s.bkColor);
      return std::nullopt;
    case BS_PATTERN:
    case BS_DIBPATTERNPT: {
      BitmapObject& b = *brush.pattern;
      const std::uint32_t p = b.Row(y)[x] & 0xFFFFFF;
      // A monochrome pattern carries no colours of its own: set pixels take the context's
      // background colour and clear ones its text colour.
      if (b.mono) return SurfacePixel(p ? dc_.s.bkColor : dc_.s.textColor);
      return dc_.Mono() ? ToMono(p) : p;
    }
    default:
      return std::nullopt;
  }
}

// TilePixel's cases without a pixel of no colour.
bool Painter::EveryTilePixel(const BrushObject& brush) const {
  switch (brush.style) {
    case BS_SOLID:
    case BS_PATTERN:
    case BS_DIBPATTERNPT:
      return true;
    case BS_HATCHED:
      return dc_.s.bkMode == OPAQUE;
    default:
      return false;
  }
}

void Painter::TileRow(const BrushObject& brush, int y, std::uint32_t* out) const {
  const bool pattern = brush.style == BS_PATTERN || brush.style == BS_DIBPATTERNPT;
  const int width = pattern ? brush.pattern->width : 8;
  if (pattern && !brush.pattern->mono && !dc_.Mono()) {  // the picture's own pixels
    const std::uint32_t* row = brush.pattern->Row(y);
    for (int x = 0; x < width; ++x) out[x] = row[x] & 0xFFFFFF;
    return;
  }
  // The dereference relies on EveryTilePixel() being true for the brush. The caller's buffer must
  // hold a whole tile row: the pattern's width, or 8.
  for (int x = 0; x < width; ++x) out[x] = *TilePixel(brush, x, y) & 0xFFFFFF;
}

void Painter::Shape(const PathBuilder& fill, cairo_fill_rule_t rule, const BrushObject* brush,
                    const PathBuilder& outline, const PenDraw* pen, const OutlineSegments* flat) {
  if (!surface_ || clip_.Empty()) return;
  // A null brush, a null pen and a missing path all become null pointers here, so the two drawing
  // methods need test nothing but the pointers.
  if (brush && brush->style == BS_NULL) brush = nullptr;
  if (pen && pen->null) pen = nullptr;
  if (!fill) brush = nullptr;
  if (!outline) pen = nullptr;
  if (!brush && !pen) return;
  if (raster_)
    RasterShape(fill, rule, brush, outline, pen, flat);
  else
    VectorShape(fill, rule, brush, outline, pen);
}

void Painter::RasterShape(const PathBuilder& fill, cairo_fill_rule_t rule, const BrushObject* brush,
                          const PathBuilder& outline, const PenDraw* pen, const OutlineSegments* flat) {
  const RECT clipBox = clip_.Box();
  const int rop = dc_.s.rop2;
  std::vector<OutlinePixel> thin;
  // The thin pixels are found before the fill because the fill's mask must leave them out, yet
  // they are plotted last.
  if (pen && pen->thin) thin = flat ? ThinOutline(*flat, *pen, &clipBox) : ThinOutline(outline, *pen, &clipBox);

  if (brush) {
    auto box = PathBox(fill, 2, false, 0);
    if (box && Intersect(*box, clipBox)) {
      Mask mask;
      MakeMask(mask, *box, clip_, [&](cairo_t* cr) {
        fill(cr);
        cairo_set_fill_rule(cr, rule);
        cairo_fill(cr);
      });
      std::uint8_t* m = mask.Data();
      const int ms = mask.Stride();
      // The outline's own pixels are the pen's alone.
      for (const auto& p : thin) {
        // The list can hold pixels beyond the box, as tracing keeps a margin around the clip and
        // may run a segment in full.
        if (p.x >= box->left && p.x < box->right && p.y >= box->top && p.y < box->bottom)
          m[size_t(p.y - box->top) * ms + (p.x - box->left)] = 0;
      }
      // The colour argument is unused when there is a brush.
      CombineMask(*box, m, ms, rop, brush, 0);
    }
  }

  if (pen && !pen->thin) {
    // The whole stroke goes into one mask, so a pixel where it crosses itself is combined once.
    // The fill beneath is combined separately, and the raster operation sees its result as the
    // destination.
    auto box = PathBox(outline, 2, true, pen->width, pen->join);
    if (box && Intersect(*box, clipBox)) {
      Mask mask;
      MakeMask(mask, *box, clip_, [&](cairo_t* cr) {
        outline(cr);
        cairo_set_line_width(cr, pen->width);
        cairo_set_line_cap(cr, pen->cap);
        cairo_set_line_join(cr, pen->join);
        ApplyDashes(cr, *pen);
        cairo_stroke(cr);
      });
      CombineMask(*box, mask.Data(), mask.Stride(), rop, nullptr, SurfacePixel(pen->color));
    }
  }

  if (pen && pen->thin) PlotThin(thin, *pen);
}

void Painter::CombineMask(const RECT& box, const std::uint8_t* mask, int maskStride, int rop,
                          const BrushObject* brush, std::uint32_t color) {
  if (!data_) return;
  // The part of the box on the surface: the pixels At() would give.
  const int left = std::max(box.left, -dc_.origin.x), right = std::min(box.right, width_ - dc_.origin.x);
  const int top = std::max(box.top, -dc_.origin.y), bottom = std::min(box.bottom, height_ - dc_.origin.y);
  if (left >= right || top >= bottom) return;
  // A solid brush gives every pixel one colour; a pattern or hatch is read
  // from its tile row by row (the brush origin keeps its place).
  const bool solid = !brush || brush->style == BS_SOLID;
  // TilePixel() gives a solid brush a colour wherever it is asked, so the dereference holds and
  // the coordinates do not matter.
  if (brush && solid) color = *TilePixel(*brush, 0, 0);
  const bool pattern = brush && (brush->style == BS_PATTERN || brush->style == BS_DIBPATTERNPT);
  const int tileWidth = pattern ? brush->pattern->width : 8, tileHeight = pattern ? brush->pattern->height : 8;
  // Holds one row of the tile, and stays empty when it is not used: for solid brushes and for
  // tiles wider than the area.
  std::vector<std::optional<std::uint32_t>> tileRow(solid || tileWidth > right - left ? 0 : size_t(tileWidth));
  for (int y = top; y < bottom; ++y) {
    // The pointer is moved back by box.left so that row[x] takes a device x, just as line[x] does
    // below.
    const std::uint8_t* row = mask + size_t(y - box.top) * maskStride - box.left;
    std::uint32_t* line = reinterpret_cast<std::uint32_t*>(data_ + size_t(y + dc_.origin.y) * stride_) + dc_.origin.x;
    if (solid) {
      for (int x = left; x < right; ++x)
        if (row[x] >= 0x80) line[x] = CombinePixel(rop, color, line[x] & 0xFFFFFF);
      continue;
    }
    const int ty = Mod(std::int64_t{y} - dc_.s.brushOrg.y, tileHeight);
    if (tileWidth > right - left) {  // a wide pattern: only the pixels the row needs
      for (int x = left; x < right; ++x)
        if (row[x] >= 0x80)
          if (auto c = TilePixel(*brush, Mod(std::int64_t{x} - dc_.s.brushOrg.x, tileWidth), ty))
            line[x] = CombinePixel(rop, *c, line[x] & 0xFFFFFF);
      continue;
    }
    for (int tx = 0; tx < tileWidth; ++tx) tileRow[size_t(tx)] = TilePixel(*brush, tx, ty);
    // The column is worked out once and then wraps by comparison, which saves a division per
    // pixel: starting at 5 in a tile 8 wide it runs 5, 6, 7, 0.
    int tx = Mod(std::int64_t{left} - dc_.s.brushOrg.x, tileWidth);
    for (int x = left; x < right; ++x, tx = tx + 1 == tileWidth ? 0 : tx + 1) {
      if (row[x] < 0x80) continue;
      // A tile pixel without a colour, such as the gap of a transparent hatch, leaves the surface
      // as it was.
      if (const auto& c = tileRow[size_t(tx)]) line[x] = CombinePixel(rop, *c, line[x] & 0xFFFFFF);
    }
  }
}

void Painter::PlotThin(const std::vector<OutlinePixel>& thin, const PenDraw& pen) {
  const int rop = dc_.s.rop2;
  const std::uint32_t on = SurfacePixel(pen.color);
  const std::uint32_t off = SurfacePixel(dc_.s.bkColor);
  const bool opaque = dc_.s.bkMode == OPAQUE;
  if (!data_ || thin.empty()) return;
  // A clip of one rectangle is tested as its box with the surface's bounds
  // (the pixels At() gives); any other clip asks the region pixel by pixel.
  const bool simple = clip_.Complexity() == SIMPLEREGION;
  RECT keep{-dc_.origin.x, -dc_.origin.y, width_ - dc_.origin.x, height_ - dc_.origin.y};
  // From here on keep lies within the surface, whichever kind of clip there is, so the bounds test
  // in the loop also guards the pointer arithmetic.
  if (simple && !Intersect(keep, clip_.Box())) return;
  for (const auto& p : thin) {
    // In transparent mode the gaps between dashes are not drawn.
    if (!p.on && !opaque) continue;
    if (p.x < keep.left || p.x >= keep.right || p.y < keep.top || p.y >= keep.bottom) continue;
    if (!simple && !clip_.Contains(p.x, p.y)) continue;
    std::uint32_t* d =
        reinterpret_cast<std::uint32_t*>(data_ + size_t(p.y + dc_.origin.y) * stride_) + (p.x + dc_.origin.x);
    *d = CombinePixel(rop, p.on ? on : off, *d & 0xFFFFFF);
  }
}

void Painter::Segment(POINT a, POINT b, const PathBuilder& outline, const PenDraw* pen) {
  // Whatever is not a thin pen on a raster goes through Shape(), which also copes with a null pen.
  if (!raster_ || !pen || pen->null || !pen->thin) {
    Shape(nullptr, CAIRO_FILL_RULE_WINDING, nullptr, outline, pen);
    return;
  }
  if (!surface_ || clip_.Empty()) return;
  const RECT clipBox = clip_.Box();
  PlotThin(ThinSegment(a, b, *pen, &clipBox), *pen);
}

cairo_t* Painter::Direct() const {
  cairo_t* cr = cairo_create(surface_);
  // The scale is applied first, so the origin and the clip that follow are both counted in device
  // pixels.
  cairo_scale(cr, dc_.surfaceScale, dc_.surfaceScale);
  cairo_translate(cr, dc_.origin.x, dc_.origin.y);
  ClipTo(cr, clip_);
  return cr;
}

void Painter::SetVectorSource(cairo_t* cr, const BrushObject& brush) const {
  auto rgb = [&](COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  };
  if (brush.style == BS_SOLID) {
    rgb(brush.dcBrush ? dc_.s.dcBrushColor : brush.color);
    return;
  }
  // Hatches and patterns as a repeating picture in device pixels.
  const int w = brush.pattern ? brush.pattern->width : 8, h = brush.pattern ? brush.pattern->height : 8;
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tile));
  const int stride = cairo_image_surface_get_stride(tile) / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto c = TilePixel(brush, x, y);
      // Zero is fully transparent in ARGB32, so tile pixels without a colour let the page show
      // through.
      data[y * stride + x] = c ? (0xFF000000u | *c) : 0;
    }
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_matrix_t m;
  // A pattern's matrix leads from user space to the tile, hence the minus signs: with the brush
  // origin at 3, the point x = 3 reads tile column 0.
  cairo_matrix_init_translate(&m, -dc_.s.brushOrg.x, -dc_.s.brushOrg.y);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_set_source(cr, pattern);
  // The context holds its own references to the pattern, and the pattern to the tile, so both
  // local ones can be dropped.
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
}

void Painter::VectorShape(const PathBuilder& fill, cairo_fill_rule_t rule, const BrushObject* brush,
                          const PathBuilder& outline, const PenDraw* pen) {
  // Nothing is combined with the destination on a vector surface. R2_NOP draws nothing, R2_BLACK
  // and R2_WHITE replace the pen's colour below, and the pen is otherwise drawn in its own colour.
  if (dc_.s.rop2 == R2_NOP) return;
  cairo_t* cr = Direct();
  // A point stands for the middle of its pixel: a horizontal line at y = 3 and one pixel wide then
  // covers 3 to 4 rather than straddling two rows.
  cairo_translate(cr, 0.5, 0.5);
  if (brush) {
    fill(cr);
    cairo_set_fill_rule(cr, rule);
    SetVectorSource(cr, *brush);
    cairo_fill(cr);
  }
  if (pen) {
    // cairo_fill has used up the fill's path, so the outline starts from an empty one.
    outline(cr);
    COLORREF c = pen->color;
    if (dc_.s.rop2 == R2_BLACK) c = 0;
    if (dc_.s.rop2 == R2_WHITE) c = 0xFFFFFF;
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    cairo_set_line_width(cr, pen->width);
    cairo_set_line_cap(cr, pen->thin ? CAIRO_LINE_CAP_BUTT : pen->cap);
    cairo_set_line_join(cr, pen->join);
    ApplyDashes(cr, *pen);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
}

void Painter::FillRegion(const Region& region, const BrushObject* brush, int rop2) {
  if (!surface_) return;
  Region area = region;
  area.Intersect(clip_);
  if (area.Empty()) return;
  if (!raster_) {
    // Inverting needs the pixels beneath, so on a vector surface a missing brush draws nothing.
    if (!brush || brush->style == BS_NULL) return;
    cairo_t* cr = Direct();
    for (const RECT& r : area.Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    SetVectorSource(cr, *brush);
    cairo_fill(cr);
    cairo_destroy(cr);
    return;
  }
  for (const RECT& r : area.Rects()) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        std::uint32_t* d = At(x, y);
        if (!d) continue;
        // Without a brush the pixels are inverted and rop2 is ignored: 0x123456 becomes 0xEDCBA9.
        if (!brush) {
          *d = ~*d & 0xFFFFFF;
        } else if (auto c = BrushPixel(*brush, x, y)) {
          *d = Rop2(rop2, *c, *d & 0xFFFFFF);
        }
      }
  }
}

// The colour is stored as it is, without the context's raster operation. On a monochrome raster
// the returned colour is the reduced one that was written, which can differ from the one asked
// for.
COLORREF Painter::SetPixelColor(int x, int y, COLORREF color) {
  if (!surface_ || !clip_.Contains(x, y)) return CLR_INVALID;
  const std::uint32_t p = SurfacePixel(color);
  if (!raster_) {
    cairo_t* cr = Direct();
    cairo_rectangle(cr, x, y, 1, 1);
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
    cairo_fill(cr);
    cairo_destroy(cr);
    return PlainColor(color);
  }
  std::uint32_t* d = At(x, y);
  if (!d) return CLR_INVALID;
  *d = p;
  return ToColor(p);
}

COLORREF Painter::PixelColor(int x, int y) const {
  // Pixels can be read back from a raster alone; a vector surface answers CLR_INVALID, as does a
  // point outside the clip.
  if (!raster_ || !clip_.Contains(x, y)) return CLR_INVALID;
  const std::uint32_t* d = At(x, y);
  return d ? ToColor(*d) : CLR_INVALID;
}

}  // namespace tv::gdi
