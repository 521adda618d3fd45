// The multi-column list driven as a person would: columns laid out and
// resized, rows sorted by caption clicks, selected and searched, clicks
// reported to the owner.
#include "ListOwner.h"
#include "testsupport/FrameworkThrow.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace listtest;

class List : public ::testing::Test {
 protected:
  // Destroying the owner also destroys the list, its child window, and it happens here while both
  // C++ objects are still whole. The check covers a test that ended before Open made a window.
  void TearDown() override {
    if (owner.m_hWnd) owner.DestroyWindow();
  }
  // Row i gets i as its item value, and each inner vector must hold at least three texts, since
  // r[0] to r[2] are read without a check. With LBS_SORT the rows can land in another order than
  // given, so a row's index need not equal its item value.
  void Fill(const std::vector<std::vector<std::string>>& rows) {
    DWORD item = 0;
    for (const auto& r : rows) owner.m_list.AddRow(item++, 3, r[0].c_str(), r[1].c_str(), r[2].c_str());
    Pump();
  }
  // Reads the cells from top to bottom in the list's present order, so comparing the result with a
  // literal vector checks a sort.
  std::vector<std::string> Column(int col) {
    std::vector<std::string> out;
    for (int i = 0; i < owner.m_list.GetCount(); ++i) out.push_back(Cell(owner.m_list, i, col));
    return out;
  }
  COwner owner;
};

// The width is shared in whole pixels: 301 / 3 gives 100 to columns 0 and 1, and column 2 takes
// the other 101. Setting column 0 to 50 hands the freed pixels to the last column: 301 - 50 - 100
// = 151.
TEST_F(List, ColumnsShareTheWidthAndTheLastTakesTheRest) {
  owner.Open(0, 301, 120);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "Navn", "Type", "Antall");
  EXPECT_EQ(Width(list, 0), 100);
  EXPECT_EQ(Width(list, 1), 100);
  EXPECT_EQ(Width(list, 2), 101);
  CRect title;
  list.GetTitleRect(&title);
  EXPECT_EQ(title, CRect(0, -17, 301, 0));
  list.SetColumnWidth(0, 50);
  EXPECT_EQ(Width(list, 0), 50);
  EXPECT_EQ(Width(list, 2), 151) << "the last column is fitted";
  EXPECT_TRUE(tvtest::ThrowsFrameworkException<CInvalidArgException>([&] { list.SetColumnWidth(5, 10); }));
  // A size change shares the width again.
  list.SetWindowPos(nullptr, 0, 0, 152 + 2, 120 + 2 + 17, SWP_NOMOVE | SWP_NOZORDER);
  // The new client width is 152, shared as 50, 50 and 52. Column 0's 50 is the same number as the
  // width set by hand above, so it is column 2 that proves the new sharing: with the old widths
  // kept it would have only 152 - 50 - 100 = 2.
  EXPECT_EQ(Width(list, 0), 50);
  EXPECT_EQ(Width(list, 2), 52);
}

// Open has already called InitColumns once, so these are the second and third calls. The room for
// the title strip must be taken once only: if each call took its 17 pixels again, the client
// height would fall below 100.
TEST_F(List, InitColumnsLaysOutTheTitleStripWithoutShrinkingTheWindow) {
  owner.Open(0, 200, 100);
  CDynaTabList& list = owner.m_list;
  CRect before, client;
  list.GetWindowRect(&before);
  list.InitColumns(2);
  list.InitColumns(2);
  CRect after;
  list.GetWindowRect(&after);
  EXPECT_EQ(after, before);
  list.GetClientRect(&client);
  EXPECT_EQ(client.Height(), 100);
  EXPECT_EQ(list.m_nColumns, 2);
}

TEST_F(List, RowsDrawnWithTitlesGridAndImages) {
  owner.Open(0, 300, 130);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "Navn", "Type", "En svært lang overskrift");
  list.ShowGrid(TRUE);
  Fill({{"Brytar", "B", "3"}, {"Vern med en lang tekst som ikke får plass", "V", "5"}, {"Skinne", "S", "7"}});
  list.SetCurSel(1);
  SavePng(owner.m_hWnd, "list-rows");
  // The shortened cell shows its first characters and "...".
  CString text;
  // IsShortened takes the item and the column, and item -1 means the title strip. The columns are
  // 100 pixels wide, so the long text in row 1 and the long caption of column 2 are cut, while
  // "Brytar" and "Navn" fit.
  EXPECT_TRUE(list.IsShortened(1, 0, text));
  EXPECT_FALSE(list.IsShortened(0, 0, text));
  EXPECT_TRUE(list.IsShortened(-1, 2, text));
  EXPECT_FALSE(list.IsShortened(-1, 0, text));
}

// Pixels of a window's whole area (title strip included) or of its client
// area, as they are on the screen.
class Pixels {
 public:
  // The choice of device context also sets the origin. With whole, (0, 0) is the window's corner,
  // so the border and the title strip count; otherwise it is the client area's corner, below the
  // strip.
  Pixels(HWND hwnd, bool whole) : hwnd_(hwnd), dc_(whole ? ::GetWindowDC(hwnd) : ::GetDC(hwnd)) {}
  ~Pixels() { ::ReleaseDC(hwnd_, dc_); }
  // GetPixel gives CLR_INVALID for a point outside the clipping region, and its three channels
  // read as 255 like white, so callers keep to points within the window.
  COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y); }
  // How many pixels of the rectangle have the colour, each channel within
  // the tolerance (small text is drawn anti-aliased).
  int Count(const CRect& r, COLORREF colour, int tolerance = 0) const {
    // The right and bottom edges are not counted, as usual for a CRect. With black as the colour
    // and a tolerance of 100, a smoothed pixel of RGB(90, 90, 90) counts, while RGB(120, 0, 0)
    // does not because one channel is too far off.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = At(x, y);
        n += std::abs(GetRValue(c) - GetRValue(colour)) <= tolerance &&
             std::abs(GetGValue(c) - GetGValue(colour)) <= tolerance &&
             std::abs(GetBValue(c) - GetBValue(colour)) <= tolerance;
      }
    return n;
  }

 private:
  HWND hwnd_;
  HDC dc_;
};

// The painting: the title strip's raised cells (white edge at the left and
// top, shadow at the bottom, button face between) each with its
// caption; the rows on the window colour, the selected one on the highlight
// colour, with their texts; the grid in light grey along each row's top.
TEST_F(List, TheTitleStripAndTheRowsArePaintedAsTheyShow) {
  owner.Open(0, 300, 130);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "Navn", "Type", "Antall");
  list.ShowGrid(TRUE);
  Fill({{"Brytar", "B", "3"}, {"Vern", "V", "5"}, {"Skinne", "S", "7"}});
  list.SetCurSel(1);
  // RDW_FRAME is needed because the title strip lies outside the client area, and RDW_UPDATENOW
  // makes the painting happen before the pixels are read.
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE), shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
  {
    Pixels whole(list.m_hWnd, true);
    // Cell i runs from x(i) to x(i + 1) + 1 in the strip, which lies one
    // pixel in (the border): x(0) = 0, x(1) = width(0) + 1, then + width(i).
    int x = 0;
    for (int i = 0; i < 3; ++i) {
      // With three columns of 100 pixels the cells start at x = 0, 101 and 201, and the last one
      // ends at 301. Adding 1 for the border gives left = 1, 102 and 202.
      const int next = i == 0 ? Width(list, 0) + 1 : x + Width(list, i);
      const int left = 1 + x, right = 1 + next + 1, top = 1, bottom = 1 + 17 + 1;
      SCOPED_TRACE(i);
      EXPECT_EQ(whole.At(left + 1, top + 8), RGB(255, 255, 255)) << "the raised cell's light edge";
      EXPECT_EQ(whole.At(left + 6, top + 1), RGB(255, 255, 255));
      EXPECT_EQ(whole.At(left + 6, bottom - 2), shadow) << "its shadow";
      const CRect inside(left + 2, top + 2, right - 2, bottom - 2);
      // The caption covers part of the face, so only more than half of the pixels must have its
      // colour. The text is then looked for with a tolerance, since its edges blend into the
      // background.
      EXPECT_GT(whole.Count(inside, face), inside.Width() * inside.Height() / 2);
      EXPECT_GT(whole.Count(inside, text, 100), 2) << "the caption";
      x = next;
    }
  }
  Pixels client(list.m_hWnd, false);
  const COLORREF window = ::GetSysColor(COLOR_WINDOW), highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF windowText = ::GetSysColor(COLOR_WINDOWTEXT), highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  for (int item = 0; item < 3; ++item) {
    SCOPED_TRACE(item);
    CRect row;
    list.GetItemRect(item, &row);
    const bool selected = item == 1;
    // One pixel is left out on each side, which keeps the grid line along the row's top out of the
    // counts.
    const CRect inside(row.left + 1, row.top + 1, row.right - 1, row.bottom - 1);
    EXPECT_GT(client.Count(inside, selected ? highlight : window), inside.Width() * inside.Height() / 2);
    EXPECT_EQ(client.Count(inside, selected ? window : highlight), 0);
    // Each cell's text, in the row's text colour, from 16 (column 0) or 6
    // pixels into its column.
    int left = 0;
    for (int col = 0; col < 3; ++col) {
      const CRect cell(left + (col == 0 ? 16 : 6), row.top + 1, left + Width(list, col), row.bottom - 1);
      EXPECT_GT(client.Count(cell, selected ? highlightText : windowText, 100), 2) << "column " << col;
      left += Width(list, col);
    }
    EXPECT_EQ(client.At(row.left + 40, row.top), RGB(192, 192, 192)) << "the grid";
  }
}

// An entry of m_columns holds the width in its low word and the column's flag in its high word, so
// MAKELONG(width, 0) clears the flag of column 1 and keeps its width. AddRow copies that flag to
// the new row, while InsertRow gives its row 1 in every column.
TEST_F(List, RowsAddedTakeTheColumnFlagsAndInsertedRowsStayEditable) {
  owner.Open(0, 300, 100);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "A", "B", "C");
  list.m_columns[1] = MAKELONG(Width(list, 1), 0);
  EXPECT_EQ(list.AddRow(1, 3, "a", "b", "c"), 0);
  EXPECT_EQ(list.InsertRow(0, 2, 3, "x", "y", "z"), 0);
  CField* row = nullptr;
  // Inserting at position 0 pushed the added row from index 0 to 1, so index 1 is the row with the
  // cleared flag and index 0 the inserted one.
  ASSERT_EQ(list.GetField(1, row), 1);
  EXPECT_EQ(row->GetColumnAttr(1), 0);
  ASSERT_EQ(list.GetField(0, row), 0);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(row->GetColumnAttr(c), 1);
  EXPECT_EQ(list.GetField(2, row), -1);
  EXPECT_EQ(list.GetField(70000, row), -1) << "indexes are not cut to 16 bits";
  CString text = "kept";
  // 65536 cut to 16 bits would be 0, an existing row, and the call would then return its text. The
  // -1 and the untouched string show that the full index is used.
  EXPECT_EQ(list.GetCellText(65536, 0, text), -1);
  EXPECT_STREQ(text, "kept");
  EXPECT_EQ(list.GetCellText(1, 2, text), 1);
  EXPECT_STREQ(text, "c");
}

// The item values are 2, -1 and 0. As text, column 0 is compared without regard to case and
// character by character, so "b10" comes before "B9".
TEST_F(List, CaptionClicksSortByColumnsAndByTheItemValue) {
  owner.Open(LBS_SORT, 300, 150);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "Navn", "Type", "Antall");
  EXPECT_EQ(list.m_nSortColumn, 0);
  list.AddRow(2, 3, "b10", "x", "10");
  list.AddRow(-1, 3, "B9", "y", "-3");
  list.AddRow(0, 3, "Alfa", "z", "9");
  Pump();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Alfa", "b10", "B9"}));
  const auto caption = [&](int col) {
    CRect title;
    list.GetTitleRect(&title);
    // Each click a few pixels from the last, so that none is a double click.
    static int shift = 0;
    shift = (shift + 7) % 28;
    return OnScreen(list, list.ColumnLeft(col) + 20 + shift, title.top + 8);
  };
  struct Step {
    int col;
    int sortColumn;
    BOOL byItem;
    std::vector<std::string> column0;
  };
  // A click on column 0, already the sort column, switches between text and item value. Both give
  // the same order for these rows, so only m_bSortByItem tells them apart. Column 2 is compared as
  // numbers, -3, 9, 10, where plain text would put "10" before "9". A second click there changes
  // nothing, yet each click sends DTL_SORTED.
  const Step steps[] = {{0, 0, TRUE, {"Alfa", "b10", "B9"}},
                        {0, 0, FALSE, {"Alfa", "b10", "B9"}},
                        {2, 2, FALSE, {"B9", "Alfa", "b10"}},
                        {2, 2, FALSE, {"B9", "Alfa", "b10"}}};
  // By item value: 0, 2, then -1 last.
  int n = 0;
  for (const auto& s : steps) {
    Click(caption(s.col));
    EXPECT_EQ(list.m_nSortColumn, s.sortColumn) << n;
    EXPECT_EQ(list.m_bSortByItem, s.byItem) << n;
    EXPECT_EQ(Column(0), s.column0) << n;
    EXPECT_EQ(owner.Count(DTL_SORTED), n + 1);
    ++n;
  }
  SavePng(owner.m_hWnd, "list-sorted-by-column-2");
}

// The styles are part of the test: LBS_OWNERDRAWVARIABLE allows a height for each row, and
// LBS_MULTIPLESEL allows rows 0 and 2 to be selected together.
TEST_F(List, ResortKeepsAttributesHeightsAndSelection) {
  owner.Open(LBS_SORT | LBS_OWNERDRAWVARIABLE | LBS_MULTIPLESEL, 300, 150);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "A", "B", "C");
  for (const char* name : {"c", "a", "b"}) list.AddRow(0, 3, name, "", "");
  CField* row = nullptr;
  list.GetField(2, row);  // "c"
  row->SetColumnAttr(1, 0);
  // The height is set on the field only; that GetItemHeight returns 30 further down shows that
  // Resort hands it on to the list box.
  row->SetHeight(30);
  list.SetRowSelection(2, TRUE);
  list.SetRowSelection(0, TRUE);
  list.m_nSortColumn = 0;
  list.m_bSortByItem = FALSE;
  list.Resort();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
  // The field is fetched again, so the checks do not depend on the pointer obtained before Resort.
  list.GetField(2, row);
  EXPECT_EQ(row->GetColumnAttr(1), 0);
  EXPECT_EQ(row->GetColumnAttr(0), 1);
  EXPECT_EQ(list.GetItemHeight(2), 30);
  EXPECT_GT(list.GetSel(0), 0);
  EXPECT_EQ(list.GetSel(1), 0);
  EXPECT_GT(list.GetSel(2), 0);
}

// Four columns of 100 pixels put the middle divider at x = 200. Dragging it 150 to the right
// widens column 1 to 250. Column 2 gives 96 and stops at the minimum of 4, and column 3 gives the
// other 54, leaving 46. The sum stays 400.
TEST_F(List, DraggingADividerResizesTheColumnsBesideIt) {
  owner.Open(0, 400, 100, 4);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(4, "A", "B", "C", "D");
  CRect title;
  list.GetTitleRect(&title);
  const int middle = title.top + title.Height() / 2;
  const POINT divider = OnScreen(list, 200, middle);
  tv::headless::MoveMouse(divider.x, divider.y);
  Pump();
  EXPECT_EQ(HotSpot(::GetCursor()), kDividerCursor);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  EXPECT_TRUE(list.m_bResizing);
  // The pointer is held on the strip: a move below it stays on the line.
  tv::headless::MoveMouse(divider.x + 150, divider.y + 60);
  Pump();
  POINT at;
  ::GetCursorPos(&at);
  EXPECT_EQ(at.y, divider.y);
  SavePng(owner.m_hWnd, "list-divider-drag");
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_FALSE(list.m_bResizing);
  EXPECT_EQ(Width(list, 0), 100);
  EXPECT_EQ(Width(list, 1), 250);
  EXPECT_EQ(Width(list, 2), 4);
  EXPECT_EQ(Width(list, 3), 46);
  // And back to the left: column 2 grows, the ones before it give way.
  const POINT moved = OnScreen(list, 350, middle);
  tv::headless::MoveMouse(moved.x, moved.y);
  Pump();
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  EXPECT_TRUE(list.m_bResizing);
  // The column to the left of the divider is the one recorded, also when the drag goes left and
  // column 2 is the one that grows.
  EXPECT_EQ(list.m_nResizedColumn, 1);
  tv::headless::MoveMouse(moved.x - 300, moved.y);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  // Column 2 gains 300; column 1 gives 246 down to the minimum, column 0
  // the remaining 54.
  EXPECT_EQ(Width(list, 0), 46);
  EXPECT_EQ(Width(list, 1), 4);
  EXPECT_EQ(Width(list, 2), 304);
  EXPECT_EQ(Width(list, 3), 46);
}

TEST_F(List, CursorsOverTheTitleStripAndTheRows) {
  owner.Open(0, 300, 100);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "A", "B", "C");
  Fill({{"a", "b", "c"}, {"d", "e", "f"}});
  list.SelectRow(0);
  // COwner answers DTL_OVERSELECTION by setting m_bDragArmed for the rows listed here. Without
  // this entry the list would send the notification but row 0 would not get the drag cursor.
  owner.armOver = {0};
  const auto at = [&](int x, int y) {
    const POINT p = OnScreen(list, x, y);
    tv::headless::MoveMouse(p.x, p.y);
    Pump();
    return ::GetCursor();
  };
  EXPECT_EQ(HotSpot(at(50, -8)), kTitleCursor);
  // The divider is at x = 100 and y = -8 is the middle of the strip. One pixel to either side
  // still belongs to the divider, and at 102 the caption begins.
  EXPECT_EQ(HotSpot(at(99, -8)), kDividerCursor);
  EXPECT_EQ(HotSpot(at(101, -8)), kDividerCursor);
  EXPECT_EQ(HotSpot(at(102, -8)), kTitleCursor);
  EXPECT_EQ(HotSpot(at(50, 10)), kDragCursor) << "armed over the selected row";
  EXPECT_EQ(owner.Last(DTL_OVERSELECTION)->item, 0);
  EXPECT_FALSE(HotSpot(at(50, 30)) == kDragCursor);
  EXPECT_EQ(owner.Count(DTL_OVERSELECTION), 1) << "only over the selection";
}

TEST_F(List, FirstClickSelectsSecondClickEdits) {
  owner.Open(0, 300, 100);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "A", "B", "C");
  Fill({{"a", "b", "c"}, {"d", "e", "f"}});
  Click(CellPoint(list, 1, 1));
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(list.m_pEdit, nullptr);
  EXPECT_TRUE(list.m_bCurrentValid);
  CString text;
  // m_current holds the texts of the selected row, here row 1, and m_bCurrentValid says that they
  // may be used.
  list.m_current.GetColumnText(0, text);
  EXPECT_STREQ(text, "d");
  POINT again = CellPoint(list, 1, 1);
  again.x += 8;  // not a double click
  Click(again);
  ASSERT_NE(list.m_pEdit, nullptr);
  EXPECT_EQ(list.m_pEdit->m_nColumn, 1);
  EXPECT_EQ(list.m_pEdit->m_nItem, 1);
  EXPECT_EQ(list.m_pEdit->GetDlgCtrlID(), 13);
  CString shown;
  list.m_pEdit->GetWindowText(shown);
  EXPECT_STREQ(shown, "e");
  SavePng(owner.m_hWnd, "list-text-editor");
  list.EndEdit();
  EXPECT_EQ(list.m_pEdit, nullptr);
}

// The search starts below the selected row and ignores case. From "Alfa" the letter k finds
// "kappa", then "Kilo", and then passes the end and comes back to "kappa".
TEST_F(List, TypedLettersFindTheNextRowAndWrap) {
  owner.Open(LBS_SORT, 300, 100);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "A", "B", "C");
  Fill({{"kappa", "", ""}, {"Alfa", "", ""}, {"Kilo", "", ""}});
  ASSERT_EQ(Column(0), (std::vector<std::string>{"Alfa", "kappa", "Kilo"}));
  list.SelectRow(0);
  list.SetFocus();
  const char* expected[] = {"kappa", "Kilo", "kappa"};
  for (const char* e : expected) {
    tv::headless::TypeKeys("k");
    Pump();
    EXPECT_EQ(Cell(list, list.GetCurSel(), 0), e);
  }
  tv::headless::TypeKeys("z");
  Pump();
  EXPECT_EQ(Cell(list, list.GetCurSel(), 0), "kappa") << "no match keeps the selection";
}

TEST_F(List, DoubleAndRightClicksReachTheOwner) {
  owner.Open(0, 300, 100);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "A", "B", "C");
  Fill({{"a", "b", "c"}, {"d", "e", "f"}});
  list.SelectRow(0);
  Click(CellPoint(list, 1, 2), VK_RBUTTON);
  // Last returns a pointer into the owner's notes vector, which may move when another note is
  // added, so it is read before the next click.
  const Note* right = owner.Last(DTL_RIGHTCLICK);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->item, 1);
  EXPECT_EQ(right->column, 2);
  EXPECT_EQ(right->oldText, "f");
  EXPECT_EQ(right->newText, "f");
  EXPECT_EQ(list.GetCurSel(), 0) << "a right click keeps the selection";
  // A quick second press at the same place is a double click.
  const POINT cell = CellPoint(list, 1, 1);
  Click(cell);
  Click(cell);
  const Note* dbl = owner.Last(DTL_CELLDBLCLK);
  ASSERT_NE(dbl, nullptr);
  EXPECT_EQ(dbl->item, 1);
  EXPECT_EQ(dbl->column, 1);
  EXPECT_EQ(dbl->oldText, "e");
  // The first click selects row 1 and the second would open the editor if it came as a plain
  // click. As a double click it goes to the owner and no editor opens.
  EXPECT_EQ(list.m_pEdit, nullptr);
  const POINT caption = OnScreen(list, 150, -8);
  // m_nClickedTitle is set only while the notification is sent and is -1 again afterwards, so the
  // column is caught inside onNote. The start value -2 differs from both -1 and a real column.
  int titleColumn = -2;
  owner.onNote = [&](WORD code) {
    if (code == DTL_TITLEDBLCLK) titleColumn = list.m_nClickedTitle;
  };
  Click(caption);
  Click(caption);
  EXPECT_EQ(titleColumn, 1);
  EXPECT_EQ(list.m_nClickedTitle, -1);
}

}  // namespace

namespace {

using namespace listtest;

// The whole round on a long list: sorted by a caption, a divider dragged,
// one cell edited by the text editor and one by the editable combo box.
TEST(LongList, FortyRowsSortedResizedAndEditedWithBothEditors) {
  COwner owner;
  owner.Open(LBS_SORT | WS_VSCROLL, 300, 200);
  CDynaTabList& list = owner.m_list;
  list.SetTitles(3, "Navn", "Type", "Antall");
  for (int i = 0; i < 40; ++i) {
    const std::string name = "Rad " + std::to_string(i);
    // Row i has the count 40 - i, so sorting by column 2 turns the order round: "Rad 39" with "1"
    // comes first. "40" comes last only in a numeric sort, since as text "9" would.
    list.AddRow(i, 3, name.c_str(), i % 3 ? "Vern" : "Brytar", std::to_string(40 - i).c_str());
  }
  Pump();
  CRect title;
  list.GetTitleRect(&title);
  Click(OnScreen(list, list.ColumnLeft(2) + 20, title.top + 8));
  ASSERT_EQ(list.m_nSortColumn, 2);
  EXPECT_EQ(Cell(list, 0, 2), "1");
  EXPECT_EQ(Cell(list, 39, 2), "40");
  // Column 0 twice as wide as before, taken from column 1.
  const int divider = list.ColumnLeft(1);
  const POINT d = OnScreen(list, divider, title.top + 8);
  tv::headless::MoveMouse(d.x, d.y);
  Pump();
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  tv::headless::MoveMouse(d.x + 40, d.y);
  Pump();
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  const int total = Width(list, 0) + Width(list, 1) + Width(list, 2);
  CRect client;
  list.GetClientRect(&client);
  EXPECT_EQ(total, client.Width());
  EXPECT_EQ(Width(list, 0), divider + 40);
  // The text editor on row 0's count.
  owner.answers = {{TRUE, {}}, {TRUE, {}}};
  list.SelectRow(0);
  CField* row = nullptr;
  list.GetField(0, row);
  list.BeginEdit(0, row, 0);
  Pump();
  ASSERT_NE(list.m_pEdit, nullptr);
  list.m_pEdit->SetSel(0, -1);
  tv::headless::TypeKeys("Hoved");
  Key(VK_RETURN);
  EXPECT_EQ(Cell(list, 0, 0), "Hoved");
  // The editable combo box on row 1's type: its field typed into.
  list.m_kinds[1] = DTL_KIND_COMBO;
  // The handler must be in place before BeginEdit, because DTL_FILLCOMBO is sent while the combo
  // box is being opened; m_pCombo is already set by then.
  owner.onNote = [&](WORD code) {
    if (code != DTL_FILLCOMBO) return;
    for (const char* s : {"Brytar", "Skinne", "Vern"}) list.m_pCombo->AddString(s);
  };
  list.SelectRow(1);
  list.GetField(1, row);
  list.BeginEdit(1, row, 1);
  Pump();
  CComboInLine* combo = list.m_pCombo;
  ASSERT_NE(combo, nullptr);
  SavePng(owner.m_hWnd, "list-long-combo");
  ASSERT_TRUE(combo->m_bEditTaken) << "the field asked for its colours when it painted";
  combo->m_edit.SetFocus();
  combo->m_edit.SetSel(0, -1);
  // "Kabel" is not among the three choices, so the test shows that free text is reported and
  // stored too.
  tv::headless::TypeKeys("Kabel");
  Pump();
  EXPECT_EQ(owner.Last(DTL_EDITCHANGE)->newText, "Kabel");
  Key(VK_RETURN);
  EXPECT_EQ(list.m_pCombo, nullptr);
  EXPECT_EQ(Cell(list, 1, 1), "Kabel");
  EXPECT_EQ(owner.Count(DTL_CHANGED), 2);
  // There is no fixture here to do this, so the test destroys the window itself before the local
  // owner goes out of scope.
  owner.DestroyWindow();
}

}  // namespace
