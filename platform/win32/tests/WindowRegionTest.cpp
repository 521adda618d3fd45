// What a window's context may draw on: its visible part (clipped by its
// parent, the siblings above it and its own children), its update region
// while it paints, and a clip region given to GetDCEx.
#include <gtest/gtest.h>
#include <windows.h>

#include "gdi/DeviceContextHooks.h"

#include <vector>

namespace window_region_test {

namespace {

RECT gPainted{};

LRESULT CALLBACK BlackPaintProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    gPainted = ps.rcPaint;
    RECT all{};
    GetClientRect(h, &all);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

void Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

struct Spot {
  int x, y;  // in the client coordinates of the window drawn on
  bool black;
};

// A top-level window with child A, sibling B above A and overlapping it,
// and C, A's own child; none paints but the "Black" class, on request.
class WindowRegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS plain{};
    plain.lpfnWndProc = DefWindowProc;
    plain.lpszClassName = "Unpainted";
    ASSERT_NE(RegisterClass(&plain), 0);
    WNDCLASS black{};
    black.lpfnWndProc = BlackPaintProc;
    black.lpszClassName = "Black";
    ASSERT_NE(RegisterClass(&black), 0);
    top_ = CreateWindowEx(0, "Unpainted", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 150, nullptr,
                          nullptr, nullptr, nullptr);
    // Children made first are on top: B, made before A, is above it.
    b_ = CreateWindowEx(0, "Unpainted", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 60, 40, 80, 60, top_, nullptr,
                        nullptr, nullptr);
    a_ = CreateWindowEx(0, "Unpainted", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 10, 10, 100,
                        80, top_, nullptr, nullptr, nullptr);
    c_ = CreateWindowEx(0, "Unpainted", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, a_, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top_ && a_ && b_ && c_);
    Pump();
  }
  void TearDown() override { tv::ResetWindowManager(); }

  // Whether the top-level window's image is black at a point of `hwnd`'s client area.
  bool BlackAt(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    RECT wr{};
    GetWindowRect(top_, &wr);
    HDC dc = GetWindowDC(top_);
    POINT origin{};
    cairo_surface_t* image = tv::GetDCSurface(dc, &origin);
    const int ix = p.x - wr.left, iy = p.y - wr.top;
    const unsigned char* d = cairo_image_surface_get_data(image) + iy * cairo_image_surface_get_stride(image) + ix * 4;
    const bool black = d[0] == 0 && d[1] == 0 && d[2] == 0;
    ReleaseDC(top_, dc);
    return black;
  }
  void FillClient(HDC dc, HWND hwnd) {
    RECT all{};
    GetClientRect(hwnd, &all);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  void ExpectSpots(HWND hwnd, const std::vector<Spot>& spots) {
    for (const Spot& s : spots) EXPECT_EQ(BlackAt(hwnd, s.x, s.y), s.black) << "at " << s.x << "," << s.y;
  }

  HWND top_ = nullptr, a_ = nullptr, b_ = nullptr, c_ = nullptr;
};

TEST_F(WindowRegionTest, AContextDrawsOnlyOnTheVisiblePart) {
  HDC dc = GetDC(a_);
  FillClient(dc, a_);
  ReleaseDC(a_, dc);
  ExpectSpots(a_, {
                      {50, 20, true},    // A alone
                      {99, 29, true},    // its right edge, above B
                      {10, 10, false},   // C, its child
                      {60, 40, false},   // B, the sibling above it
                      {105, 20, false},  // beside it, the parent's
                  });
}

TEST_F(WindowRegionTest, GetDCExIntersectsTheClipGivenAndABadOneClipsAll) {
  HRGN clip = CreateRectRgn(0, 0, 40, 40);
  HDC dc = GetDCEx(a_, clip, DCX_INTERSECTRGN);
  FillClient(dc, a_);
  ReleaseDC(a_, dc);
  ExpectSpots(a_, {
                      {35, 35, true},   // inside the clip
                      {45, 20, false},  // outside it
                      {10, 10, false},  // in the clip, but C's
                  });
  DeleteObject(clip);
  dc = GetDCEx(a_, clip, DCX_INTERSECTRGN);  // a handle gone
  FillClient(dc, a_);
  ReleaseDC(a_, dc);
  ExpectSpots(a_, {{50, 20, false}, {35, 35, true}});
}

TEST_F(WindowRegionTest, TheUpdateRegionGathersAndPaintingDrawsOnlyThere) {
  SetWindowLongPtr(a_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BlackPaintProc));
  const RECT first{0, 0, 40, 40}, second{60, 60, 30, 30}, valid{0, 0, 10, 10};  // sides in any order
  InvalidateRect(a_, &first, FALSE);
  InvalidateRect(a_, &second, FALSE);
  ValidateRect(a_, &valid);
  HRGN expected = CreateRectRgn(0, 0, 40, 40);
  HRGN part = CreateRectRgn(30, 30, 60, 60);
  CombineRgn(expected, expected, part, RGN_OR);
  SetRectRgn(part, 0, 0, 10, 10);
  CombineRgn(expected, expected, part, RGN_DIFF);
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(a_, update, FALSE), COMPLEXREGION);
  EXPECT_TRUE(EqualRgn(update, expected));
  Pump();
  EXPECT_EQ(gPainted.left, 0);
  EXPECT_EQ(gPainted.top, 0);
  EXPECT_EQ(gPainted.right, 60);
  EXPECT_EQ(gPainted.bottom, 60);
  ExpectSpots(a_, {
                      {35, 35, true},   // both parts
                      {45, 45, true},   // the second alone
                      {2, 2, false},    // validated
                      {50, 10, false},  // in neither
                      {10, 10, false},  // C's
                  });
  RECT none{};
  EXPECT_FALSE(GetUpdateRect(a_, &none, FALSE));
  for (HRGN r : {expected, part, update}) DeleteObject(r);
}

}  // namespace

}  // namespace window_region_test
