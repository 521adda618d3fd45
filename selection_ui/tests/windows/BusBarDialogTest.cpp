// The busbar-set dialog run by SelectJDB on the sample catalogue's busbar
// rows (system types 1 and 0x14), driven from inside its modal loop.
#include "SelectFixture.h"

#include "select/BusBar.h"
#include "select/StaticPicture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace selecttest::busbardialog {

// Tests the busbar dialog from an action queued before SelectJDB runs and executed inside its
// modal loop. The action reads controls by their ids, changes them with the messages a user's
// choice would cause, and closes the dialog or lets OK do it. Since the controls are gone when Run
// returns, it copies what it sees into locals, and the test then checks these together with the
// CBusBar the dialog wrote into. The result is 0 after an accepted OK and 1 after Cancel or
// without a busbar.
constexpr const char* kCaption = "Samleskinneutvalg";

// An id the dialog does not have gives a null handle, for which the helpers below report disabled,
// hidden, unchecked or empty.
HWND Item(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }

std::string TextOf(HWND dialog, int id) {
  // The buffer starts zeroed, so a control without text gives an empty string; longer texts are
  // cut at 255 characters.
  char text[256] = {};
  ::GetWindowText(Item(dialog, id), text, sizeof text);
  return text;
}

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(Item(dialog, id)) != 0; }
// IsWindowVisible also looks at the parent windows, so this is true when the dialog itself is
// showing.
bool Visible(HWND dialog, int id) { return ::IsWindowVisible(Item(dialog, id)) != 0; }
bool Checked(HWND dialog, int id) { return ::SendMessage(Item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The texts of a drop-down list, in list order, and its selected text.
std::vector<std::string> Entries(HWND dialog, int id) {
  std::vector<std::string> texts;
  const int n = static_cast<int>(::SendMessage(Item(dialog, id), CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    ::SendMessage(Item(dialog, id), CB_GETLBTEXT, i, (LPARAM)text);
    texts.emplace_back(text);
  }
  return texts;
}

std::string Selected(HWND dialog, int id) {
  // CB_GETCURSEL answers -1 when nothing is chosen, which is reported as an empty text.
  const int at = static_cast<int>(::SendMessage(Item(dialog, id), CB_GETCURSEL, 0, 0));
  if (at < 0) return "";
  char text[256] = {};
  ::SendMessage(Item(dialog, id), CB_GETLBTEXT, at, (LPARAM)text);
  return text;
}

// Chooses an entry by its text, as the user's choice reaches the dialog.
void Choose(HWND dialog, int id, const std::string& text) {
  // CB_SETCURSEL does not notify the dialog, so CBN_SELCHANGE is sent after it; otherwise the
  // later steps would not be refilled. The first entry with the text is taken, so of two equal
  // texts, such as the two "Zelvor" types, the second cannot be reached this way.
  const auto entries = Entries(dialog, id);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] != text) continue;
    ::SendMessage(Item(dialog, id), CB_SETCURSEL, i, 0);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)Item(dialog, id));
    return;
  }
  // A missing entry fails the test without ending the action, so the action still goes on to the
  // step that closes the dialog.
  ADD_FAILURE() << "no entry " << text << " in " << id;
}

// The bitmap the mounting picture shows.
UINT PictureOf(HWND dialog) {
  // The cast succeeds when the control is attached to a CStaticPicture object. For a plain static
  // control FromHandle gives another kind of CWnd and the result is 0.
  auto* picture = dynamic_cast<CStaticPicture*>(CWnd::FromHandle(Item(dialog, 26562)));
  return picture ? picture->GetBitmapID() : 0;
}

// BM_CLICK makes the button notify its parent itself, so no WM_COMMAND is needed here, unlike for
// the lists.
void Click(HWND dialog, int id) { ::SendMessage(Item(dialog, id), BM_CLICK, 0, 0); }

// The rows of the composition list: count and name of each.
std::vector<std::string> Composition(HWND dialog) {
  std::vector<std::string> rows;
  HWND list = Item(dialog, 26518);
  const int n = ListView_GetItemCount(list);
  for (int i = 0; i < n; ++i) {
    char count[32] = {}, name[64] = {}, provider[64] = {};
    ListView_GetItemText(list, i, 0, provider, sizeof provider);
    ListView_GetItemText(list, i, 1, count, sizeof count);
    ListView_GetItemText(list, i, 2, name, sizeof name);
    // The columns are provider, count and name, which gives rows such as "Quenor 2 QSB-1".
    rows.push_back(std::string(provider) + " " + count + " " + name);
  }
  // Sorting keeps the expected values independent of the order in which the dialog fills its list.
  std::sort(rows.begin(), rows.end());
  return rows;
}

class BusBarDialog : public SelectTest {
 protected:
  // SelectJDB on a busbar of the current catalogue with the used landmarks.
  unsigned long Run(CBusBar& bar, std::vector<const char*> used = {}) {
    // The list must live until SelectJDB returns, which is after the queued action has run.
    CStringList list;
    for (const char* landmark : used) list.AddTail(landmark);
    return SelectJDB(&bar, &list);
  }
};

using Strings = std::vector<std::string>;

TEST_F(BusBarDialog, TheChainWalksEveryStepAndCancelLeavesItsValuesInTheBusBar) {
  CBusBar bar(GetConnection(), -1, 0, -1);
  // Each flag starts at the opposite of the expected value, so an action that did not run cannot
  // pass the checks below.
  struct Seen {
    Strings types, widths, depths, poles, lengths, icc, composition, longComposition;
    std::string fixText, barText2, intensity, section4, barByPole4, entreAxe4;
    bool drillFixed = false, drillChecked = false, compositionOff = false, barMounting2 = true, zkt = true;
    bool drillFree = false, compositionOn = false, solidOnly = false, solidChecked = true, iccEmpty = false;
    bool landmarkHidden = false, lengthKept = false;
    UINT picture = 0;
  } seen;
  std::string png;
  tv::QueueDialogAction(kCaption, [&](HWND dialog) {
    // The first reading is taken before anything is touched and records what the dialog chooses by
    // itself on opening.
    seen.types = Entries(dialog, 26520);
    seen.widths = Entries(dialog, 26521);
    seen.depths = Entries(dialog, 26522);
    seen.landmarkHidden = !Visible(dialog, 26568) && !Visible(dialog, 26569) && !Visible(dialog, 26566);
    // Type 1 at 600 x 300, orientation 0, depth mounting: fixing 1 first,
    // where SB400 alone remains, in pre-drilled bars only.
    seen.fixText = TextOf(dialog, 26547);
    seen.drillFixed = !Enabled(dialog, 26163);
    seen.drillChecked = Checked(dialog, 26163);
    seen.compositionOff = !Enabled(dialog, 26518) && !Enabled(dialog, 26066);
    seen.intensity = TextOf(dialog, 26561);
    // Fixing 0: bar mountings 0, 1 and 3; both bar types.
    Click(dialog, 26548);
    seen.barMounting2 = Enabled(dialog, 26544);
    seen.zkt = Visible(dialog, 26565);
    seen.barText2 = TextOf(dialog, 26543);
    seen.poles = Entries(dialog, 26550);
    seen.drillFree = Enabled(dialog, 26163);
    seen.compositionOn = Enabled(dialog, 26518);
    seen.lengths = Entries(dialog, 26556);
    seen.icc = Entries(dialog, 26558);
    seen.composition = Composition(dialog);
    // 4000 over a support distance of 1500: two intermediate supports.
    Choose(dialog, 26556, "4000");
    seen.longComposition = Composition(dialog);
    // Four poles: SB630 in 10 x 50, SB800 in 10 x 80 (solid only, centre 0).
    Choose(dialog, 26550, "4 P");
    // Nothing but the pole count was chosen here. The section, the bars per pole and the centre
    // distance are what the dialog selects on its own as it refills the later steps.
    seen.section4 = Selected(dialog, 26564);
    seen.barByPole4 = Selected(dialog, 26552);
    seen.entreAxe4 = Selected(dialog, 26555);
    Choose(dialog, 26564, "10 x 80");
    seen.solidOnly = !Enabled(dialog, 26163);
    seen.solidChecked = Checked(dialog, 26163);
    seen.iccEmpty = Entries(dialog, 26558).empty();
    // The length was chosen before the poles and the section, and it has to survive both changes.
    seen.lengthKept = Selected(dialog, 26556) == "4000";
    seen.picture = PictureOf(dialog);
    // Outstanding messages, painting among them, are handled before the picture is taken.
    rowlextest::Pump();
    png = rowlextest::SavePng(dialog, "select-busbar-dialog");
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  EXPECT_EQ(Run(bar), 1u);
  // Two types share the text "Zelvor" and both are listed: equal texts are not merged.
  EXPECT_EQ(seen.types, (Strings{"Fordelingsskap", "Gulvskap", "Tessik IP4", "Tessik IP5", "Tessik Plus", "Veggskap",
                                 "Zelvor", "Zelvor"}));
  EXPECT_EQ(seen.widths, (Strings{"600", "800"}));
  EXPECT_EQ(seen.depths, Strings{"300"});
  EXPECT_TRUE(seen.landmarkHidden);
  EXPECT_EQ(seen.fixText, "P\xE5 b\xE6reskinner");
  EXPECT_TRUE(seen.drillFixed && seen.drillChecked) << "pre-drilled bars only: checked and disabled";
  EXPECT_TRUE(seen.compositionOff) << "fixing 1 disables the composition";
  EXPECT_EQ(seen.intensity, "400");
  EXPECT_FALSE(seen.barMounting2);
  EXPECT_FALSE(seen.zkt);
  EXPECT_EQ(seen.barText2, "I feltet");
  EXPECT_EQ(seen.poles, (Strings{"3 P", "4 P"}));
  EXPECT_TRUE(seen.drillFree && seen.compositionOn);
  EXPECT_EQ(seen.lengths, (Strings{"1500", "4000"}));
  EXPECT_EQ(seen.icc, (Strings{"<= 25 kA", "<= 35 kA", "<= 50 kA"}));
  // 1500 over 1500: no support; the mechanism's mandatory accessories.
  EXPECT_EQ(seen.composition, (Strings{"Quenor 1 QH11", "Quenor 2 QSB-1"}));
  // 4000 divides into stretches of 1500, 1500 and 1000, with two supports between them, hence "2
  // SBS-INT". A length of 1500 is one stretch and needs none. The other two rows do not change
  // with the length.
  EXPECT_EQ(seen.longComposition, (Strings{"Quenor 1 QH11", "Quenor 2 QSB-1", "Quenor 2 SBS-INT"}));
  EXPECT_EQ(seen.section4, "10 x 50");
  EXPECT_EQ(seen.barByPole4, "2");
  EXPECT_EQ(seen.entreAxe4, "185");
  EXPECT_TRUE(seen.solidOnly);
  EXPECT_FALSE(seen.solidChecked) << "no pre-drilled bars: unchecked and disabled";
  EXPECT_TRUE(seen.iccEmpty);
  EXPECT_TRUE(seen.lengthKept);
  EXPECT_EQ(seen.picture, 26532u);
  // Cancel: the busbar keeps what the chain wrote into it.
  EXPECT_EQ(bar.GetPoles(), 4);
  // A section reads width by height: "10 x 80" ends up as the width 10 and the height 80.
  EXPECT_EQ(bar.GetBarHeight(), 80);
  EXPECT_EQ(bar.GetBarWidth(), 10);
  EXPECT_EQ(bar.GetFix(), 0);
  EXPECT_EQ(bar.GetBarLength(), 4000);
  // The landmark is the exception: Cancel leaves it empty, while OK in the next test writes it.
  EXPECT_STREQ(bar.GetLandmark(), "");
  // An empty picture means that the action did not get that far, so the comparison is not
  // attempted.
  ASSERT_FALSE(png.empty());
  EXPECT_LT(rowlextest::PixelsApart(png, rowlextest::StoredPicture("select-busbar-dialog", png), 24), 0.01);
}

TEST_F(BusBarDialog, OkRefusesIncompleteChoicesAndTakesACentreDistanceOfZeroWithoutCurrent) {
  CBusBar bar(GetConnection(), -1, 0, -1);
  std::vector<std::string> boxes;
  tv::QueueDialogAction(kCaption, [&](HWND dialog) {
    // Gulvskap has no busbar of this enclosure kind: nothing to choose.
    Choose(dialog, 26520, "Gulvskap");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)Item(dialog, IDOK));
    // The boxes are copied before the second OK. The total is checked again after the run, and
    // staying at 1 shows that the second OK raised no message.
    for (const auto& box : tv::ShownMessageBoxes()) boxes.push_back(box.text);
    ASSERT_TRUE(::IsWindow(dialog)) << "the dialog stays";
    // Returning to a type with busbars refills the steps, so the fixing, the poles and the section
    // are chosen anew before the second OK. That OK closes the dialog, which is why the action
    // does not end it.
    Choose(dialog, 26520, "Fordelingsskap");
    Click(dialog, 26548);
    Choose(dialog, 26550, "4 P");
    Choose(dialog, 26564, "10 x 80");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)Item(dialog, IDOK));
  });
  EXPECT_EQ(Run(bar), 0u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Utvalget av samleskinner er feil");
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(bar.GetEntreAxe(), 0);
  EXPECT_EQ(bar.GetType(), 0);
  EXPECT_EQ(bar.GetIntensity(), 800);
  EXPECT_STREQ(bar.GetPanel(), "SB800");
  EXPECT_STREQ(bar.GetLandmark(), "CU1") << "the landmark is written in every mode";
}

TEST_F(BusBarDialog, KitModeProposesTheNextLandmarkAndRefusesAUsedOneWithoutCase) {
  // Unlike the -1, 0, -1 of the other tests, these values bring up the landmark fields and fix
  // both the enclosure type and the depth, the latter at 400.
  CBusBar bar(GetConnection(), 1, 1, 400);
  struct Seen {
    Strings types, depths;
    bool typeFixed = false, depthFixed = false, shown = false;
    std::string prefix, number;
  } seen;
  std::vector<std::string> boxes;
  tv::QueueDialogAction(kCaption, [&](HWND dialog) {
    seen.types = Entries(dialog, 26520);
    seen.typeFixed = !Enabled(dialog, 26520);
    seen.depths = Entries(dialog, 26522);
    seen.depthFixed = !Enabled(dialog, 26522);
    seen.shown = Visible(dialog, 26566) && Visible(dialog, 26568) && Visible(dialog, 26569);
    seen.prefix = TextOf(dialog, 26568);
    seen.number = TextOf(dialog, 26569);
    // The board depth 400 leaves nothing of the width 600 (its depth is
    // 300): the width 800, orientation 1, fixing 1.
    Choose(dialog, 26521, "800");
    ::SetWindowText(Item(dialog, 26568), "cu");
    ::SetWindowText(Item(dialog, 26569), "1");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)Item(dialog, IDOK));
    // The first attempt is "cu1", which counts as the used CU1 despite its small letters. The box
    // is recorded before the number becomes 3 and the second OK succeeds.
    for (const auto& box : tv::ShownMessageBoxes()) boxes.push_back(box.text);
    ::SetWindowText(Item(dialog, 26569), "3");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)Item(dialog, IDOK));
  });
  EXPECT_EQ(Run(bar, {"CU1", "CU4"}), 0u);
  EXPECT_EQ(seen.types, Strings{"Fordelingsskap"});
  EXPECT_TRUE(seen.typeFixed);
  EXPECT_EQ(seen.depths, Strings{"400"});
  EXPECT_TRUE(seen.depthFixed);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.prefix, "CU");
  // With CU1 and CU4 in use the proposal is 2, the lowest free number, and not 5, the one after
  // the highest.
  EXPECT_EQ(seen.number, "2");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Det definerte punktet er feil eller finnes allerede!");
  // The landmark is stored as typed: ignoring case matters for the comparison and does not turn
  // the prefix into capitals.
  EXPECT_STREQ(bar.GetLandmark(), "cu3");
}

TEST_F(BusBarDialog, ANewSystemTypeKeepsTheChoicesThatStillExistAndHasItsOwnTexts) {
  CBusBar bar(GetConnection(), -1, 0, -1);
  struct Seen {
    std::string fix1, fix0, poles, icc, section, barByPole, entreAxe, zktText;
    bool iccOff = false, zkt = false;
    Strings barTexts;
    UINT picture = 0;
  } seen;
  tv::QueueDialogAction(kCaption, [&](HWND dialog) {
    // Fixing 0 and the 35 kA step are chosen under the first type, so that the change of type
    // below has choices to carry over.
    Click(dialog, 26548);
    Choose(dialog, 26558, "<= 35 kA");
    Choose(dialog, 26520, "Veggskap");
    // Type 0x14 at 600 x 400: its own fixing texts; fixing 0 kept.
    seen.fix1 = TextOf(dialog, 26547);
    seen.fix0 = TextOf(dialog, 26548);
    seen.poles = Selected(dialog, 26550);
    seen.section = Selected(dialog, 26564);
    seen.barByPole = Selected(dialog, 26552);
    seen.entreAxe = Selected(dialog, 26555);
    seen.icc = Selected(dialog, 26558);
    seen.zkt = Visible(dialog, 26565);
    // The order of the ids must match that of the expected texts below. The last one, 26565, is
    // hidden for the type in the first test and visible here.
    for (int id : {26542, 26543, 26544, 26545, 26565}) seen.barTexts.push_back(TextOf(dialog, id));
    // The picture is read before the click on fixing 1, which changes the state of the dialog.
    seen.picture = PictureOf(dialog);
    // Fixing 1 of a 0x04 type: no short-circuit current.
    Click(dialog, 26547);
    seen.iccOff = !Enabled(dialog, 26558);
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  EXPECT_EQ(Run(bar), 1u);
  EXPECT_EQ(seen.fix1, "For systemmodul");
  EXPECT_EQ(seen.fix0, "I hus");
  EXPECT_EQ(seen.poles, "3 P");
  EXPECT_EQ(seen.section, "10 x 50");
  EXPECT_EQ(seen.barByPole, "1");
  EXPECT_EQ(seen.entreAxe, "60");
  EXPECT_EQ(seen.icc, "<= 35 kA");
  EXPECT_TRUE(seen.zkt);
  EXPECT_EQ(seen.barTexts,
            (Strings{"YRV4 in DIN-skinne", "YRV4 i skap", "YRV5", "ZKT1, \xD8vre/Nedre", "ZKT1, midte"}));
  EXPECT_EQ(seen.picture, 26602u);
  EXPECT_TRUE(seen.iccOff);
  // 20 is 0x14 in decimal. The new type is in the busbar although the dialog was cancelled.
  EXPECT_EQ(bar.GetSysType(), 20);
}

TEST_F(BusBarDialog, WithoutABusBarNothingRuns) {
  // The result is the same 1 as after Cancel, so a caller cannot tell the two apart by it.
  EXPECT_EQ(SelectJDB(nullptr, nullptr), 1u);
  EXPECT_TRUE(tv::ShownDialogs().empty());
}

}  // namespace selecttest::busbardialog
