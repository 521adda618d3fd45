// The screen context shows what the screen shows: visible top-level windows
// in Z order over the desktop. Drawing on it lands in those windows' images,
// blits from it read them, and XOR drawn twice leaves everything as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <cairo.h>

#include "display/Display.h"
#include "display/Headless.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/TestEnv.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A frameless window painted all in the colour kept in its user data.
LRESULT CALLBACK SolidProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Registered by each window, not once for the process: the cases of a
// process each start with no window classes.
HWND SolidWindow(RECT r, COLORREF colour) {
  WNDCLASS wc{};
  if (!GetClassInfo(GetModuleHandle(nullptr), "ScreenTestSolid", &wc)) {
    wc.lpfnWndProc = SolidProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "ScreenTestSolid";
    EXPECT_NE(RegisterClass(&wc), 0);
  }
  HWND hwnd = CreateWindowEx(0, "ScreenTestSolid", "", WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
  SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
  ShowWindow(hwnd, SW_SHOWNA);
  UpdateWindow(hwnd);
  return hwnd;
}

// What the window's own backing image holds at a point of its window area,
// whether the screen shows it or not.
COLORREF OwnPixel(HWND hwnd, int x, int y) {
  RECT part{};
  cairo_surface_t* image = tv::WindowBackingImage(hwnd, &part);
  if (!image) return CLR_INVALID;
  cairo_surface_flush(image);
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                           (part.top + y) * cairo_image_surface_get_stride(image));
  const std::uint32_t p = row[part.left + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

COLORREF ScreenPixel(int x, int y) {
  HDC hdc = GetDC(nullptr);
  const COLORREF c = GetPixel(hdc, x, y);
  ReleaseDC(nullptr, hdc);
  return c;
}

void FillScreen(RECT r, COLORREF colour) {
  HDC hdc = GetDC(nullptr);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(nullptr, hdc);
}

// The screen's pixels of an area, read through a blit.
std::vector<COLORREF> ScreenArea(RECT r) {
  const int cx = r.right - r.left, cy = r.bottom - r.top;
  tvtest::MemoryCanvas canvas(cx, cy, RGB(1, 2, 3));
  HDC screen = GetDC(nullptr);
  BitBlt(canvas.dc(), 0, 0, cx, cy, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  std::vector<COLORREF> out;
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) out.push_back(GetPixel(canvas.dc(), x, y));
  return out;
}

std::string SavePng(const char* name) {
  const std::string path = tvtest::Folder("png") + "/" + name;
  EXPECT_TRUE(tv::headless::SaveScreenPng(path.c_str()));
  return path;
}

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kGreen = RGB(0, 160, 0);

}  // namespace

TEST(ScreenContext, ShowsWindowsInZOrderOverTheDesktop) {
  HWND lower = SolidWindow(RECT{100, 100, 300, 250}, kRed);
  HWND upper = SolidWindow(RECT{200, 150, 400, 300}, kBlue);
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const struct {
    POINT at;
    COLORREF expected;
  } cases[] = {
      {{150, 120}, kRed},                        // lower window alone
      {{250, 200}, kBlue},                       // overlap: the upper window
      {{350, 280}, kBlue},                       // upper window alone
      {{50, 50}, GetSysColor(COLOR_DESKTOP)},    // no window
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenPixel(c.at.x, c.at.y), c.expected) << c.at.x << "," << c.at.y;
  SavePng("screen-two-windows.png");
  DestroyWindow(upper);
  EXPECT_EQ(ScreenPixel(250, 200), kRed);
  DestroyWindow(lower);
}

TEST(ScreenContext, DrawingLandsInTheWindowThatShowsThePixel) {
  HWND lower = SolidWindow(RECT{100, 100, 300, 250}, kRed);
  HWND upper = SolidWindow(RECT{200, 150, 400, 300}, kBlue);
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  FillScreen(RECT{50, 160, 450, 170}, kGreen);  // a band across both windows and the desktop
  EXPECT_EQ(OwnPixel(lower, 50, 65), kGreen);    // screen (150, 165)
  EXPECT_EQ(OwnPixel(upper, 50, 15), kGreen);    // screen (250, 165)
  EXPECT_EQ(OwnPixel(lower, 150, 65), kRed);     // covered by the upper window: untouched
  EXPECT_EQ(ScreenPixel(60, 165), kGreen);       // the desktop keeps it
  // The covered part comes to light as the lower window kept it.
  ShowWindow(upper, SW_HIDE);
  EXPECT_EQ(ScreenPixel(250, 165), kRed);
  DestroyWindow(upper);
  DestroyWindow(lower);
}

// The screen keeps what it composed between uses: a window painted anew
// afterwards shows its new pixels, and only where it is not covered.
TEST(ScreenContext, RepaintedWindowShowsAfreshUnderItsCover) {
  HWND lower = SolidWindow(RECT{100, 100, 300, 250}, kRed);
  HWND upper = SolidWindow(RECT{200, 150, 400, 300}, kBlue);
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(ScreenPixel(150, 120), kRed);
  SetWindowLongPtr(lower, GWLP_USERDATA, static_cast<LONG_PTR>(kGreen));
  InvalidateRect(lower, nullptr, TRUE);
  UpdateWindow(lower);
  const struct {
    POINT at;
    COLORREF expected;
  } cases[] = {
      {{150, 120}, kGreen},                    // the repainted window alone
      {{250, 200}, kBlue},                     // still covered by the upper window
      {{50, 50}, GetSysColor(COLOR_DESKTOP)},  // no window
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenPixel(c.at.x, c.at.y), c.expected) << c.at.x << "," << c.at.y;
  // Drawn on through the screen, then painted anew: the paint wins.
  FillScreen(RECT{120, 110, 140, 130}, kBlue);
  EXPECT_EQ(ScreenPixel(130, 120), kBlue);
  InvalidateRect(lower, nullptr, TRUE);
  UpdateWindow(lower);
  EXPECT_EQ(ScreenPixel(130, 120), kGreen);
  EXPECT_EQ(OwnPixel(upper, 50, 50), kBlue);
  DestroyWindow(upper);
  DestroyWindow(lower);
}

TEST(ScreenContext, HiddenWindowsAreNotDrawnOn) {
  HWND hidden = SolidWindow(RECT{100, 100, 200, 200}, kRed);
  ShowWindow(hidden, SW_HIDE);
  FillScreen(RECT{90, 90, 210, 210}, kGreen);
  EXPECT_EQ(OwnPixel(hidden, 50, 50), kRed);
  DestroyWindow(hidden);
}

TEST(ScreenContext, BlitFromTheScreenReadsWhatWindowsShow) {
  HWND window = SolidWindow(RECT{20, 20, 60, 60}, kBlue);
  const std::vector<COLORREF> area = ScreenArea(RECT{10, 10, 70, 70});
  const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
  EXPECT_EQ(area[0], desktop);
  EXPECT_EQ(area[size_t(10) * 60 + 10], kBlue);   // screen (20, 20)
  EXPECT_EQ(area[size_t(49) * 60 + 49], kBlue);   // screen (59, 59)
  EXPECT_EQ(area[size_t(50) * 60 + 50], desktop);  // screen (60, 60)
  DestroyWindow(window);
}

TEST(ScreenContext, XorDrawnTwiceLeavesWindowsAndDesktopAsTheyWere) {
  HWND lower = SolidWindow(RECT{100, 100, 300, 250}, kRed);
  HWND upper = SolidWindow(RECT{200, 150, 400, 300}, kBlue);
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const RECT area{40, 40, 460, 360};
  const std::vector<COLORREF> before = ScreenArea(area);
  const RECT outline{60, 120, 380, 280};
  HDC screen = GetDC(nullptr);
  DrawFocusRect(screen, &outline);
  PatBlt(screen, 150, 130, 200, 100, DSTINVERT);
  ReleaseDC(nullptr, screen);
  EXPECT_NE(ScreenPixel(250, 200), kBlue);  // inverted meanwhile
  EXPECT_EQ(OwnPixel(upper, 50, 50), RGB(255, 255, 55));
  SavePng("screen-xor-once.png");
  screen = GetDC(nullptr);
  PatBlt(screen, 150, 130, 200, 100, DSTINVERT);
  DrawFocusRect(screen, &outline);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(ScreenArea(area), before);
  EXPECT_EQ(OwnPixel(lower, 150, 100), kRed);
  EXPECT_EQ(OwnPixel(upper, 50, 50), kBlue);
  DestroyWindow(upper);
  DestroyWindow(lower);
}

TEST(ScreenContext, DisplayContextIsTheScreenContext) {
  HWND window = SolidWindow(RECT{30, 30, 80, 80}, kRed);
  HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetPixel(display, 40, 40), kRed);
  SetPixel(display, 41, 41, kGreen);
  DeleteDC(display);
  EXPECT_EQ(OwnPixel(window, 11, 11), kGreen);
  HDC whole = GetWindowDC(nullptr);
  EXPECT_EQ(GetPixel(whole, 41, 41), kGreen);
  ReleaseDC(nullptr, whole);
  DestroyWindow(window);
}

TEST(ScreenContext, SaveScreenPngWritesTheWholeScreen) {
  HWND window = SolidWindow(RECT{300, 200, 500, 400}, kGreen);
  const std::string path = SavePng("screen-one-window.png");
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  EXPECT_FALSE(tv::headless::SaveScreenPng(nullptr));
  DestroyWindow(window);
}
