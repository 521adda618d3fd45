// Regions and clipping. Regions hold device pixels; shapes other than
// rectangles are rasterised row by row with the fill rules of shapes.
#include "EmfRecorder.h"
#include "Paint.h"
#include "gdi/WinMetaFile.h"

#include <algorithm>
#include <cstring>

using namespace tv::gdi;

namespace {

std::shared_ptr<RegionObject> FindRegion(HRGN h) { return Find<RegionObject>(h); }

HRGN NewRegion(Region region) {
  auto object = std::make_shared<RegionObject>();
  object->region = std::move(region);
  return Register<HRGN>(object);
}

// Puts corners in order, so (10, 8, 2, 3) becomes (2, 3, 10, 8). Callers may give them either way
// round, and a mapping with a flipped axis swaps them too.
RECT Ordered(int l, int t, int r, int b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// The pixels a path covers, as a region.
Region PathRegion(const RECT& box, const std::function<void(cairo_t*)>& path, cairo_fill_rule_t rule) {
  // Draws the path into a mask the size of the box and gathers the covered pixels row by row.
  // Whatever lies outside the box is lost, so the box must hold the whole shape.
  Region out;
  if (box.right <= box.left || box.bottom <= box.top) return out;
  const int w = box.right - box.left, h = box.bottom - box.top;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(mask);
  // Without smoothing a pixel is either in or out, which gives the 0x80 test below a clear answer.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Moves whole coordinates to pixel centres, less a 64th, so that edges through a centre fall one
  // way. An edge at 0 lands at 0.484 and takes in pixel 0 (centre 0.5); an edge at 10 lands at
  // 10.484 and leaves out pixel 10. Left and top edges are thus inside, right and bottom ones
  // outside.
  cairo_translate(cr, -box.left + 0.5 - 1.0 / 64, -box.top + 0.5 - 1.0 / 64);
  path(cr);
  cairo_set_fill_rule(cr, rule);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  const std::uint8_t* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      while (x < w && data[y * stride + x] < 0x80) ++x;
      // Each run of covered pixels becomes a rectangle one row high: a row 0, 1, 1, 0, 1 gives
      // columns 1 to 3 and 4 to 5, right ends excluded. Adding box.left and box.top brings it back
      // from mask to region coordinates.
      const int start = x;
      while (x < w && data[y * stride + x] >= 0x80) ++x;
      if (x > start) out.Unite(Region(RECT{box.left + start, box.top + y, box.left + x, box.top + y + 1}));
    }
  }
  cairo_surface_destroy(mask);
  return out;
}

}  // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) { return NewRegion(Region(Ordered(l, t, r, b))); }
HRGN CreateRectRgnIndirect(const RECT* r) {
  return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int l, int t, int r, int b) {
  const RECT box = Ordered(l, t, r, b);
  return NewRegion(PathRegion(box, [&](cairo_t* cr) {
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    // The half pixel taken off here cancels the one PathRegion adds, so the ellipse fills the box
    // from edge to edge. It is a unit circle scaled to the two radii.
    cairo_translate(cr, box.left + rx - 0.5, box.top + ry - 0.5);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    cairo_restore(cr);
  }, CAIRO_FILL_RULE_WINDING));
}
HRGN CreateEllipticRgnIndirect(const RECT* r) {
  return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  const RECT box = Ordered(l, t, r, b);
  // The width and height given are those of the whole corner ellipse, so the radius is half of
  // them, and at most half the side: a width of 30 on a box 20 wide gives 10, not 15.
  const double rx = std::min(std::abs(w) / 2.0, (box.right - box.left) / 2.0);
  const double ry = std::min(std::abs(h) / 2.0, (box.bottom - box.top) / 2.0);
  return NewRegion(PathRegion(box, [&](cairo_t* cr) {
    const double L = box.left - 0.5, T = box.top - 0.5, R = box.right - 0.5, B = box.bottom - 0.5;
    // Corners under half a pixel would not show, so a plain rectangle is drawn.
    if (rx < 0.5 || ry < 0.5) {
      cairo_rectangle(cr, L, T, R - L, B - T);
      return;
    }
    auto corner = [&](double cx, double cy, double a1, double a2) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, a1, a2);
      cairo_restore(cr);
    };
    const double pi = 3.14159265358979323846;
    // The arcs run clockwise from the top right. Cairo joins each to the end of the one before
    // with a line, which draws the straight sides.
    corner(R - rx, T + ry, -pi / 2, 0);
    corner(R - rx, B - ry, 0, pi / 2);
    corner(L + rx, B - ry, pi / 2, pi);
    corner(L + rx, T + ry, pi, 3 * pi / 2);
    cairo_close_path(cr);
  }, CAIRO_FILL_RULE_WINDING));
}

HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode) {
  if (!points || !counts || polygons < 1) return nullptr;
  // Starts inside out, so the first point sets all four sides.
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  int total = 0;
  for (int i = 0; i < polygons; ++i) {
    // A negative count would spoil the total and move the point pointer backwards below.
    if (counts[i] < 0) return nullptr;
    total += counts[i];
  }
  for (int i = 0; i < total; ++i) {
    // The right and bottom of the box are exclusive, hence the extra one for the pixel at the
    // outermost vertex.
    box.left = std::min(box.left, points[i].x), box.top = std::min(box.top, points[i].y);
    box.right = std::max(box.right, points[i].x + 1), box.bottom = std::max(box.bottom, points[i].y + 1);
  }
  // With no points the box is still inside out, so an empty region is returned before it is used.
  if (total == 0) return NewRegion(Region());
  return NewRegion(PathRegion(box, [&](cairo_t* cr) {
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
      // The first point of each polygon begins a new outline. All of them go into one path, so the
      // fill rule decides over overlaps: with the even-odd rule a square inside another leaves a
      // hole.
      for (int j = 0; j < counts[i]; ++j) (j ? cairo_line_to : cairo_move_to)(cr, p[j].x, p[j].y);
      cairo_close_path(cr);
      p += counts[i];
    }
  }, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

// Builds the result in a copy, so dest may also be one of the sources, and a bad handle or mode
// leaves it unchanged. src2 is looked up only if the mode needs it.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  auto d = FindRegion(dest), a = FindRegion(src1);
  if (!d || !a) return ERROR;
  Region result = a->region;
  if (mode != RGN_COPY) {
    auto b = FindRegion(src2);
    if (!b) return ERROR;
    switch (mode) {
      case RGN_AND: result.Intersect(b->region); break;
      case RGN_OR: result.Unite(b->region); break;
      case RGN_XOR: result.Xor(b->region); break;
      case RGN_DIFF: result.Subtract(b->region); break;
      default: return ERROR;
    }
  }
  d->region = std::move(result);
  return d->region.Complexity();
}

namespace tv::gdi {

// Changes the region in place with a rectangle in any corner order. Just AND, OR and DIFF are
// taken; other modes return ERROR and change nothing.
int CombineRgnRect(HRGN h, const RECT& r, int mode) {
  auto d = FindRegion(h);
  if (!d) return ERROR;
  const Region rect(Ordered(r.left, r.top, r.right, r.bottom));
  switch (mode) {
    case RGN_AND: d->region.Intersect(rect); break;
    case RGN_OR: d->region.Unite(rect); break;
    case RGN_DIFF: d->region.Subtract(rect); break;
    default: return ERROR;
  }
  return d->region.Complexity();
}

}  // namespace tv::gdi

BOOL EqualRgn(HRGN a, HRGN b) {
  auto x = FindRegion(a), y = FindRegion(b);
  // ERROR is 0, so a bad handle reads as not equal.
  if (!x || !y) return ERROR;
  return cairo_region_equal(x->region.get(), y->region.get()) ? TRUE : FALSE;
}

int OffsetRgn(HRGN h, int dx, int dy) {
  auto r = FindRegion(h);
  if (!r) return ERROR;
  r->region.Offset(dx, dy);
  return r->region.Complexity();
}

int GetRgnBox(HRGN h, LPRECT out) {
  auto r = FindRegion(h);
  if (!r || !out) return ERROR;
  *out = r->region.Box();
  return r->region.Complexity();
}

BOOL SetRectRgn(HRGN h, int l, int t, int r, int b) {
  auto region = FindRegion(h);
  if (!region) return FALSE;
  // Replaces the contents of the object, so the handle and whoever holds it see the new shape.
  region->region = Region(Ordered(l, t, r, b));
  return TRUE;
}

BOOL PtInRegion(HRGN h, int x, int y) {
  auto r = FindRegion(h);
  return r && r->region.Contains(x, y);
}

BOOL RectInRegion(HRGN h, const RECT* rect) {
  auto r = FindRegion(h);
  if (!r || !rect) return FALSE;
  Region test(Ordered(rect->left, rect->top, rect->right, rect->bottom));
  // Tests against the region's real shape, not its box: a rectangle lying wholly in a hole gives
  // FALSE.
  test.Intersect(r->region);
  return !test.Empty();
}

// Called with a null buffer it returns the size needed, and with one too small it returns 0 and
// writes nothing. Three rectangles need 32 + 3 * 16 = 80 bytes.
DWORD GetRegionData(HRGN h, DWORD size, LPRGNDATA out) {
  auto r = FindRegion(h);
  if (!r) return 0;
  const auto rects = r->region.Rects();
  const DWORD needed = DWORD(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  if (!out) return needed;
  if (size < needed) return 0;
  out->rdh.dwSize = sizeof(RGNDATAHEADER);
  out->rdh.iType = 1;  // RDH_RECTANGLES
  out->rdh.nCount = DWORD(rects.size());
  out->rdh.nRgnSize = DWORD(rects.size() * sizeof(RECT));
  out->rdh.rcBound = r->region.Box();
  std::memcpy(out->Buffer, rects.data(), rects.size() * sizeof(RECT));
  return needed;
}

namespace {

// Regions handed to the drawing calls are in logical coordinates of MM_TEXT
// only; under another mapping their box is converted, as rectangles are.
Region ToDeviceRegion(const DCObject& dc, const Region& region) {
  // The shortcut holds only with both origins at zero as well, since a shifted origin moves pixels
  // even in MM_TEXT.
  if (dc.s.mapMode == MM_TEXT && dc.s.windowOrg.x == 0 && dc.s.windowOrg.y == 0 &&
      dc.s.viewportOrg.x == 0 && dc.s.viewportOrg.y == 0)
    return region;
  Region out;
  for (const RECT& r : region.Rects()) {
    const RECT d = dc.ToDevice(r);
    // Each rectangle is converted by itself, so the shape survives and not just its box. Uniting
    // them absorbs overlaps that rounding may cause.
    out.Unite(Region(Ordered(d.left, d.top, d.right, d.bottom)));
  }
  return out;
}

}  // namespace

BOOL FillRgn(HDC hdc, HRGN h, HBRUSH b) {
  auto dc = FindDC(hdc);
  auto r = FindRegion(h);
  auto brush = Find<BrushObject>(b);
  if (!dc || !r || !brush) return FALSE;
  Painter painter(*dc);
  // Copies the given brush whatever raster operation the context has set; PaintRgn is the one that
  // uses the context's own brush and operation.
  painter.FillRegion(ToDeviceRegion(*dc, r->region), brush.get(), R2_COPYPEN);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN h) {
  auto dc = FindDC(hdc);
  auto r = FindRegion(h);
  if (!dc || !r) return FALSE;
  Painter painter(*dc);
  painter.FillRegion(ToDeviceRegion(*dc, r->region), dc->s.brush.get(), dc->s.rop2);
  return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN h) {
  auto dc = FindDC(hdc);
  auto r = FindRegion(h);
  if (!dc || !r) return FALSE;
  Painter painter(*dc);
  // R2_NOT works on the destination alone, so no brush is passed. Doing it twice brings the old
  // pixels back.
  painter.FillRegion(ToDeviceRegion(*dc, r->region), nullptr, R2_NOT);
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN h, HBRUSH b, int w, int hgt) {
  auto dc = FindDC(hdc);
  auto r = FindRegion(h);
  auto brush = Find<BrushObject>(b);
  if (!dc || !r || !brush) return FALSE;
  const Region device = ToDeviceRegion(*dc, r->region);
  // The frame: the region less the region shrunk by w and h on each side.
  Region inner = device;
  // A pixel stays in inner only if the points w to its left and right are in the region too; the
  // next loop does the same vertically. A 10 by 10 square with w and hgt of 1 leaves 8 by 8, so
  // the frame is 36 pixels. Both widths count device pixels, as the region is converted before.
  for (int dx : {-w, w}) {
    Region moved = device;
    moved.Offset(dx, 0);
    inner.Intersect(moved);
  }
  for (int dy : {-hgt, hgt}) {
    Region moved = device;
    moved.Offset(0, dy);
    inner.Intersect(moved);
  }
  Region frame = device;
  frame.Subtract(inner);
  Painter painter(*dc);
  painter.FillRegion(frame, brush.get(), R2_COPYPEN);
  return TRUE;
}

// ---------------------------------------------------------------- clipping

namespace {

// Without a clip this gives a huge square to stand for no limit, so that a rectangle can be cut
// out of it. Its sides of 1 << 29 still fit an int.
Region CurrentClip(const DCObject& dc) {
  if (dc.s.clip) return *dc.s.clip;
  return Region(RECT{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28});
}

// The value clip calls return describes the effective clip, which need not be the same as the
// region just stored.
int Result(const DCObject& dc) { return dc.EffectiveClip().Complexity(); }

}  // namespace

int ExtSelectClipRgn(HDC hdc, HRGN h, int mode) {
  auto dc = FindDC(hdc);
  if (!dc) return ERROR;
  if (!h) {
    // A null region means no clip at all and makes sense only for a copy.
    if (mode != RGN_COPY) return ERROR;
    dc->s.clip.reset();
    return Result(*dc);
  }
  auto r = FindRegion(h);
  if (!r) return ERROR;
  // Worked out on a copy, so an unknown mode leaves the clip alone. The region is taken in device
  // pixels and does not go through the mapping.
  Region current = CurrentClip(*dc);
  switch (mode) {
    case RGN_COPY: current = r->region; break;
    case RGN_AND: current.Intersect(r->region); break;
    case RGN_OR: current.Unite(r->region); break;
    case RGN_XOR: current.Xor(r->region); break;
    case RGN_DIFF: current.Subtract(r->region); break;
    default: return ERROR;
  }
  dc->s.clip = std::move(current);
  return Result(*dc);
}

int SelectClipRgn(HDC hdc, HRGN h) { return ExtSelectClipRgn(hdc, h, RGN_COPY); }

int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  auto dc = FindDC(hdc);
  if (!dc) return ERROR;
  // Recorded in logical units, before the conversion, so the record does not depend on this
  // context's mapping.
  if (dc->recorder) dc->recorder->Fields(EMR_INTERSECTCLIPRECT, {l, t, r, b});
  const RECT d = dc->ToDevice(RECT{l, t, r, b});
  // With no clip set, intersecting the huge square leaves just the rectangle.
  Region clip = CurrentClip(*dc);
  clip.Intersect(Region(Ordered(d.left, d.top, d.right, d.bottom)));
  dc->s.clip = std::move(clip);
  return Result(*dc);
}

int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  auto dc = FindDC(hdc);
  if (!dc) return ERROR;
  if (dc->recorder) dc->recorder->Fields(EMR_EXCLUDECLIPRECT, {l, t, r, b});
  const RECT d = dc->ToDevice(RECT{l, t, r, b});
  // With no clip set, the result is the huge square with a hole, and from then on the context has
  // a clip of its own.
  Region clip = CurrentClip(*dc);
  clip.Subtract(Region(Ordered(d.left, d.top, d.right, d.bottom)));
  dc->s.clip = std::move(clip);
  return Result(*dc);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  auto dc = FindDC(hdc);
  if (!dc) return ERROR;
  if (dc->s.clip) {
    // The length is converted first and its direction worked out here from the sign of dx and that
    // of the axis: a negative dx on a flipped axis moves the clip to the right. With no clip there
    // is nothing to move.
    const int ddx = dc->DeviceLengthX(dx) * (dx < 0 ? -1 : 1) * (dc->ScaleX() < 0 ? -1 : 1);
    const int ddy = dc->DeviceLengthY(dy) * (dy < 0 ? -1 : 1) * (dc->ScaleY() < 0 ? -1 : 1);
    dc->s.clip->Offset(ddx, ddy);
  }
  return Result(*dc);
}

int GetClipBox(HDC hdc, LPRECT out) {
  auto dc = FindDC(hdc);
  if (!dc || !out) return ERROR;
  const Region clip = dc->EffectiveClip();
  const RECT box = clip.Box();
  // The box goes back to the caller in logical units, while the return value describes the device
  // region itself.
  const POINT a = dc->ToLogical(box.left, box.top), b = dc->ToLogical(box.right, box.bottom);
  *out = RECT{a.x, a.y, b.x, b.y};
  return clip.Complexity();
}

int GetClipRgn(HDC hdc, HRGN h) {
  auto dc = FindDC(hdc);
  auto r = FindRegion(h);
  if (!dc || !r) return -1;
  // The three results differ: -1 for a bad handle, 0 for no clip, with h left as it was, and 1
  // when the clip was copied into h in device pixels.
  if (!dc->s.clip) return 0;
  r->region = *dc->s.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  auto dc = FindDC(hdc);
  // A bad handle gives -1, which is neither TRUE nor FALSE.
  if (!dc) return -1;
  const POINT d = dc->ToDevice(x, y);
  return dc->EffectiveClip().Contains(d.x, d.y);
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  auto dc = FindDC(hdc);
  if (!dc || !rect) return FALSE;
  const RECT d = dc->ToDevice(*rect);
  Region test(Ordered(d.left, d.top, d.right, d.bottom));
  // One shared pixel is enough; the rectangle need not be wholly visible.
  test.Intersect(dc->EffectiveClip());
  return !test.Empty();
}
