// The envelope dialogs of the mounting, from their templates, on descriptor
// lists made here, driven by clicks and keys as a user does.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../PlannerTestSupport.h"
#include "DialogEntries.h"
#include "configurators/TovrenEnvelopeDlg1.h"
#include "configurators/TovrenEnvelopeDlg2.h"
#include "controls/DialogDriver.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

// Choices as a failure shows them.
void PrintTo(const CConfigDescriptor& d, std::ostream* os) {
  *os << "(" << d.nIPBase << ", " << d.nIP1 << ", " << d.nIPMax << ", depth " << d.lDepth << ", class " << d.lVariant
      << ", door " << d.lDoorKind << ", plinth " << d.lPlinthKind << ")";
}
// gtest finds PrintTo by argument-dependent lookup, so these overloads have to stay in the global
// namespace, where the descriptor types live. Moved into the test namespace, they would go unfound
// and a failed comparison would print raw bytes.
void PrintTo(const CConfigDescriptorTessikIP4& d, std::ostream* os) {
  *os << "(" << d.lPartAndProtection << ", door " << d.lDoorKind << ")";
}

namespace envelopedialogstest {

using namespace plannertest;

// Both dialogs carry this title, so an action queued for it does not tell one dialog from the
// other; each test knows which one it has opened.
constexpr const char* kCaption = "Utvalg av skapegenskaper";
// The two registry values under kUserKey that hold the cable choice between dialogs. The Zelvor
// one is 0 or 1; the Tessik one also takes 2 for the lower entry closed and 3 for it open.
constexpr const char* kZelvorValue = "PlaquePasseCableZelvor";
constexpr const char* kTessikValue = "PlaquePasseCableTessik";
// Passed as the default when a value is read, so that an absent value can be told from a stored 0.
// In the tables below it also means that the value is not written.
constexpr DWORD kMissing = 0xFFFFFFFF;

// Dialog 1's items.
constexpr int kNumber = 1134, kIpText = 1135, kDepths = 27075;
// The buttons of a level stand in the order of the descriptor's numbers, counted from 0: kClass1
// is class 0, kFullDoor is door 1, kPlinth150 is plinth 2.
constexpr int kClass1 = 27083, kClass2 = 27084;
constexpr int kNoDoor = 27085, kFullDoor = 27086, kGlassDoor = 27087;
constexpr int kNoPlinth = 27088, kPlinth100 = 27089, kPlinth150 = 27090, kPlinth200 = 27091;
// The number 1143 is also dialog 2's IK text below. Control ids are unique only within one dialog,
// so a helper given the wrong window would quietly read another control.
constexpr int kCableEntry = 1142, kLowerOpen = 1143, kLowerClosed = 1144;
// Dialog 2's own.
constexpr int kUpperPart = 27076, kPlinthPart = 27077, kIP40 = 27078, kIP43 = 27079, kIkText = 1143;

// Codes of one enclosure: IP 30 / IK 7 without a door, IP 43 / IK 8 with
// one, IP 55 / IK 10 at most.
constexpr std::uint16_t kBase = 3007, kIP1 = 4308, kMax = 5510;

// A code is IP times 100 plus IK: 4308 is IP 43 / IK 8. The default codes suit tests that look at
// the choices alone; a test about the codes passes its own.
CConfigDescriptor Zelvor(std::int32_t lDepth, std::int32_t lClass, std::int32_t lDoor, std::int32_t lPlinth,
                         std::uint16_t nBase = kBase, std::uint16_t nIP1 = kIP1, std::uint16_t nMax = kMax) {
  return {nBase, nIP1, nMax, lDepth, lClass, lDoor, lPlinth};
}

// Entries are added at the tail, so the list keeps the order written in the test. That order
// counts: it sets the order of the depth lines and which configuration is the first of its depth.
void Fill(CConfigDescriptorList& list, std::initializer_list<CConfigDescriptor> entries) {
  for (const CConfigDescriptor& entry : entries) list.AddTail(entry);
}

// An id the dialog lacks gives a null window, which counts as not enabled, so a "0" alone does not
// prove that the button is there.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// Windows reports a control as visible only while its parents are visible too, so this has to be
// asked while the dialog is on the screen.
bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Which of the ids are enabled, as "1" and "0" in their order.
std::string EnabledOf(HWND dialog, std::initializer_list<int> ids) {
  // One string per group lets a single comparison show the whole pattern: "011" for the doors
  // means no door is off, full and glass door are on.
  std::string out;
  for (int id : ids) out += Enabled(dialog, id) ? '1' : '0';
  return out;
}

// A picture that cannot be saved fails the test but does not stop it, so the steps after it still
// run.
void SavePng(HWND dialog, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name;
  EXPECT_TRUE(tv::SaveDialogPng(dialog, path));
  tvtest::KeepForReview(path);
}

DWORD UserValue(const char* name) { return GetDWord(HKEY_CURRENT_USER, kUserKey, name, kMissing); }

// A key that cannot be opened leaves nothing to do here, and deleting a value that is absent is
// harmless, so the results of the deletions are not looked at.
void ClearUserValues() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kUserKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  RegDeleteValue(key, kZelvorValue);
  RegDeleteValue(key, kTessikValue);
  RegCloseKey(key);
}

using Step = std::function<void(HWND)>;
Step Click(int id) {
  // The id is captured by value because the step runs long after Click has returned. A failed
  // ASSERT leaves only this lambda; the steps and checks after it are not skipped by it.
  return [id](HWND hwnd) { ASSERT_TRUE(tv::ClickControl(hwnd, id)) << id; };
}
const Step kOk = Click(IDOK);

// The enclosure counters, the registry values and the driver's queue outlive a single dialog, so
// each test starts by resetting them. A test that runs several cases in a loop has to reset
// between the cases itself.
class EnvelopeDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    CTovrenEnvelopeDlg1::ResetCounter();
    CTovrenEnvelopeDlg2::ResetCounter();
    ClearUserValues();
    tv::ResetDialogDriver();
  }
  // Actions a test queued but did not use must not reach a dialog opened later.
  void TearDown() override { tv::ResetDialogDriver(); }
};

// --- Dialog 1 ---------------------------------------------------------------------

TEST_F(EnvelopeDialogs, IpTextFollowsDoorCableBoxesAndSystemType) {
  // Without a door the base code is shown, whatever is ticked. With a door it is the IP 1 code,
  // raised to the maximum by the cable entry box or the lower closed box, but not by lower open.
  // System type 772 shows the maximum with a door and no box.
  struct Case {
    const char* name;
    int systemType;
    int cableMode;
    std::int32_t door;
    int box;  // clicked after opening, 0 none
    const char* text;
  } cases[] = {
      {"no door", 4, 0, 0, 0, "IP : 30 / IK : 7"},
      {"door, no box", 4, 1, 1, 0, "IP : 43 / IK : 8"},
      {"door, cable entry", 4, 1, 1, kCableEntry, "IP : 55 / IK : 10"},
      {"no door, cable entry", 4, 1, 0, kCableEntry, "IP : 30 / IK : 7"},
      {"door, lower closed", 4, 2, 2, kLowerClosed, "IP : 55 / IK : 10"},
      {"door, lower open", 4, 2, 2, kLowerOpen, "IP : 43 / IK : 8"},
      {"772 with a door", 772, 0, 1, 0, "IP : 55 / IK : 10"},
      {"772 without", 772, 0, 0, 0, "IP : 30 / IK : 7"},
  };
  for (const Case& c : cases) {
    CConfigDescriptorList list;
    // Each door has a configuration, so the current choice is a listed one in every case and the
    // text follows from the codes alone.
    Fill(list, {Zelvor(600, 0, 0, 0), Zelvor(600, 0, 1, 0), Zelvor(600, 0, 2, 0)});
    CTovrenEnvelopeDlg1 dialog(&list, Zelvor(600, 0, c.door, 0), TRUE, c.systemType, c.cableMode);
    std::string text;
    std::vector<Step> steps;
    if (c.box) steps.push_back(Click(c.box));
    // Controls can be read only while the dialog is open, so the text is fetched in a step and
    // compared after RunDialog has returned.
    steps.push_back([&](HWND hwnd) { text = ItemText(hwnd, kIpText); });
    RunDialog(dialog, kCaption, steps);
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST_F(EnvelopeDialogs, OpensOnTheCurrentChoiceWithOnlyTheListedButtonsEnabled) {
  CConfigDescriptorList list;
  // The entries are chosen so that each level is narrowed by those above it. Class 0 has doors 1
  // and 2; class 0 with door 1 has plinths 0 and 2. Plinth 1 belongs to door 2 and plinth 3 to
  // class 1, so both must be off although they are listed.
  Fill(list, {Zelvor(600, 0, 1, 0), Zelvor(600, 0, 1, 2), Zelvor(600, 0, 2, 1), Zelvor(600, 1, 2, 3)});
  CTovrenEnvelopeDlg1 dialog(&list, Zelvor(600, 0, 1, 2), TRUE, 4, 1);
  std::string classes, doors, plinths, number;
  bool checked = false;
  RunDialog(dialog, kCaption,
            {[&](HWND hwnd) {
               classes = EnabledOf(hwnd, {kClass1, kClass2});
               doors = EnabledOf(hwnd, {kNoDoor, kFullDoor, kGlassDoor});
               plinths = EnabledOf(hwnd, {kNoPlinth, kPlinth100, kPlinth150, kPlinth200});
               checked = Checked(hwnd, kClass1) && Checked(hwnd, kFullDoor) && Checked(hwnd, kPlinth150);
               number = ItemText(hwnd, kNumber);
               EXPECT_TRUE(Enabled(hwnd, IDOK));
               // With no Cancel button in the template, the dialog is left by OK, Escape or the
               // close box.
               EXPECT_EQ(GetDlgItem(hwnd, IDCANCEL), nullptr);
               SavePng(hwnd, "envelope1_opened.png");
             },
             kOk});
  EXPECT_EQ(classes, "11");
  EXPECT_EQ(doors, "011");
  EXPECT_EQ(plinths, "1010");
  EXPECT_TRUE(checked);
  EXPECT_EQ(number, "Skap 1");
  EXPECT_EQ(dialog.GetChoice(), Zelvor(600, 0, 1, 2));
}

// Each level moves to its first offered choice when its own is gone, and
// the levels below follow.
TEST_F(EnvelopeDialogs, ChangingTheClassMovesDoorAndPlinthToWhatIsListed) {
  CConfigDescriptorList list;
  // Door 2 is listed before door 1 for class 1, yet door 1 is taken: the first offered choice goes
  // by the order of the buttons, not by that of the list.
  Fill(list, {Zelvor(600, 0, 0, 0), Zelvor(600, 1, 2, 3), Zelvor(600, 1, 1, 1)});
  CTovrenEnvelopeDlg1 dialog(&list, Zelvor(600, 0, 0, 0), TRUE, 4, 0);
  std::string doors, plinths, text;
  EXPECT_EQ(RunDialog(dialog, kCaption,
                      {Click(kClass2),
                       [&](HWND hwnd) {
                         doors = EnabledOf(hwnd, {kNoDoor, kFullDoor, kGlassDoor});
                         plinths = EnabledOf(hwnd, {kNoPlinth, kPlinth100, kPlinth150, kPlinth200});
                         text = ItemText(hwnd, kIpText);
                       },
                       kOk}),
            IDOK);
  EXPECT_EQ(doors, "011");
  EXPECT_EQ(plinths, "0100");  // the first offered door, 1, has plinth 1 only
  // Choosing the class moved the door from none to 1, so the text has gone from the base code to
  // the IP 1 code without a click on a door.
  EXPECT_EQ(text, "IP : 43 / IK : 8");
  EXPECT_EQ(dialog.GetChoice(), Zelvor(600, 1, 1, 1));
}

// The codes come from the first configuration of the chosen depth: one of
// that depth with other codes counts for nothing.
TEST_F(EnvelopeDialogs, ChoosingADepthTakesTheCodesOfItsFirstConfiguration) {
  CConfigDescriptorList list;
  // The last entry would also offer class 0 for depth 600, but its codes are the default ones and
  // not those of the first 600 entry. It is therefore left out, and the classes read "01".
  Fill(list, {Zelvor(400, 0, 0, 0), Zelvor(600, 1, 2, 3, 3110, 4210, 6620), Zelvor(600, 0, 1, 0)});
  CTovrenEnvelopeDlg1 dialog(&list, Zelvor(400, 0, 0, 0), TRUE, 4, 0);
  std::string classes, text;
  RunDialog(dialog, kCaption,
            {[](HWND hwnd) {
               // The key goes to the control that has the focus, so the depth list needs it first.
               // One step down from 400 mm is 600 mm, the second line.
               SetFocus(GetDlgItem(hwnd, kDepths));
               tv::PressDialogKey(VK_DOWN);
             },
             [&](HWND hwnd) {
               classes = EnabledOf(hwnd, {kClass1, kClass2});
               text = ItemText(hwnd, kIpText);
               SavePng(hwnd, "envelope1_depth.png");
             },
             kOk});
  EXPECT_EQ(classes, "01");
  EXPECT_EQ(text, "IP : 42 / IK : 10");  // door 2, no box: the IP 1 of depth 600
  EXPECT_EQ(dialog.GetChoice(), Zelvor(600, 1, 2, 3, 3110, 4210, 6620));
}

// A lower level keeps its buttons while the level above keeps its choice:
// class II with door 1 kept leaves plinth 0 chosen, which no configuration
// has, so OK is off (Enter too) until the door is clicked again.
TEST_F(EnvelopeDialogs, OkIsDisabledForACombinationNotListed) {
  CConfigDescriptorList list;
  // Class 1 has door 1 as well, so the click on class II keeps the door and does not look at the
  // plinths again. That gives class 1, door 1, plinth 0, which is not listed.
  Fill(list, {Zelvor(600, 0, 1, 0), Zelvor(600, 1, 1, 1)});
  CTovrenEnvelopeDlg1 dialog(&list, Zelvor(600, 0, 1, 0), TRUE, 4, 0);
  // Each flag starts at the opposite of what is expected, so a step that did not run fails the
  // test.
  bool okAfterClass = true, okAfterDoor = false;
  std::string textAfterClass;
  EXPECT_EQ(RunDialog(dialog, kCaption,
                      {Click(kClass2),
                       [&](HWND hwnd) {
                         okAfterClass = Enabled(hwnd, IDOK);
                         textAfterClass = ItemText(hwnd, kIpText);
                         SavePng(hwnd, "envelope1_not_listed.png");
                         // Enter on a radio button goes to the default button, OK, which is off
                         // here. If it closed the dialog all the same, the click on the door would
                         // not be reached and okAfterDoor would stay false.
                         SetFocus(GetDlgItem(hwnd, kClass2));
                         tv::PressDialogKey(VK_RETURN);
                       },
                       Click(kFullDoor), [&](HWND hwnd) { okAfterDoor = Enabled(hwnd, IDOK); }, kOk}),
            IDOK);
  EXPECT_FALSE(okAfterClass);
  EXPECT_EQ(textAfterClass, "IP : 43 / IK : 8");  // kept from the listed choice before
  // Clicking the door that is already chosen works out the plinths anew: plinth 1 is the one
  // listed for it, is chosen, and the combination is valid again.
  EXPECT_TRUE(okAfterDoor);
  EXPECT_EQ(dialog.GetChoice(), Zelvor(600, 1, 1, 1));
}

TEST_F(EnvelopeDialogs, RootListsEachDepthOnceInListOrderCoupledOnlyItsOwn) {
  CConfigDescriptorList list;
  // 600 and 400 appear twice, to show that a repeated depth gives no second line and that the
  // lines are not sorted.
  Fill(list, {Zelvor(600, 0, 0, 0), Zelvor(400, 0, 0, 0), Zelvor(600, 0, 1, 0), Zelvor(800, 0, 0, 0),
              Zelvor(400, 0, 1, 0)});
  struct Case {
    BOOL root;
    std::vector<std::string> lines;
    int selected;
  } cases[] = {{TRUE, {"600 mm", "400 mm", "800 mm"}, 1}, {FALSE, {"400 mm"}, 0}};
  for (const Case& c : cases) {
    CTovrenEnvelopeDlg1 dialog(&list, Zelvor(400, 0, 1, 0), c.root, 4, 0);
    std::vector<std::string> lines;
    int selected = -1;
    RunDialog(dialog, kCaption,
              {[&](HWND hwnd) {
                 lines = ListEntries(hwnd, kDepths);
                 selected = ListSelection(hwnd, kDepths);
               },
               kOk});
    EXPECT_EQ(lines, c.lines) << c.root;
    EXPECT_EQ(selected, c.selected) << c.root;
    // Opening on a depth keeps the current door 1, though the first 400 entry has door 0.
    EXPECT_EQ(dialog.GetChoice(), Zelvor(400, 0, 1, 0)) << c.root;
  }
}

// A current depth the list lacks: the first line stands.
TEST_F(EnvelopeDialogs, UnlistedCurrentDepthSelectsTheFirstLine) {
  CConfigDescriptorList list;
  Fill(list, {Zelvor(500, 1, 2, 0), Zelvor(700, 0, 0, 0)});
  CTovrenEnvelopeDlg1 dialog(&list, Zelvor(900, 0, 0, 0), TRUE, 4, 0);
  int selected = -1;
  RunDialog(dialog, kCaption, {[&](HWND hwnd) { selected = ListSelection(hwnd, kDepths); }, kOk});
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(dialog.GetChoice(), Zelvor(500, 1, 2, 0));
}

// Mode 1 shows the cable entry box and ticks it for a Zelvor value of exactly 1. Mode 2 shows the
// lower boxes and ticks closed for a Tessik value of 2, open for 3 and neither for 1. The other
// modes tried show and tick nothing. The value a mode does not use is set in some rows to prove
// that it is ignored.
TEST_F(EnvelopeDialogs, CableBoxesShownByModeAndCheckedAsStored) {
  struct Case {
    int mode;
    DWORD zelvor, tessik;  // kMissing: no value
    const char* visible;   // cable entry, lower closed, lower open
    const char* checked;
  } cases[] = {
      {1, 1, kMissing, "100", "100"}, {1, 0, 2, "100", "000"},        {1, 2, kMissing, "100", "000"},
      {2, 1, 2, "011", "010"},        {2, kMissing, 3, "011", "001"}, {2, 1, 1, "011", "000"},
      {0, 1, 2, "000", "000"},        {5, 1, 3, "000", "000"},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole table, so a value from the row before would otherwise still be
    // there where this row wants none.
    ClearUserValues();
    if (c.zelvor != kMissing) SetDWord(HKEY_CURRENT_USER, kUserKey, kZelvorValue, c.zelvor);
    if (c.tessik != kMissing) SetDWord(HKEY_CURRENT_USER, kUserKey, kTessikValue, c.tessik);
    CConfigDescriptorList list;
    Fill(list, {Zelvor(600, 0, 1, 0)});
    CTovrenEnvelopeDlg1 dialog(&list, Zelvor(600, 0, 1, 0), TRUE, 4, c.mode);
    std::string visible, checked;
    RunDialog(dialog, kCaption, {[&](HWND hwnd) {
                // This order gives the strings their meaning: cable entry, lower closed, lower
                // open. "011" is thus the two lower boxes.
                for (int id : {kCableEntry, kLowerClosed, kLowerOpen}) {
                  visible += Visible(hwnd, id) ? '1' : '0';
                  checked += Checked(hwnd, id) ? '1' : '0';
                }
                if (c.mode == 2 && c.tessik == 2) SavePng(hwnd, "envelope1_lower_entry.png");
              }});
    EXPECT_EQ(visible, c.visible) << c.mode << " " << c.zelvor << " " << c.tessik;
    EXPECT_EQ(checked, c.checked) << c.mode << " " << c.zelvor << " " << c.tessik;
  }
}

// A value stored as text cannot be read as a number: it counts as 0.
TEST_F(EnvelopeDialogs, UnreadableCableValueLeavesTheBoxUnchecked) {
  // The text is "1", which would tick the box if it were converted; a box left clear shows that
  // the type of the value counts.
  SetString(HKEY_CURRENT_USER, kUserKey, kZelvorValue, "1");
  CConfigDescriptorList list;
  Fill(list, {Zelvor(600, 0, 1, 0)});
  CTovrenEnvelopeDlg1 dialog(&list, Zelvor(600, 0, 1, 0), TRUE, 4, 1);
  bool checked = true;
  RunDialog(dialog, kCaption, {[&](HWND hwnd) { checked = Checked(hwnd, kCableEntry); }});
  EXPECT_FALSE(checked);
}

// The lower boxes exclude each other and may both be clear; OK stores the
// choice in the dialog and in both values.
TEST_F(EnvelopeDialogs, LowerEntryBoxesExcludeEachOther) {
  // The choice is 2 for closed, 3 for open and 0 for neither. A click on the other box moves the
  // tick, and a click on the ticked box clears it without setting the other.
  struct Case {
    DWORD stored;
    std::vector<int> clicks;
    const char* checked;  // closed, open
    int choice;
  } cases[] = {
      {2, {kLowerOpen}, "01", 3},
      {3, {kLowerClosed}, "10", 2},
      {2, {kLowerClosed}, "00", 0},
      {0, {kLowerOpen, kLowerOpen}, "00", 0},
  };
  for (const Case& c : cases) {
    SetDWord(HKEY_CURRENT_USER, kUserKey, kTessikValue, c.stored);
    CConfigDescriptorList list;
    Fill(list, {Zelvor(600, 0, 1, 0)});
    CTovrenEnvelopeDlg1 dialog(&list, Zelvor(600, 0, 1, 0), TRUE, 4, 2);
    std::string checked;
    std::vector<Step> steps;
    for (int id : c.clicks) steps.push_back(Click(id));
    steps.push_back([&](HWND hwnd) {
      // The first character is made a string so that the second is appended to it; two bare
      // characters would be added as numbers.
      checked = std::string(1, Checked(hwnd, kLowerClosed) ? '1' : '0') + (Checked(hwnd, kLowerOpen) ? '1' : '0');
    });
    steps.push_back(kOk);
    EXPECT_EQ(RunDialog(dialog, kCaption, steps), IDOK);
    EXPECT_EQ(checked, c.checked) << c.stored;
    EXPECT_EQ(dialog.GetCablePlateChoice(), c.choice) << c.stored;
    EXPECT_EQ(UserValue(kTessikValue), static_cast<DWORD>(c.choice)) << c.stored;
    // The Zelvor value stays at 0 even for choices 2 and 3: the lower entry is no cable entry
    // plate. SetUp removed the value, so finding 0 in the first row instead of kMissing shows that
    // OK wrote it.
    EXPECT_EQ(UserValue(kZelvorValue), 0u) << c.stored;
  }
}

// OK stores what the visible boxes say, not what was there before. In mode 0 no box is shown, so a
// stored 1 and 3 both become 0. In mode 1 the cable entry box gives 1 in both values when ticked
// and 0 in both when clear, replacing even a Tessik value of 3.
TEST_F(EnvelopeDialogs, OkWritesBothCableValuesWhateverTheMode) {
  struct Case {
    int mode;
    DWORD storedZelvor, storedTessik;
    bool clickCableEntry;
    DWORD zelvor, tessik;
  } cases[] = {
      {0, 1, 3, false, 0, 0},
      {1, 0, 3, true, 1, 1},
      {1, 1, 0, true, 0, 0},  // the restored box cleared
      {1, 1, 0, false, 1, 1},
  };
  for (const Case& c : cases) {
    SetDWord(HKEY_CURRENT_USER, kUserKey, kZelvorValue, c.storedZelvor);
    SetDWord(HKEY_CURRENT_USER, kUserKey, kTessikValue, c.storedTessik);
    CConfigDescriptorList list;
    Fill(list, {Zelvor(600, 0, 1, 0)});
    CTovrenEnvelopeDlg1 dialog(&list, Zelvor(600, 0, 1, 0), TRUE, 4, c.mode);
    std::vector<Step> steps;
    if (c.clickCableEntry) steps.push_back(Click(kCableEntry));
    steps.push_back(kOk);
    EXPECT_EQ(RunDialog(dialog, kCaption, steps), IDOK);
    EXPECT_EQ(UserValue(kZelvorValue), c.zelvor) << c.mode << " " << c.storedZelvor;
    EXPECT_EQ(UserValue(kTessikValue), c.tessik) << c.mode << " " << c.storedZelvor;
    // The dialog's own answer has to agree with the Tessik value, the one that can tell the lower
    // entry choices apart.
    EXPECT_EQ(dialog.GetCablePlateChoice(), static_cast<int>(c.tessik));
  }
}

// Neither dialog has a Cancel button: Escape and the close box are the way
// out, and dialog 1 then writes no cable value.
TEST_F(EnvelopeDialogs, EscapeAndTheCloseBoxAnswerCancelAndWriteNothing) {
  // The close box is imitated by the system command that a click on it sends.
  const std::vector<Step> endings = {
      [](HWND) { tv::PressDialogKey(VK_ESCAPE); },
      [](HWND hwnd) { SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); },
  };
  CConfigDescriptorList list;
  Fill(list, {Zelvor(600, 0, 1, 0)});
  CConfigDescriptorTessikIP4List tessik;
  tessik.AddTail({0, 1});
  for (const Step& end : endings) {
    CTovrenEnvelopeDlg1 dialog1(&list, Zelvor(600, 0, 1, 0), TRUE, 4, 1);
    CTovrenEnvelopeDlg2 dialog2(kBase, kMax, &tessik, {0, 1}, TRUE);
    for (CDialog* dialog : {static_cast<CDialog*>(&dialog1), static_cast<CDialog*>(&dialog2)}) {
      // Clearing the driver first makes the dialog below the only one in its record. The action is
      // queued before DoModal because that call does not return until the dialog has closed.
      tv::ResetDialogDriver();
      tv::QueueDialogAction(kCaption, end);
      EXPECT_EQ(dialog->DoModal(), IDCANCEL);
      // Fatal, because the next line reads the first entry and there may be none.
      ASSERT_EQ(tv::ShownDialogs().size(), 1u);
      EXPECT_FALSE(tv::ShownDialogs()[0].unattended);  // our key, not the driver's
    }
    // SetUp removed both values, so still finding them absent proves that nothing was written, not
    // even a 0.
    EXPECT_EQ(UserValue(kZelvorValue), kMissing);
    EXPECT_EQ(UserValue(kTessikValue), kMissing);
  }
}

// A root board restarts the count; each coupled board takes the next number.
// The two dialogs count apart.
TEST_F(EnvelopeDialogs, EnclosuresOfAMountingAreNumbered) {
  CConfigDescriptorList list;
  Fill(list, {Zelvor(600, 0, 1, 0)});
  CConfigDescriptorTessikIP4List tessik;
  tessik.AddTail({0, 1});
  std::vector<std::string> numbers;
  auto readNumber = [&numbers](HWND hwnd) { numbers.push_back(ItemText(hwnd, kNumber)); };
  // One root and two coupled boards count 1, 2, 3. The dialogs are made and run one after another,
  // as the numbers depend on that order.
  for (BOOL root : {TRUE, FALSE, FALSE}) {
    CTovrenEnvelopeDlg1 dialog(&list, Zelvor(600, 0, 1, 0), root, 4, 0);
    RunDialog(dialog, kCaption, {readNumber, kOk});
  }
  for (BOOL root : {TRUE, FALSE}) {
    CTovrenEnvelopeDlg2 dialog(kBase, kMax, &tessik, {0, 1}, root);
    RunDialog(dialog, kCaption, {readNumber, kOk});
  }
  // A new root after three enclosures starts at 1 again, not at 4.
  CTovrenEnvelopeDlg1 again(&list, Zelvor(600, 0, 1, 0), TRUE, 4, 0);
  RunDialog(again, kCaption, {readNumber, kOk});
  EXPECT_EQ(numbers, (std::vector<std::string>{"Skap 1", "Skap 2", "Skap 3", "Skap 1", "Skap 2", "Skap 1"}));
}

// --- Dialog 2 ---------------------------------------------------------------------

// Every configuration has a door: "Uten dør" is off whatever the part and
// protection, and a choice without a door moves to "Hel dør". The IP43
// configurations are not listed at all: no door, and OK off.
TEST_F(EnvelopeDialogs, Dialog2WithoutDoorlessConfigurationsMovesToAFullDoor) {
  CConfigDescriptorTessikIP4List list;
  for (CConfigDescriptorTessikIP4 entry : {CConfigDescriptorTessikIP4{0, 1}, {0, 2}, {1, 1}, {1, 2}}) list.AddTail(entry);
  // Starting once on each part lets the click below change the part in both directions: from 0 to
  // the plinth part, from 1 to the upper part.
  for (std::int32_t current : {0, 1}) {
    // Door 0 is not listed for either part, so the dialog has to move to door 1 as it opens,
    // before any click.
    CTovrenEnvelopeDlg2 dialog(kBase, kMax, &list, {current, 0}, TRUE);
    std::vector<std::string> states;  // doors, then OK
    bool fullDoor = false;
    // The same reader is used after each click; it captures the vector by reference, so its copies
    // add to one record in the order of the steps.
    auto read = [&states](HWND hwnd) {
      states.push_back(EnabledOf(hwnd, {kNoDoor, kFullDoor, kGlassDoor}) + "/" + EnabledOf(hwnd, {IDOK}));
      // Part and protection stay selectable even when nothing is listed for them. Otherwise the
      // user could not get back from IP43.
      EXPECT_EQ(EnabledOf(hwnd, {kUpperPart, kPlinthPart, kIP40, kIP43}), "1111");
    };
    EXPECT_EQ(RunDialog(dialog, kCaption,
                        {[&](HWND hwnd) {
                           read(hwnd);
                           fullDoor = Checked(hwnd, kFullDoor);
                           if (current == 0) SavePng(hwnd, "envelope2_opened.png");
                         },
                         Click(current == 0 ? kPlinthPart : kUpperPart), read, Click(kIP43), read, Click(kIP40),
                         read, kOk}),
              IDOK);
    EXPECT_TRUE(fullDoor) << current;
    // In order: as opened, after the change of part, on IP43, back on IP40. IP43 takes away the
    // doors and OK, and IP40 restores both.
    EXPECT_EQ(states, (std::vector<std::string>{"011/1", "011/1", "000/0", "011/1"})) << current;
    // The part is the one clicked, hence 1 - current, and door 1 has outlived the visit to IP43.
    EXPECT_EQ(dialog.GetChoice(), (CConfigDescriptorTessikIP4{1 - current, 1})) << current;
  }
}

TEST_F(EnvelopeDialogs, Dialog2IkTextIsTheBaseWithoutADoorTheMaxWithOne) {
  CConfigDescriptorTessikIP4List list;
  list.AddTail({0, 0});
  list.AddTail({0, 1});
  // The last two digits are the IK: 3007 gives 7 without a door, 4310 gives 10 with one. This
  // dialog takes its two codes as arguments, not from the descriptors.
  CTovrenEnvelopeDlg2 dialog(3007, 4310, &list, {0, 0}, TRUE);
  std::string without, with;
  EXPECT_EQ(RunDialog(dialog, kCaption,
                      {[&](HWND hwnd) { without = ItemText(hwnd, kIkText); }, Click(kFullDoor),
                       [&](HWND hwnd) {
                         with = ItemText(hwnd, kIkText);
                         SavePng(hwnd, "envelope2_door.png");
                       },
                       kOk}),
            IDOK);
  EXPECT_EQ(without, "IK : 7");
  EXPECT_EQ(with, "IK : 10");
  EXPECT_EQ(dialog.GetChoice(), (CConfigDescriptorTessikIP4{0, 1}));
}

// The plinth part has nothing listed: no door to move to, OK off, the text
// kept; back on the upper part all is well again.
TEST_F(EnvelopeDialogs, Dialog2OkIsDisabledForACombinationNotListed) {
  CConfigDescriptorTessikIP4List list;
  list.AddTail({0, 1});
  CTovrenEnvelopeDlg2 dialog(3007, 4310, &list, {0, 1}, TRUE);
  std::string doors, text;
  bool ok = true;
  EXPECT_EQ(RunDialog(dialog, kCaption,
                      {Click(kPlinthPart),
                       [&](HWND hwnd) {
                         doors = EnabledOf(hwnd, {kNoDoor, kFullDoor, kGlassDoor});
                         ok = Enabled(hwnd, IDOK);
                         text = ItemText(hwnd, kIkText);
                         // Enter must not close the dialog while OK is off; the click on the upper
                         // part that follows needs it open.
                         tv::PressDialogKey(VK_RETURN);
                       },
                       Click(kUpperPart), kOk}),
            IDOK);
  EXPECT_EQ(doors, "000");
  EXPECT_FALSE(ok);
  EXPECT_EQ(text, "IK : 10");
  // Door 1 is chosen again on the upper part without a click on it, so the detour through the
  // empty plinth part changes nothing in the result.
  EXPECT_EQ(dialog.GetChoice(), (CConfigDescriptorTessikIP4{0, 1}));
}

}  // namespace envelopedialogstest
