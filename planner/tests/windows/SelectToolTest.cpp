// The worksheet's selection tool in the running planner, worked by the
// mouse and keys as a user works it: what a click, a rubber band, a press
// inside the selection and the right button send to the view, and the
// rubber band's feedback leaving the picture as it was.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "PlannerApp.h"
#include "WorksheetInput.h"
#include "ZelvorProject.h"
#include "document/TovrenDoc.h"
#include "framont/BaseApp.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"
#include "view/DragResult.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenCursorSelect.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"

namespace plannertest::selecttool {

using worksheet::ClientImage;

// What the tool sent: the command and a copy of its payload.
struct Sent {
  UINT nCommand;
  CPoint point;
  CRect rect;
};

// A tool that hands what it sends to the test before the view gets it.
template <class Tool>
class CRecording : public Tool {
 public:
  using Listener = std::function<void(UINT, void*)>;
  template <class... Args>
  explicit CRecording(Listener listener, Args&&... args) : Tool(std::forward<Args>(args)...), m_listener(listener) {}

 protected:
  BOOL Send(UINT nCommand, void* pData) override {
    m_listener(nCommand, pData);
    return Tool::Send(nCommand, pData);
  }

 private:
  Listener m_listener;
};

// The planner with a new Zelvor N project; a recording selection tool on
// top of the view's own one.
class SelectTool : public worksheet::CWorksheetTest {
 protected:
  // The recording tool on top, the pointer over the board and the view
  // holding the mouse focus.
  void Record() {
    tool_ = new CRecording<CTovrenCursorSelect>([this](UINT id, void* data) { Note(id, data); },
                                                static_cast<UINT>(-1));
    view_->AddCursor(tool_);
    MoveTo(Screen(BoardOnSheet().CenterPoint()));
    app_.GiveMouseFocus(view_->m_hWnd);
    Pump();
  }
  void Note(UINT nCommand, void* pData) {
    Sent sent{nCommand, {0, 0}, {0, 0, 0, 0}};
    if (nCommand == CTovrenCursorSelect::kFrameSelection) sent.rect = *static_cast<CRect*>(pData);
    else sent.point = *static_cast<CPoint*>(pData);
    sent_.push_back(sent);
  }

  CTovrenCursorSelect* tool_ = nullptr;
  std::vector<Sent> sent_;
};

TEST_F(SelectTool, IsTheViewsBaseToolAndSurvivesAResetOfTheStack) {
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_NE(dynamic_cast<CTovrenCursorSelect*>(view_->GetCursorAt(0)), nullptr);
  Record();
  view_->ResetCursor(0);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_NE(dynamic_cast<CTovrenCursorSelect*>(view_->GetCurentCursor()), nullptr);
}

TEST_F(SelectTool, AClickSendsItsWorksheetPointAndTheViewSelectsWhatItHits) {
  Record();
  const CPoint at = Screen(BoardOnSheet().CenterPoint());
  Press(at);
  Release(at);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].nCommand, CTovrenCursorSelect::kClickSelection);
  EXPECT_EQ(sent_[0].point, SheetAt(at));
  ASSERT_EQ(Selection().GetCount(), 1);
  EXPECT_EQ(Selection().GetHead(), board_);
  // A click beside the board clears it.
  Click(Screen(CPoint(BoardOnSheet().left - 300, BoardOnSheet().CenterPoint().y)));
  EXPECT_TRUE(Selection().IsEmpty());
}

// Ctrl adds a symbol to the selection and takes a selected one out.
TEST_F(SelectTool, ACtrlClickAddsOrRemovesAndABandSelectsWhatItEncloses) {
  CSymbol* devices[2] = {};
  for (int i = 0; i < 2; ++i) {
    devices[i] = new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr);
    devices[i]->LoadFromLibrary();
    doc_->GetLayout()->AddSymbol(static_cast<CSymbolParent*>(board_), devices[i], 800 + 1200 * i, 4000);
  }
  Repaint();
  const CPoint on[2] = {Screen(OnSheet(devices[0]).CenterPoint()), Screen(OnSheet(devices[1]).CenterPoint())};
  Enter(BoardOnSheet().CenterPoint());
  Click(on[0]);
  ASSERT_EQ(Selection().GetCount(), 1);
  EXPECT_EQ(Selection().GetHead(), devices[0]);
  view_->SetFocus();
  tv::headless::PressKey(VK_CONTROL);
  Pump();
  Click(on[1]);
  EXPECT_EQ(Selection().GetCount(), 2);
  Click(on[0]);
  tv::headless::ReleaseKey(VK_CONTROL);
  Pump();
  ASSERT_EQ(Selection().GetCount(), 1);
  EXPECT_EQ(Selection().GetHead(), devices[1]);
  // A band round the first device alone, drawn from its lower right
  // corner with nothing selected (a press inside the selection would drag).
  Click(Screen(CPoint(BoardOnSheet().left - 300, BoardOnSheet().CenterPoint().y)));
  ASSERT_TRUE(Selection().IsEmpty());
  const CRect first = OnSheet(devices[0]);
  const CPoint from = Screen(first.BottomRight() + CSize(60, 60));
  const CPoint to = Screen(first.TopLeft() - CSize(60, 60));
  Press(from);
  MoveTo(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
  Release(to);
  ASSERT_EQ(Selection().GetCount(), 1);
  EXPECT_EQ(Selection().GetHead(), devices[0]);
  Repaint();
  SavePng(app_.GetMainFrame(), "select_device.png");
}

TEST_F(SelectTool, ARubberBandSendsThePressAndReleasePointsUnnormalised) {
  Record();
  const CRect board = BoardOnSheet();
  const CPoint a = Screen(board.TopLeft() + CSize(200, 200));
  const CPoint b = Screen(board.CenterPoint());
  const struct {
    CPoint from, to;
  } bands[] = {{a, b}, {b, a}, {CPoint(a.x, b.y), CPoint(b.x, a.y)}};
  for (const auto& band : bands) {
    sent_.clear();
    Press(band.from);
    MoveTo(CPoint((band.from.x + band.to.x) / 2, (band.from.y + band.to.y) / 2));
    Release(band.to);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].nCommand, CTovrenCursorSelect::kFrameSelection);
    const CPoint from = SheetAt(band.from), to = SheetAt(band.to);
    EXPECT_EQ(sent_[0].rect, CRect(from.x, from.y, to.x, to.y));
  }
}

TEST_F(SelectTool, APressInsideTheSelectionMovedBelowTheToleranceIsAClickAtThePress) {
  doc_->GetLayout()->SelectSymbol(board_, 0);
  Record();
  const CPoint press = Screen(BoardOnSheet().CenterPoint());
  Press(press);
  MoveTo(press + CPoint(3, 2));  // under 5 pixels
  Release(press + CPoint(3, 2));
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].nCommand, CTovrenCursorSelect::kClickSelection);
  EXPECT_EQ(sent_[0].point, SheetAt(press));
  EXPECT_FALSE(tool_->IsPressedInside());
}

TEST_F(SelectTool, APressInsideTheSelectionMovedAwayStartsADragOfIt) {
  doc_->GetLayout()->SelectSymbol(board_, 0);
  Record();
  const CPoint press = Screen(BoardOnSheet().CenterPoint());
  Press(press);
  EXPECT_TRUE(tool_->IsPressedInside());
  EXPECT_NE(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));  // the move cursor over the selection
  MoveTo(press + CPoint(8, 0));
  MoveTo(press + CPoint(30, 20));
  Release(press + CPoint(30, 20));
  ASSERT_EQ(sent_.size(), 1u);  // the release sends nothing more
  EXPECT_EQ(sent_[0].nCommand, CTovrenCursorSelect::kStartDrag);
  EXPECT_EQ(sent_[0].point, SheetAt(press));
  EXPECT_FALSE(tool_->IsPressedInside());
  EXPECT_EQ(tool_->GetNumberPointsCursor(), -1);
}

TEST_F(SelectTool, APressOutsideTheSelectionDrawsABandNotADrag) {
  doc_->GetLayout()->SelectSymbol(board_, 0);
  Record();
  const CRect board = BoardOnSheet();
  const CPoint outside = Screen(CPoint(board.left - 300, board.top - 300));
  Press(outside);
  EXPECT_FALSE(tool_->IsPressedInside());
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
  Release(outside + CPoint(40, 40));
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].nCommand, CTovrenCursorSelect::kFrameSelection);
}

TEST_F(SelectTool, TheRightButtonsReleaseAsksForTheMenuInClientPixels) {
  Record();
  const CPoint at = Screen(BoardOnSheet().CenterPoint());
  Release(at, VK_RBUTTON);  // a release without its press: nothing
  EXPECT_TRUE(sent_.empty());
  tv::QueuePopupMenuChoice(0);  // the view's edit menu, cancelled
  Press(at, VK_RBUTTON);
  Release(at, VK_RBUTTON);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].nCommand, CTovrenCursorSelect::kContextMenu);
  CPoint client = at;
  view_->ScreenToClient(&client);
  EXPECT_EQ(sent_[0].point, client);
}

TEST_F(SelectTool, OneSelectedSymbolIsNamedInTheStatusBarAsThePointerMoves) {
  doc_->GetLayout()->SelectSymbol(board_, 0);
  MoveTo(Screen(BoardOnSheet().CenterPoint()));
  CString text;
  app_.GetMainFrame()->GetStatusBar().GetPaneText(0, text);
  EXPECT_EQ(std::string(text), std::string(CTovrenView::SymbolStatusText(*board_)));
  EXPECT_EQ(std::string(text).rfind("Utvalg: " + std::string(board_->GetReferenceName()), 0), 0u) << text;
}

// XOR feedback: Escape takes the band away and the picture is as it was.
TEST_F(SelectTool, EscapeDuringABandLeavesThePictureAsItWasAndSendsNothing) {
  Record();
  const CRect board = BoardOnSheet();
  const CPoint from = Screen(board.TopLeft() + CSize(100, 100));
  const CPoint to = Screen(board.CenterPoint());
  MoveTo(from);
  const std::vector<std::uint32_t> before = ClientImage(view_);
  ASSERT_FALSE(before.empty());
  Press(from);
  MoveTo(to);
  SavePng(app_.GetMainFrame(), "select_band.png");
  EXPECT_NE(ClientImage(view_), before);  // the band is on screen
  Key(VK_ESCAPE);
  EXPECT_EQ(ClientImage(view_), before);
  Release(to);
  EXPECT_TRUE(sent_.empty());
  SavePng(app_.GetMainFrame(), "select_band_escaped.png");
}

// The drag of a selection as a user makes it: the board selected, pressed
// and moved away, so that the view takes it out of the worksheet and
// carries it with a drag tool; the view's drop and cancel then place it or
// put it back.
class DragTool : public SelectTool {
 protected:
  // The button stays down: the drag tool takes the moves from here.
  void StartDrag() {
    press_ = Screen(BoardOnSheet().CenterPoint());
    doc_->GetLayout()->SelectSymbol(board_, 0);
    Repaint();
    MoveTo(press_);
    app_.GiveMouseFocus(view_->m_hWnd);
    Pump();
    before_ = ClientImage(view_);
    origin_ = board_->GetPosition();
    Press(press_);
    MoveTo(press_ + CPoint(8, 0));  // beyond the tolerance: the drag starts
    drag_ = dynamic_cast<CTovrenCursorDrag*>(view_->GetCurentCursor());
  }
  CSymbolList& RootChildren() { return doc_->GetLayout()->GetRoot()->GetChildren(); }
  // The board back in the worksheet where it was, the drag over.
  void ExpectBoardBack() {
    EXPECT_EQ(view_->GetCursorCount(), 1);
    ASSERT_EQ(RootChildren().GetCount(), 1);
    EXPECT_EQ(RootChildren().GetHead(), board_);
    EXPECT_EQ(board_->GetParent(), doc_->GetLayout()->GetRoot());
    EXPECT_EQ(board_->GetPosition(), origin_);
    EXPECT_EQ(CTovrenToolState::Get().nMoveFlag, 0);
  }
  CPoint press_;
  CPoint origin_;
  std::vector<std::uint32_t> before_;
  CTovrenCursorDrag* drag_ = nullptr;
};

TEST_F(DragTool, APressInsideAndAMoveAwayCarryTheSelectionOutOfTheWorksheet) {
  StartDrag();
  ASSERT_NE(drag_, nullptr);
  EXPECT_EQ(view_->GetCursorCount(), 2);
  EXPECT_EQ(drag_->GetLeader(), board_);
  EXPECT_TRUE(view_->IsMovingExisting());
  EXPECT_EQ(CTovrenToolState::Get().nMoveFlag, 1);
  EXPECT_TRUE(RootChildren().IsEmpty());
}

TEST_F(DragTool, ADropPlacesTheBoardWhereTheToolFoundItsPlace) {
  StartDrag();
  ASSERT_NE(drag_, nullptr);
  const CPoint to = press_ + CPoint(40, 0);
  MoveTo(press_ + CPoint(20, 0));
  MoveTo(to);
  EXPECT_TRUE(drag_->IsPlaceValid());
  SavePng(app_.GetMainFrame(), "drag_board.png");
  EXPECT_NE(ClientImage(view_), before_);  // the outline follows the pointer
  const auto* result = static_cast<CDragResult*>(drag_->GetResults().GetHead());
  const CPoint place(result->m_x, result->m_y);
  Release(to);
  EXPECT_EQ(view_->GetCursorCount(), 1);  // popped and deleted
  ASSERT_EQ(RootChildren().GetCount(), 1);
  EXPECT_EQ(board_->GetParent(), doc_->GetLayout()->GetRoot());
  EXPECT_EQ(board_->GetPosition(), place);
  EXPECT_GT(board_->GetPosition().x, origin_.x);
  EXPECT_EQ(board_->GetPosition().y, origin_.y);
  EXPECT_EQ(CTovrenToolState::Get().nMoveFlag, 0);
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(DragTool, EscapeLeavesThePictureAsItWasAndTheBoardGoesBack) {
  StartDrag();
  ASSERT_NE(drag_, nullptr);
  MoveTo(press_ + CPoint(30, 25));
  ASSERT_NE(ClientImage(view_), before_);
  Key(VK_ESCAPE);
  ExpectBoardBack();
  Release(press_ + CPoint(30, 25));  // the base tool takes the release: nothing more
  ExpectBoardBack();
  Pump();
  EXPECT_EQ(ClientImage(view_), before_);
  SavePng(app_.GetMainFrame(), "drag_escaped.png");
}

TEST_F(DragTool, WithoutAPlaceTheCursorSaysSoAndAReleaseDoesNothing) {
  StartDrag();
  ASSERT_NE(drag_, nullptr);
  CRect client;
  view_->GetClientRect(&client);
  CPoint far(client.right - 4, client.top + 4);  // beyond the sheet's edit zone
  view_->ClientToScreen(&far);
  MoveTo(far);
  EXPECT_FALSE(drag_->IsPlaceValid());
  EXPECT_NE(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
  Release(far);
  EXPECT_EQ(view_->GetCursorCount(), 2);  // the drag goes on
  EXPECT_TRUE(RootChildren().IsEmpty());
  MoveTo(press_);
  EXPECT_TRUE(drag_->IsPlaceValid());
  Release(press_);
  ExpectBoardBack();  // dropped where it was taken
}

TEST_F(DragTool, TheRightButtonCancelsToo) {
  StartDrag();
  ASSERT_NE(drag_, nullptr);
  MoveTo(press_ + CPoint(15, 15));
  Press(press_ + CPoint(15, 15), VK_RBUTTON);
  ExpectBoardBack();
  Release(press_ + CPoint(15, 15), VK_RBUTTON);
  Release(press_ + CPoint(15, 15));
}

}  // namespace plannertest::selecttool
