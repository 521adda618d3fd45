// The "ComboBox" control in its three kinds, worked by injected mouse and
// keys: the pop-up list opened and closed with the notifications in order,
// the CB_ messages, heights, owner drawing and the colours its children ask.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ListTestSupport.h"

using namespace listtest;

namespace {

// Works combo boxes by injected clicks and keys and by CB_ messages, and checks the selection, the
// field's text, the list and the codes the parent hears. A test calls MakeParent first, then makes
// and fills a combo in it. The parent holds the answers it gives its controls and a log of what
// they sent, and ClearLog marks where a compared sequence begins. The tests for the drop-down
// kinds reach the pop-up list through PopupList, while the simple kind's list is a child found by
// its id.
constexpr int kId = 200;

// For the drop-down kinds the height covers the field and the dropped list together, and the
// closed window is only as high as its field. A CBS_SIMPLE combo keeps the whole height.
HWND MakeCombo(DWORD style, int height = 150, int width = 140) {
  return MakeControl("ComboBox", style, 10, 10, width, height, kId);
}

void Fill(HWND combo, std::initializer_list<const char*> texts) {
  for (const char* text : texts) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

std::string Text(HWND hwnd) {
  char buffer[256] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

// The search goes by class name alone, so it suits a test with one pop-up list in the thread.
// EnumThreadWindows visits top-level windows, which is why the child list of a simple combo is not
// found this way.
HWND PopupList(HWND combo) {
  // The pop-up list is the visible "ComboLBox" while dropped.
  HWND found = nullptr;
  // The lambda captures nothing, as a Windows callback requires, so the result travels through
  // lParam. Returning TRUE keeps the enumeration going, and the last match is the one kept.
  EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM lp) -> BOOL {
    char name[32] = {};
    GetClassName(h, name, sizeof name);
    if (std::string(name) == "ComboLBox") *reinterpret_cast<HWND*>(lp) = h;
    return TRUE;
  }, reinterpret_cast<LPARAM>(&found));
  (void)combo;
  return found;
}

// Eight pixels in from the right edge, at half height, is a point on the drop-down arrow.
void ClickButton(HWND combo) {
  RECT r{};
  GetClientRect(combo, &r);
  Click(combo, r.right - 8, r.bottom / 2);
}

// Focus and edit codes depend on the kind of combo and on how it got the focus. Leaving them out
// lets tests compare the open, choose and close sequence exactly; the order of the rest is kept.
std::vector<UINT> ComboCodes(HWND combo) {
  std::vector<UINT> codes;
  for (UINT code : Codes(combo))
    if (code != CBN_SETFOCUS && code != CBN_KILLFOCUS && code != CBN_EDITUPDATE && code != CBN_EDITCHANGE)
      codes.push_back(code);
  return codes;
}

}  // namespace

TEST(ComboBox, DropDownListOpenedAndChosenByClick) {
  MakeParent();
  HWND combo = MakeCombo(CBS_DROPDOWNLIST | WS_VSCROLL);
  Fill(combo, {"en", "to", "tre", "fire"});
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  ClearLog();
  // The point is in the field, well left of the arrow: a drop-down list without an edit opens on a
  // click there as well.
  Click(combo, 20, 8);
  ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  HWND list = PopupList(combo);
  ASSERT_TRUE(list);
  EXPECT_TRUE(IsWindowVisible(list));
  SavePng(combo, "combo-dropped-field");
  SavePng(list, "combo-dropped-list");
  EXPECT_FALSE(GetWindowLong(combo, GWL_STYLE) & WS_VSCROLL);  // the list's bar
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & LBS_COMBOBOX);
  const POINT p = ItemCenter(list, 2);
  Click(list, p.x, p.y);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Text(combo), "tre");
  EXPECT_EQ(ComboCodes(combo), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  // The click gives the combo the focus before the list opens, so CBN_SETFOCUS comes ahead of the
  // codes that ComboCodes keeps.
  EXPECT_EQ(Codes(combo).front(), static_cast<UINT>(CBN_SETFOCUS));
}

TEST(ComboBox, ClickOutsideCancelsAndKeepsTheSelection) {
  MakeParent();
  HWND combo = MakeCombo(CBS_DROPDOWNLIST);
  Fill(combo, {"en", "to", "tre"});
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  ClearLog();
  ClickButton(combo);
  HWND list = PopupList(combo);
  ASSERT_TRUE(list);
  // The pointer passing over an item is no choice.
  const POINT over = ScreenOf(list, ItemCenter(list, 0).x, ItemCenter(list, 0).y);
  tv::headless::MoveMouse(over.x, over.y);
  Pump();
  // The point is right of and below the box from (10, 10) to (150, 160) that the combo and its
  // list may take up, so this click hits neither of them.
  Click(TheParent().hwnd, 250, 200);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(ComboCodes(combo), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST(ComboBox, KeysOpenMoveChooseAndCancel) {
  MakeParent();
  HWND combo = MakeCombo(CBS_DROPDOWNLIST);
  Fill(combo, {"en", "to", "tre", "fire"});
  SetFocus(combo);
  // The steps run in order on one combo, each starting where the last one ended. The first Down
  // finds nothing selected and picks item 0. Escape reports a cancel but leaves the selection on
  // 3. From there the first "t" wraps round to "to" at 1, and the second moves on to "tre" at 2.
  struct {
    const char* what;
    UINT modifier, key;
    bool dropped;
    int selection;
    std::vector<UINT> codes;
  } steps[] = {
      {"down closed", 0, VK_DOWN, false, 0, {CBN_SELCHANGE}},
      {"F4 opens", 0, VK_F4, true, 0, {CBN_DROPDOWN}},
      {"down open", 0, VK_DOWN, true, 1, {CBN_SELCHANGE}},
      {"enter chooses", 0, VK_RETURN, false, 1, {CBN_SELENDOK, CBN_CLOSEUP}},
      {"alt down opens", VK_MENU, VK_DOWN, true, 1, {CBN_DROPDOWN}},
      {"end open", 0, VK_END, true, 3, {CBN_SELCHANGE}},
      {"escape", 0, VK_ESCAPE, false, 3, {CBN_SELENDCANCEL, CBN_CLOSEUP}},
      {"type t", 0, 'T', false, 1, {CBN_SELCHANGE}},
      {"type t again", 0, 'T', false, 2, {CBN_SELCHANGE}},
  };
  for (const auto& s : steps) {
    ClearLog();
    if (s.key == 'T') Type("t");
    else if (s.modifier) KeyWith(s.modifier, s.key);
    else Key(s.key);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0, s.dropped) << s.what;
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), s.selection) << s.what;
    EXPECT_EQ(ComboCodes(combo), s.codes) << s.what;
  }
}

TEST(ComboBox, MessagesAnswerAsTheOriginal) {
  MakeParent();
  HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT, 200);
  // Sorted without regard to case, the items become Apple 0, zebra 1 and æble 2, the indexes used
  // below. The literal is split after \xE6 because the b would otherwise be read as another hex
  // digit.
  Fill(combo, {"zebra", "\xE6" "ble", "Apple"});
  char buffer[64] = {};
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buffer)), 4);
  EXPECT_STREQ(buffer, "\xE6" "ble");
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 5, 0), CB_ERR);
  // A start of -1 searches from the first item. The match ignores case, also for Æ against æ in
  // the next check.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ZEBRA")), 1);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("\xC6")), 2);
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("zeb")), 1);
  EXPECT_EQ(Text(combo), "zebra");
  // With no edit field, setting the text means selecting the item with that text: "nothing"
  // matches no item and fails, while "apple" finds Apple at 0.
  EXPECT_EQ(SendMessage(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("nothing")), CB_ERR);
  EXPECT_EQ(SendMessage(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("apple")), TRUE);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessage(combo, CB_SETITEMDATA, 0, 42), TRUE);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 0, 0), 42);
  EXPECT_EQ(SendMessage(combo, CB_LIMITTEXT, 5, 0), CB_ERR);  // no edit field
  EXPECT_EQ(SendMessage(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 2)), CB_ERR);
  // An index past the end is refused, but it also clears the selection, so CB_GETCURSEL answers
  // CB_ERR afterwards.
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 7, 0), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 300, 0), 300);
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDWIDTH, 0, 0), 300);
  RECT window{}, dropped{};
  GetWindowRect(combo, &window);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
  EXPECT_EQ(dropped.left, window.left);
  EXPECT_EQ(dropped.top, window.top);
  EXPECT_EQ(dropped.right, window.left + 300);
  // The dropped rectangle starts at the top of the field, not below it, so its height is the full
  // 200 the combo was made with.
  EXPECT_EQ(dropped.bottom, window.top + 200);
  EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 2);
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(Codes(combo).empty());
}

TEST(ComboBox, HeightIsTheFieldsAndTheListTakesItsItems) {
  MakeParent();
  HWND combo = MakeCombo(CBS_DROPDOWNLIST, 200);
  RECT window{};
  GetWindowRect(combo, &window);
  const int field = window.bottom - window.top;
  const int itemHeight = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
  // Index -1 asks for the height of the field instead of a list item. The window adds 8 pixels to
  // it, so setting the field to 20 further down gives a window of 28.
  EXPECT_EQ(field, static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 8);
  Fill(combo, {"a", "b", "c"});
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = PopupList(combo);
  ASSERT_TRUE(list);
  RECT dropped{};
  GetWindowRect(list, &dropped);
  EXPECT_EQ(dropped.top, window.bottom);
  // Only three items are in the list, so it shrinks to them instead of using the height it was
  // given. The 2 is for the border above and below.
  EXPECT_EQ(dropped.bottom - dropped.top, 3 * itemHeight + 2);
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  // With 25 more items there are 28, so the space given to the list, not the number of items,
  // decides its height: ten rows.
  for (int i = 0; i < 25; ++i) Fill(combo, {"more"});
  // Moved to a new height, the height counts as field and list again.
  SetWindowPos(combo, nullptr, 0, 0, 140, field + 10 * itemHeight + 2, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(combo, &window);
  EXPECT_EQ(window.bottom - window.top, field);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  GetWindowRect(list, &dropped);
  EXPECT_EQ(dropped.bottom - dropped.top, 10 * itemHeight + 2);
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_EQ(SendMessage(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20), CB_OKAY);
  GetWindowRect(combo, &window);
  EXPECT_EQ(window.bottom - window.top, 28);
}

TEST(ComboBox, OwnerDrawnComboMeasuresFieldThenItemsAndDrawsTheField) {
  MakeParent();
  // This has to be set before the combo is made, because both WM_MEASUREITEM messages arrive
  // during its creation: item -1 for the field, then item 0 for the list.
  TheParent().measureHeight = 18;
  HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
  auto measured = OfMessage(WM_MEASUREITEM);
  ASSERT_EQ(measured.size(), 2u);
  EXPECT_EQ(measured[0].code, static_cast<UINT>(-1));
  EXPECT_EQ(measured[1].code, 0u);
  EXPECT_EQ(measured[1].detail, static_cast<UINT>(ODT_COMBOBOX));
  // Without CBS_HASSTRINGS the last argument is stored as the item's data and not read as text, so
  // the items carry 100, 101 and 102.
  for (int i = 0; i < 3; ++i) SendMessage(combo, CB_ADDSTRING, 0, 100 + i);
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  ClearLog();
  SetFocus(combo);
  UpdateWindow(combo);
  bool fieldDrawn = false;
  // Painting may draw the field more than once, so it is enough that one message has it all: the
  // field flag, item 1 with its data 101, the focus, and the combo as sender.
  for (const Logged& l : OfMessage(WM_DRAWITEM))
    if ((l.detail & ODS_COMBOBOXEDIT) && l.code == 1 && l.data == 101 && (l.detail & ODS_FOCUS) && l.from == combo)
      fieldDrawn = true;
  EXPECT_TRUE(fieldDrawn);
  SavePng(combo, "combo-ownerdrawn");
  ClearLog();
  DestroyWindow(combo);
  auto deleted = OfMessage(WM_DELETEITEM);
  ASSERT_EQ(deleted.size(), 3u);
  EXPECT_EQ(deleted[0].detail, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(deleted[0].from, combo);
}

TEST(ComboBox, ChildrensColoursReachTheParent) {
  MakeParent();
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 200));
  TheParent().listBrush = yellow;
  HWND combo = MakeCombo(CBS_DROPDOWN);
  Fill(combo, {"en", "to"});
  HWND edit = GetDlgItem(combo, 1001);
  ASSERT_TRUE(edit);
  UpdateWindow(TheParent().hwnd);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = PopupList(combo);
  UpdateWindow(list);
  bool editAsked = false, listAsked = false;
  // The two vectors run in step: entry i of one is the message, and entry i of the other is the
  // window it asked about.
  for (size_t i = 0; i < TheParent().colorAsked.size(); ++i) {
    if (TheParent().colorMessages[i] == WM_CTLCOLOREDIT && TheParent().colorAsked[i] == edit) editAsked = true;
    if (TheParent().colorMessages[i] == WM_CTLCOLORLISTBOX && TheParent().colorAsked[i] == list) listAsked = true;
  }
  EXPECT_TRUE(editAsked);
  EXPECT_TRUE(listAsked);
  SavePng(list, "combo-list-coloured");
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  // The parent stops handing out the brush before it is deleted, so that no later painting is
  // given a dead handle.
  TheParent().listBrush = nullptr;
  DeleteObject(yellow);
}

TEST(ComboBox, DropDownEditFollowsTheSelectionAndReportsTyping) {
  MakeParent();
  HWND combo = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
  Fill(combo, {"Bergen", "Oslo", "Troms\xF8"});
  HWND edit = GetDlgItem(combo, 1001);
  ASSERT_TRUE(edit);
  SendMessage(combo, CB_SETCURSEL, 2, 0);
  EXPECT_EQ(Text(edit), "Troms\xF8");
  EXPECT_EQ(Text(combo), "Troms\xF8");
  EXPECT_TRUE(SendMessage(combo, CB_LIMITTEXT, 10, 0));
  Click(combo, 20, 8);
  EXPECT_EQ(GetFocus(), edit);
  ClearLog();
  // The range 0 to -1 selects the whole text, so the typed "Os" replaces "Tromsø" instead of
  // adding to it.
  SendMessage(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  Type("Os");
  EXPECT_EQ(Text(combo), "Os");
  auto codes = Codes(combo);
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<UINT>(CBN_EDITCHANGE)), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<UINT>(CBN_EDITUPDATE)), codes.end());
  ClearLog();
  Key(VK_F4);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  // Choosing from the list puts the item's text in place of the typed "Os" and selects all of it,
  // 0 to 6 for the six bytes of "Tromsø".
  EXPECT_EQ(Text(edit), "Troms\xF8");
  EXPECT_EQ(ComboCodes(combo), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  DWORD start = 0, end = 0;
  SendMessage(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 6u);
}

TEST(ComboBox, SimpleComboShowsItsListBelowTheField) {
  MakeParent();
  HWND combo = MakeCombo(CBS_SIMPLE, 120);
  Fill(combo, {"alfa", "beta", "gamma"});
  HWND list = GetDlgItem(combo, 1000);
  ASSERT_TRUE(list);
  EXPECT_TRUE(IsWindowVisible(list));
  RECT window{};
  GetWindowRect(combo, &window);
  EXPECT_EQ(window.bottom - window.top, 120);
  const POINT p = ItemCenter(list, 1);
  Click(list, p.x, p.y);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Text(GetDlgItem(combo, 1001)), "beta");
  EXPECT_EQ(ComboCodes(combo), (std::vector<UINT>{CBN_SELCHANGE}));
  // Either outcome passes: the message may be refused, or it may be accepted as long as the combo
  // does not then report itself as dropped.
  EXPECT_FALSE(SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0) && SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
}

TEST(ComboBox, FocusLossClosesTheList) {
  MakeParent();
  HWND combo = MakeCombo(CBS_DROPDOWNLIST);
  HWND other = MakeControl("ListBox", WS_BORDER, 170, 10, 100, 100, 300);
  Fill(combo, {"en", "to"});
  SetFocus(combo);
  Key(VK_F4);
  ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  ClearLog();
  SetFocus(other);
  Pump();
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  // Codes is used here and not ComboCodes, since the order against CBN_KILLFOCUS matters: the list
  // is cancelled and closed before the parent hears that the focus is gone.
  EXPECT_EQ(Codes(combo), (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

TEST(ComboBox, ClassicLookOfEachKind) {
  MakeParent(480, 240);
  HWND list = MakeControl("ComboBox", CBS_DROPDOWNLIST, 10, 10, 140, 150, 201);
  HWND drop = MakeControl("ComboBox", CBS_DROPDOWN, 160, 10, 140, 150, 202);
  HWND simple = MakeControl("ComboBox", CBS_SIMPLE, 310, 10, 150, 140, 203);
  HWND disabled = MakeControl("ComboBox", CBS_DROPDOWNLIST | WS_DISABLED, 10, 50, 140, 150, 204);
  for (HWND c : {list, drop, simple, disabled}) Fill(c, {"Skap", "Samleskinne", "Kabel \xE6\xF8\xE5"});
  // The selected text "Kabel æøå" brings the Norwegian letters into the fields, also that of the
  // disabled combo, which still obeys messages.
  for (HWND c : {list, drop, simple, disabled}) SendMessage(c, CB_SETCURSEL, 2, 0);
  SetFocus(list);
  EXPECT_TRUE(SavePng(list, "combo-kinds"));
}
