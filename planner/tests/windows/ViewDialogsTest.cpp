// The dialogs of the worksheet view, each from its template and driven as a
// user does: the text dialog with the font dialog, the cabinet-matrix
// choice, the attribute editor and the visible columns.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../PlannerTestSupport.h"
#include "app/TovrenCatalog.h"
#include "controls/CommonDialogDriver.h"
#include "controls/CommonDialogIds.h"
#include "DialogEntries.h"
#include "PlannerApp.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "ostrel/FormatText.h"
#include "view/DlgColonneVisible.h"
#include "view/DlgEditionAttribut.h"
#include "view/TovrenSymbolChoiceDlg.h"
#include "view/TovrenTextDlg.h"
#include "win32/WinMessageBox.h"

namespace viewdialogstest {

using namespace plannertest;

// Builds a dialog on the values it edits, plays scripted steps into its window while the modal
// loop runs, then compares the result code and the values left behind. Most tests go through
// Drive, which takes the steps in order and drains leftover input. The font tests queue their
// actions by caption instead, because the font dialog opens inside the text dialog. A script that
// runs out without closing its dialog is expected to give IDCANCEL, and the cancel tests rely on
// that. Recorded message boxes and queued actions are shared state, so the fixture clears them
// before a test starts.
constexpr int kTextEdit = 1079, kHorizontal = 1081, kVertical = 1082, kFontButton = 3;
constexpr int kMatrixList = 27036;
constexpr int kAttributeEdit = 1140;
constexpr int kEan = 1138, kEan13 = 1139;
// The message box expected when the matrix choice is confirmed with nothing to choose.
constexpr const char* kNoMatrix = "Ingen logo er valgt";

// The dialog's controls in template order, each as "id:text".
std::vector<std::string> Controls(HWND dialog) {
  std::vector<std::string> out;
  // The walk follows the sibling order, which for a dialog is the order its template creates the
  // controls in, so a moved control changes the result as surely as a renamed one.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Texts longer than 255 characters would be cut here. A control without a window text, such as
    // a list box, gives just its id and the colon.
    char text[256] = {};
    GetWindowText(child, text, sizeof text);
    // Labels that share the id -1 are told apart only by their text and their place in the list.
    out.push_back(std::to_string(GetDlgCtrlID(child)) + ":" + text);
  }
  return out;
}

// A box in the indeterminate state counts as not checked.
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

std::string PngPath(const std::string& name) { return tvtest::Folder("png") + "/" + name; }

// Sends the dialog the notification a button would send, without pressing the button itself. That
// is enough for OK, but a radio button or check box would not change its mark, so those go through
// tv::ClickControl.
void Click(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Types two lines into the focused edit, Ctrl+Enter between them.
void TypeTwoLines(const char* first, const char* second) {
  tv::headless::TypeKeys(first);
  // Ctrl has to be down before Return is pressed and stay down until Return is released. A bare
  // Return would end the dialog instead of breaking the line.
  tv::headless::PressKey(VK_CONTROL);
  tv::headless::PressKey(VK_RETURN);
  tv::headless::ReleaseKey(VK_RETURN);
  tv::headless::ReleaseKey(VK_CONTROL);
  tv::headless::TypeKeys(second);
}

// A dialog run through its steps, then the input left for a window that
// is gone (such as the release of the key that ended it) pumped away:
// peeked, it would keep the next modal loop from ever finding its queue
// empty.
INT_PTR Drive(CDialog& dialog, const std::string& caption, std::vector<std::function<void(HWND)>> steps) {
  // The steps run before this call returns, so lambdas may capture the test's locals by reference.
  const INT_PTR result = RunDialog(dialog, caption, std::move(steps));
  Pump();
  return result;
}

// Fixture shared by the dialog tests. The aliases further down give each dialog its own suite name
// without adding any set-up; only the matrix choice derives a class, because it needs a catalogue.
class ViewDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::ResetMessageBoxes();
    tv::ResetDialogDriver();
  }
  void TearDown() override {
    // Messages still waiting are handled while this test is current, so they do not reach the
    // windows of the next one.
    Pump();
    tv::ResetDialogDriver();
  }
};

// --- Text dialog -------------------------------------------------------------

struct TextState {
  // The size is kept in units of 0.4 point, not in whole points: 30 stands for 12 points and 25
  // for 10.
  long style, points;
  std::string face;
  DWORD colour, background;
  long format;
  std::string text;
  int angle;
  // Compares all the members, so a test that expects one change also proves that the others stayed
  // as they were.
  bool operator==(const TextState&) const = default;
};

TextState StateOf(CFormatText& text) {
  // The values are matched to the members by position. Style and points are both long, and the two
  // colours are both DWORD, so swapping such a pair would still compile.
  return {text.GetStyle(),     text.GetPoints(), std::string(text.GetFace()), text.GetTextColor(),
          text.GetBkColor(),   text.GetFormat(), std::string(text.GetText()), text.GetAngle()};
}

// GoogleTest finds this operator through the namespace of TextState and uses it to print both
// sides of a failed comparison. The colours come out as decimal numbers.
std::ostream& operator<<(std::ostream& out, const TextState& s) {
  return out << "style " << s.style << " size " << s.points << " " << s.face << " colour " << s.colour << "/"
             << s.background << " format " << s.format << " \"" << s.text << "\" angle " << s.angle;
}

using TextDialog = ViewDialogs;

TEST_F(TextDialog, OpensWithTheTextAndVerticalForNinetyAndOkTakesHorizontal) {
  CFormatText text(0x04, 30, "Times New Roman", RGB(0, 0, 255), RGB(255, 255, 0), 0x109, "Tavle A1\r\nrad 2", 90,
                   nullptr, nullptr);
  // The dialog works on the caller's object through this pointer, so the text has to outlive it
  // and the outcome is read from the text itself.
  CTovrenTextDlg dialog(&text);
  EXPECT_EQ(Drive(dialog, "Tekst",
                  {[&](HWND hwnd) {
                     EXPECT_EQ(ItemText(hwnd, kTextEdit), "Tavle A1\r\nrad 2");
                     EXPECT_FALSE(IsChecked(hwnd, kHorizontal));
                     EXPECT_TRUE(IsChecked(hwnd, kVertical));
                     EXPECT_EQ(Controls(hwnd),
                               (std::vector<std::string>{"1079:Tavle A1\r\nrad 2",
                                                         "-1:Tast Ctrl+Enter for å fortsette til neste del",
                                                         "-1:Orientering", "1081:Horisontal", "1082:Vertikal",
                                                         "3:Skrift...", "1:OK", "2:Avbryt"}));
                     tv::SaveDialogPng(hwnd, PngPath("text_dialog.png"));
                     tv::ClickControl(hwnd, kHorizontal);
                   },
                   [&](HWND hwnd) { Click(hwnd, IDOK); }}),
            IDOK);
  // Only the angle has changed, from 90 to 0. Style, size, face, colours and format pass through a
  // plain OK untouched.
  EXPECT_EQ(StateOf(text),
            (TextState{0x04, 30, "Times New Roman", RGB(0, 0, 255), RGB(255, 255, 0), 0x109, "Tavle A1\r\nrad 2", 0}));
}

TEST_F(TextDialog, OkTakesTheTypedLinesAndVertical) {
  CFormatText text;
  CTovrenTextDlg dialog(&text);
  EXPECT_EQ(Drive(dialog, "Tekst",
                  {[&](HWND hwnd) {
                     // A default text has angle 0, which shows as horizontal.
                     EXPECT_TRUE(IsChecked(hwnd, kHorizontal));
                     // The click puts the focus in the edit, where the keys of the next step go.
                     tv::ClickControl(hwnd, kTextEdit);
                   },
                   // Ctrl+Enter breaks the line; Enter alone is OK.
                   [&](HWND hwnd) {
                     TypeTwoLines("Hovedtavle", "U1");
                     // Sets the marks without sending a click notification, so the angle has to
                     // come from the state of the buttons when OK is handled.
                     CheckRadioButton(hwnd, kHorizontal, kVertical, kVertical);
                   },
                   [&](HWND) { tv::PressDialogKey(VK_RETURN); }}),
            IDOK);
  // Size 11, Arial, black on white and format 0x109 are what a default-constructed text holds.
  // Only the text and the angle come from the dialog.
  EXPECT_EQ(StateOf(text), (TextState{0, 11, "Arial", 0, 0xFFFFFF, 0x109, "Hovedtavle\r\nU1", 90}));
}

TEST_F(TextDialog, CancelLeavesTheTextAsItWas) {
  CFormatText text(0, 20, "Arial", 0, 0xFFFFFF, 73, "Uendret", 0, nullptr, nullptr);
  CTovrenTextDlg dialog(&text);
  EXPECT_EQ(Drive(dialog, "Tekst",
                  {[&](HWND hwnd) {
                    // Both the text and the orientation are altered, so that cancelling has
                    // something to discard in either. No step closes the dialog.
                    tv::SetControlText(hwnd, kTextEdit, "Ny");
                    CheckRadioButton(hwnd, kHorizontal, kVertical, kVertical);
                  }}),
            IDCANCEL);
  EXPECT_EQ(StateOf(text), (TextState{0, 20, "Arial", 0, 0xFFFFFF, 73, "Uendret", 0}));
}

// A text turned upside down is neither horizontal nor vertical: OK without
// a choice keeps its angle, a choice sets it.
TEST_F(TextDialog, AnUpsideDownTextKeepsItsAngleUnlessOneIsChosen) {
  struct Case {
    int angle;
    int choose;  // 0 none, else the button
    int expected;
  };
  // The first two rows leave both buttons clear and expect the old angle back. The last two choose
  // the button that gives 90 or 0.
  const Case cases[] = {{180, 0, 180}, {270, 0, 270}, {180, kVertical, 90}, {270, kHorizontal, 0}};
  for (const Case& c : cases) {
    CFormatText text(0, 11, "Arial", 0, 0xFFFFFF, 73, "Snudd", c.angle, nullptr, nullptr);
    CTovrenTextDlg dialog(&text);
    EXPECT_EQ(Drive(dialog, "Tekst",
                    {[&](HWND hwnd) {
                      EXPECT_FALSE(IsChecked(hwnd, kHorizontal));
                      EXPECT_FALSE(IsChecked(hwnd, kVertical));
                      if (c.choose) CheckRadioButton(hwnd, kHorizontal, kVertical, c.choose);
                      Click(hwnd, IDOK);
                    }}),
              IDOK);
    EXPECT_EQ(text.GetAngle(), c.expected) << c.angle << " " << c.choose;
  }
}

// The font dialog shows the size as tenths of a point over four; what it
// gives is stored at once, with the text and orientation of the controls,
// and stays after the text dialog is cancelled.
TEST_F(TextDialog, FontDialogShowsSizeThirtyAsTwelvePointsAndTenPointsGiveTwentyFive) {
  CFormatText text(0, 30, "Arial", RGB(255, 0, 0), RGB(0, 255, 0), 0x109, "Skinne", 0, nullptr, nullptr);
  CTovrenTextDlg dialog(&text);
  std::string shownSize, shownFace;
  LRESULT shownColour = -1;
  bool effectsShown = false;
  tv::ResetDialogDriver();
  // The order of the queue is the order of play: this action opens the font dialog, the "Skrift"
  // action looks at it, the font answer fills it in and closes it, and the second "Tekst" action
  // cancels the text dialog.
  tv::QueueDialogAction("Tekst", [](HWND hwnd) {
    tv::SetControlText(hwnd, kTextEdit, "Skinne L1");
    CheckRadioButton(hwnd, kHorizontal, kVertical, kVertical);
    tv::ClickControl(hwnd, kFontButton);
  });
  tv::QueueDialogAction("Skrift", [&](HWND hwnd) {
    shownSize = ItemText(hwnd, cmb3);
    shownFace = ItemText(hwnd, cmb1);
    // The colour is read from the data of the selected entry, because the entry's text is only a
    // colour name.
    const auto at = SendDlgItemMessage(hwnd, cmb4, CB_GETCURSEL, 0, 0);
    shownColour = SendDlgItemMessage(hwnd, cmb4, CB_GETITEMDATA, at, 0);
    // Screen fonts with the effects (strike-out, underline, colour), no
    // apply or help button.
    effectsShown = IsWindowVisible(GetDlgItem(hwnd, chx1)) && IsWindowVisible(GetDlgItem(hwnd, chx2)) &&
                   IsWindowVisible(GetDlgItem(hwnd, cmb4)) && !IsWindowVisible(GetDlgItem(hwnd, psh3)) &&
                   !IsWindowVisible(GetDlgItem(hwnd, pshHelp));
    tv::SaveDialogPng(hwnd, PngPath("text_font_dialog.png"));
  });
  // Face and colour are left out of the answer, so the result keeps the Arial and the red that the
  // dialog opened with.
  tv::FontAnswer answer;
  answer.points = 10;
  answer.style = "Fet kursiv";
  answer.underline = 1;
  tv::QueueFontAnswer(answer, "Skrift");
  tv::QueueDialogAction("Tekst", [](HWND hwnd) { tv::EndDialogWith(hwnd, IDCANCEL); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The stored 30 times four is 120 tenths of a point, shown as 12.
  EXPECT_EQ(shownSize, "12");
  EXPECT_EQ(shownFace, "Arial");
  EXPECT_EQ(shownColour, LRESULT(RGB(255, 0, 0)));
  EXPECT_TRUE(effectsShown);
  // Style 26 is bold 16 plus italic 8 plus underline 2, and 10 points are 100 tenths, over four
  // 25. Taking a font also turns the background from green to white and the format from 0x109 to
  // 73. The new text and the angle 90 were stored along with the font, which is why the cancel
  // does not undo them.
  EXPECT_EQ(StateOf(text), (TextState{26, 25, "Arial", RGB(255, 0, 0), 0xFFFFFF, 73, "Skinne L1", 90}));
}

TEST_F(TextDialog, FontStyleBitsFromTheChosenFont) {
  struct Case {
    const char* style;
    int underline, strikeOut;
    long expected;
  };
  // The bits add up: bold 16, italic 8, underline 2, strike-out 1. Italic with strike-out is
  // therefore 9, and underline with strike-out 3. The 0x04 that the text starts with is in none of
  // the results, since the style is replaced and not merged.
  const Case cases[] = {{"Normal", 0, 0, 0}, {"Fet", 0, 0, 16}, {"Kursiv", 0, 1, 9}, {"Normal", 1, 1, 3},
                        {"Fet kursiv", 1, 0, 26}};
  for (const Case& c : cases) {
    CFormatText text(0x04, 30, "Arial", 0, 0xFFFFFF, 0x109, "T", 0, nullptr, nullptr);
    CTovrenTextDlg dialog(&text);
    // Empties the queue in each round, so an action left over from one case cannot answer the
    // dialogs of the next.
    tv::ResetDialogDriver();
    tv::QueueDialogAction("Tekst", [](HWND hwnd) { tv::ClickControl(hwnd, kFontButton); });
    tv::FontAnswer answer;
    answer.style = c.style;
    answer.underline = c.underline;
    answer.strikeOut = c.strikeOut;
    tv::QueueFontAnswer(answer, "Skrift");
    tv::QueueDialogAction("Tekst", [](HWND hwnd) { Click(hwnd, IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(text.GetStyle(), c.expected) << c.style << " " << c.underline << " " << c.strikeOut;
    // The size must survive the round trip without drifting: 30 becomes 120 tenths, and 120 over
    // four is 30 again.
    EXPECT_EQ(text.GetPoints(), 30) << c.style;  // 12 points shown, 12 taken
  }
}

TEST_F(TextDialog, FontDialogCancelChangesNothing) {
  CFormatText text(0x04, 30, "Arial", RGB(0, 0, 255), RGB(0, 255, 0), 0x109, "Skinne", 90, nullptr, nullptr);
  CTovrenTextDlg dialog(&text);
  tv::ResetDialogDriver();
  tv::QueueDialogAction("Tekst", [](HWND hwnd) {
    // This edit is lost, unlike in the test where a font is accepted: the controls are stored
    // together with a chosen font, and here none is chosen.
    tv::SetControlText(hwnd, kTextEdit, "Annen");
    tv::ClickControl(hwnd, kFontButton);
  });
  tv::QueueDialogAction("Skrift", [](HWND hwnd) { tv::EndDialogWith(hwnd, IDCANCEL); });
  tv::QueueDialogAction("Tekst", [](HWND hwnd) { tv::EndDialogWith(hwnd, IDCANCEL); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(StateOf(text), (TextState{0x04, 30, "Arial", RGB(0, 0, 255), RGB(0, 255, 0), 0x109, "Skinne", 90}));
}

// The user's text defaults: what a new text starts from, given back after OK.
constexpr const char* kTextKey = "Software\\Quenor\\TovrenPlan\\Tovren\\Texte\\";

TEST_F(TextDialog, DefaultsWithoutStoredValuesAreThirtyPointsArialFormat73) {
  // The style, size, face, colours, format and angle all start away from their defaults, so one
  // that was not reset would show in the comparison.
  CFormatText text(0x10, 11, "Courier New", 5, 6, 0x109, "Behold", 90, nullptr, nullptr);
  CTovrenTextDlg::ReadDefaults(&text);
  // The text itself is no default and stays. The other values hold only while nothing is stored
  // under kTextKey.
  EXPECT_EQ(StateOf(text), (TextState{0, 30, "Arial", 0, 0xFFFFFF, 73, "Behold", 0}));
}

TEST_F(TextDialog, DefaultsAreReadAndAValueThatCannotBeReadKeepsItsDefault) {
  SetDWord(HKEY_CURRENT_USER, kTextKey, "Style", 0x12);
  // Seven letters and the terminator take eight bytes, which do not fit the four of a DWORD.
  SetString(HKEY_CURRENT_USER, kTextKey, "HauteurTexte", "fjorten");  // too long for a number
  SetString(HKEY_CURRENT_USER, kTextKey, "Police", "Times New Roman");
  SetDWord(HKEY_CURRENT_USER, kTextKey, "CouleurPolice", RGB(0, 0, 255));
  SetDWord(HKEY_CURRENT_USER, kTextKey, "Angle", 90);
  CFormatText text;
  CTovrenTextDlg::ReadDefaults(&text);
  // The unreadable size falls back to 30. The background and format, never stored here, fall back
  // to white and 73, while the remaining values come from the registry.
  EXPECT_EQ(StateOf(text), (TextState{0x12, 30, "Times New Roman", RGB(0, 0, 255), 0xFFFFFF, 73, "", 90}));
}

TEST_F(TextDialog, DefaultsWrittenFromATextAreReadBack) {
  CFormatText text(26, 25, "Courier New", RGB(255, 0, 0), RGB(0, 255, 0), 0x109, "Skinne", 90, nullptr, nullptr);
  CTovrenTextDlg::WriteDefaults(&text);
  // The size is written in the stored unit, so 10 points appear as 25.
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kTextKey, "HauteurTexte"), 25u);
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kTextKey, "Alignement"), 0x109u);
  CFormatText fresh;
  CTovrenTextDlg::ReadDefaults(&fresh);
  // None of the styling values written equals its default, so finding them here shows that they
  // were read. The text is not among what is stored, and the fresh one stays empty.
  EXPECT_EQ(StateOf(fresh), (TextState{26, 25, "Courier New", RGB(255, 0, 0), RGB(0, 255, 0), 0x109, "", 90}));
}

// --- Cabinet-matrix choice -------------------------------------------------------

// Family 1 has one matrix, family 2 three (two of them named alike),
// family 7 none.
constexpr const char* kVignetteTables =
    "[FAMILY]\nF1=1;Zelvor N;1\nF2=2;Tessik IP4;0\nF3=7;Tom familie;0\n"
    "[VIGNETTE CONFIGURATEUR]\nV1=2;TESSIK-A;Tessik IP4 enkel;1\nV2=1;ZELVOR-1;Zelvor N 1 rad;2\n"
    "V3=2;TESSIK-B;Tessik IP4 dobbel;3\nV4=2;TESSIK-C;Tessik IP4 enkel;4\n"
    "[TABLETTE]\nT1=1;Vern\n";

// Loads a small catalogue from a file that is written anew for each test. In a vignette row the
// first field is the family, the second the symbol name the dialog returns and the third the text
// it lists: V2 belongs to family 1, returns ZELVOR-1 and is listed as "Zelvor N 1 rad".
class MatrixChoice : public ViewDialogs {
 protected:
  void SetUp() override {
    // GoogleTest calls only the most derived SetUp, so the base one has to be called here for the
    // driver and the message boxes to be cleared.
    ViewDialogs::SetUp();
    const std::string tables = tvtest::Folder("tables") + "/TovrenCatalog.ini";
    WriteFile(tables, kVignetteTables);
    catalog_.Load(tables.c_str());
  }
  static std::vector<std::string> Entries(HWND hwnd) { return ListEntries(hwnd, kMatrixList); }
  // Gives LB_ERR, which is -1, when no entry is selected.
  static int Selection(HWND hwnd) { return int(SendDlgItemMessage(hwnd, kMatrixList, LB_GETCURSEL, 0, 0)); }
  static void SelectIndex(HWND hwnd, int index) {
    // Setting the selection by message makes a list box send no notification, so the change is
    // announced to the dialog by hand below.
    SendDlgItemMessage(hwnd, kMatrixList, LB_SETCURSEL, index, 0);
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(kMatrixList, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(hwnd, kMatrixList)));
  }
  static void DoubleClick(HWND hwnd) {
    // Only the notification is sent, with no mouse position, so it applies to whatever entry is
    // selected at the time.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(kMatrixList, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(GetDlgItem(hwnd, kMatrixList)));
  }

  // Lent to the dialogs by address, so it has to stay loaded for as long as one of them is in use.
  CTovrenCatalog catalog_;
};

TEST_F(MatrixChoice, OneMatrixClosesTheChoiceAtOnce) {
  CTovrenSymbolChoiceDlg dialog(nullptr, &catalog_);
  dialog.SetFamily(1);
  tv::ResetDialogDriver();
  // No action is queued: the dialog has to end by itself with its only matrix taken. Had it waited
  // for a user, the loop below would find it marked unattended.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_strSelection, "Zelvor N 1 rad");
  EXPECT_EQ(dialog.GetSymbolName(), "ZELVOR-1");
  for (const auto& shown : tv::ShownDialogs()) EXPECT_FALSE(shown.unattended) << shown.caption;
}

TEST_F(MatrixChoice, FamilyMinusOneListsEveryMatrixInTableOrder) {
  for (int family : {-1, 0}) {
    CTovrenSymbolChoiceDlg dialog(nullptr, &catalog_);
    // The round for -1 leaves the family unset and so tests the value a new dialog starts with.
    // Zero is set explicitly and must list the same entries.
    if (family == 0) dialog.SetFamily(0);
    EXPECT_EQ(Drive(dialog, "Skapkonfigurasjon",
                    {[&](HWND hwnd) {
                      EXPECT_EQ(Entries(hwnd), (std::vector<std::string>{"Tessik IP4 enkel", "Zelvor N 1 rad",
                                                                         "Tessik IP4 dobbel", "Tessik IP4 enkel"}));
                      // The first entry is selected on opening, so OK would have a choice without
                      // any click.
                      EXPECT_EQ(Selection(hwnd), 0);
                      EXPECT_EQ(Controls(hwnd), (std::vector<std::string>{"27037:Liste over skaptyper", "27036:",
                                                                          "1:OK", "2:Avbryt"}));
                      if (family < 0) tv::SaveDialogPng(hwnd, PngPath("matrix_choice_all.png"));
                      SelectIndex(hwnd, 2);
                      Click(hwnd, IDOK);
                    }}),
              IDOK)
        << family;
    // Index 2 of the full list is the third table row, V3, whose symbol name is TESSIK-B.
    EXPECT_EQ(dialog.GetSymbolName(), "TESSIK-B") << family;
  }
}

TEST_F(MatrixChoice, AMatrixNamedTwiceGivesTheFirstVignette) {
  CTovrenSymbolChoiceDlg dialog(nullptr, &catalog_);
  dialog.SetFamily(2);
  EXPECT_EQ(Drive(dialog, "Skapkonfigurasjon",
                  {[&](HWND hwnd) {
                    EXPECT_EQ(Entries(hwnd),
                              (std::vector<std::string>{"Tessik IP4 enkel", "Tessik IP4 dobbel", "Tessik IP4 enkel"}));
                    // In the list of family 2 this is row V4, TESSIK-C, whose text is the same as
                    // that of V1.
                    SelectIndex(hwnd, 2);
                    DoubleClick(hwnd);
                  }}),
            IDOK);
  EXPECT_EQ(dialog.m_strSelection, "Tessik IP4 enkel");
  // The position in the list is not kept. The symbol name follows from the selected text, and the
  // first row of that text is V1.
  EXPECT_EQ(dialog.GetSymbolName(), "TESSIK-A");
}

TEST_F(MatrixChoice, NoEntryShowsTheMessageAndOnlyCancelEnds) {
  CTovrenSymbolChoiceDlg dialog(nullptr, &catalog_);
  dialog.SetFamily(7);
  EXPECT_EQ(Drive(dialog, "Skapkonfigurasjon",
                  {[&](HWND hwnd) {
                     EXPECT_TRUE(Entries(hwnd).empty());
                     tv::SaveDialogPng(hwnd, PngPath("matrix_choice_empty.png"));
                     Click(hwnd, IDOK);
                   },
                   [&](HWND hwnd) {
                     // OK without a selection must not have closed the dialog. The double click
                     // then tries the other way of confirming.
                     EXPECT_TRUE(IsWindow(hwnd));
                     DoubleClick(hwnd);
                   }}),
            IDCANCEL);
  // One message for OK and one for the double click. The dialog ends only when the steps have run
  // out.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kNoMatrix, kNoMatrix}));
  EXPECT_EQ(dialog.GetSymbolName(), "");
}

// --- Attribute editor ------------------------------------------------------------

using AttributeEditor = ViewDialogs;

TEST_F(AttributeEditor, OpensWithTheTextFocusedAndEnterEndsWithTheTypedLines) {
  CDlgEditionAttribut dialog;
  // The member carries the text both ways: set before the dialog opens, and replaced only when it
  // ends with OK.
  dialog.m_strText = "Kunde";
  EXPECT_EQ(Drive(dialog, "Endre atributt",
                  {[&](HWND hwnd) {
                     EXPECT_EQ(ItemText(hwnd, kAttributeEdit), "Kunde");
                     EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, kAttributeEdit));
                     EXPECT_EQ(Controls(hwnd),
                               (std::vector<std::string>{"1140:Kunde", "1141:Ctrl+Enter for å fortsette til neste del.",
                                                         "1:OK", "2:Avbryt"}));
                     tv::SaveDialogPng(hwnd, PngPath("attribute_editor.png"));
                     // The whole text is selected on focus: typing replaces it.
                     TypeTwoLines("Quenor AS", "Oslo");
                   },
                   [&](HWND hwnd) {
                     // Nothing of "Kunde" is left, and Ctrl+Enter has come out as a carriage
                     // return and line feed.
                     EXPECT_EQ(ItemText(hwnd, kAttributeEdit), "Quenor AS\r\nOslo");
                     tv::PressDialogKey(VK_RETURN);
                   }}),
            IDOK);
  EXPECT_EQ(dialog.m_strText, "Quenor AS\r\nOslo");
}

TEST_F(AttributeEditor, CancelKeepsTheTextGiven) {
  CDlgEditionAttribut dialog;
  dialog.m_strText = "Prosjekt 7";
  // The edit is changed but no step confirms it, so the dialog ends as cancelled with the new text
  // still in the control.
  EXPECT_EQ(Drive(dialog, "Endre atributt", {[&](HWND hwnd) { tv::SetControlText(hwnd, kAttributeEdit, "x"); }}),
            IDCANCEL);
  EXPECT_EQ(dialog.m_strText, "Prosjekt 7");
}

// --- Visible columns -------------------------------------------------------------

using VisibleColumns = ViewDialogs;

TEST_F(VisibleColumns, BoxesShowTheFlagsAndOkGivesWhatTheUserTicked) {
  struct Case {
    BOOL ean, ean13;
    int click;  // 0 none, else the box clicked
    BOOL eanAfter, ean13After;
  };
  // A click flips only its own box: the second row starts with EAN clear and EAN13 ticked, and
  // ends with both ticked. The first row clicks nothing and must give its flags back unchanged.
  const Case cases[] = {{TRUE, FALSE, 0, TRUE, FALSE},
                        {FALSE, TRUE, kEan, TRUE, TRUE},
                        {TRUE, TRUE, kEan13, TRUE, FALSE},
                        {FALSE, FALSE, kEan13, FALSE, TRUE}};
  for (const Case& c : cases) {
    CDlgColonneVisible dialog(c.ean, c.ean13, nullptr);
    EXPECT_EQ(Drive(dialog, "Synlige kolonner",
                    {[&](HWND hwnd) {
                       // The comparison with FALSE turns the BOOL into a bool, the type that
                       // IsChecked returns.
                       EXPECT_EQ(IsChecked(hwnd, kEan), c.ean != FALSE);
                       EXPECT_EQ(IsChecked(hwnd, kEan13), c.ean13 != FALSE);
                       EXPECT_EQ(Controls(hwnd),
                                 (std::vector<std::string>{"1138:EAN", "1139:EAN13", "1:OK", "2:Avbryt"}));
                       if (c.click) tv::ClickControl(hwnd, c.click);
                     },
                     [&](HWND hwnd) {
                       // True for the third row only, so one picture is saved. It is taken after
                       // the click and shows EAN ticked and EAN13 clear.
                       if (c.click == kEan13 && c.ean13) tv::SaveDialogPng(hwnd, PngPath("visible_columns.png"));
                       Click(hwnd, IDOK);
                     }}),
              IDOK);
    EXPECT_EQ(dialog.m_bEanVisible, c.eanAfter) << c.ean << c.ean13 << c.click;
    EXPECT_EQ(dialog.m_bEan13Visible, c.ean13After) << c.ean << c.ean13 << c.click;
  }
}

TEST_F(VisibleColumns, CancelLeavesBothFlags) {
  CDlgColonneVisible dialog(TRUE, FALSE, nullptr);
  EXPECT_EQ(Drive(dialog, "Synlige kolonner",
                  {[&](HWND hwnd) {
                    // Both boxes are turned the opposite way, so a flag that was copied back on
                    // cancel would show in either of the checks below.
                    CheckDlgButton(hwnd, kEan, BST_UNCHECKED);
                    CheckDlgButton(hwnd, kEan13, BST_CHECKED);
                  }}),
            IDCANCEL);
  EXPECT_EQ(dialog.m_bEanVisible, TRUE);
  EXPECT_EQ(dialog.m_bEan13Visible, FALSE);
}

}  // namespace viewdialogstest
