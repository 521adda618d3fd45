// The font dialogs on a formatted text, driven headless: what the dialog
// shows of the text, what each choice does to it, the view-only form, and
// the text entry of the text tool.
#include <afxdlgs.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/CommonDialogDriver.h"
#include "controls/CommonDialogIds.h"
#include "controls/DialogDriver.h"
#include "htmlhelp.h"
#include "ostrel/DlgFont.h"
#include "ostrel/InputText.h"
#include "testsupport/MemoryCanvas.h"

#include "OstrelTestWindows.h"

#include <vector>

using ostreltest::TextProbe;

namespace {

// Control ids in the dialog. The state of kOpaque decides whether the kBackground list is enabled,
// and both colour lists keep each entry's colour as its item data.
constexpr int kOpaque = 1042, kBackground = 1140, kColors = 1139;

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// Sends the notification straight to the dialog, so its handler has run by the time this returns.
// The button itself receives no message, so this call does not press it or move the focus.
void Click(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

// The format word of the dialog's copy of the text while it is open.
long CurrentFormat(CDlgFont& dialog) {
  // Works while the modal loop is still running, because it is called from inside a queued action:
  // GetDataText fills the empty probe from the dialog's current state.
  TextProbe text;
  dialog.GetDataText(&text);
  return text.Format();
}

}  // namespace

TEST(DlgFont, ModifyTakesFaceBoldOpaqueCentredLinesAndTheRightTopPlace) {
  CPoint anchor(100, 200);
  // The format word is one bit from each of three groups: 0x01, 0x02, 0x04 for left, centred and
  // right lines, 0x08, 0x10, 0x20 for the horizontal place, 0x40, 0x80, 0x100 for the vertical. So
  // 0x109 is left lines, left, bottom.
  TextProbe text(0, 11, "Arial", RGB(0, 0, 0), RGB(255, 255, 255), 0x109, "Tavle\r\nA1", 0, nullptr, &anchor);
  bool backgroundEnabledBefore = true;
  // Queued actions run in order, one at a time, once the dialog is open. They capture locals by
  // reference, so those must live until the modal call returns. The enabled state is read before
  // the click that changes it.
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) {
    backgroundEnabledBefore = Enabled(dialog, kBackground);
    tv::ClickControl(dialog, kOpaque);
  });
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) { tv::ClickControl(dialog, 2236); });
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) { tv::ClickControl(dialog, 164); });
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) { tv::ClickControl(dialog, 159); });
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) { ostreltest::SaveWindow(dialog, "fontdialog-modify"); });
  tv::FontAnswer answer;
  // The answer is queued after the clicks, so it applies to a dialog that already has them, and it
  // ends the dialog with IDOK. "Fet" is the Norwegian style name for bold.
  answer.face = "Courier New";
  answer.style = "Fet";
  tv::QueueFontAnswer(answer, "Skrifttyper");
  ASSERT_EQ(text.Modify(1), IDOK);
  EXPECT_FALSE(backgroundEnabledBefore);
  EXPECT_EQ(text.Style(), 0x04 | 0x10);
  // Each click replaced the bit of its own group: 2236 turned 0x01 into 0x02, 164 turned 0x08 into
  // 0x20, and 159 turned 0x100 into 0x40, which together give 0x62.
  EXPECT_EQ(text.Format(), 0x02 | 0x20 | 0x40);
  EXPECT_EQ(text.Points(), 11);
  EXPECT_STREQ(text.Face(), "Courier New");
  EXPECT_EQ(text.TextColor(), RGB(0, 0, 0));
  // The rectangle is that of a text made with these choices at the anchor.
  TextProbe expected(0x14, 11, "Courier New", RGB(0, 0, 0), RGB(255, 255, 255), 0x62, "Tavle\r\nA1", 0, nullptr,
                     &anchor);
  EXPECT_EQ(text.Rect(), expected.Rect());
  // Without this, two empty rectangles would also pass the comparison above.
  EXPECT_GT(text.Rect().Width(), 0);
}

TEST(DlgFont, ATextOfFormat109TicksLeftBottomAndLeftLines) {
  TextProbe text(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "Tavle", 0, nullptr, nullptr);
  std::vector<int> ticked;
  // The start values differ, so the later comparison of the two counts fails if the action never
  // runs.
  int colors = -1, backgrounds = -2;
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) {
    for (int id : {159, 160, 161, 162, 163, 164, 2235, 2236, 2237})
      if (Checked(dialog, id)) ticked.push_back(id);
    colors = int(SendDlgItemMessage(dialog, kColors, CB_GETCOUNT, 0, 0));
    backgrounds = int(SendDlgItemMessage(dialog, kBackground, CB_GETCOUNT, 0, 0));
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  CDlgFontEx dialog(2, &text);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The ids come in the order of the loop: 161 for bit 0x100, 162 for 0x08 and 2235 for 0x01.
  EXPECT_EQ(ticked, (std::vector<int>{161, 162, 2235}));
  EXPECT_GT(colors, 0);
  EXPECT_EQ(backgrounds, colors);
}

TEST(DlgFont, HiddenPositionsHideTheThreeRadioGroups) {
  TextProbe text(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "Tavle", 0, nullptr, nullptr);
  std::vector<int> shown;
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) {
    // One radio stands for each of the three groups. The tick box and the face list are there to
    // show that the rest of the dialog stays visible.
    for (int id : {159, 162, 2235, kOpaque, cmb1})
      if (IsWindowVisible(GetDlgItem(dialog, id))) shown.push_back(id);
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  // The last argument, 0, is what hides the position groups; the test above leaves it out and
  // finds the radios ticked.
  CDlgFontEx dialog(2, &text, nullptr, 0);
  dialog.DoModal();
  EXPECT_EQ(shown, (std::vector<int>{kOpaque, cmb1}));
}

TEST(DlgFont, OnlyWeight700IsBold) {
  struct Case {
    LONG weight;
    long bold;
  };
  // The text starts with the bold bit 0x10 set, so for 600 and 800 the dialog has to clear it, not
  // merely leave it unset.
  for (const Case c : {Case{600, 0}, Case{700, 0x10}, Case{800, 0}}) {
    TextProbe text(0x10, 11, "Arial", 0, 0xFFFFFF, 0x109, "Tavle", 0, nullptr, nullptr);
    LOGFONTA lf{};
    // Fills the description from the text first, so that the weight is the one value that differs
    // between the cases.
    text.SetStructFont(&lf);
    lf.lfWeight = c.weight;
    // An empty answer names no face or style, so the dialog is accepted with the weight it was
    // opened with.
    tv::QueueFontAnswer({}, "Skrifttyper");
    CDlgFontEx dialog(2, &text, &lf);
    ASSERT_EQ(dialog.DoModal(), IDOK) << c.weight;
    TextProbe result;
    dialog.GetDataText(&result);
    EXPECT_EQ(result.Style() & 0x10, c.bold) << c.weight;
  }
}

TEST(DlgFont, ViewDisablesEverythingEndsWithCancelAndKeepsTheText) {
  CPoint anchor(10, 10);
  TextProbe text(0x04, 14, "Arial", RGB(255, 0, 0), RGB(0, 0, 255), 0x49, "Vis", 0, nullptr, &anchor);
  const CRect before = text.Rect();
  std::vector<int> enabled;
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) {
    ostreltest::SaveWindow(dialog, "fontdialog-view");
    // Every control that could change or accept the text is listed, IDOK included. Cancel is left
    // out, since it is the way to leave the dialog.
    for (int id : {cmb1, cmb2, cmb3, cmb4, kBackground, chx1, chx2, kOpaque, 2235, 2236, 2237, 159, 160, 161, 162,
                   163, 164, IDOK, psh3})
      if (Enabled(dialog, id)) enabled.push_back(id);
  });  // nobody answers afterwards: the dialog ends as by Esc
  EXPECT_EQ(text.View(1), IDCANCEL);
  // The streamed front() is evaluated only when the check fails, and then the vector has at least
  // one element.
  EXPECT_TRUE(enabled.empty()) << enabled.front();
  EXPECT_EQ(text.Style(), 0x04);
  EXPECT_EQ(text.Format(), 0x49);
  EXPECT_EQ(text.Points(), 14);
  EXPECT_EQ(text.BkColor(), RGB(0, 0, 255));
  EXPECT_EQ(text.Rect(), before);
}

TEST(DlgFont, UntickingOpaqueDisablesTheBackgroundListAndClearsTheBit) {
  TextProbe text(0x04, 11, "Arial", 0, RGB(255, 255, 0), 0x109, "Tavle", 0, nullptr, nullptr);
  // Both flags start at the opposite of what is expected, so an action that never runs makes the
  // test fail.
  bool enabledBefore = false, enabledAfter = true;
  LRESULT selected = CB_ERR;
  CDlgFontEx dialog(2, &text);
  tv::QueueDialogAction("Skrifttyper", [&](HWND window) {
    enabledBefore = Enabled(window, kBackground);
    // The selection is an index into the list; the colour has to be fetched from that entry's item
    // data.
    const LRESULT index = SendDlgItemMessage(window, kBackground, CB_GETCURSEL, 0, 0);
    selected = SendDlgItemMessage(window, kBackground, CB_GETITEMDATA, WPARAM(index), 0);
    tv::ClickControl(window, kOpaque);
  });
  // A second action, so the list's state is read after the dialog has dealt with the click.
  tv::QueueDialogAction("Skrifttyper", [&](HWND window) {
    enabledAfter = Enabled(window, kBackground);
    tv::EndDialogWith(window, IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(enabledBefore);
  EXPECT_EQ(selected, LRESULT(RGB(255, 255, 0)));
  EXPECT_FALSE(enabledAfter);
  TextProbe result;
  dialog.GetDataText(&result);
  EXPECT_EQ(result.Style() & 0x04, 0);
}

TEST(DlgFont, EachAlignmentAndPositionRadioSetsItsBits) {
  struct Case {
    int id;
    long format;  // from 0x109
  };
  // A radio changes the bit of its own group and keeps the other two. For 164, 0x109 loses 0x08
  // and gains 0x20, giving 0x121; for 160 it loses 0x100 and gains 0x80, giving 0x089.
  const Case cases[] = {{2235, 0x109}, {2236, 0x10A}, {2237, 0x10C}, {162, 0x109}, {163, 0x111},
                        {164, 0x121},  {159, 0x049}, {160, 0x089}, {161, 0x109}};
  TextProbe text(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "Tavle", 0, nullptr, nullptr);
  CDlgFontEx dialog(2, &text);
  std::vector<long> formats;
  tv::QueueDialogAction("Skrifttyper", [&](HWND window) {
    for (const Case& c : cases) {
      // Each case starts from 0x109: click the radios that give it back.
      for (int id : {2235, 162, 161}) Click(window, id);
      Click(window, c.id);
      formats.push_back(CurrentFormat(dialog));
    }
    tv::EndDialogWith(window, IDCANCEL);
  });
  dialog.DoModal();
  // Must stop the test on a mismatch, because the loop below indexes both lists by the same
  // position.
  ASSERT_EQ(formats.size(), std::size(cases));
  for (size_t i = 0; i < formats.size(); ++i) EXPECT_EQ(formats[i], cases[i].format) << cases[i].id;
}

TEST(DlgFont, TheBackgroundListDrawsTheSameSwatchesAsTheColourList) {
  TextProbe text(0x04, 11, "Arial", 0, 0xFFFFFF, 0x109, "Tavle", 0, nullptr, nullptr);
  int differing = -1, items = 0;
  tv::QueueDialogAction("Skrifttyper", [&](HWND window) {
    items = int(SendDlgItemMessage(window, kColors, CB_GETCOUNT, 0, 0));
    differing = 0;
    for (int item = 0; item < items; ++item) {
      // New canvases for each item, so nothing drawn for the previous one can hide a difference.
      tvtest::MemoryCanvas canvases[2] = {tvtest::MemoryCanvas(120, 16), tvtest::MemoryCanvas(120, 16)};
      const int ids[2] = {kColors, kBackground};
      for (int i = 0; i < 2; ++i) {
        // Builds by hand the request that Windows sends to the owner of an owner-drawn combo box.
        // Each list supplies its own item data, so differing colours show up as differing pixels.
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = UINT(ids[i]);
        draw.itemID = UINT(item);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hwndItem = GetDlgItem(window, ids[i]);
        draw.hDC = canvases[i].dc();
        draw.rcItem = RECT{0, 0, 120, 16};
        draw.itemData = ULONG_PTR(SendDlgItemMessage(window, ids[i], CB_GETITEMDATA, WPARAM(item), 0));
        SendMessage(window, WM_DRAWITEM, WPARAM(ids[i]), LPARAM(&draw));
      }
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 120; ++x)
          differing += GetPixel(canvases[0].dc(), x, y) != GetPixel(canvases[1].dc(), x, y);
      // A swatch is drawn: the item's colour is in the picture.
      const COLORREF colour = COLORREF(SendDlgItemMessage(window, kColors, CB_GETITEMDATA, WPARAM(item), 0));
      EXPECT_EQ(GetPixel(canvases[1].dc(), 8, 8), colour) << item;
    }
    tv::EndDialogWith(window, IDCANCEL);
  });
  CDlgFontEx dialog(2, &text);
  dialog.DoModal();
  // Guards against an empty list, for which the loop would compare nothing and leave the
  // difference at 0.
  EXPECT_GT(items, 10);
  EXPECT_EQ(differing, 0);
}

// ---------------------------------------------------------------- text entry

namespace {

void Key(UINT vk) {
  tv::headless::PressKey(vk);
  tv::headless::ReleaseKey(vk);
}

}  // namespace

TEST(InputText, CtrlEnterBreaksTheLineAndEnterEndsTheDialog) {
  CInputText input;
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) {
    // The typed keys go to the window with the focus, so the edit must have it before the first
    // one. Control is held down across Return and released before the second line is typed.
    SetFocus(GetDlgItem(dialog, 16524));
    tv::headless::TypeKeys("Q1");
    tv::headless::PressKey(VK_CONTROL);
    Key(VK_RETURN);
    tv::headless::ReleaseKey(VK_CONTROL);
    tv::headless::TypeKeys("Hovedbryter");
  });
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) {
    // The picture has to be taken before Enter, which closes the dialog.
    ostreltest::SaveWindow(dialog, "inputtext");
    Key(VK_RETURN);
  });
  ASSERT_EQ(input.DoModal(), IDOK);
  EXPECT_STREQ(input.m_strText, "Q1\r\nHovedbryter");
  EXPECT_EQ(input.GetAngle(), 0);
}

TEST(InputText, TheRadiosSetTheAngle) {
  struct Case {
    int start, radio, angle;
  };
  // Covers a change in each direction, and a click on the radio that is already ticked, which must
  // keep 90.
  for (const Case c : {Case{0, 166, 90}, Case{90, 165, 0}, Case{90, 166, 90}}) {
    CInputText input;
    // Set before DoModal, since the start angle decides which radio is ticked when the dialog
    // opens: 165 for 0, 166 for 90.
    input.m_nAngle = c.start;
    bool startTicked = false;
    tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) {
      startTicked = Checked(dialog, c.start == 0 ? 165 : 166);
      tv::ClickControl(dialog, c.radio);
    });
    tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) { tv::EndDialogWith(dialog, IDOK); });
    ASSERT_EQ(input.DoModal(), IDOK);
    EXPECT_TRUE(startTicked) << c.start;
    EXPECT_EQ(input.GetAngle(), c.angle) << c.radio;
  }
}

TEST(InputText, HelpAsksForTopic9901) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &key, nullptr),
            ERROR_SUCCESS);
  const std::string folder = tv::WindowsPath(tvtest::Folder("install"));
  // The size of a REG_SZ value includes the terminating zero, hence the + 1. The help file is
  // expected below this folder.
  RegSetValueEx(key, "MainPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()), DWORD(folder.size() + 1));
  RegCloseKey(key);
  // Clears calls recorded by earlier tests, so that the count of one below belongs to this dialog.
  tv::help::ResetCalls();
  CInputText input;
  tv::QueueDialogAction("Skrifttyper", [&](HWND dialog) {
    SendMessage(dialog, 0x0365, 0, 0);
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  EXPECT_EQ(input.DoModal(), IDCANCEL);
  const auto calls = tv::help::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].command, UINT(HH_HELP_CONTEXT));
  EXPECT_EQ(calls[0].data, DWORD_PTR(9901));
  EXPECT_EQ(calls[0].file, folder + "\\apps\\vendix.CHM");
}
