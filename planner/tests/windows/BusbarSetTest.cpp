// The view's busbar-set commands in the running planner on a new Zelvor N
// project: the busbar-set dialog of the selection library confirmed as a
// user confirms it, the set carried by two drag tools and dropped by the
// mouse (the assembly onto the board's rail, the bars onto the assembly);
// the marking of a busbar set or kit asked again in the landmark dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandState.h"
#include "PlannerApp.h"
#include "WorksheetInput.h"
#include "../../resources/TovrenIds.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolParent.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"

namespace plannertest::busbarset {

constexpr const char* kBusbarDialog = "Samleskinneutvalg";
constexpr const char* kLandmarkDialog = "Utvalg av samleskinner";
constexpr int kWidthList = 26521, kIccList = 26558;
constexpr int kPrefixEdit = 1082, kNumberEdit = 1083;

using Strings = std::vector<std::string>;

std::string TextOf(HWND dialog, int id) {
  char text[256] = {};
  ::GetWindowText(::GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

// Chooses a drop-down entry by its text, as the user's choice reaches the
// dialog.
void Choose(HWND dialog, int id, const std::string& text) {
  HWND list = ::GetDlgItem(dialog, id);
  const int at = static_cast<int>(::SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(text.c_str())));
  ASSERT_GE(at, 0) << text;
  ::SendMessage(list, CB_SETCURSEL, at, 0);
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void PressOk(HWND dialog) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
}

// The view's catalogue question, as the update handler asks it.
struct CQuestions : CTovrenView {
  using CTovrenView::BusbarSetQuery;
  using CTovrenView::OffersBusbarSets;
};

class BusbarSet : public worksheet::CWorksheetTest {
 protected:
  void Command(UINT id) {
    view_->SendMessage(WM_COMMAND, id);
    Pump();
  }
  // The busbar-set command confirmed with the dialog's first envelope
  // width (the ZN250 set), its short-circuit current and the proposed
  // landmark.
  void InsertSet(const char* width = "500") {
    tv::QueueDialogAction(kBusbarDialog, [&, width](HWND dialog) {
      landmark_ = TextOf(dialog, 26568) + TextOf(dialog, 26569);
      Choose(dialog, kWidthList, width);
      Choose(dialog, kIccList, "<= 25 kA");
      SavePng(CWnd::FromHandle(dialog), std::string("busbar_dialog_") + width + ".png");
      PressOk(dialog);
    });
    Command(ID_TOVREN_BUSBAR_SET);
  }
  CTovrenCursorDrag* Tool(int index) const { return dynamic_cast<CTovrenCursorDrag*>(view_->GetCursorAt(index)); }
  // The pointer brought to a worksheet point from beside it; the tool has
  // found its place there and a click drops what it carries.
  void DropThere(CTovrenCursorDrag* tool, CPoint at, CPoint approach) {
    MoveTo(Screen(at + approach));
    MoveTo(Screen(at));
    ASSERT_TRUE(tool->IsPlaceValid());
    Click(Screen(at));
  }
  static CPoint Origin(CSymbol* symbol) {
    POINT origin{0, 0};
    symbol->LocalToAbsolute(&origin, 0, 0);
    return origin;
  }
  // A busbar set of the ZN250 model on the board, labelled, the one
  // selected symbol.
  CSymbolBusBar* SelectedBusbar(const char* label) {
    auto* bars = new CSymbolBusBar("ZN250", "", "", 2000);
    bars->LoadFromLibrary();
    bars->SetLabel(label);
    doc_->GetLayout()->AddSymbol(static_cast<CSymbolParent*>(board_), bars, 1000, 1000);
    doc_->GetLayout()->ClearSelection();
    doc_->GetLayout()->AddToSelection(bars);
    return bars;
  }
  Strings UsedLabels() {
    Strings labels;
    for (POSITION pos = doc_->GetUsedLabels().GetHeadPosition(); pos;)
      labels.emplace_back(doc_->GetUsedLabels().GetNext(pos));
    return labels;
  }

  std::string landmark_;
};

TEST_F(BusbarSet, TheCommandIsOfferedForSystemTypesWithBusbarsOfThePlannersEnclosures) {
  EXPECT_STREQ(CQuestions::BusbarSetQuery(4),
               "SELECT SysType  FROM BusBar  WHERE (SysType = 4)  AND ((BrovaneUsed = 2) OR (BrovaneUsed = 3) OR "
               "(BrovaneUsed = 6) OR (BrovaneUsed = 7)) ");
  const struct {
    int type;
    BOOL offered;
  } cases[] = {{4, TRUE}, {3, TRUE}, {20, TRUE}, {260, FALSE}, {99, FALSE}};
  for (const auto& c : cases) EXPECT_EQ(CQuestions::OffersBusbarSets(c.type), c.offered) << c.type;
  ASSERT_EQ(doc_->GetSystemType(), 4);
  EXPECT_TRUE(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_BUSBAR_SET).enabled);
}

TEST_F(BusbarSet, CancellingTheDialogChangesNothing) {
  tv::QueueDialogAction(kBusbarDialog, [](HWND dialog) { tv::EndDialogWith(dialog, IDCANCEL); });
  Command(ID_TOVREN_BUSBAR_SET);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(static_cast<CSymbolParent*>(board_)->GetChildren().GetCount(), 0);
}

TEST_F(BusbarSet, AConfirmedSetLandsWithItsAssemblyAndSupportsAfterTwoDrops) {
  Enter(BoardOnSheet().CenterPoint());
  InsertSet();
  EXPECT_EQ(landmark_, "CU1");
  // The assembly's tool works first, the bars' waits under it.
  ASSERT_EQ(view_->GetCursorCount(), 3);
  CTovrenCursorDrag* assemblyTool = Tool(2);
  CTovrenCursorDrag* barTool = Tool(1);
  ASSERT_TRUE(assemblyTool && barTool);
  auto* assembly = dynamic_cast<CSymbolBusbarMecanique*>(assemblyTool->GetLeader());
  auto* bars = dynamic_cast<CSymbolBusBar*>(barTool->GetLeader());
  ASSERT_TRUE(assembly && bars);
  EXPECT_FALSE(view_->IsMovingExisting());
  EXPECT_STREQ(assembly->GetReferenceName(), "ZN-MEK200");
  EXPECT_STREQ(bars->GetSymbolName(), "ZN250");
  EXPECT_STREQ(bars->GetLabel(), "CU1");
  EXPECT_EQ(bars->GetRotation(), 1);
  EXPECT_EQ(bars->GetLength(), 2000);
  std::vector<long> offsets;
  for (POSITION pos = assembly->GetChildren().GetHeadPosition(); pos;)
    if (auto* support = dynamic_cast<CSymbolBusbarSupport*>(assembly->GetChildren().GetNext(pos)))
      offsets.push_back(support->GetOffset());
  EXPECT_EQ(offsets, (std::vector<long>{620, 1240, 1860}));

  // Both tools hold the set by the middle of the bars: the assembly's hook
  // goes onto the board's device rail, near its left end.
  CRect barExtent;
  bars->GetRect(&barExtent);
  const CPoint grab = barExtent.CenterPoint();
  const CRect board = BoardOnSheet();
  const CPoint onRail(board.left + 600, board.top + board.Height() / 2);
  ASSERT_NO_FATAL_FAILURE(DropThere(assemblyTool, onRail + grab, CPoint(20, 0)));
  ASSERT_EQ(view_->GetCursorCount(), 2);
  EXPECT_EQ(assembly->GetParent(), board_);

  // The bars hang on the assembly's bar zone, 600 units above its origin.
  const CPoint zone = Origin(assembly) + CPoint(barExtent.left < 0 ? 2000 : 0, 600);
  ASSERT_NO_FATAL_FAILURE(DropThere(barTool, zone + grab, CPoint(0, 20)));
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(bars->GetParent(), assembly);
  EXPECT_EQ(assembly->GetChildren().GetCount(), 4) << "three supports and the bars";
  Repaint();
  SavePng(app_.GetMainFrame(), "busbar_set_placed.png");
}

TEST_F(BusbarSet, AMechanismThatIsNoFictitiousGroupLeavesTheBarsAlone) {
  InsertSet("1000");
  ASSERT_EQ(view_->GetCursorCount(), 2) << "the bars' tool only";
  auto* bars = dynamic_cast<CSymbolBusBar*>(Tool(1)->GetLeader());
  ASSERT_NE(bars, nullptr);
  EXPECT_STREQ(bars->GetSymbolName(), "ZN630");
  EXPECT_EQ(bars->GetLength(), 5000);
}

TEST_F(BusbarSet, TheDesignationIsOfferedForOneBusbarSetOrKit) {
  EXPECT_FALSE(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_BUSBAR_LABEL).enabled) << "nothing selected";
  doc_->GetLayout()->AddToSelection(board_);
  EXPECT_FALSE(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_BUSBAR_LABEL).enabled) << "a board";
  CSymbolBusBar* bars = SelectedBusbar("CU1");
  EXPECT_TRUE(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_BUSBAR_LABEL).enabled);
  auto* kit = new CSymbol("TPV1M", "QJB-KIT4", "Quenor", nullptr);
  kit->LoadFromLibrary();
  doc_->GetLayout()->AddSymbol(static_cast<CSymbolParent*>(board_), kit, 3000, 1000);
  doc_->GetLayout()->AddToSelection(kit);
  EXPECT_FALSE(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_BUSBAR_LABEL).enabled) << "two selected";
  doc_->GetLayout()->ClearSelection();
  doc_->GetLayout()->AddToSelection(kit);
  EXPECT_TRUE(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_BUSBAR_LABEL).enabled) << "a busbar kit";
  EXPECT_NE(bars, nullptr);
}

TEST_F(BusbarSet, TheLandmarkDialogShowsTheLabelSplitIntoPrefixAndNumber) {
  const struct {
    const char* label;
    const char* prefix;
    const char* number;
  } cases[] = {{"Q12", "Q", "12"}, {"12", "", "12"}, {"CU", "CU", ""}, {"A1B22", "A1B", "22"}, {"", "", ""}};
  CSymbolBusBar* bars = SelectedBusbar("");
  for (const auto& c : cases) {
    bars->SetLabel(c.label);
    std::string prefix = "?", number = "?";
    tv::QueueDialogAction(kLandmarkDialog, [&](HWND dialog) {
      prefix = TextOf(dialog, kPrefixEdit);
      number = TextOf(dialog, kNumberEdit);
      tv::EndDialogWith(dialog, IDCANCEL);
    });
    Command(ID_TOVREN_BUSBAR_LABEL);
    EXPECT_EQ(prefix, c.prefix) << c.label;
    EXPECT_EQ(number, c.number) << c.label;
    EXPECT_STREQ(bars->GetLabel(), c.label) << "cancelled";
  }
}

TEST_F(BusbarSet, ANewDesignationReplacesTheOldOneAmongTheUsedLabelsAndAUsedOneIsRefused) {
  CSymbolBusBar* bars = SelectedBusbar("Q12");
  doc_->GetUsedLabels().RemoveAll();
  for (const char* used : {"Q12", "q13"}) doc_->GetUsedLabels().AddTail(used);
  std::vector<std::string> boxes;
  bool stayed = false;
  std::string png;
  tv::ResetMessageBoxes();
  tv::QueueDialogAction(kLandmarkDialog, [&](HWND dialog) {
    ::SetWindowText(::GetDlgItem(dialog, kNumberEdit), "13");
    PressOk(dialog);
    boxes = BoxTexts();
    stayed = ::IsWindow(dialog) != 0;
    ::SetWindowText(::GetDlgItem(dialog, kNumberEdit), "14");
    png = SavePng(CWnd::FromHandle(dialog), "busbar_landmark.png");
    PressOk(dialog);
  });
  Command(ID_TOVREN_BUSBAR_LABEL);
  EXPECT_EQ(boxes, Strings{"Det definerte punktet er feil eller finnes allerede!"});
  EXPECT_TRUE(stayed);
  EXPECT_STREQ(bars->GetLabel(), "Q14");
  EXPECT_EQ(UsedLabels(), (Strings{"q13", "Q14"}));
  EXPECT_FALSE(png.empty());
}

}  // namespace plannertest::busbarset
