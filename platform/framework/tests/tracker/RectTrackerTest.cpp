// CRectTracker: handle geometry and hit codes, the minimum size, drawing,
// cursors, and the capture loop driven by a person's mouse and keys (the
// input is injected from a timer while Track runs its own loop).
#include <afxext.h>

#include <gtest/gtest.h>

#include "display/Headless.h"
#include "gdi/GdiSupport.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/TestEnv.h"
#include "../support/Pixels.h"
#include "../support/SavePng.h"
#include "../support/ScriptedInput.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The window tracked in: frameless, white, its client origin at (100, 100)
// on the screen.
constexpr int kOriginX = 100, kOriginY = 100;

// Registered by each window, not once for the process: the cases of a
// process each start with no window classes.
HWND WhiteWindow(int x = kOriginX, int y = kOriginY, int cx = 400, int cy = 300) {
  WNDCLASS wc{};
  // A class name can be registered once at a time, so a test that opens two windows finds the
  // class already there for the second and skips the registration.
  if (!GetClassInfo(GetModuleHandle(nullptr), "TrackerTestWindow", &wc)) {
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = GetModuleHandle(nullptr);
    // DefWindowProc erases the background with this brush, which gives the exact white the pixel
    // checks compare with.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "TrackerTestWindow";
    EXPECT_NE(RegisterClass(&wc), 0);
  }
  // A popup without a border has its client area at the window's own position, so adding kOriginX
  // and kOriginY to a client point gives its screen point.
  HWND hwnd = CreateWindowEx(0, "TrackerTestWindow", "", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr,
                             GetModuleHandle(nullptr), nullptr);
  SetForegroundWindow(hwnd);
  // Key input goes to the focus window, so the Escape and letter steps depend on this.
  SetFocus(hwnd);
  // Paints now instead of at the next message loop; otherwise a snapshot taken before Track could
  // differ from one taken after it.
  UpdateWindow(hwnd);
  return hwnd;
}

// A window object over a window, for the duration of a test.
struct Attached {
  explicit Attached(HWND hwnd) { wnd.Attach(hwnd); }
  ~Attached() {
    // Detaching first leaves wnd without a handle, so the CWnd destructor that runs next has no
    // window to destroy a second time.
    HWND hwnd = wnd.Detach();
    DestroyWindow(hwnd);
  }
  CWnd wnd;
};

using tvtest::Script;

// Screen positions of client points of the test window.
std::function<void()> MoveTo(int x, int y) {
  // Captures by value because the step runs from a timer after this function has returned. The
  // origin is that of the default WhiteWindow: MoveTo(252, 222) moves the pointer to screen (352,
  // 322).
  return [=] { tv::headless::MoveMouse(kOriginX + x, kOriginY + y); };
}
std::function<void()> Release() {
  return [] { tv::headless::ReleaseMouse(VK_LBUTTON); };
}
std::function<void()> Key(UINT vk) {
  // Press and release happen in one step, so no key is still down when the next step runs.
  return [=] {
    tv::headless::PressKey(vk);
    tv::headless::ReleaseKey(vk);
  };
}

// The client area's pixels, read through a blit.
std::vector<COLORREF> ClientPixels(HWND hwnd) {
  RECT r{};
  EXPECT_TRUE(GetClientRect(hwnd, &r));
  tvtest::MemoryCanvas canvas(r.right, r.bottom);
  HDC hdc = GetDC(hwnd);
  BitBlt(canvas.dc(), 0, 0, r.right, r.bottom, hdc, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, hdc);
  std::vector<COLORREF> out;
  // Row by row, so point (x, y) is at index y * width + x. Comparing two such vectors checks the
  // whole client area, and a single leftover frame pixel makes them differ.
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) out.push_back(GetPixel(canvas.dc(), x, y));
  return out;
}

using tvtest::ClientPixel;

using tvtest::SavePng;

// Counts the changes the loop reports and notes the frames it draws.
class CCountingTracker : public CRectTracker {
 public:
  using CRectTracker::CRectTracker;
  int changes = 0;
  int frames = 0;
  void OnChangedRect(const CRect&) override { ++changes; }
  void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) override {
    // Counts erasing as well as drawing, since the tracker takes a frame away through this same
    // call. A drag that cleans up after itself therefore ends with an even number.
    ++frames;
    CRectTracker::DrawTrackerRect(lpRect, pWndClipTo, pDC, pWnd);
  }
  using CRectTracker::GetHandleRect;
};

// With this style the grab areas lie in the 4 pixels round the rectangle, which is why drags of
// (100, 100, 200, 180) start at points such as (202, 182) or (97, 140).
constexpr UINT kOutside = CRectTracker::solidLine | CRectTracker::resizeOutside;

}  // namespace

TEST(RectTracker, ConstructionDefaults) {
  CRectTracker plain;
  EXPECT_TRUE(plain.m_rect.IsRectNull());
  EXPECT_EQ(plain.m_nStyle, 0u);
  EXPECT_EQ(plain.m_nHandleSize, 4);
  EXPECT_EQ(plain.m_sizeMin, CSize(8, 8));
  const RECT r{10, 20, 110, 70};
  CRectTracker given(&r, kOutside);
  EXPECT_EQ(given.m_rect, CRect(r));
  EXPECT_EQ(given.m_nStyle, kOutside);
}

TEST(RectTracker, EachHandleHasItsHitCode) {
  // Handles of 4 pixels outside this rectangle reach from 96 to 204 across and from 96 to 184
  // down, the true rectangle checked at the end. So x 202 is on a right handle and x 205 is past
  // it.
  const RECT r{100, 100, 200, 180};
  CRectTracker tracker(&r, kOutside);
  EXPECT_EQ(tracker.GetHandleMask(), 0xFFu);
  const struct {
    CPoint at;
    int hit;
  } cases[] = {
      {{97, 97}, CRectTracker::hitTopLeft},     {{202, 97}, CRectTracker::hitTopRight},
      {{202, 182}, CRectTracker::hitBottomRight}, {{97, 182}, CRectTracker::hitBottomLeft},
      {{150, 97}, CRectTracker::hitTop},        {{202, 140}, CRectTracker::hitRight},
      {{150, 182}, CRectTracker::hitBottom},    {{97, 140}, CRectTracker::hitLeft},
      {{150, 140}, CRectTracker::hitMiddle},    {{100, 100}, CRectTracker::hitMiddle},
      {{50, 50}, CRectTracker::hitNothing},     {{97, 120}, CRectTracker::hitNothing},  // between handles
      {{205, 140}, CRectTracker::hitNothing},
  };
  for (const auto& c : cases) EXPECT_EQ(tracker.HitTest(c.at), c.hit) << c.at.x << "," << c.at.y;
  CRect whole;
  tracker.GetTrueRect(&whole);
  EXPECT_EQ(whole, CRect(96, 96, 204, 184));
}

TEST(RectTracker, HatchedBorderCountsAsMiddleAndInsideHandlesShrink) {
  const RECT r{100, 100, 200, 180};
  CRectTracker hatched(&r, CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
  // The same point gives hitNothing without the hatching, because it lies between two handles; the
  // hatched border fills that gap and can be dragged like the inside.
  EXPECT_EQ(hatched.HitTest(CPoint(97, 120)), CRectTracker::hitMiddle);
  const RECT small{0, 0, 6, 40};
  CRectTracker inside(&small, CRectTracker::resizeInside);
  // Two handles of 4 do not fit side by side in a width of 6, so inside handles shrink to half the
  // width, 3. Handles outside are not limited by the rectangle and stay at 4.
  EXPECT_EQ(inside.GetHandleSize(), 3);
  // Bit n of the mask stands for hit code n: 0x0F is the four corners and 0xA0 is right (5) and
  // left (7), while top (4) and bottom (6) are missing.
  EXPECT_EQ(inside.GetHandleMask(), 0x0Fu | 0xA0u);  // too narrow for the top and bottom handles
  CRectTracker outside(&small, CRectTracker::resizeOutside);
  EXPECT_EQ(outside.GetHandleSize(), 4);
}

TEST(RectTracker, TurnedRectangleKeepsCodesOfItsOwnCorners) {
  const RECT r{200, 180, 100, 100};  // right of left, above top
  CRectTracker tracker(&r, kOutside);
  // The point is at the top left as seen on the screen, but there lie the rectangle's own right
  // and bottom, both 100. HitTest names the rectangle's corner, and NormalizeHit turns that into
  // the corner seen.
  const int shownTopLeft = tracker.HitTest(CPoint(97, 97));
  EXPECT_EQ(shownTopLeft, CRectTracker::hitBottomRight);
  EXPECT_EQ(tracker.NormalizeHit(shownTopLeft), CRectTracker::hitTopLeft);
  EXPECT_EQ(tracker.NormalizeHit(CRectTracker::hitTop), CRectTracker::hitBottom);
  EXPECT_EQ(tracker.NormalizeHit(CRectTracker::hitLeft), CRectTracker::hitRight);
  // Codes without a side have nothing to swap and come back unchanged.
  EXPECT_EQ(tracker.NormalizeHit(CRectTracker::hitMiddle), CRectTracker::hitMiddle);
  EXPECT_EQ(tracker.NormalizeHit(CRectTracker::hitNothing), CRectTracker::hitNothing);
}

TEST(RectTracker, AdjustRectKeepsTheMinimumSize) {
  const RECT r{100, 100, 200, 180};
  CRectTracker tracker(&r, kOutside);
  // The dragged edge gives way and the opposite one stays. A left of 198 leaves a width of 2, so
  // it goes back to 200 - 8 = 192. With inverting allowed, 203 is turned over by just 3 and is
  // pushed on to 200 + 8 = 208, while 250 is already far enough. Moving by the middle does not
  // size, so even 1 by 1 stays.
  const struct {
    int handle;
    RECT in;
    BOOL invert;
    RECT out;
  } cases[] = {
      {CRectTracker::hitLeft, {198, 100, 200, 180}, FALSE, {192, 100, 200, 180}},
      {CRectTracker::hitLeft, {250, 100, 200, 180}, FALSE, {192, 100, 200, 180}},
      {CRectTracker::hitLeft, {250, 100, 200, 180}, TRUE, {250, 100, 200, 180}},  // turned over: allowed
      {CRectTracker::hitLeft, {203, 100, 200, 180}, TRUE, {208, 100, 200, 180}},  // the minimum past the edge
      {CRectTracker::hitBottomRight, {100, 100, 102, 101}, FALSE, {100, 100, 108, 108}},
      {CRectTracker::hitTop, {100, 179, 200, 180}, FALSE, {100, 172, 200, 180}},
      {CRectTracker::hitMiddle, {100, 100, 101, 101}, FALSE, {100, 100, 101, 101}},
  };
  for (const auto& c : cases) {
    tracker.m_rect = c.in;
    // AdjustRect reads the invert flag that Track sets.
    struct Probe : CRectTracker {
      using CRectTracker::m_bAllowInvert;
    };
    static_cast<Probe&>(tracker).m_bAllowInvert = c.invert;
    tracker.AdjustRect(c.handle, &tracker.m_rect);
    EXPECT_EQ(tracker.m_rect, CRect(c.out)) << c.handle << " " << c.in.left << "," << c.in.top;
  }
}

TEST(RectTracker, DragOfTheBottomRightHandleResizesAndLeavesNoFrame) {
  Attached window(WhiteWindow());
  const RECT r{100, 100, 200, 180};
  CCountingTracker tracker(&r, kOutside);
  const std::vector<COLORREF> before = ClientPixels(window.wnd);
  COLORREF duringFrame = CLR_INVALID;
  // Puts the pointer on the bottom right handle with the button down, the state in which a program
  // would call Track.
  tv::headless::MoveMouse(kOriginX + 202, kOriginY + 182);
  tv::headless::PressMouse(VK_LBUTTON);
  // Script just starts the timer; the steps run while Track pumps messages. It has to come before
  // Track, which does not return until a step ends the drag.
  Script({MoveTo(230, 200), MoveTo(252, 222), [&] {
            duringFrame = ClientPixel(window.wnd, 150, 100);  // on the dragged frame's top edge
            SavePng(window.wnd, "tracker-dragging.png");
          },
          Release()});
  EXPECT_TRUE(tracker.Track(&window.wnd, CPoint(202, 182)));
  // The grab point is 2 pixels right of and below the corner (200, 180), and that distance is
  // kept: the last move to (252, 222) puts the corner at (250, 220).
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 250, 220));
  EXPECT_EQ(tracker.changes, 3);  // two moves and the release
  EXPECT_EQ(tracker.frames, 4);   // each move draws, then erases
  EXPECT_NE(duringFrame, RGB(255, 255, 255));
  EXPECT_EQ(ClientPixels(window.wnd), before);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(RectTracker, DragOfTheMiddleMovesWithoutResizing) {
  Attached window(WhiteWindow());
  const RECT r{100, 100, 200, 180};
  CRectTracker tracker(&r, kOutside);
  Script({MoveTo(140, 120), MoveTo(180, 110), Release()});
  EXPECT_TRUE(tracker.Track(&window.wnd, CPoint(150, 140)));
  // The move counts from the grab point, not from the step before: (180, 110) less (150, 140) is
  // 30 right and 30 up, applied to both corners.
  EXPECT_EQ(tracker.m_rect, CRect(130, 70, 230, 150));
}

TEST(RectTracker, DraggedHandleStopsAtTheMinimumSize) {
  Attached window(WhiteWindow());
  const RECT r{100, 100, 200, 180};
  CRectTracker kept(&r, kOutside);
  Script({MoveTo(260, 140), Release()});
  EXPECT_TRUE(kept.Track(&window.wnd, CPoint(97, 140)));
  // The grab point is 3 left of the edge, so the pointer at 260 asks for a left of 263, past the
  // right edge at 200. Without inverting, it stops at the minimum width, 192.
  EXPECT_EQ(kept.m_rect, CRect(192, 100, 200, 180));
  CRectTracker turned(&r, kOutside);
  Script({MoveTo(260, 140), Release()});
  EXPECT_TRUE(turned.Track(&window.wnd, CPoint(97, 140), TRUE));
  // The same drag with inverting allowed keeps 263: the rectangle is turned over and 63 wide, well
  // above the minimum.
  EXPECT_EQ(turned.m_rect, CRect(263, 100, 200, 180));
}

TEST(RectTracker, EscapeAndRightButtonCancelAndRestoreTheRect) {
  Attached window(WhiteWindow());
  const std::vector<COLORREF> before = ClientPixels(window.wnd);
  const RECT r{100, 100, 200, 180};
  // The right button is just pressed here, since the press itself ends the drag; its release
  // follows after the checks.
  const std::function<void()> cancels[] = {Key(VK_ESCAPE), [] { tv::headless::PressMouse(VK_RBUTTON); }};
  for (const auto& cancel : cancels) {
    CCountingTracker tracker(&r, kOutside);
    Script({MoveTo(240, 230), cancel});
    EXPECT_FALSE(tracker.Track(&window.wnd, CPoint(202, 182)));
    EXPECT_EQ(tracker.m_rect, CRect(r));
    EXPECT_EQ(tracker.frames, 2);  // drawn once, taken away
    EXPECT_EQ(ClientPixels(window.wnd), before);
    EXPECT_EQ(GetCapture(), nullptr);
    // Lets the button go so that it does not count as held in the next round or a later test.
    tv::headless::ReleaseMouse(VK_RBUTTON);
  }
}

TEST(RectTracker, OtherKeysDoNotEndTheDrag) {
  Attached window(WhiteWindow());
  const RECT r{100, 100, 200, 180};
  CRectTracker tracker(&r, kOutside);
  Script({MoveTo(220, 200), Key('A'), Key(VK_CONTROL), MoveTo(230, 210), Release()});
  EXPECT_TRUE(tracker.Track(&window.wnd, CPoint(202, 182)));
  // The last move to (230, 210) less the grab distance of 2 gives (228, 208). Had a key ended the
  // drag, the corner would have stayed at (218, 198).
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 228, 208));
}

TEST(RectTracker, ReleaseWithoutMovingChangesNothing) {
  Attached window(WhiteWindow());
  const RECT r{100, 100, 200, 180};
  CCountingTracker tracker(&r, kOutside);
  Script({Release()});
  // Track answers whether the rectangle changed, so a plain click on it gives FALSE, and without a
  // move no frame is drawn.
  EXPECT_FALSE(tracker.Track(&window.wnd, CPoint(150, 140)));
  EXPECT_EQ(tracker.m_rect, CRect(r));
  EXPECT_EQ(tracker.frames, 0);
}

TEST(RectTracker, TrackRefusesAPointOffTheRectAndASecondCapture) {
  Attached window(WhiteWindow());
  const RECT r{100, 100, 200, 180};
  CRectTracker tracker(&r, kOutside);
  // No steps are scripted in this test: each call has to return before it enters its loop, as
  // nothing would come to end it.
  EXPECT_FALSE(tracker.Track(&window.wnd, CPoint(20, 20)));
  EXPECT_EQ(GetCapture(), nullptr);
  SetCapture(window.wnd);
  EXPECT_FALSE(tracker.Track(&window.wnd, CPoint(150, 140)));
  // The refused call must leave the capture with the window that held it.
  EXPECT_EQ(GetCapture(), static_cast<HWND>(window.wnd));
  // Given up before the next call, so that the missing window is the reason for that refusal and
  // not the capture.
  ReleaseCapture();
  EXPECT_FALSE(tracker.Track(nullptr, CPoint(150, 140)));
  EXPECT_EQ(tracker.m_rect, CRect(r));
}

TEST(RectTracker, RubberBandFollowsThePointerAndMayTurnOver) {
  Attached window(WhiteWindow());
  CRectTracker tracker;
  Script({MoveTo(90, 70), MoveTo(120, 90), Release()});
  EXPECT_TRUE(tracker.TrackRubberBand(&window.wnd, CPoint(50, 50)));
  EXPECT_EQ(tracker.m_rect, CRect(50, 50, 120, 90));
  Script({MoveTo(20, 30), Release()});
  EXPECT_TRUE(tracker.TrackRubberBand(&window.wnd, CPoint(50, 50)));
  // The start point stays as left and top even when the pointer goes up and to the left, so the
  // result can have right below left; a caller that needs an ordered rectangle must normalize it.
  EXPECT_EQ(tracker.m_rect, CRect(50, 50, 20, 30));
  Script({MoveTo(20, 30), Release()});
  EXPECT_TRUE(tracker.TrackRubberBand(&window.wnd, CPoint(50, 50), FALSE));
  // Without inverting, the band cannot follow the pointer past its start and stays at the minimum
  // of 8 by 8 to the right and below: 50 + 8 = 58.
  EXPECT_EQ(tracker.m_rect, CRect(50, 50, 58, 58));
}

TEST(RectTracker, ClipWindowDesktopDrawsTheFrameOnTheScreen) {
  Attached window(WhiteWindow());
  // Covers screen x 560 to 760. The tracked window ends at 500, which leaves bare desktop between
  // them for the second pixel.
  Attached other(WhiteWindow(560, 100, 200, 200));  // beside the tracked window, on top
  const RECT r{100, 100, 200, 180};
  CRectTracker tracker(&r, kOutside);
  COLORREF overOther = CLR_INVALID;
  COLORREF overDesktop = CLR_INVALID;
  Script({MoveTo(150, 140), MoveTo(450, 140), [&] {
            // The moved frame spans screen x 500..600, its top edge at y 200.
            HDC screen = GetDC(nullptr);
            overOther = GetPixel(screen, 580, 200);
            overDesktop = GetPixel(screen, 520, 200);
            ReleaseDC(nullptr, screen);
            tv::headless::SaveScreenPng(tvtest::PngPath("tracker-screen").c_str());
          },
          Release()});
  // The frame ends up wholly outside the tracked window's client area, so it can be seen just
  // because the desktop is given as the window to clip to.
  EXPECT_TRUE(tracker.Track(&window.wnd, CPoint(150, 140), FALSE, CWnd::GetDesktopWindow()));
  EXPECT_EQ(tracker.m_rect, CRect(400, 100, 500, 180));
  EXPECT_NE(overOther, RGB(255, 255, 255));  // the window on top shows the frame
  EXPECT_NE(overDesktop, GetSysColor(COLOR_DESKTOP));  // so does the desktop
  // Client (20, 100) of this window is screen (580, 200), the point read during the drag.
  EXPECT_EQ(ClientPixel(other.wnd, 20, 100), RGB(255, 255, 255));  // and nothing after
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 520, 200), GetSysColor(COLOR_DESKTOP));
  ReleaseDC(nullptr, screen);
}

TEST(RectTracker, QuitDuringTheDragCancelsAndStaysQueued) {
  Attached window(WhiteWindow());
  const RECT r{100, 100, 200, 180};
  CRectTracker tracker(&r, kOutside);
  Script({MoveTo(230, 210), [] { PostQuitMessage(3); }});
  EXPECT_FALSE(tracker.Track(&window.wnd, CPoint(202, 182)));
  EXPECT_EQ(tracker.m_rect, CRect(r));
  EXPECT_EQ(GetCapture(), nullptr);
  MSG msg;
  // Track has to put the quit message back with its exit code for the program's main loop. Taking
  // it out here also keeps it from ending a later test's loop, and the assertion stops the test
  // before an unfilled msg is read.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST(RectTracker, CaptureTakenAwayEndsTheDragAndTakesTheFrameAway) {
  Attached window(WhiteWindow());
  const std::vector<COLORREF> before = ClientPixels(window.wnd);
  const RECT r{100, 100, 200, 180};
  CRectTracker tracker(&r, kOutside);
  // The last move comes when the capture is already gone, so it must not change the rectangle.
  Script({MoveTo(230, 210), [] { ReleaseCapture(); }, MoveTo(240, 220)});
  EXPECT_FALSE(tracker.Track(&window.wnd, CPoint(202, 182)));
  EXPECT_EQ(tracker.m_rect, CRect(r));
  EXPECT_EQ(ClientPixels(window.wnd), before);
}

TEST(RectTracker, CursorShowsTheHandleUnderThePointer) {
  Attached window(WhiteWindow());
  const RECT r{100, 100, 200, 180};
  // The hatched border makes (97, 120), between two handles, show the move cursor like the middle
  // does.
  CRectTracker tracker(&r, kOutside | CRectTracker::hatchedBorder);
  const struct {
    CPoint at;
    LPCSTR cursor;
  } cases[] = {
      {{97, 97}, IDC_SIZENWSE}, {{202, 182}, IDC_SIZENWSE}, {{202, 97}, IDC_SIZENESW}, {{97, 182}, IDC_SIZENESW},
      {{150, 97}, IDC_SIZENS},  {{150, 182}, IDC_SIZENS},   {{97, 140}, IDC_SIZEWE},   {{202, 140}, IDC_SIZEWE},
      {{150, 140}, IDC_SIZEALL}, {{97, 120}, IDC_SIZEALL},
  };
  for (const auto& c : cases) {
    SetCursorPos(kOriginX + c.at.x, kOriginY + c.at.y);
    // Cleared so that the cursor found afterwards was set by this call and not left by the case
    // before.
    SetCursor(nullptr);
    EXPECT_TRUE(tracker.SetCursor(&window.wnd, HTCLIENT)) << c.at.x << "," << c.at.y;
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.at.x << "," << c.at.y;
  }
  SetCursorPos(kOriginX + 20, kOriginY + 20);
  EXPECT_FALSE(tracker.SetCursor(&window.wnd, HTCLIENT));
  SetCursorPos(kOriginX + 150, kOriginY + 140);
  // The pointer is over the middle, but the hit code says caption: outside the client area the
  // tracker leaves the cursor to others.
  EXPECT_FALSE(tracker.SetCursor(&window.wnd, HTCAPTION));
}

TEST(RectTracker, DrawShowsLineHatchingAndHandles) {
  Attached window(WhiteWindow());
  const RECT solidRect{40, 40, 140, 120};
  const RECT hatchedRect{200, 40, 340, 160};
  const RECT insideRect{60, 180, 160, 260};
  CCountingTracker solid(&solidRect, kOutside);
  CCountingTracker hatched(&hatchedRect, CRectTracker::dottedLine | CRectTracker::hatchedBorder |
                                             CRectTracker::resizeOutside);
  CCountingTracker inside(&insideRect, CRectTracker::dottedLine | CRectTracker::hatchInside |
                                           CRectTracker::resizeInside);
  {
    CClientDC dc(&window.wnd);
    // In this mode y grows upwards and units are hundredths of an inch, so drawing pixel
    // coordinates without switching would miss the window.
    dc.SetMapMode(MM_LOENGLISH);  // Draw works in device pixels whatever the mapping
    solid.Draw(&dc);
    hatched.Draw(&dc);
    inside.Draw(&dc);
    EXPECT_EQ(dc.GetMapMode(), MM_LOENGLISH);
  }
  SavePng(window.wnd, "tracker-styles.png");
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  for (CCountingTracker* t : {&solid, &hatched, &inside}) {
    for (int i = 0; i < 8; ++i) {
      CRect handle;
      t->GetHandleRect(i, &handle);
      // One pixel in from the handle's corner. Each of the three rectangles is large enough to
      // have its eight handles.
      EXPECT_EQ(ClientPixel(window.wnd, handle.left + 1, handle.top + 1), black) << i;
    }
  }
  EXPECT_EQ(ClientPixel(window.wnd, 90, 39), black);    // the solid line, one pixel outside
  EXPECT_EQ(ClientPixel(window.wnd, 90, 80), white);    // an empty inside
  // The right handle fills x 140 to 143 in this row, so 144 is the first pixel past it.
  EXPECT_EQ(ClientPixel(window.wnd, 144, 80), white);   // beyond the handles
}
