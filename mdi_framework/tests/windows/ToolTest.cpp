// The tool stack, the routing of input to the top tool, and the tools'
// points, feedback and action, driven through CBaseApp::Run.
#include <gtest/gtest.h>

#include <vector>

#include "../FramontTestSupport.h"
#include "TestApp.h"
#include "display/Headless.h"
#include "framont/Filter.h"
#include "framont/FramontIds.h"
#include "framont/RubberCursor.h"

namespace framonttest {
namespace {

// A tool that records what reaches it.
class CRecordingTool : public CRubberCursor {
 public:
  // The tools write here only while the pointer is set. The vector it points to is local to a test
  // body, which is why TearDown sets it back to null.
  static std::vector<std::pair<char, int>>* s_log;
  char m_id;
  explicit CRecordingTool(char id) : CRubberCursor(0, nullptr, 0), m_id(id) {}
  // Logs before the base class runs, so the entries stand in the order in which the calls arrive.
  void Activate(WORD code) override {
    if (s_log) s_log->emplace_back(m_id, code);
    CRubberCursor::Activate(code);
  }
  // The overrides count and do not call the base class, so a click reaching this tool adds no
  // point.
  int lefts = 0, rights = 0, doubles = 0;
  void LButtonDownCursor(UINT, CPoint*) override { ++lefts; }
  void RButtonDownCursor(UINT, CPoint*) override { ++rights; }
  void LButtonDblClkCursor(UINT, CPoint*) override { ++doubles; }
};
std::vector<std::pair<char, int>>* CRecordingTool::s_log = nullptr;

// A point-entry tool that never acts on its own.
class CManyPointsTool : public CDrawCursor {
 public:
  // 100 is far above the three clicks that a test makes at most, so the points stay pending and
  // their feedback can be examined.
  CManyPointsTool() : CDrawCursor(0, nullptr, 0) { m_nPointsNeeded = 100; }
};

class ToolTest : public ::testing::Test {
 protected:
  // The order matters. The deletion counter is static and outlives a test, so it is zeroed first.
  // The grid settings are imported before Start creates the view, and UpdateWindow carries out the
  // pending paint before a test takes its first picture.
  void SetUp() override {
    tv::ResetMessageBoxes();
    CTwoPointTool::s_nDeleted = 0;
    ASSERT_TRUE(framonttest::ImportRegFixture("grids.reg"));
    ASSERT_TRUE(app.Start());
    view = app.View();
    view->UpdateWindow();
  }
  void TearDown() override {
    CRecordingTool::s_log = nullptr;
    app.Stop();
  }
  CPoint Logical(int x, int y) const {
    CPoint p(x, y);
    view->GetViewContext().D2L(&p);
    return p;
  }
  // Expected points come from the view's own filter instead of fixed numbers, so they follow
  // whichever grid is current.
  CPoint Snapped(int x, int y) const {
    const CPoint raw = Logical(x, y);
    CPoint out;
    view->GetFilter()->ApplicFilter(0, &raw, &out);
    return out;
  }
  // The parameter is a copy that L2D converts in place, so the caller's logical point is
  // unchanged.
  CPoint Device(CPoint logical) const {
    view->GetViewContext().L2D(&logical);
    return logical;
  }
  static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

  CTestApp app;
  CTestView* view = nullptr;
};

TEST_F(ToolTest, ATwoPointToolCollectsSnappedPointsAndSendsThemToTheDocument) {
  view->SendMessage(WM_COMMAND, ID_FRAMONT_SNAPGRID);
  ASSERT_TRUE(view->GetFilter()->GetActivateFilter());
  // Taken with the grid already snapping and no tool added yet, so the comparison at the end can
  // differ only by what the tool left behind.
  const std::vector<COLORREF> before = ClientPixels(view);
  auto* tool = new CTwoPointTool;
  view->AddCursor(tool);
  CPoint first, second;
  // Each step runs at an idle call of its own, so the input injected by one step has been handled
  // before the next one looks at the result. The lambdas capture locals by reference and must run
  // before this scope ends.
  app.steps.push_back([&] { MoveTo(view, 100, 100); });
  app.steps.push_back([&] { ClickAt(view, 100, 100); });
  app.steps.push_back([&] { ClickAt(view, 220, 150); });
  app.steps.push_back([&] {
    EXPECT_EQ(tool->Points(), 2);
    first = Snapped(100, 100);
    second = Snapped(220, 150);
    // The first point's mark (arms of 6 pixels), away from the pointer.
    const CPoint mark = Device(first);
    // 3 pixels to the right and 4 down both lie within the arms, so the two checks cover the
    // horizontal and the vertical stroke.
    EXPECT_EQ(ClientPixel(view, mark.x + 3, mark.y), RGB(0, 0, 0));
    EXPECT_EQ(ClientPixel(view, mark.x, mark.y + 4), RGB(0, 0, 0));
    SavePng(view, "two-point-tool.png");
    CString x, y;
    view->StatusTexts(second, x, y);
    // The pointer rests on the second click, so the panes must show the snapped point and not the
    // raw position.
    EXPECT_EQ(PaneText(app.Frame(), ID_FRAMONT_PANE_X), std::string(x));
    EXPECT_EQ(PaneText(app.Frame(), ID_FRAMONT_PANE_Y), std::string(y));
    ClickAt(view, 260, 180);  // the third click acts
  });
  // One more step after the click that acts, so that the view is repainted without the tool before
  // the loop quits.
  app.steps.push_back([&] { view->UpdateWindow(); });
  app.RunSteps();
  // The tool has been deleted by now and its pointer must not be used. The checks rely on the
  // document, the static counter and the view.
  EXPECT_EQ(first.x % 50, 0);
  EXPECT_EQ(first.y % 50, 0);
  ASSERT_EQ(view->Doc()->received.size(), 2u);
  EXPECT_EQ(view->Doc()->received[0], first);
  EXPECT_EQ(view->Doc()->received[1], second);
  EXPECT_EQ(CTwoPointTool::s_nDeleted, 1);  // popped and deleted once, by its own action
  EXPECT_EQ(view->GetCursorCount(), 1);
  EXPECT_EQ(ClientPixels(view), before);  // its feedback has gone
}

TEST_F(ToolTest, TheSamePointTwiceIsRefusedWithTheErrorBox) {
  // Queued before the run, because the box comes up while the loop is handling the second click.
  tv::QueueMessageBoxAnswer("Punkt ugyldig!", IDOK);
  // The wide grid: two clicks far enough apart not to be a double click
  // snap to the same crossing.
  view->GetFilter()->SetCurrent(3);
  view->GetFilter()->ActivateFilter(TRUE);
  // Widens the gap from 5 pixels until both positions snap alike. If 125 already snaps like 120,
  // dx stays 5; reaching 40 means that no such pair was found, and the test stops.
  int dx = 5;
  while (dx < 40 && Snapped(120 + dx, 90) != Snapped(120, 90)) ++dx;
  ASSERT_LT(dx, 40);
  auto* tool = new CTwoPointTool;
  view->AddCursor(tool);
  app.steps.push_back([&] { MoveTo(view, 120, 90); });
  app.steps.push_back([&] { ClickAt(view, 120, 90); });
  app.steps.push_back([&] { ClickAt(view, 120 + dx, 90); });
  app.RunSteps();
  // The refused click leaves the first point in place, and the tool stays alive to take another.
  EXPECT_EQ(tool->Points(), 1);
  const auto boxes = tv::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Punkt ugyldig!");
  EXPECT_TRUE(boxes[0].type & MB_ICONEXCLAMATION);
}

TEST_F(ToolTest, EscapeTakesBackThePointThenEndsTheTool) {
  const std::vector<COLORREF> before = ClientPixels(view);
  auto* tool = new CTwoPointTool;
  view->AddCursor(tool);
  // Starts at -1, which differs from the expected 0, so a step that never ran shows up as a
  // failure.
  int pointsAfterFirstEscape = -1;
  app.steps.push_back([&] { MoveTo(view, 150, 100); });
  app.steps.push_back([&] { ClickAt(view, 150, 100); });
  app.steps.push_back([&] { tv::headless::PressKey(VK_ESCAPE), tv::headless::ReleaseKey(VK_ESCAPE); });
  app.steps.push_back([&] {
    // Read before the second Escape is injected, since that one ends in the tool's deletion.
    pointsAfterFirstEscape = tool->Points();
    tv::headless::PressKey(VK_ESCAPE), tv::headless::ReleaseKey(VK_ESCAPE);
  });
  app.steps.push_back([&] { view->UpdateWindow(); });
  app.RunSteps();
  EXPECT_EQ(pointsAfterFirstEscape, 0);
  EXPECT_EQ(CTwoPointTool::s_nDeleted, 1);
  EXPECT_EQ(view->GetCursorCount(), 1);
  EXPECT_EQ(ClientPixels(view), before);
}

TEST_F(ToolTest, PoppingKeepsTheBaseToolAndReactivatesEachNewTop) {
  std::vector<std::pair<char, int>> log;
  CRecordingTool::s_log = &log;
  // With only the base tool on the stack, a pop changes nothing.
  view->PopCursor();
  EXPECT_EQ(view->GetCursorCount(), 1);
  view->AddCursor(new CRecordingTool('A'));
  view->AddCursor(new CRecordingTool('B'));
  view->AddCursor(new CRecordingTool('C'));
  // Drops the entries made by the three pushes, so that only the unwinding is compared.
  log.clear();
  view->ResetCursor(0);
  EXPECT_EQ(view->GetCursorCount(), 1);
  // From the top down, each tool popped gets 16 and the recording tool uncovered below it gets
  // 129. After A only the base tool is left, which does not write to this log.
  const std::vector<std::pair<char, int>> expected = {{'C', 16}, {'B', 129}, {'B', 16}, {'A', 129}, {'A', 16}};
  EXPECT_EQ(log, expected);
}

TEST_F(ToolTest, AddHeadCursorPutsTheToolJustAboveTheBase) {
  std::vector<std::pair<char, int>> log;
  CRecordingTool::s_log = &log;
  auto* a = new CRecordingTool('A');
  auto* b = new CRecordingTool('B');
  view->AddCursor(a);
  log.clear();
  // The stack is now base, B, A at indexes 0, 1 and 2. The call answers 2, although B itself sits
  // at 1.
  EXPECT_EQ(view->AddHeadCursor(b), 2);
  EXPECT_EQ(view->GetCursorAt(1), b);
  EXPECT_EQ(view->GetCurentCursor(), a);  // A stays on top
  EXPECT_EQ(b->GetCursorView(), view);
  // The current top is told with 128 before the inserted tool gets its 17.
  EXPECT_EQ(log[0], std::make_pair('A', 128));
  EXPECT_EQ(log[1], std::make_pair('B', 17));
  view->PopCursor();
  EXPECT_EQ(view->GetCurentCursor(), b);
}

TEST_F(ToolTest, ALeftClickWithoutTheMouseFocusStillReachesTheTool) {
  auto* tool = new CRecordingTool('T');
  view->AddCursor(tool);
  // The messages below are sent straight to the view. Without the mouse focus only the single left
  // click gets through; the right click and the double click are dropped.
  ASSERT_FALSE(view->IsMouseActive());
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(50, 50));
  view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(50, 50));
  view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(50, 50));
  EXPECT_EQ(tool->lefts, 1);
  EXPECT_EQ(tool->rights, 0);
  EXPECT_EQ(tool->doubles, 0);
}

TEST_F(ToolTest, ADroppedComboBoxKeepsTheMouseFocusAway) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), app.Frame(), 4711));
  combo.AddString("Fin");
  combo.AddString("Grov");
  HWND holder = nullptr;
  // The answer is 0 when the view may take the mouse focus and -1 when it is refused. While the
  // list is down, both wParam 1 and 2 are refused.
  EXPECT_EQ(view->SendMessage(CGraphView::WM_MOUSEFOCUS, 1, LPARAM(&holder)), 0);
  combo.SetFocus();
  combo.ShowDropDown(TRUE);
  ASSERT_TRUE(combo.GetDroppedState());
  EXPECT_EQ(view->SendMessage(CGraphView::WM_MOUSEFOCUS, 1, LPARAM(&holder)), -1);
  EXPECT_EQ(view->SendMessage(CGraphView::WM_MOUSEFOCUS, 2, 0), -1);
  combo.ShowDropDown(FALSE);
  EXPECT_EQ(view->SendMessage(CGraphView::WM_MOUSEFOCUS, 1, LPARAM(&holder)), 0);
  combo.DestroyWindow();
}

TEST_F(ToolTest, PushingOverAndBackLeavesTheSamePixels) {
  auto* tool = new CManyPointsTool;
  view->AddCursor(tool);
  app.steps.push_back([&] { MoveTo(view, 80, 80); });
  app.steps.push_back([&] { ClickAt(view, 80, 80); });
  app.steps.push_back([&] { ClickAt(view, 160, 120); });
  app.steps.push_back([&] { MoveTo(view, 200, 60); });
  app.RunSteps();
  ASSERT_GE(tool->GetDrawnLevel(), 2);
  const std::vector<COLORREF> drawn = ClientPixels(view);
  // Sends the code directly instead of pushing a second tool, whose own drawing would get into the
  // pixels. 128 reduces the feedback to level 1, and 129 must bring back the same picture.
  tool->Activate(128);
  EXPECT_EQ(tool->GetDrawnLevel(), 1);
  EXPECT_NE(ClientPixels(view), drawn);
  tool->Activate(129);
  EXPECT_EQ(ClientPixels(view), drawn);
}

TEST_F(ToolTest, DeleteCursorOnThreePointsEndsWithNothingDrawn) {
  std::vector<COLORREF> before;
  auto* tool = new CManyPointsTool;
  app.steps.push_back([&] {
    before = ClientPixels(view);
    view->AddCursor(tool);
  });
  app.steps.push_back([&] { MoveTo(view, 80, 80); });
  app.steps.push_back([&] { ClickAt(view, 80, 80); });
  app.steps.push_back([&] { ClickAt(view, 160, 120); });
  app.steps.push_back([&] { ClickAt(view, 240, 60); });
  app.RunSteps();
  // The number is the index of the last point: three clicks give 2, and a tool without points
  // gives -1.
  ASSERT_EQ(tool->GetNumberPointsCursor(), 2);
  EXPECT_NE(ClientPixels(view), before);
  tool->DeleteCursor();
  EXPECT_EQ(tool->GetNumberPointsCursor(), -1);
  EXPECT_EQ(tool->GetDrawnLevel(), -1);
  EXPECT_EQ(ClientPixels(view), before);
}

TEST_F(ToolTest, ARubberBandOnlyDragsWithTheRightButtonWhenAllowed) {
  class CBandTool : public CRubberCursor {
   public:
    int actions = 0;
    CBandTool() : CRubberCursor(0, nullptr, 0) {}
    void AllowRight() { m_bRightButton = TRUE; }
    BOOL DoAction() override {
      ++actions;
      return TRUE;
    }
  };
  auto* tool = new CBandTool;
  view->AddCursor(tool);
  app.steps.push_back([&] { MoveTo(view, 80, 80); });
  app.steps.push_back([&] { ClickAt(view, 80, 80, VK_RBUTTON); });
  app.steps.push_back([&] {
    EXPECT_EQ(tool->GetNumberPointsCursor(), -1);  // right button not allowed
    tool->AllowRight();
    MoveTo(view, 90, 90);
    // Only the press is injected, so the drag is still open when the next step runs.
    tv::headless::PressMouse(VK_RBUTTON);
  });
  app.steps.push_back([&] {
    EXPECT_EQ(tool->GetNumberPointsCursor(), 0);
    MoveTo(view, 150, 130);
    tv::headless::ReleaseMouse(VK_LBUTTON);  // a left release in a right drag does nothing
  });
  app.steps.push_back([&] {
    // The left release must not have ended the drag; only the release of the button that began it
    // triggers the action.
    EXPECT_EQ(tool->actions, 0);
    tv::headless::ReleaseMouse(VK_RBUTTON);
  });
  app.RunSteps();
  EXPECT_EQ(tool->actions, 1);
}

}  // namespace
}  // namespace framonttest

namespace framonttest {
namespace {

// A point-entry tool that counts the marks it is asked to draw.
class CCountingTool : public CDrawCursor {
 public:
  int marks = 0;
  CCountingTool() : CDrawCursor(0, nullptr, 0) { m_nPointsNeeded = 100; }
  void TraceFixCursor(CDC* pDC, int from, int to) override {
    ++marks;
    CDrawCursor::TraceFixCursor(pDC, from, to);
  }
};

TEST_F(ToolTest, ToolFeedbackStaysOutOfPrintouts) {
  auto* tool = new CCountingTool;
  view->AddCursor(tool);
  CPoint p(0, 0);
  tool->AddPoint(&p, TRUE);
  CClientDC screen(view);
  // Discards any marks counted while the point was added, so the next count belongs to OnDraw
  // alone.
  tool->marks = 0;
  view->OnDraw(&screen);
  EXPECT_EQ(tool->marks, 1);  // the screen shows the mark again
  CDC printer;
  // Both objects use the same device context handle, so the printing flag is the only difference
  // between the two OnDraw calls.
  printer.Attach(screen.m_hDC);
  printer.m_bPrinting = TRUE;
  view->OnDraw(&printer);
  // Without this the destructor of printer would delete a handle that still belongs to screen.
  printer.Detach();
  EXPECT_EQ(tool->marks, 1);
}

TEST(GridProfile, BlanksAfterTheCommaAreSkippedAndTheStateIsWrittenBack) {
  struct Case {
    const char* stored;
    BOOL visible, active;
  } cases[] = {{"visible, active", TRUE, TRUE}, {"Visible,Active", TRUE, TRUE}, {"invisible,   active", FALSE, TRUE},
               {"visible, inactive", TRUE, FALSE}, {"visible", FALSE, FALSE}};
  CTestApp app;
  // Starts without a document, because each case must store its text before OnFileNew creates the
  // view that reads it.
  ASSERT_TRUE(app.Start(false));
  for (const Case& c : cases) {
    app.WriteProfileString("EDIT", "Grid", c.stored);
    app.OnFileNew();
    auto* child = dynamic_cast<CTestChild*>(app.Frame()->MDIGetActive());
    ASSERT_NE(child, nullptr);
    auto* view = dynamic_cast<CTestView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetFilter()->GetVisibilityFilter(), c.visible) << c.stored;
    EXPECT_EQ(view->GetFilter()->GetActivateFilter(), c.active) << c.stored;
    // Destroying the child writes the grid state back, so it has to come before the profile is
    // read.
    child->DestroyWindow();
    const CString written = app.GetProfileString("EDIT", "Grid", "");
    // The text comes back in one normal form: "Visible,Active" as "visible, active", and "visible"
    // alone, which turns both off, as "invisible, inactive".
    EXPECT_STREQ(written, CString(c.visible ? "visible" : "invisible") + ", " + (c.active ? "active" : "inactive"));
  }
  app.Stop();
}

}  // namespace
}  // namespace framonttest
