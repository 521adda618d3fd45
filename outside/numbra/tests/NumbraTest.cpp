// Angles and rectangles of the geometry library, in the drawing's y-up
// frame.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "numbra/Numbra.h"

namespace {

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(Numbra, CorrectRectPutsLeftBeforeRightAndTopAboveBottom) {
  struct Case {
    RECT in, out;
  } cases[] = {
      {{0, 10, 20, 0}, {0, 10, 20, 0}},
      {{20, 10, 0, 0}, {0, 10, 20, 0}},
      {{0, 0, 20, 10}, {0, 10, 20, 0}},
      {{20, 0, 0, 10}, {0, 10, 20, 0}},
      {{-5, -5, -5, -5}, {-5, -5, -5, -5}},
  };
  for (const auto& c : cases) {
    RECT r = c.in;
    ZN_CorrectRect(&r);
    EXPECT_TRUE(r == c.out) << c.in.left << "," << c.in.top << "," << c.in.right << "," << c.in.bottom;
  }
}

// A positive angle turns counter-clockwise in the y-up frame, as
// ZN_Rotate90 does: the point to the right of the centre goes above it at
// 90 degrees.
TEST(Numbra, RotateRectTurnsBothCornersCounterClockwiseWithoutReordering) {
  struct Case {
    long angle;
    RECT out;
  } cases[] = {
      {0, {10, 5, 30, 0}},      {90, {-5, 10, 0, 30}},   {180, {-10, -5, -30, 0}},
      {270, {5, -10, 0, -30}},  {-90, {5, -10, 0, -30}}, {450, {-5, 10, 0, 30}},
      {360, {10, 5, 30, 0}},
  };
  for (const auto& c : cases) {
    RECT r{10, 5, 30, 0};
    POINT centre{0, 0};
    ZN_RotateRect(&r, c.angle, &centre);
    EXPECT_TRUE(r == c.out) << c.angle << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(Numbra, RotateRectTurnsAboutTheCentreGiven) {
  RECT r{110, 205, 130, 200};
  POINT centre{100, 200};
  ZN_RotateRect(&r, 90, &centre);
  EXPECT_TRUE(r == (RECT{95, 210, 100, 230}));
  // The turn agrees with the quarter turn of ZN_Rotate90 about the origin.
  RECT quarter{10, 5, 30, 0};
  ZN_Rotate90(&quarter);
  RECT turned{10, 5, 30, 0};
  POINT origin{0, 0};
  ZN_RotateRect(&turned, 90, &origin);
  ZN_CorrectRect(&turned);
  EXPECT_TRUE(quarter == turned);
  ZN_RotateRect(&r, 45, &centre);
  // (95, 210) is (-5, 10) from the centre: turned by 45 degrees.
  EXPECT_EQ(r.left, 100 + std::lround((-5 - 10) * std::sqrt(0.5)));
  EXPECT_EQ(r.top, 200 + std::lround((-5 + 10) * std::sqrt(0.5)));
  EXPECT_EQ(centre.x, 100);
  EXPECT_EQ(centre.y, 200);
}

// A corner farther from the centre than an int's range turns as well
// (the metafile converter turns texts from outside files).
TEST(Numbra, RotateRectTurnsCornersFarFromTheCentre) {
  RECT r{-2000000000, 0, 2000000000, 0};
  POINT centre{2000000000, 0};
  ZN_RotateRect(&r, 30, &centre);
  const double radians = 30 * std::numbers::pi / 180;
  EXPECT_EQ(r.left, LONG(2000000000 + std::lround(-4e9 * std::cos(radians))));
  EXPECT_EQ(r.top, LONG(std::lround(-4e9 * std::sin(radians))));
  EXPECT_EQ(r.right, 2000000000);
  EXPECT_EQ(r.bottom, 0);
}

TEST(Numbra, AngleAbsoluIsTheVectorsDirectionFrom0To359) {
  struct Case {
    int dx, dy, angle;
  } cases[] = {
      {10, 0, 0},   {10, 10, 45},   {0, 10, 90},   {-10, 10, 135}, {-10, 0, 180},  {-10, -10, 225},
      {0, -10, 270}, {10, -10, 315}, {1000, -1, 0}, {100, -2, 359}, {0, 0, 0},     {3, 4, 53},
  };
  for (const auto& c : cases) EXPECT_EQ(ZN_AngleAbsolu(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
}

TEST(Numbra, CosinusAndSinusOfWholeDegrees) {
  struct Case {
    int degrees;
    double cosine, sine;
  } cases[] = {
      {0, 1, 0},   {90, 0, 1},    {180, -1, 0}, {270, 0, -1}, {360, 1, 0},
      {-90, 0, -1}, {45, std::sqrt(0.5), std::sqrt(0.5)}, {30, std::sqrt(0.75), 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ZN_Cosinus(c.degrees), c.cosine, 1e-12) << c.degrees;
    EXPECT_NEAR(ZN_Sinus(c.degrees), c.sine, 1e-12) << c.degrees;
  }
  // Quarter turns are exact: a point turned onto an axis stays on it.
  EXPECT_EQ(ZN_Cosinus(90), 0.0);
  EXPECT_EQ(ZN_Sinus(180), 0.0);
}

// Snapping a vector to the nearest multiple of 45 degrees, as the point
// entry does, keeps its length up to truncation.
TEST(Numbra, AngleCosinusAndSinusAgreeForSnapping) {
  const int dx = 70, dy = 68;
  const int a = ZN_AngleAbsolu(dx, dy);
  const int a45 = ((a + 22) / 45) * 45;
  const double r = std::sqrt(double(dx * dx + dy * dy));
  EXPECT_EQ(a45, 45);
  EXPECT_EQ(int(ZN_Cosinus(a45) * r), int(ZN_Sinus(a45) * r));
  EXPECT_EQ(((ZN_AngleAbsolu(100, -5) + 22) / 45) * 45, 360);
  EXPECT_NEAR(ZN_Cosinus(360) * r, r, 1e-9);
}

TEST(Numbra, Rotate90TurnsCounterClockwiseAboutTheOrigin) {
  POINT p{10, 3};
  ZN_Rotate90(&p);
  EXPECT_EQ(p.x, -3);
  EXPECT_EQ(p.y, 10);
  RECT r{0, 20, 100, 0};
  ZN_Rotate90(&r);
  EXPECT_TRUE(r == (RECT{-20, 100, 0, 0}));
  for (int i = 0; i < 3; ++i) ZN_Rotate90(&r);
  EXPECT_TRUE(r == (RECT{0, 20, 100, 0}));
}

TEST(Numbra, RectangleHelpers) {
  POINT c{};
  const RECT r{-5, 10, 6, -3};
  ZN_CenterRect(&r, &c);
  EXPECT_EQ(c.x, 0);  // -5 + 11 / 2
  EXPECT_EQ(c.y, 4);  // 10 + -13 / 2, toward zero
  RECT grown = r;
  ZN_InflateRect(&grown, 2);
  EXPECT_TRUE(grown == (RECT{-7, 12, 8, -5}));
  struct Case {
    RECT a, b;
    BOOL meets;
    RECT common;
  } cases[] = {
      {{0, 10, 10, 0}, {5, 20, 20, 5}, TRUE, {5, 10, 10, 5}},
      {{0, 10, 10, 0}, {10, 10, 20, 0}, TRUE, {10, 10, 10, 0}},  // a shared edge meets
      {{0, 10, 10, 0}, {11, 10, 20, 0}, FALSE, {0, 0, 0, 0}},
      {{10, 0, 0, 10}, {5, 5, 6, 6}, TRUE, {5, 6, 6, 5}},  // either order
  };
  for (const auto& k : cases) {
    RECT out{1, 1, 1, 1};
    EXPECT_EQ(ZN_IntersectionRect(&out, &k.a, &k.b), k.meets);
    EXPECT_TRUE(out == k.common);
    EXPECT_EQ(ZN_IsIntersectionRect(&k.a, &k.b), k.meets);
  }
  RECT s{10, -20, 3, 7};
  ApplyScale(&s, 0.5f);
  EXPECT_TRUE(s == (RECT{5, -10, 2, 4}));  // 1.5 and 3.5 round away from zero
}

TEST(Numbra, LayerValuesAndPositionsAreInverse) {
  for (int v = 0; v < 32; ++v) {
    EXPECT_EQ(ZN_LayerValueToPosition(v), DWORD(1) << v);
    EXPECT_EQ(ZN_PositionToValueLayer(ZN_LayerValueToPosition(v)), v);
  }
  EXPECT_EQ(ZN_LayerValueToPosition(32), 0u);
  EXPECT_EQ(ZN_LayerValueToPosition(-1), 0u);
  EXPECT_EQ(ZN_PositionToValueLayer(0), 0);
  EXPECT_EQ(ZN_PositionToValueLayer(0x30), 4);
}
