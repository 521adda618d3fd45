// Fonts, measuring and drawing text with the fonts that setup installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "GdiTestSupport.h"

using gditest::Canvas;

namespace {

HFONT Font(const char* face, int height, int weight = FW_NORMAL, int escapement = 0) {
  return CreateFont(height, 0, escapement, escapement, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

SIZE Extent(HDC dc, const char* text) {
  SIZE size{};
  GetTextExtentPoint32(dc, text, int(std::strlen(text)), &size);
  return size;
}

struct ExtentCase {
  const char* face;
  int height;
  int weight;
  const char* text;
  SIZE expected;
};

// Pinned measurements with Liberation Sans and Liberation Mono: a change
// of fonts or of the text engine shows here.
TEST(Text, ExtentsAreStable) {
  const ExtentCase cases[] = {
      {"Arial", -16, FW_NORMAL, "Tavle 1 - Hovedfordeling", {173, 19}},
      {"Arial", -16, FW_BOLD, "Tavle 1 - Hovedfordeling", {184, 19}},
      {"MS Sans Serif", -11, FW_NORMAL, "Avbryt", {32, 13}},
      {"Courier New", 20, FW_NORMAL, "0123456789", {100, 21}},
      {"Arial", -16, FW_NORMAL, "\xE6\xF8\xE5 \xC6\xD8\xC5", {76, 19}},
  };
  Canvas canvas(4, 4);
  for (const auto& c : cases) {
    HFONT font = Font(c.face, c.height, c.weight);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    const SIZE first = Extent(canvas.dc(), c.text);
    const SIZE again = Extent(canvas.dc(), c.text);
    EXPECT_EQ(first.cx, again.cx);
    EXPECT_EQ(first.cx, c.expected.cx) << c.face << " " << c.text;
    EXPECT_EQ(first.cy, c.expected.cy) << c.face << " " << c.text;
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
  }
}

// Widths measured before are kept by font, spacing and text: the same text
// in another weight, size or spacing is measured for itself, in any order.
TEST(Text, AWidthMeasuredBeforeIsThatOfItsOwnFontAndSpacing) {
  Canvas canvas(4, 4);
  HFONT normal = Font("Arial", -16), bold = Font("Arial", -16, FW_BOLD), large = Font("Arial", -24);
  auto width = [&](HFONT font, int extra) {
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetTextCharacterExtra(canvas.dc(), extra);
    const LONG cx = Extent(canvas.dc(), "Tavle 1").cx;
    SetTextCharacterExtra(canvas.dc(), 0);
    SelectObject(canvas.dc(), old);
    return cx;
  };
  const LONG first = width(normal, 0);
  const LONG boldWidth = width(bold, 0), largeWidth = width(large, 0), spaced = width(normal, 3);
  EXPECT_GT(boldWidth, first);
  EXPECT_GT(largeWidth, first);
  EXPECT_GT(spaced, first);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(width(large, 0), largeWidth);
    EXPECT_EQ(width(normal, 3), spaced);
    EXPECT_EQ(width(normal, 0), first);
    EXPECT_EQ(width(bold, 0), boldWidth);
  }
  for (HFONT font : {normal, bold, large}) DeleteObject(font);
}

// A text drawn again gives the pixels of its first drawing, after the
// fonts' reset too; the same text underlined, or on a monochrome picture,
// is drawn as such.
TEST(Text, ATextDrawnAgainGivesThePixelsOfItsFirstDrawing) {
  HFONT plain = Font("Arial", -16);
  HFONT underlined = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, TRUE, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  auto draw = [](HFONT font, bool mono) {
    Canvas canvas(80, 24);
    HBITMAP monoBitmap = mono ? CreateBitmap(80, 24, 1, 1, nullptr) : nullptr;
    HGDIOBJ oldBitmap = mono ? SelectObject(canvas.dc(), monoBitmap) : nullptr;
    if (mono) PatBlt(canvas.dc(), 0, 0, 80, 24, WHITENESS);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 2, 2, "Tavle 1", 7);
    SelectObject(canvas.dc(), old);
    std::vector<COLORREF> pixels = canvas.Pixels();
    if (mono) {
      SelectObject(canvas.dc(), oldBitmap);
      DeleteObject(monoBitmap);
    }
    return pixels;
  };
  const auto first = draw(plain, false), firstMono = draw(plain, true), firstUnderlined = draw(underlined, false);
  EXPECT_NE(first, firstUnderlined);
  EXPECT_LT(std::count(first.begin(), first.end(), RGB(255, 255, 255)), long(first.size())) << "drawn";
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(draw(plain, false), first) << "round " << round;
    EXPECT_EQ(draw(underlined, false), firstUnderlined) << "round " << round;
    EXPECT_EQ(draw(plain, true), firstMono) << "round " << round;
    tv::ResetGdiCaches();
  }
  DeleteObject(plain);
  DeleteObject(underlined);
}

// A text drawn again is drawn from what its first drawing kept: glyphs
// that touch or overlap (italics, "ff", "AV"), coloured text smoothed onto
// a coloured background, opaque backgrounds, clipped glyphs, centred and
// right-aligned texts and texts reaching past the canvas's edges, each
// with the pixels of its first drawing.
TEST(Text, ATextDrawnAgainFromWhatItsFirstDrawingKeptHasItsPixels) {
  struct Case {
    const char* face;
    int height;
    bool italic;
    const char* text;
    int x, y;
    UINT align;
    COLORREF ink, background;
    int bkMode;
    bool clipped;
  };
  const Case cases[] = {
      {"Arial", -16, false, "Tavle 1 - Hovedfordeling", 12, 14, TA_LEFT | TA_TOP, RGB(0, 0, 0), RGB(255, 255, 255), TRANSPARENT, false},
      {"Arial", -16, true, "AVffiWy \xC5pne \xE6\xF8\xE5", 12, 14, TA_LEFT | TA_TOP, RGB(0, 0, 128), RGB(192, 192, 192), TRANSPARENT, false},
      {"Times New Roman", -20, true, "ffjf//VAVA", 20, 12, TA_LEFT | TA_TOP, RGB(200, 30, 60), RGB(20, 90, 40), TRANSPARENT, false},
      {"MS Sans Serif", -11, false, "Klemme", 80, 16, TA_CENTER | TA_TOP, RGB(0, 0, 0), RGB(212, 208, 200), OPAQUE, false},
      {"MS Sans Serif", -11, false, "Klemmer", 80, 16, TA_CENTER | TA_TOP, RGB(0, 0, 0), RGB(212, 208, 200), OPAQUE, false},
      {"Arial", -13, false, "Moduler", 150, 30, TA_RIGHT | TA_BASELINE, RGB(255, 255, 255), RGB(0, 0, 128), TRANSPARENT, false},
      {"Courier New", 20, false, "DX = 0000.00 mm", 12, 13, TA_LEFT | TA_TOP, RGB(10, 10, 10), RGB(230, 240, 250), TRANSPARENT, true},
      {"Arial", -16, false, "Utenfor", -3, -5, TA_LEFT | TA_TOP, RGB(0, 0, 0), RGB(255, 255, 255), TRANSPARENT, false},
      {"Arial", -16, false, "Kanten", 130, 36, TA_LEFT | TA_TOP, RGB(0, 0, 0), RGB(255, 255, 255), TRANSPARENT, false},
  };
  for (const Case& c : cases) {
    HFONT font = CreateFont(c.height, 0, 0, 0, FW_NORMAL, c.italic, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, c.face);
    auto draw = [&] {
      Canvas canvas(160, 48);
      HBRUSH background = CreateSolidBrush(c.background);
      const RECT all{0, 0, 160, 48};
      FillRect(canvas.dc(), &all, background);
      DeleteObject(background);
      HGDIOBJ old = SelectObject(canvas.dc(), font);
      SetTextColor(canvas.dc(), c.ink);
      SetBkColor(canvas.dc(), RGB(255, 255, 0));
      SetBkMode(canvas.dc(), c.bkMode);
      SetTextAlign(canvas.dc(), c.align);
      const RECT clip{14, 16, 100, 27};
      ExtTextOut(canvas.dc(), c.x, c.y, c.clipped ? ETO_CLIPPED : 0, c.clipped ? &clip : nullptr, c.text,
                 UINT(std::strlen(c.text)), nullptr);
      SelectObject(canvas.dc(), old);
      return canvas.Pixels();
    };
    const auto first = draw();
    EXPECT_EQ(draw(), first) << c.text;
    EXPECT_EQ(draw(), first) << c.text;
    DeleteObject(font);
  }
}

// The same over pixels of every shade, through a clip of several
// rectangles that cuts glyphs: each pixel a glyph covers in part mixes the
// ink with what lay there exactly as the first drawing mixed them.
TEST(Text, ATextDrawnAgainOverEveryShadeAndThroughAClipOfPartsHasItsPixels) {
  HFONT font = CreateFont(-15, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  for (COLORREF ink : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(200, 30, 60), RGB(17, 130, 251)}) {
    auto draw = [&] {
      Canvas canvas(160, 40);
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x)
          SetPixel(canvas.dc(), x, y, RGB((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * y * 3 + 90) & 0xFF));
      HRGN parts = CreateRectRgn(0, 0, 60, 40);
      HRGN second = CreateRectRgn(70, 8, 160, 19);
      CombineRgn(parts, parts, second, RGN_OR);
      SelectClipRgn(canvas.dc(), parts);
      HGDIOBJ old = SelectObject(canvas.dc(), font);
      SetTextColor(canvas.dc(), ink);
      SetBkMode(canvas.dc(), TRANSPARENT);
      const char* text = "Skap AVffiWy \xC5pne";
      TextOut(canvas.dc(), 6, 7, text, int(std::strlen(text)));
      SelectObject(canvas.dc(), old);
      SelectClipRgn(canvas.dc(), nullptr);
      DeleteObject(parts);
      DeleteObject(second);
      return canvas.Pixels();
    };
    const auto first = draw();
    EXPECT_EQ(draw(), first) << std::hex << ink;
    EXPECT_EQ(draw(), first) << std::hex << ink;
  }
  DeleteObject(font);
}

TEST(Text, ArialIsTheMetricTwinAndSizesFollowTheHeight) {
  Canvas canvas(4, 4);
  HFONT arial = Font("Arial", -20), twin = Font("Liberation Sans", -20), big = Font("Arial", -40);
  SelectObject(canvas.dc(), arial);
  const SIZE a = Extent(canvas.dc(), "Fordelingstavle");
  TEXTMETRIC tm{};
  GetTextMetrics(canvas.dc(), &tm);
  EXPECT_EQ(a.cy, tm.tmHeight);
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20) << "a negative height is the character height";
  SelectObject(canvas.dc(), twin);
  EXPECT_EQ(Extent(canvas.dc(), "Fordelingstavle").cx, a.cx);
  SelectObject(canvas.dc(), big);
  const SIZE b = Extent(canvas.dc(), "Fordelingstavle");
  EXPECT_NEAR(double(b.cx) / a.cx, 2.0, 0.08);
  // A positive height is the cell height.
  HFONT cell = Font("Arial", 30);
  SelectObject(canvas.dc(), cell);
  GetTextMetrics(canvas.dc(), &tm);
  EXPECT_NEAR(tm.tmHeight, 30, 1);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  for (HFONT f : {arial, twin, big, cell}) DeleteObject(f);
}

TEST(Text, ExtentsAreInLogicalUnits) {
  Canvas canvas(4, 4);
  HFONT font = Font("Arial", -16);
  SelectObject(canvas.dc(), font);
  const SIZE device = Extent(canvas.dc(), "Skinne");
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), 4, 4, nullptr);
  SetViewportExtEx(canvas.dc(), 1, -1, nullptr);
  // The font's height is logical too: 16 logical units are 4 pixels.
  const SIZE small = Extent(canvas.dc(), "Skinne");
  EXPECT_LT(small.cx, device.cx);
  EXPECT_GT(small.cx, 0);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, AlignmentPlacesTheReferencePoint) {
  Canvas canvas(200, 60);
  HFONT font = Font("Arial", -20);
  SelectObject(canvas.dc(), font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  const SIZE size = Extent(canvas.dc(), "WWW");
  SetTextAlign(canvas.dc(), TA_RIGHT | TA_BOTTOM);
  TextOut(canvas.dc(), 150, 50, "WWW", 3);
  int minX = 1000, maxX = -1, maxY = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (canvas.At(x, y) != RGB(255, 255, 255)) minX = std::min(minX, x), maxX = std::max(maxX, x), maxY = y;
  EXPECT_LE(maxX, 150);
  EXPECT_GE(minX, 150 - size.cx - 1);
  EXPECT_LT(maxY, 50);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, UpdateCurrentPositionMovesAlongTheText) {
  Canvas canvas(200, 40);
  HFONT font = Font("Arial", -14);
  SelectObject(canvas.dc(), font);
  SetTextAlign(canvas.dc(), TA_UPDATECP);
  MoveToEx(canvas.dc(), 10, 5, nullptr);
  TextOut(canvas.dc(), 0, 0, "Kabel", 5);
  POINT p{};
  GetCurrentPositionEx(canvas.dc(), &p);
  EXPECT_EQ(p.x, 10 + Extent(canvas.dc(), "Kabel").cx);
  EXPECT_EQ(p.y, 5);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, OpaqueExtTextOutFillsItsRectangleAndClips) {
  Canvas canvas(100, 30);
  SetBkColor(canvas.dc(), RGB(0, 200, 0));
  RECT r{10, 5, 40, 25};
  ExtTextOut(canvas.dc(), 12, 6, ETO_OPAQUE | ETO_CLIPPED, &r, "Tekst som er lang", 17, nullptr);
  EXPECT_EQ(canvas.At(10, 5), RGB(0, 200, 0));
  EXPECT_EQ(canvas.At(39, 24), RGB(0, 200, 0));
  for (int y = 0; y < 30; ++y) EXPECT_EQ(canvas.At(45, y), RGB(255, 255, 255));
}

TEST(Text, DrawTextMeasuresWrapsAndShortens) {
  Canvas canvas(300, 200);
  HFONT font = Font("Arial", -12);
  SelectObject(canvas.dc(), font);
  TEXTMETRIC tm{};
  GetTextMetrics(canvas.dc(), &tm);
  const char* text = "Montasjeplate for vern og hovedbryter";
  RECT r{0, 0, 1000, 0};
  const int height = DrawText(canvas.dc(), text, -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(height, tm.tmHeight);
  EXPECT_EQ(r.right, Extent(canvas.dc(), text).cx);
  EXPECT_EQ(r.bottom, tm.tmHeight);

  RECT narrow{0, 0, 80, 0};
  const int wrapped = DrawText(canvas.dc(), text, -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GE(wrapped, 3 * tm.tmHeight);
  EXPECT_LE(narrow.right, 80);
  EXPECT_EQ(narrow.bottom, wrapped);

  // Prefix marks are not measured; "&&" is one ampersand.
  RECT prefix{0, 0, 1000, 0}, plain{0, 0, 1000, 0};
  DrawText(canvas.dc(), "&Fil && mer", -1, &prefix, DT_CALCRECT | DT_SINGLELINE);
  DrawText(canvas.dc(), "Fil & mer", -1, &plain, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(prefix.right, plain.right);

  RECT box{10, 10, 70, 40};
  DrawText(canvas.dc(), text, -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER);
  for (int y = 0; y < 200; ++y) EXPECT_EQ(canvas.At(71, y), RGB(255, 255, 255)) << y;
  EXPECT_LT(canvas.Count(RGB(255, 255, 255)), 300 * 200);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, CalcRectInAnUpwardMappingExtendsDownward) {
  Canvas canvas(4, 4);
  SetMapMode(canvas.dc(), MM_LOMETRIC);
  HFONT font = Font("Arial", -40);
  SelectObject(canvas.dc(), font);
  RECT r{0, 0, 0, 0};
  const int height = DrawText(canvas.dc(), "Tavle", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_GT(height, 0);
  EXPECT_GT(r.right, 0);
  EXPECT_LT(r.bottom, 0) << "y runs upward, so the text extends to smaller y";
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, EscapementTurnsTheText) {
  Canvas canvas(100, 100);
  HFONT font = Font("Arial", -20, FW_NORMAL, 900);
  SelectObject(canvas.dc(), font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOut(canvas.dc(), 50, 90, "LLLLLL", 6);
  int minY = 1000, maxX = -1, minX = 1000;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (canvas.At(x, y) != RGB(255, 255, 255)) minY = std::min(minY, y), maxX = std::max(maxX, x), minX = std::min(minX, x);
  // Upward from the reference point; the glyphs' tops face left, so the
  // text lies to the right of a top-aligned reference point.
  EXPECT_LT(minY, 60);
  EXPECT_GE(minX, 49);
  EXPECT_LE(maxX, 50 + 24);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// The box of every pixel that is not white, read in pixels.
RECT InkBox(Canvas& canvas) {
  SetMapMode(canvas.dc(), MM_TEXT);
  SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
  RECT box{canvas.width(), canvas.height(), -1, -1};
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.At(x, y) != RGB(255, 255, 255))
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                   std::max<LONG>(box.bottom, y)};
  return box;
}

struct TurnCase {
  const char* mapping;
  int mapMode;
  SIZE window, viewport;  // for MM_ANISOTROPIC
  int height;             // logical, about 20 pixels
  int escapement;
  bool upward;  // reads bottom to top on the screen
  std::string What() const { return std::string(mapping) + " " + std::to_string(escapement); }
};

// Puts the case's mapping on the canvas with the logical origin at its
// middle (60, 60) and selects the case's font, which the caller deletes.
HFONT MapAndSelect(Canvas& canvas, const TurnCase& c) {
  SetMapMode(canvas.dc(), c.mapMode);
  if (c.mapMode == MM_ANISOTROPIC) {
    SetWindowExtEx(canvas.dc(), c.window.cx, c.window.cy, nullptr);
    SetViewportExtEx(canvas.dc(), c.viewport.cx, c.viewport.cy, nullptr);
  }
  SetViewportOrgEx(canvas.dc(), 60, 60, nullptr);
  HFONT font = Font("Arial", c.height, FW_NORMAL, c.escapement);
  SelectObject(canvas.dc(), font);
  return font;
}

// A TrueType text turns with the handedness of the mapping: the same
// escapement reads the other way on the screen where one axis is flipped,
// so a text at -900 in a y-up drawing climbs as one at 900 in pixels does.
// The glyphs stay upright, never mirrored: a climbing text has its glyphs'
// tops to the left, so its body lies right of a top-aligned reference.
TEST(Text, EscapementTurnsWithTheHandednessOfTheMapping) {
  const TurnCase cases[] = {
      {"pixels", MM_TEXT, {1, 1}, {1, 1}, -20, 900, true},
      {"pixels", MM_TEXT, {1, 1}, {1, 1}, -20, -900, false},
      {"y up", MM_ANISOTROPIC, {1, 1}, {1, -1}, -20, -900, true},
      {"y up", MM_ANISOTROPIC, {1, 1}, {1, -1}, -20, 900, false},
      {"x left", MM_ANISOTROPIC, {1, 1}, {-1, 1}, -20, -900, true},
      {"both flipped", MM_ANISOTROPIC, {1, 1}, {-1, -1}, -20, 900, true},
      {"metric", MM_LOMETRIC, {}, {}, -53, -900, true},
      {"metric", MM_LOMETRIC, {}, {}, -53, 900, false},
  };
  for (const auto& c : cases) {
    Canvas canvas(120, 120);
    HFONT font = MapAndSelect(canvas, c);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 0, 0, "LLLL", 4);
    const RECT ink = InkBox(canvas);
    const std::string what = c.What();
    ASSERT_GE(ink.right, ink.left) << what << ": nothing drawn";
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left) / 2) << what << ": not turned a quarter";
    if (c.upward) {
      EXPECT_LE(ink.bottom, 61) << what;
      EXPECT_GE(ink.left, 59) << what;
    } else {
      EXPECT_GE(ink.top, 59) << what;
      EXPECT_LE(ink.right, 61) << what;
    }
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

// The current position follows the text the way it is drawn.
TEST(Text, UpdatedPositionFollowsTheTurnedText) {
  const TurnCase cases[] = {
      {"pixels", MM_TEXT, {1, 1}, {1, 1}, -20, 900, true},
      {"y up", MM_ANISOTROPIC, {1, 1}, {1, -1}, -20, -900, true},
      {"y up", MM_ANISOTROPIC, {1, 1}, {1, -1}, -20, 900, false},
  };
  for (const auto& c : cases) {
    Canvas canvas(120, 120);
    HFONT font = MapAndSelect(canvas, c);
    SetTextAlign(canvas.dc(), TA_UPDATECP);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    TextOut(canvas.dc(), 0, 0, "LLLL", 4);
    POINT at{};
    MoveToEx(canvas.dc(), 0, 0, &at);
    const int width = Extent(canvas.dc(), "LLLL").cx;
    const std::string what = c.What();
    EXPECT_NEAR(at.x, 0, 1) << what;
    const int deviceY = c.viewport.cy < 0 ? -at.y : at.y;  // on the screen, down is positive
    EXPECT_NEAR(deviceY, c.upward ? -width : width, 1) << what;
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST(Text, TabbedTextOutStopsAtTheTabPositions) {
  Canvas canvas(300, 30);
  HFONT font = Font("Arial", -12);
  SelectObject(canvas.dc(), font);
  const INT stops[] = {100};
  const LONG r = TabbedTextOut(canvas.dc(), 0, 0, "A\tB", 3, 1, stops, 0);
  EXPECT_EQ(LOWORD(r), 100 + Extent(canvas.dc(), "B").cx);
  const DWORD e = GetTabbedTextExtent(canvas.dc(), "A\tB", 3, 1, stops);
  EXPECT_EQ(LOWORD(e), LOWORD(r));
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

}  // namespace

// "MS Sans Serif" has no size below 8 points on the screen: the lists that
// ask for height -6 get the 11-pixel face, in window, screen and memory
// contexts alike; other faces keep the size asked for.
TEST(Text, MsSansSerifBelowEightPointsIsEightPointsOnScreenAndMemory) {
  struct Case {
    const char* face;
    int height;
    int expectedCharHeight;  // tmHeight - tmInternalLeading
  };
  const Case cases[] = {{"MS Sans Serif", -6, 11}, {"MS Sans Serif", -10, 11}, {"ms sans serif", -8, 11},
                        {"MS Sans Serif", -11, 11}, {"MS Sans Serif", -13, 13}, {"Arial", -6, 6}};
  Canvas canvas(4, 4);
  HDC screen = GetDC(nullptr);
  for (HDC dc : {canvas.dc(), screen}) {
    for (const auto& c : cases) {
      HFONT font = Font(c.face, c.height);
      HGDIOBJ old = SelectObject(dc, font);
      TEXTMETRIC tm{};
      GetTextMetrics(dc, &tm);
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.expectedCharHeight) << c.face << " " << c.height;
      SelectObject(dc, old);
      DeleteObject(font);
    }
  }
  // Measured text agrees with the metrics: -6 draws as wide as -11.
  HFONT small = Font("MS Sans Serif", -6), eight = Font("MS Sans Serif", -11);
  SelectObject(canvas.dc(), small);
  const SIZE a = Extent(canvas.dc(), "Verdi");
  SelectObject(canvas.dc(), eight);
  const SIZE b = Extent(canvas.dc(), "Verdi");
  EXPECT_EQ(a.cx, b.cx);
  EXPECT_EQ(a.cy, b.cy);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(small);
  DeleteObject(eight);
  ReleaseDC(nullptr, screen);
}

namespace gditest::texthugefont {

// A damaged file's font height: the font is made at the largest size
// made (2^15 pixels), in both signs of the height.
TEST(Text, AHugeFontHeightIsHeldToTheLargestSize) {
  Canvas canvas(4, 4);
  for (int height : {-2147483647, 2147483647}) {
    HFONT huge = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(canvas.dc(), huge);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm)) << height;
    EXPECT_GT(tm.tmHeight, 1 << 14) << height;
    EXPECT_LT(tm.tmHeight, 1 << 16) << height;
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32(canvas.dc(), "Q1", 2, &size)) << height;
    SelectObject(canvas.dc(), old);
    DeleteObject(huge);
  }
}

}  // namespace gditest::texthugefont
