// Docking: the frame's dock bars, docking at a side, floating in a mini
// frame, delayed showing, dragging by the gripper (Ctrl keeps the bar
// floating, Esc cancels), the double click, and the bar state in the
// profile, also when that state is damaged.
#include "BarsTestSupport.h"

#include "display/Headless.h"
#include "testsupport/TestEnv.h"

#include <fstream>
#include <iterator>

namespace barstest {
namespace {

class DockingTest : public BarsTest {
 protected:
  CToolBar m_bar;
  // Order matters here. The buttons are loaded first so that the bar has its size, and the frame's
  // EnableDocking makes the dock bars that DockControlBar then puts it into. The window text set
  // here becomes the caption of the mini frame when the bar floats.
  void MakeDockedBar() {
    m_pFrame = CreateFrame();
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_TRUE(m_bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS));
    ASSERT_TRUE(m_bar.LoadToolBar(IDR_TOOLS));
    m_bar.SetWindowText("Verktøy");
    m_bar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&m_bar);
    Pump();
  }
  // Gives null both for an id the frame does not have and for a control bar that is not a dock
  // bar.
  CDockBar* DockBar(UINT nID) { return dynamic_cast<CDockBar*>(m_pFrame->GetControlBar(nID)); }
  // A floating bar sits in a dock bar of its own, whose parent is the mini frame. When docked,
  // that parent would be the main frame, hence the check first.
  CMiniDockFrameWnd* MiniFrame() {
    if (!m_bar.IsFloating()) return nullptr;
    return dynamic_cast<CMiniDockFrameWnd*>(m_bar.m_pDockBar->GetParent());
  }
  // The gripper's middle, in screen coordinates.
  CPoint Gripper() {
    CRect rect;
    m_bar.GetWindowRect(rect);
    // Three pixels in is the middle of the gripper's line, which covers the pixels 2 to 4.
    return CPoint(rect.left + 3, rect.top + rect.Height() / 2);
  }
  // A point just inside the frame's client area at its left edge, half way down.
  CPoint LeftEdge() {
    CRect client;
    m_pFrame->GetClientRect(client);
    CPoint pt(client.left + 2, client.top + client.Height() / 2);
    m_pFrame->ClientToScreen(&pt);
    return pt;
  }
  // Presses at from, moves in four steps, releases at to, and pumps at the end so that everything
  // has been handled when it returns.
  void Drag(CPoint from, CPoint to, bool bEscape = false) {
    tv::headless::MoveMouse(from.x, from.y);
    tv::headless::PressMouse(VK_LBUTTON);
    // Multiplying before dividing keeps the steps even in whole numbers: from 100 to 20 the stops
    // are 80, 60, 40 and 20. The last step is always exactly the target.
    for (int i = 1; i <= 4; ++i)
      tv::headless::MoveMouse(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    // Esc comes while the button is still down, when the drag is in progress. The release that
    // follows must then no longer dock the bar.
    if (bEscape) {
      tv::headless::PressKey(VK_ESCAPE);
      tv::headless::ReleaseKey(VK_ESCAPE);
    }
    tv::headless::ReleaseMouse(VK_LBUTTON);
    Pump();
  }
  // The odd default sets a missing entry apart from one saved as 0, which several of the values
  // may well be.
  int Profile(const char* section, const char* entry, int nDefault = -12345) {
    return (int)m_app.GetProfileInt(section, entry, nDefault);
  }
};

TEST_F(DockingTest, EnableDockingMakesTheFourDockBars) {
  MakeDockedBar();
  const UINT ids[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM};
  for (UINT nID : ids) {
    CDockBar* pDockBar = DockBar(nID);
    ASSERT_NE(pDockBar, nullptr) << nID;
    EXPECT_TRUE(pDockBar->IsDockBar());
    EXPECT_FALSE(pDockBar->m_bFloating);
    EXPECT_EQ(pDockBar->GetParent(), m_pFrame);
  }
  // The ids are written into saved bar states as BarID and MRUDockID, so the numbers themselves
  // have to stay fixed, not only the names.
  EXPECT_EQ(59419, AFX_IDW_DOCKBAR_TOP);
  EXPECT_EQ(59422, AFX_IDW_DOCKBAR_BOTTOM);
  // The bar went to the first side it may dock on.
  EXPECT_EQ(m_bar.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(m_bar.GetParent(), DockBar(AFX_IDW_DOCKBAR_TOP));
  // The dock bar holds a single row, so it is exactly as high as the bar in it.
  EXPECT_EQ(RectInParent(DockBar(AFX_IDW_DOCKBAR_TOP)).Height(), RectInParent(&m_bar).Height());
  // Its gripper: a raised line three pixels wide at the bar's start.
  m_pFrame->UpdateWindow();
  const int y = RectInParent(&m_bar).Height() / 2;
  // The gripper lies outside the bar's client area, so a window DC is needed to read it. Its three
  // columns are light, face and shadow.
  HDC hdc = ::GetWindowDC(m_bar.m_hWnd);
  EXPECT_EQ(::GetPixel(hdc, 2, y), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(::GetPixel(hdc, 3, y), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(::GetPixel(hdc, 4, y), ::GetSysColor(COLOR_BTNSHADOW));
  ::ReleaseDC(m_bar.m_hWnd, hdc);
}

TEST_F(DockingTest, DockedAtTheLeftTheBarIsAColumn) {
  MakeDockedBar();
  // The bar is already docked at the top, so this call moves it. The alignment bits in its style
  // must change sides with it, the old one cleared and the new one set.
  m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_LEFT);
  CDockBar* pLeft = DockBar(AFX_IDW_DOCKBAR_LEFT);
  EXPECT_EQ(m_bar.m_pDockBar, pLeft);
  EXPECT_TRUE(m_bar.m_dwStyle & CBRS_ALIGN_LEFT);
  EXPECT_FALSE(m_bar.m_dwStyle & CBRS_ALIGN_TOP);
  const CRect bar = RectInParent(&m_bar);
  EXPECT_GT(bar.Height(), bar.Width());
  const CRect left = RectInParent(pLeft);
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(left.top, 0);  // the top dock bar is empty now
  EXPECT_EQ(left.Width(), bar.Width());
  EXPECT_EQ(RectInParent(DockBar(AFX_IDW_DOCKBAR_TOP)).Height(), 0);
  SavePng(m_pFrame->m_hWnd, "docked_left");
}

TEST_F(DockingTest, FloatingBarLivesInAMiniFrameUntilDockedAgain) {
  MakeDockedBar();
  m_pFrame->FloatControlBar(&m_bar, CPoint(300, 200));
  ASSERT_TRUE(m_bar.IsFloating());
  CMiniDockFrameWnd* pMini = MiniFrame();
  ASSERT_NE(pMini, nullptr);
  // The handle is kept because the mini frame goes when the bar is docked again. After that only
  // the handle may be asked about, not pMini.
  const HWND hMini = pMini->m_hWnd;
  CRect rect;
  pMini->GetWindowRect(rect);
  EXPECT_EQ(rect.TopLeft(), CPoint(300, 200));
  EXPECT_TRUE(pMini->IsWindowVisible());
  CString title;
  pMini->GetWindowText(title);
  EXPECT_EQ(title, "Verktøy");
  // The mini frame is owned by the main frame and not its child, so it can lie outside the frame's
  // client area.
  EXPECT_EQ(::GetWindow(hMini, GW_OWNER), m_pFrame->m_hWnd);
  // The frame laid out without it.
  EXPECT_EQ(RectInParent(DockBar(AFX_IDW_DOCKBAR_TOP)).Height(), 0);
  SavePng(hMini, "floating_toolbar");
  m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_BOTTOM);
  EXPECT_FALSE(m_bar.IsFloating());
  EXPECT_FALSE(::IsWindow(hMini));  // an empty floating frame goes
  EXPECT_EQ(m_bar.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_BOTTOM));
}

TEST_F(DockingTest, DelayedShowTakesEffectAtTheNextLayout) {
  MakeDockedBar();
  // The last argument asks for a delay. Until the next layout the window style still says visible,
  // while IsVisible already answers with the pending state.
  m_pFrame->ShowControlBar(&m_bar, FALSE, TRUE);
  EXPECT_TRUE(m_bar.GetStyle() & WS_VISIBLE);  // not yet
  EXPECT_FALSE(m_bar.IsVisible());
  m_pFrame->RecalcLayout();
  EXPECT_FALSE(m_bar.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(RectInParent(DockBar(AFX_IDW_DOCKBAR_TOP)).Height(), 0);
  m_pFrame->ShowControlBar(&m_bar, TRUE, TRUE);
  // Shows the bar again by the second route, without a RecalcLayout from the test.
  IdleUpdate(m_pFrame);  // the bar's own idle update shows it as well
  EXPECT_TRUE(m_bar.GetStyle() & WS_VISIBLE);
}

TEST_F(DockingTest, FloatingBarIsUpdatedAtTheApplicationsIdleTime) {
  MakeDockedBar();
  m_pFrame->FloatControlBar(&m_bar, CPoint(300, 200));
  ASSERT_TRUE(m_bar.IsFloating());
  // The mini frame is an owned window, so an update sent to the main frame's descendants would
  // miss it. The application's idle handling has to reach it by itself.
  m_app.OnIdle(0);
  EXPECT_TRUE(m_bar.GetButtonStyle(1) & TBBS_DISABLED);  // ID_TOOL_B has no handler
  // Button 0 is ID_TOOL_A, which the frame has a handler for, so it stays enabled in the same pass
  // that disables its neighbour.
  EXPECT_FALSE(m_bar.GetButtonStyle(0) & TBBS_DISABLED);
}

TEST_F(DockingTest, ViewMenuCommandTogglesTheBar) {
  MakeDockedBar();
  // CTestFrame has no entry for this command, so the nonzero answer shows that the frame class
  // beneath it handles the command. Sending it twice must bring the bar back.
  EXPECT_TRUE(m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR));
  EXPECT_FALSE(m_bar.GetStyle() & WS_VISIBLE);
  m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
  EXPECT_TRUE(m_bar.GetStyle() & WS_VISIBLE);
}

TEST_F(DockingTest, DraggedByTheGripperToTheLeftEdgeItDocksThere) {
  MakeDockedBar();
  Drag(Gripper(), LeftEdge());
  EXPECT_EQ(m_bar.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_LEFT));
  // A capture left behind after the drop would keep sending mouse input to the bar.
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DockingTest, DraggedIntoTheMiddleItFloats) {
  MakeDockedBar();
  CRect client;
  m_pFrame->GetClientRect(client);
  CPoint middle = client.CenterPoint();
  m_pFrame->ClientToScreen(&middle);
  // The centre is far from all four sides, so there is no dock bar to drop on and the bar floats.
  Drag(Gripper(), middle);
  ASSERT_TRUE(m_bar.IsFloating());
  SavePng(MiniFrame()->m_hWnd, "dragged_floating");
}

TEST_F(DockingTest, CtrlKeepsTheDraggedBarFloating) {
  MakeDockedBar();
  // Ctrl is held through the whole drag, the release included. The path is the one that docks the
  // bar at the left in the test above, so only the key makes the difference.
  tv::headless::PressKey(VK_CONTROL);
  Drag(Gripper(), LeftEdge());
  tv::headless::ReleaseKey(VK_CONTROL);
  Pump();
  EXPECT_TRUE(m_bar.IsFloating());
}

TEST_F(DockingTest, EscCancelsTheDragAndRestoresTheScreen) {
  MakeDockedBar();
  const CRect before = RectInParent(&m_bar);
  const std::string a = tvtest::Folder("png") + "/screen_before.png";
  const std::string b = tvtest::Folder("png") + "/screen_after.png";
  // Taken before the drag. The outline is drawn straight onto the screen, so a piece left behind
  // would show in no window's own state, only in a picture of the whole screen.
  tv::headless::SaveScreenPng(a.c_str());
  Drag(Gripper(), LeftEdge(), true);
  EXPECT_EQ(m_bar.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(RectInParent(&m_bar), before);
  EXPECT_EQ(::GetCapture(), nullptr);
  // The XOR outline drawn on the screen context is gone again.
  tv::headless::SaveScreenPng(b.c_str());
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  const std::string sa((std::istreambuf_iterator<char>(fa)), {}), sb((std::istreambuf_iterator<char>(fb)), {});
  // Two files that could not be read would both give an empty text and compare equal, so that is
  // ruled out first.
  EXPECT_FALSE(sa.empty());
  EXPECT_EQ(sa, sb);
}

TEST_F(DockingTest, DoubleClickOnTheGripperFloatsAndOnTheCaptionDocksBack) {
  MakeDockedBar();
  const CRect before = RectInParent(&m_bar);
  // The x of -3 lies left of the client area, on the gripper. It goes through short and WORD so
  // that the low half of lParam is 0xFFFD and reads back as -3 when sign-extended.
  m_bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM((WORD)(short)-3, 5));
  ASSERT_TRUE(m_bar.IsFloating());
  CMiniDockFrameWnd* pMini = MiniFrame();
  ASSERT_NE(pMini, nullptr);
  CRect rect;
  pMini->GetWindowRect(rect);
  // Non-client messages carry screen coordinates, so the point is taken from the window rectangle,
  // a little way inside the caption.
  pMini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(rect.left + 10, rect.top + 4));
  EXPECT_EQ(m_bar.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_TOP));
  // The bar returns not just to the same side but to the same place, so the docked position has to
  // be remembered while it floats.
  EXPECT_EQ(RectInParent(&m_bar), before);
}

TEST_F(DockingTest, SavedStateUsesTheFrameworksSectionsAndValues) {
  MakeDockedBar();
  m_pFrame->FloatControlBar(&m_bar, CPoint(320, 240));
  m_pFrame->SaveBarState("Planner");
  const int nBars = Profile("Planner-Summary", "Bars");
  // This is only a lower limit, and the order of the records is not assumed either: the loop below
  // finds the two it needs by their BarID.
  ASSERT_GE(nBars, 5);  // four dock bars and the toolbar
  EXPECT_EQ(Profile("Planner-Summary", "ScreenCX"), ::GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(Profile("Planner-Summary", "ScreenCY"), ::GetSystemMetrics(SM_CYSCREEN));
  int nToolbar = -1, nTop = -1;
  for (int i = 0; i < nBars; ++i) {
    CString section;
    section.Format("Planner-Bar%d", i);
    if (Profile(section, "BarID") == AFX_IDW_TOOLBAR) nToolbar = i;
    if (Profile(section, "BarID") == AFX_IDW_DOCKBAR_TOP) nTop = i;
  }
  ASSERT_GE(nToolbar, 0);
  ASSERT_GE(nTop, 0);
  CString bar;
  bar.Format("Planner-Bar%d", nToolbar);
  EXPECT_EQ(Profile(bar, "Floating"), 1);
  EXPECT_EQ(Profile(bar, "Visible"), 1);
  EXPECT_EQ(Profile(bar, "Horz"), 1);
  EXPECT_EQ(Profile(bar, "XPos"), 320);
  EXPECT_EQ(Profile(bar, "YPos"), 240);
  EXPECT_EQ(Profile(bar, "Docking"), 1);
  // The bar is floating when saved, so this is the side it was docked at before and would go back
  // to.
  EXPECT_EQ(Profile(bar, "MRUDockID"), AFX_IDW_DOCKBAR_TOP);
  EXPECT_EQ(Profile(bar, "MRUFloatXPos"), 320);
  // The value depends on the layout, so only its presence is checked: the default would come back
  // if the entry were missing.
  EXPECT_NE(Profile(bar, "MRUWidth"), -12345);
  EXPECT_NE(Profile(bar, "MRUDockRightPos"), -12345);
  CString top;
  top.Format("Planner-Bar%d", nTop);
  EXPECT_EQ(Profile(top, "Bars"), 0);  // nothing docked at the top now
}

TEST_F(DockingTest, FloatedDockedLeftSavedAndLoadedBackInPlace) {
  MakeDockedBar();
  m_pFrame->FloatControlBar(&m_bar, CPoint(300, 200));
  CRect rect(LeftEdge(), CSize(30, 120));
  // The rectangle starts at the middle of the left edge and is 120 high. Moving it up by 60
  // centres it on that point, so the bar should land part way down the side and not at its start.
  rect.OffsetRect(0, -60);
  m_pFrame->DockControlBar(&m_bar, DockBar(AFX_IDW_DOCKBAR_LEFT), rect);
  const CRect placed = RectInParent(&m_bar);
  m_pFrame->SaveBarState("Planner");
  // Moved away, then the saved state brings it back.
  m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_BOTTOM);
  ASSERT_EQ(m_bar.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_BOTTOM));
  m_pFrame->LoadBarState("Planner");
  EXPECT_EQ(m_bar.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(RectInParent(&m_bar), placed);
  // And floating: back at its place.
  m_pFrame->FloatControlBar(&m_bar, CPoint(350, 260));
  m_pFrame->SaveBarState("Floating");
  m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_TOP);
  m_pFrame->LoadBarState("Floating");
  ASSERT_TRUE(m_bar.IsFloating());
  CRect mini;
  MiniFrame()->GetWindowRect(mini);
  EXPECT_EQ(mini.TopLeft(), CPoint(350, 260));
}

TEST_F(DockingTest, HiddenBarStaysHiddenAfterLoading) {
  MakeDockedBar();
  m_pFrame->ShowControlBar(&m_bar, FALSE, FALSE);
  m_pFrame->SaveBarState("Planner");
  // Shown again after saving, so that only the loaded state can be what hides it at the end.
  m_pFrame->ShowControlBar(&m_bar, TRUE, FALSE);
  m_pFrame->LoadBarState("Planner");
  EXPECT_FALSE(m_bar.GetStyle() & WS_VISIBLE);
}

TEST_F(DockingTest, DamagedStateSkipsUnknownBarsAndClampsPlaces) {
  MakeDockedBar();
  // The state gives the size of the present screen, so the bad places below are wrong in
  // themselves and not because of a change of screen.
  m_app.WriteProfileInt("Bad-Summary", "Bars", 3);
  m_app.WriteProfileInt("Bad-Summary", "ScreenCX", ::GetSystemMetrics(SM_CXSCREEN));
  m_app.WriteProfileInt("Bad-Summary", "ScreenCY", ::GetSystemMetrics(SM_CYSCREEN));
  // The toolbar floating far off the screen.
  m_app.WriteProfileInt("Bad-Bar0", "BarID", AFX_IDW_TOOLBAR);
  m_app.WriteProfileInt("Bad-Bar0", "Floating", 1);
  m_app.WriteProfileInt("Bad-Bar0", "XPos", -50000);
  m_app.WriteProfileInt("Bad-Bar0", "YPos", 900000);
  m_app.WriteProfileInt("Bad-Bar0", "Docking", 1);
  m_app.WriteProfileInt("Bad-Bar0", "MRUDockID", 4242);
  // A bar this frame does not have.
  m_app.WriteProfileInt("Bad-Bar1", "BarID", 4711);
  m_app.WriteProfileInt("Bad-Bar1", "Floating", 1);
  // The left dock bar naming the unknown bar and itself.
  m_app.WriteProfileInt("Bad-Bar2", "BarID", AFX_IDW_DOCKBAR_LEFT);
  m_app.WriteProfileInt("Bad-Bar2", "Bars", 3);
  m_app.WriteProfileInt("Bad-Bar2", "Bar#0", 4711);
  // A dock bar listed as its own content would become its own parent. Neither this entry nor the
  // unknown bar may count as docked.
  m_app.WriteProfileInt("Bad-Bar2", "Bar#1", AFX_IDW_DOCKBAR_LEFT);
  m_app.WriteProfileInt("Bad-Bar2", "Bar#2", 0);
  m_pFrame->LoadBarState("Bad");
  ASSERT_TRUE(m_bar.IsFloating());
  CRect mini;
  MiniFrame()->GetWindowRect(mini);
  EXPECT_GE(mini.left, 0);
  EXPECT_GE(mini.top, 0);
  EXPECT_LT(mini.top, ::GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(m_bar.m_pDockContext->m_uMRUDockID, 0u);  // not a dock bar's id
  EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT)->GetDockedCount(), 0);
}

TEST_F(DockingTest, AbsurdCountsAreRefused) {
  MakeDockedBar();
  // Only the first of the claimed records exists, and it says floating. If the count were believed
  // even in part, the bar would float, and the check below would see it.
  m_app.WriteProfileInt("Huge-Summary", "Bars", 100000);
  m_app.WriteProfileInt("Huge-Bar0", "BarID", AFX_IDW_TOOLBAR);
  m_app.WriteProfileInt("Huge-Bar0", "Floating", 1);
  m_pFrame->LoadBarState("Huge");
  EXPECT_FALSE(m_bar.IsFloating());  // the whole state was refused
  // This time the number of records is fine and one record's own count is not. That record alone
  // is dropped, and reading goes on with the next.
  m_app.WriteProfileInt("Rows-Summary", "Bars", 2);
  m_app.WriteProfileInt("Rows-Bar0", "BarID", AFX_IDW_DOCKBAR_BOTTOM);
  m_app.WriteProfileInt("Rows-Bar0", "Bars", -1);  // 4294967295 entries
  m_app.WriteProfileInt("Rows-Bar1", "BarID", AFX_IDW_TOOLBAR);
  m_pFrame->LoadBarState("Rows");
  EXPECT_EQ(m_bar.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_TOP));
  // Loaded once more into a state object, without the frame, to count the records that survived.
  CDockState state;
  state.LoadState("Rows");
  EXPECT_EQ(state.m_arrBarInfo.GetSize(), 1);  // the dock bar's record went, the toolbar's stayed
  // A state that was never saved changes nothing.
  m_pFrame->LoadBarState("Never");
  EXPECT_EQ(m_bar.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_TOP));
}

TEST_F(DockingTest, DockStateRoundTripsThroughAnArchive) {
  MakeDockedBar();
  m_pFrame->FloatControlBar(&m_bar, CPoint(310, 210));
  CDockState state;
  m_pFrame->GetDockState(state);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    state.Serialize(ar);
  }
  file.SeekToBegin();
  CDockState loaded;
  {
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
  }
  ASSERT_EQ(loaded.m_arrBarInfo.GetSize(), state.m_arrBarInfo.GetSize());
  // Docked again first, so the bar can only be floating at the end because of the state that was
  // read back.
  m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_TOP);
  m_pFrame->SetDockState(loaded);
  EXPECT_TRUE(m_bar.IsFloating());
  // A truncated archive throws, it does not crash.
  CMemFile cut;
  const BYTE bytes[] = {2, 0, 0, 0, 0x80, 7, 0, 0, 0x38, 4, 0, 0, 3, 0, 0, 0};
  cut.Write(bytes, sizeof bytes);
  cut.SeekToBegin();
  // Declared after the file it reads, so it is destroyed before it. The bytes run out in the
  // middle of the records, and Serialize has to report that by throwing.
  CArchive ar(&cut, CArchive::load);
  CDockState broken;
  bool bThrown = false;
  try {
    broken.Serialize(ar);
  } catch (CArchiveException* e) {
    bThrown = true;
    // Caught by pointer, so it is deleted here. The flag makes the test fail when nothing is
    // thrown.
    e->Delete();
  }
  EXPECT_TRUE(bThrown);
}

}  // namespace
}  // namespace barstest
