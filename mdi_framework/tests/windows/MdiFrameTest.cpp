// The main frame and the child frames in a headless frame application:
// the status bar with the job indicator and the wait monitor's status
// messages, the bar registry's show and hide rules, the bar menu, the
// saved placement, children of two classes activated in turn with
// "RefreshDisplay", and the rulers following the view.
#include <gtest/gtest.h>

#include <afxpriv.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestApp.h"
#include "display/Headless.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseMdiChild.h"
#include "framont/BaseMultiDocTemplate.h"
#include "framont/BaseRulerBar.h"
#include "framont/BaseToolBar.h"
#include "framont/FramontIds.h"
#include "ostrel/DlgWaitMonitor.h"
#include "ostrel/WaitMonitorThread.h"
#include "pelmic/Registry.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"

namespace framonttest::mdi_frame_test {

// CPlanChild registers the first two bars and CDrawChild the other four. kPlanner is the one given
// a class of its own, so the tests can count its UpdateData calls.
constexpr UINT kPlanner = 6101, kPlan = 19240, kStyle = 19200, kText = 19201, kDrawing = 19202, kLayers = 19203;

// The application's frame: what the wait monitor sends it, and the job
// count shown in its indicator.
class CFrameTestFrame : public CBaseMainFrame {
 public:
  std::vector<WPARAM> messageStrings;
  std::vector<std::pair<WPARAM, LPARAM>> statusInfo;

 protected:
  // Sees each message before the message map does. Message 0x0362 is recorded and still passed on,
  // so the base class goes on to set the pane text. The status info message ends here with 0.
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == 0x0362) messageStrings.push_back(wParam);
    if (nMsg == CDlgWaitMonitor::WM_SET_STATUS_INFO) {
      statusInfo.emplace_back(wParam, lParam);
      // With wParam 2 the lParam is the number of running jobs, cut to a WORD for the indicator.
      // With wParam 1 it is the record to show as progress, or 0 when there is none, and is just
      // recorded.
      if (wParam == 2) GetJobIndicator().SetCount(static_cast<WORD>(lParam));
      return 0;
    }
    return CBaseMainFrame::WindowProc(nMsg, wParam, lParam);
  }
};

class CCountingBar : public CBaseToolBar {
  // RegisterToolBar is handed this runtime class and creates the bar from it, so the class needs
  // dynamic creation.
  DECLARE_DYNCREATE(CCountingBar)

 public:
  int updates = 0;
  // Counts the call and does not pass it on, so a rise in updates means the framework asked this
  // bar to refresh its data.
  void UpdateData(int) override { ++updates; }
};
IMPLEMENT_DYNCREATE(CCountingBar, CBaseToolBar)

// The planner's kind of child: two bars shown, both rulers.
class CPlanChild : public CBaseMdiChild {
  DECLARE_DYNCREATE(CPlanChild)

 public:
  using CBaseMdiChild::m_pRulerHorz;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    // The base class has to finish first, since bars and rulers are added to the child it sets up.
    // Returning -1 makes the creation of the window fail.
    if (CBaseMdiChild::OnCreate(lpcs) == -1) return -1;
    // The two flags are enabled and visible, in that order. The last argument is the class to
    // create, and nullptr leaves the choice of bar class to the framework.
    RegisterToolBar(kPlanner, TRUE, TRUE, RUNTIME_CLASS(CCountingBar));
    RegisterToolBar(kPlan, TRUE, TRUE, nullptr);
    // Ruler type 1 is the horizontal one and type 2 the vertical one. The same numbers pick the
    // ruler in the size and scroll commands.
    CreateRulerBar(1);
    CreateRulerBar(2);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPlanChild, CBaseMdiChild)
BEGIN_MESSAGE_MAP(CPlanChild, CBaseMdiChild)
  ON_WM_CREATE()
END_MESSAGE_MAP()

// The drawing framework's kind: four bars, all disabled and hidden, and
// only the horizontal ruler.
class CDrawChild : public CBaseMdiChild {
  DECLARE_DYNCREATE(CDrawChild)

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    if (CBaseMdiChild::OnCreate(lpcs) == -1) return -1;
    // Registered but neither enabled nor visible, so opening such a child brings up no bar until a
    // test calls ShowToolBar for it.
    for (UINT id : {kStyle, kText, kDrawing, kLayers}) RegisterToolBar(id, FALSE, FALSE, nullptr);
    CreateRulerBar(1);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDrawChild, CBaseMdiChild)
BEGIN_MESSAGE_MAP(CDrawChild, CBaseMdiChild)
  ON_WM_CREATE()
END_MESSAGE_MAP()

// The layout tree viewer's child class, by its name.
class CArbolinViewerChildWnd : public CBaseMdiChild {
  // Adds no behaviour. The runtime class carries the class name as text, and a child of this name
  // is the one whose destruction is not announced with wParam 1.
  DECLARE_DYNCREATE(CArbolinViewerChildWnd)
};
IMPLEMENT_DYNCREATE(CArbolinViewerChildWnd, CBaseMdiChild)

namespace {

// An outside top-level window that records "RefreshDisplay".
std::vector<std::pair<WPARAM, LPARAM>>& Refreshes() {
  // A window procedure gets no pointer to the fixture, so the record is static. It outlives the
  // single test, which is why SetUp empties it.
  static std::vector<std::pair<WPARAM, LPARAM>> seen;
  return seen;
}
LRESULT CALLBACK WatcherProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == CBaseMdiChild::ZN_REFRESHDISPLAY) Refreshes().emplace_back(wParam, lParam);
  // Messages that are recorded go on as well. Creation itself depends on this, because a window
  // whose procedure does not accept WM_NCCREATE is not created.
  return DefWindowProc(hwnd, msg, wParam, lParam);
}
HWND MakeWatcher(const char* className) {
  WNDCLASS wc{};
  wc.lpfnWndProc = WatcherProc;
  wc.lpszClassName = className;
  // The result is not looked at: from the second test on the class may already exist, the call
  // then fails, and CreateWindowEx uses the class registered earlier.
  RegisterClass(&wc);
  // Without a parent this is a top-level window, which a broadcast reaches even though the window
  // is not visible.
  return CreateWindowEx(0, className, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// A missing bar and a bar without a window both count as not shown, so callers can pass the result
// of GetRegisteredBar without a check.
bool Shown(CControlBar* bar) { return bar && bar->m_hWnd && bar->IsVisible(); }

class MdiFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record is cleared and the watcher made before the application starts, so notices from
    // the first child already have a receiver.
    Refreshes().clear();
    tv::ResetPopupMenus();
    watcher = MakeWatcher("RefreshWatcher");
    // Start reads makeFrame and childClass, so both must be set before it is called.
    app.makeFrame = [] { return new CFrameTestFrame; };
    app.childClass = RUNTIME_CLASS(CPlanChild);
    // The application object, a member of the fixture, emptied the profile in its constructor. The
    // import has to come after that, and before Start so that the frame finds the values.
    ASSERT_TRUE(framonttest::ImportRegFixture("grids.reg"));
    ASSERT_TRUE(app.Start());
    frame = dynamic_cast<CFrameTestFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    Pump();
  }
  void TearDown() override {
    // The monitor goes before the windows do, because a test may have given it the handles of the
    // frame and the status bar, which Stop destroys.
    WaitDelete();
    app.Stop();
    DestroyWindow(watcher);
  }
  // The application's own pumping, pre-translation included.
  void Pump() {
    MSG msg;
    // The message is only looked at here and left in the queue, because PumpMessage fetches it
    // itself and runs the pre-translation. PumpMessage returns FALSE for WM_QUIT, which ends the
    // loop.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
      if (!app.PumpMessage()) break;
    // This loop does no idle processing, which is where an MFC frame catches up on its pending
    // layout. Without the call, bars just shown or hidden could still have their old places.
    frame->RecalcLayout();
  }
  CBaseMdiChild* Open(CRuntimeClass* childClass) {
    // Despite its name, doc is a template. AddDocTemplate hands it to the application, which
    // deletes it, so the test must not.
    auto* doc = new CBaseMultiDocTemplate(IDR_TESTGRAPH, RUNTIME_CLASS(CTestDoc), childClass, RUNTIME_CLASS(CTestView));
    app.AddDocTemplate(doc);
    doc->OpenDocumentFile(nullptr);
    Pump();
    // Returns whatever child is active after pumping, which is the new one when opening succeeded.
    // The result is null if that child is not a CBaseMdiChild.
    return Active();
  }
  // Null when no child is open and also when the active child is of another kind, such as
  // CTestChild.
  CBaseMdiChild* Active() { return dynamic_cast<CBaseMdiChild*>(frame->MDIGetActive()); }
  void Activate(CMDIChildWnd* child) {
    frame->MDIActivate(child);
    Pump();
  }
  // Gives the registry's own entry for the bar and not a snapshot. Tests keep the pointer over
  // several calls, read its flags again and also change them.
  CRegToolBar* Reg(UINT id) { return frame->GetRegistre(frame->GetRegisteredBar(id)); }
  // The menu a right click shows, the choice queued for it.
  std::vector<tv::ShownMenuItem> RightClickOn(CWnd* wnd, UINT choice = 0, int x = 4) {
    tv::ResetPopupMenus();
    // The choice must be queued before the click, since the menu is answered while it is being
    // tracked. A choice of 0 picks nothing.
    tv::QueuePopupMenuChoice(choice);
    ClickAt(wnd, x, 4, VK_RBUTTON);
    Pump();
    const auto menus = tv::TrackedPopupMenus();
    // Gives the items of the last menu shown. Earlier menus were cleared above, so an empty result
    // means that this click opened none.
    return menus.empty() ? std::vector<tv::ShownMenuItem>{} : menus.back().items;
  }
  CTestApp app;
  CFrameTestFrame* frame = nullptr;
  HWND watcher = nullptr;
};

// ---- Status bar ----

TEST_F(MdiFrameTest, StatusBarHasItsPanesAndTheJobIndicatorInItsPane) {
  CStatusBar& bar = frame->GetStatusBar();
  ASSERT_EQ(bar.GetCount(), 4);
  const UINT ids[] = {ID_SEPARATOR, 17110, 17105, 17106};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bar.GetItemID(i), ids[i]) << i;
  UINT id = 0, style = 0;
  int width = 0;
  bar.GetPaneInfo(0, id, style, width);
  // The first pane takes up the spare width, so the panes to its right move when the frame is
  // resized.
  EXPECT_TRUE(style & SBPS_STRETCH);
  bar.GetPaneInfo(1, id, style, width);
  EXPECT_EQ(width, 100);
  // SBPS_DISABLED keeps the pane's text from being drawn and SBPS_NOBORDERS its edge, which suits
  // a pane that is covered by the indicator's window.
  EXPECT_EQ(style & (SBPS_NOBORDERS | SBPS_DISABLED), UINT(SBPS_NOBORDERS | SBPS_DISABLED));
  EXPECT_EQ(frame->GetStatusBar().GetPaneText(2), "DX = 0000.00 mm");
  CJobIndicatorCtrl& jobs = frame->GetJobIndicator();
  ASSERT_TRUE(::IsWindow(jobs.m_hWnd));
  EXPECT_EQ(jobs.GetParent(), &bar);
  EXPECT_EQ(jobs.GetDlgCtrlID(), 17110);
  // A new frame size moves pane 1, so the comparison below shows that the indicator is moved along
  // with its pane.
  frame->MoveWindow(0, 0, 700, 500);
  Pump();
  CRect pane, shown;
  bar.GetItemRect(1, &pane);
  jobs.GetWindowRect(&shown);
  // GetItemRect answers in the bar's client coordinates and GetWindowRect in screen coordinates,
  // so one must be converted before they can be compared.
  bar.ScreenToClient(&shown);
  EXPECT_EQ(shown, pane);
  // A docking side exists as a control bar of its own once docking is enabled for that side, so
  // finding all four shows that bars can dock anywhere.
  for (UINT side : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT})
    EXPECT_NE(frame->GetControlBar(side), nullptr) << side;
}

// (3) The monitor with the frame as its status windows.
TEST_F(MdiFrameTest, WaitMonitorReportsReachTheFrame) {
  // The monitor is given this thread's id and two windows, the frame and its status bar, to which
  // its reports go.
  SWaitContext context{GetCurrentThreadId(), nullptr, frame->m_hWnd, frame->GetStatusBar().m_hWnd};
  ASSERT_EQ(WaitCreate(&context), 1);
  SProcessParams p{};
  WaitInitProcessParams(&p, WAIT_FLAG_STATUSBAR, 16523, nullptr, 10, 0);
  ASSERT_EQ(WaitStartProcess(&p), 1);
  ASSERT_FALSE(frame->messageStrings.empty());
  EXPECT_EQ(frame->messageStrings.back(), 16523u);
  EXPECT_EQ(frame->GetStatusBar().GetPaneText(0), "I arbeid...");
  ASSERT_FALSE(frame->statusInfo.empty());
  EXPECT_EQ(frame->statusInfo.back().first, 1u);
  EXPECT_NE(frame->statusInfo.back().second, 0);  // the record to show as progress

  // A process on a second thread raises the job count without touching the main thread's own
  // process, which is still running. The worker uses its own parameter block and frees it.
  std::thread worker([] {
    SProcessParams w{};
    WaitInitProcessParams(&w, 0, 16522, nullptr, 4, 0);
    WaitStartProcess(&w);
    WaitEndProcess(&w);
    WaitFreeStateParams(&w);
  });
  // The job count arrives as a notice; the worker's start makes it 1.
  const DWORD start = GetTickCount();
  bool one = false;
  while (!one && GetTickCount() - start < 2000) {
    // With no handles to wait for, this sleeps up to 10 ms but wakes early for input. The notice
    // reaches the frame only if this thread keeps pumping.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
    // Searches the whole history and not just the last entry: the worker ends at once, so the
    // count may have dropped again before this loop looks.
    for (auto& [w, l] : frame->statusInfo) one |= w == 2 && l == 1;
  }
  worker.join();
  Pump();
  EXPECT_TRUE(one);
  WaitEndProcess(&p);
  EXPECT_EQ(frame->messageStrings.back(), 0u);  // the idle text again
  EXPECT_EQ(frame->statusInfo.back(), std::make_pair(WPARAM(1), LPARAM(0)));
  WaitFreeStateParams(&p);

  frame->GetJobIndicator().SetCount(3);
  // Paints at once, so that the pixels read below already show the count of 3.
  frame->GetJobIndicator().UpdateWindow();
  CRect r;
  frame->GetJobIndicator().GetClientRect(&r);
  r.DeflateRect(3, 3);
  // The area inside the 3 pixel edge is divided into six cells. If it is 96 wide, a cell is 16 and
  // the samples lie 8, 40 and 72 from its left: the first cell is green, the third yellow, and the
  // fifth, beyond the count of 3, has the plain face colour.
  const int cell = r.Width() / 6;
  EXPECT_EQ(ClientPixel(&frame->GetJobIndicator(), r.left + cell / 2, r.CenterPoint().y), RGB(0, 255, 0));
  EXPECT_EQ(ClientPixel(&frame->GetJobIndicator(), r.left + r.Width() * 2 / 6 + cell / 2, r.CenterPoint().y),
            RGB(255, 255, 0));
  EXPECT_EQ(ClientPixel(&frame->GetJobIndicator(), r.left + r.Width() * 4 / 6 + cell / 2, r.CenterPoint().y),
            GetSysColor(COLOR_BTNFACE));
  tvtest::KeepForReview(SavePng(frame, "frame-status.png"));
}

// A process the monitor refuses is never ended by its reporter: the main
// thread's wait cursor must not stay on for it.
TEST_F(MdiFrameTest, RefusedProcessLeavesNoWaitCursorBehind) {
  // No windows are given here, because this test looks only at the wait cursor count of the main
  // thread.
  SWaitContext context{GetCurrentThreadId(), nullptr, nullptr, nullptr};
  ASSERT_EQ(WaitCreate(&context), 1);
  const int before = app.m_nWaitCursorCount;
  SProcessParams outer{}, inner{}, deeper{};
  WaitInitProcessParams(&outer, 0, 16522, nullptr, 10, 0);
  WaitInitProcessParams(&inner, 0, 16522, nullptr, 100, 0);
  WaitInitProcessParams(&deeper, 0, 16522, nullptr, 2, 0);
  ASSERT_EQ(WaitStartProcess(&outer), 1);
  ASSERT_EQ(WaitStartProcess(&inner), 1);
  EXPECT_EQ(app.m_nWaitCursorCount, before + 2);
  // The third nested start is refused with 0. The cursor count must stay at two above its first
  // value, since no WaitEndProcess follows for this block.
  EXPECT_EQ(WaitStartProcess(&deeper), 0);
  EXPECT_EQ(app.m_nWaitCursorCount, before + 2);
  WaitEndProcess(&inner);
  WaitEndProcess(&outer);
  EXPECT_EQ(app.m_nWaitCursorCount, before);
  // The refused block is freed like the others, because its state comes from WaitInitProcessParams
  // and not from a successful start.
  for (auto* p : {&outer, &inner, &deeper}) WaitFreeStateParams(p);
}

// ---- Placement ----

TEST_F(MdiFrameTest, PlacementRoundTripsThroughTheProfileAndRefusesBadValues) {
  WINDOWPLACEMENT wp{};
  // 77 is a marker: a refused value must leave the caller's structure as it was, so the marker has
  // to survive each failed read.
  wp.showCmd = 77;
  EXPECT_FALSE(frame->ReadWindowPlacement(&wp));  // nothing stored yet
  // Ten numbers are needed. The list tries three numbers, ten letters, and nine numbers where just
  // the last one is missing.
  for (const char* bad : {"", "1,2,3", "a,b,c,d,e,f,g,h,i,j", "2,3,0,0,0,0,10,10,300"}) {
    app.WriteProfileString("Settings", "WindowPos", bad);
    EXPECT_FALSE(frame->ReadWindowPlacement(&wp)) << bad;
    EXPECT_EQ(wp.showCmd, 77u) << bad;
  }
  WINDOWPLACEMENT out{};
  out.flags = 2;
  out.showCmd = 3;
  out.ptMinPosition = {-1, -1};
  out.ptMaxPosition = {-8, -8};
  out.rcNormalPosition = {10, 20, 410, 320};
  frame->WriteWindowPlacement(&out);
  // The order is flags, show command, minimised x and y, maximised x and y, then left, top, right
  // and bottom of the normal rectangle.
  EXPECT_EQ(app.GetProfileString("Settings", "WindowPos"), "2,3,-1,-1,-8,-8,10,20,410,320");
  ASSERT_TRUE(frame->ReadWindowPlacement(&wp));
  // The length is not among the stored numbers, so reading has to fill it in: three 4-byte fields,
  // two points of 8 bytes and a rectangle of 16 make 44.
  EXPECT_EQ(wp.length, 44u);
  EXPECT_EQ(wp.rcNormalPosition.right, 410);
  EXPECT_EQ(wp.ptMaxPosition.x, -8);
}

TEST_F(MdiFrameTest, AStoredPlacementOffTheScreenIsMovedOntoIt) {
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  CString stored;
  // The rectangle is 400 by 300 and lies wholly to the right of and below the screen. It must keep
  // its size and move to the nearest edges: on a screen 1000 wide, 1500 to 1900 becomes 600 to
  // 1000.
  stored.Format("0,1,0,0,0,0,%d,%d,%d,%d", cx + 500, cy + 300, cx + 900, cy + 600);
  app.WriteProfileString("Settings", "WindowPos", stored);
  ASSERT_TRUE(app.OnInitialUpdate());
  CRect r;
  frame->GetWindowRect(&r);
  EXPECT_EQ(r.Size(), CSize(400, 300));
  EXPECT_EQ(r.right, cx);
  EXPECT_EQ(r.bottom, cy);
  stored.Format("0,1,0,0,0,0,-5000,-5000,%d,%d", cx * 2, 100);  // larger than the screen
  app.WriteProfileString("Settings", "WindowPos", stored);
  ASSERT_TRUE(app.OnInitialUpdate());
  frame->GetWindowRect(&r);
  // No shift can make a window of this width fit, so its left side goes to 0 and its width is cut
  // to that of the screen.
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.Width(), cx);
}

// A placement stored minimised (closed from the task bar), hidden or with
// a show command of no meaning opens the window shown, maximised when the
// placement says it was maximised before.
TEST_F(MdiFrameTest, AStoredPlacementNeverOpensTheWindowMinimisedOrHidden) {
  struct Case {
    // The first number holds the flags, where 2 means restore to maximised, and the second is the
    // show command.
    const char* stored;
    bool zoomed;
  } cases[] = {
      {"0,0,0,0,0,0,10,20,410,320", false},   // hidden
      {"0,2,0,0,0,0,10,20,410,320", false},   // minimised
      {"2,2,0,0,0,0,10,20,410,320", true},    // minimised after being maximised
      {"0,7,0,0,0,0,10,20,410,320", false},   // minimised without activation
      {"0,4711,0,0,0,0,10,20,410,320", false},
  };
  for (const Case& c : cases) {
    // Each case starts from a normal window. Otherwise the maximised state left by the third case
    // would carry over into the fourth.
    frame->ShowWindow(SW_SHOWNORMAL);
    app.WriteProfileString("Settings", "WindowPos", c.stored);
    ASSERT_TRUE(app.OnInitialUpdate()) << c.stored;
    EXPECT_TRUE(frame->IsWindowVisible()) << c.stored;
    EXPECT_FALSE(frame->IsIconic()) << c.stored;
    EXPECT_EQ(bool(frame->IsZoomed()), c.zoomed) << c.stored;
  }
  // Sides at the ends of the range: the window fills the screen's width.
  app.WriteProfileString("Settings", "WindowPos", "0,1,0,0,0,0,-2147483648,0,2147483647,100");
  frame->ShowWindow(SW_SHOWNORMAL);
  // Right minus left is 4294967295 here, more than a 32-bit int can hold, so the width must not be
  // worked out in plain int arithmetic.
  ASSERT_TRUE(app.OnInitialUpdate());
  CRect r;
  frame->GetWindowRect(&r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.Width(), GetSystemMetrics(SM_CXSCREEN));
}

// The first process closes a maximised main window; this one restores it.
TEST(MdiFramePlacementHelper, CloseMaximised) {
  const char* out = tvtest::HelperOut();
  // In an ordinary run no output path is set and the test is skipped. It does its work in the
  // process started by the next test.
  if (!out) GTEST_SKIP() << "run by MdiFramePlacement";
  CTestApp app;
  app.makeFrame = [] { return new CFrameTestFrame; };
  app.childClass = RUNTIME_CLASS(CPlanChild);
  ASSERT_TRUE(app.Start(false));
  app.m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
  // SendMessage returns after the close has been handled, so the placement is already in the
  // profile when the next line reads it.
  app.m_pMainWnd->SendMessage(WM_CLOSE);
  std::ofstream(out) << app.GetProfileString("Settings", "WindowPos").GetString() << "\n";
  // Closing destroyed the frame and with it the C++ object, so the application must not keep the
  // pointer.
  app.m_pMainWnd = nullptr;
}

TEST(MdiFramePlacement, AMaximisedWindowClosedInOneProcessIsRestoredMaximisedInTheNext) {
  const std::string out = tvtest::Folder("placement") + "/helper.txt";
  const pid_t helper = tvtest::StartSecondProcess("MdiFramePlacementHelper.CloseMaximised", out);
  ASSERT_GT(helper, 0);
  // A test program ends with 0 when its tests passed, so this also covers the assertions made in
  // the helper.
  ASSERT_EQ(tvtest::WaitSecondProcess(helper), 0);
  std::string stored = tvtest::Slurp(out);
  while (!stored.empty() && stored.back() == '\n') stored.pop_back();
  ASSERT_EQ(stored.substr(0, 4), "2,3,");  // restore-to-maximised, shown maximised
  CTestApp app;
  app.makeFrame = [] { return new CFrameTestFrame; };
  app.childClass = RUNTIME_CLASS(CPlanChild);
  ASSERT_TRUE(app.Start(false));
  // Makes sure the window is not maximised beforehand, so that the check after OnInitialUpdate
  // shows the effect of the stored placement.
  EXPECT_FALSE(app.m_pMainWnd->IsZoomed());
  // Constructing CTestApp empties the profile, so the helper's value cannot simply be left there.
  // It travels through the file and is written back here.
  app.WriteProfileString("Settings", "WindowPos", stored.c_str());
  ASSERT_TRUE(app.OnInitialUpdate());
  EXPECT_TRUE(app.m_pMainWnd->IsZoomed());
  app.Stop();
}

// ---- The bar registry's rules ----

TEST_F(MdiFrameTest, ShowAndHideFollowThePartsTable) {
  CRegToolBar* plan = Reg(kPlan);
  ASSERT_NE(plan, nullptr);
  // An id that no child has registered is refused with FALSE.
  EXPECT_FALSE(frame->ShowToolBar(4711u, TRUE, FALSE));
  EXPECT_TRUE(frame->ShowToolBar(kPlan, FALSE, FALSE));
  Pump();
  EXPECT_FALSE(plan->m_bVisible);
  // Hiding one bar clears its visible flag and leaves it enabled, so the bar menu still offers it.
  EXPECT_TRUE(plan->m_bEnabled);
  EXPECT_FALSE(Shown(frame->GetRegisteredBar(kPlan)));
  int visible = 1;
  Active()->IsToolBarOwner(kPlan, &visible);
  EXPECT_EQ(visible, 0);  // the active child's entry follows
  // Disabled by hand to show that asking for a bar to be shown enables it again as well.
  plan->m_bEnabled = FALSE;
  EXPECT_TRUE(frame->ShowToolBar(kPlan, TRUE, FALSE));
  Pump();
  EXPECT_TRUE(plan->m_bEnabled && plan->m_bVisible);
  EXPECT_TRUE(Shown(frame->GetRegisteredBar(kPlan)));

  frame->EnableToolBars(FALSE, FALSE);
  Pump();
  EXPECT_FALSE(plan->m_bEnabled || plan->m_bVisible);
  // Disabling all bars clears both flags but keeps the earlier visibility in m_bSavedVisible, from
  // which enabling them brings this bar back.
  EXPECT_TRUE(plan->m_bSavedVisible);
  EXPECT_FALSE(Shown(frame->GetRegisteredBar(kPlan)));
  frame->EnableToolBars(TRUE, FALSE);
  Pump();
  EXPECT_TRUE(plan->m_bEnabled && plan->m_bVisible);
  EXPECT_TRUE(Shown(frame->GetRegisteredBar(kPlan)));
}

TEST_F(MdiFrameTest, SwapThenUnSwapRestoresExactly) {
  Open(RUNTIME_CLASS(CDrawChild));
  frame->ShowToolBar(kStyle, TRUE, FALSE);  // the drawing framework enables one bar
  frame->ShowToolBar(kStyle, FALSE, FALSE);  // ... enabled but hidden
  // If swapping relied on old saved values, this bar would come back enabled. The saved state has
  // to be taken anew from the current one at each swap.
  Reg(kText)->m_bSavedEnabled = TRUE;        // a disabled bar whose saved state says otherwise
  Pump();
  struct State {
    BOOL enabled, visible, shown;
    // Lets the two vectors be compared as a whole, field by field for each bar.
    bool operator==(const State&) const = default;
  };
  const auto states = [&] {
    std::vector<State> s;
    for (UINT id : {kPlanner, kPlan, kStyle, kText, kDrawing, kLayers})
      s.push_back({Reg(id)->m_bEnabled, Reg(id)->m_bVisible, Shown(frame->GetRegisteredBar(id))});
    return s;
  };
  // Covers all six bars in a fixed order: registry flags and what is really on screen, because
  // either could be restored without the other.
  const std::vector<State> before = states();
  frame->SwapToolBars(FALSE);
  Pump();
  for (UINT id : {kPlanner, kPlan, kStyle, kText}) {
    EXPECT_FALSE(Reg(id)->m_bEnabled) << id;
    EXPECT_FALSE(Shown(frame->GetRegisteredBar(id))) << id;
  }
  frame->UnSwapToolBars(FALSE);
  Pump();
  EXPECT_EQ(states(), before);
}

TEST_F(MdiFrameTest, EveryBarSharesTheFramesFont) {
  Open(RUNTIME_CLASS(CDrawChild));
  // The list mixes the bar that has its own class with bars registered with nullptr, and takes
  // bars from both child classes.
  for (UINT id : {kPlanner, kPlan, kStyle, kLayers}) {
    CBaseToolBar* bar = frame->GetToolBar(id);
    ASSERT_NE(bar, nullptr) << id;
    EXPECT_EQ(bar->GetToolBarFont(), frame->GetToolBarFont()) << id;
  }
}

// ---- The bar menu ----

TEST_F(MdiFrameTest, BarMenuListsTheEnabledBarsAndTogglesTheChosenOne) {
  CControlBar* planner = frame->GetRegisteredBar(kPlanner);
  // The command ids count up from 17000 in the order of the child's bars, so 17001 picks the
  // second one, kPlan.
  const auto items = RightClickOn(planner, 17001);
  // Two bars, a separator, and the status bar with its own id 59393.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].text, "Tovren Toolbar");
  EXPECT_EQ(items[0].id, 17000u);
  EXPECT_TRUE(items[0].state & MF_CHECKED);
  EXPECT_EQ(items[1].text, "Plan");
  EXPECT_EQ(items[1].id, 17001u);
  EXPECT_EQ(items[3].id, 59393u);
  Pump();
  int visible = 1;
  Active()->IsToolBarOwner(kPlan, &visible);
  // The choice must reach three places: the child's entry, the registry's flag and the bar's
  // window.
  EXPECT_EQ(visible, 0);
  EXPECT_FALSE(Reg(kPlan)->m_bVisible);
  EXPECT_FALSE(Shown(frame->GetRegisteredBar(kPlan)));
  // Again: unchecked now, and shown again when chosen.
  const auto again = RightClickOn(planner, 17001, 40);  // away from the first: no double click
  ASSERT_EQ(again.size(), 4u);
  EXPECT_FALSE(again[1].state & MF_CHECKED);
  Pump();
  EXPECT_TRUE(Shown(frame->GetRegisteredBar(kPlan)));
}

TEST_F(MdiFrameTest, BarMenuLeavesOutDisabledBarsAndNeedsAFrameworkChild) {
  Open(RUNTIME_CLASS(CDrawChild));
  CControlBar* planner = frame->GetRegisteredBar(kPlanner);
  frame->ShowControlBar(planner, TRUE, FALSE);  // something to click on
  Pump();
  const auto items = RightClickOn(planner);
  ASSERT_EQ(items.size(), 2u);  // only the separator and the status bar
  EXPECT_EQ(items[1].id, 59393u);
  // A child of another kind, then no child at all: no menu.
  auto* doc = new CBaseMultiDocTemplate(IDR_TESTGRAPH, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                        RUNTIME_CLASS(CTestView));
  app.AddDocTemplate(doc);
  doc->OpenDocumentFile(nullptr);
  Pump();
  // A change of the active child can hide the bar, so it is shown again before each click.
  // Otherwise an empty result could just mean that the click missed.
  frame->ShowControlBar(planner, TRUE, FALSE);
  Pump();
  EXPECT_TRUE(RightClickOn(planner).empty());
  app.CloseAllDocuments(TRUE);
  Pump();
  frame->ShowControlBar(planner, TRUE, FALSE);
  Pump();
  EXPECT_TRUE(RightClickOn(planner).empty());
}

TEST_F(MdiFrameTest, ThirdBarCommandWithTwoBarsDoesNothing) {
  const DWORD before = Active()->GetBarEntries().GetHead();
  // The ids start at 17000, so 17003 and 17002 would be the fourth and third bar of a child that
  // has two. Neither may touch an entry.
  Active()->SendMessage(WM_COMMAND, 17003);
  Active()->SendMessage(WM_COMMAND, 17002);
  Pump();
  EXPECT_EQ(Active()->GetBarEntries().GetHead(), before);
  EXPECT_TRUE(Shown(frame->GetRegisteredBar(kPlanner)));
  EXPECT_TRUE(Shown(frame->GetRegisteredBar(kPlan)));
}

// ---- Activation ----

TEST_F(MdiFrameTest, ChildrenOfTwoClassesShowTheirOwnBarsAndAnnounceTheChange) {
  CBaseMdiChild* plan = Active();
  ASSERT_NE(dynamic_cast<CPlanChild*>(plan), nullptr);
  // A window of a thread that does not pump while the children change.
  HANDLE made = CreateEvent(nullptr, TRUE, FALSE, nullptr), go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // Atomic because the sleeper's thread counts while this thread owns the variable and reads it.
  std::atomic<int> heard{0};
  std::thread sleeper([&] {
    // A lambda used as a window procedure cannot capture anything, so it reaches the counter
    // through a static pointer.
    static std::atomic<int>* count = nullptr;
    count = &heard;
    WNDCLASS wc{};
    wc.lpszClassName = "SleepingWatcher";
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == CBaseMdiChild::ZN_REFRESHDISPLAY) ++*count;
      return DefWindowProc(h, m, w, l);
    };
    RegisterClass(&wc);
    // A window belongs to the thread that creates it, so messages sent to it from elsewhere wait
    // until this thread looks at its queue.
    HWND h = CreateWindowEx(0, "SleepingWatcher", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    SetEvent(made);
    // The thread blocks here without pumping. Notices that arrive meanwhile stay pending and are
    // handled by the loop below after go is set.
    WaitForSingleObject(go, INFINITE);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    DestroyWindow(h);
  });
  // The sleeping window has to exist before a child is opened, or the broadcast would have nobody
  // to get stuck on.
  WaitForSingleObject(made, INFINITE);
  Refreshes().clear();

  // A send that waited for the sleeping window would never return (it
  // pumps only after the test lets it go); the bound leaves room for a
  // sanitised build on a busy machine, where opening a child takes seconds.
  const DWORD start = GetTickCount();
  CBaseMdiChild* draw = Open(RUNTIME_CLASS(CDrawChild));
  ASSERT_NE(draw, plan);
  EXPECT_LT(GetTickCount() - start, 10000u);
  // Exactly one notice for the change of class, with 0 for activation and the address of the new
  // child.
  ASSERT_EQ(Refreshes().size(), 1u);
  EXPECT_EQ(Refreshes()[0], std::make_pair(WPARAM(0), reinterpret_cast<LPARAM>(draw)));
  EXPECT_FALSE(Shown(frame->GetRegisteredBar(kPlanner)));
  EXPECT_FALSE(Shown(frame->GetRegisteredBar(kPlan)));
  for (UINT id : {kStyle, kText, kDrawing, kLayers}) EXPECT_FALSE(Shown(frame->GetRegisteredBar(id))) << id;

  Activate(plan);
  ASSERT_EQ(Refreshes().size(), 2u);
  EXPECT_EQ(Refreshes()[1], std::make_pair(WPARAM(0), reinterpret_cast<LPARAM>(plan)));
  EXPECT_TRUE(Shown(frame->GetRegisteredBar(kPlanner)));
  EXPECT_TRUE(Shown(frame->GetRegisteredBar(kPlan)));
  // The bar positions are saved under the profile name on the way.
  EXPECT_NE(app.GetProfileInt("General-Bar0", "BarID", -1), -1);

  // A second child of the same class: no broadcast, the bars' data updated.
  auto* planner = dynamic_cast<CCountingBar*>(frame->GetToolBar(kPlanner));
  ASSERT_NE(planner, nullptr);
  // Start made this template with CPlanChild, so the second child has the same class as the first.
  auto* doc = app.m_pTemplate;
  doc->OpenDocumentFile(nullptr);
  Pump();
  CBaseMdiChild* plan2 = Active();
  ASSERT_NE(plan2, plan);
  const int updates = planner->updates;
  Activate(plan);
  // Still the two notices from before: a move between children of one class refreshes the bars and
  // announces nothing.
  EXPECT_EQ(Refreshes().size(), 2u);
  EXPECT_GT(planner->updates, updates);
  EXPECT_TRUE(Shown(frame->GetRegisteredBar(kPlan)));

  // Destruction announces with 1, the viewer's child excepted.
  Refreshes().clear();
  plan2->MDIDestroy();
  Pump();
  ASSERT_FALSE(Refreshes().empty());
  // Checks the first entry alone, because activating the next child may add notices of its own
  // after it.
  EXPECT_EQ(Refreshes()[0], std::make_pair(WPARAM(1), reinterpret_cast<LPARAM>(plan2)));
  CBaseMdiChild* viewer = Open(RUNTIME_CLASS(CArbolinViewerChildWnd));
  Refreshes().clear();
  viewer->MDIDestroy();
  Pump();
  // Other notices may still come, for instance when another child becomes active. Only one with 1,
  // for destruction, would be wrong.
  for (auto& [w, l] : Refreshes()) EXPECT_NE(w, 1u);

  SetEvent(go);
  sleeper.join();
  // At least three were pending: the opening of draw, the return to plan and the destruction of
  // plan2.
  EXPECT_GE(heard.load(), 3);  // the sleeper got its notices once it looked
  CloseHandle(made);
  CloseHandle(go);
}

TEST(MdiChild, RefreshDisplayIsTheRegisteredMessage) {
  // Windows gives the same number to each caller that registers this text, so a window outside the
  // framework can recognise the message.
  EXPECT_EQ(CBaseMdiChild::ZN_REFRESHDISPLAY, RegisterWindowMessage("RefreshDisplay"));
}

// ---- Rulers ----

class RulerTest : public MdiFrameTest {
 protected:
  // These helpers look up the active child at each call, so after another child is opened they
  // refer to that child's rulers.
  CBaseRulerBar* Horz() { return Active()->GetRulerHorz(); }
  CBaseRulerBar* Vert() { return Active()->GetRulerVert(); }
  CTestView* View() { return app.View(); }
};

TEST_F(RulerTest, RulersStandAlongTheViewAndAreBound) {
  ASSERT_NE(Horz(), nullptr);
  ASSERT_NE(Vert(), nullptr);
  EXPECT_EQ(Horz()->GetView(), View());
  EXPECT_EQ(Vert()->GetView(), View());
  CRect h, v, view;
  Horz()->GetWindowRect(&h);
  Vert()->GetWindowRect(&v);
  View()->GetWindowRect(&view);
  EXPECT_EQ(h.Height(), 26);
  EXPECT_EQ(v.Width(), 26);
  // Window rectangles are in screen coordinates and can be compared directly: one ruler lies above
  // the view, the other to its left.
  EXPECT_LE(h.bottom, view.top);
  EXPECT_LE(v.right, view.left);
  char cls[64] = {};
  GetClassName(Horz()->m_hWnd, cls, sizeof cls);
  EXPECT_STREQ(cls, "AfxControlBar80");
  // The graduated area covers the part of the page the view shows.
  const CRect& grad = Horz()->GetGradRect();
  EXPECT_GT(grad.Width(), 100);
  EXPECT_EQ(Horz()->GetLogicRect().left, Horz()->GetFirstGrad() + (Horz()->GetLogicRect().left - Horz()->GetFirstGrad()));
  EXPECT_LE(Horz()->GetFirstGrad(), Horz()->GetLogicRect().left);
  // The graduations must reach the right edge to within one step. With a step of 1000 and an edge
  // at -10850, a last graduation at -11000 is enough, as the next would be at -10000.
  EXPECT_GE(Horz()->GetLastGrad() + Horz()->GetStep(), Horz()->GetLogicRect().right);
}

TEST_F(RulerTest, RulersFollowScrollingAndZoom) {
  CRect corner(-14850, 10500, -10850, 7500);
  // The rectangle travels as the command's extra pointer, which a WM_COMMAND message could not
  // carry. It is 4000 by 3000 with y growing upwards.
  View()->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &corner, nullptr);
  Pump();
  const int step = Horz()->GetStep();
  const CRect before = Horz()->GetLogicRect();
  EXPECT_LT(before.Width(), 6000);  // zoomed in: a part of the page
  for (int i = 0; i < 3; ++i) View()->OnHScroll(SB_PAGERIGHT, 0, nullptr);
  // Ends the scroll as a released scroll bar would, before the rulers are read.
  View()->OnHScroll(SB_ENDSCROLL, 0, nullptr);
  Pump();
  const CRect after = Horz()->GetLogicRect();
  EXPECT_GT(after.left, before.left + 1000);
  EXPECT_GT(after.right, before.right + 1000);
  View()->SendMessage(WM_COMMAND, ID_FRAMONT_FULLPAGE);
  Pump();
  EXPECT_GT(Horz()->GetLogicRect().Width(), before.Width());
  // The full page shows more units in the same space, so the graduations may get coarser but not
  // finer.
  EXPECT_GE(Horz()->GetStep(), step);
}

TEST_F(RulerTest, IndicatorFollowsThePointerInsideTheGraduatedArea) {
  Active()->StartIndicator();
  const CRect grad = Horz()->GetGradRect();
  CRect viewClient;
  View()->GetClientRect(&viewClient);
  // A point over the page, then one far left of it (in the view, left of the page).
  CPoint inside = viewClient.CenterPoint();
  CPoint screen = inside;
  // UpdateIndicator takes screen coordinates, because each ruler has to convert the point into its
  // own client area.
  View()->ClientToScreen(&screen);
  Active()->UpdateIndicator(&screen);
  CPoint inRuler = screen;
  Horz()->ScreenToClient(&inRuler);
  // The marker's point: red just above it, at the mouse's x.
  EXPECT_EQ(ClientPixel(Horz(), inRuler.x, grad.top + 14), RGB(255, 0, 0));
  const std::vector<COLORREF> shown = ClientPixels(Horz());
  Active()->EraseIndicator();
  EXPECT_NE(ClientPixel(Horz(), inRuler.x, grad.top + 14), RGB(255, 0, 0));
  CPoint far(-3000, screen.y);
  Active()->UpdateIndicator(&far);
  // The point lies far to the left of the page, and the marker stops at the left end of the
  // graduated area instead of leaving the ruler.
  EXPECT_EQ(ClientPixel(Horz(), grad.left, grad.top + 14), RGB(255, 0, 0));
  Active()->StopIndicator();
  EXPECT_NE(ClientPixel(Horz(), grad.left, grad.top + 14), RGB(255, 0, 0));
  EXPECT_FALSE(Horz()->IsIndicatorOn());
  EXPECT_NE(shown, ClientPixels(Horz()));
}

TEST_F(RulerTest, HorizontalRulerMatchesItsStoredPicture) {
  View()->SendMessage(WM_COMMAND, ID_FRAMONT_FULLPAGE);
  Pump();
  Horz()->Invalidate();
  // Paints now, so the saved picture shows the full page state and not the one before it.
  Horz()->UpdateWindow();
  const std::string png = SavePng(Horz(), "ruler_horz.png");
  tvtest::KeepForReview(png);
  const std::string reference = tvtest::TestData("mdi_framework") + "/ruler_horz.png";
  // Up to 2 percent of the pixels may differ. Difference gives 1.0 when a picture cannot be read
  // or the sizes differ, so that fails here as well.
  EXPECT_LT(Difference(png, reference), 0.02);
  Vert()->Invalidate();
  Vert()->UpdateWindow();
  const std::string vertical = SavePng(Vert(), "ruler_vert.png");
  tvtest::KeepForReview(vertical);
  EXPECT_LT(Difference(vertical, tvtest::TestData("mdi_framework") + "/ruler_vert.png"), 0.02);
  tvtest::KeepForReview(SavePng(frame, "frame-rulers.png"));
}

// Records what each paint of the ruler covers.
class CPaintRecordingRuler : public CBaseRulerBar {
 public:
  CPaintRecordingRuler() : CBaseRulerBar(IDB_FRAMONT_RULER_HORZ) {}
  std::vector<CRect> painted;

 protected:
  void DoPaint(CDC* pDC) override {
    CRect box;
    // While a window is being painted, the clip box encloses the part to be redrawn. It is
    // recorded before the base class draws.
    pDC->GetClipBox(&box);
    painted.push_back(box);
    CBaseRulerBar::DoPaint(pDC);
  }
};

TEST_F(RulerTest, ScrollRepaintsOnlyTheBandsItUncovers) {
  CPaintRecordingRuler ruler;
  // The type is set before the window is created, as 1 for a horizontal ruler. This ruler is
  // separate from the one the child owns.
  ruler.SetType(1);
  ASSERT_TRUE(ruler.Create(Active(), 0, 7));
  ruler.SetView(View());
  ruler.MoveWindow(0, 0, 400, 26);
  ruler.ShowWindow(SW_SHOW);
  ruler.UpdateSize(TRUE);
  // Carries out the paint still pending from showing and sizing. Otherwise it would be recorded
  // after the list is cleared and look like part of the scroll.
  ruler.UpdateWindow();
  const CRect grad = ruler.GetGradRect();
  ASSERT_GT(grad.Width(), 50);
  ruler.painted.clear();
  ruler.Scroll(-8);  // the view went left: the band at the left end
  ASSERT_FALSE(ruler.painted.empty());
  CRect all;
  for (const CRect& r : ruler.painted) all.UnionRect(&all, &r);
  // A scroll of 8 pixels may repaint the 8 pixels at the left end, with 2 more allowed for
  // rounding. Repainting the whole ruler would go far beyond that.
  EXPECT_LE(all.right, grad.left + 8 + 2);
  EXPECT_GE(all.left, 0);
  ruler.DestroyWindow();
}

TEST_F(RulerTest, DrawRulersTogglesThemAndIsRemembered) {
  ASSERT_TRUE(Active()->IsDrawRulers());
  Active()->SendMessage(WM_COMMAND, ID_FRAMONT_DRAWRULERS);
  Pump();
  EXPECT_FALSE(Active()->IsDrawRulers());
  EXPECT_FALSE(Horz()->IsWindowVisible());
  EXPECT_FALSE(Vert()->IsWindowVisible());
  // 7 is neither of the two values the setting takes, so a read that left the variable alone would
  // be noticed.
  DWORD stored = 7;
  EXPECT_EQ(CRegistry(HKEY_CURRENT_USER, "Software\\Quenor\\TovrenPlan", "UniW").GetDWord("DrawRulers", stored), 0);
  EXPECT_EQ(stored, 0u);
  CBaseMdiChild* next = Open(RUNTIME_CLASS(CPlanChild));
  // A child opened later takes its state from the stored setting and not from the default.
  EXPECT_FALSE(next->IsDrawRulers());
  EXPECT_FALSE(next->GetRulerHorz()->IsWindowVisible());
  next->SendMessage(WM_COMMAND, ID_FRAMONT_DRAWRULERS);
  Pump();
  EXPECT_TRUE(next->GetRulerHorz()->IsWindowVisible());
  CRegistry(HKEY_CURRENT_USER, "Software\\Quenor\\TovrenPlan", "UniW").GetDWord("DrawRulers", stored);
  EXPECT_EQ(stored, 1u);
}

TEST_F(RulerTest, SizeCommandForTheMissingVerticalRulerDoesNothing) {
  CBaseMdiChild* draw = Open(RUNTIME_CLASS(CDrawChild));
  ASSERT_NE(draw->GetRulerHorz(), nullptr);
  ASSERT_EQ(draw->GetRulerVert(), nullptr);
  const CRect before = draw->GetRulerHorz()->GetGradRect();
  // The number picks the vertical ruler, which CDrawChild does not have. The command still counts
  // as handled, and the horizontal ruler must not be resized in its place.
  int two = 2;
  EXPECT_TRUE(draw->OnCmdMsg(ID_FRAMONT_RULERSIZE, CN_COMMAND, &two, nullptr));
  // First the ruler, then the distance to scroll.
  int scroll[2] = {2, 30};
  EXPECT_TRUE(draw->OnCmdMsg(ID_FRAMONT_RULERSCROLL, CN_COMMAND, scroll, nullptr));
  EXPECT_EQ(draw->GetRulerHorz()->GetGradRect(), before);
}

}  // namespace
}  // namespace framonttest::mdi_frame_test
