// The wiring dialog "Kanaler" from its template on the sample catalogue:
// the options it offers per system type, the choice it remembers per user
// for the Zelvor and the Tessik ranges, its exclusive frames, and the
// board's call that turns its answers into the assembly's options.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../MountTestSupport.h"
#include "../SymbolTestSupport.h"
#include "DialogEntries.h"
#include "configurators/SymbolConfigBoard.h"
#include "configurators/TovrenFilerieDlg.h"
#include "controls/DialogDriver.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

namespace wiringdialogtest {

using namespace plannertest;

constexpr const char* kCaption = "Kanaler";
constexpr int kHNone = 1084, kHDucts = 1085, kHGuides = 1086, kVNone = 1088, kVCovers = 1089;
constexpr DWORD kMissing = 0xFFFFFFFF;
const char* const kValues[] = {"FilerieHorizontaleZelvor", "FilerieVerticaleZelvor", "FilerieHorizontaleTessik",
                               "FilerieVerticaleTessik"};

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// "1" and "0" per id in order: checked, or enabled.
std::string CheckedOf(HWND dialog, std::initializer_list<int> ids) {
  std::string out;
  for (int id : ids) out += Checked(dialog, id) ? '1' : '0';
  return out;
}
std::string EnabledOf(HWND dialog, std::initializer_list<int> ids) {
  std::string out;
  for (int id : ids) out += IsWindowEnabled(GetDlgItem(dialog, id)) ? '1' : '0';
  return out;
}

DWORD Stored(const char* name) { return GetDWord(HKEY_CURRENT_USER, kUserKey, name, kMissing); }

// The modes the dialog handed back, and the same values stored for the
// range ("Zelvor" or "Tessik").
void ExpectAnswer(const CTovrenFilerieDlg& dialog, const std::string& range, int horizontal, int vertical) {
  EXPECT_EQ(dialog.GetHorizontalMode(), horizontal);
  EXPECT_EQ(dialog.GetVerticalMode(), vertical);
  EXPECT_EQ(Stored(("FilerieHorizontale" + range).c_str()), static_cast<DWORD>(horizontal)) << range;
  EXPECT_EQ(Stored(("FilerieVerticale" + range).c_str()), static_cast<DWORD>(vertical)) << range;
}

void ClearStored() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kUserKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  for (const char* name : kValues) RegDeleteValue(key, name);
  RegCloseKey(key);
}

void SavePng(HWND dialog, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name;
  EXPECT_TRUE(tv::SaveDialogPng(dialog, path));
  tvtest::KeepForReview(path);
}

using Step = std::function<void(HWND)>;
Step Click(int id) {
  return [id](HWND hwnd) { ASSERT_TRUE(tv::ClickControl(hwnd, id)) << id; };
}
const Step kOk = Click(IDOK);
// The title bar's close box.
const Step kCloseBox = [](HWND hwnd) { SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); };

// What a step saw of the dialog's buttons.
struct SSeen {
  std::string checked, enabled, coverText;
};
Step Look(SSeen& seen) {
  return [&seen](HWND hwnd) {
    seen.checked = CheckedOf(hwnd, {kHNone, kHDucts, kHGuides, kVNone, kVCovers});
    seen.enabled = EnabledOf(hwnd, {kHNone, kHDucts, kHGuides, kVNone, kVCovers});
    seen.coverText = ItemText(hwnd, kVCovers);
  };
}

class WiringDialog : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    ClearStored();
    CSymbolConfigBoard::ResetWiringOptions();
    tv::ResetDialogDriver();
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    CSymbolConfigBoard::ResetWiringOptions();
    ClearStored();
    SampleSymbols::TearDown();
  }
};

TEST_F(WiringDialog, FirstUseSelectsNoneTwiceAndOffersWhatTheCatalogueHas) {
  // Zelvor: ducts, guides and covers; Tessik IP4: ducts, guides and the
  // vertical duct; Tessik IP5: nothing.
  const struct {
    int systemType;
    const char* enabled;
    const char* coverText;
    const char* range;  // of the stored values
  } cases[] = {
      {4, "11111", "Deksel", "Zelvor"},
      {260, "11111", "Kabelkanal", "Tessik"},
      {772, "10010", "Kabelkanal", "Tessik"},
  };
  for (const auto& c : cases) {
    ClearStored();
    CTovrenFilerieDlg dialog(c.systemType);
    SSeen seen;
    std::vector<Step> steps = {Look(seen)};
    if (c.systemType == 4) steps.push_back([](HWND hwnd) { SavePng(hwnd, "wiring_zelvor_first.png"); });
    if (c.systemType == 772) steps.push_back([](HWND hwnd) { SavePng(hwnd, "wiring_ip5_first.png"); });
    steps.push_back(kOk);
    EXPECT_EQ(RunDialog(dialog, kCaption, steps), IDOK) << c.systemType;
    EXPECT_EQ(seen.checked, "10010") << c.systemType;
    EXPECT_EQ(seen.enabled, c.enabled) << c.systemType;
    EXPECT_EQ(seen.coverText, c.coverText) << c.systemType;
    ExpectAnswer(dialog, c.range, 1, 1);
  }
  // Each range wrote its own values only.
  ClearStored();
  CTovrenFilerieDlg zelvor(4);
  RunDialog(zelvor, kCaption, {kOk});
  EXPECT_EQ(Stored("FilerieHorizontaleTessik"), kMissing);
  EXPECT_EQ(Stored("FilerieVerticaleTessik"), kMissing);
}

TEST_F(WiringDialog, TheStoredChoiceOfTheRangeIsSelected) {
  const struct {
    int systemType;
    DWORD horizontal, vertical;  // stored for the range
    const char* checked;
    int horizontalMode, verticalMode;
  } cases[] = {
      {4, 2, 2, "01001", 2, 2},
      {4, 3, 1, "00110", 3, 1},
      {260, 3, 2, "00101", 3, 2},
      {260, 7, 9, "10010", 1, 1},  // other values: none
  };
  for (const auto& c : cases) {
    ClearStored();
    const bool zelvor = c.systemType == 4;
    SetDWord(HKEY_CURRENT_USER, kUserKey, zelvor ? "FilerieHorizontaleZelvor" : "FilerieHorizontaleTessik",
             c.horizontal);
    SetDWord(HKEY_CURRENT_USER, kUserKey, zelvor ? "FilerieVerticaleZelvor" : "FilerieVerticaleTessik", c.vertical);
    // The other range's values are not this one's.
    SetDWord(HKEY_CURRENT_USER, kUserKey, zelvor ? "FilerieHorizontaleTessik" : "FilerieHorizontaleZelvor", 3);
    CTovrenFilerieDlg dialog(c.systemType);
    SSeen seen;
    RunDialog(dialog, kCaption, {Look(seen), kOk});
    EXPECT_EQ(seen.checked, c.checked) << c.systemType << " " << c.horizontal;
    EXPECT_EQ(dialog.GetHorizontalMode(), c.horizontalMode);
    EXPECT_EQ(dialog.GetVerticalMode(), c.verticalMode);
  }
}

TEST_F(WiringDialog, AStoredChoiceWithoutItsArticleIsSelectedDisabledAndKept) {
  SetDWord(HKEY_CURRENT_USER, kUserKey, "FilerieHorizontaleTessik", 2);
  SetDWord(HKEY_CURRENT_USER, kUserKey, "FilerieVerticaleTessik", 2);
  CTovrenFilerieDlg dialog(772);  // no duct of any kind for Tessik IP5
  SSeen seen;
  EXPECT_EQ(RunDialog(dialog, kCaption,
                      {Look(seen), [](HWND hwnd) { SavePng(hwnd, "wiring_ip5_stored.png"); }, kOk}),
            IDOK);
  EXPECT_EQ(seen.checked, "01001");
  EXPECT_EQ(seen.enabled, "10010");
  ExpectAnswer(dialog, "Tessik", 2, 2);
}

TEST_F(WiringDialog, ClicksKeepEachFrameExclusive) {
  CTovrenFilerieDlg dialog(4);
  std::vector<std::string> seen;
  const Step note = [&seen](HWND hwnd) {
    seen.push_back(CheckedOf(hwnd, {kHNone, kHDucts, kHGuides, kVNone, kVCovers}));
  };
  RunDialog(dialog, kCaption,
            {Click(kHDucts), note, Click(kHGuides), note, Click(kVCovers), note, Click(kHNone), note, Click(kVNone),
             note, Click(kHGuides), Click(kVCovers), note,
             [](HWND hwnd) { SavePng(hwnd, "wiring_zelvor_clicked.png"); }, kOk});
  EXPECT_EQ(seen, (std::vector<std::string>{"01010", "00110", "00101", "10001", "10010", "00101"}));
  ExpectAnswer(dialog, "Zelvor", 3, 2);
}

TEST_F(WiringDialog, TheCloseBoxHandsTheClickedModesBackAndWritesNothing) {
  CTovrenFilerieDlg dialog(260);
  EXPECT_EQ(RunDialog(dialog, kCaption, {Click(kHGuides), kCloseBox}), IDCANCEL);
  EXPECT_EQ(dialog.GetHorizontalMode(), 3);
  EXPECT_EQ(dialog.GetVerticalMode(), 1);
  for (const char* name : kValues) EXPECT_EQ(Stored(name), kMissing) << name;
}

// ---- The board's call ----

// A board of the sample's Zelvor N vignette, which a root board is.
class CBoard : public CSymbolConfigBoard {
 public:
  CBoard() : CSymbolConfigBoard("ZELVORN-2", "", "Quenor") { LoadFromLibrary(); }
};

TEST_F(WiringDialog, TheRootBoardsDialogSetsTheAssemblysOptionsHoweverItCloses) {
  OpenSample();
  CBoard board;
  ASSERT_EQ(board.GetSystemType(), 4);
  QueueWiringAnswer(2, 2);
  board.ShowWiringDialog();
  EXPECT_EQ(CSymbolConfigBoard::GetHorizontalWiring(), 2);
  EXPECT_EQ(CSymbolConfigBoard::GetVerticalWiring(), 2);
  // Cancelled after a click: the click counts, the registry keeps 2 and 2.
  tv::QueueDialogAction(kCaption, Click(kHGuides));
  tv::QueueDialogAction(kCaption, kCloseBox);
  board.ShowWiringDialog();
  EXPECT_EQ(CSymbolConfigBoard::GetHorizontalWiring(), 3);
  EXPECT_EQ(CSymbolConfigBoard::GetVerticalWiring(), 2);
  EXPECT_EQ(Stored("FilerieHorizontaleZelvor"), 2u);
  const std::vector<tv::ShownDialog> shown = tv::ShownDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, kCaption);
  EXPECT_FALSE(shown[1].unattended);
}

}  // namespace wiringdialogtest
