// Angles, rectangles and points of the geometry library.
#include <numbra/Numbra.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

int NormalizedDegrees(long degrees) {
  const long turned = degrees % 360;
  return int(turned < 0 ? turned + 360 : turned);
}

// Cosine and sine of a normalized angle; quarter turns stay exact so that
// turned rectangles keep their integer corners.
std::pair<double, double> CosSin(int degrees) {
  switch (degrees) {
    case 0: return {1, 0};
    case 90: return {0, 1};
    case 180: return {-1, 0};
    case 270: return {0, -1};
    default: {
      const double radians = degrees * std::numbers::pi / 180;
      return {std::cos(radians), std::sin(radians)};
    }
  }
}

// A clockwise turn (y up) of `p` about `c`.
POINT Turned(POINT p, POINT c, double cosine, double sine) {
  const double dx = p.x - c.x, dy = p.y - c.y;
  return POINT{LONG(c.x + std::lround(dx * cosine + dy * sine)), LONG(c.y + std::lround(-dx * sine + dy * cosine))};
}

}  // namespace

void ZN_CorrectRect(RECT* rect) {
  if (!rect) return;
  if (rect->left > rect->right) std::swap(rect->left, rect->right);
  if (rect->top < rect->bottom) std::swap(rect->top, rect->bottom);
}

void ZN_RotateRect(RECT* rect, long angle, POINT* centre) {
  if (!rect || !centre) return;
  const auto [cosine, sine] = CosSin(NormalizedDegrees(angle));
  const POINT first = Turned(POINT{rect->left, rect->top}, *centre, cosine, sine);
  const POINT second = Turned(POINT{rect->right, rect->bottom}, *centre, cosine, sine);
  *rect = RECT{first.x, first.y, second.x, second.y};
}

int ZN_AngleAbsolu(int dx, int dy) {
  if (dx == 0 && dy == 0) return 0;
  const double degrees = std::atan2(double(dy), double(dx)) * 180 / std::numbers::pi;
  return NormalizedDegrees(std::lround(degrees));
}

double ZN_Cosinus(int degrees) { return CosSin(NormalizedDegrees(degrees)).first; }

double ZN_Sinus(int degrees) { return CosSin(NormalizedDegrees(degrees)).second; }
