// The geometry calls of the drawing framework: inside tests, quadrants and
// the three-point arc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "numbra/Arc.h"
#include "numbra/Numbra.h"
#include "testsupport/MemoryCanvas.h"

namespace {

struct InsideCase {
  RECT rect;
  POINT point;
  BOOL inside;
};

}  // namespace

TEST(NumbraContract, PtInRectTakesEitherOrderWithEdgesInside) {
  const RECT upward{0, 10, 20, 0}, downward{0, 0, 20, 10}, mirrored{20, 10, 0, 0};
  const InsideCase cases[] = {
      {upward, {5, 5}, TRUE},    {downward, {5, 5}, TRUE},   {mirrored, {5, 5}, TRUE},
      {upward, {0, 0}, TRUE},    {downward, {20, 10}, TRUE}, {mirrored, {0, 10}, TRUE},
      {upward, {21, 5}, FALSE},  {downward, {5, 11}, FALSE}, {mirrored, {-1, 0}, FALSE},
      {upward, {5, -1}, FALSE},  {{3, 3, 3, 3}, {3, 3}, TRUE}, {{3, 3, 3, 3}, {3, 4}, FALSE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZN_PtInRect(&c.rect, &c.point), c.inside)
        << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom << " / " << c.point.x
        << "," << c.point.y;
  EXPECT_FALSE(ZN_PtInRect(nullptr, &cases[0].point));
}

TEST(NumbraContract, RectInRectTakesEitherOrderWithEdgesInside) {
  struct Case {
    RECT outer, inner;
    BOOL inside;
  } cases[] = {
      {{0, 10, 20, 0}, {2, 8, 18, 2}, TRUE},   {{0, 0, 20, 10}, {2, 8, 18, 2}, TRUE},
      {{0, 10, 20, 0}, {18, 2, 2, 8}, TRUE},   {{0, 10, 20, 0}, {0, 10, 20, 0}, TRUE},
      {{0, 10, 20, 0}, {-1, 8, 18, 2}, FALSE}, {{0, 10, 20, 0}, {2, 11, 18, 2}, FALSE},
      {{20, 0, 0, 10}, {5, 5, 25, 5}, FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(ZN_RectInRect(&c.outer, &c.inner), c.inside);
}

TEST(NumbraContract, QuadrantsCountCounterClockwiseAndOwnTheAxisTheyStartFrom) {
  struct Case {
    int dx, dy, quadrant;
  } cases[] = {
      {5, 0, 1},  {5, 5, 1},   {0, 5, 2},  {-5, 5, 2},  {-5, 0, 3},
      {-5, -5, 3}, {0, -5, 4}, {5, -5, 4}, {0, 0, 0},   {1, -1000, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(ZN_GetQuartier(c.dx, c.dy), c.quadrant) << c.dx << "," << c.dy;
}

TEST(NumbraContract, CenterRectDividesEachHalfTowardZero) {
  struct Case {
    RECT rect;
    POINT centre;
  } cases[] = {
      {{0, 10, 20, 0}, {10, 5}},  {{0, 0, 20, 10}, {10, 5}},  {{0, 9, 3, 0}, {1, 5}},
      {{-4, -1, -1, -4}, {-3, -2}}, {{3, 0, 0, 3}, {2, 1}},
      // Corners from the far ends of the coordinate range: the width does
      // not fit an int, the centre does.
      {{-2000000000, 2000000000, 2000000000, -2000000000}, {0, 0}},
      {{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}, {-1, 0}},
  };
  for (const auto& c : cases) {
    POINT p{};
    ZN_CenterRect(&c.rect, &p);
    EXPECT_EQ(p.x, c.centre.x);
    EXPECT_EQ(p.y, c.centre.y);
  }
}

TEST(NumbraContract, ApplyScaleScalesAboutTheOriginRoundingToNearest) {
  struct Case {
    float factor;
    RECT in, out;
  } cases[] = {
      {2.0f, {1, 3, 5, -2}, {2, 6, 10, -4}},
      {0.5f, {3, -3, 5, 1}, {2, -2, 3, 1}},
      {1.0f / 3, {10, 20, -10, -20}, {3, 7, -3, -7}},
  };
  for (const auto& c : cases) {
    RECT r = c.in;
    ApplyScale(&r, c.factor);
    EXPECT_EQ(r.left, c.out.left);
    EXPECT_EQ(r.top, c.out.top);
    EXPECT_EQ(r.right, c.out.right);
    EXPECT_EQ(r.bottom, c.out.bottom);
  }
}

// The arc runs from the first point through the middle one to the last,
// whichever way round that is, on the circle of the three points.
TEST(NumbraContract, ArcTracePassesThroughTheMiddlePoint) {
  struct Case {
    POINT first, middle, last;
  } cases[] = {
      {{100, 0}, {0, 100}, {-100, 0}},    // counter-clockwise, upper half
      {{100, 0}, {0, -100}, {-100, 0}},   // clockwise, lower half
      {{0, 100}, {-100, 0}, {100, 0}},    // three quarters
  };
  for (const auto& c : cases) {
    const std::vector<POINT> trace = CArc::Trace(c.first, c.middle, c.last);
    ASSERT_GE(trace.size(), 9u);
    EXPECT_EQ(trace.front().x, c.first.x);
    EXPECT_EQ(trace.back().y, c.last.y);
    double nearest = 1e9;
    for (const POINT& p : trace) {
      EXPECT_NEAR(std::hypot(p.x, p.y), 100.0, 1.0);
      nearest = std::min(nearest, std::hypot(double(p.x - c.middle.x), double(p.y - c.middle.y)));
    }
    EXPECT_LT(nearest, 10.0);
  }
  // On one line: the straight path through the points.
  const std::vector<POINT> line = CArc::Trace({0, 0}, {5, 5}, {10, 10});
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[1].x, 5);
}

// Points all but on one line whose middle point lies outside the others
// make a circle far larger than the coordinate range: its long way round
// cannot be drawn, and the straight path through the points is.
TEST(NumbraContract, ArcOfANearlyStraightPathLeavingTheRangeIsTheStraightPath) {
  const std::vector<POINT> path = CArc::Trace({0, 0}, {2000000000, 1}, {1, 0});
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[1].x, 2000000000);
  EXPECT_EQ(path[2].x, 1);
  // Nearly straight with the middle point between the others: the arc's
  // circle still fits, and the trace stays beside the line.
  const std::vector<POINT> flat = CArc::Trace({0, 0}, {5000, 1}, {10000, 0});
  ASSERT_GT(flat.size(), 3u);
  for (const POINT& p : flat) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 10000);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 1);
  }
}

TEST(NumbraContract, ArcKeepsTheThreePointsItDrew) {
  CArc arc;
  CPoint first(0, 0), middle(50, 50), last(100, 0), out[3];
  arc.Draw(nullptr, &first, &middle, &last);
  arc.GetPoints(out);
  EXPECT_EQ(out[0], first);
  EXPECT_EQ(out[1], middle);
  EXPECT_EQ(out[2], last);
}

TEST(NumbraContract, ArcDrawsOnlyTheHalfThroughTheMiddlePoint) {
  tvtest::MemoryCanvas canvas(200, 200);
  CDC* dc = CDC::FromHandle(canvas.dc());
  CArc arc;
  CPoint first(10, 100), middle(100, 10), last(190, 100);
  arc.Draw(dc, &first, &middle, &last);
  // Ink at the point or next to it (the polyline's points are rounded).
  const auto dark = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (GetPixel(canvas.dc(), x + dx, y + dy) != RGB(255, 255, 255)) return true;
    return false;
  };
  EXPECT_TRUE(dark(100, 10));
  EXPECT_TRUE(dark(36, 36));  // on the circle, between the first and the middle point
  EXPECT_FALSE(dark(100, 190));
  EXPECT_FALSE(dark(100, 100));
}
