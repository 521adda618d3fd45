// The window helpers on real windows: font descriptions in window texts,
// window texts, the floating-window move, the debug view and the screen copy.
#include "display/Headless.h"
#include "ostrel/OsFunctions.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The background of the test windows and of the debug view's picture, so this colour in a copy
// shows where they are.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Shared by all windows of the test class; a test that counts paints must reset it after the
// windows have been created and pumped.
int g_paints = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only counts. DefWindowProc then validates the window, without which WM_PAINT would keep coming
  // and Pump would not end.
  if (message == WM_PAINT) ++g_paints;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class OsWindows : public ::testing::Test {
 protected:
  // Runs before each test. Once the class exists, RegisterClass fails and the first registration
  // stays in use.
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hbrBackground = CreateSolidBrush(kRed);
    wc.lpszClassName = "OsWindowsTest";
    RegisterClass(&wc);
  }
  // For a child window, x and y are relative to the parent's client area; for a popup they are
  // screen coordinates.
  static HWND Window(const char* text, DWORD style = WS_POPUP | WS_VISIBLE, int x = 50, int y = 50, int width = 40,
                     int height = 30, HWND parent = nullptr) {
    return CreateWindowEx(0, "OsWindowsTest", text, style, x, y, width, height, parent, nullptr,
                          GetModuleHandle(nullptr), nullptr);
  }
  // Delivers what is waiting and returns when the queue is empty. Painting that nobody forces
  // happens here.
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  static std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowText(window, text, sizeof text);
    return text;
  }
};

LOGFONT DescriptionOf(HFONT font) {
  LOGFONT description{};
  GetObject(font, sizeof description, &description);
  return description;
}

TEST_F(OsWindows, DecodeAndCreateFontReadsAndRemovesTheDescription) {
  HWND window = Window("Note{FONT=Arial,-13,BI}");
  // The second argument 0 has the description cut out of the window text; a nonzero value, as in
  // the first case of the next test, leaves the text alone.
  HFONT font = OS_DecodeAndCreateFont(window, 0);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(TextOf(window), "Note");
  const LOGFONT d = DescriptionOf(font);
  EXPECT_STREQ(d.lfFaceName, "Arial");
  EXPECT_EQ(d.lfHeight, -13);
  EXPECT_EQ(d.lfWeight, FW_BOLD);
  EXPECT_EQ(d.lfItalic, TRUE);
  EXPECT_EQ(d.lfUnderline, FALSE);
  DeleteObject(font);
  DestroyWindow(window);
}

TEST_F(OsWindows, DecodeAndCreateFontHeightsAndLimits) {
  struct Case {
    const char* text;
    int keep;
    const char* left;
    LONG height;
    const char* face;
  };
  // The second field is the keep flag, and left is the window text afterwards. In the long face
  // name, 26 letters and 01234 make the 31 characters a font can hold. In the last case the height
  // is cut to its first ten digits.
  const Case cases[] = {
      {"{FONT=Arial,12,}x", 1, "{FONT=Arial,12,}x", 12, "Arial"},
      {"a{FONT=Times New Roman,-8,U}b", 0, "ab", -8, "Times New Roman"},
      {"{FONT=Arial,1x2,}", 0, "", 2, "Arial"},  // read from the right up to the first non-digit
      {"{FONT=Arial}", 0, "", 0, "Arial"},        // no height, no style
      // The face is read up to 32 characters (a font keeps 31); the height
      // is still the next value.
      {"{FONT=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,7,B}", 0, "", 7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
      {"{FONT=Arial,12345678901234,BIUSBIUSBIUS}", 0, "", 1234567890, "Arial"},
  };
  for (const auto& c : cases) {
    HWND window = Window(c.text);
    HFONT font = OS_DecodeAndCreateFont(window, c.keep);
    ASSERT_NE(font, nullptr) << c.text;
    EXPECT_EQ(TextOf(window), c.left) << c.text;
    const LOGFONT d = DescriptionOf(font);
    EXPECT_EQ(d.lfHeight, c.height) << c.text;
    EXPECT_STREQ(d.lfFaceName, c.face) << c.text;
    DeleteObject(font);
    DestroyWindow(window);
  }
}

TEST_F(OsWindows, DecodeAndCreateFontWithoutTextOrDescriptionMakesNone) {
  HWND empty = Window("");
  EXPECT_EQ(OS_DecodeAndCreateFont(empty, 0), nullptr);
  HWND plain = Window("Title{SIZE=12}");
  EXPECT_EQ(OS_DecodeAndCreateFont(plain, 0), nullptr);
  // A brace group that is not a font description must stay in the text.
  EXPECT_EQ(TextOf(plain), "Title{SIZE=12}");
  DestroyWindow(empty);
  DestroyWindow(plain);
}

TEST_F(OsWindows, WindowTextsAreCopiedAndDrawnCentred) {
  HWND window = Window("Hei");
  // The function allocates the copy and the caller must hand it back to OS_FreeWndText, which
  // answers 1 for a text and 0 for null. An empty window text gives null, not an empty copy.
  char* text = OS_GetWndText(window);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Hei");
  EXPECT_EQ(OS_FreeWndText(text), 1);
  EXPECT_EQ(OS_FreeWndText(nullptr), 0);
  HWND empty = Window("");
  EXPECT_EQ(OS_GetWndText(empty), nullptr);

  // The same text is drawn twice, once by the function under test and once from its parts,
  // OS_CenterText and OS_DrawString, and the two pictures must match pixel for pixel.
  tvtest::MemoryCanvas drawn(80, 30), byHand(80, 30);
  RECT area{0, 0, 80, 30};
  EXPECT_EQ(OS_DrawWndText(window, drawn.dc(), &area, nullptr, RGB(0, 0, 255), 1), 1);
  POINT position{};
  OS_CenterText(byHand.dc(), nullptr, &area, "Hei", &position);
  OS_DrawString("Hei", byHand.dc(), position.x, position.y, nullptr, RGB(0, 0, 255), 1);
  int differences = 0, ink = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) {
      differences += GetPixel(drawn.dc(), x, y) != GetPixel(byHand.dc(), x, y);
      ink += GetPixel(drawn.dc(), x, y) == RGB(0, 0, 255);
    }
  EXPECT_EQ(differences, 0);
  // Two blank canvases would also show no difference, so some of the text's colour must be
  // present.
  EXPECT_GT(ink, 0);
  EXPECT_EQ(OS_DrawWndText(empty, drawn.dc(), &area, nullptr, 0, 0), 0);
  DestroyWindow(window);
  DestroyWindow(empty);
}

TEST_F(OsWindows, DoFloatMovesTheWindowToAPointOfItsOwnClientArea) {
  HWND parent = Window("Parent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
  HWND other = Window("Other", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, parent);
  HWND floating = Window("Float", WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, parent);
  // Puts the other child on top first; otherwise the later check that the floating window was
  // raised could pass without any change.
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_EQ(GetWindow(parent, GW_CHILD), other);
  // Uses up the paints caused by creating the windows, so that the counter starts at 0 for the
  // moves alone.
  Pump();
  g_paints = 0;
  struct Case {
    short x, y;
    POINT expected;
  };
  // The cases build on each other, as the point is relative to the window's present place: 10, 10
  // plus 5, 7 gives 15, 17, and from there -5, -3 gives 10, 14.
  for (const Case& c : {Case{5, 7, {15, 17}}, Case{-5, -3, {10, 14}}}) {
    // The point travels as two 16-bit halves, -5 as 0xFFFB, so the function has to read them back
    // as signed values.
    EXPECT_EQ(OS_DoFloat(floating, MAKELONG(static_cast<WORD>(c.x), static_cast<WORD>(c.y)), 0, TRUE), 1);
    RECT frame;
    GetWindowRect(floating, &frame);
    // Turns both corners of the rectangle from screen coordinates into the parent's, in which the
    // expected points are given.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(frame.left, c.expected.x);
    EXPECT_EQ(frame.top, c.expected.y);
    EXPECT_EQ(frame.right - frame.left, 50);  // the size stays
    EXPECT_EQ(frame.bottom - frame.top, 40);
  }
  EXPECT_EQ(GetWindow(parent, GW_CHILD), floating);  // brought to the top
  EXPECT_GE(g_paints, 2);                            // repainted at once, without pumping
  EXPECT_EQ(OS_DoFloat(nullptr, 0, 0, FALSE), 0);
  DestroyWindow(parent);
  (void)other;
}

TEST_F(OsWindows, TheScreenCopyShowsWhatTheWindowsShow) {
  HWND window = Window("", WS_POPUP | WS_VISIBLE, 50, 60, 40, 30);
  // Paints the window at once, since the messages are not pumped before the copy is taken.
  UpdateWindow(window);
  RECT area{40, 50, 100, 100};
  HBITMAP copy = OS_CopyScreenToBitmap(&area);
  ASSERT_NE(copy, nullptr);
  BITMAP info{};
  GetObject(copy, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 60);
  EXPECT_EQ(info.bmHeight, 50);
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, copy);
  // The area starts at 40, 50 and the window at 50, 60, so the window's corner lies at 10, 10 in
  // the copy. At 40 by 30 pixels its last one is 49, 39.
  EXPECT_EQ(GetPixel(dc, 10, 10), kRed);   // the window's top-left corner
  EXPECT_EQ(GetPixel(dc, 49, 39), kRed);   // its bottom-right pixel
  EXPECT_NE(GetPixel(dc, 50, 40), kRed);   // the desktop beside it
  // The bitmap has to leave the context before either of them is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(copy);

  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  // Reaches past the right and bottom edges of the screen; the copy is cut to the 10 by 5 pixels
  // that are on it.
  RECT overhanging{width - 10, height - 5, width + 30, height + 30};
  HBITMAP clipped = OS_CopyScreenToBitmap(&overhanging);
  ASSERT_NE(clipped, nullptr);
  GetObject(clipped, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 10);
  EXPECT_EQ(info.bmHeight, 5);
  DeleteObject(clipped);
  // One area has no width and the other lies wholly to the right of the screen, so neither leaves
  // anything to copy.
  RECT empty{10, 10, 10, 40}, outside{width + 1, 0, width + 20, 20};
  EXPECT_EQ(OS_CopyScreenToBitmap(&empty), nullptr);
  EXPECT_EQ(OS_CopyScreenToBitmap(&outside), nullptr);
  DestroyWindow(window);
}

TEST_F(OsWindows, OsModalExecOnlyAnswersOne) { EXPECT_EQ(OS_ModalExec(), 1); }

// The debug view, one per process.
class DebugView : public OsWindows {
 protected:
  void TearDown() override {
    // The outside context is process-wide state and must not reach the next test. Opens are
    // counted, so the view is closed until its window is gone.
    OS_DbgSetDC(nullptr);
    while (FindWindow("DbgView", nullptr)) OS_DbgCloseView();
  }
  // A 30 x 20 memory bitmap, red with a blue square at its top-left.
  struct Picture {
    tvtest::MemoryCanvas canvas{30, 20, kRed};
    Picture() {
      HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
      RECT square{0, 0, 5, 5};
      FillRect(canvas.dc(), &square, blue);
      DeleteObject(blue);
    }
  };
  static SIZE ClientSize(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
  }
  static void Save(HWND window, const std::string& name) {
    const std::string path = tvtest::Folder("pngs") + "/" + name + ".png";
    tv::headless::SaveWindowPng(window, path.c_str());
    tvtest::KeepForReview(path);
  }
  static void Click(HWND window, int button) {
    // A point inside the client area, turned into screen coordinates for the mouse; the pump then
    // lets the view handle the click.
    POINT point{2, 2};
    ClientToScreen(window, &point);
    tv::headless::ClickMouse(point.x, point.y, button);
    Pump();
  }
};

TEST_F(DebugView, OpensASmallTopmostWindowOnce) {
  Picture picture;
  EXPECT_EQ(OS_DbgShowBmp(picture.canvas.bitmap(), picture.canvas.dc()), 0);  // no view yet
  EXPECT_EQ(OS_DbgOpenView(), 1);
  HWND view = FindWindow("DbgView", nullptr);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(TextOf(view), "?");
  EXPECT_TRUE(IsWindowVisible(view));
  EXPECT_TRUE(GetWindowLong(view, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(GetWindowLong(view, GWL_STYLE) & WS_THICKFRAME);
  RECT frame;
  GetWindowRect(view, &frame);
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 0);
  EXPECT_EQ(frame.right, 20);
  EXPECT_EQ(frame.bottom, 20);
  Pump();
  Save(view, "debug-view-empty");

  // A second open creates no new window but is counted, so it takes two closes to remove the view.
  EXPECT_EQ(OS_DbgOpenView(), 1);
  EXPECT_EQ(FindWindow("DbgView", nullptr), view);
  OS_DbgCloseView();
  EXPECT_EQ(FindWindow("DbgView", nullptr), view);  // opened twice: still there
  OS_DbgCloseView();
  EXPECT_EQ(FindWindow("DbgView", nullptr), nullptr);
  WNDCLASS unused;
  // The last close also unregisters the window class.
  EXPECT_FALSE(GetClassInfo(GetModuleHandle("ostrel"), "DbgView", &unused));
  EXPECT_EQ(OS_DbgCloseView(), 1);  // without a view
}

TEST_F(DebugView, ShowsTheBitmapAtTheZoomFactorThatClicksChange) {
  Picture picture;
  OS_DbgOpenView();
  HWND view = FindWindow("DbgView", nullptr);
  ASSERT_NE(view, nullptr);
  // A null bitmap means the one selected in the context.
  EXPECT_TRUE(OS_DbgShowBmp(nullptr, picture.canvas.dc()));
  EXPECT_EQ(ClientSize(view).cx, 30);
  EXPECT_EQ(ClientSize(view).cy, 20);
  char title[16];
  // The title shows the low 16 bits of the bitmap's handle in hex. Null was passed, so this proves
  // that the view found the bitmap selected in the context.
  std::snprintf(title, sizeof title, "[%x]",
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(picture.canvas.bitmap()) & 0xFFFF));
  EXPECT_EQ(TextOf(view), title);
  Pump();
  Save(view, "debug-view-bitmap");
  HDC screen = GetDC(view);
  EXPECT_EQ(GetPixel(screen, 2, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(screen, 20, 10), kRed);
  ReleaseDC(view, screen);

  // A left click raises the factor from 1 to 2. The bitmap is shown again before measuring, and 30
  // by 20 becomes 60 by 40.
  Click(view, VK_LBUTTON);
  EXPECT_TRUE(OS_DbgShowBmp(picture.canvas.bitmap(), picture.canvas.dc()));
  EXPECT_EQ(ClientSize(view).cx, 60);
  EXPECT_EQ(ClientSize(view).cy, 40);
  Pump();
  Save(view, "debug-view-zoom2");
  screen = GetDC(view);
  // At factor 1 this pixel would be red, as the square is just 5 pixels wide there.
  EXPECT_EQ(GetPixel(screen, 8, 8), RGB(0, 0, 255));  // the square is 10 pixels now
  EXPECT_EQ(GetPixel(screen, 11, 11), kRed);
  ReleaseDC(view, screen);

  // The first click goes from 2 back to 1, and the second must change nothing.
  Click(view, VK_RBUTTON);
  Click(view, VK_RBUTTON);  // never below 1
  EXPECT_TRUE(OS_DbgShowBmp(picture.canvas.bitmap(), picture.canvas.dc()));
  EXPECT_EQ(ClientSize(view).cx, 30);
}

TEST_F(DebugView, AnOutsideContextTakesTheCopyInsteadOfTheView) {
  Picture picture;
  tvtest::MemoryCanvas outside(40, 40);
  EXPECT_EQ(OS_DbgSetDC(outside.dc()), outside.dc());
  EXPECT_TRUE(OS_DbgShowBmp(picture.canvas.bitmap(), picture.canvas.dc()));  // no view needed
  EXPECT_EQ(GetPixel(outside.dc(), 2, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(outside.dc(), 29, 19), kRed);
  // Beyond the 30 by 20 picture the outside canvas keeps its white background.
  EXPECT_EQ(GetPixel(outside.dc(), 35, 35), RGB(255, 255, 255));
  EXPECT_EQ(FindWindow("DbgView", nullptr), nullptr);
}

}  // namespace
