// Angles and rectangles of the geometry library, in the drawing's y-up
// frame.
#include <gtest/gtest.h>

#include <cmath>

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

// A positive angle turns clockwise in the y-up frame: the point to the
// right of the centre goes below it at 90 degrees.
TEST(Numbra, RotateRectTurnsBothCornersClockwiseWithoutReordering) {
  struct Case {
    long angle;
    RECT out;
  } cases[] = {
      {0, {10, 5, 30, 0}},      {90, {5, -10, 0, -30}},  {180, {-10, -5, -30, 0}},
      {270, {-5, 10, 0, 30}},   {-90, {-5, 10, 0, 30}},  {450, {5, -10, 0, -30}},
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
  EXPECT_TRUE(r == (RECT{105, 190, 100, 170}));
  ZN_RotateRect(&r, 45, &centre);
  // (105, 190) is (5, -10) from the centre: turned by 45 degrees.
  EXPECT_EQ(r.left, 100 + std::lround((5 - 10) * std::sqrt(0.5)));
  EXPECT_EQ(r.top, 200 + std::lround((-5 - 10) * std::sqrt(0.5)));
  EXPECT_EQ(centre.x, 100);
  EXPECT_EQ(centre.y, 200);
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
