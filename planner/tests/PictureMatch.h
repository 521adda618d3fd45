#pragma once
// Pictures the planner's drawing tests make, compared within a tolerance
// (the bitmap files they draw from are PlannerTestSupport.h's):
// per pixel the distance is the largest difference of its three channels;
// two pictures match when at most a given count of pixels lie further
// apart than the tolerance. Anti-aliasing and font rasterising may move a
// few edge pixels between machines; a shape that moved does not pass.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PlannerTestSupport.h"
#include "gdi/GdiSupport.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/PngCompare.h"

namespace plannertest {

// Channel distances up to this count as the same colour.
constexpr int kPictureTolerance = 24;

struct SPictureDistance {
  bool bCompared = false;  // both read and of one size
  long lDiffering = 0;     // pixels further apart than the tolerance
  int nLargest = 0;        // the largest distance met
  int nFirstX = -1, nFirstY = -1;
};

inline int ChannelDistance(const unsigned char* p, const unsigned char* q) {
  int largest = 0;
  for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(p[c]) - int(q[c])));
  return largest;
}

inline SPictureDistance PictureDistance(const std::string& a, const std::string& b, int tolerance) {
  SPictureDistance d;
  const tvtest::PngSurface x = tvtest::ReadPng(a), y = tvtest::ReadPng(b);
  if (!tvtest::PngRead(x) || !tvtest::PngRead(y)) return d;
  const int w = cairo_image_surface_get_width(x.get()), h = cairo_image_surface_get_height(x.get());
  if (w != cairo_image_surface_get_width(y.get()) || h != cairo_image_surface_get_height(y.get())) return d;
  d.bCompared = true;
  for (int row = 0; row < h; ++row) {
    const unsigned char* p = tvtest::PngRow(x, row);
    const unsigned char* q = tvtest::PngRow(y, row);
    for (int column = 0; column < w; ++column) {
      const int distance = ChannelDistance(p + 4 * column, q + 4 * column);
      d.nLargest = std::max(d.nLargest, distance);
      if (distance <= tolerance) continue;
      if (d.lDiffering++ == 0) d.nFirstX = column, d.nFirstY = row;
    }
  }
  return d;
}

// The picture just made against the one stored under `name` in the
// planner's test data (TOVREN_UPDATE_PICTURES=1 stores it anew).
inline ::testing::AssertionResult MatchesStoredPicture(const std::string& made, const std::string& name,
                                                       long allowed, int tolerance = kPictureTolerance) {
  const std::string stored = tvtest::StoredPicture("planner", name, made);
  const SPictureDistance d = PictureDistance(made, stored, tolerance);
  if (!d.bCompared) return ::testing::AssertionFailure() << made << " and " << stored << " cannot be compared";
  if (d.lDiffering <= allowed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << made << ": " << d.lDiffering << " pixels differ (" << allowed
                                       << " allowed), the first at " << d.nFirstX << "," << d.nFirstY
                                       << ", by up to " << d.nLargest;
}

// One pixel of a saved picture near a colour.
inline ::testing::AssertionResult PixelNear(const std::string& path, int x, int y, COLORREF colour,
                                            int tolerance = kPictureTolerance) {
  const long pixel = tvtest::PngPixel(path, x, y);
  if (pixel < 0) return ::testing::AssertionFailure() << "no pixel " << x << "," << y << " in " << path;
  const unsigned char p[3] = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
  const unsigned char q[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  if (ChannelDistance(p, q) <= tolerance) return ::testing::AssertionSuccess();
  char text[64];
  std::snprintf(text, sizeof text, "pixel %d,%d is %06lX, not near %06lX", x, y, static_cast<unsigned long>(pixel),
                static_cast<unsigned long>(colour));
  return ::testing::AssertionFailure() << text << " in " << path;
}

// A memory canvas in sheet units at 1/20: the page 8400 x 5940 on 420 x
// 297 pixels, y up; its picture saved as a PNG of the test's folder.
class SheetCanvas {
 public:
  SheetCanvas() : canvas_(420, 297) {
    HDC hdc = canvas_.dc();
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExtEx(hdc, 8400, 5940, nullptr);
    SetViewportExtEx(hdc, 420, -297, nullptr);
    SetViewportOrgEx(hdc, 0, 297, nullptr);
    dc_.Attach(hdc);
  }
  ~SheetCanvas() { dc_.Detach(); }
  CDC* dc() { return &dc_; }
  std::string Save(const std::string& name) {
    const std::string made = tvtest::Folder("png") + "/" + name + ".png";
    EXPECT_TRUE(tv::SaveDCPng(canvas_.dc(), made));
    return made;
  }

 private:
  tvtest::MemoryCanvas canvas_;
  CDC dc_;
};

}  // namespace plannertest
