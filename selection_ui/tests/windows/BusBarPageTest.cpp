// FindBusBar on the sample catalogue's busbar articles ("-HautJB" and
// "-LargJB" on SBX-50, SBX-80 and SBX-80F), with and without the user, the
// selection sheet and the busbar sheet; the busbar page on its own.
#include "SelectFixture.h"

#include "select/BusBar.h"
#include "select/BusBarPage.h"
#include "select/BusBarSheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace selecttest::busbarpage {

// Tests the busbar search at two levels. FindBusBar is called through Search, which holds the
// arguments that the function reads and writes back and owns the group it returns; the tests
// compare these values and the result code, with and without dialogs. CBusBarPage is then shown
// alone in a CBusBarSheet through Show. Wherever a sheet appears, its action is queued before the
// call, because the call returns after the sheet has closed.
constexpr const char* kSheetCaption = "Utvalg av samleskinner";

// The search starts from the sheet and also finds controls that belong to the page inside it, so
// one helper serves the page's lists and the sheet's own buttons.
HWND Item(HWND sheet, int id) { return tv::FindDialogControl(sheet, id); }
bool Enabled(HWND sheet, int id) { return ::IsWindowEnabled(Item(sheet, id)) != 0; }
bool Visible(HWND sheet, int id) { return ::IsWindowVisible(Item(sheet, id)) != 0; }
bool Checked(HWND sheet, int id) { return ::SendMessage(Item(sheet, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
int Count(HWND sheet, int id) { return static_cast<int>(::SendMessage(Item(sheet, id), CB_GETCOUNT, 0, 0)); }

std::string Selected(HWND sheet, int id) {
  // Without a selection the index is -1 and the text is reported as empty.
  const int at = static_cast<int>(::SendMessage(Item(sheet, id), CB_GETCURSEL, 0, 0));
  if (at < 0) return "";
  char text[256] = {};
  ::SendMessage(Item(sheet, id), CB_GETLBTEXT, at, (LPARAM)text);
  return text;
}

std::string TextOf(HWND sheet, int id) {
  char text[256] = {};
  ::GetWindowText(Item(sheet, id), text, sizeof text);
  return text;
}

// Chooses the entry at an index, as the user's choice reaches the page.
void ChooseAt(HWND sheet, int id, int index) {
  // The notification goes to the list's own parent, the page, and not to the sheet. CB_SETCURSEL
  // does not send it by itself.
  HWND list = Item(sheet, id);
  ::SendMessage(list, CB_SETCURSEL, index, 0);
  ::SendMessage(::GetParent(list), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)list);
}

// Chooses the entry of a text.
void ChooseText(HWND sheet, int id, const char* text) {
  // The search starts at the top of the list and compares whole texts without regard to case. If
  // the text is missing, the assertion leaves this function before anything is chosen.
  const int at = static_cast<int>(::SendMessage(Item(sheet, id), CB_FINDSTRINGEXACT, -1, (LPARAM)text));
  ASSERT_GE(at, 0) << text;
  ChooseAt(sheet, id, at);
}

std::string MainOfGroup(CFunctGrp& group) {
  CString name;
  CReference* main = nullptr;
  // The name comes from the reference itself. A group without a main article gives an empty
  // string, which then differs from the expected name in the test's output.
  return group.GetMainRef(name, main) && main ? std::string(main->GetName()) : std::string();
}

// FindBusBar's arguments, with the planner's "not given" values.
struct Search {
  short height = -1, width = -1, systemType = -1, poles = -1, axeFrom = -1, axeTo = -1;
  // value starts at -7 so that the 0 expected after a successful search must have been written by
  // it.
  int busBarMounting = -1, barMounting = -1, value = -7;
  short perPoleFrom = -1, perPoleTo = -1;
  int intensity = -1;
  CString panel;
  // Five different numbers make it visible if one of these arguments is changed or two of them are
  // exchanged.
  short unused[5] = {11, 12, 13, 14, 15};
  CFunctGrp* group = nullptr;
  // The group that FindBusBar hands back is deleted here, and deleting a null pointer does
  // nothing. A Search must not be copied, since both copies would delete the same group.
  ~Search() { delete group; }
  long Run(int showSheet, int interactive, short length, CWnd* owner) {
    return FindBusBar(showSheet, interactive, group, length, height, width, systemType, poles, axeFrom, axeTo,
                      busBarMounting, barMounting, value, perPoleFrom, perPoleTo, intensity, panel, unused[0],
                      unused[1], unused[2], unused[3], unused[4], owner);
  }
};

class FindBusBarTest : public SelectTest {};

TEST_F(FindBusBarTest, WithoutTheUserTheFirstMatchingSystemIsWrittenBack) {
  Search search;
  search.height = 50, search.width = 10, search.poles = 4;
  EXPECT_EQ(search.Run(0, 0, 1500, &recorder), 0);
  ASSERT_NE(search.group, nullptr);
  EXPECT_EQ(MainOfGroup(*search.group), "SBX-50");
  EXPECT_EQ(search.height, 50);
  EXPECT_EQ(search.width, 10);
  EXPECT_EQ(search.poles, 4);
  // Two system types carry 10 x 50 bars, so either is accepted; the test does not fix which one
  // the search meets first.
  EXPECT_TRUE(search.systemType == 1 || search.systemType == 20) << search.systemType;
  // The limits go in open and come back equal: both ends hold the value of the system that was
  // found. The centre distances below behave the same way.
  EXPECT_EQ(search.perPoleFrom, search.perPoleTo);
  EXPECT_EQ(search.axeFrom, search.axeTo);
  EXPECT_TRUE(search.intensity == 500 || search.intensity == 630) << search.intensity;
  EXPECT_FALSE(search.panel.IsEmpty());
  EXPECT_EQ(search.value, 0);
  for (short i = 0; i < 5; ++i) EXPECT_EQ(search.unused[i], 11 + i) << "never read nor written";
  EXPECT_TRUE(tv::ShownDialogs().empty());
}

TEST_F(FindBusBarTest, EachResultCodeOfTheSearch) {
  struct Case {
    const char* what;
    short height, width, poles;
    int showSheet, interactive;
    long code;
  };
  // Three reasons for finding nothing share the code 0x20000001: no article, no article with the
  // user involved, and an article without a fitting busbar.
  const Case cases[] = {
      {"no article of that height", 99, 10, -1, 0, 0, 0x20000001},
      {"no article, interactive", 99, 10, -1, 1, 1, 0x20000001},
      {"an article but no busbar of five poles", 50, 10, 5, 0, 0, 0x20000001},
      {"the same with the sheet", 50, 10, 5, 1, 0, 0x20000001},
      {"found", 80, 10, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case gets a new Search, because a successful search writes into its arguments and would
    // change the next case.
    Search search;
    search.height = c.height, search.width = c.width, search.poles = c.poles;
    EXPECT_EQ(search.Run(c.showSheet, c.interactive, 1500, &recorder), c.code) << c.what;
  }
  // This covers the cases with the sheet or the user switched on too: when nothing matches, no
  // dialog opens.
  EXPECT_TRUE(tv::ShownDialogs().empty());
}

TEST_F(FindBusBarTest, ADatabaseFailureIsAnError) {
  // The table is dropped on the connection of the fixture before the search starts, so the search
  // meets a failing query and not an empty result.
  CQuery(GetConnection()).Query("DROP TABLE BusBarLink");
  Search search;
  search.height = 50, search.width = 10;
  // The constant is larger than a signed 32-bit long can hold, so the cast turns it into the
  // negative number that the function returns.
  EXPECT_EQ(search.Run(0, 0, 1500, &recorder), static_cast<long>(0xE0000000UL));
}

TEST_F(FindBusBarTest, SeveralMatchesOpenTheSelectionThenTheBusBarSheet) {
  Search closed;
  closed.height = 80, closed.width = 10;
  tv::QueueDialogAction("Produktutvalg", [](HWND sheet) { tv::EndDialogWith(sheet, IDCANCEL); });
  // A sheet closed by the user gives 0x20000000, which differs in its last digit from the
  // 0x20000001 for no match.
  EXPECT_EQ(closed.Run(1, 1, 1500, &recorder), static_cast<long>(0x20000000UL));

  Search search;
  search.height = 80, search.width = 10;
  struct Seen {
    std::string types, result, poles;
    bool depthOff = false, widthChosen = false, flat = false;
  } seen;
  // The selection sheet is applied as it opens, without choosing another article, and the busbar
  // sheet follows. The second action waits under its own caption.
  tv::QueueDialogAction("Produktutvalg", [](HWND sheet) {
    HWND apply = tv::FindDialogControl(sheet, ID_APPLY_NOW);
    ::SendMessage(sheet, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  });
  tv::QueueDialogAction(kSheetCaption, [&](HWND sheet) {
    seen.types = Selected(sheet, 26138);
    seen.result = TextOf(sheet, 26147);
    seen.poles = Selected(sheet, 26139);
    tv::EndDialogWith(sheet, IDOK);
  });
  EXPECT_EQ(search.Run(1, 1, 1500, &recorder), 0);
  EXPECT_EQ(MainOfGroup(*search.group), "SBX-80");
  EXPECT_EQ(search.height, 80);
  EXPECT_FALSE(seen.types.empty());
  EXPECT_NE(seen.result.find(" A"), std::string::npos);
  // The number of poles written back must be the one on screen: a 3 corresponds to the entry "3
  // P".
  EXPECT_EQ(std::to_string(search.poles) + " P", seen.poles);
  EXPECT_GT(search.intensity, 0);
  // The busbar sheet closed: 0x20000000.
  Search again;
  // With the height 50 there is one article to choose from, so the selection sheet is skipped and
  // an action for the busbar sheet is enough.
  again.height = 50, again.width = 10;
  tv::QueueDialogAction(kSheetCaption, [](HWND sheet) { tv::EndDialogWith(sheet, IDCANCEL); });
  EXPECT_EQ(again.Run(1, 1, 1500, &recorder), static_cast<long>(0x20000000UL));
  // The selection sheet's pages forget the groups before they go.
  ResetSelectModule();
}

// The page alone in its sheet, on a busbar made from the eleven values.
class BusBarPageTest : public SelectTest {
 protected:
  // The page belongs to the caller and outlives the sheet, so its busbar can still be read
  // afterwards. The action must not close the window: Show does so with IDOK once the action has
  // returned.
  INT_PTR Show(CBusBarPage& page, const std::function<void(HWND)>& action) {
    CBusBarSheet sheet(26321, &recorder);
    sheet.AddPage(&page);
    tv::QueueDialogAction(kSheetCaption, [&](HWND window) {
      action(window);
      tv::EndDialogWith(window, IDOK);
    });
    return sheet.DoModal();
  }
};

TEST_F(BusBarPageTest, TheStepsFillThePageAndAPoleChangeKeepsTheMountings) {
  // The values start with the length 1500, the height 50 and the width 10; each -1 leaves a value
  // open.
  CBusBarPage page(1500, 50, 10, -1, -1, -1, -1, -1, -1, -1, -1, nullptr);
  struct Seen {
    int types = 0, poles = 0;
    std::string result, barByPole4, entreAxe4;
    bool depth = false, apply = true, depthPicture = false, others = true, keptDepth = false;
  } seen;
  std::string png;
  EXPECT_EQ(Show(page,
                 [&](HWND sheet) {
                   seen.types = Count(sheet, 26138);
                   seen.poles = Count(sheet, 26139);
                   seen.depth = Checked(sheet, 26143) && Checked(sheet, 26140);
                   seen.result = TextOf(sheet, 26147);
                   seen.apply = ::IsWindowVisible(Item(sheet, ID_APPLY_NOW)) != 0;
                   // Of the three pictures, the one for the depth mounting should be visible and
                   // the other two hidden.
                   seen.depthPicture = Visible(sheet, 26146);
                   seen.others = Visible(sheet, 26148) || Visible(sheet, 26149);
                   png = rowlextest::SavePng(sheet, "select-busbar-sheet");
                   ChooseText(sheet, 26139, "4 P");
                   // No entry is chosen in these two lists; the page refills and selects them
                   // after the pole count has changed.
                   seen.barByPole4 = Selected(sheet, 26142);
                   seen.entreAxe4 = Selected(sheet, 26145);
                   seen.keptDepth = Checked(sheet, 26143);
                 }),
            IDOK);
  EXPECT_EQ(seen.types, 2);  // Fordelingsskap and Veggskap have 10 x 50 bars
  EXPECT_EQ(seen.poles, 2);
  EXPECT_TRUE(seen.depth);
  EXPECT_NE(seen.result.find(" A"), std::string::npos);
  EXPECT_FALSE(seen.apply) << "the sheet has no Apply button";
  EXPECT_TRUE(seen.depthPicture);
  EXPECT_FALSE(seen.others);
  EXPECT_TRUE(seen.keptDepth);
  EXPECT_FALSE(seen.barByPole4.empty());
  EXPECT_FALSE(seen.entreAxe4.empty());
  // The change to four poles has gone into the busbar of the page, which is read here after the
  // sheet has closed.
  EXPECT_EQ(page.GetBusBar()->GetPoles(), 4);
  EXPECT_FALSE(png.empty());
}

TEST_F(BusBarPageTest, OnlyTheWidthMountingDisablesTheDepthAndAFixedTypeStaysListed) {
  // 10 x 80 bars of type 0x14: SZ800 alone, busbar mounting 1 in the field.
  CBusBarPage page(1500, 80, 10, 20, -1, -1, -1, -1, -1, -1, -1, nullptr);
  struct Seen {
    bool typeOff = false, depthOff = false, width = false, field = false, fieldPicture = false;
    std::string type;
  } seen;
  EXPECT_EQ(Show(page,
                 [&](HWND sheet) {
                   // A type given from outside, here 20, locks the list, yet its name must still
                   // be shown as the selected entry.
                   seen.typeOff = !Enabled(sheet, 26138);
                   seen.type = Selected(sheet, 26138);
                   seen.depthOff = !Enabled(sheet, 26143);
                   seen.width = Checked(sheet, 26144);
                   seen.field = Checked(sheet, 26141);
                   seen.fieldPicture = Visible(sheet, 26149);
                 }),
            IDOK);
  EXPECT_TRUE(seen.typeOff);
  EXPECT_EQ(seen.type, "Veggskap");
  EXPECT_TRUE(seen.depthOff);
  EXPECT_TRUE(seen.width);
  EXPECT_TRUE(seen.field);
  EXPECT_TRUE(seen.fieldPicture);
}

TEST_F(BusBarPageTest, WithoutAnyMountingTheStartStopsAndTheListsStayEmpty) {
  CBusBarPage page(1500, 80, 10, 3, -1, -1, -1, -1, -1, -1, -1, nullptr);
  // The counts start at -1, so the 0 expected for each shows that the list was really asked.
  int poles = -1, perPole = -1, axes = -1;
  bool depthOff = false, widthOff = false;
  // The sheet opens and can be closed with OK even though no busbar fits the given type.
  EXPECT_EQ(Show(page,
                 [&](HWND sheet) {
                   poles = Count(sheet, 26139);
                   perPole = Count(sheet, 26142);
                   axes = Count(sheet, 26145);
                   depthOff = !Enabled(sheet, 26143);
                   widthOff = !Enabled(sheet, 26144);
                 }),
            IDOK);
  EXPECT_EQ(poles, 0);
  EXPECT_EQ(perPole, 0);
  EXPECT_EQ(axes, 0);
  // Both mounting buttons are off, so there is no first step from which the lists could be filled.
  EXPECT_TRUE(depthOff && widthOff);
}

}  // namespace selecttest::busbarpage
