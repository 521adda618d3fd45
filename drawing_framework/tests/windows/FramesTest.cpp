// The drawing frames: the four bars built once from the library's
// descriptions, shown for drawing children only, "RefreshDisplay" on
// activation, bar positions under "General", a failing creation, and the
// frame's picture with a drawing of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BriselApp.h"
#include "TestAppIds.h"
#include "display/Headless.h"
#include "fuzz/SeedDocument.h"
#include "plandor/DessinToolBar.h"
#include "plandor/FontToolBar.h"
#include "plandor/PlandorIds.h"
#include "testsupport/PngCompare.h"
#include "testsupport/TestEnv.h"

using namespace plandortest;

namespace framestest {

constexpr UINT kBars[] = {IDR_BRISEL_BAR_DRAW, IDR_BRISEL_BAR_TOOLS, IDR_BRISEL_BAR_STYLE, IDR_BRISEL_BAR_FONT};

class FramesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app.Start()); }
  void TearDown() override { app.Stop(); }

  int BarsWithId(UINT id) {
    int n = 0;
    const auto& bars = app.Frame()->GetToolBars();
    for (POSITION pos = bars.GetHeadPosition(); pos;)
      if (app.Frame()->GetID(bars.GetNext(pos)) == id) ++n;
    return n;
  }
  bool Shown(UINT id) {
    CControlBar* bar = app.Frame()->GetRegisteredBar(id);
    return bar && bar->m_hWnd && bar->IsVisible();
  }
  void Activate(CMDIChildWnd* child) {
    app.Frame()->MDIActivate(child);
    app.Pump();
  }

  CBriselTestApp app;
};

}  // namespace framestest

using namespace framestest;

TEST_F(FramesTest, TheFrameAndChildAreTheDrawingClasses) {
  EXPECT_TRUE(app.Frame()->IsKindOf(RUNTIME_CLASS(CBriselMainFrame)));
  EXPECT_TRUE(app.Active()->IsKindOf(RUNTIME_CLASS(CBriselMdiChild)));
  // The child is made by name; the main frame is not.
  CObject* made = RUNTIME_CLASS(CBriselMdiChild)->CreateObject();
  EXPECT_NE(nullptr, dynamic_cast<CBriselMdiChild*>(made));
  delete made;
  EXPECT_EQ(nullptr, RUNTIME_CLASS(CBriselMainFrame)->m_pfnCreateObject);
  EXPECT_EQ(nullptr, RUNTIME_CLASS(CBriselView)->m_pfnCreateObject);
}

TEST_F(FramesTest, TheFourBarsAreRegisteredInOrderWithTheirClasses) {
  auto& entries = static_cast<CBaseMdiChild*>(app.Active())->GetBarEntries();
  std::vector<UINT> ids;
  for (POSITION pos = entries.GetHeadPosition(); pos;) ids.push_back(HIWORD(entries.GetNext(pos)));
  EXPECT_EQ((std::vector<UINT>{19202, 19203, 19200, 19201}), ids);
  EXPECT_TRUE(app.Frame()->GetToolBar(IDR_BRISEL_BAR_STYLE)->IsKindOf(RUNTIME_CLASS(CDessinToolBar)));
  EXPECT_TRUE(app.Frame()->GetToolBar(IDR_BRISEL_BAR_FONT)->IsKindOf(RUNTIME_CLASS(CFontToolBar)));
  EXPECT_STREQ("CBaseToolBar", app.Frame()->GetToolBar(IDR_BRISEL_BAR_DRAW)->GetRuntimeClass()->m_lpszClassName);
  // Titles and item counts of the descriptions.
  // The library's string of the bar's number names the bar.
  EXPECT_EQ(CString("Fyllm\xF8nster"), app.Frame()->GetToolBar(19200)->GetRegistre()->m_strTitle);
  EXPECT_EQ(CString("Verkt\xF8y"), app.Frame()->GetToolBar(19203)->GetRegistre()->m_strTitle);
  EXPECT_EQ(17, app.Frame()->GetToolBar(19200)->GetCount());
  EXPECT_EQ(17, app.Frame()->GetToolBar(19201)->GetCount());
  EXPECT_EQ(12, app.Frame()->GetToolBar(19202)->GetCount());
  EXPECT_EQ(24, app.Frame()->GetToolBar(19203)->GetCount());
}

TEST_F(FramesTest, BarsAreBuiltOnceAndShownOnlyForDrawingChildren) {
  CMDIChildWnd* first = app.Active();
  // Each drawing child keeps its own choice of bars; both show them here
  // (registered hidden, they are shown as the bar list would).
  for (UINT id : kBars) app.Frame()->ShowToolBar(id, TRUE, FALSE);
  CMDIChildWnd* second = app.OpenDrawing();
  for (UINT id : kBars) app.Frame()->ShowToolBar(id, TRUE, FALSE);
  app.Pump();
  CMDIChildWnd* other = app.OpenOther();
  ASSERT_NE(first, second);
  ASSERT_NE(second, other);
  for (UINT id : kBars) {
    EXPECT_EQ(1, BarsWithId(id)) << id;
    EXPECT_FALSE(Shown(id)) << id;
  }
  Activate(second);
  for (UINT id : kBars) EXPECT_TRUE(Shown(id)) << id;
  Activate(other);
  for (UINT id : kBars) EXPECT_FALSE(Shown(id)) << id;
  Activate(first);
  for (UINT id : kBars) EXPECT_TRUE(Shown(id)) << id;
}

// Drawing to drawing: one wParam 0 from the newly active child; drawing to
// another kind: wParam 1 from the drawing child; back: wParam 0.
TEST_F(FramesTest, ActivationsBroadcastRefreshDisplayToTopLevelWindows) {
  CMDIChildWnd* first = app.Active();
  CMDIChildWnd* second = app.OpenDrawing();
  RefreshWatcher watcher;
  Activate(first);
  EXPECT_EQ((std::vector<std::pair<WPARAM, LPARAM>>{{0, LPARAM(first)}}), RefreshWatcher::Seen());
  RefreshWatcher::Seen().clear();
  CMDIChildWnd* other = app.OpenOther();
  const auto seen = RefreshWatcher::Seen();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ((std::pair<WPARAM, LPARAM>{1, LPARAM(first)}), seen.front());
  EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), std::pair<WPARAM, LPARAM>{0, LPARAM(first)}));
  RefreshWatcher::Seen().clear();
  Activate(second);
  const auto back = RefreshWatcher::Seen();
  EXPECT_NE(back.end(), std::find(back.begin(), back.end(), std::pair<WPARAM, LPARAM>{0, LPARAM(second)}));
  EXPECT_EQ(back.end(), std::find_if(back.begin(), back.end(), [&](auto& s) { return s.first == 1 && s.second == LPARAM(second); }));
  (void)other;
}

TEST_F(FramesTest, BarPositionsLandUnderGeneral) {
  CMDIChildWnd* first = app.Active();
  app.OpenDrawing();
  Activate(first);
  // One record per bar of the frame, the drawing bars among them.
  std::vector<int> saved;
  for (int i = 0;; ++i) {
    CString section;
    section.Format("General-Bar%d", i);
    const int id = int(app.GetProfileInt(section, "BarID", -1));
    if (id < 0) break;
    saved.push_back(id);
  }
  for (UINT id : kBars) EXPECT_NE(saved.end(), std::find(saved.begin(), saved.end(), int(id))) << id;
}

TEST(FramesCreation, AFailingCreationRegistersNoBar) {
  CBriselTestApp app;
  ASSERT_TRUE(app.Start(nullptr, false));
  ASSERT_EQ(0, app.Frame()->GetToolBars().GetCount());
  CFailingChild::s_failBase = true;
  CFailingChild::s_entriesAtEnd = -1;
  auto* child = new CFailingChild;
  CCreateContext context{};
  context.m_pNewViewClass = RUNTIME_CLASS(CTestBriselView);
  EXPECT_FALSE(child->LoadFrame(IDR_PLANDOR_DRAWING, WS_OVERLAPPEDWINDOW, app.Frame(), &context));
  CFailingChild::s_failBase = false;
  EXPECT_EQ(0, CFailingChild::s_entriesAtEnd);
  EXPECT_EQ(0, app.Frame()->GetToolBars().GetCount());
  app.Stop();
}

// The frame with its four bars and a drawing of one object of every kind
// the engine draws, laid out over the page the view shows whole (some
// 65 drawing units of 0.1 mm a pixel, so each object spans thousands of units).
TEST_F(FramesTest, TheFrameWithADrawingOfEveryKindMatchesTheStoredPicture) {
  CBriselDoc& doc = *app.Doc();
  const std::string folder = tvtest::Folder("pictures");
  PutFile(folder + "/picture.bmp", BitmapFile(5, 4, RGB(0, 90, 250)));
  const auto page = [](std::vector<POINT> points) {
    for (POINT& p : points) p = {p.x * 40, p.y * 40};
    return points;
  };
  const std::vector<std::pair<int, std::vector<POINT>>> objects{
      {SK_LINE, {{-280, 150}, {-180, 100}}},
      {SK_POLYLINE, {{-150, 150}, {-120, 100}, {-90, 150}, {-60, 100}}},
      {SK_ARC, {{-30, 100}, {20, 150}, {70, 100}}},
      {SK_RECTANGLE, {{100, 160}, {180, 100}}},
      {SK_CIRCLE, {{220, 160}, {280, 100}}},
      {SK_ELLIPSE, {{-280, 50}, {-180, -10}}},
      {SK_POLYGON, {{-150, -10}, {-100, 60}, {-50, -10}}},
  };
  for (const auto& [kind, points] : objects) ASSERT_NE(0, Create(doc, kind, page(points))) << kind;
  // Text heights are in drawing units too: 300 points stand some 16 pixels high.
  CTextStyle large("Arial", 300);
  doc.SetCurrentTextFontAndStyle(&large);
  ASSERT_NE(0, Create(doc, SK_TEXT, page({{0, 50}, {200, 10}}), "Tavle\nrad 2"));
  ASSERT_NE(0, Create(doc, SK_BITMAP, page({{220, 60}, {290, 0}}), (folder + "/picture.bmp").c_str()));
  doc.UnSelectAll();
  for (UINT id : kBars) app.Frame()->ShowToolBar(id, TRUE, FALSE);
  app.Idle();
  const std::string made = tvtest::Folder("png") + "/frame.png";
  ASSERT_TRUE(tv::headless::SaveWindowPng(app.Frame()->m_hWnd, made.c_str()));
  // The drawing covers some 0.7 % of the frame, so the tolerance stays well
  // below it: a view painted without its objects does not pass.
  EXPECT_LT(tvtest::PixelsApart(made, tvtest::StoredPicture("drawing_framework", "brisel-frame", made), 24), 0.001) << made;
}
