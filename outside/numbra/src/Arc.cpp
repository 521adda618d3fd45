// The arc through three points.
#include <numbra/Arc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Whether every point of the circle has coordinates a POINT can hold.
bool FitsTheRange(double ox, double oy, double radius) {
  constexpr double low = std::numeric_limits<LONG>::min(), high = std::numeric_limits<LONG>::max();
  return ox - radius >= low && ox + radius <= high && oy - radius >= low && oy + radius <= high;
}

// The angle from a to b, in [0, 2 pi).
double Sweep(double a, double b) {
  const double d = std::fmod(b - a, kTurn);
  return d < 0 ? d + kTurn : d;
}

POINT Rounded(double x, double y) { return POINT{LONG(std::lround(x)), LONG(std::lround(y))}; }

}  // namespace

std::vector<POINT> CArc::Trace(const POINT& first, const POINT& middle, const POINT& last) {
  const double ax = first.x, ay = first.y, bx = middle.x, by = middle.y, cx = last.x, cy = last.y;
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (std::abs(d) < 1e-9) return {first, middle, last};
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ox = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  const double oy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  const double radius = std::hypot(ax - ox, ay - oy);
  // Points all but on one line lie on a circle whose far side leaves the
  // coordinate range: their arc is drawn as the straight path too.
  if (!FitsTheRange(ox, oy, radius)) return {first, middle, last};
  const double start = std::atan2(ay - oy, ax - ox);
  const double toMiddle = Sweep(start, std::atan2(by - oy, bx - ox));
  const double toLast = Sweep(start, std::atan2(cy - oy, cx - ox));
  // Counter-clockwise when the middle point comes before the last one that
  // way round, else clockwise the other way.
  const double sweep = toMiddle <= toLast ? toLast : toLast - kTurn;
  const int steps = int(std::clamp(std::abs(sweep) * radius / 4, 8.0, 360.0));
  std::vector<POINT> points{first};
  for (int i = 1; i < steps; ++i) {
    const double angle = start + sweep * i / steps;
    points.push_back(Rounded(ox + radius * std::cos(angle), oy + radius * std::sin(angle)));
  }
  points.push_back(last);
  return points;
}

void CArc::Draw(CDC* pDC, CPoint* first, CPoint* middle, CPoint* last) {
  if (!first || !middle || !last) return;
  m_points[0] = *first, m_points[1] = *middle, m_points[2] = *last;
  if (!pDC) return;
  const std::vector<POINT> points = Trace(*first, *middle, *last);
  pDC->Polyline(points.data(), int(points.size()));
}

void CArc::GetPoints(CPoint* out) const {
  if (out) std::copy(std::begin(m_points), std::end(m_points), out);
}
