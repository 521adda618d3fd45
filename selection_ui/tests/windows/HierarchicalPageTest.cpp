// The catalogue tree page on the sample catalogue: the walk down the level
// lists to a leaf and its article, the tree memory, the catalogue box, the
// article list and the validation, modeless and modal.
#include "SelectFixture.h"

#include "select/DbAccess.h"
#include "select/DirectPage.h"
#include "select/ExtendedReference.h"
#include "select/HierarchicalPage.h"
#include "select/PageMemory.h"
#include "select/Reference.h"
#include "sqelta/Query.h"

#include <string>
#include <vector>

namespace {

using namespace selecttest;

// Fixture for the tree page tests. Open shows the page in a modeless sheet, Pick drives it with
// the message a click would send, and the static readers take back what the level lists, the
// titles and the selection show. Lists are counted from 0, while entry 0 of the path is the
// catalogue, so the node chosen in list n is path entry n + 1: the choice in list 2 is read with
// GetPathEntry(3).
class TreePage : public PageTest {
 protected:
  // A modeless sheet with the tree page alone, on the group given.
  CHierarchicalPage* Open(CFunctGrp* group, unsigned long pages = 0x01) {
    // The mask decides which pages the sheet gets, and SELECT_PAGE_TREE names the one returned.
    // 0x01 is the tree alone; the test that compares two pages passes 0x03 to have the direct page
    // beside it.
    return OpenPage<CHierarchicalPage>(group, pages, SELECT_PAGE_TREE);
  }
  // Reads the rows in display order, so a comparison checks the order of the nodes as well as
  // their texts. A list without rows gives an empty vector, which is how the tests see that a
  // level below the leaf was cleared.
  static std::vector<std::string> Items(CHierarchicalPage& page, int level) {
    std::vector<std::string> items;
    CListBox* list = &page.GetLevelList(level);
    for (int i = 0; list && i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      items.emplace_back(text);
    }
    return items;
  }
  // Without a selection GetCurSel gives -1 and the result is an empty string, so the comparison in
  // the test fails with a readable text.
  static std::string Chosen(CHierarchicalPage& page, int level) {
    CListBox* list = &page.GetLevelList(level);
    CString text;
    if (list && list->GetCurSel() >= 0) list->GetText(list->GetCurSel(), text);
    return std::string(text);
  }
  static std::string Title(CHierarchicalPage& page, int level) {
    CString text;
    page.GetDlgItemText(CHierarchicalPage::LevelTitleId(level), text);
    return std::string(text);
  }
  // Picks a text in a level list as a click there would.
  static void Pick(CHierarchicalPage& page, int level, const char* text) {
    CListBox* list = &page.GetLevelList(level);
    // The ASSERT macros return from the function they stand in, which is why Pick is void. Such a
    // return ends Pick but not the calling test.
    ASSERT_NE(list, nullptr);
    // The search from -1 covers the whole list and takes whole texts, so a longer text that merely
    // begins the same is no match. A missing text gives a negative row, which the next check
    // catches.
    const int row = list->FindStringExact(-1, text);
    ASSERT_GE(row, 0) << text;
    // Setting the selection by code sends no LBN_SELCHANGE, so the page would not notice the
    // change without the message that follows.
    list->SetCurSel(row);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(list->GetDlgCtrlID(), LBN_SELCHANGE), (LPARAM)list->m_hWnd);
  }
  // The apply button belongs to the sheet and not to the page, so it is looked up from the sheet's
  // window. Its state is how the tests see whether the page counts as modified.
  bool ApplyEnabled() { return ::IsWindowEnabled(tv::FindDialogControl(GetFrameSheet()->m_hWnd, ID_APPLY_NOW)); }
};

TEST_F(TreePage, TheFirstShowingWalksFromTheCatalogueToALeafAndItsArticle) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CHierarchicalPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // The group's families filter the tree: only nodes leading to its articles.
  EXPECT_EQ(Items(*page, 0), (std::vector<std::string>{"Automatsikringer", "Pr\xF8vegren"}));
  EXPECT_EQ(Items(*page, 1), (std::vector<std::string>{"Q60 1-polet", "Q60 3-polet", "Q60 sett"}));
  EXPECT_EQ(Items(*page, 2), (std::vector<std::string>{"10 A", "16 A"}));
  EXPECT_EQ(Chosen(*page, 0), "Automatsikringer");
  EXPECT_EQ(Chosen(*page, 2), "10 A");
  EXPECT_EQ(Title(*page, 0), "Funksjon");
  EXPECT_EQ(Title(*page, 1), "Serie");
  // The letter is written as its single ANSI byte. The escape ends at the m because that is no hex
  // digit; a digit or a letter from a to f in its place would be read as part of the escape.
  EXPECT_EQ(Title(*page, 2), "Merkestr\xF8m");
  for (int level = 3; level < 10; ++level) EXPECT_TRUE(Items(*page, level).empty()) << level;
  // Entry 0 is the catalogue's id, entries 1 to 10 are the nodes chosen in the ten lists, and -1
  // marks the levels below the leaf. Here 10, 11 and 111 are "Automatsikringer", "Q60 1-polet" and
  // "10 A".
  const std::vector<int> path = {1, 10, 11, 111, -1, -1, -1, -1, -1, -1, -1};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(page->GetPathEntry(i), path[i]) << i;
  EXPECT_EQ(PageMemory().treeMemory[3], 111) << "the memory holds the last path";
  // No list was clicked up to here: showing the page is enough to make the leaf's article the
  // group's main article and to enable the apply button.
  EXPECT_EQ(MainName(group), "Q60C10-1");
  EXPECT_EQ(page->GetArticleList().GetItemCount(), 1);
  EXPECT_TRUE(ApplyEnabled()) << "a main article: modified";
  CString info;
  page->GetDlgItemText(26603, info);
  EXPECT_STREQ(info, "Leveres med merkeskilt. Monteres p\xE5 DIN-skinne 35 mm.");
  EXPECT_TRUE(page->GetDlgItem(26604)->IsWindowVisible()) << "the profile has an accessory page";
  // With the default share, fewer than one pixel in a thousand may differ noticeably. After a
  // deliberate change of the layout the stored picture has to be written anew with
  // TOVREN_UPDATE_PICTURES=1.
  rowlextest::SaveAndCompare(GetFrameSheet()->m_hWnd, "select-tree-page");
}

TEST_F(TreePage, WithoutAnAccessoryPageThereIsNoAccessoryButton) {
  // The value is set before the page opens, so the first showing already works with it. The group
  // is the same as in the test before, which leaves this mask as the difference that hides the
  // button.
  SetMachineDWord(kSelectKey, "dwProfilePages", 0x9B);
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CHierarchicalPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->GetDlgItem(26604)->IsWindowVisible());
}

TEST_F(TreePage, TheTenLevelBranchAndThenALeafAtLevelThreeEmptyingTheDeeperLists) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CHierarchicalPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // One pick in the first list is enough: the page walks on by itself and selects a node in each
  // of the nine lists below.
  Pick(*page, 0, "Pr\xF8vegren");
  for (int level = 1; level < 10; ++level) {
    EXPECT_EQ(Chosen(*page, level), "Gren " + std::to_string(level + 1)) << level;
    EXPECT_EQ(Title(*page, level), "Niv\xE5 " + std::to_string(level + 1)) << level;
  }
  EXPECT_EQ(page->GetPathEntry(10), 910);
  EXPECT_EQ(MainName(group), "QPROVE-10") << "the new leaf's article is the main article";
  // Going back from ten levels to a leaf in list 2 is the case where rows, titles or path entries
  // of the longer walk could stay behind, so all three are checked below list 2.
  Pick(*page, 0, "Automatsikringer");
  EXPECT_EQ(Chosen(*page, 2), "10 A");
  for (int level = 3; level < 10; ++level) {
    EXPECT_TRUE(Items(*page, level).empty()) << level;
    EXPECT_EQ(Title(*page, level), "") << level;
  }
  EXPECT_EQ(page->GetPathEntry(4), -1);
  EXPECT_EQ(MainName(group), "Q60C10-1");
}

TEST_F(TreePage, AWalkEndsAtTheLastListWithoutALeafFlagOrInACycle) {
  // A copy whose deepest node lost its leaf flag and has the catalogue's
  // own id below it: the walk would go round for ever.
  CQuery q(GetConnection());
  // The tree is changed before the page opens, so the lists are filled from the altered rows.
  ASSERT_EQ(q.Query("UPDATE Tree SET nLevel = 10 WHERE nIdTree = 910"), 1);
  ASSERT_EQ(q.Query("INSERT INTO Tree VALUES (1, 910, 1, 11, 'Rundt', 13, NULL, NULL)"), 1);
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CHierarchicalPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  Pick(*page, 0, "Pr\xF8vegren");
  EXPECT_EQ(Chosen(*page, 9), "Gren 10");
  EXPECT_EQ(page->GetPathEntry(10), 910) << "the tenth list's node ends the path";
  // The article is found from node 910 even though the node no longer carries the leaf flag: being
  // in the last list is enough to end the walk. Article 29 is the one named QPROVE-10.
  EXPECT_EQ(page->GetArticleId(), 29);
  EXPECT_EQ(MainName(group), "QPROVE-10");
  EXPECT_EQ(PageMemory().treeMemory[10], 910) << "the memory's last entry, never beyond";
}

TEST_F(TreePage, ANodeWithoutAnArticleLeavesThePageNotModified) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CHierarchicalPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // The button has to be enabled first, or the check after the pick would not show that the pick
  // disabled it.
  ASSERT_TRUE(ApplyEnabled());
  Pick(*page, 2, "16 A");  // node 112 has no article
  EXPECT_EQ(page->GetPathEntry(3), 112);
  EXPECT_LE(page->GetArticleId(), 0);
  EXPECT_FALSE(ApplyEnabled());
  // Page and group part here: the path shows node 112, while the group still holds the article
  // that came with node 111.
  EXPECT_EQ(MainName(group), "Q60C10-1") << "the group keeps its article";
}

TEST_F(TreePage, TheTreeMemoryPrefersTheChildWalkedLastUnlessItIsFirst) {
  // A copy where node 113 ("32 A" of the 1-pole series) leads to an article.
  CQuery q(GetConnection());
  // Without this row the series lists just "10 A" and "16 A", as in the first test. The third node
  // gives a text that the three-pole series has as well, under another id.
  ASSERT_EQ(q.Query("UPDATE Ref SET nIdTree3 = 113 WHERE nIdRef = 2"), 1);
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CHierarchicalPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Items(*page, 2), (std::vector<std::string>{"10 A", "16 A", "32 A"}));
  Pick(*page, 2, "32 A");
  // The remembered child is the first of the new children: the list's text wins.
  PageMemory().treeMemory[3] = 121;
  // Node 121 is the first child, so remembering it counts as no preference. The former selection's
  // text "32 A" is looked up among the new children and gives node 122, not node 113 of the same
  // text, and with it Q60C32-3.
  Pick(*page, 1, "Q60 3-polet");
  EXPECT_EQ(Chosen(*page, 2), "32 A");
  EXPECT_EQ(page->GetPathEntry(3), 122);
  EXPECT_EQ(MainName(group), "Q60C32-3");
  // A remembered child further down wins over the text.
  PageMemory().treeMemory[3] = 112;
  // The former text "32 A" would match node 113 here as well. Node 112 is remembered and is not
  // the first child, so it is taken before the text is tried.
  Pick(*page, 1, "Q60 1-polet");
  EXPECT_EQ(Chosen(*page, 2), "16 A");
  // Neither: the first child.
  PageMemory().treeMemory[3] = -1;
  Pick(*page, 1, "Q60 sett");
  // Path entry 2 belongs to list 1, so 13 is the node of "Q60 sett" itself.
  EXPECT_EQ(page->GetPathEntry(2), 13);
}

TEST_F(TreePage, TheCatalogueBoxRestartsTheWalkOnlyForAnotherCatalogue) {
  CQuery q(GetConnection());
  // The second catalogue is added before the page opens, so the box offers two entries. It gets no
  // rows in Tree, which makes a walk from it end with an empty first list.
  ASSERT_EQ(q.Query("INSERT INTO Catalog VALUES (7, 'Zarnik', 'Zarnik', 1, '', 0, 'Zarnik', '2026-01-02 03:04:05')"),
            1);
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CHierarchicalPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  CComboBox* box = &page->GetCatalogueBox();
  ASSERT_EQ(box->GetCount(), 2);
  const int quenor = box->GetCurSel();
  ASSERT_GE(quenor, 0);
  // The item data carries the catalogue's id; the row is just its position in the box.
  EXPECT_EQ(box->GetItemData(quenor), 1u);
  // Moves away from "10 A", where a new walk would end, so that a needless restart would show in
  // the list.
  Pick(*page, 2, "16 A");
  auto choose = [&](int item) {
    box->SetCurSel(item);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(26099, CBN_SELCHANGE), (LPARAM)box->m_hWnd);
  };
  choose(quenor);
  EXPECT_EQ(Chosen(*page, 2), "16 A") << "the same catalogue again does nothing";
  // With two entries, 1 minus the row is the other row: 0 gives 1 and 1 gives 0. The test
  // therefore does not depend on the order of the box.
  choose(1 - quenor);
  EXPECT_TRUE(Items(*page, 0).empty()) << "Zarnik has no tree";
  choose(quenor);
  EXPECT_EQ(Chosen(*page, 2), "10 A") << "back on the group's catalogue: its main article's path";
  EXPECT_EQ(page->GetPathEntry(3), 111);
  // The path of the main article shown already: nothing changes.
  EXPECT_TRUE(page->RestorePath(1));
  EXPECT_EQ(Items(*page, 2), (std::vector<std::string>{"10 A", "16 A"}));
  EXPECT_TRUE(page->RestorePath(29));
  EXPECT_EQ(Chosen(*page, 9), "Gren 10") << "another article's path is shown";
}

TEST_F(TreePage, TheTreeAndSearchPagesTakeTheGroupsCatalogueOverTheQueryLayers) {
  CQuery q(GetConnection());
  ASSERT_EQ(q.Query("INSERT INTO Catalog VALUES (7, 'Zarnik', 'Zarnik', 1, '', 0, 'Zarnik', '2026-01-02 03:04:05')"),
            1);
  CFunctGrp group("Zarnik", "Zarnik", "", "", TRUE, -1);
  ASSERT_EQ(group.GetCatId(), 7);
  // The query layers are set to catalogue 1 while the group has 7, so the boxes show which of the
  // two wins. At the end the layers must have followed the group to 7.
  gpdbAccess->SetCatId(1);
  CHierarchicalPage* tree = Open(&group, 0x03);
  ASSERT_NE(tree, nullptr);
  auto* direct = static_cast<CDirectPage*>(GetFrameSheet()->GetPageOfBit(SELECT_PAGE_DIRECT));
  ASSERT_NE(direct, nullptr);
  // A property sheet normally creates a page's window when the page is first activated, so the
  // direct page's box can be read after this step.
  GetFrameSheet()->SetActivePage(direct);
  for (CComboBox* box : {&tree->GetCatalogueBox(), &direct->GetCatalogueBox()}) {
    ASSERT_GE(box->GetCurSel(), 0);
    EXPECT_EQ(box->GetItemData(box->GetCurSel()), 7u);
  }
  EXPECT_EQ(gpdbAccess->GetCatId(), 7);
}

TEST_F(TreePage, RemoveTakesAnAccessoryOutButNeverTheMainArticle) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CHierarchicalPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  CString name;
  CReference* main = nullptr;
  ASSERT_TRUE(group.GetMainRef(name, main) && main);
  CReference* accessory = new CExtendedReference(GetConnection(), 19);  // QH11
  ASSERT_NE(static_cast<CExtendedReference*>(accessory)->Get(), 0);
  // Bit 0x01 of the result tells that the article was added; the other bits are not looked at. The
  // main article is passed along as the one the accessory belongs to.
  ASSERT_TRUE(group.AddReference(accessory, 0, main) & 0x01);
  // The group was changed from outside the page, so the pages are marked as changed before the
  // display is updated. The second row in the list shows that this worked.
  GetFrameSheet()->MarkPagesChanged(0);
  page->UpdateDisplay();
  CReferenceListCtrl& list = page->GetArticleList();
  ASSERT_EQ(list.GetItemCount(), 2);
  HWND remove = page->GetDlgItem(26136)->m_hWnd;
  // The notification is sent by hand and selects nothing, so the row is selected before the page
  // is told of the click.
  auto click = [&](int row) {
    list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    Notify(*page, list, NM_CLICK, row);
  };
  click(0);
  EXPECT_FALSE(::IsWindowEnabled(remove)) << "the main article";
  click(1);
  ASSERT_TRUE(::IsWindowEnabled(remove));
  page->SendMessage(WM_COMMAND, MAKEWPARAM(26136, BN_CLICKED), (LPARAM)remove);
  EXPECT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(group.GetRefCount(), 1);
  EXPECT_FALSE(::IsWindowEnabled(remove));
  EXPECT_EQ(MainName(group), "Q60C10-1");
}

TEST_F(TreePage, ValidationChecksTheCountAndHandsOverTheGroup) {
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CHierarchicalPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  CFrameSheet* sheet = GetFrameSheet();
  HWND count = tv::FindDialogControl(sheet->m_hWnd, IDC_SELECT_COUNT);
  HWND apply = tv::FindDialogControl(sheet->m_hWnd, ID_APPLY_NOW);
  // Q60C10-1 asks for an auxiliary contact: the user goes to complete it.
  tv::QueueMessageBoxAnswer("ufullstendig", IDYES);
  ::SetWindowText(count, "7");
  ::SendMessage(sheet->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  // One box, no notification and a count still at 1 instead of the typed 7: the question comes
  // before the count is taken over or the group is handed on.
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 1u);
  EXPECT_TRUE(recorder.notes.empty()) << "an incomplete group is not handed over";
  EXPECT_EQ(group.GetCount(), 1u);
  // The three-pole breaker needs nothing more.
  Pick(*page, 1, "Q60 3-polet");
  // The new series has no "10 A", so the walk takes its first child, "16 A", and the article
  // changes to Q60C16-3.
  ASSERT_EQ(MainName(group), "Q60C16-3");
  const struct {
    const char* text;
    // The accepted range is 1 to 32000, tested at both ends. "99999999999" does not fit in 32 bits
    // and must be refused instead of wrapping into the range, and "12a" counts as 12 because the
    // digits in front are read.
    int count;  // 0: refused
  } cases[] = {{"0", 0}, {"32001", 0}, {"99999999999", 0}, {"1", 1}, {"32000", 32000}, {"7", 7}, {"12a", 12}};
  for (const auto& c : cases) {
    recorder.notes.clear();
    tv::ResetMessageBoxes();
    // 5 is none of the counts in the table, so a refused case that still wrote to the group would
    // be noticed.
    group.SetCount(5);
    ::SetWindowText(count, c.text);
    ::EnableWindow(apply, TRUE);
    ::SendMessage(sheet->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
    const auto boxes = tv::ShownMessageBoxes();
    if (c.count == 0) {
      ASSERT_EQ(boxes.size(), 1u) << c.text;
      EXPECT_NE(boxes[0].text.find("mellom 1 og 32000"), std::string::npos);
      EXPECT_EQ(boxes[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
      EXPECT_EQ(group.GetCount(), 5u) << c.text;
      EXPECT_TRUE(recorder.notes.empty()) << c.text;
    } else {
      EXPECT_TRUE(boxes.empty()) << c.text;
      EXPECT_EQ(group.GetCount(), UINT(c.count)) << c.text;
      // After a successful validation the field falls back to 1, while the count entered stays in
      // the group.
      EXPECT_EQ(sheet->GetCountText(), "1") << c.text;
      ASSERT_EQ(recorder.notes.size(), 1u) << c.text;
      EXPECT_EQ(recorder.notes[0], std::make_pair(WPARAM(0), reinterpret_cast<LPARAM>(&group)));
      EXPECT_NE(sheet->m_hWnd, nullptr) << "a modeless sheet stays open";
    }
  }
}

TEST_F(TreePage, AModalSelectionWalksToAnArticleAndValidatesWithItsCount) {
  CFunctGrp good("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CFunctGrp* group = &good;
  std::string shown;
  // Run does not return until the modal dialog closes, so the user's steps are queued beforehand
  // and run once a window of this title is up. The lambda may hold locals by reference because Run
  // ends before they do.
  tv::QueueDialogAction("Produktutvalg", [&](HWND sheetWindow) {
    CFrameSheet* sheet = GetFrameSheet();
    auto* page = static_cast<CHierarchicalPage*>(sheet->GetPageOfBit(SELECT_PAGE_TREE));
    Pick(*page, 1, "Q60 3-polet");
    // Kept in a variable because the list cannot be read after the dialog has closed.
    shown = Chosen(*page, 2);
    ::SetWindowText(tv::FindDialogControl(sheetWindow, IDC_SELECT_COUNT), "3");
    HWND apply = tv::FindDialogControl(sheetWindow, ID_APPLY_NOW);
    ::SendMessage(sheetWindow, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  });
  // Validating ends the modal dialog with SELECT_OK, whereas the modeless sheet in the test before
  // stays open.
  EXPECT_EQ(Run(0x01, 0, group), SELECT_OK);
  EXPECT_EQ(shown, "16 A");
  EXPECT_EQ(group, &good);
  EXPECT_EQ(MainName(good), "Q60C16-3");
  EXPECT_EQ(good.GetCount(), 3u);
  EXPECT_EQ(GetSelectionOccuredPage(), SELECT_HIERARCHICAL);
}

}  // namespace
