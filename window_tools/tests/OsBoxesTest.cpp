// Boxes drawn on a memory bitmap: frame rings with open corners, then the
// raised, checked or pushed lines.
#include "HelperPictures.h"
#include "ostrel/OsFunctions.h"

#include <gtest/gtest.h>

namespace os_boxes_test {

namespace {

using helpertest::Picture;

constexpr COLORREF kLight = RGB(255, 0, 0);
constexpr COLORREF kDark = RGB(0, 0, 255);
// Compares pictures as text: each pixel is looked up by colour, so a wrong line shows as a wrong
// letter in its row.
const helpertest::Legend kLegend = {
    {RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), 'F'}, {kLight, 'L'}, {kDark, 'D'}};

struct BoxCase {
  const char* name;
  // The three box functions share this signature, so one loop can run them all.
  int (*draw)(HDC, RECT*, COLORREF, COLORREF, int, int);
  int width;
  int frame;
  Picture expected;
};

TEST(OsBoxes, LinesFollowTheRingsOfEachKind) {
  // In the raised case the frame takes the outer ring without its corners and the lines start one
  // pixel further in. Dark wins both corners it shares with light, hence "FLLLLLDF". With frame 2
  // only the outermost ring has open corners. Checked draws one dark line though its width is 2,
  // while pushed draws two.
  const BoxCase cases[] = {
      {"raised", OS_DrawBox, 1, 1, {".FFFFFF.", "FLLLLLDF", "FL....DF", "FL....DF", "FDDDDDDF", ".FFFFFF."}},
      {"raised2", OS_DrawBox, 2, 0, {"LLLLLLLD", "LLLLLLDD", "LL....DD", "LL....DD", "LDDDDDDD", "DDDDDDDD"}},
      {"checked", OS_DrawBoxChecked, 2, 1, {".FFFFFF.", "FDDDDDDF", "FD.....F", "FD.....F", "FD.....F", ".FFFFFF."}},
      {"pushed", OS_DrawBoxPushed, 2, 1, {".FFFFFF.", "FDDDDDDF", "FDDDDDDF", "FDD....F", "FDD....F", ".FFFFFF."}},
      {"frame only", OS_DrawBox, 0, 2, {".FFFFFF.", "FFFFFFFF", "FF....FF", "FF....FF", "FFFFFFFF", ".FFFFFF."}},
  };
  for (const auto& c : cases) {
    helpertest::Canvas canvas(8, 6);
    RECT box{0, 0, 8, 6};
    EXPECT_EQ(c.draw(canvas.dc(), &box, kLight, kDark, c.width, c.frame), 1);
    EXPECT_EQ(canvas.Rows(kLegend), c.expected) << c.name;
    // Reached after a mismatch too, as EXPECT does not end the test, so the failing picture can be
    // looked at.
    helpertest::SavePng(canvas.bitmap(), std::string("box-") + c.name);
  }
}

TEST(OsBoxes, ABoxAwayFromTheOriginIsTheSameBoxMoved) {
  helpertest::Canvas atOrigin(8, 6), moved(12, 9);
  RECT box{0, 0, 8, 6}, away{3, 2, 11, 8};
  OS_DrawBox(atOrigin.dc(), &box, kLight, kDark, 2, 1);
  OS_DrawBox(moved.dc(), &away, kLight, kDark, 2, 1);
  const Picture expected = atOrigin.Rows(kLegend);
  EXPECT_EQ(helpertest::Rows(moved.dc(), 3, 2, 8, 6, kLegend), expected);
  // Nothing outside the box.
  const COLORREF white = RGB(255, 255, 255);
  // Both counts include the box, so the difference is the white outside it: 108 - 48 = 60 pixels.
  EXPECT_EQ(moved.Count(white, RECT{0, 0, 12, 9}) - moved.Count(white, away), 12 * 9 - 8 * 6);
}

TEST(OsBoxes, TheContextKeepsItsPen) {
  helpertest::Canvas canvas(8, 6);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  const HGDIOBJ old = SelectObject(canvas.dc(), pen);
  RECT box{0, 0, 8, 6};
  OS_DrawBox(canvas.dc(), &box, kLight, kDark, 1, 1);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), pen);
  // The pen must leave the context before it is deleted, since GDI does not delete a selected pen.
  SelectObject(canvas.dc(), old);
  DeleteObject(pen);
  EXPECT_EQ(OS_DrawBox(canvas.dc(), nullptr, kLight, kDark, 1, 1), 0);
}

}  // namespace

}  // namespace os_boxes_test
