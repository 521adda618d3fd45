// Centred, engraved and word-wrapped texts on memory bitmaps.
#include "HelperPictures.h"
#include "ostrel/OsFunctions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr COLORREF kFace = RGB(192, 192, 192);

// Bold, at a height taken as it is and not in points. The caller deletes the font.
HFONT Arial(int height) { return OS_CreateFont(nullptr, "Arial", height, "B", 0); }

// Flattens the canvas row by row, so that two canvases of the same size can be compared pixel for
// pixel with one ==.
std::vector<COLORREF> Pixels(const helpertest::Canvas& canvas) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) pixels.push_back(canvas.At(x, y));
  return pixels;
}

TEST(OsTexts, CenterTextPlacesTheExtentInTheMiddleButNeverOutsideTheTopLeft) {
  helpertest::Canvas canvas(10, 10);
  HFONT font = Arial(-16);
  SIZE extent{};
  // The extent is measured with the same font the call is given, and the old font goes back at
  // once, so the later check can show that the call left the context's font alone.
  const HGDIOBJ old = SelectObject(canvas.dc(), font);
  GetTextExtentPoint32(canvas.dc(), "Lag", 3, &extent);
  SelectObject(canvas.dc(), old);
  // Makes sure that the text is wider than the narrow rectangle below, where plain centring would
  // give a position left of its edge.
  ASSERT_GT(extent.cx, 10);

  RECT wide{10, 20, 210, 80};
  POINT position{};
  EXPECT_EQ(OS_CenterText(canvas.dc(), font, &wide, "Lag", &position), 1);
  EXPECT_EQ(position.x, 10 + (200 - extent.cx) / 2);
  EXPECT_EQ(position.y, 20 + (60 - extent.cy) / 2);
  // 5 by 2 pixels: half the difference is negative here, so the position is held at the top left
  // corner.
  RECT narrow{10, 20, 15, 22};
  EXPECT_EQ(OS_CenterText(canvas.dc(), font, &narrow, "Lag", &position), 1);
  EXPECT_EQ(position.x, 10);
  EXPECT_EQ(position.y, 20);
  // The context's own font when none is given.
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), old);
  DeleteObject(font);
}

// Engraved: shadow up-left, highlight down-right, then the text itself;
// flags 3 has bit 0 and is engraved too.
TEST(OsTexts, DrawStringEngravesAndEmbosses) {
  HFONT font = Arial(-20);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  helpertest::Canvas byHand(60, 30, kFace);
  // With an opaque background each layer would paint over the one before it.
  SetBkMode(byHand.dc(), TRANSPARENT);
  SelectObject(byHand.dc(), font);
  const struct {
    int dx;
    COLORREF colour;
  } layers[] = {{-1, shadow}, {1, highlight}, {0, RGB(0, 0, 0)}};
  // One offset serves both axes: shadow at (9, 4), highlight at (11, 6), text at (10, 5). The text
  // comes last and covers the overlap.
  for (const auto& layer : layers) {
    SetTextColor(byHand.dc(), layer.colour);
    TextOut(byHand.dc(), 10 + layer.dx, 5 + layer.dx, "Ok", 2);
  }

  for (int flags : {1, 3}) {
    helpertest::Canvas engraved(60, 30, kFace);
    // An unusual colour, so that finding it again after the call shows it was restored. OPAQUE is
    // the mode a new context starts with.
    SetTextColor(engraved.dc(), RGB(1, 2, 3));
    EXPECT_EQ(OS_DrawString("Ok", engraved.dc(), 10, 5, font, RGB(0, 0, 0), flags), 1);
    EXPECT_EQ(Pixels(engraved), Pixels(byHand)) << flags;
    EXPECT_EQ(GetTextColor(engraved.dc()), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(engraved.dc()), OPAQUE);
    if (flags == 3) helpertest::SavePng(engraved.bitmap(), "text-engraved");
  }
  helpertest::Canvas embossed(60, 30, kFace);
  OS_DrawString("Ok", embossed.dc(), 10, 5, font, RGB(0, 0, 0), 2);
  EXPECT_NE(Pixels(embossed), Pixels(byHand));
  EXPECT_GT(embossed.Count(highlight, RECT{0, 0, 60, 30}), 0);
  helpertest::Canvas flat(60, 30, kFace);
  OS_DrawString("Ok", flat.dc(), 10, 5, font, RGB(0, 0, 0), 0);
  // Counts cannot be negative, so a sum of 0 means that neither colour occurs.
  EXPECT_EQ(flat.Count(shadow, RECT{0, 0, 60, 30}) + flat.Count(highlight, RECT{0, 0, 60, 30}), 0);
  DeleteObject(font);
}

TEST(OsTexts, BrokenStringsWrapInsideTheAreaAndAreCentred) {
  helpertest::Canvas canvas(120, 80);
  HFONT font = Arial(-13);
  const char text[] = "Fordeling av lavspenning i skap";
  RECT area{0, 0, 120, 80};
  SIZE size{};
  EXPECT_EQ(OS_GetBrokenStrSize(canvas.dc(), text, &area, font, &size), 1);
  EXPECT_LE(size.cx, 120);
  EXPECT_GT(size.cy, 20);  // more than one line
  EXPECT_LT(size.cy, 80);
  // Lower than the wrapped text, so the reported height is cut to the 10 pixels of the area.
  RECT low{0, 0, 120, 10};
  SIZE clipped{};
  OS_GetBrokenStrSize(canvas.dc(), text, &low, font, &clipped);
  EXPECT_EQ(clipped.cy, 10);

  EXPECT_EQ(OS_DrawBrokenStr(canvas.dc(), text, &area, font, RGB(255, 0, 0)), 1);
  helpertest::SavePng(canvas.bitmap(), "text-broken");
  // Ink only in the middle band the size gives, none above or below it.
  const int top = (80 - size.cy) / 2;
  EXPECT_EQ(canvas.Count(RGB(255, 255, 255), RECT{0, 0, 120, top}), 120 * top);
  EXPECT_EQ(canvas.Count(RGB(255, 255, 255), RECT{0, top + size.cy, 120, 80}), 120 * (80 - top - size.cy));
  EXPECT_LT(canvas.Count(RGB(255, 255, 255), RECT{0, top, 120, top + size.cy}), 120 * size.cy);
  DeleteObject(font);
}

}  // namespace
