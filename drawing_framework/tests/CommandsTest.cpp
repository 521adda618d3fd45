// The drawing document's payload commands, sent through its command
// routing with their records as the tools and bars send them.
#include <gtest/gtest.h>

#include <string>

#include "PlandorTestSupport.h"
#include "win32/WinMessageBox.h"

using namespace plandortest;

namespace {

// Drives the drawing document through its command routing and checks three things after each
// command: the answer, the engine's state read back through the SK_ calls, and the notices the
// fixture's view has recorded. Each test builds its own DocFixture, so labels start at 1 and
// nothing is selected. Notices, message boxes and the modified flag pile up while a test prepares
// its drawing, so tests that check them clear them just before the command under test. Count reads
// a WORD control, 0 when the engine refuses; code 95 gives the number of selected objects.
WORD Count(HMGU d, BYTE code) {
  WORD n = 0;
  return SK_GetControl(d, code, &n) ? n : 0;
}

}  // namespace

TEST(Commands, CreateMakesEveryAcceptedKindSelected) {
  DocFixture f;
  const std::string folder = tvtest::Folder("pictures");
  BuildDrawing(f.doc, folder);
  // Ten objects with two notices each make 20.
  EXPECT_EQ(20u, f.view.Of(HINT_BRISEL_SELCHANGE).size());  // cleared, then the new one
  int objects = 0;
  for (WORD label = 1; label <= 10; ++label) objects += Describe(f.D(), label).type != 0;
  EXPECT_EQ(10, objects);
  EXPECT_EQ(1, Count(f.D(), 95));  // each new object replaces the selection
  EXPECT_EQ(2u, SK_IMAGE_GetNombreImages());
}

// The record works both ways: the command reads the kind and the points from it and writes the
// label back. The points are only borrowed, so the vector has to outlive the call.
TEST(Commands, CreateWritesTheNewLabelIntoTheRecord) {
  DocFixture f;
  std::vector<POINT> points{{0, 0}, {30, 30}};
  SDecorData rec;
  rec.kind = SK_LINE;
  rec.count = 2;
  rec.points = points.data();
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_CREATE, &rec));
  EXPECT_EQ(1, rec.label);
  EXPECT_TRUE(f.doc.IsModified());
}

TEST(Commands, CreateRefusesUnsupportedKindsQuietlyWithTheSelectionCleared) {
  for (int kind : {6, 10, 11, 12, 13, 0, 15}) {
    DocFixture f;
    Create(f.doc, SK_LINE, {{0, 0}, {30, 30}});
    // Without a selection to begin with, the count of 0 below would prove nothing.
    ASSERT_EQ(1, Count(f.D(), 95));
    tv::ResetMessageBoxes();
    EXPECT_EQ(0, Create(f.doc, kind, {{0, 10}, {10, 0}, {3, 3}})) << kind;
    // The selection is gone even though no object was made: a refused kind does not restore it.
    EXPECT_EQ(0, Count(f.D(), 95));
    EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  }
}

TEST(Commands, CreateOutsideTheWorkRectangleShowsTheMessage) {
  DocFixture f;
  RECT work{-100, 100, 100, -100};
  SK_SetControl(f.D(), 25, &work);
  tv::ResetMessageBoxes();
  // The work rectangle spans -100 to 100 both ways, with top above bottom; this one starts at x
  // 500 and y 500, wholly outside it.
  EXPECT_EQ(0, Create(f.doc, SK_RECTANGLE, {{500, 600}, {700, 500}}));
  const auto boxes = tv::ShownMessageBoxes();
  ASSERT_EQ(1u, boxes.size());
  // The literal is split after \xe5 because a hex escape runs on over every hex digit that
  // follows, and "de" would be taken into it.
  EXPECT_EQ("Objektet er utenfor arbeidsomr\xe5" "det!", boxes[0].text);
}

TEST(Commands, SelectAtAPointAndInARectangleOfAnyOrder) {
  DocFixture f;
  Create(f.doc, SK_RECTANGLE, {{0, 100}, {50, 60}});
  Create(f.doc, SK_RECTANGLE, {{200, 100}, {250, 60}});
  f.doc.UnSelectAll();
  f.view.hints.clear();
  SSelectRectData rect;
  // Put in order, this covers x from -10 to 300 and y from 0 to 200, so both rectangles lie
  // inside.
  rect.rect = RECT{300, 0, -10, 200};  // corners in the other order
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_SELECT_RECT, &rect));
  EXPECT_EQ(2, Count(f.D(), 95));
  SSelectPointData point;
  // On the left edge of the first rectangle, halfway between its top 100 and bottom 60. The
  // default for replace drops the other object, so the count falls from 2 to 1.
  point.point = POINT{0, 80};
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_SELECT_POINT, &point));
  EXPECT_EQ(1, Count(f.D(), 95));
  point.replace = 0;  // Shift: toggles
  point.point = POINT{200, 80};
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_SELECT_POINT, &point));
  EXPECT_EQ(2, Count(f.D(), 95));
  // One notice for each of the three select commands; those from the preparation were cleared
  // above.
  EXPECT_EQ(3u, f.view.Of(HINT_BRISEL_SELCHANGE).size());
}

// Two quarter turns about the centre of the selection rectangle.
TEST(Commands, RotateTurnsTheSelectionAboutItsCentre) {
  DocFixture f;
  Create(f.doc, SK_RECTANGLE, {{0, 100}, {40, 60}});
  Create(f.doc, SK_LINE, {{100, 10}, {150, 0}});
  SelectAll(f.doc);
  RECT selection{};
  SK_GetControl(f.D(), 27, &selection);
  // Top is the larger y, so the height is negative here and halving it still lands in the middle.
  const POINT c{selection.left + (selection.right - selection.left) / 2,
                selection.top + (selection.bottom - selection.top) / 2};
  const RECT before = ObjectRect(f.D(), 1);
  SDecorData rec;
  // Neither a label nor a centre is set, which makes the command turn the selection about its own
  // centre.
  rec.angle = 2;
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_ROTATE, &rec));
  const RECT after = ObjectRect(f.D(), 1);
  // A half turn maps x to 2 * c.x - x, so opposite edges change places: with c.x at 75, a right
  // edge at 40 becomes the left edge at 110.
  EXPECT_EQ(after.left, 2 * c.x - before.right);
  EXPECT_EQ(after.right, 2 * c.x - before.left);
  EXPECT_EQ(after.top, 2 * c.y - before.bottom);
  EXPECT_EQ(after.bottom, 2 * c.y - before.top);
  EXPECT_FALSE(f.view.Of(HINT_BRISEL_CHANGED).empty());
}

// A negative count turns nothing; counts beyond 4 turn modulo 4.
// Only a turn made marks the drawing changed: no turn, and a label that
// names no object, leave it as it was.
TEST(Commands, RotateCountsAreBounded) {
  // The angle counts quarter turns: 5 leaves one turn and 4 leaves none. The last case asks for
  // one turn of label 99, which does not exist; the command still answers TRUE, so the result
  // alone does not tell whether anything turned.
  struct Case {
    int angle;
    BOOL result;
    int turns;
    int label;
  } cases[] = {{-1, FALSE, 0, 1}, {-7, FALSE, 0, 1}, {0, TRUE, 0, 1}, {5, TRUE, 1, 1},
               {4, TRUE, 0, 1},   {1, TRUE, 1, 1},   {1, TRUE, 0, 99}};
  for (const Case& c : cases) {
    DocFixture f;
    Create(f.doc, SK_RECTANGLE, {{0, 100}, {40, 60}});
    const RECT before = ObjectRect(f.D(), 1);
    // The rectangle is 40 by 40 and would look the same after a turn about its own centre. About
    // (0, 0) a quarter turn carries it elsewhere, so comparing rectangles shows the turn.
    POINT centre{0, 0};
    SDecorData rec;
    rec.label = c.label;
    rec.angle = c.angle;
    rec.centre = &centre;
    // Creating the rectangle has already marked the document and sent notices; both are reset so
    // that what follows comes from the rotation.
    f.doc.SetModifiedFlag(FALSE);
    f.view.hints.clear();
    EXPECT_EQ(c.result, Send(f.doc, ID_BRISEL_ROTATE, &rec)) << c.angle;
    const RECT after = ObjectRect(f.D(), 1);
    EXPECT_EQ(c.turns == 1, !SameRect(before, after)) << c.angle;
    EXPECT_EQ(c.turns > 0, bool(f.doc.IsModified())) << c.angle << " " << c.label;
    EXPECT_EQ(c.turns > 0, !f.view.Of(HINT_BRISEL_CHANGED).empty()) << c.angle << " " << c.label;
  }
}

// With refresh off, a restack joins the area already pending: one repaint
// covers both when refresh comes back.
TEST(Commands, RestackJoinsThePendingArea) {
  DocFixture f;
  Create(f.doc, SK_RECTANGLE, {{0, 100}, {40, 60}});
  f.doc.SetRefresh(FALSE);
  Create(f.doc, SK_RECTANGLE, {{1000, 1100}, {1040, 1060}});  // pending, far away
  SSelectRectData first;
  // The object created last is the selected one, so the first rectangle has to be picked here;
  // otherwise the restack would act on the far one, whose area is pending already.
  first.rect = RECT{-10, 110, 50, 50};
  Send(f.doc, ID_BRISEL_SELECT_RECT, &first);
  f.view.hints.clear();
  Send(f.doc, ID_BRISEL_FRONT, static_cast<void*>(nullptr));
  f.doc.SetRefresh(TRUE);
  const auto repaints = f.view.Of(HINT_BRISEL_REPAINT);
  ASSERT_EQ(1u, repaints.size());
  const RECT& r = repaints[0].rect;
  // The single repaint must span both objects: from 0 to 1040 across, and from 60 up to 1100.
  EXPECT_LE(r.left, 0);
  EXPECT_GE(r.right, 1040);
  EXPECT_GE(r.top, 1100);
  EXPECT_LE(r.bottom, 60);
}

TEST(Commands, DrawStyleOfTwoRectanglesDifferingInLineColour) {
  DocFixture f;
  CDrawStyle red(0, 3, RGB(255, 0, 0), 0, 0, RGB(0, 255, 0));
  f.doc.SetCurrentDrawStyle(&red);
  Create(f.doc, SK_RECTANGLE, {{0, 100}, {40, 60}});
  CDrawStyle blue = red;
  blue.m_crLine = RGB(0, 0, 255);
  f.doc.SetCurrentDrawStyle(&blue);
  Create(f.doc, SK_RECTANGLE, {{100, 100}, {140, 60}});
  SelectAll(f.doc);
  CDrawStyle read;
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_GET_DRAWSTYLE, &read));
  // A set bit means that the selected objects agree on that attribute. Only the line colour
  // differs between the two, so its bit alone is cleared.
  EXPECT_EQ(~CDrawStyle::LINE_COLOR, read.m_nMask);
  EXPECT_TRUE(read.m_bApply);
  EXPECT_EQ(3, read.m_nLineWidth);
  EXPECT_EQ(0, read.m_nBrushKind);
  EXPECT_TRUE(read.m_crLine == RGB(255, 0, 0) || read.m_crLine == RGB(0, 0, 255));  // the first listed
  f.doc.UnSelectAll();
  CDrawStyle current;
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_GET_DRAWSTYLE, &current));
  // With nothing selected the command returns the current style instead: m_bApply is FALSE and the
  // mask is -1, every bit set, as a single style cannot disagree with itself.
  EXPECT_FALSE(current.m_bApply);
  EXPECT_EQ(-1, current.m_nMask);
  EXPECT_EQ(RGB(0, 0, 255), current.m_crLine);
}

TEST(Commands, TextStyleOfTheSelectedTexts) {
  DocFixture f;
  CTextStyle one("Arial", 10, TRUE);
  f.doc.SetCurrentTextFontAndStyle(&one);
  Create(f.doc, SK_TEXT, {{0, 0}, {100, -20}}, "En");
  CTextStyle two("Courier New", 10, TRUE, FALSE, FALSE, FALSE, 1);
  f.doc.SetCurrentTextFontAndStyle(&two);
  Create(f.doc, SK_TEXT, {{0, 200}, {100, 180}}, "To");
  // The selected rectangle has no text attributes and must not disturb what is read from the two
  // texts.
  Create(f.doc, SK_RECTANGLE, {{300, 100}, {350, 60}});
  SelectAll(f.doc);
  CTextStyle read;
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_GET_TEXTSTYLE, &read));
  EXPECT_TRUE(read.m_bApply);
  // The texts differ in face and alignment, so those two bits are cleared; size 10 and bold are
  // common to both and can be relied on.
  EXPECT_EQ(-1 & ~CTextStyle::FACE & ~CTextStyle::ALIGN, read.m_nMask);
  EXPECT_TRUE(std::string(read.m_szFace) == "Arial" || std::string(read.m_szFace) == "Courier New");
  EXPECT_TRUE(read.m_bBold);
  EXPECT_EQ(10, read.m_nSize);
}

TEST(Commands, ModifyDrawStyleNeedsASingleBit) {
  DocFixture f;
  CDrawStyle change(4, 7);
  // A mask of 3 has two bits set. The command still answers TRUE but changes nothing, so both the
  // engine's default and the document's own style must keep width 1.
  change.m_nMask = 3;
  change.m_bApply = FALSE;
  EXPECT_TRUE(Send(f.doc, ID_BRISEL_MODIFY_DRAWSTYLE, &change));
  BYTE width = 0;
  SK_GetDefault(f.D(), 20, &width);
  EXPECT_EQ(1, width);
  EXPECT_EQ(1, f.doc.GetDrawStyle()->m_nLineWidth);
  change.m_nMask = CDrawStyle::LINE_WIDTH;
  EXPECT_TRUE(Send(f.doc, ID_BRISEL_MODIFY_DRAWSTYLE, &change));
  SK_GetDefault(f.D(), 20, &width);
  EXPECT_EQ(7, width);
}

TEST(Commands, ModifyTextStyleGoesToTheSelectionOrTheCurrentStyle) {
  DocFixture f;
  Create(f.doc, SK_TEXT, {{0, 0}, {100, -20}}, "En");
  SelectAll(f.doc);
  CTextStyle change("Arial", 10);
  change.m_nMask = CTextStyle::ALIGN;
  change.m_nAlign = 2;
  // m_bApply chooses the target: TRUE sends the change to the selected texts, FALSE further down
  // sends it to the current style although the text is still selected.
  change.m_bApply = TRUE;
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_MODIFY_TEXTSTYLE, &change));
  WORD align = 0;
  SK_GetFontText(f.D(), 1, 33, &align, nullptr, nullptr, nullptr);
  EXPECT_EQ(2, align);
  change.m_nMask = CTextStyle::TEXT_COLOR;
  change.m_crText = RGB(0, 200, 0);
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_MODIFY_TEXTSTYLE, &change));
  // The engine reports a text's colour in the line colour of its description.
  EXPECT_EQ(RGB(0, 200, 0), ColourOf(Describe(f.D(), 1).lineColour));
  change.m_bApply = FALSE;
  change.m_nMask = CTextStyle::SIZE;
  change.m_nSize = 12;
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_MODIFY_TEXTSTYLE, &change));
  EXPECT_EQ(12, f.doc.GetTextStyle()->m_nSize);
  change.m_nMask = 3;  // two bits: nothing
  // A size unlike the current 12, so that a change let through by mistake would show.
  change.m_nSize = 30;
  EXPECT_TRUE(Send(f.doc, ID_BRISEL_MODIFY_TEXTSTYLE, &change));
  EXPECT_EQ(12, f.doc.GetTextStyle()->m_nSize);
}

TEST(Commands, BackgroundModeButtonToggles) {
  DocFixture f;
  EXPECT_EQ(1, f.doc.GetDrawStyle()->m_nBkMode);
  f.doc.OnCmdMsg(ID_STYLE_BKMODE, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(2, f.doc.GetDrawStyle()->m_nBkMode);
  BYTE mode = 0;
  SK_GetDefault(f.D(), 21, &mode);
  // The document and the engine number the modes differently: 2 in the document is 1 in the
  // engine's default.
  EXPECT_EQ(1, mode);
  f.doc.OnCmdMsg(ID_STYLE_BKMODE, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(1, f.doc.GetDrawStyle()->m_nBkMode);
}

TEST(Commands, FontButtonsChangeTheSelectedTexts) {
  DocFixture f;
  Create(f.doc, SK_TEXT, {{0, 0}, {100, -20}}, "En");
  SelectAll(f.doc);
  f.doc.OnCmdMsg(ID_FONT_BOLD, CN_COMMAND, nullptr, nullptr);
  f.doc.OnCmdMsg(ID_FONT_ITALIC, CN_COMMAND, nullptr, nullptr);
  f.doc.OnCmdMsg(ID_FONT_ALIGN_CENTER, CN_COMMAND, nullptr, nullptr);
  LOGFONTA font{};
  SK_GetFontText(f.D(), 1, 19, nullptr, nullptr, &font, nullptr);
  EXPECT_EQ(700, font.lfWeight);
  EXPECT_EQ(1, font.lfItalic);
  WORD align = 0;
  SK_GetFontText(f.D(), 1, 33, &align, nullptr, nullptr, nullptr);
  EXPECT_EQ(1, align);
  // The button toggles: the text was made bold above, so a second press brings the weight from 700
  // back to 400.
  f.doc.OnCmdMsg(ID_FONT_BOLD, CN_COMMAND, nullptr, nullptr);
  SK_GetFontText(f.D(), 1, 19, nullptr, nullptr, &font, nullptr);
  EXPECT_EQ(400, font.lfWeight);
  f.doc.UnSelectAll();  // with nothing selected the current style changes
  f.doc.OnCmdMsg(ID_FONT_UNDERLINE, CN_COMMAND, nullptr, nullptr);
  EXPECT_TRUE(f.doc.GetTextStyle()->m_bUnderline);
}

// The far offset is refused before anything changes, so the document stays unmodified. The 3000
// lines run into the segment limit: that also answers FALSE, but leaves the document modified. A
// FALSE answer therefore does not mean that the drawing is untouched.
TEST(Commands, DuplicateResults) {
  struct Case {
    int lines;
    SIZE offset;
    BOOL result;
    const char* message;
    bool modified;
  } cases[] = {
      {2, {10, 10}, TRUE, nullptr, true},
      {2, {40000, 0}, FALSE, "Objektet er utenfor arbeidsomr\xe5" "det!", false},
      {3000, {10, 0}, FALSE, "Segmentgrense overskredet", true},
  };
  for (const Case& c : cases) {
    DocFixture f;
    // The remainder keeps x between 0 and 49, so the many lines stay close together. The temporary
    // vector lives until the end of the full statement, long enough for the call that reads its
    // points.
    for (int i = 0; i < c.lines; ++i) f.doc.CreateObject(SK_LINE, 2, std::vector<POINT>{{i % 50, 0}, {i % 50, 9}}.data(), nullptr, 0, 0);
    SelectAll(f.doc);
    f.doc.SetModifiedFlag(FALSE);
    f.view.hints.clear();
    tv::ResetMessageBoxes();
    SDecorData rec;
    rec.offset = c.offset;
    EXPECT_EQ(c.result, Send(f.doc, ID_BRISEL_DUPLICATE, &rec)) << c.lines;
    ExpectOnlyMessage(c.message);
    EXPECT_EQ(c.modified, bool(f.doc.IsModified()));
  }
}

// Nothing to copy ends the copy with FALSE and nothing made.
TEST(Commands, DuplicateOfNothingFails) {
  DocFixture f;
  tv::ResetMessageBoxes();
  SDecorData rec;
  rec.offset = SIZE{5, 5};
  EXPECT_FALSE(Send(f.doc, ID_BRISEL_DUPLICATE, &rec));
  EXPECT_EQ(1, SK_GetControl(f.D(), 28, nullptr));  // the drawing is still empty
  EXPECT_FALSE(f.doc.IsSelect());
}

TEST(Commands, MoveDeleteFrontBackAndScale) {
  DocFixture f;
  Create(f.doc, SK_RECTANGLE, {{0, 100}, {40, 60}});
  Create(f.doc, SK_RECTANGLE, {{100, 100}, {140, 60}});
  // The rectangles are read back from the engine rather than taken from the coordinates given, so
  // the checks compare like with like.
  const RECT first = ObjectRect(f.D(), 1), second = ObjectRect(f.D(), 2);
  SDecorData rec;
  rec.offset = SIZE{5, -5};
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_MOVE, &rec));  // the selection: object 2
  const RECT moved = ObjectRect(f.D(), 2);
  EXPECT_TRUE(SameRect(moved, RECT{second.left + 5, second.top - 5, second.right + 5, second.bottom - 5}));
  EXPECT_TRUE(SameRect(ObjectRect(f.D(), 1), first));
  f.view.hints.clear();
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_BACK, static_cast<void*>(nullptr)));
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_FRONT, static_cast<void*>(nullptr)));
  EXPECT_EQ(2u, f.view.Of(HINT_BRISEL_REPAINT).size());
  // This is the lower left corner of object 2 after the move: 100 + 5 and 60 - 5. Scaling by 2
  // about it doubles the width and leaves the bottom edge in place, within the few units allowed.
  POINT fixed{105, 55};
  SDecorData scale;
  scale.xScale = 2.0, scale.yScale = 2.0;
  scale.centre = &fixed;
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_RESIZE, &scale));
  const RECT scaled = ObjectRect(f.D(), 2);
  EXPECT_NEAR(scaled.right - scaled.left, 2 * (moved.right - moved.left), 3);
  EXPECT_NEAR(scaled.bottom, moved.bottom, 2);
  SDecorData one;
  // A label acts on that object alone, whatever is selected: object 1 goes and the selected object
  // 2 stays. The record without a label, further down, deletes the selection.
  one.label = 1;
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_DELETE, &one));
  EXPECT_EQ(0, Describe(f.D(), 1).type);
  EXPECT_NE(0, Describe(f.D(), 2).type);
  SelectAll(f.doc);
  SDecorData selection;
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_DELETE, &selection));
  EXPECT_EQ(0, Describe(f.D(), 2).type);
}

TEST(Commands, FontListAndEditableLayers) {
  DocFixture f;
  // Room for 64 names in slots of 32 bytes, so the fifth name starts at byte 128.
  char names[64 * 32] = {};
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_LIST_FONT, names));
  EXPECT_STREQ("Wingdings", names + 4 * 32);
  CString layers[256];
  EXPECT_TRUE(Send(f.doc, ID_BRISEL_EDITABLE_LAYERS, layers));
  EXPECT_TRUE(layers[0].IsEmpty());
}

// The decision of the text tool's text object: opaque at background mode 2.
TEST(Commands, TextObjectStyleIsOpaqueAtBackgroundMode2) {
  struct Case {
    int bkMode;
    BOOL bold, italic, underline, strike;
    // The styles are sums of bits. Bold with underline gives 0x12 and background mode 2 adds 4;
    // all four attributes with mode 2 give 0x1F, which leaves 0x09 for italic and strike-out.
    long style;
  } cases[] = {{1, FALSE, FALSE, FALSE, FALSE, 0},    {2, FALSE, FALSE, FALSE, FALSE, 4},
               {2, TRUE, TRUE, TRUE, TRUE, 0x1F},     {1, TRUE, FALSE, TRUE, FALSE, 0x12}};
  for (const Case& c : cases) {
    CTextStyle s("Arial", 10, c.bold, c.italic, c.underline, c.strike, 0, 0, c.bkMode);
    EXPECT_EQ(c.style, CBriselDoc::FormatTextStyle(s));
  }
  // The three alignments share 0x40, and the rest doubles from one to the next: 0x09, 0x12, 0x24.
  EXPECT_EQ(0x49, CBriselDoc::FormatTextFormat(0));
  EXPECT_EQ(0x52, CBriselDoc::FormatTextFormat(1));
  EXPECT_EQ(0x64, CBriselDoc::FormatTextFormat(2));
}
