// The extended list: rows and their item data, attribute resolution,
// drawing, sorting and the column layout kept in the registry or a file.
#include "ListWindow.h"

#include "select/Attribute.h"
#include "select/InPlaceEdit.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace rowlextest;

// Covers item data, attributes, drawing, sorting and editing in place. Tests on this fixture call
// Open themselves, because size and style differ between them, and then add columns and rows; the
// label-editing fixture further down does this in its SetUp. A cell's colour or font is looked up
// from the most specific level to the most general, and the attribute tests add one level at a
// time to show which wins. The sorting tests share one global record of sort data, which has to be
// cleared before a sort whose data is to be read.
class Rowlex : public ::testing::Test {
 protected:
  void TearDown() override {
    if (owner.m_hWnd) owner.DestroyWindow();
  }
  void Open(int width = 300, int height = 160, DWORD style = LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS) {
    owner.Open(list, style, width, height);
  }
  void Columns(int count, int width = 70) {
    for (int c = 0; c < count; ++c) list.InsertColumn(c, ("K" + std::to_string(c)).c_str(), LVCFMT_LEFT, width);
  }
  void Rows(const std::vector<std::vector<std::string>>& rows) {
    for (const auto& r : rows) {
      const int row = list.InsertItem(list.GetItemCount(), r[0].c_str());
      for (size_t c = 1; c < r.size(); ++c) list.SetItemText(row, (int)c, r[c].c_str());
    }
  }
  COwner owner;
  CRowlex list;
};

TEST_F(Rowlex, ItemDataKeepsItsFullWidth) {
  Open();
  Columns(2);
  list.InsertItem(LVIF_TEXT, 0, "a", 0, 0, -1, 42);
  EXPECT_EQ(list.GetItemData(0), 42u);
  // Calling the base class goes past the list's own method and shows what the control really
  // holds: not the caller's 42 but another value, from which GetLParam gets the 42 back.
  const LPARAM parameter = (LPARAM)list.CListCtrl::GetItemData(0);
  EXPECT_NE(parameter, 42);
  EXPECT_EQ(CRowlex::GetLParam(parameter), 42);
  // A heap address is as wide as a pointer, so it would come back damaged if the value were cut to
  // 32 bits anywhere.
  auto heap = std::make_unique<int>(7);
  ASSERT_GE(list.InsertItem(LVIF_TEXT, 1, "b", 0, 0, -1, (LPARAM)heap.get()), 0);
  EXPECT_EQ(reinterpret_cast<int*>(CRowlex::GetLParam((LPARAM)list.CListCtrl::GetItemData(1))), heap.get());
  // A parameter of 0 has nothing behind it and gives 0.
  EXPECT_EQ(CRowlex::GetLParam(0), 0);
  EXPECT_TRUE(list.SetItemData(0, 99));
  // The search compares the caller's data, here 99 after the change, and not the value the control
  // holds. Data that no row has gives -1.
  EXPECT_EQ(list.GetIndex(99), 0);
  EXPECT_EQ(list.GetIndex(1234), -1);
  EXPECT_EQ(list.InsertItem(CString("x")), -1);
  EXPECT_EQ(list.InsertItem((const LVITEM*)nullptr), -1);
}

TEST_F(Rowlex, AttributesResolveCellRowColumnInterlacingDefault) {
  Open();
  Columns(3);
  Rows({{"a", "b", "c"}, {"d", "e", "f"}});
  // This default is static and so shared by all lists; setting it makes the plain result below
  // independent of earlier changes.
  CAttribute::m_staticBackColor = RGB(255, 255, 255);
  CItemAttributes& lines = *list.GetInterlacedLineAttributes();
  // Slot 0 colours row 0 and slot 1 row 1.
  lines.MakeSlot(0)->SetBackColor(RGB(200, 0, 0));
  lines.MakeSlot(1)->SetBackColor(RGB(0, 0, 200));
  EXPECT_EQ(list.GetSubItemBackColor(0, 1, FALSE), RGB(200, 0, 0));
  EXPECT_EQ(list.GetSubItemBackColor(1, 1, FALSE), RGB(0, 0, 200));
  list.GetInterlacedColumnAttributes()->MakeSlot(0)->SetBackColor(RGB(100, 100, 100));
  // Where line and column interlacing meet, their colours are added channel by channel, and each
  // channel wraps at 256: red is 200 + 100 - 256 = 44, while green and blue are 0 + 100.
  EXPECT_EQ(list.GetSubItemBackColor(0, 0, FALSE), RGB(44, 100, 100)) << "200 + 100 wraps";
  struct Step {
    const char* what;
    std::function<void()> set;
    COLORREF expected, plain;
  };
  // The steps build on each other: nothing is taken back, so each new level has to win over those
  // already set. The row step sets cell 0, whose attributes count for the whole row, and is read
  // back in column 1.
  const Step steps[] = {
      {"column beats interlacing", [&] { list.GetColumnAttributes()->Slot(1)->SetBackColor(RGB(1, 1, 1)); },
       RGB(1, 1, 1), RGB(1, 1, 1)},
      {"row beats column", [&] { list.SetItemBackColor(0, 0, RGB(2, 2, 2)); }, RGB(2, 2, 2), RGB(2, 2, 2)},
      {"cell beats row", [&] { list.SetItemBackColor(0, 1, RGB(3, 3, 3)); }, RGB(3, 3, 3), RGB(3, 3, 3)},
  };
  EXPECT_EQ(list.GetSubItemBackColor(0, 1, TRUE), RGB(255, 255, 255)) << "plain leaves interlacing out";
  for (const Step& s : steps) {
    s.set();
    EXPECT_EQ(list.GetSubItemBackColor(0, 1, FALSE), s.expected) << s.what;
    EXPECT_EQ(list.GetSubItemBackColor(0, 1, TRUE), s.plain) << s.what;
    EXPECT_FALSE(list.IsSubItemTransparent(0, 1, FALSE)) << s.what;
  }
  // Row 1 has no cell, row or column attribute at column 2, and the plain lookup skips the
  // interlacing that would otherwise colour it.
  EXPECT_TRUE(list.IsSubItemTransparent(1, 2, TRUE)) << "plain and nothing set";
}

TEST_F(Rowlex, BothInterlaceEntriesEmptyGiveBlackAndTransparent) {
  Open();
  Columns(2);
  Rows({{"a", "b"}});
  list.GetInterlacedLineAttributes()->MakeSlot(0)->SetForeColor(RGB(9, 9, 9));
  list.GetInterlacedColumnAttributes()->MakeSlot(0)->SetForeColor(RGB(1, 1, 1));
  // Both slots exist but hold a text colour alone. The background then comes out as black, and the
  // transparency query is what tells this from a black that was set.
  EXPECT_EQ(list.GetSubItemBackColor(0, 1, FALSE), RGB(0, 0, 0));
  EXPECT_TRUE(list.IsSubItemTransparent(0, 1, FALSE));
  // The sum of the two text colours, 9 + 1 in each channel. The single column slot serves column 1
  // as well.
  EXPECT_EQ(list.GetSubItemForeColor(0, 1, FALSE), RGB(10, 10, 10));
  // Only the line entry holds a background: that colour, unchanged.
  list.GetInterlacedLineAttributes()->Slot(0)->SetBackColor(RGB(250, 10, 10));
  EXPECT_EQ(list.GetSubItemBackColor(0, 1, FALSE), RGB(250, 10, 10));
  EXPECT_FALSE(list.IsSubItemTransparent(0, 1, FALSE));
}

TEST_F(Rowlex, FontsResolveAndDeletedColumnsTakeTheirAttributes) {
  Open();
  Columns(3);
  Rows({{"a", "b", "c"}});
  CFont bold, italic;
  bold.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  italic.CreateFont(-12, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, "Arial");
  EXPECT_TRUE(list.SetColumnFont(2, &italic));
  EXPECT_FALSE(list.SetColumnFont(7, &italic));
  // The very font object passed in comes back, not a copy, so it must outlive its use by the list.
  EXPECT_EQ(list.GetSubItemFont(0, 2), &italic);
  list.SetItemFont(0, 0, &bold);
  EXPECT_EQ(list.GetSubItemFont(0, 2), &bold) << "the row beats the column";
  EXPECT_EQ(list.GetSubItemFont(0, 1), &bold);
  list.GetColumnAttributes()->Slot(2)->SetBackColor(RGB(5, 6, 7));
  EXPECT_TRUE(list.DeleteColumn(1));
  EXPECT_EQ(list.GetColumnCount(), 2);
  // The colour was set on column 2. Deleting column 1 moves the attributes down together with
  // their column.
  EXPECT_EQ(*list.GetColumnAttributes()->Slot(1)->GetBackColor(), RGB(5, 6, 7));
  bool refused = false;
  // An index out of range throws instead of returning FALSE, so callers cannot rely on the return
  // value alone.
  try {
    list.DeleteColumn(9);
  } catch (CInvalidArgException* e) {
    refused = true;
    e->Delete();  // the catcher frees a framework exception
  }
  EXPECT_TRUE(refused);
  EXPECT_TRUE(list.DeleteAllColumns());
  EXPECT_EQ(list.GetColumnCount(), 0);
  EXPECT_EQ(list.GetColumnAttributes()->GetSize(), 0);
}

TEST_F(Rowlex, DrawsInterlacedHighlightedCutRowsAndAChildWindow) {
  Open(320, 110);
  list.InsertColumn(0, "Navn", LVCFMT_LEFT, 90);
  list.InsertColumn(1, "Verdi", LVCFMT_RIGHT, 80);
  list.InsertColumn(2, "Valg", LVCFMT_LEFT, 100);
  Rows({{"Brytar", "16 A", ""},
        {"Vern", "En svært lang tekst som ikke får plass", ""},
        {"Skinne", "3", ""},
        {"Klemme", "4 mm²", ""}});
  list.GetInterlacedLineAttributes()->MakeSlot(0)->SetBackColor(RGB(255, 255, 255));
  list.GetInterlacedLineAttributes()->MakeSlot(1)->SetBackColor(RGB(220, 235, 255));
  list.SetItemForeColor(2, 1, RGB(200, 0, 0));
  auto* button = new CButton;
  // The starting size is a mere 10 by 10 at the corner, so finding the button over the cell later
  // shows that the list has moved and resized it.
  button->Create("Velg", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 10, 10), &list, 77);
  list.SetSubItemAttribute(0, 2)->SetWnd(button);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  // The shortened text: left-aligned in its right-aligned column.
  CClientDC dc(&list);
  dc.SelectObject(&owner.font);
  const std::string made = SavePng(owner.m_hWnd, "rowlex-drawn");
  EXPECT_TRUE(button->IsWindowVisible()) << "the cell's window is shown over it";
  CRect cell, placed;
  list.GetSubItemRect(0, 2, cell);
  button->GetWindowRect(&placed);
  // The window's rectangle is in screen coordinates, the cell's in those of the list.
  list.ScreenToClient(&placed);
  EXPECT_EQ(placed, cell);
  EXPECT_LT(PixelsApart(made, StoredPicture("rowlex-drawn", made), 24), 0.01);
}

// Records the sort data each sort passes.
std::vector<LPARAM> g_sortData;
// Declares all rows equal, as the order does not matter here. Data equal to the last entry is not
// added again, so a sort with many comparisons leaves one entry.
int CALLBACK Record(LPARAM, LPARAM, LPARAM data) {
  if (g_sortData.empty() || g_sortData.back() != data) g_sortData.push_back(data);
  return 0;
}

TEST_F(Rowlex, SortDirectionsFollowTheLastSortedColumn) {
  Open();
  Columns(3);
  // Two rows are the least that make a sort call the compare procedure.
  Rows({{"a"}, {"b"}});
  list.SetCompareProcForSorting(&Record);
  struct Call {
    short column;
    BOOL toggle;
    int direction;
  };
  // Toggling flips the direction when the column is the one sorted last, so column 2 starts at 0
  // and the next call gives 1. The call with -1 repeats column 2 without a flip and keeps 1.
  // Column 60 gives 0 both times, although the second call toggles it again.
  const Call calls[] = {{0, TRUE, 1}, {2, TRUE, 0}, {2, TRUE, 1}, {-1, FALSE, 1}, {60, TRUE, 0}, {60, TRUE, 0}};
  for (const Call& c : calls) {
    g_sortData.clear();
    list.Sort(c.column, c.toggle);
    ASSERT_EQ(g_sortData.size(), 1u);
    const int column = c.column == -1 ? 2 : c.column;
    // The direction is in the high word and the column in the low one: column 2 with direction 1
    // is 65536 + 2 = 65538.
    EXPECT_EQ(g_sortData[0], (LPARAM)((c.direction << 16) | column)) << c.column;
  }
  EXPECT_EQ(list.GetLastSortedColumn(), 60);
  // Only columns 0 and 2 ended with direction 1.
  for (int c = 0; c < CRowlex::kSortedColumns; ++c) EXPECT_EQ(list.GetSortDirection(c), c == 0 || c == 2) << c;
}

TEST_F(Rowlex, AHeaderClickSortsOnlyWithACompareProcedure) {
  Open();
  Columns(2);
  Rows({{"a"}, {"b"}});
  NMLISTVIEW click{};
  click.hdr.hwndFrom = list.m_hWnd;
  click.hdr.idFrom = kListId;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iSubItem = 1;
  g_sortData.clear();
  owner.SendMessage(WM_NOTIFY, kListId, (LPARAM)&click);
  EXPECT_TRUE(g_sortData.empty());
  list.SetCompareProcForSorting(&Record);
  owner.SendMessage(WM_NOTIFY, kListId, (LPARAM)&click);
  ASSERT_EQ(g_sortData.size(), 1u);
  // Column 1 in the low word with direction 0 in the high one.
  EXPECT_EQ(g_sortData[0], 1);
}

}  // namespace

namespace {

using namespace rowlextest;

// Opens a list with label editing and three columns of 80 pixels, which end at 240 of the 300,
// leaving a strip without cells. A test first clicks, then announces the edit: the announcement
// names just the row, so the column has to come from the click.
class LabelEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.Open(list, LVS_OWNERDRAWFIXED | LVS_EDITLABELS, 300, 120);
    for (int c = 0; c < 3; ++c) list.InsertColumn(c, ("K" + std::to_string(c)).c_str(), LVCFMT_LEFT, 80);
    list.InsertItem(0, "a");
    list.SetItemText(0, 2, "verdi");
    list.SetItemBackColor(0, 2, RGB(255, 250, 220));
  }
  void TearDown() override {
    if (owner.m_hWnd) owner.DestroyWindow();
  }
  // The list view announcing an edit of row 0, as it tells its parent.
  LRESULT BeginEdit() {
    NMLVDISPINFO begin{};
    begin.hdr.hwndFrom = list.m_hWnd;
    begin.hdr.idFrom = kListId;
    begin.hdr.code = LVN_BEGINLABELEDITA;
    begin.item.iItem = 0;
    return owner.SendMessage(WM_NOTIFY, kListId, (LPARAM)&begin);
  }
  // Takes the list's client coordinates, while the mouse works in screen coordinates. The messages
  // are pumped before returning, so the list has handled the click when a test asks for the
  // clicked column.
  void ClickAt(int x, int y) {
    POINT p{x, y};
    list.ClientToScreen(&p);
    tv::headless::ClickMouse(p.x, p.y);
    Pump();
  }
  COwner owner;
  CRowlex list;
};

TEST_F(LabelEdit, OutsideTheColumnsTheListViewEditsItself) {
  ClickAt(290, 30);
  EXPECT_EQ(list.GetClickedColumn(), -1);
  // A reply of 0 lets the list view go on with its own label editing.
  EXPECT_EQ(BeginEdit(), 0);
  EXPECT_EQ(list.GetInPlaceEdit(), nullptr);
}

TEST_F(LabelEdit, TheInPlaceEditorCoversTheClickedCell) {
  CRect cell;
  list.GetSubItemRect(0, 2, cell);
  ClickAt(cell.CenterPoint().x, cell.CenterPoint().y);
  EXPECT_EQ(list.GetClickedColumn(), 2);
  EXPECT_EQ(BeginEdit(), 1) << "the list view's own editing is cancelled";
  CInPlaceEdit* editor = list.GetInPlaceEdit();
  ASSERT_NE(editor, nullptr);
  CRect placed;
  editor->GetWindowRect(&placed);
  list.ScreenToClient(&placed);
  // The top left corner alone is compared; the editor's size is left open.
  EXPECT_EQ(placed.TopLeft(), cell.TopLeft());
  CString text;
  editor->GetWindowText(text);
  EXPECT_STREQ(text, "verdi");
  // Starting from -1 makes sure the values below were really filled in by GetSel.
  int start = -1, end = -1;
  editor->GetSel(start, end);
  EXPECT_EQ(start, 0);
  // "verdi" has five characters, so 0 to 5 selects the whole text, and typing replaces it.
  EXPECT_EQ(end, 5);
  // The editor takes over the background set for the cell.
  EXPECT_EQ(editor->m_crBackColor, RGB(255, 250, 220));
  EXPECT_EQ(editor->GetSubItem(), 2);
  SavePng(owner.m_hWnd, "rowlex-in-place");
}

}  // namespace
