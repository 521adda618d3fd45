// The view's commands that carry a record, sent as their senders send
// them (through the main window's command routing) in the running planner
// with a new Zelvor N project: what each does to the symbol tree, the
// selection, the tool stack and the tools' shared state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../resources/TovrenIds.h"
#include "PlannerApp.h"
#include "WorksheetInput.h"
#include "configurators/SymbolConfigBoard.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"
#include "tabulon/BitmapTablet.h"
#include "view/DragResult.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"

namespace plannertest::payload {

constexpr UINT kClickSelect = ID_TOVREN_CLICK_SELECT, kFrameSelect = ID_TOVREN_FRAME_SELECT,
               kStartDrag = ID_TOVREN_START_DRAG, kDrop = ID_TOVREN_DROP, kCancelDrag = ID_TOVREN_CANCEL_DRAG,
               kContextMenu = ID_TOVREN_CONTEXT_MENU, kPanelDrop = ID_TOVREN_PANEL_DROP,
               kInsertConfigurator = ID_TOVREN_INSERT_CONFIGURATOR;

class PayloadCommands : public worksheet::CWorksheetTest {
 protected:
  void SetUp() override {
    tv::ResetPopupMenus();
    CWorksheetTest::SetUp();
  }
  void TearDown() override {
    // Drag tools still waiting give their new symbols back to the view.
    for (int i = 0; i < 4 && view_ && TopDrag(); ++i) Key(VK_ESCAPE);
    CWorksheetTest::TearDown();
  }
  // As a tool or the document sends it.
  BOOL Send(UINT nCommand, void* pData) { return app_.GetMainFrame()->OnCmdMsg(nCommand, CN_COMMAND, pData, nullptr); }
  // As a tablet announces a picture released over its cell.
  BOOL TabletDrop(const char* info) {
    SPanelDragInfo record;
    record.nBitmapIndex = 0;
    record.csInfo = info;
    return app_.GetMainFrame()->OnCmdMsg(CTovrenMainFrame::WM_PANELDRAG, 0, &record, nullptr);
  }
  CTovrenCursorDrag* TopDrag() const { return dynamic_cast<CTovrenCursorDrag*>(view_->GetCurentCursor()); }
  CTovrenCursorDrag* DragAt(int level) const { return dynamic_cast<CTovrenCursorDrag*>(view_->GetCursorAt(level)); }
  CSymbolParent* Board() const { return static_cast<CSymbolParent*>(board_); }
  CSymbolList& RootChildren() const { return doc_->GetLayout()->GetRoot()->GetChildren(); }
};

TEST_F(PayloadCommands, EveryHandlerAnswersTrueEvenWithoutARecord) {
  for (UINT id : {kClickSelect, kFrameSelect, kStartDrag, kDrop, kCancelDrag, kContextMenu, kPanelDrop,
                  kInsertConfigurator})
    EXPECT_TRUE(Send(id, nullptr)) << id;
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_TRUE(Selection().IsEmpty());
  // With a record that leads nowhere: a click beside the board, no selection to drag.
  CPoint beside(BoardOnSheet().left - 500, BoardOnSheet().top - 500);
  EXPECT_TRUE(Send(kClickSelect, &beside));
  EXPECT_TRUE(Send(kStartDrag, &beside));
  EXPECT_EQ(view_->GetCursorCount(), 1);
}

TEST_F(PayloadCommands, AClickSelectsTheSymbolHitAndAMissClearsTheSelection) {
  CPoint centre = BoardOnSheet().CenterPoint();
  ASSERT_TRUE(Send(kClickSelect, &centre));
  ASSERT_EQ(Selection().GetCount(), 1);
  EXPECT_EQ(Selection().GetHead(), board_);
  CPoint beside(BoardOnSheet().left - 500, BoardOnSheet().CenterPoint().y);
  Send(kClickSelect, &beside);
  EXPECT_TRUE(Selection().IsEmpty());
}

// The rubber band comes as drawn; the view normalises it in place.
TEST_F(PayloadCommands, AFrameSelectsWhatLiesWhollyInsideWhicheverWayItWasDrawn) {
  const CRect board = BoardOnSheet();
  const struct {
    CRect band;
    bool bBoard;
  } cases[] = {
      {CRect(board.right + 10, board.bottom + 10, board.left - 10, board.top - 10), true},
      {CRect(board.left - 10, board.bottom + 10, board.right + 10, board.top - 10), true},
      {CRect(board.left + 10, board.top - 10, board.right + 10, board.bottom + 10), false},
  };
  for (const auto& c : cases) {
    doc_->GetLayout()->SelectSymbol(board_, 0);
    CRect band = c.band;
    Send(kFrameSelect, &band);
    CRect normal = c.band;
    normal.NormalizeRect();
    EXPECT_EQ(band, normal);
    EXPECT_EQ(Selection().GetCount(), c.bBoard ? 1 : 0) << c.band.left;
  }
}

TEST_F(PayloadCommands, StartingADragTakesTheSelectionOutAndPushesATool) {
  doc_->GetLayout()->SelectSymbol(board_, 0);
  CPoint press = BoardOnSheet().CenterPoint();
  doc_->SetModifiedFlag(FALSE);
  Send(kStartDrag, &press);
  ASSERT_EQ(view_->GetCursorCount(), 2);
  CTovrenCursorDrag* drag = TopDrag();
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->GetLeader(), board_);
  EXPECT_EQ(drag->GetPlace(), board_->GetPosition());  // held where it was pressed
  EXPECT_EQ(CTovrenToolState::Get().nMoveFlag, 1);
  EXPECT_TRUE(view_->IsMovingExisting());
  EXPECT_TRUE(RootChildren().IsEmpty());
  EXPECT_EQ(board_->GetParent(), doc_->GetLayout()->GetRoot());  // it remembers where it came from
  EXPECT_TRUE(doc_->IsModified());
  // Cancelled, it goes back where it was and the state is reset.
  const CPoint origin = board_->GetPosition();
  Key(VK_ESCAPE);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  ASSERT_EQ(RootChildren().GetCount(), 1);
  EXPECT_EQ(RootChildren().GetHead(), board_);
  EXPECT_EQ(board_->GetPosition(), origin);
  EXPECT_EQ(CTovrenToolState::Get().nMoveFlag, 0);
}

// The drop hands each result to the document, resets the shared state and
// nudges the pointer one pixel right and down.
TEST_F(PayloadCommands, ADropPlacesEveryResultAndResetsTheSharedState) {
  CTovrenToolState::Get().nPasteCount = 3;
  auto* device = new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr);
  device->LoadFromLibrary();
  CDragResult result(device, CSize(0, 0));
  result.m_pParent = Board();
  result.m_x = 600;
  result.m_y = 3890;
  CPtrList results;
  results.AddTail(&result);
  const CPoint pointer = Screen(BoardOnSheet().CenterPoint());
  MoveTo(pointer);
  doc_->SetModifiedFlag(FALSE);
  ASSERT_TRUE(Send(kDrop, &results));
  EXPECT_EQ(device->GetParent(), board_);
  EXPECT_EQ(device->GetPosition(), CPoint(600, 3890));
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_EQ(CTovrenToolState::Get().nPasteCount, 0);
  EXPECT_EQ(CTovrenToolState::Get().nMoveFlag, 0);
  Pump();
  CPoint now;
  ::GetCursorPos(&now);
  EXPECT_EQ(now, pointer + CPoint(1, 1));
}

TEST_F(PayloadCommands, ACancelDeletesNewSymbolsAndPutsAConfiguratorsFamilyBack) {
  const int children = static_cast<int>(RootChildren().GetCount());
  CString name = "ZELVORN-1";
  ASSERT_TRUE(Send(kInsertConfigurator, &name));
  ASSERT_EQ(view_->GetCursorCount(), 2);
  CTovrenCursorDrag* drag = TopDrag();
  ASSERT_NE(drag, nullptr);
  auto* configurator = dynamic_cast<CSymbolConfigBoard*>(drag->GetLeader());
  ASSERT_NE(configurator, nullptr);
  EXPECT_EQ(configurator->GetSymbolName(), "ZELVORN-1");
  EXPECT_FALSE(view_->IsMovingExisting());
  CRect extent;
  configurator->GetRect(&extent);
  const CPoint grab((extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2);
  EXPECT_EQ(drag->GetPlace(), CPoint(CTovrenToolState::kNowhere - grab.x, CTovrenToolState::kNowhere - grab.y));
  const int previous = doc_->GetPreviousFamilyId();
  doc_->SetFamilyId(previous + 7);  // as the choice of a configurator leaves it
  CTovrenToolState::Get().nPasteCount = 2;
  Key(VK_ESCAPE);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(doc_->GetFamilyId(), previous);
  EXPECT_EQ(static_cast<int>(RootChildren().GetCount()), children);
  EXPECT_EQ(CTovrenToolState::Get().nPasteCount, 0);
}

TEST_F(PayloadCommands, AConfiguratorTheLibraryLacksIsNamedInTheMessageAndNothingStarts) {
  CString name = "NOSUCH";
  ASSERT_TRUE(Send(kInsertConfigurator, &name));
  EXPECT_EQ(view_->GetCursorCount(), 1);
  ASSERT_FALSE(tv::ShownMessageBoxes().empty());
  EXPECT_EQ(tv::ShownMessageBoxes().back().text, "Feil ved symbolsøk!\nNOSUCH");
}

TEST_F(PayloadCommands, TheContextMenuIsTheEditMenuWithItsCornerAtThePointer) {
  CPoint client = view_->WorksheetToClient(BoardOnSheet().CenterPoint());
  tv::QueuePopupMenuChoice(0);
  ASSERT_TRUE(Send(kContextMenu, &client));
  const auto menus = tv::TrackedPopupMenus();
  ASSERT_EQ(menus.size(), 1u);
  CPoint screen = client;
  view_->ClientToScreen(&screen);
  EXPECT_EQ(CPoint(menus[0].pt), screen);
  EXPECT_EQ(menus[0].flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN | TPM_RIGHTBUTTON), UINT(TPM_RIGHTBUTTON));
  EXPECT_EQ(menus[0].owner, app_.GetMainFrame()->m_hWnd);
  std::vector<std::string> texts;
  for (const auto& item : menus[0].items) texts.push_back(item.text);
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[0], "&Kopier\tCtrl+C");
  EXPECT_EQ(texts[4], "Vel&g alt\tCtrl+A");
}

// The tablet's info string: provider, reference, symbol, second symbol,
// angle. The first symbol turns by angle / 90, the second by angle / 180.
TEST_F(PayloadCommands, ATabletDropTurnsItsSymbolsByTheAngle) {
  const struct {
    const char* info;
    const char* reference;
    const char* first;
    long nFirst;
    const char* second;  // none: one tool
    long nSecond;
  } cases[] = {
      {"Quenor,Q60C10-1,QDISJ1M", "Q60C10-1", "QDISJ1M", 0, nullptr, 0},
      {"Quenor,QSETT-C16,QDISJ3M,BUSBAR,270", "QSETT-C16", "QDISJ3M", 3, "BUSBAR", 1},
      {"Quenor,QSETT-C16,QDISJ3M,BUSBAR,90", "QSETT-C16", "QDISJ3M", 1, "BUSBAR", 0},
      {"Quenor,QSETT-C16,QDISJ3M,BUSBAR,180", "QSETT-C16", "QDISJ3M", 2, "BUSBAR", 1},
      {"Quenor,Q60C10-1,QDISJ1M,,90", "Q60C10-1", "QDISJ1M", 1, nullptr, 0},
      {"Quenor,Q60C10-1,QDISJ1M,,dreid", "Q60C10-1", "QDISJ1M", 0, nullptr, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(TabletDrop(c.info));
    const int tools = c.second ? 3 : 2;
    ASSERT_EQ(view_->GetCursorCount(), tools) << c.info;
    // The first symbol's tool is on top; the second waits below it.
    CTovrenCursorDrag* first = DragAt(tools - 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLeader()->GetSymbolName(), c.first) << c.info;
    EXPECT_EQ(first->GetLeader()->GetReferenceName(), c.reference) << c.info;
    EXPECT_EQ(first->GetLeader()->GetProvider(), "Quenor") << c.info;
    EXPECT_EQ(first->GetLeader()->GetRotation(), c.nFirst) << c.info;
    EXPECT_EQ(first->GetLeader()->GetParent(), nullptr);
    if (c.second) {
      CTovrenCursorDrag* second = DragAt(1);
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(second->GetLeader()->GetSymbolName(), c.second) << c.info;
      EXPECT_EQ(second->GetLeader()->GetRotation(), c.nSecond) << c.info;
      EXPECT_EQ(second->GetLeader()->GetReferenceName(), c.reference) << c.info;
      EXPECT_EQ(second->GetLeader()->GetAccessories().GetSize(), 0) << c.info;
    }
    EXPECT_FALSE(view_->IsMovingExisting());
    for (int i = 0; i < 4 && TopDrag(); ++i) Key(VK_ESCAPE);
    EXPECT_EQ(view_->GetCursorCount(), 1) << c.info;
  }
}

// Only a fictitious group brings accessories (the sample's, TabletDropTest);
// an article the catalogue does not know still gives a symbol.
TEST_F(PayloadCommands, AnArticleThatIsNoGroupOrIsUnknownBringsNoAccessories) {
  for (const char* info : {"Quenor,Q60C10-1,QDISJ1M,,0", "Quenor,NOSUCH-9,QDISJ1M,,0"}) {
    ASSERT_TRUE(TabletDrop(info));
    ASSERT_NE(TopDrag(), nullptr) << info;
    EXPECT_EQ(TopDrag()->GetLeader()->GetAccessories().GetSize(), 0) << info;
    Key(VK_ESCAPE);
  }
  EXPECT_EQ(view_->GetCursorCount(), 1);
}

// The library reports a symbol it lacks; the drag still starts and can be
// given up without harm.
TEST_F(PayloadCommands, ASymbolTheLibraryLacksIsReportedAndItsDragCanBeGivenUp) {
  const INT_PTR children = Board()->GetChildren().GetCount();
  ASSERT_TRUE(TabletDrop("Quenor,Q60C10-1,NOSYM,,0"));
  EXPECT_EQ(BoxesWith("NOSYM"), 1);
  ASSERT_NE(TopDrag(), nullptr);
  Enter(BoardOnSheet().CenterPoint());
  MoveTo(Screen(BoardOnSheet().CenterPoint()) + CPoint(10, 10));
  Key(VK_ESCAPE);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(Board()->GetChildren().GetCount(), children);
}

// The tablet's record lives on the tablet's stack: the symbols made from
// it do not depend on it once the call returned.
TEST_F(PayloadCommands, TheTabletsRecordIsNotKept) {
  {
    SPanelDragInfo record;
    record.csInfo = "Quenor,Q60C10-1,QDISJ1M,,90";
    app_.GetMainFrame()->OnCmdMsg(CTovrenMainFrame::WM_PANELDRAG, 0, &record, nullptr);
    record.csInfo = "x,y,z,,0";
  }
  ASSERT_NE(TopDrag(), nullptr);
  EXPECT_EQ(TopDrag()->GetLeader()->GetSymbolName(), "QDISJ1M");
  EXPECT_EQ(TopDrag()->GetLeader()->GetReferenceName(), "Q60C10-1");
}

}  // namespace plannertest::payload
