// The order of sibling windows as they are made: a new child goes below its
// siblings, so GW_CHILD and GW_HWNDNEXT give the children in the order they
// were made and the first child is the one on top where they overlap; a new
// top-level window goes above the others.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "display/Headless.h"

namespace sibling_order_test {

namespace {

class SiblingOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "SiblingOrderTest";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc);
  }
  void TearDown() override {
    for (HWND h : made_) DestroyWindow(h);
    tv::ResetWindowManager();
  }
  HWND Make(DWORD style, HWND parent, int x, int y, int width = 100, int height = 80) {
    HWND h = CreateWindowEx(0, "SiblingOrderTest", "", style | WS_VISIBLE, x, y, width, height, parent, nullptr,
                            nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    if (!parent) made_.push_back(h);
    return h;
  }
  static std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> out;
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) out.push_back(w);
    return out;
  }
  std::vector<HWND> made_;
};

TEST_F(SiblingOrderTest, ChildrenComeInTheOrderTheyWereMade) {
  HWND parent = Make(WS_POPUP, nullptr, 50, 50, 400, 300);
  HWND first = Make(WS_CHILD, parent, 0, 0);
  HWND second = Make(WS_CHILD, parent, 40, 30);
  HWND third = Make(WS_CHILD, parent, 80, 60);
  EXPECT_EQ(Children(parent), (std::vector<HWND>{first, second, third}));
  EXPECT_EQ(GetWindow(first, GW_HWNDFIRST), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDLAST), third);
  EXPECT_EQ(GetWindow(third, GW_HWNDPREV), second);
  EXPECT_EQ(GetTopWindow(parent), first);
  // Where they overlap the first made is on top.
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{50, 40}), first);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{110, 90}), second);
  // A child of a child is ordered the same way.
  HWND inner1 = Make(WS_CHILD, second, 0, 0);
  HWND inner2 = Make(WS_CHILD, second, 5, 5);
  EXPECT_EQ(Children(second), (std::vector<HWND>{inner1, inner2}));
  // Moved on top on request, it leads the list.
  SetWindowPos(third, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(Children(parent), (std::vector<HWND>{third, first, second}));
}

TEST_F(SiblingOrderTest, ANewTopLevelWindowGoesOnTop) {
  HWND older = Make(WS_POPUP, nullptr, 10, 10);
  HWND newer = Make(WS_POPUP, nullptr, 20, 20);
  std::vector<HWND> order;
  for (HWND w = GetWindow(older, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == older || w == newer) order.push_back(w);
  EXPECT_EQ(order, (std::vector<HWND>{newer, older}));
}

}  // namespace

}  // namespace sibling_order_test
