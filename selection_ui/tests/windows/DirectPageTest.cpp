// The direct-search page on the sample catalogue: the column searched and
// its hint, searches by each column, the article found alone added at once,
// accessories added by button and by an injected drag, the search text's
// history and its stored entries, the "_" guard and the validation.
#include "SelectFixture.h"

#include "select/DirectPage.h"
#include "select/AccessPage.h"
#include "select/DisplayFlags.h"
#include "select/ImageWnd.h"
#include "sqelta/Query.h"
#include "select/PageMemory.h"
#include "select/RegistryAccess.h"

#include <string>
#include <vector>

namespace {

using namespace selecttest;

// StoredTexts reads the stored history from this key and the last case seeds it. The entries are
// values named Find1, Find2 and so on, the newest text first.
constexpr const char* kRecentKey = "Software\\Quenor\\TovrenPlan\\Select\\Recent Find List";

// The helpers drive the page as a user would: they change a control, then deliver the notification
// that goes with it. The page reacts to the notification, so a case that changes a control
// directly also has to send the matching command before it checks the result.
class DirectPage : public PageTest {
 protected:
  // A modeless sheet of the direct and accessory pages, the direct page shown.
  CDirectPage* Open(CFunctGrp* group) { return OpenPage<CDirectPage>(group, 0x06, SELECT_PAGE_DIRECT); }
  // Setting a combo box selection from code raises no CBN_SELCHANGE, so it is sent by hand;
  // without it the page would keep its old column and hint. The row is zero-based: 0 is the
  // article, 1 the el.nummer, 2 the local number and 3 the description.
  static void ChooseFindIn(CDirectPage& page, int findIn) {
    page.GetFindInBox().SetCurSel(findIn);
    Command(page, 26058, CBN_SELCHANGE);
  }
  // The page may alter the text while it handles the notification: "_QMONT" leaves the box empty.
  // A case that depends on the text reads the box back afterwards.
  static void Type(CDirectPage& page, const char* text) {
    page.GetTextBox().SetWindowText(text);
    Command(page, 26050, CBN_EDITCHANGE);
  }
  // Types the text in the column given and presses "Søk".
  static void Search(CDirectPage& page, int findIn, const char* text) {
    // The mode is left as it stands, and it decides what the search looks for: main articles in
    // mode 0, accessories in mode 1. A product search that finds one article switches to mode 1,
    // so a second product search needs SetProductMode first.
    ChooseFindIn(page, findIn);
    Type(page, text);
    Command(page, 26131, BN_CLICKED);
  }
  // Returns a std::string, so EXPECT_EQ against a literal compares characters and prints both
  // texts on failure.
  static std::string TextOf(CWnd& page, UINT id) {
    CString text;
    page.GetDlgItemText(id, text);
    return std::string(text);
  }
  static std::string WindowText(CWnd& window) {
    CString text;
    window.GetWindowText(text);
    return std::string(text);
  }
  // 0xFFFF stands for a missing key or a missing value, so an unwritten setting cannot be mistaken
  // for a stored 0 or 2.
  static DWORD UserDWord(const char* name) {
    CRegistryAccess key(HKEY_CURRENT_USER, kSelectKey);
    DWORD value = 0xFFFF;
    if (!key.OpenKey(FALSE) || !key.GetValueData(name, value, FALSE)) return 0xFFFF;
    return value;
  }
  // Reading stops at the first missing number, so an entry after a gap would not be returned. A
  // missing key gives an empty list.
  static std::vector<std::string> StoredTexts() {
    std::vector<std::string> texts;
    CRegistryAccess key(HKEY_CURRENT_USER, kRecentKey);
    if (!key.OpenKey(FALSE)) return texts;
    // The limit is the length of the history in memory, well above the five texts expected in the
    // registry, so a page that stored too many would show up in the comparison.
    for (int i = 1; i <= 16; ++i) {
      CString name, text;
      name.Format("Find%d", i);
      if (!key.GetValueData(name, text, FALSE)) break;
      texts.emplace_back(text);
    }
    return texts;
  }
};

TEST_F(DirectPage, DescriptionSearchesContainTheTextTheOthersBeginIt) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // Match mode 1 finds the text anywhere in the column, mode 0 only at its start. The description
  // comes first so that the next row also proves that the mode goes back from 1 to 0.
  const struct {
    int findIn;
    int matchMode;
    const char* hint;
  } cases[] = {{3, 1, "Tast inn noen bokstaver fra beskrivelsen og aktiver Søk."},
               {0, 0, "Tast inn begynnelsen på en alfanumerisk artikkel  og aktiver Søk."},
               {1, 0, "Tast inn de første tallene i el.nummeret og aktiver Søk."},
               {2, 0, "Tast inn de første tallene i lokalnummeret og aktiver Søk."}};
  for (const auto& c : cases) {
    ChooseFindIn(*page, c.findIn);
    EXPECT_EQ(page->GetFindIn(), c.findIn);
    EXPECT_EQ(page->GetMatchMode(), c.matchMode) << c.findIn;
    EXPECT_EQ(TextOf(*page, 26084), c.hint);
  }
  EXPECT_FALSE(page->GetDlgItem(26112)->IsWindowEnabled()) << "no main article: no mode to switch";
  // These two controls take turns with the mode: 26170 shows in product mode and 26171 once a main
  // article is chosen.
  EXPECT_FALSE(page->GetDlgItem(26171)->IsWindowVisible());
  EXPECT_TRUE(page->GetDlgItem(26170)->IsWindowVisible());
  // A typed text enables the search button, so the image compared shows the page ready to search.
  Type(*page, "Q");
  rowlextest::SaveAndCompare(GetFrameSheet()->m_hWnd, "select-direct-page");
}

TEST_F(DirectPage, EachColumnFindsTheSurgeProtectorsButNotTheKitDeliveredAsParts) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // Four roads to the same two articles. Two hits matter here: a single one would be added at once
  // and turn the page to accessory mode, and the next row would then search for accessories
  // instead.
  const struct {
    int findIn;
    const char* text;
  } cases[] = {{0, "QXR"}, {1, "99007"}, {2, "EL 199007"}, {3, "spenningsvern"}};
  for (const auto& c : cases) {
    Search(*page, c.findIn, c.text);
    // The article text "QXR" also fits the kit QXR-SP, which is not shown. Its id has to go with
    // its row, because ids and rows are matched by position.
    EXPECT_EQ(page->GetFoundIds().GetSize(), 2) << c.text << ": the ids of the rows";
    EXPECT_EQ(Names(page->GetResultList()), (std::vector<std::string>{"QXR-70", "QXR-71"})) << c.text;
    // The search itself selects the first row, and that is why the choose button is enabled
    // without a click.
    EXPECT_EQ(page->GetResultList().GetSelectedIndex(), 0) << c.text;
    EXPECT_TRUE(page->GetDlgItem(26133)->IsWindowEnabled()) << c.text;
    EXPECT_EQ(page->GetMode(), 0);
  }
  rowlextest::SaveAndCompare(GetFrameSheet()->m_hWnd, "select-direct-results");
}

TEST_F(DirectPage, NothingFoundSaysSoButAKitAloneShowsNothingSilently) {
  // The cases here that expect a message box set this value to 1 before the page is opened.
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // Both searches end with an empty list, but for different reasons: QXR-SP is found and then left
  // out, ZZZ is not found at all. Only the second may show a message, so the page has to judge by
  // what the query found and not by the rows left.
  Search(*page, 0, "QXR-SP");
  EXPECT_EQ(page->GetFoundIds().GetSize(), 0) << "found, but left out with its row";
  EXPECT_EQ(page->GetResultList().GetItemCount(), 0);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  Search(*page, 0, "ZZZ");
  const auto boxes = tv::ShownMessageBoxes();
  // The boxes are not reset between the two searches, so exactly one box means that the kit search
  // added none.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Ingen produkt er funnet!");
  // The mask drops the button bits and compares the icon alone.
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
  // A product search without text does nothing.
  tv::ResetMessageBoxes();
  // The empty text disables the button, yet the command is still delivered, so the handler itself
  // has to ignore it.
  Search(*page, 0, "");
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  EXPECT_FALSE(page->GetDlgItem(26131)->IsWindowEnabled());
}

TEST_F(DirectPage, SearchTextsAreLiteralAndMayNotBeginWithAnUnderscore) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  Type(*page, "_QMONT");
  // The guard empties the whole box, not just the first character, and so the search button is
  // disabled again.
  EXPECT_EQ(WindowText(page->GetTextBox()), "");
  EXPECT_FALSE(page->GetDlgItem(26131)->IsWindowEnabled());
  Type(*page, "Q_");
  EXPECT_EQ(WindowText(page->GetTextBox()), "Q_") << "only the first character";
  EXPECT_TRUE(page->GetDlgItem(26131)->IsWindowEnabled());
  // "_" and "%" inside a text are themselves: one article each.
  // (found alone, each is added at once)
  Search(*page, 3, "50%");
  // A main article is set only when the search finds exactly one. As a wildcard, "%" would let the
  // text match any description containing "50", and "_" in "e_2" would stand for any character.
  EXPECT_EQ(MainName(group), "QXR-70");
  // The article just added has put the page in accessory mode; without this step the next search
  // would look for accessories of QXR-70.
  page->SetProductMode();
  Search(*page, 3, "e_2");
  EXPECT_EQ(MainName(group), "QXR-71");
}

TEST_F(DirectPage, OneArticleFoundIsAddedAndItsAccessoriesFollowByButtonAndDrag) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // The full number fits QXR-70 alone, where the shorter "99007" also fits QXR-71. The checks
  // below cover what the automatic adding changes: the group, the mode, the radio buttons, the
  // button text and both lists.
  Search(*page, 1, "990070");
  EXPECT_EQ(MainName(group), "QXR-70");
  EXPECT_EQ(GetSelectionOccuredPage(), SELECT_DIRECT);
  EXPECT_EQ(page->GetMode(), 1);
  EXPECT_EQ(page->IsDlgButtonChecked(26114), UINT(BST_CHECKED));
  EXPECT_EQ(page->IsDlgButtonChecked(26112), UINT(BST_UNCHECKED));
  EXPECT_TRUE(page->GetDlgItem(26112)->IsWindowEnabled());
  EXPECT_TRUE(page->GetDlgItem(26171)->IsWindowVisible());
  EXPECT_FALSE(page->GetDlgItem(26170)->IsWindowVisible());
  // One button serves both modes: "Vel&g" chooses a main article, "&Kompletter" adds an accessory
  // to it.
  EXPECT_EQ(TextOf(*page, 26133), "&Kompletter");
  // The results are cleared once the article is added, so an accessory needs a search of its own.
  EXPECT_EQ(page->GetResultList().GetItemCount(), 0);
  EXPECT_EQ(Names(page->GetGroupList()), (std::vector<std::string>{"QXR-70"}));
  // An accessory search runs without text: every accessory of the family.
  ChooseFindIn(*page, 0);
  Type(*page, "");
  // The same empty text disables the button in product mode.
  EXPECT_TRUE(page->GetDlgItem(26131)->IsWindowEnabled());
  Command(*page, 26131, BN_CLICKED);
  CReferenceListCtrl& results = page->GetResultList();
  EXPECT_EQ(Names(results), (std::vector<std::string>{"QAL11", "QH11", "QSA230"}));
  // The row is looked up by name, so the case does not depend on how the results are sorted.
  SelectRow(results, RowOf(results, "QH11"));
  Command(*page, 26133, BN_CLICKED);
  EXPECT_EQ(Names(page->GetGroupList()), (std::vector<std::string>{"QXR-70", "QH11"}));
  rowlextest::SaveAndCompare(GetFrameSheet()->m_hWnd, "select-direct-accessories");

  // Pending messages are handled before the window rectangles are read, since the drop points are
  // computed from them.
  rowlextest::Pump();
  CReferenceListCtrl& groupList = page->GetGroupList();
  CRect button;
  page->GetDlgItem(26133)->GetWindowRect(&button);
  // The drop point is in screen coordinates, 4 pixels inside the button's left edge and 40 below
  // its bottom: a button with left 300 and bottom 200 gives (304, 240). That lies outside the
  // group list, so the drag must end without adding.
  DragRow(results, "QSA230", CPoint(button.left + 4, button.bottom + 40));
  EXPECT_FALSE(page->IsDragging());
  EXPECT_EQ(groupList.GetItemCount(), 2) << "dropped beside the group list: nothing added";
  CRect target;
  groupList.GetWindowRect(&target);
  DragRow(results, "QSA230", target.CenterPoint());
  EXPECT_FALSE(page->IsDragging());
  // A drag captures the mouse. If the capture outlived the drop, later mouse input would keep
  // going to the wrong window.
  EXPECT_EQ(::GetCapture(), nullptr);
  // QSA230 was added last but stands before QH11, so the list is not in the order of adding; the
  // main article keeps the first row.
  EXPECT_EQ(Names(groupList), (std::vector<std::string>{"QXR-70", "QSA230", "QH11"}));
  // Removing: never the main article.
  SelectRow(groupList, 0);
  // Called directly with row 0 selected, so the refusal is tested in the method itself and not in
  // the state of a button.
  page->RemoveGroupArticle();
  EXPECT_EQ(groupList.GetItemCount(), 3);
  SelectRow(groupList, RowOf(groupList, "QSA230"));
  // The Delete key is the keyboard road to removal; button 26136 is the other one.
  Key(*page, groupList, VK_DELETE);
  EXPECT_EQ(Names(groupList), (std::vector<std::string>{"QXR-70", "QH11"}));
  // Back to product mode by its button.
  Command(*page, 26112, BN_CLICKED);
  EXPECT_EQ(page->GetMode(), 0);
  EXPECT_EQ(TextOf(*page, 26133), "Vel&g");
}

TEST_F(DirectPage, TheHistoryKeepsSixteenTextsAndStoresFiveWithTheColumn) {
  {
    CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
    CDirectPage* page = Open(&group);
    ASSERT_NE(page, nullptr);
    // Column 2 is checked twice after the sheet closes: in the registry and in a page opened anew.
    ChooseFindIn(*page, 2);
    // A text enters the history when the box loses focus, not while it is typed. Seventeen texts
    // are one more than the history holds: T17 ends on top, T1 drops out and T2 is last.
    for (int i = 1; i <= 17; ++i) {
      page->GetTextBox().SetWindowText(("T" + std::to_string(i)).c_str());
      Command(*page, 26050, CBN_KILLFOCUS);
    }
    Command(*page, 26050, CBN_KILLFOCUS);  // the same text again: kept once
    CComboBox& box = page->GetTextBox();
    ASSERT_EQ(box.GetCount(), 16);
    CString first, last;
    box.GetLBText(0, first);
    box.GetLBText(15, last);
    EXPECT_EQ(first, "T17");
    EXPECT_EQ(last, "T2") << "the oldest dropped";
    EXPECT_EQ(PageMemory().directHistory.GetSize(), 16);
    // A text chosen from the list moves to the top.
    box.SetCurSel(3);
    Command(*page, 26050, CBN_SELCHANGE);
    box.GetLBText(0, first);
    EXPECT_EQ(first, "T14");
    EXPECT_EQ(PageMemory().directHistory[0], "T14");
    EXPECT_EQ(PageMemory().directHistory.GetSize(), 16);
    CFunctGrp* none = nullptr;
    // The stored texts are read back only after this close.
    Run(0, 0, none);  // the sheet closes
  }
  EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"T14", "T17", "T16", "T15", "T13"}));
  // Drops the state kept in memory, so the new page has only the registry to read from. Without it
  // the box could still be filled from the sixteen texts, and the count of 5 below would prove
  // nothing.
  ResetSelectModule();
  EXPECT_EQ(UserDWord("dwDirectFindIn"), 2u);
  // A new page of a fresh process takes the column and the stored texts.
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetFindIn(), 2);
  EXPECT_EQ(page->GetTextBox().GetCount(), 5);
}

TEST_F(DirectPage, KeypadPlusFocusesTheSearchText) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // The focus starts on the results, so that finding it in the text box afterwards shows a real
  // move.
  page->GetResultList().SetFocus();
  MSG msg{};
  msg.hwnd = page->GetResultList().m_hWnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_ADD;
  // PreTranslateMessage is called directly to see its result: TRUE means that the key is consumed
  // and the list does not receive it as well.
  EXPECT_TRUE(page->PreTranslateMessage(&msg));
  HWND focus = ::GetFocus();
  // A combo box with an edit field passes the focus to that child window, so both the box and a
  // child of it count.
  EXPECT_TRUE(focus == page->GetTextBox().m_hWnd || ::IsChild(page->GetTextBox().m_hWnd, focus));
  msg.wParam = 'A';
  EXPECT_FALSE(page->PreTranslateMessage(&msg)) << "other keys go on to the sheet";
}

TEST_F(DirectPage, AModelessValidationStartsANewSelectionInProductMode) {
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  CFrameSheet* sheet = GetFrameSheet();
  HWND count = tv::FindDialogControl(sheet->m_hWnd, IDC_SELECT_COUNT);
  HWND apply = tv::FindDialogControl(sheet->m_hWnd, ID_APPLY_NOW);
  // The counts accepted run from 1 to 32000: both ends are tried, with 0 and 32001 just outside.
  // "12a" shows that letters after the digits do not cause a refusal.
  const struct {
    const char* text;
    bool taken;
  } cases[] = {{"0", false}, {"32001", false}, {"1", true}, {"32000", true}, {"7", true}, {"12a", true}};
  for (const auto& c : cases) {
    // A refused count leaves the group as it was, so "32001" goes on with the article found for
    // "0". An accepted one empties the page's selection, and the article has to be found again
    // before the next row.
    if (MainName(group).empty()) {
      page->SetProductMode();
      Search(*page, 0, "QXR-71");
    }
    ASSERT_EQ(MainName(group), "QXR-71") << c.text;
    // Notes and boxes are cleared for each row, so the sizes below count this validation alone.
    recorder.notes.clear();
    tv::ResetMessageBoxes();
    ::SetWindowText(count, c.text);
    ::EnableWindow(apply, TRUE);
    ::SendMessage(sheet->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
    if (!c.taken) {
      // A refusal shows one box, notifies nobody and stays in accessory mode with the selection
      // kept.
      EXPECT_EQ(tv::ShownMessageBoxes().size(), 1u) << c.text;
      EXPECT_TRUE(recorder.notes.empty()) << c.text;
      EXPECT_EQ(page->GetMode(), 1) << c.text;
      continue;
    }
    EXPECT_TRUE(tv::ShownMessageBoxes().empty()) << c.text;
    ASSERT_EQ(recorder.notes.size(), 1u) << c.text;
    // The notification carries the address of the caller's group, so the receiver gets the very
    // object that was passed to Open.
    EXPECT_EQ(recorder.notes[0].second, reinterpret_cast<LPARAM>(&group));
    // The count goes back to 1 for the next selection instead of keeping the number just
    // validated.
    EXPECT_EQ(sheet->GetCountText(), "1");
    EXPECT_EQ(page->GetMode(), 0) << c.text;
    // Without a main article there is no accessory mode to switch from, as on a newly opened page.
    EXPECT_FALSE(page->GetDlgItem(26112)->IsWindowEnabled());
    EXPECT_EQ(page->IsDlgButtonChecked(26112), UINT(BST_CHECKED));
    EXPECT_EQ(page->GetGroupList().GetItemCount(), 0) << c.text;
    EXPECT_EQ(TextOf(*page, 26133), "Vel&g");
    EXPECT_NE(sheet->m_hWnd, nullptr) << "a modeless sheet stays open";
  }
}

TEST_F(DirectPage, TheModalRoadFindsAddsCompletesAndReturnsTheGroup) {
  CFunctGrp good("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CFunctGrp* group = &good;
  // Run does not return until the modal sheet closes, so the user's steps are queued beforehand
  // and carried out inside its message loop.
  tv::QueueDialogAction("Produktutvalg", [&](HWND sheetWindow) {
    auto* page = static_cast<CDirectPage*>(GetFrameSheet()->GetPageOfBit(SELECT_PAGE_DIRECT));
    ASSERT_EQ(GetFrameSheet()->GetActivePage(), page);
    Search(*page, 2, "EL 1990070");
    ASSERT_EQ(page->GetMode(), 1);
    // In accessory mode a single hit is not added by the search. QH11 stays in the results until
    // it is selected and Insert is pressed, the keyboard road beside button 26133.
    Search(*page, 0, "QH");
    SelectRow(page->GetResultList(), RowOf(page->GetResultList(), "QH11"));
    Key(*page, page->GetResultList(), VK_INSERT);
    ::SetWindowText(tv::FindDialogControl(sheetWindow, IDC_SELECT_COUNT), "3");
    HWND apply = tv::FindDialogControl(sheetWindow, ID_APPLY_NOW);
    ::SendMessage(sheetWindow, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  });
  EXPECT_EQ(Run(0x06, 0, group), SELECT_OK);
  EXPECT_EQ(MainName(good), "QXR-70");
  EXPECT_EQ(good.GetRefCount(), 2) << "the main article and its accessory";
  // The count comes from the sheet's count box and is separate from the two references in the
  // group.
  EXPECT_EQ(good.GetCount(), 3u);
  EXPECT_EQ(GetSelectionOccuredPage(), SELECT_DIRECT);
}

TEST_F(DirectPage, AKitOfAFictitiousGroupBringsItsMandatoryAccessory) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // "QKIT" fits one article, so it is added at once, and its mandatory accessory comes along
  // without a search or a click.
  Search(*page, 0, "QKIT");
  EXPECT_EQ(MainName(group), "QKIT-C16");
  EXPECT_TRUE(group.IsFictitious());
  EXPECT_EQ(Names(page->GetGroupList()), (std::vector<std::string>{"QKIT-C16", "QH11"}));
  // Row 0 is the kit, row 1 the accessory it brought, with a quantity of one.
  EXPECT_EQ(page->GetGroupList().GetReference(1)->GetCount(), 1);
}

TEST_F(DirectPage, TheAccessoryButtonOpensTheAccessoryPageWhenTheSheetHasOne) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // 0x06 opens the direct and accessory pages and 0x02 the direct page alone, so the accessory
  // page has the bit 0x04. The profile 0x03 set further down lacks it.
  ASSERT_TRUE(page->GetDlgItem(26604)->IsWindowVisible());
  Search(*page, 1, "990070");
  ASSERT_EQ(MainName(group), "QXR-70");
  Command(*page, 26604, BN_CLICKED);
  auto* access = static_cast<CAccessPage*>(GetFrameSheet()->GetPageOfBit(SELECT_PAGE_ACCESS));
  ASSERT_EQ(GetFrameSheet()->GetActivePage(), access);
  EXPECT_EQ(access->GetShownReference(), "QXR-70");
  EXPECT_EQ(Names(access->GetAccessList()), (std::vector<std::string>{"QAL11", "QH11", "QSA230"}));
  // A profile without the accessory page: the button is hidden.
  CFunctGrp* none = nullptr;
  // The first sheet is closed before the module is reset and the profile changed, so the second
  // one is built from the new profile.
  Run(0, 0, none);
  ResetSelectModule();
  SetMachineDWord(kSelectKey, "dwProfilePages", 0x03);
  CFunctGrp other("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* alone = OpenPage<CDirectPage>(&other, 0x02, SELECT_PAGE_DIRECT);
  ASSERT_NE(alone, nullptr);
  EXPECT_FALSE(alone->GetDlgItem(26604)->IsWindowVisible());
}

TEST_F(DirectPage, TheFirstResultIsPicturedAndTheSelectedOneDescribed) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  GetFrameSheet()->ShowPicture(TRUE, FALSE);
  CImageWnd* picture = GetImageWnd();
  ASSERT_TRUE(picture && picture->m_hWnd);
  Search(*page, 0, "Q60C1");
  CReferenceListCtrl& results = page->GetResultList();
  // A single hit would have been added and the list cleared, so the picture and row checks need at
  // least two.
  ASSERT_GE(results.GetItemCount(), 2);
  CReference* first = results.GetReference(0);
  // Nothing has been clicked yet: the picture follows the row that the search selected itself.
  EXPECT_EQ(WindowText(*picture), std::string(first->GetName()));
  // The picture's path has a folder before the file name, so the name is searched for within it.
  EXPECT_NE(std::string(picture->GetPictureFile()).find(std::string(first->GetImageFileName())), std::string::npos);
  // Selecting a row shows its product information below the lists.
  const int row = RowOf(results, "Q60C10-1");
  ASSERT_GE(row, 0);
  // A list control reports a selection only when it changes. Clearing it first makes the next call
  // a real change, even if that row was selected already.
  SelectRow(results, -1);
  SelectRow(results, row);
  EXPECT_EQ(TextOf(*page, 26603), "Leveres med merkeskilt. Monteres på DIN-skinne 35 mm.");
  const int plain = RowOf(results, "Q60C16-3");
  ASSERT_GE(plain, 0);
  SelectRow(results, plain);
  // The second selection has to replace the text of the first, whatever this article's own
  // information holds.
  EXPECT_EQ(TextOf(*page, 26603), std::string(results.GetReference(plain)->GetInfoProduit()));
  rowlextest::SavePng(GetFrameSheet()->m_hWnd, "select-direct-info");
}

TEST_F(DirectPage, RowsLeftOutTakeTheirIdsSoTheRulesGreyTheRightRows) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  Search(*page, 1, "990070");  // QXR-70: the accessories of family 1
  ASSERT_EQ(page->GetMode(), 1);
  Search(*page, 0, "QAL");
  for (int i = 0; i < 2; ++i) {  // two signal contacts: no auxiliary contact more
    SelectRow(page->GetResultList(), 0);
    Command(*page, 26133, BN_CLICKED);
  }
  // QH11 delivered as its parts from now on: it is left out of the results.
  CQuery query(GetConnection());
  // The search below reads the changed type. The result of 1 confirms that exactly one article was
  // altered.
  ASSERT_EQ(query.Query("UPDATE Ref SET nRefType = 2048 WHERE nIdRef = 19"), 1);
  Search(*page, 0, "");
  CReferenceListCtrl& results = page->GetResultList();
  ASSERT_EQ(Names(results), (std::vector<std::string>{"QAL11", "QSA230"}));
  // Before the change this search gave QAL11, QH11 and QSA230. If QH11's id stayed behind, row 1
  // would be QSA230 paired with the id of QH11, and its rule would be judged for the wrong
  // article.
  EXPECT_EQ(page->GetFoundIds().GetSize(), 2);
  EXPECT_FALSE(results.GetReference(0)->IsEnable()) << "QAL11 is forbidden";
  EXPECT_TRUE(results.GetReference(1)->IsEnable()) << "QSA230 is allowed";
}

TEST_F(DirectPage, AnAccessoryRemovedOnceOfTwoKeepsItsRow) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  Search(*page, 1, "990070");
  Search(*page, 0, "QSA");
  // Adding the same accessory again raises the quantity of its row instead of making a second row.
  for (int i = 0; i < 2; ++i) {
    SelectRow(page->GetResultList(), 0);
    Command(*page, 26133, BN_CLICKED);
  }
  CReferenceListCtrl& groupList = page->GetGroupList();
  const int row = RowOf(groupList, "QSA230");
  ASSERT_GE(row, 0);
  const int count = groupList.GetReference(row)->GetCount();
  ASSERT_GE(count, 2);
  // With a quantity of 2 the loop runs once, leaving 1 and the row in place. The press after the
  // loop takes the last one, and only then does the row disappear.
  for (int left = count - 1; left >= 1; --left) {
    SelectRow(groupList, row);
    Command(*page, 26136, BN_CLICKED);
    ASSERT_EQ(RowOf(groupList, "QSA230"), row) << left << " left";
    EXPECT_EQ(groupList.GetReference(row)->GetCount(), left);
  }
  SelectRow(groupList, row);
  Command(*page, 26136, BN_CLICKED);
  EXPECT_EQ(RowOf(groupList, "QSA230"), -1);
}

TEST_F(DirectPage, AnAccessorySearchStaysPossibleAfterATabChange) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  Search(*page, 1, "990070");
  // The box is emptied before the tab change, so on return only the mode can keep the search
  // button enabled.
  Type(*page, "");
  CFrameSheet* sheet = GetFrameSheet();
  sheet->SetActivePage(sheet->GetPageOfBit(SELECT_PAGE_ACCESS));
  sheet->SetActivePage(page);
  EXPECT_EQ(page->GetMode(), 1);
  EXPECT_TRUE(page->GetDlgItem(26131)->IsWindowEnabled()) << "no text needed for accessories";
}

TEST_F(DirectPage, AStoredTextChosenFromTheListKeepsTheHistoryBound) {
  {
    CRegistryAccess key(HKEY_CURRENT_USER, kRecentKey);
    ASSERT_TRUE(key.OpenKey(TRUE));
    key.SetValueData("Find1", CString("lagret"));
  }
  // A reference to the live history, so the checks at the end see what the page did to it.
  CStringArray& history = PageMemory().directHistory;
  // Fills the history to its limit, "tekst 0" first and "tekst 15" last, without the stored
  // "lagret".
  for (int i = 0; i < 16; ++i) {
    CString text;
    text.Format("tekst %d", i);
    history.Add(text);
  }
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CDirectPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  CComboBox& box = page->GetTextBox();
  // The box offers the stored text beside those in memory, so it can hold a text that the history
  // does not.
  const int stored = box.FindStringExact(-1, "lagret");
  ASSERT_GE(stored, 0);
  box.SetCurSel(stored);
  Command(*page, 26050, CBN_SELCHANGE);
  // "lagret" goes in at the top and pushes the others down: "tekst 15" drops out and "tekst 14"
  // becomes the last, at index 15. Moving a text already in the history would not need this
  // trimming.
  ASSERT_EQ(history.GetSize(), 16);
  EXPECT_STREQ(history[0], "lagret");
  EXPECT_STREQ(history[15], "tekst 14");
}

}  // namespace
