// Rectangles, distances, angles, arcs, transforms and hit tests (y up).
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace grafex {

// Four zeros stand for no rectangle at all. A rectangle shrunk to a single point elsewhere, such
// as 5, 5, 5, 5, still counts as one.
bool IsEmptyRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

void RectUnionPlain(RECT& acc, const RECT& r) {
  acc.left = std::min(acc.left, r.left);
  acc.bottom = std::min(acc.bottom, r.bottom);
  acc.right = std::max(acc.right, r.right);
  acc.top = std::max(acc.top, r.top);
}

void RectUnion(RECT& acc, const RECT& r) {
  if (IsEmptyRect(r)) return;
  if (IsEmptyRect(acc)) {
    acc = r;
    return;
  }
  RectUnionPlain(acc, r);
}

// With an empty rectangle on either side acc stays as it was. Rectangles that do not meet leave
// crossed sides: 0 to 10 against 20 to 30 gives left 20 and right 10.
void RectIntersect(RECT& acc, const RECT& r) {
  if (IsEmptyRect(acc) || IsEmptyRect(r)) return;
  acc.left = std::max(acc.left, r.left);
  acc.bottom = std::max(acc.bottom, r.bottom);
  acc.right = std::min(acc.right, r.right);
  acc.top = std::min(acc.top, r.top);
}

void RectInflate(RECT& r, int a) {
  r.left -= a;
  r.top += a;
  r.right += a;
  r.bottom -= a;
}

void NormaliseRect(RECT& r) {
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.top < r.bottom) std::swap(r.top, r.bottom);
}

bool PointInRect(const RECT& r, POINT p) {
  return r.left <= p.x && p.x <= r.right && r.bottom <= p.y && p.y <= r.top;
}

bool RectInRect(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top <= outer.top &&
         inner.bottom >= outer.bottom;
}

bool RectsMeet(const RECT& a, const RECT& b) {
  return !(a.right < b.left || b.right < a.left || b.top < a.bottom || a.top < b.bottom);
}

// Summed wide: a rectangle read from a damaged drawing may span the whole int
// range; its centre is inside it all the same.
POINT RectCentre(const RECT& r) {
  return POINT{LONG((std::int64_t{r.left} + r.right) / 2), LONG((std::int64_t{r.top} + r.bottom) / 2)};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int LineMargin(int width, int style) {
  if (style == 0) return (width + 1) / 2;
  return style >= 1 && style <= 4 ? 1 : 0;
}

RECT BoundsOfPoints(const POINT* p, std::size_t n) {
  RECT r{};
  if (n == 0) return r;
  r = RECT{p[0].x, p[0].y, p[0].x, p[0].y};
  for (std::size_t i = 1; i < n; ++i) {
    r.left = std::min(r.left, p[i].x);
    r.right = std::max(r.right, p[i].x);
    r.top = std::max(r.top, p[i].y);
    r.bottom = std::min(r.bottom, p[i].y);
  }
  return r;
}

// ------------------------------------------------------------ distances

int SegmentDistance(POINT p0, POINT p1, POINT p, int a) {
  // A point lying a or more outside the segment's box on either axis is refused before the
  // floating-point work. Callers must treat -1 as no hit, not as a small distance.
  if (p.x >= std::max(p0.x, p1.x) + a || p.x <= std::min(p0.x, p1.x) - a) return -1;
  if (p.y >= std::max(p0.y, p1.y) + a || p.y <= std::min(p0.y, p1.y) - a) return -1;
  const float dx = static_cast<float>(p1.x - p0.x), dy = static_cast<float>(p1.y - p0.y);
  if (dx == 0 && dy == 0) return -1;
  const float ex = static_cast<float>(p0.x - p.x), ey = static_cast<float>(p0.y - p.y);
  // u is where the perpendicular from p meets the line, 0 at p0 and 1 at p1. For (0,0) to (10,0)
  // and p at (5,3) it is 0.5, and the distance below comes to 3.
  const float u = -(dx * ex + dy * ey) / (dx * dx + dy * dy);
  if (u < 0 || u > 1) return -1;
  return static_cast<int>(std::fabs(dy * ex - dx * ey) / std::sqrt(dx * dx + dy * dy));
}

// Sends a ray of finite length from p along (32, 32767), nearly straight up; t is the position on
// the edge and s that on the ray. The tilt keeps vertical edges from being parallel to it. For a
// (0,10), b (20,10) and p (10,0), t is about 0.5 and s about 0.0003, a crossing.
int RayCrosses(POINT a, POINT b, POINT p) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double den = ex * 32767 - ey * 32;
  if (den == 0) return 0;
  const double px = p.x - a.x, py = p.y - a.y;
  const double t = (px * 32767 - py * 32) / den;
  const double s = (ey * px - ex * py) / den;
  return t >= 0 && t <= 1 && s >= 0 && s <= 1 ? 1 : 0;
}

// Whole degrees, counter-clockwise from the positive x axis with y up. atan covers half a turn,
// hence the 180 or 360 added. Truncation toward zero lets the result reach 360: (1000, -1) has a
// slope of about -0.06 degrees, which becomes 0 + 360.
int VectorAngle(int dx, int dy) {
  if (dx == 0 && dy == 0) return 0;
  const auto slope = [&] { return static_cast<int>(std::atan(static_cast<double>(dy) / dx) * kRadToDeg); };
  if (dx > 0 && dy >= 0) return dy == 0 ? 0 : slope();
  if (dx <= 0 && dy > 0) return dx == 0 ? 90 : slope() + 180;
  if (dx < 0 && dy <= 0) return dy == 0 ? 180 : slope() + 180;
  return dx == 0 ? 270 : slope() + 360;
}

int BoxCentre(POINT p0, POINT p1, POINT& centre) {
  const double cx = (static_cast<double>(p0.x) + p1.x) / 2, cy = (static_cast<double>(p0.y) + p1.y) / 2;
  if (std::fabs(cx) > 32760 || std::fabs(cy) > 32760) return 0;
  centre = POINT{static_cast<LONG>(cx), static_cast<LONG>(cy)};
  return 1;
}

// ------------------------------------------------------------ arcs

namespace {

int Quadrant(long dx, long dy) {
  if (dx == 0 && dy == 0) return 1;
  if (dx > 0 && dy >= 0) return 1;
  if (dx <= 0 && dy > 0) return 2;
  if (dx < 0 && dy <= 0) return 3;
  return 4;
}

// For the two ends of a counter-clockwise arc in the same quadrant. In quadrant 1 such travel
// lowers x and raises y, so an end b with larger x or smaller y is reached by going round the rest
// of the circle.
bool GoesAllRound(int q, POINT a, POINT b) {
  switch (q) {
    case 1: return a.x < b.x || b.y < a.y;
    case 2: return a.x < b.x || a.y < b.y;
    case 3: return b.x < a.x || a.y < b.y;
    default: return b.x < a.x || b.y < a.y;
  }
}

double NotTiny(double m) { return std::fabs(m) < 0.001 ? 0.001 : m; }

}  // namespace

// Finds the circle through three points by crossing the perpendicular bisectors of p1-p2 and
// p2-p3, whose slopes are e and d; the centre is (h, j) and the radius k. A 0 may come after
// square has been written, but before the points are reordered.
int ArcFromThreePoints(POINT pts[3], RECT& square, RECT& arc) {
  POINT &p1 = pts[0], &p2 = pts[1], &p3 = pts[2];
  if (p1.x == p3.x && p1.y == p3.y) return 0;
  const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
  const double m1 = NotTiny(y2 - y1), m2 = NotTiny(y3 - y2);
  const double d = (x2 - x3) / m2, e = (x1 - x2) / m1;
  const double f = d == e ? d + 0.001 : d;
  const double h = ((y3 - y1) + (x2 + x1) * e - (x2 + x3) * f) / (2 * (e - f));
  const double j = (y1 + e * (2 * h - x1 - x2) + y2) / 2;
  const double k = std::hypot(x3 - h, y3 - j);
  if (std::fabs(h) > 40960 || std::fabs(j) > 40960 || k > 40960) return 0;
  square = RECT{static_cast<LONG>(h - k), static_cast<LONG>(j + k), static_cast<LONG>(h + k),
                static_cast<LONG>(j - k)};
  if (square.left < -40960 || square.right > 40960 || square.top > 40960 || square.bottom < -40960) return 0;
  if (square.right - square.left > 32270 || square.top - square.bottom > 32270) return 0;

  // A positive value means p1, p2, p3 run clockwise; swapping the ends makes p1 to p3
  // counter-clockwise, as the quadrant walk needs. p1 and p3 are references, so the caller's array
  // is reordered too.
  if ((y2 - y1) * (x3 - x1) + (x1 - x2) * (y3 - y1) > 0) std::swap(p1, p3);

  const POINT c{static_cast<LONG>(h), static_cast<LONG>(j)};
  const LONG r = static_cast<LONG>(k);
  const int q1 = Quadrant(p1.x - c.x, p1.y - c.y), q3 = Quadrant(p3.x - c.x, p3.y - c.y);
  arc = RECT{};
  if (q1 == q3 && GoesAllRound(q1, p1, p3)) {
    arc = RECT{c.x - r, c.y + r, c.x + r, c.y - r};
    return 1;
  }
  // Each quadrant left on the way from p1 to p3 passes one extreme of the circle. With centre
  // (0,0), radius 10, from (10,0) to (-10,0), quadrants 1 and 2 set top 10 and left -10, and the
  // ends then give right 10 and bottom 0.
  for (int q = q1; q != q3; q = q % 4 + 1) {
    if (q == 1) arc.top = c.y + r;
    if (q == 2) arc.left = c.x - r;
    if (q == 3) arc.bottom = c.y - r;
    if (q == 4) arc.right = c.x + r;
  }
  if (arc.left == 0) arc.left = std::min(p1.x, p3.x);
  if (arc.top == 0) arc.top = std::max(p1.y, p3.y);
  if (arc.right == 0) arc.right = std::max(p1.x, p3.x);
  if (arc.bottom == 0) arc.bottom = std::min(p1.y, p3.y);
  return 1;
}

// ------------------------------------------------------------ transforms

void RotatePoint(POINT& p, POINT centre, double angleDegrees) {
  const double t = angleDegrees * kDegToRad;
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  p.x = centre.x + static_cast<LONG>(dx * std::cos(t) - dy * std::sin(t));
  p.y = centre.y + static_cast<LONG>(dx * std::sin(t) + dy * std::cos(t));
}

void RotatePoints(int angle, POINT centre, POINT* p, std::size_t n) {
  if (angle % 360 == 0) return;
  for (std::size_t i = 0; i < n; ++i) RotatePoint(p[i], centre, angle);
}

void RotateRectBounds(int angle, POINT centre, RECT& r) {
  if (angle % 360 == 0) return;
  POINT corners[4] = {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
  RotatePoints(angle, centre, corners, 4);
  // The result is the upright box around the turned corners: a square of side 10 turned by 45
  // degrees gives a side of about 14, and turning it back does not restore the original.
  r = BoundsOfPoints(corners, 4);
}

LONG ScaleValue(LONG v, LONG centre, double f) {
  return static_cast<LONG>((static_cast<double>(v) - centre) * f + centre);
}

void QuarterTurn(POINT& p, POINT c) {
  // Exact in integers, unlike RotatePoint. Both old coordinates are kept because p.x is
  // overwritten first: about (10,10), the point (15,10) becomes (10,15), counter-clockwise.
  const LONG x = p.x, y = p.y;
  p.x = c.x + c.y - y;
  p.y = x + c.y - c.x;
}

// ------------------------------------------------------------ tool points

namespace {
float SquaredDistance(POINT a, POINT b) {
  const float dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y);
  return dx * dx + dy * dy;
}
}  // namespace

bool ToolPointWithin(POINT p, double tolerance, POINT candidate) {
  return std::sqrt(SquaredDistance(p, candidate)) <= static_cast<float>(tolerance);
}

// best and haveBest carry over between calls, so several candidate lists can compete for one
// winner. The tolerance is tested for the first winner; later ones must be strictly nearer, so on
// a tie the earlier one stays.
int NearestToolPoint(POINT p, const POINT* candidates, std::size_t n, double tolerance, POINT& best,
                     bool& haveBest) {
  int took = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!haveBest) {
      if (ToolPointWithin(p, tolerance, candidates[i])) best = candidates[i], haveBest = true, took = 1;
    } else if (SquaredDistance(p, candidates[i]) < SquaredDistance(p, best)) {
      best = candidates[i], took = 1;
    }
  }
  return took;
}

// ------------------------------------------------------------ hit test

namespace {

bool OnSegments(POINT p, const std::vector<POINT>& pts, std::size_t n, int a, bool inclusive) {
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const int d = SegmentDistance(pts[i], pts[i + 1], p, a);
    if (d >= 0 && (inclusive ? d <= a : d < a)) return true;
  }
  return false;
}

int Distance(POINT a, POINT b) { return static_cast<int>(std::hypot(double(a.x - b.x), double(a.y - b.y))); }

bool AngleInArc(POINT p, POINT c, POINT start, POINT end) {
  const int s = VectorAngle(start.x - c.x, start.y - c.y), e = VectorAngle(end.x - c.x, end.y - c.y);
  const int q = VectorAngle(p.x - c.x, p.y - c.y);
  // An end angle below the start means the arc passes through 0: from 300 to 60, 350 and 30 are
  // inside and 180 is outside.
  return e < s ? (q < e || q > s) : (s <= q && q <= e);
}

// Uses the foci: on the curve the distances to both add up to twice the major half-axis. With
// half-axes 50 and 30 the foci lie 40 from the centre, and with a = 3 a hit needs a sum below 103
// and, unfilled, above 94.
bool HitEllipse(POINT p, const std::vector<POINT>& pt, int a, bool filled) {
  const POINT c{(pt[0].x + pt[1].x) >> 1, (pt[0].y + pt[1].y) >> 1};
  const long g = (pt[1].x - pt[0].x) >> 1, f = (pt[0].y - pt[1].y) >> 1;
  POINT f1 = c, f2 = c;
  long major;
  if (f < g) {
    const LONG s = static_cast<LONG>(std::sqrt(double(g * g - f * f)));
    f1.x -= s, f2.x += s, major = g;
  } else {
    const LONG s = static_cast<LONG>(std::sqrt(double(f * f - g * g)));
    f1.y -= s, f2.y += s, major = f;
  }
  const long sum = Distance(p, f1) + Distance(p, f2);
  if (!(sum < 2 * major + a)) return false;
  return filled || 2 * (major - a) < sum;
}

bool HitPolygon(POINT p, std::vector<POINT> ring, int a, bool filled) {
  if (ring.empty()) return false;
  ring.push_back(ring.front());
  if (!filled) return OnSegments(p, ring, ring.size(), a, false);
  int crossings = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) crossings += RayCrosses(ring[i], ring[i + 1], p);
  return crossings % 2 == 1;
}

// Arc, chord and pie: points 0 and 1 the circle's box, 2 start, 3 middle, 4 end.
bool HitArcFamily(POINT p, const HitShape& s, int a, bool filled) {
  const auto& pt = s.points;
  if (pt.size() < 5) return false;
  POINT c;
  if (!BoxCentre(pt[0], pt[1], c)) return false;
  const long r = (pt[1].x - pt[0].x) >> 1;
  const long d = Distance(p, c);
  const bool onRing = r - a < d && d < r + a;
  if (s.type == SK_ARC) return onRing && AngleInArc(p, c, pt[2], pt[4]);
  if (filled) {
    if (d >= r + a) return false;
    if (s.type == SK_PIE) return AngleInArc(p, c, pt[2], pt[4]);
    // Inside the circle, p belongs to the chord when it lies on the same side of the straight edge
    // as the arc's middle point, that is, when their two rays both cross the edge or both miss it.
    return RayCrosses(pt[2], pt[4], p) == RayCrosses(pt[2], pt[4], pt[3]);
  }
  if (onRing) return AngleInArc(p, c, pt[2], pt[4]);
  const auto below = [&](POINT u, POINT v) {
    const int dist = SegmentDistance(u, v, p, a);
    return dist >= 0 && dist < a;
  };
  if (s.type == SK_PIE) return below(pt[2], c) || below(pt[4], c);
  return below(pt[2], pt[4]);
}

}  // namespace

int HitObject(POINT p, const HitShape& s, int a) {
  RECT widened = s.rect;
  RectInflate(widened, a);
  if (!PointInRect(widened, p)) return 0;
  const bool filled = s.brush != 1;
  const auto& pt = s.points;
  switch (s.type) {
    case SK_LINE:
    case SK_POLYLINE:
    case SK_SPLINE:
      return OnSegments(p, pt, pt.size(), a, true);
    case SK_RECTANGLE:
    case SK_ROUNDRECT: {
      if (filled) return 1;
      if (pt.size() < 2) return 0;
      // Unfilled, a hit lies in the frame between the widened rectangle tested above and this one,
      // shrunk by a: for 0 to 100 and a = 3, x = 2 hits and x = 3 at mid-height misses.
      RECT inner{pt[0].x + a, pt[0].y - a, pt[1].x - a, pt[1].y + a};
      NormaliseRect(inner);
      return PointInRect(inner, p) ? 0 : 1;
    }
    case SK_CIRCLE: {
      if (pt.size() < 2) return 0;
      const POINT c{(pt[0].x + pt[1].x) >> 1, (pt[0].y + pt[1].y) >> 1};
      const long r = (pt[1].x - pt[0].x) >> 1, d = Distance(p, c);
      return filled ? d < r + a : (r - a < d && d < r + a);
    }
    case SK_ELLIPSE:
      return pt.size() >= 2 && HitEllipse(p, pt, a, filled);
    case SK_ARC:
    case SK_CHORD:
    case SK_PIE:
      return HitArcFamily(p, s, a, filled);
    case SK_POLYGON:
      return HitPolygon(p, pt, a, filled);
    case SK_TEXT:
    case SK_BITMAP:
      // The widened rectangle has already been tested, and for these types that is the whole test.
      return 1;
    default:
      return 0;
  }
}

}  // namespace grafex
