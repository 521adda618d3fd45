// Female zones: order, election with skips, start modes and area placing.
#include "ArbolinTestSupport.h"

#include "arbolin/FemaleZonesList.h"

#include <algorithm>

using namespace arbolintest;

namespace {

// Checks how a list of female zones is built from a symbol, how it elects a zone for a child and
// how areas are placed in a zone. Get_Compatible_Female_Zone sorts the list in place and returns
// an index into the new order, so an index has a meaning only until a call with another ordering.
// The list also remembers the last elected position, the used zones and the placed areas, which is
// why tests take a new list where these would disturb them. The library must be open before ListOf
// or Child is called.
std::unique_ptr<CArbolinFemaleZonesList> ListOf(const char* symbol) {
  const POINT origin{0, 0};
  const RECT bounds{};
  return std::make_unique<CArbolinFemaleZonesList>(CBib_InterfaceVisu::Get_Symbol(symbol), 7, 0, &origin, &bounds);
}

// Looked up again at each use, so no symbol pointer is held from one test to the next.
const CSym* Child() { return CBib_InterfaceVisu::Get_Symbol("C100"); }

}  // namespace

TEST(FemaleZones, TheFirstZoneEverMadeHasSerialOne) {
  OpenTestLibrary();
  auto list = ListOf("ZONES3");
  ASSERT_EQ(list->GetSize(), 3);
  // The zone made first may stand at any index, so the lowest of the three serials is taken; the
  // start value is the largest one possible.
  std::uint32_t lowest = 0xFFFFFFFF;
  for (int i = 0; i < 3; ++i) lowest = std::min(lowest, list->Serial(i));
  EXPECT_EQ(lowest, 1u);
  EXPECT_EQ(list->Node_Identifier(), 7u);
  // -1 stands for no election yet, the state in which the start modes that continue from the last
  // position are refused.
  EXPECT_EQ(list->Last_Position(), -1);
}

TEST(FemaleZones, OrderingsAndTies) {
  OpenTestLibrary();
  struct Case {
    int order;
    LONG left, top, bottom;
  } cases[] = {{E_Top_Down_Left_To_Right, 0, 100, 90}, {E_Top_Down_Right_To_Left, 100, 100, 90},
               {E_Bottom_Up_Left_To_Right, 0, 50, 40}, {E_Right_To_Left_Top_Down, 100, 100, 90}, {99, 0, 100, 90}};
  // The results show zones with left and top at (0, 100), (100, 100) and (0, 50), y growing
  // upward. An unknown ordering such as 99 elects the same zone as top-down, left to right.
  for (const Case& c : cases) {
    auto list = ListOf("ZONES3");
    const RECT r = list->Rect(list->Get_Compatible_Female_Zone(Child(), Rules(c.order)));
    EXPECT_EQ(r.left, c.left) << c.order;
    EXPECT_EQ(r.top, c.top) << c.order;
  }
  // Equal top and left: ordering 2 keeps the lower position first; ordering
  // 0 then prefers the higher bottom.
  auto ties = ListOf("TIES");
  // Serials stay with their zones through sorting, so this one proves below that the zone at
  // position 1 is the same zone and not just one with an equal edge.
  const std::uint32_t secondMade = ties->Serial(1);
  EXPECT_EQ(ties->Get_Compatible_Female_Zone(Child(), Rules(E_Top_Down_Right_To_Left)), 0);
  EXPECT_EQ(ties->Rect(0).bottom, 90);
  ties->Get_Compatible_Female_Zone(Child(), Rules(E_Top_Down_Left_To_Right));
  EXPECT_EQ(ties->Rect(1).bottom, 80);
  EXPECT_EQ(ties->Serial(1), secondMade);
}

TEST(FemaleZones, SkippingWithAndWithoutCountingUsedZones) {
  OpenTestLibrary();
  struct Case {
    unsigned skip;
    int count;
    bool secondUsed;
    LONG electedLeft, electedTop;  // -1: refused
    const char* error;
  } cases[] = {
      {1, 0, false, 0, 50, ""},    // the used zone is not counted: the second free one
      {1, 1, false, 100, 100, ""}, // the used zone counts
      {0, 1, false, 100, 100, ""},
      {1, 0x100, false, 0, 50, ""},  // only the low byte of the flag is read
      {1, 1, true, -1, -1, "CArbolinFemaleZonesList::Get_Compatible_Female_Zone selected zone is not usable"},
  };
  for (const Case& c : cases) {
    auto list = ListOf("ZONES3");
    // Sorted before marking, since Mark_Used takes a position: 0 is now (0, 100), 1 is (100, 100)
    // and 2 is (0, 50).
    list->Get_Compatible_Female_Zone(Child(), Rules());  // sorts top-down, left to right
    list->Mark_Used(0);
    if (c.secondUsed) list->Mark_Used(1);
    // Stays -1 when the election throws, which keeps the refused case away from the Rect calls.
    int elected = -1;
    const std::string error =
        MessageOf([&] { elected = list->Get_Compatible_Female_Zone(Child(), Rules(0, 0, c.skip, c.count)); });
    EXPECT_EQ(error, c.error) << c.skip << "/" << c.count;
    if (elected >= 0) {
      EXPECT_EQ(list->Rect(elected).left, c.electedLeft) << c.skip << "/" << c.count;
      EXPECT_EQ(list->Rect(elected).top, c.electedTop) << c.skip << "/" << c.count;
    }
  }
}

TEST(FemaleZones, StartModesAndEmptyLists) {
  OpenTestLibrary();
  auto list = ListOf("ZONES3");
  EXPECT_EQ(MessageOf([&] { list->Get_Compatible_Female_Zone(Child(), Rules(0, E_From_Last_Position_Included)); }),
            "CArbolinFemaleZonesList::Get_Compatible_Female_Zone(C100,E_From_Last_Position_Included) without last "
            "pos. defined");
  // The positions go 0, 1, 1, 2: excluded moves one on, included may elect the same zone again
  // because an election does not mark it used. After position 2 the search ends without wrapping
  // round to 0.
  EXPECT_EQ(list->Get_Compatible_Female_Zone(Child(), Rules(E_Bottom_Up_Left_To_Right)), 0);
  EXPECT_EQ(list->Get_Compatible_Female_Zone(Child(), Rules(E_Bottom_Up_Left_To_Right, E_From_Last_Position_Excluded)), 1);
  EXPECT_EQ(list->Get_Compatible_Female_Zone(Child(), Rules(E_Bottom_Up_Left_To_Right, E_From_Last_Position_Included)), 1);
  EXPECT_EQ(list->Get_Compatible_Female_Zone(Child(), Rules(E_Bottom_Up_Left_To_Right, E_From_Last_Position_Excluded)), 2);
  EXPECT_EQ(MessageOf([&] { list->Get_Compatible_Female_Zone(Child(), Rules(E_Bottom_Up_Left_To_Right, E_From_Last_Position_Excluded)); }),
            "CArbolinFemaleZonesList::Get_Compatible_Female_Zone(C100,E_From_Last_Position_Excluded) not found");
  // A symbol without zones gives a valid empty list, and the election fails with the same text as
  // for a child that fits none of three zones.
  auto none = ListOf("C100");
  EXPECT_EQ(none->GetSize(), 0);
  EXPECT_EQ(MessageOf([&] { none->Get_Compatible_Female_Zone(Child(), Rules()); }),
            "CArbolinFemaleZonesList::Get_Compatible_Female_Zone can not find compatible zone for C100");
  auto zones = ListOf("ZONES3");
  EXPECT_EQ(MessageOf([&] { zones->Get_Compatible_Female_Zone(CBib_InterfaceVisu::Get_Symbol("NOHOOK"), Rules()); }),
            "CArbolinFemaleZonesList::Get_Compatible_Female_Zone can not find compatible zone for NOHOOK");
}

TEST(FemaleZones, PlacingAreasWithTheFiveUnitTolerance) {
  OpenTestLibrary();
  auto list = ListOf("ZONES3");
  list->Get_Compatible_Female_Zone(Child(), Rules());
  // Zone 0 is (0, 100, 50, 90), horizontal.
  struct Case {
    RECT r;
    int result;
  } bounds[] = {{{-5, 100, 10, 90}, 0}, {{-6, 100, 10, 90}, 3}, {{40, 100, 55, 90}, 0}, {{40, 100, 56, 90}, 2}};
  for (const Case& c : bounds) {
    // Place_Area takes a pointer to a changeable RECT, so the constant case is copied first.
    RECT r = c.r;
    // -1 adds a new area. The left edge may pass the zone by 5, so -5 is taken and -6 gives 3; on
    // the right 55 is taken and 56 gives 2. The refused areas also overlap those already placed by
    // far more than five, so leaving the zone is reported before a collision.
    EXPECT_EQ(list->Place_Area(0, -1, &r, true, true), c.result) << c.r.left << "," << c.r.right;
  }
  // Two areas placed: a shared edge or a small overlap does not collide;
  // five units both ways does.
  auto fresh = ListOf("ZONES3");
  fresh->Get_Compatible_Female_Zone(Child(), Rules());
  RECT first{0, 100, 20, 90}, second{30, 100, 45, 90};
  ASSERT_EQ(fresh->Place_Area(0, -1, &first, true, true), 0);
  ASSERT_EQ(fresh->Place_Area(0, -1, &second, true, true), 0);
  struct Overlap {
    RECT grown;
    int result;
  } overlaps[] = {{{0, 100, 30, 90}, 0}, {{0, 100, 34, 90}, 0}, {{0, 100, 35, 90}, 1}};
  for (const Overlap& o : overlaps) {
    RECT r = o.grown;
    // Position 0 places the first area anew, so it is compared with the second one and not with
    // its own old place. The second starts at 30: growing to 34 overlaps by 4 and passes, growing
    // to 35 overlaps by 5 and gives 1.
    EXPECT_EQ(fresh->Place_Area(0, 0, &r, true, true), o.result) << o.grown.right;
  }
  RECT far{0, 100, 35, 90};
  EXPECT_EQ(fresh->Place_Area(0, 0, &far, true, false), 0);  // no check: replaced
}
