// What MDI windows look like and how the frame's menu bar answers a
// maximised child: the child's icon and caption buttons painted in the bar,
// clicks on them reaching the child, and the children's captions painted
// active or inactive as their MDI client activates them.
#include <gtest/gtest.h>

#include <display/Headless.h>

#include <string>

#include "FramesTestSupport.h"
#include "../support/Pixels.h"

namespace {

// A screen point's colour as the window's image holds it.
COLORREF PixelAt(HWND hWnd, POINT screen) {
  RECT r{};
  GetWindowRect(hWnd, &r);
  HDC hdc = GetWindowDC(hWnd);
  const COLORREF c = GetPixel(hdc, screen.x - r.left, screen.y - r.top);
  ReleaseDC(hWnd, hdc);
  return c;
}

// How many pixels of a screen rectangle have the colour.
int CountColour(HWND hWnd, const RECT& screen, COLORREF colour) {
  int n = 0;
  for (int y = screen.top; y < screen.bottom; ++y) {
    for (int x = screen.left; x < screen.right; ++x) n += PixelAt(hWnd, POINT{x, y}) == colour;
  }
  return n;
}

class MdiPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pFrame = new CMDIFrameWnd;
    hBar = CreateMenu();
    HMENU hFile = CreatePopupMenu();
    AppendMenu(hFile, MF_STRING, ID_WINDOW_CASCADE, "&Overlappet");
    AppendMenu(hBar, MF_POPUP, (UINT_PTR)hFile, "&Fil");
    ASSERT_TRUE(pFrame->CreateEx(0, nullptr, "Tavleplan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 hBar, nullptr));
    pFrame->m_hMenuDefault = hBar;
  }
  void TearDown() override {
    if (pFrame && ::IsWindow(pFrame->m_hWnd)) pFrame->DestroyWindow();
    tv::ResetWindowMaps();
  }
  CMDIChildWnd* NewChild(const char* title) {
    auto* pChild = new CMDIChildWnd;
    EXPECT_TRUE(pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               pFrame));
    Pump();
    return pChild;
  }
  // The frame's menu bar on the screen: just above the client area.
  RECT BarOnScreen() const {
    RECT c{};
    ::GetClientRect(pFrame->m_hWnd, &c);
    ::MapWindowPoints(pFrame->m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&c), 2);
    return RECT{c.left, c.top - GetSystemMetrics(SM_CYMENU), c.right, c.top};
  }
  // The n-th square item from the bar's right end (0: the close button).
  RECT ButtonOnScreen(int n) const {
    const RECT bar = BarOnScreen();
    const int h = bar.bottom - bar.top;
    return RECT{bar.right - (n + 1) * h, bar.top, bar.right - n * h, bar.bottom};
  }
  void Click(const RECT& r) {
    tv::headless::ClickMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Pump();
  }

  CMDIFrameWnd* pFrame = nullptr;
  HMENU hBar = nullptr;
};

TEST_F(MdiPaintTest, AMaximisedChildPaintsItsIconAndButtonsInTheBar) {
  NewChild("Tavle1");
  CMDIChildWnd* pB = NewChild("Tavle2");
  const RECT bar = BarOnScreen();
  const int h = bar.bottom - bar.top;
  const RECT icon{bar.left, bar.top, bar.left + h, bar.bottom};
  const RECT buttons{bar.right - 3 * h, bar.top, bar.right, bar.bottom};
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  SavePng(pFrame->m_hWnd, "mdi-restored-bar");
  EXPECT_EQ(CountColour(pFrame->m_hWnd, buttons, ink), 0);
  EXPECT_EQ(CountColour(pFrame->m_hWnd, buttons, light), 0);

  pFrame->MDIMaximize(pB);
  SavePng(pFrame->m_hWnd, "mdi-maximised-bar");
  // Three raised faces with their glyphs at the right end.
  for (int n = 0; n < 3; ++n) {
    EXPECT_GT(CountColour(pFrame->m_hWnd, ButtonOnScreen(n), ink), 4) << n;
    EXPECT_GT(CountColour(pFrame->m_hWnd, ButtonOnScreen(n), light), h) << n;
  }
  // The child's icon at the left, the text items after it.
  EXPECT_GT(h * h - CountColour(pFrame->m_hWnd, icon, GetSysColor(COLOR_MENU)), 20);
  const RECT fil{bar.left + h, bar.top, bar.left + h + 30, bar.bottom};
  EXPECT_GT(CountColour(pFrame->m_hWnd, fil, GetSysColor(COLOR_MENUTEXT)), 10);

  pFrame->MDIRestore(pB);
  Pump();
  SavePng(pFrame->m_hWnd, "mdi-restored-again");
  EXPECT_EQ(CountColour(pFrame->m_hWnd, buttons, light), 0);
}

std::string ButtonName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"Close", "Restore", "Minimize"};
  return kNames[info.param];
}

// The buttons by their place from the bar's right end.
class MdiBarButtonTest : public MdiPaintTest, public ::testing::WithParamInterface<int> {};

TEST_P(MdiBarButtonTest, AClickOnAButtonGivesTheChildItsSystemCommand) {
  CMDIChildWnd* pA = NewChild("Tavle1");
  CMDIChildWnd* pB = NewChild("Tavle2");
  pFrame->MDIMaximize(pB);
  Pump();
  const HWND hB = pB->m_hWnd;
  Click(ButtonOnScreen(GetParam()));
  switch (GetParam()) {
    case 0:  // close: the next child takes the maximised state
      EXPECT_FALSE(::IsWindow(hB));
      EXPECT_EQ(pFrame->MDIGetActive(), pA);
      EXPECT_TRUE(pA->IsZoomed());
      break;
    case 1:  // restore
      EXPECT_FALSE(::IsZoomed(hB));
      EXPECT_FALSE(::IsIconic(hB));
      EXPECT_EQ(GetMenuState(hBar, SC_CLOSE, MF_BYCOMMAND), (UINT)-1);
      break;
    default:  // minimise
      EXPECT_TRUE(::IsIconic(hB));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, MdiBarButtonTest,
                         ::testing::Values(0, 1, 2), ButtonName);

TEST_F(MdiPaintTest, TheSystemItemDropsTheChildsSystemMenuUnderItself) {
  NewChild("Tavle1");
  CMDIChildWnd* pB = NewChild("Tavle2");
  pFrame->MDIMaximize(pB);
  Pump();
  const HWND hB = pB->m_hWnd;
  const HMENU hSystem = ::GetSystemMenu(hB, FALSE);
  const RECT bar = BarOnScreen();
  tv::ResetPopupMenus();
  tv::QueuePopupMenuChoice(SC_CLOSE);
  Click(RECT{bar.left, bar.top, bar.left + (bar.bottom - bar.top), bar.bottom});
  const auto tracked = tv::TrackedPopupMenus();
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].menu, hSystem);
  EXPECT_EQ(tracked[0].owner, pFrame->m_hWnd);
  EXPECT_EQ(tracked[0].pt.x, bar.left);
  EXPECT_EQ(tracked[0].pt.y, bar.bottom);
  EXPECT_EQ(tracked[0].chosen, (UINT)SC_CLOSE);
  // The child's close, not the frame's.
  EXPECT_FALSE(::IsWindow(hB));
  EXPECT_TRUE(::IsWindow(pFrame->m_hWnd));
}

TEST_F(MdiPaintTest, AClickOnTheBarOutsideItsItemsDoesNothing) {
  CMDIChildWnd* pB = NewChild("Tavle1");
  pFrame->MDIMaximize(pB);
  Pump();
  const RECT bar = BarOnScreen();
  tv::ResetPopupMenus();
  Click(RECT{bar.left + 120, bar.top, bar.left + 140, bar.bottom});
  EXPECT_TRUE(tv::TrackedPopupMenus().empty());
  EXPECT_TRUE(pB->IsZoomed());
  EXPECT_TRUE(::IsWindow(pB->m_hWnd));
}

TEST_F(MdiPaintTest, OnlyTheActiveChildPaintsAnActiveCaption) {
  CMDIChildWnd* pA = NewChild("Tavle1");
  CMDIChildWnd* pB = NewChild("Tavle2");
  // A point in each child's caption between the close button and the
  // frame (the part of the second child that the first leaves uncovered).
  auto captionPoint = [](CWnd* pChild) {
    RECT r{};
    ::GetWindowRect(pChild->m_hWnd, &r);
    return POINT{r.right - GetSystemMetrics(SM_CXFRAME) - 1,
                 r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
  };
  const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION), inactive = GetSysColor(COLOR_INACTIVECAPTION);
  SavePng(pFrame->m_hWnd, "mdi-two-children-second-active");
  EXPECT_EQ(PixelAt(pB->m_hWnd, captionPoint(pB)), active);
  EXPECT_EQ(PixelAt(pA->m_hWnd, captionPoint(pA)), inactive);

  pFrame->MDIActivate(pA);
  Pump();
  SavePng(pFrame->m_hWnd, "mdi-two-children-first-active");
  EXPECT_EQ(PixelAt(pA->m_hWnd, captionPoint(pA)), active);
  EXPECT_EQ(PixelAt(pB->m_hWnd, captionPoint(pB)), inactive);

  // The last child closed, the one left is the active one.
  pA->SendMessage(WM_CLOSE);
  Pump();
  EXPECT_EQ(PixelAt(pB->m_hWnd, captionPoint(pB)), active);
}

}  // namespace

namespace {

// A child frame's pane painted in one colour by its class brush.
CWnd* AddPane(CMDIChildWnd* pChild, COLORREF colour) {
  auto* pPane = new CWnd;
  CRect client;
  pChild->GetClientRect(client);
  EXPECT_TRUE(pPane->Create(AfxRegisterWndClass(0, nullptr, ::CreateSolidBrush(colour)), "", WS_CHILD | WS_VISIBLE,
                            client, pChild, AFX_IDW_PANE_FIRST));
  return pPane;
}

COLORREF PanePixel(CWnd* pPane, int x, int y) { return tvtest::ClientPixel(pPane->m_hWnd, x, y); }

constexpr COLORREF kBlue = RGB(0, 0, 200), kGreen = RGB(0, 160, 0);

}  // namespace

// The activated child comes to the top with its pane painted over what the
// other covered; caption repaints (activation, a new title) leave panes be.
TEST_F(MdiPaintTest, TheActivatedChildShowsItsPaneOnTop) {
  CMDIChildWnd* pA = NewChild("Tavle1");
  CWnd* pPaneA = AddPane(pA, kBlue);
  CMDIChildWnd* pB = NewChild("Tavle2");
  CWnd* pPaneB = AddPane(pB, kGreen);
  pFrame->UpdateWindow();
  Pump();
  // B lies over A's pane from (x, y) of about 20 on.
  const CPoint covered(100, 100);
  EXPECT_EQ(PanePixel(pPaneA, 2, 2), kBlue);
  EXPECT_EQ(PixelAt(pFrame->m_hWnd, [&] { CPoint p = covered; pPaneA->ClientToScreen(&p); return p; }()), kGreen);
  pFrame->MDIActivate(pA);
  Pump();
  SavePng(pFrame->m_hWnd, "mdi-activated-child-pane");
  EXPECT_EQ(PanePixel(pPaneA, 2, 2), kBlue);
  EXPECT_EQ(PanePixel(pPaneA, covered.x, covered.y), kBlue);
  pB->SetWindowText("Tavle2 endret");
  pFrame->MDIActivate(pB);
  Pump();
  SavePng(pFrame->m_hWnd, "mdi-activated-again-pane");
  EXPECT_EQ(PanePixel(pPaneB, covered.x, covered.y), kGreen);
  EXPECT_EQ(PanePixel(pPaneA, 2, 2), kBlue);
  for (CWnd* pPane : {pPaneA, pPaneB}) {
    pPane->DestroyWindow();
    delete pPane;
  }
}
