// Reading packed objects one by one into CDataObject records.
#include "PackedTestSupport.h"

#include <cstring>

using namespace grafextest;
using namespace grafex;

TEST(PackedDataObject, ObjectsAreCountedWithinTheirLayer) {
  Drawing d;
  // The layer is set before each line, as an object takes the current default when it is made.
  // Labels 1 and 3 end up on layer 0 and label 2 on layer 3.
  SetLayer(d, 0);
  Line(d, {0, 0}, {1, 1});
  SetLayer(d, 3);
  Line(d, {0, 0}, {2, 2});
  SetLayer(d, 0);
  Line(d, {0, 0}, {3, 3});
  Packed p(SK_CreatePacked(d, '!'));
  // Packed in layer order the table reads 1, 3 (layer 0), then 2 (layer 3).
  struct Case {
    BYTE layer;
    UINT n;
    int found;
    // The index counts from zero within the layer and not over the whole table: layer 0 index 1 is
    // label 3, although label 2 was drawn before it, and layer 3 index 1 finds nothing.
    WORD label;
  } cases[] = {{0, 0, 1, 1}, {0, 1, 1, 3}, {0, 2, 0, 0}, {3, 0, 1, 2}, {3, 1, 0, 0}, {7, 0, 0, 0}};
  for (const Case& c : cases) {
    CDataObject o;
    EXPECT_EQ(c.found, SK_GetObjectPacked(p, &o, c.layer, c.n)) << int(c.layer) << "/" << c.n;
    // The record is new in each round, so a search that finds nothing has to show label 0.
    EXPECT_EQ(c.label, o.label);
  }
  CDataObject first;
  EXPECT_EQ(1, SK_GetFirstObjectPacked(p, &first, 3));
  EXPECT_EQ(2, first.label);
  EXPECT_EQ(3, first.layer);
  EXPECT_EQ(0, SK_GetObjectPacked(nullptr, &first, 3, 0));
  EXPECT_EQ(2, first.label);  // unchanged
}

TEST(PackedDataObject, ALineGivesItsPointsStylesAndColours) {
  Drawing d;
  // The styles are set first because the line takes them over when it is created.
  SetDefaultByte(d, 20, 3);  // line width
  SetDefaultByte(d, 16, 2);  // pen style
  BYTE red[3] = {0, 0, 255};
  ASSERT_EQ(1, SK_SetDefault(d, 15, red));
  Line(d, {10, 20}, {110, -20});
  Packed p(SK_CreatePacked(d, '!'));
  CDataObject o;
  ASSERT_EQ(1, SK_GetObjectPacked(p, &o, 0, 0));
  EXPECT_EQ(SK_LINE, o.type);
  EXPECT_EQ(2, o.pointCount);
  EXPECT_EQ(3, o.lineWidth);
  EXPECT_EQ(2, o.penStyle);
  EXPECT_EQ(ObjectRectOf(d, 1), o.rect);
  RECT r{};
  ASSERT_EQ(1, o.GetRect(&r));
  // GetRect answers with the line's two end points as corners, in the order they were drawn.
  EXPECT_EQ((RECT{10, 20, 110, -20}), r);
  POINT pt{};
  EXPECT_EQ(1, o.GetPoint(1, &pt));
  EXPECT_EQ((POINT{110, -20}), pt);
  // Two points allow the indices 0 and 1; the first index past the end and a negative one are both
  // refused.
  EXPECT_EQ(0, o.GetPoint(2, &pt));
  EXPECT_EQ(0, o.GetPoint(-1, &pt));
  EXPECT_EQ(nullptr, o.textRecord);
  EXPECT_EQ(nullptr, o.string);
}

TEST(PackedDataObject, ATextCarriesItsRecordAndStringAndEveryCopyIsFreed) {
  Drawing d;
  ASSERT_EQ(1, Text(d, {5, 5}, "Vern"));
  Line(d, {0, 0}, {9, 9});
  Packed p(SK_CreatePacked(d, '!'));
  const std::size_t blocks = tv::GlobalBlockCount();
  {
    CDataObject never;  // destroying an unfilled record frees nothing
  }
  EXPECT_EQ(blocks, tv::GlobalBlockCount());
  {
    CDataObject o;
    ASSERT_EQ(1, SK_GetObjectPacked(p, &o, 0, 0));
    ASSERT_NE(nullptr, o.string);
    EXPECT_STREQ("Vern", o.string);
    ASSERT_NE(nullptr, o.textRecord);
    // The height is stored low byte first and is put together byte by byte, which needs no
    // alignment of the record.
    const LONG height = o.textRecord[0] | o.textRecord[1] << 8 | o.textRecord[2] << 16 | o.textRecord[3] << 24;
    EXPECT_EQ(100, height);
    // Filling the same record again and again frees what it held.
    const std::size_t filled = tv::GlobalBlockCount();
    // The index alternates between the text and the line. The last round has i = 19, so the record
    // ends up holding the line, and the block count still has to match the one taken with the
    // text.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(1, SK_GetObjectPacked(p, &o, 0, i % 2));
    EXPECT_EQ(filled, tv::GlobalBlockCount());
    EXPECT_EQ(nullptr, o.string);  // the line filled last has no text

    ASSERT_EQ(1, SK_GetObjectPacked(p, &o, 0, 0));
    CDataObject copy(o);
    CDataObject assigned;
    assigned = o;
    // Different addresses show that copying and assigning duplicate the memory. That is why
    // releasing the original below leaves both others readable.
    EXPECT_NE(o.string, copy.string);
    EXPECT_NE(o.xCopy, assigned.xCopy);
    o.Release();
    EXPECT_STREQ("Vern", copy.string);
    POINT at{};
    EXPECT_EQ(1, assigned.GetPoint(0, &at));
    EXPECT_EQ((POINT{5, 5}), at);
  }
  // The three records are gone at the end of the scope, and with them every block they held.
  EXPECT_EQ(blocks, tv::GlobalBlockCount());
}
