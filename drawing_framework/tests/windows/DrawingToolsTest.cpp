// The nine drawing tools on a drawing view: one object of each kind drawn
// by injected clicks (the records of 51300 and the objects in the engine),
// their XOR feedback, the work-rectangle test of a click, Escape, the text
// tool's rules and the view's tool levels.
#include <cstdlib>
#include <functional>

#include "ToolFixture.h"
#include "controls/DialogDriver.h"
#include "framont/Filter.h"
#include "framont/FramontIds.h"
#include "grafex/Grafex.h"
#include "ostrel/FormatText.h"
#include "plandor/CursorArc.h"
#include "plandor/CursorCircle.h"
#include "plandor/CursorImage.h"
#include "plandor/CursorText.h"
#include "testsupport/AppReset.h"

using namespace plandortest;

namespace drawingtoolstest {

class DrawingToolsTest : public ToolFixture {
 protected:
  // The logical point a click at a device point enters (snapped when the
  // grid snaps), as the document receives it.
  CPoint Sent(int x, int y) {
    CPoint raw = Logical(x, y), out = raw;
    if (V().GetFilter()->GetActivateFilter()) V().GetFilter()->ApplicFilter(0, &raw, &out);
    D().LogicToVirtualHalf(&out, 1);
    return out;
  }
  std::vector<CPoint> Points(const CTestBriselView::Sent& s) { return {s.points.begin(), s.points.end()}; }
  // Every object of the drawing, counted as selected.
  int Objects() {
    SelectAll(D());
    WORD others = 0;
    SK_GetControl(D().GetMGU(), 95, &others);
    D().UnSelectAll();
    return others;
  }
  void QueueText(const char* text) {
    tv::QueueDialogAction("", [text](HWND dialog) {
      tv::SetControlText(dialog, 16524, text);
      tv::EndDialogWith(dialog, IDOK);
    });
  }
};

struct Drawn {
  UINT command;
  std::vector<POINT> clicks;  // device points; a repeated last one is a double click
  int kind;
  int count;
};

TEST_F(DrawingToolsTest, EachToolDrawsItsObjectFromClicks) {
  const std::vector<Drawn> table = {
      {ID_BRISEL_SEGMENT, {{150, 100}, {250, 180}}, SK_LINE, 2},
      {ID_BRISEL_POLYLINE, {{150, 100}, {250, 120}, {200, 200}, {200, 200}}, SK_POLYLINE, 4},
      {ID_BRISEL_RECTANGLE, {{150, 100}, {250, 180}}, SK_RECTANGLE, 2},
      {ID_BRISEL_POLYGON, {{150, 100}, {250, 120}, {200, 200}, {200, 200}}, SK_POLYGON, 4},
      {ID_BRISEL_CIRCLE, {{200, 150}, {230, 150}}, SK_CIRCLE, 2},
      {ID_BRISEL_ELLIPSE, {{150, 100}, {250, 180}}, SK_ELLIPSE, 2},
      {ID_BRISEL_ARC, {{150, 150}, {250, 150}, {200, 110}}, SK_ARC, 3},
  };
  for (const Drawn& d : table) {
    SCOPED_TRACE(d.command);
    Routed(d.command);
    ASSERT_EQ(d.command, V().GetActiveCommand());
    const int before = Objects();
    V().sent.clear();
    for (const POINT& p : d.clicks) Click(p.x, p.y);
    const auto created = V().SentOf(ID_BRISEL_CREATE);
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ(d.kind, created[0].decor.kind);
    EXPECT_EQ(d.count, created[0].decor.count);
    EXPECT_EQ(before + 1, Objects());
    EXPECT_EQ(d.command, V().GetActiveCommand());  // the tool stays for the next one
    Key(VK_ESCAPE);
    app.Pump();
  }
}

TEST_F(DrawingToolsTest, TheRecordsCarryTheToolsPoints) {
  Routed(ID_BRISEL_SEGMENT);
  Click(150, 100);
  Click(250, 180);
  ASSERT_EQ(1u, V().SentOf(ID_BRISEL_CREATE).size());
  EXPECT_EQ((std::vector<CPoint>{Sent(150, 100), Sent(250, 180)}), Points(V().SentOf(ID_BRISEL_CREATE)[0]));
  V().sent.clear();
  // A rectangle drawn either way sends the same two corners.
  Routed(ID_BRISEL_RECTANGLE);
  Click(150, 100);
  Click(250, 180);
  Click(260, 190);
  Click(160, 110);
  const auto rects = V().SentOf(ID_BRISEL_CREATE);
  ASSERT_EQ(2u, rects.size());
  EXPECT_EQ((std::vector<CPoint>{Sent(150, 100), Sent(250, 180)}), Points(rects[0]));
  EXPECT_EQ((std::vector<CPoint>{Sent(160, 110), Sent(260, 190)}), Points(rects[1]));
}

// The circle sends the corners of its square (left, top; right, bottom; y
// up) around the first point through the second; the ellipse its two
// points as clicked, not normalised; the polygon every point clicked.
TEST_F(DrawingToolsTest, TheCircleEllipseAndPolygonRecordsCarryTheirGeometry) {
  auto created = [&](UINT command, const std::vector<POINT>& clicks) {
    Routed(command);
    V().sent.clear();
    for (const POINT& p : clicks) Click(p.x, p.y);
    const auto records = V().SentOf(ID_BRISEL_CREATE);
    Key(VK_ESCAPE);
    app.Pump();
    EXPECT_EQ(1u, records.size()) << command;
    return records.empty() ? std::vector<CPoint>{} : Points(records[0]);
  };
  // The polygon first: a first click where the last tool's last one was
  // would make a double click.
  EXPECT_EQ((std::vector<CPoint>{Sent(150, 100), Sent(250, 120), Sent(200, 200), Sent(200, 200)}),
            created(ID_BRISEL_POLYGON, {{150, 100}, {250, 120}, {200, 200}, {200, 200}}));
  const CPoint centre = Sent(200, 150);
  const CPoint across = Sent(230, 150), below = Sent(200, 190);
  for (const CPoint& through : {across, below}) {
    const int r = std::abs(through.x - centre.x) + std::abs(through.y - centre.y);  // one of them is 0
    ASSERT_GT(r, 0);
    const CPoint click = through == across ? CPoint(230, 150) : CPoint(200, 190);
    EXPECT_EQ((std::vector<CPoint>{CPoint(centre.x - r, centre.y + r), CPoint(centre.x + r, centre.y - r)}),
              created(ID_BRISEL_CIRCLE, {{200, 150}, {click.x, click.y}}));
  }
  EXPECT_EQ((std::vector<CPoint>{Sent(250, 180), Sent(150, 100)}), created(ID_BRISEL_ELLIPSE, {{250, 180}, {150, 100}}));
}

// Kept from the original: the double click's point comes twice.
TEST_F(DrawingToolsTest, APolylineEndedByADoubleClickEndsWithItsPointTwice) {
  Routed(ID_BRISEL_POLYLINE);
  Click(150, 100);
  Click(250, 120);
  Click(200, 200);
  Click(200, 200);
  const auto lines = V().SentOf(ID_BRISEL_CREATE);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ((std::vector<CPoint>{Sent(150, 100), Sent(250, 120), Sent(200, 200), Sent(200, 200)}), Points(lines[0]));
}

TEST_F(DrawingToolsTest, EscapeTakesBackPointsThenEndsThePolyline) {
  Routed(ID_BRISEL_POLYLINE);
  Click(150, 100);
  Click(250, 120);
  Click(200, 200);
  CCursor* tool = V().GetCurentCursor();
  ASSERT_EQ(2, tool->GetNumberPointsCursor());  // the index of the last of three
  Key(VK_ESCAPE);
  app.Pump();
  EXPECT_EQ(1, tool->GetNumberPointsCursor());
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  app.Pump();
  EXPECT_EQ(ID_BRISEL_POLYLINE, V().GetActiveCommand());
  Key(VK_ESCAPE);
  app.Pump();
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
  EXPECT_TRUE(V().SentOf(ID_BRISEL_CREATE).empty());
}

TEST_F(DrawingToolsTest, TheFeedbackIsRedWhileDrawingAndGoneWithTheTool) {
  Repaint();
  const std::vector<COLORREF> before = Pixels();
  Routed(ID_BRISEL_SEGMENT);
  Click(150, 100);
  Move(250, 100);
  app.Pump();
  EXPECT_EQ(RGB(255, 0, 0), Pixel(200, 100) ^ 0) << std::hex << Pixel(200, 100);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  app.Pump();
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
  Repaint();
  EXPECT_EQ(before, Pixels());
}

TEST_F(DrawingToolsTest, TheSegmentsSecondClickOnItsFirstPointIsRefused) {
  tv::QueueMessageBoxAnswer("Punkt ugyldig!", IDOK);
  Routed(ID_BRISEL_SEGMENT);
  Click(200, 150);
  // Typed: the point dialog keeps the pointer's point, the first one again.
  tv::QueueDialogAction("punkt", [](HWND dialog) { tv::EndDialogWith(dialog, IDOK); });
  Key(VK_RETURN);
  app.Pump();
  EXPECT_TRUE(V().SentOf(ID_BRISEL_CREATE).empty());
  EXPECT_EQ(0, V().GetCurentCursor()->GetNumberPointsCursor());  // the first point stays
  ExpectOnlyMessage("Punkt ugyldig!");
}

TEST_F(DrawingToolsTest, AClickOutsideTheWorkRectangleOnlyBeeps) {
  int y = 60;  // a new place each time: two clicks at one would be a double click
  for (UINT tool : {ID_BRISEL_SEGMENT, ID_BRISEL_POLYLINE, ID_BRISEL_RECTANGLE, ID_BRISEL_POLYGON, ID_BRISEL_CIRCLE,
                    ID_BRISEL_ELLIPSE, ID_BRISEL_ARC}) {
    Routed(tool);
    ASSERT_EQ(tool, V().GetActiveCommand());
    tv::ResetMessageBoxes();
    Click(10, y += 25);  // the grey margin left of the page
    EXPECT_EQ(std::vector<UINT>{MB_ICONEXCLAMATION}, tv::MessageBeeps()) << tool;
    EXPECT_EQ(-1, V().GetCurentCursor()->GetNumberPointsCursor()) << tool;
  }
}

TEST_F(DrawingToolsTest, ACircleOfRadiusSevenPointNineGetsSeven) {
  CCursorCircle circle(ID_BRISEL_CIRCLE);
  CPoint centre(100, 100);
  circle.AddPoint(&centre, FALSE);
  CPoint through(100 + 7, 100 + 4);  // sqrt(65) = 8.06
  CRect square;
  circle.CalculData(&through, &square);
  EXPECT_EQ(CRect(92, 108, 108, 92), square);
  CPoint near(100 + 7, 100 + 3);  // sqrt(58) = 7.6
  circle.CalculData(&near, &square);
  EXPECT_EQ(CRect(93, 107, 107, 93), square);
}

TEST_F(DrawingToolsTest, ThePolygonShowsItsClosingLineFromTwoPoints) {
  Repaint();
  Routed(ID_BRISEL_POLYGON);
  Click(150, 100);
  Move(150, 250);
  app.Pump();
  EXPECT_NE(RGB(255, 255, 0), Pixel(150, 200));  // one point: the line to the pointer only
  EXPECT_EQ(RGB(255, 0, 0), Pixel(150, 200));
  Click(350, 100);
  Move(250, 250);
  app.Pump();
  // From the first point (150, 100) to the pointer: yellow halfway.
  EXPECT_EQ(RGB(255, 255, 0), Pixel(200, 175));
}

TEST_F(DrawingToolsTest, TheArcsGuideLineShowsOnlyInRelativeCoordinates) {
  Repaint();
  for (BYTE type : {BYTE(0), BYTE(1)}) {
    SCOPED_TRACE(int(type));
    V().SetCoordType(type);
    // Each round elsewhere: a press where the last one was would be a double click.
    const int y = 150 + 40 * type;
    Routed(ID_BRISEL_ARC);
    Click(150, y);
    Move(350, y);
    app.Pump();
    int black = 0;
    for (int x = 170; x < 330; ++x) black += Pixel(x, y) == RGB(0, 0, 0);
    if (type & 1) EXPECT_GT(black, 20);
    else EXPECT_EQ(0, black);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    app.Pump();
  }
}

// The tests of one program share a thread and a registry folder. The next
// test's application starts as the fixture starts it: the quit the last
// one's end posted must not stop its first pump short of the paints, and
// the profile the last one wrote (outline mode here) is forgotten.
TEST_F(DrawingToolsTest, AnApplicationAfterAnotherStartsAfreshAndShowsItsMargins) {
  V().OnCmdMsg(ID_BRISEL_SILHOUETTE, CN_COMMAND, nullptr, nullptr);
  app.Stop();
  ASSERT_EQ("yes", std::string(app.GetProfileString("EDIT", "Shadow", "")));
  EXPECT_TRUE(tvtest::ForgetUserKey("Software\\Quenor\\PlandorTest"));
  EXPECT_EQ("", std::string(app.GetProfileString("EDIT", "Shadow", "")));
  ASSERT_TRUE(Start());
  Repaint();
  EXPECT_FALSE(V().IsSilhouette());
  EXPECT_EQ(V().MarginColor(), Pixel(10, 100)) << std::hex << Pixel(10, 100);
  const CRect page = DeviceRect(V().GetViewContext().rcLPage());
  EXPECT_EQ(RGB(0, 0, 0), Pixel(page.left, 100));
}

TEST_F(DrawingToolsTest, TheArcSentIsTheArcShownLast) {
  Routed(ID_BRISEL_ARC);
  Click(150, 150);
  Click(300, 150);
  Move(220, 100);
  Move(230, 90);
  app.Pump();
  auto* arc = dynamic_cast<CCursorArc*>(V().GetCurentCursor());
  ASSERT_NE(nullptr, arc);
  CPoint shown[3];
  arc->GetArc().GetPoints(shown);
  EXPECT_EQ(Logical(230, 90), shown[1]);
  ExpectPicture("arc-tool");
  Click(230, 90);
  const auto arcs = V().SentOf(ID_BRISEL_CREATE);
  ASSERT_EQ(1u, arcs.size());
  std::vector<CPoint> expected(shown, shown + 3);
  D().LogicToVirtualHalf(expected.data(), 3);
  EXPECT_EQ(expected, Points(arcs[0]));
}

TEST_F(DrawingToolsTest, APlacedTextEndsTheTextTool) {
  QueueText("Tavle 1");
  Routed(ID_BRISEL_TEXT);
  ASSERT_EQ(ID_BRISEL_TEXT, V().GetActiveCommand());
  const int before = Objects();
  Move(200, 150);
  app.Pump();
  Click(200, 150);
  const auto texts = V().SentOf(ID_BRISEL_CREATE);
  ASSERT_EQ(1u, texts.size());
  EXPECT_EQ(SK_TEXT, texts[0].decor.kind);
  EXPECT_EQ(2, texts[0].decor.count);
  EXPECT_EQ("Tavle 1", texts[0].text);
  EXPECT_EQ((std::vector<CPoint>{Sent(200, 150), Sent(200, 150)}), Points(texts[0]));
  EXPECT_EQ(before + 1, Objects());
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
}

TEST_F(DrawingToolsTest, ACancelledOrEmptyTextMakesNoTool) {
  tv::QueueDialogAction("", [](HWND dialog) { tv::EndDialogWith(dialog, IDCANCEL); });
  Routed(ID_BRISEL_TEXT);
  EXPECT_EQ(1, V().GetCursorCount());
  QueueText("");
  Routed(ID_BRISEL_TEXT);
  EXPECT_EQ(1, V().GetCursorCount());
}

TEST_F(DrawingToolsTest, ATextThatWouldLeaveTheWorkRectangleOnlyBeepsAndTheToolStays) {
  QueueText("En lang tekst her");
  Routed(ID_BRISEL_TEXT);
  tv::MessageBeeps();
  const CRect page = DeviceRect(V().GetViewContext().rcLPage());
  Move(page.right - 3, 150);
  app.Pump();
  Click(page.right - 3, 150);
  EXPECT_EQ(std::vector<UINT>{MB_ICONEXCLAMATION}, tv::MessageBeeps());
  EXPECT_TRUE(V().SentOf(ID_BRISEL_CREATE).empty());
  EXPECT_EQ(ID_BRISEL_TEXT, V().GetActiveCommand());
}

TEST_F(DrawingToolsTest, AtSuperScaleTwoTheTextToolTestsADoubleText) {
  // Text sizes are drawing units: 300 points stand some 16 pixels high.
  CTextStyle large("Arial", 300);
  D().SetCurrentTextFontAndStyle(&large);
  QueueText("Tavle");
  Routed(ID_BRISEL_TEXT);
  auto* tool = dynamic_cast<CCursorText*>(V().GetCurentCursor());
  ASSERT_NE(nullptr, tool);
  const CRect page = DeviceRect(V().GetViewContext().rcLPage());
  // The widest place a text of scale 1 still fits, found by moving right.
  int x = page.left + 5;
  const auto fitsAt = [&](int at) {
    Move(at, 150);
    app.Pump();
    CPoint current = Logical(at, 150);
    return tool->IsPointValide(&current);
  };
  while (x < page.right && fitsAt(x + 1)) ++x;
  ASSERT_LT(x, page.right);
  EXPECT_TRUE(fitsAt(x));
  CLayerDoc::s_superScaleHalf = 2.0f;
  EXPECT_FALSE(fitsAt(x));
  EXPECT_NE(page.left + 5, x);
}

TEST_F(DrawingToolsTest, A51306StyleChangeGivesTheTextToolANewTextObject) {
  QueueText("Tavle");
  Routed(ID_BRISEL_TEXT);
  auto* tool = dynamic_cast<CCursorText*>(V().GetCurentCursor());
  ASSERT_NE(nullptr, tool);
  CFormatText* before = tool->GetFormatText();
  CTextStyle style = *D().GetTextStyle();
  style.m_nSize = 40;
  style.m_nMask = CTextStyle::SIZE;
  style.m_bApply = FALSE;
  Routed(ID_BRISEL_MODIFY_TEXTSTYLE, &style);
  ASSERT_NE(before, tool->GetFormatText());
  CString text;
  tool->GetFormatText()->GetValue(&text);
  EXPECT_EQ("Tavle", text);
}

TEST_F(DrawingToolsTest, ThePictureToolSendsItsOwnCopyOfThePath) {
  std::string path = tvtest::Folder("pictures") + "/picture.bmp";
  PutFile(path, BitmapFile(4, 3, RGB(10, 200, 10)));
  std::string given = path;
  V().InsertCursor(new CCursorImage(ID_BRISEL_IMAGE, given.data()), 1);
  given.assign(given.size(), 'x');  // the caller's text may go: the tool has its own
  Click(150, 100);
  Click(250, 180);
  const auto pictures = V().SentOf(ID_BRISEL_CREATE);
  ASSERT_EQ(1u, pictures.size());
  EXPECT_EQ(SK_BITMAP, pictures[0].decor.kind);
  EXPECT_EQ(path, pictures[0].text);
}

// ---- The view's levels and tick marks ----

TEST_F(DrawingToolsTest, TheMoveCommandOverThePolylineComesAtLevelTwoAndGoesBack) {
  Object(SK_RECTANGLE, {{-3000, 3000}, {3000, -1500}});
  SelectAllObjects();
  Routed(ID_BRISEL_POLYLINE);
  int countInDialog = 0;
  UINT topInDialog = 0;
  int tickInDialog = -1;
  tv::QueueDialogAction("Skyv", [&](HWND dialog) {
    countInDialog = V().GetCursorCount();
    topInDialog = V().GetActiveCommand();
    tickInDialog = Update(ID_BRISEL_MOVEDECOR).checked;
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  Routed(ID_BRISEL_MOVEDECOR);
  EXPECT_EQ(3, countInDialog);
  EXPECT_EQ(UINT(ID_BRISEL_MOVEDECOR), topInDialog);
  EXPECT_EQ(1, tickInDialog);
  EXPECT_EQ(ID_BRISEL_POLYLINE, V().GetActiveCommand());
  EXPECT_EQ(2, V().GetCursorCount());
}

TEST_F(DrawingToolsTest, SelectKeepsLevelsZeroAndOneAndTicksOnlyTheSelectionTools) {
  EnterDecor();
  EXPECT_EQ(2, V().GetCursorCount());
  EXPECT_EQ(1, Update(ID_BRISEL_SELECTIONNER).checked);
  Routed(ID_BRISEL_SEGMENT);
  EXPECT_EQ(3, V().GetCursorCount());
  EXPECT_EQ(0, Update(ID_BRISEL_SELECTIONNER).checked);
  EXPECT_EQ(1, Update(ID_BRISEL_SEGMENT).checked);
  EXPECT_EQ(0, Update(ID_BRISEL_ARC).checked);
  Routed(ID_BRISEL_SELECTIONNER);
  EXPECT_EQ(2, V().GetCursorCount());
  EXPECT_EQ(UINT(ID_BRISEL_SELECTION_TOOL), V().GetActiveCommand());
}

TEST_F(DrawingToolsTest, TheDuplicateToolTicks51003AndTheMoveCommandsNeedASelection) {
  EXPECT_EQ(0, Update(ID_BRISEL_DUPLICATEDECOR).enabled);
  EXPECT_EQ(0, Update(ID_BRISEL_MOVEDECOR).enabled);
  Object(SK_RECTANGLE, {{-3000, 3000}, {3000, -1500}});
  SelectAllObjects();
  EXPECT_EQ(1, Update(ID_BRISEL_MOVEDECOR).enabled);
  int tick = -1, copyTick = -1;
  tv::QueueDialogAction("Skyv", [&](HWND dialog) {
    tick = Update(ID_BRISEL_DUPLICATEDECOR).checked;
    copyTick = Update(ID_BRISEL_COPIER).checked;
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  Routed(ID_BRISEL_DUPLICATEDECOR);
  EXPECT_EQ(1, tick);
  EXPECT_NE(1, copyTick);
}

}  // namespace drawingtoolstest
