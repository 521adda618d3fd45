// Menus as the system's code uses them: loaded from templates, edited,
// queried, put on a window's menu bar and tracked as pop-ups headless.
#include <gtest/gtest.h>
#include <windows.h>

#include "win32/ByteIO.h"

#include <string>
#include <vector>

#include "resources/resource.h"

namespace menu_test {

namespace {

// Builds the string from the returned length, which leaves out the terminating null. A missing
// item gives length 0 and so an empty string; texts over 127 characters are cut to the buffer.
std::string TextOf(HMENU menu, UINT item, UINT flags) {
  char buffer[128];
  const int n = GetMenuString(menu, item, buffer, sizeof buffer, flags);
  return std::string(buffer, static_cast<size_t>(n));
}

// One message as the window procedure received it. What wp and lp hold depends on msg: for
// WM_INITMENUPOPUP they are the menu handle and the position of its item.
struct Sent {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
// Shared by OwnerProc, which appends, and the tests, which read; SetUp empties it so that one
// test's messages do not reach the next.
std::vector<Sent>& Log() {
  static std::vector<Sent> log;
  return log;
}

// Limits the log to menu traffic, so that tests can compare the exact sequence without activation,
// paint or idle messages in between.
bool MenuMessage(UINT m) {
  switch (m) {
    case WM_ENTERMENULOOP: case WM_EXITMENULOOP: case WM_INITMENU: case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP: case WM_MENUSELECT: case WM_COMMAND: case WM_SYSCOMMAND:
      return true;
  }
  return false;
}

// Set by a test: an item that the owner enables when its pop-up opens.
UINT g_enableOnInit = 0;

// Logs first, then enables the requested item while the pop-up is still opening, before the choice
// is judged. A menu without that item is left as it is.
LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (MenuMessage(m)) Log().push_back({m, w, l});
  if (m == WM_INITMENUPOPUP && g_enableOnInit)
    EnableMenuItem(reinterpret_cast<HMENU>(w), g_enableOnInit, MF_BYCOMMAND | MF_ENABLED);
  return DefWindowProc(h, m, w, l);
}

class MenuWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "MenuOwner";
    ASSERT_NE(RegisterClass(&wc), 0);
    owner = CreateWindowEx(0, "MenuOwner", "Eier", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
  }
  void TearDown() override {
    // The window goes first, because destroying it also destroys the menu attached to it, and that
    // handle must still be live then.
    DestroyWindow(owner);
    tv::ResetMenus();
    tv::ResetPopupMenus();
  }
  // Reduces the log to message numbers, for tests where only the order matters.
  std::vector<UINT> Messages() const {
    std::vector<UINT> out;
    for (const Sent& s : Log()) out.push_back(s.msg);
    return out;
  }
  // Commands are posted, so they wait in the queue and do not reach OwnerProc or the log. This
  // drains the queue for owner: other messages are removed and dropped, and a second call sees
  // only what was posted since.
  std::vector<MSG> PostedCommands() const {
    std::vector<MSG> out;
    MSG m;
    while (PeekMessage(&m, owner, 0, 0, PM_REMOVE))
      if (m.message == WM_COMMAND || m.message == WM_SYSCOMMAND) out.push_back(m);
    return out;
  }
  HWND owner = nullptr;
};

// A pop-up "Rediger" (Klipp 10, separator, sub-menu "Vis" with 20 and 21) and 30.
HMENU SampleMenu() {
  // The sub-menu is built first because its handle is passed in place of a command id when it is
  // attached; from then on it belongs to menu. The positions are 0 Klipp, 1 separator, 2 Vis, 3
  // Lim inn.
  HMENU view = CreatePopupMenu();
  AppendMenu(view, MF_STRING, 20, "Liste");
  AppendMenu(view, MF_STRING | MF_CHECKED, 21, "Detaljer");
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 10, "Klipp");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "Vis");
  AppendMenu(menu, MF_STRING | MF_GRAYED, 30, "Lim inn");
  return menu;
}

}  // namespace

TEST(Menu, LoadedFromTheResourceTemplate) {
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAINMENU));
  ASSERT_NE(bar, nullptr);
  EXPECT_LE(reinterpret_cast<ULONG_PTR>(bar), 0xFFFFFFFFu);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  // An item that opens a pop-up has no command of its own, which GetMenuItemID answers with
  // 0xFFFFFFFF, the same value as for a missing item.
  EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFFFFFFu);
  EXPECT_EQ(TextOf(bar, 0, MF_BYPOSITION), "&Fil");
  EXPECT_EQ(GetMenuItemID(bar, 1), static_cast<UINT>(ID_HELP));
  EXPECT_EQ(GetMenuState(bar, ID_HELP, MF_BYCOMMAND), static_cast<UINT>(MF_HELP));

  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(file, nullptr);
  // For a pop-up item the flags sit in the low byte and the number of items in the next one, so 3
  // items give 0x310.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (3u << 8) | MF_POPUP);  // three items below it
  EXPECT_EQ(TextOf(file, ID_FILE_OPEN, MF_BYCOMMAND), "&Åpne...\tCtrl+O");
  // A separator is reached by position: its id is 0 and so tells it apart from nothing.
  EXPECT_EQ(GetMenuItemID(file, 1), 0u);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuState(bar, ID_APP_EXIT, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));  // found below the bar
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(file));  // the pop-ups go with the menu
}

TEST(Menu, ExtendedTemplateKeepsTypesStatesAndIds) {
  // Writes an extended menu template by hand, field by field, so the order of the calls below is
  // the binary layout: a header, then items of type, state, id, flags and text.
  std::vector<uint8_t> bytes;
  tv::ByteWriter out(bytes);
  // Text is UTF-16 with a terminating null, padded so that the next field starts on a multiple of
  // 4. "Vis" starts at byte 22, ends at 30 and is padded to 32.
  auto text = [&](const std::u16string& s) {
    for (char16_t c : s) out.U16(c);
    out.U16(0);
    while (bytes.size() % 4) out.U8(0);
  };
  // Version 1 marks the extended format. The offset of 4 counts from the end of its own field and
  // skips the help id that follows.
  out.U16(1);
  out.U16(4);
  out.U32(0);
  out.U32(MFT_STRING);  // pop-up "Vis", id 500
  out.U32(0);
  out.U32(500);
  // Flag 0x01 says that a sub-menu follows the text, beginning with its help id. Flag 0x80, absent
  // here because "Slutt" comes later on this level, marks the last item of a level.
  out.U16(0x01);
  text(u"Vis");
  out.U32(0);  // help id
  out.U32(MFT_RADIOCHECK);
  out.U32(MFS_CHECKED);
  out.U32(501);
  // Ends the sub-menu, so the next item belongs to the outer menu again.
  out.U16(0x80);
  text(u"Æ");
  out.U32(MFT_STRING);
  out.U32(MFS_GRAYED);
  out.U32(502);
  out.U16(0x80);
  text(u"Slutt");

  HMENU menu = LoadMenuIndirect(bytes.data());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  HMENU view = GetSubMenu(menu, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(TextOf(view, 501, MF_BYCOMMAND), "Æ");
  MENUITEMINFO info{};
  // The caller has to state the structure's size before the call; a wrong one is refused, as
  // another test here shows.
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
  ASSERT_TRUE(GetMenuItemInfo(view, 0, TRUE, &info));
  EXPECT_EQ(info.fType, static_cast<UINT>(MFT_RADIOCHECK));
  EXPECT_EQ(info.fState, static_cast<UINT>(MFS_CHECKED));
  EXPECT_EQ(info.wID, 501u);
  // The state of 502 is asked for by command, so this also shows that "Slutt" was read as an item
  // of its own after the sub-menu closed.
  EXPECT_EQ(GetMenuState(menu, 502, MF_BYCOMMAND), static_cast<UINT>(MFS_GRAYED));
}

TEST(Menu, DamagedTemplatesAreRefused) {
  // The first 16-bit word is the version; 0 is the plain format and 1 the extended one, so 2 is
  // unknown.
  std::vector<uint8_t> unknownVersion = {2, 0, 0, 0, 0, 0, 0, 0};
  // Pop-ups nested deeper than any menu: each a pop-up "P" as the first item.
  std::vector<uint8_t> deep = {0, 0, 0, 0};
  // Each round adds 6 bytes in the plain format: the flag word 0x10 for a pop-up, then "P" and its
  // null. The result is 40 levels of nesting.
  for (int i = 0; i < 40; ++i) deep.insert(deep.end(), {0x10, 0, 'P', 0, 0, 0});
  deep.insert(deep.end(), {0x80, 0, 1, 0, 0, 0});
  for (const auto* bytes : {&unknownVersion, &deep}) {
    // Cleared for each template, so that the error from the first cannot pass for the second's.
    SetLastError(0);
    EXPECT_EQ(LoadMenuIndirect(bytes->data()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  }
  EXPECT_EQ(LoadMenuIndirect(nullptr), nullptr);
  EXPECT_EQ(LoadMenu(nullptr, "NOSUCHMENU"), nullptr);
}

TEST(Menu, InsertModifyRemoveAndDelete) {
  HMENU menu = SampleMenu();
  HMENU view = GetSubMenu(menu, 2);
  // By command, the item is found in the sub-menu and the new one goes before it.
  ASSERT_TRUE(InsertMenu(menu, 21, MF_BYCOMMAND | MF_STRING, 19, "Ikoner"));
  // The sub-menu now runs 20, 19, 21.
  EXPECT_EQ(GetMenuItemID(view, 1), 19u);
  // Position 0 moves all later items down by one, which is why "Vis", first at 2, is removed at
  // position 3 below.
  ASSERT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING, 9, "Angre"));
  ASSERT_TRUE(InsertMenu(menu, 99, MF_BYPOSITION | MF_STRING, 40, "Sist"));  // past the end: appended
  EXPECT_EQ(GetMenuItemID(menu, 0), 9u);
  EXPECT_EQ(GetMenuItemID(menu, GetMenuItemCount(menu) - 1), 40u);

  // The replacement carries a new id as well, so 11 finds the item afterwards and 10 finds
  // nothing, answered by 0xFFFFFFFF.
  ASSERT_TRUE(ModifyMenu(menu, 10, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 11, "Kopier"));
  EXPECT_EQ(TextOf(menu, 11, MF_BYCOMMAND), "Kopier");
  EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), 0xFFFFFFFFu);

  // RemoveMenu only detaches a sub-menu, which the caller then owns; DeleteMenu destroys it too.
  // The same pop-up goes through both: removed, attached again at the end, then deleted there.
  ASSERT_TRUE(RemoveMenu(menu, 3, MF_BYPOSITION));  // the "Vis" pop-up, kept alive
  EXPECT_TRUE(IsMenu(view));
  ASSERT_TRUE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "Vis"));
  ASSERT_TRUE(DeleteMenu(menu, GetMenuItemCount(menu) - 1, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(view));
  EXPECT_FALSE(DeleteMenu(menu, 12345, MF_BYCOMMAND));
  // The handle died with the deletion above, so attaching it must fail and leave the menu
  // unchanged.
  EXPECT_FALSE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "borte"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
}

TEST(Menu, StatesAnswerThePreviousState) {
  HMENU menu = SampleMenu();
  EXPECT_EQ(EnableMenuItem(menu, 30, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  // MF_ENABLED is 0, so a result of 0 is a real previous state; only -1 means that the item was
  // not found.
  EXPECT_EQ(EnableMenuItem(menu, 30, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(menu, 77, MF_BYCOMMAND | MF_GRAYED), -1);
  EXPECT_EQ(CheckMenuItem(menu, 21, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 21, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 77, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);

  // Checks 20 and clears the others in the range 20 to 21. Both are found through the outer menu
  // although they sit in its sub-menu.
  ASSERT_TRUE(CheckMenuRadioItem(menu, 20, 21, 20, MF_BYCOMMAND));
  EXPECT_TRUE(GetMenuState(menu, 20, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(menu, 21, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(CheckMenuRadioItem(menu, 10, 20, 10, MF_BYCOMMAND));  // not one menu

  EXPECT_EQ(GetMenuItemCount(nullptr), -1);
  EXPECT_EQ(GetMenuState(reinterpret_cast<HMENU>(0x1234), 0, MF_BYPOSITION), 0xFFFFFFFFu);
}

TEST(Menu, ItemInfoReadsAndWritesTheNamedFields) {
  HMENU menu = SampleMenu();
  char small[4];
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU;
  info.dwTypeData = small;
  // cch goes in as the buffer's size, 4, and comes back as the full length, 5. A caller that
  // reuses the structure has to set it again before the next call.
  info.cch = sizeof small;
  // TRUE makes the second argument a position; the calls with FALSE below look up the command id
  // 10.
  ASSERT_TRUE(GetMenuItemInfo(menu, 0, TRUE, &info));
  EXPECT_STREQ(small, "Kli");  // cut to the buffer
  EXPECT_EQ(info.cch, 5u);     // the whole text's length
  EXPECT_EQ(info.wID, 10u);
  EXPECT_EQ(info.hSubMenu, nullptr);

  char text[] = "Klipp ut";
  MENUITEMINFO change{};
  change.cbSize = sizeof change;
  // Only the fields named in the mask are written. The zero in wID is ignored, so the item is
  // still found as 10 afterwards.
  change.fMask = MIIM_STRING | MIIM_DATA | MIIM_STATE;
  change.dwTypeData = text;
  change.dwItemData = 4711;
  change.fState = MFS_DEFAULT;
  ASSERT_TRUE(SetMenuItemInfo(menu, 10, FALSE, &change));
  EXPECT_EQ(TextOf(menu, 10, MF_BYCOMMAND), "Klipp ut");
  MENUITEMINFO back{};
  back.cbSize = sizeof back;
  back.fMask = MIIM_DATA | MIIM_STATE;
  ASSERT_TRUE(GetMenuItemInfo(menu, 10, FALSE, &back));
  EXPECT_EQ(back.dwItemData, 4711u);
  EXPECT_EQ(back.fState, static_cast<UINT>(MFS_DEFAULT));

  // A size that matches no form of the structure is refused, even though the item exists.
  back.cbSize = 3;
  EXPECT_FALSE(GetMenuItemInfo(menu, 10, FALSE, &back));
}

TEST_F(MenuWindowTest, MenuBarTakesItsHeightFromTheClientArea) {
  RECT before;
  GetClientRect(owner, &before);
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAINMENU));
  ASSERT_TRUE(SetMenu(owner, bar));
  EXPECT_EQ(GetMenu(owner), bar);
  RECT with;
  GetClientRect(owner, &with);
  // The window's outer size is unchanged, so the bar's one row comes off the client height, and
  // removing the menu gives it back.
  EXPECT_EQ(before.bottom - with.bottom, GetSystemMetrics(SM_CYMENU));
  EXPECT_TRUE(DrawMenuBar(owner));

  ASSERT_TRUE(SetMenu(owner, nullptr));
  EXPECT_TRUE(IsMenu(bar));  // the old menu stays the caller's
  RECT without;
  GetClientRect(owner, &without);
  EXPECT_EQ(without.bottom, before.bottom);

  // For a child window the menu argument is its control id, here 7, not a menu. Such a window
  // cannot have a menu bar, so SetMenu fails and GetMenu answers null.
  HWND child = CreateWindowEx(0, "MenuOwner", "", WS_CHILD, 0, 0, 10, 10, owner, reinterpret_cast<HMENU>(7),
                              nullptr, nullptr);
  EXPECT_FALSE(SetMenu(child, bar));
  EXPECT_EQ(GetMenu(child), nullptr);
  EXPECT_FALSE(SetMenu(owner, reinterpret_cast<HMENU>(0x1234)));
}

TEST_F(MenuWindowTest, ChosenItemIsPostedAsCommandAfterTheMenuMessages) {
  HMENU menu = SampleMenu();
  HMENU view = GetSubMenu(menu, 2);
  // The choice must be queued before the call: TrackPopupMenu then takes it at once instead of
  // showing the menu and waiting for input.
  tv::QueuePopupMenuChoice(21);
  EXPECT_TRUE(TrackPopupMenu(menu, TPM_RIGHTBUTTON, 50, 60, 0, owner, nullptr));
  // To reach 21 the outer menu opens first and then its sub-menu. WM_COMMAND is missing from the
  // list because it is posted rather than sent.
  const std::vector<UINT> expected = {WM_ENTERMENULOOP, WM_INITMENU,        WM_INITMENUPOPUP, WM_INITMENUPOPUP,
                                      WM_UNINITMENUPOPUP, WM_UNINITMENUPOPUP, WM_MENUSELECT,    WM_EXITMENULOOP};
  EXPECT_EQ(Messages(), expected);
  EXPECT_EQ(Log()[2].wp, reinterpret_cast<WPARAM>(menu));
  EXPECT_EQ(Log()[3].wp, reinterpret_cast<WPARAM>(view));
  EXPECT_EQ(Log()[3].lp, MAKELPARAM(2, FALSE));  // the sub-menu's position
  const std::vector<MSG> commands = PostedCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(21, 0));

  // The record of the call holds the menu's items as well as the choice, with the sub-menu's items
  // nested under "Vis".
  const auto tracked = tv::TrackedPopupMenus();
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].chosen, 21u);
  EXPECT_EQ(tracked[0].pt.x, 50);
  ASSERT_EQ(tracked[0].items.size(), 4u);
  EXPECT_EQ(tracked[0].items[2].text, "Vis");
  EXPECT_EQ(tracked[0].items[2].subItems.size(), 2u);
  EXPECT_EQ(tracked[0].items[3].state, static_cast<UINT>(MF_GRAYED));
}

TEST_F(MenuWindowTest, ReturnCmdAnswersTheCommandAndPostsNothing) {
  // What is queued and what TPM_RETURNCMD should answer. The 2 is the position of "Vis", but
  // choices are command ids, so it matches nothing.
  struct Case {
    UINT queued;
    UINT answer;
  } const cases[] = {
      {10, 10},  // an enabled item
      {0, 0},    // cancelled
      {30, 0},   // greyed
      {2, 0},    // no such command
      {0xFFFFFFFF, 0},
  };
  HMENU menu = SampleMenu();
  for (const Case& c : cases) {
    // Each call to TrackPopupMenu uses up one queued choice, so one is queued per round.
    tv::QueuePopupMenuChoice(c.queued);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, 0, owner, nullptr),
              static_cast<BOOL>(c.answer))
        << c.queued;
  }
  EXPECT_TRUE(PostedCommands().empty());
  // TPM_NONOTIFY: the owner hears only of the menu loop.
  std::vector<UINT> loopOnly;
  // Five rounds give ten messages: the loop is entered and left even when nothing is chosen.
  for (size_t i = 0; i < std::size(cases); ++i) loopOnly.insert(loopOnly.end(), {WM_ENTERMENULOOP, WM_EXITMENULOOP});
  EXPECT_EQ(Messages(), loopOnly);
}

TEST_F(MenuWindowTest, OwnerMayEnableAnItemWhenItsPopupOpens) {
  HMENU menu = SampleMenu();
  // Item 30 starts out greyed, so the answer 30 shows that the choice is judged after
  // WM_INITMENUPOPUP has been handled. The variable is cleared right after the call to keep later
  // tests unaffected.
  g_enableOnInit = 30;
  tv::QueuePopupMenuChoice(30);
  const BOOL answer = TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr);
  g_enableOnInit = 0;
  EXPECT_EQ(answer, 30);
  // Cancelling without TPM_RETURNCMD still succeeds.
  tv::QueuePopupMenuChoice(0);
  // Without TPM_RETURNCMD the result tells only whether the call worked, so a cancelled menu gives
  // TRUE and an invalid owner FALSE.
  EXPECT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr));
  EXPECT_TRUE(PostedCommands().empty());
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, reinterpret_cast<HWND>(0x1234), nullptr));
}

TEST_F(MenuWindowTest, SystemMenuCommandsArePostedAsSysCommand) {
  HMENU system = GetSystemMenu(owner, FALSE);
  ASSERT_NE(system, nullptr);
  // The window keeps one copy of its system menu, so asking again gives the same handle. Asking
  // with TRUE below destroys that copy and returns null.
  EXPECT_EQ(GetSystemMenu(owner, FALSE), system);
  tv::QueuePopupMenuChoice(SC_CLOSE);
  // The same call as for an ordinary pop-up; because the menu is the window's system menu, the
  // choice arrives as WM_SYSCOMMAND instead of WM_COMMAND.
  EXPECT_TRUE(TrackPopupMenu(system, 0, 0, 0, 0, owner, nullptr));
  const std::vector<MSG> commands = PostedCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].message, static_cast<UINT>(WM_SYSCOMMAND));
  EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_CLOSE));
  EXPECT_EQ(GetSystemMenu(owner, TRUE), nullptr);
  EXPECT_FALSE(IsMenu(system));
}

TEST_F(MenuWindowTest, TopLevelWindowTakesItsMenuFromCreationOrClassAndDestroysIt) {
  // A menu given at creation belongs to the window from then on, so the test does not destroy it
  // itself.
  HMENU given = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAINMENU));
  HWND frame = CreateWindowEx(0, "MenuOwner", "Ramme", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, given,
                              nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetMenu(frame), given);

  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "MenuByClass";
  // Used when CreateWindowEx is given no menu: the window loads its own from the class's menu
  // name, which is why the handle differs from given.
  wc.lpszMenuName = MAKEINTRESOURCE(IDR_MAINMENU);
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND byClass = CreateWindowEx(0, "MenuByClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(byClass, nullptr);
  HMENU loaded = GetMenu(byClass);
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, given);

  EXPECT_TRUE(DestroyWindow(frame));
  EXPECT_TRUE(DestroyWindow(byClass));
  EXPECT_FALSE(IsMenu(given));
  EXPECT_FALSE(IsMenu(loaded));
}

TEST_F(MenuWindowTest, MenuBarIsPaintedAboveTheClientArea) {
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAINMENU));
  ASSERT_TRUE(SetMenu(owner, bar));
  ShowWindow(owner, SW_SHOWNORMAL);
  // RDW_UPDATENOW paints before the call returns, so the pixels can be read without running a
  // message loop.
  RedrawWindow(owner, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);

  POINT client{0, 0};
  ClientToScreen(owner, &client);
  RECT window;
  GetWindowRect(owner, &window);
  // A window DC counts from the window's corner, not the screen's, so both positions are turned
  // into window coordinates. With a window top of 10, a client top of 50 and a menu height of 20,
  // the strip would start at 20.
  const int stripTop = client.y - window.top - GetSystemMetrics(SM_CYMENU);
  HDC dc = GetWindowDC(owner);
  // The strip has the menu colour and, where the first item's text is,
  // some pixels of the menu text colour.
  EXPECT_EQ(GetPixel(dc, client.x - window.left + 200, stripTop + 2), GetSysColor(COLOR_MENU));
  int textPixels = 0;
  // Counts text pixels in the first 40 columns of the strip. Asking for more than 5, not an exact
  // number, leaves room for differences in how the glyphs are drawn.
  for (int x = client.x - window.left; x < client.x - window.left + 40; ++x)
    for (int y = stripTop; y < stripTop + GetSystemMetrics(SM_CYMENU); ++y)
      textPixels += GetPixel(dc, x, y) == GetSysColor(COLOR_MENUTEXT);
  EXPECT_GT(textPixels, 5);
  ReleaseDC(owner, dc);
}

// Redrawing the menu bar repaints the frame only: a window inside a child
// that clips its children (so is not invalidated with the frame) keeps its
// pixels.
TEST_F(MenuWindowTest, MenuBarRedrawLeavesTheChildrenPainted) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  // DefWindowProc erases with this brush, so blue pixels show that the inner window has been
  // painted.
  wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 200));
  wc.lpszClassName = "MenuOwnerBlueChild";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND frame = CreateWindowEx(0, "MenuOwner", "Ramme", WS_OVERLAPPEDWINDOW, 20, 20, 300, 200, nullptr,
                              LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAINMENU)), nullptr, nullptr);
  HWND holder = CreateWindowEx(0, "MenuOwner", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 120, 80, frame,
                               nullptr, nullptr, nullptr);
  HWND inner = CreateWindowEx(0, "MenuOwnerBlueChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 60, holder, nullptr,
                              nullptr, nullptr);
  ShowWindow(frame, SW_SHOWNORMAL);
  UpdateWindow(frame);
  // Reads the middle of the 100 by 60 inner window through that window's own DC.
  auto innerPixel = [&] {
    HDC dc = GetDC(inner);
    const COLORREF c = GetPixel(dc, 50, 30);
    ReleaseDC(inner, dc);
    return c;
  };
  // Confirms the starting state; without it, the check after the redraw could not tell lost pixels
  // from ones that were not drawn at all.
  ASSERT_EQ(innerPixel(), RGB(0, 0, 200));
  EXPECT_TRUE(DrawMenuBar(frame));
  // Carries out any paint still pending after the menu bar's redraw, so its effect is visible
  // before the pixel is read again.
  UpdateWindow(frame);
  EXPECT_EQ(innerPixel(), RGB(0, 0, 200));
  // TearDown destroys only owner, so this second window is destroyed here and takes its children
  // and its menu with it.
  DestroyWindow(frame);
}

}  // namespace menu_test
