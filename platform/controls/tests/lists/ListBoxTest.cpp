// The "ListBox" control made in a parent window and worked by injected mouse
// and keys: the item model and its messages, the three selection kinds, the
// owner's callbacks at the original's moments, scrolling and the look.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "ListTestSupport.h"

namespace list_box_test {

using namespace listtest;

namespace {

// Works list boxes by injected clicks and keys and by LB_ messages, and checks the items,
// selection, caret, scroll position and what the owner was sent. Tests call MakeParent first,
// since the lists are made inside it, and set the parent's answers before the step that asks for
// them. The selection kinds share RunSteps, which plays a table of actions on one list. The
// callback tests read the parent's log through OfMessage, and ClearLog cuts off what came before
// the step being checked.
std::string TextOf(HWND list, int index) {
  char buffer[256] = {};
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

void Fill(HWND list, std::initializer_list<const char*> texts) {
  for (const char* text : texts) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// Asking item by item works for the single and multiple kinds alike, whereas LB_GETSELITEMS needs
// a multiple selection. The test for > 0 matters because LB_ERR is negative and would otherwise
// count as selected.
std::set<int> Selected(HWND list) {
  std::set<int> out;
  const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) out.insert(i);
  return out;
}

void ClickItem(HWND list, int index, UINT modifier = 0) {
  const POINT p = ItemCenter(list, index);
  if (modifier) ClickWith(modifier, list, p.x, p.y);
  else Click(list, p.x, p.y);
}

}  // namespace

TEST(ListBox, SortedListOrdersByCodePageIgnoringCase) {
  MakeParent();
  HWND list = MakeControl("ListBox", LBS_SORT | WS_BORDER, 10, 10, 150, 120);
  Fill(list, {"zebra", "\xE6" "ble", "Apple", "\xF8l", "banan", "\xC5s", "apple"});  // æble, øl, Ås
  // Equal words keep the order they were added in, so "Apple" stays ahead of "apple". The
  // Norwegian letters follow their code page values after z, giving Å, æ, ø and not the alphabet's
  // æ, ø, å.
  const char* expected[] = {"Apple", "apple", "banan", "zebra", "\xC5s", "\xE6" "ble", "\xF8l"};
  ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(TextOf(list, i), expected[i]) << i;
}

TEST(ListBox, MessagesAnswerAsTheOriginal) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_NOTIFY, 10, 10, 150, 120);
  Fill(list, {"Alfa", "Beta", "alfabet", "Gamma"});
  const char* al = "AL";
  const char* beta = "beta";
  // The rows are one sequence on one list, so a row moved or added changes what later rows find. A
  // search starts after the item in wp: "AL" from 0 finds "alfabet" at 2, and from 2 it wraps to
  // "Alfa". LB_SETCURSEL with -1 clears the selection yet answers LB_ERR.
  struct Case {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    LRESULT expected;
  } cases[] = {
      {LB_GETCOUNT, 0, 0, 4},
      {LB_GETTEXTLEN, 2, 0, 7},
      {LB_GETTEXTLEN, 4, 0, LB_ERR},
      {LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(al), 0},
      {LB_FINDSTRING, 0, reinterpret_cast<LPARAM>(al), 2},
      {LB_FINDSTRING, 2, reinterpret_cast<LPARAM>(al), 0},  // wraps round
      {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(beta), 1},
      {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(al), LB_ERR},
      {LB_SETCURSEL, 9, 0, LB_ERR},
      {LB_SETCURSEL, 3, 0, 3},
      {LB_GETCURSEL, 0, 0, 3},
      {LB_GETSEL, 3, 0, 1},
      {LB_GETSEL, 1, 0, 0},
      {LB_SETCURSEL, static_cast<WPARAM>(-1), 0, LB_ERR},
      {LB_GETCURSEL, 0, 0, LB_ERR},
      {LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(beta), 1},
      {LB_GETCURSEL, 0, 0, 1},
      {LB_SETSEL, TRUE, 2, LB_ERR},  // multiple selection only
      {LB_GETSELCOUNT, 0, 0, LB_ERR},
      {LB_SETITEMDATA, 2, 77, TRUE},
      {LB_GETITEMDATA, 2, 0, 77},
      {LB_GETITEMDATA, 7, 0, LB_ERR},
      {LB_SETITEMHEIGHT, 0, 256, LB_ERR},
      {LB_SETTABSTOPS, 0, 0, FALSE},  // without LBS_USETABSTOPS
      {LB_DELETESTRING, 0, 0, 3},
      {LB_DELETESTRING, 3, 0, LB_ERR},
      {LB_GETCURSEL, 0, 0, 0},  // the selection moved up with its item
      {LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("Delta"), 1},
      {LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Omega"), 4},
      {LB_GETCURSEL, 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(list, c.msg, c.wp, c.lp), c.expected) << std::hex << "message 0x" << c.msg << " wp " << c.wp;
  // After "Alfa" was deleted the list was Beta, alfabet, Gamma. "Delta" went in at 1, and index -1
  // put "Omega" at the end, at 4.
  EXPECT_EQ(TextOf(list, 1), "Delta");
  EXPECT_TRUE(Codes(list).empty());  // messages notify nothing
}

// One action with the complete state it must leave behind, so a step also fails when an item it
// should not have touched changes. Steps build on each other and cannot be reordered freely.
struct Step {
  const char* what;
  UINT modifier;  // VK_SHIFT, VK_CONTROL or 0
  int item;       // a click on this item, or -1 for the key
  // Ignored when item names a click.
  UINT key;
  std::set<int> selected;
  int caret;
};

// The seven texts start with different letters, so a typed letter can lead to one item only. The
// selection and caret are checked after each step, but LBN_SELCHANGE is counted once over the
// whole run, so a wrong count does not tell which step caused it.
void RunSteps(DWORD style, const std::vector<Step>& steps, int expectedSelChanges) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_NOTIFY | style, 10, 10, 150, 140);
  Fill(list, {"a0", "b1", "c2", "d3", "e4", "f5", "g6"});
  for (const Step& s : steps) {
    // A click takes precedence. Letter keys are sent as typed lower-case text, 'E' as "e", because
    // type-ahead works on characters, and other keys go out as key strokes with their modifier if
    // they have one.
    if (s.item >= 0) ClickItem(list, s.item, s.modifier);
    else if (s.key >= 'A' && s.key <= 'Z') Type(std::string(1, static_cast<char>(s.key - 'A' + 'a')));
    else if (s.modifier) KeyWith(s.modifier, s.key);
    else Key(s.key);
    EXPECT_EQ(Selected(list), s.selected) << s.what;
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), s.caret) << s.what;
  }
  int changes = 0;
  for (UINT code : Codes(list)) changes += code == LBN_SELCHANGE;
  EXPECT_EQ(changes, expectedSelChanges);
}

TEST(ListBox, SingleSelectionFollowsClicksAndKeys) {
  // Eight steps give seven changes, since the second click on item 2 leaves the selection as it
  // was. Shift makes no range in this kind: the last click selects item 1 alone.
  RunSteps(0,
           {{"click 2", 0, 2, 0, {2}, 2},
            {"click 2 again", 0, 2, 0, {2}, 2},
            {"down", 0, -1, VK_DOWN, {3}, 3},
            {"end", 0, -1, VK_END, {6}, 6},
            {"up", 0, -1, VK_UP, {5}, 5},
            {"home", 0, -1, VK_HOME, {0}, 0},
            {"type e", 0, -1, 'E', {4}, 4},
            {"shift is nothing here", VK_SHIFT, 1, 0, {1}, 1}},
           7);
}

TEST(ListBox, MultipleSelectionTogglesOnClickAndSpace) {
  // Five steps give four changes, because Down moves the caret without touching the selection.
  // Space then toggles the item under the caret, 2.
  RunSteps(LBS_MULTIPLESEL,
           {{"click 1", 0, 1, 0, {1}, 1},
            {"click 3", 0, 3, 0, {1, 3}, 3},
            {"click 1 again", 0, 1, 0, {3}, 1},
            {"down moves the caret only", 0, -1, VK_DOWN, {3}, 2},
            {"space", 0, -1, VK_SPACE, {2, 3}, 2}},
           4);
}

TEST(ListBox, ExtendedSelectionRangesFromTheAnchor) {
  // A plain click clears the rest and sets the anchor, and Shift selects from the anchor to the
  // new caret: 1 to 3 first, later 4 to 5 and 4 to 6. Ctrl+click adds item 5 to what is there.
  // Ctrl+Up moves only the caret, so eight steps give seven changes.
  RunSteps(LBS_EXTENDEDSEL,
           {{"click 1", 0, 1, 0, {1}, 1},
            {"shift click 3", VK_SHIFT, 3, 0, {1, 2, 3}, 3},
            {"ctrl click 5", VK_CONTROL, 5, 0, {1, 2, 3, 5}, 5},
            {"click 4", 0, 4, 0, {4}, 4},
            {"shift down", VK_SHIFT, -1, VK_DOWN, {4, 5}, 5},
            {"shift down again", VK_SHIFT, -1, VK_DOWN, {4, 5, 6}, 6},
            {"ctrl up moves the caret only", VK_CONTROL, -1, VK_UP, {4, 5, 6}, 5},
            {"down", 0, -1, VK_DOWN, {6}, 6}},
           7);
}

TEST(ListBox, MultipleSelectionMessages) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_EXTENDEDSEL, 10, 10, 150, 140);
  Fill(list, {"a", "b", "c", "d", "e"});
  // LB_SETCURSEL belongs to single selection and is refused here. LB_SETSEL takes its place, and
  // its index -1 means all items.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, -1), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 5);
  EXPECT_EQ(SendMessage(list, LB_SELITEMRANGEEX, 3, 1), LB_OKAY);  // last before first: off
  EXPECT_EQ(Selected(list), (std::set<int>{0, 4}));
  // The low word is the first item and the high word the last, so this selects just item 2 between
  // the selected 0 and 4.
  EXPECT_EQ(SendMessage(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(2, 2)), LB_OKAY);
  int items[8] = {};
  ASSERT_EQ(SendMessage(list, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)), 3);
  EXPECT_EQ(items[0], 0);
  EXPECT_EQ(items[1], 2);
  EXPECT_EQ(items[2], 4);
  // The count passed in is the buffer's room, so only two of the three selected indexes are
  // written and reported.
  EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(items)), 2);
  EXPECT_EQ(SendMessage(list, LB_SETANCHORINDEX, 1, 0), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETANCHORINDEX, 0, 0), 1);
  // The range runs from the anchor that was set by message, 1, to the clicked item 3, and it
  // replaces the old selection of 0, 2 and 4.
  ClickItem(list, 3, VK_SHIFT);
  EXPECT_EQ(Selected(list), (std::set<int>{1, 2, 3}));
}

// A subclass that shows a strip above the items (answering HTCLIENT there)
// gets presses with a negative y; they select nothing.
LRESULT CALLBACK StripProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The list's own procedure is kept in the window property "old", so the property has to be in
  // place before the next message reaches the list.
  auto old = reinterpret_cast<WNDPROC>(GetProp(h, "old"));
  // Only when wParam is set does lParam point to NCCALCSIZE_PARAMS. Lowering the top by 17 before
  // the old procedure takes off its border makes the client area start lower, so the strip has the
  // client y values -17 to -1.
  if (m == WM_NCCALCSIZE && w) reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0].top += 17;
  if (m == WM_NCHITTEST) {
    // The hit test comes in screen coordinates, which can be negative, hence the signed macros.
    POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    ScreenToClient(h, &p);
    // Without this answer the strip would count as part of the frame, and the press would not
    // reach the list as a client click.
    if (p.y < 0 && p.y >= -17) return HTCLIENT;
  }
  return CallWindowProc(old, h, m, w, l);
}

TEST(ListBox, PressAboveTheItemsSelectsNothing) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_NOTIFY | LBS_MULTIPLESEL, 10, 10, 150, 140);
  // SetWindowLongPtr is evaluated first and returns the old procedure, which SetProp then stores
  // for StripProc to use.
  SetProp(list, "old", reinterpret_cast<HANDLE>(SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StripProc))));
  // The list already had its frame computed when it was made. SWP_FRAMECHANGED has it computed
  // again, now through StripProc, without moving or resizing the window.
  SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  Fill(list, {"a", "b", "c"});
  SendMessage(list, LB_SETSEL, TRUE, 1);
  // At y = -8 the click lands in the middle of the strip. Item 1 is selected beforehand, so both
  // an added and a cleared item would show.
  Click(list, 20, -8);
  EXPECT_EQ(Selected(list), (std::set<int>{1}));
  ClickItem(list, 0);
  EXPECT_EQ(Selected(list), (std::set<int>{0, 1}));
}

TEST(ListBox, NoSelectionListSelectsNothing) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_NOTIFY | LBS_NOSEL, 10, 10, 150, 140);
  Fill(list, {"a", "b", "c"});
  ClickItem(list, 1);
  Key(VK_DOWN);
  EXPECT_TRUE(Selected(list).empty());
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), LB_ERR);
}

TEST(ListBox, NotificationsNeedTheNotifyStyleExceptFocus) {
  MakeParent();
  HWND quiet = MakeControl("ListBox", WS_BORDER, 10, 10, 100, 100, 100);
  HWND loud = MakeControl("ListBox", WS_BORDER | LBS_NOTIFY, 120, 10, 100, 100, 101);
  Fill(quiet, {"a", "b"});
  Fill(loud, {"a", "b"});
  ClickItem(quiet, 1);
  // The double click takes the focus from the quiet list, which explains its LBN_KILLFOCUS. The
  // first press selects item 0, and the second gives LBN_DBLCLK without another LBN_SELCHANGE.
  DoubleClick(loud, ItemCenter(loud, 0).x, ItemCenter(loud, 0).y);
  EXPECT_EQ(Codes(quiet), (std::vector<UINT>{LBN_SETFOCUS, LBN_KILLFOCUS}));
  EXPECT_EQ(Codes(loud), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST(ListBox, TypeAheadFoldsNorwegianLetters) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_NOTIFY, 10, 10, 150, 140);
  Fill(list, {"\xC6rfugl", "\xF8re", "\xC5l", "\xE5s", "banan"});  // Ærfugl øre Ål ås banan
  SetFocus(list);
  // The search starts after the current item and ignores case. From øre at 1, "å" finds Ål at 2,
  // "Å" goes on to ås at 3, and the next "å" wraps back to 2. Nothing starts with "x", so the
  // selection stays on 4.
  struct {
    const char* typed;
    int expected;
  } cases[] = {{"\xE6", 0}, {"\xD8", 1}, {"\xE5", 2}, {"\xC5", 3}, {"\xE5", 2}, {"B", 4}, {"x", 4}};
  for (const auto& c : cases) {
    Type(c.typed);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), c.expected) << c.typed;
  }
}

TEST(ListBox, KeyboardInputGoesToTheOwnerFirst) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_WANTKEYBOARDINPUT, 10, 10, 150, 140);
  Fill(list, {"a", "b", "c", "d"});
  // Selecting item 1 also puts the caret there, which is the position the owner is told below.
  SendMessage(list, LB_SETCURSEL, 1, 0);
  SetFocus(list);
  TheParent().vkeyAnswer = -2;  // handled: the list does nothing
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  auto asked = OfMessage(WM_VKEYTOITEM);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().code, static_cast<UINT>(VK_DOWN));
  EXPECT_EQ(asked.back().detail, 1u);  // the caret
  EXPECT_EQ(asked.back().from, list);
  TheParent().vkeyAnswer = -1;  // the default action
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
}

TEST(ListBox, CharactersOfListsWithoutStringsGoToTheOwner) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT, 10, 10, 150, 140);
  // Without LBS_HASSTRINGS the items are bare numbers, 10 to 40, so the list has no text to match
  // a typed letter against and has to ask the owner.
  for (int i = 1; i <= 4; ++i) SendMessage(list, LB_ADDSTRING, 0, i * 10);
  SetFocus(list);
  // An answer of zero or more is the index of the item to select.
  TheParent().charAnswer = 3;
  Type("q");
  auto asked = OfMessage(WM_CHARTOITEM);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].code, static_cast<UINT>('q'));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 3, 0), 40);
}

// ---- the owner's callbacks ----

TEST(ListBox, FixedOwnerDrawnListIsMeasuredOnceAtCreation) {
  MakeParent();
  // A fixed-height list asks for its item height while it is being made, so the answer must be
  // ready before MakeControl.
  TheParent().measureHeight = 22;
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 10, 10, 150, 140);
  auto measured = OfMessage(WM_MEASUREITEM);
  ASSERT_EQ(measured.size(), 1u);
  EXPECT_EQ(measured[0].code, 0u);
  EXPECT_EQ(measured[0].detail, static_cast<UINT>(ODT_LISTBOX));
  for (int i = 0; i < 3; ++i) SendMessage(list, LB_ADDSTRING, 0, 100 + i);
  EXPECT_EQ(OfMessage(WM_MEASUREITEM).size(), 1u);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 22);
  RECT r{};
  SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  // Item 2 lies below two items of 22 pixels, so it runs from 44 to 66.
  EXPECT_EQ(r.top, 44);
  EXPECT_EQ(r.bottom, 66);
  // An item without a string has the size of its data value as its length.
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 1, 0), static_cast<LRESULT>(sizeof(ULONG_PTR)));
}

TEST(ListBox, VariableOwnerDrawnListMeasuresEachItemOnInsert) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_OWNERDRAWVARIABLE, 10, 10, 150, 140);
  EXPECT_TRUE(OfMessage(WM_MEASUREITEM).empty());
  TheParent().measureHeight = 30;
  SendMessage(list, LB_ADDSTRING, 0, 7);
  TheParent().measureHeight = 12;
  SendMessage(list, LB_ADDSTRING, 0, 8);
  // Inserting at 0 pushes the others down: the order is now 9, 7, 8 with the heights 12, 30, 12.
  // So item 1 is 30 high and item 2 starts at 12 + 30.
  SendMessage(list, LB_INSERTSTRING, 0, 9);
  auto measured = OfMessage(WM_MEASUREITEM);
  ASSERT_EQ(measured.size(), 3u);
  EXPECT_EQ(measured[0].code, 0u);
  EXPECT_EQ(measured[0].data, 7u);
  EXPECT_EQ(measured[1].code, 1u);
  EXPECT_EQ(measured[2].code, 0u);
  EXPECT_EQ(measured[2].data, 9u);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 1, 0), 30);
  RECT r{};
  SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, 12 + 30);
  EXPECT_EQ(SendMessage(list, LB_SETITEMHEIGHT, 2, 20), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 2, 0), 20);
}

TEST(ListBox, OwnerHearsOfEveryDeletedItemOnDeleteResetAndDestroy) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_OWNERDRAWFIXED, 10, 10, 150, 140, 105);
  for (int i = 0; i < 5; ++i) SendMessage(list, LB_ADDSTRING, 0, 10 + i);
  // The items carry 10 to 14, so the owner should hear of index 1 with the data 11.
  SendMessage(list, LB_DELETESTRING, 1, 0);
  auto deleted = OfMessage(WM_DELETEITEM);
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0].code, 1u);
  EXPECT_EQ(deleted[0].data, 11u);
  EXPECT_EQ(deleted[0].from, list);
  ClearLog();
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  deleted = OfMessage(WM_DELETEITEM);
  ASSERT_EQ(deleted.size(), 4u);
  // A reset reports the remaining four items from the first to the last, with the indexes they had
  // in the full list.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(deleted[i].code, static_cast<UINT>(i));
  for (int i = 0; i < 3; ++i) SendMessage(list, LB_ADDSTRING, 0, 20 + i);
  ClearLog();
  // Destroying a list that still has items tells the owner of them as well, so data it attached
  // can be released in WM_DELETEITEM on this path too.
  DestroyWindow(list);
  deleted = OfMessage(WM_DELETEITEM);
  ASSERT_EQ(deleted.size(), 3u);
  EXPECT_EQ(deleted[2].data, 22u);
}

TEST(ListBox, PlainListTellsOnlyOfItemsWithData) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER, 10, 10, 150, 140);
  Fill(list, {"a", "b", "c"});
  // Only item 1 gets data. The other two keep zero and are dropped without a word to the owner.
  SendMessage(list, LB_SETITEMDATA, 1, 5);
  DestroyWindow(list);
  auto deleted = OfMessage(WM_DELETEITEM);
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0].code, 1u);
  EXPECT_EQ(deleted[0].data, 5u);
}

TEST(ListBox, SortedListWithoutStringsAsksTheOwnerToCompare) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_OWNERDRAWFIXED | LBS_SORT, 10, 10, 150, 140);
  // The numbers are added out of order, and with no strings to compare, the place of a new item
  // comes from the owner's answers to WM_COMPAREITEM.
  for (int v : {30, 10, 20, 40, 15}) SendMessage(list, LB_ADDSTRING, 0, v);
  EXPECT_FALSE(OfMessage(WM_COMPAREITEM).empty());
  const LRESULT expected[] = {10, 15, 20, 30, 40};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0), expected[i]);
}

TEST(ListBox, OwnerDrawsWholeItemsThenSelectionAndFocusChanges) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 10, 10, 150, 140);
  for (int i = 0; i < 3; ++i) SendMessage(list, LB_ADDSTRING, 0, i);
  SendMessage(list, LB_SETCURSEL, 0, 0);
  // Painting left over from filling the list is done before the log is cleared, so the three
  // messages counted below come from the one full repaint.
  UpdateWindow(list);
  ClearLog();
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  auto drawn = OfMessage(WM_DRAWITEM);
  ASSERT_EQ(drawn.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(drawn[i].code, static_cast<UINT>(i));
    // The logged detail has the draw action in its upper 16 bits and the item state in the lower
    // ones.
    EXPECT_EQ(drawn[i].detail >> 16, static_cast<UINT>(ODA_DRAWENTIRE));
  }
  EXPECT_TRUE(drawn[0].detail & ODS_SELECTED);
  EXPECT_FALSE(drawn[1].detail & ODS_SELECTED);
  ClearLog();
  ClickItem(list, 2);
  UpdateWindow(list);
  drawn = OfMessage(WM_DRAWITEM);
  // The focus arrives on item 0, the selection moves from 0 to 2, the focus follows.
  auto has = [&](UINT item, UINT action, UINT stateBit, bool set) {
    // Looks for a matching message anywhere in the log, so the checks below do not depend on the
    // order of the draws or on extra ones.
    for (const Logged& l : drawn)
      if (l.code == item && (l.detail >> 16) == action && ((l.detail & stateBit) != 0) == set) return true;
    return false;
  };
  EXPECT_TRUE(has(0, ODA_FOCUS, ODS_FOCUS, true));
  EXPECT_TRUE(has(0, ODA_SELECT, ODS_SELECTED, false));
  EXPECT_TRUE(has(2, ODA_SELECT, ODS_SELECTED, true));
  EXPECT_TRUE(has(2, ODA_FOCUS, ODS_FOCUS, true));
}

// ---- the view ----

TEST(ListBox, LongListScrollsWithTheKeysAndTheBar) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 10, 10, 150, 100);
  const DWORD before = static_cast<DWORD>(GetWindowLong(list, GWL_STYLE));
  EXPECT_FALSE(before & WS_VSCROLL);  // nothing to scroll yet
  // The temporary string lives until SendMessage returns, which is enough since a list with
  // strings keeps its own copy.
  for (int i = 0; i < 30; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("item " + std::to_string(i)).c_str()));
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
  const int h = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
  RECT client{};
  GetClientRect(list, &client);
  // Only whole rows count. With the last item at the bottom of the view, the top index is 30 minus
  // this number.
  const int rows = client.bottom / h;
  SetFocus(list);
  Key(VK_END);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 30 - rows);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
  // The range ends at the last index, 29, and the page is the number of whole rows, so the
  // furthest position is 29 - rows + 1, the same as the top index after End.
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ(si.nPage, static_cast<UINT>(rows));
  EXPECT_EQ(si.nPos, 30 - rows);
  Key(VK_HOME);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
  SendMessage(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  // A page down keeps one row of the old view, so it moves by one less than the number of rows.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), rows - 1);
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 5, 0), LB_OKAY);
  // The point is one and a half rows down in a view that starts at item 5, so it hits item 6. The
  // high word tells whether a point was outside the client area, as x = 500 is.
  const LRESULT hit = SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, h + h / 2));
  EXPECT_EQ(LOWORD(hit), 6);
  EXPECT_EQ(HIWORD(hit), 0);
  EXPECT_EQ(HIWORD(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(500, 5))), 1);
  // A click on the bar's lower arrow scrolls one item.
  RECT window{};
  GetWindowRect(list, &window);
  // Five pixels in from the lower right corner is on the bar's arrow. The top index was set to 5
  // above, so one step makes it 6.
  tv::headless::ClickMouse(window.right - 5, window.bottom - 5);
  Pump();
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 6);
  SavePng(list, "listbox-scrolled");
}

TEST(ListBox, IntegralHeightShowsWholeItemsOnly) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER, 10, 10, 150, 107);
  const int h = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
  RECT client{};
  GetClientRect(list, &client);
  // The 107 pixels asked for are cut down until the client area holds whole rows. The second list
  // opts out of this and keeps its 107.
  EXPECT_EQ(client.bottom % h, 0);
  HWND free = MakeControl("ListBox", WS_BORDER | LBS_NOINTEGRALHEIGHT, 170, 10, 100, 107, 101);
  RECT window{};
  GetWindowRect(free, &window);
  EXPECT_EQ(window.bottom - window.top, 107);
}

TEST(ListBox, HorizontalExtentBringsTheBar) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 10, 10, 150, 100);
  Fill(list, {"a rather long line of text that does not fit the list"});
  // The list does not measure its texts, so even a line that is too wide brings no bar until the
  // extent is set by message.
  EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_HSCROLL);
  SendMessage(list, LB_SETHORIZONTALEXTENT, 400, 0);
  EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0), 400);
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_HSCROLL);
  SendMessage(list, WM_HSCROLL, SB_PAGERIGHT, 0);
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(list, SB_HORZ, &si);
  EXPECT_GT(si.nPos, 0);
  // An extent of 0 leaves nothing to scroll, and the bar goes away again.
  SendMessage(list, LB_SETHORIZONTALEXTENT, 0, 0);
  EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_HSCROLL);
}

TEST(ListBox, DisableNoScrollKeepsTheBar) {
  MakeParent();
  HWND list = MakeControl("ListBox", WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL, 10, 10, 150, 100);
  Fill(list, {"one"});
  // One item fits easily, so without LBS_DISABLENOSCROLL the bar would be hidden.
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
}

TEST(ListBox, ClassicLookOfEachKind) {
  MakeParent(460, 300);
  HWND single = MakeControl("ListBox", WS_VSCROLL | LBS_NOTIFY, 8, 8, 130, 120, 100, WS_EX_CLIENTEDGE);
  HWND multi = MakeControl("ListBox", WS_VSCROLL | LBS_EXTENDEDSEL, 150, 8, 130, 120, 101, WS_EX_CLIENTEDGE);
  HWND tabs = MakeControl("ListBox", LBS_USETABSTOPS | LBS_NOSEL, 292, 8, 150, 120, 102, WS_EX_CLIENTEDGE);
  for (int i = 0; i < 12; ++i) {
    const std::string text = "Linje " + std::to_string(i) + (i % 2 ? " \xE6\xF8\xE5" : "");
    SendMessage(single, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessage(multi, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // A single stop is repeated at equal distances, so both tabs in a row have a column to go to.
  int stops[] = {40};
  EXPECT_TRUE(SendMessage(tabs, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
  Fill(tabs, {"A\t1\t2", "BB\t10\t20", "CCC\t100\t200"});
  SendMessage(single, LB_SETCURSEL, 2, 0);
  SendMessage(multi, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 3));
  // The focus is set after the selection, so the picture can show the focused list beside others
  // without the focus.
  SetFocus(single);
  HWND owner = MakeControl("ListBox", LBS_OWNERDRAWFIXED, 8, 140, 130, 100, 103, WS_EX_CLIENTEDGE);
  for (int i = 0; i < 4; ++i) SendMessage(owner, LB_ADDSTRING, 0, i);
  SendMessage(owner, LB_SETCURSEL, 1, 0);
  HWND disabled = MakeControl("ListBox", WS_DISABLED, 150, 140, 130, 100, 104, WS_EX_CLIENTEDGE);
  Fill(disabled, {"Avsl\xE5tt", "Grey"});
  EXPECT_TRUE(SavePng(single, "listbox-kinds"));
}

}  // namespace list_box_test
