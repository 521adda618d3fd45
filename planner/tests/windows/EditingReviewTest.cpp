// Drags that end without their drop or cancel, in the running planner: a
// drag tool taken off the view's stack (a reset of the stack, a closed
// window) leaves no paste blocked and no move flag set behind it, and the
// new symbols it carried go with it while moved ones stay the tree's.
#include <gtest/gtest.h>

#include "WorksheetInput.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"

namespace plannertest::editingreview {

// A device that counts its deletions.
class CCountedDevice : public CSymbol {
 public:
  explicit CCountedDevice(int* pDeleted) : CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr), m_pDeleted(pDeleted) {}
  ~CCountedDevice() override { ++*m_pDeleted; }

 private:
  int* m_pDeleted;
};

class AbandonedDrag : public worksheet::CWorksheetTest {
 protected:
  void Command(UINT id) {
    app_.GetMainFrame()->SendMessage(WM_COMMAND, id);
    Pump();
  }
  // The board selected and carried off by a press inside it and a move;
  // gives the press point.
  CPoint CarryBoard() {
    const CPoint press = Screen(BoardOnSheet().CenterPoint());
    doc_->GetLayout()->SelectSymbol(board_, 0);
    Enter(BoardOnSheet().CenterPoint());
    Press(press);
    MoveTo(press + CPoint(8, 0));
    return press;
  }
  CTovrenCursorDrag* TopDrag() const { return dynamic_cast<CTovrenCursorDrag*>(view_->GetCurentCursor()); }
};

TEST_F(AbandonedDrag, APasteWhoseToolWasTakenOffDoesNotBlockTheNext) {
  doc_->GetLayout()->SelectSymbol(board_, 0);
  Command(ID_EDIT_COPY);
  ASSERT_EQ(doc_->GetLayout()->GetClipboard().GetCount(), 1);
  Enter(BoardOnSheet().CenterPoint());
  Command(ID_EDIT_PASTE);
  ASSERT_NE(TopDrag(), nullptr);
  EXPECT_EQ(CTovrenToolState::Get().nPasteCount, 1);

  view_->ResetCursor(0);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(CTovrenToolState::Get().nPasteCount, 0);
  Command(ID_EDIT_PASTE);
  ASSERT_NE(TopDrag(), nullptr);  // the paste works again
  Key(VK_ESCAPE);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(doc_->GetLayout()->GetRoot()->GetChildren().GetCount(), 1);
}

TEST_F(AbandonedDrag, ItsNewSymbolsGoWithItAndNothingWaitsAsMoved) {
  int deleted = 0;
  auto* device = new CCountedDevice(&deleted);
  device->LoadFromLibrary();
  CPtrList symbols;
  symbols.AddTail(device);
  view_->AddCursor(new CTovrenCursorDrag(static_cast<UINT>(-1), device, symbols, 0, 0, CTovrenToolState::kNowhere,
                                         CTovrenToolState::kNowhere));
  view_->ResetCursor(0);
  EXPECT_EQ(deleted, 1);

  // A drag of the board, which the worksheet held: the board is not the
  // tool's to delete, and the move flag ends with the drag.
  const CPoint origin = board_->GetPosition();
  const CPoint press = CarryBoard();
  ASSERT_NE(TopDrag(), nullptr);
  ASSERT_EQ(CTovrenToolState::Get().nMoveFlag, 1);
  view_->ResetCursor(0);
  Release(press + CPoint(8, 0));
  EXPECT_EQ(CTovrenToolState::Get().nMoveFlag, 0);
  // Still a live symbol: the tree takes it back.
  doc_->GetLayout()->AddSymbol(doc_->GetLayout()->GetRoot(), board_, origin.x, origin.y);
  EXPECT_EQ(board_->GetParent(), doc_->GetLayout()->GetRoot());
  EXPECT_EQ(board_->GetPosition(), origin);
}

// A save or a close while symbols hang under the pointer: the drags are
// cancelled first, so the moved board is back in the tree when it is
// written and a pasted copy is not left half placed.
TEST_F(AbandonedDrag, ASaveOrCloseDuringADragCancelsItFirst) {
  const CPoint origin = board_->GetPosition();
  CarryBoard();
  ASSERT_NE(TopDrag(), nullptr);
  ASSERT_EQ(board_->GetParent(), nullptr);  // out of the tree while it is carried
  CRect client;
  view_->GetClientRect(&client);
  CPoint far(client.right - 4, client.top + 4);  // beyond the sheet's edit zone
  view_->ClientToScreen(&far);
  MoveTo(far);
  Release(far);
  ASSERT_NE(TopDrag(), nullptr);  // no place: the drag goes on with the button up

  const std::string path = tvtest::Folder("saved") + "/during-drag.qtv";
  ASSERT_TRUE(doc_->OnSaveDocument(path.c_str()));
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(board_->GetParent(), doc_->GetLayout()->GetRoot());
  EXPECT_EQ(board_->GetPosition(), origin);
  EXPECT_EQ(CTovrenToolState::Get().nMoveFlag, 0);

  // A pasted copy waiting under the pointer goes when the close asks.
  Command(ID_EDIT_COPY);
  Command(ID_EDIT_PASTE);
  ASSERT_NE(TopDrag(), nullptr);
  tv::QueueMessageBoxAnswer("Vil du lagre endringene?", IDCANCEL);
  doc_->SaveModified();
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(doc_->GetLayout()->GetRoot()->GetChildren().GetCount(), 1);
  EXPECT_EQ(CTovrenToolState::Get().nPasteCount, 0);
}

}  // namespace plannertest::editingreview
