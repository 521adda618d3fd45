// In-place tips for shortened texts, and selected rows dragged to a new
// place: the drop position, the cursors, scrolling below the list, and
// outlines that leave no trace.
#include "ListOwner.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace listtest;

// Asks the tip control for the text it holds for the list window; an empty result means that no
// tip is set at the moment.
std::string ToolText(CDynaTabList& list) {
  CString text;
  list.m_tooltip.GetText(text, &list);
  return (LPCSTR)text;
}

// Takes screen coordinates, and pumps the messages so that the list has handled the movement
// before the caller checks anything.
void MoveTo(POINT p) {
  tv::headless::MoveMouse(p.x, p.y);
  Pump();
}

class Tips : public ::testing::Test {
 protected:
  // Row 0 fits its columns, while row 1 is too long in columns 0 and 1 and the title is too long
  // in column 2, so each test has both a shortened and an unshortened text to point at.
  void SetUp() override {
    owner.Open(0, 300, 120);
    list().SetTitles(3, "Navn", "Type", "En overskrift som er for lang");
    list().AddRow(0, 3, "Kort", "B", "1");
    list().AddRow(1, 3, "En tekst som er altfor lang for kolonnen", "Vern med en lang type", "2");
    Pump();
  }
  void TearDown() override { owner.DestroyWindow(); }
  CDynaTabList& list() { return owner.m_list; }
  COwner owner;
};

TEST_F(Tips, OnlyShortenedTextsGetATipOverTheirTextCorner) {
  CDynaTabList& l = list();
  MoveTo(CellPoint(l, 0, 0));
  EXPECT_EQ(ToolText(l), "");
  MoveTo(CellPoint(l, 1, 0));
  EXPECT_EQ(ToolText(l), "En tekst som er altfor lang for kolonnen");
  CRect cell, tip;
  l.GetCellRect(1, 0, &cell);
  l.ClientToScreen(&cell);
  l.m_tooltip.GetWindowRect(&tip);
  // The cell was converted to screen coordinates above, so it compares directly with the forced
  // point. The text of column 0 starts 16 pixels inside the cell.
  EXPECT_EQ(l.m_tooltip.m_ptForced, CPoint(cell.left + 16, cell.top)) << "past the image of column 0";
  EXPECT_EQ(tip.TopLeft(), l.m_tooltip.m_ptForced);
  // A further movement inside the same cell sets no text.
  POINT inside = CellPoint(l, 1, 0);
  inside.x += 3;
  MoveTo(inside);
  EXPECT_EQ(ToolText(l), "");
  MoveTo(CellPoint(l, 1, 1));
  EXPECT_EQ(ToolText(l), "Vern med en lang type");
  // Column 1 begins where the cell of column 0 ends, and its tip starts right there, without the
  // 16 pixels for an image.
  EXPECT_EQ(l.m_tooltip.m_ptForced, CPoint(cell.right, cell.top));
  EXPECT_EQ(l.m_nTipItem, 1);
  EXPECT_EQ(l.m_nTipColumn, 1);
  // Captions: the long one gets a tip at its column's title corner.
  MoveTo(OnScreen(l, l.ColumnLeft(2) + 30, -8));
  EXPECT_EQ(ToolText(l), "En overskrift som er for lang");
  // Item -1 stands for the title row, which lies at negative client y, above row 0.
  EXPECT_EQ(l.m_nTipItem, -1);
  EXPECT_EQ(l.m_tooltip.m_ptForced, CPoint(OnScreen(l, l.ColumnLeft(2), -17)));
  MoveTo(OnScreen(l, 30, -8));
  EXPECT_EQ(ToolText(l), "");
  // The control keeps the tip where the list put it.
  l.m_tooltip.SetWindowPos(nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The move to (5, 5) must have had no effect: the window is still at the forced point.
  l.m_tooltip.GetWindowRect(&tip);
  EXPECT_EQ(tip.TopLeft(), l.m_tooltip.m_ptForced);
}

TEST_F(Tips, APressOnTheTipReachesTheListBelowIt) {
  CDynaTabList& l = list();
  MoveTo(CellPoint(l, 1, 0));
  // With nothing selected beforehand, the selection found below can only come from the press on
  // the tip.
  ASSERT_EQ(l.GetCurSel(), -1);
  POINT at = CellPoint(l, 1, 0);
  ::ScreenToClient(l.m_tooltip.m_hWnd, &at);
  // The message carries client coordinates of the window that receives it, hence the conversion to
  // the tip's own client area. The list has to translate them back to find row 1.
  l.m_tooltip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  Pump();
  EXPECT_EQ(l.GetCurSel(), 1);
  // Outside the list's client area the tip handles the press itself.
  POINT outside = OnScreen(l, 10, -30);
  ::ScreenToClient(l.m_tooltip.m_hWnd, &outside);
  l.m_tooltip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(outside.x, outside.y));
  Pump();
  EXPECT_EQ(l.GetCurSel(), 1);
  ::ReleaseCapture();
}

class Drag : public ::testing::Test {
 protected:
  // Builds a multiple-selection list with rows 2, 3 and 4 selected, the set that every drag
  // through DragFrom3 carries.
  void Open(int rows, int height) {
    owner.Open(LBS_MULTIPLESEL, 300, height);
    list().SetTitles(3, "Navn", "Type", "Antall");
    // Column 0 is read-only: a press there on a selected row drags.
    list().m_columns[0] = MAKELONG(Width(list(), 0), 0);
    for (int i = 0; i < rows; ++i) list().AddRow(i, 3, ("Rad " + std::to_string(i)).c_str(), "x", "1");
    for (int i : {2, 3, 4}) list().SetRowSelection(i, TRUE);
    owner.armOver = {2, 3, 4};
    Pump();
  }
  void TearDown() override { owner.DestroyWindow(); }
  CDynaTabList& list() { return owner.m_list; }
  POINT Row(int item, int dx = 0) {
    POINT p = CellPoint(list(), item, 0);
    p.x += dx;
    return p;
  }
  // Presses on row 3 and runs the given steps inside the drag.
  void DragFrom3(std::vector<std::function<void()>> inside) {
    // Each press a few pixels from the last, so that none is a double click.
    const POINT start = Row(3, 5 * (presses++ % 4));
    // The horizontal shift runs 0, 5, 10, 15 and is 0 again on the fifth press. The point is
    // captured by value because the steps run later.
    std::vector<std::function<void()>> steps = {[start] { tv::headless::MoveMouse(start.x, start.y); },
                                                [] { tv::headless::PressMouse(VK_LBUTTON); }};
    // The caller's steps must end the drag themselves, by a release or a quit message, since
    // nothing is added after them.
    steps.insert(steps.end(), inside.begin(), inside.end());
    Steps run(steps);
    run.Run();
    quit = run.quitCode;
  }
  // The point is fixed when the step is built, not when it runs, so a list that scrolls in between
  // has another row at that place.
  std::function<void()> To(POINT p) {
    return [p] { tv::headless::MoveMouse(p.x, p.y); };
  }
  COwner owner;
  int quit = -1;
  int presses = 0;
};

TEST_F(Drag, DropPlacesBesideTheSelectionAreRefused) {
  struct Case {
    int row;
    bool accepted;
  };
  // Rows 2 to 4 are dragged. Inserting them before row 3 or row 5 would leave the order as it is,
  // whereas before 1 or 6 it changes.
  const Case cases[] = {{1, true}, {3, false}, {5, false}, {6, true}};
  Open(8, 200);
  for (const auto& c : cases) {
    owner.notes.clear();
    std::pair<int, int> cursor{};
    // Neither TRUE nor FALSE, so a step that never ran fails both expectations.
    BOOL accepted = -1;
    DragFrom3({To(Row(c.row)), To(Row(c.row, 4)),
               [&] {
                 // Cursor and flag belong to the running drag, so they are read before the step
                 // that releases the button.
                 cursor = HotSpot(::GetCursor());
                 accepted = list().m_bDropAccepted;
               },
               [] { tv::headless::ReleaseMouse(VK_LBUTTON); }});
    EXPECT_EQ(accepted, c.accepted ? TRUE : FALSE) << c.row;
    EXPECT_EQ(cursor, c.accepted ? kDragCursor : kNoDropCursor) << c.row;
    const Note* begin = owner.Last(DTL_BEGINDRAG);
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->dragged, (std::vector<int>{2, 3, 4}));
    // In the begin note the item is the row pressed; in the dropped note it is the row of the
    // drop.
    EXPECT_EQ(begin->dragItem, 3);
    const Note* dropped = owner.Last(DTL_DROPPED);
    EXPECT_EQ(dropped != nullptr, c.accepted) << c.row;
    if (dropped) {
      EXPECT_EQ(dropped->dragItem, c.row);
      EXPECT_EQ(dropped->dragged, (std::vector<int>{2, 3, 4}));
    }
    // Refused or accepted, the drag must give up the capture and disarm, or the next case would
    // start from a leftover state.
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(list().m_bDragArmed);
  }
}

TEST_F(Drag, ADropBelowTheLastRowIsAfterIt) {
  Open(6, 200);
  const POINT below = OnScreen(list(), 40, 170);
  DragFrom3({To(below), To(POINT{below.x + 4, below.y}), [] { tv::headless::ReleaseMouse(VK_LBUTTON); }});
  const Note* dropped = owner.Last(DTL_DROPPED);
  ASSERT_NE(dropped, nullptr);
  // One past the last index: six rows are numbered 0 to 5, so 6 means after them all.
  EXPECT_EQ(dropped->dragItem, 6);
}

TEST_F(Drag, EscapeOverAnAcceptedPlaceStillDrops) {
  Open(8, 200);
  DragFrom3({To(Row(0)), To(Row(0, 4)), [] {
               tv::headless::PressKey(VK_ESCAPE);
               tv::headless::ReleaseKey(VK_ESCAPE);
             },
             [] { tv::headless::ReleaseMouse(VK_LBUTTON); }});
  const Note* dropped = owner.Last(DTL_DROPPED);
  ASSERT_NE(dropped, nullptr);
  // Escape neither cancels the drag nor moves the target, which is still row 0 when the button is
  // released.
  EXPECT_EQ(dropped->dragItem, 0);
}

// A file that cannot be opened gives an empty string, so two missing pictures would compare equal;
// the saves before and after the drag must therefore be asserted first.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Drag, OutlinesAndTheMarkerLeaveNoTrace) {
  Open(8, 200);
  list().ShowGrid(TRUE);
  Pump();
  const std::string before = tvtest::Folder("png") + "/before.png", after = tvtest::Folder("png") + "/after.png";
  ASSERT_TRUE(tv::headless::SaveWindowPng(owner.m_hWnd, before.c_str()));
  const std::string screenBefore = tvtest::Folder("png") + "/screen-before.png";
  ASSERT_TRUE(tv::headless::SaveScreenPng(screenBefore.c_str()));
  std::string during;
  DragFrom3({To(Row(6)), To(Row(6, 5)), To(Row(7, 10)),
             [&] {
               SavePng(owner.m_hWnd, "list-drag-outlines");
               during = FileBytes(tvtest::Folder("png") + "/list-drag-outlines.png");
             },
             To(Row(0, 3)), [] { tv::headless::ReleaseMouse(VK_LBUTTON); }});
  ASSERT_TRUE(tv::headless::SaveWindowPng(owner.m_hWnd, after.c_str()));
  // Without this check a drag that draws nothing at all would pass the comparisons below.
  EXPECT_NE(during, FileBytes(before)) << "the outlines show while dragging";
  // The drag ends with a drop on row 0, so equal pictures also require that the drop itself moves
  // no rows.
  EXPECT_EQ(FileBytes(after), FileBytes(before));
  const std::string screenAfter = tvtest::Folder("png") + "/screen-after.png";
  ASSERT_TRUE(tv::headless::SaveScreenPng(screenAfter.c_str()));
  EXPECT_EQ(FileBytes(screenAfter), FileBytes(screenBefore));
}

TEST_F(Drag, BelowTheListOnlyTheScrollTimerScrolls) {
  Open(30, 200);
  const POINT below = OnScreen(list(), 40, 240);
  HWND hwnd = list().m_hWnd;
  // Each value is read in a step after the one that posts, so that the drag's loop can handle the
  // posted messages first.
  int topAfterTicks = -1, topAfterOthers = -1;
  DragFrom3({To(below),
             [&] {
               ::PostMessage(hwnd, WM_TIMER, 7, 0);  // another timer of the thread
               ::PostMessage(hwnd, WM_TIMER, 7, 0);
             },
             [&] { topAfterOthers = list().GetTopIndex(); },
             [&] {
               ::PostMessage(hwnd, WM_TIMER, kDragScrollTimer, 0);
               ::PostMessage(hwnd, WM_TIMER, kDragScrollTimer, 0);
               ::PostMessage(hwnd, WM_TIMER, kDragScrollTimer, 0);
               ::PostMessage(owner.m_hWnd, kKillListTimer, kDragScrollTimer, 0);
             },
             [&] { topAfterTicks = list().GetTopIndex(); }, To(Row(3)),
             [] { tv::headless::ReleaseMouse(VK_LBUTTON); }});
  EXPECT_EQ(topAfterOthers, 0);
  // Three ticks scroll one row each, from top row 0 to 3.
  EXPECT_EQ(topAfterTicks, 3);
  EXPECT_EQ(list().GetTopIndex(), 3);
}

TEST_F(Drag, AboveTheListTheScrollTimerScrollsUp) {
  Open(30, 200);
  // Leaves room to scroll up. Row 3 is then out of view, so this test builds its own steps instead
  // of using DragFrom3.
  list().SetTopIndex(5);
  Pump();
  const POINT above = OnScreen(list(), 40, -40);
  HWND hwnd = list().m_hWnd;
  int top = -1;
  std::vector<std::function<void()>> steps = {
      [&] {
        // The point falls on the third visible row, 5 + 2 = 7.
        const POINT p = OnScreen(list(), 40, 50);  // row 7, not selected: armed anyway
        tv::headless::MoveMouse(p.x, p.y);
      },
      [] { tv::headless::PressMouse(VK_LBUTTON); }, To(above),
      [&] {
        ::PostMessage(hwnd, WM_TIMER, kDragScrollTimer, 0);
        ::PostMessage(hwnd, WM_TIMER, kDragScrollTimer, 0);
        ::PostMessage(owner.m_hWnd, kKillListTimer, kDragScrollTimer, 0);
      },
      [&] { top = list().GetTopIndex(); }, [] { tv::headless::ReleaseMouse(VK_LBUTTON); }};
  // The steps have only been built so far; the armed row and the selection must be in place before
  // Run starts them.
  owner.armOver = {7};
  for (int i : {2, 3, 4}) list().SetRowSelection(i, FALSE);
  list().SetRowSelection(7, TRUE);
  Steps(steps).Run();
  EXPECT_EQ(owner.Count(DTL_BEGINDRAG), 1);
  // Two ticks, one row each: 5 to 3.
  EXPECT_EQ(top, 3);
  EXPECT_EQ(owner.Count(DTL_DROPPED), 0) << "released outside the list";
}

TEST_F(Drag, AQuitMessageTakenByTheDragIsPostedAgain) {
  Open(8, 200);
  DragFrom3({To(Row(0)), [] { ::PostQuitMessage(3); }});
  // The drag's own loop takes the quit message out of the queue, so the code 3 can arrive here
  // only if the drag posts it again. No button release is needed to end the drag.
  EXPECT_EQ(quit, 3);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(owner.Count(DTL_BEGINDRAG), 1);
}

}  // namespace
