// The document's editing operations in the running planner: the landmark
// dialog asking the marking of a placed bar set or busbar kit (answered as
// a user answers it), the selected symbol's text in the main frame's
// status bar, and configurators of the project's system.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../PlannerTestSupport.h"
#include "DialogEntries.h"
#include "WorksheetInput.h"
#include "configurators/SymbolConfigBoard.h"
#include "controls/DialogDriver.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolParent.h"
#include "win32/WinMessageBox.h"

namespace plannertest::docedittest {

constexpr const char* kLandmark = "Utvalg av samleskinner";
constexpr const char* kInUse = "Det definerte punktet er feil eller finnes allerede!";
constexpr int kPrefixItem = 1082, kNumberItem = 1083;

std::vector<std::string> Texts(const CStringList& list) {
  std::vector<std::string> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.emplace_back(static_cast<const char*>(list.GetNext(pos)));
  return out;
}

int LandmarkDialogsShown() {
  int n = 0;
  for (const tv::ShownDialog& shown : tv::ShownDialogs()) n += shown.caption == kLandmark;
  return n;
}

class DocEditing : public worksheet::CWorksheetTest {
 protected:
  CSymbolParent* Board() const { return dynamic_cast<CSymbolParent*>(board_); }
  // The landmark dialog's next opening: what it offers is recorded, the
  // number typed (unless null) and the button pressed.
  void Answer(const char* number, int button, std::string* offered = nullptr) {
    tv::QueueDialogAction(kLandmark, [=](HWND hwnd) {
      if (offered) *offered = ItemText(hwnd, kPrefixItem) + "|" + ItemText(hwnd, kNumberItem);
      if (number) tv::SetControlText(hwnd, kNumberItem, number);
      if (button == IDOK) tv::ClickControl(hwnd, IDOK);
      else tv::EndDialogWith(hwnd, button);
    });
  }
  static CSymbolBusBar* NewBarSet(const char* label = "") {
    auto* set = new CSymbolBusBar("JDB", "QS3-12", "Quenor", 1000);
    set->SetLabel(label);
    return set;
  }
  // An assembly holding two unmarked bar sets, 200 units apart.
  struct SAssembly {
    CSymbolBusbarMecanique* assembly;
    CSymbolBusBar* first;
    CSymbolBusBar* second;
  };
  static SAssembly NewAssemblyOfTwo() {
    SAssembly made{new CSymbolBusbarMecanique("ARM1", "QS3-12", "Quenor"), NewBarSet(), NewBarSet()};
    made.assembly->AddChild(made.first, 0, 0);
    made.assembly->AddChild(made.second, 0, 200);
    return made;
  }
  CString PaneText() const { return app_.GetMainFrame()->GetStatusBar().GetPaneText(0); }
};

// A bar set and a kit whose article has the busbar kit behaviour are asked,
// with "CU" offered; nothing else is, nor one already marked.
TEST_F(DocEditing, APlacedBarSetOrKitIsAskedItsMarking) {
  const struct {
    const char* what;
    std::function<CSymbol*()> make;
    bool bAsked;
    const char* label;
  } cases[] = {
      {"a bar set", [] { return NewBarSet(); }, true, "CU"},
      {"a busbar kit", [] { return new CSymbol("TPV1M", "QJB-KIT4", "Quenor", nullptr); }, true, "CU"},
      {"a device", [] { return new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr); }, false, ""},
      {"a busbar assembly",
       [] { return new CSymbolBusbarMecanique("ARM1", "QS3-12", "Quenor"); }, false, ""},
      {"a bar set already marked", [] { return NewBarSet("Q12"); }, false, "Q12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tv::ResetDialogDriver();
    doc_->GetUsedLabels().RemoveAll();
    std::string offered;
    if (c.bAsked) Answer(nullptr, IDOK, &offered);
    CSymbol* symbol = c.make();
    doc_->PlaceSymbol(Board(), symbol, 400, 400, 0);
    EXPECT_EQ(LandmarkDialogsShown(), c.bAsked ? 1 : 0);
    if (c.bAsked) {
      EXPECT_EQ(offered, "CU|");
    }
    EXPECT_STREQ(symbol->GetLabel(), c.label);
    EXPECT_EQ(Texts(doc_->GetUsedLabels()),
              *c.label ? std::vector<std::string>{c.label} : std::vector<std::string>{});
    EXPECT_TRUE(doc_->DeleteSymbols(symbol));
  }
}

// Each bar set of a placed assembly is asked in turn; a marking in use is
// refused by the dialog against the document's list.
TEST_F(DocEditing, EveryDescendantIsAskedAgainstTheUsedLabels) {
  doc_->GetUsedLabels().AddTail("CU5");
  const auto [assembly, first, second] = NewAssemblyOfTwo();
  Answer("5", IDOK);
  tv::QueueMessageBoxAnswer(kInUse, IDOK);
  std::string png;
  tv::QueueDialogAction(kLandmark, [&png](HWND hwnd) {
    tv::SetControlText(hwnd, kNumberItem, "6");
    png = tvtest::Folder("png") + "/landmark-asked.png";
    EXPECT_TRUE(tv::SaveDialogPng(hwnd, png));
    tv::ClickControl(hwnd, IDOK);
  });
  Answer(nullptr, IDCANCEL);
  doc_->PlaceSymbol(Board(), assembly, 400, 400, 0);
  EXPECT_EQ(BoxesWith(kInUse), 1);
  EXPECT_STREQ(first->GetLabel(), "CU6");
  EXPECT_STREQ(second->GetLabel(), "");
  EXPECT_STREQ(assembly->GetLabel(), "");
  EXPECT_EQ(Texts(doc_->GetUsedLabels()), (std::vector<std::string>{"CU5", "CU6"}));
  EXPECT_FALSE(png.empty());
}

// The marking one bar set of the assembly was just given is taken for the
// next one, although it joins the used labels only once all are asked.
TEST_F(DocEditing, TwoBarSetsOfOnePlacementCannotShareAMarking) {
  const auto [assembly, first, second] = NewAssemblyOfTwo();
  Answer("6", IDOK);
  Answer("6", IDOK);
  tv::QueueMessageBoxAnswer(kInUse, IDOK);
  Answer("7", IDOK);
  doc_->PlaceSymbol(Board(), assembly, 400, 400, 0);
  EXPECT_EQ(BoxesWith(kInUse), 1);
  EXPECT_EQ(LandmarkDialogsShown(), 2);
  EXPECT_STREQ(first->GetLabel(), "CU6");
  EXPECT_STREQ(second->GetLabel(), "CU7");
  EXPECT_EQ(Texts(doc_->GetUsedLabels()), (std::vector<std::string>{"CU6", "CU7"}));
}

// A bar set left unmarked is asked again when it is moved, and the marking
// it gets then is in use from then on.
TEST_F(DocEditing, AMovedBarSetMarkedNowIsInUse) {
  Answer(nullptr, IDCANCEL);
  CSymbolBusBar* set = NewBarSet();
  doc_->PlaceSymbol(Board(), set, 400, 400, 0);
  EXPECT_STREQ(set->GetLabel(), "");
  EXPECT_TRUE(doc_->GetUsedLabels().IsEmpty());

  doc_->GetLayout()->SelectSymbol(set, 0);
  ASSERT_EQ(doc_->TakeSelectionForMove(), set);
  Answer("7", IDOK);
  doc_->PlaceSymbol(Board(), set, 600, 400, 1);
  EXPECT_STREQ(set->GetLabel(), "CU7");
  EXPECT_EQ(Texts(doc_->GetUsedLabels()), (std::vector<std::string>{"CU7"}));
  EXPECT_EQ(LandmarkDialogsShown(), 2);
}

TEST_F(DocEditing, TheSelectedSymbolShowsInTheStatusBar) {
  auto* device = new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr);
  device->LoadFromLibrary();
  doc_->PlaceSymbol(Board(), device, 400, 400, 0);
  auto* other = new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr);
  other->LoadFromLibrary();
  doc_->PlaceSymbol(Board(), other, 1000, 400, 0);
  const CString expected = "Utvalg: Q60C10-1 - Automatsikring C10 1-polet 6 kA";

  doc_->SelectAt(OnSheet(device).CenterPoint(), doc_->GetHitLevel());
  ASSERT_EQ(doc_->GetSelectedSymbol(), device);
  EXPECT_STREQ(PaneText(), expected);
  Repaint();
  EXPECT_STREQ(PaneText(), expected);  // painting the view leaves it
  SavePng(app_.GetMainFrame(), "status-selection.png");

  // Two selected: the text stays as it was.
  app_.GetMainFrame()->GetStatusBar().SetPaneText(0, "Klar");
  CObList both;
  both.AddTail(device);
  both.AddTail(other);
  doc_->SelectSymbols(both);
  ASSERT_EQ(doc_->GetLayout()->GetSelection().GetCount(), 2);
  doc_->ShowSelectionStatus();
  EXPECT_STREQ(PaneText(), "Klar");
  doc_->GetLayout()->ClearSelection();
  doc_->GetLayout()->SelectSymbol(other, 0);
  doc_->ShowSelectionStatus();
  EXPECT_STREQ(PaneText(), expected);
}

TEST_F(DocEditing, ConfiguratorsComeUnattachedForTheProjectsSystem) {
  const INT_PTR children = doc_->GetLayout()->GetRoot()->GetChildren().GetCount();
  CSymbolConfigBoard* board = doc_->CreateConfigurator("ZELVORN-2");
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->IsKindOfName("CSymbolConfigZelvor"));
  EXPECT_EQ(board->GetParent(), nullptr);
  EXPECT_EQ(doc_->GetLayout()->GetRoot()->GetChildren().GetCount(), children);
  delete board;
  // The library names the missing symbol itself; the caller tells the rest.
  EXPECT_EQ(doc_->CreateConfigurator("NOPE"), nullptr);
  EXPECT_EQ(doc_->GetLayout()->GetRoot()->GetChildren().GetCount(), children);
}

}  // namespace plannertest::docedittest
