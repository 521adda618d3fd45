// The graphic view's display: scroll ranges and positions, zoom commands
// with the previous view, the wheel, growing to the whole page, the
// repainting of a strict scroll, the grid's smallest step and the picture
// of the page.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "../FramontTestSupport.h"
#include "TestApp.h"
#include "framont/Filter.h"
#include "framont/FramontIds.h"
#include "testsupport/TestEnv.h"

namespace framonttest {
namespace {

// The state an update handler gave.
class CStateUI : public CCmdUI {
 public:
  // Both fields start at -1, the mark of a state that no handler has set. The overrides only store
  // the value, so no menu or button has to stand behind the object.
  BOOL enabled = -1;
  int checked = -1;
  void Enable(BOOL bOn) override { enabled = bOn; }
  void SetCheck(int nCheck) override { checked = nCheck; }
};

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(framonttest::ImportRegFixture("grids.reg"));
    ASSERT_TRUE(app.Start());
    view = app.View();
    child = app.Child();
    // Paints what is pending, so each test starts from a view that is already drawn.
    view->UpdateWindow();
  }
  void TearDown() override { app.Stop(); }

  // Asks the view by the same route MFC uses for menus and toolbars: OnCmdMsg with
  // CN_UPDATE_COMMAND_UI and the state object as the extra argument.
  CStateUI State(UINT id) {
    CStateUI ui;
    ui.m_nID = id;
    view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
  }
  std::pair<int, int> Range(int bar) const {
    // The -1 values keep a call that fills in nothing from looking like the {0, 0} of a hidden
    // bar.
    int min = -1, max = -1;
    view->GetScrollRange(bar, &min, &max);
    return {min, max};
  }
  // The ranges the view must have set for its page and viewport.
  std::pair<int, int> ExpectedRange(bool horizontal) const {
    // Works the range out anew from the page and viewport in device pixels, with a margin of 10
    // pixels on each side. A page of 480 in a viewport of 500 just fits and gives {0, 0}. A page
    // of 1000 gives -10 to 510, before Atomize.
    const CViewContext& vc = view->GetViewContext();
    const int p = horizontal ? vc.szDPage().cx : vc.szDPage().cy;
    const int v = horizontal ? vc.rcDViewport().Width() : vc.rcDViewport().Height();
    if (p + 20 <= v) return {0, 0};
    return {vc.Atomize(-10), vc.Atomize(10 - v + p)};
  }
  CTestApp app;
  CTestView* view = nullptr;
  CTestChild* child = nullptr;
};

TEST_F(DisplayTest, TheFirstViewShowsTheDocumentsRectangleWithItsScrollRanges) {
  const CViewContext& vc = view->GetViewContext();
  ASSERT_TRUE(vc.IsActive());
  // The sheet and 20 units around it fit the window.
  const CRect viewport = vc.rcLViewport();
  EXPECT_LE(viewport.left, -14870);
  EXPECT_GE(viewport.right, 14870);
  EXPECT_EQ(Range(SB_HORZ), ExpectedRange(true));
  EXPECT_EQ(Range(SB_VERT), ExpectedRange(false));
}

TEST_F(DisplayTest, ZoomCommandsSetRangesAndPositionsAndTellTheRulers) {
  // Drops what the start-up reported, so that the entries found below come from the zoom.
  child->sizes.clear();
  // The top is greater than the bottom because the logical y axis points upwards. The rectangle
  // covers 4000 x 3000 units at the page's upper left corner and goes to the zoom handler as the
  // extra argument, without any mouse drag.
  CRect corner(-14850, 10500, -10850, 7500);
  EXPECT_TRUE(view->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &corner, nullptr));
  const int divisor = view->GetViewContext().GetDivisor();
  // A smaller divisor means a larger picture.
  EXPECT_LT(divisor, 100);
  EXPECT_EQ(Range(SB_HORZ), ExpectedRange(true));
  EXPECT_EQ(Range(SB_VERT), ExpectedRange(false));
  // The window's bar and the view context each hold a scroll position; after a zoom the two must
  // agree.
  EXPECT_EQ(view->GetScrollPos(SB_HORZ), view->GetViewContext().ScrollPosX());
  EXPECT_EQ(view->GetScrollPos(SB_VERT), view->GetViewContext().ScrollPosY());
  ASSERT_FALSE(child->sizes.empty());
  EXPECT_EQ(child->sizes.back(), -1);  // null after a zoom

  view->SendMessage(WM_COMMAND, ID_FRAMONT_FULLPAGE);
  const CRect full = view->GetViewContext().rcLViewport();
  EXPECT_GT(view->GetViewContext().GetDivisor(), divisor);
  EXPECT_LE(full.left, -14850);
  EXPECT_GE(full.right, 14850);
  EXPECT_EQ(Range(SB_HORZ), ExpectedRange(true));
}

TEST_F(DisplayTest, PreviousViewIsDisabledBeforeAnyZoomAndSwapsTwoViews) {
  EXPECT_FALSE(State(ID_FRAMONT_PREVVIEW).enabled);
  EXPECT_TRUE(State(ID_FRAMONT_FULLPAGE).enabled);
  const int first = view->GetViewContext().GetDivisor();
  const CPoint firstCentre = view->GetViewContext().rcLViewport().CenterPoint();
  CRect corner(-14850, 10500, -10850, 7500);
  // The zoom stores the view it leaves. The previous-view command then exchanges the stored view
  // with the current one, which is why giving it twice leads back to the zoom.
  view->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &corner, nullptr);
  const int zoomed = view->GetViewContext().GetDivisor();
  ASSERT_LT(zoomed, first);
  EXPECT_TRUE(State(ID_FRAMONT_PREVVIEW).enabled);
  // Showing a remembered viewport fits it again: the divisor comes back,
  // a bar that came or went with the zoom aside, and so the centre.
  view->SendMessage(WM_COMMAND, ID_FRAMONT_PREVVIEW);
  EXPECT_NEAR(view->GetViewContext().GetDivisor(), first, first / 10);
  const CPoint back = view->GetViewContext().rcLViewport().CenterPoint();
  EXPECT_NEAR(back.x, firstCentre.x, 20 * first);
  EXPECT_NEAR(back.y, firstCentre.y, 20 * first);
  view->SendMessage(WM_COMMAND, ID_FRAMONT_PREVVIEW);  // the second time: the zoom again
  // The extra 1 keeps a tolerance when the divisor is below 10 and the integer division gives 0.
  EXPECT_NEAR(view->GetViewContext().GetDivisor(), zoomed, zoomed / 10 + 1);
}

TEST_F(DisplayTest, ThumbTrackSnapsToTheLineStepAndTellsTheRuler) {
  CRect corner(-14850, 10500, -10850, 7500);
  view->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &corner, nullptr);
  // Gives the thumb track a known start. The position is read back rather than taken to be 0,
  // since the context decides where the view ends up.
  view->OnHScroll(SB_THUMBPOSITION, 0, nullptr);
  const int before = view->GetViewContext().ScrollPosX();
  child->scrolls.clear();
  // Position 37 goes down to 30, the nearest multiple of the 10 pixel line step below it. The
  // ruler gets the distance moved from the former position, not the new position.
  view->OnHScroll(SB_THUMBTRACK, 37, nullptr);
  EXPECT_EQ(view->GetViewContext().ScrollPosX(), 30);
  EXPECT_EQ(view->GetScrollPos(SB_HORZ), 30);
  ASSERT_EQ(child->scrolls.size(), 1u);
  EXPECT_EQ(child->scrolls[0], std::make_pair(1, 30 - before));
  EXPECT_TRUE(view->IsDoScroll());
  EXPECT_TRUE(view->GetScrollTime());
  // Tracking leaves the scroll time on, and SB_ENDSCROLL turns it off and reports a size once.
  // Clearing here leaves just that last report to compare.
  child->sizes.clear();
  view->OnHScroll(SB_ENDSCROLL, 0, nullptr);
  EXPECT_FALSE(view->GetScrollTime());
  EXPECT_EQ(child->sizes, std::vector<int>{1});
}

TEST_F(DisplayTest, HiddenBarsIgnoreScrolling) {
  // The rectangle is 400000 units each way, so the page with its margins fits the window and both
  // ranges become {0, 0}.
  CRect huge(-200000, 200000, 200000, -200000);
  view->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &huge, nullptr);
  EXPECT_EQ(Range(SB_HORZ), std::make_pair(0, 0));
  EXPECT_EQ(Range(SB_VERT), std::make_pair(0, 0));
  const CPoint before = view->GetViewContext().ScrollPos();
  child->scrolls.clear();
  view->OnHScroll(SB_LINERIGHT, 0, nullptr);
  view->OnVScroll(SB_PAGEDOWN, 0, nullptr);
  EXPECT_EQ(view->GetViewContext().ScrollPos(), before);
  EXPECT_TRUE(child->scrolls.empty());
  EXPECT_FALSE(view->IsDoScroll());
}

TEST_F(DisplayTest, ControlWheelAtTheLargestZoomStaysAndRecentres) {
  // An empty rectangle asks for the greatest enlargement, which ends at divisor 1.
  CRect point(0, 0, 0, 0);
  view->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &point, nullptr);
  ASSERT_EQ(view->GetViewContext().GetDivisor(), 1);
  CRect off(1000, 1000, 1000, 1000);
  view->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &off, nullptr);
  // Written straight into the context, past the view's own scrolling, so that the recentring by
  // the wheel can be seen as a change of position.
  view->m_viewContext.SetScrollPos(0, 0);  // away from the centre
  child->sizes.clear();
  // The divisor cannot go below 1, yet the step still recentres and reports -1 to the child as a
  // zoom does. The opposite step then goes from 1 to 2.
  view->OnMouseWheel(MK_CONTROL, WHEEL_DELTA, CPoint(0, 0));
  EXPECT_EQ(view->GetViewContext().GetDivisor(), 1);
  EXPECT_NE(view->GetViewContext().ScrollPos(), CPoint(0, 0));
  EXPECT_EQ(child->sizes, std::vector<int>{-1});
  view->OnMouseWheel(MK_CONTROL, -WHEEL_DELTA, CPoint(0, 0));
  EXPECT_EQ(view->GetViewContext().GetDivisor(), 2);
}

TEST_F(DisplayTest, EachWheelStepBringsTheGridBack) {
  CRect corner(-14850, 10500, -10850, 7500);
  view->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &corner, nullptr);
  view->SendMessage(WM_COMMAND, ID_FRAMONT_SHOWGRID);
  ASSERT_TRUE(view->GetFilter()->GetVisibilityFilter());
  const CPoint before = view->GetViewContext().ScrollPos();
  view->OnMouseWheel(0, -WHEEL_DELTA, CPoint(0, 0));
  // One notch towards the user moves the view down by a single line step of 10 pixels.
  EXPECT_EQ(view->GetViewContext().ScrollPosY(), before.y + 10);
  EXPECT_TRUE(view->GetFilter()->GetVisibilityFilter());
  // No SB_ENDSCROLL follows a wheel step here, so the wheel handler has to leave the scroll time
  // off by itself.
  EXPECT_FALSE(view->GetScrollTime());
}

TEST_F(DisplayTest, AWindowGrownInBothDirectionsShowsTheWholePage) {
  app.Frame()->MoveWindow(0, 0, 400, 300);
  CRect far(-300000, 300000, 300000, -300000);  // the page small in the window
  view->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &far, nullptr);
  // The zoom depends on both directions growing at once: 400 x 300 to 1000 x 300 changes the width
  // alone and keeps this divisor, while 1000 x 300 to 1100 x 800 grows both and fits the page.
  const int small = view->GetViewContext().GetDivisor();
  app.Frame()->MoveWindow(0, 0, 1000, 300);  // wider only: the zoom stays
  EXPECT_EQ(view->GetViewContext().GetDivisor(), small);
  app.Frame()->MoveWindow(0, 0, 1100, 800);  // both ways: the whole page
  EXPECT_LT(view->GetViewContext().GetDivisor(), small);
  const CRect shown = view->GetViewContext().rcLViewport();
  EXPECT_LE(shown.left, -14850);
  EXPECT_GE(shown.right, 14850);
}

TEST_F(DisplayTest, AStrictScrollRepaintsOnlyTheUncoveredStrip) {
  CRect corner(-14850, 10500, -10850, 7500);
  view->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &corner, nullptr);
  view->m_viewContext.SetStrictScroll(TRUE);
  // 40 is already a multiple of the line step, so no snapping disturbs the start position. Ending
  // the scroll and painting then empties the update region, and what is found later comes from the
  // single line step.
  view->OnHScroll(SB_THUMBPOSITION, 40, nullptr);
  view->OnHScroll(SB_ENDSCROLL, 0, nullptr);
  view->UpdateWindow();
  ASSERT_FALSE(::GetUpdateRect(view->m_hWnd, nullptr, FALSE));
  view->OnHScroll(SB_LINERIGHT, 0, nullptr);
  CRect client, update;
  view->GetClientRect(&client);
  ASSERT_TRUE(::GetUpdateRect(view->m_hWnd, &update, FALSE));
  // A line step to the right moves the picture 10 pixels to the left and uncovers the last 10
  // columns. In a client area 600 wide that is 590 to 600.
  EXPECT_EQ(update, CRect(client.right - 10, client.top, client.right, client.bottom));
  CRgn region;
  region.CreateRectRgn(0, 0, 0, 0);
  // The rectangle above is just the bounding box, which could also enclose several pieces;
  // SIMPLEREGION shows that it is one. The region has to be created beforehand because
  // GetUpdateRgn copies into an existing one.
  EXPECT_EQ(::GetUpdateRgn(view->m_hWnd, HRGN(region.m_hObject), FALSE), SIMPLEREGION);
}

TEST_F(DisplayTest, AGridStepBelowEightPixelsIsNotPainted) {
  CFilter* filter = view->GetFilter();
  filter->SetCurrent(3);  // "Stor", 2000 units
  const int divisor = view->GetViewContext().GetDivisor();
  auto pixelsWithGridStep = [&](int devicePixels) {
    // One device pixel is a tenth of the divisor in logical units. At divisor 100, 8 pixels make a
    // step of 80 units and 7 pixels make 70.
    const CSize step(devicePixels * divisor / 10, devicePixels * divisor / 10);
    filter->SetSizeFilter(&step, 0);
    filter->SetVisibilityFilter(TRUE);
    view->UpdateWindow();
    // Reads the same view with the grid on and then off. Any differing pixel means that the grid
    // was painted. Each reading needs the UpdateWindow before it, or it would see the former
    // picture.
    std::vector<COLORREF> shown = ClientPixels(view);
    filter->SetVisibilityFilter(FALSE);
    view->UpdateWindow();
    return shown != ClientPixels(view);
  };
  EXPECT_TRUE(pixelsWithGridStep(8));
  EXPECT_FALSE(pixelsWithGridStep(7));
}

// Differing pixels over all pixels, against a stored picture.
TEST_F(DisplayTest, ThePageWithFrameShadowAndGridMatchesTheStoredPicture) {
  view->SendMessage(WM_COMMAND, ID_FRAMONT_FULLPAGE);
  view->GetFilter()->SetCurrent(3);
  view->SendMessage(WM_COMMAND, ID_FRAMONT_SHOWGRID);
  view->UpdateWindow();
  const std::string png = SavePng(view, "view.png");
  const std::string reference = tvtest::TestData("mdi_framework") + "/view.png";
  // With FRAMONT_WRITE_PICTURES set, the new picture replaces the stored one before the
  // comparison, which then compares the picture with its own copy.
  if (std::getenv("FRAMONT_WRITE_PICTURES")) std::filesystem::copy_file(png, reference, std::filesystem::copy_options::overwrite_existing);
  // Fewer than one pixel in a hundred may differ; in a picture of 240000 pixels that is fewer than
  // 2400.
  EXPECT_LT(Difference(png, reference), 0.01) << png;
}

}  // namespace
}  // namespace framonttest
