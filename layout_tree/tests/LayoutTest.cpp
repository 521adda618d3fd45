// The layout process: every placement case, the root's children and the
// exchange of the sheet.
#include "ArbolinTestSupport.h"

using namespace arbolintest;

namespace {

struct Placed {
  int x, y;
};

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestLibrary();
    tree = NewTree();
  }
  // A host under the root at the sheet's origin.
  std::uint32_t Host(const char* symbol) { return Insert(*tree, 1, {symbol}); }
  Placed At(std::uint32_t id) { return {tree->X_Implantation(id), tree->Y_Implantation(id)}; }
  void ExpectAt(std::uint32_t id, int x, int y) {
    EXPECT_EQ(tree->X_Implantation(id), x) << "node " << id;
    EXPECT_EQ(tree->Y_Implantation(id), y) << "node " << id;
  }
  bool Run() { return tree->Layout(175, 500, 750, false); }
  // A new tree after the last one closed the library.
  void Fresh(CalqueOrientation orientation = E_Undefined_Orientation) {
    tree.reset();
    ReopenTestLibrary();
    tree = NewTree(orientation);
  }
  std::unique_ptr<CArbolinDescription> tree;
};

}  // namespace

TEST_F(Layout, AxialPositionsInUnitsAndHalfModules) {
  struct Case {
    int unit, direction, x;
    int expectedX;
  } cases[] = {
      {0, 0, 400, 200},   // left edge 200 right of the zone's left edge
      {0, 0, -400, 700},  // right edge (+100) 200 left of the zone's right edge
      {0, 1, 400, 700},
      {1, 0, 3, 87},      // d = (2 x 175) / 2 = 175, h = 87
      {1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    Fresh();
    const std::uint32_t host = Host("HAX");
    const std::uint32_t child = Insert(*tree, host, Axial("C100", c.unit, c.direction, c.x));
    ASSERT_TRUE(Run());
    ExpectAt(child, c.expectedX, 0);
  }
}

TEST_F(Layout, JuxtaposedChildrenFillAZoneThenTheNextOne) {
  const std::uint32_t host = Host("TWO");
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(Insert(*tree, host, Axial("C100", 2, 0)));
  ASSERT_TRUE(Run());
  ExpectAt(ids[0], 0, 0);
  ExpectAt(ids[1], 100, 0);
  ExpectAt(ids[2], 200, 0);
  ExpectAt(ids[3], 0, -210);  // the first zone is full: the lower one
  // From the right in one zone.
  Fresh();
  const std::uint32_t rail = Host("HAX");
  const std::uint32_t a = Insert(*tree, rail, Axial("C100", 2, 1)), b = Insert(*tree, rail, Axial("C60", 2, 1));
  ASSERT_TRUE(Run());
  ExpectAt(a, 900, 0);
  ExpectAt(b, 840, 0);
  // A child that passes the only zone's end by more than 5 fails the run.
  Fresh();
  const std::uint32_t full = Host("HAX");
  Insert(*tree, full, Axial("C700", 2, 0));
  Insert(*tree, full, Axial("C400", 2, 0));
  EXPECT_FALSE(Run());
  EXPECT_FALSE(tree->is_layouted());
}

TEST_F(Layout, CentredChildrenStayCentred) {
  const std::uint32_t host = Host("HAX");
  const std::uint32_t a = Insert(*tree, host, Axial("C100", 2, 2)), b = Insert(*tree, host, Axial("C60", 2, 2));
  ASSERT_TRUE(Run());
  // The group starts from the zone's top edge at its centre.
  ExpectAt(a, 420, 10);  // moved 30 left by the second
  ExpectAt(b, 520, 10);  // together 420..580, centred on 500
  // In a vertical zone, y up: the group stays centred on 500.
  Fresh();
  const std::uint32_t column = Host("VAX");
  const std::uint32_t c = Insert(*tree, column, Axial("V100", 2, 2)), d = Insert(*tree, column, Axial("V60", 2, 2));
  ASSERT_TRUE(Run());
  ExpectAt(c, 0, 530);  // 480..580
  ExpectAt(d, 0, 450);  // 420..480
}

TEST_F(Layout, RectangularPackingFillsRowsFromTheTopLeft) {
  const std::uint32_t host = Host("RECT");
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < 5; ++i) {
    NodeArgs a{"C400"};
    a.rectangular = {0, 0};
    ids.push_back(Insert(*tree, host, a));
  }
  ASSERT_TRUE(Run());
  const Placed expected[] = {{0, 950}, {400, 950}, {0, 850}, {400, 850}, {0, 750}};
  for (std::size_t i = 0; i < ids.size(); ++i) ExpectAt(ids[i], expected[i].x, expected[i].y);
}

TEST_F(Layout, AnEmptyRectangularZoneThatCannotTakeTheChildPassesItOn) {
  const std::uint32_t host = Host("TWORC");
  NodeArgs a{"C400"};
  a.rectangular = {0, 0};
  a.female = Rules(E_Left_To_Right_Top_Down);
  const std::uint32_t child = Insert(*tree, host, a);
  ASSERT_TRUE(Run());
  ExpectAt(child, 100, 950);  // in the second zone
}

TEST_F(Layout, DoorGridSegmentedAndPonctualPlaces) {
  struct Case {
    const char* host;
    NodeArgs child;
    Placed expected;
  } cases[] = {
      {"RECT", {"C100", 2, 3}, {500, -125}},
      {"RECT", {"C100", 2, 3, {2, 0}, {0, 0}, {}, 0, E_Rotation_90}, {750, 250}},  // grid height for x
      {"SEGH", Axial("C100", 2, 0, 3), {150, 0}},                               // step 100 x 3 / 2
      {"PONC", {"C100"}, {200, 50}},
  };
  for (const Case& c : cases) {
    Fresh();
    const std::uint32_t host = Host(c.host);
    const std::uint32_t child = Insert(*tree, host, c.child);
    ASSERT_TRUE(Run()) << c.host;
    ExpectAt(child, c.expected.x, c.expected.y);
  }
}

TEST_F(Layout, TheRootsChildrenJoinTheirNeighbour) {
  const std::uint32_t first = Insert(*tree, 1, {"HAX", 0, 0});
  const std::uint32_t right = Insert(*tree, 1, {"HAX", 1, 0});
  ASSERT_TRUE(Run());
  ExpectAt(first, 0, 0);
  ExpectAt(right, 500, 0);  // the neighbour's zone centre
  // The sheet was exchanged: the root has a new identifier.
  Insert(*tree, tree->root_identifier(), {"HAX", 5, 5});  // no neighbour one step away
  EXPECT_FALSE(Run());
}

// Many hosts in one run: each child goes into the zones of its own father,
// whose list is found among all the lists of the run, and a second run of
// the same tree finds the same places.
TEST_F(Layout, EveryChildOfManyHostsFillsItsOwnFathersZone) {
  const std::uint32_t rack = Host("RECT");
  std::vector<std::uint32_t> rails, firsts, seconds;
  for (int i = 0; i < 40; ++i) {
    NodeArgs rail{"HAX"};
    rail.rectangular = {0, 0};
    rails.push_back(Insert(*tree, rack, rail));
    firsts.push_back(Insert(*tree, rails.back(), Axial("C100", 2, 0)));
    seconds.push_back(Insert(*tree, rails.back(), Axial("C60", 2, 0)));
  }
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(Run());
    for (std::size_t i = 0; i < rails.size(); ++i) {
      const Placed rail = At(rails[i]);
      // Rails of the rack stack downward, one a row, on the rack's left edge.
      EXPECT_EQ(0, rail.x) << "rail " << i;
      EXPECT_EQ(900 - 200 * static_cast<int>(i), rail.y) << "rail " << i;
      ExpectAt(firsts[i], rail.x, rail.y);
      ExpectAt(seconds[i], rail.x + 100, rail.y);
    }
  }
}

TEST_F(Layout, ChildrenWithoutHookFitNowhere) {
  const std::uint32_t host = Host("HAX");
  Insert(*tree, host, Axial("NOHOOK", 2, 0));
  EXPECT_FALSE(Run());
}

TEST_F(Layout, TheSheetIsExchangedToFit) {
  // Only the root, portrait asked: the portrait default.
  Fresh(E_Portrait);
  ASSERT_TRUE(Run());
  EXPECT_EQ(tree->Name_Of_Symbol(tree->root_identifier()), CString("PgVisuV"));
  EXPECT_EQ(tree->root_identifier(), 2u);  // a new identifier with the new sheet
  // Wide content on the portrait sheet: the landscape one.
  Fresh();
  Insert(*tree, 1, {"HAX"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(tree->Name_Of_Symbol(tree->root_identifier()), CString("PgVisuH"));
  EXPECT_TRUE(tree->Orientation_Is_Landscape());
  const CRect r = tree->layout_rectangle();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 1000);
}
