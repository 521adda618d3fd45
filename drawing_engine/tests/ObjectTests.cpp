// Objects, selection, modification, settings and texts.
#include "EngineTestSupport.h"
#include "Geometry.h"
#include "Lists.h"
#include "Window.h"

using namespace grafextest;
using namespace grafex;

namespace {
constexpr RGBTRIPLE kNoColour{0, 0, 0};
// Selects by point. With clearFirst at 1 the hit replaces the selection, and a miss returns 0 and
// leaves it empty.
WORD SelectAt(HMGU h, POINT p, int clearFirst = 1) {
  return SK_GetObject(h, '#', nullptr, &p, nullptr, 0, 0, clearFirst, 0);
}
}  // namespace

TEST(Objects, RectangleCarriesTheLineMargin) {
  struct Case {
    BYTE width, style;
    RECT expected;
  };
  // The line runs from (0, 0) to (100, 50) with y upwards, so top is the larger value. Width 3 in
  // style 0 adds 2 on each side, giving -2 to 102 and 52 to -2. Style 2 gets a margin of 1 even at
  // width 5, and style 5 gets none.
  for (const Case& c : {Case{3, 0, R(-2, 52, 102, -2)}, Case{0, 0, R(0, 50, 100, 0)}, Case{5, 2, R(-1, 51, 101, -1)},
                        Case{5, 5, R(0, 50, 100, 0)}}) {
    Drawing d;
    SetDefaultByte(d, 20, c.width);
    SetDefaultByte(d, 16, c.style);
    const WORD label = Line(d, {0, 0}, {100, 50});
    EXPECT_EQ(c.expected, ObjectRectOf(d, label)) << int(c.width) << "/" << int(c.style);
  }
}

TEST(Objects, OutsideTheWorkRectangleIsRefusedAndWritesNothing) {
  Drawing d;
  // The bare line would fit this rectangle. Only the margin of 2 that width 3 brings pushes its
  // left edge to -2 and its bottom to -2.
  RECT work = R(0, 100, 100, 0);
  SK_SetControl(d, 25, &work);
  SetDefaultByte(d, 20, 3);
  EXPECT_EQ(0, Line(d, {0, 0}, {100, 50}));  // the margin reaches outside
  Inside(d, [] { EXPECT_EQ(0, Used(kObjects)); });
}

TEST(Objects, ArcFromThreePoints) {
  Drawing d;
  // The points lie on a circle of radius 100 about the origin and cover its upper half, hence a
  // top of 100 and a bottom of 0 in the bounds.
  const WORD arc = Shape(d, SK_ARC, {{100, 0}, {0, 100}, {-100, 0}});
  ASSERT_NE(0, arc);
  EXPECT_EQ(R(-100, 100, 100, 0), ObjectRectOf(d, arc));
  Inside(d, [&] {
    const auto pts = ObjectPoints(ReadEntry(FindObject(arc)));
    // Three points go in but five are stored. The first is the top left corner of the full
    // circle's square, (-100, 100), and the given points start at index 2.
    ASSERT_EQ(5u, pts.size());
    EXPECT_EQ(-100, pts[0].x);
    EXPECT_EQ(100, pts[0].y);
    EXPECT_EQ(100, pts[2].x);  // counter-clockwise already: not swapped
  });
  // Given clockwise, the first and third points change places.
  POINT cw[3] = {{-100, 0}, {0, 100}, {100, 0}};
  RECT square, bounds;
  // The array is reordered in place, so the caller's own points change: cw[0] was (-100, 0) and
  // becomes (100, 0).
  ASSERT_EQ(1, ArcFromThreePoints(cw, square, bounds));
  EXPECT_EQ(100, cw[0].x);
  // No circle is determined when the first and third points coincide, nor when all three lie on
  // one line as below. Both cases give 0.
  EXPECT_EQ(0, Shape(d, SK_ARC, {{5, 5}, {10, 10}, {5, 5}}));
  POINT line[3] = {{0, 0}, {10, 10}, {20, 20}};
  EXPECT_EQ(0, ArcFromThreePoints(line, square, bounds));
}

TEST(Geometry, AnglesDistancesAndRectangles) {
  // Angles are whole degrees counter-clockwise from the positive x axis, with y upwards, so
  // straight down is 270 and not -90.
  EXPECT_EQ(180, VectorAngle(-1, 0));
  EXPECT_EQ(270, VectorAngle(0, -5));
  EXPECT_EQ(45, VectorAngle(1, 1));
  EXPECT_EQ(135, VectorAngle(-1, 1));
  // The point (11, 0) is only 1 away from the end of the segment and the tolerance is 3, yet the
  // answer is -1: what lies past an end does not count as near. Beside the segment, (5, 2) gives
  // its distance of 2.
  EXPECT_EQ(-1, SegmentDistance({0, 0}, {10, 0}, {11, 0}, 3));
  EXPECT_EQ(2, SegmentDistance({0, 0}, {10, 0}, {5, 2}, 3));
  // Top is 10 and bottom is 0 here, the reverse of what the Win32 PtInRect expects, so that
  // function could not stand in for this one.
  EXPECT_TRUE(PointInRect(R(0, 10, 10, 0), {10, 5}));
}

TEST(Selection, ClicksAtOnePointCycleUpwardsAndWrap) {
  Drawing d;
  const WORD low = Shape(d, SK_RECTANGLE, {{0, 100}, {100, 0}});
  const WORD mid = Shape(d, SK_RECTANGLE, {{0, 100}, {100, 0}});
  const WORD top = Shape(d, SK_RECTANGLE, {{0, 100}, {100, 0}});
  // Filled (brush 1 is hollow; make them solid) so the inside hits.
  SK_GetObject(d, '!', nullptr, nullptr, nullptr, 0, 0, 1, 0);
  // Label 0 means the current selection, which is why everything is selected first and unselected
  // again afterwards. The cycle below has to start with nothing selected.
  SK_ModifyObject(d, 0, ':', nullptr, 1, nullptr, nullptr, 0, kNoColour);
  SK_SetObject(d, '!', nullptr, nullptr, nullptr, 0, 0);
  // All three rectangles cover (50, 50). With nothing selected the lowest is hit, then each click
  // takes the next one above the selected object, and after the top one it starts again at the
  // lowest.
  for (WORD expected : {low, mid, top, low}) {
    EXPECT_EQ(expected, SelectAt(d, {50, 50}));
    EXPECT_EQ(std::vector<WORD>{expected}, SelectedLabels(d));
  }
  EXPECT_EQ(0, SelectAt(d, {500, 500}));
  EXPECT_TRUE(SelectedLabels(d).empty());
}

TEST(Selection, OneMemberSelectsItsGroupAndEveryGroupBelow) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 0}), b = Line(d, {0, 5}, {10, 5}), c = Line(d, {0, 9}, {10, 9});
  const WORD loose = Line(d, {50, 50}, {60, 60});
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, a, 0, 1, 0);
  // Each group is made from whatever is selected at that moment, so every creation is preceded by
  // selecting just one line. The fourth argument names the group above: a sits in parent, b in
  // child below it, and c in a third group below child.
  const WORD parent = SK_CreateMObject(d, nullptr, 1, 0, 0);
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, b, 0, 1, 0);
  const WORD child = SK_CreateMObject(d, nullptr, 1, parent, 0);
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, c, 0, 1, 0);
  SK_CreateMObject(d, nullptr, 1, child, 0);
  SK_SetObject(d, '!', nullptr, nullptr, nullptr, 0, 0);
  // Selecting a alone must bring in b and c, because the selection runs down through the nested
  // groups.
  EXPECT_EQ(a, SK_GetObject(d, '"', nullptr, nullptr, nullptr, a, 0, 1, 0));
  auto labels = SelectedLabels(d);
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ((std::vector<WORD>{a, b, c}), labels);
  // Reads as a double negative: the search must end at end(), which means that loose is not among
  // the selected labels.
  EXPECT_NE(std::find(labels.begin(), labels.end(), loose) == labels.end(), false);
}

TEST(Selection, FixedAndTemporaryObjects) {
  Drawing d;
  const WORD fixed = Line(d, {0, 0}, {10, 0}), temp = Line(d, {0, 0}, {20, 0}), plain = Line(d, {0, 0}, {30, 0});
  SK_FixObjects(d, 'X', 1, fixed);
  SK_SetTemporaryObjects(d, 'X', 1, temp);
  // Selecting everything with '!' passes over both the fixed and the temporary object.
  SK_GetObject(d, '!', nullptr, nullptr, nullptr, 0, 0, 1, 0);
  EXPECT_EQ(std::vector<WORD>{plain}, SelectedLabels(d));
  // A clearFirst of 0 keeps plain selected and adds to it. The '*' brings in the temporary object
  // but not the fixed one, so the count is 2 and not 3.
  SK_GetObject(d, '*', nullptr, nullptr, nullptr, 0, 0, 0, 0);
  EXPECT_EQ(2u, SelectedLabels(d).size());
  EXPECT_EQ(0, SK_FixObjects(d, 'V', 1, 99));
  // State 3 is refused and leaves the selection alone. State 2 takes plain out, which leaves only
  // temp.
  EXPECT_EQ(0, SK_SetStateObject(d, nullptr, plain, 3));
  EXPECT_EQ(1, SK_SetStateObject(d, nullptr, plain, 2));
  EXPECT_EQ(std::vector<WORD>{temp}, SelectedLabels(d));
}

TEST(Destroy, ByLabelClearsTheSelectedByteOfWhatItUnselects) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 0}), b = Line(d, {0, 0}, {20, 0});
  SK_GetObject(d, '!', nullptr, nullptr, nullptr, 0, 0, 1, 0);
  ASSERT_EQ(1, SK_DestroyObject(d, '"', a, nullptr));
  // Destroying a empties the whole selection, including b, which lives on. The selected byte in
  // b's entry has to be cleared along with the table, or the two would disagree about b.
  Inside(d, [&] {
    EXPECT_EQ(0, Used(kSelection));
    EXPECT_EQ(0, ReadEntry(FindObject(b)).selected);
  });
}

TEST(Destroy, MultiObjectDestroysItsLiveMembers) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 0}), b = Line(d, {0, 0}, {20, 0}), c = Line(d, {0, 0}, {30, 0});
  SK_GetObject(d, '!', nullptr, nullptr, nullptr, 0, 0, 1, 0);
  const WORD group = SK_CreateMObject(d, nullptr, 0, 0, 0);
  SK_SetObject(d, '!', nullptr, nullptr, nullptr, 0, 0);
  // Destroys one member ahead of its group, so the group still refers to a label that no longer
  // has a live object.
  SK_DestroyObject(d, '"', b, nullptr);
  ASSERT_EQ(1, SK_DestroyMObject(d, group, nullptr));
  Inside(d, [&] {
    EXPECT_EQ(SK_NOLABEL, FindObject(a));
    EXPECT_EQ(SK_NOLABEL, FindObject(c));
    // The count is 1 for b and 2 for a and c. A value of 4 would mean that the dead member had
    // been destroyed a second time.
    EXPECT_EQ(3, Header().U16(hdr::kDestroyed));
  });
  EXPECT_EQ(SK_NOLABEL, SK_GetFirstMObject(d));
}

TEST(Modify, MovesScalesTurnsAndRestacks) {
  Drawing d;
  const WORD line = Line(d, {0, 0}, {100, 0}, 1);
  POINT offset{10, -5}, origin{0, 0};
  // Operation '5' moves. Label 0 addresses the selection, and the line is in it because it was
  // created with select at 1. The objects further down are not selected and are addressed by
  // label.
  ASSERT_EQ(1, SK_ModifyObject(d, 0, '5', nullptr, 1, nullptr, &offset, 0, kNoColour));
  Inside(d, [&] {
    const auto pts = ObjectPoints(ReadEntry(FindObject(line)));
    EXPECT_EQ(10, pts[0].x); EXPECT_EQ(-5, pts[0].y); EXPECT_EQ(110, pts[1].x);
  });
  const WORD dot = Line(d, {3, 5}, {10, 0});
  // Operation '6' scales about the origin: (3, 5) by 0.5 is (1.5, 2.5), cut to (1, 2).
  ASSERT_EQ(1, SK_ModifyObject(d, dot, '6', nullptr, 0.5, &origin, nullptr, 0, kNoColour));
  Inside(d, [&] {
    const auto pts = ObjectPoints(ReadEntry(FindObject(dot)));
    EXPECT_EQ(1, pts[0].x); EXPECT_EQ(2, pts[0].y);
  });
  const WORD turned = Line(d, {10, 0}, {20, 0});
  // Operation '7' is a quarter turn counter-clockwise, which takes (10, 0) to (0, 10). The scale
  // factor of 1 plays no part in the result.
  ASSERT_EQ(1, SK_ModifyObject(d, turned, '7', nullptr, 1, &origin, nullptr, 0, kNoColour));
  Inside(d, [&] {
    const auto pts = ObjectPoints(ReadEntry(FindObject(turned)));
    EXPECT_EQ(0, pts[0].x); EXPECT_EQ(10, pts[0].y);
  });
  // Already last in its layer: nothing changes and nothing is invalidated.
  int invalidated = 0;
  SetInvalidateObserver([&](HWND, const RECT&) { ++invalidated; });
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, turned, 0, 1, 0);
  // Reset after the selecting call, so that only invalidations from the restacking are counted.
  invalidated = 0;
  ASSERT_EQ(1, SK_ModifyObject(d, turned, '9', reinterpret_cast<HWND>(8), 1, nullptr, nullptr, 0, kNoColour));
  EXPECT_EQ(0, invalidated);
  // Operation '8' brings the object to the front of its layer's chain, where '9' puts it at the
  // end. This time the order really changes, so an invalidation must follow.
  ASSERT_EQ(1, SK_ModifyObject(d, turned, '8', reinterpret_cast<HWND>(8), 1, nullptr, nullptr, 0, kNoColour));
  EXPECT_GT(invalidated, 0);
  // The observer holds a reference to the local counter and must be removed before the test
  // returns.
  SetInvalidateObserver(nullptr);
  Inside(d, [&] { EXPECT_EQ(turned, ReadLink(ChainFirst(0)).label); });
}

TEST(Modify, RefusalsChangeNothing) {
  Drawing d;
  const WORD line = Line(d, {0, 0}, {100, 0}, 1);
  // A new container's work rectangle ends at 32767, so a move by 40000 would carry the line
  // outside it.
  POINT far{40000, 0}, origin{0, 0};
  EXPECT_EQ(0, SK_ModifyObject(d, 0, '5', nullptr, 1, nullptr, &far, 0, kNoColour));
  EXPECT_EQ(R(0, 0, 100, 0), ObjectRectOf(d, line));
  EXPECT_EQ(0, SK_ModifyObject(d, 0, 'x', nullptr, 1, nullptr, nullptr, 0, kNoColour));
  EXPECT_EQ(0, SK_ModifyObject(d, 77, '5', nullptr, 1, nullptr, &origin, 0, kNoColour));
}

TEST(Modify, TextTurnsWrapTheEscapement) {
  Drawing d;
  char text[] = "T";
  POINT at{0, 0}, origin{0, 0};
  const WORD t = SK_CreateObject(d, SK_TEXT, 1, &at, text, 0, nullptr, 0);
  ASSERT_NE(0, t);
  // Each quarter turn takes 900 tenths of a degree off. The fourth would reach -3600 and must wrap
  // to 0, and orientation has to stay equal to escapement throughout.
  for (LONG expected : {-900, -1800, -2700, 0}) {
    ASSERT_EQ(1, SK_ModifyObject(d, t, '7', nullptr, 1, &origin, nullptr, 0, kNoColour));
    Inside(d, [&] {
      const TextRecord r = ReadTextRecord(ReadRecord(ReadEntry(FindObject(t)).record).textRecord());
      EXPECT_EQ(expected, r.escapement);
      EXPECT_EQ(expected, r.orientation);
    });
  }
}

// Separate factors for x and y about the centre, truncated toward zero;
// the rectangle record follows the points.
TEST(Modify, ExScalesXAndYByTheirOwnFactors) {
  Drawing d;
  const WORD line = Line(d, {10, 10}, {30, 20});
  const WORD left = Line(d, {-3, 5}, {7, -9});
  POINT centre{10, 10}, origin{0, 0};
  // The first point is the centre itself and stays put. The second is 20 and 10 away from it, so
  // it lands at 10 + 20 * 2 = 50 and 10 + 10 * 0.5 = 15.
  ASSERT_EQ(1, SK_ModifyObjectEx(d, line, '6', nullptr, 2, 0.5, &centre, nullptr, 0, kNoColour));
  Inside(d, [&] {
    const auto pts = ObjectPoints(ReadEntry(FindObject(line)));
    EXPECT_EQ(10, pts[0].x); EXPECT_EQ(10, pts[0].y);
    EXPECT_EQ(50, pts[1].x); EXPECT_EQ(15, pts[1].y);
  });
  EXPECT_EQ(R(10, 15, 50, 10), ObjectRectOf(d, line));
  // Negative coordinates tell truncation from rounding down: -1.5 becomes -1 where a floor would
  // give -2, and -13.5 becomes -13 and not -14.
  ASSERT_EQ(1, SK_ModifyObjectEx(d, left, '6', nullptr, 0.5, 1.5, &origin, nullptr, 0, kNoColour));
  Inside(d, [&] {
    const auto pts = ObjectPoints(ReadEntry(FindObject(left)));
    EXPECT_EQ(-1, pts[0].x) << "-1.5 truncated toward zero";
    EXPECT_EQ(7, pts[0].y) << "7.5";
    EXPECT_EQ(3, pts[1].x); EXPECT_EQ(-13, pts[1].y) << "-13.5";
  });
  // Scale and move: the move comes after the scaling.
  POINT offset{100, -100};
  // Starting from (50, 15), doubling y about 10 gives 20, and the offset then gives (150, -80).
  // Moving first would have ended at y = -180.
  ASSERT_EQ(1, SK_ModifyObjectEx(d, line, '4', nullptr, 1, 2, &centre, &offset, 0, kNoColour));
  Inside(d, [&] {
    const auto pts = ObjectPoints(ReadEntry(FindObject(line)));
    EXPECT_EQ(110, pts[0].x); EXPECT_EQ(-90, pts[0].y);
    EXPECT_EQ(150, pts[1].x); EXPECT_EQ(-80, pts[1].y);
  });
  // No such label, or nothing selected: 0, nothing changed.
  EXPECT_EQ(0, SK_ModifyObjectEx(d, 77, '6', nullptr, 2, 2, &centre, nullptr, 0, kNoColour));
  EXPECT_EQ(0, SK_ModifyObjectEx(d, 0, '6', nullptr, 2, 2, &centre, nullptr, 0, kNoColour));
  EXPECT_EQ(R(110, -80, 150, -90), ObjectRectOf(d, line));
}

// The objects of a list: the first n entries, labels not found passed over.
TEST(Modify, SetObjectChangesTheFirstNOfTheList) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 0}), gone = Line(d, {0, 2}, {10, 2});
  const WORD b = Line(d, {0, 5}, {10, 5}), c = Line(d, {0, 9}, {10, 9});
  ASSERT_EQ(1, SK_DestroyObject(d, '"', gone, nullptr));
  tagBLOCK list{};
  AddToList(list, SK_KIND_OBJECT, a, 0, 0);
  AddToList(list, SK_KIND_OBJECT, gone, 0, 0);  // no live object carries it
  AddToList(list, SK_KIND_OBJECT, b, 0, 0);
  AddToList(list, SK_KIND_OBJECT, c, 0, 0);
  POINT offset{20, 1};
  // The 3 counts list entries, not objects found. The entries are a, gone and b, so the dead label
  // uses up one place and c stays where it was.
  ASSERT_EQ(1, SK_ModifySetObject(d, 3, &list, '5', nullptr, 1, nullptr, &offset, 0, kNoColour));
  EXPECT_EQ(R(20, 1, 30, 1), ObjectRectOf(d, a));
  EXPECT_EQ(R(20, 6, 30, 6), ObjectRectOf(d, b));
  EXPECT_EQ(R(0, 9, 10, 9), ObjectRectOf(d, c)) << "the fourth entry is beyond n";
  // A quarter turn of two of them about the origin: (x, y) to (-y, x).
  POINT origin{0, 0};
  // With 4 the whole list is covered. Line a, now from (20, 1) to (30, 1), turns to x = -1 with y
  // from 20 to 30, and c goes from y = 9 to x = -9.
  ASSERT_EQ(1, SK_ModifySetObject(d, 4, &list, '7', nullptr, 1, &origin, nullptr, 0, kNoColour));
  EXPECT_EQ(R(-1, 30, -1, 20), ObjectRectOf(d, a));
  EXPECT_EQ(R(-9, 10, -9, 0), ObjectRectOf(d, c));
  EXPECT_EQ(0, SK_ModifySetObject(d, 0, &list, '5', nullptr, 1, nullptr, &offset, 0, kNoColour));
  EXPECT_EQ(0, SK_ModifySetObject(d, 2, nullptr, '5', nullptr, 1, nullptr, &offset, 0, kNoColour));
  EXPECT_EQ(R(-1, 30, -1, 20), ObjectRectOf(d, a)) << "the refusals changed nothing";
  // The list was started as an empty tagBLOCK and its handle belongs to the test, which has to
  // free it.
  SK_GlobalFree(list.handle);
}

TEST(Settings, NewContainerReadsBackTheCreationValues) {
  Drawing d;
  BYTE b = 0;
  RGBTRIPLE c{};
  RECT r{};
  EXPECT_EQ(1, SK_GetView(d, 1, &b)); EXPECT_EQ(1, b);
  SK_GetView(d, 2, &c); EXPECT_EQ(255, c.rgbtRed);
  SK_GetView(d, 3, &b); EXPECT_EQ(2, b);
  SK_GetView(d, 4, &c); EXPECT_EQ(255, c.rgbtBlue);
  SK_GetView(d, 5, &b); EXPECT_EQ(3, b);
  SK_GetView(d, 7, &r); EXPECT_EQ(R(-32767, 32767, 32767, -32767), r);
  SK_GetDefault(d, 17, &b); EXPECT_EQ(1, b);
  SK_GetDefault(d, 13, &c); EXPECT_EQ(255, c.rgbtGreen);
  LOGFONTA f{};
  SK_GetDefault(d, 19, &f);
  EXPECT_EQ(100, f.lfHeight); EXPECT_EQ(400, f.lfWeight); EXPECT_EQ(34, f.lfPitchAndFamily);
  EXPECT_STREQ("Arial", f.lfFaceName);
  SK_GetControl(d, 25, &r); EXPECT_EQ(R(-32767, 32767, 32767, -32767), r);
  SK_GetControl(d, 30, &b); EXPECT_EQ(1, b);
  SK_GetControl(d, 32, &b); EXPECT_EQ(2, b);
  EXPECT_EQ(1, SK_GetControl(d, 28, nullptr));
  // Seeded with 7 so that the check shows the 0 being written to the output even though the call
  // itself returns 0.
  WORD n = 7;
  EXPECT_EQ(0, SK_GetControl(d, 95, &n)); EXPECT_EQ(0, n);
  EXPECT_EQ(0, SK_GetControl(d, 93, &r));
  EXPECT_EQ(0, SK_GetView(d, 10, &b));
  EXPECT_EQ(0, SK_SetDefault(d, 18, &b));
}

TEST(Settings, MapFactorAndFonts) {
  Drawing d;
  tagORGEXT full{0, 0, 1000, 800}, window{0, 0, 300, 100}, zero{0, 0, 0, 0};
  SK_SetMap(d, 45, &full);
  // The factor is full size over window size in whole numbers: 1000 / 300 gives 3. The vertical
  // 800 / 100 would give 8 and is not the one used.
  ASSERT_EQ(1, SK_SetMap(d, 46, &window));
  BYTE factor = 0;
  SK_GetView(d, 1, &factor); EXPECT_EQ(3, factor);
  // A window of zero extent is refused, as no ratio can be formed from it.
  EXPECT_EQ(0, SK_SetMap(d, 46, &zero));
  tagORGEXT tiny{0, 0, 1, 1}, huge{0, 0, 100000, 100000};
  SK_SetMap(d, 45, &huge);
  SK_SetMap(d, 46, &tiny);
  // The ratio here is 100000, but the factor is kept in a single byte and stops at 255 instead of
  // wrapping.
  SK_GetView(d, 1, &factor); EXPECT_EQ(255, factor);
  SK_SetMap(d, 67, nullptr);
  SK_GetView(d, 1, &factor); EXPECT_EQ(1, factor);

  LOGFONTA f{};
  f.lfHeight = 50, f.lfWeight = 750;
  std::strcpy(f.lfFaceName, "MS Sans Serif");
  ASSERT_EQ(1, SK_SetDefault(d, 19, &f));
  LOGFONTA back{};
  SK_GetDefault(d, 19, &back);
  // A font does not come back exactly as it was set: weight 750 returns as 700, and the character
  // set 0 of the zeroed structure returns as 1.
  EXPECT_STREQ("MS Sans Serif", back.lfFaceName); EXPECT_EQ(700, back.lfWeight); EXPECT_EQ(1, back.lfCharSet);
  char name[32] = "Arial";
  EXPECT_EQ(0, SK_TableFontNames(d, 9, name, 39));
  WORD align = 2;
  SK_SetDefault(d, 33, &align);
  BYTE mode = 2;
  // Setting 21 is written after the alignment to show that it leaves setting 33 untouched.
  SK_SetDefault(d, 21, &mode);
  WORD got = 0;
  SK_GetDefault(d, 33, &got); EXPECT_EQ(2, got);
}

TEST(Profile, TWithoutAProfileKeepsTheCreationValues) {
  SK_SetProfileFolder(tvtest::Folder("empty").c_str());
  Drawing made;
  HMGU t = SK_CreateBrisel('T');
  ASSERT_NE(nullptr, t);
  std::vector<BYTE> a(2640), b(2640);
  // Only the header from byte 116 up to 2640 is compared. The copies start at the front of the
  // vectors, so the last 116 bytes stay zero in both and do not disturb the comparison.
  Inside(made, [&] { std::memcpy(a.data(), Header().data() + 116, 2640 - 116); });
  Inside(t, [&] { std::memcpy(b.data(), Header().data() + 116, 2640 - 116); });
  EXPECT_EQ(a, b);
  SK_DestroyBrisel(t);
  // The profile folder is not tied to a container, so it is reset here to keep it from reaching
  // later tests.
  SK_SetProfileFolder(nullptr);
}

TEST(Profile, CustomThenSetMguCarriesTheSettings) {
  SK_SetProfileFolder(tvtest::Folder("data").c_str());
  Drawing from, to;
  // Gives the target an object before it takes over the settings, so that the label check at the
  // end means something.
  Line(to, {0, 0}, {1, 1});
  BYTE layers[256] = {};
  layers[3] = 1;
  SK_SetView(from, 9, layers);
  LONG unused = 0;
  (void)unused;
  char face[32] = "Courier New";
  // A last argument of 39 stores the name in the table, and 0 further down reads it back.
  SK_TableFontNames(from, 7, face, 39);
  // SK_Custom stores the settings of one container in the profile folder, and SK_SetMGU with 'T'
  // brings them into the other. The folder must therefore be set before both calls.
  ASSERT_EQ(1, SK_Custom(from));
  ASSERT_EQ(1, SK_SetMGU(to, 'T'));
  BYTE back[256];
  SK_GetView(to, 9, back);
  EXPECT_EQ(0, std::memcmp(layers, back, 256));
  char read[32] = {};
  SK_TableFontNames(to, 7, read, 0);
  EXPECT_STREQ("Courier New", read);
  // Label 2 shows that the target kept its own object and label count, and took over only
  // settings.
  EXPECT_EQ(2, Line(to, {0, 0}, {1, 1}));
  SK_SetProfileFolder(nullptr);
}

// A text measured before it exists: the measured rectangle from the anchor,
// the box moved by the alignment and turned by the escapement.
TEST(Texts, RectTextMeasuresABoxThatFollowsTheAlignmentAndTheEscapement) {
  tagORGEXT window{0, 0, 1, 1}, viewport{0, 0, 1, -1};  // one unit a pixel, y up
  LOGFONTA font{};
  font.lfHeight = 40;
  font.lfWeight = 400;
  std::strcpy(font.lfFaceName, "Arial");
  char text[] = "Tavle 1";
  POINT anchor{300, 200};
  // The font is captured by reference and copied on each call, so the escapement set here does not
  // stick, while the later change of lfHeight to 80 does take effect.
  auto measure = [&](WORD alignment, LONG escapement, RECT& rect, RECT& corners) {
    LOGFONTA f = font;
    f.lfEscapement = escapement;
    return SK_RectText(window, viewport, text, 0, f, &rect, &corners, alignment, nullptr, &anchor);
  };
  RECT rect{}, box{};
  ASSERT_EQ(1, measure(0, 0, rect, box));
  EXPECT_EQ(300, rect.left);
  EXPECT_EQ(200, rect.top);
  const LONG w = rect.right - rect.left, h = rect.top - rect.bottom;
  EXPECT_GT(w, 40) << "seven letters of a 40-unit font";
  EXPECT_NE(0, h);
  EXPECT_EQ(R(300, 200, 300 + w, 200 - h), box);
  ASSERT_EQ(1, measure(1, 0, rect, box));
  // The right edge is written as w - w / 2 so that an odd width is not lost: a w of 101 gives 250
  // to 351, which is still 101 wide.
  EXPECT_EQ(R(300 - w / 2, 200, 300 + w - w / 2, 200 - h), box);
  ASSERT_EQ(1, measure(2, 0, rect, box));
  EXPECT_EQ(300, box.right) << "right-aligned on the anchor";
  EXPECT_EQ(300 - w, box.left);
  // Half a turn about the anchor.
  ASSERT_EQ(1, measure(0, 1800, rect, box));
  EXPECT_EQ(300, box.left);
  EXPECT_EQ(200, box.top);
  EXPECT_NEAR(300 - w, box.right, 1);
  EXPECT_NEAR(200 + h, box.bottom, 1);
  // A larger font measures wider.
  font.lfHeight = 80;
  RECT wide{};
  ASSERT_EQ(1, measure(0, 0, wide, box));
  EXPECT_GT(wide.right - wide.left, w + w / 2);
  EXPECT_EQ(0, SK_RectText(window, viewport, nullptr, 0, font, &rect, &box, 0, nullptr, &anchor));
  EXPECT_EQ(0, SK_RectText(window, viewport, text, 0, font, &rect, &box, 0, nullptr, nullptr));
}

TEST(Texts, AlignmentMovesTheBoxAndLinesAreSpaced) {
  Drawing d;
  char text[] = "Tavle";
  POINT at{1000, 2000};
  WORD align = 2;
  // The alignment is taken from the default when the text is created, so it has to be set first.
  // With 2 the text ends at the anchor's x of 1000 and extends to the left.
  SK_SetDefault(d, 33, &align);
  const WORD t = SK_CreateObject(d, SK_TEXT, 1, &at, text, 0, nullptr, 0);
  ASSERT_NE(0, t);
  const RECT r = ObjectRectOf(d, t);
  EXPECT_EQ(1000, r.right);
  EXPECT_LT(r.left, 1000);
  EXPECT_EQ(2000, r.top);

  char lines[] = "A\r\nB\r\nC";
  POINT two[2] = {{0, 0}, {0, -900}};
  const WORD m = SK_CreateObject(d, SK_TEXT, 2, two, lines, 1, nullptr, 0);
  ASSERT_NE(0, m);
  Inside(d, [&] {
    const auto pts = ObjectPoints(ReadEntry(FindObject(m)));
    // Two points go in and four are stored: the anchor, one for each further line, and the given
    // second point at the end. The steps between lines are equal, so the third line lies twice as
    // far down as the second.
    ASSERT_EQ(4u, pts.size());
    EXPECT_EQ(-900, pts[3].y);
    EXPECT_LT(pts[1].y, 0);
    EXPECT_EQ(pts[1].y * 2, pts[2].y);
  });
}

TEST(Texts, ReLayoutWithANewStringAndFont) {
  Drawing d;
  char text[] = "Ab";
  POINT at{0, 0};
  const WORD t = SK_CreateObject(d, SK_TEXT, 1, &at, text, 0, nullptr, 1);
  const RECT before = ObjectRectOf(d, t);
  char longer[] = "Abcdefghij";
  LOGFONTA unusedFont{};
  // Works through label 0 on the text created as selected. Code 4 takes only the new string, so
  // the zeroed font is a mere placeholder.
  ASSERT_EQ(1, SK_SetFontText(d, 0, 4, nullptr, 0, unusedFont, longer));
  const RECT after = ObjectRectOf(d, t);
  EXPECT_GT(after.right - after.left, before.right - before.left);
  LOGFONTA big{};
  big.lfHeight = 400, big.lfWeight = 400;
  std::strcpy(big.lfFaceName, "Arial");
  // Code 19 sets the font, and the null string leaves the text as it was, as reading it back
  // further down confirms.
  ASSERT_EQ(1, SK_SetFontText(d, t, 19, nullptr, 0, big, nullptr));
  const RECT bigger = ObjectRectOf(d, t);
  EXPECT_GT(bigger.top - bigger.bottom, after.top - after.bottom);
  WORD got = 0;
  RECT rect{};
  char read[64] = {};
  ASSERT_EQ(1, SK_GetFontText(d, t, 33, &got, &rect, nullptr, read));
  EXPECT_STREQ("Abcdefghij", read);
  // An alignment of 6 is not kept as given: it reads back as 2.
  ASSERT_EQ(1, SK_SetFontText(d, t, 33, nullptr, 6, big, nullptr));
  SK_GetFontText(d, t, 33, &got, nullptr, nullptr, nullptr);
  EXPECT_EQ(2, got);
}

TEST(Texts, AStopHalfWayStillMarksWhatChanged) {
  Drawing d;
  char a[] = "A";
  // The second text starts at 32000, close to the limit of 32767. Both fit at the default size,
  // but at height 5000 the second no longer does.
  POINT p1{0, 0}, p2{32000, 0};
  const WORD first = SK_CreateObject(d, SK_TEXT, 1, &p1, a, 0, nullptr, 0);
  const WORD second = SK_CreateObject(d, SK_TEXT, 1, &p2, a, 0, nullptr, 0);
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, first, 0, 1, 0);
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, second, 0, 0, 0);
  int zero = 0;
  // Creating the texts may already have set this flag, so it is cleared to make the 1 read later
  // come from the font change alone.
  SK_SetControl(d, 23, &zero);
  LOGFONTA huge{};
  huge.lfHeight = 5000, huge.lfWeight = 400;
  std::strcpy(huge.lfFaceName, "Arial");
  EXPECT_EQ(0, SK_SetFontText(d, 0, 19, nullptr, 0, huge, nullptr));
  EXPECT_EQ(1, SK_GetControl(d, 23, nullptr));
  RECT changed{};
  SK_GetControl(d, 91, &changed);
  // The call returned 0, yet the first text was changed before the second stopped it. The changed
  // area covers just that one, so a result of 0 does not mean that the drawing is as before.
  EXPECT_EQ(ObjectRectOf(d, first), changed);
}

TEST(Images, CountAndIndexBitmapsInTableOrder) {
  Drawing d;
  EXPECT_EQ(0u, SK_IMAGE_GetNombreImages());
  EXPECT_EQ(nullptr, SK_IMAGE_GetImage(1));
  const std::string path = tvtest::Folder("img") + "/a.bmp";
  { std::FILE* f = std::fopen(path.c_str(), "wb"); std::fputs("BMxxxx", f); std::fclose(f); }
  std::vector<POINT> box{{0, 10}, {10, 0}};
  char missing[] = "/no/such/file.bmp";
  EXPECT_EQ(0, SK_CreateObject(d, SK_BITMAP, 2, box.data(), missing, 0, nullptr, 0));
  Inside(d, [] { EXPECT_EQ(0, Used(kObjects)); });
  std::vector<char> p(path.begin(), path.end());
  // The vector built from the string has no terminating zero, which a path passed as char* needs.
  p.push_back(0);
  const WORD b1 = SK_CreateObject(d, SK_BITMAP, 2, box.data(), p.data(), 0, nullptr, 0);
  SK_CreateObject(d, SK_BITMAP, 2, box.data(), p.data(), 0, nullptr, 0);
  SK_DestroyObject(d, '"', b1, nullptr);
  // The destroyed bitmap still counts. Images are numbered from 1 in table order, so the second
  // keeps index 2 after the first is gone.
  EXPECT_EQ(2u, SK_IMAGE_GetNombreImages());
  EXPECT_EQ(6u, SK_IMAGE_GetTailleImage(2));
  EXPECT_EQ(0, std::memcmp("BMxxxx", SK_IMAGE_GetImage(2), 6));
  // Index 3 lies beyond the two images, and the call must leave image 2 as it was.
  SK_IMAGE_SetImage(3, nullptr);
  void* original = SK_IMAGE_GetSegmentImage(2);
  ASSERT_NE(nullptr, original);
  // A copied container gets descriptors and images of its own.
  HMGU copy = SK_DuplicateBrisel(d, '!', nullptr);
  SK_GetControl(copy, 28, nullptr);  // the SK_IMAGE_ functions work on the most recent container
  void* copied = SK_IMAGE_GetSegmentImage(2);
  ASSERT_NE(nullptr, copied);
  // Different pointers with equal bytes show that the copy does not share its image with the
  // original.
  EXPECT_NE(original, copied);
  EXPECT_NE(SK_IMAGE_GetImage(2), nullptr);
  EXPECT_EQ(0, std::memcmp("BMxxxx", SK_IMAGE_GetImage(2), 6));
  SK_DestroyBrisel(copy);
  // Reloaded from a file, the records name no descriptor until they get new ones.
  const std::string saved = tvtest::Folder("img") + "/d.qvx";
  SK_SaveBrisel(d, '3', saved.c_str(), 0);
  HMGU loaded = SK_LoadBrisel(saved.c_str(), '3', 0);
  SK_GetControl(loaded, 28, nullptr);
  EXPECT_EQ(nullptr, SK_IMAGE_GetSegmentImage(1));
  BYTE stored[16] = {1, 0, 0, 0, 6};
  SK_IMAGE_SetSegmentImage(1, stored);
  // The size is read from the new descriptor, whose byte 4 holds the 6.
  EXPECT_EQ(6u, SK_IMAGE_GetTailleImage(1));
  SK_DestroyBrisel(loaded);
}
