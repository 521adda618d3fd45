// Lines, curves and filled shapes, pixels, and the rectangle helpers.
#include "EmfRecorder.h"
#include "Paint.h"
#include "gdi/WinMetaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <unordered_map>

using namespace tv::gdi;

namespace {

// Draws lines, polygons, curves, boxes and single pixels through cairo, and offers some integer
// arithmetic beside them. A shape call takes one path: a Call finds the context and resolves its
// pen, the arguments go to the recorder in logical units if there is one, the points are mapped to
// device units, and path builders are handed to a Painter as fill, outline or both. Box shapes
// pass through DeviceBox and InclusiveBox on the way. The calls share the current position, kept
// in logical units in the context; those that start from it must read it before they replace it.
// LineDDA and MulDiv need no context.
constexpr double kPi = 3.14159265358979323846;

cairo_fill_rule_t FillRule(const DCObject& dc) {
  return dc.s.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

// InclusiveBox takes one pixel off the right and bottom edges, which is right only for ordered
// edges. Edges given as 20 to 10, or swapped by a mapping that runs the other way, come out as 10
// to 20.
RECT Normalized(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

RECT DeviceBox(const DCObject& dc, int l, int t, int r, int b) {
  return Normalized(dc.ToDevice(RECT{l, t, r, b}));
}

std::vector<POINT> ToDevice(const DCObject& dc, const POINT* points, size_t count) {
  std::vector<POINT> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = dc.ToDevice(points[i]);
  return out;
}

// One output call: the context, its pen as it draws, and the recorder.
struct Call {
  // Without a context the pen stays as default-made, and rec() and Draw() follow dc unchecked, so
  // each caller tests the Call before using either.
  explicit Call(HDC hdc) : dc(FindDC(hdc)) {
    if (dc) pen = ResolvePen(*dc, *dc->s.pen);
  }
  explicit operator bool() const { return dc != nullptr; }
  EmfRecorder* rec() const { return dc->recorder.get(); }
  // `flat` is the same outline already cut into line segments, or null. Ellipse is the one caller
  // that passes it, and its segments must describe the same box as `outline`.
  void Draw(const PathBuilder& fill, const PathBuilder& outline, bool withBrush = true,
            const OutlineSegments* flat = nullptr) {
    Painter painter(*dc);
    painter.Shape(fill, FillRule(*dc), withBrush ? dc->s.brush.get() : nullptr, outline, &pen, flat);
  }
  // One straight line between device points.
  void DrawSegment(POINT a, POINT b);
  // Holds a share of the context, so it lives at least as long as the call.
  std::shared_ptr<DCObject> dc;
  // The call's own copy: Rectangle changes its join without touching the context's pen.
  PenDraw pen;
};

// The builder owns its points, since it runs after the caller's array has been converted and may
// outlive that vector. With `close` the last point is joined to the first instead of both ends
// being left open.
PathBuilder PolyPath(std::vector<POINT> pts, bool close) {
  return [pts = std::move(pts), close](cairo_t* cr) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    if (close) cairo_close_path(cr);
  };
}

void Call::DrawSegment(POINT a, POINT b) {
  Painter painter(*dc);
  painter.Segment(a, b, PolyPath({a, b}, false), &pen);
}

// An ellipse through pixel centres of a box whose right and bottom are
// inclusive; a flat box gives a line.
void EllipsePath(cairo_t* cr, double l, double t, double r, double b) {
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  // A radius of zero would make the scale below singular and put the cairo context into an error
  // state. A box one pixel wide has l equal to r, so rx is 0 and it ends here; one two pixels wide
  // has rx 0.5 and is still a curve.
  if (rx < 0.25 || ry < 0.25) {
    cairo_move_to(cr, l, t);
    cairo_line_to(cr, r, b);
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Without a fresh sub-path the arc would be joined by a line to whatever point was current.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // The path outlives the restore, while the scale does not: a later stroke is not stretched with
  // the ellipse.
  cairo_restore(cr);
}

// Inclusive box of a shape (right and bottom pixels included), pulled in
// for inside-frame pens.
struct Box {
  double l, t, r, b;
};
// Device edges 10 and 20 give 10 to 19; a null pen gives 10 to 18. An inside-frame pen 5 wide
// moves each edge in by 2, giving 12 to 17, so the border's outer side stays within the box. A
// wide enough pen can turn the box inside out, which the radius tests of the curves catch as flat.
Box InclusiveBox(const RECT& d, const PenDraw& pen) {
  Box box{double(d.left), double(d.top), double(d.right) - 1, double(d.bottom) - 1};  // an edge may be INT_MIN
  if (pen.null) box.r -= 1, box.b -= 1;  // the original's null-pen shapes are a pixel smaller
  if (pen.insideFrame && !pen.thin) {
    const double inset = (pen.width - 1) / 2;
    box.l += inset, box.t += inset, box.r -= inset, box.b -= inset;
  }
  return box;
}

// Chord and Pie are closed and filled; Arc and ArcTo are open lines. ArcTo alone reads and moves
// the current position.
enum class ArcKind { Arc, Chord, Pie, ArcTo };

// When `flat` is set, the angles and endDevice are left at zero and mean nothing.
struct ArcGeometry {
  double cx, cy, rx, ry, a1, a2;  // cairo angles
  bool flat;
  POINT endDevice;
};

ArcGeometry Arcs(const Box& box, POINT start, POINT end, int direction) {
  ArcGeometry g{};
  g.cx = (box.l + box.r) / 2, g.cy = (box.t + box.b) / 2;
  g.rx = (box.r - box.l) / 2, g.ry = (box.b - box.t) / 2;
  g.flat = g.rx < 0.25 || g.ry < 0.25;
  // Leaves before the radii are divided by.
  if (g.flat) return g;
  // Angles in the circle that the ellipse is a scaled copy of; cairo's
  // angles grow clockwise on the screen.
  const double s = std::atan2((start.y - g.cy) / g.ry, (start.x - g.cx) / g.rx);
  double e = std::atan2((end.y - g.cy) / g.ry, (end.x - g.cx) / g.rx);
  // Both angles lie within one turn, so a single step of 2 pi puts the end on the proper side of
  // the start. From below the centre (pi/2) to its right (0), counterclockwise keeps 0 and sweeps
  // a quarter; clockwise makes it 2 pi and sweeps three quarters. Equal angles give the full
  // ellipse.
  if (direction == AD_COUNTERCLOCKWISE) {
    if (e >= s) e -= 2 * kPi;
  } else {
    if (e <= s) e += 2 * kPi;
  }
  g.a1 = s, g.a2 = e;
  g.endDevice = POINT{tv::gdi::Round(g.cx + g.rx * std::cos(e)), tv::gdi::Round(g.cy + g.ry * std::sin(e))};
  return g;
}

// Starts no sub-path of its own: cairo joins the arc to the current point, which gives a Pie its
// first radius and ArcTo its line from the current position.
void ArcPath(cairo_t* cr, const ArcGeometry& g, int direction) {
  cairo_save(cr);
  cairo_translate(cr, g.cx, g.cy);
  cairo_scale(cr, g.rx, g.ry);
  if (direction == AD_COUNTERCLOCKWISE)
    cairo_arc_negative(cr, 0, 0, 1, g.a1, g.a2);
  else
    cairo_arc(cr, 0, 0, 1, g.a1, g.a2);
  cairo_restore(cr);
}

BOOL ArcShape(HDC hdc, ArcKind kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  Call call(hdc);
  if (!call) return FALSE;
  DCObject& dc = *call.dc;
  if (auto* rec = call.rec()) {
    const DWORD type = kind == ArcKind::Arc ? EMR_ARC : kind == ArcKind::Chord ? EMR_CHORD
                       : kind == ArcKind::Pie ? EMR_PIE : EMR_ARCTO;
    rec->Fields(type, {l, t, r, b, xs, ys, xe, ye});
    rec->Touch({POINT{l, t}, POINT{r, b}});
  }
  const RECT d = DeviceBox(dc, l, t, r, b);
  const Box box = InclusiveBox(d, call.pen);
  const POINT ds = dc.ToDevice(xs, ys), de = dc.ToDevice(xe, ye);
  const ArcGeometry g = Arcs(box, ds, de, dc.s.arcDirection);
  const int dir = dc.s.arcDirection;
  // Taken before the position is moved at the end of the call.
  const POINT from = dc.ToDevice(dc.s.current);
  auto outline = [&](cairo_t* cr) {
    if (g.flat) {
      cairo_move_to(cr, box.l, box.t);
      cairo_line_to(cr, box.r, box.b);
      return;
    }
    if (kind == ArcKind::Pie) cairo_move_to(cr, g.cx, g.cy);
    if (kind == ArcKind::ArcTo) cairo_move_to(cr, from.x, from.y);
    ArcPath(cr, g, dir);
    if (kind == ArcKind::Chord || kind == ArcKind::Pie) cairo_close_path(cr);
  };
  const bool filled = kind == ArcKind::Chord || kind == ArcKind::Pie;
  // Open kinds get an empty fill path and no brush.
  call.Draw(filled ? PathBuilder(outline) : PathBuilder(), outline, filled);
  // The end is the point on the ellipse, not the caller's (xe, ye), which only gives a direction
  // from the centre. A flat arc has no end point worked out, so the position stays.
  if (kind == ArcKind::ArcTo && !g.flat) dc.s.current = dc.ToLogical(g.endDevice.x, g.endDevice.y);
  return TRUE;
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  auto dc = FindDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->s.current;
  if (dc->recorder) dc->recorder->Fields(EMR_MOVETOEX, {x, y});
  // Kept in logical units and mapped when a line is drawn, so a mapping changed in between applies
  // to it too.
  dc->s.current = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  Call call(hdc);
  if (!call) return FALSE;
  DCObject& dc = *call.dc;
  if (auto* rec = call.rec()) {
    rec->Fields(EMR_LINETO, {x, y});
    // Needs the old position, as does the segment below; both come before the update.
    rec->Touch({dc.s.current, POINT{x, y}});
  }
  call.DrawSegment(dc.ToDevice(dc.s.current), dc.ToDevice(x, y));
  dc.s.current = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  // The current position is neither used nor moved, so two points are the least that make a line.
  Call call(hdc);
  if (!call || count < 2 || !points) return FALSE;
  if (auto* rec = call.rec()) rec->Poly(EMR_POLYLINE, points, count);
  call.Draw(nullptr, PolyPath(ToDevice(*call.dc, points, count), false));
  return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
  Call call(hdc);
  if (!call || count < 1 || !points) return FALSE;
  DCObject& dc = *call.dc;
  if (auto* rec = call.rec()) {
    rec->Poly(EMR_POLYLINETO, points, count);
    // The recorded points do not include the starting position, so it is touched separately.
    rec->Touch({dc.s.current});
  }
  // The current position is the first point, which is why a count of 1 is enough.
  std::vector<POINT> pts{dc.ToDevice(dc.s.current)};
  for (DWORD i = 0; i < count; ++i) pts.push_back(dc.ToDevice(points[i]));
  call.Draw(nullptr, PolyPath(std::move(pts), false));
  dc.s.current = points[count - 1];
  return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* points, const DWORD* counts, DWORD polylines) {
  Call call(hdc);
  if (!call || !points || !counts) return FALSE;
  if (auto* rec = call.rec()) rec->PolyPoly(EMR_POLYPOLYLINE, points, counts, polylines);
  const POINT* p = points;
  for (DWORD i = 0; i < polylines; ++i) {
    if (counts[i] >= 2) call.Draw(nullptr, PolyPath(ToDevice(*call.dc, p, counts[i]), false));
    // Moves on even past a figure too short to draw. With counts 3, 1 and 2 the figures start at
    // points 0, 3 and 4, and the second draws nothing.
    p += counts[i];
  }
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  Call call(hdc);
  if (!call || count < 2 || !points) return FALSE;
  if (auto* rec = call.rec()) rec->Poly(EMR_POLYGON, points, count);
  auto path = PolyPath(ToDevice(*call.dc, points, count), true);
  call.Draw(path, path);
  return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons) {
  Call call(hdc);
  if (!call || !points || !counts || polygons < 1) return FALSE;
  std::vector<DWORD> sizes(counts, counts + polygons);
  if (auto* rec = call.rec()) rec->PolyPoly(EMR_POLYPOLYGON, points, sizes.data(), polygons);
  std::vector<std::vector<POINT>> figures;
  const POINT* p = points;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) return FALSE;
    figures.push_back(ToDevice(*call.dc, p, counts[i]));
    p += counts[i];
  }
  // All figures go into one path so that the fill mode works across them: with even-odd filling, a
  // square inside another leaves a hole. Drawn one by one, the inner square would be filled.
  auto path = [figures](cairo_t* cr) {
    for (const auto& f : figures) PolyPath(f, true)(cr);
  };
  call.Draw(path, path);
  return TRUE;
}

namespace {
// Each curve takes two control points and an end point, and the next starts where it ended. Counts
// are therefore 3n from the current position and 3n + 1 otherwise; the least of 3 rules out 0 and
// 1, which pass the remainder test but hold no curve.
BOOL Bezier(HDC hdc, const POINT* points, DWORD count, bool fromCurrent) {
  Call call(hdc);
  if (!call || !points || (fromCurrent ? count % 3 != 0 : count % 3 != 1) || count < 3) return FALSE;
  DCObject& dc = *call.dc;
  if (auto* rec = call.rec()) rec->Poly(fromCurrent ? EMR_POLYBEZIERTO : EMR_POLYBEZIER, points, count);
  std::vector<POINT> pts;
  if (fromCurrent) pts.push_back(dc.ToDevice(dc.s.current));
  for (DWORD i = 0; i < count; ++i) pts.push_back(dc.ToDevice(points[i]));
  call.Draw(nullptr, [pts](cairo_t* cr) {
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // Seven points make two curves, at i = 1 and i = 4. Six points from the current position
    // become the same seven.
    for (size_t i = 1; i + 2 < pts.size(); i += 3)
      cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
  });
  if (fromCurrent) dc.s.current = points[count - 1];
  return TRUE;
}
}  // namespace

BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count) { return Bezier(hdc, points, count, false); }
BOOL PolyBezierTo(HDC hdc, const POINT* points, DWORD count) { return Bezier(hdc, points, count, true); }

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  Call call(hdc);
  if (!call) return FALSE;
  if (auto* rec = call.rec()) {
    rec->Fields(EMR_RECTANGLE, {left, top, right, bottom});
    rec->Touch({POINT{left, top}, POINT{right, bottom}});
  }
  const RECT d = DeviceBox(*call.dc, left, top, right, bottom);
  // An empty box counts as success and draws nothing, though it has been recorded.
  if (d.right == d.left || d.bottom == d.top) return TRUE;
  // A pen that is not extended gets sharp corners here; an extended one keeps its own join.
  if (!call.dc->s.pen->extended) call.pen.join = CAIRO_LINE_JOIN_MITER;
  const Box box = InclusiveBox(d, call.pen);
  auto outline = [box](cairo_t* cr) {
    cairo_move_to(cr, box.l, box.t);
    cairo_line_to(cr, box.r, box.t);
    cairo_line_to(cr, box.r, box.b);
    cairo_line_to(cr, box.l, box.b);
    cairo_close_path(cr);
  };
  // A thin or null pen's rectangle is filled up to its outline pixels;
  // otherwise the fill reaches the centre line of the border.
  const bool thin = call.pen.null || call.pen.thin;
  auto fill = [box, thin](cairo_t* cr) {
    // For device edges 10 and 20, a thin pen's box is 10 to 19 and the fill 9 + 1 = 10 wide; a
    // null pen's box ends at 18 and gives 9.
    const double grow = thin ? 1 : 0;
    cairo_rectangle(cr, box.l, box.t, box.r - box.l + grow, box.b - box.t + grow);
  };
  call.Draw(fill, outline);
  return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  Call call(hdc);
  if (!call) return FALSE;
  DCObject& dc = *call.dc;
  if (auto* rec = call.rec()) {
    rec->Fields(EMR_ROUNDRECT, {left, top, right, bottom, width, height});
    rec->Touch({POINT{left, top}, POINT{right, bottom}});
  }
  const RECT d = DeviceBox(dc, left, top, right, bottom);
  if (d.right == d.left || d.bottom == d.top) return TRUE;
  const Box box = InclusiveBox(d, call.pen);
  // Width and height are those of the whole corner ellipse, hence the halves. Held to half the
  // box, opposite corners meet at most: in a box from 10 to 19 a width of 20 gives 4.5, not 10.
  const double rx = std::min((box.r - box.l) / 2, dc.DeviceLengthX(width) / 2.0);
  const double ry = std::min((box.b - box.t) / 2, dc.DeviceLengthY(height) / 2.0);
  auto path = [box, rx, ry](cairo_t* cr) {
    if (rx < 0.25 || ry < 0.25) {
      cairo_rectangle(cr, box.l, box.t, box.r - box.l, box.b - box.t);
      return;
    }
    // Adds a quarter ellipse only. The straight sides are the lines cairo draws from the end of
    // one arc to the start of the next, so the corners must stay in clockwise order.
    auto corner = [&](double cx, double cy, double a1, double a2) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, a1, a2);
      cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(box.r - rx, box.t + ry, -kPi / 2, 0);
    corner(box.r - rx, box.b - ry, 0, kPi / 2);
    corner(box.l + rx, box.b - ry, kPi / 2, kPi);
    corner(box.l + rx, box.t + ry, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
  };
  call.Draw(path, path);
  return TRUE;
}

// The flattened outlines of the last ellipses drawn with a thin pen, by
// their box. Flattening the curve is most of a thin ellipse's cost, and a
// tracker draws each ghost twice at one place: once to show it and once,
// at the next move, to take it away.
class KeptEllipseOutlines {
 public:
  // The reference points into the map and holds until a later call drops that entry; adding others
  // does not move it. The oldest entry made goes first, as a hit does not renew its place. The key
  // is the box alone, so nothing of the pen may enter what is kept.
  const OutlineSegments& Of(const Box& box) {
    const Key key{box.l, box.t, box.r, box.b};
    if (auto it = outlines_.find(key); it != outlines_.end()) return it->second;
    if (order_.size() >= kKept) {
      outlines_.erase(order_.front());
      order_.pop_front();
    }
    order_.push_back(key);
    return outlines_[key] = FlattenOutline([box](cairo_t* cr) { EllipsePath(cr, box.l, box.t, box.r, box.b); });
  }

 private:
  static constexpr std::size_t kKept = 256;
  struct Key {
    double l, t, r, b;
    // Compares bytes because Hash works on bytes: 0.0 and -0.0 are equal as numbers but would hash
    // differently.
    bool operator==(const Key& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
  };
  struct Hash {
    std::size_t operator()(const Key& k) const {
      std::uint64_t bits[4];
      std::memcpy(bits, &k, sizeof bits);
      std::uint64_t h = 0xcbf29ce484222325ULL;
      for (std::uint64_t b : bits) h = (h ^ b) * 0x100000001b3ULL;
      // Whole-number coordinates have their set bits at the top of the pattern; the shift mixes
      // the high bits into lower ones.
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };
  std::unordered_map<Key, OutlineSegments, Hash> outlines_;
  // The keys of outlines_ in the order they were added; the two change together.
  std::deque<Key> order_;
};

const OutlineSegments* KeptEllipseOutline(const Box& box, const PenDraw& pen) {
  if (pen.null || !pen.thin) return nullptr;
  // One store per thread, so it needs no lock, and the pointer returned must stay on this thread.
  thread_local KeptEllipseOutlines kept;
  return &kept.Of(box);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  Call call(hdc);
  if (!call) return FALSE;
  if (auto* rec = call.rec()) {
    rec->Fields(EMR_ELLIPSE, {left, top, right, bottom});
    rec->Touch({POINT{left, top}, POINT{right, bottom}});
  }
  const RECT d = DeviceBox(*call.dc, left, top, right, bottom);
  if (d.right == d.left || d.bottom == d.top) return TRUE;
  const Box box = InclusiveBox(d, call.pen);
  auto path = [box](cairo_t* cr) { EllipsePath(cr, box.l, box.t, box.r, box.b); };
  call.Draw(path, path, true, call.dc->Raster() ? KeptEllipseOutline(box, call.pen) : nullptr);
  return TRUE;
}

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(hdc, ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
}
BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(hdc, ArcKind::ArcTo, l, t, r, b, xs, ys, xe, ye);
}
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(hdc, ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
}
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(hdc, ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  auto dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  // A recorded pixel is not painted, so there is no surface colour to return and the colour asked
  // for stands in.
  if (dc->recorder) {
    dc->recorder->Fields(EMR_SETPIXELV, {x, y, std::int32_t(color)});
    dc->recorder->Touch({POINT{x, y}});
    return PlainColor(color);
  }
  Painter painter(*dc);
  const POINT d = dc->ToDevice(x, y);
  return painter.SetPixelColor(d.x, d.y, color);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  auto dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  // Declared before the painter so that it ends after it.
  SurfaceUse use(*dc);
  Painter painter(*dc);
  const POINT d = dc->ToDevice(x, y);
  return painter.PixelColor(d.x, d.y);
}

// Works on the coordinates as given, with no mapping, and visits the points of a thin pen's
// outline between them.
BOOL LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data) {
  if (!proc) return FALSE;
  PenDraw pen;
  pen.null = false;
  for (const auto& p : ThinOutline(PolyPath({POINT{x1, y1}, POINT{x2, y2}}, false), pen)) proc(p.x, p.y, data);
  return TRUE;
}

// ---------------------------------------------------------------- arithmetic

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // The product of two ints fits in 64 bits, so only the final quotient can be out of range.
  const long long product = (long long)number * numerator;
  // Rounds half away from zero, as the original does.
  long long q = (std::llabs(product) + std::llabs((long long)denominator) / 2) / std::llabs((long long)denominator);
  // The rounding above works on magnitudes and the sign is put back here: 7 * 1 / 2 is (7 + 1) / 2
  // = 4, and -7 gives -4.
  if ((product < 0) != (denominator < 0)) q = -q;
  // -1 is also a possible quotient, so a caller cannot tell failure by the result alone.
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return int(q);
}
