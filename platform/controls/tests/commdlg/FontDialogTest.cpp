// The font dialog driven headless: the size of a height, a choice written
// back, a template and a hook of another module, and its edge cases.
#include <gtest/gtest.h>
#include <windows.h>

#include "CommonDialogTestSupport.h"
#include "controls/CommonDialogDriver.h"
#include "controls/CommonDialogIds.h"
#include "controls/CommonDialogs.h"
#include "controls/DialogDriver.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace font_dialog_test {

using namespace cdtest;

namespace {

// These numbers must match the dialog template in the test module's resources: the template itself
// and a control that exists in it.
constexpr int kTestFontTemplate = 6000;
constexpr int kOpaqueBox = 1042;

// The CHOOSEFONT points at the LOGFONT of the same object, which is both the starting font and the
// place of the result, so a Record must stay where it was built.
struct Record {
  CHOOSEFONT cf{};
  LOGFONT lf{};
  explicit Record(DWORD flags, LONG height = -16) {
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    cf.lStructSize = sizeof cf;
    cf.lpLogFont = &lf;
    cf.Flags = flags;
  }
};

std::string Text(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::vector<std::string> ComboItems(HWND dialog, int id) {
  std::vector<std::string> items;
  const int count = int(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    // CB_GETLBTEXT takes no buffer size, so the texts of these lists have to fit in 64 bytes with
    // their zero.
    SendDlgItemMessage(dialog, id, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

bool Has(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

TEST(FontDialog, HeightOfMinusSixteenShowsTwelveAndTenPointsGiveMinusThirteen) {
  Record r(CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT);
  std::string size, face;
  // This action leaves the dialog open, so the starting values are read before the queued answer
  // changes the size and closes it.
  tv::QueueDialogAction("Skrift", [&](HWND dialog) {
    size = Text(dialog, cmb3);
    face = Text(dialog, cmb1);
    SavePng(dialog, "font");
  });
  tv::FontAnswer ten;
  ten.points = 10;
  tv::QueueFontAnswer(ten, "Skrift");
  ASSERT_TRUE(ChooseFont(&r.cf));
  EXPECT_EQ(size, "12");
  EXPECT_EQ(face, "Arial");
  // At 96 pixels per inch 10 points are 10 * 96 / 72 = 13.3, rounded to 13; the minus sign marks a
  // character height. The other way, 16 * 72 / 96 gives the 12 shown at the start.
  EXPECT_EQ(r.lf.lfHeight, -13);
  // iPointSize counts tenths of a point.
  EXPECT_EQ(r.cf.iPointSize, 100);
  EXPECT_STREQ(r.lf.lfFaceName, "Arial");
}

TEST(FontDialog, UnchangedSizeKeepsTheCallersHeight) {
  Record r(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, -13);
  r.lf.lfWeight = 600;
  // An empty answer presses OK without a choice, so the weight 600 must come back as it was and
  // not be replaced by that of a listed style.
  tv::QueueFontAnswer({});
  ASSERT_TRUE(ChooseFont(&r.cf));
  EXPECT_EQ(r.lf.lfHeight, -13);
  EXPECT_EQ(r.lf.lfWeight, 600);
}

TEST(FontDialog, ChoiceOfFaceStyleEffectsAndColour) {
  Record r(CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT);
  tv::FontAnswer answer;
  answer.face = "Courier New";
  // One style text carries two properties: the weight becomes FW_BOLD and the italic flag is set,
  // and both appear in nFontType as well.
  answer.style = "Fet kursiv";
  answer.points = 14;
  answer.underline = 1;
  answer.strikeOut = 1;
  answer.colour = RGB(255, 0, 0);
  tv::QueueFontAnswer(answer);
  ASSERT_TRUE(ChooseFont(&r.cf));
  EXPECT_STREQ(r.lf.lfFaceName, "Courier New");
  EXPECT_EQ(r.lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(r.lf.lfItalic);
  EXPECT_TRUE(r.lf.lfUnderline);
  EXPECT_TRUE(r.lf.lfStrikeOut);
  EXPECT_EQ(r.cf.iPointSize, 140);
  EXPECT_EQ(r.cf.rgbColors, RGB(255, 0, 0));
  EXPECT_EQ(r.cf.nFontType & (BOLD_FONTTYPE | ITALIC_FONTTYPE), BOLD_FONTTYPE | ITALIC_FONTTYPE);
}

TEST(FontDialog, ScalableOnlyHidesTheBitmapFaces) {
  struct Case {
    DWORD flags;
    bool bitmapFaces;
  };
  for (const Case c : {Case{CF_SCREENFONTS, true}, Case{CF_SCREENFONTS | CF_SCALABLEONLY, false},
                       Case{CF_SCREENFONTS | CF_TTONLY, false}}) {
    Record r(c.flags);
    std::vector<std::string> faces;
    // Reads the faces and leaves the dialog without an answer. The result of ChooseFont is not
    // looked at, since the list is what the case is about.
    tv::QueueDialogAction([&](HWND dialog) { faces = ComboItems(dialog, cmb1); });
    ChooseFont(&r.cf);
    EXPECT_TRUE(Has(faces, "Arial"));
    // Arial is there in all three cases, which shows that a missing bitmap face was filtered out
    // and that the list was not just empty.
    EXPECT_EQ(Has(faces, "MS Sans Serif"), c.bitmapFaces) << c.flags;
  }
}

namespace {

struct HookSeen {
  std::vector<UINT> messages;
  LPARAM initParam = 0;
  LOGFONT current{};
  bool applied = false;
  size_t backgroundItems = 0;
};
// The hook is a plain function without a context of its own, so its notes are kept in a static
// object. It lives as long as the program and is not cleared between dialogs.
HookSeen& Seen() {
  static HookSeen seen;
  return seen;
}

// As a caller's hook does: the second colour list is filled from the first.
UINT_PTR CALLBACK TestHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  Seen().messages.push_back(msg);
  if (msg == WM_INITDIALOG) {
    Seen().initParam = lParam;
    const int count = int(SendDlgItemMessage(dialog, cmb4, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      SendDlgItemMessage(dialog, cmb4, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
      // The place returned by CB_ADDSTRING is used for the item's data, because a sorted list may
      // put the text somewhere other than at i. The data must follow its text.
      const LRESULT at = SendDlgItemMessage(dialog, cmb5, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      SendDlgItemMessage(dialog, cmb5, CB_SETITEMDATA, WPARAM(at), SendDlgItemMessage(dialog, cmb4, CB_GETITEMDATA, i, 0));
    }
    Seen().backgroundItems = size_t(SendDlgItemMessage(dialog, cmb5, CB_GETCOUNT, 0, 0));
    // TRUE leaves the first focus to the dialog manager.
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == psh3) {
    Seen().applied = true;
    // Asks the open dialog for the font as it stands now, without waiting for OK. TRUE then tells
    // the dialog that the button has been dealt with.
    SendMessage(dialog, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&Seen().current));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

TEST(FontDialog, TemplateAndHookOfAnotherModule) {
  Record r(CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLETEMPLATE | CF_ENABLEHOOK | CF_APPLY |
           CF_SHOWHELP | CF_SCALABLEONLY | CF_TTONLY);
  // The template is looked up in this module, so the instance and the name belong together and
  // both need CF_ENABLETEMPLATE to count.
  r.cf.hInstance = GetModuleHandle(nullptr);
  r.cf.lpTemplateName = MAKEINTRESOURCE(kTestFontTemplate);
  r.cf.lpfnHook = &TestHook;
  bool opaqueBox = false;
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) {
    opaqueBox = GetDlgItem(dialog, kOpaqueBox) != nullptr;
    SavePng(dialog, "font-template");
    // psh3 is pressed before the answer sets 20 points, so the hook sees the starting height -16
    // while the final result is -27.
    tv::ClickControl(dialog, psh3);
  });
  tv::FontAnswer twenty;
  twenty.points = 20;
  tv::QueueFontAnswer(twenty, "Skrifttyper");
  ASSERT_TRUE(ChooseFont(&r.cf));
  ASSERT_FALSE(Seen().messages.empty());
  EXPECT_EQ(Seen().messages.front(), UINT(WM_INITDIALOG));
  // The hook gets the address of the caller's own record with WM_INITDIALOG, not that of a copy.
  EXPECT_EQ(Seen().initParam, reinterpret_cast<LPARAM>(&r.cf));
  EXPECT_TRUE(opaqueBox);
  EXPECT_EQ(Seen().backgroundItems, 16u);  // the caller's list holds only its own items
  EXPECT_TRUE(Seen().applied);
  EXPECT_EQ(Seen().current.lfHeight, -16);
  EXPECT_EQ(r.lf.lfHeight, -27);  // 20 points at 96 pixels per inch
}

TEST(FontDialog, RecordErrors) {
  struct Case {
    DWORD flags;
    int sizeMin, sizeMax;
    bool noFont;
    DWORD error;
  };
  // Each case has one thing wrong: a hook flag without a hook, a smallest size of 20 above a
  // largest of 10, and no LOGFONT at all.
  for (const Case c : {Case{CF_ENABLEHOOK, 0, 0, false, CDERR_NOHOOK},
                       Case{CF_LIMITSIZE, 20, 10, false, CFERR_MAXLESSTHANMIN},
                       Case{0, 0, 0, true, CDERR_INITIALIZATION}}) {
    Record r(CF_SCREENFONTS | c.flags);
    r.cf.nSizeMin = c.sizeMin;
    r.cf.nSizeMax = c.sizeMax;
    if (c.noFont) r.cf.lpLogFont = nullptr;
    EXPECT_FALSE(ChooseFont(&r.cf));
    EXPECT_EQ(CommDlgExtendedError(), c.error);
  }
  Record missing(CF_SCREENFONTS | CF_ENABLETEMPLATE);
  missing.cf.hInstance = GetModuleHandle(nullptr);
  // No template has this number, so the search for the resource fails before a dialog is made.
  missing.cf.lpTemplateName = MAKEINTRESOURCE(6999);
  EXPECT_FALSE(ChooseFont(&missing.cf));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_FINDRESFAILURE));
}

}  // namespace font_dialog_test
