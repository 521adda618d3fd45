// CBaseApp's run loop and its mouse-focus protocol, driven by injected
// input that the loop itself consumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "display/Headless.h"

namespace framonttest {
namespace {

// One line per mouse-focus message a window got, into a shared log.
std::vector<std::string> g_log;

// A popup that answers the query with its own answer (0: takes the focus,
// -1: refuses) and logs the ticks and changes it is told of.
class CProbeWnd : public CWnd {
 public:
  explicit CProbeWnd(const char* name, LRESULT answer = 0) : m_name(name), m_answer(answer) {}
  std::string m_name;
  LRESULT m_answer;
  std::vector<WPARAM> sets, kills;

  // The owner's handle goes in the parent slot, which for a WS_POPUP window means owner, and x and
  // y are screen coordinates. Make(owner, 700, 0) therefore covers x 700 to 799 and y 0 to 79,
  // which is where the tests aim the mouse.
  bool Make(CWnd* owner, int x, int y) {
    return CreateEx(0, AfxRegisterWndClass(0), m_name.c_str(), WS_POPUP | WS_VISIBLE, x, y, 100, 80,
                    owner ? owner->m_hWnd : nullptr, nullptr);
  }

 protected:
  // wParam 1 asks whether the window takes the focus and gets m_answer; wParam 2 is the tick,
  // which is logged and answered with 0.
  LRESULT OnQuery(WPARAM wParam, LPARAM) {
    if (wParam == 2) g_log.push_back("tick " + m_name);
    return wParam == 1 ? m_answer : 0;
  }
  // wParam carries the handle of the previous holder, or 0 when there was none.
  LRESULT OnSet(WPARAM wParam, LPARAM) {
    sets.push_back(wParam);
    g_log.push_back("set " + m_name);
    return 0;
  }
  // wParam carries the handle of the new holder, or 0 when no window took over.
  LRESULT OnKill(WPARAM wParam, LPARAM) {
    kills.push_back(wParam);
    g_log.push_back("kill " + m_name);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// The message numbers are registered at run time, so they need ON_REGISTERED_MESSAGE, which reads
// them from variables.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
  ON_REGISTERED_MESSAGE(CBaseApp::WM_MOUSEFOCUS, OnQuery)
  ON_REGISTERED_MESSAGE(CBaseApp::WM_SETMOUSEFOCUS, OnSet)
  ON_REGISTERED_MESSAGE(CBaseApp::WM_KILLMOUSEFOCUS, OnKill)
END_MESSAGE_MAP()

class CLoggingApp : public CTestApp {
 public:
  // Logs before the base class runs, so "idle 0" comes right after whatever the pump logged last.
  BOOL OnIdle(LONG lCount) override {
    g_log.push_back("idle " + std::to_string(lCount));
    return CTestApp::OnIdle(lCount);
  }
};

void MoveScreen(int x, int y) { tv::headless::MoveMouse(x, y); }

TEST(RunLoop, BothSetsOfMessagesHoldTheSameRegisteredNumbers) {
  EXPECT_EQ(CBaseApp::WM_MOUSEFOCUS, ::RegisterWindowMessage("MouseFocus"));
  EXPECT_EQ(CBaseApp::WM_SETMOUSEFOCUS, CGraphView::WM_SETMOUSEFOCUS);
  EXPECT_EQ(CBaseApp::WM_KILLMOUSEFOCUS, CGraphView::WM_KILLMOUSEFOCUS);
  EXPECT_EQ(CBaseApp::WM_MOUSEFOCUS, CGraphView::WM_MOUSEFOCUS);
  // Registered messages lie from 0xC000 upwards and a failed registration gives 0, so this also
  // rules out equalities that hold as 0 == 0.
  EXPECT_GE(CBaseApp::WM_MOUSEFOCUS, 0xC000u);
}

TEST(RunLoop, WithoutMainWindowRunEndsAfterItsFirstPump) {
  CTestApp app;
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.GetMouseFocus(), nullptr);
}

TEST(RunLoop, TheFocusMovesFromTheViewToTheStatusBarAndBack) {
  CTestApp app;
  ASSERT_TRUE(app.Start());
  CTestView* view = app.View();
  CWnd* bar = &app.Frame()->m_wndStatusBar;
  // Moves and checks sit in separate steps, because the loop must first consume the injected move
  // before the holder can change.
  app.steps.push_back([&] { MoveTo(view, 50, 50); });
  app.steps.push_back([&] {
    EXPECT_EQ(app.GetMouseFocus(), view->m_hWnd);
    EXPECT_TRUE(view->IsMouseActive());
    MoveTo(view, 60, 55);  // inside the holder: nothing is sent
  });
  app.steps.push_back([&] { MoveTo(bar, 5, 5); });
  app.steps.push_back([&] {
    EXPECT_EQ(app.GetMouseFocus(), bar->m_hWnd);
    EXPECT_FALSE(view->IsMouseActive());
  });
  app.RunSteps();
  // Exactly two events: the set on entry and the kill on leaving. The move to 60, 55 added none.
  ASSERT_EQ(view->focusEvents.size(), 2u);
  EXPECT_EQ(view->focusEvents[0], std::make_pair(CGraphView::WM_SETMOUSEFOCUS, WPARAM(0)));
  EXPECT_EQ(view->focusEvents[1], std::make_pair(CGraphView::WM_KILLMOUSEFOCUS, WPARAM(bar->m_hWnd)));
  app.Stop();
}

TEST(RunLoop, AWindowThatRefusesLeavesNoHolder) {
  g_log.clear();
  CTestApp app;
  ASSERT_TRUE(app.Start(false));
  CProbeWnd taker("taker"), refuser("refuser", -1);
  ASSERT_TRUE(taker.Make(app.Frame(), 700, 0));
  // This window covers y 200 to 279, clear of the taker's 0 to 79, so the point 720, 220 hits the
  // refuser alone.
  ASSERT_TRUE(refuser.Make(app.Frame(), 700, 200));
  app.steps.push_back([] { MoveScreen(720, 20); });
  app.steps.push_back([&] { EXPECT_EQ(app.GetMouseFocus(), taker.m_hWnd); });
  app.steps.push_back([] { MoveScreen(720, 220); });
  app.steps.push_back([&] { EXPECT_EQ(app.GetMouseFocus(), nullptr); });
  app.RunSteps();
  EXPECT_EQ(taker.sets, std::vector<WPARAM>{0});
  EXPECT_EQ(taker.kills, std::vector<WPARAM>{0});  // the new holder: none
  EXPECT_TRUE(refuser.sets.empty());
  // The probes are stack objects owned by the frame window, so their windows go while the frame
  // still exists.
  taker.DestroyWindow();
  refuser.DestroyWindow();
  app.Stop();
}

TEST(RunLoop, ANonClientMessageChangesTheHolderLikeAClientOne) {
  CTestApp app;
  ASSERT_TRUE(app.Start());
  CTestView* view = app.View();
  app.steps.push_back([&] { MoveTo(view, 50, 50); });
  app.steps.push_back([&] {
    CRect frame;
    app.Frame()->GetWindowRect(&frame);
    MoveScreen(frame.left + 200, frame.top + 8);  // the title bar
  });
  app.steps.push_back([&] { EXPECT_EQ(app.GetMouseFocus(), app.Frame()->m_hWnd); });
  app.RunSteps();
  ASSERT_EQ(view->focusEvents.size(), 2u);
  EXPECT_EQ(view->focusEvents[1], std::make_pair(CGraphView::WM_KILLMOUSEFOCUS, WPARAM(app.Frame()->m_hWnd)));
  app.Stop();
}

TEST(RunLoop, TheHolderGetsOneTickEachTimeTheQueueDrainsBeforeIdle) {
  g_log.clear();
  CLoggingApp app;
  ASSERT_TRUE(app.Start(false));
  CProbeWnd probe("probe");
  ASSERT_TRUE(probe.Make(app.Frame(), 700, 0));
  app.steps.push_back([] { MoveScreen(720, 20); });
  app.steps.push_back([] { MoveScreen(730, 25); });
  app.steps.push_back([] { MoveScreen(740, 30); });
  app.RunSteps();
  // Skips what was logged before the probe became the holder, when it could not yet be ticked.
  size_t first = 0;
  while (first < g_log.size() && g_log[first] != "set probe") ++first;
  ASSERT_LT(first, g_log.size());
  int ticks = 0;
  for (size_t i = first + 1; i < g_log.size(); ++i) {
    if (g_log[i] == "tick probe") {
      ++ticks;
      EXPECT_NE(g_log[i - 1], "tick probe") << i;  // never two for one drain
    }
    if (g_log[i] == "idle 0") {
      // Checks count 0 alone, since that opens an idle round; higher counts may follow another
      // idle line.
      EXPECT_EQ(g_log[i - 1], "tick probe") << i;
    }
  }
  EXPECT_GE(ticks, 2);
  probe.DestroyWindow();
  app.Stop();
}

TEST(RunLoop, ADestroyedHolderGetsNoTickAndItsHandleReachesTheNext) {
  g_log.clear();
  CTestApp app;
  ASSERT_TRUE(app.Start(false));
  auto* gone = new CProbeWnd("gone");
  CProbeWnd next("next");
  ASSERT_TRUE(gone->Make(app.Frame(), 700, 0));
  ASSERT_TRUE(next.Make(app.Frame(), 700, 200));
  HWND goneHandle = nullptr;
  app.steps.push_back([] { MoveScreen(720, 20); });
  app.steps.push_back([&] {
    // Saved first, because m_hWnd is cleared once the window is destroyed.
    goneHandle = gone->m_hWnd;
    gone->DestroyWindow();
    delete gone;
    // Emptied after the destruction, so ticks the window got while alive do not count.
    g_log.clear();
    MoveScreen(720, 220);
  });
  app.RunSteps();
  // The loop still passes on the dead window's handle as the previous holder.
  EXPECT_EQ(next.sets, std::vector<WPARAM>{WPARAM(goneHandle)});
  for (const std::string& line : g_log) EXPECT_NE(line, "tick gone");
  next.DestroyWindow();
  app.Stop();
}

}  // namespace
}  // namespace framonttest
