// Decor-editing mode: one multi-object edited with the mode's bars, menu
// and accelerators, kept (51990) or thrown away (51991), by commands and by
// clicks on the drawing bar; the two ways the mode cannot open; its bar
// positions under "Decor"; its context menu.
#include <gtest/gtest.h>

#include <vector>

#include "BriselApp.h"
#include "PlandorTestSupport.h"
#include "TestAppIds.h"
#include "display/Headless.h"
#include "plandor/DecorData.h"
#include "plandor/PlandorIds.h"
#include "win32/WinMenu.h"

using namespace plandortest;

namespace decortest {


class DecorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Start(RUNTIME_CLASS(CLayerDoc)));
    menuBefore = ::GetMenu(app.Frame()->m_hWnd);
    accelBefore = app.Frame()->m_hAccelTable;
  }
  void TearDown() override { app.Stop(); }

  CTestBriselView& V() { return *app.View(); }
  CBriselDoc& D() { return *app.Doc(); }
  HMGU G() { return D().GetMGU(); }
  BOOL Routed(UINT id, void* record = nullptr) { return app.m_pMainWnd->OnCmdMsg(id, CN_COMMAND, record, nullptr); }
  WORD Rect(POINT a, POINT b) {
    return WORD(CreateWith([&](SDecorData* r) { return Routed(ID_BRISEL_CREATE, r); }, SK_RECTANGLE, {a, b}));
  }
  // Two rectangles grouped as one multi-object, whose label is kept.
  std::vector<WORD> MakeGroup() {
    const std::vector<WORD> members = {Rect({100, 300}, {300, 100}), Rect({400, 300}, {600, 100})};
    SelectAll(D());
    tagBLOCK list{};
    SK_GetSetSelected(G(), 1, 0, &list);
    WORD label = 0;
    EXPECT_TRUE(SK_SetMObject(G(), label, &list, 1, 0, 0, nullptr));
    kGroup = label;
    if (list.handle) SK_GlobalFree(list.handle);
    D().UnSelectAll();
    return members;
  }
  // The objects that the multi-object holds, as selecting it selects them.
  int MembersOf(WORD label) {
    SK_GetMObject(G(), label, 1, nullptr);
    WORD count = 0;
    SK_GetControl(G(), 95, &count);
    D().UnSelectAll();
    return count;
  }
  void ExpectFrameBack() {
    EXPECT_FALSE(V().IsEditDecor());
    EXPECT_EQ(menuBefore, ::GetMenu(app.Frame()->m_hWnd));
    EXPECT_EQ(accelBefore, app.Frame()->m_hAccelTable);
    EXPECT_EQ(nullptr, V().m_pDecorMenu);
    EXPECT_EQ(nullptr, D().GetOldMGU());
  }
  // A click in the middle of a button of a bar, as a person makes it.
  void ClickButton(UINT barId, UINT command) {
    CBaseToolBar* bar = app.Frame()->GetToolBar(barId);
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(bar->IsVisible());
    CRect item;
    bar->GetItemRect(bar->CommandToIndex(command), &item);
    CPoint centre = item.CenterPoint();
    bar->ClientToScreen(&centre);
    app.Idle();  // the button's state as the idle update leaves it
    tv::headless::ClickMouse(centre.x, centre.y);
    app.Pump();
  }

  CBriselTestApp app;
  WORD kGroup = 0;
  HMENU menuBefore = nullptr;
  HACCEL accelBefore = nullptr;
};

}  // namespace decortest

using namespace decortest;

TEST_F(DecorTest, KeptEditGroupsTheOldMembersAndTheNewObjectUnderTheLabel) {
  MakeGroup();
  RefreshWatcher watcher;
  V().OnEditDecor(kGroup, 0);
  ASSERT_TRUE(V().IsEditDecor());
  EXPECT_EQ(kGroup, V().GetEditMObject());
  EXPECT_NE(nullptr, D().GetOldMGU());
  // The mode's menu and accelerators.
  HMENU menu = ::GetMenu(app.Frame()->m_hWnd);
  EXPECT_NE(menuBefore, menu);
  EXPECT_EQ(UINT(ID_BRISEL_DECOR_ACCEPT), ::GetMenuItemID(::GetSubMenu(menu, 0), 0));
  EXPECT_EQ(UINT(ID_BRISEL_DECOR_CANCEL), ::GetMenuItemID(::GetSubMenu(menu, 0), 1));
  EXPECT_NE(nullptr, app.Frame()->m_hAccelTable);
  EXPECT_NE(accelBefore, app.Frame()->m_hAccelTable);
  EXPECT_STREQ("Decor", static_cast<CBriselMdiChild*>(app.Active())->PositionProfile());
  ASSERT_NE(0, Rect({700, 300}, {900, 100}));
  ASSERT_TRUE(Routed(ID_BRISEL_DECOR_ACCEPT));
  ExpectFrameBack();
  EXPECT_EQ(3, MembersOf(kGroup));
  EXPECT_STREQ("General", static_cast<CBriselMdiChild*>(app.Active())->PositionProfile());
  EXPECT_GE(int(app.GetProfileInt("Decor-Bar0", "BarID", -1)), 0);
  // Wparam 1 when the mode starts, 0 when it ends, from the child.
  const auto& seen = RefreshWatcher::Seen();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ((std::pair<WPARAM, LPARAM>{1, LPARAM(app.Active())}), seen.front());
  EXPECT_EQ((std::pair<WPARAM, LPARAM>{0, LPARAM(app.Active())}), seen.back());
}

TEST_F(DecorTest, AThrownAwayEditLeavesTheDrawingAsItWas) {
  MakeGroup();
  HMGU copy = SK_DuplicateBrisel(G(), '!', nullptr);
  V().OnCmdMsg(ID_BRISEL_INSERTDECOR, CN_COMMAND, nullptr, nullptr);  // 51029: a new multi-object
  ASSERT_TRUE(V().IsEditDecor());
  EXPECT_EQ(0, V().GetEditMObject());
  ASSERT_NE(0, Rect({700, 300}, {900, 100}));
  ASSERT_TRUE(Routed(ID_BRISEL_DECOR_CANCEL));
  ExpectFrameBack();
  EXPECT_TRUE(EngineIdentical(copy, G()));
  SK_DestroyBrisel(copy);
  EXPECT_EQ(2, MembersOf(kGroup));
}

TEST_F(DecorTest, TheEndCommandsAreEnabledOnlyWhileTheViewEdits) {
  struct Probe : CCmdUI {
    BOOL enabled = -1;
    void Enable(BOOL b) override { enabled = b; }
  };
  for (UINT id : {ID_BRISEL_DECOR_ACCEPT, ID_BRISEL_DECOR_CANCEL}) {
    Probe probe;
    probe.m_nID = id;
    probe.DoUpdate(&D(), FALSE);
    EXPECT_FALSE(probe.enabled) << id;
  }
  V().OnEditDecor(0, 0);
  for (UINT id : {ID_BRISEL_DECOR_ACCEPT, ID_BRISEL_DECOR_CANCEL}) {
    Probe probe;
    probe.m_nID = id;
    probe.DoUpdate(&D(), FALSE);
    EXPECT_TRUE(probe.enabled) << id;
  }
  Routed(ID_BRISEL_DECOR_CANCEL);
}

// A new user begins the mode, draws nothing, keeps it with the bar's
// button; begins again and throws it away with the other button.
TEST_F(DecorTest, TheDrawingBarsButtonsEndTheModeByClicks) {
  MakeGroup();
  V().OnEditDecor(kGroup, 0);
  ASSERT_TRUE(V().IsEditDecor());
  for (UINT id : {IDR_BRISEL_BAR_DRAW, IDR_BRISEL_BAR_TOOLS, IDR_BRISEL_BAR_STYLE, IDR_BRISEL_BAR_FONT})
    EXPECT_TRUE(app.Frame()->GetToolBar(id)->IsVisible()) << id;
  ClickButton(IDR_BRISEL_BAR_DRAW, ID_BRISEL_DECOR_ACCEPT);
  ExpectFrameBack();
  EXPECT_EQ(2, MembersOf(kGroup));
  V().OnEditDecor(kGroup, 0);
  ASSERT_TRUE(V().IsEditDecor());
  ASSERT_NE(0, Rect({700, 300}, {900, 100}));
  ClickButton(IDR_BRISEL_BAR_DRAW, ID_BRISEL_DECOR_CANCEL);
  ExpectFrameBack();
  EXPECT_EQ(2, MembersOf(kGroup));
}

TEST_F(DecorTest, ARefusedEditUndoesWhatTheModeBegan) {
  CBaseToolBar* other = app.Frame()->GetToolBar(IDR_BRISEL_BAR_TOOLS);
  RefreshWatcher watcher;
  D().DeleteContents();  // no drawing: the document refuses the edit
  V().OnEditDecor(0, 0);
  app.Pump();
  EXPECT_FALSE(V().IsEditDecor());
  EXPECT_EQ(menuBefore, ::GetMenu(app.Frame()->m_hWnd));
  EXPECT_EQ(accelBefore, app.Frame()->m_hAccelTable);
  EXPECT_FALSE(other->IsVisible());  // registered hidden, hidden again
  const auto& seen = RefreshWatcher::Seen();
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ(1u, seen[0].first);
  EXPECT_EQ(0u, seen[1].first);
  // Closing what never opened gives nothing back and takes nothing away.
  EXPECT_EQ(0, static_cast<CLayerDoc&>(D()).CloseDecor());
  EXPECT_EQ(menuBefore, ::GetMenu(app.Frame()->m_hWnd));
}

TEST_F(DecorTest, WithoutAnActiveChildTheModeStaysClosed) {
  auto* lone = new CTestBriselFrame;
  ASSERT_TRUE(lone->LoadFrame(IDR_PLANDOR_MAIN));
  CTestBriselView& view = V();
  CWnd* main = app.m_pMainWnd;
  app.m_pMainWnd = lone;
  RefreshWatcher watcher;
  view.OnEditDecor(0, 0);
  app.m_pMainWnd = main;
  lone->DestroyWindow();
  EXPECT_FALSE(V().IsEditDecor());
  EXPECT_TRUE(RefreshWatcher::Seen().empty());
  EXPECT_EQ(menuBefore, ::GetMenu(app.Frame()->m_hWnd));
}

TEST_F(DecorTest, TheRightButtonOffersTheEditingCommandsWhileEditing) {
  V().OnEditDecor(0, 0);
  tv::ResetPopupMenus();
  tv::QueuePopupMenuChoice(0);
  CPoint at(50, 50);
  V().ClientToScreen(&at);
  tv::headless::ClickMouse(at.x, at.y, VK_RBUTTON);
  app.Pump();
  const auto menus = tv::TrackedPopupMenus();
  ASSERT_EQ(1u, menus.size());
  ASSERT_FALSE(menus[0].items.empty());
  EXPECT_EQ(UINT(ID_BRISEL_SELECTIONNER), menus[0].items.front().id);
  Routed(ID_BRISEL_DECOR_ACCEPT);
  tv::ResetPopupMenus();
  tv::headless::ClickMouse(at.x, at.y, VK_RBUTTON);
  app.Pump();
  EXPECT_TRUE(tv::TrackedPopupMenus().empty());
}

namespace decortest {

// One view edits at a time: a second one would take the first one's menu
// and accelerators for the frame's own.
TEST_F(DecorTest, ASecondDrawingCannotStartEditingWhileTheFirstEdits) {
  CTestBriselView& first = V();
  first.OnEditDecor(0, 0);
  ASSERT_TRUE(first.IsEditDecor());
  app.OpenDrawing();
  CTestBriselView& second = V();
  ASSERT_NE(&first, &second);
  second.OnEditDecor(0, 0);
  EXPECT_FALSE(second.IsEditDecor());
}

// Closing an editing drawing first leaves the mode: the frame keeps its
// menu and accelerators, and the drawing is whole again (its edit kept).
TEST_F(DecorTest, ClosingAnEditingDrawingGivesTheFrameItsMenuBack) {
  V().OnEditDecor(0, 0);
  ASSERT_TRUE(V().IsEditDecor());
  const WORD added = Rect({100, 300}, {300, 100});
  ASSERT_NE(0, added);
  CBriselDoc& doc = D();
  doc.SetModifiedFlag(FALSE);
  doc.EndDecorEditing();
  EXPECT_FALSE(V().IsEditDecor());
  EXPECT_EQ(menuBefore, ::GetMenu(app.Frame()->m_hWnd));
  EXPECT_EQ(accelBefore, app.Frame()->m_hAccelTable);
  // And by the close itself, with the question to save answered No.
  V().OnEditDecor(0, 0);
  ASSERT_TRUE(V().IsEditDecor());
  tv::QueueMessageBoxAnswer(IDNO);
  app.Active()->SendMessage(WM_CLOSE);
  app.Pump();
  // The frame shows its own menu now that no drawing is open: a live one.
  EXPECT_EQ(nullptr, app.Active());
  EXPECT_TRUE(::IsMenu(::GetMenu(app.Frame()->m_hWnd)));
  EXPECT_EQ(accelBefore, app.Frame()->m_hAccelTable);
}

}  // namespace decortest
