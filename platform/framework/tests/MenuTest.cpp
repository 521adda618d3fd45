// CMenu and the menus of framework windows: ownership of the handle, the
// temporary map, a window's menu bar, and pop-ups whose items take their
// state from update handlers and whose command reaches the message map.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "support/Pump.h"

namespace {

// kLarge and kSmall must stay next to each other, in this order, because one range entry in the
// message map covers both. kSelectAll and kNoHandler have no entry on purpose of the tests below.
constexpr UINT kCut = 26469;
constexpr UINT kPaste = 26470;
constexpr UINT kSelectAll = 26471;
constexpr UINT kNoHandler = 26472;
constexpr UINT kLarge = 26473;
constexpr UINT kSmall = 26474;

std::vector<std::string> g_log;

// Its update handlers each set something different: enabling, check mark and text, or a radio
// mark. The command handlers write to g_log, so a test can see what arrived.
class CListWnd : public CWnd {
 public:
  BOOL bCanCut = FALSE;

 protected:
  void OnCut() { g_log.push_back("cut"); }
  void OnPaste() { g_log.push_back("paste"); }
  void OnUpdateCut(CCmdUI* pCmdUI) { pCmdUI->Enable(bCanCut); }
  void OnUpdatePaste(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(1);
    pCmdUI->SetText("Lim inn");
  }
  // Runs once for each id of the range, marking kSmall and clearing kLarge.
  void OnUpdateView(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == kSmall); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListWnd, CWnd)
  ON_COMMAND(kCut, OnCut)
  ON_COMMAND(kPaste, OnPaste)
  ON_UPDATE_COMMAND_UI(kCut, OnUpdateCut)
  ON_UPDATE_COMMAND_UI(kPaste, OnUpdatePaste)
  ON_UPDATE_COMMAND_UI_RANGE(kLarge, kSmall, OnUpdateView)
END_MESSAGE_MAP()

using tvtest::Pump;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    ASSERT_TRUE(list.CreateEx(0, nullptr, "liste", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
  }
  // The window goes first, while the maps still know it. The maps and menu tables are shared by
  // the whole process, so they are reset to keep one test's state out of the next.
  void TearDown() override {
    if (list.m_hWnd) list.DestroyWindow();
    CMenu::DeleteTempMap();
    tv::ResetWindowMaps();
    tv::ResetMenus();
    tv::ResetPopupMenus();
  }
  // "Vis" (Large, Small), Cut, Paste, Select All, an item nobody handles.
  void MakeContextMenu() {
    ASSERT_TRUE(view.CreatePopupMenu());
    view.AppendMenu(MF_STRING, kLarge, "Large Icons");
    view.AppendMenu(MF_STRING, kSmall, "Small Icons");
    ASSERT_TRUE(menu.CreatePopupMenu());
    // Detach passes the sub-menu to menu, which destroys it with itself; view would otherwise
    // destroy the same handle again. The tests rely on the positions built here: 0 Vis, 1
    // separator, 2 Cut, 3 Paste, 4 Select All, 5 Ingen.
    menu.AppendMenu(MF_POPUP, (UINT_PTR)view.Detach(), "Vis");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kCut, "Cut");
    menu.AppendMenu(MF_STRING, kPaste, "Paste");
    menu.AppendMenu(MF_STRING | MF_GRAYED, kSelectAll, "Select All");
    menu.AppendMenu(MF_STRING, kNoHandler, "Ingen");
  }
  CListWnd list;
  CMenu menu;
  CMenu view;
};

}  // namespace

TEST_F(MenuTest, AttachedMenuIsOwnedAndTemporaryOnesAreNot) {
  HMENU kept = nullptr;
  {
    CMenu owned;
    ASSERT_TRUE(owned.CreateMenu());
    EXPECT_EQ(CMenu::FromHandle(owned.m_hMenu), &owned);
    CMenu detached;
    ASSERT_TRUE(detached.CreatePopupMenu());
    // After Detach the handle outlives its object, which the checks after the block depend on.
    kept = detached.Detach();
    // Copied beforehand, because DestroyMenu leaves owned without a handle; that is also why the
    // second call returns FALSE.
    HMENU gone = owned;
    owned.DestroyMenu();
    EXPECT_FALSE(IsMenu(gone));
    EXPECT_FALSE(owned.DestroyMenu());
  }
  ASSERT_TRUE(IsMenu(kept));
  CMenu* temp = CMenu::FromHandle(kept);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(CMenu::FromHandle(kept), temp);  // one stand-in per handle
  CMenu::DeleteTempMap();
  EXPECT_TRUE(IsMenu(kept));  // the stand-in never owned it
  EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);
  EXPECT_FALSE(CMenu().LoadMenu("NOSUCHMENU"));
}

TEST_F(MenuTest, SubMenuAndStringComeThroughTheWrappers) {
  MakeContextMenu();
  CMenu* pView = menu.GetSubMenu(0);
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetMenuItemCount(), 2u);
  CString text;
  // The result is the length of the text. The flag decides what the first argument means: a
  // command id here, a position in the next call.
  EXPECT_EQ(menu.GetMenuString(kSelectAll, text, MF_BYCOMMAND), 10);
  EXPECT_EQ(text, CString("Select All"));
  EXPECT_EQ(menu.GetMenuString(0, text, MF_BYPOSITION), 3);
  EXPECT_EQ(text, CString("Vis"));
  // Position 2 is Cut, a plain command with no sub-menu.
  EXPECT_EQ(menu.GetSubMenu(2), nullptr);
}

TEST_F(MenuTest, WindowMenuBarThroughCWnd) {
  CMenu bar;
  ASSERT_TRUE(bar.CreateMenu());
  bar.AppendMenu(MF_STRING, kCut, "Cut");
  ASSERT_TRUE(list.SetMenu(&bar));
  EXPECT_EQ(list.GetMenu(), &bar);
  list.DrawMenuBar();
  // The bar is taken off the window before it goes out of scope, so the window is not left with a
  // destroyed menu.
  ASSERT_TRUE(list.SetMenu(nullptr));
  EXPECT_EQ(list.GetMenu(), nullptr);
}

TEST_F(MenuTest, PopupItemsTakeTheirStateFromUpdateHandlers) {
  MakeContextMenu();
  tv::QueuePopupMenuChoice(kCut);  // disabled by its update handler: cancels
  // With TPM_RETURNCMD the result is the chosen id, and 0 means nothing was chosen. bCanCut is
  // still FALSE, so Cut can't be picked.
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 5, 5, &list), 0);
  const auto tracked = tv::TrackedPopupMenus();
  ASSERT_EQ(tracked.size(), 1u);
  const auto& items = tracked[0].items;
  ASSERT_EQ(items.size(), 6u);
  // Enable(FALSE) sets both flags. Select All, created with MF_GRAYED alone, still shows only that
  // one below.
  EXPECT_EQ(items[2].state, static_cast<UINT>(MF_GRAYED | MF_DISABLED));        // Cut
  EXPECT_EQ(items[3].state, static_cast<UINT>(MF_CHECKED));                      // Paste
  EXPECT_EQ(items[3].text, "Lim inn");
  EXPECT_EQ(items[4].state, static_cast<UINT>(MF_GRAYED));                       // untouched
  EXPECT_EQ(items[5].state, 0u);  // no handler: left as it was at window level
  EXPECT_EQ(items[0].subItems.size(), 2u);

  // The sub-menu opened on the way to a choice gets its update too.
  tv::QueuePopupMenuChoice(kSmall);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 5, 5, &list), (BOOL)kSmall);
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  // Only the fields named in the mask are filled in. The radio mark is spread over two of them:
  // its shape in the type, the mark itself in the state.
  info.fMask = MIIM_FTYPE | MIIM_STATE;
  ASSERT_TRUE(menu.GetSubMenu(0)->GetMenuItemInfo(kSmall, &info));
  EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
  EXPECT_TRUE(info.fState & MFS_CHECKED);
  EXPECT_FALSE(menu.GetSubMenu(0)->GetMenuState(kLarge, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(MenuTest, ChosenCommandReachesTheMessageMap) {
  MakeContextMenu();
  // Lets the update handler enable Cut; otherwise the queued choice would cancel, as in the test
  // before.
  list.bCanCut = TRUE;
  tv::QueuePopupMenuChoice(kCut);
  // Without TPM_RETURNCMD the result only tells success, and the command goes to the window as a
  // message that Pump delivers.
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 5, 5, &list));
  EXPECT_TRUE(g_log.empty());  // posted, not sent
  Pump();
  EXPECT_EQ(g_log, (std::vector<std::string>{"cut"}));
}

TEST_F(MenuTest, AutoEnableDisablesCommandsWithoutHandlers) {
  MakeContextMenu();
  // TRUE also disables items that no handler answers for. Paste has an update handler and stays
  // enabled, and the item that opens "Vis" is exempt.
  tv::UpdateMenuCmdUI(&menu, &list, TRUE);
  EXPECT_EQ(menu.GetMenuState(kNoHandler, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_DISABLED));
  EXPECT_EQ(menu.GetMenuState(kPaste, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED), 0u);  // the pop-up item
}
