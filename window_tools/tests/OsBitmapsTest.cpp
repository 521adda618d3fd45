// Masks, transparent copies, recolouring and masked bitmaps, on memory
// bitmaps read back pixel by pixel.
#include "HelperPictures.h"
#include "MemoryDC.h"
#include "ostrel/OsFunctions.h"

#include <gtest/gtest.h>

namespace {

using helpertest::Canvas;
using helpertest::Picture;

// Checks the OS_ bitmap functions by drawing tiny pictures onto yellow or red canvases, or into
// new bitmaps, and comparing the result as rows of letters. The colours here and the legend below
// serve both directions: they build the input bitmaps and read the output back. Most expectations
// turn on which colour counts as background, given by the source DC's background colour, by an
// argument, or by the top-left pixel when the argument is -1. Yellow in a result marks target
// pixels that were left alone.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBitmapRed = RGB(255, 0, 0);
constexpr COLORREF kBitmapWhite = RGB(255, 255, 255);
constexpr COLORREF kBitmapBlack = RGB(0, 0, 0);

// Each letter must stand for one colour, since BitmapOf turns the map round, and a letter not
// listed here makes it throw. A colour not listed reads back as '?'.
const helpertest::Legend kLegend = {{kMagenta, 'm'}, {kBlue, 'b'}, {kGreen, 'g'}, {kYellow, 'y'},
                                    {kBitmapRed, 'r'},     {kBitmapWhite, '.'}, {kBitmapBlack, '#'}};

TEST(OsBitmaps, DoMaskIsWhiteWhereTheSourceHasItsBackgroundColour) {
  HBITMAP picture = helpertest::BitmapOf({"rbrg", "gggr"}, kLegend);
  ostrel::MemoryDC source(nullptr, picture);
  // The mask is taken against this DC's background colour, so it has to be set before OS_DoMask.
  // Red becomes white and the rest black: "rbrg" gives ".#.#".
  SetBkColor(source, kBitmapRed);
  HBITMAP mask = OS_DoMask(source, 0, 0, 4, 2);
  ASSERT_NE(mask, nullptr);
  BITMAP info{};
  GetObject(mask, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_EQ(helpertest::RowsOf(mask, kLegend), (Picture{".#.#", "###."}));
  // Starts at column 1 of row 1 and takes "ggr", which gives "##.".
  HBITMAP shifted = OS_DoMask(source, 1, 1, 3, 1);
  EXPECT_EQ(helpertest::RowsOf(shifted, kLegend), (Picture{"##."}));
  DeleteObject(mask);
  DeleteObject(shifted);
}

TEST(OsBitmaps, MaskBitBltKeepsTheTargetWhereTheMaskIsWhite) {
  Canvas canvas(6, 2, kYellow);
  // Blitting a one-bit mask onto a colour DC uses that DC's text and background colours. Unusual
  // ones are set here so that a call which failed to put them back would be noticed.
  SetTextColor(canvas.dc(), kBitmapRed);
  SetBkColor(canvas.dc(), kGreen);
  HBITMAP picture = helpertest::BitmapOf({"bbgg", "gbgb"}, kLegend);
  HBITMAP maskBits = helpertest::BitmapOf({".#.#", "##.."}, kLegend);
  HBITMAP mask = OS_GetMaskBitmap(maskBits, kBitmapWhite);
  {
    ostrel::MemoryDC source(nullptr, picture);
    ostrel::MemoryDC maskDC(nullptr, mask);
    EXPECT_EQ(OS_MaskBitBlt(canvas.dc(), 1, 0, 4, 2, source, 0, 0, maskDC, 0, 0), 1);
  }
  // The picture starts at x = 1. In row 0 the mask ".#.#" keeps yellow, draws b, keeps yellow and
  // draws g, so "bbgg" appears as "ybyg" between the two yellow edges.
  EXPECT_EQ(canvas.Rows(kLegend), (Picture{"yybygy", "ygbyyy"}));
  EXPECT_EQ(GetTextColor(canvas.dc()), kBitmapRed);  // the target's colours come back
  EXPECT_EQ(GetBkColor(canvas.dc()), kGreen);
  for (HBITMAP b : {picture, maskBits, mask}) DeleteObject(b);
}

TEST(OsBitmaps, BitBltAndStretchBltLeaveOutTheSourcesBackgroundColour) {
  HBITMAP picture = helpertest::BitmapOf({"mb", "bm"}, kLegend);
  ostrel::MemoryDC source(nullptr, picture);
  // Neither call takes a colour argument; magenta is left out because it is the source DC's
  // background colour.
  SetBkColor(source, kMagenta);
  Canvas copied(2, 2, kYellow);
  EXPECT_EQ(OS_BitBlt(copied.dc(), 0, 0, 2, 2, source, 0, 0), 1);
  EXPECT_EQ(copied.Rows(kLegend), (Picture{"yb", "by"}));
  Canvas stretched(4, 2, kYellow);
  EXPECT_EQ(OS_StretchBlt(stretched.dc(), 0, 0, 4, 2, source, 0, 0, 2, 2), 1);
  // Two columns become four, so each pixel doubles: "yb" turns into "yybb".
  EXPECT_EQ(stretched.Rows(kLegend), (Picture{"yybb", "bbyy"}));
  DeleteObject(picture);
}

TEST(OsBitmaps, MaskStretchBltStretchesPictureAndMaskApart) {
  HBITMAP picture = helpertest::BitmapOf({"bg"}, kLegend);
  // A mask of its own size, stretched over the same target.
  HBITMAP mask = OS_GetMaskBitmap(helpertest::BitmapOf({"..##"}, kLegend), kBitmapWhite);
  Canvas canvas(4, 1, kYellow);
  {
    ostrel::MemoryDC source(nullptr, picture);
    ostrel::MemoryDC maskDC(nullptr, mask);
    // The picture is 2 wide and the mask 4, each with its own source size. "bg" stretches to
    // "bbgg" while the mask "..##" fits one to one and keeps the two left pixels yellow.
    EXPECT_EQ(OS_MaskStretchBlt(canvas.dc(), 0, 0, 4, 1, source, 0, 0, 2, 1, maskDC, 0, 0, 4, 1), 1);
  }
  EXPECT_EQ(canvas.Rows(kLegend), (Picture{"yygg"}));
  DeleteObject(picture);
  DeleteObject(mask);
}

TEST(OsBitmaps, ChangeColorReplacesOneColourInTheArea) {
  Canvas canvas(4, 2, kBitmapRed);
  SetPixel(canvas.dc(), 1, 0, kBlue);
  SetPixel(canvas.dc(), 2, 1, kBlue);
  // The area is 3 wide on a canvas of 4, so the last column stays red, and the blue pixels inside
  // the area are untouched.
  EXPECT_EQ(OS_ChangeColor(canvas.dc(), 0, 0, 3, 2, kBitmapRed, kGreen), 1);
  EXPECT_EQ(canvas.Rows(kLegend), (Picture{"gbgr", "ggbr"}));
}

TEST(OsBitmaps, CenterBitmapHalvesTheHeightOnlyForFlagsOne) {
  // 10 wide and 20 high. Flags 1 treats it as picture above mask and halves the height to 10, so y
  // = (30 - 10) / 2 = 10; otherwise y = (30 - 20) / 2 = 5. Flags 3 does not halve, so the value is
  // compared whole and not by its lowest bit.
  HBITMAP picture = helpertest::BitmapOf(Picture(20, std::string(10, 'b')), kLegend);
  struct Case {
    RECT area;
    int flags;
    POINT position;
    SIZE size;
  };
  const Case cases[] = {
      {{0, 0, 30, 30}, 1, {10, 10}, {10, 10}},
      {{0, 0, 30, 30}, 3, {10, 5}, {10, 20}},
      {{0, 0, 30, 30}, 0, {10, 5}, {10, 20}},
      {{5, 7, 9, 9}, 0, {5, 7}, {10, 20}},  // never left of or above the area
  };
  for (const auto& c : cases) {
    RECT area = c.area;
    POINT position{};
    SIZE size{};
    EXPECT_EQ(OS_CenterBitmap(&area, picture, &position, &size, c.flags), 1);
    EXPECT_EQ(position.x, c.position.x) << c.flags;
    EXPECT_EQ(position.y, c.position.y) << c.flags;
    EXPECT_EQ(size.cx, c.size.cx);
    EXPECT_EQ(size.cy, c.size.cy);
  }
  RECT area{0, 0, 30, 30};
  // Both outputs may be null; the call still returns 1.
  EXPECT_EQ(OS_CenterBitmap(&area, picture, nullptr, nullptr, 1), 1);
  DeleteObject(picture);
}

TEST(OsBitmaps, AMaskedBitmapHasItsPictureBlackenedAboveAndItsMaskBelow) {
  HBITMAP picture = helpertest::BitmapOf({"mbg", "bmm"}, kLegend);
  // With -1 the top-left pixel, magenta here, is the transparent colour. The result is twice as
  // high: the upper rows have magenta turned black, and the lower rows are a mask, white where
  // magenta was.
  HBITMAP masked = OS_CreateMaskedBitmap(picture, static_cast<COLORREF>(-1));
  ASSERT_NE(masked, nullptr);
  EXPECT_EQ(helpertest::RowsOf(masked, kLegend), (Picture{"#bg", "b##", ".##", "#.."}));
  BITMAP info{};
  // GetObject returns 0 for a deleted handle. The function takes over the bitmap it is given, so
  // callers must not use or delete that one afterwards.
  EXPECT_EQ(GetObject(picture, sizeof info, &info), 0);  // the given bitmap is gone
  DeleteObject(masked);
}

// Flags bit 0 draws a masked bitmap, flags 3 included; bit 1 alone is
// transparent by the top-left pixel; 0 copies.
TEST(OsBitmaps, DrawBitmapByItsFlags) {
  struct Case {
    int flags;
    Picture drawn;
  };
  const Case cases[] = {
      {1, {"yyyyy", "yybgy", "ybyyy"}},
      {3, {"yyyyy", "yybgy", "ybyyy"}},
      {2, {"yyyyy", "yybgy", "ybyyy"}},
      {0, {"yyyyy", "ymbgy", "ybmmy"}},
  };
  for (const auto& c : cases) {
    HBITMAP picture = helpertest::BitmapOf({"mbg", "bmm"}, kLegend);
    // The old handle is replaced because the call deletes the bitmap it receives.
    if (c.flags & 1) picture = OS_CreateMaskedBitmap(picture, kMagenta);
    Canvas canvas(5, 3, kYellow);
    // The size is that of the visible picture, 3 x 2, also for the masked bitmap, which is 4 rows
    // high.
    EXPECT_EQ(OS_DrawBitmap(picture, canvas.dc(), 1, 1, 3, 2, c.flags), 1);
    EXPECT_EQ(canvas.Rows(kLegend), c.drawn) << c.flags;
    DeleteObject(picture);
  }
}

TEST(OsBitmaps, DrawBitmapRectCentresTheMaskedPicture) {
  HBITMAP masked = OS_CreateMaskedBitmap(helpertest::BitmapOf({"bm", "mb"}, kLegend), kMagenta);
  Canvas canvas(6, 4, kYellow);
  RECT area{0, 0, 6, 4};
  // The masked bitmap is 2 x 4 and shows 2 x 2, so in the 6 x 4 area it lands at x = (6 - 2) / 2 =
  // 2 and y = (4 - 2) / 2 = 1.
  EXPECT_EQ(OS_DrawBitmapRect(canvas.dc(), masked, &area, 1), 1);
  EXPECT_EQ(canvas.Rows(kLegend), (Picture{"yyyyyy", "yybyyy", "yyybyy", "yyyyyy"}));
  DeleteObject(masked);
}

TEST(OsBitmaps, DrawTransparentBitmapDrawsAtMostTheBitmapsSize) {
  HBITMAP picture = helpertest::BitmapOf({"rbr", "bbr"}, kLegend);
  Canvas canvas(6, 3, kYellow);
  // 10 x 10 is asked for but the bitmap has 3 x 2 pixels, so nothing is drawn past them. With -1,
  // red from the top-left pixel is left out.
  EXPECT_EQ(OS_DrawTransparentBitmap(canvas.dc(), picture, 1, 0, 10, 10, static_cast<COLORREF>(-1)), 1);
  EXPECT_EQ(canvas.Rows(kLegend), (Picture{"yybyyy", "ybbyyy", "yyyyyy"}));
  // Here the size asked for is smaller than the bitmap and is kept: the first two pixels "rb" at
  // row 2, with blue left out, give one red pixel.
  EXPECT_EQ(OS_DrawTransparentBitmap(canvas.dc(), picture, 0, 2, 2, 1, kBlue), 1);
  EXPECT_EQ(canvas.Rows(kLegend), (Picture{"yybyyy", "ybbyyy", "ryyyyy"}));
  DeleteObject(picture);
}

TEST(OsBitmaps, ButtonColoursFollowTheSystemColours) {
  const COLORREF grey = RGB(192, 192, 192), dark = RGB(128, 128, 128), light = RGB(223, 223, 223);
  const helpertest::Legend legend = {{grey, 'g'}, {dark, 'd'}, {light, 'l'}, {kBitmapWhite, 'w'}, {kBitmapBlack, 'k'}};
  const Picture button = {"gwdkl"};
  // A system colour outside the legend becomes '?', the same letter RowsOf gives it, so expected
  // and actual rows still match.
  auto letter = [&](COLORREF c) { return legend.count(c) ? legend.at(c) : '?'; };

  HBITMAP plain = helpertest::BitmapOf(button, legend);
  // Recolours the bitmap in place, so the same handle is read back. The light grey in the last
  // column is not among the colours this call maps and stays 'l'.
  EXPECT_EQ(OS_UpdateButtonColors(plain), 1);
  // The classic colours: face, highlight, shadow and frame are those already.
  const std::string recoloured = {letter(GetSysColor(COLOR_BTNFACE)), letter(GetSysColor(COLOR_BTNHIGHLIGHT)),
                                  letter(GetSysColor(COLOR_BTNSHADOW)), letter(GetSysColor(COLOR_WINDOWFRAME)), 'l'};
  EXPECT_EQ(helpertest::RowsOf(plain, legend), Picture{recoloured});

  HBITMAP threeD = helpertest::BitmapOf(button, legend);
  EXPECT_EQ(OS_UpdateButtonColors3D(threeD), 1);
  // The 3-D call leaves white and black as they are and maps the light grey to the highlight
  // instead.
  const std::string recoloured3D = {letter(GetSysColor(COLOR_BTNFACE)), 'w', letter(GetSysColor(COLOR_BTNSHADOW)),
                                    'k', letter(GetSysColor(COLOR_BTNHIGHLIGHT))};
  EXPECT_EQ(helpertest::RowsOf(threeD, legend), Picture{recoloured3D});
  EXPECT_EQ(recoloured3D[4], 'w');  // the 3-D light grey turned to the highlight
  DeleteObject(plain);
  DeleteObject(threeD);
}

}  // namespace
