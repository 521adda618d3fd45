// Drawing the laid-out tree: the draw list's order, the two drawings'
// scale and offset, and the cases that draw nothing.
#include "ArbolinTestSupport.h"

#include "arbolin/DrawList.h"

#include "testsupport/MemoryCanvas.h"

#include <cmath>
#include <vector>

using namespace arbolintest;

namespace {

// A vignette that records the contexts it is drawn with.
class SpyVignette : public CArbolinVignette {
 public:
  SpyVignette() : CArbolinVignette("C100", "F", "R", Rules(), {0, 0}, {2, 0}, 0, 0, E_Rotation_0, E_Rotation_0, 0, 0, 0,
                                   false, nullptr, 1, true) {}
  // Enters the list with fixed values whatever view it is asked for, so a drawing that reaches the
  // list calls Draw below.
  void Insert_In_Draw_List(unsigned, UINT, CArbolinDrawList& list) override { list.Insert(this, 4, 2, 10); }
  void Draw(C_Drawing_Context& c) override {
    scales.push_back(c.scale);
    // A context without an origin is recorded as (0,0), which keeps both vectors the same length.
    origins.push_back(c.origin ? *c.origin : POINT{});
  }
  std::vector<float> scales;
  std::vector<POINT> origins;
};

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override { OpenTestLibrary(); }
  // The context only borrows the canvas's handle, so it is detached before the CDC destructor
  // could delete it. The tree goes before the library state is reset.
  void TearDown() override {
    if (dc.m_hDC) dc.Detach();
    tree.reset();
    CBib_InterfaceVisu::ResetState();
  }
  // A laid-out tree of one vignette, replaced by a spy, and a context.
  SpyVignette* LaidOutSpy();
  std::unique_ptr<CArbolinDescription> tree;
  tvtest::MemoryCanvas canvas{100, 100};
  CDC dc;
};

// Samples every third pixel in both directions, so a mark one or two pixels wide can slip through.
bool AllWhite(const tvtest::MemoryCanvas& canvas) {
  for (int y = 0; y < canvas.height(); y += 3)
    for (int x = 0; x < canvas.width(); x += 3)
      if (GetPixel(canvas.dc(), x, y) != RGB(255, 255, 255)) return false;
  return true;
}

// The spy in place of the first child's payload; the tree deletes it.
SpyVignette* PutSpy(CArbolinDescription& tree) {
  // The root is 1, so the first node inserted is 2. The caller must have inserted it already.
  C_Node* node = tree.Find_Node(2);
  auto* spy = new SpyVignette;
  // The node owns its payload, so the old one is deleted before the pointer is overwritten.
  delete node->payload;
  node->payload = spy;
  return spy;
}

}  // namespace

// The spy is put in after the layout, which therefore works on the real C100 vignette. The
// returned pointer stays owned by the tree and must not be deleted by the test.
SpyVignette* Drawing::LaidOutSpy() {
  tree = NewTree();
  Insert(*tree, 1, {"C100"});
  EXPECT_TRUE(tree->Layout(175, 500, 750, false));
  dc.Attach(canvas.dc());
  return PutSpy(*tree);
}

TEST(DrawList, EqualLevelsPutSymbolPassesFirstAndAttributePassesLast) {
  CArbolinVignette a, b, c;
  CArbolinDrawList list(1);
  list.Insert(&a, 4, 2, 10);
  list.Insert(&b, 4, 1, 10);  // a symbol pass: before the equal ones
  list.Insert(&c, 4, 2, 10);  // both parts: after them
  list.Insert(&a, 4, 0, 5);   // a lower level goes first
  // Read as signed, this level would be -16 and would sort ahead of 5.
  list.Insert(&b, 4, 0, 0xFFFFFFF0);  // levels compare unsigned
  // The same payload may be listed more than once: a and b each appear twice.
  ASSERT_EQ(list.Count(), 5u);
  EXPECT_EQ(list.Element(0).level, 5u);
  EXPECT_EQ(list.Element(1).payload, &b);
  EXPECT_EQ(list.Element(2).payload, &a);
  EXPECT_EQ(list.Element(3).payload, &c);
  EXPECT_EQ(list.Element(4).level, 0xFFFFFFF0u);
}

TEST_F(Drawing, NothingIsDrawnBeforeLayout) {
  // The local tree, canvas and dc hide the fixture's members, so TearDown does not see them and
  // the test has to detach by itself.
  auto tree = NewTree();
  Insert(*tree, 1, {"C100"});
  tvtest::MemoryCanvas canvas(200, 150);
  CDC dc;
  dc.Attach(canvas.dc());
  tree->Draw(&dc, nullptr, CPoint(0, 0), 1.0f, 1, CRect(-10000, 10000, 10000, -10000), CRect());
  dc.Detach();
  EXPECT_TRUE(AllWhite(canvas));
  EXPECT_EQ(tree->Draw_List(), nullptr);
}

TEST_F(Drawing, AskingAboutAnotherViewKeepsTheList) {
  auto tree = NewTree();
  Insert(*tree, 1, {"C100"});
  ASSERT_TRUE(tree->Layout(175, 500, 750, false));
  // A laid-out tree already counts as valid for view 1 before anything is drawn.
  EXPECT_TRUE(tree->is_valid_for_view(1));
  tvtest::MemoryCanvas canvas(100, 100);
  CDC dc;
  dc.Attach(canvas.dc());
  tree->Draw(&dc, nullptr, CPoint(0, 0), 0.1f, 1, CRect(-100000, 100000, 100000, -100000), CRect());
  const CArbolinDrawList* list = tree->Draw_List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->View(), 1u);
  // The answer is ignored on purpose; only the side effect on the list matters. An unchanged
  // pointer below shows that the list was not replaced.
  tree->is_valid_for_view(2);
  EXPECT_EQ(tree->Draw_List(), list);
  dc.Detach();
}

TEST_F(Drawing, TheSheetDrawingScalesTheTreeIntoItsZone) {
  SpyVignette* spy = LaidOutSpy();
  // Top is 2970 and bottom 0, so Y grows upwards and Height() is negative. That is why the ratios
  // below go through fabs.
  const CRect sheet(0, 2970, 4200, 0);
  tree->Draw(&dc, nullptr, 1, sheet, false, sheet, false);
  ASSERT_FALSE(spy->scales.empty());
  // The sheet's zone (the layout may have turned the sheet to portrait).
  const bool portrait = std::string(tree->Background()->Symbol_Name()) == "PgVisuV";
  // The zone lies 100 inside the left, top and right edges and 400 above the bottom. In landscape
  // that makes it 4000 wide and 2470 high.
  const CRect zone = portrait ? CRect(100, 4100, 2870, 400) : CRect(100, 2870, 4100, 400);
  const CRect& l = tree->layout_rectangle();
  // The tighter of the two ratios wins, then shrinks by 1.1 to leave a margin. A layout 8000 wide
  // and 2470 high in the landscape zone gives min(1, 0.5) / 1.1, about 0.4545.
  const double s = std::min(std::fabs(double(zone.Height()) / l.Height()), std::fabs(double(zone.Width()) / l.Width())) *
                   double(float(1.0 / 1.1));
  EXPECT_FLOAT_EQ(spy->scales[0], float(s));
  // The origin brings the scaled layout's centre onto the zone's centre; the cast to LONG drops
  // the fraction.
  EXPECT_EQ(spy->origins[0].x, LONG(zone.CenterPoint().x - l.CenterPoint().x * s));
  EXPECT_EQ(spy->origins[0].y, LONG(zone.CenterPoint().y - l.CenterPoint().y * s));
  // A root without payload: the layout rectangle itself is the zone.
  spy->scales.clear();
  delete tree->Tree().payload;
  // Cleared so that the tree does not delete the same payload again.
  tree->Tree().payload = nullptr;
  tree->Draw(&dc, nullptr, 1, sheet, false, sheet, false);
  ASSERT_FALSE(spy->scales.empty());
  // Zone and layout are now the same rectangle, so the ratio is 1 and only the margin factor
  // remains.
  EXPECT_FLOAT_EQ(spy->scales[0], float(1.0 / 1.1));
}

TEST_F(Drawing, AFitToATargetOutsideTheZoneStops) {
  SpyVignette* spy = LaidOutSpy();
  const CRect sheet(0, 2970, 4200, 0);
  // The target spans 9000 to 9500 by 9000 to 9900 and has no point in common with the sheet, so
  // the spy is never drawn.
  tree->Draw(&dc, nullptr, 1, sheet, true, CRect(9000, 9900, 9500, 9000), false);
  EXPECT_TRUE(spy->scales.empty());
  tree->Draw(&dc, nullptr, 1, sheet, true, sheet, false);
  EXPECT_FALSE(spy->scales.empty());
}

TEST_F(Drawing, ARootlessTreeNotLaidOutCanNotDrawItsBackground) {
  auto tree = NewTree();
  delete tree->Tree().payload;
  tree->Tree().payload = nullptr;
  tvtest::MemoryCanvas canvas(50, 50);
  CDC dc;
  dc.Attach(canvas.dc());
  // Unlike the view drawing, which returns silently without a layout, the sheet drawing reports an
  // error here. MessageOf catches it, so the Detach below is still reached.
  EXPECT_EQ(MessageOf([&] { tree->Draw(&dc, nullptr, 1, CRect(0, 100, 100, 0), false, CRect(), false); }),
            "CArbolinDescription::Draw() - can not draw background");
  dc.Detach();
}

TEST(ExportLayers, NameTheMasksOfTheTable) {
  // Several masks share a name, such as 7 and 13. The space at the end of the first name is part
  // of it, and a mask without a layer, such as 0 or 99, gives an empty string, not a null pointer.
  struct Case {
    DWORD mask;
    const char* name;
  } cases[] = {{3, "010-BehindCabinet "}, {4, "015-Cabinet"}, {7, "050-BusBar"}, {13, "050-BusBar"},
               {16, "070-Device"},        {27, "070-Device"},  {51, "135-Device"}, {53, "140-Window"},
               {8, "025-Crossbar"},       {0, ""},             {32, "080-DeviceFront"}, {99, ""}};
  for (const Case& c : cases) EXPECT_STREQ(arbolin::Export_Layer_Name(c.mask), c.name) << c.mask;
}
