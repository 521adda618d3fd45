// The in-place editors of the multi-column list: the text editor and the
// combo box editor, asking the owner before they store and reporting what
// they stored.
#include "ListOwner.h"

#include "win32/WinMessageBox.h"

#include <string>
#include <vector>

namespace {

using namespace listtest;

// Each test gets a three-column list of 40 rows inside an owner window that records notifications
// and replies to validation from its queued answers. Odd rows say Vern and even rows Brytar in
// column 1, and column 2 repeats the row number, so the expected texts follow from the row.
class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.Open(0, 300, 200);
    list().SetTitles(3, "Navn", "Type", "Antall");
    for (int i = 0; i < 40; ++i) {
      const std::string name = "Rad " + std::to_string(i);
      list().AddRow(i, 3, name.c_str(), i % 2 ? "Vern" : "Brytar", std::to_string(i).c_str());
    }
    Pump();
  }
  void TearDown() override {
    if (owner.m_hWnd) owner.DestroyWindow();
  }
  CDynaTabList& list() { return owner.m_list; }
  // Opens the editor by direct calls instead of a click. The result is null when no text editor
  // came up, and it is good only while the editor is open, which is why the tests read m_pEdit
  // again after a key or click.
  CEditInLine* OpenEditor(int item, int col) {
    list().SelectRow(item);
    CField* row = nullptr;
    list().GetField(item, row);
    list().BeginEdit(item, row, col);
    Pump();
    return list().m_pEdit;
  }
  // Gives an empty string when no editor is open, so tests that depend on the editor check the
  // pointer separately.
  std::string EditorText() {
    CString text;
    if (list().m_pEdit) list().m_pEdit->GetWindowText(text);
    return (LPCSTR)text;
  }
  // Pumping lets the typed keys be handled before the next check.
  void Type(const std::string& text) {
    tv::headless::TypeKeys(text);
    Pump();
  }
  COwner owner;
};

TEST_F(Editor, EnterOnAnUnchangedTextClosesWithoutAChange) {
  // An answer is a verdict and an optional replacement text; the empty braces keep what the editor
  // holds.
  owner.answers = {{TRUE, {}}};
  ASSERT_NE(OpenEditor(3, 1), nullptr);
  Key(VK_RETURN);
  EXPECT_EQ(list().m_pEdit, nullptr);
  // The owner is asked even about an unchanged text. Only the change report is left out.
  EXPECT_EQ(owner.Count(DTL_VALIDATE), 1);
  EXPECT_EQ(owner.Count(DTL_CHANGED), 0);
  EXPECT_EQ(Cell(list(), 3, 1), "Vern");
}

TEST_F(Editor, TypedTextIsFilteredAcceptedAndStored) {
  ASSERT_NE(OpenEditor(2, 2), nullptr);
  // With the caret at the end, the typed 5 turns 2 into 25.
  tv::headless::PressKey(VK_END);
  tv::headless::ReleaseKey(VK_END);
  Type("5");
  const Note* change = owner.Last(DTL_EDITCHANGE);
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->oldText, "2");
  EXPECT_EQ(change->newText, "25");
  owner.answers = {{TRUE, std::string("26")}};
  Key(VK_RETURN);
  EXPECT_EQ(list().m_pEdit, nullptr);
  EXPECT_EQ(Cell(list(), 2, 2), "26") << "the owner's rewritten text is stored";
  // The report compares the cell before editing with what was finally stored, 2 and 26. The typed
  // 25 does not appear in it.
  const Note* changed = owner.Last(DTL_CHANGED);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->item, 2);
  EXPECT_EQ(changed->column, 2);
  EXPECT_EQ(changed->oldText, "2");
  EXPECT_EQ(changed->newText, "26");
}

TEST_F(Editor, EscapeRestoresTheLastValidatedTextAndStoresNothing) {
  ASSERT_NE(OpenEditor(1, 0), nullptr);
  Type("X");
  // Escape also passes through validation, with the opening text put back first, so an answer is
  // queued here too.
  owner.answers = {{TRUE, {}}};
  Key(VK_ESCAPE);
  EXPECT_EQ(list().m_pEdit, nullptr);
  EXPECT_EQ(Cell(list(), 1, 0), "Rad 1");
  EXPECT_EQ(owner.Count(DTL_CHANGED), 0);
  EXPECT_EQ(owner.Last(DTL_VALIDATE)->newText, "Rad 1") << "the opening text was shown again first";
}

TEST_F(Editor, AnOwnerThatNeverAnswersKeepsTheEditorWithTheCellText) {
  ASSERT_NE(OpenEditor(4, 1), nullptr);
  // No answer is queued, so the flag in the target item stays as set here, and FALSE counts as a
  // refusal. The typed ZZ is then dropped, while the editor stays open with the cell's text.
  list().GetTargetItem()->m_bAccepted = FALSE;
  Type("ZZ");
  Key(VK_RETURN);
  ASSERT_NE(list().m_pEdit, nullptr);
  EXPECT_EQ(EditorText(), "Brytar");
  EXPECT_EQ(owner.Count(DTL_CHANGED), 0);
}

TEST_F(Editor, AClickOnAnotherRowAsksTheOwnerFirst) {
  ASSERT_NE(OpenEditor(0, 1), nullptr);
  Type("Skinne");
  owner.answers = {{FALSE, {}}};
  Click(CellPoint(list(), 2, 0));
  ASSERT_NE(list().m_pEdit, nullptr) << "refused: the click is swallowed";
  EXPECT_EQ(list().GetCurSel(), 0);
  EXPECT_EQ(EditorText(), "Brytar");
  // The refusal put Brytar back, so the word is typed again behind it and the accepted text
  // becomes BrytarSkinne.
  Type("Skinne");
  owner.answers = {{TRUE, {}}};
  POINT other = CellPoint(list(), 2, 0);
  // Moving the point keeps two quick clicks from being paired into a double-click.
  other.x += 9;
  Click(other);
  EXPECT_EQ(list().m_pEdit, nullptr);
  EXPECT_EQ(Cell(list(), 0, 1), "BrytarSkinne");
  EXPECT_EQ(list().GetCurSel(), 2);
  const std::vector<WORD> codes = owner.Codes();
  ASSERT_GE(codes.size(), 2u);
  // Two attempts were made, but the refused one stored nothing and so reported nothing.
  EXPECT_EQ(owner.Count(DTL_CHANGED), 1);
}

TEST_F(Editor, LosingTheFocusAsksTheOwnerBeforeStoring) {
  struct Case {
    BOOL accepted;
    const char* cell;
  };
  // The refused case runs first because it leaves the cell as Rad 5, the text from which the
  // accepted case builds Rad 5Q. The notes are emptied in each round so that the counts cover one
  // case.
  const Case cases[] = {{FALSE, "Rad 5"}, {TRUE, "Rad 5Q"}};
  for (const auto& c : cases) {
    owner.notes.clear();
    ASSERT_NE(OpenEditor(5, 0), nullptr);
    tv::headless::PressKey(VK_END);
    tv::headless::ReleaseKey(VK_END);
    Type("Q");
    owner.answers = {{c.accepted, {}}};
    // Moving the focus to the owner window is the only trigger here; no key ends the edit.
    owner.SetFocus();
    Pump();
    EXPECT_EQ(owner.Count(DTL_VALIDATE), 1);
    EXPECT_EQ(Cell(list(), 5, 0), c.cell);
    EXPECT_EQ(owner.Count(DTL_CHANGED), c.accepted ? 1 : 0);
    // Whatever the verdict was, no editor is left after this call, so the next round opens a new
    // one.
    list().EndEdit();
    EXPECT_EQ(list().m_pEdit, nullptr);
  }
}

TEST_F(Editor, DeleteBeepsAndStillDeletes) {
  ASSERT_NE(OpenEditor(6, 0), nullptr);
  tv::ResetMessageBoxes();
  // An empty selection in front of the first character makes Delete remove exactly one letter, and
  // Rad 6 becomes ad 6.
  list().m_pEdit->SetSel(0, 0);
  Key(VK_DELETE);
  EXPECT_EQ(tv::MessageBeeps(), (std::vector<UINT>{0}));
  EXPECT_EQ(EditorText(), "ad 6");
  EXPECT_EQ(owner.Last(DTL_EDITCHANGE)->newText, "ad 6");
}

TEST_F(Editor, ComboDropsDownAtMostTenItemsHigh) {
  // One count lies above the limit of ten and one below it.
  for (int items : {25, 3}) {
    owner.notes.clear();
    list().m_kinds[1] = DTL_KIND_DROPLIST;
    // BeginEdit sends the fill request while it runs, so the handler must be in place beforehand.
    // It adds to m_pCombo, which therefore has to be set before that request goes out.
    owner.onNote = [&](WORD code) {
      if (code != DTL_FILLCOMBO) return;
      for (int i = 0; i < items; ++i) list().m_pCombo->AddString(("Valg " + std::to_string(100 + i)).c_str());
    };
    list().SelectRow(1);
    CField* row = nullptr;
    list().GetField(1, row);
    list().BeginEdit(1, row, 1);
    Pump();
    CComboInLine* combo = list().m_pCombo;
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(owner.Codes(), (std::vector<WORD>{DTL_CREATECOMBO, DTL_FILLCOMBO, DTL_COMBOSHOWN}));
    CRect cell, window;
    list().GetCellRect(1, 1, &cell);
    combo->GetDroppedControlRect(&window);
    // The height is the cell, one item height per visible item and 10 pixels more. 25 items count
    // as 10, while 3 count as 3.
    EXPECT_EQ(window.Height(), cell.Height() + combo->GetItemHeight(0) * std::min(items, 10) + 10) << items;
    EXPECT_EQ(combo->GetCount(), items);
    EXPECT_EQ(combo->GetCurSel(), 0) << "no item begins with the cell's text";
    combo->ShowDropDown(TRUE);
    Pump();
    SavePng(owner.m_hWnd, "list-combo-" + std::to_string(items));
    combo->ShowDropDown(FALSE);
    // Closing this way stores nothing, although the chosen Valg 100 differs from the cell's Vern.
    list().EndEdit();
    Pump();
    EXPECT_EQ(list().m_pCombo, nullptr);
    EXPECT_EQ(owner.Count(DTL_CHANGED), 0);
  }
}

TEST_F(Editor, ADropListChoiceIsValidatedAndStored) {
  list().m_kinds[1] = DTL_KIND_DROPLIST;
  owner.onNote = [&](WORD code) {
    if (code != DTL_FILLCOMBO) return;
    for (const char* s : {"Brytar", "Skinne", "Vern"}) list().m_pCombo->AddString(s);
  };
  list().SelectRow(0);
  CField* row = nullptr;
  list().GetField(0, row);
  list().BeginEdit(0, row, 1);
  Pump();
  ASSERT_NE(list().m_pCombo, nullptr);
  EXPECT_EQ(list().m_pCombo->GetCurSel(), 0) << "the cell's text is chosen";
  // One step down goes from Brytar to Skinne. Enter then takes the choice through the same
  // validation and report as typed text.
  Key(VK_DOWN);
  owner.answers = {{TRUE, {}}};
  Key(VK_RETURN);
  EXPECT_EQ(list().m_pCombo, nullptr);
  EXPECT_EQ(Cell(list(), 0, 1), "Skinne");
  EXPECT_EQ(owner.Count(DTL_VALIDATE), 1);
  EXPECT_EQ(owner.Count(DTL_CHANGED), 1);
}

// This SetUp replaces the inherited one, because the multiple-selection style has to be given when
// the owner opens. The six rows are alike apart from their names, so a changed cell stands out.
class MultiEditor : public Editor {
 protected:
  void SetUp() override {
    owner.Open(LBS_MULTIPLESEL, 300, 200);
    list().SetTitles(3, "Navn", "Type", "Antall");
    for (int i = 0; i < 6; ++i) list().AddRow(i, 3, ("Rad " + std::to_string(i)).c_str(), "Brytar", "1");
    Pump();
  }
};

TEST_F(MultiEditor, AComboChoiceGoesToEverySelectedEditableRow) {
  for (int i : {1, 2, 4}) list().SetRowSelection(i, TRUE);
  CField* locked = nullptr;
  list().GetField(2, locked);
  // Row 2 stays selected but its column 1 loses the attribute that makes it editable, so the
  // choice must pass it by.
  locked->SetColumnAttr(1, 0);
  list().m_kinds[1] = DTL_KIND_DROPLIST;
  owner.onNote = [&](WORD code) {
    if (code != DTL_FILLCOMBO) return;
    for (const char* s : {"Brytar", "Skinne", "Vern"}) list().m_pCombo->AddString(s);
  };
  CField* row = nullptr;
  list().GetField(1, row);
  list().BeginEdit(1, row, 1);
  Pump();
  ASSERT_NE(list().m_pCombo, nullptr);
  // Two steps down lead from Brytar past Skinne to Vern.
  Key(VK_DOWN);
  Key(VK_DOWN);
  owner.answers = {{TRUE, {}}};
  Key(VK_RETURN);
  EXPECT_EQ(list().m_pCombo, nullptr);
  // Rows 1 and 4 take the choice, row 2 is locked, and rows 0, 3 and 5 were not selected.
  const std::vector<std::string> expected = {"Brytar", "Vern", "Brytar", "Brytar", "Vern", "Brytar"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Cell(list(), i, 1), expected[i]) << i;
  EXPECT_EQ(owner.Count(DTL_CHANGED), 2) << "one per editable selected row";
}

TEST_F(MultiEditor, ClicksOnSelectedRowsEditWithoutChangingTheSelection) {
  Click(CellPoint(list(), 1, 2));
  EXPECT_GT(list().GetSel(1), 0);
  EXPECT_EQ(list().m_pEdit, nullptr) << "the first click selects";
  POINT again = CellPoint(list(), 1, 2);
  again.x += 9;
  Click(again);
  // A click in a multiple-selection list box normally toggles the row, so the row must be seen to
  // stay selected when the click opens the editor.
  EXPECT_GT(list().GetSel(1), 0);
  ASSERT_NE(list().m_pEdit, nullptr);
  EXPECT_EQ(list().m_pEdit->m_nItem, 1);
}

}  // namespace
