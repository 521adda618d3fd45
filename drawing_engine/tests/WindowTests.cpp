// The engine's windows are the platform's: a changed area reaches a real
// window's update region, and measuring uses its context.
#include "EngineTestSupport.h"
#include "Window.h"
#include "win32/WinMessageBox.h"

using namespace grafextest;
using namespace grafex;

namespace {

HWND MakeWindow() {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "GrafexTestWindow";
  // A second test registers the same class again. That call fails, but the class exists by then,
  // so the result is not checked and CreateWindowEx still works.
  RegisterClass(&wc);
  return CreateWindowEx(0, "GrafexTestWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                        nullptr, nullptr, nullptr);
}

}  // namespace

TEST(EngineWindows, ACreatedObjectInvalidatesItsAreaInTheWindow) {
  HWND window = MakeWindow();
  ASSERT_NE(nullptr, window);
  Drawing d;
  tagORGEXT full{0, 0, 400, 300}, viewport{0, 300, 400, -300};
  SK_SetMap(d, 45, &full);
  SK_SetMap(d, 46, &full);
  SK_SetMap(d, 47, &viewport);
  RECT update{};
  // A new visible window starts with an area to repaint. It is cleared first, so that what
  // GetUpdateRect reports later comes from SK_CreateObject.
  ValidateRect(window, nullptr);
  ASSERT_FALSE(GetUpdateRect(window, &update, FALSE));
  POINT pts[2] = {{100, 100}, {200, 150}};
  ASSERT_NE(0, SK_CreateObject(d, SK_LINE, 2, pts, nullptr, 0, window, 1));
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  // Logical (100, 150)-(200, 100) lies at device rows 150 to 200, widened by 1.
  EXPECT_EQ(R(99, 149, 201, 201), update);
  DestroyWindow(window);
}

TEST(EngineWindows, TheScreenAndANullWindowGiveTheScreensContext) {
  const SIZE screen = ScreenSize();
  EXPECT_GT(screen.cx, 0);
  EXPECT_GT(screen.cy, 0);
  HDC dc = AcquireDC(nullptr);
  ASSERT_NE(nullptr, dc);
  EXPECT_EQ(screen.cx, GetDeviceCaps(dc, HORZRES));
  ReleaseAcquiredDC(nullptr, dc);
}

TEST(EngineWindows, AnErrorBoxIsOwnedByTheActiveWindow) {
  HWND window = MakeWindow();
  ASSERT_NE(nullptr, window);
  SetActiveWindow(window);
  ASSERT_EQ(window, GetActiveWindow());
  // Boxes recorded by earlier tests are dropped, so that exactly one is expected after
  // SK_ShowError.
  tv::ResetMessageBoxes();
  SK_ShowError(SK_ERR_NO_SUCH_OBJECT);
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ(window, shown[0].owner);
  EXPECT_EQ("Objektet finnes ikke!", shown[0].text);
  DestroyWindow(window);
}
