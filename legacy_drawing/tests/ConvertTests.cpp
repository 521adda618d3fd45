// Converting old-format containers into drawings of the drawing engine,
// checked through the engine's own queries.
#include "LegacySupport.h"

#include "gdi/GdiSupport.h"
#include "grafex/Grafex.h"
#include "testsupport/MemoryCanvas.h"

#include <cstring>

using namespace legacytest;
using namespace vimbrel;

namespace {

// One object of the engine's drawing as its queries give it.
struct EngineObject {
  tagCOMM comm{};
  std::vector<POINT> points;
  std::string text;
};

// Asks the engine for one object and unpacks the block it hands back: for a text the characters up
// to a NUL come first, then comm.pointCount pairs of 32-bit x and y. The caller has to free the
// block, or ExpectNoBlocksLeft would count it. An answer without a block gives an object with no
// text and no points.
EngineObject Query(HMGU engine, WORD label) {
  EngineObject o;
  tagBLOCK block{};
  EXPECT_EQ(1, SK_DataComm(engine, label, &o.comm, &block)) << label;
  if (!block.handle) return o;
  const BYTE* p = static_cast<const BYTE*>(SK_GlobalLock(block.handle));
  tv::ByteReader r(p, block.capacity);
  // The loop also consumes the NUL, which leaves the reader standing on the first coordinate.
  if (o.comm.type == SK_TEXT)
    for (BYTE c = r.U8(); c; c = r.U8()) o.text += static_cast<char>(c);
  for (std::size_t i = 0; i < o.comm.pointCount; ++i) {
    const LONG x = r.I32(), y = r.I32();
    o.points.push_back(POINT{x, y});
  }
  SK_GlobalUnlock(block.handle);
  SK_GlobalFree(block.handle);
  return o;
}

// POINT has no equality operator, so the points become pairs, which EXPECT_EQ can compare and
// print.
std::vector<std::pair<LONG, LONG>> XY(const std::vector<POINT>& points) {
  std::vector<std::pair<LONG, LONG>> out;
  for (const POINT& p : points) out.push_back({p.x, p.y});
  return out;
}

// Labels of the engine's objects, in table order.
std::vector<BYTE> EngineTypes(HMGU engine) {
  std::vector<BYTE> types;
  // Collects the types and stops at the first label the engine does not know. This relies on
  // labels running from 1 without gaps, and an object past label 99 would not be seen.
  for (WORD label = 1; label < 100; ++label) {
    tagCOMM c{};
    if (!SK_DataComm(engine, label, &c, nullptr)) break;
    types.push_back(c.type);
  }
  return types;
}

HGLOBAL LoadContainer(const legacytest::Drawing& d, const char* name = "c.drw") {
  return VBL_LoadBrisel(WriteFile(name, ContainerFile(d).bytes).c_str(), '3', 0);
}

// A legacy drawing converted into a new engine drawing (freed with the object).
struct Converted {
  HGLOBAL legacy;
  // Members are set up in the order they are declared, so both drawings exist before the
  // constructor body converts one into the other.
  HMGU engine = SK_CreateBrisel(0);
  int result = 0;
  explicit Converted(const legacytest::Drawing& d) : legacy(LoadContainer(d)) {
    EXPECT_NE(nullptr, legacy);
    result = VBL_ConvertMGU(legacy, engine);
  }
  ~Converted() {
    VBL_DestroyBrisel(legacy);
    SK_DestroyBrisel(engine);
  }
};

// Two points are enough for a line to be converted, so only style and width decide what the test
// sees.
Object Styled(BYTE style, BYTE width) {
  Object o = Line({{0, 0}, {10, 10}});
  o.style = style, o.width = width;
  return o;
}

// The engine's drawing rendered with logical (-150, -200) at the bottom left,
// saved in the test's folder for a look.
void SavePicture(HMGU engine, const std::string& name) {
  tvtest::MemoryCanvas canvas(500, 400);
  // The viewport starts at the bottom edge and has a negative height, which turns y upwards.
  // Logical (-150, -200) lands on pixel (0, 400), (0, 0) on (150, 200) and (350, 200) on (500, 0).
  tagORGEXT window{-150, -200, 500, 400}, viewport{0, 400, 500, -400};
  SK_SetMap(engine, 45, &window);
  SK_SetMap(engine, 46, &window);
  SK_SetMap(engine, 47, &viewport);
  RGBTRIPLE white{255, 255, 255};
  SK_SetView(engine, 6, &white);
  // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
  ASSERT_EQ(1, SK_RestoreScreen(engine, canvas.dc(), nullptr));
  EXPECT_TRUE(tv::SaveDCPng(canvas.dc(), tvtest::Folder("legacy") + "/" + name));
}

}  // namespace

TEST_F(LegacyTest, LineWidthIsKeptOnlyForTheStylesDrawnWide) {
  legacytest::Drawing d;
  // Pairs of line style and the width expected after conversion. Each line is written with width
  // 3, so styles 0, 3, 4 and 5 must keep it and styles 1, 2 and 6 must come out as 0.
  const std::pair<BYTE, BYTE> cases[] = {{0, 3}, {1, 0}, {2, 0}, {3, 3}, {4, 3}, {5, 3}, {6, 0}};
  for (auto [style, width] : cases) d.objects.push_back(Styled(style, 3)), (void)width;
  Converted c(d);
  EXPECT_EQ(1, c.result);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Engine labels count from 1 in the order the objects are made, so case 0 is label 1. A
    // skipped object would shift all later cases.
    const EngineObject o = Query(c.engine, WORD(i + 1));
    EXPECT_EQ(cases[i].first, o.comm.lineStyle) << i;
    EXPECT_EQ(cases[i].second, o.comm.lineWidth) << "style " << int(cases[i].first);
  }
}

TEST_F(LegacyTest, HiddenLayerGetsItsLayerCallButNoneOfItsObjects) {
  legacytest::Drawing d;
  // The hidden line comes first in the table, yet layer 255 is expected to be current at the end:
  // the conversion goes through the layers by number, not through the table. Only the line on
  // layer 4 is made, so it gets label 1.
  d.objects.push_back(Line({{0, 0}, {10, 10}}, 255));
  d.objects.push_back(Line({{0, 0}, {20, 20}}, 4));
  d.hidden = {255};
  Converted c(d);
  EXPECT_EQ((std::vector<BYTE>{SK_LINE}), EngineTypes(c.engine));
  EXPECT_EQ(4, Query(c.engine, 1).comm.layer);
  BYTE layer = 0;
  SK_GetDefault(c.engine, 10, &layer);
  EXPECT_EQ(255, layer) << "the hidden last layer was still made current";
}

TEST_F(LegacyTest, ArcIsMadeFromTheLastThreeOfItsFivePoints) {
  legacytest::Drawing d;
  // The first two points are far off on purpose, so any use of them would show in the result. The
  // last three lie on a circle of radius 100 around the origin.
  d.objects.push_back(Shape(3, {{-999, 999}, {999, -999}, {100, 0}, {0, 100}, {-100, 0}}));
  Converted c(d);
  const EngineObject o = Query(c.engine, 1);
  ASSERT_EQ(SK_ARC, o.comm.type);
  // The iterator arithmetic below needs all five points, so a wrong count has to end the test
  // here.
  ASSERT_EQ(5u, o.points.size());
  EXPECT_EQ((std::vector<std::pair<LONG, LONG>>{{100, 0}, {0, 100}, {-100, 0}}),
            XY({o.points.begin() + 2, o.points.end()}));
  // The engine puts the circle's box before the three arc points. With y upwards its top left is
  // (-100, 100) and its bottom right (100, -100).
  EXPECT_EQ((std::vector<std::pair<LONG, LONG>>{{-100, 100}, {100, -100}}), XY({o.points.begin(), o.points.begin() + 2}));
}

TEST_F(LegacyTest, TextKeepsItsFontFromTheRecordAndTheFaceTable) {
  legacytest::Drawing d;
  d.faces = {"Arial", "Courier New"};
  Object bold = Text("Fet", {100, 200});
  bold.bits = 7 | 1 << 4 | 2 << 8 | 1 << 10;  // weight 7, italic, right aligned, transparent
  bold.height = -150, bold.escapement = 900, bold.font = 1, bold.pitch = 0x31;
  // Three colours of blue, green and red each: text 1, 2, 3, brush 0, 0, 0 and background 7, 8, 9.
  // The different values show a swapped channel or a swapped colour.
  bold.colours = {1, 2, 3, 0, 0, 0, 7, 8, 9};
  Object lines = Text("En\nTo", {0, 0});
  lines.byte0 = 1;
  d.objects = {bold, lines};
  Converted c(d);
  LOGFONTA f{};
  ASSERT_EQ(1, SK_GetFontText(c.engine, 1, 19, nullptr, nullptr, &f, nullptr));
  // The old format keeps the weight in hundreds: 7 in the low bits of the font word becomes 700.
  EXPECT_EQ(700, f.lfWeight);
  EXPECT_EQ(1, f.lfItalic);
  EXPECT_EQ(0, f.lfUnderline);
  EXPECT_EQ(-150, f.lfHeight);
  EXPECT_EQ(900, f.lfEscapement);
  EXPECT_EQ(0x31, f.lfPitchAndFamily);
  // Font number 1 picks the second entry of the face table, as numbers count from 0.
  EXPECT_STREQ("Courier New", f.lfFaceName);
  const EngineObject o = Query(c.engine, 1);
  EXPECT_EQ("Fet", o.text);
  // Alignment and background mode sit at the same bit positions in the engine's flags as in the
  // old font word: 2 at bit 8 and 1 at bit 10.
  EXPECT_EQ(2, (o.comm.fontFlags >> 8) & 3);
  EXPECT_EQ(1, (o.comm.fontFlags >> 10) & 3);
  EXPECT_EQ(1, o.comm.lineColour.rgbtBlue);
  EXPECT_EQ(3, o.comm.lineColour.rgbtRed);
  EXPECT_EQ(9, o.comm.backgroundColour.rgbtRed);
  EXPECT_EQ(100, o.points.at(0).x);
  const EngineObject multi = Query(c.engine, 2);
  EXPECT_EQ("En\nTo", multi.text);
  EXPECT_EQ(1, multi.comm.recordByte0) << "a text of several lines";
  // The old record holds one point; the engine stores three for a text of several lines.
  EXPECT_EQ(3u, multi.points.size());
}

TEST_F(LegacyTest, MultiObjectEntryStopsTheConversionWithItsBox) {
  legacytest::Drawing d;
  d.objects.push_back(Line({{0, 0}, {10, 10}}));
  // Type 10 is the one entry that ends the conversion. The line after it must not appear, while
  // the line before it stays in the engine drawing.
  d.objects.push_back(Shape(10, {{0, 0}}));
  d.objects.push_back(Line({{0, 0}, {30, 30}}));
  Converted c(d);
  EXPECT_EQ(0, c.result);
  EXPECT_EQ(std::vector<std::string>{"Opsjon er ikke definert!"}, BoxTexts());
  EXPECT_EQ((std::vector<BYTE>{SK_LINE}), EngineTypes(c.engine)) << "what was made before stays";
  // GMEM_LOCKCOUNT masks the lock count, so zero shows that the early return also released its
  // lock on the container.
  EXPECT_EQ(0u, GlobalFlags(c.legacy) & GMEM_LOCKCOUNT);
}

// A record with fewer points than its type uses is skipped, as is a
// destroyed object.
TEST_F(LegacyTest, ObjectsShortOfPointsAndDestroyedObjectsAreSkipped) {
  legacytest::Drawing d;
  // One point where a line needs two; below, type 3 gets four of its five points and type 6 two of
  // its three. Type 5 has enough points but is marked destroyed by state 3, and the text has none.
  // Only the last object, type 8, is left to convert.
  d.objects.push_back(Line({{0, 0}}));
  d.objects.push_back(Shape(3, {{0, 0}, {1, 1}, {-100, 0}, {0, 100}}));
  d.objects.push_back(Shape(6, {{0, 0}, {10, 10}}));
  d.objects.push_back(Shape(5, {{0, 0}, {10, 10}}));
  d.objects.back().state = 3;
  Object empty = Text("", {0, 0});
  empty.points.clear();
  d.objects.push_back(empty);
  d.objects.push_back(Shape(8, {{0, 0}, {10, 10}}));
  Converted c(d);
  EXPECT_EQ(1, c.result);
  // Skipping is no error: no box is shown and the result stays 1.
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  EXPECT_EQ((std::vector<BYTE>{SK_ELLIPSE}), EngineTypes(c.engine));
}

// The whole road: a container file with every type but 10, three packed
// drawings merged from a path, an open file and memory, the conversion, and
// the engine's own file of the result.
TEST_F(LegacyTest, ContainerWithMergesConvertsIntoAnEngineDrawingThatSavesAndLoads) {
  legacytest::Drawing d;
  // Gives each object the same width, brush, background mode and, by default, colours, so the
  // checks on single objects below can use fixed numbers.
  const auto add = [&](Object o, std::array<BYTE, 9> colours = {10, 20, 30, 40, 50, 60, 70, 80, 90}) {
    o.colours = colours, o.width = 2, o.brush = 0, o.bkMode = 1;
    d.objects.push_back(o);
  };
  add(Line({{0, 0}, {100, 50}}));
  add(Shape(2, {{0, 0}, {50, 50}, {100, 0}, {150, 50}}));
  add(Shape(3, {{0, 0}, {0, 0}, {-100, 0}, {0, 100}, {100, 0}}));
  add(Text("Tavle", {10, 20}));
  add(Shape(5, {{0, 0}, {200, 100}}, 1));
  add(Shape(6, {{0, 0}, {200, 100}, {20, 20}}, 1));
  // The image is loaded with the container but adds no engine object: type 14 is missing from the
  // expected list.
  Object image = Shape(14, {});
  image.image = {0x42, 0x4D, 0, 0};
  add(image);
  add(Shape(7, {{0, 0}, {100, 100}}, 1));
  add(Shape(8, {{0, 0}, {300, 100}}, 1));
  add(Shape(9, {{0, 0}, {100, 0}, {50, 80}}, 1));
  add(Shape(11, {{0, 0}, {0, 0}, {-50, 0}, {0, 50}, {50, 0}}, 1));
  add(Shape(12, {{0, 0}, {0, 0}, {-60, 0}, {0, 60}, {60, 0}}, 1));
  add(Shape(13, {{0, 0}, {30, 60}, {60, 0}, {90, 60}}, 1));
  // Added after the shapes, but on layer 0, so it is converted before them and becomes label 5.
  Object lines = Text("To\nlinjer", {0, -100});
  lines.byte0 = 1;
  add(lines);
  add(Line({{5, 5}, {6, 6}}, 2));  // on the hidden layer
  add(Line({{7, 7}, {8, 8}}));
  d.objects.back().state = 3;
  d.hidden = {2};
  // This multi-object sits in its own block and names labels 1 and 2. It is no type 10 entry in
  // the object table and does not stop the conversion.
  d.mobjects = {{0, {1, 2}}};
  const std::string path = WriteFile("every-type.drw", ContainerFile(d).bytes);
  HGLOBAL legacy = VBL_LoadBrisel(path.c_str(), '3', 0);
  ASSERT_NE(nullptr, legacy);

  // One packed drawing from each source, each on a layer of its own.
  const auto piece = [](BYTE layer, short x) {
    legacytest::Drawing p;
    // The cast is needed because x + 10 is an int, and braces do not allow narrowing it to short.
    p.objects.push_back(Line({{x, 0}, {short(x + 10), 10}}, layer));
    p.objects.push_back(Text("P" + std::to_string(layer), {x, 5}, layer));
    return p;
  };
  // The temporary path string lives until the end of the full statement, so its c_str() stays
  // valid during the call.
  HGLOBAL fromPath = VBL_LoadPacked(const_cast<char*>(WriteFile("p3.pkd", PackedFile(piece(3, 0)).bytes).c_str()), '3', 0);
  HANDLE f = CreateFile(WriteFile("p4.pkd", PackedFile(piece(4, 100)).bytes).c_str(), GENERIC_READ, 0, nullptr,
                        OPEN_EXISTING, 0, nullptr);
  HGLOBAL fromFile = VBL_LoadPacked(nullptr, 0, FileInt(f));
  CloseHandle(f);
  Image memory = PackedMemory(piece(5, 200));
  HGLOBAL fromMemory = VBL_LoadPacked(reinterpret_cast<char*>(memory.bytes.data()), '^', 0, DWORD(memory.bytes.size()));
  for (HGLOBAL p : {fromPath, fromFile, fromMemory}) {
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(1, VBL_AddPacked(legacy, p, 0, 0, {0, 0}, 0));
    // Each packed drawing is gone before the conversion starts, so the merged objects have to
    // stand without it.
    EXPECT_EQ(1, VBL_DestroyPacked(p));
  }

  HMGU engine = SK_CreateBrisel(0);
  EXPECT_EQ(1, VBL_ConvertMGU(legacy, engine));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  // Layer 0 (line, polyline, arc, text, text), layer 1 (the shapes), then 3, 4, 5.
  const std::vector<BYTE> types = {1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 11, 12, 13, 1, 4, 1, 4, 1, 4};
  EXPECT_EQ(types, EngineTypes(engine));
  using P = std::vector<std::pair<LONG, LONG>>;
  const EngineObject line = Query(engine, 1);
  EXPECT_EQ((P{{0, 0}, {100, 50}}), XY(line.points));
  EXPECT_EQ(0, line.comm.layer);
  EXPECT_EQ(2, line.comm.lineWidth);
  EXPECT_EQ(10, line.comm.lineColour.rgbtBlue);
  EXPECT_EQ(30, line.comm.lineColour.rgbtRed);
  EXPECT_EQ((P{{0, 0}, {50, 50}, {100, 0}, {150, 50}}), XY(Query(engine, 2).points));
  EXPECT_EQ("Tavle", Query(engine, 4).text);
  EXPECT_EQ("To\nlinjer", Query(engine, 5).text);
  const EngineObject rect = Query(engine, 6);
  EXPECT_EQ(1, rect.comm.layer);
  EXPECT_EQ(40, rect.comm.brushColour.rgbtBlue);
  EXPECT_EQ(70, rect.comm.backgroundColour.rgbtBlue);
  EXPECT_EQ(1, rect.comm.backgroundMode);
  EXPECT_EQ((P{{0, 0}, {200, 100}}), XY(rect.points));
  EXPECT_EQ((P{{0, 0}, {30, 60}, {60, 0}, {90, 60}}), XY(Query(engine, 13).points));
  for (WORD label : {14, 16, 18}) {
    const EngineObject merged = Query(engine, label);
    // Merged pieces take two labels each, line then text: labels 14, 16 and 18 give layers 3, 4
    // and 5.
    EXPECT_EQ(3 + (label - 14) / 2, merged.comm.layer) << label;
    EXPECT_EQ("P" + std::to_string(3 + (label - 14) / 2), Query(engine, WORD(label + 1)).text);
  }
  // Label 16 is the line of the piece written at x = 100; merging at {0, 0} leaves its coordinates
  // as they were.
  EXPECT_EQ((P{{100, 0}, {110, 10}}), XY(Query(engine, 16).points));

  SavePicture(engine, "converted.png");

  const std::string saved = tvtest::Folder("legacy") + "/converted.drw";
  ASSERT_EQ(1, SK_SaveBrisel(engine, '3', saved.c_str(), 0));
  HMGU again = SK_LoadBrisel(saved.c_str(), '3', 0);
  ASSERT_NE(nullptr, again);
  // The reloaded drawing must list the same types in the same order, so label 5 still names the
  // text of two lines.
  EXPECT_EQ(types, EngineTypes(again));
  EXPECT_EQ("To\nlinjer", Query(again, 5).text);
  SK_DestroyBrisel(again);
  SK_DestroyBrisel(engine);
  EXPECT_EQ(1, VBL_DestroyBrisel(legacy));
  ExpectNoBlocksLeft();
}
