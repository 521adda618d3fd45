// The extended list's context menu and its commands, the framework's tool
// tips, the hover tip and the entire-item window.
#include "ListWindow.h"

#include "select/EditEx.h"
#include "select/StaticEx.h"

#include <thread>
#include <atomic>
#include <string>
#include <vector>

namespace {

using namespace rowlextest;

// Works the list's context menu, tool tips, hover tip and entire-item window, and checks what they
// show and change. The fixture opens five rows in two columns under an owner window. RightClick
// queues the menu choice, notifies the owner as a list view would, and then pumps messages so that
// the chosen command has run before the test looks. Results are read from the record of shown
// menus, from what the owner noted, or from the list. MenuTexts turns a menu into plain strings,
// with "-" for an item that has no id, text or sub-items.
std::vector<std::string> MenuTexts(const std::vector<tv::ShownMenuItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.id == 0 && i.text.empty() && i.subItems.empty() ? "-" : i.text);
  return out;
}

class Menu : public ::testing::Test {
 protected:
  // Row i holds "rad i" and i times 10, so row 3 reads "rad 3" and "30". The shown menus and the
  // tool tip's cell are kept outside the list object, so both are reset, or one test would see
  // what another left behind.
  void SetUp() override {
    owner.Open(list, LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS, 300, 160);
    for (int c = 0; c < 2; ++c) list.InsertColumn(c, ("K" + std::to_string(c)).c_str(), LVCFMT_LEFT, 100);
    for (int i = 0; i < 5; ++i) {
      list.InsertItem(i, ("rad " + std::to_string(i)).c_str());
      list.SetItemText(i, 1, std::to_string(i * 10).c_str());
    }
    tv::ResetPopupMenus();
    CRowlex::ResetTooltipCell();
  }
  void TearDown() override {
    if (owner.m_hWnd) owner.DestroyWindow();
  }
  // A right click on a row, as the list view reports it to its parent.
  void RightClick(UINT choice = 0) {
    // Queued first, because SendMessage does not return until the notification has been handled.
    tv::QueuePopupMenuChoice(choice);
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = list.m_hWnd;
    click.hdr.idFrom = kListId;
    click.hdr.code = NM_RCLICK;
    // Sent to the owner, since a list view reports to its parent; the header's window handle and
    // id say which list it concerns.
    owner.SendMessage(WM_NOTIFY, kListId, (LPARAM)&click);
    Pump();  // the chosen command arrives as a message
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back((LPCSTR)list.GetItemText(i, 0));
    return out;
  }
  COwner owner;
  CRowlex list;
};

// One flag gives a menu of one entry, without separators. With no row selected the entry is still
// shown, but greyed.
TEST_F(Menu, CopyAloneIsGreyedWithoutSelection) {
  list.SetFlags(ROWLEX_MENU_COPY);
  RightClick();
  const auto menus = tv::TrackedPopupMenus();
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_EQ(menus[0].items.size(), 1u);
  EXPECT_EQ(menus[0].items[0].text, "Kopier");
  EXPECT_TRUE(menus[0].items[0].state & MF_GRAYED);
}

TEST_F(Menu, NoFlagsAndNothingAddedShowsNoMenu) {
  list.SetFlags(0);
  RightClick();
  EXPECT_TRUE(tv::TrackedPopupMenus().empty());
  // The owner is sent both menu messages, in this order, even though no menu appears.
  EXPECT_EQ(owner.menuMessages, (std::vector<LPARAM>{26253, 0}));
}

TEST_F(Menu, TheDefaultMenuAndAnEntryOfTheParent) {
  owner.addEntry = true;
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  RightClick(kParentEntry);
  const auto menus = tv::TrackedPopupMenus();
  ASSERT_EQ(menus.size(), 1u);
  const auto& items = menus[0].items;
  // The owner's own entry comes last, after the list's commands.
  EXPECT_EQ(MenuTexts(items), (std::vector<std::string>{"Vis", "-", "Cut", "Kopier", "Paste", "Select All", "Egen"}));
  ASSERT_TRUE(items[0].state & MF_POPUP);
  EXPECT_EQ(MenuTexts(items[0].subItems),
            (std::vector<std::string>{"Large Icons", "Small Icons", "List", "Detaljer"}));
  // Item 3 is "Kopier". Row 1 is selected here, so it is enabled, unlike in the test without a
  // selection.
  EXPECT_FALSE(items[3].state & MF_GRAYED);
  EXPECT_EQ(owner.commands, (std::vector<UINT>{kParentEntry})) << "another command goes to the parent";
}

TEST_F(Menu, DetailsOnAReportChangesNothingAndListSwitches) {
  const DWORD before = list.GetStyle();
  RightClick(ID_ROWLEX_REPORT);
  // The whole style is compared, so switching to the view already in use may not disturb any other
  // style bit either.
  EXPECT_EQ(list.GetStyle(), before);
  RightClick(ID_ROWLEX_LIST);
  // The mask picks out the bits for the view type; the other style bits are not part of this
  // check.
  EXPECT_EQ(list.GetStyle() & LVS_TYPEMASK, (DWORD)LVS_LIST);
}

TEST_F(Menu, CutPutsTheRowsOnTheClipboardAndThenDeletesThem) {
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Two rows with a gap between them test the order of deletion: once row 1 is gone, "rad 3" sits
  // at index 2, and deleting by the old index 3 would take "rad 4" instead.
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  RightClick(ID_ROWLEX_CUT);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"rad 0", "rad 2", "rad 4"}));
  ASSERT_TRUE(::OpenClipboard(nullptr));
  const std::string text = static_cast<const char*>(::GlobalLock(::GetClipboardData(CF_TEXT)));
  ::CloseClipboard();
  // A tab separates the cells, and each row ends in CR LF, the last one included.
  EXPECT_EQ(text, "rad 1\t10\r\nrad 3\t30\r\n");
}

TEST_F(Menu, CutKeepsTheRowsWhenTheClipboardFails) {
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  // Another thread holds the clipboard open while the list cuts.
  std::atomic<int> stage{0};
  // The stages run from 0 to 1, when the thread has made its call to open the clipboard, and to 2,
  // when it may close it. The test waits for 1 before it cuts; otherwise the cut could reach the
  // clipboard first.
  std::thread holder([&] {
    ::OpenClipboard(nullptr);
    stage = 1;
    while (stage != 2) std::this_thread::yield();
    ::CloseClipboard();
  });
  while (stage != 1) std::this_thread::yield();
  RightClick(ID_ROWLEX_CUT);
  // Must come before the join, because the thread spins until it sees this value.
  stage = 2;
  holder.join();
  EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(Menu, SelectAllAndPaste) {
  RightClick(ID_ROWLEX_SELECTALL);
  EXPECT_EQ(list.GetSelectedCount(), 5u);
  RightClick(ID_ROWLEX_COPY);
  // Index -1 addresses all rows, so this clears the selection left by Select All before row 4
  // alone gets selection and focus.
  list.SetItemState(-1, 0, LVIS_SELECTED);
  list.SetItemState(4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  RightClick(ID_ROWLEX_PASTE);
  // Five rows were copied and five added. They start at index 5, below the focused row 4, and the
  // last copied line ends up first.
  EXPECT_EQ(list.GetItemCount(), 10);
  EXPECT_EQ(std::string(list.GetItemText(5, 0)), "rad 4") << "pasted in reverse below the focused row";
}

TEST_F(Menu, AToolTipShowsAtMost79Characters) {
  const std::string hundred(100, 'x');
  list.SetItemText(2, 1, hundred.c_str());
  CRect cell;
  list.GetSubItemRect(2, 1, cell);
  const CPoint point = cell.CenterPoint();
  TOOLINFO info{};
  const INT_PTR id = list.OnToolHitTest(point, &info);
  // The id packs the point, with y in the high word and x in the low one: x 150 and y 40 give 40 *
  // 65536 + 150 = 2621590. The text request below carries this id, from which the cell can be
  // found again.
  EXPECT_EQ(id, (INT_PTR)(((DWORD)point.y << 16) | point.x));
  // The text is not supplied here but asked for through the notification sent below.
  EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACK);
  // The tip is tied to a square of two pixels around the point, not to the whole cell.
  EXPECT_EQ(CRect(info.rect), CRect(point.x - 1, point.y - 1, point.x + 1, point.y + 1));
  NMTTDISPINFOA request{};
  request.hdr.code = TTN_NEEDTEXTA;
  request.hdr.idFrom = (UINT_PTR)id;
  CWnd tips;  // stands for the framework's tool-tip control
  tips.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
  request.hdr.hwndFrom = tips.m_hWnd;
  list.SendMessage(WM_NOTIFY, 0, (LPARAM)&request);
  ASSERT_NE(request.lpszText, nullptr);
  // 79 characters and the terminating null fill the 80 places of the text buffer in NMTTDISPINFO.
  EXPECT_EQ(std::string(request.lpszText), hundred.substr(0, 79));
  tips.DestroyWindow();
  // Two columns of 100 pixels end at 200, so 290 is inside the 300-pixel window but on no cell.
  EXPECT_EQ(list.OnToolHitTest(CPoint(290, point.y), &info), -1) << "beyond the columns";
  list.SetItemText(2, 0, "");
  CRect first;
  list.GetSubItemRect(2, 0, first);
  EXPECT_EQ(list.OnToolHitTest(first.CenterPoint(), &info), -1) << "an empty cell";
}

TEST_F(Menu, TheHoverTipChangesOnlyForAnotherCell) {
  list.EnableDisplayTooltip(TRUE, 0x1);
  list.SetItemBackColor(1, 1, RGB(0, 128, 0));
  EXPECT_TRUE(list.DisplayTooltip(1, 1));
  CStaticEx* tip = list.GetTipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetBackColor(), RGB(0, 128, 0));
  EXPECT_EQ(tip->GetForeColor(), RGB(0, 0, 0));
  CString text;
  tip->GetWindowText(text);
  EXPECT_STREQ(text, "10");
  // A marker: if the tip were filled again for the same cell, this text would be replaced by "10".
  tip->SetWindowText("endret");
  EXPECT_TRUE(list.DisplayTooltip(1, 1));
  tip->GetWindowText(text);
  EXPECT_STREQ(text, "endret") << "the same cell: nothing changes";
  list.HideTooltip();
  EXPECT_FALSE(tip->IsWindowVisible());
  // Hiding the tip does not forget its cell. The call still reports TRUE, but the window stays
  // hidden until another cell is asked for.
  EXPECT_TRUE(list.DisplayTooltip(1, 1));
  EXPECT_FALSE(tip->IsWindowVisible()) << "hidden, it does not come back for the same cell";
  EXPECT_TRUE(list.DisplayTooltip(2, 1));
  EXPECT_TRUE(tip->IsWindowVisible());
  EXPECT_FALSE(list.DisplayTooltip(-1, 1));
}

TEST_F(Menu, TheEntireItemWindowIsClippedWithAScrollBar) {
  std::string text;
  // Thirty words make 170 characters, far more than a cell of 100 pixels can show in the space
  // left below row 4.
  for (int i = 0; i < 30; ++i) text += "ord" + std::to_string(i) + " ";
  list.SetItemText(4, 1, text.c_str());
  list.SetItemBackColor(4, 1, RGB(255, 240, 200));
  ASSERT_TRUE(list.DisplayEntireItem(4, 1));
  CEditEx* window = list.GetEntireItemWindow();
  ASSERT_NE(window, nullptr);
  CRect place, client, cell;
  window->GetWindowRect(&place);
  // GetWindowRect gives screen coordinates, while the cell and the client area are in the list's
  // own, so the rectangle is converted before comparing.
  list.ScreenToClient(&place);
  list.GetClientRect(&client);
  list.GetSubItemRect(4, 1, cell);
  EXPECT_EQ(place.bottom, client.bottom);
  EXPECT_EQ(place.top, cell.top);
  EXPECT_TRUE(window->GetStyle() & WS_VSCROLL);
  EXPECT_EQ(window->m_crBackColor, RGB(255, 240, 200));
  SavePng(owner.m_hWnd, "rowlex-entire-item");
  // The pointer taken above is used again: the same window now serves another cell, and must lose
  // the scroll bar it had for the long text.
  ASSERT_TRUE(list.DisplayEntireItem(0, 1));
  EXPECT_FALSE(window->GetStyle() & WS_VSCROLL) << "a short text needs none";
  // Scrolling the list hides the window, which would otherwise stay over a cell that has moved
  // away.
  list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_FALSE(window->IsWindowVisible());
  EXPECT_FALSE(list.DisplayEntireItem(-1, 0));
}

}  // namespace
