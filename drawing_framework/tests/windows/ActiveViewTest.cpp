// The drawing document in a framework child frame of the test application:
// the commands that look for the active view, the style buttons' colour
// dialogs, and a drawing made through the main window's routing, saved into
// a compound file and opened again.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "DrawingApp.h"
#include "PlandorTestSupport.h"
#include "controls/CommonDialogDriver.h"
#include "ostrel/Storage.h"
#include "testsupport/TestEnv.h"

using namespace plandortest;

namespace activeviewtest {

// Each test gets its own fixture object and so its own application, which means labels, selection
// and current styles start afresh in each one.
class DrawingAppTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body but still run TearDown, so Stop is also
  // called after a Start that failed.
  void SetUp() override { ASSERT_TRUE(app.Start()); }
  void TearDown() override { app.Stop(); }

  // 51300 through the main window, as the drawing tools send it.
  int CreateRouted(int kind, std::vector<POINT> points, const char* text = nullptr, int angle = 0) {
    // The engine record lives inside CreateWith and points into the vector moved there, so both
    // last until Send returns. The label comes back through that record, and a refused command
    // gives 0.
    return CreateWith([&](SDecorData* rec) { return app.Send(ID_BRISEL_CREATE, rec); }, kind, std::move(points), text,
                      angle);
  }

  CDrawingTestApp app;
};

// The corners of a rectangle turned a quarter turn counter-clockwise about p.
RECT QuarterTurned(const RECT& r, POINT p) {
  // With y running up, the turn takes an offset (dx, dy) from p to (-dy, dx). For left 100, top
  // 100, right 300, bottom 60 about (100, 100), the corners become (100, 100) and (140, 300).
  const LONG x1 = p.x - (r.top - p.y), y1 = p.y + (r.left - p.x);
  const LONG x2 = p.x - (r.bottom - p.y), y2 = p.y + (r.right - p.x);
  // Turning can swap which corner is left or top, so the sides are sorted again, with top the
  // larger y. The example gives left 100, top 300, right 140, bottom 100.
  return RECT{std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
}

}  // namespace activeviewtest

using namespace activeviewtest;

TEST_F(DrawingAppTest, TextAt90IsTurnedAboutItsFirstPointByTheActiveView) {
  CBriselDoc* doc = app.Doc();
  ASSERT_NE(nullptr, doc);
  // Both texts have the same points and string, so the flat one's rectangle, turned by
  // calculation, is what the engine should report for the other.
  const WORD flat = WORD(CreateRouted(SK_TEXT, {{100, 100}, {300, 60}}, "Tavle"));
  const WORD turned = WORD(CreateRouted(SK_TEXT, {{100, 100}, {300, 60}}, "Tavle", 90));
  ASSERT_NE(0, flat);
  ASSERT_NE(0, turned);
  const RECT expected = QuarterTurned(ObjectRect(doc->GetMGU(), flat), POINT{100, 100});
  const RECT got = ObjectRect(doc->GetMGU(), turned);
  EXPECT_NEAR(expected.left, got.left, 2);
  EXPECT_NEAR(expected.top, got.top, 2);
  EXPECT_NEAR(expected.right, got.right, 2);
  EXPECT_NEAR(expected.bottom, got.bottom, 2);
  EXPECT_NE(Describe(doc->GetMGU(), flat).escapement, Describe(doc->GetMGU(), turned).escapement);
  WORD selected = 0;
  SK_GetControl(doc->GetMGU(), 90, &selected);
  EXPECT_EQ(1, selected);  // the turned text stays the selection
  EXPECT_NE(app.View()->hints.end(), std::find(app.View()->hints.begin(), app.View()->hints.end(), 51103));
}

TEST_F(DrawingAppTest, VirtualEditZoneAndSuperScaleFollowTheActiveView) {
  CBriselDoc* doc = app.Doc();
  const CRect page = app.View()->GetViewContext().rcLPage();
  // A null page would let the comparison with the zeroed work rectangle below succeed even if the
  // engine wrote nothing into it.
  ASSERT_FALSE(page.IsRectNull());
  doc->SetSuperScale(2.0f);
  EXPECT_FLOAT_EQ(2.0f, doc->GetSuperScale());
  EXPECT_EQ(page, *doc->GetVirtualEditZone());
  RECT work{};
  SK_GetControl(doc->GetMGU(), 25, &work);
  EXPECT_TRUE(SameRect(work, page));
  EXPECT_FLOAT_EQ(1.0f, doc->GetSuperScaleHalf());
}

TEST_F(DrawingAppTest, TextStyleChangesRefreshTheChildsBars) {
  ASSERT_TRUE(app.AddCountingBar());
  // The counter is static and outlives a single bar, so it is cleared after the bar is added and
  // just before the first counted command.
  CCountingBar::s_nUpdates = 0;
  CTextStyle style("Arial", 14);
  style.m_nMask = CTextStyle::SIZE;
  ASSERT_TRUE(app.Send(ID_BRISEL_MODIFY_TEXTSTYLE, &style));
  EXPECT_EQ(1, CCountingBar::s_nUpdates);
  app.Send(ID_FONT_BOLD, nullptr);  // the current style, then the bars once more
  // The counter was not cleared in between: the 1 from the size change plus 2 from the bold
  // command.
  EXPECT_EQ(3, CCountingBar::s_nUpdates);
  EXPECT_TRUE(app.Doc()->GetTextStyle()->m_bBold);
}

// The colour buttons open the framework's colour dialog; OK applies its
// colour to the selection, or to the current style when nothing is selected.
TEST_F(DrawingAppTest, ColourButtonsApplyTheChosenColour) {
  CBriselDoc* doc = app.Doc();
  CreateRouted(SK_RECTANGLE, {{0, 100}, {50, 60}});
  CreateRouted(SK_RECTANGLE, {{100, 100}, {150, 60}});
  SelectAll(*doc);
  // The answer has to be queued before the command is sent, because the dialog opens and closes
  // inside Send.
  tv::QueueColorAnswer(RGB(12, 34, 56));
  app.Send(ID_STYLE_COLOR_LINE, nullptr);
  tv::QueueColorAnswer(RGB(200, 0, 100));
  app.Send(ID_STYLE_COLOR_BRUSH, nullptr);
  // The two rectangles are the first objects of a fresh drawing, hence labels 1 and 2.
  for (WORD label : {WORD(1), WORD(2)}) {
    EXPECT_EQ(RGB(12, 34, 56), ColourOf(Describe(doc->GetMGU(), label).lineColour));
    EXPECT_EQ(RGB(200, 0, 100), ColourOf(Describe(doc->GetMGU(), label).brushColour));
  }
  // With nothing selected, the same kind of command now changes the document's current style,
  // which the next checks read instead of the objects.
  doc->UnSelectAll();
  tv::QueueColorAnswer(RGB(0, 0, 255));
  app.Send(ID_FONT_COLOR, nullptr);
  EXPECT_EQ(RGB(0, 0, 255), doc->GetTextStyle()->m_crText);
  tv::QueueColorAnswer(RGB(9, 9, 9));
  app.Send(ID_STYLE_COLOR_BKG, nullptr);
  EXPECT_EQ(RGB(9, 9, 9), doc->GetDrawStyle()->m_crBk);
  app.Send(ID_FONT_BKCOLOR, nullptr);  // nobody answers: cancelled, nothing changes
  EXPECT_EQ(RGB(255, 255, 255), doc->GetTextStyle()->m_crBk);
}

// The whole road: a drawing made only through payload commands, restyled,
// saved into a compound file through the window tools' streams and opened
// in a new document.
TEST_F(DrawingAppTest, DrawingMadeByCommandsSurvivesTheCompoundFile) {
  CBriselDoc* doc = app.Doc();
  const std::string folder = tvtest::Folder("pictures");
  std::vector<std::vector<BYTE>> pictures;
  for (int i = 0; i < 2; ++i) {
    // The bytes are kept to compare with the images after reopening. The pictures differ in size,
    // so a swapped order shows: rows of 12 and 16 bytes give files of 90 and 102 bytes.
    pictures.push_back(BitmapFile(4 + i, 3, RGB(40 * i, 100, 200)));
    PutFile(folder + "/p" + std::to_string(i) + ".bmp", pictures.back());
  }
  ASSERT_NE(0, CreateRouted(SK_LINE, {{10, 20}, {110, -20}}));
  ASSERT_NE(0, CreateRouted(SK_POLYLINE, {{0, 0}, {40, 10}, {80, -30}}));
  ASSERT_NE(0, CreateRouted(SK_ARC, {{200, 0}, {250, 50}, {300, 0}}));
  ASSERT_NE(0, CreateRouted(SK_TEXT, {{-40, -50}, {60, -80}}, "Tavle 1"));
  ASSERT_NE(0, CreateRouted(SK_TEXT, {{-200, -50}, {-100, -80}}, "Stående", 90));
  ASSERT_NE(0, CreateRouted(SK_RECTANGLE, {{0, 100}, {50, 60}}));
  ASSERT_NE(0, CreateRouted(SK_CIRCLE, {{400, 400}, {450, 400}}));
  ASSERT_NE(0, CreateRouted(SK_ELLIPSE, {{-100, 50}, {-20, 0}}));
  ASSERT_NE(0, CreateRouted(SK_POLYGON, {{300, 0}, {340, 60}, {380, 0}}));
  for (int i = 0; i < 2; ++i)
    ASSERT_NE(0, CreateRouted(SK_BITMAP, {{500 + 100 * i, 100}, {580 + 100 * i, 20}},
                              (folder + "/p" + std::to_string(i) + ".bmp").c_str()));
  SelectAll(*doc);
  CTextStyle bold("Times New Roman", 12, TRUE);
  bold.m_bApply = TRUE;
  // One command is sent for each mask value. The size 12 in the style is named by neither mask,
  // and only face and weight are checked at the end.
  for (int mask : {CTextStyle::FACE, CTextStyle::BOLD}) {
    bold.m_nMask = mask;
    ASSERT_TRUE(app.Send(ID_BRISEL_MODIFY_TEXTSTYLE, &bold));
  }
  CDrawStyle red(0, 3, RGB(255, 0, 0));
  red.m_bApply = TRUE;
  red.m_nMask = CDrawStyle::LINE_COLOR;
  ASSERT_TRUE(app.Send(ID_BRISEL_MODIFY_DRAWSTYLE, &red));

  const std::string path = tvtest::Folder("cfb") + "/project.tvr";
  std::vector<BYTE> stored;
  {
    // The inner block destroys this storage before the Python script and the second CStorage open
    // the same file.
    CStorage storage(path.c_str());
    ASSERT_NE(nullptr, storage.CreateStorage());
    // Taken straight from the document before saving, as the reference for the stream's bytes.
    stored = StoreBytes(*doc);
    ASSERT_TRUE(doc->OnSaveDocument(&storage, "Brisel"));
    ASSERT_EQ(1, storage.Commit());
  }
  // A reader independent of the window tools extracts the stream into a file beside the project;
  // any output from the script fails the test.
  const std::string out = tvtest::RunPython(
      "import sys, olefile\n"
      "ole = olefile.OleFileIO(sys.argv[1])\n"
      "open(sys.argv[1] + '.stream', 'wb').write(ole.openstream('Brisel').read())\n",
      path);
  EXPECT_EQ("", out);
  std::ifstream in(path + ".stream", std::ios::binary);
  EXPECT_EQ(stored, std::vector<BYTE>(std::istreambuf_iterator<char>(in), {}));

  CStorage storage(path.c_str());
  ASSERT_NE(nullptr, storage.GetStorage());
  storage.ParseStreams();
  CBriselDoc opened;
  // The document is on the stack, so the framework must not delete it when it closes.
  opened.m_bAutoDelete = FALSE;
  ASSERT_TRUE(opened.OnOpenDocument(&storage, "Brisel"));
  EXPECT_TRUE(EngineIdentical(doc->GetMGU(), opened.GetMGU()));
  SK_GetControl(opened.GetMGU(), 23, nullptr);
  ASSERT_EQ(2u, SK_IMAGE_GetNombreImages());
  // The engine counts images from 1 and the vector from 0, hence k - 1.
  for (int k = 1; k <= 2; ++k) {
    const auto* image = static_cast<const BYTE*>(SK_IMAGE_GetImage(k));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(pictures[k - 1], std::vector<BYTE>(image, image + SK_IMAGE_GetTailleImage(k)));
  }
  // The restyled objects kept their styles.
  for (WORD label = 1; label <= 11; ++label) {
    const tagCOMM c = Describe(opened.GetMGU(), label);
    if (c.type == SK_TEXT) {
      LOGFONTA font{};
      SK_GetFontText(opened.GetMGU(), label, 19, nullptr, nullptr, &font, nullptr);
      EXPECT_STREQ("Times New Roman", font.lfFaceName);
      EXPECT_EQ(700, font.lfWeight);
    } else if (c.type != SK_BITMAP) {
      EXPECT_EQ(RGB(255, 0, 0), ColourOf(c.lineColour)) << label;
    }
  }
}
