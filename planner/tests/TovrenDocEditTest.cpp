// The document's editing operations without windows: which states each
// change of the tree clears, the used labels of placed and deleted
// symbols (a locked one refused), the frame collection and selecting by a
// click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlannerTestSupport.h"
#include "ProjectFileTestSupport.h"
#include "SymbolTreeTestSupport.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"

namespace plannertest::tovrendocedittest {

std::vector<std::string> Texts(const CStringList& list) {
  std::vector<std::string> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.emplace_back(static_cast<const char*>(list.GetNext(pos)));
  return out;
}

// The objects of a list of symbols or objects, in order.
template <class List>
std::vector<CObject*> Items(List& list) {
  std::vector<CObject*> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
  return out;
}

// A document whose root is a BOARD page of the tree library (2000 x 2000)
// holding a BOARD at the origin.
class DocEdit : public TreeSymbols {
 protected:
  void SetUp() override {
    TreeSymbols::SetUp();
    doc = std::make_unique<ProjectDoc>();
    layout = doc->GetLayout();
    layout->SetRoot(new CSymbolWorksheet("BOARD", "Root", ""));
    root = layout->GetRoot();
    root->LoadFromLibrary();
    board = Add<CSymbolParent>(root, "BOARD", 0, 0);
  }
  void TearDown() override {
    HoldCtrl(false);
    doc.reset();
    TreeSymbols::TearDown();
  }
  template <class T = CSymbol>
  T* Add(CSymbolParent* parent, const char* name, int x, int y, const char* label = "") {
    T* symbol = Loaded<T>(name).release();
    symbol->SetLabel(label);
    layout->AddSymbol(parent, symbol, x, y);
    return symbol;
  }
  // Every state a change can clear set, the document unmodified.
  void AllStatesSet() {
    layout->SetBillMountingValid(TRUE);
    layout->SetTreeMountingValid(TRUE);
    doc->GetBillOfMaterials()->SetFilled(TRUE);
    doc->SetModifiedFlag(FALSE);
  }
  struct SStates {
    BOOL bBillMounting, bFilled, bTreeMounting, bModified;
    bool operator==(const SStates&) const = default;
  };
  SStates States() const {
    return {layout->IsBillMountingValid(), doc->GetBillOfMaterials()->IsFilled(), layout->IsTreeMountingValid(),
            doc->IsModified()};
  }
  static CSymbol* NewText() { return new CSymbolText; }

  std::unique_ptr<ProjectDoc> doc;
  CTovrenLayout* layout = nullptr;
  CSymbolWorksheet* root = nullptr;
  CSymbolParent* board = nullptr;
};

// A text is no change of the cabinet; a moved device keeps the bill's
// lines, a new one does not.
TEST_F(DocEdit, EachChangeClearsItsStates) {
  enum EOp { kTake, kPlaceNew, kPlaceMoved };
  const struct {
    const char* what;
    bool bText;
    EOp op;
    SStates after;
  } cases[] = {
      {"take a device", false, kTake, {FALSE, FALSE, FALSE, TRUE}},
      {"take a text", true, kTake, {TRUE, TRUE, FALSE, TRUE}},
      {"place a new device", false, kPlaceNew, {FALSE, FALSE, FALSE, TRUE}},
      {"place a moved device", false, kPlaceMoved, {FALSE, TRUE, FALSE, TRUE}},
      {"place a new text", true, kPlaceNew, {TRUE, TRUE, FALSE, TRUE}},
      {"place a moved text", true, kPlaceMoved, {TRUE, TRUE, FALSE, TRUE}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CSymbol* symbol = c.bText ? NewText() : Loaded("DEV").release();
    if (c.op == kTake) {
      layout->AddSymbol(board, symbol, 500, 800);
      layout->SelectSymbol(symbol, 0);
      AllStatesSet();
      EXPECT_EQ(doc->TakeSelectionForMove(), symbol);
      EXPECT_FALSE(board->GetChildren().Find(symbol));
      EXPECT_EQ(symbol->GetParent(), board);  // it knows where it came from
    } else {
      AllStatesSet();
      doc->PlaceSymbol(board, symbol, 500, 800, c.op == kPlaceMoved);
      EXPECT_TRUE(board->GetChildren().Find(symbol));
      EXPECT_EQ(symbol->GetPosition(), CPoint(500, 800));
    }
    EXPECT_EQ(States(), c.after);
    if (c.op == kTake) layout->AddSymbol(board, symbol, 500, 800);
    EXPECT_TRUE(doc->DeleteSymbols(symbol));
  }
}

TEST_F(DocEdit, NothingPlacedOrTakenChangesNothing) {
  AllStatesSet();
  std::unique_ptr<CSymbol> device = Loaded("DEV");
  doc->PlaceSymbol(nullptr, device.get(), 0, 0, 0);
  EXPECT_EQ(device->GetParent(), nullptr);
  EXPECT_EQ(doc->TakeSelectionForMove(), nullptr);
  EXPECT_EQ(doc->GetSelectedSymbol(), nullptr);
  EXPECT_EQ(States(), (SStates{TRUE, TRUE, TRUE, FALSE}));
}

TEST_F(DocEdit, ANewSymbolBringsItsLabelsAndAMovedOneKeepsThem) {
  doc->GetUsedLabels().AddTail("X1");
  auto* kit = Loaded<CSymbolParent>("INNER").release();
  kit->SetLabel("K1");
  kit->AddChild(Loaded("DEV").release(), 0, 200);  // no label
  auto* device = Loaded("DEV").release();
  device->SetLabel("Q2");
  kit->AddChild(device, 200, 200);
  doc->PlaceSymbol(board, kit, 200, 800, 0);
  EXPECT_EQ(Texts(doc->GetUsedLabels()), (std::vector<std::string>{"X1", "K1", "Q2"}));

  layout->SelectSymbol(kit, 0);
  ASSERT_EQ(doc->TakeSelectionForMove(), kit);
  doc->PlaceSymbol(board, kit, 400, 800, 1);
  EXPECT_EQ(Texts(doc->GetUsedLabels()), (std::vector<std::string>{"X1", "K1", "Q2"}));
}

// The locked one stays with its labels and its place in the selection;
// the others go and give theirs back. The clipboard is not the delete's.
TEST_F(DocEdit, ALockedSymbolStaysAndKeepsItsLabels) {
  CSymbol* free = Add(board, "DEV", 200, 800, "Q1");
  CSymbol* locked = Add(board, "DEV", 500, 800, "Q2");
  locked->SetLocked(true);
  auto* kit = Add<CSymbolParent>(board, "INNER", 1000, 800, "K1");
  Add(kit, "DEV", 0, 200, "Q3");
  for (const char* label : {"Q1", "Q2", "K1", "Q3", "Q1"}) doc->GetUsedLabels().AddTail(label);
  CObList chosen;
  for (CSymbol* s : {free, locked, static_cast<CSymbol*>(kit)}) chosen.AddTail(s);
  doc->SelectSymbols(chosen);
  layout->CopySelection();
  AllStatesSet();

  EXPECT_FALSE(doc->DeleteSymbols());
  // One "Q1" was the deleted symbol's; the other is another's.
  EXPECT_EQ(Texts(doc->GetUsedLabels()), (std::vector<std::string>{"Q2", "Q1"}));
  EXPECT_EQ(Items(board->GetChildren()), (std::vector<CObject*>{locked}));
  EXPECT_EQ(Items(layout->GetSelection()), (std::vector<CObject*>{locked}));
  EXPECT_EQ(layout->GetClipboard().GetCount(), 3);
  EXPECT_EQ(States(), (SStates{FALSE, FALSE, FALSE, TRUE}));

  AllStatesSet();
  EXPECT_FALSE(doc->DeleteSymbols(locked));
  EXPECT_EQ(States(), (SStates{FALSE, FALSE, FALSE, FALSE}));  // refused: no change, yet outdated
  EXPECT_EQ(Texts(doc->GetUsedLabels()), (std::vector<std::string>{"Q2", "Q1"}));
}

TEST_F(DocEdit, DeletingATextKeepsTheBill) {
  CSymbol* text = NewText();
  layout->AddSymbol(root, text, 100, 100);
  CSymbol* device = Add(board, "DEV", 200, 800);
  layout->SelectSymbol(device, 0);
  AllStatesSet();
  EXPECT_TRUE(doc->DeleteSymbols(text));
  EXPECT_EQ(States(), (SStates{TRUE, TRUE, FALSE, TRUE}));
  EXPECT_EQ(doc->GetSelectedSymbol(), device);  // only the symbol given goes
  EXPECT_TRUE(board->GetChildren().Find(device));
}

// BOARD (0, 0)-(2000, 2000) holds DEV a (100, 100)-(300, 500), DEV b
// (1000, 100)-(1200, 500) and two busbar sets of INNER, (100, 1000)-(900,
// 1800) and (1000, 1000)-(1800, 1800), each with a DEV support at its
// origin.
TEST_F(DocEdit, CollectsWhatLiesWhollyInTheFrame) {
  CSymbol* a = Add(board, "DEV", 100, 100);
  CSymbol* b = Add(board, "DEV", 1000, 100);
  auto* set = Add<CSymbolBusbarMecanique>(board, "INNER", 100, 1000);
  CSymbol* support = Add<CSymbolBusbarSupport>(set, "DEV", 0, 0);
  auto* other = Add<CSymbolBusbarMecanique>(board, "INNER", 1000, 1000);
  CSymbol* otherSupport = Add<CSymbolBusbarSupport>(other, "DEV", 0, 0);
  const struct {
    const char* what;
    CRect frame;
    std::vector<CObject*> already, expected;
  } cases[] = {
      {"devices and a set with its support, inside the board", CRect(0, 0, 950, 1900), {}, {a, set, support}},
      {"the same frame drawn backward", CRect(950, 1900, 0, 0), {}, {a, set, support}},
      {"the edges count as inside", CRect(100, 100, 300, 500), {}, {a}},
      {"a unit short is outside", CRect(101, 100, 300, 500), {}, {}},
      {"a support without its set stays out", CRect(950, 50, 1300, 1500), {}, {b}},
      {"its set listed before lets it in", CRect(950, 50, 1300, 1500), {other}, {other, b, otherSupport}},
      {"the board itself", CRect(-10, -10, 2010, 2010), {}, {board, a, b, set, support, other, otherSupport}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CObList list;
    for (CObject* s : c.already) list.AddTail(s);
    doc->CollectInRect(list, c.frame);
    EXPECT_EQ(Items(list), c.expected);
  }
  CObList inSet;
  doc->CollectInRect(inSet, CRect(0, 0, 2000, 2000), set);
  EXPECT_TRUE(inSet.IsEmpty());  // a support alone is never collected
}

TEST_F(DocEdit, SelectingByAClick) {
  CSymbol* device = Add(board, "DEV", 100, 100);
  auto* set = Add<CSymbolBusbarMecanique>(board, "INNER", 1000, 1000);
  Add<CSymbolBusbarSupport>(set, "DEV", 0, 0);
  CObList& selection = layout->GetSelection();
  const CPoint onDevice(200, 300), onSupport(1100, 1200), onSet(1500, 1500), onBoard(500, 1500),
      beside(5000, 5000);
  const struct {
    const char* what;
    CPoint point;
    bool bCtrl;
    std::vector<CObject*> after;
  } steps[] = {
      {"a device", onDevice, false, {device}},
      {"a support changes nothing", onSupport, false, {device}},
      {"another symbol replaces it", onSet, false, {set}},
      {"Ctrl adds", onDevice, true, {set, device}},
      {"Ctrl on a selected one removes it", onDevice, true, {set}},
      {"a support with Ctrl changes nothing either", onSupport, true, {set}},
      {"the board", onBoard, false, {board}},
      {"a miss clears", beside, false, {}},
      {"a device again", onDevice, false, {device}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    HoldCtrl(s.bCtrl);
    doc->SelectAt(s.point, 3);
    EXPECT_EQ(Items(selection), s.after);
  }
  // The page itself is no symbol to select: a click on it clears.
  ASSERT_TRUE(doc->DeleteSymbols(board));
  layout->SelectSymbol(Add(root, "DEV", 1700, 1500), 0);
  doc->SelectAt(onBoard, 3);
  EXPECT_TRUE(selection.IsEmpty());
}

TEST_F(DocEdit, SelectAllTakesThePageChildren) {
  CSymbol* text = NewText();
  layout->AddSymbol(root, text, 100, 100);
  CSymbol* device = Add(board, "DEV", 100, 100);
  layout->SelectSymbol(device, 0);
  doc->SelectAll();
  // The board replaces its selected device; the selection keeps its order.
  EXPECT_EQ(Items(layout->GetSelection()), (std::vector<CObject*>{board, text}));
  EXPECT_EQ(doc->GetSelectedSymbol(), board);
}

TEST_F(DocEdit, AConfiguratorNeedsTheProjectsSystem) {
  // A document of no system type makes none.
  EXPECT_EQ(doc->CreateConfigurator("BOARD"), nullptr);
  EXPECT_EQ(root->GetChildren().GetCount(), 1);
}

}  // namespace plannertest::tovrendocedittest
