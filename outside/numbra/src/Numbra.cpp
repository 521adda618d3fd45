// Angles, rectangles and points of the geometry library.
#include <numbra/Numbra.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace {

// The remainder keeps the sign of the dividend, so -90 gives -90 and then 270; the result lies in
// 0 to 359 for any input.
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

// A counter-clockwise turn (y up) of `p` about `c`. The offsets are taken
// in floating point: two coordinates far apart do not fit an int's
// difference.
POINT Turned(POINT p, POINT c, double cosine, double sine) {
  const double dx = double(p.x) - c.x, dy = double(p.y) - c.y;
  // The turned offset is rounded before the whole-number centre is added, so the rounding does not
  // depend on where the centre lies.
  return POINT{LONG(c.x + std::lround(dx * cosine - dy * sine)), LONG(c.y + std::lround(dx * sine + dy * cosine))};
}

}  // namespace

void ZN_CorrectRect(RECT* rect) {
  if (!rect) return;
  if (rect->left > rect->right) std::swap(rect->left, rect->right);
  if (rect->top < rect->bottom) std::swap(rect->top, rect->bottom);
}

// Only two opposite corners are turned, so except at quarter turns the result is not the box
// around the turned rectangle. Left 0, top 10, right 20, bottom 0 turned by 90 about the origin
// gives -10, 0, 0, 20, with top below bottom.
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
  // Rounding comes before normalizing, so -0.4 degrees becomes 0 and never 360; the vector (1, -1)
  // gives -45 and then 315.
  return NormalizedDegrees(std::lround(degrees));
}

double ZN_Cosinus(int degrees) { return CosSin(NormalizedDegrees(degrees)).first; }

double ZN_Sinus(int degrees) { return CosSin(NormalizedDegrees(degrees)).second; }

namespace {
RECT Canonical(RECT r) {
  ZN_CorrectRect(&r);
  return r;
}
}  // namespace

void ZN_Rotate90(RECT* rect) {
  if (!rect) return;
  *rect = Canonical(RECT{-rect->top, rect->left, -rect->bottom, rect->right});
}

void ZN_Rotate90(POINT* point) {
  if (!point) return;
  *point = POINT{-point->y, point->x};
}

// Computed in 64 bits: the width of a rectangle from the far ends of the
// coordinate range does not fit an int, its centre always does.
void ZN_CenterRect(const RECT* rect, POINT* centre) {
  if (!rect || !centre) return;
  // The order matters for odd spans: from 0 to 5 the result is 2, from 5 to 0 it is 5 - 2 = 3.
  const auto half = [](LONG low, LONG high) {
    return LONG(std::int64_t(low) + (std::int64_t(high) - std::int64_t(low)) / 2);
  };
  *centre = POINT{half(rect->left, rect->right), half(rect->top, rect->bottom)};
}

BOOL ZN_PtInRect(const RECT* rect, const POINT* point) {
  if (!rect || !point) return FALSE;
  const RECT r = Canonical(*rect);
  return point->x >= r.left && point->x <= r.right && point->y <= r.top && point->y >= r.bottom;
}

BOOL ZN_RectInRect(const RECT* outer, const RECT* inner) {
  if (!outer || !inner) return FALSE;
  const RECT in = Canonical(*inner);
  const POINT corners[] = {{in.left, in.top}, {in.right, in.bottom}};
  // With both rectangles parallel to the axes, two opposite corners inside mean that the whole
  // inner one is inside.
  return ZN_PtInRect(outer, &corners[0]) && ZN_PtInRect(outer, &corners[1]);
}

int ZN_GetQuartier(int dx, int dy) {
  if (dx > 0 && dy >= 0) return 1;
  if (dx <= 0 && dy > 0) return 2;
  if (dx < 0 && dy <= 0) return 3;
  if (dx >= 0 && dy < 0) return 4;
  return 0;
}

// The edges are not reordered: a width of 10 with delta -6 ends with left 2 greater than right.
void ZN_InflateRect(RECT* rect, int delta) {
  if (!rect) return;
  rect->left -= delta;
  rect->right += delta;
  rect->top += delta;
  rect->bottom -= delta;
}

BOOL ZN_IntersectionRect(RECT* out, const RECT* a, const RECT* b) {
  RECT result{};
  BOOL meets = FALSE;
  if (a && b) {
    const RECT p = Canonical(*a), q = Canonical(*b);
    result = RECT{std::max(p.left, q.left), std::min(p.top, q.top), std::min(p.right, q.right),
                  std::max(p.bottom, q.bottom)};
    // Equal edges count as meeting, so the common part may have no width or height.
    meets = result.left <= result.right && result.bottom <= result.top;
    if (!meets) result = RECT{};
  }
  // Written last, so out may be the same rectangle as a or b; it may also be null, as
  // ZN_IsIntersectionRect passes it.
  if (out) *out = result;
  return meets;
}

BOOL ZN_IsIntersectionRect(const RECT* a, const RECT* b) { return ZN_IntersectionRect(nullptr, a, b); }

void ApplyScale(POINT* point, float scale) {
  if (!point) return;
  // The product is taken in double because a float cannot hold every whole number above 16777216.
  point->x = LONG(std::lround(point->x * double(scale)));
  point->y = LONG(std::lround(point->y * double(scale)));
}

void ApplyScale(RECT* rect, float scale) {
  if (!rect) return;
  // Each corner is scaled on its own, so a negative scale reverses the order of the edges.
  POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
  ApplyScale(&a, scale);
  ApplyScale(&b, scale);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined.
DWORD ZN_LayerValueToPosition(int value) { return value >= 0 && value < 32 ? DWORD(1) << value : 0; }

// The mask 12 has bits 2 and 3 set and gives 2. An empty mask and bit 0 both give 0, so a caller
// who must tell them apart has to test the mask itself.
int ZN_PositionToValueLayer(DWORD position) {
  for (int v = 0; v < 32; ++v)
    if (position & (DWORD(1) << v)) return v;
  return 0;
}
