// Edit controls as users and callers drive them: typing and its
// notifications, case folding, limits, the clipboard keys and undo, lines,
// selection by mouse and keys, dialog codes, colours and how it looks.
#include "../support/ControlTests.h"

#include <string>

namespace {

using namespace ctltest;

// Drives Edit controls through injected keys and mouse as well as direct messages, then checks
// what a dialog or owner would see of them. A test makes an edit with MakeEdit, feeds it with Type
// or Key, and reads the result back with Text and Sel. Those two input helpers pump before they
// return, so the checks after them see the input already handled. The parent's record of
// notifications and colour questions keeps growing until Clear(), so a test clears it just before
// the step whose codes it compares exactly.
class EditTest : public ControlTest {
 protected:
  // The id is fixed at 2501, so CodesOf(2501) mixes the codes of all edits a test makes here.
  // Where edits must be told apart, the tests call Make with ids of their own.
  HWND MakeEdit(DWORD style, RECT r = {10, 10, 210, 32}) { return Make("Edit", "", style | WS_BORDER, 2501, r); }
  static std::string Text(HWND h) {
    char buf[512] = {};
    GetWindowText(h, buf, sizeof buf);
    return buf;
  }
  // Injected keys go to the window with the focus, so the focus is set first. If the edit did not
  // have it yet, that puts an EN_SETFOCUS in the record ahead of the typing codes.
  static void Type(HWND h, const char* text) {
    SetFocus(h);
    tv::headless::TypeKeys(text);
    Pump();
  }
  // Unlike Type, this leaves the focus alone and works on whichever window has it. The modifier
  // goes down first and up last, so both halves of the key stroke fall inside it.
  static void Key(UINT vk, UINT modifier = 0) {
    if (modifier) tv::headless::PressKey(modifier);
    tv::headless::PressKey(vk);
    tv::headless::ReleaseKey(vk);
    if (modifier) tv::headless::ReleaseKey(modifier);
    Pump();
  }
  // The positions come back through the two pointers, since the message's return value has only 16
  // bits for each. Two equal numbers mean a bare caret with nothing selected.
  static std::pair<int, int> Sel(HWND h) {
    DWORD a = 0, b = 0;
    SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {static_cast<int>(a), static_cast<int>(b)};
  }
};

TEST_F(EditTest, TypingUpdatesThenChangesForEachCharacter) {
  HWND e = MakeEdit(ES_AUTOHSCROLL);
  Type(e, "ab");
  EXPECT_EQ(Text(e), "ab");
  // One EN_SETFOCUS from Type's SetFocus, then an update and a change for each of the two
  // characters: 1 + 2 * 2 = 5 codes.
  EXPECT_EQ(CodesOf(2501), (std::vector<int>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
  Clear();
  // Setting the text counts as one edit however long it is, so there is a single pair of codes. It
  // also resets the modified flag that typing had set and puts the caret at 0.
  SetWindowText(e, "ny");
  EXPECT_EQ(CodesOf(2501), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
  EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
  EXPECT_EQ(Sel(e), std::make_pair(0, 0));
}

TEST_F(EditTest, CaseStylesFoldWindows1252LettersAndNumberRefusesLetters) {
  struct Case {
    DWORD style;
    const char* typed;
    const char* shown;
  };
  // With ES_NUMBER the letter and the hyphen of "1a2-3" are dropped one by one while the digits
  // around them still arrive, which leaves "123".
  const Case cases[] = {
      {ES_UPPERCASE, "blå æøå", "BLÅ ÆØÅ"},
      {ES_LOWERCASE, "ÆØÅ Ab", "æøå ab"},
      {ES_NUMBER, "1a2-3", "123"},
  };
  for (const Case& c : cases) {
    HWND e = MakeEdit(c.style | ES_AUTOHSCROLL);
    Type(e, c.typed);
    EXPECT_EQ(Text(e), c.shown) << c.typed;
    DestroyWindow(e);
  }
  // Folding is not tied to the keyboard: text set from code is folded as well.
  HWND e = MakeEdit(ES_UPPERCASE);
  SetWindowText(e, "æble");
  EXPECT_EQ(Text(e), "ÆBLE");
}

TEST_F(EditTest, LimitCutsTheInputAndReportsMaxText) {
  HWND e = MakeEdit(ES_AUTOHSCROLL);
  SendMessage(e, EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 3);
  Type(e, "abcd");
  EXPECT_EQ(Text(e), "abc");
  EXPECT_EQ(CodesOf(2501).back(), EN_MAXTEXT);
  Clear();
  SendMessage(e, EM_SETSEL, 1, 1);
  // The edit already holds its three characters, so nothing of "xyz" fits at the caret. The text
  // stays as it was, and EN_MAXTEXT comes alone, without an update or change pair.
  SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("xyz"));
  EXPECT_EQ(Text(e), "abc");
  EXPECT_EQ(CodesOf(2501), std::vector<int>{EN_MAXTEXT});
}

TEST_F(EditTest, ClipboardKeysCopyCutPasteAndUndoRestoresThePaste) {
  HWND e = MakeEdit(ES_AUTOHSCROLL);
  Type(e, "hello world");
  SendMessage(e, EM_SETSEL, 0, 5);
  Key('C', VK_CONTROL);
  SendMessage(e, EM_SETSEL, 11, 11);
  Key('V', VK_CONTROL);
  EXPECT_EQ(Text(e), "hello worldhello");
  EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
  Key('Z', VK_CONTROL);
  EXPECT_EQ(Text(e), "hello world");
  SendMessage(e, EM_UNDO, 0, 0);  // undoing the undo brings the paste back
  EXPECT_EQ(Text(e), "hello worldhello");
  // The range 0 to 6 takes the blank after "hello" too, so the cut leaves "worldhello" and the
  // later paste at 0 restores the text exactly.
  SendMessage(e, EM_SETSEL, 0, 6);
  Key(VK_DELETE, VK_SHIFT);  // Shift+Delete cuts
  EXPECT_EQ(Text(e), "worldhello");
  SendMessage(e, EM_SETSEL, 0, 0);
  Key(VK_INSERT, VK_SHIFT);  // Shift+Insert pastes
  EXPECT_EQ(Text(e), "hello worldhello");
  SendMessage(e, EM_SETSEL, 0, 5);
  SendMessage(e, WM_CUT, 0, 0);
  // A start of -1 only drops the selection and leaves the caret in place, here at 0 after the cut,
  // so the paste rebuilds the same text.
  SendMessage(e, EM_SETSEL, -1, 0);
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), "hello worldhello");  // the caret stayed where the cut was
  SendMessage(e, EM_SETSEL, 0, 1);
  SendMessage(e, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(e), "ello worldhello");
}

TEST_F(EditTest, PasswordEditShowsStarsAndKeepsItsTextOffTheClipboard) {
  HWND e = MakeEdit(ES_PASSWORD | ES_AUTOHSCROLL);
  EXPECT_EQ(SendMessage(e, EM_GETPASSWORDCHAR, 0, 0), '*');
  Type(e, "hemmelig");
  // The clipboard is emptied first, because text left there earlier would make the check below
  // fail even if the edit copied nothing.
  OpenClipboard(parent);
  EmptyClipboard();
  CloseClipboard();
  // Everything is selected, so an empty selection cannot be the reason that WM_COPY puts nothing
  // on the clipboard.
  SendMessage(e, EM_SETSEL, 0, -1);
  SendMessage(e, WM_COPY, 0, 0);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(Text(e), "hemmelig");
}

TEST_F(EditTest, MultiLineBreaksOnCtrlEnterAndGivesPlainEnterToTheDialog) {
  HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, {10, 10, 210, 110});
  Type(e, "en");
  Key(VK_RETURN, VK_CONTROL);
  Type(e, "to");
  EXPECT_EQ(Text(e), "en\r\nto");
  // The dialog manager passes the message it is about to handle in lParam. For a plain Enter this
  // edit leaves out DLGC_WANTALLKEYS, so the dialog keeps the key; asked without a message, it
  // claims all keys. ES_WANTRETURN makes it claim Enter too.
  MSG enter{e, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), base);
  EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0), base | DLGC_WANTALLKEYS);
  HWND wants = Make("Edit", "", ES_MULTILINE | ES_WANTRETURN, 2502, {10, 120, 210, 200});
  enter.hwnd = wants;
  EXPECT_EQ(SendMessage(wants, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), base | DLGC_WANTALLKEYS);
  HWND single = MakeEdit(ES_AUTOHSCROLL, {220, 10, 400, 32});
  EXPECT_EQ(SendMessage(single, WM_GETDLGCODE, 0, 0), base);
}

TEST_F(EditTest, LineMessagesDescribeTheText) {
  HWND e = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, {10, 10, 210, 110});
  SetWindowText(e, "første\r\n\r\ntredje linje");
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 3);
  struct Case {
    int line, index, length;
  };
  const Case cases[] = {{0, 0, 6}, {1, 8, 0}, {2, 10, 12}, {3, -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, c.line, 0), c.index) << c.line;
    // An index of -1 gives EM_LINELENGTH another meaning, tied to the selection, so the missing
    // line is not passed on to it.
    if (c.index >= 0) {
      EXPECT_EQ(SendMessage(e, EM_LINELENGTH, c.index, 0), c.length) << c.line;
    }
  }
  EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, 12, 0), 2);
  // EM_GETLINE reads the buffer's size from its first WORD, and it adds no terminating zero. So
  // the size 6 is stored first, and the result is compared by length.
  char buf[32] = {};
  *reinterpret_cast<WORD*>(buf) = 6;
  EXPECT_EQ(SendMessage(e, EM_GETLINE, 2, reinterpret_cast<LPARAM>(buf)), 6);
  EXPECT_EQ(std::string(buf, 6), "tredje");
  // The point found for character 10 is fed back and must lead to the same character in the low
  // word and its line, 2, in the high word. Index 100 is past the end of the text and answers -1.
  const LRESULT pos = SendMessage(e, EM_POSFROMCHAR, 10, 0);
  const LRESULT back = SendMessage(e, EM_CHARFROMPOS, 0, pos);
  EXPECT_EQ(LOWORD(back), 10);
  EXPECT_EQ(HIWORD(back), 2);
  EXPECT_EQ(SendMessage(e, EM_POSFROMCHAR, 100, 0), -1);
}

TEST_F(EditTest, WordWrapAndLineScrolling) {
  HWND e = MakeEdit(ES_MULTILINE, {10, 10, 90, 60});
  SetWindowText(e, "ord som brytes over flere linjer i en smal boks");
  // How many lines the text wraps to depends on the font, so only a lower bound is checked. More
  // than three lines in a box this low leaves room to scroll down by two.
  const LRESULT lines = SendMessage(e, EM_GETLINECOUNT, 0, 0);
  EXPECT_GT(lines, 3);
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  EXPECT_TRUE(SendMessage(e, EM_LINESCROLL, 0, 2));
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
  SendMessage(e, EM_SETSEL, 0, 0);
  SendMessage(e, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, KeysMoveAndExtendTheSelection) {
  HWND e = MakeEdit(ES_AUTOHSCROLL);
  Type(e, "alfa beta gamma");
  Key(VK_HOME);
  EXPECT_EQ(Sel(e), std::make_pair(0, 0));
  Key(VK_RIGHT, VK_CONTROL);
  EXPECT_EQ(Sel(e), std::make_pair(5, 5));
  // Shift is held across Key's own pump, so End is handled while it is still down. The selection
  // grows from the caret at 5 to the end of the text at 15.
  tv::headless::PressKey(VK_SHIFT);
  Key(VK_END);
  tv::headless::ReleaseKey(VK_SHIFT);
  Pump();
  EXPECT_EQ(Sel(e), std::make_pair(5, 15));
  Key(VK_LEFT);  // collapses to the selection's start
  EXPECT_EQ(Sel(e), std::make_pair(5, 5));
  Key(VK_LEFT, VK_CONTROL);
  EXPECT_EQ(Sel(e), std::make_pair(0, 0));
  SendMessage(e, EM_SETSEL, 0, -1);
  EXPECT_EQ(Sel(e), std::make_pair(0, 15));
  Key(VK_BACK);
  EXPECT_EQ(Text(e), "");
}

TEST_F(EditTest, MouseSelectsByDraggingAndWordsByDoubleClick) {
  HWND e = MakeEdit(ES_AUTOHSCROLL);
  SetWindowText(e, "alfa beta gamma");
  const LRESULT p2 = SendMessage(e, EM_POSFROMCHAR, 2, 0), p7 = SendMessage(e, EM_POSFROMCHAR, 7, 0);
  // The low word is x and the high word y. Four pixels are added to move the point from the top
  // edge of the line into it, and ClientToScreen follows because the mouse is moved in screen
  // coordinates.
  POINT a{LOWORD(p2), HIWORD(p2) + 4}, b{LOWORD(p7), HIWORD(p7) + 4};
  ClientToScreen(e, &a);
  ClientToScreen(e, &b);
  tv::headless::MoveMouse(a.x, a.y);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  tv::headless::MoveMouse(b.x, b.y);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_EQ(GetFocus(), e);
  EXPECT_EQ(Sel(e), std::make_pair(2, 7));
  // Waiting out the double-click time keeps the drag's press from counting together with the two
  // clicks that follow.
  Sleep(GetDoubleClickTime() + 10);
  tv::headless::ClickMouse(b.x, b.y);
  tv::headless::ClickMouse(b.x, b.y);
  Pump();
  EXPECT_EQ(Sel(e), std::make_pair(5, 10));  // "beta" and its blank
}

TEST_F(EditTest, ReadOnlyRefusesTypingAndAsksForStaticColours) {
  HWND e = MakeEdit(ES_AUTOHSCROLL);
  SetWindowText(e, "fast");
  SendMessage(e, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(GetWindowLong(e, GWL_STYLE) & ES_READONLY);
  Type(e, "x");
  Key(VK_DELETE);
  EXPECT_EQ(Text(e), "fast");
  // Pending painting is finished before the record is cleared, so the one colour question found
  // afterwards comes from the repaint asked for here.
  UpdateWindow(parent);
  Clear();
  InvalidateRect(e, nullptr, TRUE);
  UpdateWindow(e);
  EXPECT_EQ(ColorAsks(), std::vector<UINT>{WM_CTLCOLORSTATIC});
  SendMessage(e, EM_SETREADONLY, FALSE, 0);
  Clear();
  InvalidateRect(e, nullptr, TRUE);
  UpdateWindow(e);
  EXPECT_EQ(ColorAsks(), std::vector<UINT>{WM_CTLCOLOREDIT});
}

TEST_F(EditTest, FocusNotifiesAndTheSelectionHidesUnlessTold) {
  HWND e = MakeEdit(ES_AUTOHSCROLL | ES_NOHIDESEL);
  HWND other = MakeEdit(ES_AUTOHSCROLL, {10, 40, 210, 62});
  SetWindowText(e, "markert");
  SetFocus(e);
  SendMessage(e, EM_SETSEL, 0, 4);
  SetFocus(other);
  // Both edits have the id 2501, so the list runs over the two: the update and change of
  // SetWindowText, then focus gained by the first, lost by the first and gained by the second.
  EXPECT_EQ(CodesOf(2501), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_SETFOCUS, EN_KILLFOCUS, EN_SETFOCUS}));
  EXPECT_EQ(Sel(e), std::make_pair(0, 4));  // kept while another window has the focus
  UpdateWindow(parent);
  HDC hdc = GetDC(e);
  // The point lies at the left end of the selected "mark". Finding the highlight colour there
  // shows that ES_NOHIDESEL keeps the selection painted while the other edit has the focus.
  EXPECT_EQ(GetPixel(hdc, 3, 8), GetSysColor(COLOR_HIGHLIGHT));
  ReleaseDC(e, hdc);
}

TEST_F(EditTest, MarginsAndMultiLineSelectionLookClassic) {
  HWND e = Make("Edit", "", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_BORDER, 2510, {10, 10, 250, 120});
  SendMessage(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(4, 6));
  EXPECT_EQ(SendMessage(e, EM_GETMARGINS, 0, 0), MAKELONG(4, 6));
  SetWindowText(e, "Første linje i boksen\r\nAndre linje er markert\r\nTredje linje\r\nFjerde\r\nFemte\r\nSjette\r\nSjuende");
  SetFocus(e);
  // The second line starts at 23 and the third at 47, so 30 to 50 runs from inside "linje" over
  // the line break to just after "Tre". The picture thus shows a selection on two lines.
  SendMessage(e, EM_SETSEL, 30, 50);
  HWND single = Make("Edit", "Enkel linje", ES_AUTOHSCROLL | WS_BORDER, 2511, {10, 130, 250, 152});
  (void)single;
  HWND grey = Make("Edit", "Deaktivert", ES_AUTOHSCROLL | WS_BORDER, 2512, {10, 160, 250, 182});
  EnableWindow(grey, FALSE);
  Snapshot(parent, "edits");
}

}  // namespace
