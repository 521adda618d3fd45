// An extended reference drawn into a window: its picture at half scale,
// transparent on a coloured ground, inverted, with a focus rectangle and
// its name, compared with the picture kept beside the tests.
#include "KelvaneWindows.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/StaticImage.h"

#include <functional>

namespace {

using namespace kelvanetest;

// A window that paints through a function.
class CCanvas : public CWnd {
 public:
  // Set this before Open: the window is created visible, and an empty function paints nothing.
  std::function<void(CDC&)> paint;
  void Open(int width, int height) {
    // A popup without caption or border has a client area as large as the window, so drawing
    // coordinates are also pixel positions in the saved picture.
    CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 30, 30, width, height, nullptr, nullptr);
  }
  // The window is destroyed while the object is still a CCanvas; in the base destructor its own
  // message map would no longer apply.
  ~CCanvas() override {
    if (m_hWnd) DestroyWindow();
  }

 protected:
  afx_msg void OnPaint() {
    // Made even when there is nothing to paint, because CPaintDC validates the update region;
    // without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (paint) paint(dc);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCanvas, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(SampleDatabases, PicturesAreDrawnScaledTransparentAndHighlighted) {
  const std::string images = tvtest::SourceDir() + "/data/images";
  SetMachine("Software\\Quenor\\TovrenPlan", "ImagePath", images);
  SetMachine("Software\\Quenor\\TovrenPlan", "MeterbPictDir", images);
  CExtendedReference strip(catalogue_.get(), static_cast<short>(50));
  ASSERT_TRUE(strip.Get());
  CRect half, transparent, marked, labelled;
  CCanvas canvas;
  canvas.paint = [&](CDC& dc) {
    CBrush ground(RGB(150, 200, 255));
    dc.FillRect(CRect(0, 0, 240, 80), &ground);
    // Painting may happen more than once, so each run starts with empty rectangles. They are
    // captured by reference and checked after the window has painted.
    half.SetRectEmpty(), transparent.SetRectEmpty(), marked.SetRectEmpty(), labelled.SetRectEmpty();
    strip.DisplayPicture(dc, 8, 8, 0, half, TRUE, 0.5f, FALSE);
    strip.DisplayPicture(dc, 40, 8, 0, transparent, TRUE, 1.0f, FALSE);
    strip.DisplayPicture(dc, 90, 8, 0x1 | 0x2, marked, FALSE, 1.0f, FALSE);
    strip.DisplayImage(dc, 140, 8, 0x100, labelled, FALSE);
  };
  canvas.Open(240, 80);
  // Sends WM_PAINT at once without waiting for the message queue, so the four drawings are
  // finished before anything is checked.
  canvas.UpdateWindow();
  const std::string made = SavePng(canvas.m_hWnd, "kelvane-drawing");
  // The rectangles report the drawn size from a zero origin, not the position in the window: the
  // 40 x 30 picture becomes 20 x 15 at a scale of 0.5.
  EXPECT_EQ(half, CRect(0, 0, 20, 15));
  EXPECT_EQ(transparent, CRect(0, 0, 40, 30));
  EXPECT_EQ(labelled, CRect(0, 0, 64, 48));
  // This and the next check look at the picture's top left corner, drawn at (8, 8) and at (40, 8).
  // Both calls pass the same flags and differ in scale.
  EXPECT_EQ(PngPixel(made, 8, 8), RGB(255, 255, 255)) << "no transparency at half scale";
  EXPECT_EQ(PngPixel(made, 40, 8), RGB(150, 200, 255)) << "white is transparent at full scale";
  EXPECT_LT(PixelsApart(made, StoredPicture("kelvane-drawing", made), 24), 0.02);
}

TEST_F(SampleDatabases, AStaticImageFollowsItsReferenceUnlessItsSizeIsFixed) {
  const std::string images = tvtest::SourceDir() + "/data/images";
  SetMachine("Software\\Quenor\\TovrenPlan", "ImagePath", images);
  CExtendedReference strip(catalogue_.get(), static_cast<short>(50)), breaker(catalogue_.get(), static_cast<short>(1));
  ASSERT_TRUE(strip.Get());
  ASSERT_TRUE(breaker.Get());
  CCanvas canvas;
  canvas.Open(200, 120);
  CStaticImage image(CStaticImage::IMAGE);
  // The control starts at 10 x 10, so a size of 64 x 48 can only come from setting the reference.
  ASSERT_TRUE(image.Create("", WS_CHILD | WS_VISIBLE, CRect(5, 5, 15, 15), &canvas, 300));
  auto size = [&image] {
    CRect rect;
    image.GetWindowRect(&rect);
    return rect.Size();
  };
  image.SetReference(&strip, FALSE);
  EXPECT_EQ(size(), CSize(64, 48));
  image.SetFixeSize(TRUE);
  image.SetReference(&breaker, FALSE);
  EXPECT_EQ(size(), CSize(64, 48)) << "a fixed size stays";
  image.SetFixeSize(FALSE);
  // The reference is set again once the size is free, and the control then takes the breaker's own
  // 30 x 90.
  image.SetReference(&breaker, FALSE);
  EXPECT_EQ(size(), CSize(30, 90));
  // Drawn by its owner: the control goes where the reference was drawn.
  CClientDC dc(&canvas);
  CPoint at(100, 10);
  image.Display(dc, at);
  CRect placed;
  image.GetWindowRect(&placed);
  // GetWindowRect answers in screen coordinates. In the canvas's own, the control starts at the
  // point given to Display and ends at 100 + 30 and 10 + 90.
  canvas.ScreenToClient(&placed);
  EXPECT_EQ(placed, CRect(100, 10, 130, 100));
}

}  // namespace

