// Bitmaps, DIBs and the block transfers with ternary raster operations.
#include "Dib.h"
#include "EmfRecorder.h"
#include "Paint.h"
#include "PendingFills.h"
#include "gdi/GdiSupport.h"
#include "gdi/WinMetaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

using namespace tv::gdi;

namespace {

bool UsesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x330000) != 0; }
bool UsesPattern(DWORD rop) { return (((rop >> 4) ^ rop) & 0x0F0000) != 0; }

// Pixels of a source, read in the destination's terms: copied out, or
// read where they lie on another surface (`view`, its first row).
struct SourcePixels {
  int width = 0, height = 0;           // of the rectangle copied
  std::vector<std::uint32_t> pixels;  // rows top-down, when copied out
  const std::uint32_t* view = nullptr;
  std::size_t stride = 0;              // pixels from one row to the next
  bool mono = false;
  const std::uint32_t* Row(int y) const { return (view ? view : pixels.data()) + size_t(y) * stride; }
  // Without the fourth byte, which a surface's pixels may carry.
  std::uint32_t At(int x, int y) const { return Row(y)[x] & 0xFFFFFF; }
};

// Copies a source rectangle (device coordinates of the source) out, so that
// a context can be copied onto itself.
SourcePixels ReadSource(DCObject& src, const RECT& r) {
  SourcePixels out;
  out.width = r.right - r.left;
  out.height = r.bottom - r.top;
  out.stride = size_t(out.width);
  out.mono = src.Mono();
  out.pixels.assign(size_t(out.width) * out.height, 0xFFFFFF);
  SurfaceUse use(src);
  Painter painter(src);
  // Row by row, the part of each row on the surface.
  const RECT surface = painter.SurfaceBox();
  const int left = std::max(r.left, surface.left), right = std::min(r.right, surface.right);
  for (int y = std::max(r.top, surface.top); left < right && y < std::min(r.bottom, surface.bottom); ++y) {
    const std::uint32_t* row = painter.At(left, y);
    std::uint32_t* to = out.pixels.data() + size_t(y - r.top) * out.width + (left - r.left);
    for (int x = 0; x < right - left; ++x) to[x] = row[x] & 0xFFFFFF;
  }
  return out;
}

SourcePixels ReadBitmap(BitmapObject& b, const RECT& r) {
  SourcePixels out;
  out.width = r.right - r.left;
  out.height = r.bottom - r.top;
  out.stride = size_t(out.width);
  out.mono = b.mono;
  out.pixels.assign(size_t(out.width) * out.height, 0xFFFFFF);
  cairo_surface_flush(b.surface);
  for (int y = 0; y < out.height; ++y) {
    const int sy = r.top + y;
    if (sy < 0 || sy >= b.height) continue;
    const std::uint32_t* row = b.Row(sy);
    for (int x = 0; x < out.width; ++x) {
      const int sx = r.left + x;
      if (sx >= 0 && sx < b.width) out.pixels[size_t(y) * out.width + x] = row[sx] & 0xFFFFFF;
    }
  }
  return out;
}

// Rop3 with the operations block transfers mostly use spelled out.
inline std::uint32_t CombineRop3(DWORD rop, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch ((rop >> 16) & 0xFF) {
    case 0xF0: return p & 0xFFFFFF;        // PATCOPY
    case 0xCC: return s & 0xFFFFFF;        // SRCCOPY
    case 0x5A: return (p ^ d) & 0xFFFFFF;  // PATINVERT
    case 0x66: return (s ^ d) & 0xFFFFFF;  // SRCINVERT
    case 0x88: return s & d & 0xFFFFFF;    // SRCAND
    case 0xEE: return (s | d) & 0xFFFFFF;  // SRCPAINT
    default: return Rop3(rop, p, s, d);
  }
}

// The colours a brush gives the pixels of one destination row: a pattern
// or hatch is read from its tile row once a row (the brush origin keeps its
// place) and laid along the row, a solid brush gives one colour.
class PatternRow {
 public:
  PatternRow(const Painter& painter, const DCObject& dc, const BrushObject* brush)
      : painter_(painter), dc_(dc), brush_(brush) {
    if (!brush_) return;
    const bool tiled = brush_->style == BS_PATTERN || brush_->style == BS_DIBPATTERNPT;
    width_ = tiled ? brush_->pattern->width : 8;
    height_ = tiled ? brush_->pattern->height : 8;
    solid_ = brush_->style == BS_SOLID;
    if (solid_) colour_ = painter_.TilePixel(*brush_, 0, 0);
  }
  // Prepares the row y for the pixels from left to right (exclusive).
  void Start(int y, int left, int right) {
    if (solid_) return;
    left_ = left;
    row_.resize(size_t(right - left));
    if (width_ > right - left) {  // a wide pattern: only the pixels the row needs
      for (int x = left; x < right; ++x) row_[size_t(x - left)] = painter_.BrushPixel(*brush_, x, y);
      return;
    }
    const int ty = Mod(std::int64_t{y} - dc_.s.brushOrg.y, height_);
    tile_.resize(size_t(width_));
    for (int tx = 0; tx < width_; ++tx) tile_[size_t(tx)] = painter_.TilePixel(*brush_, tx, ty);
    int tx = Mod(std::int64_t{left} - dc_.s.brushOrg.x, width_);
    for (auto& c : row_) {
      c = tile_[size_t(tx)];
      tx = tx + 1 == width_ ? 0 : tx + 1;
    }
  }
  const std::optional<std::uint32_t>& At(int x) const { return solid_ ? colour_ : row_[size_t(x - left_)]; }
  bool Solid() const { return solid_; }
  // Every pixel the brush reaches takes a colour of it.
  bool EveryPixel() const { return brush_ && painter_.EveryTilePixel(*brush_); }
  int TileHeight() const { return height_; }
  // Row y of a brush that colours every pixel, written to `to` for the
  // n pixels from `left`: the tile's row laid along it a run at a time.
  void Lay(int y, int left, std::uint32_t* to, std::size_t n) {
    const int ty = Mod(std::int64_t{y} - dc_.s.brushOrg.y, height_);
    plainTile_.resize(size_t(width_));
    painter_.TileRow(*brush_, ty, plainTile_.data());
    std::size_t tx = size_t(Mod(std::int64_t{left} - dc_.s.brushOrg.x, width_));
    for (std::size_t done = 0; done < n; tx = 0) {
      const std::size_t run = std::min(n - done, size_t(width_) - tx);
      std::memcpy(to + done, plainTile_.data() + tx, run * sizeof *to);
      done += run;
    }
  }

 private:
  static int Mod(std::int64_t a, int b) {
    const std::int64_t m = a % b;
    return int(m < 0 ? m + b : m);
  }
  const Painter& painter_;
  const DCObject& dc_;
  const BrushObject* brush_;
  int width_ = 0, height_ = 0, left_ = 0;
  bool solid_ = false;
  std::optional<std::uint32_t> colour_;
  std::vector<std::optional<std::uint32_t>> tile_, row_;
  std::vector<std::uint32_t> plainTile_;
};

// The two transfers a window's background costs, a solid fill and a plain
// copy, a row at a time; false for any other transfer.
bool FastRow(std::uint32_t* row, std::int64_t n, DWORD rop, const SourcePixels* mask, const SourcePixels* src,
             const std::vector<int>& columns, int sy, bool destMono, const PatternRow* brush) {
  if (mask) return false;
  const unsigned index = (rop >> 16) & 0xFF;
  if (index == 0xF0 && !src && brush && brush->Solid()) {
    const std::optional<std::uint32_t>& c = brush->At(0);
    if (c) std::fill(row, row + n, *c & 0xFFFFFF);
    return true;
  }
  if (index == 0xCC && src && src->mono == destMono) {
    const std::uint32_t* from = src->Row(std::min(sy, src->height - 1));
    if (columns[size_t(n - 1)] - columns[0] == n - 1 && !(n > 1 && columns[1] < columns[0])) {
      const std::uint32_t* first = from + columns[0];
      // Pixels copied out are held without their fourth byte already.
      if (!src->view) std::memcpy(row, first, size_t(n) * sizeof *row);
      else
        for (std::int64_t i = 0; i < n; ++i) row[i] = first[i] & 0xFFFFFF;
    } else
      for (std::int64_t i = 0; i < n; ++i) row[i] = from[columns[size_t(i)]] & 0xFFFFFF;
    return true;
  }
  return false;
}

// The source-and-destination operations an icon is drawn with (its mask
// ANDed in, its picture XORed over it) and their kin, a row at a time: the
// source pixel taken in the destination's terms as the general loop takes
// it, the operation chosen once a row instead of once a pixel. False for
// any other transfer.
bool SourceRow(std::uint32_t* row, std::int64_t n, DWORD rop, const SourcePixels& src, const std::vector<int>& columns,
               int sy, bool destMono, std::uint32_t fg, std::uint32_t bg, std::uint32_t srcBkPixel) {
  const unsigned index = (rop >> 16) & 0xFF;
  if (index != 0x88 && index != 0x66 && index != 0xEE) return false;
  const std::uint32_t* from = src.Row(std::min(sy, src.height - 1));
  const bool toColour = src.mono && !destMono, toMono = !src.mono && destMono;
  auto source = [&](std::int64_t i) {
    const std::uint32_t s = from[columns[size_t(i)]] & 0xFFFFFF;
    if (toColour) return s ? bg : fg;
    if (toMono) return s == srcBkPixel ? std::uint32_t{0xFFFFFF} : std::uint32_t{0};
    return s;
  };
  if (index == 0x88)
    for (std::int64_t i = 0; i < n; ++i) row[i] = source(i) & row[i] & 0xFFFFFF;
  else if (index == 0x66)
    for (std::int64_t i = 0; i < n; ++i) row[i] = (source(i) ^ row[i]) & 0xFFFFFF;
  else
    for (std::int64_t i = 0; i < n; ++i) row[i] = (source(i) | row[i]) & 0xFFFFFF;
  return true;
}

// A solid fill, a copy pixel for pixel (neither stretched nor mirrored),
// or a pattern or hatch brush's copy that colours every pixel, has no
// sampling to do: PlainRect writes a rectangle of it with the rows'
// pointers stepped by the strides, instead of each row looked up and its
// columns sampled (a frame's edges are one pixel wide, a row each; a
// client's tiled picture covers a screenful).
enum class Plain { kNo, kFill, kCopy, kTile };

Plain PlainTransfer(DWORD rop, const SourcePixels* src, const SourcePixels* mask, std::int64_t w, std::int64_t h,
                    bool mirrored, bool destMono, const BrushObject* brush, const PatternRow& brushRow) {
  if (mask || mirrored) return Plain::kNo;
  const unsigned index = (rop >> 16) & 0xFF;
  if (index == 0xF0 && !src && brush && brushRow.Solid()) return Plain::kFill;
  if (index == 0xF0 && !src && brush && brushRow.EveryPixel()) return Plain::kTile;
  if (index == 0xCC && src && src->mono == destMono && src->width == w && src->height == h) return Plain::kCopy;
  return Plain::kNo;
}

// The rectangle of `n` by `rows` pixels at (x, y) of the destination, at
// (sx, sy) of the source when copying; all of it on the surface.
void PlainRect(Plain kind, const Painter& painter, int x, int y, std::size_t n, std::int64_t rows,
               const SourcePixels* src, int sx, int sy, PatternRow& brushRow) {
  std::uint32_t* to = painter.At(x, y);
  if (!to) return;
  const std::size_t stride = painter.RowPixels();
  if (kind == Plain::kTile) {
    // A row a tile's height above holds the same pixels: the first tile's
    // height of rows is laid from the tile, every later row copied whole.
    const std::int64_t height = brushRow.TileHeight();
    for (std::int64_t r = 0; r < rows; ++r, to += stride) {
      if (r < height) brushRow.Lay(int(y + r), x, to, n);
      else std::memcpy(to, to - size_t(height) * stride, n * sizeof *to);
    }
    return;
  }
  if (kind == Plain::kFill) {
    const std::optional<std::uint32_t>& c = brushRow.At(0);
    if (!c) return;
    const std::uint32_t pixel = *c & 0xFFFFFF;
    for (std::int64_t r = 0; r < rows; ++r, to += stride) std::fill(to, to + n, pixel);
    return;
  }
  const std::uint32_t* from = src->Row(sy) + sx;
  for (std::int64_t r = 0; r < rows; ++r, to += stride, from += src->stride) {
    // Pixels copied out are held without their fourth byte already.
    if (!src->view) std::memcpy(to, from, n * sizeof *to);
    else
      for (std::size_t i = 0; i < n; ++i) to[i] = from[i] & 0xFFFFFF;
  }
}

// A transfer onto a window's backing image, against the fills pending on
// it (PendingFills.h). One that gives every pixel it reaches a value of
// its own, whatever the pixel held, leaves no pending fill there; when that
// value is one colour over a large area, the transfer itself is kept
// pending (true: nothing more to do). Any other transfer combines with the
// pixels, so the pending fills within the clip are written first.
bool PendingFillsDone(Painter& painter, const RECT& d, const RECT& surface, const SourcePixels* src,
                      const SourcePixels* mask, DWORD rop, bool pattern, const PatternRow& brushRow) {
  const unsigned index = (rop >> 16) & 0xFF;
  const bool destFree = (((index >> 1) ^ index) & 0x55) == 0;
  const bool everyPixel = !pattern || brushRow.EveryPixel();
  const RECT box{std::max(d.left, surface.left), std::max(d.top, surface.top), std::min(d.right, surface.right),
                 std::min(d.bottom, surface.bottom)};
  if (mask || !destFree || !everyPixel) {
    // The transfer reads the pixels of its own rectangle only.
    if (box.left < box.right && box.top < box.bottom) painter.SettleInClip(box);
    return false;
  }
  if (box.left >= box.right || box.top >= box.bottom) return true;
  // Only one colour waits as a fill.
  const bool large = !src && (!pattern || brushRow.Solid()) &&
                     std::int64_t{box.right - box.left} * (box.bottom - box.top) >= kDeferredFillPixels;
  if (!large) {
    // Most transfers are small and miss what is pending: no region then.
    RECT onSurface = box, pending = PendingFillsBox(painter.BackingImage()), common;
    OffsetRect(&onSurface, painter.dc().origin.x, painter.dc().origin.y);
    if (!IntersectRect(&common, &onSurface, &pending)) return false;
  }
  Region covered(box);
  covered.Intersect(painter.clip());
  covered = painter.OnSurface(covered);
  if (!large) {
    Overwritten(painter.BackingImage(), covered);
    return false;
  }
  const std::uint32_t p = pattern ? *brushRow.At(0) : 0;
  DeferFill(painter.BackingImage(), covered, CombineRop3(rop, p, 0, 0) & 0xFFFFFF);
  return true;
}

// The transfer itself: dest is a device rectangle whose sides may be
// reversed (mirroring), the source is sampled at the nearest pixel.
// `painter` is on `dest` and settles nothing itself (several transfers in
// a row may share it).
void TransferWith(Painter& painter, DCObject& dest, RECT d, const SourcePixels* src, COLORREF srcBk, DWORD rop,
                  const SourcePixels* mask = nullptr) {
  const bool mirrorX = d.right < d.left, mirrorY = d.bottom < d.top;
  if (mirrorX) std::swap(d.left, d.right);
  if (mirrorY) std::swap(d.top, d.bottom);
  // Wide: a played metafile's rectangle may span more than an int.
  const std::int64_t w = std::int64_t(d.right) - d.left, h = std::int64_t(d.bottom) - d.top;
  if (w <= 0 || h <= 0) return;
  if (!painter.Active()) return;
  if (!dest.Raster()) {
    // A printer takes pictures and fills, without combining pixels.
    cairo_t* cr = painter.Direct();
    if (src && src->width > 0 && src->height > 0) {
      cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, src->width, src->height);
      auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image));
      const int stride = cairo_image_surface_get_stride(image) / 4;
      const std::uint32_t fg = ToPixel(dest.s.textColor), bg = ToPixel(dest.s.bkColor);
      for (int y = 0; y < src->height; ++y)
        for (int x = 0; x < src->width; ++x) {
          std::uint32_t p = src->At(x, y);
          if (src->mono) p = p ? bg : fg;
          if (rop == NOTSRCCOPY) p = ~p & 0xFFFFFF;
          data[y * stride + x] = p;
        }
      cairo_surface_mark_dirty(image);
      cairo_translate(cr, mirrorX ? d.right : d.left, mirrorY ? d.bottom : d.top);
      cairo_scale(cr, (mirrorX ? -1.0 : 1.0) * w / src->width, (mirrorY ? -1.0 : 1.0) * h / src->height);
      cairo_set_source_surface(cr, image, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_surface_destroy(image);
    } else if (rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS) {
      cairo_rectangle(cr, d.left, d.top, w, h);
      if (rop == PATCOPY && dest.s.brush && dest.s.brush->style != BS_NULL) {
        cairo_destroy(cr);
        Region area(d);
        painter.FillRegion(area, dest.s.brush.get(), R2_COPYPEN);
        return;
      }
      const double v = rop == WHITENESS ? 1.0 : 0.0;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    return;
  }
  const bool destMono = dest.Mono();
  const std::uint32_t fg = painter.SurfacePixel(dest.s.textColor), bg = painter.SurfacePixel(dest.s.bkColor);
  const std::uint32_t srcBkPixel = ToPixel(PlainColor(srcBk));
  const bool pattern = UsesPattern(rop) || (mask && UsesPattern(rop >> 8));
  const BrushObject* brush = pattern ? dest.s.brush.get() : nullptr;
  PatternRow brushRow(painter, dest, brush);
  const RECT surface = painter.SurfaceBox();
  if (painter.BackingImage() && PendingFillsDone(painter, d, surface, src, mask, rop, pattern, brushRow)) return;
  const Plain plain = PlainTransfer(rop, src, mask, w, h, mirrorX || mirrorY, destMono, brush, brushRow);
  // The clip's rectangles, each cut to the destination and to the surface,
  // are walked row by row: every pixel that can change is visited once.
  const Region& clip = painter.clip();
  for (int i = 0, n = clip.Count(); i < n; ++i) {
    const RECT part = clip.Rect(i);
    const std::int64_t x0 = std::max<std::int64_t>({0, std::int64_t(part.left) - d.left, std::int64_t(surface.left) - d.left});
    const std::int64_t x1 = std::min<std::int64_t>({w, std::int64_t(part.right) - d.left, std::int64_t(surface.right) - d.left});
    const std::int64_t y0 = std::max<std::int64_t>({0, std::int64_t(part.top) - d.top, std::int64_t(surface.top) - d.top});
    const std::int64_t y1 = std::min<std::int64_t>({h, std::int64_t(part.bottom) - d.top, std::int64_t(surface.bottom) - d.top});
    if (x0 >= x1 || y0 >= y1) continue;
    if (plain != Plain::kNo) {
      PlainRect(plain, painter, int(d.left + x0), int(d.top + y0), size_t(x1 - x0), y1 - y0, src, int(x0), int(y0),
                brushRow);
      continue;
    }
    // The source column each destination column samples.
    std::vector<int> columns(src ? size_t(x1 - x0) : 0);
    for (std::int64_t x = x0; src && x < x1; ++x)
      columns[size_t(x - x0)] = std::min(int(((mirrorX ? w - 1 - x : x) + 0.5) * src->width / w), src->width - 1);
    for (std::int64_t y = y0; y < y1; ++y) {
      const int dy = int(d.top + y);
      std::uint32_t* row = painter.At(int(d.left + x0), dy);
      if (brush) brushRow.Start(dy, int(d.left + x0), int(d.left + x1));
      const int sy = src ? int(((mirrorY ? h - 1 - y : y) + 0.5) * src->height / h) : 0;
      const int my = mask ? std::min(int((y + 0.5) * mask->height / h), mask->height - 1) : 0;
      if (FastRow(row, x1 - x0, rop, mask, src, columns, sy, destMono, brush ? &brushRow : nullptr)) continue;
      if (src && !mask && !pattern &&
          SourceRow(row, x1 - x0, rop, *src, columns, sy, destMono, fg, bg, srcBkPixel))
        continue;
      for (std::int64_t x = x0; x < x1; ++x) {
        std::uint32_t s = 0;
        if (src) {
          s = src->At(columns[size_t(x - x0)], std::min(sy, src->height - 1));
          if (src->mono && !destMono) s = s ? bg : fg;
          else if (!src->mono && destMono) s = s == srcBkPixel ? 0xFFFFFF : 0;
        }
        std::uint32_t p = 0;
        if (pattern) {
          if (!brush) continue;
          const std::optional<std::uint32_t>& c = brushRow.At(int(d.left + x));
          if (!c) continue;
          p = *c;
        }
        std::uint32_t& dp = row[x - x0];
        if (mask) {
          const int mx = std::min(int((x + 0.5) * mask->width / w), mask->width - 1);
          // The background operation where the mask is 0.
          dp = Rop3(mask->At(mx, my) ? rop : rop >> 8, p, s, dp & 0xFFFFFF);
        } else {
          dp = CombineRop3(rop, p, s, dp & 0xFFFFFF);
        }
      }
    }
  }
}

void Transfer(DCObject& dest, RECT d, const SourcePixels* src, COLORREF srcBk, DWORD rop,
              const SourcePixels* mask = nullptr) {
  if (d.right == d.left || d.bottom == d.top) return;
  Painter painter(dest, false);
  TransferWith(painter, dest, d, src, srcBk, rop, mask);
}

RECT DeviceRect(const DCObject& dc, int x, int y, int w, int h) {
  const POINT a = dc.ToDevice(x, y), b = dc.ToDevice(FarEdge(x, w), FarEdge(y, h));
  return RECT{a.x, a.y, b.x, b.y};
}

RECT Ordered(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// Narrows a copy pixel for pixel, DD on the destination from SO on the
// source (both ordered, of one size), to the part that lands on the
// destination's surface; false when none does. What falls outside cannot
// be drawn, and a copy of any extent then reads no more of the source than
// fits the destination, however large the rectangle it was given.
bool ClipToDestination(DCObject& dest, RECT& dd, RECT& so) {
  RECT box;
  {
    Painter painter(dest, false);  // its box alone: nothing drawn
    box = painter.SurfaceBox();
  }
  const int left = std::max(dd.left, box.left), top = std::max(dd.top, box.top);
  const int right = std::min(dd.right, box.right), bottom = std::min(dd.bottom, box.bottom);
  if (left >= right || top >= bottom) return false;
  so = RECT{so.left + (left - dd.left), so.top + (top - dd.top), so.right - (dd.right - right),
            so.bottom - (dd.bottom - bottom)};
  dd = RECT{left, top, right, bottom};
  return true;
}

// A copy from a bitmap on another surface than the destination's reads
// the bitmap where it lies, with no copy of it first (a window's background
// tiled from a bitmap copies a screenful). A copy within one surface, from
// a window or the screen, or reaching past the bitmap's edges (white there)
// copies its source out; false then.
bool BlitFromBitmap(DCObject& dest, const RECT& dd, DCObject& src, const RECT& so, DWORD rop) {
  if (src.kind != DCKind::Memory || !src.Raster() || !src.Surface() || src.Surface() == dest.Surface()) return false;
  SurfaceUse use(src);
  Painter reader(src);
  const RECT box = reader.SurfaceBox();
  if (so.left < box.left || so.top < box.top || so.right > box.right || so.bottom > box.bottom) return false;
  SourcePixels pixels;
  pixels.width = so.right - so.left;
  pixels.height = so.bottom - so.top;
  pixels.mono = src.Mono();
  pixels.view = reader.At(so.left, so.top);
  pixels.stride = size_t(cairo_image_surface_get_stride(src.Surface())) / sizeof(std::uint32_t);
  if (!pixels.view) return false;
  Transfer(dest, dd, &pixels, src.s.bkColor, rop);
  return true;
}

BOOL Blit(HDC hdest, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs, DWORD rop,
          bool stretch) {
  auto dest = FindDC(hdest);
  if (!dest) return FALSE;
  rop &= 0x00FFFFFF;
  if (!UsesSource(rop)) return PatBlt(hdest, x, y, w, h, rop);
  auto src = FindDC(hsrc);
  if (!src) return FALSE;
  const RECT sd = DeviceRect(*src, xs, ys, stretch ? ws : w, stretch ? hs : h);
  RECT dd = DeviceRect(*dest, x, y, w, h);
  // A reversed source reverses the copy: the copy is mirrored when exactly
  // one of the two rectangles is reversed.
  if (sd.right < sd.left) std::swap(dd.left, dd.right);
  if (sd.bottom < sd.top) std::swap(dd.top, dd.bottom);
  if (!stretch) {
    // BitBlt copies pixel for pixel whatever the two mappings.
    const RECT o = Ordered(sd);
    const RECT od = Ordered(dd);
    dd = RECT{od.left, od.top, od.left + (o.right - o.left), od.top + (o.bottom - o.top)};
  }
  RECT so = Ordered(sd);
  if (so.right == so.left || so.bottom == so.top) return TRUE;
  if (src->kind == DCKind::Metafile || (!src->Raster() && src->kind != DCKind::Memory)) return FALSE;
  if (!stretch && !dest->recorder && dest->Raster() && !ClipToDestination(*dest, dd, so)) return TRUE;
  if (dest->recorder) {
    if (src->kind == DCKind::Memory && src->s.bitmap) {
      const RECT d{x, y, FarEdge(x, w), FarEdge(y, h)};
      dest->recorder->Picture(d, *src->s.bitmap, so, rop);
      dest->recorder->Touch({POINT{d.left, d.top}, POINT{d.right, d.bottom}});
    }
    return TRUE;
  }
  if (BlitFromBitmap(*dest, dd, *src, so, rop)) return TRUE;
  const SourcePixels pixels = ReadSource(*src, so);
  Transfer(*dest, dd, &pixels, src->s.bkColor, rop);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop) {
  return Blit(dest, x, y, w, h, src, xs, ys, w, h, rop, false);
}

BOOL StretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop) {
  return Blit(dest, x, y, w, h, src, xs, ys, ws, hs, rop, true);
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  rop &= 0x00FFFFFF;
  if (UsesSource(rop)) return FALSE;
  if (dc->recorder) {
    // EMR_BITBLT without a source: bounds, destination, operation.
    const POINT far{FarEdge(x, w), FarEdge(y, h)};
    const RECT d = Ordered(RECT{x, y, far.x, far.y});
    dc->recorder->Fields(EMR_BITBLT, {d.left, d.top, HeldToInt(std::int64_t{d.right} - 1),
                                      HeldToInt(std::int64_t{d.bottom} - 1), x, y, w, h, std::int32_t(rop), 0, 0,
                                      0x3F800000, 0, 0, 0x3F800000, 0, 0, 0, 0, 0, 0, 0, 0});
    dc->recorder->Touch({POINT{x, y}, far});
    return TRUE;
  }
  Transfer(*dc, DeviceRect(*dc, x, y, w, h), nullptr, 0, rop);
  return TRUE;
}

BOOL MaskBlt(HDC hdest, int x, int y, int w, int h, HDC hsrc, int xs, int ys, HBITMAP hmask, int xm, int ym,
             DWORD rop) {
  auto dest = FindDC(hdest);
  if (!dest) return FALSE;
  auto mask = hmask ? Find<BitmapObject>(hmask) : nullptr;
  if (!mask) return BitBlt(hdest, x, y, w, h, hsrc, xs, ys, rop & 0x00FFFFFF);
  if (!mask->mono) return FALSE;
  auto src = hsrc ? FindDC(hsrc) : nullptr;
  const RECT dd = Ordered(DeviceRect(*dest, x, y, w, h));
  const int dw = dd.right - dd.left, dh = dd.bottom - dd.top;
  const SourcePixels maskPixels = ReadBitmap(*mask, RECT{xm, ym, xm + dw, ym + dh});
  std::optional<SourcePixels> pixels;
  if (src) {
    const POINT s = src->ToDevice(xs, ys);
    pixels = ReadSource(*src, RECT{s.x, s.y, s.x + dw, s.y + dh});
  }
  Transfer(*dest, dd, pixels ? &*pixels : nullptr, src ? src->s.bkColor : 0, rop, &maskPixels);
  return TRUE;
}

// ---------------------------------------------------------------- bitmaps

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
  if (width < 0 || height < 0 || width > 32768 || height > 32768 || planes != 1) return nullptr;
  if (width == 0 || height == 0) width = height = 1, bpp = 1;
  const bool mono = bpp == 1;
  auto bitmap = NewBitmap(width, height, mono);
  HBITMAP h = Register<HBITMAP>(bitmap);
  if (bits) {
    const DWORD stride = ((width * (mono ? 1 : bpp) + 15) / 16) * 2;
    SetBitmapBits(h, stride * height, bits);
  }
  return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return nullptr;
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  auto dc = FindDC(hdc);
  if (!dc || width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  // A memory context with a monochrome bitmap makes monochrome bitmaps,
  // as the original does.
  return CreateBitmap(width, height, 1, dc->Mono() ? 1 : 32, nullptr);
}

HBITMAP CreateDiscardableBitmap(HDC hdc, int width, int height) {
  return CreateCompatibleBitmap(hdc, width, height);
}

LONG GetBitmapBits(HBITMAP h, LONG size, LPVOID bits) {
  auto b = Find<BitmapObject>(h);
  if (!b) return 0;
  b->PullFromDib();
  const int bpp = b->mono ? 1 : 32;
  const LONG stride = ((b->width * bpp + 15) / 16) * 2;
  const LONG total = stride * b->height;
  if (!bits) return total;
  auto* out = static_cast<std::uint8_t*>(bits);
  const LONG rows = std::min<LONG>(b->height, size / stride);
  cairo_surface_flush(b->surface);
  for (LONG y = 0; y < rows; ++y) {
    std::uint8_t* row = out + y * stride;
    std::memset(row, 0, stride);
    const std::uint32_t* in = b->Row(y);
    for (int x = 0; x < b->width; ++x) {
      if (b->mono) {
        if (in[x] & 0xFFFFFF) row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
      } else {
        row[4 * x] = std::uint8_t(in[x]), row[4 * x + 1] = std::uint8_t(in[x] >> 8);
        row[4 * x + 2] = std::uint8_t(in[x] >> 16), row[4 * x + 3] = 0;
      }
    }
  }
  return rows * stride;
}

LONG SetBitmapBits(HBITMAP h, DWORD size, const void* bits) {
  auto b = Find<BitmapObject>(h);
  if (!b || !bits) return 0;
  const int bpp = b->mono ? 1 : 32;
  const DWORD stride = ((b->width * bpp + 15) / 16) * 2;
  const DWORD rows = std::min<DWORD>(b->height, size / stride);
  const auto* in = static_cast<const std::uint8_t*>(bits);
  cairo_surface_flush(b->surface);
  for (DWORD y = 0; y < rows; ++y) {
    const std::uint8_t* row = in + y * stride;
    std::uint32_t* out = b->Row(y);
    for (int x = 0; x < b->width; ++x) {
      out[x] = b->mono ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0)
                       : (std::uint32_t(row[4 * x + 2]) << 16) | (std::uint32_t(row[4 * x + 1]) << 8) | row[4 * x];
    }
  }
  cairo_surface_mark_dirty(b->surface);
  b->PushToDib();
  return LONG(rows * stride);
}

BOOL GetBitmapDimensionEx(HBITMAP h, LPSIZE out) {
  auto b = Find<BitmapObject>(h);
  if (!b || !out) return FALSE;
  *out = b->dimension;
  return TRUE;
}

BOOL SetBitmapDimensionEx(HBITMAP h, int width, int height, LPSIZE old) {
  auto b = Find<BitmapObject>(h);
  if (!b) return FALSE;
  if (old) *old = b->dimension;
  b->dimension = SIZE{width, height};
  return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  if (section) return nullptr;  // file mappings are not offered
  auto format = DibFromInfo(info, usage);
  if (!format) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto bitmap = NewBitmap(format->width, format->height, false);
  bitmap->dibSection = true;
  bitmap->dibHeader = info->bmiHeader;
  bitmap->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
  bitmap->dibHeader.biSizeImage = DWORD(format->ImageSize());
  bitmap->dibColors = format->colors;
  std::copy(format->masks, format->masks + 3, bitmap->bitfields);
  bitmap->dibBits.assign(format->ImageSize(), 0);
  bitmap->PullFromDib();
  if (bits) *bits = bitmap->dibBits.data();
  return Register<HBITMAP>(bitmap);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  if (!header) return nullptr;
  const int width = header->biWidth, height = std::abs(header->biHeight);
  // Without a context the original makes a monochrome bitmap.
  const bool mono = !hdc || (FindDC(hdc) && FindDC(hdc)->Mono());
  HBITMAP h = CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
  if (h && (init & CBM_INIT) && bits && info) SetDIBits(hdc, h, 0, height, bits, info, usage);
  return h;
}

int SetDIBits(HDC, HBITMAP h, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  auto b = Find<BitmapObject>(h);
  auto f = DibFromInfo(info, usage);
  if (!b || !f || !bits) return 0;
  const auto* in = static_cast<const std::uint8_t*>(bits);
  b->PullFromDib();
  cairo_surface_flush(b->surface);
  int copied = 0;
  for (UINT i = 0; i < lines; ++i) {
    // Scan lines count from the bottom of a bottom-up DIB.
    const UINT scan = start + i;
    if (scan >= UINT(f->height)) break;
    const int y = f->topDown ? int(scan) : f->height - 1 - int(scan);
    if (y >= b->height) continue;
    const std::uint8_t* row = in + size_t(i) * f->Stride();
    std::uint32_t* out = b->Row(y);
    for (int x = 0; x < std::min(f->width, b->width); ++x) {
      const std::uint32_t p = DibPixel(*f, row, x);
      out[x] = b->mono ? ToMono(p) : p;
    }
    ++copied;
  }
  cairo_surface_mark_dirty(b->surface);
  b->PushToDib();
  return copied;
}

int GetDIBits(HDC, HBITMAP h, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT) {
  auto b = Find<BitmapObject>(h);
  if (!b || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  BITMAPINFOHEADER& hdr = info->bmiHeader;
  if (hdr.biBitCount == 0) {
    // Only the format is asked for.
    hdr.biWidth = b->width;
    hdr.biHeight = b->height;
    hdr.biPlanes = 1;
    hdr.biBitCount = WORD(b->dibSection ? b->dibHeader.biBitCount : b->mono ? 1 : 32);
    hdr.biCompression = BI_RGB;
    hdr.biSizeImage = DWORD(((b->width * hdr.biBitCount + 31) / 32) * 4 * b->height);
    hdr.biClrUsed = 0;
    return 1;
  }
  if (hdr.biWidth != b->width) hdr.biWidth = b->width;
  if (hdr.biHeight == 0) hdr.biHeight = b->height;
  hdr.biPlanes = 1;
  if (hdr.biCompression != BI_RGB && hdr.biCompression != BI_BITFIELDS) return 0;
  DibFormat f;
  f.width = b->width;
  f.height = std::abs(hdr.biHeight);
  f.topDown = hdr.biHeight < 0;
  f.bpp = hdr.biBitCount;
  if (f.bpp != 1 && f.bpp != 4 && f.bpp != 8 && f.bpp != 16 && f.bpp != 24 && f.bpp != 32) return 0;
  f.compression = hdr.biCompression;
  if (f.bpp == 16) f.masks[0] = 0x7C00, f.masks[1] = 0x3E0, f.masks[2] = 0x1F;
  if (f.bpp == 32) f.masks[0] = 0xFF0000, f.masks[1] = 0xFF00, f.masks[2] = 0xFF;
  hdr.biCompression = BI_RGB;
  hdr.biSizeImage = DWORD(f.ImageSize());
  hdr.biClrUsed = 0;
  f.colors = DefaultColors(f.bpp, b->mono);
  std::copy(f.colors.begin(), f.colors.end(), info->bmiColors);
  if (!bits) return 1;
  b->PullFromDib();
  cairo_surface_flush(b->surface);
  auto* out = static_cast<std::uint8_t*>(bits);
  int copied = 0;
  for (UINT i = 0; i < lines; ++i) {
    const UINT scan = start + i;
    if (scan >= UINT(f.height)) break;
    const int y = f.topDown ? int(scan) : f.height - 1 - int(scan);
    std::uint8_t* row = out + size_t(i) * f.Stride();
    std::memset(row, 0, f.Stride());
    if (y < b->height) {
      const std::uint32_t* in = b->Row(y);
      for (int x = 0; x < f.width; ++x) PutDibPixel(f, row, x, in[x] & 0xFFFFFF);
    }
    ++copied;
  }
  return copied;
}

int StretchDIBits(HDC hdc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  auto dc = FindDC(hdc);
  auto f = DibFromInfo(info, usage);
  if (!dc || !f || !bits) return 0;
  auto picture = BitmapFromDib(*f, static_cast<const std::uint8_t*>(bits), false);
  // Source rectangles count from the bottom of a bottom-up DIB.
  const int top = f->topDown ? ys : f->height - ys - hs;
  const RECT from{xs, top, xs + ws, top + hs};
  if (dc->recorder) {
    dc->recorder->Picture(RECT{x, y, x + w, y + h}, *picture, from, rop);
    dc->recorder->Touch({POINT{x, y}, POINT{x + w, y + h}});
    return hs;
  }
  const SourcePixels pixels = ReadBitmap(*picture, Ordered(from));
  Transfer(*dc, DeviceRect(*dc, x, y, w, h), &pixels, RGB(255, 255, 255), rop & 0x00FFFFFF);
  return hs;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int xs, int ys, UINT start, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage) {
  auto dc = FindDC(hdc);
  auto f = DibFromInfo(info, usage);
  if (!dc || !f || !bits) return 0;
  // The bits hold the scan lines start .. start + lines of the picture.
  DibFormat part = *f;
  part.height = int(std::min<UINT>(lines, UINT(f->height)));
  auto picture = BitmapFromDib(part, static_cast<const std::uint8_t*>(bits), false);
  const int top = f->topDown ? ys - int(start) : part.height - (ys - int(start)) - int(h);
  const SourcePixels pixels = ReadBitmap(*picture, RECT{xs, top, xs + int(w), top + int(h)});
  const POINT d = dc->ToDevice(x, y);
  Transfer(*dc, RECT{d.x, d.y, d.x + int(w), d.y + int(h)}, &pixels, RGB(255, 255, 255), SRCCOPY);
  return int(lines);
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* out) {
  auto dc = FindDC(hdc);
  if (!dc || !out || !dc->s.bitmap || !dc->s.bitmap->dibSection) return 0;
  const auto& colors = dc->s.bitmap->dibColors;
  UINT n = 0;
  for (UINT i = start; i < colors.size() && n < count; ++i) out[n++] = colors[i];
  return n;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* in) {
  auto dc = FindDC(hdc);
  if (!dc || !in || !dc->s.bitmap || !dc->s.bitmap->dibSection) return 0;
  auto& colors = dc->s.bitmap->dibColors;
  UINT n = 0;
  for (UINT i = start; i < colors.size() && n < count; ++i) colors[i] = in[n++];
  dc->s.bitmap->PullFromDib();
  return n;
}

HBRUSH CreateDIBPatternBrushPt(const void* packed, UINT usage) {
  const auto* info = static_cast<const BITMAPINFO*>(packed);
  auto f = DibFromInfo(info, usage);
  if (!f) return nullptr;
  size_t header = info->bmiHeader.biSize + f->colors.size() * (usage == DIB_PAL_COLORS ? 2 : 4);
  if (f->compression == BI_BITFIELDS) header += 12;
  auto brush = std::make_shared<BrushObject>();
  brush->style = BS_DIBPATTERNPT;
  brush->pattern = BitmapFromDib(*f, static_cast<const std::uint8_t*>(packed) + header,
                                 f->bpp == 1 && IsBlackAndWhite(*f));
  return Register<HBRUSH>(brush);
}

// ---------------------------------------------------------------- rectangles

namespace {

// The original accepts a system colour index + 1 in place of a brush.
HBRUSH RealBrush(HBRUSH brush) {
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  if (value >= 1 && value <= COLOR_MENUBAR + 1) return GetSysColorBrush(int(value - 1));
  return brush;
}

// A fill of a logical rectangle with `brush`, which is the context's for
// the fill alone; false on a context that records what it draws (a
// metafile keeps the selection of the brush and its deletion), which
// takes the brush through SelectObject instead.
// Each part is a pattern copy's origin and extent.
struct FillPart {
  int x, y, w, h;
};
// The fills of one context in a row (a frame's four sides, the lines of
// an edge's rings) share one painter: the context's clip is taken once.
// Not ready on a context that records what it draws.
class BrushFills {
 public:
  explicit BrushFills(HDC hdc) : dc_(FindDC(hdc)) {
    if (dc_ && !dc_->recorder) painter_.emplace(*dc_, false);
  }
  bool Ready() const { return painter_.has_value(); }
  void Fill(std::initializer_list<FillPart> parts, std::shared_ptr<BrushObject> brush) {
    dc_->s.brush.swap(brush);
    for (const FillPart& p : parts)
      TransferWith(*painter_, *dc_, DeviceRect(*dc_, p.x, p.y, p.w, p.h), nullptr, 0, PATCOPY);
    dc_->s.brush.swap(brush);
  }

 private:
  std::shared_ptr<DCObject> dc_;
  std::optional<Painter> painter_;
};

bool FillWithBrush(HDC hdc, std::initializer_list<FillPart> parts, std::shared_ptr<BrushObject> brush) {
  BrushFills fills(hdc);
  if (!fills.Ready()) return false;
  fills.Fill(parts, std::move(brush));
  return true;
}
bool FillWithBrush(HDC hdc, const RECT& r, std::shared_ptr<BrushObject> brush) {
  return FillWithBrush(hdc, {FillPart{r.left, r.top, r.right - r.left, r.bottom - r.top}}, std::move(brush));
}

}  // namespace

int FillRect(HDC hdc, const RECT* r, HBRUSH brush) {
  if (!r) return FALSE;
  brush = RealBrush(brush);
  auto object = Find<BrushObject>(brush);
  if (!object) return FALSE;
  if (FillWithBrush(hdc, *r, std::move(object))) return TRUE;
  HGDIOBJ old = SelectObject(hdc, brush);
  if (!old) return FALSE;
  PatBlt(hdc, r->left, r->top, r->right - r->left, r->bottom - r->top, PATCOPY);
  SelectObject(hdc, old);
  return TRUE;
}

namespace tv {

void FillRects(HDC hdc, std::span<const BrushRect> rects) {
  BrushFills fills(hdc);
  for (const BrushRect& f : rects) {
    if (!fills.Ready()) {
      FillRect(hdc, &f.rect, f.brush);
      continue;
    }
    if (auto object = Find<BrushObject>(RealBrush(f.brush)))
      fills.Fill({FillPart{f.rect.left, f.rect.top, f.rect.right - f.rect.left, f.rect.bottom - f.rect.top}},
                 std::move(object));
  }
}

}  // namespace tv

int FrameRect(HDC hdc, const RECT* r, HBRUSH brush) {
  if (!r || r->right <= r->left || r->bottom <= r->top) return FALSE;
  brush = RealBrush(brush);
  const int w = r->right - r->left, h = r->bottom - r->top;
  if (auto object = Find<BrushObject>(brush);
      object && FillWithBrush(hdc,
                              {{r->left, r->top, w, 1}, {r->left, r->bottom - 1, w, 1}, {r->left, r->top + 1, 1, h - 2},
                               {r->right - 1, r->top + 1, 1, h - 2}},
                              std::move(object)))
    return TRUE;
  HGDIOBJ old = SelectObject(hdc, brush);
  if (!old) return FALSE;
  PatBlt(hdc, r->left, r->top, w, 1, PATCOPY);
  PatBlt(hdc, r->left, r->bottom - 1, w, 1, PATCOPY);
  PatBlt(hdc, r->left, r->top + 1, 1, h - 2, PATCOPY);
  PatBlt(hdc, r->right - 1, r->top + 1, 1, h - 2, PATCOPY);
  SelectObject(hdc, old);
  return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* r) {
  if (!r) return FALSE;
  return PatBlt(hdc, r->left, r->top, r->right - r->left, r->bottom - r->top, DSTINVERT);
}

BOOL DrawFocusRect(HDC hdc, const RECT* r) {
  auto dc = FindDC(hdc);
  if (!dc || !r) return FALSE;
  // Every other pixel of the border inverted: a second call removes it.
  const RECT d = Ordered(dc->ToDevice(*r));
  if (d.right - d.left < 1 || d.bottom - d.top < 1) return TRUE;
  Painter painter(*dc);
  auto flip = [&](int x, int y) {
    if (((x + y) & 1) != 0 || !painter.clip().Contains(x, y)) return;
    if (std::uint32_t* p = painter.At(x, y)) *p = ~*p & 0xFFFFFF;
  };
  for (int x = d.left; x < d.right; ++x) {
    flip(x, d.top);
    if (d.bottom - 1 != d.top) flip(x, d.bottom - 1);
  }
  for (int y = d.top + 1; y < d.bottom - 1; ++y) {
    flip(d.left, y);
    if (d.right - 1 != d.left) flip(d.right - 1, y);
  }
  return TRUE;
}

// ---------------------------------------------------------------- 3-D edges

namespace {

const COLORREF kSystemColors[] = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128),  // 0-3
    RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),        // 4-7
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),  // 8-11
    RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),  // 12-15
    RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),  // 16-19
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),        // 20-23
    RGB(255, 255, 225), RGB(181, 181, 181), RGB(0, 0, 128),     RGB(16, 132, 208),   // 24-27
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(192, 192, 192)};                     // 28-30

}  // namespace

DWORD GetSysColor(int index) {
  if (index < 0 || index >= int(std::size(kSystemColors))) return 0;
  return kSystemColors[index];
}

HBRUSH GetSysColorBrush(int index) {
  static std::vector<HBRUSH> brushes = [] {
    std::vector<HBRUSH> all;
    for (COLORREF c : kSystemColors) {
      auto brush = std::make_shared<BrushObject>();
      brush->color = c;
      brush->stock = true;
      all.push_back(Register<HBRUSH>(brush));
    }
    return all;
  }();
  if (index < 0 || index >= int(brushes.size())) return nullptr;
  return brushes[index];
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  if (!rect || !FindDC(hdc)) return FALSE;
  RECT r = *rect;
  std::optional<BrushFills> fills(std::in_place, hdc);
  auto line = [&](COLORREF c, int x, int y, int w, int h) {
    RECT part{x, y, x + w, y + h};
    if (fills->Ready()) {
      auto solid = std::make_shared<BrushObject>();
      solid->color = c;
      fills->Fill({FillPart{x, y, w, h}}, std::move(solid));
      return;
    }
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(hdc, &part, brush);
    DeleteObject(brush);
  };
  // One ring: top and left in the first colour, bottom and right in the second.
  auto ring = [&](COLORREF tl, COLORREF br) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    if (flags & BF_TOP) line(tl, r.left, r.top, w, 1);
    if (flags & BF_LEFT) line(tl, r.left, r.top, 1, h);
    if (flags & BF_BOTTOM) line(br, r.left, r.bottom - 1, w, 1);
    if (flags & BF_RIGHT) line(br, r.right - 1, r.top, 1, h);
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_BOTTOM) --r.bottom;
    if (flags & BF_RIGHT) --r.right;
  };
  const bool flat = flags & (BF_FLAT | BF_MONO);
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW),
                 light = GetSysColor(COLOR_3DLIGHT), hilite = GetSysColor(COLOR_BTNHIGHLIGHT),
                 dark = GetSysColor(COLOR_3DDKSHADOW);
  if (edge & BDR_OUTER) {
    if (flat) ring((flags & BF_MONO) ? dark : shadow, (flags & BF_MONO) ? dark : shadow);
    else if (edge & BDR_RAISEDOUTER) ring(light, dark);
    else ring(shadow, hilite);
  }
  if (edge & BDR_INNER) {
    if (flat) ring(face, face);
    else if (edge & BDR_RAISEDINNER) ring(hilite, shadow);
    else ring(dark, light);
  }
  fills.reset();  // the rings' pixels marked drawn before anything else draws
  if (flags & BF_MIDDLE) {
    HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(hdc, &r, brush);
  }
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}
