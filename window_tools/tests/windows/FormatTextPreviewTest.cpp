// The formatted text's preview in a font dialog's sample window: framed,
// centred in the sample, pushed to the anchor's side when too large, and
// the anchor's cross drawn.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gdi/GdiSupport.h"
#include "ostrel/FormatText.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 200);
const CRect kSample(20, 30, 240, 110);

class Preview : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 260, 140, nullptr, nullptr,
                             GetModuleHandle(nullptr), nullptr);
    sample_ = CreateWindowEx(0, "Static", "AaBbYyZz", WS_CHILD | WS_VISIBLE, kSample.left, kSample.top,
                             kSample.Width(), kSample.Height(), parent_, nullptr, GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(sample_, nullptr);
    dc_.Attach(canvas_.dc());
  }
  void TearDown() override {
    dc_.Detach();
    DestroyWindow(parent_);
  }
  // The text's ink (pixels of the text colour) as a rectangle.
  CRect Ink() {
    CRect ink(1000, 1000, -1, -1);
    for (int y = 0; y < canvas_.height(); ++y)
      for (int x = 0; x < canvas_.width(); ++x)
        if (GetPixel(canvas_.dc(), x, y) == kBlue) {
          ink.left = std::min<LONG>(ink.left, x), ink.top = std::min<LONG>(ink.top, y);
          ink.right = std::max<LONG>(ink.right, x + 1), ink.bottom = std::max<LONG>(ink.bottom, y + 1);
        }
    return ink;
  }
  void Paint(CFormatText& text, const std::string& png) {
    LOGFONTA lf;
    text.SetStructFont(&lf);
    lf.lfHeight = -24;
    text.PaintRect(&dc_, &lf, CWnd::FromHandle(sample_));
    // The preview leaves the clip region cut to the sample.
    EXPECT_EQ(dc_.GetPixel(kSample.left, kSample.top), CLR_INVALID);
    dc_.SelectClipRgn(nullptr);
    const std::string path = tvtest::Folder("png") + "/" + png;
    tv::SaveBitmapPng(canvas_.bitmap(), path);
    tvtest::KeepForReview(path);
  }

  HWND parent_ = nullptr, sample_ = nullptr;
  tvtest::MemoryCanvas canvas_{260, 140};
  CDC dc_;
};

}  // namespace

TEST_F(Preview, FittingTextIsFramedAndCentredInTheSample) {
  CFormatText text(0, 11, "Arial", kBlue, 0xFFFFFF, 0x109, "Tavle", 0, nullptr, nullptr);
  Paint(text, "preview-centred.png");
  // The frame in the current pen, on the sample's rectangle.
  EXPECT_EQ(dc_.GetPixel(kSample.left, kSample.top), RGB(0, 0, 0));
  EXPECT_EQ(dc_.GetPixel(kSample.right - 1, kSample.bottom - 1), RGB(0, 0, 0));
  EXPECT_EQ(dc_.GetPixel(kSample.left - 1, kSample.top), kWhite);
  const CRect ink = Ink();
  ASSERT_GT(ink.Width(), 20);
  EXPECT_NEAR(ink.CenterPoint().x, kSample.CenterPoint().x, 3);
  EXPECT_NEAR(ink.CenterPoint().y, kSample.CenterPoint().y, 5);
  // Colours and font are given back.
  EXPECT_EQ(dc_.GetTextColor(), RGB(0, 0, 0));
}

// A block wider than the sample starts 10 right of its left edge when the
// anchor is the block's left edge, and the anchor's cross is drawn there.
TEST_F(Preview, WideTextIsPushedToTheAnchorsSideAndClipped) {
  CFormatText text(0, 11, "Arial", kBlue, 0xFFFFFF, 0x109, "Fordelingstavle for hovedtavlen", 0, nullptr, nullptr);
  Paint(text, "preview-wide.png");
  const CRect ink = Ink();
  EXPECT_GE(ink.left, kSample.left + 10);
  EXPECT_LE(ink.left, kSample.left + 13);
  EXPECT_LE(ink.right, kSample.right - 1);
  // The cross's vertical line at the block's left edge.
  int crossed = 0;
  for (int y = kSample.top + 1; y < kSample.bottom - 1; ++y)
    if (dc_.GetPixel(kSample.left + 11, y) == RGB(0, 0, 0)) ++crossed;
  EXPECT_GE(crossed, 10);
}

TEST_F(Preview, RightAlignedLinesEndTogether) {
  CFormatText text(0, 11, "Arial", kBlue, 0xFFFFFF, 0x10C, "Kurs\r\nvern", 0, nullptr, nullptr);
  Paint(text, "preview-lines.png");
  const CRect ink = Ink();
  // Both lines end at the block's right edge: the rightmost ink of each row
  // band is the same column, up to the glyphs' side bearings.
  auto rightmost = [&](int top, int bottom) {
    int right = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < canvas_.width(); ++x)
        if (GetPixel(canvas_.dc(), x, y) == kBlue) right = std::max(right, x);
    return right;
  };
  const int middle = ink.top + ink.Height() / 2;
  EXPECT_NEAR(rightmost(ink.top, middle), rightmost(middle, ink.bottom), 2);
}
