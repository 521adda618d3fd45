// Painting a long list view costs what is in view: the parent is asked for
// the texts of the rows (or list columns) shown, never for every item.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

int& TextRequests() {
  static int requests = 0;
  return requests;
}

LRESULT CALLBACK CostParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == LVN_GETDISPINFO) {
    auto* di = reinterpret_cast<NMLVDISPINFO*>(l);
    if (di->item.mask & LVIF_TEXT) {
      ++TextRequests();
      lstrcpyn(di->item.pszText, ("Kurs " + std::to_string(di->item.iItem)).c_str(), di->item.cchTextMax);
    }
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

struct ViewCase {
  DWORD view;
  const char* name;
};

class ListViewPaintCostTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ListViewPaintCostTest, PaintAsksTextsOnlyOfTheItemsInView) {
  WNDCLASS wc{};
  wc.lpfnWndProc = CostParentProc;
  wc.lpszClassName = "LvCostParent";
  RegisterClass(&wc);
  HWND parent = CreateWindowEx(0, "LvCostParent", "Kurser", WS_POPUP | WS_VISIBLE, 10, 10, 320, 200, nullptr,
                               nullptr, nullptr, nullptr);
  HWND lv = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | GetParam().view, 0, 0, 300, 180, parent,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(lv, nullptr);
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 120;
  column.pszText = const_cast<LPSTR>("Kurs");
  ListView_InsertColumn(lv, 0, &column);
  // Fixed list columns keep the list view from measuring every label to
  // size them; that measuring is not what this test is about.
  if (GetParam().view == LVS_LIST) ListView_SetColumnWidth(lv, 0, 100);
  constexpr int kItems = 3000;
  for (int i = 0; i < kItems; ++i) {
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = LPSTR_TEXTCALLBACK;
    ASSERT_EQ(ListView_InsertItem(lv, &item), i);
  }
  TextRequests() = 0;
  InvalidateRect(lv, nullptr, TRUE);
  UpdateWindow(lv);
  const int perPaint = TextRequests();
  EXPECT_GT(perPaint, 0);
  EXPECT_LT(perPaint, 200) << "texts asked for one paint of " << kItems << " items";
  DestroyWindow(parent);
}

INSTANTIATE_TEST_SUITE_P(Views, ListViewPaintCostTest,
                         ::testing::Values(ViewCase{LVS_REPORT, "Report"}, ViewCase{LVS_LIST, "List"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
