// The caption's buttons as a person uses them: where they are by style,
// pushed while the left button is held over them, their command sent only
// by a release over them, and a double click on the caption maximising and
// restoring the window.
#include <gtest/gtest.h>
#include <windows.h>

#include "display/Headless.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <functional>
#include <string>
#include <vector>

namespace caption_button_test {

namespace {

std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

// Runs while a caption button is being pressed (posted on the press).
std::function<void(HWND)>& WhilePressed() {
  static std::function<void(HWND)> step;
  return step;
}

LRESULT CALLBACK CaptionProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SYSCOMMAND) Commands().push_back(w & 0xFFF0);
  if (m == WM_NCLBUTTONDOWN && WhilePressed()) PostMessage(h, WM_APP, 0, 0);
  if (m == WM_APP && WhilePressed()) WhilePressed()(h);
  return DefWindowProc(h, m, w, l);
}

void Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

std::string SavePng(HWND h, const std::string& name) {
  const std::string path = tvtest::Folder("caption") + "/" + name;
  EXPECT_TRUE(tv::headless::SaveWindowPng(h, path.c_str()));
  tvtest::KeepForReview(path);
  return path;
}

class CaptionButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = CaptionProc;
    wc.lpszClassName = "CaptionTest";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc);
    Commands().clear();
    WhilePressed() = nullptr;
  }
  void TearDown() override {
    WhilePressed() = nullptr;
    tv::ResetWindowManager();
  }
  static HWND Make(DWORD style, DWORD exStyle = 0) {
    HWND h = CreateWindowEx(exStyle, "CaptionTest", "Tavle", style | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    UpdateWindow(h);
    return h;
  }
  // The screen point of a button: counted from the window's right edge,
  // the first 16-pixel button (close) 1 pixel in, the pair 2 further.
  static POINT Button(HWND h, int index) {
    RECT r{};
    GetWindowRect(h, &r);
    const int frame = (GetWindowLongPtr(h, GWL_STYLE) & WS_THICKFRAME) ? 4 : 3;
    const int right = r.right - frame - 1 - 16 * index - (index > 0 ? 2 : 0);
    return POINT{right - 8, r.top + frame + 8};
  }
  static LRESULT Hit(HWND h, POINT p) { return SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)); }
};

TEST_F(CaptionButtonTest, HitTestFindsTheButtonsTheStyleGives) {
  struct Case {
    DWORD style, exStyle;
    LRESULT close, max, min;
  };
  const Case cases[] = {
      {WS_OVERLAPPEDWINDOW, 0, HTCLOSE, HTMAXBUTTON, HTMINBUTTON},
      {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, HTCLOSE, HTMAXBUTTON, HTMINBUTTON},
      {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, HTCLOSE, HTCAPTION, HTCAPTION},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW, HTCLOSE, HTCAPTION, HTCAPTION},
      {WS_OVERLAPPED | WS_CAPTION, 0, HTCAPTION, HTCAPTION, HTCAPTION},
  };
  for (const Case& c : cases) {
    HWND h = Make(c.style, c.exStyle);
    EXPECT_EQ(Hit(h, Button(h, 0)), c.close) << std::hex << c.style;
    EXPECT_EQ(Hit(h, Button(h, 1)), c.max) << std::hex << c.style;
    EXPECT_EQ(Hit(h, Button(h, 2)), c.min) << std::hex << c.style;
    DestroyWindow(h);
  }
}

TEST_F(CaptionButtonTest, ButtonIsPushedWhileHeldAndItsReleaseSendsTheCommand) {
  HWND h = Make(WS_OVERLAPPEDWINDOW);
  const POINT close = Button(h, 0);
  RECT wr{};
  GetWindowRect(h, &wr);
  // The button's top-left pixel: light when raised, dark when pushed in.
  const POINT corner{close.x - 8 - wr.left, close.y - 7 - wr.top};
  auto cornerColour = [&](HWND w) {
    HDC dc = GetWindowDC(w);
    const COLORREF c = GetPixel(dc, corner.x, corner.y);
    ReleaseDC(w, dc);
    return c;
  };
  const COLORREF raised = cornerColour(h);
  COLORREF held = raised;
  bool captured = false;
  WhilePressed() = [&](HWND w) {
    held = cornerColour(w);
    captured = GetCapture() == w;
    SavePng(w, "close-pressed.png");
  };
  tv::headless::MoveMouse(close.x, close.y);
  tv::headless::PressMouse(VK_LBUTTON);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_TRUE(captured);
  EXPECT_NE(held, raised);
  EXPECT_EQ(Commands(), std::vector<WPARAM>{SC_CLOSE});
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetCapture(), nullptr);
}

// Leaving the button lets it up; coming back pushes it again; only the
// place of the release counts.
TEST_F(CaptionButtonTest, ReleaseAwayFromTheButtonDoesNothing) {
  HWND h = Make(WS_OVERLAPPEDWINDOW);
  const POINT max = Button(h, 1);
  tv::headless::MoveMouse(max.x, max.y);
  tv::headless::PressMouse(VK_LBUTTON);
  tv::headless::MoveMouse(max.x - 60, max.y);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_TRUE(Commands().empty());
  EXPECT_FALSE(IsZoomed(h));
  EXPECT_EQ(GetCapture(), nullptr);

  tv::headless::MoveMouse(max.x, max.y);
  tv::headless::PressMouse(VK_LBUTTON);
  tv::headless::MoveMouse(max.x - 60, max.y);
  tv::headless::MoveMouse(max.x + 1, max.y);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_EQ(Commands(), std::vector<WPARAM>{SC_MAXIMIZE});
  EXPECT_TRUE(IsZoomed(h));
}

TEST_F(CaptionButtonTest, MaximiseRestoreAndMinimiseButtons) {
  HWND h = Make(WS_OVERLAPPEDWINDOW);
  RECT before{};
  GetWindowRect(h, &before);
  auto click = [&](int index) {
    const POINT p = Button(h, index);
    tv::headless::ClickMouse(p.x, p.y);
    Pump();
  };
  click(1);
  ASSERT_TRUE(IsZoomed(h));
  SavePng(h, "maximised.png");
  click(1);  // now the restore button, in the same place of the maximised caption
  EXPECT_FALSE(IsZoomed(h));
  RECT after{};
  GetWindowRect(h, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  click(2);
  EXPECT_TRUE(IsIconic(h));
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_MAXIMIZE, SC_RESTORE, SC_MINIMIZE}));
}

// Created maximised, a window fills the screen at once and keeps the size
// it was created with for its restore.
TEST_F(CaptionButtonTest, AWindowCreatedMaximisedFillsTheScreenAndRestoresToItsSize) {
  HWND h = Make(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
  ASSERT_TRUE(IsZoomed(h));
  RECT r{}, screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  GetClientRect(h, &r);
  MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
  RECT covered{};
  IntersectRect(&covered, &r, &screen);
  EXPECT_EQ(covered.right - covered.left, screen.right) << "a maximised client spans the screen's width";
  EXPECT_GE(covered.bottom - covered.top, screen.bottom - 2 * GetSystemMetrics(SM_CYCAPTION));
  // Its caption, with the buttons, is on the screen.
  RECT window{};
  GetWindowRect(h, &window);
  EXPECT_EQ(Hit(h, POINT{window.left + 60, 8}), HTCAPTION);
  EXPECT_EQ(Hit(h, POINT{screen.right - 10, 8}), HTCLOSE);
  ShowWindow(h, SW_RESTORE);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
}

TEST_F(CaptionButtonTest, DoubleClickOnTheCaptionMaximisesAndRestores) {
  struct Case {
    DWORD style;
    bool maximises;
  };
  for (const Case& c : {Case{WS_OVERLAPPEDWINDOW, true}, Case{WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, false}}) {
    HWND h = Make(c.style);
    RECT r{};
    GetWindowRect(h, &r);
    const POINT caption{r.left + 60, r.top + 12};
    ASSERT_EQ(Hit(h, caption), HTCAPTION);
    tv::headless::ClickMouse(caption.x, caption.y);
    tv::headless::ClickMouse(caption.x, caption.y);
    Pump();
    EXPECT_EQ(IsZoomed(h) != 0, c.maximises) << std::hex << c.style;
    if (c.maximises) {
      GetWindowRect(h, &r);
      const POINT again{r.left + 60, r.top + 12};
      tv::headless::ClickMouse(again.x, again.y);
      tv::headless::ClickMouse(again.x, again.y);
      Pump();
      EXPECT_FALSE(IsZoomed(h));
    }
    DestroyWindow(h);
  }
}

// A press sent without the button held (no person at the mouse) has
// nothing to track and leaves the window as it was.
TEST_F(CaptionButtonTest, PressSentWithoutTheButtonHeldIsIgnored) {
  HWND h = Make(WS_OVERLAPPEDWINDOW);
  const POINT close = Button(h, 0);
  SendMessage(h, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(close.x, close.y));
  EXPECT_TRUE(IsWindow(h));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(Commands().empty());
}

// Alt+F4 in a child closes its top-level window, as the system menu's
// "Lukk" says; a class without a close command keeps its window, and F4
// without Alt is only a key.
TEST_F(CaptionButtonTest, AltF4ClosesTheTopLevelWindowOfTheFocus) {
  struct Case {
    const char* what;
    UINT classStyle;
    bool alt;
    bool closed;
  };
  const Case cases[] = {{"Alt+F4", 0, true, true}, {"CS_NOCLOSE", CS_NOCLOSE, true, false}, {"F4", 0, false, false}};
  for (const Case& c : cases) {
    WNDCLASS wc{};
    wc.lpfnWndProc = CaptionProc;
    wc.style = c.classStyle;
    wc.lpszClassName = c.classStyle ? "CaptionNoClose" : "CaptionTest";
    RegisterClass(&wc);
    HWND top = CreateWindowEx(0, wc.lpszClassName, "Tavle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                              nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, "CaptionTest", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, top, nullptr, nullptr,
                                nullptr);
    SetFocus(child);
    Commands().clear();
    if (c.alt) tv::headless::PressKey(VK_MENU);
    tv::headless::PressKey(VK_F4);
    tv::headless::ReleaseKey(VK_F4);
    if (c.alt) tv::headless::ReleaseKey(VK_MENU);
    Pump();
    EXPECT_EQ(IsWindow(top) == FALSE, c.closed) << c.what;
    EXPECT_EQ(Commands(), c.closed ? std::vector<WPARAM>{SC_CLOSE} : std::vector<WPARAM>{}) << c.what;
    if (IsWindow(top)) DestroyWindow(top);
  }
}

}  // namespace

}  // namespace caption_button_test
