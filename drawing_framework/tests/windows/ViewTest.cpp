// The drawing view in a drawing child: update hints, the initial update,
// the profile section "EDIT", Alt-snapping and the snap distance, and the
// commands on the selection with their update rules on the tool bar.
#include <gtest/gtest.h>

#include <string>

#include "BriselApp.h"
#include "PlandorTestSupport.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "framont/Cursor.h"
#include "framont/DrawCursor.h"
#include "framont/Filter.h"
#include "plandor/DecorData.h"
#include "plandor/FontToolBar.h"
#include "plandor/PlandorIds.h"
#include "plandor/ToolBarComboBoxes.h"

using namespace plandortest;

namespace viewtest {

// A tool that counts what it is told by Activate.
class CRecordingTool : public CDrawCursor {
 public:
  // Records the code before passing it on, so the list also shows the order of calls. The tests
  // expect 0 when the tool is switched off and 1 when it is switched on again.
  explicit CRecordingTool(UINT id) : CDrawCursor(id, nullptr, 0) {}
  std::vector<WORD> codes;
  void Activate(WORD code) override {
    codes.push_back(code);
    CDrawCursor::Activate(code);
  }
};

// Each test starts and stops its own application. Several also restart it in the middle, which
// replaces the view and the document, so V() and D() ask for them at each call; a reference kept
// across a restart would dangle.
class ViewTest : public ::testing::Test {
 protected:
  // If the start fails, the test body is skipped, but TearDown still runs.
  void SetUp() override { ASSERT_TRUE(app.Start()); }
  void TearDown() override { app.Stop(); }

  CTestBriselView& V() { return *app.View(); }
  CBriselDoc& D() { return *app.Doc(); }
  WORD Rect(POINT a, POINT b) { return WORD(CreateWith([&](SDecorData* r) { return Send(D(), ID_BRISEL_CREATE, r); }, SK_RECTANGLE, {a, b})); }
  WORD Text(POINT a, const char* text) {
    // The second point lies 200 to the right and 40 lower: logical y grows upwards, so the lower
    // edge is a.y - 40.
    return WORD(CreateWith([&](SDecorData* r) { return Send(D(), ID_BRISEL_CREATE, r); }, SK_TEXT, {a, {a.x + 200, a.y - 40}}, text));
  }
  CRect UpdateAfter(LPARAM hint, RECT* rect) {
    // Empties the update region first, so that what GetUpdateRect returns comes from the hint
    // alone. The hint's rectangle travels in the CObject pointer, and the result is empty if
    // nothing was invalidated.
    V().ValidateRect(nullptr);
    D().UpdateAllViews(nullptr, hint, reinterpret_cast<CObject*>(rect));
    CRect update;
    ::GetUpdateRect(V().m_hWnd, &update, FALSE);
    return update;
  }
  // The state the idle update gave the button of a command on bar 19203.
  UINT ButtonStyle(UINT id) {
    CBaseToolBar* bar = app.Frame()->GetToolBar(IDR_BRISEL_BAR_TOOLS);
    const int index = bar->CommandToIndex(id);
    // A command without a button gives a value with all bits set, so a test that a flag is off
    // fails for it.
    return index < 0 ? UINT(-1) : bar->GetButtonStyle(index);
  }
  void ShowToolsBar() {
    app.Frame()->ShowToolBar(IDR_BRISEL_BAR_TOOLS, TRUE, FALSE);
    // The button states are set by the idle update, so a test has to call Idle again after each
    // change it wants to see there.
    app.Idle();
  }

  CBriselTestApp app;
};

void DropKeys() {
  MSG msg;
  // The messages are taken off the queue and never dispatched. Removing them still brings the
  // thread's key state up to date, which is what GetKeyState reports.
  while (::PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
}

// "EDIT" as written before the next view opens.
void WriteEdit(CWinApp& app, const char* key, const char* value) { app.WriteProfileString("EDIT", key, value); }

}  // namespace viewtest

using namespace viewtest;

// ---- Hints ----

TEST_F(ViewTest, Hint51100InvalidatesTheDeviceRectangleGrownBySix) {
  RECT logical{100, 300, 400, 100};
  CRect expected(logical);
  V().m_viewContext.L2D(&expected, 1);
  // The order matters: the mapping can swap top and bottom, and inflating a rectangle with swapped
  // sides would shrink it. The six units are added after L2D, so they are pixels at any zoom.
  expected.NormalizeRect();
  expected.InflateRect(6, 6);
  CRect client;
  V().GetClientRect(&client);
  // The update region never reaches beyond the client area, so the expected rectangle is cut to it
  // as well.
  expected &= client;
  EXPECT_EQ(expected, UpdateAfter(HINT_BRISEL_REPAINT, &logical));
  EXPECT_EQ(client, UpdateAfter(HINT_BRISEL_REPAINT, nullptr));
}

TEST_F(ViewTest, Hint51101RefreshesTheBarsFromTheDocument) {
  CTextStyle style("Arial", 14);
  D().SetCurrentTextFontAndStyle(&style);
  auto* bar = dynamic_cast<CFontToolBar*>(app.Frame()->GetToolBar(IDR_BRISEL_BAR_FONT));
  ASSERT_NE(nullptr, bar);
  // The size box is emptied, so "14" can only have come back through the hint.
  bar->GetComboSize()->SetWindowText("");
  D().UpdateAllViews(nullptr, HINT_BRISEL_SELCHANGE, nullptr);
  CString size;
  bar->GetComboSize()->GetWindowText(size);
  EXPECT_EQ("14", size);
}

TEST_F(ViewTest, Hints51104And51105DeactivateAndReactivateTheTopTool) {
  auto* tool = new CRecordingTool(51021);
  V().AddCursor(tool);
  // Adding the tool may already have called Activate; only the codes caused by the hints are
  // wanted. They pile up from here: {0} after the first hint, {0, 1} after the second.
  tool->codes.clear();
  UpdateAfter(HINT_BRISEL_DEACTIVATE, nullptr);
  EXPECT_EQ((std::vector<WORD>{0}), tool->codes);
  CRect client;
  V().GetClientRect(&client);
  EXPECT_EQ(client, UpdateAfter(HINT_BRISEL_REACTIVATE, nullptr));
  EXPECT_EQ((std::vector<WORD>{0, 1}), tool->codes);
}

TEST_F(ViewTest, InitialUpdateSetsTheWorkRectangleTheBaseToolAndTheSnapDistance) {
  RECT work{};
  // The work rectangle is read straight from the drawing, so the view's page is compared with its
  // source and not with a fixed size.
  SK_GetControl(D().GetMGU(), 25, &work);
  EXPECT_TRUE(SameRect(work, V().GetViewContext().rcLPage()));
  EXPECT_EQ(1, V().GetCursorCount());
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
  EXPECT_GT(V().GetDistCritere(), 0u);
}

TEST_F(ViewTest, TheSnapDistanceFollowsTheZoom) {
  const UINT before = V().GetDistCritere();
  CRect small(0, 200, 200, 0);
  app.m_pMainWnd->OnCmdMsg(49006, CN_COMMAND, &small, nullptr);
  const UINT zoomed = V().GetDistCritere();
  // The snap distance is in logical units. Zooming in makes a pixel cover fewer of them, so the
  // distance gets smaller.
  EXPECT_LT(zoomed, before);
  app.m_pMainWnd->OnCmdMsg(49008, CN_COMMAND, nullptr, nullptr);
  EXPECT_NE(zoomed, V().GetDistCritere());
}

// ---- Alt-snapping ----

TEST_F(ViewTest, AltSnapsToTheNearestObjectPointWithinTheSnapDistance) {
  const RECT r = ObjectRect(D().GetMGU(), Rect({1000, 2000}, {3000, 1000}));
  const UINT reach = V().GetDistCritere();
  // The point below lies reach / 2 away from the corner. With a reach of 3 that is 1 unit: still
  // off the corner, so the snap has something to do, and still within reach.
  ASSERT_GT(reach, 2u);
  CPoint out;
  const CPoint near(1000 + LONG(reach / 2), 2000);
  EXPECT_FALSE(V().SetCustomFilter(0, &near, &out));  // Alt up: the grids apply
  // Alt alone, pumped, would open the menu bar: its key messages are only
  // taken off the queue.
  tv::headless::PressKey(VK_MENU);
  DropKeys();
  EXPECT_TRUE(V().SetCustomFilter(0, &near, &out));
  // Compared with the stored rectangle and not with (1000, 2000), because the stored object may
  // differ slightly from the points it was made from.
  EXPECT_EQ(CPoint(r.left, r.top), out);  // the object's corner
  const CPoint far(1000 + LONG(reach) * 4, 2000 + LONG(reach) * 4);
  // With Alt down the answer is TRUE even when no object point is near: the point comes back
  // unchanged and the grids are left out.
  EXPECT_TRUE(V().SetCustomFilter(0, &far, &out));
  EXPECT_EQ(far, out);
  // The key must not stay down for the tests that follow.
  tv::headless::ReleaseKey(VK_MENU);
  DropKeys();
}

// ---- Profile ----

TEST_F(ViewTest, TheProfileIsReadAsTheTableSays) {
  struct Case {
    const char* shadow;
    const char* coord;
    BOOL silhouette;
    BYTE coordType;
  };
  // The old form holds the number as a character code, here one character of value 2, where the
  // new form holds a digit. The string outlives the table, which only keeps its c_str().
  const std::string oldForm(1, '\x02');
  // The word for outline mode is read without regard to case, and an unknown or empty one counts
  // as no. An empty coordinate type gives 1.
  const Case cases[] = {{"YeS", "0", TRUE, 0}, {"no", "3", FALSE, 3}, {"perhaps", oldForm.c_str(), FALSE, 2},
                        {"", "", FALSE, 1}};
  for (const Case& c : cases) {
    // Stop comes before the writes, because a closing view writes its own "EDIT" values and would
    // overwrite them. The next Start reads the new ones.
    app.Stop();
    WriteEdit(app, "Shadow", c.shadow);
    WriteEdit(app, "CoordType", c.coord);
    WriteEdit(app, "CurrentGrid", "2");
    WriteEdit(app, "TextStyles", "");
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(c.silhouette, V().IsSilhouette()) << c.shadow;
    EXPECT_EQ(c.coordType, V().GetCoordType()) << c.coord;
    EXPECT_EQ(2, V().GetFilter()->GetCurrent());
    // A missing text style is transparent (mode 1), in Arial 11.
    EXPECT_EQ(1, D().GetTextStyle()->m_nBkMode);
    EXPECT_STREQ("Arial", D().GetTextStyle()->m_szFace);
    EXPECT_EQ(11, D().GetTextStyle()->m_nSize);
  }
}

TEST_F(ViewTest, ACurrentGridOutsideTheGridTableIsNotTaken) {
  for (const char* bad : {"1000000", "-7", "10"}) {
    app.Stop();
    WriteEdit(app, "CurrentGrid", "3");
    ASSERT_TRUE(app.Start());
    // A valid 3 is taken first, which shows that the key is read at all before the bad values are
    // tried.
    ASSERT_EQ(3, V().GetFilter()->GetCurrent());
    app.Stop();
    WriteEdit(app, "CurrentGrid", bad);
    ASSERT_TRUE(app.Start());
    // The test does not say which grid replaces a bad value, only that the index lies within the
    // table, from 0 to kMaxGrids - 1.
    EXPECT_GE(V().GetFilter()->GetCurrent(), 0) << bad;
    EXPECT_LT(V().GetFilter()->GetCurrent(), CFilter::kMaxGrids) << bad;
    V().SendMessage(WM_COMMAND, 49011);  // snapping on: a move reads the current grid
    V().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
  }
}

TEST_F(ViewTest, ALongFaceNameKeepsItsFirst31Characters) {
  app.Stop();
  const std::string face(40, 'F');
  // The name is 40 characters long and is cut to 31, which leaves room for the ending zero in the
  // 32 characters of a Windows face name. The fields after it must keep their places, and the
  // colours are hexadecimal: ff gives 0xff.
  WriteEdit(app, "TextStyles", (face + ",14,1,0,1,0,2,ff,2,c0c0c0").c_str());
  ASSERT_TRUE(app.Start());
  const CTextStyle& t = *D().GetTextStyle();
  EXPECT_EQ(std::string(31, 'F'), t.m_szFace);
  EXPECT_EQ(14, t.m_nSize);
  EXPECT_TRUE(t.m_bBold);
  EXPECT_TRUE(t.m_bUnderline);
  EXPECT_EQ(2, t.m_nAlign);
  EXPECT_EQ(COLORREF(0xff), t.m_crText);
  EXPECT_EQ(2, t.m_nBkMode);
  EXPECT_EQ(COLORREF(0xc0c0c0), t.m_crBk);
}

TEST_F(ViewTest, EditWrittenWhenAViewClosesIsReadByTheNext) {
  V().OnCmdMsg(ID_BRISEL_SILHOUETTE, CN_COMMAND, nullptr, nullptr);
  V().SetCoordType(0);
  V().GetFilter()->SetCurrent(1);
  D().GetTextStyle()->SetFace("Courier New");
  D().GetTextStyle()->m_nSize = 16;
  app.Stop();
  // The profile is checked between the two runs, so a failure shows whether writing or reading
  // went wrong.
  EXPECT_EQ("yes", app.GetProfileString("EDIT", "Shadow", ""));
  EXPECT_EQ("0", app.GetProfileString("EDIT", "CoordType", ""));
  ASSERT_TRUE(app.Start());
  EXPECT_TRUE(V().IsSilhouette());
  EXPECT_EQ(0, V().GetCoordType());
  EXPECT_EQ(1, V().GetFilter()->GetCurrent());
  EXPECT_STREQ("Courier New", D().GetTextStyle()->m_szFace);
  EXPECT_EQ(16, D().GetTextStyle()->m_nSize);
}

// ---- Commands and their update rules ----

TEST_F(ViewTest, SelectIsTickedOnlyWhileASelectionToolIsOnTop) {
  ShowToolsBar();
  EXPECT_TRUE(ButtonStyle(ID_BRISEL_SELECTIONNER) & TBBS_CHECKED);
  V().AddCursor(new CDrawCursor(51021, nullptr, 0));
  app.Idle();
  EXPECT_FALSE(ButtonStyle(ID_BRISEL_SELECTIONNER) & TBBS_CHECKED);
  // The tick follows the command number of the top tool: a plain CDrawCursor with the selection
  // tool's number is enough. There are now three tools, and the command below removes the
  // uppermost.
  V().AddCursor(new CDrawCursor(ID_BRISEL_SELECTION_TOOL, nullptr, 0));
  app.Idle();
  EXPECT_TRUE(ButtonStyle(ID_BRISEL_SELECTIONNER) & TBBS_CHECKED);
  // 51000 goes back to the tools at levels 0 and 1.
  V().OnCmdMsg(ID_BRISEL_SELECTIONNER, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(2, V().GetCursorCount());
}

TEST_F(ViewTest, SelectionCommandsAreEnabledOnlyWithASelection) {
  ShowToolsBar();
  const UINT ids[] = {ID_BRISEL_ROTATEDECOR, ID_BRISEL_DESSUS, ID_BRISEL_DESSOUS, ID_BRISEL_DELETEDECOR};
  D().UnSelectAll();
  app.Idle();
  for (UINT id : ids) EXPECT_TRUE(ButtonStyle(id) & TBBS_DISABLED) << id;
  Rect({100, 300}, {400, 100});
  SelectAll(D());
  app.Idle();
  for (UINT id : ids) EXPECT_FALSE(ButtonStyle(id) & TBBS_DISABLED) << id;
  // A selection alone is not enough for this command; the only selected object is a rectangle.
  EXPECT_TRUE(ButtonStyle(ID_BRISEL_MODIFYTEXT) & TBBS_DISABLED);  // no text selected
  // 51980 deletes the selection.
  V().OnCmdMsg(ID_BRISEL_DELETEDECOR, CN_COMMAND, nullptr, nullptr);
  EXPECT_FALSE(D().IsSelect());
  EXPECT_EQ(0, SK_GetControl(D().GetMGU(), 66, nullptr));
}

TEST_F(ViewTest, RotateTurnsTheSelectionAQuarterTurn) {
  const WORD label = Rect({100, 300}, {500, 100});
  SelectAll(D());
  V().OnCmdMsg(ID_BRISEL_ROTATEDECOR, CN_COMMAND, nullptr, nullptr);
  const RECT r = ObjectRect(D().GetMGU(), label);
  // The rectangle was 400 wide and 200 high, so the sides change places. The tolerance of 2 allows
  // for the unit a stored object may take on each side.
  EXPECT_NEAR(200, r.right - r.left, 2);
  EXPECT_NEAR(400, r.top - r.bottom, 2);
}

TEST_F(ViewTest, OutlineModeTogglesAndTicks) {
  ShowToolsBar();
  auto* tool = new CRecordingTool(51021);
  V().AddCursor(tool);
  tool->codes.clear();
  V().OnCmdMsg(ID_BRISEL_SILHOUETTE, CN_COMMAND, nullptr, nullptr);
  EXPECT_TRUE(V().IsSilhouette());
  // The tool on top is switched off and on again around the change of mode.
  EXPECT_EQ((std::vector<WORD>{0, 1}), tool->codes);
  struct Probe : CCmdUI {
    // Starts at -1, so a handler that never calls SetCheck is told apart from one that clears the
    // tick.
    int check = -1;
    void SetCheck(int n) override { check = n; }
  } probe;
  probe.m_nID = ID_BRISEL_SILHOUETTE;
  probe.DoUpdate(&V(), FALSE);
  EXPECT_EQ(1, probe.check);
}

TEST_F(ViewTest, ModifyTextReplacesTheSelectedTextOnOkOnly) {
  const WORD label = Text({100, 300}, "Gammel");
  SelectAll(D());
  ShowToolsBar();
  EXPECT_FALSE(ButtonStyle(ID_BRISEL_MODIFYTEXT) & TBBS_DISABLED);
  CString shown;
  // Queued before the command, because the modal dialog keeps control until it is closed. The text
  // is copied while the dialog still exists.
  tv::QueueDialogAction("", [&](HWND dialog) {
    char text[64] = {};
    GetDlgItemText(dialog, 16524, text, sizeof text);
    shown = text;
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  V().OnCmdMsg(ID_BRISEL_MODIFYTEXT, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ("Gammel", shown);
  char text[64] = {};
  // Read from the drawing itself, which shows that Cancel left the object alone. The same call
  // after OK finds the new text.
  SK_GetFontText(D().GetMGU(), label, 4, nullptr, nullptr, nullptr, text);
  EXPECT_STREQ("Gammel", text);
  tv::QueueDialogAction("", [&](HWND dialog) {
    tv::SetControlText(dialog, 16524, "Ny tekst");
    tv::EndDialogWith(dialog, IDOK);
  });
  V().OnCmdMsg(ID_BRISEL_MODIFYTEXT, CN_COMMAND, nullptr, nullptr);
  SK_GetFontText(D().GetMGU(), label, 4, nullptr, nullptr, nullptr, text);
  EXPECT_STREQ("Ny tekst", text);
}

// A repaint of the view draws the drawing: the left edge of a rectangle is
// black where the view's mapping puts it.
TEST_F(ViewTest, ARepaintDrawsTheDrawing) {
  D().UnSelectAll();
  CDrawStyle black(0, 1, RGB(0, 0, 0), 1, 0, RGB(0, 0, 0));
  D().SetCurrentDrawStyle(&black);
  Rect({-2000, 2000}, {2000, -2000});
  // Without a selection no tracker is painted over the edge that is examined.
  D().UnSelectAll();
  CPoint edge(-2000, 0);
  {
    CClientDC dc(&V());
    V().OnPrepareDC(&dc);
    // The conversion needs the view's mapping, so it comes before the calls that reset the context
    // to plain pixels for the fill.
    dc.LPtoDP(&edge);
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    // A green patch of 7 by 7 pixels covers the edge. Neither colour expected below is green, so
    // finding them shows that the repaint really drew there.
    dc.FillSolidRect(CRect(edge.x - 3, edge.y - 3, edge.x + 4, edge.y + 4), RGB(0, 255, 0));
  }
  V().Invalidate(TRUE);
  // Paints at once instead of waiting for the message loop, so the pixels can be read straight
  // afterwards.
  V().UpdateWindow();
  CClientDC dc(&V());
  EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(edge));
  EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(edge.x + 10, edge.y));  // inside: hollow
}
