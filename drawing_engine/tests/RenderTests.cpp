// Drawing containers into a device context: the styled-line pen, layers,
// frames, object attributes, pictures, and a reference image of every type.
#include "Images.h"
#include "KeptObjects.h"
#include "PictureCache.h"
#include "Render.h"
#include "RenderTestSupport.h"

#include "export/ExtendedDC.h"
#include "gdi/WinPrint.h"
#include "testsupport/TestEnv.h"

#include <dirent.h>

using namespace grafextest;
using namespace grafex;

namespace {

// The dash-dot pattern at 96 dpi (3 whole pixels per millimetre): dash 24,
// gap 6, dot 6, gap 6 pixels.
bool DashDotInked(int along) {
  // The pattern repeats every 42 pixels. Pixel 26 lies in the first gap, 32 in the dot (30 to 35),
  // 40 in the second gap, and 299, with 299 % 42 = 5, in a dash again.
  const int at = along % 42;
  return at < 24 || (at >= 30 && at < 36);
}

// GDI does not delete a pen that is still selected, so the new pen has to go in first.
// SelectObject returns the pen it displaced, and the nesting gives that order.
void SelectPen(HDC dc, int style, int width) {
  DeleteObject(SelectObject(dc, CreatePen(style, width, RGB(0, 0, 0))));
}

// The thickest vertical run of ink across the columns of a span.
int Thickness(const Canvas& c, int fromX, int toX) {
  // Every inked pixel of a column counts, adjoining or not, so the canvas must hold nothing but
  // the line to be measured. Taking the maximum passes over the gaps of a pattern, whose columns
  // count 0.
  int best = 0;
  for (int x = fromX; x < toX; ++x) {
    int run = 0;
    for (int y = 0; y < c.height(); ++y) run += c.Inked(x, y);
    best = std::max(best, run);
  }
  return best;
}

// Names that begin with a dot, "." and ".." among them, are left out. A folder that cannot be
// opened counts as 0 files.
int FilesIn(const std::string& folder) {
  int n = 0;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}

// GetTempPath ends its path with a separator, which is taken off here. The check for an empty
// string must come before back(), which is undefined on one.
std::string TempFolder() {
  char path[MAX_PATH] = {};
  GetTempPath(MAX_PATH, path);
  std::string s = path;
  if (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}

}  // namespace

// The resolution is cut to whole pixels: 96 / 25.4 = 3.78 gives 3. The dash of 24 units in
// PS_DASHDOT is then 8 mm, its dot and gap 2 mm.
TEST(StyledLinePen, LengthsAt96DpiInWholePixelsPerMillimetre) {
  Canvas c(10, 10);
  CStyledLinePen pen(c.dc());
  EXPECT_EQ(3, pen.PixelsPerMillimetre());
  struct Case {
    int style, dash, dot, gap;
  };
  for (const Case& k : {Case{PS_DASHDOT, 24, 6, 6}, Case{PS_DASHDOTDOT, 21, 1, 4}, Case{PS_DASH, 0, 0, 0}}) {
    EXPECT_EQ(k.dash, pen.DashUnits(k.style)) << k.style;
    EXPECT_EQ(k.dot, pen.DotUnits(k.style)) << k.style;
    EXPECT_EQ(k.gap, pen.GapUnits(k.style)) << k.style;
  }
  // Lengths are set in tenths of a millimetre, and the call returns the one it replaces, 80 for
  // the former 8 mm. The new 40 is 4 mm, so 4 * 3 = 12 units, and the dot keeps its 6.
  EXPECT_EQ(80, pen.SetDashLength(PS_DASHDOT, 40));
  EXPECT_EQ(12, pen.DashUnits(PS_DASHDOT));
  EXPECT_EQ(6, pen.DotUnits(PS_DASHDOT));
  EXPECT_EQ(0, pen.SetGapLength(PS_SOLID, 40));
}

// At 3 pixels per millimetre, 100 mm are 300 pixels. LineTo starts from the context's current
// position, so MoveToEx must come before it, and it has to leave that position at its end point.
TEST(StyledLinePen, DashDotLineOf100MillimetresStopsAtItsEndInEitherDirection) {
  Canvas c(320, 40);
  SelectPen(c.dc(), PS_DASHDOT, 1);
  SetBkMode(c.dc(), TRANSPARENT);
  CStyledLinePen pen(c.dc());
  MoveToEx(c.dc(), 0, 5, nullptr);
  ASSERT_EQ(1, pen.LineTo(300, 5));
  MoveToEx(c.dc(), 300, 15, nullptr);
  pen.LineTo(0, 15);
  POINT end{};
  GetCurrentPositionEx(c.dc(), &end);
  EXPECT_EQ(0, end.x);
  for (int x = 0; x < 300; ++x) {
    ASSERT_EQ(DashDotInked(x), c.Inked(x, 5)) << "left to right at " << x;
    // Drawn from the right, the pattern begins at 300, so distance x along the line falls on pixel
    // 300 - x. The loop stops at pixel 1, as the end point 0 is not drawn.
    ASSERT_EQ(DashDotInked(x), c.Inked(300 - x, 15)) << "right to left at " << 300 - x;
  }
  // 300 % 42 = 6 would lie inside a dash, so white here shows that the end point is left out, not
  // that a gap happened to fall on it.
  EXPECT_FALSE(c.Inked(300, 5));
  EXPECT_TRUE(c.Inked(299, 5));  // the last dash is cut at the end point
}

TEST(StyledLinePen, OpaqueGapsTakeTheBackgroundColour) {
  Canvas c(100, 10);
  SelectPen(c.dc(), PS_DASHDOT, 1);
  SetBkMode(c.dc(), OPAQUE);
  SetBkColor(c.dc(), RGB(0, 255, 0));
  CStyledLinePen pen(c.dc());
  MoveToEx(c.dc(), 0, 5, nullptr);
  pen.LineTo(60, 5);
  // The samples lie in the dash (0 to 23), the gap (24 to 29) and the dot (30 to 35). With a
  // TRANSPARENT background the gap would stay white.
  EXPECT_EQ(RGB(0, 0, 0), c.Pixel(10, 5));
  EXPECT_EQ(RGB(0, 255, 0), c.Pixel(26, 5));
  EXPECT_EQ(RGB(0, 0, 0), c.Pixel(32, 5));
}

// Lines to several points at once draw what a LineTo to each would, dash
// patterns, opaque gaps and the exclusive-or mode included, and end at the
// last point with the pen they found.
TEST(StyledLinePen, LinesToDrawWhatEachLineToDraws) {
  // The repeated {40, 5} makes a line of no length, which both ways of drawing must treat alike.
  const POINT points[] = {{90, 8}, {90, 70}, {12, 60}, {40, 5}, {40, 5}, {150, 75}};
  for (const int style : {PS_SOLID, PS_DASHDOT, PS_DASHDOTDOT})
    for (const int mode : {TRANSPARENT, OPAQUE})
      for (const int rop : {R2_COPYPEN, R2_NOTXORPEN}) {
        Canvas each(160, 80), all(160, 80);
        for (Canvas* c : {&each, &all}) {
          SelectPen(c->dc(), style, 1);
          SetBkMode(c->dc(), mode);
          SetBkColor(c->dc(), RGB(0, 200, 0));
          // Under R2_NOTXORPEN a black pixel painted a second time turns white again, so a joint
          // drawn twice by one way and once by the other shows as a difference.
          SetROP2(c->dc(), rop);
          MoveToEx(c->dc(), 5, 5, nullptr);
        }
        // The handle is noted before LinesTo runs, so that the last check can tell whether the
        // same pen is selected afterwards.
        HGDIOBJ pen = GetCurrentObject(all.dc(), OBJ_PEN);
        CStyledLinePen one(each.dc()), many(all.dc());
        for (const POINT& p : points) one.LineTo(p);
        ASSERT_EQ(1, many.LinesTo(points, 6));
        int differ = 0;
        for (int y = 0; y < 80; ++y)
          for (int x = 0; x < 160; ++x) differ += each.Pixel(x, y) != all.Pixel(x, y);
        EXPECT_EQ(0, differ) << "style " << style << " mode " << mode << " rop " << rop;
        POINT end{};
        GetCurrentPositionEx(all.dc(), &end);
        EXPECT_EQ(150, end.x);
        EXPECT_EQ(75, end.y);
        EXPECT_EQ(pen, GetCurrentObject(all.dc(), OBJ_PEN));
      }
}

TEST(RestoreScreen, HiddenLayersAndTemporaryObjectsAreNotDrawnNorFramed) {
  Canvas c(200, 100);
  Drawing d;
  MapOnto(d, c);
  const WORD shown = Line(d, {10, 80}, {190, 80});
  // Default 10 is the layer that objects created later take. It is set back to 0 after the second
  // line, so that line alone lands on layer 1.
  SetDefaultByte(d, 10, 1);
  // The last argument selects the line, so the empty band checked below also shows that selection
  // brings no frame on a hidden layer.
  const WORD hidden = Line(d, {10, 50}, {190, 50}, 1);
  SetDefaultByte(d, 10, 0);
  const WORD temporary = Line(d, {10, 20}, {190, 20});
  ASSERT_EQ(1, SK_SetStateObject(d, nullptr, temporary, SK_STATE_TEMPORARY));
  BYTE layers[256];
  // The table is read first so that the other 255 layers keep their state when it is written back
  // with entry 1 at zero.
  SK_GetView(d, 9, layers);
  layers[1] = 0;
  SK_SetView(d, 9, layers);
  ASSERT_NE(0, shown * hidden);

  ASSERT_EQ(1, SK_RestoreScreen(d, c.dc(), nullptr));
  // With y up on a canvas 100 high, logical 80 is row 20, and the temporary line at 20 would be
  // row 80. From 10 to 190 a line inks 180 pixels, as its end point is not drawn.
  EXPECT_EQ(180, c.InkedIn(RECT{0, 20, 200, 21}));
  EXPECT_EQ(0, c.InkedIn(RECT{0, 40, 200, 60}));  // no line, no frame
  EXPECT_EQ(0, c.InkedIn(RECT{0, 75, 200, 85}));
}

TEST(RestoreScreen, ASelectedObjectGetsItsFrameAndWithLabelViewItsNumber) {
  for (BYTE labels : {BYTE{0}, BYTE{1}}) {
    Canvas c(200, 100);
    Drawing d;
    MapOnto(d, c);
    SK_SetView(d, 85, &labels);
    const WORD r = Shape(d, SK_RECTANGLE, {{20, 90}, {180, 10}}, 1);
    ASSERT_NE(0, r);
    ASSERT_EQ(1, SK_RestoreScreen(d, c.dc(), nullptr));
    // Row 10 is the rectangle's top side, logical 90. The object's own outline runs there too, so
    // red pixels alone are counted, and a dotted frame needs to fill just over 20 of the 161
    // columns.
    int red = 0;
    for (int x = 20; x <= 180; ++x) red += c.Pixel(x, 10) == RGB(255, 0, 0);
    EXPECT_GT(red, 20) << "the dotted frame in SELC";
    // The label's figure stands inside the top-left corner.
    const int inLabel = c.InkedIn(RECT{22, 12, 40, 30});
    if (labels) EXPECT_GT(inLabel, 5);
    else EXPECT_EQ(0, inLabel);
  }
}

TEST(RestoreScreen, AClipLeavesOutWhatItDoesNotMeet) {
  Canvas c(200, 100);
  Drawing d;
  MapOnto(d, c);
  Line(d, {10, 80}, {60, 80});
  Line(d, {120, 20}, {190, 20});
  // The lines are given in logical units: the first lies on row 20 and ends at column 60, the
  // second on row 80 from column 120, so the clip meets the first alone.
  RECT clip{0, 0, 100, 100};  // device units: the left half
  ASSERT_EQ(1, SK_RestoreScreen(d, c.dc(), &clip));
  EXPECT_GT(c.InkedIn(RECT{0, 15, 100, 25}), 0);
  EXPECT_EQ(0, c.InkedIn(RECT{100, 75, 200, 85}));
}

TEST(RestoreSelectScreen, DrawsOnlyTheSelectedObjectsTemporaryOnesToo) {
  Canvas c(200, 100);
  Drawing d;
  MapOnto(d, c);
  Line(d, {10, 80}, {190, 80});
  const WORD picked = Line(d, {10, 50}, {190, 50});
  ASSERT_EQ(1, SK_SetStateObject(d, nullptr, picked, SK_STATE_TEMPORARY));
  // The point is logical and lies on the line at y = 50. That line is already temporary, and
  // SK_GetObject still has to find and select it.
  POINT at{100, 50};
  ASSERT_EQ(picked, SK_GetObject(d, '#', nullptr, &at, nullptr, 0, 0, 1, 0));
  ASSERT_EQ(1, SK_RestoreSelectScreen(d, c.dc(), nullptr, 0));
  EXPECT_EQ(180, c.InkedIn(RECT{0, 50, 200, 51}));
  EXPECT_EQ(0, c.InkedIn(RECT{0, 15, 200, 25}));
  EXPECT_EQ(0, c.InkedIn(RECT{0, 40, 200, 48})) << "no frame";
}

TEST(DrawObject, DashesAreThinWhateverTheirWidthAndSolidLinesKeepIt) {
  struct Case {
    BYTE style, width;
    int thickness;
  };
  // PS_DASH and PS_DOT come out one pixel thin at widths 5 and 3, while PS_DASHDOT keeps its 3
  // like a solid line.
  for (const Case& k : {Case{PS_SOLID, 5, 5}, Case{PS_DASH, 5, 1}, Case{PS_DOT, 3, 1}, Case{PS_DASHDOT, 3, 3}}) {
    // The canvas is new for each case because Thickness adds up all the ink of a column.
    Canvas c(200, 100);
    Drawing d;
    MapOnto(d, c);
    SetDefaultByte(d, 16, k.style);
    SetDefaultByte(d, 20, k.width);
    ASSERT_NE(0, Line(d, {10, 50}, {190, 50}));
    ASSERT_EQ(1, SK_RestoreScreen(d, c.dc(), nullptr));
    EXPECT_EQ(k.thickness, Thickness(c, 10, 190)) << int(k.style);
  }
}

TEST(DrawObject, BrushStylesFillSolidHatchedOrNotAtAll) {
  struct Case {
    BYTE brush;
    int minInk, maxInk;  // of the 40 x 40 inside
  };
  // The sample from 30 to 70 stays 10 pixels inside the outline, so the fill alone is counted.
  // Solid inks all 1600 pixels, style 1 none, and a hatch some part between.
  for (const Case& k : {Case{0, 1600, 1600}, Case{1, 0, 0}, Case{4, 100, 800}}) {
    Canvas c(100, 100);
    Drawing d;
    MapOnto(d, c);
    SetDefaultByte(d, 17, k.brush);
    SetColourDefault(d, 11, 255, 0, 0);
    ASSERT_NE(0, Shape(d, SK_RECTANGLE, {{20, 80}, {80, 20}}));
    ASSERT_EQ(1, SK_RestoreScreen(d, c.dc(), nullptr));
    const int ink = c.InkedIn(RECT{30, 30, 70, 70});
    EXPECT_GE(ink, k.minInk) << int(k.brush);
    EXPECT_LE(ink, k.maxInk) << int(k.brush);
  }
}

TEST(DrawObject, APictureIsDrawnAndLeavesNoFileInTheTemporaryFolder) {
  const std::string file = WriteBitmapFile(tvtest::Folder("pictures") + "/red.bmp", 4, 4, 255, 0, 0);
  Canvas c(100, 100);
  Drawing d;
  MapOnto(d, c);
  POINT corners[2] = {{20, 80}, {80, 20}};
  const WORD bitmap = SK_CreateObject(d, SK_BITMAP, 2, corners, const_cast<char*>(file.c_str()), 0, nullptr, 0);
  ASSERT_NE(0, bitmap);
  // Counted after the object is created, so that a change can come from the redraw and not from
  // loading the picture.
  const int before = FilesIn(TempFolder());
  ASSERT_EQ(1, SK_RestoreScreen(d, c.dc(), nullptr));
  EXPECT_EQ(RGB(255, 0, 0), c.Pixel(50, 50));
  EXPECT_EQ(before, FilesIn(TempFolder()));

  // Without its image flag only the frame is drawn.
  Inside(d, [&] {
    const ObjectEntry e = ReadEntry(FindObject(bitmap));
    // ReadRecord fills a local record, so clearing raw[0] reaches the container when WriteRecord
    // stores it back.
    ObjectRecord r = ReadRecord(e.record);
    r.raw[0] = 0;
    WriteRecord(e.record, r);
  });
  // The first canvas still shows the red picture, so a second one is needed. The strip of columns
  // 18 to 22 holds the frame's left side at 20.
  Canvas frame(100, 100);
  ASSERT_EQ(1, SK_RestoreScreen(d, frame.dc(), nullptr));
  EXPECT_FALSE(frame.Inked(50, 50));
  EXPECT_GT(frame.InkedIn(RECT{18, 18, 23, 82}), 0);
}

// A redraw draws a picture from the bitmap decoded at its first drawing, as
// long as its bytes stay the same; bytes changed in place, a new image and
// bytes that are no picture are all drawn as they now are.
TEST(DrawObject, APictureIsDecodedOnceAndAgainWhenItsBytesChange) {
  const std::string file = WriteBitmapFile(tvtest::Folder("pictures") + "/green.bmp", 4, 4, 0, 200, 0);
  Drawing d;
  Canvas c(100, 100);
  MapOnto(d, c);
  POINT corners[2] = {{20, 80}, {80, 20}};
  ASSERT_NE(0, SK_CreateObject(d, SK_BITMAP, 2, corners, const_cast<char*>(file.c_str()), 0, nullptr, 0));
  auto drawn = [&] {
    Canvas fresh(100, 100);
    EXPECT_EQ(1, SK_RestoreScreen(d, fresh.dc(), nullptr));
    return fresh.Pixel(50, 50);
  };
  // Other tests may have decoded pictures before this one, so the checks count from here.
  const std::size_t start = PictureDecodings();
  EXPECT_EQ(RGB(0, 200, 0), drawn());
  EXPECT_EQ(RGB(0, 200, 0), drawn());
  EXPECT_EQ(start + 1, PictureDecodings());

  // Every pixel turned blue in the image block itself (bits at byte 54).
  SK_IMAGE_GetNombreImages();  // the SK_IMAGE_ calls address the latest container
  auto* bytes = static_cast<BYTE*>(SK_IMAGE_GetImage(1));
  ASSERT_NE(nullptr, bytes);
  const UINT length = SK_IMAGE_GetTailleImage(1);
  // A row of 4 pixels is 12 bytes, already a multiple of 4, so there is no padding and steps of 3
  // stay on pixel starts. Blue is stored first: 220, 0, 0 reads back as RGB(0, 0, 220).
  for (UINT p = 54; p + 2 < length; p += 3) bytes[p] = 220, bytes[p + 1] = 0, bytes[p + 2] = 0;
  EXPECT_EQ(RGB(0, 0, 220), drawn());
  // The block and its length are the same as before, so the changed bytes themselves must cause
  // the second decoding.
  EXPECT_EQ(start + 2, PictureDecodings());

  // A new image block of the same length: red.
  const std::string red = WriteBitmapFile(tvtest::Folder("pictures") + "/red4.bmp", 4, 4, 255, 0, 0);
  DWORD redLength = 0;
  HGLOBAL redImage = ReadPictureFile(red.c_str(), redLength);
  ASSERT_NE(nullptr, redImage);
  SK_IMAGE_GetNombreImages();
  SK_IMAGE_SetImage(1, redImage);
  EXPECT_EQ(RGB(255, 0, 0), drawn());

  // Bytes that are no picture draw nothing, and draw again once mended.
  bytes = static_cast<BYTE*>(SK_IMAGE_GetImage(1));
  ASSERT_NE(nullptr, bytes);
  // Without the 'B' of its signature the bitmap cannot be decoded and the canvas stays white.
  // Putting back that one byte must be enough, so a failure may not stick to the image.
  bytes[0] = 'X';
  EXPECT_EQ(RGB(255, 255, 255), drawn());
  bytes[0] = 'B';
  EXPECT_EQ(RGB(255, 0, 0), drawn());
}

// The kept bitmaps go with their images: freeing the object's container
// leaves none of its pictures behind.
TEST(DrawObject, AContainerDestroyedTakesItsKeptPicturesWithIt) {
  // Pictures kept by earlier tests would add to the counts below, so they are dropped first.
  ForgetAllPictures();
  const std::string file = WriteBitmapFile(tvtest::Folder("pictures") + "/grey.bmp", 2, 2, 90, 90, 90);
  {
    Drawing d;
    Canvas c(60, 60);
    MapOnto(d, c);
    // Both objects come from one file, yet 2 kept pictures are expected: they are kept by image,
    // not by file. The first covers columns 10 to 20 and rows 20 to 30, with (15, 25) in its
    // middle.
    for (LONG x : {10, 30}) {
      POINT corners[2] = {{x, 40}, {x + 10, 30}};
      ASSERT_NE(0, SK_CreateObject(d, SK_BITMAP, 2, corners, const_cast<char*>(file.c_str()), 0, nullptr, 0));
    }
    ASSERT_EQ(1, SK_RestoreScreen(d, c.dc(), nullptr));
    EXPECT_EQ(RGB(90, 90, 90), c.Pixel(15, 25));
    EXPECT_EQ(2u, KeptPictures());
  }
  // Checked outside the block, after the destructor of the container has run.
  EXPECT_EQ(0u, KeptPictures());
}

// Raster contexts draw with one pen per line style, width and colour and
// one brush per brush style and colour; a metafile still gets the objects
// made for each drawing, as its records always had them.
TEST(DrawObject, PensAndBrushesAreKeptByAttributesForRasterContextsOnly) {
  // Handles are compared: equal style, width and colour must give the same pen, and another colour
  // or width a different one.
  EXPECT_EQ(KeptPen(PS_DASH, 0, RGB(200, 0, 0)), KeptPen(PS_DASH, 0, RGB(200, 0, 0)));
  EXPECT_NE(KeptPen(PS_DASH, 0, RGB(200, 0, 0)), KeptPen(PS_DASH, 0, RGB(0, 0, 200)));
  EXPECT_NE(KeptPen(PS_SOLID, 1, RGB(200, 0, 0)), KeptPen(PS_SOLID, 2, RGB(200, 0, 0)));
  LOGPEN pen{};
  ASSERT_EQ(int(sizeof pen), GetObject(KeptPen(PS_DOT, 0, RGB(1, 2, 3)), sizeof pen, &pen));
  EXPECT_EQ(UINT(PS_DOT), pen.lopnStyle);
  EXPECT_EQ(RGB(1, 2, 3), pen.lopnColor);
  EXPECT_EQ(GetStockObject(NULL_BRUSH), KeptBrush(1, RGB(9, 9, 9)));
  EXPECT_EQ(GetStockObject(NULL_BRUSH), KeptBrush(8, RGB(9, 9, 9)));
  LOGBRUSH brush{};
  ASSERT_EQ(int(sizeof brush), GetObject(KeptBrush(4, RGB(0, 90, 0)), sizeof brush, &brush));
  EXPECT_EQ(UINT(BS_HATCHED), brush.lbStyle);
  // Hatched brush styles are the HS_ value plus 2, so style 4 is HS_FDIAGONAL, which is 2.
  EXPECT_EQ(ULONG_PTR(HS_FDIAGONAL), brush.lbHatch);
  EXPECT_EQ(KeptBrush(0, RGB(0, 90, 0)), KeptBrush(0, RGB(0, 90, 0)));

  Canvas c(40, 40);
  EXPECT_TRUE(DrawsWithKeptObjects(c.dc()));
  HDC metafile = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(DrawsWithKeptObjects(metafile));
  Drawing d;
  MapOnto(d, c);
  Line(d, {5, 5}, {30, 5});
  Line(d, {5, 20}, {30, 20});
  ASSERT_EQ(1, SK_RestoreScreen(d, metafile, nullptr));
  HENHMETAFILE picture = CloseEnhMetaFile(metafile);
  ASSERT_NE(nullptr, picture);
  // Called without a buffer, GetEnhMetaFileBits returns the size needed; the second call fills the
  // vector.
  std::vector<BYTE> bytes(GetEnhMetaFileBits(picture, 0, nullptr));
  GetEnhMetaFileBits(picture, UINT(bytes.size()), bytes.data());
  DeleteEnhMetaFile(picture);
  int pens = 0;
  // A record starts with its type and size, 4 bytes each, and the size includes these 8 bytes. A
  // size of 0 would keep the walk on one spot for good, hence the break below 8.
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    DWORD type = 0, size = 0;
    std::memcpy(&type, &bytes[at], 4);
    std::memcpy(&size, &bytes[at + 4], 4);
    if (size < 8) break;
    pens += type == EMR_CREATEPEN;
    at += size;
  }
  EXPECT_GE(pens, 2);  // each line's own pen at least
}

TEST(RestoreScreen, AnUnlockableContainerOrNoContextFails) {
  Canvas c(10, 10);
  Drawing d;
  EXPECT_EQ(0, SK_RestoreScreen(nullptr, c.dc(), nullptr));
  EXPECT_EQ(0, SK_RestoreScreen(d, nullptr, nullptr));
  EXPECT_EQ(0, SK_RestoreSelectScreen(nullptr, c.dc(), nullptr, 0));
}

namespace {

// One object of every type, a selected group, a selected object with its
// label, texts on one and two lines.
void DrawEveryType(HMGU d, const std::string& picture) {
  // Defaults apply to objects created after they are set, so the order of these calls decides how
  // each shape looks, and moving one changes the picture that is compared with the reference.
  BYTE labels = 1;
  SK_SetView(d, 85, &labels);
  LOGFONTA font{};
  // The whole font is read first so that the height is the one thing changed.
  SK_GetDefault(d, 19, &font);
  font.lfHeight = -14;
  SK_SetDefault(d, 19, &font);

  SetColourDefault(d, 15, 200, 0, 0);
  SetDefaultByte(d, 20, 3);
  Line(d, {10, 230}, {110, 230});
  SetDefaultByte(d, 16, PS_DASH);
  SetColourDefault(d, 15, 0, 120, 0);
  Shape(d, SK_POLYLINE, {{130, 230}, {170, 200}, {210, 230}, {250, 200}});
  SetDefaultByte(d, 16, PS_DASHDOT);
  SetDefaultByte(d, 20, 1);
  SetColourDefault(d, 15, 0, 0, 160);
  Shape(d, SK_ARC, {{310, 200}, {270, 240}, {230, 200}});

  SetDefaultByte(d, 16, PS_SOLID);
  SetColourDefault(d, 15, 0, 0, 0);
  SetColourDefault(d, 11, 40, 90, 220);
  SetDefaultByte(d, 17, 0);
  Shape(d, SK_RECTANGLE, {{10, 180}, {70, 130}});
  SetDefaultByte(d, 17, 6);  // cross hatch
  Shape(d, SK_ROUNDRECT, {{90, 180}, {150, 130}, {20, 20}});
  SetDefaultByte(d, 17, 1);
  Shape(d, SK_CIRCLE, {{170, 180}, {220, 130}});
  SetDefaultByte(d, 16, PS_DASHDOTDOT);
  Shape(d, SK_ELLIPSE, {{240, 175}, {310, 135}});
  SetDefaultByte(d, 16, PS_SOLID);
  SetDefaultByte(d, 17, 4);  // forward diagonal
  SetColourDefault(d, 11, 0, 150, 0);
  Shape(d, SK_POLYGON, {{10, 110}, {60, 110}, {35, 70}});
  SetDefaultByte(d, 17, 0);
  SetColourDefault(d, 11, 250, 200, 0);
  Shape(d, SK_CHORD, {{130, 80}, {100, 110}, {70, 80}});
  Shape(d, SK_PIE, {{200, 80}, {170, 110}, {140, 80}});
  SetDefaultByte(d, 17, 1);
  Shape(d, SK_SPLINE, {{220, 80}, {240, 110}, {260, 80}, {280, 110}});

  SetColourDefault(d, 12, 120, 0, 120);
  POINT at{10, 50};
  char one[] = "Tovren";
  SK_CreateObject(d, SK_TEXT, 1, &at, one, 0, nullptr, 0);
  POINT two[2] = {{100, 50}, {100, 10}};
  char lines[] = "Linje 1\r\nLinje 2";
  SK_CreateObject(d, SK_TEXT, 2, two, lines, 1, nullptr, 0);
  POINT corners[2] = {{200, 60}, {240, 20}};
  SK_CreateObject(d, SK_BITMAP, 2, corners, const_cast<char*>(picture.c_str()), 0, nullptr, 0);

  // A selected group of two lines, and one selected circle with its label.
  const WORD a = Line(d, {260, 60}, {310, 60});
  const WORD b = Line(d, {260, 20}, {310, 40});
  tagBLOCK list{};
  // The first pick passes 1 and the second 0, so that b joins a in the selection.
  // SK_GetSetSelected then lists both for SK_SetMObject.
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, a, 0, 1, 0);
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, b, 0, 0, 0);
  SK_GetSetSelected(d, 1, 0, &list);
  WORD group = 0;
  SK_SetMObject(d, group, &list, 1, 0, 1, nullptr);
  // The list's memory is the caller's to free, once SK_SetMObject has used it.
  SK_GlobalFree(list.handle);
  // Objects are numbered from 1 in order of creation: line, polyline, arc, rectangle, round
  // rectangle, circle. A shape added before the circle would shift its 6.
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, 6, 0, 0, 0);  // the circle
}

}  // namespace

TEST(RestoreScreen, EveryObjectTypeMatchesTheReferencePicture) {
  const std::string picture = WriteBitmapFile(tvtest::Folder("pictures") + "/teal.bmp", 8, 8, 0, 128, 128);
  Canvas c(320, 240);
  Drawing d;
  MapOnto(d, c);
  DrawEveryType(d, picture);
  ASSERT_EQ(1, SK_RestoreScreen(d, c.dc(), nullptr));
  const std::string actual = tvtest::Folder("pictures") + "/every-type.png";
  ASSERT_TRUE(c.Save(actual));
  const std::string reference = tvtest::TestData("drawing_engine") + "/every-type.png";
  // GRAFEX_WRITE_REFERENCE=1 writes the reference anew (look at it first).
  if (std::getenv("GRAFEX_WRITE_REFERENCE")) {
    // The reference is now the same drawing as the actual picture, so the comparison below passes
    // whatever they show.
    ASSERT_TRUE(c.Save(reference));
  }
  // Of 320 x 240 = 76800 pixels fewer than 384 may differ by more than 48 in a channel. A
  // reference that cannot be read gives a share of 1 and fails.
  EXPECT_LT(DifferentShare(actual, reference, 48), 0.005) << "compare " << actual << " with " << reference;
}

TEST(RestoreSelectScreen, TurnedModeCentresTextsOnTheirPoint) {
  for (TYPEDRAW mode : {TYPEDRAW{0}, TYPEDRAW{1}}) {
    Canvas c(200, 100);
    Drawing d;
    MapOnto(d, c);
    POINT at{100, 60};
    char text[] = "Midten";
    ASSERT_NE(0, SK_CreateObject(d, SK_TEXT, 1, &at, text, 0, nullptr, 1));
    ASSERT_EQ(1, SK_RestoreSelectScreen(d, c.dc(), nullptr, mode));
    // Columns 98 and 99 are in neither count, which leaves the glyphs a little room at the point.
    // In mode 0 the text starts at x = 100; in mode 1 it reaches to both sides.
    const int leftOfPoint = c.InkedIn(RECT{0, 0, 98, 100});
    EXPECT_GT(c.InkedIn(RECT{100, 0, 200, 100}), 0) << int(mode);
    if (mode) EXPECT_GT(leftOfPoint, 0);
    else EXPECT_EQ(0, leftOfPoint);
  }
}

TEST(RestoreScreen, OneDrawingServesTheLayeredExport) {
  Canvas c(200, 100);
  Drawing d;
  MapOnto(d, c);
  Line(d, {10, 80}, {190, 80});
  Shape(d, SK_CIRCLE, {{20, 60}, {60, 20}});
  const std::string path = tvtest::Folder("export") + "/drawing.dxf";
  // The export must be open on the context before the redraw, and the file is read after
  // EndLayeredExport has returned its path.
  ASSERT_TRUE(C_extended_dc::BeginLayeredExport(c.dc(), path.c_str()));
  ASSERT_EQ(1, SK_RestoreScreen(d, c.dc(), nullptr));
  ASSERT_EQ(path, C_extended_dc::EndLayeredExport());
  const std::string dxf = FileContents(path);
  EXPECT_NE(std::string::npos, dxf.find("LINE")) << dxf.substr(0, 400);
  EXPECT_GT(c.InkedIn(RECT{0, 15, 200, 25}), 0) << "and the screen shows it too";
}

TEST(TextLines, BreaksEndOneLineEachOrAsARunAndNoLineIsCut) {
  using Lines = std::vector<std::string>;
  const std::string longLine(1000, 'y');
  struct Case {
    std::string text;
    bool runs;
    Lines expected;
  };
  // "\r\n" is one break, but "\n\r" is two with an empty line between. With runs set, a series of
  // breaks ends one line, so "a\r\n\r\nb" gives two lines instead of three.
  for (const Case& k : {Case{"a\r\nb", false, {"a", "b"}}, Case{"a\r\n\r\nb", false, {"a", "", "b"}},
                        Case{"a\r\n\r\nb", true, {"a", "b"}}, Case{"a\rb\nc", false, {"a", "b", "c"}},
                        Case{"a\n\rb", false, {"a", "", "b"}}, Case{longLine + "\r\nz", false, {longLine, "z"}}}) {
    EXPECT_EQ(k.expected, TextLines(k.text, k.runs)) << k.text.substr(0, 12);
  }
}

TEST(RestoreScreen, APrinterPageTakesTheSameDrawingWithPatternsInItsResolution) {
  HDC printer = CreateDC("WINSPOOL", tv::PrinterName(), nullptr, nullptr);
  ASSERT_NE(nullptr, printer);
  CStyledLinePen pen(printer);
  // 300 / 25.4 = 11.8 is cut to 11, and the 8 mm dash of PS_DASHDOT becomes 88 units.
  EXPECT_EQ(11, pen.PixelsPerMillimetre());  // 300 dpi
  EXPECT_EQ(88, pen.DashUnits(PS_DASHDOT));
  const std::string path = tvtest::Folder("print") + "/page.pdf";
  DOCINFO info{sizeof(DOCINFO), "Tegning", path.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(printer, &info), 0);
  StartPage(printer);
  Drawing d;
  SetDefaultByte(d, 16, PS_DASHDOT);
  Line(d, {10, 80}, {190, 80});
  // One logical unit is 10 device pixels with y up: the line at y = 80 lands on 1000 - 800 = 200
  // and runs from 100 to 1900.
  tagORGEXT window{0, 0, 200, 100}, viewport{0, 1000, 2000, -1000};
  SK_SetMap(d, 45, &window);
  SK_SetMap(d, 46, &window);
  SK_SetMap(d, 47, &viewport);
  EXPECT_EQ(1, SK_RestoreScreen(d, printer, nullptr));
  EndPage(printer);
  EndDoc(printer);
  DeleteDC(printer);
  EXPECT_EQ(0u, FileContents(path).find("%PDF"));
}

// The pens of one redraw leave nothing behind: a hairline drawn after a
// dashed outline 3 wide over a hatched fill, at two logical units a pixel,
// is whole.
TEST(RestoreScreen, AHairlineAfterAWideDashedOutlineIsWhole) {
  Canvas c(200, 100);
  Drawing d;
  tagORGEXT window{0, 0, 2 * c.width(), 2 * c.height()};
  tagORGEXT viewport{0, c.height(), c.width(), -c.height()};
  SK_SetMap(d, 45, &window);
  SK_SetMap(d, 46, &window);
  SK_SetMap(d, 47, &viewport);
  RGBTRIPLE white{255, 255, 255};
  SK_SetView(d, 6, &white);
  SetDefaultByte(d, 16, PS_DASH);
  SetDefaultByte(d, 20, 3);
  SetDefaultByte(d, 17, 2 + HS_CROSS);
  SetColourDefault(d, 15, 255, 0, 0);
  ASSERT_NE(0, Shape(d, SK_RECTANGLE, {{40, 180}, {360, 120}}));
  SetDefaultByte(d, 16, PS_SOLID);
  SetDefaultByte(d, 20, 0);
  SetColourDefault(d, 15, 0, 0, 0);
  ASSERT_NE(0, Shape(d, SK_POLYLINE, {{40, 40}, {200, 40}, {360, 40}}));
  ASSERT_NE(0, Line(d, {40, 20}, {360, 20}));
  ASSERT_EQ(1, SK_RestoreScreen(d, c.dc(), nullptr));
  // Logical 40 and 20 lie on rows 100 - 20 = 80 and 100 - 10 = 90. Columns 40 / 2 = 20 to 360 / 2
  // = 180 make 160 pixels, and the polyline's middle point at column 100 may leave no hole.
  for (int y : {80, 90}) {
    int black = 0;
    for (int x = 20; x < 180; ++x) black += c.Pixel(x, y) == RGB(0, 0, 0);
    EXPECT_EQ(160, black) << y;
  }
}
