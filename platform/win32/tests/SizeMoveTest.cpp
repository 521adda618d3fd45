// Moving and sizing windows by hand: by the caption and the frame with the
// mouse, by the keyboard after the system menu's Flytt and Størrelse, with
// the owner's say through WM_MOVING, WM_SIZING and WM_GETMINMAXINFO, for
// top-level windows, MDI children and tool windows, and the loop's every
// way of ending.
#include <gtest/gtest.h>
#include <windows.h>

#include "display/Headless.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <functional>
#include <string>
#include <vector>

namespace {

struct Seen {
  UINT msg;
  WPARAM wp;
};

std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

struct Owner {
  std::function<void(RECT*)> moving, sizing;
  std::function<void(MINMAXINFO*)> limits;
  std::function<void(HWND)> onApp;  // runs inside the loop (posted when it starts)
};

Owner& TheOwner() {
  static Owner owner;
  return owner;
}

LRESULT CALLBACK SizeMoveProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Owner& o = TheOwner();
  switch (m) {
    case WM_ENTERSIZEMOVE:
      Log().push_back({m, w});
      if (o.onApp) PostMessage(h, WM_APP, 0, 0);
      break;
    case WM_EXITSIZEMOVE: Log().push_back({m, w}); break;
    case WM_MOVING:
      Log().push_back({m, w});
      if (o.moving) o.moving(reinterpret_cast<RECT*>(l));
      return TRUE;
    case WM_SIZING:
      Log().push_back({m, w});
      if (o.sizing) o.sizing(reinterpret_cast<RECT*>(l));
      return TRUE;
    case WM_GETMINMAXINFO:
      if (o.limits) o.limits(reinterpret_cast<MINMAXINFO*>(l));
      return 0;
    case WM_APP:
      if (o.onApp) o.onApp(h);
      return 0;
  }
  if (GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_MDICHILD) return DefMDIChildProc(h, m, w, l);
  return DefWindowProc(h, m, w, l);
}

void Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

std::string SavePng(HWND h, const std::string& name) {
  const std::string path = tvtest::Folder("sizemove") + "/" + name;
  EXPECT_TRUE(tv::headless::SaveWindowPng(h, path.c_str()));
  tvtest::KeepForReview(path);
  return path;
}

RECT WindowRect(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

RECT Offset(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

void ExpectRect(const RECT& got, const RECT& want, const std::string& what) {
  EXPECT_EQ(got.left, want.left) << what;
  EXPECT_EQ(got.top, want.top) << what;
  EXPECT_EQ(got.right, want.right) << what;
  EXPECT_EQ(got.bottom, want.bottom) << what;
}

int Count(UINT msg) {
  int n = 0;
  for (const Seen& s : Log()) n += s.msg == msg;
  return n;
}

void Keys(std::initializer_list<UINT> keys) {
  for (UINT vk : keys) {
    tv::headless::PressKey(vk);
    tv::headless::ReleaseKey(vk);
  }
}

// The press, then the moves and the release once the loop holds the
// capture, as a person's hand comes after the window manager's answer.
void Drag(POINT from, POINT to) {
  tv::headless::MoveMouse(from.x, from.y);
  tv::headless::PressMouse(VK_LBUTTON);
  TheOwner().onApp = [from, to](HWND) {
    tv::headless::MoveMouse((from.x + to.x) / 2, (from.y + to.y) / 2);
    tv::headless::MoveMouse(to.x, to.y);
    tv::headless::ReleaseMouse(VK_LBUTTON);
  };
  Pump();
  TheOwner().onApp = nullptr;
}

class SizeMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = SizeMoveProc;
    wc.lpszClassName = "SizeMoveTest";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc);
    Log().clear();
    TheOwner() = Owner{};
  }
  void TearDown() override {
    TheOwner() = Owner{};
    tv::ResetWindowManager();
  }
  static HWND Make(DWORD style = WS_OVERLAPPEDWINDOW, DWORD exStyle = 0, HWND parent = nullptr) {
    HWND h = CreateWindowEx(exStyle, "SizeMoveTest", "Skap", style | WS_VISIBLE, 100, 100, 300, 200, parent, nullptr,
                            nullptr, nullptr);
    UpdateWindow(h);
    return h;
  }
  static POINT Caption(HWND h) {
    const RECT r = WindowRect(h);
    return POINT{r.left + 80, r.top + 12};
  }
  void ExpectOneLoop() {
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front().msg, static_cast<UINT>(WM_ENTERSIZEMOVE));
    EXPECT_EQ(Log().back().msg, static_cast<UINT>(WM_EXITSIZEMOVE));
    EXPECT_EQ(Count(WM_ENTERSIZEMOVE), 1);
    EXPECT_EQ(Count(WM_EXITSIZEMOVE), 1);
    EXPECT_EQ(GetCapture(), nullptr);
  }
};

TEST_F(SizeMoveTest, CaptionDragMovesTheWindowWithTheMouse) {
  HWND h = Make();
  const RECT start = WindowRect(h);
  const POINT from = Caption(h);
  Drag(from, POINT{from.x + 150, from.y + 90});
  ExpectRect(WindowRect(h), Offset(start, 150, 90), "moved");
  ExpectOneLoop();
  EXPECT_GE(Count(WM_MOVING), 2);
  EXPECT_EQ(Count(WM_SIZING), 0);
  const std::string screen = tvtest::Folder("sizemove") + "/after-drag-screen.png";
  EXPECT_TRUE(tv::headless::SaveScreenPng(screen.c_str()));
  tvtest::KeepForReview(screen);
  SavePng(h, "after-drag.png");
}

TEST_F(SizeMoveTest, FrameDragSizesByTheEdgeTakenHold) {
  struct Case {
    int dx, dy;  // where on the window rectangle: -1 left/top edge, 1 right/bottom, 0 middle
    WPARAM edge;
    RECT change;  // added to left, top, right, bottom for a drag of (+20, +30)
  };
  const Case cases[] = {
      {-1, 0, WMSZ_LEFT, {20, 0, 0, 0}},         {1, 0, WMSZ_RIGHT, {0, 0, 20, 0}},
      {0, -1, WMSZ_TOP, {0, 30, 0, 0}},          {0, 1, WMSZ_BOTTOM, {0, 0, 0, 30}},
      {-1, -1, WMSZ_TOPLEFT, {20, 30, 0, 0}},    {1, 1, WMSZ_BOTTOMRIGHT, {0, 0, 20, 30}},
      {1, -1, WMSZ_TOPRIGHT, {0, 30, 20, 0}},    {-1, 1, WMSZ_BOTTOMLEFT, {20, 0, 0, 30}},
  };
  for (const Case& c : cases) {
    HWND h = Make();
    const RECT s = WindowRect(h);
    const POINT at{c.dx < 0 ? s.left + 1 : c.dx > 0 ? s.right - 2 : (s.left + s.right) / 2,
                   c.dy < 0 ? s.top + 1 : c.dy > 0 ? s.bottom - 2 : (s.top + s.bottom) / 2};
    Log().clear();
    Drag(at, POINT{at.x + 20, at.y + 30});
    const RECT want{s.left + c.change.left, s.top + c.change.top, s.right + c.change.right, s.bottom + c.change.bottom};
    ExpectRect(WindowRect(h), want, "edge " + std::to_string(c.edge));
    ASSERT_GE(Count(WM_SIZING), 1);
    for (const Seen& seen : Log()) {
      if (seen.msg == WM_SIZING) {
        EXPECT_EQ(seen.wp, c.edge);
      }
    }
    ExpectOneLoop();
    DestroyWindow(h);
  }
}

TEST_F(SizeMoveTest, OwnerChangesTheRectangleAndTheLimitsHold) {
  // Widths snap to 50 pixels; moves keep the window's top at 100 or below.
  TheOwner().sizing = [](RECT* r) { r->right = r->left + (r->right - r->left) / 50 * 50; };
  TheOwner().moving = [](RECT* r) {
    if (r->top < 100) OffsetRect(r, 0, 100 - r->top);
  };
  TheOwner().limits = [](MINMAXINFO* mmi) {
    mmi->ptMinTrackSize = POINT{250, 150};
    mmi->ptMaxTrackSize = POINT{400, 260};
  };
  HWND h = Make();
  RECT s = WindowRect(h);
  Drag(POINT{s.right - 2, s.bottom - 2}, POINT{s.right + 77, s.bottom - 10});  // 377 wide: snapped to 350
  ExpectRect(WindowRect(h), RECT{s.left, s.top, s.left + 350, s.bottom - 8}, "snapped");
  s = WindowRect(h);
  Drag(POINT{s.right - 2, s.bottom - 2}, POINT{s.right + 300, s.bottom - 300});  // beyond both limits
  ExpectRect(WindowRect(h), RECT{s.left, s.top, s.left + 400, s.top + 150}, "limits");
  s = WindowRect(h);
  Drag(POINT{s.left + 1, s.top + 40}, POINT{s.left + 300, s.top + 40});  // the left edge stops at the minimum width
  ExpectRect(WindowRect(h), RECT{s.right - 250, s.top, s.right, s.bottom}, "left edge");
  s = WindowRect(h);
  const POINT from = Caption(h);
  Drag(from, POINT{from.x + 10, from.y - 80});
  ExpectRect(WindowRect(h), Offset(s, 10, 100 - s.top), "held below 100");
}

// Flytt and Størrelse from the system menu run the loop by the keyboard:
// 8 pixels an arrow; Enter keeps the result, Esc puts the window back.
TEST_F(SizeMoveTest, KeyboardMovesAndSizesEnterKeepsEscRestores) {
  struct Case {
    WPARAM command;
    std::vector<UINT> keys;
    RECT change;
  };
  const std::vector<Case> cases = {
      {SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {16, 8, 16, 8}},
      {SC_MOVE, {VK_LEFT, VK_UP, VK_UP, VK_ESCAPE}, {0, 0, 0, 0}},
      // The first arrow chooses the edge, a crosswise one makes a corner.
      {SC_SIZE, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {0, 0, 16, 8}},
      {SC_SIZE, {VK_UP, VK_UP, VK_LEFT, VK_LEFT, VK_RETURN}, {-16, -8, 0, 0}},
      {SC_SIZE, {VK_LEFT, VK_LEFT, VK_LEFT, VK_ESCAPE}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    HWND h = Make();
    SetFocus(h);
    const RECT s = WindowRect(h);
    Log().clear();
    for (UINT vk : c.keys) Keys({vk});
    SendMessage(h, WM_SYSCOMMAND, c.command, 0);
    const RECT want{s.left + c.change.left, s.top + c.change.top, s.right + c.change.right, s.bottom + c.change.bottom};
    ExpectRect(WindowRect(h), want, "keys for " + std::to_string(c.command) + " ending " + std::to_string(c.keys.back()));
    ExpectOneLoop();
    DestroyWindow(h);
  }
}

// The loop ends however the drag stops: the capture taken away, the
// window destroyed while it runs, a quit message (posted again for the
// loop outside).
TEST_F(SizeMoveTest, LoopEndsWhenCaptureIsLostOrTheWindowGoes) {
  struct Case {
    const char* what;
    std::function<void(HWND)> inside;
    bool alive;
  };
  const std::vector<Case> cases = {
      {"capture lost", [](HWND) { ReleaseCapture(); }, true},
      {"capture taken", [](HWND) { SetCapture(Make(WS_POPUP)); }, true},
      {"destroyed", [](HWND w) { DestroyWindow(w); }, false},
      {"quit", [](HWND) { PostQuitMessage(3); }, true},
  };
  for (const Case& c : cases) {
    HWND h = Make();
    Log().clear();
    TheOwner().onApp = c.inside;
    const POINT from = Caption(h);
    tv::headless::MoveMouse(from.x, from.y);
    tv::headless::PressMouse(VK_LBUTTON);
    MSG m;
    while (Count(WM_ENTERSIZEMOVE) == 0 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    EXPECT_EQ(Count(WM_ENTERSIZEMOVE), 1) << c.what;
    EXPECT_EQ(Count(WM_EXITSIZEMOVE), c.alive ? 1 : 0) << c.what;
    EXPECT_EQ(IsWindow(h) != 0, c.alive) << c.what;
    if (std::string(c.what) == "quit") {
      ASSERT_TRUE(PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
      EXPECT_EQ(m.wParam, 3u);
    }
    ReleaseCapture();
    tv::headless::ReleaseMouse(VK_LBUTTON);
    TheOwner().onApp = nullptr;
    Pump();
    if (IsWindow(h)) DestroyWindow(h);
  }
}

TEST_F(SizeMoveTest, CommandWithoutTheButtonHeldOrOnAMaximisedWindowDoesNothing) {
  HWND h = Make();
  const RECT s = WindowRect(h);
  SendMessage(h, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, MAKELPARAM(s.left + 50, s.top + 10));
  SendMessage(h, WM_SYSCOMMAND, SC_SIZE + WMSZ_RIGHT, MAKELPARAM(s.right - 1, s.top + 50));
  EXPECT_TRUE(Log().empty());
  ShowWindow(h, SW_MAXIMIZE);
  SendMessage(h, WM_SYSCOMMAND, SC_MOVE, 0);
  EXPECT_TRUE(Log().empty());
  // A window without a sizing frame cannot be sized.
  HWND fixed = Make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU);
  SendMessage(fixed, WM_SYSCOMMAND, SC_SIZE, 0);
  EXPECT_TRUE(Log().empty());
}

// An MDI child moves inside its client area only: the pointer that drags
// it stays on the client area.
TEST_F(SizeMoveTest, MdiChildStaysInsideItsClientArea) {
  HWND frame = Make();
  MoveWindow(frame, 50, 50, 600, 450, TRUE);
  CLIENTCREATESTRUCT ccs{nullptr, 100};
  HWND client = CreateWindowEx(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                               560, 400, frame, nullptr, nullptr, &ccs);
  ASSERT_TRUE(client);
  MDICREATESTRUCT mcs{"SizeMoveTest", "Dokument", nullptr, 20, 20, 250, 160, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0};
  HWND child = reinterpret_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  ASSERT_TRUE(child);
  UpdateWindow(frame);
  RECT area{};
  GetClientRect(client, &area);
  MapWindowPoints(client, nullptr, reinterpret_cast<LPPOINT>(&area), 2);
  SavePng(frame, "mdi-child-before.png");
  const RECT s = WindowRect(child);
  const POINT from = Caption(child);
  ASSERT_EQ(SendMessage(child, WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y)), HTCAPTION);
  Log().clear();
  Drag(from, POINT{2000, -300});
  ExpectRect(WindowRect(child), Offset(s, area.right - 1 - from.x, area.top - from.y), "confined");
  ExpectOneLoop();
  // The child is painted in its new place: its caption shows at the client's top right.
  POINT seen{area.right - 40, area.top + 2};
  RECT fr = WindowRect(frame);
  tv::headless::SaveWindowPng(frame, (tvtest::Folder("sizemove") + "/painted.png").c_str());
  HDC dc = GetWindowDC(frame);
  EXPECT_NE(GetPixel(dc, seen.x - fr.left, seen.y - fr.top), GetSysColor(COLOR_APPWORKSPACE));
  ReleaseDC(frame, dc);
  SavePng(frame, "mdi-child-dragged.png");
  // Sizing by its frame works as for a top-level window.
  const RECT m = WindowRect(child);
  Log().clear();
  const POINT corner{m.left + 1, m.bottom - 2};
  Drag(corner, POINT{corner.x - 30, corner.y + 20});
  ExpectRect(WindowRect(child), RECT{m.left - 30, m.top, m.right, m.bottom + 20}, "sized");
}

// A tool window (a floating bar's frame) moves by its small caption too.
TEST_F(SizeMoveTest, ToolWindowMovesByItsCaption) {
  HWND owner = Make();
  HWND tool = CreateWindowEx(WS_EX_TOOLWINDOW, "SizeMoveTest", "Verktøy", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                             500, 400, 160, 90, owner, nullptr, nullptr, nullptr);
  UpdateWindow(tool);
  const RECT s = WindowRect(tool);
  const POINT from{s.left + 30, s.top + 10};
  ASSERT_EQ(SendMessage(tool, WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y)), HTCAPTION);
  Drag(from, POINT{from.x - 200, from.y + 40});
  ExpectRect(WindowRect(tool), Offset(s, -200, 40), "tool window");
  ExpectOneLoop();
  SavePng(tool, "tool-window.png");
}

}  // namespace
