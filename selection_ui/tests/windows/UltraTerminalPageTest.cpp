// The terminal-block selector page on the sample catalogue, in each of the
// three orders of choice: the cascade of function lists, the range tree and
// the support list filtering each other, the post composed and listed, and
// the preference dialog rearranging the page without losing the post.
#include "SelectFixture.h"
#include "UtChoice.h"

#include "select/DlgUtPreference.h"
#include "select/UltraTerminalPage.h"
#include "select/UtGamme.h"
#include "select/UtPoste.h"
#include "select/UtSupport.h"

#include <string>
#include <vector>

namespace selection_uitest::terminalpage {

using namespace selecttest;

// Reading helpers take texts straight from the controls, while choosing helpers also make sure
// that the page is notified, because the page refilters its other controls only in answer to a
// notification.
class TerminalPage : public PageTest {
 protected:
  CUltraTerminalPage* Open(int choice = -1) {
    // The choice has to be stored before the page opens, because the page arranges itself by it on
    // opening. In the tests below 1 gives ranges first and 2 supports first; -1 leaves the stored
    // value alone.
    if (choice >= 0) StoreUtChoice(static_cast<DWORD>(choice));
    return OpenPage<CUltraTerminalPage>(nullptr, SELECT_PAGE_TERMINAL, SELECT_PAGE_TERMINAL);
  }
  static std::vector<std::string> Entries(CListBox& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetText(i, text);
      entries.emplace_back(text);
    }
    return entries;
  }
  static std::string Selected(CListBox& list) {
    const int selection = list.GetCurSel();
    // GetCurSel is negative when nothing is selected, and the answer is then an empty string.
    if (selection < 0) return std::string();
    CString text;
    list.GetText(selection, text);
    return std::string(text);
  }
  // Every item of a tree, children as "parent/child".
  static void Walk(CTreeCtrl& tree, HTREEITEM item, const std::string& prefix, std::vector<std::string>& out) {
    // Depth first, each parent before its children: "Fjærklemmer" comes out before
    // "Fjærklemmer/QTF". A null item ends both the loop over siblings and the recursion, so leaves
    // and empty trees need no case of their own.
    for (; item; item = tree.GetNextSiblingItem(item)) {
      const std::string path = prefix + std::string(tree.GetItemText(item));
      out.push_back(path);
      Walk(tree, tree.GetChildItem(item), path + "/", out);
    }
  }
  static std::vector<std::string> Items(CTreeCtrl& tree) {
    std::vector<std::string> items;
    Walk(tree, tree.GetRootItem(), "", items);
    return items;
  }
  // Compares the label alone, not the path, and searches below an item before going on to its next
  // sibling. With equal labels the first in tree order is returned.
  static HTREEITEM Find(CTreeCtrl& tree, HTREEITEM item, const std::string& label) {
    for (; item; item = tree.GetNextSiblingItem(item)) {
      if (std::string(tree.GetItemText(item)) == label) return item;
      if (HTREEITEM below = Find(tree, tree.GetChildItem(item), label)) return below;
    }
    return nullptr;
  }
  // A tree item selected as by the user (the tree tells the page).
  static void Pick(CTreeCtrl& tree, const std::string& label) {
    HTREEITEM item = Find(tree, tree.GetRootItem(), label);
    // A failed ASSERT returns only from this helper. The calling test continues, so the
    // comparisons after it may fail as well.
    ASSERT_NE(item, nullptr) << label;
    // SelectItem makes the tree send its own selection notification, so no command is needed here,
    // unlike in the overload for list boxes. Selecting the item that is already selected sends
    // nothing.
    tree.SelectItem(item);
  }
  // A list entry selected as by the user.
  static void Pick(CUltraTerminalPage& page, CListBox& list, const std::string& entry) {
    const int index = list.FindStringExact(-1, entry.c_str());
    ASSERT_GE(index, 0) << entry;
    list.SetCurSel(index);
    // SetCurSel does not notify the parent of a list box. Without this command the entry would be
    // highlighted but the page would not react to it.
    Command(page, list.GetDlgCtrlID(), LBN_SELCHANGE);
  }
  static void Add(CUltraTerminalPage& page) {
    // The button's state is asserted first, so a test that tries to add before function, range and
    // support are chosen fails here and not in some later comparison.
    ASSERT_TRUE(page.GetAddButton().IsWindowEnabled());
    Command(page, 26509, BN_CLICKED);
  }
  // The caption shows whether a post exists: "Legg til en post" without one, "Legg til posten"
  // once there is one to extend.
  static std::string AddText(CUltraTerminalPage& page) {
    CString text;
    page.GetAddButton().GetWindowText(text);
    return std::string(text);
  }
  // A control's place in the page's client area, as "x,y widthxheight" (a
  // list box keeps to whole rows, so its height is left out: "x,y width").
  static std::string PlaceOf(CUltraTerminalPage& page, UINT id) {
    CRect rect;
    page.GetDlgItem(id)->GetWindowRect(&rect);
    page.ScreenToClient(&rect);
    const std::string place = std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
                              std::to_string(rect.Width());
    // The window class decides the form of the answer. A list box yields for example "4,16 143",
    // while the range tree yields "4,16 291x125" with its height.
    char kind[32] = {};
    ::GetClassName(page.GetDlgItem(id)->m_hWnd, kind, sizeof kind);
    return std::string(kind) == "ListBox" ? place : place + "x" + std::to_string(rect.Height());
  }
};

TEST_F(TerminalPage, FunctionsFirstRunsTheCascadeAndTheRangesFollowTheFunction) {
  CUltraTerminalPage* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Entries(page->GetFonctionList(1)), (std::vector<std::string>{"Tilkobling", "Vern", "Spesial"}));
  EXPECT_EQ(Selected(page->GetFonctionList(1)), "Tilkobling");
  EXPECT_EQ(Entries(page->GetFonctionList(2)), (std::vector<std::string>{"Gjennomgang", "Jord"}));
  // The cascade selects the first entry at each level until it reaches a function with nothing
  // below it. Here it stops at level 2, and that deepest function, 1, is the selected one.
  EXPECT_EQ(Entries(page->GetFonctionList(3)), std::vector<std::string>{}) << "Gjennomgang is a leaf";
  EXPECT_EQ(page->GetSelectedFonction(), 1);
  EXPECT_EQ(Items(page->GetGammeTree()),
            (std::vector<std::string>{"Skrueklemmer", "Fjærklemmer", "Fjærklemmer/QTF", "Måleklemmer",
                                      "Måleklemmer/QTM"}))
      << "the ranges offering it, grouping nodes only above them";
  EXPECT_EQ(AddText(*page), "Legg til en post");
  EXPECT_FALSE(page->GetAddButton().IsWindowEnabled()) << "no range and no support yet";
  EXPECT_EQ(PlaceOf(*page, 26496), "4,16 143");

  // Picking a range fills the support list and selects its first entry, which completes the three
  // choices the add button waits for.
  Pick(page->GetGammeTree(), "QTF");
  EXPECT_EQ(page->GetSelectedGamme(), 2);
  EXPECT_EQ(Entries(page->GetSupportList()), (std::vector<std::string>{"DIN-skinne 35 mm", "DIN-skinne 15 mm"}));
  EXPECT_EQ(page->GetSelectedSupport(), 1);
  EXPECT_TRUE(page->GetAddButton().IsWindowEnabled());
  rowlextest::SavePng(GetFrameSheet()->m_hWnd, "select-terminal-page");
  // The first addition creates the post from the chosen range and support; later ones extend it.
  // That is why both controls are locked from here on.
  Add(*page);
  ASSERT_NE(page->GetPoste(), nullptr);
  EXPECT_EQ(page->GetPoste()->GetGamme()->GetId(), 2);
  // Neither entry has a parent in its path: the support and the terminals stand side by side at
  // the top level of the post's tree.
  EXPECT_EQ(Items(page->GetPosteTree()), (std::vector<std::string>{"DIN-skinne 35 mm", "Gjennomgangsklemme"}));
  EXPECT_FALSE(page->GetGammeTree().IsWindowEnabled()) << "range and support stay as the post has them";
  EXPECT_FALSE(page->GetSupportList().IsWindowEnabled());
  EXPECT_EQ(AddText(*page), "Legg til posten");

  // A function at level 2 keeps range and support; the fuse terminal joins.
  Pick(*page, page->GetFonctionList(1), "Vern");
  // One pick at level 1 runs the cascade again, so "Sikring" is selected below "Vern" without a
  // pick of its own.
  EXPECT_EQ(Selected(page->GetFonctionList(2)), "Sikring");
  EXPECT_EQ(page->GetSelectedGamme(), 2);
  Add(*page);
  Command(*page, 26512, BN_CLICKED);  // "Fjernes fra listen" does nothing
  EXPECT_EQ(Items(page->GetPosteTree()),
            (std::vector<std::string>{"DIN-skinne 35 mm", "Gjennomgangsklemme", "Sikringsklemme"}));

  // A function at level 4 clears range and support: nothing more to add.
  Pick(*page, page->GetFonctionList(1), "Spesial");
  EXPECT_EQ(Selected(page->GetFonctionList(3)), "Strøm");
  EXPECT_EQ(Selected(page->GetFonctionList(4)), "Strømtransformator");
  EXPECT_EQ(page->GetSelectedFonction(), 4);
  // -1 stands for no choice. The post made above still exists, but with neither range nor support
  // selected the button stays disabled.
  EXPECT_EQ(page->GetSelectedGamme(), -1);
  EXPECT_EQ(page->GetSelectedSupport(), -1);
  EXPECT_EQ(page->GetSupportList().GetCount(), 0);
  // The tree is filtered again by the new function even though the range was cleared, and only the
  // branch that offers function 4 is left.
  EXPECT_EQ(Items(page->GetGammeTree()), (std::vector<std::string>{"Fjærklemmer", "Fjærklemmer/QTF"}));
  EXPECT_FALSE(page->GetAddButton().IsWindowEnabled());
}

TEST_F(TerminalPage, RangeFirstChoosesTheFirstRangeAndAGroupingNodeEmptiesTheLists) {
  CUltraTerminalPage* page = Open(1);
  ASSERT_NE(page, nullptr);
  // With ranges first the tree is not filtered by a function, so the "Reserve" branch appears here
  // although the order with functions first leaves it out.
  EXPECT_EQ(Items(page->GetGammeTree()),
            (std::vector<std::string>{"Skrueklemmer", "Fjærklemmer", "Fjærklemmer/QTF", "Måleklemmer",
                                      "Måleklemmer/QTM", "Reserve", "Reserve/Planlagt"}));
  EXPECT_EQ(page->GetSelectedGamme(), 1) << "the first item, selected at once";
  // The range selected on opening filters both the supports and the functions, and the first entry
  // of each is selected in turn. So all three choices are made before the user does anything.
  EXPECT_EQ(Entries(page->GetSupportList()), (std::vector<std::string>{"DIN-skinne 35 mm"}));
  EXPECT_EQ(Entries(page->GetFonctionList(1)), (std::vector<std::string>{"Tilkobling"}));
  EXPECT_EQ(Entries(page->GetFonctionList(2)), (std::vector<std::string>{"Gjennomgang", "Jord"}));
  EXPECT_EQ(page->GetSelectedFonction(), 1);
  EXPECT_TRUE(page->GetAddButton().IsWindowEnabled()) << "without a click";
  // The tree takes the top left corner, where the level-1 function list stands when functions come
  // first; that list moves down to y = 158.
  EXPECT_EQ(PlaceOf(*page, 26493), "4,16 291x125");
  EXPECT_EQ(PlaceOf(*page, 26496), "4,158 143");

  // A grouping node stands for no range, so the selection becomes -1 and the lists that depend on
  // a range are emptied, not left with the old entries.
  Pick(page->GetGammeTree(), "Fjærklemmer");
  EXPECT_EQ(page->GetSelectedGamme(), -1);
  EXPECT_EQ(page->GetSupportList().GetCount(), 0);
  for (int level = 1; level <= 4; ++level) EXPECT_EQ(page->GetFonctionList(level).GetCount(), 0) << level;
  EXPECT_FALSE(page->GetAddButton().IsWindowEnabled());

  Pick(page->GetGammeTree(), "QTF");
  EXPECT_EQ(Entries(page->GetFonctionList(1)), (std::vector<std::string>{"Tilkobling", "Vern", "Spesial"}));
  // A single pick at level 1 carries the cascade down to level 4.
  Pick(*page, page->GetFonctionList(1), "Spesial");
  EXPECT_EQ(Entries(page->GetFonctionList(4)), (std::vector<std::string>{"Strømtransformator"}))
      << "the photocell terminal is offered by no range";
  EXPECT_EQ(page->GetSelectedGamme(), 2) << "range first: a level-4 choice keeps the range";
  Add(*page);
  ASSERT_NE(page->GetPoste(), nullptr);
  EXPECT_EQ(page->GetPoste()->GetNbUnit(), 0) << "the units are counted when the range is set";
  EXPECT_EQ(Items(page->GetPosteTree()), (std::vector<std::string>{"DIN-skinne 35 mm", "Strømtransformatorklemme"}));
}

TEST_F(TerminalPage, SupportFirstShowsTheRangesOfTheSupport) {
  CUltraTerminalPage* page = Open(2);
  ASSERT_NE(page, nullptr);
  // The support list is unfiltered in this order. It shows even the G rail, for which the tree
  // turns out empty below.
  EXPECT_EQ(Entries(page->GetSupportList()),
            (std::vector<std::string>{"DIN-skinne 35 mm", "DIN-skinne 15 mm", "G-skinne 32 mm"}));
  EXPECT_EQ(page->GetSelectedSupport(), 1);
  EXPECT_EQ(Items(page->GetGammeTree()),
            (std::vector<std::string>{"Skrueklemmer", "Fjærklemmer", "Fjærklemmer/QTF", "Måleklemmer",
                                      "Måleklemmer/QTM"}));
  EXPECT_EQ(PlaceOf(*page, 26510), "4,16 291");
  Pick(*page, page->GetSupportList(), "G-skinne 32 mm");
  EXPECT_EQ(page->GetGammeTree().GetCount(), 0u) << "no range fits G32";
  Pick(*page, page->GetSupportList(), "DIN-skinne 15 mm");
  // The tree is rebuilt for each support: empty for the G rail, and only the QTF branch for the 15
  // mm rail.
  EXPECT_EQ(Items(page->GetGammeTree()), (std::vector<std::string>{"Fjærklemmer", "Fjærklemmer/QTF"}));
  // The functions come last in this order, so their lists stay empty until a range is picked in
  // the filtered tree.
  EXPECT_EQ(page->GetFonctionList(1).GetCount(), 0);
  Pick(page->GetGammeTree(), "QTF");
  EXPECT_EQ(Selected(page->GetFonctionList(2)), "Gjennomgang");
  Add(*page);
  EXPECT_EQ(Items(page->GetPosteTree()), (std::vector<std::string>{"DIN-skinne 15 mm", "Gjennomgangsklemme"}));
}

TEST_F(TerminalPage, ThePreferenceDialogRearrangesThePageAndKeepsThePost) {
  CUltraTerminalPage* page = Open();
  ASSERT_NE(page, nullptr);
  Pick(page->GetGammeTree(), "Skrueklemmer");
  Add(*page);
  ASSERT_NE(page->GetPoste(), nullptr);
  std::vector<int> checks;
  // The actions are queued before the command because the dialog is modal and the command returns
  // only when it has closed. Both carry the same title and are used in turn: the first reads the
  // three buttons and clicks another order, the second presses OK.
  tv::QueueDialogAction("Ref.nr. avslutningsplate", [&](HWND dialog) {
    // The checks are read before the click, so they show the order in force when the dialog
    // opened. The vector is captured by reference and outlives the dialog, which runs inside the
    // command below.
    for (int id : {26489, 26490, 26491})
      checks.push_back(static_cast<int>(::SendMessage(tv::FindDialogControl(dialog, id), BM_GETCHECK, 0, 0)));
    rowlextest::SavePng(dialog, "select-terminal-preferences");
    tv::ClickControl(dialog, 26489);
  });
  tv::QueueDialogAction("Ref.nr. avslutningsplate", [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
  Command(*page, 26488, BN_CLICKED);
  EXPECT_EQ(checks, (std::vector<int>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED})) << "functions first";
  EXPECT_EQ(PlaceOf(*page, 26493), "4,16 291x125") << "range first now";
  EXPECT_EQ(PlaceOf(*page, 26505), "4,142 587x15");
  // The rearrangement keeps the choices as well as the post: range 1 is still selected, and the
  // tree remains locked because the post exists.
  EXPECT_EQ(page->GetSelectedGamme(), 1);
  EXPECT_EQ(Items(page->GetPosteTree()), (std::vector<std::string>{"DIN-skinne 35 mm", "Gjennomgangsklemme"}));
  EXPECT_FALSE(page->GetGammeTree().IsWindowEnabled()) << "the controls keep their state";
  // Cancel stores nothing.
  tv::QueueDialogAction("Ref.nr. avslutningsplate", [](HWND dialog) {
    // Another order is clicked before Cancel, so the unchanged place of the tree afterwards shows
    // that the click alone has no effect.
    tv::ClickControl(dialog, 26491);
  });
  tv::QueueDialogAction("Ref.nr. avslutningsplate", [](HWND dialog) { tv::ClickControl(dialog, IDCANCEL); });
  Command(*page, 26488, BN_CLICKED);
  EXPECT_EQ(PlaceOf(*page, 26493), "4,16 291x125");
  ResetSelectModule();  // the page goes, and writes the choice back
  // The choice can be read back only after the reset, since the page writes it when it goes. The
  // page pointer must not be used from there on. The 1 is the order confirmed with OK, not the one
  // cancelled later.
  EXPECT_EQ(StoredUtChoice(), 1u);
}

TEST_F(TerminalPage, ThePreferenceDialogWithoutPreferencesShowsNothing) {
  CDlgUtPreference dialog(nullptr);
  // Without a preferences object the dialog returns 0 at once. No dialog action is queued, and the
  // list of shown dialogs must stay empty.
  EXPECT_EQ(dialog.DoModal(nullptr), 0);
  EXPECT_TRUE(tv::ShownDialogs().empty());
}

TEST_F(TerminalPage, AFirstPostThatCannotTakeTheChoicesIsNotKept) {
  CUltraTerminalPage* page = Open();
  ASSERT_NE(page, nullptr);
  // The range is picked while its support rows still exist, so the support list is filled and the
  // add button enabled before the rows are deleted.
  Pick(page->GetGammeTree(), "QTF");
  // The range loses its support behind the page's back.
  ASSERT_EQ(CQuery(GetConnection()).Query("DELETE FROM UtGammeSupport WHERE nIdGamme = 2"), 1);
  // The button is still enabled, because the page goes by the lists it filled earlier. The missing
  // support is noticed only when the post is composed, and the new post is then dropped.
  Add(*page);
  EXPECT_EQ(page->GetPoste(), nullptr);
  EXPECT_EQ(page->GetPosteTree().GetCount(), 0u);
  EXPECT_TRUE(page->GetGammeTree().IsWindowEnabled()) << "nothing is fixed without a post";
  EXPECT_EQ(AddText(*page), "Legg til en post");
}

TEST_F(TerminalPage, WithoutRangeTreeRowsEveryOrderLeavesTheTreeEmpty) {
  // The rows must be gone before the page opens, or it would build its tree from them.
  ASSERT_EQ(CQuery(GetConnection()).Query("DELETE FROM UtTreeGamme"), 1);
  CUltraTerminalPage* page = Open(1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetGammeTree().GetCount(), 0u);
  // With ranges first both other choices hang on a selected range, so an empty tree leaves
  // supports and functions empty too.
  EXPECT_EQ(page->GetSupportList().GetCount(), 0);
  EXPECT_EQ(page->GetFonctionList(1).GetCount(), 0);
  EXPECT_FALSE(page->GetAddButton().IsWindowEnabled());
  tv::QueueDialogAction("Ref.nr. avslutningsplate", [](HWND dialog) { tv::ClickControl(dialog, 26490); });
  tv::QueueDialogAction("Ref.nr. avslutningsplate", [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
  Command(*page, 26488, BN_CLICKED);
  // The functions do not depend on the tree in this order: the cascade runs and selects function
  // 1, although there is no range to offer it.
  EXPECT_EQ(page->GetSelectedFonction(), 1) << "functions first now";
  EXPECT_EQ(page->GetGammeTree().GetCount(), 0u);
}

}  // namespace selection_uitest::terminalpage
