// Drawing packed drawings: filters, layer masks, offsets, ghosts, cursors.
#include "PackedTestSupport.h"
#include "RenderTestSupport.h"

namespace packed_render_tests {

using namespace grafextest;
using namespace grafex;

namespace {

// A packed copy of the whole container; freed with the test.
class Packed {
 public:
  // This class packs the container itself, so a test passes the drawing and not a handle. Being
  // declared inside this namespace, it is found before a Packed that the using-directives would
  // bring in.
  explicit Packed(HMGU container) : handle_(SK_CreatePacked(container, '!')) {}
  // Packing can fail and leave a null handle, which is skipped here.
  ~Packed() {
    if (handle_) SK_DestroyPacked(handle_);
  }
  // Two copies would both free the same handle, so copying is ruled out.
  Packed(const Packed&) = delete;
  Packed& operator=(const Packed&) = delete;
  // The conversion lets the object stand in for the handle in calls; the handle is valid for as
  // long as this object lives.
  operator HPACKED() const { return handle_; }

 private:
  HPACKED handle_;
};

// A canvas carrying the container's mapping, as callers prepare it.
struct MappedCanvas {
  // The container is first mapped onto the canvas, and then that mapping is put into the canvas's
  // context. The drawing calls below can then use logical coordinates with y upwards, where y 80
  // is row 20 of the 100.
  MappedCanvas(HMGU d, int w = 200, int h = 100) : canvas(w, h) {
    MapOnto(d, canvas);
    SK_GetMap(d, 49, canvas.dc(), nullptr);
  }
  Canvas canvas;
  HDC dc() const { return canvas.dc(); }
};

// The first canvas sets the size, so both have to be equally large.
bool SamePixels(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// The default layer stays changed after the call. A test that goes on with a plain Line has to set
// it back itself.
WORD LineOnLayer(HMGU d, BYTE layer, LONG y) {
  SetDefaultByte(d, 10, layer);
  return Line(d, {10, y}, {190, y});
}

// Rows of the canvas with ink, for lines drawn at the logical heights.
bool InkAt(const Canvas& c, LONG y) { return c.InkedIn(RECT{0, c.height() - y, c.width(), c.height() - y + 1}) > 0; }

}  // namespace

TEST(DrawPacked, WithoutAContainerEverythingButTheTextsIsDrawn) {
  Drawing d;
  MappedCanvas probe(d);
  Line(d, {10, 80}, {190, 80});
  Text(d, {20, 40}, "Tekst");
  Packed p(d);
  ASSERT_NE(nullptr, static_cast<HPACKED>(p));

  MappedCanvas bare(d), full(d);
  ASSERT_EQ(1, SK_DrawPacked(nullptr, p, bare.dc(), 10, 1, 0, 0.0, nullptr));
  ASSERT_EQ(1, SK_DrawPacked(d, p, full.dc(), 10, 1, 0, 0.0, nullptr));
  // The text is anchored at y 40, which is row 60. The line at y 80 is in row 20 and can't put ink
  // in this area.
  const RECT textArea{15, 50, 120, 90};  // device rows below the line
  EXPECT_TRUE(InkAt(bare.canvas, 80));
  EXPECT_EQ(0, bare.canvas.InkedIn(textArea));
  EXPECT_GT(full.canvas.InkedIn(textArea), 0);
}

TEST(IsDrawingPacked, TextsCountOnlyWithAContainer) {
  Drawing d;
  Text(d, {20, 40}, "Bare tekst");
  Packed p(d);
  Canvas c(10, 10);
  EXPECT_EQ(0, SK_IsDrawingPacked(nullptr, p, c.dc(), 10, 1, 0, 0.0, nullptr));
  EXPECT_EQ(1, SK_IsDrawingPacked(d, p, c.dc(), 10, 1, 0, 0.0, nullptr));
  // The question is answered without drawing: the sampled pixel stays blank.
  EXPECT_FALSE(c.Inked(5, 5));
}

TEST(DrawPacked, PlainFiltersChooseByLayerClipAndSize) {
  Drawing d;
  LineOnLayer(d, 0, 80);
  LineOnLayer(d, 1, 50);
  // LineOnLayer left layer 1 as the default, and the short line belongs on layer 0.
  SetDefaultByte(d, 10, 0);
  Line(d, {10, 20}, {30, 20});  // short: 20 units wide
  Packed p(d);
  // From y 100 down to 70, which takes in the line at 80 but not those at 50 and 20.
  const RECT upper{0, 100, 200, 70};  // logical, y up
  struct Case {
    BYTE filter, layer;
    double limit;
    const RECT* clip;
    bool at80, at50, at20;
  };
  // '*' goes by layer, '$' by the rectangle, '&' by both, and '+' by size. For '&' with layer 1
  // nothing is left, since that layer's line at 50 lies outside the rectangle. With a limit of 50
  // the 20 unit line drops out and the two of 180 units stay.
  for (const Case& k : {Case{10, 0, 0, nullptr, true, true, true}, Case{'*', 1, 0, nullptr, false, true, false},
                        Case{'$', 0, 0, &upper, true, false, false}, Case{'&', 0, 0, &upper, true, false, false},
                        Case{'&', 1, 0, &upper, false, false, false}, Case{'+', 0, 50, nullptr, true, true, false}}) {
    MappedCanvas c(d);
    // The table holds pointers to const while the call takes a plain RECT pointer, hence the cast.
    ASSERT_EQ(1, SK_DrawPacked(nullptr, p, c.dc(), k.filter, 1, k.layer, k.limit, const_cast<RECT*>(k.clip)))
        << k.filter;
    EXPECT_EQ(k.at80, InkAt(c.canvas, 80)) << k.filter << " " << int(k.layer);
    EXPECT_EQ(k.at50, InkAt(c.canvas, 50)) << k.filter << " " << int(k.layer);
    EXPECT_EQ(k.at20, InkAt(c.canvas, 20)) << k.filter << " " << int(k.layer);
  }
  MappedCanvas c(d);
  // An unknown filter is an error and not an empty drawing, so the answer is 0 in both forms.
  EXPECT_EQ(0, SK_DrawPacked(nullptr, p, c.dc(), 'x', 1, 0, 0.0, nullptr));
  EXPECT_EQ(0, SK_DrawPackedEx(nullptr, p, c.dc(), 0, 1, 0xFFFFFFFF, 0.0, nullptr, nullptr, 0));
}

TEST(DrawPackedEx, ALayerMaskDrawsTheLayersWithTheirBitAndNeverThoseFrom32On) {
  Drawing d;
  LineOnLayer(d, 0, 80);
  LineOnLayer(d, 1, 50);
  LineOnLayer(d, 40, 20);
  Packed p(d);
  struct Case {
    DWORD mask;
    bool at80, at50, at20;
  };
  // Mask 2 has bit 1 set and so draws layer 1 alone. A 32-bit mask has no bit for layer 40, which
  // is why even the full mask leaves that line out. Mask 0 draws nothing and still counts as
  // success.
  for (const Case& k : {Case{2, false, true, false}, Case{0xFFFFFFFF, true, true, false}, Case{0, false, false, false}}) {
    MappedCanvas c(d);
    ASSERT_EQ(1, SK_DrawPackedEx(nullptr, p, c.dc(), '*', 1, k.mask, 0.0, nullptr, nullptr, 0));
    EXPECT_EQ(k.at80, InkAt(c.canvas, 80)) << k.mask;
    EXPECT_EQ(k.at50, InkAt(c.canvas, 50)) << k.mask;
    EXPECT_EQ(k.at20, InkAt(c.canvas, 20)) << k.mask;
  }
}

TEST(DrawPackedEx, AnOffsetMovesEveryPointButARoundRectanglesCornerSize) {
  Drawing source, moved;
  Shape(source, SK_ROUNDRECT, {{10, 90}, {60, 40}, {30, 30}});
  // These are the source's points moved by (60, -10): (10, 90) becomes (70, 80) and (60, 40)
  // becomes (120, 30). The third point is the corner size and stays (30, 30).
  Shape(moved, SK_ROUNDRECT, {{70, 80}, {120, 30}, {30, 30}});
  Packed a(source), b(moved);
  MappedCanvas offset(source), direct(source);
  SIZE by{60, -10};
  ASSERT_EQ(1, SK_DrawPackedEx(nullptr, a, offset.dc(), 10, 1, 0, 0.0, nullptr, &by, 0));
  ASSERT_EQ(1, SK_DrawPacked(nullptr, b, direct.dc(), 10, 1, 0, 0.0, nullptr));
  EXPECT_TRUE(SamePixels(offset.canvas, direct.canvas));
  // Two blank canvases would compare equal too, so this makes sure the shape was drawn. Its y
  // range of 80 to 30 lies in rows 20 to 70.
  EXPECT_GT(offset.canvas.InkedIn(RECT{70, 20, 121, 71}), 0);
}

TEST(DrawPackedEx, TheSizeLimitMeasuresInDevicePixels) {
  Drawing d;
  Line(d, {10, 80}, {40, 80});   // 30 units
  Line(d, {10, 50}, {190, 50});  // 180 units
  Packed p(d);
  MappedCanvas c(d);
  // The extents take effect only in a scalable mapping mode, so the mode is set first, and in the
  // isotropic mode the window extent goes before the viewport extent.
  SetMapMode(c.dc(), MM_ISOTROPIC);
  SetWindowExtEx(c.dc(), 200, 100, nullptr);
  SetViewportExtEx(c.dc(), 100, -50, nullptr);  // half size: 15 and 90 pixels
  SetViewportOrgEx(c.dc(), 0, 50, nullptr);
  // The limit is 20. The short line is 30 units but 15 pixels and drops out; the long one is 90
  // pixels and stays. Measured in logical units, both would pass.
  ASSERT_EQ(1, SK_DrawPackedEx(nullptr, p, c.dc(), 10, 1, 0, 20.0, nullptr, nullptr, 0));
  EXPECT_EQ(0, c.canvas.InkedIn(RECT{0, 5, 100, 15}));   // the short one, at device y 10
  EXPECT_GT(c.canvas.InkedIn(RECT{0, 20, 100, 30}), 0);  // the long one, at device y 25
}

TEST(DrawPackedGhost, CentredOnItsOwnCentreItDrawsInPlace) {
  Drawing d;
  Shape(d, SK_RECTANGLE, {{20, 80}, {80, 20}});
  Line(d, {100, 90}, {180, 10});
  Packed p(d);
  RECT bounds{};
  SK_GetPackedSize(p, &bounds, 0xFFFFFFFF);
  // The ghost is placed by its centre. Halving the bounds as integers here gives the point at
  // which the shift is zero.
  const SIZE centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  MappedCanvas ghost(d), plain(d), shifted(d);
  ASSERT_EQ(1, SK_DrawPackedGhost(d, p, ghost.dc(), 1, 0.0, centre, nullptr));
  ASSERT_EQ(1, SK_DrawPacked(d, p, plain.dc(), 10, 1, 0, 0.0, nullptr));
  EXPECT_TRUE(SamePixels(ghost.canvas, plain.canvas));
  // Ten units to the side must change the picture; otherwise the equality above would say nothing
  // about the placing.
  ASSERT_EQ(1, SK_DrawPackedGhost(d, p, shifted.dc(), 1, 0.0, SIZE{centre.cx + 10, centre.cy}, nullptr));
  EXPECT_FALSE(SamePixels(shifted.canvas, plain.canvas));
  // A ghost needs the container: without one the call fails, where plain drawing would go on
  // without the texts.
  EXPECT_EQ(0, SK_DrawPackedGhost(nullptr, p, ghost.dc(), 1, 0.0, centre, nullptr));
}

TEST(DrawPackedGhostEx, TheFilterTestsTheUnmovedRectangle) {
  Drawing d;
  LineOnLayer(d, 0, 80);
  LineOnLayer(d, 1, 50);
  Packed p(d);
  RECT bounds{};
  SK_GetPackedSize(p, &bounds, 0xFFFFFFFF);
  // Ten below the real centre, so what is drawn moves down by ten: the line at 80 would appear at
  // 70 and the one at 50 at 40.
  const SIZE centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2 - 10};
  MappedCanvas c(d);
  // Mask 2 lets layer 1 through. Ink is therefore expected at 40 alone, neither at the line's old
  // height nor where the other line would have gone.
  ASSERT_EQ(1, SK_DrawPackedGhostEx(d, p, c.dc(), '*', 1, 2, 0.0, centre, nullptr));
  EXPECT_TRUE(InkAt(c.canvas, 40));
  EXPECT_FALSE(InkAt(c.canvas, 70));
  EXPECT_FALSE(InkAt(c.canvas, 50));
}

// Drawing a packed drawing, with its styles or as a ghost, leaves the
// context's background colour and mode as they were.
TEST(DrawPacked, TheContextKeepsItsBackground) {
  Drawing d;
  // The gaps of a dashed line depend on the context's background colour and mode, so styled
  // outlines are where a change to them would show.
  SetDefaultByte(d, 16, 3);  // dash-dot outlines
  Shape(d, SK_RECTANGLE, {{20, 80}, {80, 20}});
  Shape(d, SK_ELLIPSE, {{100, 80}, {150, 30}});
  Shape(d, SK_POLYLINE, {{10, 10}, {60, 40}, {120, 5}});
  Packed p(d);
  RECT bounds{};
  SK_GetPackedSize(p, &bounds, 0xFFFFFFFF);
  const SIZE centre{(bounds.left + bounds.right) / 2 + 5, (bounds.top + bounds.bottom) / 2};
  // Both modes are tried, because drawing code that left one fixed mode behind would pass with
  // just the other one tested.
  for (const int mode : {TRANSPARENT, OPAQUE}) {
    MappedCanvas styled(d), ghost(d);
    for (HDC dc : {styled.dc(), ghost.dc()}) {
      SetBkMode(dc, mode);
      // An unusual colour, so that a reset to a common one such as white is noticed.
      SetBkColor(dc, RGB(1, 2, 3));
    }
    ASSERT_EQ(1, SK_DrawPacked(d, p, styled.dc(), 10, 1, 0, 0.0, nullptr));
    ASSERT_EQ(1, SK_DrawPackedGhostEx(d, p, ghost.dc(), '*', 0, 0xFFFF, 0.0, centre, nullptr));
    for (HDC dc : {styled.dc(), ghost.dc()}) {
      EXPECT_EQ(mode, GetBkMode(dc));
      EXPECT_EQ(RGB(1, 2, 3), GetBkColor(dc));
    }
    // The rectangle's upper edge at y 80 runs through row 20. Ink there shows that the context was
    // really drawn on and not merely left alone.
    EXPECT_TRUE(styled.canvas.Inked(50, 20));
  }
}

TEST(DrawPacked, OutlinesOnlyLeaveFilledShapesHollow) {
  Drawing d;
  SetDefaultByte(d, 17, 0);
  SetColourDefault(d, 11, 0, 0, 255);
  Shape(d, SK_RECTANGLE, {{20, 80}, {80, 20}});
  Packed p(d);
  MappedCanvas filled(d), outline(d);
  ASSERT_EQ(1, SK_DrawPacked(nullptr, p, filled.dc(), 10, 1, 0, 0.0, nullptr));
  // The two calls differ in the argument after the filter: 1 fills the shapes, 0 draws their
  // outlines alone. The middle (50, 50) is then blank while the edge in row 20 is still there.
  ASSERT_EQ(1, SK_DrawPacked(nullptr, p, outline.dc(), 10, 0, 0, 0.0, nullptr));
  EXPECT_EQ(RGB(0, 0, 255), filled.canvas.Pixel(50, 50));
  EXPECT_FALSE(outline.canvas.Inked(50, 50));
  EXPECT_TRUE(outline.canvas.Inked(50, 20));
}

TEST(DrawPackedCursor, TextsAsBoxesUnlessTextStyled) {
  Drawing d;
  Text(d, {20, 60}, "Markør");
  Packed p(d);
  RECT bounds{};
  SK_GetPackedSize(p, &bounds, 0xFFFFFFFF);
  const SIZE centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  MappedCanvas styled(d), boxed(d);
  ASSERT_EQ(1, SK_DrawPackedCursor(d, p, styled.dc(), 1, 0.0, centre, nullptr, 1));
  // The last argument is the one difference between the calls: 1 draws the text itself, 0 a box in
  // its place.
  ASSERT_EQ(1, SK_DrawPackedCursor(d, p, boxed.dc(), 1, 0.0, centre, nullptr, 0));
  EXPECT_GT(styled.canvas.InkedIn(RECT{0, 0, 200, 100}), 0);
  EXPECT_FALSE(SamePixels(styled.canvas, boxed.canvas));
  // The box's top edge runs along the anchor's row.
  EXPECT_GT(boxed.canvas.InkedIn(RECT{20, 40, 60, 41}), 30);
}

TEST(DrawPacked, AMultiObjectInsideAPackedDrawingFails) {
  Drawing d;
  Line(d, {10, 80}, {190, 80});
  Packed p(d);
  // Turn the packed object's type into a multi-object, as a foreign
  // clipboard could.
  auto* header = static_cast<BYTE*>(SK_GlobalLock(p));
  // The handle of the object table is in slot 1, at bytes 20 to 23 of the header, low byte first.
  // The top byte is widened to DWORD before the shift so that it can't run into the sign bit of an
  // int.
  const DWORD table = header[12 + 8] | header[13 + 8] << 8 | header[14 + 8] << 16 | DWORD(header[15 + 8]) << 24;
  auto* entries = static_cast<BYTE*>(SK_GlobalLock(HandleFromValue(table)));
  // The type is the first byte of an entry, so this changes the first and only packed object.
  entries[0] = SK_MOBJECT;
  MappedCanvas c(d);
  EXPECT_EQ(0, SK_DrawPacked(nullptr, p, c.dc(), 10, 1, 0, 0.0, nullptr));
  // The question whether anything would be drawn gives 0 here as well, the same answer as for
  // nothing to draw.
  EXPECT_EQ(0, SK_IsDrawingPacked(nullptr, p, c.dc(), 10, 1, 0, 0.0, nullptr));
  // A null packed drawing gives 0 too.
  EXPECT_EQ(0, SK_DrawPacked(nullptr, nullptr, c.dc(), 10, 1, 0, 0.0, nullptr));
}

}  // namespace packed_render_tests
