// The framework's tool tips: a window with tips enabled gets a tip for the
// child under the pointer, its text asked for with TTN_NEEDTEXTA; a caller
// can put a tooltip of its own in the module's state and the filtering
// feeds that one instead.
#include "CommonTestSupport.h"

#include <afxcmn.h>
#include <afxwin.h>

#include "framework/ModuleThreadState.h"

#include <cstring>

using namespace cctest;

namespace {

// Gives the framework's tip filtering a window to work on and checks which tooltip it feeds. The
// message pump passes each message through the window's PreTranslateMessage, where the filtering
// hit-tests the pointer and drives the tooltip held in the module's thread state; the tip then
// asks for its text through WindowProc. A test can switch in its own hit test and its own tooltip,
// both set before the pointer moves.
class TipWindow : public CWnd {
 public:
  int asks = 0;
  bool ownHitTest = false;
  CToolTipCtrl* swapIn = nullptr;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    // Set ahead of the filtering on each message, so that the filtering finds the caller's tooltip
    // in the state.
    if (swapIn) AfxGetModuleThreadState()->m_pToolTip = swapIn;
    FilterToolTipMessage(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
  }

  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override {
    if (!ownHitTest) return CWnd::OnToolHitTest(point, pTI);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    pTI->hwnd = m_hWnd;
    pTI->uId = 42;
    pTI->rect = rc;
    // The framework releases this text with free, so it has to come from malloc and cannot be a
    // literal.
    pTI->lpszText = static_cast<char*>(std::malloc(16));
    std::strcpy(pTI->lpszText, "own hit test");
    return 42;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXTA) {
      auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
      ++asks;
      std::strcpy(info->szText, "child tip");
      return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Runs until the condition holds or the time is up, checking the condition each time the queue has
// been emptied.
void PumpFramework(int ms, const std::function<bool()>& done) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  while (GetTickCount() < end && !done()) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // This walk is what calls PreTranslateMessage; dispatching alone would never reach the tip
      // filtering. A nonzero result means the message was consumed.
      if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
    Sleep(2);
  }
}

class WndToolTipsTest : public ::testing::Test {
 protected:
  TipWindow window;
  HWND child = nullptr;

  void SetUp() override {
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "Tips", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                                nullptr));
    child = CreateWindowEx(0, "Button", "Press", WS_CHILD | WS_VISIBLE, 20, 20, 100, 30, window.m_hWnd,
                           reinterpret_cast<HMENU>(7), nullptr, nullptr);
    // Stands in where no Button class is registered. It keeps the same place and id 7, so the hit
    // test gives the same answer.
    if (!child) {
      WNDCLASS wc{};
      wc.lpfnWndProc = &DefWindowProc;
      wc.lpszClassName = "CcTipChild";
      RegisterClass(&wc);
      child = CreateWindowEx(0, "CcTipChild", "", WS_CHILD | WS_VISIBLE, 20, 20, 100, 30, window.m_hWnd,
                             reinterpret_cast<HMENU>(7), nullptr, nullptr);
    }
    ASSERT_NE(child, nullptr);
    window.EnableToolTips(TRUE);
  }

  void TearDown() override {
    // The window goes first, while the thread state it uses still exists.
    window.DestroyWindow();
    tv::ResetModuleThreadState();
    tv::ResetWindowManager();
  }

  void Hover(HWND over, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(over, &pt);
    tv::headless::MoveMouse(pt.x, pt.y);
  }
};

TEST_F(WndToolTipsTest, ChildUnderThePointerGetsItsTipFromTheWindow) {
  // The child spans x 20 to 120 and y 20 to 50, so (30,30) yields its id 7, while (250,150) hits
  // nothing and yields -1.
  EXPECT_EQ(window.OnToolHitTest(CPoint(30, 30), nullptr), 7);
  EXPECT_EQ(window.OnToolHitTest(CPoint(250, 150), nullptr), -1);
  Hover(child, 10, 10);
  CToolTipCtrl* tip = nullptr;
  PumpFramework(3000, [&] {
    // Read again on every round, because the framework creates its tooltip only once the filtering
    // needs it.
    tip = AfxGetModuleThreadState()->m_pToolTip;
    return tip && tip->IsWindowVisible();
  });
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(tip->IsWindowVisible());
  EXPECT_GE(window.asks, 1);
  char text[64] = {};
  ::GetWindowText(tip->m_hWnd, text, sizeof(text));
  EXPECT_STREQ(text, "child tip");
  SavePng(tip->m_hWnd, "framework-tooltip");
  Hover(window.m_hWnd, 250, 150);
  PumpFramework(500, [&] { return !tip->IsWindowVisible(); });
  EXPECT_FALSE(tip->IsWindowVisible()) << "off the child the tip goes";
}

TEST_F(WndToolTipsTest, ACallersOwnTooltipIsUsedAndKept) {
  CToolTipCtrl own;
  ASSERT_TRUE(own.Create(&window, TTS_ALWAYSTIP));
  own.SetMaxTipWidth(250);
  window.swapIn = &own;
  window.ownHitTest = true;
  // Outside the child, but the window's own hit test answers 42 for any point.
  Hover(window.m_hWnd, 200, 150);
  PumpFramework(3000, [&] { return own.IsWindowVisible() != FALSE; });
  ASSERT_TRUE(own.IsWindowVisible());
  EXPECT_EQ(own.GetToolCount(), 1);
  char text[64] = {};
  ::GetWindowText(own.m_hWnd, text, sizeof(text));
  EXPECT_STREQ(text, "own hit test");
  EXPECT_EQ(AfxGetModuleThreadState()->m_pOwnToolTip, nullptr) << "the filtering made no tooltip of its own";
  window.EnableToolTips(FALSE);
  EXPECT_EQ(own.GetToolCount(), 0);
  // The state must drop its pointer before the local tooltip is destroyed.
  AfxGetModuleThreadState()->m_pToolTip = nullptr;
  own.DestroyWindow();
}

}  // namespace
