// The coloured tracker: its pixels on a memory bitmap and its own drawing
// objects in every copy.
#include "HelperPictures.h"
#include "ostrel/ColorRectTracker.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Lets the test see the drawing objects.
class Probe : public CColorRectTracker {
 public:
  using CColorRectTracker::CColorRectTracker;
  HGDIOBJ Pen() const { return m_penDotted.GetSafeHandle(); }
  HGDIOBJ Bitmap() const { return m_bmpHatch.GetSafeHandle(); }
  HGDIOBJ Brush() const { return m_brushHatch.GetSafeHandle(); }
};

const RECT kRect{20, 20, 40, 40};

void DrawOn(const CColorRectTracker& tracker, helpertest::Canvas& canvas) {
  CDC dc;
  dc.Attach(canvas.dc());
  tracker.Draw(&dc);
  dc.Detach();
}

TEST(ColorRectTracker, DefaultsToOutsideHandlesInBlack) {
  const CColorRectTracker tracker;
  EXPECT_EQ(tracker.m_nStyle, UINT(CRectTracker::resizeOutside));
  EXPECT_EQ(tracker.GetHandleColor(), kBlack);
  EXPECT_TRUE(tracker.m_rect.IsRectNull());
  CColorRectTracker coloured(&kRect, CRectTracker::solidLine, kRed);
  EXPECT_EQ(coloured.m_nStyle, UINT(CRectTracker::solidLine));
  EXPECT_TRUE(coloured.m_rect == CRect(kRect));
  EXPECT_EQ(coloured.SetHandleColor(RGB(1, 2, 3)), kRed);
  EXPECT_EQ(coloured.GetHandleColor(), RGB(1, 2, 3));
}

// Outside handles of 4 pixels around the line: filled with the handle
// colour, outlined in black; the middle handles too on a long enough side.
TEST(ColorRectTrackerDrawing, HandlesAreFilledWithTheHandleColourAndOutlinedInBlack) {
  helpertest::Canvas canvas(60, 60);
  // The caller's mapping does not move the tracker: it draws in device pixels.
  SetMapMode(canvas.dc(), MM_LOMETRIC);
  const CColorRectTracker tracker(&kRect, CRectTracker::solidLine | CRectTracker::resizeOutside, kRed);
  DrawOn(tracker, canvas);
  EXPECT_EQ(GetMapMode(canvas.dc()), MM_LOMETRIC);
  SetMapMode(canvas.dc(), MM_TEXT);
  helpertest::SavePng(canvas.bitmap(), "tracker-handles");
  const helpertest::Legend legend = {{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}};
  // The top-left handle (16..19) touching the line at 19, and the top middle one.
  EXPECT_EQ(helpertest::Rows(canvas.dc(), 15, 15, 7, 7, legend),
            (helpertest::Picture{".......", ".####..", ".#rr#..", ".#rr#..", ".######", "....#..", "....#.."}));
  EXPECT_EQ(helpertest::Rows(canvas.dc(), 28, 16, 4, 4, legend), (helpertest::Picture{"####", "#rr#", "#rr#", "####"}));
  EXPECT_EQ(canvas.At(30, 30), kWhite);
  EXPECT_EQ(canvas.At(40, 30), kBlack);  // the line, one pixel outside the rectangle
  EXPECT_EQ(canvas.Count(kRed, RECT{0, 0, 60, 60}), 8 * 4);
}

TEST(ColorRectTrackerDrawing, AnInvertedRectangleDrawsAsItsNormalForm) {
  const UINT style = CRectTracker::solidLine | CRectTracker::resizeInside;
  helpertest::Canvas normal(60, 60), inverted(60, 60);
  DrawOn(CColorRectTracker(&kRect, style, kRed), normal);
  const RECT turned{40, 40, 20, 20};
  DrawOn(CColorRectTracker(&turned, style, kRed), inverted);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(inverted.At(x, y), normal.At(x, y)) << x << "," << y;
  // Inside handles: the top-left one covers the line's corner inward.
  const helpertest::Legend legend = {{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}};
  EXPECT_EQ(helpertest::Rows(normal.dc(), 19, 19, 4, 4, legend), (helpertest::Picture{"####", "#rr#", "#rr#", "####"}));
  EXPECT_EQ(normal.At(18, 18), kWhite);
}

TEST(ColorRectTrackerDrawing, AHatchedBorderFillsTheBandAroundTheRectangle) {
  helpertest::Canvas canvas(60, 60);
  const CColorRectTracker tracker(&kRect, CRectTracker::hatchedBorder, kRed);
  DrawOn(tracker, canvas);
  helpertest::SavePng(canvas.bitmap(), "tracker-hatched");
  CRect outer;
  tracker.GetTrueRect(&outer);
  EXPECT_TRUE(outer == CRect(17, 17, 43, 43));
  // The band shows the diagonal hatch (rows 0x11, 0x22, 0x44, 0x88 from the
  // device origin) inverted: black where the pattern's bit is set.
  std::string wrong;
  for (int y = 17; y < 43; ++y)
    for (int x = 17; x < 43; ++x) {
      if (x >= 20 && x < 40 && y >= 20 && y < 40) continue;
      if ((canvas.At(x, y) == kBlack) != ((x + y) % 4 == 3)) wrong += std::to_string(x) + "," + std::to_string(y) + " ";
    }
  EXPECT_EQ(wrong, "");
  EXPECT_EQ(canvas.Count(kBlack, RECT{20, 20, 40, 40}), 0);
  EXPECT_EQ(canvas.Count(kBlack, RECT{0, 0, 60, 17}), 0);
  EXPECT_EQ(canvas.Count(kRed, RECT{0, 0, 60, 60}), 0);  // no handles
}

TEST(ColorRectTrackerDrawing, ADottedLineAndAHatchedInside) {
  helpertest::Canvas canvas(60, 60);
  const CColorRectTracker tracker(&kRect, CRectTracker::dottedLine | CRectTracker::hatchInside, kRed);
  DrawOn(tracker, canvas);
  helpertest::SavePng(canvas.bitmap(), "tracker-dotted");
  const int line = canvas.Count(kBlack, RECT{19, 19, 20, 41});
  EXPECT_GT(line, 5);
  EXPECT_LT(line, 16);  // dots, not a solid line
  const int inside = canvas.Count(kBlack, RECT{21, 21, 40, 40});
  EXPECT_GT(inside, 19 * 19 / 8);
  EXPECT_LT(inside, 19 * 19 / 2);
  EXPECT_EQ(canvas.At(20, 30), RGB(255, 255, 255));  // the hatch starts one pixel in
}

TEST(ColorRectTrackerCopies, ACopyHasDrawingObjectsOfItsOwn) {
  auto original = std::make_unique<Probe>(&kRect, CRectTracker::resizeOutside | CRectTracker::hatchedBorder, kRed);
  helpertest::Canvas before(60, 60);
  DrawOn(*original, before);

  Probe copy(*original);
  Probe assigned;
  const HGDIOBJ assignedPen = assigned.Pen();
  assigned = *original;
  for (const Probe* other : {&copy, &assigned}) {
    EXPECT_NE(other->Pen(), original->Pen());
    EXPECT_NE(other->Bitmap(), original->Bitmap());
    EXPECT_NE(other->Brush(), original->Brush());
    EXPECT_NE(other->Pen(), nullptr);
    EXPECT_EQ(other->GetHandleColor(), kRed);
    EXPECT_TRUE(other->m_rect == CRect(kRect));
    EXPECT_EQ(other->m_nStyle, original->m_nStyle);
  }
  EXPECT_EQ(assigned.Pen(), assignedPen);
  original.reset();

  // The original's objects are gone; the copies still draw the same picture.
  for (const Probe* other : {&copy, &assigned}) {
    helpertest::Canvas after(60, 60);
    DrawOn(*other, after);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
  }
}

}  // namespace
