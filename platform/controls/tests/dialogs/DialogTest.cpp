// Template dialogs created and driven by injected keys and mouse: the order
// of creation, the dialog units, Tab, arrows, mnemonics, Enter, Esc and F1,
// the default push button, and templates that are refused.
#include <gtest/gtest.h>
#include <windows.h>

#include "DialogTestIds.h"
#include "DialogTestSupport.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"

#include <cstring>

#include <vector>

namespace dialog_test {

using namespace dlgtest;

namespace {

HINSTANCE Module() { return GetModuleHandle(nullptr); }

// What RecordingProc saw, kept in one static object that outlives a test, so SetUp must reset it.
// HELPINFO is stored by value because the pointer in the message's lParam is only good while the
// message is handled.
struct Recorded {
  std::vector<WPARAM> commands;
  std::vector<HELPINFO> help;
  LPARAM initParam = 0;
  WPARAM initFocus = 0;
};
Recorded& R() {
  static Recorded r;
  return r;
}

// Shares Log() with the controls of class TestLogged, so the dialog's messages and theirs fall
// into one sequence. WM_COMMAND is recorded without ending the dialog, which lets a test send
// Enter and Esc to the same window again and again.
INT_PTR CALLBACK RecordingProc(HWND hDlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SETFONT:
    case WM_CREATE: Log().push_back({hDlg, msg, wp, lp}); return FALSE;
    case WM_INITDIALOG:
      Log().push_back({hDlg, msg, wp, lp});
      R().initParam = lp;
      R().initFocus = wp;
      // A template without this radio button gets no nested page.
      if (GetDlgItem(hDlg, IDC_EAST)) {
        // The page joins the tab order after the radio group.
        HWND page = CreateDialogParam(Module(), MAKEINTRESOURCE(IDD_PAGE), hDlg, nullptr, 0);
        // Tab follows the z-order of the siblings, so inserting the page behind IDC_SOUTH sets its
        // place. The position is in dialog units of a 6 by 13 font: 100 * 6 / 4 = 150 pixels
        // across, and 25 * 13 / 8 = 40.6, which MulDiv rounds to 41.
        SetWindowPos(page, GetDlgItem(hDlg, IDC_SOUTH), MulDiv(100, 6, 4), MulDiv(25, 13, 8), 0, 0, SWP_NOSIZE);
      }
      // TRUE lets the dialog manager give the focus to the control named in wParam.
      return TRUE;
    case WM_COMMAND: R().commands.push_back(wp); return TRUE;
    case WM_HELP: R().help.push_back(*reinterpret_cast<HELPINFO*>(lp)); return TRUE;
    default: return FALSE;
  }
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // What the dialogs of a case before in the same process recorded.
    R() = Recorded{};
    Log().clear();
    RegisterTestClasses();
    tv::ResetDialogDriver();
  }
  // Returns a modeless dialog, shown and pumped, that the caller owns. The check is an EXPECT
  // because a fatal gtest assertion cannot be used in a function that returns a value.
  HWND Open(int id) {
    HWND hDlg = CreateDialogParam(Module(), MAKEINTRESOURCE(id), nullptr, RecordingProc, 77);
    EXPECT_NE(hDlg, nullptr);
    ShowWindow(hDlg, SW_SHOW);
    Pump(hDlg);
    return hDlg;
  }
};

// Calls CreateDialogParam directly instead of Open, so that the visibility and the focus checked
// at the end come from creation alone.
TEST_F(Dialogs, CreationSendsFontBeforeControlsAndInitDialogLast) {
  HWND hDlg = CreateDialogParam(Module(), MAKEINTRESOURCE(IDD_ORDER), nullptr, RecordingProc, 77);
  ASSERT_NE(hDlg, nullptr);
  HWND first = GetDlgItem(hDlg, IDC_ORDER_FIRST), second = GetDlgItem(hDlg, IDC_ORDER_SECOND);
  const WPARAM font = static_cast<WPARAM>(SendMessage(hDlg, WM_GETFONT, 0, 0));
  ASSERT_NE(font, 0u);
  struct Step {
    HWND hwnd;
    UINT msg;
  };
  const std::vector<Step> expected = {{hDlg, WM_CREATE},   {hDlg, WM_SETFONT},   {first, WM_CREATE},
                                      {first, WM_SETFONT}, {second, WM_CREATE},  {second, WM_SETFONT},
                                      {hDlg, WM_INITDIALOG}};
  // Fatal, since the loop indexes Log() by the positions of the expected list.
  ASSERT_EQ(Log().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Log()[i].hwnd, expected[i].hwnd) << i;
    EXPECT_EQ(Log()[i].msg, expected[i].msg) << i;
    if (Log()[i].msg == WM_SETFONT) {
      // The dialog and its controls are all handed the one font that the dialog reports for
      // WM_GETFONT.
      EXPECT_EQ(Log()[i].wp, font) << i;
    }
  }
  // WM_INITDIALOG names the first tab stop and carries the caller's value.
  EXPECT_EQ(R().initFocus, reinterpret_cast<WPARAM>(second));
  EXPECT_EQ(R().initParam, 77);
  EXPECT_TRUE(IsWindowVisible(hDlg));
  EXPECT_EQ(GetFocus(), second);
  char cls[16] = {};
  GetClassName(hDlg, cls, sizeof cls);
  EXPECT_STREQ(cls, "#32770");
}

// A horizontal unit is a quarter of the font's base width and a vertical one an eighth of its
// height, so mapping 4 by 8 units yields the base size itself.
TEST_F(Dialogs, MsSansSerifEightGivesSixByThirteen) {
  HWND hDlg = Open(IDD_NAVIGATION);
  RECT r{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(hDlg, &r));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 6);
  EXPECT_EQ(r.bottom, 13);
  RECT client{};
  GetClientRect(hDlg, &client);
  // 200 * 6 / 4 = 300 across and 120 * 13 / 8 = 195 down.
  EXPECT_EQ(client.right, 300);   // 200 units
  EXPECT_EQ(client.bottom, 195);  // 120 units
  RECT edit{};
  GetWindowRect(GetDlgItem(hDlg, IDC_NAME), &edit);
  // GetWindowRect answers in screen coordinates. A null source window means the screen, and the
  // RECT is passed as its two corner points.
  MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&edit), 2);
  // 50 units from the left, and 100 units wide.
  EXPECT_EQ(edit.left, 75);
  EXPECT_EQ(edit.right - edit.left, 150);
  // This is the base of the system font, 8 by 16, and does not depend on the font of the dialog.
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
  SavePng(hDlg, "navigation.png");
}

TEST_F(Dialogs, MsSansSerifBelowEightPointsIsDrawnAtEight) {
  auto cellHeight = [](int charHeight) {
    LOGFONTA lf{};
    // A negative height asks for the height of the characters, a positive one for that of the
    // cell. At 96 dots per inch 8 points are 8 * 96 / 72 = 10.7, hence 11 pixels, and 10 points
    // are 13.
    lf.lfHeight = -charHeight;
    lstrcpynA(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    HFONT font = CreateFontIndirect(&lf);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetrics(dc, &tm);
    // The old font goes back first, as a font must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return tm.tmHeight;
  };
  EXPECT_EQ(cellHeight(8), cellHeight(11));  // 6 points and 8
  EXPECT_GT(cellHeight(13), cellHeight(11));  // 10 points is larger
}

TEST_F(Dialogs, TabWalksTabStopsThroughTheNestedPage) {
  HWND hDlg = Open(IDD_NAVIGATION);
  // The page is reached through one of its controls, whose parent it is. Its WS_EX_CONTROLPARENT
  // style is what makes Tab step into the page instead of over it.
  HWND page = GetParent(tv::FindDialogControl(hDlg, IDC_PAGE_FIRST));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(GetWindowLongPtr(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  EXPECT_EQ(FocusId(), IDC_NAME);
  // The radio group takes a single stop, IDC_EAST, and the last entry shows the wrap from Cancel
  // back to the edit.
  const std::vector<int> forward = {IDC_EAST, IDC_PAGE_FIRST, IDC_PAGE_SECOND, IDOK, IDCANCEL, IDC_NAME};
  for (int id : forward) {
    Key(hDlg, VK_TAB);
    EXPECT_EQ(FocusId(), id);
  }
  const std::vector<int> backward = {IDCANCEL, IDOK, IDC_PAGE_SECOND, IDC_PAGE_FIRST, IDC_EAST, IDC_NAME};
  for (int id : backward) {
    Key(hDlg, VK_TAB, VK_SHIFT);
    EXPECT_EQ(FocusId(), id);
  }
  // Tab selects an edit's whole text, as the original does.
  EXPECT_TRUE(GetProp(GetDlgItem(hDlg, IDC_NAME), "selectAll"));
  // Moving the focus through the buttons must not click them.
  EXPECT_TRUE(R().commands.empty());
}

// Each case goes on from the focus the one before left, so the order of the table matters. Down
// from IDC_SOUTH wraps to IDC_EAST, and Up from there wraps back.
TEST_F(Dialogs, ArrowsMoveWithinTheGroupAndCheckAutoRadioButtons) {
  HWND hDlg = Open(IDD_NAVIGATION);
  Key(hDlg, VK_TAB);
  ASSERT_EQ(FocusId(), IDC_EAST);
  struct Case {
    UINT vk;
    int focus;
  };
  const Case cases[] = {{VK_DOWN, IDC_WEST}, {VK_RIGHT, IDC_SOUTH}, {VK_DOWN, IDC_EAST}, {VK_UP, IDC_SOUTH},
                        {VK_LEFT, IDC_WEST}};
  for (const Case& c : cases) {
    Key(hDlg, c.vk);
    EXPECT_EQ(FocusId(), c.focus);
    // All three are looked at after each key, so a button that kept its old check is noticed as
    // well.
    for (int id : {IDC_EAST, IDC_WEST, IDC_SOUTH})
      EXPECT_EQ(IsDlgButtonChecked(hDlg, id), id == c.focus ? BST_CHECKED : BST_UNCHECKED) << id;
  }
  // The push buttons are a group of their own.
  SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hDlg, IDOK)), TRUE);
  // Right from OK reaches Cancel and not a radio button, since an arrow stays inside the group
  // that holds the focus.
  Key(hDlg, VK_RIGHT);
  EXPECT_EQ(FocusId(), IDCANCEL);
}

TEST_F(Dialogs, MnemonicsFoldCaseOfNorwegianLetters) {
  struct Case {
    const char* typed;
    UINT modifier;
    int startFocus;
    int focus;
    // The radio button that must end up checked, or 0 where the mnemonic only moves the focus.
    int checked;
  };
  // Two radio buttons share the letter ø: from OK it finds IDC_EAST, and from IDC_EAST it goes on
  // to IDC_SOUTH. Typing both ø and Ø shows that the case makes no difference.
  const Case cases[] = {
      {"n", VK_MENU, IDOK, IDC_NAME, 0},          // a label gives the focus to the next tab stop
      {"ø", 0, IDOK, IDC_EAST, IDC_EAST},         // a letter alone where the focus takes no characters
      {"Ø", VK_MENU, IDC_NAME, IDC_EAST, IDC_EAST},
      {"ø", VK_MENU, IDC_EAST, IDC_SOUTH, IDC_SOUTH},  // the next one after the focus
      {"V", 0, IDOK, IDC_WEST, IDC_WEST},
  };
  for (const Case& c : cases) {
    HWND hDlg = Open(IDD_NAVIGATION);
    // With lParam TRUE, wParam is the window to focus. Going through the dialog keeps its default
    // push button in step, which a bare SetFocus would not do.
    SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hDlg, c.startFocus)), TRUE);
    Type(hDlg, c.typed, c.modifier);
    EXPECT_EQ(FocusId(), c.focus) << c.typed;
    if (c.checked) {
      EXPECT_EQ(IsDlgButtonChecked(hDlg, c.checked), BST_CHECKED) << c.typed;
    }
    // The next case opens a new dialog and must not find the checks made in this one.
    DestroyWindow(hDlg);
  }
  // In an edit a letter is the edit's.
  HWND hDlg = Open(IDD_NAVIGATION);
  Type(hDlg, "øv");
  EXPECT_EQ(FocusId(), IDC_NAME);
  EXPECT_EQ(Text(GetDlgItem(hDlg, IDC_NAME)), "øv");
}

TEST_F(Dialogs, EnterEscAndCtrlEnterInAMultiLineEdit) {
  HWND hDlg = Open(IDD_NOTE);
  ASSERT_EQ(FocusId(), IDC_NOTE);
  Type(hDlg, "ab");
  // EditProc asks for all keys while Ctrl is down, so this Enter reaches the edit. The plain one
  // further down goes to the dialog.
  Key(hDlg, VK_RETURN, VK_CONTROL);
  Type(hDlg, "c");
  EXPECT_EQ(Text(GetDlgItem(hDlg, IDC_NOTE)), "ab\r\nc");
  // The line break was the edit's alone and pressed no button.
  EXPECT_TRUE(R().commands.empty());
  Key(hDlg, VK_RETURN);
  Key(hDlg, VK_ESCAPE);  // no Cancel button: IDCANCEL all the same
  const std::vector<WPARAM> expected = {MAKEWPARAM(IDOK, BN_CLICKED), MAKEWPARAM(IDCANCEL, BN_CLICKED)};
  EXPECT_EQ(R().commands, expected);
  // Neither the plain Enter nor Esc left a character in the edit.
  EXPECT_EQ(Text(GetDlgItem(hDlg, IDC_NOTE)), "ab\r\nc");
  // WM_CLOSE is Cancel too.
  SendMessage(hDlg, WM_CLOSE, 0, 0);
  Pump(hDlg);
  EXPECT_EQ(R().commands.back(), MAKEWPARAM(IDCANCEL, BN_CLICKED));
  SavePng(hDlg, "note.png");
}

TEST_F(Dialogs, DefaultPushButtonFollowsTheFocus) {
  HWND hDlg = Open(IDD_NAVIGATION);
  HWND ok = GetDlgItem(hDlg, IDOK), cancel = GetDlgItem(hDlg, IDCANCEL);
  // The default button is told by its style: the dialog changes the kind in the low bits as the
  // focus moves.
  auto type = [](HWND w) { return GetWindowLongPtr(w, GWL_STYLE) & BS_TYPEMASK; };
  // The answer holds the button's id in the low word and DC_HASDEFID in the high word.
  EXPECT_EQ(SendMessage(hDlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
  EXPECT_EQ(type(ok), BS_DEFPUSHBUTTON);
  SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(cancel), TRUE);
  EXPECT_EQ(type(cancel), BS_DEFPUSHBUTTON);
  EXPECT_EQ(type(ok), BS_PUSHBUTTON);
  Key(hDlg, VK_RETURN);  // the focused push button
  EXPECT_EQ(R().commands.back(), MAKEWPARAM(IDCANCEL, BN_CLICKED));
  // Tab wraps to the edit. As that is no push button, the default returns to the id the dialog
  // holds, which is still OK.
  Key(hDlg, VK_TAB);
  EXPECT_EQ(FocusId(), IDC_NAME);
  EXPECT_EQ(type(ok), BS_DEFPUSHBUTTON);
  EXPECT_EQ(type(cancel), BS_PUSHBUTTON);
  Key(hDlg, VK_RETURN);
  EXPECT_EQ(R().commands.back(), MAKEWPARAM(IDOK, BN_CLICKED));
  // Changes the id the dialog holds while the focus stays in the edit, so the next Enter means
  // Cancel.
  SendMessage(hDlg, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(SendMessage(hDlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
  EXPECT_EQ(type(cancel), BS_DEFPUSHBUTTON);
  Key(hDlg, VK_RETURN);
  EXPECT_EQ(R().commands.back(), MAKEWPARAM(IDCANCEL, BN_CLICKED));
  // A click moves the focus as the mouse does; Enter then takes that button.
  RECT r{};
  GetWindowRect(ok, &r);
  // Aims at the middle of the button in screen coordinates. ButtonProc answers the button release
  // by taking the focus and sending itself BM_CLICK.
  tv::headless::ClickMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  Pump(hDlg);
  EXPECT_EQ(R().commands.back(), MAKEWPARAM(IDOK, BN_CLICKED));
}

TEST_F(Dialogs, F1SendsHelpInfoOfTheFocusedControl) {
  HWND hDlg = Open(IDD_NAVIGATION);
  Key(hDlg, VK_F1);
  // Fatal, because the lines below read the first element.
  ASSERT_EQ(R().help.size(), 1u);
  EXPECT_EQ(R().help[0].cbSize, sizeof(HELPINFO));
  EXPECT_EQ(R().help[0].iContextType, HELPINFO_WINDOW);
  EXPECT_EQ(R().help[0].iCtrlId, IDC_NAME);
  EXPECT_EQ(R().help[0].hItemHandle, GetDlgItem(hDlg, IDC_NAME));
}

TEST_F(Dialogs, ItemHelpers) {
  HWND hDlg = Open(IDD_NAVIGATION);
  struct Case {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
  };
  // Blanks around the number are accepted, but a minus needs the signed form and trailing letters
  // spoil the whole text. 4294967296 is one more than a UINT holds, and 2147483648 one more than
  // an int. A failure gives 0, so only the flag tells it from a real zero.
  const Case cases[] = {{"42", FALSE, 42, TRUE},   {" -17 ", TRUE, static_cast<UINT>(-17), TRUE},
                        {"-17", FALSE, 0, FALSE},  {"12a", TRUE, 0, FALSE},
                        {"", TRUE, 0, FALSE},      {"4294967295", FALSE, 4294967295u, TRUE},
                        {"4294967296", FALSE, 0, FALSE}, {"2147483648", TRUE, 0, FALSE}};
  for (const Case& c : cases) {
    SetDlgItemText(hDlg, IDC_NAME, c.text);
    // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison.
    BOOL translated = -1;
    EXPECT_EQ(GetDlgItemInt(hDlg, IDC_NAME, &translated, c.isSigned), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  SetDlgItemInt(hDlg, IDC_NAME, static_cast<UINT>(-5), TRUE);
  char text[16];
  // The length counts the two characters and not the terminator.
  EXPECT_EQ(GetDlgItemText(hDlg, IDC_NAME, text, sizeof text), 2u);
  EXPECT_STREQ(text, "-5");
  // No control has this id. The buffer still holds "-5" from the call before, so the check after
  // this one shows that it is emptied.
  EXPECT_EQ(GetDlgItemText(hDlg, 4711, text, sizeof text), 0u);
  EXPECT_STREQ(text, "");
  // Clears every button in the id range and checks the last one named, so the ids from IDC_EAST to
  // IDC_SOUTH must stay consecutive.
  CheckRadioButton(hDlg, IDC_EAST, IDC_SOUTH, IDC_WEST);
  EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_WEST), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_EAST), BST_UNCHECKED);
  CheckDlgButton(hDlg, IDC_EAST, BST_CHECKED);
  EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_EAST, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// --- Damaged templates ---------------------------------------------------------------

std::vector<uint8_t> TemplateBytes(int id) {
  // The resource is copied into a vector, so that the tests can shorten and patch it freely.
  HRSRC res = FindResource(Module(), MAKEINTRESOURCE(id), RT_DIALOG);
  const auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(Module(), res)));
  return {p, p + SizeofResource(Module(), res)};
}

// Returns null when the template is refused. Otherwise the caller owns the window, which no longer
// needs the block once creation has returned.
HWND CreateFromCopy(const std::vector<uint8_t>& bytes) {
  // An empty template is one zero byte.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.empty() ? 1 : bytes.size());
  void* p = GlobalLock(block);
  // The data pointer of an empty vector may be null, which memcpy does not allow even for no
  // bytes.
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  HWND hDlg = CreateDialogIndirectParam(Module(), static_cast<LPCDLGTEMPLATE>(p), nullptr, nullptr, 0);
  GlobalUnlock(block);
  GlobalFree(block);
  return hDlg;
}

TEST_F(Dialogs, EveryCutOfATemplateIsRefused) {
  for (int id : {IDD_NAVIGATION, IDD_QUESTION}) {  // the extended and the standard form
    const std::vector<uint8_t> whole = TemplateBytes(id);
    // The whole template must work first, or the refusals below would say nothing about the cuts.
    HWND full = CreateFromCopy(whole);
    ASSERT_NE(full, nullptr) << id;
    DestroyWindow(full);
    // Starts at one byte; the empty template is a case of the next test.
    for (size_t size = 1; size < whole.size(); ++size)
      EXPECT_EQ(CreateFromCopy({whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size)}), nullptr)
          << id << " cut at " << size;
  }
}

TEST_F(Dialogs, DamagedFieldsAreRefused) {
  const std::vector<uint8_t> whole = TemplateBytes(IDD_QUESTION);
  // Standard form: style, exStyle, count at 8, x, y, cx, cy, then menu, class, caption.
  auto patched = [&](size_t offset, std::vector<uint8_t> with) {
    // Patches a copy, so that each case has just its own damage.
    std::vector<uint8_t> bytes = whole;
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<ptrdiff_t>(offset));
    return bytes;
  };
  std::vector<uint8_t> unterminated = whole;
  // The fixed header takes 4 + 4 + 2 + 4 * 2 = 18 bytes, and the empty menu and class one word
  // each, so the caption starts at 22. Four of its two-byte characters remain, without a
  // terminator.
  unterminated.resize(22 + 2 * 4);  // the caption cut inside
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> bigData = whole;
  // The last item's creation data claims more bytes than there are.
  bigData[bigData.size() - 2] = 0x40;
  // The patched item count is 0x00C8, so 200 controls are promised.
  const std::vector<Case> cases = {
      {"count past the end", patched(8, {0xC8, 0x00})},
      {"caption without terminator", unterminated},
      {"creation data past the end", bigData},
      {"nothing", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CreateFromCopy(c.bytes), nullptr) << c.what;
  // A modal call reports a failed creation as -1, both for a null template and for an id that
  // names no resource.
  EXPECT_EQ(DialogBoxIndirectParam(Module(), nullptr, nullptr, nullptr, 0), -1);
  EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(1999), nullptr, nullptr, 0), -1);
}

}  // namespace

}  // namespace dialog_test
