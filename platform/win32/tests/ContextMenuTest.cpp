// WM_CONTEXTMENU as a person asks for it: the right button's release in
// the client or the non-client area (screen coordinates), Shift+F10 and
// the menu key (-1, -1), sent to the window under the mouse or with the
// focus and passed on to the parents by the default procedure.
#include <gtest/gtest.h>
#include <windows.h>

#include "display/Headless.h"

#include <vector>

namespace context_menu_test {

namespace {

struct Asked {
  HWND at;      // the window whose procedure got it
  HWND source;  // wParam: the window it was asked in
  POINT pt;
};

std::vector<Asked>& Seen() {
  static std::vector<Asked> seen;
  return seen;
}

HWND& Answering() {
  static HWND h = nullptr;
  return h;
}

LRESULT CALLBACK ContextProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CONTEXTMENU) {
    Seen().push_back({h, reinterpret_cast<HWND>(w), POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}});
    if (h == Answering()) return 0;  // handled: the parents hear nothing
  }
  return DefWindowProc(h, m, w, l);
}

void Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

class ContextMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = ContextProc;
    wc.lpszClassName = "ContextTest";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc);
    Seen().clear();
    Answering() = nullptr;
    top_ = CreateWindowEx(0, "ContextTest", "Skap", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                          nullptr, nullptr, nullptr);
    child_ = CreateWindowEx(0, "ContextTest", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 200, 120, top_, nullptr,
                            nullptr, nullptr);
    UpdateWindow(top_);
  }
  void TearDown() override { tv::ResetWindowManager(); }
  HWND top_ = nullptr, child_ = nullptr;
};

TEST_F(ContextMenuTest, RightButtonReleaseAsksWithTheScreenPointAndParentsHearIt) {
  POINT in{50, 40};
  ClientToScreen(child_, &in);
  tv::headless::ClickMouse(in.x, in.y, VK_RBUTTON);
  Pump();
  ASSERT_EQ(Seen().size(), 2u);
  EXPECT_EQ(Seen()[0].at, child_);
  EXPECT_EQ(Seen()[1].at, top_);
  for (const Asked& a : Seen()) {
    EXPECT_EQ(a.source, child_);
    EXPECT_EQ(a.pt.x, in.x);
    EXPECT_EQ(a.pt.y, in.y);
  }
  // A window that answers keeps it from its parent.
  Seen().clear();
  Answering() = child_;
  tv::headless::ClickMouse(in.x, in.y, VK_RBUTTON);
  Pump();
  ASSERT_EQ(Seen().size(), 1u);
  EXPECT_EQ(Seen()[0].at, child_);
}

TEST_F(ContextMenuTest, RightButtonOnTheFrameAsksTheWindowItself) {
  RECT r{};
  GetWindowRect(top_, &r);
  const POINT caption{r.left + 100, r.top + 12};
  ASSERT_EQ(SendMessage(top_, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
  tv::headless::ClickMouse(caption.x, caption.y, VK_RBUTTON);
  Pump();
  ASSERT_EQ(Seen().size(), 1u);
  EXPECT_EQ(Seen()[0].at, top_);
  EXPECT_EQ(Seen()[0].source, top_);
  EXPECT_EQ(Seen()[0].pt.x, caption.x);
  EXPECT_EQ(Seen()[0].pt.y, caption.y);
}

TEST_F(ContextMenuTest, KeyboardAsksTheFocusWithoutAPoint) {
  struct Case {
    const char* what;
    std::vector<UINT> down;
  };
  const Case cases[] = {{"Shift+F10", {VK_SHIFT, VK_F10}}, {"menu key", {VK_APPS}}};
  for (const Case& c : cases) {
    SetFocus(child_);
    Seen().clear();
    for (UINT vk : c.down) tv::headless::PressKey(vk);
    for (auto it = c.down.rbegin(); it != c.down.rend(); ++it) tv::headless::ReleaseKey(*it);
    Pump();
    ASSERT_EQ(Seen().size(), 2u) << c.what;
    EXPECT_EQ(Seen()[0].at, child_) << c.what;
    EXPECT_EQ(Seen()[0].source, child_) << c.what;
    EXPECT_EQ(Seen()[0].pt.x, -1) << c.what;
    EXPECT_EQ(Seen()[0].pt.y, -1) << c.what;
    EXPECT_EQ(Seen()[1].at, top_) << c.what;
  }
  // F10 alone asks nothing: it goes into the menu bar loop, which Esc ends.
  Seen().clear();
  tv::headless::PressKey(VK_F10);
  tv::headless::ReleaseKey(VK_F10);
  tv::headless::PressKey(VK_ESCAPE);
  tv::headless::ReleaseKey(VK_ESCAPE);
  Pump();
  EXPECT_TRUE(Seen().empty());
}

}  // namespace

}  // namespace context_menu_test
