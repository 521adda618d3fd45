// The dashed-line context: dash patterns in tenths of a millimetre on the
// device, at any pen width, ending on the segment's end point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/GdiSupport.h"
#include "ostrel/DynaDC.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

namespace dyna_dc_test {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class ProbeDynaDC : public CDynaDC {
 public:
  using CDynaDC::CDynaDC;
  int PixelsPerMm() const { return m_nPixelsPerMm; }
  int LogicalLong3() const { return m_nLogLong3; }
};

// A memory bitmap on a device of `dpi` dots per inch (a memory context
// takes the resolution of the printer it is made for).
class Sheet {
 public:
  Sheet(int width, int height, int dpi) : width_(width), height_(height) {
    DEVMODE mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PRINTQUALITY;
    mode.dmPrintQuality = short(dpi);
    printer_ = CreateDC("WINSPOOL", "Sheet", nullptr, &mode);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    DeleteDC(screen);
    dc_.Attach(CreateCompatibleDC(printer_));
    old_ = dc_.SelectObject(bitmap_);
    dc_.PatBlt(0, 0, width, height, WHITENESS);
  }
  ~Sheet() {
    dc_.SelectObject(old_);
    dc_.DeleteDC();
    DeleteObject(bitmap_);
    DeleteDC(printer_);
  }
  CDC* dc() { return &dc_; }
  // Runs of one colour along a row from x0 to x1 (exclusive): lengths, the
  // first one inked.
  std::vector<int> Runs(int y, int x0, int x1) {
    std::vector<int> runs;
    bool inked = true;
    int length = 0;
    for (int x = x0; x < x1; ++x) {
      const bool ink = dc_.GetPixel(x, y) != kWhite;
      if (ink != inked) {
        runs.push_back(length);
        inked = ink, length = 0;
      }
      ++length;
    }
    runs.push_back(length);
    return runs;
  }
  int LastInk(int y) {
    for (int x = width_ - 1; x >= 0; --x)
      if (dc_.GetPixel(x, y) != kWhite) return x;
    return -1;
  }
  bool Blank() {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (dc_.GetPixel(x, y) != kWhite) return false;
    return true;
  }
  void Save(const std::string& name) {
    const std::string path = tvtest::Folder("png") + "/" + name;
    tv::SaveBitmapPng(bitmap_, path);
    tvtest::KeepForReview(path);
  }

 private:
  int width_, height_;
  HDC printer_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  CDC dc_;
};

}  // namespace

TEST(DynaDC, LengthsFollowTheDevicesResolution) {
  Sheet sheet(50, 50, 102);
  ProbeDynaDC dyna(sheet.dc(), 1);
  EXPECT_EQ(dyna.PixelsPerMm(), 4);
  EXPECT_EQ(dyna.LogicalLong3(), 32);
  EXPECT_EQ(dyna.GetLongSegment(PS_DASHDOT), 80);
  EXPECT_EQ(dyna.GetShortSegment(PS_DASHDOT), 20);
  EXPECT_EQ(dyna.GetSpaceSegment(PS_DASHDOT), 20);
  EXPECT_EQ(dyna.GetLongSegment(PS_DASHDOTDOT), 70);
  EXPECT_EQ(dyna.GetShortSegment(PS_DASHDOTDOT), 5);
  EXPECT_EQ(dyna.GetSpaceSegment(PS_DASHDOTDOT), 15);
  EXPECT_EQ(dyna.SetLongSegment(PS_DASHDOT, 50), 80);
  EXPECT_EQ(dyna.LogicalLong3(), 20);
  // Style 1 has no lengths of its own.
  EXPECT_EQ(dyna.SetLongSegment(PS_DASH, 33), 33);
  EXPECT_EQ(dyna.GetLongSegment(PS_DASH), 0);
  EXPECT_EQ(dyna.GetLongSegment(PS_DASHDOT), 50);
  EXPECT_EQ(dyna.SetShortSegment(7, 1), 1);
  EXPECT_EQ(dyna.SetSpaceSegment(PS_DASHDOTDOT, 25), 15);
}

TEST(DynaDC, WrappingLaterConvertsTheLengths) {
  Sheet sheet(50, 50, 127);
  ProbeDynaDC dyna(100, 20, 20, 70, 5, 15);
  dyna.OverloadDC(sheet.dc());
  EXPECT_EQ(dyna.PixelsPerMm(), 5);
  EXPECT_EQ(dyna.LogicalLong3(), 50);
}

// 200 pixels of dash-dot at 4 pixels per millimetre: steps of 32, 8, 8 and
// 8 pixels. The segment ends exactly on its end point whatever step reaches
// it: the dash that reaches it ends there (its square end covering the end
// point), and nothing is drawn past it.
TEST(DynaDC, DashDotStepsEndOnTheEndPoint) {
  struct Case {
    int length;
    std::vector<int> runs;  // inked, blank, inked, ... from x = 9
  } cases[] = {
      {200, {32, 8, 8, 8, 32, 8, 8, 8, 32, 8, 8, 8, 34}},
      {190, {32, 8, 8, 8, 32, 8, 8, 8, 32, 8, 8, 8, 24}},
      {172, {32, 8, 8, 8, 32, 8, 8, 8, 32, 8, 8, 8, 6}},
      {170, {32, 8, 8, 8, 32, 8, 8, 8, 32, 8, 8, 8, 4}},
      {164, {32, 8, 8, 8, 32, 8, 8, 8, 32, 8, 8, 6}},
      {20, {22}},
      {36, {32, 6}},
      {42, {32, 8, 4}},
  };
  for (const auto& c : cases) {
    Sheet sheet(260, 40, 102);
    CDynaDC dyna(sheet.dc(), 1);
    CPen pen(PS_DASHDOT, 2, RGB(0, 0, 0));
    CPen* old = dyna.SelectObject(&pen);
    dyna.MoveTo(10, 20);
    EXPECT_TRUE(dyna.LineTo(10 + c.length, 20));
    EXPECT_EQ(dyna.GetCurrentPosition(), CPoint(10 + c.length, 20));
    dyna.SelectObject(old);
    auto runs = sheet.Runs(20, 9, 10 + c.length + 1);
    if (runs.size() > c.runs.size() && runs.back() == 0) runs.pop_back();
    EXPECT_EQ(runs, c.runs) << c.length;
    // A dash that reaches the end stops there (and its square end one pixel on).
    if (c.runs.size() % 2) {
      EXPECT_EQ(sheet.LastInk(20), 10 + c.length) << c.length;
    }
    EXPECT_LE(sheet.LastInk(20), 10 + c.length) << c.length;
    if (c.length == 200) sheet.Save("dashdot.png");
  }
}

TEST(DynaDC, ZeroLengthSegmentDrawsNothing) {
  Sheet sheet(60, 60, 102);
  CDynaDC dyna(sheet.dc(), 0);
  CPen pen(PS_DASHDOTDOT, 3, RGB(0, 0, 255));
  dyna.SelectObject(&pen);
  dyna.MoveTo(30, 30);
  EXPECT_TRUE(dyna.LineTo(30, 30));
  POINT twice[] = {{10, 10}, {10, 10}};
  EXPECT_TRUE(dyna.Polyline(twice, 2));
  EXPECT_TRUE(sheet.Blank());
}

TEST(DynaDC, PolylineStartsThePatternAnewOnEverySegment) {
  Sheet sheet(200, 200, 102);
  CDynaDC dyna(sheet.dc(), 1);
  CPen pen(PS_DASH, 2, RGB(0, 0, 0));
  CPen* old = dyna.SelectObject(&pen);
  POINT one[] = {{10, 10}};
  EXPECT_FALSE(dyna.Polyline(one, 1));
  POINT corner[] = {{10, 100}, {60, 100}, {60, 20}};
  EXPECT_TRUE(dyna.Polyline(corner, 3));
  dyna.SelectObject(old);
  sheet.Save("polyline.png");
  // Dash style: long dash, space, long dash, space (32 and 8 pixels).
  EXPECT_EQ(sheet.Runs(100, 9, 61), (std::vector<int>{32, 8, 12}));
  // The vertical segment starts with a dash at its first point.
  for (int y = 100; y > 68; --y) EXPECT_NE(sheet.dc()->GetPixel(60, y), kWhite) << y;
  EXPECT_EQ(sheet.dc()->GetPixel(60, 64), kWhite);
}

TEST(DynaDC, OpaqueBackgroundFillsTheSpaces) {
  Sheet sheet(120, 40, 102);
  CDynaDC dyna(sheet.dc(), 1);
  CPen pen(PS_DASHDOT, 2, RGB(0, 0, 0));
  dyna.SelectObject(&pen);
  dyna.SetBkMode(OPAQUE);
  dyna.SetBkColor(RGB(255, 0, 0));
  dyna.MoveTo(10, 20);
  dyna.LineTo(110, 20);
  EXPECT_EQ(sheet.dc()->GetPixel(10 + 36, 20), RGB(255, 0, 0));
  EXPECT_EQ(sheet.dc()->GetPixel(10 + 44, 20), RGB(0, 0, 0));
  EXPECT_EQ(sheet.Runs(20, 9, 111).size(), 1u);
}

TEST(DynaDC, OtherStylesDrawTheOrdinaryLine) {
  Sheet sheet(100, 40, 102);
  CDynaDC dyna(sheet.dc(), 0);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  dyna.SelectObject(&pen);
  dyna.MoveTo(10, 20);
  dyna.LineTo(90, 20);
  EXPECT_EQ(sheet.Runs(20, 10, 90), (std::vector<int>{80}));
  POINT line[] = {{10, 30}, {90, 30}};
  EXPECT_TRUE(dyna.Polyline(line, 2));
  EXPECT_EQ(sheet.Runs(30, 10, 90), (std::vector<int>{80}));
}

// The wrapped context survives its wrapper, in both modes.
TEST(DynaDC, WrappedContextOutlivesTheWrapper) {
  Sheet sheet(40, 40, 102);
  for (int mode : {0, 1}) {
    { CDynaDC dyna(sheet.dc(), mode); }
    EXPECT_NE(GetObjectType(sheet.dc()->m_hDC), 0u) << mode;
    EXPECT_TRUE(sheet.dc()->PatBlt(0, 0, 10, 10, BLACKNESS));
  }
}

}  // namespace dyna_dc_test
