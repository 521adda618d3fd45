// Copying packed drawings into a container: placement, selection, layers,
// fonts, the work area and room, and the multi-object form.
#include "PackedTestSupport.h"

using namespace grafextest;
using namespace grafex;

namespace {

// SK_AddPacked and SK_AddPackedEX answer this value on success. SK_AddPackedAsMulti answers the
// same 0xFFFF on failure, so its tests spell the number out instead of using this name.
constexpr WORD kDone = 0xFFFF;

// The points are assigned through the captured reference, so the copy outlives the Inside call. An
// object is looked up by its label, which for copies follows the order of packing and not the
// label it had in the source.
std::vector<POINT> PointsOf(HMGU d, WORD label) {
  std::vector<POINT> pts;
  Inside(d, [&] { pts = ObjectPoints(ReadEntry(FindObject(label))); });
  return pts;
}

ObjectEntry EntryOf(HMGU d, WORD label) {
  ObjectEntry e;
  Inside(d, [&] { e = ReadEntry(FindObject(label)); });
  return e;
}

BYTE LayerOf(HMGU d, WORD label) {
  BYTE layer = 0;
  Inside(d, [&] { layer = ObjectLayer(ReadEntry(FindObject(label))); });
  return layer;
}

TextRecord TextOf(HMGU d, WORD label) {
  TextRecord t;
  Inside(d, [&] { t = ReadTextRecord(ReadRecord(ReadEntry(FindObject(label)).record).textRecord()); });
  return t;
}

void SetWork(HMGU d, RECT r) { ASSERT_EQ(1, SK_SetControl(d, 25, &r)); }

}  // namespace

TEST(PackedAdd, AtTheOriginCopiesInPlaceElseCentresOnThePoint) {
  Drawing src;
  FourObjects(src);
  Packed p(SK_CreatePacked(src, '!'));
  Drawing d;
  // With the point at the origin the drawing keeps its own coordinates, so the points of source
  // and copy can be compared directly.
  ASSERT_EQ(kDone, SK_AddPacked(d, p, 0, nullptr, 0, POINT{0, 0}, 0));
  EXPECT_EQ(4u, LiveObjects(d));
  // Packed in layer order: line, round rectangle, text, rectangle.
  EXPECT_EQ(PointsOf(src, 1), PointsOf(d, 1));
  // Copies are numbered in packing order: the source's label 3, the round rectangle, becomes 2,
  // and its label 2, the rectangle on layer 3, becomes 4.
  EXPECT_EQ(PointsOf(src, 3), PointsOf(d, 2));
  EXPECT_EQ(PointsOf(src, 2), PointsOf(d, 4));
  EXPECT_EQ(3, LayerOf(d, 4));
  // Owner 0 means the copy belongs to no multi-object; the multi-object form stores its own label
  // there instead.
  EXPECT_EQ(0, EntryOf(d, 1).owner);

  const RECT r = PackedView(p).rect();
  const POINT at{1000, 2000};
  // The shift runs from the centre of the packed rectangle to the given point. The halving is
  // integer division, so the expectation has to round in the same way as the call or it is one
  // unit off.
  const SIZE dd{at.x - (r.left + r.right) / 2, at.y - (r.top + r.bottom) / 2};
  ASSERT_EQ(kDone, SK_AddPacked(d, p, 0, nullptr, 0, at, 0));
  EXPECT_EQ(8u, LiveObjects(d));
  // The second copy continues the numbering at 5, so the line is 5, the round rectangle 6 and the
  // rectangle 8.
  const std::vector<POINT> line = PointsOf(d, 5), round = PointsOf(d, 6);
  EXPECT_EQ((POINT{10 + dd.cx, 20 + dd.cy}), line[0]);
  EXPECT_EQ((POINT{200 + dd.cx, 300 + dd.cy}), round[0]);
  EXPECT_EQ((POINT{8, 8}), round[2]);  // the corner size is not moved
  RECT moved = ObjectRectOf(src, 2);
  OffsetRect(&moved, dd.cx, dd.cy);
  EXPECT_EQ(moved, ObjectRectOf(d, 8));
}

TEST(PackedAdd, SelectLeavesExactlyTheCopiesSelected) {
  Drawing src;
  FourObjects(src);
  Packed p(SK_CreatePacked(src, '!'));
  Drawing d;
  // This line takes label 1, which moves the copies to 2 through 5. It also lies far away at -900,
  // so it would visibly widen the selection rectangle if it were counted in.
  Line(d, {-900, -900}, {-800, -800}, 1);
  ASSERT_EQ(kDone, SK_AddPacked(d, p, 0, nullptr, 1, POINT{}, 1));
  EXPECT_EQ((std::vector<WORD>{2, 3, 4, 5}), SelectedLabels(d));
  EXPECT_EQ(0, EntryOf(d, 1).selected);
  RECT u{};
  for (WORD l : {2, 3, 4, 5}) RectUnion(u, ObjectRectOf(d, l));
  // Control 27 is compared with the union of the four copies' rectangles, which shows that the
  // stored selection area was brought up to date along with the flags.
  RECT sel{};
  ASSERT_EQ(1, SK_GetControl(d, 27, &sel));
  EXPECT_EQ(u, sel);
  // The default-layer flag put every copy on the default layer 0.
  EXPECT_EQ(0, LayerOf(d, 5));
}

TEST(PackedAdd, ExFiltersByLayerMovesByThePointAndMapsFonts) {
  Drawing src;
  FourObjects(src);
  // The font number is written straight into the source's text record, label 4, so that packing
  // carries a 7 with it. The text comes third in packing order and is therefore read back as label
  // 3.
  Inside(src, [] {
    ObjectRecord r = ReadRecord(ReadEntry(FindObject(4)).record);
    TextRecord t = ReadTextRecord(r.textRecord());
    t.font = 7;
    WriteTextRecord(r.textRecord(), t);
  });
  Packed plain(SK_CreatePacked(src, '!'));
  Drawing d;
  // Mask 1 has just bit 0 set, so layer 0 passes and layer 3 does not. The point is a plain offset
  // here: the line's start (10, 20) plus (5, 5) gives (15, 25).
  ASSERT_EQ(kDone, SK_AddPackedEX(d, plain, ')', 1, nullptr, 0, POINT{5, 5}, 0));
  EXPECT_EQ(3u, LiveObjects(d));  // the rectangle on layer 3 stays behind
  EXPECT_EQ((POINT{15, 25}), PointsOf(d, 1)[0]);
  EXPECT_EQ(2, TextOf(d, 3).font);  // 7 modulo 5

  // An extended drawing names its font: entered into this table.
  Inside(src, [] { Header().Copy(hdr::kFontTable + 7 * hdr::kFontEntry, "Courier", 8); });
  Packed ex(SK_CreatePackedEx(src, '!'));
  Drawing e;
  ASSERT_EQ(kDone, SK_AddPackedEX(e, ex, 0, 0xFFFFFFFF, nullptr, 0, POINT{}, 0));
  // Which slot the name lands in is left open. The test takes the number from the copied text and
  // then checks that this slot of the font table holds the name.
  const BYTE font = TextOf(e, 3).font;
  std::string name;
  Inside(e, [&] { name = reinterpret_cast<const char*>(Header().At(hdr::kFontTable + font * hdr::kFontEntry, 1)); });
  EXPECT_EQ("Courier", name);
}

TEST(PackedAdd, WorkAreaIsTestedOnWhatIsPlacedAndRefusalsAddNothing) {
  Drawing src;
  FourObjects(src);
  Packed p(SK_CreatePacked(src, '!'));
  Drawing d;
  // The top is 1000 and the bottom -1000, because y runs upwards in the drawing.
  SetWork(d, RECT{-1000, 1000, 1000, -1000});
  EXPECT_EQ(kDone, SK_AddPacked(d, p, ')', nullptr, 0, POINT{0, 0}, 0));
  // The packed drawing reaches at least from x 10 to x 200, so half its width is 95 or more.
  // Centred on 950 its right side comes to 1045 or beyond, past the limit of 1000.
  EXPECT_EQ(SK_ERR_OUTSIDE_WORK, SK_AddPacked(d, p, ')', nullptr, 0, POINT{950, 0}, 0));
  // EX moves by the point itself: (900, 0) puts the round rectangle past 1000.
  EXPECT_EQ(SK_ERR_OUTSIDE_WORK, SK_AddPackedEX(d, p, ')', 0xFFFFFFFF, nullptr, 0, POINT{900, 0}, 0));
  EXPECT_EQ(kDone, SK_AddPackedEX(d, p, ')', 0xFFFFFFFF, nullptr, 0, POINT{600, 0}, 0));
  // Only layer 3 passes: the rectangle alone decides.
  EXPECT_EQ(kDone, SK_AddPackedEX(d, p, ')', 1u << 3, nullptr, 0, POINT{900, 0}, 0));
  // Four copies from the first call, four from the move by 600 and one from the layer 3 call make
  // nine; the refused calls added none.
  EXPECT_EQ(9u, LiveObjects(d));
  // Outside the 16-bit point range is refused anywhere.
  EXPECT_EQ(SK_ERR_OUTSIDE_WORK, SK_AddPacked(d, p, 0, nullptr, 0, POINT{32700, 0}, 0));
  // Centred on 32700, the half width of at least 95 goes past 32767, the largest 16-bit
  // coordinate, and the count stays at nine.
  EXPECT_EQ(9u, LiveObjects(d));
}

TEST(PackedAdd, NoRoomGivesFourAndChangesNothing) {
  Drawing big;
  // The lines stay within 0 to 99 in x, so a refusal can't come from the coordinates. The number
  // is chosen so that one copy fits in a container and a second does not.
  for (int i = 0; i < 2500; ++i) ASSERT_NE(0, Line(big, {i % 100, 0}, {i % 100, 10}));
  Packed p(SK_CreatePacked(big, '!'));
  ASSERT_NE(nullptr, p.get());
  Drawing d;
  ASSERT_EQ(kDone, SK_AddPacked(d, p, 0, nullptr, 0, POINT{}, 0));
  const std::size_t before = LiveObjects(d);
  // The label counter is compared as well as the object count. A copy that was begun and then
  // taken back could leave the count right and still have used up labels.
  WORD next = 0;
  Inside(d, [&] { next = Header().U16(hdr::kNextLabel); });
  EXPECT_EQ(SK_ERR_SEGMENT_LIMIT, SK_AddPacked(d, p, 0, nullptr, 0, POINT{}, 0));
  EXPECT_EQ(0xFFFF, SK_AddPackedAsMulti(d, p, 0, 1, 0, nullptr, 0, POINT{}));
  EXPECT_EQ(before, LiveObjects(d));
  Inside(d, [&] { EXPECT_EQ(next, Header().U16(hdr::kNextLabel)); });
}

TEST(PackedAdd, AsMultiMakesOneGroupOrNothing) {
  Drawing src;
  FourObjects(src);
  Packed p(SK_CreatePacked(src, '!'));
  Drawing d;
  SetWork(d, RECT{-1000, 1000, 1000, -1000});
  // Centred on 990 the drawing passes 1000, so the whole group is refused: no member is left
  // behind, and SK_GetFirstMObject still answers 0xFFFF for none.
  EXPECT_EQ(0xFFFF, SK_AddPackedAsMulti(d, p, ')', 5, 0, nullptr, 1, POINT{990, 0}));
  EXPECT_EQ(0u, LiveObjects(d));
  EXPECT_EQ(0xFFFF, SK_GetFirstMObject(d));

  // The 5 comes back as the group's kind, and the 1 before the point selects both the group and
  // its members.
  const WORD m = SK_AddPackedAsMulti(d, p, ')', 5, 0, nullptr, 1, POINT{100, 100});
  ASSERT_NE(0xFFFF, m);
  EXPECT_EQ(4u, LiveObjects(d));
  EXPECT_EQ(m, SK_GetFirstMObject(d));
  for (WORD l : {1, 2, 3, 4}) EXPECT_EQ(m, EntryOf(d, l).owner) << l;
  EXPECT_EQ(3, LayerOf(d, 4));  // layers kept
  Inside(d, [&] {
    const MObjectHead head = ReadMObject(FindMObject(m));
    EXPECT_EQ(4, head.count);
    EXPECT_EQ(5, head.kind);
    EXPECT_EQ(1, head.state);
    // Members are listed in packing order, so index 0 holds label 1 and index 3 holds label 4.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(i + 1, MemberLabel(FindMObject(m), i));
    const RECT r = PackedView(p).rect();
    // The group's rectangle is the packed one, shifted so that its centre falls on (100, 100).
    RECT moved = r;
    OffsetRect(&moved, 100 - (r.left + r.right) / 2, 100 - (r.top + r.bottom) / 2);
    EXPECT_EQ(moved, head.rect);
  });
  EXPECT_EQ((std::vector<WORD>{1, 2, 3, 4}), SelectedLabels(d));
}
