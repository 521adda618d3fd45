// Formatted texts: heights, alignment words, fonts and their manager,
// measuring, painting into memory bitmaps and into the layered export.
#include <gtest/gtest.h>


#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "export/ExtendedDC.h"
#include "gdi/GdiSupport.h"
#include "ostrel/FontMgr.h"
#include "ostrel/FormatText.h"
#include "ostrel/OsFunctions.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/PngCompare.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

namespace format_text_test {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Reaches what a text keeps inside: its font and manager.
class ProbeText : public CFormatText {
 public:
  using CFormatText::CFormatText;
  using CFormatText::GetFont;
  using CFormatText::operator=;
  CFont* Font() const { return m_pFont; }
  CFontMgr* Manager() const { return m_pFontMgr; }
  HGDIOBJ FontHandle() const { return m_pFont ? m_pFont->m_hObject : nullptr; }
};

// A memory bitmap with a y-up isotropic mapping of one logical unit per
// pixel: logical (0, 0) is the bitmap's bottom-left corner.
class YUpCanvas {
 public:
  YUpCanvas(int width, int height) : canvas_(width, height) {
    dc_.Attach(canvas_.dc());
    dc_.SetMapMode(MM_ISOTROPIC);
    dc_.SetWindowExt(1, 1);
    dc_.SetViewportExt(1, -1);
    dc_.SetViewportOrg(0, height);
  }
  ~YUpCanvas() { dc_.Detach(); }
  CDC* dc() { return &dc_; }
  int width() const { return canvas_.width(); }
  int height() const { return canvas_.height(); }
  // The device pixel at (x, y).
  COLORREF Pixel(int x, int y) const { return GetPixel(canvas_.dc(), x, canvas_.height() - y); }
  // The pixels that are not white, as a device rectangle (empty for none).
  RECT Ink() const {
    RECT ink{canvas_.width(), canvas_.height(), 0, 0};
    for (int y = 0; y < canvas_.height(); ++y)
      for (int x = 0; x < canvas_.width(); ++x)
        if (Pixel(x, y) != kWhite) {
          ink.left = std::min<LONG>(ink.left, x), ink.top = std::min<LONG>(ink.top, y);
          ink.right = std::max<LONG>(ink.right, x + 1), ink.bottom = std::max<LONG>(ink.bottom, y + 1);
        }
    if (ink.right <= ink.left) return RECT{0, 0, 0, 0};
    return ink;
  }
  // A logical rectangle of either orientation as a normalised device one.
  RECT Device(RECT logical) const {
    dc_.LPtoDP(&logical);
    if (logical.left > logical.right) std::swap(logical.left, logical.right);
    if (logical.top > logical.bottom) std::swap(logical.top, logical.bottom);
    return logical;
  }
  std::string Save(const std::string& name) {
    const std::string path = tvtest::Folder("png") + "/" + name;
    tv::SaveBitmapPng(canvas_.bitmap(), path);
    tvtest::KeepForReview(path);
    return path;
  }

 private:
  tvtest::MemoryCanvas canvas_;
  CDC dc_;
};

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The width and height of a text measured at 0 degrees with the font the
// text object builds for these attributes.
SIZE Measured(const char* text, int points = 11, long style = 0) {
  std::unique_ptr<CFont> font(CFontMgr::BuildFont("Arial", points, style, 0));
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  CFont* old = memory.SelectObject(font.get());
  CRect r(0, 0, 0, 0);
  memory.DrawText(text, -1, &r, DT_CALCRECT | DT_NOPREFIX);
  memory.SelectObject(old);
  return SIZE{r.Width(), r.Height()};
}

using tvtest::SamePng;

}  // namespace

// ---------------------------------------------------------------- functions

TEST(FormatTextFunctions, PointsAndHeightsConvertBothWays) {
  struct Case {
    int points, height;
  } cases[] = {{11, -39}, {8, -28}, {10, -35}, {12, -42}, {24, -85}, {1, -4}};
  for (const auto& c : cases) {
    EXPECT_EQ(OS_CorrectText(c.points), c.height) << c.points;
    EXPECT_EQ(OS_DeCorrectText(c.height), c.points) << c.height;
  }
  // Sizes whose heights do not fit an int are held to the largest.
  EXPECT_EQ(OS_CorrectText(INT_MAX), -INT_MAX);
  EXPECT_EQ(OS_CorrectText(INT_MIN), INT_MAX);
}

TEST(FormatTextFunctions, InvertCadrageMirrorsOneGroupEach) {
  struct Case {
    void (*invert)(long*);
    long in, out;
  } cases[] = {
      {OS_InvertCadrageHor, 0x109, 0x121}, {OS_InvertCadrageHor, 0x121, 0x109}, {OS_InvertCadrageHor, 0x111, 0x111},
      {OS_InvertCadrageVer, 0x109, 0x049}, {OS_InvertCadrageVer, 0x049, 0x049}, {OS_InvertCadrageVer, 0x189, 0x049},
      {OS_InvertCadrageVer, 0x089, 0x089}, {OS_InvertCadrageText, 0x109, 0x10C}, {OS_InvertCadrageText, 0x10C, 0x109},
      {OS_InvertCadrageText, 0x10A, 0x10A}, {OS_InvertCadrageText, 0x10B, 0x10C},
  };
  for (const auto& c : cases) {
    long format = c.in;
    c.invert(&format);
    EXPECT_EQ(format, c.out) << std::hex << c.in;
  }
  OS_InvertCadrageHor(nullptr);
}

// ---------------------------------------------------------------- attributes

TEST(FormatText, NewTextHasTheDefaultsAndAnEmptyText) {
  CFormatText text;
  CString value = "x";
  text.GetValue(&value);
  EXPECT_EQ(value, "");
  EXPECT_EQ(text.GetAngle(), 0);
  LOGFONTA lf;
  text.SetStructFont(&lf);
  EXPECT_EQ(lf.lfHeight, 11);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfEscapement, 0);
  EXPECT_EQ(lf.lfItalic | lf.lfUnderline | lf.lfStrikeOut, 0);
  EXPECT_EQ(lf.lfCharSet, 1);
  EXPECT_EQ(lf.lfOutPrecision, 4);
  EXPECT_EQ(lf.lfClipPrecision, 0x30);
  EXPECT_EQ(lf.lfQuality, 1);
  EXPECT_EQ(lf.lfPitchAndFamily, 0);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
}

TEST(FormatText, StructFontTakesStyleBitsAngleAndACutFace) {
  const CString face = "A face name that is longer than thirty-one characters";
  CFormatText text(0x1B, 14, face, 0, 0, 0x109, "T", 90, nullptr, nullptr);
  LOGFONTA lf;
  text.SetStructFont(&lf);
  EXPECT_EQ(lf.lfHeight, 14);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfEscapement, -900);
  EXPECT_EQ(lf.lfOrientation, -900);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(std::string(lf.lfFaceName), std::string(face.Left(31)));
}

TEST(FormatText, AnAngleOfMoreThanATurnGivesTheSameDirection) {
  // A damaged file's angle: its whole turns are dropped, never overflowing.
  const struct {
    int angle;
    LONG escapement;
  } cases[] = {{450, -900}, {-370, 100}, {360, 0}, {2147483647, -1270}, {-2147483647 - 1, 1280}};
  for (const auto& c : cases) {
    CFormatText text(0, 14, "Arial", 0, 0, 0x109, "T", c.angle, nullptr, nullptr);
    LOGFONTA lf;
    text.SetStructFont(&lf);
    EXPECT_EQ(lf.lfEscapement, c.escapement) << c.angle;
    EXPECT_EQ(lf.lfOrientation, c.escapement) << c.angle;
  }
}

TEST(FormatText, NullTextsAreTheSampleOrEmpty) {
  CFormatText built(0, 11, "Arial", 0, 0xFFFFFF, 0x109, nullptr, 0, nullptr, nullptr);
  CString value = "x";
  built.GetValue(&value);
  EXPECT_EQ(value, "");
  built.SetFormatText(0, 11, "Arial", 0, 0xFFFFFF, 0x109, nullptr, 0, nullptr);
  built.GetValue(&value);
  EXPECT_EQ(value, "AaBbCcDd");
  built.SetValue(nullptr);
  built.GetValue(&value);
  EXPECT_EQ(value, "AaBbCcDd");
}

TEST(FormatText, SetAngleGivesThePreviousAngle) {
  CFormatText text;
  EXPECT_EQ(text.SetAngle(90), 0);
  EXPECT_EQ(text.SetAngle(270), 90);
  EXPECT_EQ(text.GetAngle(), 270);
}

// ---------------------------------------------------------------- measuring

// The enclosing rectangle of "Tovren" anchored at (100, 200), y up, for
// each place of the block; w and h are the text's measured extent.
TEST(FormatText, EnclosingRectanglePerFormatBit) {
  const SIZE m = Measured("Tovren");
  const int w = m.cx, h = m.cy;
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  struct Case {
    long format;
    RECT expected;  // left, top, right, bottom with top above bottom
  } cases[] = {
      {0x109, {100, 200 + h, 100 + w, 200}},
      {0x049, {100, 200, 100 + w, 200 - h}},
      {0x089, {100, 200 + h / 2, 100 + w, 200 - h + h / 2}},
      {0x111, {100 - w / 2, 200 + h, 100 - w / 2 + w, 200}},
      {0x121, {100 - w, 200 + h, 100, 200}},
      {0x0A4, {100 - w, 200 + h / 2, 100, 200 - h + h / 2}},
      {0x001, {100, 200, 100 + w, 200 - h}},  // no place bit: the anchor is the top-left corner
      {0x1F9, {100, 200, 100 + w, 200 - h}},  // first bits found win
  };
  for (const auto& c : cases) {
    CPoint anchor(100, 200);
    CFormatText text(0, 11, "Arial", 0, 0xFFFFFF, c.format, "Tovren", 0, nullptr, &anchor);
    RECT r;
    text.GetEncombreText(&r);
    EXPECT_EQ(Show(r), Show(c.expected)) << std::hex << c.format;
  }
}

// Turned texts turn their block counter-clockwise (y up) about the anchor,
// as their glyphs turn; the rectangle is turned as two points and not put
// in order.
TEST(FormatText, EnclosingRectangleTurnsWithTheAngle) {
  const SIZE m = Measured("Tovren");
  const int w = m.cx, h = m.cy;
  struct Case {
    int angle;
    RECT expected;
  } cases[] = {
      {90, {100, 200, 100 - h, 200 + w}},
      {180, {100, 200, 100 - w, 200 - h}},
      {270, {100, 200, 100 + h, 200 - w}},
  };
  for (const auto& c : cases) {
    CPoint anchor(100, 200);
    CFormatText text(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "Tovren", c.angle, nullptr, &anchor);
    RECT r;
    text.GetEncombreText(&r);
    EXPECT_EQ(Show(r), Show(c.expected)) << c.angle;
  }
}

TEST(FormatText, AngleOutsideQuarterTurnsKeepsTheRectangleAndPaintsNothing) {
  CPoint anchor(50, 60);
  CFormatText text(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "Tovren", 0, nullptr, &anchor);
  RECT before, after;
  text.GetEncombreText(&before);
  text.SetAngle(45);
  text.SetValue("A much longer text than before");
  text.GetEncombreText(&after);
  EXPECT_EQ(Show(after), Show(before));
  YUpCanvas canvas(300, 200);
  EXPECT_EQ(text.Paint(canvas.dc(), nullptr), 1);
  EXPECT_EQ(Show(canvas.Ink()), Show(RECT{0, 0, 0, 0}));
}

TEST(FormatText, SetImplantTextMovesTheRectangleWithoutMeasuring) {
  CPoint anchor(10, 20);
  CFormatText text(0, 11, "Arial", 0, 0xFFFFFF, 0x121, "Tovren", 90, nullptr, &anchor);
  RECT before, after;
  text.GetEncombreText(&before);
  POINT moved{-35, 120};
  text.SetImplantText(&moved);
  text.GetEncombreText(&after);
  OffsetRect(&before, -45, 100);
  EXPECT_EQ(Show(after), Show(before));
  POINT implant;
  text.GetImplantText(&implant);
  EXPECT_EQ(implant.x, -35);
  EXPECT_EQ(implant.y, 120);
}

// ---------------------------------------------------------------- fonts

TEST(FontMgr, EqualAttributesShareOneFontUntilPurge) {
  CFontMgr manager;
  CFont* first = manager.GetFont("Arial", 11, 0x10, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager.GetFont("Arial", 11, 0x10, 0), first);
  EXPECT_NE(manager.GetFont("Arial", 11, 0x10, 90), first);
  EXPECT_NE(manager.GetFont("Arial", 111, 0, 0), manager.GetFont("Arial", 11, 10, 0));
  LOGFONT lf{};
  first->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -39);
  EXPECT_EQ(lf.lfWeight, 700);
  const HGDIOBJ before = first->m_hObject;
  manager.Purge();
  EXPECT_NE(manager.GetFont("Arial", 11, 0x10, 0)->m_hObject, before);
}

TEST(FontMgr, TwoTextsOfOneManagerGetTheSameFont) {
  CFontMgr manager;
  ProbeText a(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "A", 0, &manager, nullptr);
  ProbeText b(0, 11, "Arial", RGB(255, 0, 0), 0, 0x121, "B", 0, &manager, nullptr);
  ASSERT_EQ(a.GetFont(), 1);
  ASSERT_EQ(b.GetFont(), 1);
  EXPECT_EQ(a.FontHandle(), b.FontHandle());
  const HGDIOBJ shared = a.FontHandle();
  a.PurgeFont();
  EXPECT_EQ(a.Font(), nullptr);
  ASSERT_EQ(b.GetFont(), 1);
  EXPECT_NE(b.FontHandle(), shared);
}

// A managed text borrows the manager's font for one call only: measuring
// purges the manager, which would leave any kept pointer dangling.
TEST(FontMgr, ManagedTextsKeepNoFontBetweenCalls) {
  CFontMgr manager;
  ProbeText a(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "A", 0, &manager, nullptr);
  EXPECT_EQ(a.Font(), nullptr);
  YUpCanvas canvas(100, 100);
  EXPECT_EQ(a.Paint(canvas.dc(), nullptr), 1);
  EXPECT_EQ(a.Font(), nullptr);
  POINT at{10, 10};
  a.PaintCursor(canvas.dc(), &at);
  EXPECT_EQ(a.Font(), nullptr);
  ProbeText own(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "A", 0, nullptr, nullptr);
  EXPECT_NE(own.Font(), nullptr);
}

TEST(FormatText, AssignmentCopiesAttributesWithoutMeasuring) {
  CPoint anchor(5, 6);
  CFormatText source(0x04, 20, "Times New Roman", RGB(1, 2, 3), RGB(4, 5, 6), 0x49, "One\r\nTwo", 180, nullptr,
                     &anchor);
  ProbeText copy;
  copy = source;
  CString value;
  copy.GetValue(&value);
  EXPECT_EQ(value, "One\r\nTwo");
  EXPECT_EQ(copy.GetAngle(), 180);
  RECT a, b;
  source.GetEncombreText(&a);
  copy.GetEncombreText(&b);
  EXPECT_EQ(Show(b), Show(a));
  POINT implant;
  copy.GetImplantText(&implant);
  EXPECT_EQ(implant.x, 5);
  EXPECT_EQ(implant.y, 6);
  LOGFONTA lf;
  copy.SetStructFont(&lf);
  EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
  EXPECT_EQ(lf.lfHeight, 20);
  ASSERT_NE(copy.Font(), nullptr);
  LOGFONT built{};
  copy.Font()->GetLogFont(&built);
  EXPECT_EQ(built.lfHeight, OS_CorrectText(20));
  copy = copy;
  EXPECT_EQ(copy.GetAngle(), 180);
}

// A managed text given the attributes of an unmanaged one loses its
// manager, and the manager's font stays the manager's.
TEST(FormatText, AssignmentNeverDeletesTheManagersFont) {
  CFontMgr manager;
  ProbeText managed(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "A", 0, &manager, nullptr);
  ASSERT_EQ(managed.GetFont(), 1);
  CFont* managers = managed.Font();
  CFormatText plain(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "B", 0, nullptr, nullptr);
  managed = plain;
  EXPECT_EQ(managed.Manager(), nullptr);
  ASSERT_NE(managed.Font(), nullptr);
  EXPECT_NE(managed.Font(), managers);
  EXPECT_EQ(manager.GetFont("Arial", 11, 0, 0), managers);
  EXPECT_EQ(GetObjectType(managers->m_hObject), DWORD(OBJ_FONT));

  // An unmanaged text stays unmanaged whatever the other has.
  ProbeText other(0, 11, "Arial", 0, 0xFFFFFF, 0x109, "C", 0, &manager, nullptr);
  plain = other;
  CFontMgr second;
  ProbeText moved(0, 12, "Arial", 0, 0xFFFFFF, 0x109, "D", 0, &second, nullptr);
  moved = other;
  EXPECT_EQ(moved.Manager(), &manager);
  EXPECT_EQ(moved.Font(), nullptr);
}

// ---------------------------------------------------------------- painting

TEST(FormatText, DefaultTextPaintsNothing) {
  CFormatText text;
  YUpCanvas canvas(100, 100);
  EXPECT_EQ(text.Paint(canvas.dc(), nullptr), 1);
  EXPECT_EQ(Show(canvas.Ink()), Show(RECT{0, 0, 0, 0}));
}

// Each quarter turn paints its lines inside the enclosing rectangle that
// measuring gave, whatever the block's place against the anchor.
TEST(FormatText, TurnedTextsLieInsideTheirRectangles) {
  for (long format : {0x109L, 0x0A2L, 0x064L}) {
    for (int angle : {0, 90, 180, 270}) {
      YUpCanvas canvas(300, 300);
      CPoint anchor(150, 150);
      CFormatText text(0x10, 11, "Arial", RGB(0, 0, 160), 0xFFFFFF, format, "Tovren\r\nPlan", angle, nullptr,
                       &anchor);
      ASSERT_EQ(text.Paint(canvas.dc(), nullptr), 1);
      RECT r;
      text.GetEncombreText(&r);
      const RECT box = canvas.Device(r), ink = canvas.Ink();
      canvas.Save("turned-" + std::to_string(format) + "-" + std::to_string(angle) + ".png");
      EXPECT_GT(ink.right - ink.left, 20) << format << " at " << angle;
      EXPECT_TRUE(Inside(ink, box)) << format << " at " << angle << ": ink " << Show(ink) << " box " << Show(box);
    }
  }
}

TEST(FormatText, EmptyMiddleLineLeavesOneLineHeight) {
  const int lineHeight = Measured("Ab").cy;
  YUpCanvas canvas(200, 300);
  CPoint anchor(20, 280);
  CFormatText text(0, 11, "Arial", 0, 0xFFFFFF, 0x049, "Ab\r\n\r\nAb", 0, nullptr, &anchor);
  text.Paint(canvas.dc(), nullptr);
  // Rows with ink: two bands of the same glyphs, two line heights apart.
  std::vector<int> rows;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.Pixel(x, y) != kWhite) {
        rows.push_back(y);
        break;
      }
  ASSERT_FALSE(rows.empty());
  const int first = rows.front();
  const auto gap = std::adjacent_find(rows.begin(), rows.end(), [](int a, int b) { return b - a > 1; });
  ASSERT_NE(gap, rows.end());
  EXPECT_EQ(*(gap + 1) - first, 2 * lineHeight);
  EXPECT_GE(first, 20);
  EXPECT_LT(first, 20 + lineHeight);
  RECT r;
  text.GetEncombreText(&r);
  EXPECT_EQ(r.top - r.bottom, 3 * lineHeight);
}

TEST(FormatText, CursorFillsEachLineInTheTextColour) {
  YUpCanvas canvas(300, 200);
  CPoint anchor(40, 40);
  CFormatText text(0, 11, "Arial", RGB(200, 0, 0), 0xFFFFFF, 0x109, "Tovren\r\n\r\nPlan", 0, nullptr, &anchor);
  POINT at{40, 40};
  text.PaintCursor(canvas.dc(), &at);
  canvas.Save("cursor.png");
  RECT r;
  text.GetEncombreText(&r);
  const RECT box = canvas.Device(r), ink = canvas.Ink();
  EXPECT_TRUE(Inside(ink, box)) << Show(ink) << " in " << Show(box);
  EXPECT_EQ(ink.left, box.left);
  EXPECT_EQ(ink.top, box.top);
  EXPECT_EQ(canvas.Pixel(ink.left + 2, ink.top + 2), RGB(200, 0, 0));
  // The empty middle line is not filled.
  const int lineHeight = Measured("Plan").cy;
  EXPECT_EQ(canvas.Pixel(ink.left + 2, box.top + lineHeight + lineHeight / 2), kWhite);
  EXPECT_EQ(canvas.dc()->GetTextAlign(), 0u);
}

// Turned, the cursor fills the turned rectangle of the text: all of it for
// a single line (less the right and bottom edges that a shape without a pen
// leaves out).
TEST(FormatText, TurnedCursorFillsTheTurnedRectangle) {
  for (int angle : {90, 180, 270}) {
    YUpCanvas canvas(200, 200);
    CPoint anchor(100, 100);
    CFormatText text(0, 11, "Arial", RGB(0, 0, 0), 0xFFFFFF, 0x111, "Tovren", angle, nullptr, &anchor);
    POINT at = anchor;
    text.PaintCursor(canvas.dc(), &at);
    RECT r;
    text.GetEncombreText(&r);
    RECT box = canvas.Device(r);
    const RECT ink = canvas.Ink();
    EXPECT_TRUE(Inside(ink, box)) << angle << ": " << Show(ink) << " in " << Show(box);
    InflateRect(&box, -1, -1);
    EXPECT_TRUE(Inside(box, ink)) << angle << ": " << Show(box) << " in " << Show(ink);
  }
}

TEST(FormatText, PaintRestoresColourFontAndAlignment) {
  YUpCanvas canvas(200, 100);
  CFont* font = canvas.dc()->GetCurrentFont();
  canvas.dc()->SetTextColor(RGB(1, 2, 3));
  canvas.dc()->SetTextAlign(TA_BASELINE);
  CPoint anchor(10, 10);
  CFormatText text(0x04, 11, "Arial", RGB(0, 0, 255), RGB(255, 255, 0), 0x109, "Opaque", 0, nullptr, &anchor);
  text.Paint(canvas.dc(), nullptr);
  EXPECT_EQ(canvas.dc()->GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(canvas.dc()->GetTextAlign(), UINT(TA_BASELINE));
  EXPECT_EQ(canvas.dc()->GetCurrentFont()->m_hObject, font->m_hObject);
  // Background mode and colour stay as the text set them.
  EXPECT_EQ(canvas.dc()->GetBkMode(), OPAQUE);
  EXPECT_EQ(canvas.dc()->GetBkColor(), RGB(255, 255, 0));
}

// The picture of a few texts, compared with the stored one pixel by pixel.
// data/formattext.png was written by this test and checked by eye; when the
// drawing changes on purpose, look at the new picture (saved in the test's
// png folder) before storing it.
TEST(FormatText, PaintedTextsMatchTheStoredPicture) {
  YUpCanvas canvas(320, 240);
  CPoint a(160, 230), b(20, 200), c(300, 20);
  CFormatText centred(0x14, 11, "Arial", RGB(0, 0, 160), RGB(255, 255, 160), 0x052, "Fordeling\r\n\r\nTavle 1A",
                      0, nullptr, &a);
  CFormatText turned(0x08, 10, "Times New Roman", RGB(160, 0, 0), 0xFFFFFF, 0x109, "Skinne", 270, nullptr, &b);
  CFormatText right(0x03, 9, "Courier New", RGB(0, 120, 0), 0xFFFFFF, 0x124, "Kurs\r\n& vern", 0, nullptr, &c);
  for (CFormatText* text : {&centred, &turned, &right}) ASSERT_EQ(text->Paint(canvas.dc(), nullptr), 1);
  const std::string actual = canvas.Save("formattext.png");
  EXPECT_TRUE(SamePng(tvtest::TestData("window_tools") + "/formattext.png", actual));
}

// Painted into a layered export, each line is one TEXT of the DXF with the
// text's angle, at the place of the line on the screen, carrying what the
// painter attaches; the file audits clean.
TEST(FormatText, LayeredExportHoldsOneTextPerLine) {
  YUpCanvas canvas(300, 300);
  const std::string path = tvtest::Folder("dxf") + "/text.dxf";
  ASSERT_TRUE(C_extended_dc::BeginLayeredExport(canvas.dc(), path.c_str()));
  C_extended_dc::AddLayer("TEXTS");
  CPoint a(20, 250), b(200, 250);
  CFormatText lines(0, 11, "Arial", 0, 0xFFFFFF, 0x049, "Tovren\r\n\r\nPlan", 0, nullptr, &a);
  CFormatText turned(0x10, 11, "Arial", RGB(255, 0, 0), 0xFFFFFF, 0x049, "Skinne", 90, nullptr, &b);
  EXPECT_EQ(lines.Paint(canvas.dc(), nullptr, 1, 0, "Q1", "Etikett", "Tovren"), 1);
  EXPECT_EQ(turned.Paint(canvas.dc(), nullptr), 1);
  ASSERT_EQ(C_extended_dc::EndLayeredExport(), path);
  const int h = Measured("Plan").cy;
  const std::string out =
      tvtest::RunPython("import ezdxf\ndoc = ezdxf.readfile('" + path +
             "')\n"
             "for t in doc.modelspace().query('TEXT'):\n"
             "  p = t.dxf.align_point if t.dxf.halign or t.dxf.valign else t.dxf.insert\n"
             "  x = [v for c, v in t.get_xdata('TOVREN')] if t.has_xdata('TOVREN') else []\n"
             "  print(t.dxf.text, t.dxf.layer, round(t.dxf.rotation), t.dxf.height > 20, round(p[0]), round(p[1]), x)\n"
             "auditor = doc.audit()\n"
             "print('errors', len(auditor.errors))\n");
  const std::string attached = "[1, 0, 'Q1', 'Etikett', 'Tovren']";
  EXPECT_EQ(out, "Tovren TEXTS 0 True 20 250 " + attached + "\nPlan TEXTS 0 True 20 " + std::to_string(250 - 2 * h) +
                     " " + attached + "\nSkinne TEXTS 90 True 200 250 []\nerrors 0\n");
}

}  // namespace format_text_test
