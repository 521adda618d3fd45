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
#include "ZelvorProject.h"
#include "document/TovrenDoc.h"
#include "framont/BaseApp.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"
#include "view/DragResult.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenCursorSelect.h"
#include "view/TovrenView.h"

namespace plannertest::selecttool {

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

// The planner that can hand the mouse focus to a window as its message
// loop does when the pointer enters it (the tests pump by themselves).
class CFocusApp : public CPlannerApp {
 public:
  void GiveMouseFocus(HWND hwnd) {
    const HWND old = m_hMouseFocus;
    ::SendMessage(hwnd, CBaseApp::WM_SETMOUSEFOCUS, reinterpret_cast<WPARAM>(old), 0);
    if (old && ::IsWindow(old)) ::SendMessage(old, CBaseApp::WM_KILLMOUSEFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    m_hMouseFocus = hwnd;
  }
};

// The view's client area as its backing image holds it.
std::vector<std::uint32_t> ClientImage(CWnd* wnd) {
  std::vector<std::uint32_t> pixels;
  RECT part{};
  cairo_surface_t* image = tv::WindowBackingImage(wnd->m_hWnd, &part);
  if (!image) return pixels;
  RECT window{}, client{};
  ::GetWindowRect(wnd->m_hWnd, &window);
  ::GetClientRect(wnd->m_hWnd, &client);
  POINT origin{0, 0};
  ::ClientToScreen(wnd->m_hWnd, &origin);
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < client.bottom; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + (part.top + origin.y - window.top + y) * stride);
    for (int x = 0; x < client.right; ++x) pixels.push_back(row[part.left + origin.x - window.left + x] & 0xFFFFFF);
  }
  return pixels;
}

// The planner with a new Zelvor N project; a recording selection tool on
// top of the view's own one.
class SelectTool : public zelvorproject::CZelvorProject<CFocusApp> {
 protected:
  void SetUp() override {
    CZelvorProject::SetUp();
    if (!HasFatalFailure()) Repaint();
  }
  void Repaint() {
    view_->Invalidate(TRUE);
    view_->UpdateWindow();
  }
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
  // The board's worksheet rectangle, normalised.
  CRect BoardOnSheet() const {
    CRect extent;
    board_->GetRect(&extent);
    CRect sheet = board_->RectToAbsolute(extent);
    sheet.NormalizeRect();
    return sheet;
  }
  // A worksheet point as a screen point through the view's transform.
  CPoint Screen(CPoint worksheet) const {
    CPoint point = view_->WorksheetToClient(worksheet);
    view_->ClientToScreen(&point);
    return point;
  }
  // Where a client pixel lands on the worksheet, as the tool takes it.
  CPoint SheetAt(CPoint screen) const {
    view_->ScreenToClient(&screen);
    return view_->ClientToWorksheet(screen);
  }
  static void MoveTo(CPoint screen) {
    tv::headless::MoveMouse(screen.x, screen.y);
    Pump();
  }
  static void Press(CPoint screen, int button = VK_LBUTTON) {
    MoveTo(screen);
    tv::headless::PressMouse(button);
    Pump();
  }
  static void Release(CPoint screen, int button = VK_LBUTTON) {
    MoveTo(screen);
    tv::headless::ReleaseMouse(button);
    Pump();
  }
  CObList& Selection() { return doc_->GetLayout()->GetSelection(); }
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

TEST_F(SelectTool, AClickSendsItsWorksheetPointAndChangesNothingItself) {
  Record();
  const CPoint at = Screen(BoardOnSheet().CenterPoint());
  Press(at);
  Release(at);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].nCommand, CTovrenCursorSelect::kClickSelection);
  EXPECT_EQ(sent_[0].point, SheetAt(at));
  EXPECT_TRUE(Selection().IsEmpty());  // the view's answer selects, not the tool
}

// A band drawn either way: the rectangle goes out as pressed and released.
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
  view_->SetFocus();
  tv::headless::PressKey(VK_ESCAPE);
  tv::headless::ReleaseKey(VK_ESCAPE);
  Pump();
  EXPECT_EQ(ClientImage(view_), before);
  Release(to);
  EXPECT_TRUE(sent_.empty());
  SavePng(app_.GetMainFrame(), "select_band_escaped.png");
}

// The drag of a selection as the view starts it: the board taken out of
// the worksheet and carried by a drag tool held where it was pressed. What
// the view does with the drop and the cancel is stood in for here: the
// results placed, or the symbols put back where they were.
class DragTool : public SelectTool {
 protected:
  void StartDrag() {
    press_ = Screen(BoardOnSheet().CenterPoint());
    doc_->GetLayout()->SelectSymbol(board_, 0);
    Repaint();
    MoveTo(press_);
    app_.GiveMouseFocus(view_->m_hWnd);
    Pump();
    before_ = ClientImage(view_);
    origin_ = board_->GetPosition();
    doc_->GetLayout()->TakeSelection();
    CPtrList symbols;
    symbols.AddTail(board_);
    const CPoint grab = SheetAt(press_) - CSize(origin_);
    const CPoint pointer = SheetAt(press_);
    drag_ = new CRecording<CTovrenCursorDrag>([this](UINT id, void* data) { Answer(id, data); },
                                             static_cast<UINT>(-1), board_, symbols, grab.x, grab.y, pointer.x,
                                             pointer.y);
    view_->AddCursor(drag_);
    Pump();
  }
  void Answer(UINT nCommand, void* pData) {
    commands_.push_back(nCommand);
    auto* results = static_cast<CPtrList*>(pData);
    for (POSITION pos = results->GetHeadPosition(); pos;) {
      auto* result = static_cast<CDragResult*>(results->GetNext(pos));
      if (nCommand == CTovrenCursorDrag::kDrop)
        doc_->GetLayout()->AddSymbol(result->m_pParent, result->m_pSymbol, result->m_x, result->m_y);
      else
        doc_->GetLayout()->AddSymbol(result->m_pOldParent, result->m_pSymbol, result->m_xOld, result->m_yOld);
    }
  }
  CPoint press_;
  CPoint origin_;
  std::vector<std::uint32_t> before_;
  CTovrenCursorDrag* drag_ = nullptr;
  std::vector<UINT> commands_;
};

TEST_F(DragTool, ADropSendsThePlaceFoundAndTheToolEnds) {
  StartDrag();
  ASSERT_EQ(view_->GetCursorCount(), 2);
  const CPoint to = press_ + CPoint(40, 0);
  MoveTo(press_ + CPoint(20, 0));
  MoveTo(to);
  EXPECT_TRUE(drag_->IsPlaceValid());
  SavePng(app_.GetMainFrame(), "drag_board.png");
  EXPECT_NE(ClientImage(view_), before_);  // the outline follows the pointer
  Release(to);
  ASSERT_EQ(commands_, std::vector<UINT>{CTovrenCursorDrag::kDrop});
  EXPECT_EQ(view_->GetCursorCount(), 1);  // popped and deleted
  EXPECT_EQ(board_->GetParent(), doc_->GetLayout()->GetRoot());
  EXPECT_GT(board_->GetPosition().x, origin_.x);
  EXPECT_EQ(board_->GetPosition().y, origin_.y);
}

TEST_F(DragTool, EscapeLeavesThePictureAsItWasAndTheBoardGoesBack) {
  StartDrag();
  MoveTo(press_ + CPoint(30, 25));
  ASSERT_NE(ClientImage(view_), before_);
  view_->SetFocus();
  tv::headless::PressKey(VK_ESCAPE);
  tv::headless::ReleaseKey(VK_ESCAPE);
  Pump();
  ASSERT_EQ(commands_, std::vector<UINT>{CTovrenCursorDrag::kCancel});
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(ClientImage(view_), before_);
  EXPECT_EQ(board_->GetParent(), doc_->GetLayout()->GetRoot());
  EXPECT_EQ(board_->GetPosition(), origin_);
  EXPECT_EQ(doc_->GetLayout()->GetRoot()->GetChildren().GetCount(), 1);
  SavePng(app_.GetMainFrame(), "drag_escaped.png");
}

TEST_F(DragTool, WithoutAPlaceTheCursorSaysSoAndAReleaseDoesNothing) {
  StartDrag();
  CRect client;
  view_->GetClientRect(&client);
  CPoint far(client.right - 4, client.top + 4);  // beyond the sheet's edit zone
  view_->ClientToScreen(&far);
  MoveTo(far);
  EXPECT_FALSE(drag_->IsPlaceValid());
  EXPECT_NE(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
  Release(far);
  EXPECT_TRUE(commands_.empty());
  EXPECT_EQ(view_->GetCursorCount(), 2);  // the drag goes on
  MoveTo(press_);
  EXPECT_TRUE(drag_->IsPlaceValid());
  Release(press_);
  EXPECT_EQ(commands_, std::vector<UINT>{CTovrenCursorDrag::kDrop});
}

TEST_F(DragTool, TheRightButtonCancelsToo) {
  StartDrag();
  MoveTo(press_ + CPoint(15, 15));
  Press(press_ + CPoint(15, 15), VK_RBUTTON);
  ASSERT_EQ(commands_, std::vector<UINT>{CTovrenCursorDrag::kCancel});
  EXPECT_EQ(board_->GetPosition(), origin_);
}

}  // namespace plannertest::selecttool
