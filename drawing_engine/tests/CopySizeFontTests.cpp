// Copies of objects, the container's size, its font-name list and the
// default mapping of a device context.
#include "EngineTestSupport.h"
#include "Geometry.h"
#include "Lists.h"

#include <map>

namespace copysizefont {

using namespace grafextest;
using namespace grafex;

// The live objects' points by label, and which of them are selected.
struct Objects {
  // Sorted by label, so the last element is the object with the highest label.
  std::map<WORD, std::vector<POINT>> points;
  std::vector<WORD> selected;
};

Objects LiveObjectPoints(HMGU d) {
  Objects out;
  Inside(d, [&] {
    ForEachEntry([&](WORD o) {
      const ObjectEntry e = ReadEntry(o);
      // Returning from the lambda only skips this entry; unused and destroyed ones are left out
      // this way.
      if (e.label == 0 || e.state != 0) return;
      out.points[e.label] = ObjectPoints(e);
      if (e.selected) out.selected.push_back(e.label);
    });
  });
  return out;
}

// Takes over the list: its labels are read as 2-byte values up to the used size, then the block is
// freed and the list reset, so it can be passed to another call or here again.
std::vector<WORD> CopyLabels(tagBLOCK& list) {
  std::vector<WORD> out;
  if (list.handle) {
    const Bytes b(EngineLock(list.handle), EngineSize(list.handle));
    for (std::size_t o = 0; o + 2 <= list.used; o += 2) out.push_back(b.U16(o));
    SK_GlobalFree(list.handle);
  }
  list = tagBLOCK{};
  return out;
}

// Adds to the selection instead of replacing it: two calls leave both objects selected.
void SelectOne(HMGU d, WORD label) { SK_GetObject(d, '"', nullptr, nullptr, nullptr, label, 0, 0, 0); }

bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

TEST(Duplicate, EverySelectedObjectIsCopiedMovedAndTheCopiesSelected) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 0}), b = Line(d, {0, 5}, {10, 5}), c = Line(d, {0, 9}, {10, 9});
  SelectOne(d, a);
  SelectOne(d, c);
  tagBLOCK labels{};
  // 0xFFFF reports success; the labels of the copies come back in the list.
  ASSERT_EQ(0xFFFF, SK_DuplicateObject(d, '!', 0, SIZE{100, -20}, nullptr, 1, &labels));
  const std::vector<WORD> copies = CopyLabels(labels);
  ASSERT_EQ(2u, copies.size());
  const Objects after = LiveObjectPoints(d);
  EXPECT_EQ(5u, after.points.size());
  EXPECT_EQ((std::vector<POINT>{{100, -20}, {110, -20}}), after.points.at(copies[0]));
  // The copy of c, moved by 100 and -20: its y goes from 9 to -11. Line b was not selected, which
  // is why there are two copies and five objects in all.
  EXPECT_EQ((std::vector<POINT>{{100, -11}, {110, -11}}), after.points.at(copies[1]));
  EXPECT_EQ((std::vector<POINT>{{0, 0}, {10, 0}}), after.points.at(a)) << "the source stays";
  EXPECT_EQ(copies, after.selected) << "the copies are the selection now";
  EXPECT_EQ(copies, SelectedLabels(d));
  EXPECT_EQ(R(100, -11, 110, -11), ObjectRectOf(d, copies[1]));
  EXPECT_EQ(R(100, -20, 110, -20), ObjectRectOf(d, copies[0]));
  (void)b;
}

TEST(Duplicate, OneObjectByLabelWithoutSelectingAndTheListUntouched) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 0}), b = Line(d, {20, 0}, {30, 4});
  SelectOne(d, a);
  tagBLOCK labels{};
  // The object is named by its label, but the selection must not be empty even so; that is why a
  // is selected first.
  ASSERT_EQ(0xFFFF, SK_DuplicateObject(d, '"', b, SIZE{-5, 7}, nullptr, 0, &labels));
  EXPECT_EQ(nullptr, labels.handle);
  const Objects after = LiveObjectPoints(d);
  ASSERT_EQ(3u, after.points.size());
  // The copy has the newest and therefore highest label, the last key of the map.
  const WORD copy = after.points.rbegin()->first;
  EXPECT_NE(copy, b);
  // Moved by -5 and 7: (20, 0) becomes (15, 7) and (30, 4) becomes (25, 11).
  EXPECT_EQ((std::vector<POINT>{{15, 7}, {25, 11}}), after.points.at(copy));
  EXPECT_EQ(std::vector<WORD>{a}, after.selected) << "the selection stays as it was";
}

// An empty selection gives 0xFFFE in both modes; a copy that would leave the
// work rectangle gives 7; another mode 18; nothing is copied by any of them.
TEST(Duplicate, RefusalsReturnTheirCodeAndCopyNothing) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 0});
  tagBLOCK labels{};
  EXPECT_EQ(0xFFFE, SK_DuplicateObject(d, '!', 0, SIZE{1, 1}, nullptr, 1, &labels));
  EXPECT_EQ(0xFFFE, SK_DuplicateObject(d, '"', a, SIZE{1, 1}, nullptr, 1, &labels));
  SelectOne(d, a);
  EXPECT_EQ(7, SK_DuplicateObject(d, '!', 0, SIZE{32767, 0}, nullptr, 1, &labels));
  EXPECT_EQ(18, SK_DuplicateObject(d, 'x', 0, SIZE{1, 1}, nullptr, 1, &labels));
  EXPECT_EQ(1u, LiveObjectPoints(d).points.size());
  // Frees the list should one of the calls have filled it.
  CopyLabels(labels);
}

// 2640 and the used sizes of blocks 0 to 10 and 12; asking changes nothing.
TEST(BriselSize, TheHeaderAndTheUsedBlocks) {
  Drawing d;
  // Worked out anew at each call from the blocks' used sizes, so the same check serves the empty
  // and the filled container. Block 11 is left out of the sum.
  auto expected = [&] {
    DWORD n = 2640;
    Inside(d, [&] {
      for (int block : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) n += Used(block);
    });
    return n;
  };
  const DWORD empty = SK_GetBriselSize(d);
  EXPECT_EQ(expected(), empty);
  EXPECT_GE(empty, 2640u);
  Line(d, {0, 0}, {10, 0});
  char text[] = "Tavle";
  POINT at{50, 50};
  ASSERT_NE(0, SK_CreateObject(d, SK_TEXT, 1, &at, text, 0, nullptr, 0));
  const DWORD filled = SK_GetBriselSize(d);
  EXPECT_EQ(expected(), filled);
  EXPECT_GT(filled, empty + 2 * 14) << "two table entries and their records";
  // Asked a second time to show that the query itself adds nothing.
  EXPECT_EQ(filled, SK_GetBriselSize(d));
  EXPECT_EQ(0u, SK_GetBriselSize(nullptr));
}

// Every name at 32 bytes a slot with its zero byte; the rest of a slot is
// not written.
TEST(FontList, EachNameInItsSlotAndNothingAfterItsEnd) {
  Drawing d;
  char name[32] = "Verdana";
  // With 39 as the last argument the name is written to entry 5; the loop below passes 0 to read
  // entries back.
  ASSERT_EQ(1, SK_TableFontNames(d, 5, name, 39));
  // The filler is neither zero nor a letter of a name, so a byte written behind a name's closing
  // zero shows up.
  std::vector<char> buffer(64 * 32, '\x7F');
  SK_GetListFont(d, buffer.data());
  for (int i = 0; i < 64; ++i) {
    char read[32] = {};
    ASSERT_EQ(1, SK_TableFontNames(d, static_cast<WORD>(i), read, 0));
    const char* slot = buffer.data() + 32 * i;
    const std::size_t length = std::strlen(read);
    EXPECT_EQ(0, std::memcmp(slot, read, length + 1)) << i;
    // A name of 31 characters fills its slot with the zero byte, and the byte after it would
    // belong to the next slot.
    if (length + 1 < 32) {
      EXPECT_EQ('\x7F', slot[length + 1]) << "slot " << i << " is not written past its name";
    }
  }
  EXPECT_STREQ("Verdana", buffer.data() + 32 * 5);
}

// One unit a pixel at the origin; the map mode stays.
TEST(DefaultDC, PutsTheUnitMappingOnTheContextAndKeepsItsMode) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(nullptr, dc);
  // This mode accepts free extents on both axes, so every value set below differs from the default
  // and must be put back by the call.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 40, -30, nullptr);
  SetWindowExtEx(dc, 1000, 800, nullptr);
  SetViewportOrgEx(dc, 7, 9, nullptr);
  SetViewportExtEx(dc, 300, -200, nullptr);
  SK_DefaultDC(dc);
  POINT p{};
  SIZE s{};
  GetWindowOrgEx(dc, &p);
  EXPECT_EQ(0, p.x); EXPECT_EQ(0, p.y);
  GetWindowExtEx(dc, &s);
  EXPECT_EQ(1, s.cx); EXPECT_EQ(1, s.cy);
  GetViewportOrgEx(dc, &p);
  EXPECT_EQ(0, p.x); EXPECT_EQ(0, p.y);
  GetViewportExtEx(dc, &s);
  EXPECT_EQ(1, s.cx); EXPECT_EQ(1, s.cy);
  EXPECT_EQ(MM_ANISOTROPIC, GetMapMode(dc));
  // With both origins at 0 and both extents at 1, a logical point converts to the same device
  // point, negative values included.
  POINT q{25, -4};
  LPtoDP(dc, &q, 1);
  EXPECT_EQ(25, q.x); EXPECT_EQ(-4, q.y);
  DeleteDC(dc);
}

}  // namespace copysizefont
