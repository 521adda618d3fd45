// Buttons as callers and users drive them: clicks by mouse and keyboard,
// the automatic kinds' checks, groups of radio buttons, dialog codes, owner
// drawing, the parent's colours, images, and how every kind looks.
#include "../support/ControlTests.h"

namespace {

using namespace ctltest;

// Makes button windows of many styles under the fixture's parent window and checks how they
// answer. Input goes in by two routes: simulated mouse and keys, which need the queue pumped
// before a result is read, and messages sent straight to the button, which are answered before the
// call returns. What reaches the parent is read back from shared records of command codes, draw
// requests and colour questions. Those records outlive a single step, so a test that acts twice on
// one id clears them in between.
class ButtonTest : public ControlTest {};

// The button takes the capture on the press and decides on the release: over its own area it sends
// BN_CLICKED, elsewhere nothing. Until then the pushed state follows the pointer.
TEST_F(ButtonTest, ReleaseInsideClicksAndReleaseOutsideDoesNot) {
  HWND b = Make("Button", "OK", BS_PUSHBUTTON, 2001, {10, 10, 90, 35});
  const POINT c = Centre(b);
  tv::headless::MoveMouse(c.x, c.y);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  EXPECT_EQ(GetCapture(), b);
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(CodesOf(2001).empty());  // nothing until the release
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  // BN_CLICKED is 0, so the braces matter: they make a list of one code, where parentheses would
  // make an empty vector.
  EXPECT_EQ(CodesOf(2001), std::vector<int>{BN_CLICKED});
  EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(GetCapture(), nullptr);

  // The first half's click is still on record and would spoil the empty check at the end.
  Clear();
  tv::headless::MoveMouse(c.x, c.y);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();  // the capture routes the next move
  // The button is 80 by 25 and the pointer starts at its centre, so 200 right and 100 down is well
  // outside it.
  tv::headless::MoveMouse(c.x + 200, c.y + 100);
  Pump();
  EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);  // drawn up while the mouse is away
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_TRUE(CodesOf(2001).empty());
}

// An automatic kind steps its own check before the result is read, while BS_CHECKBOX and
// BS_RADIOBUTTON only report the click and leave the check to their owner. BS_AUTO3STATE runs
// unchecked, checked, indeterminate and back, so two clicks end at indeterminate and three at
// unchecked.
TEST_F(ButtonTest, AutomaticKindsCheckThemselvesOnEachClick) {
  struct Case {
    DWORD style;
    int clicks;
    LRESULT check;
  };
  const Case cases[] = {
      {BS_AUTOCHECKBOX, 1, BST_CHECKED},      {BS_AUTOCHECKBOX, 2, BST_UNCHECKED},
      {BS_AUTO3STATE, 2, BST_INDETERMINATE},  {BS_AUTO3STATE, 3, BST_UNCHECKED},
      {BS_CHECKBOX, 1, BST_UNCHECKED},        {BS_RADIOBUTTON, 1, BST_UNCHECKED},
      {BS_AUTORADIOBUTTON, 1, BST_CHECKED},   {BS_AUTOCHECKBOX | BS_PUSHLIKE, 1, BST_CHECKED},
  };
  int id = 2010;
  for (const Case& c : cases) {
    // A fresh id for each case keeps its click count apart from the others without clearing the
    // records. WS_GROUP makes each button start a group of its own.
    HWND b = Make("Button", "Valg", c.style | WS_GROUP, ++id, {10, 10, 150, 30});
    for (int i = 0; i < c.clicks; ++i) ClickAt(Centre(b));
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.check) << std::hex << c.style << " x" << c.clicks;
    // The parentheses ask for as many BN_CLICKED entries as there were clicks: two clicks expect
    // two codes, whether or not the check changed.
    EXPECT_EQ(CodesOf(id), std::vector<int>(static_cast<size_t>(c.clicks), BN_CLICKED)) << std::hex << c.style;
    DestroyWindow(b);
  }
}

// A group runs from one WS_GROUP sibling up to the next, in creation order here: A, B and C form
// the first, D starts the second. Creating them in another order would change who unchecks whom.
TEST_F(ButtonTest, AutoRadioUnchecksTheRestOfItsGroupOnly) {
  HWND a = Make("Button", "A", BS_AUTORADIOBUTTON | WS_GROUP, 2021, {10, 10, 100, 30});
  HWND b = Make("Button", "B", BS_AUTORADIOBUTTON, 2022, {10, 40, 100, 60});
  HWND c = Make("Button", "C", BS_AUTORADIOBUTTON, 2023, {10, 70, 100, 90});
  HWND d = Make("Button", "D", BS_AUTORADIOBUTTON | WS_GROUP, 2024, {10, 100, 100, 120});
  // A and D are checked by message first, so the click on B has one button to uncheck and one to
  // leave alone.
  SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(d, BM_SETCHECK, BST_CHECKED, 0);
  ClickAt(Centre(b));
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(d, BM_GETCHECK, 0, 0), BST_CHECKED);  // another group
  // The checked radio button is the group's tab stop.
  EXPECT_TRUE(GetWindowLong(b, GWL_STYLE) & WS_TABSTOP);
  // WS_TABSTOP moves along with the check, so that tabbing into the group lands on its checked
  // button.
  EXPECT_FALSE(GetWindowLong(a, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonTest, SpaceBarClicksTheFocusedButtonOnRelease) {
  HWND b = Make("Button", "Lagre", BS_AUTOCHECKBOX, 2031, {10, 10, 120, 30});
  // Key input goes to the window with the focus, so this has to come before the key press.
  SetFocus(b);
  tv::headless::PressKey(VK_SPACE);
  Pump();
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_FOCUS);
  EXPECT_TRUE(CodesOf(2031).empty());
  tv::headless::ReleaseKey(VK_SPACE);
  Pump();
  EXPECT_EQ(CodesOf(2031), std::vector<int>{BN_CLICKED});
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, ClickMessageClicksAndStateMessagesReport) {
  HWND b = Make("Button", "X", BS_AUTOCHECKBOX, 2041, {10, 10, 120, 30});
  SendMessage(b, BM_CLICK, 0, 0);
  EXPECT_EQ(CodesOf(2041), std::vector<int>{BN_CLICKED});
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
  // BM_SETSTATE changes only the pushed look. The check set by the click above stays, so both bits
  // are expected together.
  SendMessage(b, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & (BST_PUSHED | BST_CHECKED), BST_PUSHED | BST_CHECKED);
  SendMessage(b, BM_SETSTATE, FALSE, 0);
  // A 2-state box takes "indeterminate" as checked.
  SendMessage(b, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
  EnableWindow(b, FALSE);
  // The click at the top was recorded under the same id, so it must go before silence can be
  // tested.
  Clear();
  SendMessage(b, BM_CLICK, 0, 0);
  EXPECT_TRUE(CodesOf(2041).empty());  // a disabled button is not clicked
}

// The dialog manager uses these codes to find the default button and to move within radio groups.
// A group box answers as a static, since it takes no input.
TEST_F(ButtonTest, DialogCodesFollowTheKindAndTheStyleMessage) {
  struct Case {
    DWORD style;
    LRESULT code;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}, {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON}, {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},                       {BS_GROUPBOX, DLGC_STATIC},
  };
  for (const Case& c : cases) {
    HWND b = Make("Button", "K", c.style, 2050, {10, 10, 100, 30});
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
    DestroyWindow(b);
  }
  HWND b = Make("Button", "K", BS_PUSHBUTTON | BS_NOTIFY, 2051, {10, 10, 100, 30});
  // BM_SETSTYLE swaps the kind, here push button to default push button, and the dialog code must
  // follow the new kind at once.
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_TRUE(GetWindowLong(b, GWL_STYLE) & BS_NOTIFY);  // the other style bits stay
}

TEST_F(ButtonTest, NotifyStyleReportsFocusChangesAndDoubleClicks) {
  HWND b = Make("Button", "N", BS_PUSHBUTTON | BS_NOTIFY, 2061, {10, 10, 100, 30});
  HWND plain = Make("Button", "P", BS_PUSHBUTTON, 2062, {10, 40, 100, 60});
  SetFocus(b);
  // The focus leaves the notifying button and comes back, which gives it three codes. The plain
  // button gains and loses the focus too, but without BS_NOTIFY it stays silent.
  SetFocus(plain);
  SetFocus(b);
  EXPECT_EQ(CodesOf(2061), (std::vector<int>{BN_SETFOCUS, BN_KILLFOCUS, BN_SETFOCUS}));
  EXPECT_TRUE(CodesOf(2062).empty());
  // A radio button reports double clicks even without BS_NOTIFY. The message is sent alone, with
  // no press before it, so no BN_CLICKED is expected.
  HWND r = Make("Button", "R", BS_RADIOBUTTON, 2063, {10, 70, 100, 90});
  SendMessage(r, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(CodesOf(2063), std::vector<int>{BN_DOUBLECLICKED});
}

TEST_F(ButtonTest, OwnerDrawnButtonIsDrawnByItsParent) {
  HWND b = Make("Button", "Eier", BS_OWNERDRAW, 2071, {10, 10, 110, 40});
  UpdateWindow(parent);
  ASSERT_FALSE(Draws().empty());
  const DRAWITEMSTRUCT first = Draws().back();
  EXPECT_EQ(first.CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(first.CtlID, 2071u);
  EXPECT_EQ(first.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(first.hwndItem, b);
  // The item rectangle is in the button's own coordinates: 110 - 10 gives 100 wide and 40 - 10
  // gives 30 high.
  EXPECT_EQ(first.rcItem.right, 100);
  EXPECT_EQ(first.rcItem.bottom, 30);
  Draws().clear();
  const POINT c = Centre(b);
  tv::headless::MoveMouse(c.x, c.y);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  bool selected = false, focused = false;
  // One press both focuses and selects the button, each with its own draw request. The loop
  // accepts them in either order and among other requests.
  for (const auto& d : Draws()) {
    if (d.itemAction == ODA_SELECT && (d.itemState & ODS_SELECTED)) selected = true;
    if (d.itemAction == ODA_FOCUS && (d.itemState & ODS_FOCUS)) focused = true;
  }
  EXPECT_TRUE(selected);
  EXPECT_TRUE(focused);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_EQ(CodesOf(2071), std::vector<int>{BN_CLICKED});
  Snapshot(parent, "button-ownerdraw");
}

// Kinds with a push button face ask with WM_CTLCOLORBTN. Check boxes, radio buttons and group
// boxes show text on the parent's background and ask as statics do.
TEST_F(ButtonTest, ParentColoursAreAskedByKind) {
  struct Case {
    DWORD style;
    UINT ask;
  };
  const Case cases[] = {{BS_PUSHBUTTON, WM_CTLCOLORBTN}, {BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC},
                        {BS_AUTORADIOBUTTON, WM_CTLCOLORSTATIC}, {BS_GROUPBOX, WM_CTLCOLORSTATIC},
                        {BS_OWNERDRAW, WM_CTLCOLORBTN}};
  for (const Case& c : cases) {
    HWND b = Make("Button", "F", c.style, 2080, {10, 10, 100, 30});
    UpdateWindow(parent);
    // Painting the parent has already made the button ask once. Clearing here ties the first
    // recorded question to the repaint forced below.
    Clear();
    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b);
    ASSERT_FALSE(ColorAsks().empty()) << c.style;
    EXPECT_EQ(ColorAsks().front(), c.ask) << c.style;
    DestroyWindow(b);
  }
}

// BM_SETIMAGE returns the image it replaces: 0 at first, then the first icon. Asking for a bitmap
// gives 0 while an icon is set.
TEST_F(ButtonTest, ImageMessagesTradeTheImageOfEachType) {
  HWND b = Make("Button", "", BS_PUSHBUTTON | BS_ICON, 2090, {10, 10, 60, 60});
  HICON one = MakeIcon(32, RGB(200, 0, 0)), two = MakeIcon(32, RGB(0, 0, 200));
  EXPECT_EQ(SendMessage(b, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(one)), 0);
  EXPECT_EQ(SendMessage(b, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(two)), reinterpret_cast<LRESULT>(one));
  EXPECT_EQ(SendMessage(b, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(two));
  EXPECT_EQ(SendMessage(b, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  UpdateWindow(parent);
  HDC hdc = GetDC(b);
  // The button is 50 by 50, so a centred 32-pixel icon covers about 9 to 41 both ways, and (25,
  // 25) falls inside it.
  EXPECT_EQ(GetPixel(hdc, 25, 25), RGB(0, 0, 200));  // the icon in the middle of the face
  ReleaseDC(b, hdc);
  DestroyIcon(one);
}

TEST_F(ButtonTest, EveryKindInItsStatesLooksClassic) {
  struct Item {
    const char* text;
    DWORD style;
    int check;
    bool pushed, disabled, focus;
  };
  const Item items[] = {
      {"&Push", BS_PUSHBUTTON, 0, false, false, false},    {"Default", BS_DEFPUSHBUTTON, 0, false, false, true},
      {"Pushed", BS_PUSHBUTTON, 0, true, false, false},    {"Disabled", BS_PUSHBUTTON, 0, false, true, false},
      {"Check", BS_AUTOCHECKBOX, 1, false, false, true},   {"Unchecked", BS_CHECKBOX, 0, false, false, false},
      {"Third", BS_AUTO3STATE, 2, false, false, false},    {"Grey", BS_AUTOCHECKBOX, 1, false, true, false},
      {"Radio on", BS_AUTORADIOBUTTON, 1, false, false, false}, {"Radio off", BS_RADIOBUTTON, 0, false, false, false},
      {"Left text", BS_AUTOCHECKBOX | BS_LEFTTEXT, 1, false, false, false},
      {"Like push", BS_AUTOCHECKBOX | BS_PUSHLIKE, 1, false, false, false},
  };
  HWND group = Make("Button", "Gruppe", BS_GROUPBOX, 2100, {4, 2, 412, 300});
  (void)group;
  int i = 0;
  HWND focus = nullptr;
  for (const Item& it : items) {
    // Three buttons to a row, 132 apart across and 40 down. Item 10, "Left text", gets column 1
    // and row 3, so its rectangle starts at (146, 142). The last row ends at 168, above the extra
    // buttons at 190.
    const int col = i % 3, row = i / 3;
    HWND b = Make("Button", it.text, it.style, 2101 + i, {14 + col * 132, 22 + row * 40, 136 + col * 132, 48 + row * 40});
    SendMessage(b, BM_SETCHECK, it.check, 0);
    if (it.disabled) EnableWindow(b, FALSE);
    if (it.focus) focus = b;
    if (it.pushed) SendMessage(b, BM_SETSTATE, TRUE, 0);
    ++i;
  }
  HWND multi = Make("Button", "Several words on more than one line", BS_PUSHBUTTON | BS_MULTILINE, 2120,
                    {14, 190, 120, 240});
  (void)multi;
  Make("Button", "Right", BS_PUSHBUTTON | BS_RIGHT, 2121, {146, 190, 268, 216});
  // Only one window can hold the focus, so it is set once all buttons exist, on the last item
  // marked for it.
  if (focus) SetFocus(focus);
  Snapshot(parent, "buttons");
}

}  // namespace
