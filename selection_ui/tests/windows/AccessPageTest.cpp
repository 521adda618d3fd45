// The accessory page on the sample catalogue: the accessories of the main
// article greyed and marked by the group's rules, adding by button, keys
// and an injected drag, removing, and the validation, modeless and modal.
#include "SelectFixture.h"

#include "select/AccessPage.h"
#include "select/ExtendedReference.h"
#include "select/HierarchicalPage.h"
#include "select/Reference.h"

#include <string>
#include <vector>

namespace {

using namespace selecttest;

// Drives the accessory page with window messages and checks both the lists on screen and the
// CFunctGrp behind them. Open supplies a page whose main article is already chosen; a test then
// selects a row, sends a click notification where it wants to check a button's state, and acts
// through Press, a key or a drag. CountOf reads the result from the group rather than from the
// list, so a page that redraws without storing is noticed. Tests needing another way into the
// sheet call Run with their own page bits, and modal runs queue their actions beforehand.
class AccessPage : public PageTest {
 protected:
  // A modeless sheet of the tree and accessory pages; the tree page makes
  // the first leaf's article (Q60C10-1) the main article; then the
  // accessory page is shown.
  CAccessPage* Open(CFunctGrp* group) {
    // The bits 0x05 ask for two tabs; 0x04 by itself gives a sheet with the accessory tab alone,
    // as a later test shows. On failure the result is null, so callers assert the pointer before
    // they use it.
    if (!OpenPage<CHierarchicalPage>(group, 0x05, SELECT_PAGE_TREE)) return nullptr;
    auto* page = static_cast<CAccessPage*>(GetFrameSheet()->GetPageOfBit(SELECT_PAGE_ACCESS));
    // The tab is made active before the window is checked, because the check expects m_hWnd to
    // exist once the page has been shown.
    GetFrameSheet()->SetActivePage(page);
    EXPECT_TRUE(page && page->m_hWnd);
    return page;
  }
  // SendMessage returns after the page's handler has run, so the next line of a test can check the
  // outcome. The message also arrives when the button is disabled, so a test that cares about that
  // state must check IsWindowEnabled itself.
  static void Press(CWnd& page, UINT id) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)page.GetDlgItem(id)->m_hWnd);
  }
  // FALSE starts the walk over the group and TRUE continues it. The first reference of that name
  // decides, and 0 is the answer when there is none, which lets tests use 0 for "not in the
  // group".
  static int CountOf(CFunctGrp& group, const char* name) {
    CString key;
    CReference* ref = nullptr;
    for (BOOL more = group.GetRef(FALSE, key, ref); more; more = group.GetRef(TRUE, key, ref)) {
      if (ref && ref->GetName() == name) return ref->GetCount();
    }
    return 0;
  }
};

TEST_F(AccessPage, TheMainArticlesAccessoriesWithTheMandatoryOneMarked) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CAccessPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // The vectors are compared in order, so a change in the order of the accessories fails here as
  // well as a missing one.
  EXPECT_EQ(Names(page->GetAccessList()), (std::vector<std::string>{"QAL11", "QH11", "QSA230"}));
  EXPECT_EQ(Names(page->GetSelectionList()), (std::vector<std::string>{"Q60C10-1"}));
  EXPECT_EQ(page->GetShownReference(), "Q60C10-1");
  LVITEM item{};
  // GetItem fills in just what the mask asks for, here the image index.
  item.mask = LVIF_IMAGE;
  item.iItem = RowOf(page->GetAccessList(), "QH11");
  page->GetAccessList().GetItem(&item);
  EXPECT_GE(item.iImage, 8) << "the auxiliary contact the rules ask for is marked";
  // 26133 adds the selected accessory and 26136 removes the selected article. Each needs a
  // selected row, and right after opening there is none.
  EXPECT_FALSE(page->GetDlgItem(26133)->IsWindowEnabled()) << "nothing selected";
  EXPECT_FALSE(page->GetDlgItem(26136)->IsWindowEnabled());
  rowlextest::SaveAndCompare(GetFrameSheet()->m_hWnd, "select-access-page");
}

TEST_F(AccessPage, AddingTwiceRaisesTheCountAndAForbiddenAccessoryCannotBeAdded) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CAccessPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  CReferenceListCtrl& access = page->GetAccessList();
  // This row index is used again after the first addition, so the test relies on QH11 keeping its
  // place in the accessory list.
  const int auxiliary = RowOf(access, "QH11");
  SelectRow(access, auxiliary);
  Notify(*page, access, NM_CLICK, auxiliary);
  ASSERT_TRUE(page->GetDlgItem(26133)->IsWindowEnabled());
  Press(*page, 26133);
  EXPECT_EQ(Names(page->GetSelectionList()), (std::vector<std::string>{"Q60C10-1", "QH11"}));
  EXPECT_EQ(GetSelectionOccuredPage(), SELECT_ACCESS);
  SelectRow(access, auxiliary);
  Key(*page, access, VK_RETURN);
  EXPECT_EQ(CountOf(group, "QH11"), 2) << "added twice: its count";
  // Two additions of QH11 give one row with the count 2, so the list holds two rows: the main
  // article and QH11.
  EXPECT_EQ(page->GetSelectionList().GetItemCount(), 2);
  // Beside two auxiliary contacts the rules forbid the alarm contact.
  CReferenceListCtrl& list = page->GetAccessList();
  const int alarm = RowOf(list, "QAL11");
  // Everything below uses this index, so a forbidden accessory must still be listed, merely
  // greyed.
  ASSERT_GE(alarm, 0);
  EXPECT_EQ(list.GetReference(alarm)->IsEnable(), 0);
  SelectRow(list, alarm);
  Notify(*page, list, NM_CLICK, alarm);
  EXPECT_FALSE(page->GetDlgItem(26133)->IsWindowEnabled());
  // Double click, Enter, Insert and the menu command do not pass through the disabled button. Each
  // route has to refuse the article by itself.
  Notify(*page, list, NM_DBLCLK, alarm);
  Key(*page, list, VK_RETURN);
  Key(*page, list, VK_INSERT);
  page->SendMessage(WM_COMMAND, 26252, 0);  // "Velg" of the list's menu
  EXPECT_EQ(CountOf(group, "QAL11"), 0) << "by no way";
  // The group was checked through its count; the unchanged number of rows shows that the list did
  // not gain the article either.
  EXPECT_EQ(page->GetSelectionList().GetItemCount(), 2);
}

TEST_F(AccessPage, RemovingLowersACountAndNeverTakesTheMainArticle) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CAccessPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  CReferenceListCtrl& access = page->GetAccessList();
  const int auxiliary = RowOf(access, "QH11");
  // Two additions bring QH11 to the count 2, which the steps below lower first to 1 and then to 0.
  for (int i = 0; i < 2; ++i) {
    SelectRow(access, auxiliary);
    Press(*page, 26133);
  }
  CReferenceListCtrl& selection = page->GetSelectionList();
  SelectRow(selection, 0);
  Notify(*page, selection, NM_CLICK, 0);
  EXPECT_FALSE(page->GetDlgItem(26136)->IsWindowEnabled()) << "the main article";
  // The Delete key reaches the list even though the remove button is disabled, so the key's own
  // handling must protect the main article.
  Key(*page, selection, VK_DELETE);
  EXPECT_EQ(MainName(group), "Q60C10-1");
  const int row = RowOf(selection, "QH11");
  SelectRow(selection, row);
  Notify(*page, selection, NM_CLICK, row);
  ASSERT_TRUE(page->GetDlgItem(26136)->IsWindowEnabled());
  // The button takes the count from 2 to 1 and the row remains. The Delete key then takes it from
  // 1 to 0 and the row goes. No row is selected between the two, so the selection has to survive
  // the first removal.
  Press(*page, 26136);
  EXPECT_EQ(CountOf(group, "QH11"), 1);
  EXPECT_EQ(selection.GetItemCount(), 2) << "the row stays with its count lowered";
  Key(*page, selection, VK_DELETE);
  EXPECT_EQ(CountOf(group, "QH11"), 0);
  EXPECT_EQ(Names(selection), (std::vector<std::string>{"Q60C10-1"}));
  EXPECT_EQ(page->GetShownReference(), "Q60C10-1");
}

TEST_F(AccessPage, RemovingTheShownArticleBringsBackTheMainArticlesAccessories) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CAccessPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  SelectRow(page->GetAccessList(), RowOf(page->GetAccessList(), "QSA230"));
  Press(*page, 26133);
  CReferenceListCtrl& selection = page->GetSelectionList();
  const int row = RowOf(selection, "QSA230");
  ASSERT_GE(row, 0);
  // The result 1 stands for a changed display: the accessory list now belongs to QSA230 instead of
  // the main article. Without this step the removal below would not touch the shown article.
  ASSERT_EQ(page->DisplayAccessories(selection.GetReference(row)), 1);
  EXPECT_EQ(page->GetShownReference(), "QSA230");
  // The row is looked up afresh instead of reusing the earlier index, so the test does not depend
  // on the order of the list after the display has changed.
  SelectRow(selection, RowOf(selection, "QSA230"));
  Press(*page, 26136);
  EXPECT_EQ(page->GetShownReference(), "Q60C10-1");
  EXPECT_EQ(Names(page->GetAccessList()), (std::vector<std::string>{"QAL11", "QH11", "QSA230"}));
}

TEST_F(AccessPage, AnAccessoryDraggedOntoTheGroupListJoinsTheGroup) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CAccessPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // Waiting messages are handled first, so the rectangles read below belong to windows that have
  // settled.
  rowlextest::Pump();
  CReferenceListCtrl& access = page->GetAccessList();
  CReferenceListCtrl& selection = page->GetSelectionList();
  CRect target;
  selection.GetWindowRect(&target);
  // GetWindowRect gives screen coordinates, so the drop point is on the screen and not relative to
  // the page.
  DragRow(access, "QSA230", target.CenterPoint());
  EXPECT_FALSE(page->IsDragging());
  EXPECT_EQ(Names(selection), (std::vector<std::string>{"Q60C10-1", "QSA230"})) << "dropped on the group list";
  // Dropped beside the lists: nothing is added.
  CRect button;
  page->GetDlgItem(26161)->GetWindowRect(&button);
  // The point lies 4 to the right of and 30 below the button's lower right corner: a corner at
  // (200, 100) would give (204, 130). If the layout changes, it must still miss the group list.
  DragRow(access, "QH11", CPoint(button.right + 4, button.bottom + 30));
  EXPECT_FALSE(page->IsDragging());
  EXPECT_EQ(CountOf(group, "QH11"), 0);
  // A capture left over from a drag would keep sending mouse input to the window that held it.
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(AccessPage, ValidationRefusesABadCountAndHandsOverTheGroup) {
  // The value is set before the sheet opens, and each refused count is then expected to show one
  // message box.
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CAccessPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  SelectRow(page->GetAccessList(), RowOf(page->GetAccessList(), "QH11"));
  Press(*page, 26133);  // the auxiliary contact the rules ask for
  CFrameSheet* sheet = GetFrameSheet();
  HWND count = tv::FindDialogControl(sheet->m_hWnd, IDC_SELECT_COUNT);
  HWND apply = tv::FindDialogControl(sheet->m_hWnd, ID_APPLY_NOW);
  // These are the nearest refused values on both sides: 0 and 32001 are turned down, while 32000
  // is accepted further down, so the upper limit is included.
  for (const char* text : {"0", "32001"}) {
    // Clearing the record in each round makes the size of 1 below count this round's box alone.
    tv::ResetMessageBoxes();
    ::SetWindowText(count, text);
    ::SendMessage(sheet->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
    ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u) << text;
    // A refused count must not reach the owner window, which is told about the group after a
    // successful validation.
    EXPECT_TRUE(recorder.notes.empty()) << text;
  }
  ::SetWindowText(count, "32000");
  ::EnableWindow(apply, TRUE);
  ::SendMessage(sheet->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  EXPECT_EQ(group.GetCount(), 32000u);
  ASSERT_EQ(recorder.notes.size(), 1u);
  // The owner receives the address of the caller's own group, not of a copy.
  EXPECT_EQ(recorder.notes[0].second, reinterpret_cast<LPARAM>(&group));
  EXPECT_FALSE(::IsWindowEnabled(apply)) << "validated: not modified";
}

TEST_F(AccessPage, WithoutAMainArticleThePageStaysOnTheFirstTab) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CFunctGrp* given = &group;
  // With 1 as second argument Run returns while the sheet is still open, so the test can examine
  // it. With 0, as in the next two tests, it returns after the sheet has closed.
  ASSERT_EQ(Run(0x04, 1, given), SELECT_OK);
  CFrameSheet* sheet = GetFrameSheet();
  ASSERT_TRUE(sheet && sheet->m_hWnd);
  EXPECT_EQ(sheet->GetPageCount(), 1);
  EXPECT_EQ(sheet->GetActiveIndex(), 0) << "never a tab before the first";
  auto* page = static_cast<CAccessPage*>(sheet->GetPageOfBit(SELECT_PAGE_ACCESS));
  // UpdateDisplay answers 0 when there is no main article to show. The index is checked again
  // because going back one tab from index 0 would give -1.
  EXPECT_EQ(page->UpdateDisplay(), 0);
  EXPECT_EQ(sheet->GetActiveIndex(), 0);
}

TEST_F(AccessPage, SelectFourOnAGroupWithAMainArticleOpensTheAccessoryPage) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CReference* main = new CExtendedReference(GetConnection(), 4);  // Q60C16-3
  main->SetStatus(17);
  static_cast<CExtendedReference*>(main)->Get();
  // Bit 0x01 alone is tested, so the result may carry further bits.
  ASSERT_TRUE(group.AddReference(main, ADDREF_UPDATE_ACCESS, nullptr) & 0x01);
  CFunctGrp* given = &group;
  std::vector<std::string> offered;
  // Run blocks while the modal sheet is open, so the action is queued beforehand. It copies the
  // names out because the page cannot be asked after the sheet has closed.
  tv::QueueDialogAction("Produktutvalg", [&](HWND sheetWindow) {
    auto* page = static_cast<CAccessPage*>(GetFrameSheet()->GetPageOfBit(SELECT_PAGE_ACCESS));
    offered = Names(page->GetSelectionList());
    tv::EndDialogWith(sheetWindow, IDCANCEL);
  });
  EXPECT_EQ(Run(0x04, 0, given), SELECT_CLOSED);
  EXPECT_EQ(offered, (std::vector<std::string>{"Q60C16-3"}));
}

TEST_F(AccessPage, TheModalRoadTreeThenAccessoryThenCountThree) {
  CFunctGrp good("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CFunctGrp* group = &good;
  tv::QueueDialogAction("Produktutvalg", [&](HWND sheetWindow) {
    CFrameSheet* sheet = GetFrameSheet();
    auto* tree = static_cast<CHierarchicalPage*>(sheet->GetPageOfBit(SELECT_PAGE_TREE));
    CListBox* list = &tree->GetLevelList(1);
    // SetCurSel does not notify the parent, so LBN_SELCHANGE is sent by hand on the next line;
    // without it the tree page would not learn of the choice.
    list->SetCurSel(list->FindStringExact(-1, "Q60 3-polet"));
    tree->SendMessage(WM_COMMAND, MAKEWPARAM(list->GetDlgCtrlID(), LBN_SELCHANGE), (LPARAM)list->m_hWnd);
    // "Tilbehør" on the tree page opens the accessory page.
    tree->SendMessage(WM_COMMAND, MAKEWPARAM(26604, BN_CLICKED), (LPARAM)tree->GetDlgItem(26604)->m_hWnd);
    auto* access = static_cast<CAccessPage*>(sheet->GetPageOfBit(SELECT_PAGE_ACCESS));
    ASSERT_EQ(sheet->GetActivePage(), access);
    ASSERT_GT(access->GetAccessList().GetItemCount(), 0);
    SelectRow(access->GetAccessList(), 0);
    Press(*access, 26133);
    ::SetWindowText(tv::FindDialogControl(sheetWindow, IDC_SELECT_COUNT), "3");
    HWND apply = tv::FindDialogControl(sheetWindow, ID_APPLY_NOW);
    ::SendMessage(sheetWindow, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  });
  EXPECT_EQ(Run(0x07, 0, group), SELECT_OK);
  // Run was given the pointer itself; it must still point to the caller's group and not to a new
  // one.
  EXPECT_EQ(group, &good);
  EXPECT_EQ(MainName(good), "Q60C16-3");
  EXPECT_EQ(good.GetRefCount(), 2) << "the main article and its accessory";
  // The two counts are independent: GetRefCount is 2 for the two articles, while GetCount is the 3
  // typed into the count field.
  EXPECT_EQ(good.GetCount(), 3u);
  EXPECT_EQ(GetSelectionOccuredPage(), SELECT_ACCESS);
}

TEST_F(AccessPage, AccessoriesWithASisterReferenceAreLeftOutOnActivationOnly) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  // The filter has to be set before Open, since it takes effect when the page is activated.
  group.SetSansVignetteAccessoire(TRUE);
  CAccessPage* page = Open(&group);
  ASSERT_NE(page, nullptr);
  // QH11 names a sister reference; QAL11 and QSA230 name none.
  EXPECT_EQ(Names(page->GetAccessList()), (std::vector<std::string>{"QAL11", "QSA230"}));
  SelectRow(page->GetAccessList(), RowOf(page->GetAccessList(), "QSA230"));
  Press(*page, 26133);
  CReferenceListCtrl& selection = page->GetSelectionList();
  ASSERT_EQ(page->DisplayAccessories(selection.GetReference(RowOf(selection, "QSA230"))), 1);
  // Going to QSA230 and back makes the page build the main article's list a second time, now
  // through DisplayAccessories. QH11 returns although the group's setting has not changed.
  ASSERT_EQ(page->DisplayAccessories(selection.GetReference(RowOf(selection, "Q60C10-1"))), 1);
  EXPECT_EQ(Names(page->GetAccessList()), (std::vector<std::string>{"QAL11", "QH11", "QSA230"}))
      << "shown again by the button: no filter";
}

}  // namespace
