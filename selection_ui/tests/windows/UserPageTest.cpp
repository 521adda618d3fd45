// The user-catalogue page on the sample admin database: browsing provider,
// function and family, searching each column, the search history, the
// group's limits (five articles, the main article's behaviours), removing
// the main article, a drag onto the group list, the validation and the
// page's own group when the catalogues cannot be read.
#include "SelectFixture.h"

#include "select/RegistryAccess.h"
#include "select/SimpleReference.h"
#include "select/UserPage.h"
#include "select/ExtendedReference.h"
#include "select/PageMemory.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace selecttest;

class UserPage : public AdminPageTest {
 protected:
  // A modeless sheet of the user page alone on the group given (none: the
  // page makes its own).
  CUserPage* Open(CFunctGrp* group = nullptr) { return OpenPage<CUserPage>(group, 0x08, SELECT_PAGE_USER); }
  static void ChooseCatalog(CUserPage& page, const char* name) {
    // The search starts from the top and wants the whole text. A missing name gives CB_ERR, which
    // is -1, and CB_SETCURSEL then clears the selection; the tests notice it by the lists that
    // follow.
    const LRESULT row = page.SendDlgItemMessage(26099, CB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM)name);
    page.SendDlgItemMessage(26099, CB_SETCURSEL, row);
    Command(page, 26099, CBN_SELCHANGE);
  }
  // Chooses the entry of a list box (26046 functions, 26047 families).
  static void ChooseEntry(CUserPage& page, UINT id, const char* text) {
    const LRESULT row = page.SendDlgItemMessage(id, LB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM)text);
    ASSERT_GE(row, 0) << text;
    page.SendDlgItemMessage(id, LB_SETCURSEL, row);
    // LB_SETCURSEL sends no notification, so the page learns of the choice only through this
    // command.
    Command(page, id, LBN_SELCHANGE);
  }
  static std::vector<std::string> Entries(CUserPage& page, UINT id) {
    std::vector<std::string> texts;
    const auto count = page.SendDlgItemMessage(id, LB_GETCOUNT);
    for (int i = 0; i < count; ++i) {
      // LB_GETTEXT takes no buffer size, so an entry must fit in 63 characters and the closing
      // null.
      char text[64] = {};
      page.SendDlgItemMessage(id, LB_GETTEXT, i, (LPARAM)text);
      texts.emplace_back(text);
    }
    return texts;
  }
  // Selects the result row of the name and presses "Velg".
  static void Add(CUserPage& page, const char* name) {
    SelectRow(page.GetResultList(), RowOf(page.GetResultList(), name));
    Command(page, 26133, BN_CLICKED);
  }
  // The steps follow a user: the column, the text, then the button. The two change notifications
  // are sent by hand because neither SetCurSel nor SetWindowText makes a combo box send them.
  static void Search(CUserPage& page, int findIn, const char* text) {
    page.GetFindInBox().SetCurSel(findIn);
    Command(page, 26058, CBN_SELCHANGE);
    page.GetSearchBox().SetWindowText(text);
    Command(page, 26050, CBN_EDITCHANGE);
    Command(page, 26131, BN_CLICKED);
  }
  static std::string TextOf(CWnd& page, UINT id) {
    CString text;
    page.GetDlgItemText(id, text);
    return std::string(text);
  }
  // Elvik's "Vern" > "Modulært utstyr": five of its nine articles.
  static void BrowseElvikDevices(CUserPage& page) {
    // Only provider and function are chosen here; the page itself selects the first family of the
    // function and lists its articles.
    ChooseCatalog(page, "Elvik");
    ChooseEntry(page, 26046, "Vern");
  }
};

TEST_F(UserPage, BrowsingWalksProviderThenFunctionThenFamily) {
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  CFunctGrp* group = page->GetFunctGrp();
  ASSERT_NE(group, nullptr) << "the page makes its own group";
  EXPECT_TRUE(group->IsUserDefined());
  EXPECT_FALSE(page->IsSearchMode());
  // The function list belongs to browsing and the text box 26050 to searching. Only one of the two
  // is visible, according to the mode.
  EXPECT_TRUE(page->GetDlgItem(26046)->IsWindowVisible());
  EXPECT_FALSE(page->GetDlgItem(26050)->IsWindowVisible());
  EXPECT_TRUE(Entries(*page, 26046).empty()) << "no catalogue chosen yet";
  ChooseCatalog(*page, "Elvik");
  EXPECT_EQ(page->GetProvider(), 2);
  // Choosing a provider fills the whole chain at once: its functions, the families of the first
  // function and the articles of the first family.
  EXPECT_EQ(Entries(*page, 26046), (std::vector<std::string>{"Belysning", "Stikkontakter", "Styring", "Vern"}));
  EXPECT_EQ(Entries(*page, 26047), (std::vector<std::string>{"Armaturer"})) << "the first function's families";
  EXPECT_EQ(Names(page->GetResultList()), (std::vector<std::string>{"LED-DL12"}));
  ChooseEntry(*page, 26046, "Vern");
  EXPECT_EQ(Entries(*page, 26047), (std::vector<std::string>{"Modulært utstyr"}));
  EXPECT_EQ(Names(page->GetResultList()),
            (std::vector<std::string>{"APP-SKINNE", "DIVERSE", "ELV-Q16", "KL-2.5", "SAML-63"}));
  ChooseCatalog(*page, "Quenor");
  EXPECT_EQ(Entries(*page, 26046), (std::vector<std::string>{"Vern"}));
  // "Q60C16-1" stands twice: articles with equal names keep their own rows.
  EXPECT_EQ(Names(page->GetResultList()), (std::vector<std::string>{"EGEN-MERK", "Q60C16-1", "Q60C16-1", "QH11",
                                                                    "QR40-2-30", "QUKJENT-9"}));
  rowlextest::SavePng(GetFrameSheet()->m_hWnd, "select-user-browse");
}

TEST_F(UserPage, TheFirstArticleIsTheMainOneAndTheSixthIsRefused) {
  // This setting switches the page's message boxes on. The refusal is recognised by its box below,
  // so it must be on.
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  CFunctGrp& group = *page->GetFunctGrp();
  BrowseElvikDevices(*page);
  Add(*page, "DIVERSE");  // none of the nine behaviours: it accepts every article
  EXPECT_EQ(MainName(group), "DIVERSE");
  EXPECT_EQ(GetSelectionOccuredPage(), SELECT_USER);
  // The main article and these four make five, the most the group takes, and no message box may
  // have appeared up to there.
  for (const char* name : {"SAML-63", "KL-2.5", "APP-SKINNE", "ELV-Q16"}) Add(*page, name);
  EXPECT_EQ(group.GetRefCount(), 5);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  ChooseEntry(*page, 26046, "Styring");
  Add(*page, "KK-40x60");
  ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(tv::ShownMessageBoxes()[0].text,
            "Artikkelen kan ikke legges til i listen, det er for mange artikler i funksjonsgruppen.");
  EXPECT_EQ(group.GetRefCount(), 5);
  std::vector<std::string> held = Names(page->GetSelectionList());
  EXPECT_EQ(held[0], "DIVERSE") << "the main article first";
  // Only the place of the main article is checked as such. The others are sorted from the second
  // element on, so their order in the list does not matter to the comparison.
  std::sort(held.begin() + 1, held.end());
  EXPECT_EQ(held, (std::vector<std::string>{"DIVERSE", "APP-SKINNE", "ELV-Q16", "KL-2.5", "SAML-63"}));
  rowlextest::SavePng(GetFrameSheet()->m_hWnd, "select-user-group");
}

TEST_F(UserPage, AMainArticleOfADeviceTakesOnlyDevices) {
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  CFunctGrp& group = *page->GetFunctGrp();
  ChooseCatalog(*page, "Elvik");
  Add(*page, "LED-DL12");  // a "-Device"
  ChooseEntry(*page, 26046, "Stikkontakter");
  Add(*page, "STK-2J");  // an "-EIB", no "-Device"
  ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(tv::ShownMessageBoxes()[0].text, "Tilbehøret passer ikke til valgte artikkel.");
  ChooseEntry(*page, 26046, "Vern");
  Add(*page, "APP-SKINNE");  // its lower kind bit makes it a "-Device"
  // The count stays at the one box from the refusal before, so this article was accepted without a
  // message.
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(Names(page->GetSelectionList()), (std::vector<std::string>{"LED-DL12", "APP-SKINNE"}));
  CReference* added = page->GetSelectionList().GetReference(1);
  EXPECT_EQ(added->GetStatus(), 20);
  // An accessory is tied to the main article through its parent id.
  EXPECT_EQ(added->GetParentId(), 1) << "the main article's id";
  EXPECT_EQ(group.GetRefCount(), 2);
}

TEST_F(UserPage, AModularDeviceOfTheCatalogueAsMainArticleRefusesOtherKinds) {
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  // This group is built by the test and handed to the page, unlike the one the page makes for
  // itself when it gets none.
  CFunctGrp group("Quenor", "Quenor", "", "", FALSE, -1);
  CReference* main = new CExtendedReference(GetConnection(), 6);  // QR40-2-30
  main->SetStatus(17);
  static_cast<CExtendedReference*>(main)->Get();
  // Only the lowest bit of the result is tested for success. The reference comes from new and is
  // not deleted here once the group has it.
  ASSERT_TRUE(group.AddReference(main, 0, nullptr) & 0x01);
  // A precondition of the test: the refusal below rests on the main article having this behaviour.
  ASSERT_EQ(main->IsBehavPresent("-Device"), 1);
  group.SetUserDefined(TRUE);
  // The provider name set on the group is what the page looks for on opening. With "Elvik" it
  // selects provider 2 without a choice in the test.
  group.SetUserProvider("Elvik");
  CUserPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetFunctGrp(), &group);
  EXPECT_EQ(page->GetCatalog(), "Elvik") << "the group's user catalogue is chosen";
  EXPECT_EQ(page->GetProvider(), 2);
  ChooseEntry(*page, 26046, "Stikkontakter");
  Add(*page, "STK-2J");
  ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(tv::ShownMessageBoxes()[0].text, "Tilbehøret passer ikke til valgte artikkel.");
  EXPECT_EQ(MainName(group), "QR40-2-30");
}

TEST_F(UserPage, RemovingTheMainArticleAsksAndEmptiesTheGroup) {
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  CFunctGrp& group = *page->GetFunctGrp();
  BrowseElvikDevices(*page);
  Add(*page, "DIVERSE");
  Add(*page, "SAML-63");
  // Adding an article that the group already holds makes no new row. The list still has two rows,
  // and the second has a count of 2.
  Add(*page, "SAML-63");  // twice: its count is raised
  CReferenceListCtrl& selection = page->GetSelectionList();
  ASSERT_EQ(Names(selection), (std::vector<std::string>{"DIVERSE", "SAML-63"}));
  EXPECT_EQ(selection.GetReference(1)->GetCount(), 2);
  SelectRow(selection, 1);
  // Removal first works on the count: from 2 it goes to 1 and the row stays. No question is asked,
  // since this is not the main article.
  Command(*page, 26136, BN_CLICKED);
  EXPECT_EQ(Names(selection), (std::vector<std::string>{"DIVERSE", "SAML-63"})) << "its count lowered";
  EXPECT_EQ(selection.GetReference(1)->GetCount(), 1);
  SelectRow(selection, 0);
  // The answer must be queued before the command, which waits for the message box. It is matched
  // by a word of the box's text.
  tv::QueueMessageBoxAnswer("hovedartikkel", IDCANCEL);
  Command(*page, 26136, BN_CLICKED);
  EXPECT_EQ(group.GetRefCount(), 2) << "cancelled";
  tv::QueueMessageBoxAnswer("hovedartikkel", IDOK);
  Command(*page, 26136, BN_CLICKED);
  // Removing the main article takes the accessory with it, so the group drops from 2 references to
  // 0.
  EXPECT_EQ(group.GetRefCount(), 0);
  EXPECT_EQ(selection.GetItemCount(), 0);
  // The two boxes are the cancelled and the confirmed question; lowering the accessory's count
  // showed none.
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 2u);
  EXPECT_FALSE(::IsWindowEnabled(tv::FindDialogControl(GetFrameSheet()->m_hWnd, ID_APPLY_NOW)));
  // Without message boxes the main article goes without a question.
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 0);
  Add(*page, "DIVERSE");
  SelectRow(selection, 0);
  Command(*page, 26136, BN_CLICKED);
  EXPECT_EQ(group.GetRefCount(), 0);
  // The number of boxes is unchanged from before, so the removal just made asked nothing.
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 2u);
}

TEST_F(UserPage, LabelsAreSearchedAnywhereTheOtherColumnsFromTheStart) {
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  ChooseCatalog(*page, "Elvik");
  Command(*page, 26057, BN_CLICKED);
  EXPECT_TRUE(page->IsSearchMode());
  EXPECT_FALSE(page->GetDlgItem(26046)->IsWindowVisible());
  EXPECT_TRUE(page->GetDlgItem(26050)->IsWindowVisible());
  // The search column decides the kind of match, which findWhere reports: 1 finds the text
  // anywhere, 0 only at the start. So "skinne" in column 3 finds three articles, while "63" in
  // column 0 finds none, although "SAML-63" ends with it.
  const struct {
    int findIn;
    const char* text;
    int findWhere;
    const char* hint;
    std::vector<std::string> found;
  } cases[] = {
      {3, "skinne", 1, "Tast inn noen bokstaver fra beskrivelsen og aktiver Søk.", {"APP-SKINNE", "DIN-35", "SAML-63"}},
      {0, "K", 0, "Tast inn begynnelsen på en alfanumerisk artikkel  og aktiver Søk.", {"KK-40x60", "KL-2.5"}},
      {0, "63", 0, "Tast inn begynnelsen på en alfanumerisk artikkel  og aktiver Søk.", {}},
      {1, "8", 0, "Tast inn de første tallene i el.nummeret og aktiver Søk.", {"DIN-35", "SAML-63"}},
      {2, "INST 3", 0, "Tast inn de første tallene i lokalnummeret og aktiver Søk.", {"DIN-35", "KK-40x60"}},
  };
  for (const auto& c : cases) {
    // The cases share one page, so each search must replace the results and the hint of the one
    // before. The empty result for "63" also shows that old rows are cleared.
    Search(*page, c.findIn, c.text);
    EXPECT_EQ(page->GetFindWhere(), c.findWhere) << c.text;
    EXPECT_EQ(TextOf(*page, 26084), c.hint) << c.text;
    EXPECT_EQ(Names(page->GetResultList()), c.found) << c.text;
  }
  // Articles that are not the user's own are never found.
  Search(*page, 3, "Automatsikring");
  EXPECT_TRUE(Names(page->GetResultList()).empty());
  // This button clears the search text, and without a text the search button is disabled again.
  Command(*page, 26051, BN_CLICKED);
  EXPECT_EQ(TextOf(*page, 26050), "");
  EXPECT_FALSE(page->GetDlgItem(26131)->IsWindowEnabled());
  rowlextest::SavePng(GetFrameSheet()->m_hWnd, "select-user-search");
}

TEST_F(UserPage, TheHistoryKeepsSixteenTextsNewestFirst) {
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  Command(*page, 26057, BN_CLICKED);
  CComboBox& box = page->GetSearchBox();
  // Leaving the box is what puts its text into the history. Seventeen texts meet sixteen places,
  // so "tekst 1" is pushed out.
  for (int i = 1; i <= 17; ++i) {
    CString text;
    text.Format("tekst %d", i);
    box.SetWindowText(text);
    Command(*page, 26050, CBN_KILLFOCUS);
  }
  box.SetWindowText("TEKST 17");  // the list holds it already (case ignored)
  Command(*page, 26050, CBN_KILLFOCUS);
  // A reference to the shared history, not a copy, so the changes made further down are visible
  // through it.
  const CStringArray& history = PageMemory().userHistory;
  ASSERT_EQ(history.GetSize(), 16);
  EXPECT_EQ(box.GetCount(), 16);
  EXPECT_STREQ(history[0], "tekst 17");
  EXPECT_STREQ(history[15], "tekst 2") << "the oldest dropped";
  // With the newest first, index 5 holds number 17 - 5 = 12.
  box.SetCurSel(5);  // "tekst 12" chosen again moves to the top
  Command(*page, 26050, CBN_SELCHANGE);
  EXPECT_STREQ(history[0], "tekst 12");
  // The chosen text is moved and not added a second time, so the size stays at 16. The combo box's
  // own list is reordered in the same way.
  EXPECT_EQ(history.GetSize(), 16);
  CString first;
  box.GetLBText(0, first);
  EXPECT_STREQ(first, "tekst 12");
  EXPECT_TRUE(page->GetDlgItem(26131)->IsWindowEnabled());
}

TEST_F(UserPage, AResultDraggedOntoTheGroupListJoinsTheGroup) {
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  BrowseElvikDevices(*page);
  rowlextest::Pump();
  CRect target;
  // The target is in screen coordinates, and its centre is where the dragged row is dropped.
  page->GetSelectionList().GetWindowRect(&target);
  DragRow(page->GetResultList(), "SAML-63", target.CenterPoint());
  // After the drop the page must have left its dragging state and released the mouse capture;
  // otherwise it would go on receiving the mouse messages.
  EXPECT_FALSE(page->IsDragging());
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(Names(page->GetSelectionList()), (std::vector<std::string>{"SAML-63"}));
}

TEST_F(UserPage, ValidationTakesCountsWithinTheRangeOnly) {
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  CFunctGrp* group = page->GetFunctGrp();
  BrowseElvikDevices(*page);
  Add(*page, "DIVERSE");
  // The accepted counts run from 1 to 32000, tested on both sides of each limit. In "12a" the
  // leading digits are taken and the rest is ignored, which gives 12.
  const struct {
    const char* text;
    bool taken;
    UINT count;
  } cases[] = {{"0", false, 0},     {"32001", false, 0}, {"1", true, 1},
               {"32000", true, 32000}, {"7", true, 7},  {"12a", true, 12}};
  for (const auto& c : cases) {
    // Boxes and notes are cleared in each round, so the numbers below belong to this case alone: a
    // refused count gives one box and no note, an accepted one a note and no box.
    tv::ResetMessageBoxes();
    recorder.notes.clear();
    Validate(c.text);
    EXPECT_EQ(tv::ShownMessageBoxes().size(), c.taken ? 0u : 1u) << c.text;
    ASSERT_EQ(recorder.notes.size(), c.taken ? 1u : 0u) << c.text;
    if (!c.taken) continue;
    // The notification carries the group as its LPARAM. The recorder does not take it over, so the
    // same group serves the next case, and its count is replaced each time and not added to.
    EXPECT_EQ(recorder.notes[0].second, reinterpret_cast<LPARAM>(group)) << c.text;
    EXPECT_EQ(group->GetCount(), c.count) << c.text;
    EXPECT_EQ(CSelectPropertyPage::GetStaticOutputFunctGrp(), group);
    // The count field goes back to "1" after an accepted validation, whatever was entered.
    EXPECT_EQ(GetFrameSheet()->GetCountText(), "1") << c.text;
  }
}

TEST_F(UserPage, AGroupTakenByAReceiverLeavesThePageWithANewOne) {
  CTaker taker;
  taker.Open();
  // The receiver is a static member of the page class, so it holds beyond this page. It is set
  // back to the recorder at the end, before the local taker is destroyed.
  CSelectPropertyPage::m_pStaticWnd = &taker;
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  BrowseElvikDevices(*page);
  Add(*page, "DIVERSE");
  // The pointer is kept because the page replaces its group during validation. Both groups can
  // then be compared and checked separately.
  CFunctGrp* first = page->GetFunctGrp();
  Validate("2");
  ASSERT_EQ(taker.groups.size(), 1u);
  EXPECT_EQ(taker.groups[0], first);
  EXPECT_EQ(MainName(*first), "DIVERSE");
  ASSERT_NE(page->GetFunctGrp(), nullptr);
  EXPECT_NE(page->GetFunctGrp(), first) << "the taken group is the receiver's";
  EXPECT_TRUE(page->GetFunctGrp()->IsUserDefined());
  EXPECT_EQ(page->GetSelectionList().GetItemCount(), 0);
  Add(*page, "SAML-63");
  EXPECT_EQ(MainName(*page->GetFunctGrp()), "SAML-63");
  // The article added afterwards went into the new group; the one handed over still holds only its
  // main article.
  EXPECT_EQ(first->GetRefCount(), 1);
  CFunctGrp* none = nullptr;
  Run(0, 0, none);
  CSelectPropertyPage::m_pStaticWnd = &recorder;
}

TEST_F(UserPage, AnUnreadableAdminDatabaseLeavesAWorkingPage) {
  {
    // Opening with trunc discards the database's contents. The inner block closes the stream, so
    // the text is written out before the page tries to read the file.
    std::ofstream damaged(adminPath_, std::ios::trunc);
    damaged << "ikke en database";
  }
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  CFunctGrp* group = page->GetFunctGrp();
  ASSERT_NE(group, nullptr) << "made before the catalogues are read";
  EXPECT_TRUE(group->IsUserDefined());
  EXPECT_EQ(page->SendDlgItemMessage(26099, CB_GETCOUNT), 0);
  EXPECT_EQ(page->GetFindInBox().GetCount(), 4) << "the rest of the page is set up";
  // No article has been added, yet the validation still reaches the receiver with the page's group
  // and the count 2.
  Validate("2");
  ASSERT_EQ(recorder.notes.size(), 1u);
  EXPECT_EQ(recorder.notes[0].second, reinterpret_cast<LPARAM>(group));
  EXPECT_EQ(group->GetCount(), 2u);
}

TEST_F(UserPage, TheModalRoadBrowsesSearchesAndHandsBackTheGroup) {
  CFunctGrp* group = nullptr;
  // Run does not return until the sheet is closed, so the whole course of actions is queued
  // beforehand and executed inside it.
  tv::QueueDialogAction("Produktutvalg", [&](HWND sheetWindow) {
    // The modal call gives the test no page pointer, so the page is fetched from the sheet by its
    // bit.
    auto* page = static_cast<CUserPage*>(GetFrameSheet()->GetPageOfBit(SELECT_PAGE_USER));
    BrowseElvikDevices(*page);
    Add(*page, "DIVERSE");
    Command(*page, 26057, BN_CLICKED);
    Search(*page, 3, "skinne");
    // The article joins the group begun in browse mode: switching to search keeps what was already
    // added, hence the two references at the end.
    Add(*page, "DIN-35");
    ::SetWindowText(tv::FindDialogControl(sheetWindow, IDC_SELECT_COUNT), "3");
    HWND apply = tv::FindDialogControl(sheetWindow, ID_APPLY_NOW);
    ::SendMessage(sheetWindow, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  });
  EXPECT_EQ(Run(0x08, 0, group), SELECT_USER_PAGE);
  ASSERT_NE(group, nullptr) << "the page's own group, now the caller's";
  EXPECT_TRUE(group->IsUserDefined());
  EXPECT_EQ(MainName(*group), "DIVERSE");
  EXPECT_EQ(group->GetRefCount(), 2);
  EXPECT_EQ(group->GetCount(), 3u);
  // The group handed back belongs to the caller, who has to delete it.
  delete group;
}

TEST_F(UserPage, TheSearchSettingsAreKeptPerUser) {
  {
    CRegistryAccess key(HKEY_CURRENT_USER, kSelectKey);
    ASSERT_TRUE(key.OpenKey(TRUE));
    // The find-in box has four entries, 0 to 3, so a stored 9 is out of range and the page falls
    // back to 0. The inner block closes the key before the page opens.
    key.SetValueData("dwUserCatFindIn", DWORD(9));  // no such choice
  }
  CUserPage* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetFindIn(), 0);
  page->GetFindInBox().SetCurSel(3);
  Command(*page, 26058, CBN_SELCHANGE);
  CFunctGrp* none = nullptr;
  Run(0, 0, none);
  // The settings are written when the pages are destroyed, so the registry can be checked only
  // after this.
  ResetSelectModule();  // the pages go with the sheet
  CRegistryAccess key(HKEY_CURRENT_USER, kSelectKey);
  DWORD findIn = 0, findWhere = 0;
  ASSERT_TRUE(key.OpenKey(FALSE));
  ASSERT_TRUE(key.GetValueData("dwUserCatFindIn", findIn, FALSE));
  ASSERT_TRUE(key.GetValueData("dwUserCatFindWhere", findWhere, FALSE));
  EXPECT_EQ(findIn, 3u);
  // The second value was not set by the test: it follows from column 3, the one searched anywhere
  // in the text.
  EXPECT_EQ(findWhere, 1u);
}

}  // namespace
