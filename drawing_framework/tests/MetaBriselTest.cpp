// The metafile converter over metafiles recorded through our GDI and over
// records written as bytes: objects, styles, texts, mapping, the packed copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlandorTestSupport.h"
#include "fuzz/SeedMetaFile.h"
#include "grafex/Grafex.h"
#include "plandor/MetaBrisel.h"
#include "testsupport/TestEnv.h"

namespace plandortest::metabrisel {

using metaseed::EmfBytes;

using Object = DrawnObject;

// Both coordinates have to match exactly, with no tolerance for rounding.
bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// The objects of a metafile written as bytes.
std::vector<Object> Convert(const EmfBytes& bytes) {
  // The objects are copied out while the converter and its drawing are still alive, so the
  // returned vector outlives both. The metafile is deleted here because the converter does not
  // take it over; by then its records have already been turned into objects.
  HENHMETAFILE metafile = bytes.Make();
  EXPECT_NE(nullptr, metafile);
  CMetaBrisel converter(metafile);
  std::vector<Object> objects = ObjectsOf(converter.GetMGU());
  DeleteEnhMetaFile(metafile);
  return objects;
}

// The picture is replayed into one drawing and its objects are then addressed by their place in
// the expected list: 0 the rectangle, 2 the round rectangle, 6 the first polygon, 8 and 9 the
// poly-polygon's figures, 10 and 11 the poly-polyline's, 12 the line, 13 and 14 the texts. Adding
// a drawing record to the seed picture shifts these places, and the indices below have to move
// with them.
TEST(MetaBrisel, RecordedPictureGivesEveryKindWithItsStyles) {
  HENHMETAFILE metafile = metaseed::RecordEveryRecord(MM_TEXT);
  ASSERT_NE(nullptr, metafile);
  CMetaBrisel converter(metafile);
  ASSERT_NE(nullptr, converter.GetMGU());
  const std::vector<Object> objects = ObjectsOf(converter.GetMGU());
  // A poly-polygon or poly-polyline has no type of its own here: its figures come out as separate
  // SK_POLYGON or SK_POLYLINE objects, which is why those types appear in pairs.
  const std::vector<int> expected{SK_RECTANGLE, SK_ELLIPSE, SK_ROUNDRECT, SK_ARC,     SK_CHORD,
                                  SK_PIE,       SK_POLYGON, SK_POLYLINE,  SK_POLYGON, SK_POLYGON,
                                  SK_POLYLINE,  SK_POLYLINE, SK_LINE,     SK_TEXT,    SK_TEXT};
  // This stops the test on a mismatch, since the checks below index up to object 14.
  ASSERT_EQ(expected, TypesOf(objects));
  // The rectangle: its corners, the dashed red pen 3 wide, the blue cross hatch.
  const Object& rect = objects[0];
  ASSERT_EQ(2u, rect.points.size());
  EXPECT_TRUE(Same(POINT{20, 20}, rect.points[0]));
  EXPECT_TRUE(Same(POINT{220, 120}, rect.points[1]));
  EXPECT_EQ(3, rect.comm.lineWidth);
  EXPECT_EQ(PS_DASH, rect.comm.lineStyle);
  EXPECT_EQ(255, rect.comm.lineColour.rgbtRed);
  // The engine's brush byte puts hatches after 0 for solid and 1 for hollow, so HS_CROSS, which is
  // 4 in GDI, is stored as 6.
  EXPECT_EQ(HS_CROSS + 2, rect.comm.brushStyle);
  EXPECT_EQ(255, rect.comm.brushColour.rgbtBlue);
  // The round rectangle keeps its corner size as a third point.
  ASSERT_EQ(3u, objects[2].points.size());
  EXPECT_TRUE(Same(POINT{40, 30}, objects[2].points[2]));
  // After the stock pen and brush: solid black lines, a white fill.
  EXPECT_EQ(0, objects[6].comm.lineStyle);
  // One channel is enough to tell the stock colours from the earlier ones: the red pen would leave
  // 255 here, and the blue brush would leave 0 in the green channel below.
  EXPECT_EQ(0, objects[6].comm.lineColour.rgbtRed);
  EXPECT_EQ(0, objects[6].comm.brushStyle);
  EXPECT_EQ(255, objects[6].comm.brushColour.rgbtGreen);
  // The poly-polygon's two figures, the poly-polyline's two lines, then the line from the current position.
  EXPECT_EQ(3u, objects[8].points.size());
  EXPECT_TRUE(Same(POINT{380, 400}, objects[9].points[0]));
  EXPECT_TRUE(Same(POINT{140, 600}, objects[11].points[0]));
  // A line record carries just its end point. The start (460, 400) comes from the current position
  // that the converter tracks between records.
  EXPECT_TRUE(Same(POINT{460, 400}, objects[12].points[0]));
  EXPECT_TRUE(Same(POINT{660, 500}, objects[12].points[1]));
  // Texts in the ANSI code page, at their reference point, in the text colour.
  EXPECT_EQ("Tavle 1", objects[13].text);
  // 0xE5 is the single Windows-1252 byte for a letter that UTF-8 would write as two.
  EXPECT_EQ("Kurs \xE5", objects[14].text);
  // A text object has no line, so its text colour is found in the line colour field.
  EXPECT_EQ(128, objects[13].comm.lineColour.rgbtGreen);
  // The sign of a font height tells cell height from character height; either is accepted here,
  // only the size of 40 counts.
  EXPECT_EQ(40, std::abs(objects[13].comm.height));
  DeleteEnhMetaFile(metafile);
}

// The same picture is recorded in a mapping whose y runs down and in one whose y runs up. Only the
// first may be turned over in the packed copy, so that what was on top stays on top.
TEST(MetaBrisel, PackedCopyIsCentredAndMirroredWhenYRanDown) {
  struct Case {
    int mapMode;
    bool mirrored;
  };
  for (const Case c : {Case{MM_TEXT, true}, Case{MM_LOMETRIC, false}}) {
    HENHMETAFILE metafile = metaseed::RecordEveryRecord(c.mapMode);
    CMetaBrisel converter(metafile);
    HPACKED packed = converter.CreatePackedEx();
    ASSERT_NE(nullptr, packed) << c.mapMode;
    RECT bounds{};
    SK_GetPackedSize(packed, &bounds, 0xFFFFFFFF);
    // The sum of two opposite edges is twice the distance of the centre from 0. A difference of 1
    // is allowed because an odd size cannot be centred on whole units: a width of 101 gives -50 to
    // 51, with the sum 1.
    EXPECT_LE(std::abs(bounds.left + bounds.right), 1) << c.mapMode;
    EXPECT_LE(std::abs(bounds.top + bounds.bottom), 1) << c.mapMode;
    // The rectangle (first object) lies at the picture's top in MM_TEXT.
    HMGU target = SK_CreateBrisel(0);
    // The packed copy is added to a fresh drawing at (0, 0), because ObjectsOf reads objects from
    // a drawing and not from a packed handle.
    ASSERT_EQ(0xFFFF, SK_AddPackedEX(target, packed, '!', 0xFFFFFFFF, nullptr, 0, POINT{0, 0}, 1));
    const std::vector<Object> objects = ObjectsOf(target);
    ASSERT_FALSE(objects.empty());
    // Object 13 is the first text, which has larger y values than the rectangle in the recording.
    // After mirroring the order is reversed and the rectangle has the larger y; in MM_LOMETRIC the
    // order stays as recorded.
    const LONG rectY = objects[0].points[0].y, textY = objects[13].points[0].y;
    EXPECT_EQ(c.mirrored, rectY > textY) << c.mapMode;
    SK_DestroyBrisel(target);
    // The packed copy belongs to the caller and is released apart from the converter, as is the
    // target drawing.
    SK_DestroyPacked(packed);
    DeleteEnhMetaFile(metafile);
  }
}

// A bitmap record has no counterpart among the drawing's objects. The conversion still succeeds
// and gives a drawing, but one without objects, and from that no packed copy is made: callers have
// to expect null from CreatePackedEx even when GetMGU is not null.
TEST(MetaBrisel, BitmapsOnlyGiveAnEmptyDrawingAndNoPackedCopy) {
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, 0, 0, 8, 8, memory, 0, 0, SRCCOPY);
  // The bitmap has to be selected out of the memory DC first, since GDI does not delete a bitmap
  // that is still selected.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  CMetaBrisel converter(metafile);
  ASSERT_NE(nullptr, converter.GetMGU());
  EXPECT_TRUE(ObjectsOf(converter.GetMGU()).empty());
  EXPECT_EQ(nullptr, converter.CreatePackedEx());
  DeleteEnhMetaFile(metafile);
}

// The first metafile given decides the drawing. A second SetMetaFile leaves it as it is, so
// another metafile needs another converter.
TEST(MetaBrisel, ConvertsOnceAndLeavesTheMetafileToItsOwner) {
  HENHMETAFILE first = EmfBytes().Fields(EMR_RECTANGLE, {0, 0, 10, 10}).Make();
  HENHMETAFILE second = EmfBytes().Fields(EMR_ELLIPSE, {0, 0, 10, 10}).Make();
  CMetaBrisel converter;
  // Without a metafile there is no drawing yet, so GetMGU may return null.
  EXPECT_EQ(nullptr, converter.GetMGU());
  converter.SetMetaFile(first);
  converter.SetMetaFile(second);
  // The rectangle comes from the first metafile; an ellipse here would mean that the second one
  // had replaced or joined it.
  EXPECT_EQ(std::vector<int>{SK_RECTANGLE}, TypesOf(ObjectsOf(converter.GetMGU())));
  ENHMETAHEADER header{};
  // The header can still be read, so the converter has not deleted the handle. Both handles are
  // therefore deleted below by the test.
  EXPECT_NE(0u, GetEnhMetaFileHeader(first, sizeof header, &header));
  EXPECT_EQ(nullptr, converter.MetafileToMGU(nullptr, nullptr));
  DeleteEnhMetaFile(first);
  DeleteEnhMetaFile(second);
}

// The same points are written once with 32-bit and once with 16-bit coordinates. They are small
// enough for both forms, so the results have to agree point by point, negative values included;
// reading a 16-bit value without its sign would turn -50 into 65486.
TEST(MetaBrisel, SixteenAndThirtyTwoBitRecordsGiveTheSameObjects) {
  const std::vector<POINT> points{{0, 0}, {100, -50}, {-30, 70}};
  const auto build = [&](bool wide) {
    EmfBytes bytes;
    bytes.Poly(wide ? EMR_POLYGON : EMR_POLYGON16, points, wide);
    bytes.Poly(wide ? EMR_POLYLINE : EMR_POLYLINE16, points, wide);
    bytes.Poly(wide ? EMR_POLYLINETO : EMR_POLYLINETO16, points, wide);
    // The counts split the three points into figures: {1, 2} gives one point and then two, {2, 1}
    // the other way round. A figure of a single point still becomes an object.
    bytes.PolyPoly(wide ? EMR_POLYPOLYGON : EMR_POLYPOLYGON16, {1, 2}, points, wide);
    bytes.PolyPoly(wide ? EMR_POLYPOLYLINE : EMR_POLYPOLYLINE16, {2, 1}, points, wide);
    return Convert(bytes);
  };
  const std::vector<Object> wide = build(true), small = build(false);
  // Five records give seven objects: three single figures, then two from each of the poly-poly
  // records.
  ASSERT_EQ((std::vector<int>{SK_POLYGON, SK_POLYLINE, SK_POLYLINE, SK_POLYGON, SK_POLYGON, SK_POLYLINE,
                              SK_POLYLINE}),
            TypesOf(wide));
  // Equal types also mean equally many objects, which the loop needs because it uses one index for
  // both lists.
  ASSERT_EQ(TypesOf(wide), TypesOf(small));
  for (std::size_t i = 0; i < wide.size(); ++i) {
    ASSERT_EQ(wide[i].points.size(), small[i].points.size()) << i;
    for (std::size_t k = 0; k < wide[i].points.size(); ++k) EXPECT_TRUE(Same(wide[i].points[k], small[i].points[k]));
  }
}

// Each of the first three lines breaks one limit: 65536 points is one more than a 16-bit count can
// hold, 40000 lies above 32767, and -32769 lies one below -32768. Such a figure is dropped whole,
// neither cut nor clamped, and the conversion goes on to the small line, the only object left.
TEST(MetaBrisel, FiguresBeyondTheEngineRangeAreLeftOut) {
  std::vector<POINT> many(65536, POINT{1, 1});
  EmfBytes bytes;
  bytes.Poly(EMR_POLYLINE, many);
  bytes.Poly(EMR_POLYLINE, {{0, 0}, {40000, 0}});
  bytes.Poly(EMR_POLYLINE, {{0, 0}, {0, -32769}});
  bytes.Poly(EMR_POLYLINE, {{0, 0}, {10, 10}});
  const std::vector<Object> objects = Convert(bytes);
  ASSERT_EQ(1u, objects.size());
  EXPECT_EQ(2u, objects[0].points.size());
}

TEST(MetaBrisel, TextsInBothFormsAndTheirAlignments) {
  struct Case {
    std::int32_t align;
    WORD engine;  // the default alignment afterwards
  };
  // Of these values, only plain TA_LEFT and TA_RIGHT get 0 and 2. The others all give 1, also
  // TA_BASELINE and TA_UPDATECP, which in GDI say nothing about centring.
  for (const Case c : {Case{TA_LEFT, 0}, Case{TA_RIGHT, 2}, Case{TA_CENTER, 1}, Case{TA_BASELINE, 1},
                       Case{TA_CENTER | TA_BASELINE, 1}, Case{TA_UPDATECP, 1}}) {
    EmfBytes bytes;
    bytes.Fields(EMR_SETTEXTALIGN, {c.align});
    HENHMETAFILE metafile = bytes.Make();
    CMetaBrisel converter(metafile);
    // 99 is none of the expected values, so a call that wrote nothing would be noticed.
    WORD align = 99;
    SK_GetDefault(converter.GetMGU(), 33, &align);
    EXPECT_EQ(c.engine, align) << c.align;
    DeleteEnhMetaFile(metafile);
  }
  EmfBytes bytes;
  bytes.Text(false, POINT{10, 20}, u"\xE6\xF8\x80");
  // Characters without a place in Windows-1252 become a question mark, and the surrogate pair at
  // the end counts as one character: two UTF-16 units give one mark, not two.
  bytes.Text(true, POINT{30, 40}, u"Tavle \x20AC \x4E2D \xD83D\xDE00");
  const std::vector<Object> objects = Convert(bytes);
  ASSERT_EQ(2u, objects.size());
  EXPECT_EQ("\xE6\xF8\x80", objects[0].text);  // the bytes as they are
  EXPECT_EQ("Tavle \x80 ? ?", objects[1].text);  // the euro is 0x80 in Windows-1252
  EXPECT_TRUE(Same(POINT{30, 40}, objects[1].points[0]));
}

// Selecting a font, pen or brush changes the drawing's defaults, and an object takes the defaults
// in force when it is made. That is why the selections stand before the text and the rectangle
// that show them.
TEST(MetaBrisel, FontsAndStockObjectsSetTheDefaults) {
  EmfBytes bytes;
  // A LOGFONT face holds 31 characters and a terminator. The longer name must not cost the font
  // its other values, which are checked on the text below.
  bytes.Font(1, -60, 900, 800, u"A face name longer than thirty-one characters");
  bytes.Fields(EMR_SELECTOBJECT, {1});
  bytes.Text(true, POINT{0, 0}, u"x");
  // The high bit marks a stock object; without it the number is an index into the metafile's own
  // handle table.
  bytes.Fields(EMR_SELECTOBJECT, {std::int32_t(0x80000000u | NULL_PEN)});
  bytes.Fields(EMR_SELECTOBJECT, {std::int32_t(0x80000000u | NULL_BRUSH)});
  bytes.Fields(EMR_RECTANGLE, {0, 0, 10, 10});
  const std::vector<Object> objects = Convert(bytes);
  ASSERT_EQ(2u, objects.size());
  // Escapement is in tenths of a degree, so 900 is a quarter turn; its sign is reversed with the
  // direction of y.
  EXPECT_EQ(-900, objects[0].comm.escapement);  // the drawing's y runs up
  EXPECT_EQ(60, std::abs(objects[0].comm.height));
  EXPECT_EQ(PS_NULL, objects[1].comm.lineStyle);
  // 1 is the hollow brush.
  EXPECT_EQ(1, objects[1].comm.brushStyle);
  // A weight of 400 or less stays normal.
  HENHMETAFILE metafile = EmfBytes().Font(1, -60, 0, 400, u"Courier New").Fields(EMR_SELECTOBJECT, {1}).Make();
  CMetaBrisel converter(metafile);
  LOGFONTA font{};
  SK_GetDefault(converter.GetMGU(), 19, &font);
  EXPECT_EQ(400, font.lfWeight);
  DeleteEnhMetaFile(metafile);
}

// The metafile sets an origin but no extent. The drawing then gets 1024 by -1024 along with the
// origin, rather than an extent of 0.
TEST(MetaBrisel, FirstWindowOriginGetsTheDefaultExtent) {
  HENHMETAFILE metafile = EmfBytes().Fields(EMR_SETWINDOWORGEX, {5, 7}).Make();
  CMetaBrisel converter(metafile);
  tagORGEXT window{};
  SK_GetMap(converter.GetMGU(), 46, nullptr, &window);
  EXPECT_EQ(5, window.originX);
  EXPECT_EQ(7, window.originY);
  EXPECT_EQ(1024, window.extentX);
  EXPECT_EQ(-1024, window.extentY);
  DeleteEnhMetaFile(metafile);
}

// The window set before the first polygon stays for the whole drawing. The three mapping records
// between the polygons are passed over, so the same input points give the same stored points, and
// the extent is still 200 by -200 at the end.
TEST(MetaBrisel, MappingAfterTheFirstObjectChangesNothingDrawn) {
  EmfBytes bytes;
  bytes.Fields(EMR_SETWINDOWEXTEX, {200, -200});
  bytes.Poly(EMR_POLYGON, {{0, 0}, {50, 0}, {0, 50}});
  bytes.Fields(EMR_SETWINDOWEXTEX, {10, 10});
  bytes.Fields(EMR_SETWINDOWORGEX, {100, 100});
  bytes.Fields(EMR_SETVIEWPORTORGEX, {30, 30});
  bytes.Poly(EMR_POLYGON, {{0, 0}, {50, 0}, {0, 50}});
  HENHMETAFILE metafile = bytes.Make();
  CMetaBrisel converter(metafile);
  tagORGEXT window{};
  SK_GetMap(converter.GetMGU(), 46, nullptr, &window);
  EXPECT_EQ(200, window.extentX);
  EXPECT_EQ(-200, window.extentY);
  const std::vector<Object> objects = ObjectsOf(converter.GetMGU());
  ASSERT_EQ(2u, objects.size());
  for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(Same(objects[0].points[k], objects[1].points[k]));
  DeleteEnhMetaFile(metafile);
}

TEST(MetaBrisel, SettingsReachTheDrawing) {
  EmfBytes bytes;
  bytes.Fields(EMR_SETMAPMODE, {MM_LOMETRIC});
  bytes.Fields(EMR_SETPOLYFILLMODE, {ALTERNATE});
  bytes.Fields(EMR_SETBRUSHORGEX, {4, 6});
  bytes.Fields(EMR_SETBKMODE, {TRANSPARENT});
  bytes.Fields(EMR_SETBKCOLOR, {std::int32_t(RGB(1, 2, 3))});
  bytes.Fields(EMR_SETTEXTCOLOR, {std::int32_t(RGB(7, 8, 9))});
  HENHMETAFILE metafile = bytes.Make();
  CMetaBrisel converter(metafile);
  HMGU d = converter.GetMGU();
  // The starting values differ from the expected ones, so a getter that writes nothing cannot
  // pass.
  BYTE mode = 0, fill = 0, bk = 9;
  POINT origin{};
  RGBTRIPLE background{}, text{};
  SK_GetControl(d, 31, &mode);
  SK_GetControl(d, 30, &fill);
  SK_GetControl(d, 29, &origin);
  SK_GetDefault(d, 21, &bk);
  SK_GetDefault(d, 14, &background);
  SK_GetDefault(d, 12, &text);
  EXPECT_EQ(MM_LOMETRIC, mode);
  EXPECT_EQ(ALTERNATE, fill);
  EXPECT_TRUE(Same(POINT{4, 6}, origin));
  // The engine counts background modes from 0: GDI's TRANSPARENT, 1, is stored as 0.
  EXPECT_EQ(0, bk);
  // Red and blue are checked apart because a COLORREF and an RGBTRIPLE keep their bytes in
  // opposite order; a plain copy would swap 1 and 3.
  EXPECT_EQ(1, background.rgbtRed);
  EXPECT_EQ(3, background.rgbtBlue);
  EXPECT_EQ(9, text.rgbtBlue);
  DeleteEnhMetaFile(metafile);
}

// One damaged record between two good rectangles: the damaged one is
// passed over, both rectangles are made.
TEST(MetaBrisel, DamagedRecordsAreSkippedAndTheRestConverted) {
  struct Case {
    const char* name;
    void (*write)(EmfBytes&);
    int objects;  // from the damaged record itself
  };
  // The counts are chosen to mislead a careless check. Figures of 2 and 2 need four points where
  // three are given, while 0xFFFFFFFF + 3 wraps to 2 in 32 bits and so appears to match the two
  // points present. A sum has to be formed in a wider type, or checked step by step.
  const Case cases[] = {
      {"short ellipse", [](EmfBytes& b) { b.Fields(EMR_ELLIPSE, {0, 0}); }, 0},
      {"short arc", [](EmfBytes& b) { b.Fields(EMR_ARC, {0, 0, 10, 10, 10, 5}); }, 0},
      {"short text", [](EmfBytes& b) { b.Fields(EMR_EXTTEXTOUTW, {0, 0, 0, 0, 1}); }, 0},
      {"short pen", [](EmfBytes& b) { b.Fields(EMR_CREATEPEN, {1, 0, 3}); }, 0},
      {"short font", [](EmfBytes& b) { b.Font(1, 10, 0, 400, u"Arial", 4); }, 0},
      {"count beyond the record", [](EmfBytes& b) { b.Poly(EMR_POLYLINE, {{0, 0}, {5, 5}}, true, 1000); }, 0},
      {"huge count", [](EmfBytes& b) { b.Poly(EMR_POLYGON16, {{0, 0}, {5, 5}}, false, 0xFFFFFFFF - 1); }, 0},
      {"figures not summing", [](EmfBytes& b) { b.PolyPoly(EMR_POLYPOLYGON, {2, 2}, {{0, 0}, {5, 5}, {9, 0}}); }, 0},
      {"figures wrapping in 32 bits",
       [](EmfBytes& b) { b.PolyPoly(EMR_POLYPOLYLINE, {0xFFFFFFFF, 3}, {{0, 0}, {5, 5}}, true, 2); }, 0},
      {"figure count beyond the record",
       [](EmfBytes& b) {
         // After the four bounds come the figure count, the point total 3, one figure's count 3
         // and three points. The figure count times 4 bytes is 2 to the 32nd, which is 0 in 32
         // bits, so a size computed that way would seem to fit.
         b.Fields(EMR_POLYPOLYGON, {0, 0, 0, 0, 0x40000000, 3, 3, 0, 0, 5, 5, 9, 0});
       },
       0},
      {"string past the end", [](EmfBytes& b) { b.Text(true, POINT{0, 0}, u"abc", 0xFFFFFFF0); }, 0},
      {"characters past the end", [](EmfBytes& b) { b.Text(false, POINT{0, 0}, u"abc", 0, 0x7FFFFFFF); }, 0},
      {"object beyond nHandles",
       [](EmfBytes& b) {
         // Index 9 lies past the handle table. Had the pen been accepted, the last rectangle would
         // show its dotted style.
         b.Fields(EMR_CREATEPEN, {9, PS_DOT, 7, 0, 0});
         b.Fields(EMR_SELECTOBJECT, {9});
       },
       0},
      {"object 0", [](EmfBytes& b) { b.Fields(EMR_CREATEPEN, {0, PS_DOT, 7, 0, 0}).Fields(EMR_SELECTOBJECT, {0}); }, 0},
      {"unknown stock object", [](EmfBytes& b) { b.Fields(EMR_SELECTOBJECT, {std::int32_t(0x80000FFFu)}); }, 0},
      {"deleted object selected",
       [](EmfBytes& b) {
         // Slot 2 is inside the table but emptied again before the selection, so the deleted pen
         // must not come back.
         b.Fields(EMR_CREATEPEN, {2, PS_DOT, 7, 0, 0}).Fields(EMR_DELETEOBJECT, {2}).Fields(EMR_SELECTOBJECT, {2});
       },
       0},
      {"delete beyond the table", [](EmfBytes& b) { b.Fields(EMR_DELETEOBJECT, {std::int32_t(0xFFFFFFF0u)}); }, 0},
      {"window extent 0", [](EmfBytes& b) { b.Fields(EMR_SETWINDOWEXTEX, {0, 0}); }, 0},
      {"arc about its centre", [](EmfBytes& b) { b.Fields(EMR_ARC, {0, 0, 10, 10, 5, 5, 10, 5}); }, 0},
      {"flat arc", [](EmfBytes& b) { b.Fields(EMR_PIE, {0, 5, 10, 5, 10, 5, 0, 5}); }, 0},
      {"arc far out", [](EmfBytes& b) { b.Fields(EMR_CHORD, {INT32_MIN, 0, INT32_MAX, 10, 10, 5, 0, 5}); }, 0},
      {"short header-sized record", [](EmfBytes& b) { b.Fields(EMR_HEADER, {1}); }, 0},
  };
  for (const Case& c : cases) {
    EmfBytes bytes(4);
    bytes.Fields(EMR_RECTANGLE, {0, 0, 10, 10});
    c.write(bytes);
    bytes.Fields(EMR_RECTANGLE, {20, 20, 30, 30});
    HENHMETAFILE metafile = bytes.Make();
    // The damage does not keep the metafile from being made; it is the converter that has to pass
    // over the record.
    ASSERT_NE(nullptr, metafile) << c.name;
    CMetaBrisel converter(metafile);
    const std::vector<Object> objects = ObjectsOf(converter.GetMGU());
    ASSERT_EQ(std::size_t(2 + c.objects), objects.size()) << c.name;
    EXPECT_EQ(SK_RECTANGLE, objects.back().type) << c.name;
    // No pen from a refused record: the last rectangle keeps the solid default.
    EXPECT_EQ(0, objects.back().comm.lineStyle) << c.name;
    tagORGEXT window{};
    SK_GetMap(converter.GetMGU(), 46, nullptr, &window);
    // No case may leave a window extent behind, neither from the bad record nor as a default.
    EXPECT_EQ(0, window.extentX) << c.name;
    DeleteEnhMetaFile(metafile);
  }
}

// The arc runs from (100, 0) to (0, 100) on a circle of radius 100, and the following line starts
// at the arc's end. The arc record itself adds no connecting line: the list holds just the arc and
// the line.
TEST(MetaBrisel, ArcToMovesTheCurrentPosition) {
  EmfBytes bytes;
  bytes.Fields(EMR_ARCTO, {-100, -100, 100, 100, 100, 0, 0, 100});
  bytes.Fields(EMR_LINETO, {50, 50});
  const std::vector<Object> objects = Convert(bytes);
  ASSERT_EQ((std::vector<int>{SK_ARC, SK_LINE}), TypesOf(objects));
  EXPECT_TRUE(Same(POINT{0, 100}, objects[1].points[0]));
}

}  // namespace plandortest::metabrisel
