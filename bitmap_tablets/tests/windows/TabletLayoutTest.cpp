// The docking arithmetic: a tablet's part of the frame's remaining
// rectangle, the side change, and the one-cell steps of the inner edge.
#include "TabletTestSupport.h"

namespace tabulontest {
namespace {

class TabletLayoutTest : public TabletTest {
 protected:
  // One layout pass of the tablet alone over a remaining rectangle.
  static CRect LayOut(CBitmapTablet* tablet, CRect remaining, CRect* left = nullptr) {
    AFX_SIZEPARENTPARAMS layout{};
    layout.rect = remaining;
    tablet->Layout(&layout);
    if (left) *left = layout.rect;
    return tablet->GetPlacement();
  }
};

struct LayoutCase {
  int pictures, wanted, height;
  bool first;
  int lines, width, rows;
};

TEST_F(TabletLayoutTest, ATabletDockedRightTakesItsColumnsOfTheRemainingHeight) {
  const LayoutCase cases[] = {
      {30, 1, 454, true, 1, 43, 11},   // 11 rows; all 30 reached by scrolling
      {30, 3, 854, false, 2, 83, 21},  // 1 column of 21 is too few, 2 hold 30
      {30, 3, 854, true, 3, 123, 21},  // the first layout keeps the saved count
      {10, 4, 454, false, 1, 43, 11},
      {5, 1, 50, false, 1, 43, 0},  // less than 14 + one cell: no row shown
  };
  for (const LayoutCase& c : cases) {
    CTabulonConfig* config = MakeConfig("T" + std::to_string(&c - cases), c.pictures);
    config->m_nColumns = c.wanted;
    CBitmapTablet tablet(config, 3, TRUE);
    if (!c.first) LayOut(&tablet, CRect(0, 0, 600, 100));
    CRect left;
    const CRect placement = LayOut(&tablet, CRect(10, 20, 610, 20 + c.height), &left);
    EXPECT_EQ(tablet.GetLineCount(), c.lines) << c.height;
    EXPECT_EQ(placement, CRect(610 - c.width, 20, 610, 20 + c.height));
    EXPECT_EQ(left, CRect(10, 20, 610 - c.width, 20 + c.height));
    EXPECT_EQ(tablet.GetNbBitmapY(), c.rows);
    EXPECT_EQ(tablet.GetFirstShown(), 1);
    if (c.rows == 0) {
      EXPECT_EQ(tablet.GetSelectedBitmap(CPoint(5, 5)), -1);
    }
  }
}

TEST_F(TabletLayoutTest, SidesTakeTheirStripAndAChangeOfOrientationRestartsAtOneLine) {
  CTabulonConfig* config = MakeConfig("Topp", 30);
  config->m_nColumns = 3;
  config->m_nRows = 2;
  CBitmapTablet tablet(config, 3, TRUE);
  LayOut(&tablet, CRect(0, 0, 600, 454));
  EXPECT_EQ(tablet.GetLineCount(), 3);
  struct SideCase {
    int side;
    CRect placement, left;
    int lines;
  };
  const SideCase sides[] = {
      {ID_TABULON_TOP, CRect(0, 0, 600, 54), CRect(0, 54, 600, 454), 1},
      {ID_TABULON_BOTTOM, CRect(0, 400, 600, 454), CRect(0, 0, 600, 400), 1},
      {ID_TABULON_LEFT, CRect(0, 0, 43, 454), CRect(43, 0, 600, 454), 1},
  };
  for (const SideCase& c : sides) {
    CTabulonConfig side;
    side.m_csName = "S";
    side.ReadParam("40;40;1;1");
    side.m_wSide = WORD(c.side);
    side.m_nColumns = side.m_nRows = 1;
    for (int i = 0; i < 30; ++i) side.ReadPicture("p.bmp;P;R;S;Null;0;T", "D");
    CBitmapTablet placed(&side, 3, TRUE);
    CRect left;
    EXPECT_EQ(LayOut(&placed, CRect(0, 0, 600, 454), &left), c.placement) << c.side;
    EXPECT_EQ(left, c.left) << c.side;
    EXPECT_EQ(placed.GetLineCount(), c.lines);
  }
}

TEST_F(TabletLayoutTest, TheInnerEdgeMovesByWholeCellsOnly) {
  CTabulonConfig* config = MakeConfig("Vern", 25);
  CBitmapTablet* tablet = MakeTablet(config);
  CRect w;
  tablet->GetWindowRect(w);
  const int y = w.top + 100;
  struct Step {
    int x;     // pointer, relative to the edge at the start
    int width; // placement width after the step
  };
  // From one column: widening needs the pointer a whole cell beyond the
  // edge, and one move gives one cell however far it goes.
  tv::headless::MoveMouse(w.left + 1, y);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  ASSERT_TRUE(tablet->IsDraggingEdge());
  const Step steps[] = {{-39, 43}, {-41, 83}, {-200, 123}, {-200, 123}, {+45, 83}};
  for (const Step& s : steps) {
    tv::headless::MoveMouse(tablet->GetPlacement().left + s.x, y);
    Pump();
    EXPECT_EQ(tablet->GetPlacement().Width(), s.width) << s.x;
  }
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_EQ(tablet->GetLineCount(), 2);
}

TEST_F(TabletLayoutTest, WideningATabletWhosePicturesFitInOneColumnFewerIsRefused) {
  CBitmapTablet* tablet = MakeTablet(MakeConfig("Vern", 8));
  CRect w;
  tablet->GetWindowRect(w);
  const int y = w.top + 100;
  tv::headless::MoveMouse(w.left + 1, y);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  ASSERT_TRUE(tablet->IsDraggingEdge());
  tv::headless::MoveMouse(w.left - 60, y);
  Pump();
  EXPECT_EQ(tablet->GetPlacement().Width(), 43);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_EQ(tablet->GetLineCount(), 1);
}

TEST_F(TabletLayoutTest, SetVisibleKeepsItsInvertedSense) {
  CBitmapTablet* tablet = MakeTablet(MakeConfig("Vern", 3));
  tablet->SetVisible(TRUE);
  EXPECT_FALSE(tablet->IsWindowVisible());
  tablet->SetVisible(FALSE);
  EXPECT_TRUE(tablet->IsWindowVisible());
}

}  // namespace
}  // namespace tabulontest
