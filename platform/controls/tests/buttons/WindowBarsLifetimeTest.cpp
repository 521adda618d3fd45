// The window scroll bars' state lives as long as its window: a program that
// opens and closes scrolled windows all day keeps no state for the dead ones.
#include "../support/ControlTests.h"

#include "ScrollBarCore.h"

namespace {

using namespace ctltest;

// Counts the stored scroll bar states before windows with bars are made, while they live and after
// they are destroyed. The count must return to where it started, both for a window destroyed
// directly and for a child that goes with its parent. The checks compare with a starting count, so
// state left by other windows does not disturb them.
class WindowBarsLifetimeTest : public ControlTest {};

TEST_F(WindowBarsLifetimeTest, DestroyedScrolledWindowsLeaveNoBarState) {
  const size_t before = tv::ctl::WindowBarsCount();
  for (int i = 0; i < 50; ++i) {
    HWND w = CreateWindowEx(0, "ControlTestParent", "Rulling", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 100, 100,
                            300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, i, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    SetScrollInfo(w, SB_HORZ, &si, TRUE);
    // One entry serves both bars of a window. Expecting exactly one more in every round also shows
    // that the previous window's entry is gone.
    ASSERT_EQ(tv::ctl::WindowBarsCount(), before + 1);
    ASSERT_TRUE(DestroyWindow(w));
  }
  EXPECT_EQ(tv::ctl::WindowBarsCount(), before);
}

TEST_F(WindowBarsLifetimeTest, ChildBarStateGoesWithItsDestroyedParent) {
  const size_t before = tv::ctl::WindowBarsCount();
  HWND top = CreateWindowEx(0, "ControlTestParent", "Rulling", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
  HWND child = CreateWindowEx(0, "ControlTestParent", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 100, top,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
  SetScrollInfo(child, SB_VERT, &si, TRUE);
  EXPECT_GT(tv::ctl::WindowBarsCount(), before);
  // Only the parent is destroyed by hand. The child goes with it, and its entry has to go as well.
  DestroyWindow(top);
  EXPECT_EQ(tv::ctl::WindowBarsCount(), before);
}

}  // namespace
