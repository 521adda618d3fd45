// The header control on its own: items in display order, hit tests on
// items and dividers, layout, and a refused change.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

namespace {

// Puts a header control in a bare owner window and checks what its messages report. MakeHeader
// inserts three items 50, 0 and 70 wide, and the coordinates the tests expect follow from those
// widths. gRefuse is shared with the window procedure: while it is true, OwnerProc answers
// HDN_ITEMCHANGING with a nonzero value and so vetoes the change. SetUp clears it, so one test's
// veto does not reach the next.
bool gRefuse = false;

LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == HDN_ITEMCHANGING) return gRefuse;
  return DefWindowProc(h, m, w, l);
}

HWND MakeHeader(HWND owner) {
  HWND header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | WS_VISIBLE | HDS_BUTTONS, 0, 0, 300, 20, owner, nullptr,
                               nullptr, nullptr);
  const int widths[] = {50, 0, 70};
  for (int i = 0; i < 3; ++i) {
    HDITEM item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = widths[i];
    item.pszText = const_cast<LPSTR>("Kolonne");
    item.fmt = HDF_STRING;
    EXPECT_EQ(Header_InsertItem(header, i, &item), i);
  }
  return header;
}

class HeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gRefuse = false;
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "HeaderTestOwner";
    RegisterClass(&wc);
    owner_ = CreateWindowEx(0, "HeaderTestOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 100, nullptr, nullptr, nullptr,
                            nullptr);
  }
  void TearDown() override { DestroyWindow(owner_); }
  HWND owner_ = nullptr;
};

TEST_F(HeaderTest, HitTestsAsATable) {
  HWND header = MakeHeader(owner_);
  struct Case {
    int x, y;
    int item;
    UINT flags;
  };
  // Item 1 has no width: its divider lies on item 0's and wins, so that
  // the hidden column can be pulled open.
  const Case cases[] = {
      {10, 5, 0, HHT_ONHEADER},  {50, 5, 1, HHT_ONDIVOPEN}, {47, 5, 1, HHT_ONDIVOPEN}, {80, 5, 2, HHT_ONHEADER},
      {120, 5, 2, HHT_ONDIVIDER}, {200, 5, -1, HHT_NOWHERE}, {10, 40, -1, HHT_BELOW},   {-2, 5, -1, HHT_TOLEFT},
  };
  for (const Case& c : cases) {
    HDHITTESTINFO info{};
    info.pt = POINT{c.x, c.y};
    EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item) << c.x << "," << c.y;
    EXPECT_EQ(info.flags, c.flags) << c.x << "," << c.y;
  }
}

TEST_F(HeaderTest, OrderLayoutAndRefusedChanges) {
  HWND header = MakeHeader(owner_);
  // The array names items from left to right: item 2 takes 0 to 70, so item 0 starts at 70.
  int order[3] = {2, 0, 1};
  ASSERT_TRUE(Header_SetOrderArray(header, 3, order));
  RECT r{};
  Header_GetItemRect(header, 0, &r);
  EXPECT_EQ(r.left, 70);
  EXPECT_EQ(Header_OrderToIndex(header, 0), 2);
  // Item 0 appears twice and item 2 not at all, so this is no valid order.
  int bad[3] = {0, 0, 1};
  EXPECT_FALSE(Header_SetOrderArray(header, 3, bad));
  // The layout call puts the header's place in pos and moves the top of area down by its height.
  RECT area{0, 0, 300, 200};
  WINDOWPOS pos{};
  HDLAYOUT layout{&area, &pos};
  ASSERT_TRUE(Header_Layout(header, &layout));
  EXPECT_GT(pos.cy, 10);
  EXPECT_EQ(area.top, pos.cy);
  gRefuse = true;
  HDITEM item{};
  item.mask = HDI_WIDTH;
  item.cxy = 99;
  EXPECT_FALSE(Header_SetItem(header, 0, &item));
  // Cleared so that the 50 must come from the header, not from the refused 99.
  item.cxy = 0;
  Header_GetItem(header, 0, &item);
  EXPECT_EQ(item.cxy, 50);
  // gRefuse is still true, but it answers only HDN_ITEMCHANGING, so deleting goes through.
  EXPECT_TRUE(Header_DeleteItem(header, 1));
  EXPECT_FALSE(Header_DeleteItem(header, 5));
  EXPECT_EQ(Header_GetItemCount(header), 2);
}

}  // namespace
