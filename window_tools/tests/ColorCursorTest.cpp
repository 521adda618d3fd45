// The colour cursor over a memory picture: the marker drawn by its mask and
// picture, moved without leaving a trace, hidden to the picture as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/GdiSupport.h"
#include "ostrel/ColorCursor.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

namespace {

constexpr UINT kStripId = 27400;

// A picture that differs at every pixel from its neighbours, so that any
// pixel left behind shows.
class Background {
 public:
  Background() : canvas_(120, 60) {
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 120; ++x) SetPixel(canvas_.dc(), x, y, RGB(x * 2, y * 4, (x * 7 + y * 13) & 0xFF));
    dc_.Attach(canvas_.dc());
  }
  ~Background() { dc_.Detach(); }
  CDC* dc() { return &dc_; }
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 120; ++x) out.push_back(GetPixel(canvas_.dc(), x, y));
    return out;
  }
  void Save(const std::string& name) {
    const std::string path = tvtest::Folder("png") + "/" + name;
    tv::SaveBitmapPng(canvas_.bitmap(), path);
    tvtest::KeepForReview(path);
  }

 private:
  tvtest::MemoryCanvas canvas_;
  CDC dc_;
};

// Cells 3 and 4 of the strip: a downward triangle, red inside a dark red
// edge, its tip at the bottom middle of the 12 x 12 cell.
bool InMarker(int x, int y) {
  const double half = (11 - y) / 2.0;
  return std::abs(x + 0.5 - 6.0) <= half + 0.5;
}

}  // namespace

TEST(ColorCursor, ShowsTheMarkerNinePixelsAboveThePoint) {
  Background picture;
  const auto before = picture.Pixels();
  CColorCursor cursor(kStripId, 12, 12);
  CPoint at(30, 20);
  cursor.Draw(picture.dc(), 1, &at);
  picture.Save("colorcursor.png");
  // The marker covers (24, 11) to (36, 23); around it the picture is kept.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const COLORREF shown = picture.dc()->GetPixel(24 + x, 11 + y);
      if (InMarker(x, y)) {
        EXPECT_EQ(GetGValue(shown), 0) << x << "," << y;
        EXPECT_GE(GetRValue(shown), 128) << x << "," << y;
      } else {
        EXPECT_EQ(shown, before[(11 + y) * 120 + 24 + x]) << x << "," << y;
      }
    }
  EXPECT_EQ(picture.dc()->GetPixel(23, 20), before[20 * 120 + 23]);
  cursor.Draw(picture.dc(), 0, nullptr);
  EXPECT_EQ(picture.Pixels(), before);
}

TEST(ColorCursor, MovingByThreePixelsLeavesNoTrace) {
  Background picture;
  const auto before = picture.Pixels();
  CColorCursor cursor("COLORCURSOR", 12, 12);
  CPoint at(20, 25);
  for (int step = 0; step < 20; ++step) {
    at.Offset(3, step % 4 == 3 ? -2 : 1);
    cursor.Draw(picture.dc(), 1, &at);
  }
  // Shown again in place, then hidden: the picture as it was.
  cursor.Draw(picture.dc(), 1, nullptr);
  std::vector<COLORREF> shown = picture.Pixels();
  cursor.Draw(picture.dc(), 0, nullptr);
  EXPECT_EQ(picture.Pixels(), before);
  EXPECT_NE(shown, before);
  // Nothing shown: hiding and redrawing in place change nothing.
  cursor.Draw(picture.dc(), 0, nullptr);
  cursor.Draw(picture.dc(), 1, nullptr);
  EXPECT_EQ(picture.Pixels(), before);
}

TEST(ColorCursor, InitializeForgetsTheMarkerWithoutTouchingTheScreen) {
  Background picture;
  CColorCursor cursor(kStripId, 12, 12);
  CPoint at(60, 30);
  cursor.Draw(picture.dc(), 1, &at);
  const auto shown = picture.Pixels();
  cursor.Initialize();
  cursor.Draw(picture.dc(), 0, nullptr);
  EXPECT_EQ(picture.Pixels(), shown);
}
