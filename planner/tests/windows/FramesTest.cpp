// The main frame, the MDI client's background, the project's child frame
// and its toolbar with the view-mode combo.
#include <gtest/gtest.h>

#include <vector>

#include "PlannerApp.h"
#include "app/TovrenChildWnd.h"
#include "document/TovrenDoc.h"
#include "app/TovrenToolBar.h"
#include "view/TovrenView.h"
#include "framont/BaseMultiDocTemplate.h"
#include "framont/FramontIds.h"
#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonCheckListDlg.h"

namespace plannertest {

// A project that starts empty, without the new-project dialog: these tests
// are about the frames round it.
class CEmptyProjectDoc : public CTovrenDoc {
  DECLARE_DYNCREATE(CEmptyProjectDoc)

 public:
  BOOL OnNewDocument() override { return CBriselDoc::OnNewDocument(); }
};
IMPLEMENT_DYNCREATE(CEmptyProjectDoc, CTovrenDoc)

// Counts the view-mode commands the frame gets.
class CCountingChild : public CTovrenChildWnd {
  DECLARE_DYNCREATE(CCountingChild)

 public:
  static int s_nModeCommands;

 protected:
  afx_msg BOOL OnModeChanged(void* pMode) {
    ++s_nModeCommands;
    return CTovrenChildWnd::OnViewModeChanged(pMode);
  }
  DECLARE_MESSAGE_MAP()
};
int CCountingChild::s_nModeCommands = 0;
IMPLEMENT_DYNCREATE(CCountingChild, CTovrenChildWnd)
BEGIN_MESSAGE_MAP(CCountingChild, CTovrenChildWnd)
  ON_COMMAND(32776, OnModeChanged)
END_MESSAGE_MAP()

// Records the payloads of the tablet drop.
class CDropView : public CTovrenView {
  DECLARE_DYNCREATE(CDropView)

 public:
  static std::vector<void*> s_drops;

 protected:
  afx_msg BOOL OnDrop(void* pInfo) {
    s_drops.push_back(pInfo);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};
std::vector<void*> CDropView::s_drops;
IMPLEMENT_DYNCREATE(CDropView, CTovrenView)
BEGIN_MESSAGE_MAP(CDropView, CTovrenView)
  ON_COMMAND(32774, OnDrop)
END_MESSAGE_MAP()

}  // namespace plannertest

namespace {

using namespace plannertest;

class FramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_main = MakeInstallation();
    WriteFile(m_main + "/Data/tablets.ini",
              "[Vern]\nParam=40;40;1;1\nB1=v.bmp;Quenor;Q60C10-1;QDISJ1M;Null;0;Automatsikring\n"
              "[Samleskinner]\nParam=40;40;1;1\nB1=s.bmp;Quenor;QSB;QSB;Null;0;Samleskinne\n");
    SetString(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\Tovren", "TabletFile", "tablets.ini");
    ASSERT_TRUE(m_app.Start({"/noimage"}));
    m_frame = m_app.GetMainFrame();
  }
  void TearDown() override { m_app.Stop(); }

  // A project in the counting child frame and the recording view.
  CTovrenChildWnd* OpenProject() {
    auto* pTemplate = new CBaseMultiDocTemplate(27002, RUNTIME_CLASS(CEmptyProjectDoc), RUNTIME_CLASS(CCountingChild),
                                                RUNTIME_CLASS(CDropView));
    m_app.AddDocTemplate(pTemplate);
    m_pTemplate = pTemplate;
    pTemplate->OpenDocumentFile(nullptr);
    Pump();
    return dynamic_cast<CTovrenChildWnd*>(m_frame->MDIGetActive());
  }

  std::string m_main;
  CPlannerApp m_app;
  CTovrenMainFrame* m_frame = nullptr;
  CDocTemplate* m_pTemplate = nullptr;
};

TEST_F(FramesTest, StatusBarHasThePlannersPanes) {
  CStatusBar& bar = m_frame->GetStatusBar();
  const UINT expected[] = {0, 17110, 32790, 32791, 17105, 17106};
  ASSERT_EQ(bar.GetCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bar.GetItemID(i), expected[i]) << i;
  UINT id = 0, style = 0;
  int width = 0;
  bar.GetPaneInfo(2, id, style, width);
  EXPECT_EQ(width, 140);
  bar.GetPaneInfo(1, id, style, width);
  EXPECT_EQ(width, 80);
  EXPECT_TRUE(style & SBPS_DISABLED);
  m_app.SetStatusText("Lagringsplass for parameterdata...");
  EXPECT_EQ(bar.GetPaneText(0), "Lagringsplass for parameterdata...");
}

// The project's frame opens maximised: the main window's title carries
// its name, and it keeps filling the client area when the main window is
// made smaller, so that the view shows its scroll bars and "Zoom alt"
// fits the sheet into what is left; made large again, the sheet fits anew.
TEST_F(FramesTest, MaximisedProjectNamesItselfAndFollowsTheFramesSize) {
  CTovrenChildWnd* child = OpenProject();
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(child->IsZoomed());
  CString title;
  m_frame->GetWindowText(title);
  const CString name = child->GetActiveDocument()->GetTitle();
  EXPECT_EQ(std::string(title), "Tovrenplaner - [" + std::string(name) + "]");
  auto* view = dynamic_cast<CTovrenView*>(child->GetActiveView());
  ASSERT_NE(view, nullptr);
  // The whole sheet in the view, as near as the view's zoom steps come
  // (a few per cent either way).
  const auto fits = [&] {
    CRect client, page = view->GetViewContext().rcDPage();
    view->GetClientRect(&client);
    page.NormalizeRect();
    return page.Width() * 100 <= client.Width() * 103 && page.Height() * 100 <= client.Height() * 103;
  };
  const auto fillsTheClient = [&] {
    CRect area, inside;
    m_frame->GetTovrenMdiClient().GetClientRect(&area);
    child->GetClientRect(&inside);
    return area.Size() == inside.Size();
  };
  m_frame->SendMessage(WM_COMMAND, 32780);  // Zoom alt
  Pump();
  EXPECT_TRUE(fits());
  CRect large;
  m_frame->GetWindowRect(&large);
  m_frame->ShowWindow(SW_RESTORE);
  m_frame->MoveWindow(0, 0, 640, 480);
  Pump();
  EXPECT_TRUE(fillsTheClient());
  EXPECT_FALSE(fits());
  EXPECT_TRUE(view->GetStyle() & WS_HSCROLL);
  EXPECT_TRUE(view->GetStyle() & WS_VSCROLL);
  SavePng(m_frame, "project_smaller.png");
  m_frame->SendMessage(WM_COMMAND, 32780);
  Pump();
  EXPECT_TRUE(fits());
  m_frame->ShowWindow(SW_MAXIMIZE);
  Pump();
  EXPECT_TRUE(fillsTheClient());
  EXPECT_TRUE(fits());
  SavePng(m_frame, "project_large_again.png");
}

// The job indicator stands on its pane whatever moved the panes: the
// planner's own set of panes, a bar docked or taken away round the status
// bar, a project opened and closed.
TEST_F(FramesTest, JobIndicatorStaysOnItsPane) {
  CStatusBar& bar = m_frame->GetStatusBar();
  const auto onItsPane = [&] {
    CRect pane, indicator;
    bar.GetItemRect(bar.CommandToIndex(17110), &pane);
    m_frame->GetJobIndicator().GetWindowRect(&indicator);
    bar.ScreenToClient(&indicator);
    return pane == indicator;
  };
  EXPECT_TRUE(onItsPane());
  CTovrenChildWnd* child = OpenProject();
  ASSERT_NE(child, nullptr);
  m_frame->FilterTablets(1);
  Pump();
  EXPECT_TRUE(onItsPane());
  // Any change of the panes' widths that the frame lays out again.
  bar.SetPaneInfo(0, 0, SBPS_NORMAL, 300);
  m_frame->RecalcLayout();
  EXPECT_TRUE(onItsPane());
  bar.SetPaneInfo(0, 0, SBPS_STRETCH, 0);
  m_frame->CloseTabletChooser();
  child->SendMessage(WM_CLOSE);
  Pump();
  m_frame->RecalcLayout();
  EXPECT_TRUE(onItsPane());
  SavePng(&bar, "status_bar_after_close.png");
}

TEST_F(FramesTest, BackgroundIsTiledAndWithoutPictureTheDefault) {
  CTovrenMdiClient& client = m_frame->GetTovrenMdiClient();
  client.Invalidate();
  client.UpdateWindow();
  const std::string tiled = SavePng(m_frame, "tiled_background.png");
  EXPECT_EQ(ClientPixel(&client, 2, 2), RGB(214, 222, 232));
  EXPECT_EQ(ClientPixel(&client, 64 + 2, 64 + 2), RGB(214, 222, 232));   // the next tile
  EXPECT_EQ(ClientPixel(&client, 20, 14), RGB(200, 208, 220));           // the outline in the first tile
  EXPECT_EQ(ClientPixel(&client, 64 + 20, 14), RGB(200, 208, 220));      // and in the second
  client.SetBackgroundBitmap(1);  // no such picture: none
  EXPECT_EQ(client.GetBackgroundBitmap(), nullptr);
  client.Invalidate();
  client.UpdateWindow();
  SavePng(m_frame, "default_background.png");
  EXPECT_EQ(ClientPixel(&client, 2, 2), GetSysColor(COLOR_APPWORKSPACE));
}

// The background's pixels against the picture itself: at every point of
// the client the picture's pixel of that place in its tile, and a paint of a
// part changes that part only.
TEST_F(FramesTest, BackgroundIsThePictureAtEveryPointAndAPartPaintsOnlyItself) {
  CTovrenMdiClient& client = m_frame->GetTovrenMdiClient();
  ASSERT_NE(client.GetBackgroundBitmap(), nullptr);
  BITMAP info = {};
  client.GetBackgroundBitmap()->GetBitmap(&info);
  ASSERT_GT(info.bmWidth, 0);
  CClientDC screen(&client);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap* old = memory.SelectObject(client.GetBackgroundBitmap());
  std::vector<COLORREF> tile(std::size_t(info.bmWidth) * info.bmHeight);
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x) tile[std::size_t(y) * info.bmWidth + x] = memory.GetPixel(x, y);
  memory.SelectObject(old);
  auto expected = [&](int x, int y) { return tile[std::size_t(y % info.bmHeight) * info.bmWidth + x % info.bmWidth]; };
  CRect area;
  client.GetClientRect(&area);
  ASSERT_GT(area.right, 3 * info.bmWidth);
  ASSERT_GT(area.bottom, 3 * info.bmHeight);
  client.Invalidate();
  client.UpdateWindow();
  int wrong = 0;
  auto check = [&](int x, int y) { wrong += ClientPixel(&client, x, y) != expected(x, y); };
  for (int y = 0; y < area.bottom; y += 7)
    for (int x = 0; x < area.right; x += 5) check(x, y);
  for (int x = 0; x < area.right; ++x) check(x, area.bottom - 1);  // the last row and column
  for (int y = 0; y < area.bottom; ++y) check(area.right - 1, y);
  EXPECT_EQ(wrong, 0);
  // Black over the client, then a part that starts and ends inside tiles.
  screen.FillSolidRect(area, RGB(0, 0, 0));
  const CRect part(101, 77, 333, 190);
  client.InvalidateRect(part);
  client.UpdateWindow();
  for (POINT p : {POINT{101, 77}, POINT{200, 100}, POINT{332, 189}})
    EXPECT_EQ(ClientPixel(&client, p.x, p.y), expected(p.x, p.y)) << p.x << "," << p.y;
  for (POINT p : {POINT{100, 77}, POINT{101, 76}, POINT{333, 189}, POINT{332, 190}, POINT{2, 2}, POINT{400, 300}})
    EXPECT_EQ(ClientPixel(&client, p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;
}

TEST_F(FramesTest, ViewModeFromTheMenuSendsTheCommandOnlyOnChange) {
  CTovrenChildWnd* child = OpenProject();
  ASSERT_NE(child, nullptr);
  CTovrenToolBar* bar = child->GetTovrenToolBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetViewCombo(), nullptr);
  EXPECT_EQ(bar->GetViewCombo()->GetCount(), 3);
  EXPECT_EQ(bar->GetViewMode(), 1);
  CCountingChild::s_nModeCommands = 0;
  m_frame->SendMessage(WM_COMMAND, 32783);  // already shown
  EXPECT_EQ(CCountingChild::s_nModeCommands, 0);
  m_frame->SendMessage(WM_COMMAND, 32784);
  EXPECT_EQ(CCountingChild::s_nModeCommands, 1);
  EXPECT_EQ(bar->GetViewMode(), 2);
  // The combo chosen by the user.
  bar->GetViewCombo()->SetCurSel(2);
  bar->SendMessage(WM_COMMAND, MAKEWPARAM(32801, CBN_SELCHANGE), reinterpret_cast<LPARAM>(bar->GetViewCombo()->m_hWnd));
  EXPECT_EQ(CCountingChild::s_nModeCommands, 2);
  EXPECT_EQ(bar->GetViewMode(), 3);
  SavePng(m_frame, "project_busbars.png");
}

TEST_F(FramesTest, ToolbarCommandHidesAndShowsTheBar) {
  CTovrenChildWnd* child = OpenProject();
  ASSERT_NE(child, nullptr);
  CTovrenToolBar* bar = child->GetTovrenToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsWindowVisible());
  m_frame->SendMessage(WM_COMMAND, 32795);
  EXPECT_FALSE(bar->GetStyle() & WS_VISIBLE);
  m_frame->SendMessage(WM_COMMAND, 32795);
  EXPECT_TRUE(bar->GetStyle() & WS_VISIBLE);
}

TEST_F(FramesTest, PanelDragReachesTheViewWithTheSamePayload) {
  ASSERT_NE(OpenProject(), nullptr);
  SPanelDragInfo info;
  info.csInfo = "Quenor,Q60C10-1";
  CDropView::s_drops.clear();
  m_frame->OnCmdMsg(CTovrenMainFrame::WM_PANELDRAG, 0, &info, nullptr);
  ASSERT_EQ(CDropView::s_drops.size(), 1u);
  EXPECT_EQ(CDropView::s_drops[0], &info);
}

TEST_F(FramesTest, ZelvorHSFiltersWithFamilyPlusThousand) {
  EXPECT_EQ(CTovrenMainFrame::FamilyKey(1, TRUE), 1001);
  EXPECT_EQ(CTovrenMainFrame::FamilyKey(5, FALSE), 5);
  m_frame->FilterTablets(CTovrenMainFrame::FamilyKey(1, TRUE));
  ASSERT_EQ(m_frame->GetTabletFilter().GetSize(), 1);
  EXPECT_EQ(m_frame->GetTabletFilter()[0], "Samleskinner");
  m_frame->FilterTablets(1);
  ASSERT_EQ(m_frame->GetTabletFilter().GetSize(), 1);
  EXPECT_EQ(m_frame->GetTabletFilter()[0], "Vern");
  EXPECT_EQ(m_frame->GetProductTooltip("", "Quenor"), "");
  EXPECT_EQ(m_frame->GetProductTooltip("NOSUCH", "Quenor"), "NOSUCH");
  EXPECT_EQ(CTovrenMainFrame::ProductTooltip("NOSUCH", "Quenor"), "NOSUCH");
  m_frame->CloseTabletChooser();
  EXPECT_EQ(m_frame->GetTabletChooser()->GetSafeHwnd(), nullptr);
}

}  // namespace

namespace {

std::vector<std::pair<WPARAM, LPARAM>>& Refreshes() {
  static std::vector<std::pair<WPARAM, LPARAM>> seen;
  return seen;
}

LRESULT CALLBACK WatcherProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == CBaseMdiChild::ZN_REFRESHDISPLAY) Refreshes().emplace_back(wParam, lParam);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(FramesTest, ActivationBetweenProjectsKeepsTheBarAndTellsOnlyTheFirstShow) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = WatcherProc;
  wc.lpszClassName = "RefreshWatcher";
  RegisterClass(&wc);
  HWND watcher = CreateWindow("RefreshWatcher", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Refreshes().clear();
  CTovrenChildWnd* first = OpenProject();
  ASSERT_NE(first, nullptr);
  Pump();
  ASSERT_FALSE(Refreshes().empty());
  EXPECT_EQ(Refreshes().back(), (std::pair<WPARAM, LPARAM>(0, reinterpret_cast<LPARAM>(first))));
  Refreshes().clear();
  m_pTemplate->OpenDocumentFile(nullptr);
  Pump();
  CMDIChildWnd* second = m_frame->MDIGetActive();
  ASSERT_NE(second, first);
  m_frame->MDIActivate(first);
  Pump();
  EXPECT_EQ(m_frame->MDIGetActive(), first);
  EXPECT_TRUE(Refreshes().empty());  // the same kind of frame: nothing to tell
  CTovrenToolBar* bar = first->GetTovrenToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->GetStyle() & WS_VISIBLE);
  SavePng(m_frame, "two_projects.png");
  DestroyWindow(watcher);
}

}  // namespace
