// The macro page on the sample admin database: a macro's groups mapped onto
// the catalogue, picking groups by button, double click and "Sett inn
// alle", lowering and resetting them, and the validation that checks every
// count first and hands each group to a receiver that takes it or not.
#include "SelectFixture.h"

#include "select/MacroPage.h"
#include "sqelta/Query.h"

#include "display/Headless.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace selecttest;

// Fixture for the macro page tests. Open leaves the page with the macro "TAVLE" chosen, so its
// groups already stand in the composition list. The tests pick from that list into the selected
// groups, read these back with Picked and PickedCounts, and validate to have them handed to the
// window in m_pStaticWnd.
class MacroPage : public AdminPageTest {
 protected:
  // No group is passed, since the page makes its own groups from the macro. If the page did not
  // open, the null pointer goes back to the test, which asserts on it.
  CMacroPage* Open() {
    CMacroPage* page = OpenPage<CMacroPage>(nullptr, 0x10, SELECT_PAGE_MACRO);
    if (page) Choose(*page, "TAVLE");
    return page;
  }
  static void Choose(CMacroPage& page, const char* macro) {
    CComboBox& box = page.GetMacroBox();
    // Selecting by code sends no CBN_SELCHANGE, so the page is told with the command below;
    // without it the lists would still show the former macro.
    box.SetCurSel(box.FindStringExact(-1, macro));
    Command(page, 26085, CBN_SELCHANGE);
  }
  // Selects these rows alone.
  static void SelectRows(CReferenceListCtrl& list, std::vector<int> rows) {
    // Setting the state of a row leaves the other rows as they are, so earlier selections are
    // cleared first. The state 0 with the mask LVIS_SELECTED takes away the selection and no other
    // state.
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
    for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  // The index is not checked here, so a test makes sure of the array's size before it calls this.
  static CFunctGrp* Picked(CMacroPage& page, int i) {
    return static_cast<CFunctGrp*>(page.GetSelectedGroups()[i]);
  }
  // The counts come in the order in which the groups were picked, so a comparison checks that
  // order too.
  static std::vector<UINT> PickedCounts(CMacroPage& page) {
    std::vector<UINT> counts;
    for (INT_PTR i = 0; i < page.GetSelectedGroups().GetSize(); ++i) counts.push_back(Picked(page, int(i))->GetCount());
    return counts;
  }
  static std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string TextOf(CWnd& page, UINT id) {
    CString text;
    page.GetDlgItemText(id, text);
    return std::string(text);
  }
};

TEST_F(MacroPage, AMacrosGroupsAreMappedOntoTheCatalogue) {
  CMacroPage* page = Open();
  ASSERT_NE(page, nullptr);
  CComboBox& box = page->GetMacroBox();
  ASSERT_EQ(box.GetCount(), 5);
  CString first;
  box.GetLBText(0, first);
  EXPECT_STREQ(first, "BAD") << "sorted";
  EXPECT_EQ(TextOf(*page, 26175), "Tavle: vern med hjelpekontakt, lys, jordfeil");
  ASSERT_EQ(page->GetMacroGroups().GetSize(), 3);
  auto* protection = static_cast<CFunctGrp*>(page->GetMacroGroups()[0]);
  auto* lights = static_cast<CFunctGrp*>(page->GetMacroGroups()[1]);
  auto* residual = static_cast<CFunctGrp*>(page->GetMacroGroups()[2]);
  EXPECT_EQ(MainName(*protection), "Q60C16-1");
  // The three are Q60C16-1, its accessory QH11 and the user article EGEN-MERK. With two rows for
  // the lights and one for the residual group the composition list comes to six.
  EXPECT_EQ(protection->GetRefCount(), 3) << "the article the catalogue does not know is left out";
  EXPECT_TRUE(protection->IsUserDefined()) << "a user article makes the group user-defined";
  EXPECT_TRUE(lights->IsUserDefined());
  EXPECT_EQ(lights->GetCount(), 2u);
  EXPECT_FALSE(residual->IsUserDefined());
  EXPECT_EQ(MainName(*residual), "QR40-2-30");
  CReferenceListCtrl& composition = page->GetCompositionList();
  // Sorted because just the first and the last row are checked for their place, in the lines that
  // follow.
  EXPECT_EQ(Sorted(Names(composition)),
            (std::vector<std::string>{"EGEN-MERK", "LED-DL12", "Q60C16-1", "QH11", "QR40-2-30", "STK-2J"}));
  EXPECT_EQ(Names(composition)[0], "Q60C16-1") << "each group's main article first";
  EXPECT_EQ(Names(composition)[5], "QR40-2-30");
  CReference* accessory = composition.GetReference(RowOf(composition, "QH11"));
  // 18 is 0x02 for an accessory plus 0x10 for active; the 20 of the user article below is 0x04 for
  // a component plus 0x10.
  EXPECT_EQ(accessory->GetStatus(), 18);
  EXPECT_EQ(accessory->GetParentId(), composition.GetReference(0)->GetRefId());
  EXPECT_EQ(composition.GetReference(RowOf(composition, "EGEN-MERK"))->GetStatus(), 20);
  // The insert button waits for a selected row, while "Sett inn alle" needs no more than a chosen
  // macro.
  EXPECT_FALSE(page->GetDlgItem(26133)->IsWindowEnabled());
  EXPECT_TRUE(page->GetDlgItem(26172)->IsWindowEnabled());
  rowlextest::SavePng(GetFrameSheet()->m_hWnd, "select-macro-page");
}

TEST_F(MacroPage, InsertAllPicksEveryGroupInTheMacrosOrder) {
  CMacroPage* page = Open();
  ASSERT_NE(page, nullptr);
  Command(*page, 26172, BN_CLICKED);
  ASSERT_EQ(page->GetSelectedGroups().GetSize(), 3);
  EXPECT_EQ(MainName(*Picked(*page, 0)), "Q60C16-1");
  EXPECT_EQ(Names(page->GetSelectionList()), Names(page->GetCompositionList()));
  EXPECT_EQ(MainName(*Picked(*page, 2)), "QR40-2-30");
  EXPECT_EQ(PickedCounts(*page), (std::vector<UINT>{1, 2, 1}));
  // The picked groups must be objects of their own: their counts are raised, lowered and
  // multiplied, and the macro's groups have to keep theirs for the next pick.
  EXPECT_NE(Picked(*page, 0), page->GetMacroGroups()[0]) << "copies";
  EXPECT_TRUE(page->GetDlgItem(26173)->IsWindowEnabled());
  EXPECT_EQ(GetSelectionOccuredPage(), SELECT_MACRO);
  rowlextest::SavePng(GetFrameSheet()->m_hWnd, "select-macro-picked");
}

TEST_F(MacroPage, TheSameGroupTwiceIsOneEntryWithTwiceItsCount) {
  CMacroPage* page = Open();
  ASSERT_NE(page, nullptr);
  CReferenceListCtrl& composition = page->GetCompositionList();
  const int residual = RowOf(composition, "QR40-2-30");
  SelectRows(composition, {residual});
  Notify(*page, composition, NM_CLICK, residual);
  EXPECT_TRUE(page->GetDlgItem(26133)->IsWindowEnabled()) << "a main article";
  // The first double click makes the entry and the second finds the same group and raises its
  // count, so the list still has one row.
  Notify(*page, composition, NM_DBLCLK, residual);
  Notify(*page, composition, NM_DBLCLK, residual);
  ASSERT_EQ(page->GetSelectedGroups().GetSize(), 1);
  EXPECT_EQ(PickedCounts(*page), (std::vector<UINT>{2}));
  EXPECT_EQ(Names(page->GetSelectionList()), (std::vector<std::string>{"QR40-2-30"}));
  // An accessory row is no entry of its own; a user article row is.
  SelectRows(composition, {0, RowOf(composition, "QH11")});
  Command(*page, 26133, BN_CLICKED);
  ASSERT_EQ(page->GetSelectedGroups().GetSize(), 2);
  // Row 0 adds the protection group once and the QH11 row adds nothing, so the new entry has count
  // 1.
  EXPECT_EQ(PickedCounts(*page), (std::vector<UINT>{2, 1}));
  SelectRows(composition, {0, RowOf(composition, "EGEN-MERK")});
  Command(*page, 26133, BN_CLICKED);
  // Row 0 and the EGEN-MERK row belong to the same group and both count, so the entry goes from 1
  // to 3.
  EXPECT_EQ(PickedCounts(*page), (std::vector<UINT>{2, 3}));
}

TEST_F(MacroPage, RemovingLowersTheCountThenDropsTheGroup) {
  CMacroPage* page = Open();
  ASSERT_NE(page, nullptr);
  CReferenceListCtrl& composition = page->GetCompositionList();
  const int residual = RowOf(composition, "QR40-2-30");
  SelectRows(composition, {residual});
  Notify(*page, composition, NM_DBLCLK, residual);
  Notify(*page, composition, NM_DBLCLK, residual);
  CReferenceListCtrl& selection = page->GetSelectionList();
  SelectRow(selection, 0);
  Notify(*page, selection, NM_CLICK, 0);
  ASSERT_TRUE(page->GetDlgItem(26136)->IsWindowEnabled());
  // The count is 2 after two double clicks. The first removal brings it to 1 and keeps the entry;
  // the second would bring it to 0, so the group and its rows go.
  Command(*page, 26136, BN_CLICKED);
  EXPECT_EQ(PickedCounts(*page), (std::vector<UINT>{1}));
  EXPECT_EQ(selection.GetItemCount(), 1) << "its rows stay";
  SelectRow(selection, 0);
  Command(*page, 26136, BN_CLICKED);
  EXPECT_TRUE(page->GetSelectedGroups().IsEmpty());
  EXPECT_EQ(selection.GetItemCount(), 0);
  EXPECT_FALSE(page->GetDlgItem(26173)->IsWindowEnabled());
  EXPECT_FALSE(::IsWindowEnabled(tv::FindDialogControl(GetFrameSheet()->m_hWnd, ID_APPLY_NOW)));
  // "Tilbakestill alt" empties the picked groups.
  Command(*page, 26172, BN_CLICKED);
  Command(*page, 26173, BN_CLICKED);
  EXPECT_TRUE(page->GetSelectedGroups().IsEmpty());
  EXPECT_EQ(selection.GetItemCount(), 0);
  EXPECT_TRUE(page->GetDlgItem(26133)->IsWindowEnabled()) << "a macro is chosen";
}

TEST_F(MacroPage, ValidationChecksEveryCountBeforeItChangesAny) {
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  CTaker taker;
  taker.Open();
  // The receiver is a static pointer shared by the pages, and taker is a local window. The pointer
  // is therefore set back to the recorder before the test ends.
  CSelectPropertyPage::m_pStaticWnd = &taker;
  CMacroPage* page = Open();
  ASSERT_NE(page, nullptr);
  Command(*page, 26172, BN_CLICKED);  // counts 1, 2, 1
  // 16001 would suit the groups with count 1, but the lights have 2 and would come to 32002, above
  // 32000. The first group must not be multiplied before the second has been checked.
  const struct {
    const char* text;
  } refused[] = {{"0"}, {"16001"}, {"32001"}};
  for (const auto& c : refused) {
    tv::ResetMessageBoxes();
    Validate(c.text);
    EXPECT_EQ(tv::ShownMessageBoxes().size(), 1u) << c.text;
    EXPECT_EQ(PickedCounts(*page), (std::vector<UINT>{1, 2, 1})) << c.text << ": nothing multiplied";
    EXPECT_TRUE(taker.groups.empty());
  }
  Validate("3");
  ASSERT_EQ(taker.groups.size(), 3u) << "one notification per group";
  EXPECT_EQ(MainName(*taker.groups[0]), "Q60C16-1");
  // The count entered multiplies the picked counts: 1, 2 and 1 times 3 give 3, 6 and 3.
  EXPECT_EQ(taker.groups[0]->GetCount(), 3u);
  EXPECT_EQ(taker.groups[1]->GetCount(), 6u);
  EXPECT_EQ(taker.groups[2]->GetCount(), 3u);
  EXPECT_TRUE(page->GetSelectedGroups().IsEmpty());
  EXPECT_EQ(page->GetSelectionList().GetItemCount(), 0);
  EXPECT_EQ(GetFrameSheet()->GetCountText(), "1");
  // The page let go of the groups with the first validation. Had it kept them, the lights would
  // now stand at 12 instead of 6.
  Validate("2");  // a second OK has nothing to compound
  EXPECT_EQ(taker.groups.size(), 3u);
  EXPECT_EQ(taker.groups[1]->GetCount(), 6u);
  CSelectPropertyPage::m_pStaticWnd = &recorder;
}

TEST_F(MacroPage, GroupsNobodyTakesAreFreedByThePage) {
  CMacroPage* page = Open();
  ASSERT_NE(page, nullptr);
  Command(*page, 26172, BN_CLICKED);
  Validate("1");  // the recorder answers 0: it takes nothing
  ASSERT_EQ(recorder.notes.size(), 3u);
  EXPECT_TRUE(page->GetSelectedGroups().IsEmpty());
  // Picked groups still held when the window goes are freed with it.
  Command(*page, 26172, BN_CLICKED);
  ASSERT_EQ(page->GetSelectedGroups().GetSize(), 3);
  CFunctGrp* none = nullptr;
  // This call, without pages or a group, makes the window go; the page object is still there to be
  // asked for its groups.
  Run(0, 0, none);
  EXPECT_TRUE(page->GetSelectedGroups().IsEmpty());
}

TEST_F(MacroPage, AFailedLookupLeavesNoRowOfAFreedGroup) {
  CMacroPage* page = Open();
  ASSERT_NE(page, nullptr);
  // There must be rows to begin with: they refer to articles of the former macro's groups, and
  // would point to freed objects if the groups went and the rows stayed.
  ASSERT_GT(page->GetCompositionList().GetItemCount(), 0);
  CQuery query(GetConnection());
  // Without this table the articles cannot be mapped onto the catalogue, so choosing the next
  // macro fails after the former one was shown.
  ASSERT_EQ(query.Query("DROP TABLE Catalog"), 1);
  tv::ResetMessageBoxes();
  Choose(*page, "BAD");
  EXPECT_TRUE(page->GetMacroGroups().IsEmpty());
  EXPECT_EQ(page->GetCompositionList().GetItemCount(), 0);
}

TEST_F(MacroPage, TheModalRoadHandsEveryPickedGroupToTheReceiver) {
  CTaker taker;
  taker.Open();
  CSelectPropertyPage::m_pStaticWnd = &taker;
  CFunctGrp* group = nullptr;
  // The steps are queued before Run because Run returns only after the dialog has closed.
  tv::QueueDialogAction("Produktutvalg", [&](HWND sheetWindow) {
    auto* page = static_cast<CMacroPage*>(GetFrameSheet()->GetPageOfBit(SELECT_PAGE_MACRO));
    Choose(*page, "TAVLE");
    Command(*page, 26172, BN_CLICKED);
    HWND apply = tv::FindDialogControl(sheetWindow, ID_APPLY_NOW);
    ::SendMessage(sheetWindow, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  });
  // The result differs from the SELECT_OK of a single group, so the caller can tell that no group
  // comes back through the pointer.
  EXPECT_EQ(Run(0x10, 0, group), SELECT_MACRO_PAGE);
  EXPECT_EQ(group, nullptr) << "the groups came by notification";
  EXPECT_EQ(taker.groups.size(), 3u);
  CSelectPropertyPage::m_pStaticWnd = &recorder;
}

}  // namespace
