// The draw, text and show styles in the engine and on the selection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PlandorTestSupport.h"

using namespace plandortest;

namespace {

// 0xEE shows up if the engine writes nothing, where a 0 could pass for a real value. This is for
// one-byte defaults only: the alignment, code 33, is a WORD and would write past the byte.
BYTE DefaultByte(HMGU d, BYTE code) {
  BYTE b = 0xEE;
  SK_GetDefault(d, code, &b);
  return b;
}

}  // namespace

// The byte holds kind and hatch together: 0 is solid, 1 is hollow, and a hatched brush is 2 plus
// its hatch. Kind 2 with hatch 3 gives 5, and 5 splits back into 2 and 3.
TEST(DrawStyle, BrushKindAndHatchAreTheEngineByte) {
  struct Case {
    int kind, hatch;
    BYTE value;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {2, 3, 5}, {2, 5, 7}};
  for (const Case& c : cases) {
    CDrawStyle s(0, 1, 0, c.kind, c.hatch);
    EXPECT_EQ(c.value, s.GetBrushStyleByte());
    CDrawStyle back;
    back.SetFromBrushStyleByte(c.value);
    EXPECT_EQ(c.kind, back.m_nBrushKind);
    EXPECT_EQ(c.hatch, back.m_nHatch);
  }
}

TEST(DrawStyle, DefaultStyleInTheEngineIsHollowTransparentWidth1) {
  // A new document has already put its draw style into the engine, so the defaults can be read
  // without setting anything.
  DocFixture f;
  EXPECT_EQ(1, DefaultByte(f.D(), 17));
  EXPECT_EQ(0, DefaultByte(f.D(), 21));
  EXPECT_EQ(1, DefaultByte(f.D(), 20));
  CDrawStyle hatched(2, 3, RGB(1, 2, 3), 2, 3, RGB(10, 20, 30), 2, RGB(7, 8, 9));
  f.doc.SetCurrentDrawStyle(&hatched);
  // Kind 2 and hatch 3 are stored as 2 + 3.
  EXPECT_EQ(5, DefaultByte(f.D(), 17));
  RGBTRIPLE line{};
  SK_GetDefault(f.D(), 15, &line);
  EXPECT_EQ(3, line.rgbtBlue);  // blue, green, red
  EXPECT_EQ(1, line.rgbtRed);
  // 1 reads the draw style back from the engine into the document. The background mode makes the
  // round trip as well: the style's 2 is held as 1 in the engine and comes back as 2.
  f.doc.GetDefaults(1);
  const CDrawStyle& read = *f.doc.GetDrawStyle();
  EXPECT_EQ(2, read.m_nBrushKind);
  EXPECT_EQ(3, read.m_nHatch);
  EXPECT_EQ(RGB(10, 20, 30), read.m_crBrush);
  EXPECT_EQ(2, read.m_nBkMode);
  EXPECT_EQ(RGB(7, 8, 9), read.m_crBk);
  // All bits set means that a style read from the engine applies in all its parts.
  EXPECT_EQ(-1, read.m_nMask);
}

// Heights are tenths of a millimetre, 254 to the inch of 72 points, and negative as in a LOGFONT:
// 10 * 254 / 72 is 35.3, stored as -35. The way back has to round, since 35 * 72 / 254 is 9.9 and
// cutting it off would give 9 points.
TEST(TextStyle, PointsAndHeights) {
  struct Case {
    int points;
    LONG height;
  } cases[] = {{10, -35}, {12, -42}, {8, -28}, {72, -254}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.height, CTextStyle::PointsToHeight(c.points));
    EXPECT_EQ(c.points, CTextStyle::HeightToPoints(c.height));
  }
}

TEST(TextStyle, EngineFontFromTheStyleAndBack) {
  DocFixture f;
  CTextStyle twelve("Courier New", 12, TRUE, TRUE, FALSE, TRUE, 2, RGB(0, 0, 200), 2, RGB(255, 255, 0));
  f.doc.SetCurrentTextFontAndStyle(&twelve);
  LOGFONTA font{};
  SK_GetDefault(f.D(), 19, &font);
  EXPECT_EQ(-42, font.lfHeight);
  EXPECT_EQ(700, font.lfWeight);
  EXPECT_STREQ("Courier New", font.lfFaceName);
  WORD align = 0;  // a WORD in the engine as built
  SK_GetDefault(f.D(), 33, &align);
  EXPECT_EQ(2, align);
  // 600 is not bold: only 700 reads back as bold.
  font.lfWeight = 600;
  font.lfHeight = -35;
  SK_SetDefault(f.D(), 19, &font);
  // 2 reads the text style. The font was fetched, changed in weight and height and put back, so
  // italic survives from the first style, while -35 reads as 10 points.
  f.doc.GetDefaults(2);
  const CTextStyle& read = *f.doc.GetTextStyle();
  EXPECT_FALSE(read.m_bBold);
  EXPECT_EQ(10, read.m_nSize);
  EXPECT_TRUE(read.m_bItalic);
  EXPECT_EQ(RGB(0, 0, 200), read.m_crText);
  EXPECT_EQ(2, read.m_nBkMode);
  EXPECT_EQ(2, read.m_nAlign);
}

// The face array has 32 places, so a name of 40 characters keeps 31 and the last place stays 0,
// also after a shorter name is set. A null name gives Arial.
TEST(TextStyle, FaceNamesAreCutTo31CharactersAndEnded) {
  const std::string longName(40, 'F');
  CTextStyle s(longName.c_str());
  EXPECT_EQ(31u, std::strlen(s.m_szFace));
  s.SetFace("Arial");
  EXPECT_STREQ("Arial", s.m_szFace);
  EXPECT_EQ(0, s.m_szFace[31]);
  CTextStyle none(nullptr);
  EXPECT_STREQ("Arial", none.m_szFace);
}

// The values 3 and -99 are put straight into the engine, behind the document's styles.
// SetDefaults(4) has to leave them there, while SetDefaults(1) writes the document's own draw
// style over the line style.
TEST(Styles, SetDefaults4ChangesNoEngineDefault) {
  DocFixture f;
  BYTE style = 3;
  SK_SetDefault(f.D(), 16, &style);
  LOGFONTA font{};
  font.lfHeight = -99;
  SK_SetDefault(f.D(), 19, &font);
  f.doc.SetDefaults(4);
  EXPECT_EQ(3, DefaultByte(f.D(), 16));
  SK_GetDefault(f.D(), 19, &font);
  EXPECT_EQ(-99, font.lfHeight);
  f.doc.SetDefaults(1);  // the draw style back in the engine
  EXPECT_EQ(0, DefaultByte(f.D(), 16));
}

TEST(Styles, ModifySelectDrawChangesEveryObjectAndRepaintsOnce) {
  DocFixture f;
  Create(f.doc, SK_RECTANGLE, {{0, 100}, {50, 60}});
  Create(f.doc, SK_ELLIPSE, {{200, 100}, {260, 40}});
  SelectAll(f.doc);
  // Creating and selecting may send hints of their own; they are cleared so that the count below
  // covers the style change alone.
  f.view.hints.clear();
  CDrawStyle change(2, 1, 0, 1, 0, RGB(0, 128, 255));
  change.m_nMask = CDrawStyle::LINE_STYLE | CDrawStyle::BRUSH_COLOR;
  f.doc.OnModifySelectDraw(&change);
  for (WORD label : {WORD(1), WORD(2)}) {
    const tagCOMM c = Describe(f.D(), label);
    EXPECT_EQ(2, c.lineStyle);
    EXPECT_EQ(RGB(0, 128, 255), plandortest::ColourOf(c.brushColour));
    EXPECT_EQ(1, c.lineWidth);
  }
  // Two objects change but the view is told once: painting is held back during the loop and
  // refresh is on again afterwards.
  EXPECT_EQ(1u, f.view.Of(HINT_BRISEL_REPAINT).size());
  EXPECT_TRUE(f.doc.GetRefresh());
  EXPECT_TRUE(f.doc.IsModified());
}

// Refresh comes back on also when no text took the change, or the
// alignment found no text: later changes are painted again.
TEST(Styles, TextChangesOfTheSelectionAlwaysEndWithRefreshOn) {
  DocFixture f;
  Create(f.doc, SK_RECTANGLE, {{0, 100}, {50, 60}});
  SelectAll(f.doc);
  CTextStyle style("Times New Roman", 20);
  style.m_nMask = CTextStyle::SIZE;
  f.doc.OnModifySelectTextFont(&style);
  EXPECT_TRUE(f.doc.GetRefresh());
  style.m_nMask = CTextStyle::ALIGN;
  f.doc.OnModifySelectTextStyle(&style);
  EXPECT_TRUE(f.doc.GetRefresh());
  // A rectangle takes neither a font nor an alignment, so no change is announced.
  EXPECT_TRUE(f.view.Of(HINT_BRISEL_CHANGED).empty());
  f.view.hints.clear();
  Create(f.doc, SK_LINE, {{0, 0}, {10, 10}});
  EXPECT_FALSE(f.view.Of(HINT_BRISEL_REPAINT).empty());
}

TEST(Styles, TextFontChangeReachesTheSelectedTexts) {
  DocFixture f;
  Create(f.doc, SK_TEXT, {{0, 0}, {100, -20}}, "En");
  Create(f.doc, SK_TEXT, {{0, 200}, {100, 180}}, "To");
  Create(f.doc, SK_RECTANGLE, {{300, 100}, {350, 60}});
  SelectAll(f.doc);
  f.view.hints.clear();
  const std::string longFace = "Symbol" + std::string(40, 'x');
  CTextStyle style(longFace.c_str(), 20, TRUE);
  // The mask picks which part of the style is applied, so the three passes add up on the same
  // texts without undoing one another.
  for (int mask : {CTextStyle::FACE, CTextStyle::SIZE, CTextStyle::BOLD}) {
    style.m_nMask = mask;
    f.doc.OnModifySelectTextFont(&style);
  }
  for (WORD label : {WORD(1), WORD(2)}) {
    LOGFONTA font{};
    ASSERT_TRUE(SK_GetFontText(f.D(), label, 19, nullptr, nullptr, &font, nullptr));
    // 20 points are 20 * 254 / 72 = 70.6, rounded to 71.
    EXPECT_EQ(-71, font.lfHeight);
    EXPECT_EQ(700, font.lfWeight);
    // The name is compared with the style's own cut copy: "Symbol" and 25 of the 40 letters.
    EXPECT_EQ(std::string(style.m_szFace), font.lfFaceName);
  }
  // One hint comes from each of the three calls, not one for each of the two texts.
  EXPECT_EQ(3u, f.view.Of(HINT_BRISEL_CHANGED).size());
  EXPECT_TRUE(f.doc.GetRefresh());
}

TEST(ShowStyle, LayersAndCurrentLayerGoToTheEngineAndBack) {
  DocFixture f;
  CShowStyle show;
  show.m_layers[7] = 0;
  show.m_nCurrentLayer = 12;
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_MODIFY_SHOWSTYLE, &show));
  EXPECT_EQ(12, DefaultByte(f.D(), 10));
  ASSERT_FALSE(f.view.Of(HINT_BRISEL_REPAINT).empty());
  // The receiving style starts from other arguments than the default one, so what is read below
  // has to come from the document's answer. Layer 8 was not touched and is still on.
  CShowStyle read(nullptr, 0);
  ASSERT_TRUE(Send(f.doc, ID_BRISEL_GET_SHOWSTYLE, &read));
  EXPECT_EQ(12, read.m_nCurrentLayer);
  EXPECT_EQ(0, read.m_layers[7]);
  EXPECT_EQ(1, read.m_layers[8]);
}

TEST(Styles, ContainerHelpersSetTheGivenContainer) {
  HMGU other = SK_CreateBrisel(0);
  // These helpers work on a container without a document. The pen takes width before style, the
  // reverse of CDrawStyle's constructor: 4 is the width and 2 the style.
  CBriselDoc::SetPenInMGU(other, RGB(10, 0, 0), 4, 2);
  CBriselDoc::SetBrushInMGU(other, RGB(0, 10, 0), 2, 1);
  CBriselDoc::SetBkModeInMGU(other, 2);
  CBriselDoc::SetBkColorInMGU(other, RGB(1, 1, 1));
  EXPECT_EQ(4, DefaultByte(other, 20));
  EXPECT_EQ(2, DefaultByte(other, 16));
  // Kind 2 plus hatch 1.
  EXPECT_EQ(3, DefaultByte(other, 17));
  EXPECT_EQ(1, DefaultByte(other, 21));
  CFont font;
  font.CreateFont(-42, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 0, "Courier New");
  CBriselDoc::SetFontInMGU(other, &font);
  LOGFONTA read{};
  SK_GetDefault(other, 19, &read);
  EXPECT_EQ(-42, read.lfHeight);
  SK_DestroyBrisel(other);
}
