// The selection's tracker and the two selection tools, driven by injected
// gestures on a drawing view: click and rubber-band selection, moves and
// copies by the tracker's middle, resizing by its handles in decor-editing
// mode, and the tracker's own rules (Escape, the right button, Ctrl, the
// grid, the half sizes of its ghost).
#include <algorithm>
#include <functional>

#include "ToolFixture.h"
#include "framont/Filter.h"
#include "framont/FramontIds.h"
#include "grafex/Grafex.h"
#include "plandor/CursorTrackerDraw.h"

using namespace plandortest;

namespace trackertest {

// The decor tool that notes the pointer it set, and saves the view's
// picture once in the middle of a gesture.
class CWatchedDrawTool : public CCursorTrackerDraw {
 public:
  // The pointer is read back after the base class has set it, so shown holds what the user would
  // see, one entry for each call. onCursor receives the number of entries including this one, so
  // its first call gets 1.
  CWatchedDrawTool() : CCursorTrackerDraw(ID_BRISEL_SELECTION_TOOL, 0, nullptr) {}
  std::vector<HCURSOR> shown;
  // Runs inside the gesture, while the tracker's own loop holds control; this is how a test looks
  // at the view's state between press and release.
  std::function<void(int)> onCursor;
  HCURSOR CopyCursor() const { return m_hCopyCursor; }
  HCURSOR MoveCursor() const { return m_hMoveCursor; }
  BOOL OnSetCursor() override {
    const BOOL done = CCursorTrackerDraw::OnSetCursor();
    shown.push_back(::GetCursor());
    if (onCursor) onCursor(int(shown.size()));
    return done;
  }
};

// The fixture keeps no pointer to the tracker and asks the view for it at each use, because a new
// selection may bring another one. Gestures are given in client pixels, the decor's objects in
// logical units, and the commands the view sent are counted in V().sent.
class TrackerTest : public ToolFixture {
 protected:
  // One rectangle of the decor, selected, with its tracker.
  void SelectedRectangle(CRect logical = CRect(-3000, 3000, 3000, -1500)) {
    label = Object(SK_RECTANGLE, {{logical.left, logical.top}, {logical.right, logical.bottom}});
    // An ASSERT in a helper leaves only the helper: the test that called it goes on, with the
    // failure recorded.
    ASSERT_NE(0, label);
    SelectAllObjects();
    ASSERT_NE(nullptr, V().GetTracker());
    // Drops what creating and selecting sent, so the counts in a test belong to its gesture alone.
    V().sent.clear();
  }
  // Dereferences without a check, so a tracker must exist; tests whose gesture might remove it
  // assert GetTracker() first.
  CSelectRectTracker& T() { return *V().GetTracker(); }
  CPoint Middle() { return T().m_rect.CenterPoint(); }
  // The vector the decor tool sends for a frame moved by (dx, dy) pixels.
  CSize DecorVector(const CRect& before, int dx, int dy) {
    // Both positions are converted and then subtracted, instead of converting (dx, dy) itself.
    // Rounding in D2L can make the two results differ by a unit, and the test compares exactly.
    // Only the top left corners count, as the frame keeps its size.
    CRect a = before, b = before;
    b.OffsetRect(dx, dy);
    V().GetViewContext().D2L(&a, 1);
    V().GetViewContext().D2L(&b, 1);
    CSize v(b.left - a.left, b.top - a.top);
    D().LogicToVirtualHalf(&v);
    return v;
  }
  CWatchedDrawTool* WatchedTool() {
    auto* tool = new CWatchedDrawTool;
    // The watched tool goes in at level 0 after the selection exists, so the pointers it records
    // come from the gesture that follows. The test never deletes it.
    V().InsertCursor(tool, 0);
    return tool;
  }
  WORD label = 0;
};

// ---- Moves and copies in decor-editing mode ----

TEST_F(TrackerTest, DraggingTheMiddleMovesTheSelectionWith51309) {
  EnterDecor();
  SelectedRectangle();
  // A copy, because the drag changes the tracker's rectangle and the expected vector has to start
  // from the old one.
  const CRect before = T().m_rect;
  const RECT objectBefore = ObjectRect(D().GetMGU(), label);
  Drag(Middle(), Middle() + CPoint(40, 20));
  const auto moves = V().SentOf(ID_BRISEL_MOVE);
  ASSERT_EQ(1u, moves.size());
  EXPECT_EQ(53, moves[0].decor.kind);
  const CSize expected = DecorVector(before, 40, 20);
  EXPECT_EQ(expected, CSize(moves[0].decor.offset));
  const RECT objectAfter = ObjectRect(D().GetMGU(), label);
  // The object must have moved by exactly the vector in the command, so the command and its effect
  // are checked against the same numbers.
  EXPECT_EQ(objectBefore.left + expected.cx, objectAfter.left);
  EXPECT_EQ(objectBefore.top + expected.cy, objectAfter.top);
  EXPECT_TRUE(V().SentOf(ID_BRISEL_DUPLICATE).empty());
}

TEST_F(TrackerTest, CtrlHeldAtTheDropCopiesAndReleasedBeforeItMoves) {
  EnterDecor();
  SelectedRectangle();
  const CPoint from = Middle();
  Press(from.x, from.y);
  // The drag is under way before Ctrl goes down, so the choice between copy and move cannot come
  // from the state at the press. Here Ctrl is let go only after the button, which makes the drop a
  // copy.
  Move(from.x + 10, from.y);
  tv::headless::PressKey(VK_CONTROL);
  Move(from.x + 30, from.y + 10);
  Release(from.x + 30, from.y + 10);
  tv::headless::ReleaseKey(VK_CONTROL);
  app.Pump();
  ASSERT_EQ(1u, V().SentOf(ID_BRISEL_DUPLICATE).size());
  EXPECT_EQ(0, V().SentOf(ID_BRISEL_DUPLICATE)[0].decor.kind);  // a copy fills the offset only
  EXPECT_TRUE(V().SentOf(ID_BRISEL_MOVE).empty());
  SelectAllObjects();
  V().sent.clear();
  // The middle is measured again, since the copy and the new selection may have changed the frame.
  const CPoint again = Middle();
  Press(again.x, again.y);
  tv::headless::PressKey(VK_CONTROL);
  Move(again.x + 20, again.y);
  // Now Ctrl goes up before the button does: it was down for part of the drag, but the drop finds
  // it up and moves.
  tv::headless::ReleaseKey(VK_CONTROL);
  Release(again.x + 20, again.y);
  app.Pump();
  EXPECT_EQ(1u, V().SentOf(ID_BRISEL_MOVE).size());
  EXPECT_TRUE(V().SentOf(ID_BRISEL_DUPLICATE).empty());
}

TEST_F(TrackerTest, CtrlPressedAndReleasedMidMoveChangesThePointerWithoutMotion) {
  EnterDecor();
  SelectedRectangle();
  CWatchedDrawTool* tool = WatchedTool();
  ASSERT_NE(nullptr, V().GetTracker());
  const CPoint from = Middle();
  // The whole gesture at once: the tracker's loop reads what follows the
  // press; the keys come without any motion.
  Press(from.x, from.y);
  Move(from.x + 15, from.y);
  tv::headless::PressKey(VK_CONTROL);
  tv::headless::ReleaseKey(VK_CONTROL);
  Release(from.x + 15, from.y);
  app.Pump();
  // The expected order of pointers is move, copy, move: the motion gives the first, Ctrl going
  // down the second and Ctrl going up the third. The search finds the first copy pointer and its
  // neighbours are then compared.
  const auto copy = std::find(tool->shown.begin(), tool->shown.end(), tool->CopyCursor());
  ASSERT_NE(tool->shown.end(), copy);
  // Makes sure there is an entry after the copy pointer before it is read below.
  ASSERT_NE(tool->shown.end(), copy + 1);
  EXPECT_EQ(tool->MoveCursor(), *(copy + 1));
  EXPECT_EQ(tool->MoveCursor(), *(copy - 1));
  EXPECT_EQ(1u, V().SentOf(ID_BRISEL_MOVE).size());
}

TEST_F(TrackerTest, EscapeDoesNotCancelAMoveTheRightButtonDoes) {
  EnterDecor();
  SelectedRectangle();
  const CPoint from = Middle();
  Press(from.x, from.y);
  Move(from.x + 20, from.y);
  // Escape arrives in the middle of the drag and changes nothing: the later motion and the release
  // still end in one move.
  Key(VK_ESCAPE);
  Move(from.x + 30, from.y);
  Release(from.x + 30, from.y);
  app.Pump();
  EXPECT_EQ(1u, V().SentOf(ID_BRISEL_MOVE).size());

  SelectAllObjects();
  V().sent.clear();
  const CRect before = T().m_rect;
  // The fixation point is noted beside the rectangle, because a cancelled drag has to put both
  // back. Restoring the rectangle alone would leave the next drag with a wrong starting point.
  CPoint fixation;
  T().GetFixationPoint(&fixation);
  const CPoint again = Middle();
  Press(again.x, again.y);
  Move(again.x + 25, again.y + 5);
  // The right button goes down while the left is still held. The left release that follows then
  // finds no move to finish.
  tv::headless::PressMouse(VK_RBUTTON);
  tv::headless::ReleaseMouse(VK_RBUTTON);
  Release(again.x + 25, again.y + 5);
  app.Pump();
  EXPECT_TRUE(V().SentOf(ID_BRISEL_MOVE).empty());
  ASSERT_NE(nullptr, V().GetTracker());
  EXPECT_EQ(before, T().m_rect);
  CPoint after;
  T().GetFixationPoint(&after);
  EXPECT_EQ(fixation, after);  // the next move is measured from the right place
}

TEST_F(TrackerTest, AMoveOutOfTheWorkRectangleIsRefusedWithABeepAndPutBack) {
  EnterDecor();
  SelectedRectangle();
  const CRect before = T().m_rect;
  // The result is thrown away on purpose: reading the list here clears beeps from the setup, so
  // the comparison after the drag sees one beep only if the drag caused it.
  tv::MessageBeeps();
  // The page ends some 20 pixels before the client area's right edge.
  Drag(Middle(), Middle() + CPoint(260, 0));
  EXPECT_TRUE(V().SentOf(ID_BRISEL_MOVE).empty());
  EXPECT_EQ(std::vector<UINT>{MB_ICONEXCLAMATION}, tv::MessageBeeps());
  ASSERT_NE(nullptr, V().GetTracker());
  EXPECT_EQ(before, T().m_rect);
}

TEST_F(TrackerTest, OutlineModeDragsOnlyTheFrameAndGivesTheGhostBack) {
  EnterDecor();
  SelectedRectangle();
  Routed(ID_BRISEL_SILHOUETTE);
  ASSERT_TRUE(V().IsSilhouette());
  // A value that is neither null nor a real picture. If the hook never ran, during would keep it
  // and the test for nullptr would fail instead of passing by accident.
  HPACKED during = reinterpret_cast<HPACKED>(1);
  CWatchedDrawTool* tool = WatchedTool();
  tool->onCursor = [&](int) {
    // The last call that finds a tracker decides the value. In outline mode the picture is taken
    // from the tracker for the drag, so null is expected here and a picture again after the drop.
    if (V().GetTracker()) during = V().GetTracker()->GetPacked();
  };
  Drag(Middle(), Middle() + CPoint(30, 0));
  EXPECT_EQ(nullptr, during);
  ASSERT_EQ(1u, V().SentOf(ID_BRISEL_MOVE).size());
  ASSERT_NE(nullptr, V().GetTracker());
  EXPECT_NE(nullptr, T().GetPacked());
}

TEST_F(TrackerTest, TheGhostWhileDraggingMatchesTheStoredPicture) {
  EnterDecor();
  SelectedRectangle(CRect(-4000, 4000, 2000, -2000));
  Object(SK_ELLIPSE, {{-3000, 3000}, {1000, -1000}});
  // The helper selected the rectangle before the ellipse existed; selecting again brings both into
  // the ghost.
  SelectAllObjects();
  CWatchedDrawTool* tool = WatchedTool();
  std::string made;
  int moves = 0;
  tool->onCursor = [&](int) {
    // The order of the test matters: calls outside a drag do not reach the counter, so the picture
    // is saved at the fifth pointer set while tracking, and only then. Changing the steps of the
    // drag below can change where the frame stands in the picture.
    if (tool->IsTrackerTime() && ++moves == 5) made = SavePicture("tracker-ghost");
  };
  const CPoint from = Middle();
  Drag(from, from + CPoint(60, 40), 4, true);
  // Stays empty if the drag set the pointer fewer than five times; the test then stops before
  // comparing.
  ASSERT_FALSE(made.empty());
  ExpectStored(made, "tracker-ghost");
}

// ---- Resizing in decor-editing mode ----

TEST_F(TrackerTest, TheBottomRightHandleResizesAboutTheTopLeftCorner) {
  EnterDecor();
  SelectedRectangle();
  // A frame set by hand makes the scales exact. It is 100 by 50 pixels and the handle is dragged
  // by (50, 50), so the scales are 150 / 100 = 1.5 and 100 / 50 = 2.0. The press at (302, 152) is
  // two pixels outside the corner, on the handle.
  T().m_rect = CRect(200, 100, 300, 150);
  CPoint topLeft(200, 100);
  // The corner that stays fixed goes through the same two conversions as the command's centre:
  // pixels to logical, then to virtual halves.
  V().GetViewContext().D2L(&topLeft);
  D().LogicToVirtualHalf(&topLeft, 1);
  Drag(CPoint(302, 152), CPoint(352, 202));
  const auto resizes = V().SentOf(ID_BRISEL_RESIZE);
  ASSERT_EQ(1u, resizes.size());
  EXPECT_EQ(54, resizes[0].decor.kind);
  EXPECT_EQ(0, resizes[0].decor.label);
  EXPECT_DOUBLE_EQ(1.5, resizes[0].decor.xScale);
  EXPECT_DOUBLE_EQ(2.0, resizes[0].decor.yScale);
  EXPECT_EQ(topLeft, CPoint(resizes[0].centre));
  ASSERT_NE(nullptr, V().GetTracker());
  EXPECT_NE(nullptr, T().GetPacked());  // the ghost is given back
}

TEST_F(TrackerTest, AResizeOfAFlatSelectionIsRefused) {
  EnterDecor();
  SelectedRectangle();
  // Top and bottom are both 100, so the height is 0 and a vertical scale would have to divide by
  // it. The frame must stay as it was and the ghost must come back.
  T().m_rect = CRect(200, 100, 300, 100);
  Drag(CPoint(302, 102), CPoint(352, 140));
  EXPECT_TRUE(V().SentOf(ID_BRISEL_RESIZE).empty());
  EXPECT_EQ(CRect(200, 100, 300, 100), T().m_rect);
  EXPECT_NE(nullptr, T().GetPacked());
}

TEST_F(TrackerTest, TheTopHandleChangesOnlyTheTop) {
  EnterDecor();
  SelectedRectangle();
  V().SendMessage(WM_COMMAND, ID_FRAMONT_SNAPGRID);
  ASSERT_TRUE(V().GetFilter()->GetActivateFilter());
  T().m_rect = CRect(200, 100, 320, 160);
  CPoint handle = T().m_rect.CenterPoint();
  // Three pixels above the top edge, at half the width: the top handle, at (260, 97).
  handle.y = 97;
  // The 13 pixels sideways must have no effect, so xScale is exactly 1. Without the grid yScale
  // would be (60 + 29) / 60, about 1.48; as the grid moves the end point, the test asks only for
  // more than 1.
  Drag(handle, handle + CPoint(13, -29));
  const auto resizes = V().SentOf(ID_BRISEL_RESIZE);
  ASSERT_EQ(1u, resizes.size());
  EXPECT_DOUBLE_EQ(1.0, resizes[0].decor.xScale);
  EXPECT_GT(resizes[0].decor.yScale, 1.0);
}

// ---- Selection ----

TEST_F(TrackerTest, FivePixelsSelectAtAPointSixARectangle) {
  EnterDecor();
  SelectedRectangle();
  const CPoint empty(60, 300);
  Drag(empty, empty + CPoint(5, 5), 1);
  ASSERT_EQ(1u, V().SentOf(ID_BRISEL_SELECT_POINT).size());
  // The point sent is the one of the press, not of the release five pixels further on.
  CPoint at = Logical(empty.x, empty.y);
  D().LogicToVirtualHalf(&at, 1);
  EXPECT_EQ(at, CPoint(V().SentOf(ID_BRISEL_SELECT_POINT)[0].atPoint.point));
  EXPECT_EQ(TRUE, V().SentOf(ID_BRISEL_SELECT_POINT)[0].atPoint.replace);
  V().sent.clear();
  // Far from the first press, which a second one at its place would make a double click.
  const CPoint other(300, 320);
  // One pixel more in each direction than the first drag, and the same gesture becomes a
  // rectangle.
  Drag(other, other + CPoint(6, 6), 1);
  EXPECT_TRUE(V().SentOf(ID_BRISEL_SELECT_POINT).empty());
  ASSERT_EQ(1u, V().SentOf(ID_BRISEL_SELECT_RECT).size());
}

TEST_F(TrackerTest, ARubberBandAroundTheObjectSelectsIt) {
  EnterDecor();
  SelectedRectangle();
  D().UnSelectAll();
  // Lets the view take in the empty selection before the press, so that the drag meets no frame.
  app.Pump();
  ASSERT_FALSE(D().IsSelect());
  const CRect shown = DeviceRect(CRect(-3000, 3000, 3000, -1500));
  // The band leaves ten pixels around the object, which also covers the unit by which a stored
  // object exceeds its points.
  Drag(shown.TopLeft() - CPoint(10, 10), shown.BottomRight() + CPoint(10, 10));
  ASSERT_EQ(1u, V().SentOf(ID_BRISEL_SELECT_RECT).size());
  EXPECT_TRUE(D().IsSelect());
  EXPECT_NE(nullptr, V().GetTracker());
}

TEST_F(TrackerTest, ShiftAtThePressStartsARubberBandAndAtTheReleaseAdds) {
  EnterDecor();
  SelectedRectangle();
  tv::headless::PressKey(VK_SHIFT);
  // The same press without Shift would move the selection, as it starts in the middle of the
  // frame. Shift is still down at the release, so replace is FALSE and the objects found are
  // added.
  Drag(Middle(), Middle() + CPoint(30, 0));
  tv::headless::ReleaseKey(VK_SHIFT);
  app.Pump();
  EXPECT_TRUE(V().SentOf(ID_BRISEL_MOVE).empty());
  const auto rects = V().SentOf(ID_BRISEL_SELECT_RECT);
  ASSERT_EQ(1u, rects.size());
  EXPECT_EQ(FALSE, rects[0].inRect.replace);
}

TEST_F(TrackerTest, EscapeDuringARubberBandCancelsItAndKeepsTheTool) {
  EnterDecor();
  SelectedRectangle();
  Press(60, 300);
  // The band is already 60 by 30 pixels, well over the limit for a point, so without Escape the
  // release would send a rectangle.
  Move(120, 330);
  Key(VK_ESCAPE);
  Release(120, 330);
  app.Pump();
  EXPECT_TRUE(V().SentOf(ID_BRISEL_SELECT_RECT).empty());
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
}

// ---- The base tool ----

class BaseTrackerTest : public TrackerTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first, because V() needs the view it creates.
    TrackerTest::SetUp();
    V().trackOutsideDecor = true;
  }
};

TEST_F(BaseTrackerTest, TheBaseToolReportsMovesCopiesAndSelectionsThroughItsOwnCommands) {
  SelectedRectangle();
  // One tool means that the decor tool is absent and the gestures below reach the base tool.
  ASSERT_EQ(1, V().GetCursorCount());
  CPoint fixation;
  T().GetFixationPoint(&fixation);
  Drag(Middle(), Middle() + CPoint(20, 10));
  ASSERT_EQ(1u, V().SentOf(ID_BRISEL_TRACKER_MOVE).size());
  CSize moved(20, 10);
  // The pixel vector is converted directly and stays in logical units, whereas the decor tool
  // sends virtual halves of two converted positions.
  V().GetViewContext().D2L(&moved);
  EXPECT_EQ(moved, CSize(V().SentOf(ID_BRISEL_TRACKER_MOVE)[0].decor.offset));
  EXPECT_EQ(53, V().SentOf(ID_BRISEL_TRACKER_MOVE)[0].decor.kind);
  EXPECT_TRUE(V().SentOf(ID_BRISEL_MOVE).empty());
  V().sent.clear();
  tv::headless::PressKey(VK_CONTROL);
  Drag(Middle(), Middle() + CPoint(20, 10));
  tv::headless::ReleaseKey(VK_CONTROL);
  app.Pump();
  EXPECT_EQ(1u, V().SentOf(ID_BRISEL_TRACKER_COPY).size());
  V().sent.clear();
  Drag(CPoint(60, 300), CPoint(62, 301), 1);
  EXPECT_EQ(1u, V().SentOf(ID_BRISEL_BASE_SELECT_POINT).size());
  // Starts well away from the click before it, so that the two presses do not make a double click.
  Drag(CPoint(300, 320), CPoint(330, 340), 1);
  EXPECT_EQ(1u, V().SentOf(ID_BRISEL_BASE_SELECT_RECT).size());
}

TEST_F(BaseTrackerTest, TheBaseToolIgnoresTheHandles) {
  SelectedRectangle();
  const CRect before = T().m_rect;
  // Two pixels outside the corner, where the decor tool would start a resize. The base tool sends
  // nothing at all, not even a selection.
  Drag(CPoint(before.right + 2, before.bottom + 2), CPoint(before.right + 40, before.bottom + 40));
  EXPECT_TRUE(V().sent.empty());
  ASSERT_NE(nullptr, V().GetTracker());
  EXPECT_EQ(before, T().m_rect);
}

// ---- The tracker itself ----

TEST_F(TrackerTest, TrackOffTheRectangleOrWithTheMouseCapturedAnswersFalse) {
  EnterDecor();
  SelectedRectangle();
  // Track is called directly, without a tool. It has to answer at once, since no release is queued
  // that could end a drag.
  EXPECT_FALSE(T().Track(&V(), CPoint(2, 2)));
  V().SetCapture();
  EXPECT_FALSE(T().Track(&V(), Middle()));
  ::ReleaseCapture();
}

TEST_F(TrackerTest, HalfSizesOfTheGhostAreTruncated) {
  EnterDecor();
  // The stored rectangle takes a unit more on every side than the points.
  Object(SK_RECTANGLE, {{0, 49}, {99, 0}});
  SelectAllObjects();
  CSelectRectTracker tracker;
  tracker.SetPacked(SK_CreatePacked(D().GetMGU(), '"'));
  RECT stored{};
  SK_GetPackedSize(tracker.GetPacked(), &stored, 0xFFFFFFFF);
  // The points span 99 by 49, and one unit more on each side makes 101 by 51. Both are odd on
  // purpose: the halves 50.5 and 25.5 become 50 and 25, where rounding would give 51 and 26.
  ASSERT_EQ(101, stored.right - stored.left);
  ASSERT_EQ(51, stored.top - stored.bottom);
  EXPECT_EQ(50, tracker.GetHalfWidth());
  EXPECT_EQ(25, tracker.GetHalfHeight());
}

TEST_F(TrackerTest, WithTheGridTheFrameJumpsInStepsOfTheFixationPoint) {
  EnterDecor();
  SelectedRectangle();
  V().SendMessage(WM_COMMAND, ID_FRAMONT_SNAPGRID);
  ASSERT_TRUE(V().GetFilter()->GetActivateFilter());
  CWatchedDrawTool* tool = WatchedTool();
  std::vector<CPoint> fixations;
  tool->onCursor = [&](int) {
    // Pointers set outside the drag are left out, as only positions reached while tracking have to
    // lie on the grid.
    if (!V().GetTracker() || !tool->IsTrackerTime()) return;
    CPoint fixation;
    V().GetTracker()->GetFixationPoint(&fixation);
    fixations.push_back(fixation);
  };
  Drag(Middle(), Middle() + CPoint(37, 23), 6, true);
  // Without this check an empty list would let the loop below pass without comparing anything.
  ASSERT_FALSE(fixations.empty());
  for (const CPoint& fixation : fixations) {
    CPoint snapped;
    // A point already on the grid comes out of the filter unchanged, so equality shows that the
    // frame stopped only at grid points, although the drag of (37, 23) was made in several steps.
    V().GetFilter()->ApplicFilter(0, &fixation, &snapped);
    EXPECT_EQ(snapped, fixation);
  }
  EXPECT_EQ(1u, V().SentOf(ID_BRISEL_MOVE).size());
}

TEST_F(TrackerTest, TheHandlesAreBlackInDecorModeAndWhiteOtherwise) {
  EnterDecor();
  SelectedRectangle();
  // The colour is read after a repaint, so it is the one chosen for the current mode.
  Repaint();
  EXPECT_EQ(RGB(0, 0, 0), T().GetHandleColor());
  // Set before the decor closes, so that the selection made afterwards gets a tracker outside
  // decor mode too.
  V().trackOutsideDecor = true;
  static_cast<CLayerDoc&>(D()).CloseDecor();
  SelectAllObjects();
  ASSERT_NE(nullptr, V().GetTracker());
  Repaint();
  EXPECT_EQ(RGB(255, 255, 255), T().GetHandleColor());
  EXPECT_EQ(1, V().GetCursorCount());  // the decor tool went with the mode
}

}  // namespace trackertest
