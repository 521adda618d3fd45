// The rulers' graduation parameters, from the label width and the bounds.
#include <gtest/gtest.h>

#include "framont/BaseRulerBar.h"

namespace {

// Pins the graduation arithmetic for given label widths and bounds, then the bar itself without a
// view. RulerGraduation yields the step, the half-label flag and the first and last graduation as
// plain numbers, so it needs no window. The bar tests cover its fixed thickness, an empty drawing
// and the bitmaps of the indicator.
TEST(RulerGraduation, StepAndHalfLabelsFromTheWidestLabel) {
  const struct {
    int width, step;
    BOOL half;
  } cases[] = {{0, 10, TRUE}, {4, 10, TRUE}, {5, 10, FALSE}, {9, 10, FALSE}, {10, 100, TRUE}, {30, 100, TRUE},
               {49, 100, TRUE}, {50, 100, FALSE}, {60, 100, FALSE}, {99, 100, FALSE}, {100, 1000, TRUE},
               {999, 1000, FALSE}, {1000, 10000, TRUE}};
  // The step is the first power of ten, from 10 up, that exceeds the label width, so 10 already
  // needs 100. Half labels appear while the width is below half a step: 49 allows them, 50 does
  // not.
  for (const auto& c : cases) {
    const SRulerGraduation g = RulerGraduation(100, 900, c.width);
    EXPECT_EQ(g.nStep, c.step) << c.width;
    EXPECT_EQ(g.bHalfLabels, c.half) << c.width;
  }
}

TEST(RulerGraduation, FirstAndLastGraduationsFromTheBounds) {
  const struct {
    int lower, upper, first, last;
  } cases[] = {{0, 840, -100, 800},   {250, 840, 200, 800},  {-250, 840, -300, 800}, {-300, -120, -400, -100},
               {1, 99, 0, 0},         {100, 100, 100, 100},  {-50, 50, -100, 0}};
  // Bounds are truncated toward zero to whole steps, and a lower bound of 0 or less goes one step
  // further down: 250 gives 200, -250 gives -300, 0 gives -100.
  for (const auto& c : cases) {
    const SRulerGraduation g = RulerGraduation(c.lower, c.upper, 30);
    ASSERT_EQ(g.nStep, 100);
    EXPECT_EQ(g.nFirstGrad, c.first) << c.lower;
    EXPECT_EQ(g.nLastGrad, c.last) << c.upper;
  }
}

TEST(RulerBar, ThicknessIsAlways26AcrossTheRuler) {
  CBaseRulerBar ruler;
  EXPECT_EQ(ruler.CalcFixedLayout(FALSE, TRUE).cy, 26);
  EXPECT_EQ(ruler.CalcFixedLayout(TRUE, FALSE).cx, 26);
  EXPECT_EQ(ruler.SetType(2), 0u);
  // SetType answers with the previous type, here the 2 set just before.
  EXPECT_EQ(ruler.SetType(1), 2u);
  EXPECT_FALSE(ruler.HasIndicator());
  ruler.StartIndicator();  // no indicator: nothing to switch on
  EXPECT_FALSE(ruler.IsIndicatorOn());
}

TEST(RulerBar, WithoutAViewNothingIsPaintedOrMeasured) {
  CBaseRulerBar ruler(17107);
  ruler.SetType(1);
  ruler.UpdateSize(TRUE);
  EXPECT_TRUE(ruler.GetGradRect().IsRectNull());
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context, since a fresh memory context would give a monochrome bitmap.
  HBITMAP bm = CreateCompatibleBitmap(screen, 40, 26);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bm);
  RECT all{0, 0, 40, 26};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ruler.DrawRuler(CDC::FromHandle(dc));
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(GetPixel(dc, x, y), RGB(255, 255, 255));
  // A bitmap must be deselected before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
}

}  // namespace

namespace {

// The indicator strips hold five whole 12 x 12 cells.
TEST(RulerBar, IndicatorBitmapsAre60By12) {
  for (UINT id : {17107u, 17108u}) {
    HBITMAP bitmap = LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP), MAKEINTRESOURCE(id));
    ASSERT_NE(bitmap, nullptr) << id;
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 60) << id;
    EXPECT_EQ(info.bmHeight, 12) << id;
    DeleteObject(bitmap);
  }
}

}  // namespace
