// The middle point of a metafile's arc, chord or pie: the engine's arcs run
// through three points, the metafile's from a start to an end about a box,
// counter-clockwise as the device shows them. Worked in y-up terms.
#include "plandor/MetaBrisel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "numbra/Numbra.h"

namespace {

// Farther out, the centre and the half sizes no longer fit in an int (the
// engine takes 16-bit coordinates anyway).
constexpr LONG kReach = LONG(1) << 29;

bool Within(LONG v) { return v > -kReach && v < kReach; }

// b lies in the same direction from the centre as a.
bool SameDirection(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
  return ax * by - ay * bx == 0 && ax * bx + ay * by > 0;
}

// The point of the ellipse (half sizes a, b about the origin) halfway in
// angle from s to e, counter-clockwise.
POINT HalfwayOnEllipse(double a, double b, POINT s, POINT e) {
  const double from = std::atan2(s.y / b, s.x / a);
  double span = std::atan2(e.y / b, e.x / a) - from;
  while (span <= 0) span += 2 * std::numbers::pi;
  const double angle = from + span / 2;
  return POINT{LONG(std::lround(a * std::cos(angle))), LONG(std::lround(b * std::sin(angle)))};
}

}  // namespace

int CMetaBrisel::GetMiddlePoint(const RECT* pBox, POINT points[3]) {
  if (!pBox || !points) return 0;
  const RECT& box = *pBox;
  for (LONG v : {box.left, box.top, box.right, box.bottom, points[0].x, points[0].y, points[2].x, points[2].y})
    if (!Within(v)) return 0;
  // 1. The box about its centre; its top is its larger y.
  POINT c{};
  ZN_CenterRect(pBox, &c);
  const LONG left = std::min(box.left, box.right) - c.x, right = std::max(box.left, box.right) - c.x;
  const LONG top = std::max(box.top, box.bottom) - c.y, bottom = std::min(box.top, box.bottom) - c.y;
  const POINT s{points[0].x - c.x, points[0].y - c.y}, e{points[2].x - c.x, points[2].y - c.y};
  // 2. The quadrants of the ends; an end at the centre gives none.
  const int q1 = ZN_GetQuartier(s.x, s.y), q2 = ZN_GetQuartier(e.x, e.y);
  // 3. The half sizes; a flat box has no arc.
  const double a = std::abs(double(right) - left) * 0.5, b = std::abs(double(top) - bottom) * 0.5;
  if (a == 0 || b == 0 || q1 == 0 || q2 == 0) return 0;
  POINT m{};
  if (q1 == q2) {
    // 4. One quadrant: the ellipse at the mean x, above the centre when
    // the arc runs from right to left, else below (then it goes round).
    // Ends far off a narrow ellipse give a y beyond any drawing: none.
    const double mx = 0.5 * (double(points[0].x) + points[2].x) - c.x;
    double y = std::sqrt(std::abs(b * b - mx * mx * b * b / (a * a)));
    if (!(points[0].x > points[2].x)) y = -y;
    if (!(std::abs(y) < kReach)) return 0;
    m = POINT{LONG(mx), LONG(y)};
  } else {
    // 5. The axis point that follows the start's quadrant; where an end
    // lies on that very half-axis, the point halfway between the ends.
    const LONG midX = (left + right) / 2, midY = (top + bottom) / 2;
    switch (q1) {
      case 1: m = POINT{midX, top}; break;
      case 2: m = POINT{left, midY}; break;
      case 3: m = POINT{midX, bottom}; break;
      default: m = POINT{right, midY}; break;
    }
    if (SameDirection(m.x, m.y, s.x, s.y) || SameDirection(m.x, m.y, e.x, e.y)) m = HalfwayOnEllipse(a, b, s, e);
  }
  points[1] = POINT{m.x + c.x, m.y + c.y};
  return 1;
}
