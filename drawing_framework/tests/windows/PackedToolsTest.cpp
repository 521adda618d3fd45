// The move/copy dialog 19220 and its tool, the zoom tool and the paste
// tool on a drawing view.
#include "ToolFixture.h"
#include "controls/DialogDriver.h"
#include "framont/FramontIds.h"
#include "grafex/Grafex.h"
#include "htmlhelp.h"
#include "plandor/CursorSelection.h"
#include "plandor/CursorZoom.h"
#include "plandor/PasteCursor.h"

using namespace plandortest;

namespace packedtoolstest {

// Runs the move/copy dialog, the zoom tool and the paste tool in a live drawing view, then checks
// the commands the view recorded, the active tool, the object count and some pixels. A dialog test
// queues its answer before it routes the command, because the dialog opens and closes inside
// Routed. Mouse tests work in device points and convert to logical units where they compare
// rectangles. What the queued action saw comes back through copiesEnabled and dialogWindow.
class PackedToolsTest : public ToolFixture {
 protected:
  WORD SelectedRectangle() {
    const WORD label = Object(SK_RECTANGLE, {{-3000, 3000}, {3000, -1500}});
    SelectAllObjects();
    V().sent.clear();
    return label;
  }
  // The dialog filled and confirmed; the copies done seen at each command.
  void QueueVector(const char* dx, const char* dy, const char* copies) {
    // The action runs later, inside Routed, so it copies its captures. That copies the pointers
    // and not the text: the strings must live until the dialog has closed. The enabled state is
    // read here because the control is gone afterwards.
    tv::QueueDialogAction("Skyv/Kopier", [=, this](HWND dialog) {
      tv::SetControlText(dialog, IDC_BRISEL_VECT_X, dx);
      tv::SetControlText(dialog, IDC_BRISEL_VECT_Y, dy);
      if (copies) tv::SetControlText(dialog, IDC_BRISEL_VECT_COPIES, copies);
      copiesEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_BRISEL_VECT_COPIES));
      dialogWindow = dialog;
      tv::EndDialogWith(dialog, IDOK);
    });
  }
  // Counts by selecting: everything is selected first and the count comes back through the out
  // parameter. The caller's own selection is lost, so a test that needs another one must set it
  // again.
  int Objects() {
    SelectAll(D());
    WORD others = 0;
    SK_GetControl(D().GetMGU(), 95, &others);
    return others;
  }
  // A packed drawing of one rectangle centred on the origin, as the
  // clipboard gives it.
  HPACKED CentredRectangle(int halfWidth, int halfHeight) {
    // Halves 1500 and 1000 give corners (-1500, 1000) and (1500, -1000), 3000 by 2000 in all. The
    // scratch drawing is destroyed once packed; the packed one goes on without it.
    HMGU scratch = SK_CreateBrisel('!');
    POINT corners[2] = {{-halfWidth, halfHeight}, {halfWidth, -halfHeight}};
    SK_CreateObject(scratch, SK_RECTANGLE, 2, corners, nullptr, 0, nullptr, 1);
    HPACKED packed = SK_CreatePacked(scratch, '!');
    SK_DestroyBrisel(scratch);
    return packed;
  }
  // The paste tool tests the place of its latest feedback: two moves, kept
  // apart in the queue, which keeps only the latest of adjacent ones.
  void MoveTwice(int x, int y) {
    Move(x + 1, y);
    app.Pump();
    Move(x, y);
    app.Pump();
  }
  BOOL copiesEnabled = TRUE;
  HWND dialogWindow = nullptr;
};

// ---- Move and copy by a typed distance ----

TEST_F(PackedToolsTest, ACopyOfThreeSendsThreeRoundedVectorsAndCountsThem) {
  SelectedRectangle();
  const int before = Objects();
  std::vector<std::string> counted;
  // The hook reads the counter in the open dialog at each duplicate command. The expected 1, 2, 3
  // means that the counter already includes the copy being sent.
  V().onCommand = [&](UINT id) {
    if (id != ID_BRISEL_DUPLICATE || !dialogWindow) return;
    char text[16] = {};
    ::GetDlgItemText(dialogWindow, IDC_BRISEL_VECT_DONE, text, sizeof text);
    counted.push_back(text);
  };
  QueueVector("10.5", "-2.5", "3");
  Routed(ID_BRISEL_DUPLICATEDECOR);
  const auto copies = V().SentOf(ID_BRISEL_DUPLICATE);
  ASSERT_EQ(3u, copies.size());
  // Halves round away from zero: 10.5 becomes 11 and -2.5 becomes -3, before the scaling to
  // document units. Each command carries this same vector, not a multiple that grows with the
  // copy.
  CSize expected(11, -3);
  D().DlgScaleToVirtualHalf(&expected);
  for (const auto& c : copies) EXPECT_EQ(expected, CSize(c.decor.offset));
  EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), counted);
  EXPECT_TRUE(copiesEnabled);
  EXPECT_EQ(before + 3, Objects());
  EXPECT_EQ(1, V().GetCursorCount());  // the tool ended itself
}

TEST_F(PackedToolsTest, ACopyOfNoneSendsNothingAndAMoveIgnoresTheCopies) {
  SelectedRectangle();
  QueueVector("5", "5", "0");
  Routed(ID_BRISEL_DUPLICATEDECOR);
  EXPECT_TRUE(V().SentOf(ID_BRISEL_DUPLICATE).empty());
  // The 4 typed for the copies has no effect: one move goes out. -7.5 rounds to -8 and 2.4 to 2.
  QueueVector("-7.5", "2.4", "4");
  Routed(ID_BRISEL_MOVEDECOR);
  const auto moves = V().SentOf(ID_BRISEL_MOVE);
  ASSERT_EQ(1u, moves.size());
  CSize expected(-8, 2);
  D().DlgScaleToVirtualHalf(&expected);
  EXPECT_EQ(expected, CSize(moves[0].decor.offset));
  EXPECT_EQ(53, moves[0].decor.kind);
  EXPECT_FALSE(copiesEnabled);
}

TEST_F(PackedToolsTest, TheCopyLoopStopsAtTheFirstRefusedCopy) {
  SelectedRectangle();
  // Far enough that the second copy would leave the work rectangle.
  const CRect page = V().GetViewContext().rcLPage();
  const std::string dx = std::to_string(page.Width() / 3);
  tv::QueueMessageBoxAnswer(IDOK);
  tv::QueueMessageBoxAnswer(IDOK);
  QueueVector(dx.c_str(), "0", "5");
  Routed(ID_BRISEL_DUPLICATEDECOR);
  const auto copies = V().SentOf(ID_BRISEL_DUPLICATE);
  // Where the loop stops depends on the page size, so only bounds are checked: at least one copy
  // goes out, and five would mean that a refusal did not end it.
  EXPECT_GE(copies.size(), 1u);
  EXPECT_LT(copies.size(), 5u);
}

TEST_F(PackedToolsTest, TheDialogsHelpOpensTopic9902) {
  SelectedRectangle();
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, nullptr, 0,
                                          KEY_ALL_ACCESS, nullptr, &key, nullptr));
  const char path[] = "C:\\Tovren\\Plan";
  RegSetValueEx(key, "MainPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
  RegCloseKey(key);
  tv::help::ResetCalls();
  tv::QueueDialogAction("Skyv/Kopier", [](HWND dialog) {
    ::SendMessage(dialog, WM_COMMAND, 57670, 0);
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  Routed(ID_BRISEL_MOVEDECOR);
  const auto calls = tv::help::Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(UINT(15), calls.back().command);
  EXPECT_EQ(DWORD_PTR(9902), calls.back().data);
  EXPECT_TRUE(V().SentOf(ID_BRISEL_MOVE).empty());
}

// The copy dialog as the user sees it once filled in; Cancel moves nothing.
TEST_F(PackedToolsTest, TheCopyDialogFilledInMatchesTheStoredPicture) {
  SelectedRectangle();
  const std::string made = tvtest::Folder("png") + "/move-copy-dialog.png";
  bool saved = false;
  tv::QueueDialogAction("Skyv/Kopier", [&](HWND dialog) {
    tv::SetControlText(dialog, IDC_BRISEL_VECT_X, "10.5");
    tv::SetControlText(dialog, IDC_BRISEL_VECT_Y, "-2.5");
    tv::SetControlText(dialog, IDC_BRISEL_VECT_COPIES, "3");
    saved = tv::headless::SaveWindowPng(dialog, made.c_str());
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  Routed(ID_BRISEL_DUPLICATEDECOR);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(V().SentOf(ID_BRISEL_DUPLICATE).empty());
  ExpectStored(made, "move-copy-dialog");
}

// ---- Zoom ----

TEST_F(PackedToolsTest, AZoomDragSendsItsRectangleAndEndsTheTool) {
  Routed(ID_BRISEL_ZOOM);
  ASSERT_EQ(ID_BRISEL_ZOOM, V().GetActiveCommand());
  // Converted before the drag, while the view still has the mapping the tool works with.
  const CPoint a = Logical(150, 100), b = Logical(300, 250);
  Drag(CPoint(150, 100), CPoint(300, 250));
  const auto zooms = V().SentOf(ID_FRAMONT_ZOOM);
  ASSERT_EQ(1u, zooms.size());
  EXPECT_TRUE(SameRect(RECT{a.x, a.y, b.x, b.y}, zooms[0].zoom));
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
}

TEST_F(PackedToolsTest, AFlatZoomDragOrAClickSendsNothingAndEndsTheTool) {
  Routed(ID_BRISEL_ZOOM);
  // Both points have x = 100, so the rectangle has no width. The drag ends the tool, which is why
  // it is started again for the click.
  Drag(CPoint(100, 100), CPoint(100, 300));
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
  Routed(ID_BRISEL_ZOOM);
  Click(250, 200);
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
  EXPECT_TRUE(V().SentOf(ID_FRAMONT_ZOOM).empty());
}

TEST_F(PackedToolsTest, TheRubberBandWhileZoomingMatchesTheStoredPicture) {
  Routed(ID_BRISEL_ZOOM);
  Press(150, 100);
  Move(300, 250);
  app.Pump();
  ExpectPicture("zoom-rubber-band");
  // The point (220, 100) lies on the band's top edge, which runs from x = 150 to 300 at y = 100
  // while the button is down.
  EXPECT_EQ(RGB(0, 0, 255), Pixel(220, 100));
  Release(300, 250);
  app.Pump();
}

TEST_F(PackedToolsTest, TheInertRubberBandIgnoresEscape) {
  V().AddCursor(new CCursorSelection(4711));
  Key(VK_ESCAPE);
  app.Pump();
  EXPECT_EQ(UINT(4711), V().GetActiveCommand());
  Drag(CPoint(100, 100), CPoint(200, 200));
  EXPECT_EQ(UINT(4711), V().GetActiveCommand());
}

// ---- Paste ----

TEST_F(PackedToolsTest, ThePasteToolPlacesOneDrawingTwiceAndEndsOnEscape) {
  V().AddCursor(new CPasteCursor(ID_BRISEL_COLLER, IDC_BRISEL_PASTE, CentredRectangle(1500, 1000)));
  const int before = Objects();
  D().UnSelectAll();
  MoveTwice(201, 150);
  Click(201, 150);
  MoveTwice(351, 250);
  Click(351, 250);
  EXPECT_EQ(before + 2, Objects());
  EXPECT_EQ(UINT(ID_BRISEL_COLLER), V().GetActiveCommand());
  Key(VK_ESCAPE);
  app.Pump();
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
}

TEST_F(PackedToolsTest, ARefusedPasteEndsTheTool) {
  // Set in the test body because SetUp resets it to false; that reset also clears it for the next
  // test.
  CLayerDoc::s_refusePaste = true;
  V().AddCursor(new CPasteCursor(ID_BRISEL_COLLER, IDC_BRISEL_PASTE, CentredRectangle(1500, 1000)));
  MoveTwice(201, 150);
  Click(201, 150);
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
  EXPECT_EQ(0, Objects());
}

TEST_F(PackedToolsTest, APasteThatWouldLeaveTheWorkRectangleBeeps) {
  auto* tool = new CPasteCursor(ID_BRISEL_COLLER, IDC_BRISEL_PASTE, CentredRectangle(1500, 1000));
  V().AddCursor(tool);
  const CRect page = DeviceRect(V().GetViewContext().rcLPage());
  // The pointer is 3 pixels inside the right edge, but the drawing reaches 1500 logical units
  // further right and so crosses it.
  MoveTwice(page.right - 3, 150);
  EXPECT_FALSE(tool->IsPlaceValid());
  tv::MessageBeeps();
  Click(page.right - 3, 150);
  EXPECT_EQ(std::vector<UINT>{MB_ICONEXCLAMATION}, tv::MessageBeeps());
  EXPECT_EQ(0, Objects()) << "nothing was pasted";
}

TEST_F(PackedToolsTest, AtSuperScaleTwoThePasteToolTestsTheDoubledRectangle) {
  CLayerDoc::s_superScaleHalf = 2.0f;
  auto* tool = new CPasteCursor(ID_BRISEL_COLLER, IDC_BRISEL_PASTE, CentredRectangle(1500, 1000));
  V().AddCursor(tool);
  MoveTwice(251, 150);
  RECT stored{};
  SK_GetPackedSize(tool->GetPacked(), &stored, 0xFFFFFFFF);
  const CPoint at = Logical(251, 150);
  // Scale two doubles the offset as well as the size: a stored left of -1500 puts the placed left
  // 3000 units left of the pointer.
  EXPECT_EQ(2 * (stored.right - stored.left), tool->GetPlacedRect().Width());
  EXPECT_EQ(at.x + 2 * stored.left, tool->GetPlacedRect().left);
}

TEST_F(PackedToolsTest, TheOutlineOfThePasteIsABlueRectangle) {
  Routed(ID_BRISEL_SILHOUETTE);
  V().AddCursor(new CPasteCursor(ID_BRISEL_COLLER, IDC_BRISEL_PASTE, CentredRectangle(3000, 1500)));
  MoveTwice(251, 150);
  // Built in logical units, where top is greater than bottom, and shifted to the pointer;
  // DeviceRect normalises it, so left is the left edge on screen.
  const CRect placed = DeviceRect(CRect(-3000, 1500, 3000, -1500) + Logical(251, 150));
  EXPECT_EQ(RGB(0, 0, 255), Pixel(placed.left, placed.CenterPoint().y));
}

}  // namespace packedtoolstest
