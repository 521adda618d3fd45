// The colour dialog driven headless: basic swatches clicked, the full-open
// part with its numbers, custom colours kept, and the colour scale.
#include <gtest/gtest.h>
#include <windows.h>

#include "ColorDialogModel.h"
#include "CommonDialogTestSupport.h"
#include "controls/CommonDialogDriver.h"
#include "controls/CommonDialogIds.h"
#include "controls/CommonDialogs.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"

using namespace cdtest;

namespace {

// The CHOOSECOLOR points at the custom array of the same object, so a Record has to stay where it
// was built: a copy's pointer would still lead to the first one's colours. The array starts white,
// which lets a test see which slots the dialog has written.
struct Record {
  CHOOSECOLOR cc{};
  COLORREF custom[16] = {};
  explicit Record(DWORD flags, COLORREF start = 0) {
    for (auto& c : custom) c = RGB(255, 255, 255);
    cc.lStructSize = sizeof cc;
    cc.lpCustColors = custom;
    cc.rgbResult = start;
    cc.Flags = flags;
  }
};

// The screen point of a swatch of the basic box (8 columns, 6 rows).
POINT BasicSwatch(HWND dialog, int index) {
  RECT box;
  GetWindowRect(GetDlgItem(dialog, COLOR_BOX1), &box);
  // Whole-pixel cells, with the point put in the middle of one. Index 8 gives column 8 % 8 = 0 and
  // row 8 / 8 = 1, that is box.left + w / 2 and box.top + h + h / 2.
  const int w = (box.right - box.left) / 8, h = (box.bottom - box.top) / 6;
  return {box.left + (index % 8) * w + w / 2, box.top + (index / 8) * h + h / 2};
}

int Number(HWND dialog, int id) { return int(GetDlgItemInt(dialog, id, nullptr, FALSE)); }

}  // namespace

TEST(ColorDialog, ClickedBasicSwatchIsTheResult) {
  Record r(CC_RGBINIT, RGB(0, 0, 255));
  int windowWidth = 0, fullWidth = 0;
  // ChooseColor blocks until the dialog closes, so the actions are queued before the call and run
  // inside it. They write to locals by reference, which works because those outlive the call.
  tv::QueueDialogAction("Farge", [&](HWND dialog) {
    RECT w;
    GetWindowRect(dialog, &w);
    windowWidth = w.right - w.left;
    SavePng(dialog, "colour");
    const POINT p = BasicSwatch(dialog, 8);  // the second row starts with pure red
    tv::headless::ClickMouse(p.x, p.y);
  });
  tv::QueueDialogAction("Farge", [&](HWND dialog) {
    tv::ClickControl(dialog, COLOR_MIX);
  });
  // The width is read in an action after the click on COLOR_MIX, when the window has had its
  // chance to grow.
  tv::QueueDialogAction("Farge", [&](HWND dialog) {
    RECT w;
    GetWindowRect(dialog, &w);
    fullWidth = w.right - w.left;
    tv::ClickControl(dialog, IDOK);
  });
  ASSERT_TRUE(ChooseColor(&r.cc));
  EXPECT_EQ(r.cc.rgbResult, RGB(255, 0, 0));
  EXPECT_LT(windowWidth, fullWidth);  // the custom part opens on request
}

TEST(ColorDialog, FullOpenShowsTheNumbersAndAddsCustomColours) {
  Record r(CC_FULLOPEN | CC_RGBINIT, RGB(255, 0, 0));
  // -1 lies outside the scale, so an action that never ran shows up as a failure below.
  int hue = -1, sat = -1, lum = -1;
  tv::QueueDialogAction("Farge", [&](HWND dialog) {
    hue = Number(dialog, COLOR_HUE);
    sat = Number(dialog, COLOR_SAT);
    lum = Number(dialog, COLOR_LUM);
    // Changing one number is enough: 255, 0, 0 with green at 128 gives RGB(255, 128, 0).
    tv::SetControlText(dialog, COLOR_GREEN, "128");
    SavePng(dialog, "colour-full");
    tv::ClickControl(dialog, COLOR_ADD);
  });
  tv::QueueDialogAction("Farge", [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
  ASSERT_TRUE(ChooseColor(&r.cc));
  EXPECT_EQ(hue, 0);
  EXPECT_EQ(sat, 240);
  EXPECT_EQ(lum, 120);
  EXPECT_EQ(r.cc.rgbResult, RGB(255, 128, 0));
  EXPECT_EQ(r.custom[0], RGB(255, 128, 0));  // kept in the caller's array
  EXPECT_EQ(r.custom[1], RGB(255, 255, 255));
}

TEST(ColorDialog, ColourAnswerAndCancel) {
  Record r(0);
  tv::QueueColorAnswer(RGB(12, 34, 56));
  ASSERT_TRUE(ChooseColor(&r.cc));
  EXPECT_EQ(r.cc.rgbResult, RGB(12, 34, 56));
  Record cancelled(CC_RGBINIT, RGB(1, 2, 3));
  EXPECT_FALSE(ChooseColor(&cancelled.cc));  // unattended
  EXPECT_EQ(cancelled.cc.rgbResult, RGB(1, 2, 3));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // A cancelled dialog and a refused record both return FALSE; CommDlgExtendedError tells them
  // apart, 0 for the first and a code for the second.
  Record noArray(0);
  noArray.cc.lpCustColors = nullptr;
  EXPECT_FALSE(ChooseColor(&noArray.cc));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_INITIALIZATION));
}

TEST(ColorDialog, HueSaturationLuminanceScale) {
  struct Case {
    COLORREF rgb;
    int h, s, l;
  };
  // Each part runs up to 240 at most here. Greys have no hue of their own and are expected at 160
  // with saturation 0.
  const Case cases[] = {{RGB(255, 0, 0), 0, 240, 120},   {RGB(0, 255, 0), 80, 240, 120},
                        {RGB(0, 0, 255), 160, 240, 120}, {RGB(128, 128, 128), 160, 0, 120},
                        {RGB(255, 255, 255), 160, 0, 240}, {RGB(0, 0, 0), 160, 0, 0}};
  for (const Case& c : cases) {
    const tv::cdlg::Hsl hsl = tv::cdlg::HslOfRgb(c.rgb);
    EXPECT_EQ(hsl.hue, c.h) << std::hex << c.rgb;
    EXPECT_EQ(hsl.saturation, c.s) << std::hex << c.rgb;
    EXPECT_EQ(hsl.luminance, c.l) << std::hex << c.rgb;
    // The way back must be exact too: grey 128 has luminance 120, and 120 * 255 / 240 = 127.5 has
    // to become 128.
    EXPECT_EQ(tv::cdlg::RgbOfHsl(hsl), c.rgb);
  }
}
