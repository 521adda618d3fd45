// The list view as a window: a report with columns and a header, driven by
// injected mouse and keys, its notifications compared with the original's
// order; hit tests and rectangles as tables; the four views saved as PNGs.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "../support/ControlTests.h"
#include "display/Headless.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/TestEnv.h"

namespace {

// Tests the list view through a parent window that logs what it hears and answers as the test has
// told it to. ParentProc hands each WM_NOTIFY to Record, which reduces it to a Note, and keeps
// draw stages, owner-drawn rows and label results in the same Parent object behind P(). The
// fixture replaces that object before each test, and MakeReport builds the usual five-row report
// and then clears the notes this caused. The tests send messages or injected input and compare
// notes, pixels and item states.
struct Note {
  UINT code;
  int item;
  int subItem;
  UINT newState;
  UINT oldState;
  bool operator==(const Note&) const = default;
};

// Holds what the parent has seen (notes, drawn, stages, the label results) and how it is to answer
// (customDraw, acceptLabel, measuredHeight, refuseItem). The window procedure has no link to the
// fixture, so both sides meet here. A test sets an answer before the action that asks for it.
struct Parent {
  std::vector<Note> notes;
  std::vector<UINT> drawn;  // owner-drawn item ids
  std::vector<DWORD> stages;
  LRESULT customDraw = CDRF_DODEFAULT;
  BOOL acceptLabel = TRUE;
  std::string endLabelText;
  // True after a cancelled edit; endLabelText then keeps what it held before.
  bool endLabelNull = false;
  // Row height answered to WM_MEASUREITEM; 0 keeps the height the control proposes.
  int measuredHeight = 0;
  int refuseItem = -1;  // LVN_ITEMCHANGING of this item is answered TRUE
};
Parent& P() {
  static Parent p;
  return p;
}

// The code decides which struct the header belongs to, and so which cast is valid. Header notes
// carry the column's width in subItem, and key notes carry the virtual key in item. Custom draw,
// display requests and focus changes are left out, because painting and activation bring them at
// times that would upset exact comparisons. Other codes are kept with item -1.
void Record(NMHDR* hdr) {
  Note n{hdr->code, -1, 0, 0, 0};
  const UINT code = hdr->code;
  if (code == LVN_ITEMCHANGING || code == LVN_ITEMCHANGED || code == LVN_COLUMNCLICK || code == LVN_BEGINDRAG ||
      code == LVN_BEGINRDRAG || code == LVN_INSERTITEM || code == LVN_DELETEITEM) {
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    n = Note{code, nm->iItem, nm->iSubItem, nm->uNewState, nm->uOldState};
  } else if (code == NM_CLICK || code == NM_DBLCLK || code == NM_RCLICK) {
    auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
    n = Note{code, nm->iItem, nm->iSubItem, 0, 0};
  } else if (code >= HDN_LAST && code <= HDN_FIRST) {
    // Header codes are negative numbers held in a UINT and count downwards, so HDN_LAST is the low
    // end of the range.
    auto* nm = reinterpret_cast<NMHEADER*>(hdr);
    // pitem may be null; the width is then logged as 0.
    n = Note{code, nm->iItem, nm->pitem ? nm->pitem->cxy : 0, 0, 0};
  } else if (code == LVN_KEYDOWN) {
    n = Note{code, reinterpret_cast<NMLVKEYDOWN*>(hdr)->wVKey, 0, 0, 0};
  } else if (code == NM_CUSTOMDRAW || code == LVN_GETDISPINFO || code == NM_SETFOCUS || code == NM_KILLFOCUS) {
    return;
  }
  P().notes.push_back(n);
}

LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(l);
    Record(hdr);
    switch (hdr->code) {
      case NM_CUSTOMDRAW: {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(l);
        P().stages.push_back(cd->nmcd.dwDrawStage);
        // A colour set at this stage holds for the whole row. CustomDrawStagesAndColours looks for
        // it in row 1.
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && cd->nmcd.dwItemSpec == 1) cd->clrText = RGB(255, 0, 0);
        // Sub-item drawing is asked for with the same bit as item drawing.
        return cd->nmcd.dwDrawStage == CDDS_PREPAINT ? P().customDraw : CDRF_DODEFAULT;
      }
      case LVN_ITEMCHANGING:
        return reinterpret_cast<NMLISTVIEW*>(l)->iItem == P().refuseItem;
      case LVN_GETDISPINFO: {
        auto* di = reinterpret_cast<NMLVDISPINFO*>(l);
        // Row 6 fills the whole buffer with no terminator.
        if ((di->item.mask & LVIF_TEXT) && di->item.iItem == 6) memset(di->item.pszText, 'x', size_t(di->item.cchTextMax));
        else if (di->item.mask & LVIF_TEXT)
          lstrcpyn(di->item.pszText, ("cb" + std::to_string(di->item.iItem)).c_str(), di->item.cchTextMax);
        if (di->item.mask & LVIF_IMAGE) di->item.iImage = 2;
        return 0;
      }
      case LVN_ENDLABELEDIT: {
        auto* di = reinterpret_cast<NMLVDISPINFO*>(l);
        P().endLabelNull = di->item.pszText == nullptr;
        if (di->item.pszText) P().endLabelText = di->item.pszText;
        // TRUE lets the list view store the new text; FALSE leaves the old one.
        return P().acceptLabel;
      }
      default: return 0;
    }
  }
  if (m == WM_DRAWITEM) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
    if (dis->CtlType == ODT_LISTVIEW) {
      P().drawn.push_back(dis->itemID);
      FillRect(dis->hDC, &dis->rcItem, static_cast<HBRUSH>(GetStockObject((dis->itemState & ODS_SELECTED) ? BLACK_BRUSH : GRAY_BRUSH)));
    }
    return TRUE;
  }
  if (m == WM_MEASUREITEM) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
    if (mis->CtlType == ODT_LISTVIEW) mis->itemHeight = UINT(P().measuredHeight ? P().measuredHeight : mis->itemHeight);
    return TRUE;
  }
  return DefWindowProc(h, m, w, l);
}

using ctltest::Click;
using ctltest::Key;
using ctltest::Pump;
using ctltest::SavePng;
using ctltest::ScreenOf;

// Owns the parent window. The list views are its children, so destroying it in TearDown takes them
// along.
class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops the notes and answers of the test before. It comes before the window is made because
    // ParentProc can use the object from then on.
    P() = Parent{};
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "LvTestParent";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // In a later test of the same process the class exists already and this call fails. The result
    // is ignored because the first registration still serves.
    RegisterClass(&wc);
    parent_ = CreateWindowEx(0, "LvTestParent", "Liste", WS_POPUP | WS_VISIBLE, 10, 10, 420, 260, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override { DestroyWindow(parent_); }

  // Three columns (60, 80, 70 wide) and five rows "Rad 0" ... with
  // sub-items "A0", "B0" ..., lParams 50, 30, 90, 10, 70.
  HWND MakeReport(DWORD style = 0, DWORD exStyle = 0) {
    HWND lv = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 0, 0, 400, 240, parent_,
                             reinterpret_cast<HMENU>(100), nullptr, nullptr);
    EXPECT_NE(lv, nullptr);
    if (exStyle) ListView_SetExtendedListViewStyle(lv, exStyle);
    const char* headings[] = {"Navn", "Type", "Antall"};
    const int widths[] = {60, 80, 70};
    for (int c = 0; c < 3; ++c) {
      LVCOLUMN col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      col.pszText = const_cast<LPSTR>(headings[c]);
      col.cx = widths[c];
      col.fmt = c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
      EXPECT_EQ(ListView_InsertColumn(lv, c, &col), c);
    }
    const LPARAM params[] = {50, 30, 90, 10, 70};
    for (int i = 0; i < 5; ++i) {
      std::string text = "Rad " + std::to_string(i);
      LVITEM item{};
      item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
      item.iItem = i;
      // pszText wants a writable pointer, hence data(). The control copies the text, so a local
      // string is enough.
      item.pszText = text.data();
      item.lParam = params[i];
      // Rows get images 0, 1, 2, 0, 1. Nothing is drawn for them until a test sets an image list.
      item.iImage = i % 3;
      EXPECT_EQ(ListView_InsertItem(lv, &item), i);
      // Column 1 holds a letter and the row, column 2 the row times ten: row 3 reads "A3" and
      // "30".
      std::string a = "A" + std::to_string(i), b = std::to_string(i * 10);
      ListView_SetItemText(lv, i, 1, a.data());
      ListView_SetItemText(lv, i, 2, b.data());
    }
    // Queued messages are handled first and the log is cleared after them, so their notes do not
    // turn up in the test.
    Pump();
    P().notes.clear();
    return lv;
  }

  // For rows that exist only. The macro passes code in through r.left and the failure result is
  // dropped here, so a bad index would give a rectangle with code as its left edge.
  static RECT ItemRect(HWND lv, int i, int code = LVIR_BOUNDS) {
    RECT r{};
    ListView_GetItemRect(lv, i, &r, code);
    return r;
  }
  // Reads at most 63 characters; a longer text comes back cut.
  static std::string Text(HWND lv, int i, int sub = 0) {
    char buffer[64] = "";
    ListView_GetItemText(lv, i, sub, buffer, sizeof buffer);
    return buffer;
  }
  // Makes a new list at each call: red square, green bar, blue cross. A list view without
  // LVS_SHAREIMAGELISTS destroys the image lists it was given, so tests that hand one over do not
  // destroy it themselves.
  static HIMAGELIST SmallImages() {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
    HBITMAP strip = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(4000));
    ImageList_AddMasked(list, strip, RGB(255, 255, 255));
    DeleteObject(strip);
    return list;
  }

  HWND parent_ = nullptr;
};

// The state a plain click gives a row: selected and focused at once.
constexpr UINT SF = LVIS_SELECTED | LVIS_FOCUSED;

TEST_F(ListViewTest, ClicksSelectWithTheOriginalsNotifications) {
  HWND lv = MakeReport();
  const RECT r1 = ItemRect(lv, 1, LVIR_LABEL), r3 = ItemRect(lv, 3, LVIR_LABEL);
  Click(lv, r1.left + 5, r1.top + 3);
  Click(lv, r3.left + 5, r3.top + 3);
  // A Note has the new state before the old one. The second click takes three steps, each a
  // CHANGING and CHANGED pair: row 1 loses the selection but keeps the focus, then loses the
  // focus, and then row 3 gains both at once.
  const std::vector<Note> expected = {
      {LVN_ITEMCHANGING, 1, 0, SF, 0},  {LVN_ITEMCHANGED, 1, 0, SF, 0},  {NM_CLICK, 1, 0, 0, 0},
      {LVN_ITEMCHANGING, 1, 0, LVIS_FOCUSED, SF}, {LVN_ITEMCHANGED, 1, 0, LVIS_FOCUSED, SF},
      {LVN_ITEMCHANGING, 1, 0, 0, LVIS_FOCUSED},  {LVN_ITEMCHANGED, 1, 0, 0, LVIS_FOCUSED},
      {LVN_ITEMCHANGING, 3, 0, SF, 0},  {LVN_ITEMCHANGED, 3, 0, SF, 0},  {NM_CLICK, 3, 0, 0, 0},
  };
  EXPECT_EQ(P().notes, expected);
  EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), 3);
  EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_FOCUSED), 3);
  EXPECT_EQ(ListView_GetSelectedCount(lv), 1u);
  SavePng(parent_, "report-selected.png");
}

TEST_F(ListViewTest, ControlAndShiftClicksExtendTheSelection) {
  HWND lv = MakeReport();
  const RECT r0 = ItemRect(lv, 0, LVIR_LABEL), r2 = ItemRect(lv, 2, LVIR_LABEL), r4 = ItemRect(lv, 4, LVIR_LABEL);
  Click(lv, r0.left + 5, r0.top + 3);
  // The injected key stays down until it is released, so each press needs its release or later
  // clicks would be taken as control-clicks.
  tv::headless::PressKey(VK_CONTROL);
  Click(lv, r2.left + 5, r2.top + 3);
  tv::headless::ReleaseKey(VK_CONTROL);
  EXPECT_EQ(ListView_GetSelectedCount(lv), 2u);
  // Rows 0 and 2 are selected by now. The shift-click replaces both with the range from 2 to 4, so
  // row 0 drops out.
  tv::headless::PressKey(VK_SHIFT);
  Click(lv, r4.left + 5, r4.top + 3);
  tv::headless::ReleaseKey(VK_SHIFT);
  Pump();
  // The range runs from the last control-clicked row, the selection mark.
  std::vector<int> selected;
  for (int i = ListView_GetNextItem(lv, -1, LVNI_SELECTED); i >= 0; i = ListView_GetNextItem(lv, i, LVNI_SELECTED))
    selected.push_back(i);
  EXPECT_EQ(selected, (std::vector<int>{2, 3, 4}));
}

TEST_F(ListViewTest, AParentCanRefuseAChange) {
  HWND lv = MakeReport();
  P().refuseItem = 2;
  const RECT r2 = ItemRect(lv, 2, LVIR_LABEL);
  Click(lv, r2.left + 5, r2.top + 3);
  EXPECT_EQ(ListView_GetSelectedCount(lv), 0u);
  bool changed = false;
  // LVN_ITEMCHANGING still arrives for a refused change; only the absence of LVN_ITEMCHANGED shows
  // that the refusal held.
  for (const Note& n : P().notes) changed |= n.code == LVN_ITEMCHANGED;
  EXPECT_FALSE(changed);
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = 2;
  item.pszText = const_cast<LPSTR>("nei");
  // refuseItem is still 2, and the veto covers texts as well as states, so the old text stays.
  EXPECT_FALSE(ListView_SetItem(lv, &item));
  EXPECT_EQ(Text(lv, 2), "Rad 2");
}

TEST_F(ListViewTest, SingleSelectionKeepsOneItemSelected) {
  HWND lv = MakeReport(LVS_SINGLESEL);
  const RECT r0 = ItemRect(lv, 0, LVIR_LABEL), r2 = ItemRect(lv, 2, LVIR_LABEL);
  Click(lv, r0.left + 5, r0.top + 3);
  // In a list with multiple selection Control would add row 2 to row 0; here the selection moves.
  tv::headless::PressKey(VK_CONTROL);
  Click(lv, r2.left + 5, r2.top + 3);
  tv::headless::ReleaseKey(VK_CONTROL);
  EXPECT_EQ(ListView_GetSelectedCount(lv), 1u);
  EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), 2);
  // Selecting by message keeps to the style too: row 2 loses its selection when row 4 gains it.
  ListView_SetItemState(lv, 4, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(ListView_GetSelectedCount(lv), 1u);
  EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), 4);
}

TEST_F(ListViewTest, ArrowKeysMoveTheSelectionAfterLvnKeydown) {
  HWND lv = MakeReport();
  const RECT r0 = ItemRect(lv, 0, LVIR_LABEL);
  Click(lv, r0.left + 5, r0.top + 3);
  P().notes.clear();
  // Keys go to the window with the focus, which the click above gave to the list view.
  Key(VK_DOWN);
  ASSERT_FALSE(P().notes.empty());
  // Being first in the log shows that the parent hears of the key before the selection moves.
  EXPECT_EQ(P().notes.front(), (Note{LVN_KEYDOWN, VK_DOWN, 0, 0, 0}));
  EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), 1);
  Key(VK_END);
  EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), 4);
  Key(VK_HOME);
  EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_FOCUSED), 0);
}

TEST_F(ListViewTest, ClickOnAColumnCaptionGivesColumnClick) {
  HWND lv = MakeReport();
  HWND header = ListView_GetHeader(lv);
  ASSERT_NE(header, nullptr);
  RECT caption{};
  Header_GetItemRect(header, 1, &caption);
  // The middle of the caption keeps clear of the dividers, where a press would start a resize
  // instead.
  Click(header, (caption.left + caption.right) / 2, 5);
  bool clicked = false;
  // A column click concerns no row, so item is -1 and subItem names the column.
  for (const Note& n : P().notes)
    if (n.code == LVN_COLUMNCLICK) clicked = n.item == -1 && n.subItem == 1;
  EXPECT_TRUE(clicked);
}

TEST_F(ListViewTest, DraggingADividerResizesTheColumn) {
  HWND lv = MakeReport();
  HWND header = ListView_GetHeader(lv);
  RECT caption{};
  Header_GetItemRect(header, 0, &caption);
  // The right edge of caption 0 is its divider, the place where a press starts tracking.
  const POINT start = ScreenOf(header, caption.right, 5);
  tv::headless::MoveMouse(start.x, start.y);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  // Each move is pumped by itself, because moves waiting in the queue may be merged into one. The
  // header thus reports both widths, 60 + 15 = 75 and 60 + 30 = 90.
  tv::headless::MoveMouse(start.x + 15, start.y);
  Pump();
  tv::headless::MoveMouse(start.x + 30, start.y);
  Pump();
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  std::vector<Note> header_notes;
  for (const Note& n : P().notes)
    if (n.code >= HDN_LAST && n.code <= HDN_FIRST) header_notes.push_back(n);
  // subItem holds the width the record carries.
  const std::vector<Note> expected = {
      {HDN_BEGINTRACK, 0, 60, 0, 0},   {HDN_TRACK, 0, 75, 0, 0},         {HDN_TRACK, 0, 90, 0, 0},
      {HDN_ENDTRACK, 0, 90, 0, 0},     {HDN_ITEMCHANGING, 0, 90, 0, 0},  {HDN_ITEMCHANGED, 0, 90, 0, 0},
  };
  // The item itself changes only after the release: the CHANGING and CHANGED pair follows
  // HDN_ENDTRACK.
  EXPECT_EQ(header_notes, expected);
  EXPECT_EQ(ListView_GetColumnWidth(lv, 0), 90);
  RECT sub{};
  ListView_GetSubItemRect(lv, 0, 1, LVIR_BOUNDS, &sub);
  EXPECT_EQ(sub.left, 90);
}

// a and b are the lParams of two items, not their rows. direction turns the sign: 1 sorts upwards,
// -1 downwards.
int CALLBACK ByParam(LPARAM a, LPARAM b, LPARAM direction) {
  return int(direction) * (a < b ? -1 : a > b ? 1 : 0);
}

TEST_F(ListViewTest, SortItemsOrdersByTheCallbackOverLParams) {
  HWND lv = MakeReport();
  ListView_SetItemState(lv, 2, SF, SF);
  ASSERT_TRUE(ListView_SortItems(lv, ByParam, 1));
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) order.push_back(Text(lv, i));
  // The lParams by row are 50, 30, 90, 10, 70. In rising order, 10, 30, 50, 70, 90, they belong to
  // rows 3, 1, 0, 4, 2.
  EXPECT_EQ(order, (std::vector<std::string>{"Rad 3", "Rad 1", "Rad 0", "Rad 4", "Rad 2"}));
  EXPECT_EQ(Text(lv, 0, 1), "A3");  // sub-items move with their items
  // The focused item has the largest lParam, so it now stands last, and its state went with it.
  EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_FOCUSED), 4);
  ListView_SortItems(lv, ByParam, -1);
  EXPECT_EQ(Text(lv, 0), "Rad 2");
}

TEST_F(ListViewTest, SortedStylesInsertInTextOrder) {
  HWND lv = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | LVS_REPORT | LVS_SORTDESCENDING, 0, 0, 200, 100, parent_,
                           nullptr, nullptr, nullptr);
  for (const char* t : {"b", "C", "a"}) {
    LVITEM item{};
    item.mask = LVIF_TEXT;
    // Each item asks for place 0, but the sort style decides. Case is ignored: falling order by
    // character code would give b, a, C.
    item.iItem = 0;
    item.pszText = const_cast<LPSTR>(t);
    ListView_InsertItem(lv, &item);
  }
  EXPECT_EQ(Text(lv, 0) + Text(lv, 1) + Text(lv, 2), "Cba");
}

TEST_F(ListViewTest, FindItemTable) {
  HWND lv = MakeReport();
  struct Case {
    UINT flags;
    const char* text;
    LPARAM param;
    int start;
    int expected;
  };
  // The search begins after start, and -1 begins at the top. Partial "RAD" from 1 therefore finds
  // row 2, and "Rad 0" from 0 is found only with LVFI_WRAP. Case does not matter, but without
  // LVFI_PARTIAL "Rad" equals no whole text.
  const Case cases[] = {
      {LVFI_PARAM, nullptr, 90, -1, 2},  {LVFI_PARAM, nullptr, 91, -1, -1}, {LVFI_STRING, "rad 3", 0, -1, 3},
      {LVFI_STRING, "Rad", 0, -1, -1},   {LVFI_PARTIAL, "RAD", 0, 1, 2},    {LVFI_STRING, "Rad 0", 0, 0, -1},
      {LVFI_STRING | LVFI_WRAP, "Rad 0", 0, 0, 0},
  };
  for (const Case& c : cases) {
    LVFINDINFO info{};
    info.flags = c.flags;
    info.psz = c.text;
    info.lParam = c.param;
    // A null text is replaced for the message, as a null char pointer must not be streamed.
    EXPECT_EQ(ListView_FindItem(lv, c.start, &info), c.expected) << c.flags << " " << (c.text ? c.text : "");
  }
}

TEST_F(ListViewTest, HitTestsAsATable) {
  HWND lv = MakeReport(0, 0);
  // The image list gives the icon part a width; without it there would be no icon to hit.
  ListView_SetImageList(lv, SmallImages(), LVSIL_SMALL);
  const RECT icon = ItemRect(lv, 1, LVIR_ICON), label = ItemRect(lv, 1, LVIR_LABEL);
  const RECT bounds = ItemRect(lv, 4, LVIR_BOUNDS);
  struct Case {
    const char* name;
    POINT pt;
    bool subItems;
    int item;
    UINT flags;
    int subItem;
  };
  // The columns cover 0 to 60, 60 to 140 and 140 to 210, so x = 100 lies in column 1, 150 in
  // column 2 and 300 beyond them all.
  const Case cases[] = {
      {"icon", {icon.left + 3, icon.top + 3}, false, 1, LVHT_ONITEMICON, 0},
      {"label", {label.left + 3, label.top + 3}, false, 1, LVHT_ONITEMLABEL, 0},
      {"sub-item without full row", {100, label.top + 3}, false, -1, LVHT_NOWHERE, 0},
      {"sub-item hit test", {100, label.top + 3}, true, 1, LVHT_ONITEMLABEL, 1},
      {"third column", {150, label.top + 3}, true, 1, LVHT_ONITEMLABEL, 2},
      {"below the rows", {20, bounds.bottom + 10}, false, -1, LVHT_NOWHERE, 0},
      {"right of the columns", {300, label.top + 3}, true, -1, LVHT_NOWHERE, 0},
      {"above", {20, -5}, false, -1, LVHT_ABOVE, 0},
      {"left and below", {-3, 500}, false, -1, LVHT_TOLEFT | LVHT_BELOW, 0},
  };
  for (const Case& c : cases) {
    LVHITTESTINFO info{};
    info.pt = c.pt;
    const int item = c.subItems ? ListView_SubItemHitTest(lv, &info) : ListView_HitTest(lv, &info);
    EXPECT_EQ(item, c.item) << c.name;
    EXPECT_EQ(info.flags, c.flags) << c.name;
    // iSubItem is compared only where the sub-item test was asked; in the other cases the 0 in the
    // table is filler.
    if (c.subItems) {
      EXPECT_EQ(info.iSubItem, c.subItem) << c.name;
    }
  }
  // Full-row select widens the plain hit test to the whole row: x = 100, which hit nothing above,
  // now gives row 1.
  ListView_SetExtendedListViewStyle(lv, LVS_EX_FULLROWSELECT);
  LVHITTESTINFO info{};
  info.pt = POINT{100, label.top + 3};
  EXPECT_EQ(ListView_HitTest(lv, &info), 1);
}

TEST_F(ListViewTest, ItemAndSubItemRectangles) {
  HWND lv = MakeReport();
  const RECT b0 = ItemRect(lv, 0), b1 = ItemRect(lv, 1);
  EXPECT_EQ(b0.left, 0);
  // The row is as wide as its columns together, 60 + 80 + 70 = 210. Column 2 thus starts at 60 +
  // 80 = 140.
  EXPECT_EQ(b0.right, 210);
  EXPECT_EQ(b1.top, b0.bottom);
  EXPECT_GT(b0.top, 0);  // below the header
  RECT sub{};
  ASSERT_TRUE(ListView_GetSubItemRect(lv, 2, 2, LVIR_BOUNDS, &sub));
  EXPECT_EQ(sub.left, 140);
  EXPECT_EQ(sub.right, 210);
  ASSERT_TRUE(ListView_GetSubItemRect(lv, 2, 0, LVIR_BOUNDS, &sub));
  EXPECT_EQ(sub.right, 210);  // sub-item 0 is the whole row
  // Columns run from 0 to 2 and rows from 0 to 4, so 3 here and 5 below are the first indexes past
  // the end.
  EXPECT_FALSE(ListView_GetSubItemRect(lv, 2, 3, LVIR_BOUNDS, &sub));
  EXPECT_FALSE(ListView_GetItemRect(lv, 5, &sub, LVIR_BOUNDS));
}

TEST_F(ListViewTest, ColumnsAutosizeAndDelete) {
  HWND lv = MakeReport();
  // Fits the column to its texts "A0" to "A4", which are much narrower than the 80 it had. The
  // result depends on the font, so only bounds are checked.
  ASSERT_TRUE(ListView_SetColumnWidth(lv, 1, LVSCW_AUTOSIZE));
  const int width = ListView_GetColumnWidth(lv, 1);
  EXPECT_GT(width, 12);
  EXPECT_LT(width, 60);
  ASSERT_TRUE(ListView_DeleteColumn(lv, 1));
  EXPECT_EQ(Text(lv, 3, 1), "30");  // the last column's texts stay with it
  EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(lv)), 2);
  // Columns are named from left to right: column 1 comes first, so its left edge is 0.
  int order[2] = {1, 0};
  ASSERT_TRUE(ListView_SetColumnOrderArray(lv, 2, order));
  RECT sub{};
  ListView_GetSubItemRect(lv, 0, 1, LVIR_BOUNDS, &sub);
  EXPECT_EQ(sub.left, 0);
}

TEST_F(ListViewTest, CallbackTextsAndImagesComeFromTheParent) {
  HWND lv = MakeReport();
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = 5;
  // The row stores no text of its own. Reading it sends LVN_GETDISPINFO, which ParentProc answers
  // with "cb" and the row number.
  item.pszText = LPSTR_TEXTCALLBACK;
  item.iImage = I_IMAGECALLBACK;
  ASSERT_EQ(ListView_InsertItem(lv, &item), 5);
  EXPECT_EQ(Text(lv, 5), "cb5");
  LVITEM get{};
  get.mask = LVIF_IMAGE;
  get.iItem = 5;
  ASSERT_TRUE(ListView_GetItem(lv, &get));
  EXPECT_EQ(get.iImage, 2);
  item.iItem = 6;
  ASSERT_EQ(ListView_InsertItem(lv, &item), 6);
  char buffer[400] = "";
  ListView_GetItemText(lv, 6, 0, buffer, sizeof buffer);
  // ParentProc fills its buffer for row 6 without a terminator, so the list view has to end the
  // text itself. 259 characters come back although the buffer here has room for 399.
  EXPECT_EQ(std::string(buffer), std::string(259, 'x'));
}

TEST_F(ListViewTest, DoubleAndRightClicksNotifyWithTheItem) {
  HWND lv = MakeReport();
  const RECT r = ItemRect(lv, 2, LVIR_LABEL);
  const POINT p = ScreenOf(lv, r.left + 5, r.top + 3);
  tv::headless::ClickMouse(p.x, p.y);
  // Same point and no wait, so this is the second half of a double click and gives NM_DBLCLK in
  // place of another NM_CLICK.
  tv::headless::ClickMouse(p.x, p.y);
  // x = 100 lies in column 1. Without full-row select that is no part of the item, so the right
  // click reports -1.
  Click(lv, 100, r.top + 3, VK_RBUTTON);
  std::vector<UINT> codes;
  for (const Note& n : P().notes)
    if (n.code == NM_CLICK || n.code == NM_DBLCLK || n.code == NM_RCLICK) {
      codes.push_back(n.code);
      EXPECT_EQ(n.item, n.code == NM_RCLICK ? -1 : 2);
    }
  EXPECT_EQ(codes, (std::vector<UINT>{NM_CLICK, NM_DBLCLK, NM_RCLICK}));
}

TEST_F(ListViewTest, AClickOnTheFocusedLabelStartsEditingAfterTheDoubleClickTime) {
  WNDCLASS wc{};
  // Label editing needs the Edit window class; where it is not registered the test is skipped, not
  // failed.
  if (!GetClassInfo(nullptr, "Edit", &wc)) GTEST_SKIP() << "no Edit class yet";
  HWND lv = MakeReport(LVS_EDITLABELS);
  const RECT r = ItemRect(lv, 3, LVIR_LABEL);
  Click(lv, r.left + 5, r.top + 3);
  // The wait keeps the next click from pairing with this one as a double click. The first click
  // only gave the row the focus, so no edit may have started by now.
  Sleep(GetDoubleClickTime() + 50);
  Pump();
  EXPECT_EQ(ListView_GetEditControl(lv), nullptr);
  Click(lv, r.left + 5, r.top + 3);
  // The edit starts only after a delay, so the loop pumps for up to 40 x 25 ms, one second, and
  // stops as soon as the edit control exists.
  for (int i = 0; i < 40 && !ListView_GetEditControl(lv); ++i) {
    Sleep(25);
    Pump();
  }
  EXPECT_NE(ListView_GetEditControl(lv), nullptr);
}

TEST_F(ListViewTest, DeletingNotifiesPerItemAndKeepsFocusRight) {
  HWND lv = MakeReport();
  ListView_SetItemState(lv, 3, SF, SF);
  P().notes.clear();
  ASSERT_TRUE(ListView_DeleteItem(lv, 1));
  EXPECT_EQ(P().notes.front(), (Note{LVN_DELETEITEM, 1, 0, 0, 0}));
  // With row 1 gone the focused row 3 has become row 2; the focus follows the item, not the index.
  EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_FOCUSED), 2);
  EXPECT_FALSE(ListView_DeleteItem(lv, 9));
  P().notes.clear();
  ASSERT_TRUE(ListView_DeleteAllItems(lv));
  // Four rows were left, so 1 + 4 = 5. ParentProc answers 0 to LVN_DELETEALLITEMS; TRUE would
  // suppress the notes for the single items.
  EXPECT_EQ(P().notes.size(), 5u);  // LVN_DELETEALLITEMS, then one per item
  EXPECT_EQ(ListView_GetItemCount(lv), 0);
}

TEST_F(ListViewTest, PressAndMoveStartsADragWithADragImage) {
  HWND lv = MakeReport();
  ListView_SetImageList(lv, SmallImages(), LVSIL_SMALL);
  const RECT r = ItemRect(lv, 2, LVIR_LABEL);
  const POINT p = ScreenOf(lv, r.left + 5, r.top + 3);
  tv::headless::MoveMouse(p.x, p.y);
  tv::headless::PressMouse(VK_LBUTTON);
  // The move goes beyond the system's drag distance, which turns the press into a drag and keeps
  // the release from counting as a click.
  tv::headless::MoveMouse(p.x + 20, p.y + 8);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  bool dragged = false, clicked = false;
  for (const Note& n : P().notes) {
    if (n.code == LVN_BEGINDRAG) dragged = n.item == 2;
    if (n.code == NM_CLICK) clicked = true;
  }
  EXPECT_TRUE(dragged);
  EXPECT_FALSE(clicked);
  POINT upLeft{};
  // The caller owns this list. The image holds icon and label together, so it is wider than the
  // icon's 16 pixels, and upLeft is the icon's corner.
  HIMAGELIST image = ListView_CreateDragImage(lv, 2, &upLeft);
  ASSERT_NE(image, nullptr);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(image, &cx, &cy);
  const RECT icon = ItemRect(lv, 2, LVIR_ICON);
  EXPECT_EQ(upLeft.x, icon.left);
  EXPECT_EQ(upLeft.y, icon.top);
  EXPECT_EQ(cy, icon.bottom - icon.top);
  EXPECT_GT(cx, 16);
  ImageList_Destroy(image);
}

TEST_F(ListViewTest, LabelEditingWithTheEditClass) {
  WNDCLASS wc{};
  if (!GetClassInfo(nullptr, "Edit", &wc)) GTEST_SKIP() << "no Edit class yet";
  HWND lv = MakeReport(LVS_EDITLABELS);
  HWND edit = ListView_EditLabel(lv, 1);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(ListView_GetEditControl(lv), edit);
  SavePng(parent_, "report-label-edit.png");
  // The edit opens with the whole label selected, so typing replaces "Rad 1" and does not add to
  // it.
  tv::headless::TypeKeys("Ny");
  Pump();
  // Return ends the edit. The text is stored because the parent answers with acceptLabel, which is
  // TRUE unless a test changes it.
  Key(VK_RETURN);
  EXPECT_FALSE(P().endLabelNull);
  EXPECT_EQ(P().endLabelText, "Ny");
  EXPECT_EQ(Text(lv, 1), "Ny");
  EXPECT_FALSE(IsWindow(edit));
  // Escape cancels: the parent hears of it with a null text.
  ASSERT_NE(ListView_EditLabel(lv, 2), nullptr);
  Key(VK_ESCAPE);
  EXPECT_TRUE(P().endLabelNull);
  EXPECT_EQ(Text(lv, 2), "Rad 2");
  EXPECT_EQ(ListView_GetEditControl(lv), nullptr);
}

TEST_F(ListViewTest, OwnerDrawnReportAsksTheParent) {
  // Has to be set before MakeReport, because the control asks for the row height when it is made.
  P().measuredHeight = 22;
  HWND lv = MakeReport(LVS_OWNERDRAWFIXED);
  const RECT b0 = ItemRect(lv, 0), b1 = ItemRect(lv, 1);
  EXPECT_EQ(b1.top - b0.top, 22);
  ListView_SetItemState(lv, 1, SF, SF);
  // Drops rows drawn earlier. UpdateWindow paints before it returns, so drawn then holds one pass
  // over the five rows from the top.
  P().drawn.clear();
  InvalidateRect(lv, nullptr, TRUE);
  UpdateWindow(lv);
  EXPECT_EQ(P().drawn, (std::vector<UINT>{0, 1, 2, 3, 4}));
  SavePng(parent_, "report-ownerdraw.png");
}

TEST_F(ListViewTest, CustomDrawStagesAndColours) {
  HWND lv = MakeReport();
  // This answer to CDDS_PREPAINT asks for a notice before each row; with CDRF_DODEFAULT only the
  // first stage would come. Five rows make one CDDS_PREPAINT and five CDDS_ITEMPREPAINT.
  P().customDraw = CDRF_NOTIFYITEMDRAW;
  P().stages.clear();
  InvalidateRect(lv, nullptr, TRUE);
  UpdateWindow(lv);
  const std::vector<DWORD> expected = {CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT,
                                       CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT};
  EXPECT_EQ(P().stages, expected);
  // Row 1 was given red text (drawn smoothed: reddish pixels).
  tvtest::MemoryCanvas canvas(400, 240);
  // Paints the client area into the canvas, where its pixels can be read. It runs the custom draw
  // stages once more, so P().stages has to be compared before this call.
  SendMessage(lv, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
  const RECT label = ItemRect(lv, 1, LVIR_LABEL);
  bool red = false;
  for (int y = label.top; y < label.bottom; ++y)
    for (int x = label.left; x < label.left + 40; ++x) {
        const COLORREF c = GetPixel(canvas.dc(), x, y);
        red |= GetRValue(c) > 150 && GetGValue(c) < 80 && GetBValue(c) < 80;
      }
  EXPECT_TRUE(red);
}

TEST_F(ListViewTest, StateAndOverlayImagesAreDrawn) {
  HWND lv = MakeReport();
  HIMAGELIST small = SmallImages();
  // A second list and not the first again: the view destroys both its small and its state list,
  // and one list given twice would be destroyed twice.
  HIMAGELIST state = SmallImages();
  ImageList_SetOverlayImage(small, 2, 1);
  ListView_SetImageList(lv, small, LVSIL_SMALL);
  ListView_SetImageList(lv, state, LVSIL_STATE);
  // Row 0: image 0 (red square) with overlay 1 (blue cross), state image 2
  // (the green bar).
  ListView_SetItemState(lv, 0, INDEXTOSTATEIMAGEMASK(2) | INDEXTOOVERLAYMASK(1), LVIS_STATEIMAGEMASK | LVIS_OVERLAYMASK);
  tvtest::MemoryCanvas canvas(400, 240);
  SendMessage(lv, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
  const RECT stateRect = ItemRect(lv, 0, LVIR_BOUNDS), icon = ItemRect(lv, 0, LVIR_ICON);
  // The image is centred in the height of the row, so this is the line where its 16 pixels start.
  const int top = icon.top + (icon.bottom - icon.top - 16) / 2;
  // State images count from 1, so state 2 draws image 1 of the list, the green bar.
  EXPECT_EQ(GetPixel(canvas.dc(), stateRect.left + 3, top + 3), RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), icon.left + 5, top + 5), RGB(255, 0, 0));
  // The cross covers the square here, while at (5, 5) it is masked and lets the red through.
  EXPECT_EQ(GetPixel(canvas.dc(), icon.left + 8, top + 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(canvas.dc(), icon.left + 1, top + 1), GetSysColor(COLOR_WINDOW));
  SavePng(parent_, "report-state-overlay.png");
}

TEST_F(ListViewTest, CheckBoxesToggleOnTheStateImage) {
  HWND lv = MakeReport(0, LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  EXPECT_FALSE(ListView_GetCheckState(lv, 1));
  const RECT b = ItemRect(lv, 1);
  // Six pixels in from the left lies the check box, which is drawn as the row's state image.
  Click(lv, b.left + 6, b.top + 4);
  EXPECT_TRUE(ListView_GetCheckState(lv, 1));
  // A click on the check box leaves the selection; Space checks the focused row.
  EXPECT_EQ(ListView_GetSelectedCount(lv), 0u);
  // x = 100 is clear of the check box. With full-row select the click selects and focuses row 1,
  // so Space then takes its check mark away.
  Click(lv, 100, b.top + 4);
  Key(VK_SPACE);
  EXPECT_FALSE(ListView_GetCheckState(lv, 1));
  ListView_SetCheckState(lv, 3, TRUE);
  SavePng(parent_, "report-checkboxes.png");
}

TEST_F(ListViewTest, EnsureVisibleScrollsTheReport) {
  HWND lv = MakeReport();
  for (int i = 5; i < 40; ++i) {
    std::string text = "Rad " + std::to_string(i);
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = text.data();
    ListView_InsertItem(lv, &item);
  }
  EXPECT_EQ(ListView_GetTopIndex(lv), 0);
  ASSERT_TRUE(ListView_EnsureVisible(lv, 35, FALSE));
  const int top = ListView_GetTopIndex(lv);
  EXPECT_GT(top, 0);
  // The row comes in at the bottom, as the last one fully shown. If ten rows fit a page, the top
  // row is 35 - 10 + 1 = 26.
  EXPECT_EQ(top + ListView_GetCountPerPage(lv) - 1, 35);
  LVHITTESTINFO info{};
  const RECT r = ItemRect(lv, 35, LVIR_LABEL);
  info.pt = POINT{r.left + 3, r.top + 2};
  // The rectangle and the hit test must both count from the scrolled position for this point to
  // give row 35.
  EXPECT_EQ(ListView_HitTest(lv, &info), 35);
  SavePng(parent_, "report-scrolled.png");
  // A report scrolls by pixels here, and -1000 is more than it had moved, so it stops at the top.
  ListView_Scroll(lv, 0, -1000);
  EXPECT_EQ(ListView_GetTopIndex(lv), 0);
}

TEST_F(ListViewTest, TheFourViews) {
  // LVS_SHOWSELALWAYS keeps the selection painted while the list view lacks the focus, which this
  // test does not give it.
  HWND lv = MakeReport(LVS_SHOWSELALWAYS);
  HIMAGELIST large = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 3, 1);
  HBITMAP strip = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(4000));
  // Stretches the 48 x 16 strip to twice its size, so it cuts into three images of 32 x 32. The
  // copy is a bitmap of its own and is deleted besides the strip.
  HBITMAP big = static_cast<HBITMAP>(CopyImage(strip, IMAGE_BITMAP, 96, 32, 0));
  ImageList_AddMasked(large, big, RGB(255, 255, 255));
  DeleteObject(big);
  DeleteObject(strip);
  ListView_SetImageList(lv, large, LVSIL_NORMAL);
  ListView_SetImageList(lv, SmallImages(), LVSIL_SMALL);
  ListView_SetItemState(lv, 1, SF, SF);
  const struct {
    DWORD view;
    const char* png;
  } views[] = {{LVS_ICON, "view-icon.png"}, {LVS_SMALLICON, "view-smallicon.png"}, {LVS_LIST, "view-list.png"},
               {LVS_REPORT, "view-report.png"}};
  for (const auto& v : views) {
    // Replacing only the type bits switches the same window to another view, so its items, images
    // and selection carry over.
    SetWindowLong(lv, GWL_STYLE, (GetWindowLong(lv, GWL_STYLE) & ~LVS_TYPEMASK) | v.view);
    InvalidateRect(lv, nullptr, TRUE);
    Pump();
    SavePng(parent_, v.png);
    // In every view the selected item is found where it is drawn.
    const RECT label = ItemRect(lv, 1, LVIR_LABEL);
    LVHITTESTINFO info{};
    info.pt = POINT{label.left + 2, label.top + 2};
    EXPECT_EQ(ListView_HitTest(lv, &info), 1) << v.png;
    // The header window exists in the other views as well but is hidden; only the report shows it.
    EXPECT_EQ(IsWindowVisible(ListView_GetHeader(lv)) != 0, v.view == LVS_REPORT) << v.png;
  }
}

}  // namespace
