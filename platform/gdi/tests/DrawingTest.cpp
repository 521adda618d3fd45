// Mapping modes, pens, shapes, raster operations, clipping and bitmaps on
// memory pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include <cairo.h>

#include "DeviceContext.h"
#include "Paint.h"
#include "GdiTestSupport.h"
#include "gdi/DeviceContextHooks.h"
#include "gdi/GdiSupport.h"
#include "testsupport/TestEnv.h"

using gditest::Canvas;

namespace {

// A COLORREF holds red in its low byte, then green, then blue. White and black read the same in
// either byte order, while any other colour compared with raw surface words has to be reordered
// first, as Rgb does further down.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// One mapping set-up with a logical point and the device pixel it must land on. A zero cx in an
// extent means the extent is not set, so the mode's own units stay in force.
struct MappingCase {
  int mode;
  SIZE windowExt, viewportExt;
  POINT viewportOrg;
  POINT logical;
  POINT device;
};

TEST(Mapping, LogicalToDeviceFollowsEachMode) {
  // The fixed modes are worked out at 96 pixels to the inch. A unit of MM_LOMETRIC is a tenth of a
  // millimetre, so 254 units are one inch and 100 give 100 * 96 / 254 = 37.8, held as 38. Its y
  // axis points up, so -100 goes down to +38. The first anisotropic case is 10 * 200 / 100 + 10 =
  // 30 across and 20 * -50 / 100 + 200 = 190 down.
  const MappingCase cases[] = {
      {MM_TEXT, {0, 0}, {0, 0}, {0, 0}, {17, -3}, {17, -3}},
      {MM_LOMETRIC, {0, 0}, {0, 0}, {0, 0}, {254, -254}, {96, 96}},
      {MM_LOMETRIC, {0, 0}, {0, 0}, {0, 0}, {100, -100}, {38, 38}},
      {MM_HIMETRIC, {0, 0}, {0, 0}, {0, 0}, {2540, -2540}, {96, 96}},
      {MM_LOENGLISH, {0, 0}, {0, 0}, {0, 0}, {100, -100}, {96, 96}},
      {MM_HIENGLISH, {0, 0}, {0, 0}, {0, 0}, {1000, 500}, {96, -48}},
      {MM_TWIPS, {0, 0}, {0, 0}, {0, 0}, {1440, -1440}, {96, 96}},
      {MM_ANISOTROPIC, {100, 100}, {200, -50}, {10, 200}, {10, 20}, {30, 190}},
      // Halves round upward.
      {MM_ANISOTROPIC, {2, 2}, {1, 1}, {0, 0}, {1, 3}, {1, 2}},
      {MM_ANISOTROPIC, {2, 2}, {1, 1}, {0, 0}, {-1, -3}, {0, -1}},
      // The isotropic mode shrinks the axis with the larger unit.
      {MM_ISOTROPIC, {1000, 1000}, {500, -200}, {0, 0}, {1000, 1000}, {200, -200}},
      {MM_ISOTROPIC, {1000, -500}, {100, 100}, {50, 50}, {1000, -500}, {150, 100}},
  };
  for (const auto& c : cases) {
    // A new canvas for each case keeps the mode, extents and origin of one case out of the next.
    Canvas canvas(4, 4);
    SetMapMode(canvas.dc(), c.mode);
    // The mode has to come first, because the fixed modes ignore extents, and the window extent
    // goes before the viewport extent because the isotropic mode adjusts the viewport to the
    // window. In the last case x has 100 / 1000 = 0.1 pixel a unit and y has 0.2, so y is cut to
    // 0.1 and -500 units up from the origin at 50 end at 100.
    if (c.windowExt.cx) SetWindowExtEx(canvas.dc(), c.windowExt.cx, c.windowExt.cy, nullptr);
    if (c.viewportExt.cx) SetViewportExtEx(canvas.dc(), c.viewportExt.cx, c.viewportExt.cy, nullptr);
    SetViewportOrgEx(canvas.dc(), c.viewportOrg.x, c.viewportOrg.y, nullptr);
    POINT p = c.logical;
    ASSERT_TRUE(LPtoDP(canvas.dc(), &p, 1));
    EXPECT_EQ(p.x, c.device.x) << "mode " << c.mode << " x " << c.logical.x;
    EXPECT_EQ(p.y, c.device.y) << "mode " << c.mode << " y " << c.logical.y;
  }
}

TEST(Mapping, DeviceToLogicalInvertsWithRounding) {
  Canvas canvas(4, 4);
  SetMapMode(canvas.dc(), MM_ISOTROPIC);
  SetWindowExtEx(canvas.dc(), 1000, 1000, nullptr);
  SetViewportExtEx(canvas.dc(), 200, -200, nullptr);
  // One pixel is 1000 / 200 = 5 logical units and the y axis is flipped, so (1, 1) comes back as
  // (5, -5) and (3, -3) as (15, 15). DPtoLP overwrites the array in place.
  POINT p[2] = {{1, 1}, {3, -3}};
  ASSERT_TRUE(DPtoLP(canvas.dc(), p, 2));
  EXPECT_EQ(p[0].x, 5);
  EXPECT_EQ(p[0].y, -5);
  EXPECT_EQ(p[1].x, 15);
  EXPECT_EQ(p[1].y, 15);
}

TEST(Mapping, FixedModesIgnoreExtentsAndIsotropicStartsMetric) {
  Canvas canvas(4, 4);
  SIZE old{};
  // In MM_TEXT, the mode of a new context, the call reports success and yet leaves the extent at
  // 1.
  EXPECT_TRUE(SetWindowExtEx(canvas.dc(), 50, 50, &old));
  SIZE now{};
  GetWindowExtEx(canvas.dc(), &now);
  EXPECT_EQ(now.cx, 1);
  // The isotropic mode starts with the extents of MM_LOMETRIC, 254 units to 96 pixels with y
  // upward, until the caller sets others.
  SetMapMode(canvas.dc(), MM_ISOTROPIC);
  GetWindowExtEx(canvas.dc(), &now);
  EXPECT_EQ(now.cx, 254);
  GetViewportExtEx(canvas.dc(), &now);
  EXPECT_EQ(now.cy, -96);
  // A zero extent would mean a division by zero in the mapping, so it is refused. An unknown mode
  // is refused too, and SetMapMode reports that with 0 in place of the previous mode.
  EXPECT_FALSE(SetWindowExtEx(canvas.dc(), 0, 10, nullptr));
  EXPECT_EQ(SetMapMode(canvas.dc(), 99), 0);
}

// A pen style and the 60 pixels its line must leave, with '#' for a pixel of the pen and '.' for a
// gap.
struct PenCase {
  int style;
  const char* row;
};

TEST(Pens, CosmeticStylesDrawTheirDashPatterns) {
  // Read as runs of pixels, PS_DASH is 18 on and 6 off, PS_DOT 3 and 3, PS_DASHDOT 9, 6, 3, 6 and
  // PS_DASHDOTDOT 9, 3, 3, 3, 3, 3. The last two repeat after 24 pixels, so a row of 60 shows two
  // whole periods and the start of a third, which also checks that the phase carries over.
  const PenCase cases[] = {
      {PS_SOLID, "############################################################"},
      {PS_DASH, "##################......##################......############"},
      {PS_DOT, "###...###...###...###...###...###...###...###...###...###..."},
      {PS_DASHDOT, "#########......###......#########......###......#########..."},
      {PS_DASHDOTDOT, "#########...###...###...#########...###...###...#########..."},
      {PS_NULL, "............................................................"},
      {PS_INSIDEFRAME, "############################################################"},
  };
  for (const auto& c : cases) {
    Canvas canvas(64, 8);
    // In the transparent mode a gap leaves the canvas as it was. In the opaque mode the gaps are
    // painted in the background colour, which has its own test below.
    SetBkMode(canvas.dc(), TRANSPARENT);
    HPEN pen = CreatePen(c.style, 0, kBlack);
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), 0, 3, nullptr);
    LineTo(canvas.dc(), 60, 3);
    // A pen must not be deleted while a context still holds it, so the earlier one goes back
    // first. The other tests keep to the same order.
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
    // LineTo draws up to its end point but not the point itself: from 0 to 60 it sets the pixels 0
    // to 59, and 60 stays white.
    EXPECT_EQ(canvas.Row(3, 0, 60), c.row) << "style " << c.style;
    EXPECT_EQ(canvas.At(60, 3), kWhite) << "the end point is left out";
  }
}

// A line drawn on its own steps the same pixels, dashes and gaps as the
// flattened path of its two points: every direction, no length, dashes,
// and a segment that leaves the area kept.
TEST(Pens, ASegmentStepsThePixelsOfItsTwoPointPath) {
  using tv::gdi::PenDraw;
  // The pen is marked as not null, so that there are pixels to step. The dashed pen is a copy of
  // it and differs in its dashes alone.
  PenDraw solid;
  solid.null = false;
  PenDraw dashed = solid;
  // Lengths in pixels, on and off by turns: the PS_DASHDOT pattern of the test above.
  dashed.dashes = {9, 6, 3, 6};
  const RECT keep{0, 0, 200, 150};
  // The eight segments include one line in both directions, a vertical, a single point, one
  // leaving to negative x, one that crosses the whole area from far outside on either side, one
  // that starts on the area's last pixel (199, 149), and one that is steep, a single pixel across
  // for 100 down.
  const POINT ends[][2] = {{{10, 10}, {90, 40}},   {{90, 40}, {10, 10}},  {{5, 100}, {5, 3}},
                           {{50, 50}, {50, 50}},   {{0, 0}, {-30, 77}},   {{-5000, 20}, {6000, 90}},
                           {{199, 149}, {150, 0}}, {{30, 30}, {31, 130}}};
  // Two pens, two areas (no limit, then the 200 x 150 rectangle) and eight segments make 32
  // comparisons.
  for (const PenDraw& pen : {solid, dashed})
    for (const RECT* area : {static_cast<const RECT*>(nullptr), &keep})
      for (const auto& e : ends) {
        const POINT a = e[0], b = e[1];
        // ThinOutline takes its figure as a function that adds to a cairo path, so the two points
        // are wrapped in one. ThinSegment gets the same points directly, and the two results must
        // agree.
        const auto path = [a, b](cairo_t* cr) {
          cairo_move_to(cr, a.x, a.y);
          cairo_line_to(cr, b.x, b.y);
        };
        const auto expected = tv::gdi::ThinOutline(path, pen, area);
        const auto got = tv::gdi::ThinSegment(a, b, pen, area);
        // The sizes have to match before the loop, since it indexes both lists by the length of
        // one. A mismatch ends the test here.
        ASSERT_EQ(expected.size(), got.size()) << a.x << "," << a.y << " " << b.x << "," << b.y;
        for (std::size_t i = 0; i < got.size(); ++i) {
          EXPECT_EQ(expected[i].x, got[i].x);
          EXPECT_EQ(expected[i].y, got[i].y);
          // The on flag tells a dash from a gap, so comparing it checks the dash phase as well as
          // the positions.
          EXPECT_EQ(expected[i].on, got[i].on);
        }
      }
}

// A thin ellipse steps the same pixels whenever it is drawn at one place,
// whatever was drawn between (more ellipses than are ever kept); drawn twice
// in the exclusive-or mode it takes itself away.
TEST(Pens, AThinEllipseDrawsTheSamePixelsEachTime) {
  constexpr int kBoxes = 300;
  // Gives 300 different boxes. The corner repeats after 200 boxes, but by then the size has
  // changed. Box 25, for example, has its left at 5 - 3 = 2, its top at 1 - 2 = -1, its right at 2
  // + 6 + 25 = 33 and its bottom at -1 + 5 + 25 = 29. The small indices start left of and above
  // the canvas, so outlines cut by its edge are covered too.
  auto box = [](int i) {
    const int l = i % 20 - 3, t = i / 20 % 10 - 2;
    return RECT{l, t, l + 6 + i % 57, t + 5 + i % 41};
  };
  for (const int style : {PS_SOLID, PS_DOT}) {
    // Makes, selects and deletes a pen for each call, so nothing tied to one pen handle can carry
    // over. The null brush leaves just the outline.
    auto draw = [&](Canvas& canvas, int i) {
      HPEN pen = CreatePen(style, 0, kBlack);
      HGDIOBJ old = SelectObject(canvas.dc(), pen);
      SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
      const RECT r = box(i);
      Ellipse(canvas.dc(), r.left, r.top, r.right, r.bottom);
      SelectObject(canvas.dc(), old);
      DeleteObject(pen);
    };
    // The first pass draws all 300 boxes, each on its own canvas, and its pictures are the
    // reference for the second pass.
    std::vector<std::vector<COLORREF>> first;
    for (int i = 0; i < kBoxes; ++i) {
      Canvas canvas(80, 60);
      draw(canvas, i);
      first.push_back(canvas.Pixels());
    }
    // Every seventh box is drawn again after all the others. A repeat in copy mode must change
    // nothing, whether or not anything was kept from the first pass.
    for (int i = 0; i < kBoxes; i += 7) {
      Canvas again(80, 60);
      draw(again, i);
      draw(again, i);  // the second time from what the first kept
      Canvas twice(80, 60);
      draw(twice, i);
      EXPECT_EQ(twice.Pixels(), first[size_t(i)]) << "style " << style << " box " << i;
      // An exclusive-or drawn twice gives d ^ p ^ p = d, so the picture must be the one from
      // before. A single pixel stepped differently the second time would stay behind.
      SetROP2(again.dc(), R2_XORPEN);
      draw(again, i);
      draw(again, i);
      EXPECT_EQ(again.Pixels(), first[size_t(i)]) << "style " << style << " box " << i;
      // Without this check two empty pictures would compare equal and pass.
      EXPECT_GT(std::count(first[size_t(i)].begin(), first[size_t(i)].end(), kBlack), 2);
    }
  }
}

TEST(Pens, OpaqueBackgroundFillsTheGaps) {
  Canvas canvas(16, 4);
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), RGB(255, 0, 0));
  HPEN pen = CreatePen(PS_DOT, 0, kBlack);
  SelectObject(canvas.dc(), pen);
  MoveToEx(canvas.dc(), 0, 1, nullptr);
  LineTo(canvas.dc(), 12, 1);
  // Row is told that red is the background here, so each '.' is a gap that was painted red rather
  // than left white.
  EXPECT_EQ(canvas.Row(1, 0, 12, RGB(255, 0, 0)), "...###...###");
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(Pens, WideStyledPensAreSolidAndInsideFrameStaysInside) {
  Canvas canvas(40, 40);
  // Dash patterns belong to pens one pixel wide. At width 3 the PS_DASH pen draws an unbroken
  // line.
  HPEN dashed = CreatePen(PS_DASH, 3, kBlack);
  SelectObject(canvas.dc(), dashed);
  MoveToEx(canvas.dc(), 2, 5, nullptr);
  LineTo(canvas.dc(), 36, 5);
  // The row is read from 4 to 34, inside the line's ends at 2 and 36, so the shape of the caps
  // plays no part.
  EXPECT_EQ(canvas.Row(5, 4, 34), std::string(30, '#'));
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(dashed);

  canvas.Fill(kWhite);
  // A centred pen of 6 would reach 3 pixels over each side of the box. PS_INSIDEFRAME moves the
  // whole width inward, so columns 9 and 30 and row 30 stay white while the edge columns 10 and 29
  // are black.
  HPEN frame = CreatePen(PS_INSIDEFRAME, 6, kBlack);
  SelectObject(canvas.dc(), frame);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(canvas.dc(), 10, 10, 30, 30);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(canvas.At(9, i), kWhite);
    EXPECT_EQ(canvas.At(30, i), kWhite);
    EXPECT_EQ(canvas.At(i, 30), kWhite);
  }
  EXPECT_EQ(canvas.At(10, 20), kBlack);
  EXPECT_EQ(canvas.At(29, 20), kBlack);
  EXPECT_EQ(canvas.At(20, 20), kWhite);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(frame);
}

TEST(Pens, GeometricPenWithFlatCapsEndsAtItsPoints) {
  Canvas canvas(40, 20);
  LOGBRUSH lb{BS_SOLID, kBlack, 0};
  // A flat cap ends the line at its points, where a round or square cap would add half the width
  // at each end. The width of 5 is centred on row 10 and so covers rows 8 to 12.
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 5, &lb, 0, nullptr);
  ASSERT_NE(pen, nullptr);
  SelectObject(canvas.dc(), pen);
  MoveToEx(canvas.dc(), 10, 10, nullptr);
  LineTo(canvas.dc(), 30, 10);
  EXPECT_EQ(canvas.At(9, 10), kWhite);
  EXPECT_EQ(canvas.At(10, 10), kBlack);
  EXPECT_EQ(canvas.At(20, 8), kBlack);
  EXPECT_EQ(canvas.At(20, 12), kBlack);
  EXPECT_EQ(canvas.At(20, 14), kWhite);
  EXPECT_EQ(canvas.At(31, 10), kWhite);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  // A cosmetic pen made by ExtCreatePen has to have width 1, so a width of 3 gives no pen.
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 3, &lb, 0, nullptr), nullptr);
}

TEST(Shapes, RectangleCoversLeftTopButNotRightBottom) {
  Canvas canvas(20, 20);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  // The right and bottom edges lie outside the figure: from 2 to 8 the pixels 2 to 7 are set, six
  // in all.
  Rectangle(canvas.dc(), 2, 2, 8, 8);
  EXPECT_EQ(canvas.Row(4, 0, 10), "..######..");
  // With the null pen the figure is one pixel smaller.
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  Rectangle(canvas.dc(), 12, 2, 18, 8);
  EXPECT_EQ(canvas.Row(4, 10, 20), "..#####...");
}

TEST(Shapes, MappingScalesShapesButCosmeticPensStayOnePixel) {
  Canvas canvas(100, 100);
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), 10, 10, nullptr);
  SetViewportExtEx(canvas.dc(), 100, 100, nullptr);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(canvas.dc(), 1, 1, 9, 9);  // device 10 .. 90
  // Back to one unit a pixel, so that the reads below name device pixels. The outline sits at 10
  // and at 89, because the right edge 90 is left out, and it is one pixel thick although a logical
  // unit is ten.
  SetMapMode(canvas.dc(), MM_TEXT);
  EXPECT_EQ(canvas.Row(50, 8, 13), "..#..");
  EXPECT_EQ(canvas.Row(50, 87, 92), "..#..");
}

TEST(Shapes, EllipseChordAndPieStayInTheirBox) {
  Canvas canvas(60, 60);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  // The box 10 to 50 holds the pixels 10 to 49. The sides touch it at mid-height, while its corner
  // (11, 11) lies outside the curve.
  Ellipse(canvas.dc(), 10, 10, 50, 50);
  EXPECT_EQ(canvas.At(30, 30), kBlack);
  EXPECT_EQ(canvas.At(10, 30), kBlack);
  EXPECT_EQ(canvas.At(49, 30), kBlack);
  EXPECT_EQ(canvas.At(50, 30), kWhite);
  EXPECT_EQ(canvas.At(11, 11), kWhite);
  canvas.Fill(kWhite);
  // The right half, counter-clockwise from the bottom to the top.
  Pie(canvas.dc(), 10, 10, 50, 50, 30, 60, 30, 0);
  EXPECT_EQ(canvas.At(40, 30), kBlack);
  EXPECT_EQ(canvas.At(20, 30), kWhite);
}

TEST(RasterOps, XorFeedbackDrawnTwiceLeavesThePictureUnchanged) {
  Canvas canvas(80, 60);
  // A hatched ellipse gives the feedback both painted and blank pixels to cross, so the undoing is
  // tested on more than one colour.
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(30, 120, 200));
  SelectObject(canvas.dc(), hatch);
  Ellipse(canvas.dc(), 5, 5, 70, 50);
  const auto before = canvas.Pixels();
  // Draws an outline, a line and an inverted ellipse, then puts back the operation, pen and brush
  // it found, so that a second call starts from the same state. R2_NOT is an exclusive-or with all
  // ones, so the order in which the figures overlap does not matter, and each cancels itself in
  // the second call.
  auto feedback = [&] {
    const int old = SetROP2(canvas.dc(), R2_XORPEN);
    HPEN pen = CreatePen(PS_DOT, 0, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(canvas.dc(), pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 3, 4, 60, 40);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 79, 59);
    SetROP2(canvas.dc(), R2_NOT);
    Ellipse(canvas.dc(), 20, 10, 75, 55);
    SelectObject(canvas.dc(), oldBrush);
    SelectObject(canvas.dc(), oldPen);
    DeleteObject(pen);
    SetROP2(canvas.dc(), old);
  };
  feedback();
  // The first pass has to show something, or the equality after the second would prove nothing.
  EXPECT_NE(canvas.Pixels(), before);
  feedback();
  EXPECT_EQ(canvas.Pixels(), before);
  DeleteObject(hatch);
}

TEST(RasterOps, EveryBinaryOperationCombinesPenAndDestination) {
  const COLORREF pen = RGB(0xF0, 0x0F, 0x55), dest = RGB(0xCC, 0xAA, 0x0F);
  // The sixteen codes run from 1 to 16 without a gap, and each one less 1 is a four-entry truth
  // table.
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    Canvas canvas(4, 4, dest);
    SetROP2(canvas.dc(), rop);
    HPEN p = CreatePen(PS_SOLID, 0, pen);
    SelectObject(canvas.dc(), p);
    SetPixel(canvas.dc(), 0, 0, dest);
    // The line covers the pixels 0 to 2 of row 1, so (1, 1) is inside it.
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 3, 1);
    // The truth table of each code: bit (2·pen + dest) of code − 1.
    DWORD expected = 0;
    // For R2_XORPEN, code 7, the table is 6, binary 0110: entries 1 and 2 are set, which means
    // exactly one of pen and destination. R2_COPYPEN, code 13, gives 1100, the two entries with
    // the pen's bit set.
    for (int bit = 0; bit < 24; ++bit) {
      const int pb = (pen >> bit) & 1, db = (dest >> bit) & 1;
      expected |= DWORD(((rop - 1) >> (pb * 2 + db)) & 1) << bit;
    }
    EXPECT_EQ(canvas.At(1, 1), expected) << "rop " << rop;
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(p);
  }
}

// A raster code and the colour it must give from one pattern, source and destination pixel.
struct BlitCase {
  DWORD rop;
  COLORREF (*expected)(COLORREF p, COLORREF s, COLORREF d);
};

TEST(RasterOps, BlitCodesOnKnownPixels) {
  const COLORREF P = RGB(0x0F, 0xF0, 0x33), S = RGB(0x55, 0x55, 0xF0), D = RGB(0x33, 0xCC, 0xAA);
  // Bits 16 to 23 of a code are its truth table, with entry 4 * pattern + 2 * source +
  // destination. The code 0x00A000C9 holds 0xA0, entries 5 and 7, so pattern and destination are
  // both set. The code 0x000F0001 holds entries 0 to 3, the inverse of the pattern. The
  // complements are masked with 0xFFFFFF because the top byte of a colour read back is zero.
  const BlitCase cases[] = {
      {SRCCOPY, [](COLORREF, COLORREF s, COLORREF) { return s; }},
      {SRCAND, [](COLORREF, COLORREF s, COLORREF d) { return s & d; }},
      {SRCINVERT, [](COLORREF, COLORREF s, COLORREF d) { return s ^ d; }},
      {SRCPAINT, [](COLORREF, COLORREF s, COLORREF d) { return s | d; }},
      {SRCERASE, [](COLORREF, COLORREF s, COLORREF d) { return s & (~d & 0xFFFFFF); }},
      {NOTSRCCOPY, [](COLORREF, COLORREF s, COLORREF) { return ~s & 0xFFFFFF; }},
      {MERGECOPY, [](COLORREF p, COLORREF s, COLORREF) { return p & s; }},
      {PATCOPY, [](COLORREF p, COLORREF, COLORREF) { return p; }},
      {PATINVERT, [](COLORREF p, COLORREF, COLORREF d) { return p ^ d; }},
      {PATPAINT, [](COLORREF p, COLORREF s, COLORREF d) { return (p | (~s & 0xFFFFFF) | d); }},
      {DSTINVERT, [](COLORREF, COLORREF, COLORREF d) { return ~d & 0xFFFFFF; }},
      {BLACKNESS, [](COLORREF, COLORREF, COLORREF) { return COLORREF(0); }},
      {WHITENESS, [](COLORREF, COLORREF, COLORREF) { return COLORREF(0xFFFFFF); }},
      {0x00A000C9, [](COLORREF p, COLORREF, COLORREF d) { return p & d; }},
      {0x000F0001, [](COLORREF p, COLORREF, COLORREF) { return ~p & 0xFFFFFF; }},
  };
  Canvas source(4, 4, S);
  for (const auto& c : cases) {
    // The destination is new for each code, since the copy changes it. The source is only read, so
    // one serves all.
    Canvas dest(4, 4, D);
    HBRUSH brush = CreateSolidBrush(P);
    SelectObject(dest.dc(), brush);
    // The block covers the pixels 1 and 2 each way, so (3, 3) shows whether the copy stays within
    // it.
    ASSERT_TRUE(BitBlt(dest.dc(), 1, 1, 2, 2, source.dc(), 0, 0, c.rop));
    EXPECT_EQ(dest.At(1, 1), c.expected(P, S, D)) << std::hex << c.rop;
    EXPECT_EQ(dest.At(3, 3), D) << "outside the block";
    SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
}

// The operations an icon is drawn with, between a monochrome and a colour
// bitmap either way, pixel for pixel and stretched: a monochrome source's
// 0 is the destination's text colour and its 1 the background colour; a
// colour source's pixel of the source's background colour is 1 on a
// monochrome destination, any other 0.
TEST(RasterOps, SourceAndDestinationCodesBetweenMonochromeAndColour) {
  const COLORREF text = RGB(0x12, 0x34, 0x56), back = RGB(0xF0, 0xE0, 0x0F), sourceBack = RGB(9, 9, 9);
  auto monoPixel = [](int x, int y) { return ((x * 3 + y) % 5) < 2; };
  // The other pixels have blue 200, so none can equal the source's background colour by chance.
  auto colourPixel = [&](int x, int y) { return (x + y) % 3 == 0 ? sourceBack : RGB(x * 30, y * 40, 200); };
  auto destPixel = [](int x, int y) { return RGB(200 - x * 9, 17 + y * 30, (x * y * 7) & 0xFF); };
  for (const bool monoSource : {true, false}) {
    HDC source = CreateCompatibleDC(nullptr), dest = CreateCompatibleDC(nullptr);
    // A bitmap compatible with a fresh memory context would be monochrome, so the colour one is
    // made from a canvas. That canvas is a temporary and lasts until the end of the statement,
    // which is as long as the call needs it.
    HBITMAP sourceBits = monoSource ? CreateBitmap(6, 4, 1, 1, nullptr) : CreateCompatibleBitmap(Canvas(1, 1).dc(), 6, 4);
    HBITMAP destBits = monoSource ? CreateCompatibleBitmap(Canvas(1, 1).dc(), 12, 8) : CreateBitmap(12, 8, 1, 1, nullptr);
    SelectObject(source, sourceBits);
    SelectObject(dest, destBits);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x)
        SetPixel(source, x, y, monoSource ? (monoPixel(x, y) ? kWhite : kBlack) : colourPixel(x, y));
    SetBkColor(source, sourceBack);
    // The text and background colours that replace 0 and 1 come from the destination context. The
    // other direction compares with the background colour of the source context.
    SetTextColor(dest, text);
    SetBkColor(dest, back);
    for (const DWORD rop : {SRCAND, SRCINVERT, SRCPAINT}) {
      // At scale 1 the copy covers 6 x 4 of the 12 x 8 pixels and the rest must keep their colour.
      // At scale 2 it covers them all.
      for (const int scale : {1, 2}) {
        // The destination is painted again before each copy, because these operations combine with
        // what is there.
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 12; ++x) SetPixel(dest, x, y, monoSource ? destPixel(x, y) : ((x + y) % 2 ? kWhite : kBlack));
        ASSERT_TRUE(StretchBlt(dest, 0, 0, 6 * scale, 4 * scale, source, 0, 0, 6, 4, rop));
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 12; ++x) {
            const COLORREF before = monoSource ? destPixel(x, y) : ((x + y) % 2 ? kWhite : kBlack);
            COLORREF expected = before;
            if (x < 6 * scale && y < 4 * scale) {
              // Each source pixel becomes a block of scale x scale, so at scale 2 the destination
              // column 5 takes the source column 2.
              const int sx = x / scale, sy = y / scale;
              // The conversion comes first and the operation works on its result. On a monochrome
              // destination white is all ones and black all zeros, so the bitwise operations below
              // hold there as well.
              const COLORREF s = monoSource ? (monoPixel(sx, sy) ? back : text)
                                            : (colourPixel(sx, sy) == sourceBack ? kWhite : kBlack);
              expected = rop == SRCAND ? (s & before) : rop == SRCINVERT ? (s ^ before) : (s | before);
            }
            ASSERT_EQ(GetPixel(dest, x, y), expected)
                << (monoSource ? "mono onto colour" : "colour onto mono") << " rop " << std::hex << rop << std::dec
                << " scale " << scale << " at " << x << "," << y;
          }
      }
    }
    // The bitmaps are still selected, so the contexts go first and the bitmaps after them.
    DeleteDC(source);
    DeleteDC(dest);
    DeleteObject(sourceBits);
    DeleteObject(destBits);
  }
}

// A copy of an extent far beyond both surfaces copies what lands on the
// destination, as a smaller one would, without reading a source of that
// size (a million pixels square is four terabytes).
TEST(RasterOps, AHugeBlitCopiesWhatFitsTheDestination) {
  const COLORREF S = RGB(0x55, 0x55, 0xF0), D = RGB(0x33, 0xCC, 0xAA);
  Canvas source(4, 4, S);
  Canvas dest(4, 4, D);
  // One black pixel marks a place in the source, so that a shifted copy can be told from a right
  // one.
  SetPixel(source.dc(), 1, 1, kBlack);
  // With the block at (1, 1), the destination pixel (x, y) comes from the source pixel (x - 1, y -
  // 1): the mark at (1, 1) lands on (2, 2), and (3, 3) takes the plain (2, 2).
  ASSERT_TRUE(BitBlt(dest.dc(), 1, 1, 1 << 20, 1 << 20, source.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dest.At(0, 0), D) << "outside the block";
  EXPECT_EQ(dest.At(1, 1), S);
  EXPECT_EQ(dest.At(2, 2), kBlack) << "the source's pixel (1, 1)";
  EXPECT_EQ(dest.At(3, 3), S);
  // Starting left of and above the destination: the source's pixel (1, 1)
  // comes to (0, 0).
  ASSERT_TRUE(BitBlt(dest.dc(), -1, -1, 1 << 20, 1 << 20, source.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dest.At(0, 0), kBlack);
  EXPECT_EQ(dest.At(1, 1), S);
}

// A copy from another bitmap takes its pixels where they lie; past the
// source's edges it copies white, and a copy within one bitmap reads the
// pixels as they were before it.
TEST(RasterOps, ACopyReadsItsSourceAsItWasAndWhitePastItsEdges) {
  const COLORREF S = RGB(0x55, 0x55, 0xF0), D = RGB(0x33, 0xCC, 0xAA), P = RGB(1, 2, 3);
  Canvas source(3, 2, S);
  SetPixel(source.dc(), 2, 1, P);
  Canvas dest(6, 4, D);
  // The mark at (2, 1) moves by (1, 1) to (3, 2). Column 4 is past the three columns copied and
  // keeps its colour.
  ASSERT_TRUE(BitBlt(dest.dc(), 1, 1, 3, 2, source.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dest.At(0, 0), D);
  EXPECT_EQ(dest.At(1, 1), S);
  EXPECT_EQ(dest.At(3, 2), P);
  EXPECT_EQ(dest.At(4, 1), D);
  // Reading starts at source column 1, so destination column 2 would need column 3 of a source
  // three wide, and row 2 would need row 2 of a source two high. Both become white, while column 4
  // is outside the block and is left alone.
  ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 4, 3, source.dc(), 1, 0, SRCCOPY));
  EXPECT_EQ(dest.At(0, 0), S);
  EXPECT_EQ(dest.At(1, 1), P);
  EXPECT_EQ(dest.At(2, 0), kWhite) << "right of the source";
  EXPECT_EQ(dest.At(0, 2), kWhite) << "below the source";
  EXPECT_EQ(dest.At(4, 0), D);
  // Row 3 lies below both copies above and still holds D. The mark (1, 2, 3) combined with it
  // gives (1, 0, 2).
  ASSERT_TRUE(BitBlt(dest.dc(), 0, 3, 3, 1, source.dc(), 0, 1, SRCAND));
  EXPECT_EQ(dest.At(2, 3), RGB(0x33 & 1, 0xCC & 2, 0xAA & 3)) << "combined with the destination";
  Canvas one(4, 1, S);
  SetPixel(one.dc(), 0, 0, kBlack);
  // Source and destination overlap by one pixel. The black pixel must move one place and no
  // further: a copy that read its own output from left to right would give "####".
  ASSERT_TRUE(BitBlt(one.dc(), 1, 0, 3, 1, one.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(one.Row(0, 0, 4), "##..");
}

// DIB sections of a colour table (1, 4 and 8 bits, odd widths), of 24 and
// of 32 bits read into their pictures pixel for pixel; an index past the
// table is black.
TEST(Bitmaps, DibSectionsOfEachDepthReadPixelForPixel) {
  // BITMAPINFO has room for a single table entry, so this lays out the same header with two and is
  // cast for the call.
  struct Info {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  };
  // An RGBQUAD is stored blue, green, red, the reverse of RGB's arguments, so c0 and k0 are one
  // colour, and so are c1 and k1.
  const RGBQUAD c0{0x30, 0x20, 0x10, 0}, c1{0x03, 0x02, 0xF1, 0};
  const COLORREF k0 = RGB(0x10, 0x20, 0x30), k1 = RGB(0xF1, 0x02, 0x03);
  struct Case {
    WORD bpp;
    std::vector<BYTE> row;  // one row, padded to four bytes
    std::vector<COLORREF> pixels;
  };
  // In the 1-bit row 0xA0 starts with the bits 101, giving k1, k0, k1. The 4-bit row holds the
  // indices 1, 0 and 2, one for each half byte, and 2 is past the table of two. The 24-bit row has
  // nine bytes of pixels and three of padding. The 0x77 in the 32-bit row is the unused fourth
  // byte and must not affect the colour.
  const Case cases[] = {
      {1, {0xA0, 0, 0, 0}, {k1, k0, k1}},
      {4, {0x10, 0x20, 0, 0}, {k1, k0, kBlack}},
      {8, {1, 0, 5, 0}, {k1, k0, kBlack}},
      {24, {0x30, 0x20, 0x10, 0x03, 0x02, 0xF1, 0xFF, 0xFF, 0xFF, 0, 0, 0}, {k0, k1, kWhite}},
      {32, {0x30, 0x20, 0x10, 0x77, 0x03, 0x02, 0xF1, 0, 0, 0, 0, 0}, {k0, k1, kBlack}},
  };
  for (const Case& c : cases) {
    Info info{};
    // The table length is given for the indexed depths alone. The picture is one row high, so the
    // order of rows does not come into it.
    info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, 1, 1, c.bpp, BI_RGB, 0, 0, 0, c.bpp <= 8 ? 2u : 0u, 0};
    info.colors[0] = c0, info.colors[1] = c1;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr) << c.bpp;
    // The bits belong to the bitmap and stay valid until it is deleted. Written straight into
    // memory, they must be seen by the context that selects the bitmap afterwards.
    std::copy(c.row.begin(), c.row.end(), static_cast<BYTE*>(bits));
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, dib);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dc, x, 0), c.pixels[size_t(x)]) << c.bpp << " bits, pixel " << x;
    DeleteDC(dc);
    DeleteObject(dib);
  }
}

TEST(Bitmaps, MonochromeAndColourConvertByTextAndBackgroundColours) {
  const BYTE bits[] = {0xF0, 0x00};  // one row: four white, four black (1 = white)
  HBITMAP mono = CreateBitmap(8, 1, 1, 1, bits);
  HDC monoDC = CreateCompatibleDC(nullptr);
  SelectObject(monoDC, mono);
  Canvas colour(8, 2);
  SetTextColor(colour.dc(), RGB(200, 0, 0));
  SetBkColor(colour.dc(), RGB(0, 0, 200));
  // A 1 in the monochrome source takes the destination's background colour and a 0 its text
  // colour, so the left half is blue and the right half red.
  BitBlt(colour.dc(), 0, 0, 8, 1, monoDC, 0, 0, SRCCOPY);
  EXPECT_EQ(colour.At(0, 0), RGB(0, 0, 200));
  EXPECT_EQ(colour.At(7, 0), RGB(200, 0, 0));

  // Back: the source's background colour becomes white, the rest black.
  SetPixel(colour.dc(), 2, 1, RGB(10, 20, 30));
  SetBkColor(colour.dc(), RGB(10, 20, 30));
  // Row 1 holds the marked pixel at column 2 and is white elsewhere. Column 3 comes out black
  // although it is white in the source, since what counts is equality with the background colour,
  // not brightness.
  BitBlt(monoDC, 0, 0, 8, 1, colour.dc(), 0, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(monoDC, 2, 0), kWhite);
  EXPECT_EQ(GetPixel(monoDC, 3, 0), kBlack);
  DeleteDC(monoDC);
  DeleteObject(mono);
}

TEST(Bitmaps, CompatibleBitmapOfAFreshMemoryContextIsMonochrome) {
  HDC dc = CreateCompatibleDC(nullptr);
  // A fresh memory context holds a one-bit bitmap of one pixel, and a compatible bitmap takes its
  // format from the bitmap selected.
  HBITMAP b = CreateCompatibleBitmap(dc, 10, 10);
  BITMAP bm{};
  ASSERT_EQ(GetObject(b, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteObject(b);
  DeleteDC(dc);
}

TEST(Bitmaps, DibSectionBitsFollowTheDrawing) {
  BITMAPINFO info{};
  // A positive height makes the rows run bottom-up. Four pixels of three bytes make 12, already a
  // multiple of four, so the rows have no padding.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  auto* bytes = static_cast<BYTE*>(bits);
  bytes[0] = 0x30, bytes[1] = 0x20, bytes[2] = 0x10;  // bottom-left pixel, BGR
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, dib);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x10, 0x20, 0x30));
  SetPixel(dc, 3, 0, RGB(1, 2, 3));  // top row is the second row of the bits
  const BYTE* top = bytes + 12;  // rows are 12 bytes
  // Pixel 3 of the top row starts at byte 3 * 3 = 9 with its blue, and its red follows at byte 11.
  EXPECT_EQ(top[9], 3);
  EXPECT_EQ(top[11], 1);
  DeleteDC(dc);
  DeleteObject(dib);
}

TEST(Bitmaps, GetDIBitsAndSetDIBitsRoundTrip) {
  Canvas canvas(3, 2);
  SetPixel(canvas.dc(), 0, 0, RGB(1, 2, 3));
  SetPixel(canvas.dc(), 2, 1, RGB(4, 5, 6));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 3;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  // At 32 bits a row is 3 * 4 = 12 bytes and needs no padding.
  std::vector<BYTE> bits(3 * 2 * 4);
  // This is the canvas's own bitmap, borrowed for the call, so the test does not delete it.
  HBITMAP b = static_cast<HBITMAP>(GetCurrentObject(canvas.dc(), OBJ_BITMAP));
  ASSERT_EQ(GetDIBits(canvas.dc(), b, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
  // Bottom-up: the first row is the picture's last.
  EXPECT_EQ(bits[8], 6);
  EXPECT_EQ(bits[10], 4);
  EXPECT_EQ(bits[12 + 0], 3);
  Canvas copy(3, 2);
  HBITMAP c = static_cast<HBITMAP>(GetCurrentObject(copy.dc(), OBJ_BITMAP));
  EXPECT_EQ(SetDIBits(copy.dc(), c, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
  // The second canvas starts out white, so equal pictures mean that both marks and the row order
  // survived the way out and back.
  EXPECT_EQ(copy.Pixels(), canvas.Pixels());
}

TEST(Bitmaps, StretchBltScalesAndMirrors) {
  Canvas source(2, 1);
  SetPixel(source.dc(), 0, 0, kBlack);
  Canvas dest(8, 2);
  StretchBlt(dest.dc(), 0, 0, 4, 2, source.dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dest.Row(1, 0, 4), "##..");
  // A negative width runs to the left from 7, over the columns 3 to 6, and mirrors the picture:
  // the black left half of the source ends up on the right.
  StretchBlt(dest.dc(), 7, 0, -4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dest.Row(0, 3, 7), "..##");
}

TEST(Clipping, ClipRectanglesLimitDrawingAndGetClipBoxReportsThem) {
  Canvas canvas(40, 40);
  IntersectClipRect(canvas.dc(), 10, 10, 30, 30);
  ExcludeClipRect(canvas.dc(), 15, 15, 20, 20);
  RECT box{};
  // The hole makes the region complex, but the box is the bound of what is left and still runs
  // from 10 to 30.
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 30);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  PatBlt(canvas.dc(), 0, 0, 40, 40, PATCOPY);
  // Reading obeys the clip just as drawing does, so the clip must be taken off before the pixels
  // outside it can be checked.
  EXPECT_EQ(canvas.At(9, 12), CLR_INVALID) << "pixels outside the clip are not read";
  SelectClipRgn(canvas.dc(), nullptr);
  EXPECT_EQ(canvas.At(9, 12), kWhite);
  EXPECT_EQ(canvas.At(10, 12), kBlack);
  EXPECT_EQ(canvas.At(16, 16), kWhite);
  EXPECT_EQ(canvas.At(30, 12), kWhite);
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 40);
}

TEST(Clipping, SavedStateComesBack) {
  Canvas canvas(10, 10);
  const int level = SaveDC(canvas.dc());
  SetMapMode(canvas.dc(), MM_LOMETRIC);
  SetTextColor(canvas.dc(), RGB(1, 2, 3));
  // In tenths of a millimetre this is less than half a pixel each way, so a box 10 wide afterwards
  // can only come from the restored clip.
  IntersectClipRect(canvas.dc(), 0, 0, 1, -1);
  ASSERT_TRUE(RestoreDC(canvas.dc(), level));
  EXPECT_EQ(GetMapMode(canvas.dc()), MM_TEXT);
  EXPECT_EQ(GetTextColor(canvas.dc()), kBlack);
  RECT box{};
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  // Restoring a level uses it up, so a second restore finds nothing saved.
  EXPECT_FALSE(RestoreDC(canvas.dc(), 1));
}

TEST(Regions, CombineAndTestPoints) {
  // CombineRgn needs an existing region to write into, so c starts empty and is overwritten by
  // both calls.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateEllipticRgn(5, 5, 25, 25), c = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(c, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(c, 2, 2));
  EXPECT_TRUE(PtInRegion(c, 15, 15));
  // The ellipse has its centre near (15, 15) and a radius of 10. The point (24, 5) is in a corner
  // of its box but outside the curve, while (9, 9) lies in both figures, so the difference below
  // loses it.
  EXPECT_FALSE(PtInRegion(c, 24, 5));
  EXPECT_EQ(CombineRgn(c, a, b, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(c, 9, 9));
  RECT box{};
  EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  for (HRGN r : {a, b, c}) DeleteObject(r);
}

TEST(Regions, SidesWiderThanAnIntAreHeldToTheWidest) {
  // The side is 4,000,000,000 long, more than an int can hold. Held to 2,147,483,647 from the same
  // left edge, it would still reach 147,483,647, so both points below are inside.
  HRGN wide = CreateRectRgn(-2000000000, 0, 2000000000, 10);
  EXPECT_TRUE(PtInRegion(wide, -1999999999, 5));
  EXPECT_TRUE(PtInRegion(wide, 0, 5));
  DeleteObject(wide);
}

TEST(Arithmetic, WideSumsAreHeldToTheRangeOfInt) {
  // The sums are formed in 64 bits, so they exceed the range of int without overflowing
  // themselves. The last two cases lie far outside it, to show that the result sticks to the limit
  // and does not wrap.
  const std::pair<std::int64_t, int> cases[] = {{5, 5},
                                                 {-5, -5},
                                                 {std::int64_t{INT32_MAX} + 1, INT32_MAX},
                                                 {std::int64_t{INT32_MIN} - 1, INT32_MIN},
                                                 {std::int64_t{INT32_MAX} - INT32_MIN, INT32_MAX},
                                                 {INT64_MIN, INT32_MIN}};
  for (const auto& [wide, held] : cases) EXPECT_EQ(held, tv::gdi::HeldToInt(wide)) << wide;
}

TEST(Objects, SelectHandsBackThePreviousAndStockObjectsSurviveDeletion) {
  Canvas canvas(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
  HGDIOBJ previous = SelectObject(canvas.dc(), pen);
  // A new context already holds stock objects, so the first pen selected hands back the black one.
  EXPECT_EQ(previous, GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), pen);
  EXPECT_EQ(SelectObject(canvas.dc(), previous), pen);
  EXPECT_TRUE(DeleteObject(pen));
  // The handle is dead after the first deletion, so the second one reports failure. Deleting a
  // stock object reports success but leaves it usable, as the next two checks show.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), DWORD(OBJ_BRUSH));
  LOGPEN lp{};
  EXPECT_EQ(GetObject(GetStockObject(WHITE_PEN), sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnColor, kWhite);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), TECHNOLOGY), DT_RASDISPLAY);
}

TEST(Pictures, PngOfAContextReadsBack) {
  Canvas canvas(12, 7);
  SetPixel(canvas.dc(), 3, 4, RGB(10, 200, 30));
  const std::string path = tvtest::Folder("png") + "/picture.png";
  ASSERT_TRUE(tv::SaveDCPng(canvas.dc(), path));
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 12);
  EXPECT_EQ(cairo_image_surface_get_height(png), 7);
  // The stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
  // pixels.
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                                      4 * cairo_image_surface_get_stride(png));
  // Cairo keeps a pixel as 0xRRGGBB in the low 24 bits, so (10, 200, 30) reads as 0x0AC81E. The
  // top byte is masked off because it holds alpha or nothing of use.
  EXPECT_EQ(row[3] & 0xFFFFFF, 0x0AC81Eu);
  cairo_surface_destroy(png);
}

}  // namespace

namespace {

TEST(SurfaceContexts, AWindowPartDrawsOffsetAndClippedToItsVisibleArea) {
  // A new image surface is zeroed, so a pixel that was not drawn on reads as black.
  cairo_surface_t* backing = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 50, 40);
  const RECT visible{0, 0, 20, 10};
  HDC dc = tv::CreateSurfaceDC(backing, POINT{10, 5}, &visible);
  ASSERT_NE(dc, nullptr);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  // The fill reaches past the visible area on all four sides, so just the clip can hold it in.
  PatBlt(dc, -100, -100, 300, 300, PATCOPY);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The clip box is in the part's own coordinates, 20 x 10 from its corner, without the offset
  // (10, 5).
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 10);
  // Cairo has to finish pending drawing before its memory is read directly.
  cairo_surface_flush(backing);
  const auto* data = cairo_image_surface_get_data(backing);
  const int stride = cairo_image_surface_get_stride(backing);
  auto at = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF; };
  // The visible area covers the surface columns 10 to 29 and rows 5 to 14. The first two checks
  // are its opposite corners and the other three lie just outside.
  EXPECT_EQ(at(10, 5), 0xFFFFFFu);
  EXPECT_EQ(at(29, 14), 0xFFFFFFu);
  EXPECT_EQ(at(30, 14), 0u);
  EXPECT_EQ(at(9, 5), 0u);
  EXPECT_EQ(at(10, 15), 0u);
  POINT origin{};
  EXPECT_EQ(tv::GetDCSurface(dc, &origin), backing);
  EXPECT_EQ(origin.x, 10);
  // Destroying the context leaves the surface to its creator, who releases it next.
  EXPECT_TRUE(tv::DestroySurfaceDC(dc));
  cairo_surface_destroy(backing);
}

}  // namespace

namespace {

// FillRect, FrameRect and DrawEdge give the pixels of their brush selected
// and pattern copies, and leave the context's own brush selected.
TEST(Fills, FillsAndEdgesGiveTheBrushesPixelsAndKeepTheSelection) {
  Canvas filled(60, 40), reference(60, 40);
  HBRUSH own = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  SelectObject(filled.dc(), own);
  HBRUSH red = CreateSolidBrush(RGB(200, 10, 10));
  const RECT r{5, 4, 50, 30};
  FillRect(filled.dc(), &r, red);
  // A system colour index plus one may stand in for a brush handle. This fill covers the red one
  // completely, so the reference draws the highlight colour alone.
  FillRect(filled.dc(), &r, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
  RECT edge{10, 8, 40, 25};
  // BF_ADJUST shrinks the rectangle by the two rings of the edge, from (10, 8, 40, 25) to (12, 10,
  // 38, 23), which is also where the middle is filled.
  DrawEdge(filled.dc(), &edge, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST);
  for (const RECT& frame : {RECT{2, 31, 58, 38}, RECT{2, 39, 20, 40}}) FrameRect(filled.dc(), &frame, red);
  EXPECT_EQ(GetCurrentObject(filled.dc(), OBJ_BRUSH), own);
  HGDIOBJ old = SelectObject(reference.dc(), GetSysColorBrush(COLOR_HIGHLIGHT));
  PatBlt(reference.dc(), 5, 4, 45, 26, PATCOPY);
  SelectObject(reference.dc(), red);
  for (const RECT& f : {RECT{2, 31, 58, 38}, RECT{2, 39, 20, 40}}) {
    const int w = f.right - f.left, h = f.bottom - f.top;
    // The frame is built from a top, a bottom and two sides that stop short of the corners. The
    // second frame is one pixel high, so its top and bottom strips are the same row.
    PatBlt(reference.dc(), f.left, f.top, w, 1, PATCOPY);
    PatBlt(reference.dc(), f.left, f.bottom - 1, w, 1, PATCOPY);
    PatBlt(reference.dc(), f.left, f.top + 1, 1, h - 2, PATCOPY);
    PatBlt(reference.dc(), f.right - 1, f.top + 1, 1, h - 2, PATCOPY);
  }
  // The order matters because the lines share corners: pixel (10, 24) is shadow from the left line
  // and then highlight from the bottom one. The outer ring comes first, then the inner ring, then
  // the face.
  const std::pair<COLORREF, RECT> lines[] = {
      {GetSysColor(COLOR_BTNSHADOW), {10, 8, 40, 9}},  {GetSysColor(COLOR_BTNSHADOW), {10, 8, 11, 25}},
      {GetSysColor(COLOR_BTNHIGHLIGHT), {10, 24, 40, 25}}, {GetSysColor(COLOR_BTNHIGHLIGHT), {39, 8, 40, 25}},
      {GetSysColor(COLOR_3DDKSHADOW), {11, 9, 39, 10}},  {GetSysColor(COLOR_3DDKSHADOW), {11, 9, 12, 24}},
      {GetSysColor(COLOR_3DLIGHT), {11, 23, 39, 24}},   {GetSysColor(COLOR_3DLIGHT), {38, 9, 39, 24}},
      {GetSysColor(COLOR_BTNFACE), {12, 10, 38, 23}}};
  for (const auto& [colour, line] : lines) {
    HBRUSH b = CreateSolidBrush(colour);
    SelectObject(reference.dc(), b);
    PatBlt(reference.dc(), line.left, line.top, line.right - line.left, line.bottom - line.top, PATCOPY);
    // The brush that was in the context at the start goes back, so that b is free to be deleted.
    SelectObject(reference.dc(), old);
    DeleteObject(b);
  }
  EXPECT_EQ(filled.Pixels(), reference.Pixels());
  EXPECT_EQ(edge.left, 12);
  EXPECT_EQ(edge.bottom, 23);
  SelectObject(filled.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(own);
  DeleteObject(red);
}

// FillRects gives the pixels of FillRect called for each rectangle in turn:
// overlapping rectangles of several brushes (a colour index among them, and
// one that is no brush), under a clip of two parts, on a memory context and
// on a window's backing image over a fill still pending there.
TEST(Fills, FillRectsGivesThePixelsOfFillRectForEach) {
  HBRUSH red = CreateSolidBrush(RGB(200, 10, 10));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 90, 0));
  // The rectangles overlap, so the order of drawing shows in the result: the third covers much of
  // the first, and the later small ones lie on top of it.
  const tv::BrushRect rects[] = {
      {{3, 2, 40, 20}, red},
      {{10, 5, 12, 6}, hatch},
      {{20, 1, 55, 35}, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
      {{0, 30, 60, 32}, reinterpret_cast<HBRUSH>(12345)},
      {{25, 10, 26, 30}, red},
      {{30, 12, 34, 13}, hatch},
  };
  // Draws the list in one call or one by one under the same clip, so that the two pictures can
  // differ only through FillRects itself.
  auto draw = [&](HDC dc, bool together) {
    gditest::ClipToTwoRects(dc, RECT{2, 0, 30, 25}, RECT{32, 8, 58, 40});
    if (together) tv::FillRects(dc, rects);
    else
      for (const tv::BrushRect& r : rects) FillRect(dc, &r.rect, r.brush);
  };
  auto pixels = [](HDC dc) {
    std::vector<COLORREF> out;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) out.push_back(GetPixel(dc, x, y));
    return out;
  };
  Canvas one(60, 40), each(60, 40);
  draw(one.dc(), true);
  draw(each.dc(), false);
  EXPECT_EQ(one.Pixels(), each.Pixels());
  std::vector<COLORREF> windows[2];
  for (int i = 0; i < 2; ++i) {
    cairo_surface_t* backing = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 60, 40);
    HDC dc = tv::CreateSurfaceDC(backing, POINT{0, 0}, nullptr);
    ASSERT_NE(dc, nullptr);
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    // This fill comes directly before the rectangles, with nothing read in between, so the first
    // rectangles meet it as it was left.
    PatBlt(dc, 0, 0, 60, 40, PATCOPY);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    draw(dc, i == 0);
    // GetPixel reads only inside the clip, so the whole window can be read once it is gone.
    SelectClipRgn(dc, nullptr);
    windows[i] = pixels(dc);
    EXPECT_TRUE(tv::DestroySurfaceDC(dc));
    cairo_surface_destroy(backing);
  }
  EXPECT_EQ(windows[0], windows[1]);
  // Some red must be visible, or two pictures without any of the fills would compare equal.
  EXPECT_NE(std::count(windows[0].begin(), windows[0].end(), RGB(200, 10, 10)), 0);
  DeleteObject(red);
  DeleteObject(hatch);
}

}  // namespace

namespace gditest::drawingbrushorigin {

// A brush origin near the ends of the coordinate range: the hatch keeps its
// phase (2^31 is a whole number of 8-pixel periods), in the raster path
// (XOR) and in the cairo path (copy) alike.
TEST(RasterOps, AFarBrushOriginKeepsTheHatchPhase) {
  for (int rop : {R2_COPYPEN, R2_XORPEN}) {
    std::vector<COLORREF> pictures[2];
    // Both origins have the same remainders by 8. INT_MIN + 10 leaves 2, as 10 does, and INT_MAX -
    // 2 is 2^31 - 3, which leaves 5, so the pictures must be identical.
    const POINT origins[2] = {{2, 5}, {INT_MIN + 10, INT_MAX - 2}};
    for (int i = 0; i < 2; ++i) {
      Canvas canvas(40, 30);
      HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(30, 120, 200));
      HGDIOBJ old = SelectObject(canvas.dc(), hatch);
      SetBrushOrgEx(canvas.dc(), origins[i].x, origins[i].y, nullptr);
      SetROP2(canvas.dc(), rop);
      const POINT points[] = {{2, 2}, {37, 4}, {30, 27}, {3, 25}};
      Polygon(canvas.dc(), points, 4);
      pictures[i] = canvas.Pixels();
      SelectObject(canvas.dc(), old);
      DeleteObject(hatch);
    }
    EXPECT_EQ(pictures[0], pictures[1]) << rop;
  }
}

}  // namespace gditest::drawingbrushorigin

namespace gditest::drawingfills {

// A picture's pixels in the 24 bits the surface keeps.
std::vector<std::uint32_t> Rgb(const Canvas& canvas) {
  std::vector<std::uint32_t> out;
  // Moves red from the low byte of a COLORREF to the high one, which is the order the painter's
  // colours and the raw surface words use.
  for (COLORREF c : canvas.Pixels()) out.push_back(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
  return out;
}

// A brush of each kind the fills below check, and the background mode it
// is drawn in.
struct BrushCase {
  const char* name;
  // Owned by whoever called BrushCases. The test deletes it once its canvases have let go of it.
  HBRUSH brush;
  int bkMode;
};

// A one-bit pattern of width x 3 with black and white spots, wider than an
// 8 x 8 pattern, for a brush whose tile is wider than the shapes' spans.
HBITMAP WidePattern(int width, int whiteEvery) {
  HBITMAP wide = CreateBitmap(width, 3, 1, 1, nullptr);
  Canvas paint(width, 3);
  HGDIOBJ old = SelectObject(paint.dc(), wide);
  // Each column gets one spot, on row x % 3, so the spots form diagonals. With whiteEvery 5 the
  // columns 0, 5, 10 and so on are white and the rest black.
  for (int x = 0; x < width; ++x) SetPixel(paint.dc(), x, x % 3, x % whiteEvery ? kBlack : kWhite);
  // The bitmap must leave the context before it is handed out, since a selected bitmap cannot be
  // used freely elsewhere. The caller deletes it.
  SelectObject(paint.dc(), old);
  return wide;
}

// Solid and hatched brushes (transparent and opaque, the opaque one with
// the given hatch), then the pattern brushes of the bitmaps given.
std::vector<BrushCase> BrushCases(int opaqueHatch, std::initializer_list<std::pair<const char*, HBITMAP>> patterns) {
  std::vector<BrushCase> cases = {{"solid", CreateSolidBrush(RGB(200, 40, 10)), TRANSPARENT},
                                  {"hatch", CreateHatchBrush(HS_DIAGCROSS, RGB(0, 90, 200)), TRANSPARENT},
                                  {"opaque hatch", CreateHatchBrush(opaqueHatch, RGB(0, 90, 200)), OPAQUE}};
  for (const auto& [name, bitmap] : patterns) cases.push_back({name, CreatePatternBrush(bitmap), TRANSPARENT});
  return cases;
}

// A 60 x 40 picture that is not one colour, so that an operation shows,
// with the background and brush origin both fills below draw with.
void PrepareCanvas(HDC dc, const BrushCase& c) {
  // The factors keep each channel within a byte: 59 * 4 = 236, 39 * 6 = 234 and 6 * 30 = 180.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) SetPixel(dc, x, y, RGB(x * 4, y * 6, (x + y) % 7 * 30));
  SetBkMode(dc, c.bkMode);
  SetBkColor(dc, RGB(250, 250, 0));
  SetBrushOrgEx(dc, 3, -5, nullptr);
}

// The shape both fills below cover: a polygon with a notch, under a clip of
// two rectangles.
void FillShape(HDC dc) {
  ClipToTwoRects(dc, RECT{0, 0, 30, 40}, RECT{34, 6, 60, 33});
  // Without an outline the figure consists of brush pixels alone.
  SelectObject(dc, GetStockObject(NULL_PEN));
  const POINT points[] = {{3, 2}, {55, 5}, {30, 20}, {57, 36}, {2, 37}};
  Polygon(dc, points, 5);
  SelectClipRgn(dc, nullptr);  // GetPixel reads only inside the clip
}

// Every pixel a filled shape covers gets the colour the brush gives that
// pixel, combined with the picture by the raster operation; the others keep
// theirs. Solid, hatched (transparent and opaque), 8 x 8 and wide patterns,
// with a brush origin away from the corner.
TEST(Shapes, AFillGivesEachCoveredPixelItsBrushColour) {
  // The same shape in black on white records which pixels it covers, so the test needs no polygon
  // rule of its own.
  Canvas plain(60, 40);
  SelectObject(plain.dc(), GetStockObject(BLACK_BRUSH));
  FillShape(plain.dc());
  const auto covered = Rgb(plain);
  // An almost empty mask would leave hardly a brush pixel to check below.
  ASSERT_GT(std::count(covered.begin(), covered.end(), 0u), 600);

  const WORD stripes[8] = {0x0F, 0xF0, 0x0F, 0xF0, 0x33, 0xCC, 0x33, 0xCC};
  HBITMAP small = CreateBitmap(8, 8, 1, 1, stripes);
  HBITMAP wide = WidePattern(80, 5);  // wider than the shape
  for (const BrushCase& c : BrushCases(HS_CROSS, {{"pattern", small}, {"wide pattern", wide}})) {
    for (int rop : {R2_COPYPEN, R2_XORPEN, R2_NOTXORPEN}) {
      Canvas canvas(60, 40);
      PrepareCanvas(canvas.dc(), c);
      const auto before = Rgb(canvas);
      SetROP2(canvas.dc(), rop);
      SelectObject(canvas.dc(), c.brush);
      FillShape(canvas.dc());
      const auto after = Rgb(canvas);

      // The painter is asked for the brush colour of each pixel, which ties the fast fill to the
      // single-pixel rule. The context still holds the operation, background and brush origin that
      // the fill used.
      auto dc = tv::gdi::FindDC(canvas.dc());
      auto brush = tv::gdi::Find<tv::gdi::BrushObject>(c.brush);
      ASSERT_TRUE(dc && brush);
      tv::gdi::Painter painter(*dc);
      int wrong = 0;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
          const size_t i = size_t(y) * 60 + x;
          // The expectation is the earlier pixel unless the shape covers it and the brush has a
          // colour there. The gaps of a transparent hatch have none, so the picture shows through
          // them.
          std::uint32_t expected = before[i];
          if (covered[i] == 0)
            if (auto colour = painter.BrushPixel(*brush, x, y)) expected = tv::gdi::Rop2(rop, *colour, before[i]);
          wrong += after[i] != expected;
        }
      }
      EXPECT_EQ(wrong, 0) << c.name << " rop " << rop;
      // The brush serves three operations and is deleted after them, so each canvas must give it
      // up before it goes.
      SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    }
    DeleteObject(c.brush);
  }
  DeleteObject(small);
  DeleteObject(wide);
}

// Thin and wide outlines under a clip of one rectangle and of two, on a
// window part whose origin is not the surface's: the pixels inside the clip
// are those of the unclipped drawing, the others stay as they were.
TEST(Pens, OutlinesKeepToTheirClip) {
  struct Case {
    int width;
    int style;
  };
  for (const Case pen : {Case{0, PS_SOLID}, Case{0, PS_DOT}, Case{3, PS_SOLID}}) {
    std::vector<std::uint32_t> pictures[3];
    // Picture 0 is drawn without a clip and is the reference for the other two. The third region
    // becomes two separate rectangles through the union below.
    HRGN clips[3] = {nullptr, CreateRectRgn(5, 4, 40, 26), CreateRectRgn(0, 0, 25, 12)};
    HRGN second = CreateRectRgn(28, 15, 50, 30);
    CombineRgn(clips[2], clips[2], second, RGN_OR);
    DeleteObject(second);
    for (int i = 0; i < 3; ++i) {
      cairo_surface_t* backing = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 70, 50);
      const RECT visible{0, 0, 50, 32};
      HDC dc = tv::CreateSurfaceDC(backing, POINT{7, 9}, &visible);
      ASSERT_NE(dc, nullptr);
      SelectObject(dc, GetStockObject(WHITE_BRUSH));
      // The white ground is laid before the clip is set. Otherwise the pixels outside the clip
      // would stay at the surface's zero.
      PatBlt(dc, 0, 0, 50, 32, PATCOPY);
      if (clips[i]) SelectClipRgn(dc, clips[i]);
      HPEN hpen = CreatePen(pen.style, pen.width, RGB(10, 20, 30));
      HGDIOBJ old = SelectObject(dc, hpen);
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      SetROP2(dc, R2_XORPEN);
      // Both figures run over the visible area's edges, so the clip meets outlines that start
      // outside it.
      Ellipse(dc, -6, 2, 44, 29);
      MoveToEx(dc, -3, 30, nullptr);
      LineTo(dc, 52, -2);
      SelectObject(dc, old);
      DeleteObject(hpen);
      tv::DestroySurfaceDC(dc);
      cairo_surface_flush(backing);
      const auto* data = cairo_image_surface_get_data(backing);
      const int stride = cairo_image_surface_get_stride(backing);
      // The surface is read with the window's offset (7, 9), so index (x, y) in a picture is the
      // window's own pixel and can be tested against the region directly.
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 50; ++x)
          pictures[i].push_back(reinterpret_cast<const std::uint32_t*>(data + (y + 9) * stride)[x + 7] & 0xFFFFFF);
      cairo_surface_destroy(backing);
    }
    // Exclusive-or turns white into 0xFFFFFF ^ 0x0A141E where the pen drew, and enough such pixels
    // must exist for the comparison to mean something.
    ASSERT_GT(std::count(pictures[0].begin(), pictures[0].end(), 0xFFFFFFu ^ 0x0A141Eu), 60) << pen.width;
    for (int i = 1; i < 3; ++i) {
      int wrong = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 50; ++x) {
          const std::uint32_t p = pictures[i][size_t(y) * 50 + x];
          // Outside the region the pixel has to be the white laid at the start, and inside it the
          // pixel of the unclipped picture.
          wrong += p != (PtInRegion(clips[i], x, y) ? pictures[0][size_t(y) * 50 + x] : 0xFFFFFFu);
        }
      EXPECT_EQ(wrong, 0) << "width " << pen.width << " style " << pen.style << " clip " << i;
      DeleteObject(clips[i]);
    }
  }
}

// A block transfer under a clip of several rectangles, one with a hole:
// each pixel inside the clip is combined once with the brush colour that
// pixel gets (transparent hatch gaps left alone) and with the source pixel
// the stretch samples, the others keep theirs; a transfer onto a window
// part keeps to the surface.
TEST(Transfers, EachPixelInsideTheClipIsCombinedOnce) {
  HBITMAP wide = WidePattern(13, 4);  // wider than some clip spans
  const std::vector<BrushCase> cases = BrushCases(HS_BDIAGONAL, {{"wide pattern", wide}});
  HRGN clip = CreateRectRgn(2, 3, 40, 20);
  // The rectangle with its left at 10 is cut out as the hole and the other one is added as a
  // separate strip.
  for (const RECT r : {RECT{10, 8, 30, 14}, RECT{45, 5, 49, 30}}) {
    HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    CombineRgn(clip, clip, part, r.left == 10 ? RGN_DIFF : RGN_OR);
    DeleteObject(part);
  }
  Canvas source(17, 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 17; ++x) SetPixel(source.dc(), x, y, RGB(x * 15, y * 20, 90));
  const auto sourcePixels = Rgb(source);
  for (const BrushCase& c : cases) {
    for (const DWORD rop : {PATCOPY, PATINVERT, DWORD(0x00A000C9) /* pattern and dest */, SRCINVERT, SRCCOPY, SRCAND,
                            SRCPAINT, DWORD(0x00E20746) /* DSPDxax: source where the pattern is */}) {
      Canvas canvas(60, 40);
      PrepareCanvas(canvas.dc(), c);
      const auto before = Rgb(canvas);
      SelectObject(canvas.dc(), c.brush);
      SelectClipRgn(canvas.dc(), clip);
      // The destination mirrored in x and larger than the source, running
      // past the picture's right edge.
      const bool withSource = (((rop >> 2) ^ rop) & 0x330000) != 0;
      if (withSource) StretchBlt(canvas.dc(), 64, 1, -62, 36, source.dc(), 0, 0, 17, 11, rop);
      else PatBlt(canvas.dc(), 1, 1, 62, 36, rop);
      SelectClipRgn(canvas.dc(), nullptr);
      const auto after = Rgb(canvas);

      auto dc = tv::gdi::FindDC(canvas.dc());
      auto brush = tv::gdi::Find<tv::gdi::BrushObject>(c.brush);
      ASSERT_TRUE(dc && brush);
      tv::gdi::Painter painter(*dc);
      int wrong = 0, changed = 0;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
          const size_t i = size_t(y) * 60 + x;
          std::uint32_t expected = before[i];
          // The mirrored copy starts at column 2 (64 - 62) and the pattern fill at column 1. Both
          // cover the rows 1 to 36 and run past the picture's right edge.
          const bool inside = PtInRegion(clip, x, y) && x >= (withSource ? 2 : 1) && y >= 1 && y < 37;
          if (inside) {
            std::uint32_t s = 0;
            if (withSource) {
              // Destination column x is column 63 - x of the unmirrored copy.
              const int sx = int((62 - 1 - (x - 2) + 0.5) * 17 / 62), sy = int((y - 1 + 0.5) * 11 / 36);
              // The stretch samples at pixel centres. Column 2 gives 61.5 * 17 / 62 = 16.86 and so
              // source column 16, and row 36 gives 35.5 * 11 / 36 = 10.85 and so row 10, which are
              // the last ones there are.
              s = sourcePixels[size_t(std::min(sy, 10)) * 17 + std::min(sx, 16)];
            }
            // The same comparison for the pattern's bit. A code that does not use the pattern
            // applies to every pixel inside, even where a transparent hatch has a gap, while one
            // that uses it skips the gaps.
            const bool usesPattern = (((rop >> 4) ^ rop) & 0x0F0000) != 0;
            if (!usesPattern) expected = tv::gdi::Rop3(rop, 0, s, before[i]);
            else if (auto colour = painter.BrushPixel(*brush, x, y)) expected = tv::gdi::Rop3(rop, *colour, s, before[i]);
          }
          wrong += after[i] != expected;
          changed += after[i] != before[i];
        }
      }
      EXPECT_EQ(wrong, 0) << c.name << " rop " << std::hex << rop;
      // The operation must change a fair number of pixels, or a transfer that did nothing could
      // pass.
      EXPECT_GT(changed, 40) << c.name << " rop " << std::hex << rop;
      SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    }
    DeleteObject(c.brush);
  }
  DeleteObject(clip);
  DeleteObject(wide);
}

// A brush of a colour picture fills with the picture's pixel of each
// place in its tile, the tile's corner at the brush origin: rectangles
// smaller and larger than the tile, at odd places, past the picture's
// edges, with and without a clip of several rectangles. The rows a tile's
// height below the first are copied whole, so each row is checked.
TEST(Transfers, APatternFillGivesEachPixelThePicturesPixelOfItsPlace) {
  // Neither side is a multiple of 8, and no two places of the tile share a colour, since red grows
  // with x and green with y. A wrong phase therefore shows at once.
  constexpr int kTileWidth = 23, kTileHeight = 17;
  Canvas tile(kTileWidth, kTileHeight);
  for (int y = 0; y < kTileHeight; ++y)
    for (int x = 0; x < kTileWidth; ++x) SetPixel(tile.dc(), x, y, RGB(x * 11, y * 15, (x * y) % 251));
  const auto tilePixels = Rgb(tile);
  HBITMAP picture = CreateCompatibleBitmap(tile.dc(), kTileWidth, kTileHeight);
  HDC copy = CreateCompatibleDC(tile.dc());
  HGDIOBJ oldPicture = SelectObject(copy, picture);
  BitBlt(copy, 0, 0, kTileWidth, kTileHeight, tile.dc(), 0, 0, SRCCOPY);
  // The picture has to leave the context before a brush is made from it.
  SelectObject(copy, oldPicture);
  DeleteDC(copy);
  HBRUSH brush = CreatePatternBrush(picture);
  HRGN clip = CreateRectRgn(2, 3, 40, 38);
  HRGN hole = CreateRectRgn(10, 8, 31, 26);
  CombineRgn(clip, clip, hole, RGN_DIFF);
  DeleteObject(hole);
  // In C++ the remainder takes the sign of the dividend, so -3 % 23 is -3. Adding the period once
  // more gives 20, the column of the tile that lies left of the origin.
  auto mod = [](int a, int b) { return (a % b + b) % b; };
  // The origins are at the corner, slightly off it, and nearly a whole tile away in each
  // direction, so the first tile starts at different phases.
  for (const POINT origin : {POINT{0, 0}, POINT{3, -5}, POINT{-22, 16}}) {
    // Among them are a single pixel, the whole picture, and a rectangle that goes past the picture
    // on all sides and spans several tiles.
    for (const RECT r : {RECT{0, 0, 60, 40}, RECT{5, 3, 6, 4}, RECT{7, 2, 50, 12}, RECT{1, 1, 59, 39},
                         RECT{-10, -7, 70, 50}, RECT{33, 9, 36, 40}}) {
      for (const bool clipped : {false, true}) {
        Canvas canvas(60, 40);
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 60; ++x) SetPixel(canvas.dc(), x, y, RGB(x * 4, y * 6, (x + y) % 7 * 30));
        const auto before = Rgb(canvas);
        SetBrushOrgEx(canvas.dc(), origin.x, origin.y, nullptr);
        if (clipped) SelectClipRgn(canvas.dc(), clip);
        FillRect(canvas.dc(), &r, brush);
        SelectClipRgn(canvas.dc(), nullptr);
        const auto after = Rgb(canvas);
        int wrong = 0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 60; ++x) {
            const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom &&
                                (!clipped || PtInRegion(clip, x, y));
            // With the origin at (3, -5) the pixel (0, 0) takes the tile's column 20 and row 5.
            // Outside the rectangle or the clip the earlier pixel has to remain.
            const std::uint32_t expected =
                inside ? tilePixels[size_t(mod(y - origin.y, kTileHeight)) * kTileWidth + mod(x - origin.x, kTileWidth)]
                       : before[size_t(y) * 60 + x];
            wrong += after[size_t(y) * 60 + x] != expected;
          }
        EXPECT_EQ(wrong, 0) << "origin " << origin.x << "," << origin.y << " rect " << r.left << "," << r.top << ","
                            << r.right << "," << r.bottom << (clipped ? " clipped" : "");
      }
    }
  }
  DeleteObject(clip);
  DeleteObject(brush);
  DeleteObject(picture);
}

}  // namespace gditest::drawingfills
