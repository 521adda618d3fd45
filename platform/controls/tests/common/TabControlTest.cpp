// The tab control: items, the selection by mouse and keys with the parent
// able to refuse a change, rows, sizes and the display area.
#include "CommonTestSupport.h"

#include <string>

using namespace cctest;

namespace {

class TabControlTest : public ControlTest {
 protected:
  HWND tab = nullptr;

  // Creates the control and adds the tabs in order, checking that each insertion answers with its
  // own index. A failed ASSERT here leaves only this helper, not the test that called it.
  void MakeTabs(DWORD style, std::initializer_list<const char*> texts, int cx = 300, int cy = 150) {
    tab = CreateChild(WC_TABCONTROL, style, 10, 10, cx, cy);
    ASSERT_NE(tab, nullptr);
    int i = 0;
    for (const char* text : texts) {
      TCITEM item{};
      item.mask = TCIF_TEXT | TCIF_PARAM;
      item.pszText = const_cast<char*>(text);
      // The value marks the tab itself, 100 for the first and 101 for the second, so a test can
      // still recognise it after its index has changed.
      item.lParam = 100 + i;
      EXPECT_EQ(TabCtrl_InsertItem(tab, i, &item), i);
      ++i;
    }
    UpdateWindow(tab);
  }

  std::string Text(int index) {
    char buffer[32] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof(buffer);
    return TabCtrl_GetItem(tab, index, &item) ? buffer : "<none>";
  }

  // Clicks the middle of the tab. The rectangle is in client coordinates of the control, the same
  // ones Click is given.
  void ClickTab(int index) {
    RECT rc;
    ASSERT_TRUE(TabCtrl_GetItemRect(tab, index, &rc));
    Click(tab, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
};

TEST_F(TabControlTest, ItemsInsertGetSetAndDelete) {
  MakeTabs(0, {"One", "Two", "Three"});
  EXPECT_EQ(TabCtrl_GetItemCount(tab), 3);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 0) << "the first tab is selected when it comes";
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>("Zero");
  // Inserting in front moves the others up by one, so the selected "One" goes from index 0 to 1.
  EXPECT_EQ(TabCtrl_InsertItem(tab, 0, &item), 0);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 1) << "the selection stays on its tab";
  item.mask = TCIF_PARAM;
  // Index 2 now holds "Two", which was inserted second and so carries 100 + 1.
  ASSERT_TRUE(TabCtrl_GetItem(tab, 2, &item));
  EXPECT_EQ(item.lParam, 101);
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>("Deux");
  EXPECT_TRUE(TabCtrl_SetItem(tab, 2, &item));
  EXPECT_EQ(Text(2), "Deux");
  // Removing "Zero" moves the selection back with its tab to index 0, which is the earlier
  // selection SetCurSel reports further down.
  EXPECT_TRUE(TabCtrl_DeleteItem(tab, 0));
  EXPECT_EQ(Text(0), "One");
  EXPECT_FALSE(TabCtrl_DeleteItem(tab, 9));
  EXPECT_FALSE(TabCtrl_GetItem(tab, 9, &item));
  EXPECT_EQ(TabCtrl_SetCurSel(tab, 2), 0);
  // An index past the end answers -1 and leaves tab 2 selected.
  EXPECT_EQ(TabCtrl_SetCurSel(tab, 7), -1);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 2);
  EXPECT_TRUE(TabCtrl_DeleteAllItems(tab));
  EXPECT_EQ(TabCtrl_GetItemCount(tab), 0);
}

TEST_F(TabControlTest, ClickChangesTheTabUnlessTheParentRefuses) {
  MakeTabs(0, {"General", "Layout", "Print"});
  TheParent().notes.clear();
  ClickTab(1);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 1);
  EXPECT_EQ(Count(TheParent(), TCN_SELCHANGING), 1);
  EXPECT_EQ(Count(TheParent(), TCN_SELCHANGE), 1);
  // A non-zero reply to TCN_SELCHANGING forbids the change. The control then sends no
  // TCN_SELCHANGE, so that count stays at the 1 of the first click.
  TheParent().answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TCN_SELCHANGING; };
  ClickTab(2);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 1) << "a refused change keeps the tab";
  EXPECT_EQ(Count(TheParent(), TCN_SELCHANGE), 1);
  SavePng(TheParent().hwnd, "tabcontrol-tabs");
}

TEST_F(TabControlTest, ArrowsAndCtrlTabMoveTheSelection) {
  MakeTabs(0, {"A", "B", "C"});
  SetFocus(tab);
  Key(VK_RIGHT);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 1);
  Key(VK_LEFT);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 0);
  // The arrow keys stop at the first tab, unlike Ctrl+Tab, and a key that moves nothing sends no
  // notification.
  Key(VK_LEFT);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 0);
  KeyWith(VK_CONTROL, VK_TAB);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 1);
  // Ctrl is pressed separately and held round the Shift+Tab, which gives Ctrl+Shift+Tab and moves
  // backwards from 1 to 0.
  tv::headless::PressKey(VK_CONTROL);
  KeyWith(VK_SHIFT, VK_TAB);
  tv::headless::ReleaseKey(VK_CONTROL);
  Pump();
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 0);
  // Three steps over three tabs, 0 to 1 to 2 and back to 0.
  KeyWith(VK_CONTROL, VK_TAB);
  KeyWith(VK_CONTROL, VK_TAB);
  KeyWith(VK_CONTROL, VK_TAB);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 0) << "Ctrl+Tab wraps round";
  // Right, Left, Ctrl+Tab and Ctrl+Shift+Tab make four changes and the last three Ctrl+Tab make
  // seven. The second Left is not among them.
  EXPECT_EQ(Count(TheParent(), TCN_SELCHANGE), 7);
}

TEST_F(TabControlTest, AdjustRectGoesBothWays) {
  for (DWORD style : {DWORD{0}, DWORD{TCS_BUTTONS}, DWORD{TCS_MULTILINE}}) {
    MakeTabs(style, {"One", "Two"});
    RECT window{0, 0, 300, 150};
    RECT display = window;
    TabCtrl_AdjustRect(tab, FALSE, &display);
    RECT first;
    TabCtrl_GetItemRect(tab, 0, &first);
    EXPECT_GE(display.top, first.bottom) << "the display area lies below the tabs";
    EXPECT_LT(display.bottom - display.top, 150);
    // TRUE is the way back, from the display area to the window rectangle, and must undo the first
    // call exactly for each style.
    RECT back = display;
    TabCtrl_AdjustRect(tab, TRUE, &back);
    EXPECT_TRUE(EqualRect(&back, &window)) << "style " << style;
    // The member holds one handle and the next round overwrites it, so this control is removed
    // first.
    DestroyWindow(tab);
  }
}

TEST_F(TabControlTest, MultilineRowsKeepTheSelectedRowNextToTheDisplay) {
  // Six labels do not fit side by side in 200 pixels, so the control has to break them into rows.
  MakeTabs(TCS_MULTILINE, {"First page", "Second page", "Third page", "Fourth page", "Fifth page", "Sixth"}, 200, 160);
  EXPECT_GT(TabCtrl_GetRowCount(tab), 1);
  TabCtrl_SetCurSel(tab, 0);
  RECT rc0, rcLast;
  TabCtrl_GetItemRect(tab, 0, &rc0);
  TabCtrl_GetItemRect(tab, 5, &rcLast);
  // A greater top is lower on the screen, nearer the display area. Selecting tab 5 below must
  // therefore turn the comparison round.
  EXPECT_GT(rc0.top, rcLast.top) << "the selected tab's row is the bottom row";
  TabCtrl_SetCurSel(tab, 5);
  TabCtrl_GetItemRect(tab, 0, &rc0);
  TabCtrl_GetItemRect(tab, 5, &rcLast);
  EXPECT_LT(rc0.top, rcLast.top);
  UpdateWindow(tab);
  SavePng(TheParent().hwnd, "tabcontrol-multiline");
}

TEST_F(TabControlTest, FixedWidthItemSizeAndHitTest) {
  MakeTabs(TCS_FIXEDWIDTH, {"a", "much longer"});
  // With TCS_FIXEDWIDTH the size applies to every tab whatever its text, so the one-letter tab and
  // the long one must both be 80 wide.
  const DWORD old = TabCtrl_SetItemSize(tab, 80, 24);
  (void)old;
  RECT a, b;
  TabCtrl_GetItemRect(tab, 0, &a);
  TabCtrl_GetItemRect(tab, 1, &b);
  EXPECT_EQ(a.right - a.left, 80);
  EXPECT_EQ(b.right - b.left, 80);
  EXPECT_EQ(a.bottom - a.top, 24);
  // Five pixels inside the second tab counts as its label.
  TCHITTESTINFO hit{{b.left + 5, b.top + 5}, 0};
  EXPECT_EQ(TabCtrl_HitTest(tab, &hit), 1);
  EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_ONITEMLABEL));
  // The two tabs take up about 160 pixels in a row 24 high, so this point is well clear of both.
  hit.pt = POINT{290, 140};
  EXPECT_EQ(TabCtrl_HitTest(tab, &hit), -1);
  EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_NOWHERE));
  TabCtrl_SetPadding(tab, 12, 3);
}

TEST_F(TabControlTest, ButtonsWithImagesLookPushed) {
  MakeTabs(TCS_BUTTONS, {"Left", "Right"});
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 1, 0);
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, bitmap);
  RECT all{0, 0, 16, 16};
  HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
  FillRect(mem, &all, green);
  // The bitmap is taken out of the memory DC before ImageList_Add, because a bitmap can be
  // selected into only one DC at a time and the image list needs to read it.
  SelectObject(mem, old);
  ImageList_Add(images, bitmap, nullptr);
  EXPECT_EQ(TabCtrl_SetImageList(tab, images), nullptr);
  TCITEM item{};
  // Only the image is named in the mask, so the tab keeps its text.
  item.mask = TCIF_IMAGE;
  item.iImage = 0;
  TabCtrl_SetItem(tab, 1, &item);
  UpdateWindow(tab);
  SavePng(TheParent().hwnd, "tabcontrol-buttons");
  RECT rc;
  TabCtrl_GetItemRect(tab, 1, &rc);
  HDC dc = GetDC(tab);
  bool sawGreen = false;
  // Looks along the middle line of the tab for the exact green of the image, so the test does not
  // depend on where in the tab the image is placed.
  for (int x = rc.left; x < rc.right && !sawGreen; ++x) sawGreen = GetPixel(dc, x, (rc.top + rc.bottom) / 2) == RGB(0, 160, 0);
  ReleaseDC(tab, dc);
  EXPECT_TRUE(sawGreen);
  // The list is detached before it is destroyed, since the control lives on until TearDown and
  // would otherwise keep a dead handle.
  TabCtrl_SetImageList(tab, nullptr);
  ImageList_Destroy(images);
  DeleteObject(green);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

}  // namespace
