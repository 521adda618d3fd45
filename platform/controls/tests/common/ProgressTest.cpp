// The progress bar: its range, position and step, and the classic look.
#include "CommonTestSupport.h"

using namespace cctest;

namespace {

class ProgressTest : public ControlTest {};

TEST_F(ProgressTest, RangePositionAndStepAnswerAsTheOriginal) {
  HWND bar = CreateChild(PROGRESS_CLASS, 0, 10, 10, 200, 20);
  ASSERT_NE(bar, nullptr);
  // One message with the answer expected and the position after it. The rows run on a single bar
  // and each starts from the state the row before left, so their order matters. With range 0 to
  // 50, position 50 and step 20, PBM_STEPIT reaches 70, passes the end and lands on 20. In the
  // last row 5 is below the new low limit and becomes 10.
  struct Step {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    LRESULT answer;
    int posAfter;
  } steps[] = {
      {PBM_SETRANGE, 0, MAKELPARAM(0, 50), MAKELONG(0, 100), 0},
      {PBM_SETPOS, 20, 0, 0, 20},
      {PBM_DELTAPOS, 15, 0, 20, 35},
      {PBM_SETPOS, 80, 0, 35, 50},  // clamped to the range
      {PBM_SETSTEP, 20, 0, 10, 50},
      {PBM_STEPIT, 0, 0, 50, 20},   // past the end it wraps round
      {PBM_SETRANGE32, 10, 1000, MAKELONG(0, 50), 20},
      {PBM_GETPOS, 0, 0, 20, 20},
      {PBM_SETPOS, 5, 0, 20, 10},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(SendMessage(bar, s.msg, s.wp, s.lp), s.answer) << "message " << s.msg;
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), s.posAfter) << "message " << s.msg;
  }
  PBRANGE range{};
  // The flag chooses which limit is returned, TRUE the low and FALSE the high. The record is
  // filled in the first call, and the second shows that it may be null.
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 10);
  EXPECT_EQ(range.iHigh, 1000);
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), 1000);
  EXPECT_EQ(SendMessage(bar, PBM_SETBARCOLOR, 0, RGB(200, 0, 0)), static_cast<LRESULT>(CLR_DEFAULT));
}

// The colour at a fraction of the bar's inner length.
COLORREF At(HWND bar, double along, bool vertical) {
  RECT rc;
  GetClientRect(bar, &rc);
  HDC dc = GetDC(bar);
  // Two pixels at each end are left out for the border. In a client width of 200, a fraction of
  // 0.05 gives 2 + 9.8, cut to x = 11.
  const int x = vertical ? rc.right / 2 : static_cast<int>(2 + along * (rc.right - 4));
  // A vertical bar fills upwards, so the fraction is measured from the bottom edge.
  const int y = vertical ? static_cast<int>(rc.bottom - 2 - along * (rc.bottom - 4)) : rc.bottom / 2;
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(bar, dc);
  return c;
}

TEST_F(ProgressTest, BlocksSmoothAndVerticalBarsFillTheirShare) {
  struct Case {
    DWORD style;
    const char* png;
    int x, y, cx, cy;
  } cases[] = {
      {0, "progress-blocks", 10, 10, 200, 20},
      {PBS_SMOOTH, "progress-smooth", 10, 40, 200, 20},
      {PBS_VERTICAL, "progress-vertical", 230, 10, 20, 150},
  };
  for (const Case& c : cases) {
    HWND bar = CreateChild(PROGRESS_CLASS, c.style, c.x, c.y, c.cx, c.cy);
    // The range is still the default 0 to 100, so 40 fills two fifths: 0.05 along lies in the
    // filled part and 0.8 beyond it.
    SendMessage(bar, PBM_SETPOS, 40, 0);
    UpdateWindow(bar);
    const bool vertical = (c.style & PBS_VERTICAL) != 0;
    EXPECT_EQ(At(bar, 0.05, vertical), GetSysColor(COLOR_HIGHLIGHT)) << c.png;
    EXPECT_EQ(At(bar, 0.8, vertical), GetSysColor(COLOR_3DFACE)) << c.png;
    SavePng(bar, c.png);
  }
  HWND red = CreateChild(PROGRESS_CLASS, PBS_SMOOTH, 10, 70, 200, 20);
  SendMessage(red, PBM_SETBARCOLOR, 0, RGB(200, 0, 0));
  SendMessage(red, PBM_SETBKCOLOR, 0, RGB(255, 255, 255));
  // Half the bar is filled, so the sample at 0.2 must have the bar colour and the one at 0.8 the
  // background colour.
  SendMessage(red, PBM_SETPOS, 50, 0);
  UpdateWindow(red);
  EXPECT_EQ(At(red, 0.2, false), RGB(200, 0, 0));
  EXPECT_EQ(At(red, 0.8, false), RGB(255, 255, 255));
  SavePng(TheParent().hwnd, "progress-all");
}

}  // namespace
