// The export library's drawing calls on contexts, and the layered export
// read back by ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <vector>

#include "export/ExtendedDC.h"
#include "gdi/GdiSupport.h"
#include "testsupport/TestEnv.h"

namespace {

// A white memory bitmap with its own context, so that a test can draw and then look at single
// pixels.
class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h) {
    dc_.CreateCompatibleDC(nullptr);
    // A fresh memory context holds a 1 x 1 monochrome bitmap, and a bitmap made compatible with it
    // would be monochrome too. The screen's context gives a colour one.
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    bitmap_.CreateCompatibleBitmap(&screen, w, h);
    old_ = dc_.SelectObject(&bitmap_);
    dc_.PatBlt(0, 0, w, h, WHITENESS);
  }
  // Members are destroyed in reverse order, bitmap_ before dc_, and GDI does not delete a bitmap
  // that is still selected. Putting the first one back releases it in time.
  ~Picture() { dc_.SelectObject(old_); }
  CDC& dc() { return dc_; }
  // Row by row from the top. GetPixel takes logical coordinates, so this suits only a context
  // still in the default mapping.
  std::vector<COLORREF> Pixels() {
    std::vector<COLORREF> out;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) out.push_back(dc_.GetPixel(x, y));
    return out;
  }

 private:
  int w_, h_;
  CDC dc_;
  CBitmap bitmap_;
  CBitmap* old_ = nullptr;
};

// A 1 x 1 black BMP, or its first `length` bytes (a damaged one).
std::string BlackBmp(const std::string& path, size_t length = 58) {
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                               0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 0, 0};
  // `length` may not exceed the 58 bytes of the array. The temporary stream closes at the end of
  // this statement, so the file is complete when the path is returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp), std::streamsize(length));
  return path;
}

class ExtendedDC : public ::testing::Test {
 protected:
  // Also runs after a test that a failed ASSERT ended between BeginLayeredExport and
  // EndLayeredExport. The library is called through its class, not an object, so what one test
  // sets could otherwise reach the next.
  void TearDown() override { C_extended_dc::Reset(); }
};

// Draws the same shapes once through the library and once directly on a twin context, then
// compares the two pixel by pixel.
TEST_F(ExtendedDC, CallsDrawAsTheirPlatformNamesakes) {
  Picture library(60, 40), direct(60, 40);
  CBrush brush(HS_CROSS, RGB(0, 0, 200));
  CPen pen(PS_DOT, 0, RGB(200, 0, 0));
  CDC* dcs[] = {&library.dc(), &direct.dc()};
  // The background mode decides what shows between hatch lines and pen dots, so it must be the
  // same on both contexts.
  for (CDC* dc : dcs) dc->SetBkMode(TRANSPARENT);
  C_extended_dc::selectObject(&library.dc(), &brush);
  C_extended_dc::selectObject(&library.dc(), &pen);
  C_extended_dc::rectangle(&library.dc(), 2, 2, 30, 30);
  C_extended_dc::ellipse(&library.dc(), 20, 5, 58, 38);
  C_extended_dc::moveToEx(&library.dc(), 0, 39);
  C_extended_dc::lineTo(&library.dc(), 59, 0);
  direct.dc().SelectObject(&brush);
  direct.dc().SelectObject(&pen);
  direct.dc().Rectangle(2, 2, 30, 30);
  direct.dc().Ellipse(20, 5, 58, 38);
  direct.dc().MoveTo(0, 39);
  direct.dc().LineTo(59, 0);
  EXPECT_EQ(library.Pixels(), direct.Pixels());
  // The brush and pen are destroyed before the two pictures, as they were declared later.
  // Selecting stock objects first releases them from both contexts.
  for (CDC* dc : dcs) {
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(WHITE_BRUSH);
  }
}

TEST_F(ExtendedDC, SelectHandsBackThePreviousAndDeleteLeavesCallersObjects) {
  Picture picture(4, 4);
  CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
  CPen* previous = C_extended_dc::selectObject(&picture.dc(), &pen);
  ASSERT_NE(previous, nullptr);
  // A new context starts with the stock black pen selected.
  EXPECT_EQ(previous->GetSafeHandle(), GetStockObject(BLACK_PEN));
  EXPECT_EQ(C_extended_dc::selectObject(&picture.dc(), previous), &pen);
  EXPECT_TRUE(C_extended_dc::deleteObject(&pen));
  // GetObjectType gives 0 for a handle that no longer exists, so OBJ_PEN proves that deleteObject
  // returned true without destroying the pen.
  EXPECT_EQ(GetObjectType(pen.GetSafeHandle()), DWORD(OBJ_PEN)) << "the caller's pen survives";
  HGDIOBJ stock = C_extended_dc::selectStockObject(&picture.dc(), NULL_PEN);
  // The black pen comes back here only because it was selected again above.
  EXPECT_EQ(stock, GetStockObject(BLACK_PEN));
  CFont font;
  font.CreatePointFont(100, "Arial");
  // This overload returns success and hands the previous font back through its last argument.
  CFont* old = nullptr;
  EXPECT_TRUE(C_extended_dc::selectObject(&picture.dc(), &font, &old));
  EXPECT_NE(old, nullptr);
  // Takes the local font out of the context before it is destroyed at the end of the test.
  C_extended_dc::selectObject(&picture.dc(), old);
}

TEST_F(ExtendedDC, PrinterContextsArePrinting) {
  Picture picture(4, 4);
  EXPECT_FALSE(C_extended_dc::isPrinting(&picture.dc()));
  CDC printer;
  printer.CreateDC("WINSPOOL", tv::PrinterName(), nullptr, nullptr);
  // No document has been started: the kind of context alone must decide the answer, for a CDC as
  // for a bare handle.
  EXPECT_TRUE(C_extended_dc::isPrinting(&printer));
  EXPECT_TRUE(C_extended_dc::isPrinting(printer.m_hDC));
}

TEST_F(ExtendedDC, MappingAndMeasuringGoThroughTheContext) {
  Picture picture(100, 100);
  CDC& dc = picture.dc();
  ASSERT_TRUE(C_extended_dc::assert_valid(&dc));
  // Sets up 10 logical units to a pixel, with y = 1000 at the top edge and y growing upward. In
  // MM_ISOTROPIC the window extent must be set before the viewport extent, because GDI adjusts the
  // latter to keep both axes at one scale.
  C_extended_dc::setMapMode(&dc, MM_ISOTROPIC);
  C_extended_dc::setWindowOrg(&dc, 0, 1000);
  C_extended_dc::setWindowExt(&dc, 1000, -1000);
  C_extended_dc::setViewportOrg(&dc, 0, 0);
  C_extended_dc::setViewportExt(&dc, 100, 100);
  POINT p{500, 500};
  C_extended_dc::lPtoDP(&dc, &p);
  // x is 500 * 100 / 1000 = 50, and y is (500 - 1000) * 100 / -1000 = 50.
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 50);
  SIZE s{10, 10};
  C_extended_dc::dPtoLP(&dc, &s);
  // A size is scaled but not shifted by the origins: 10 pixels are 100 units, and the height turns
  // negative because y runs upward.
  EXPECT_EQ(s.cx, 100);
  EXPECT_EQ(s.cy, -100);
  // An empty rectangle at the top edge for DT_CALCRECT to grow. With y upward the text extends to
  // smaller values, so the bottom must end below 1000.
  RECT r{0, 1000, 0, 1000};
  EXPECT_GT(C_extended_dc::drawText(&dc, "Tavle", -1, &r, DT_CALCRECT), 0);
  EXPECT_GT(r.right, 0);
  EXPECT_LT(r.bottom, 1000);
  EXPECT_FALSE(C_extended_dc::assert_valid(HDC(nullptr)));
  // Mode 0 means that no layered export is running; it becomes 1 while one is.
  EXPECT_EQ(C_extended_dc::get_current_mode_graphic(), 0);
}

TEST_F(ExtendedDC, ImageDrawsABmpAndIgnoresADamagedOne) {
  const std::string good = BlackBmp(tvtest::Folder("img") + "/black.bmp");
  // Cut off after 30 of the 58 bytes.
  const std::string bad = BlackBmp(tvtest::Folder("img") + "/bad.CF", 30);
  Picture picture(20, 20);
  EXPECT_TRUE(C_extended_dc::Image(&picture.dc(), good.c_str(), 5, 5, 10, 10));
  // The single pixel is stretched over the 10 x 10 box that starts at (5, 5). (10, 10) lies inside
  // it and (4, 4) just outside.
  EXPECT_EQ(picture.dc().GetPixel(10, 10), RGB(0, 0, 0));
  EXPECT_EQ(picture.dc().GetPixel(4, 4), RGB(255, 255, 255));
  Picture other(20, 20);
  EXPECT_FALSE(C_extended_dc::Image(&other.dc(), bad.c_str(), 5, 5, 10, 10));
  // The failed call must leave the context untouched, not just return false.
  EXPECT_EQ(other.dc().GetPixel(10, 10), RGB(255, 255, 255));
}

// A sheet as the layout tree draws it: y upward, a sheet layer, attributes
// in a layer of their own, one group per payload.
void DrawSheet(CDC& dc) {
  // 3000 x 2000 units on 300 x 200 pixels, so 10 units to a pixel, with y = 2000 at the top edge.
  C_extended_dc::setMapMode(&dc, MM_ISOTROPIC);
  C_extended_dc::setWindowOrg(&dc, 0, 2000);
  C_extended_dc::setWindowExt(&dc, 3000, -2000);
  C_extended_dc::setViewportOrg(&dc, 0, 0);
  C_extended_dc::setViewportExt(&dc, 300, 200);
  C_extended_dc::AddLayer("001 - Sheet");
  CBrush white(RGB(255, 255, 255));
  C_extended_dc::selectObject(&dc, &white);
  C_extended_dc::rectangle(&dc, 100, 1900, 2900, 100);
  int payload = 0;
  // The address serves only as the group's key. The shapes from here to the call with -2 belong to
  // one group, which the export turns into one block.
  C_extended_dc::setCurrentRegroupment(&payload);
  CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 255));
  CPen red(PS_SOLID, 5, RGB(255, 0, 0));
  C_extended_dc::selectObject(&dc, &hatch);
  C_extended_dc::selectObject(&dc, &red);
  // The first box is 1000 x 600, a true ellipse; the second is 600 x 600, which the export is
  // expected to write as a CIRCLE.
  C_extended_dc::ellipse(&dc, 300, 1500, 1300, 900);
  C_extended_dc::ellipse(&dc, 1500, 1500, 2100, 900);
  C_extended_dc::pie(&dc, 2200, 1500, 2800, 900, 2800, 1200, 2500, 1500);
  C_extended_dc::arc(&dc, 300, 800, 900, 200, 900, 500, 300, 500);
  POINT triangle[] = {{1000, 300}, {1400, 700}, {1800, 300}};
  C_extended_dc::polygon(&dc, triangle, 3);
  // Ends the group, so that the diagonal lands in model space, where the report looks for it.
  C_extended_dc::setCurrentRegroupment(-2L);
  C_extended_dc::moveToEx(&dc, 100, 100);
  C_extended_dc::lineTo(&dc, 2900, 1900);
  C_extended_dc::AddLayer("002 - Attributs");
  // In this y-up mapping the escapement -900 climbs on the screen: a DXF
  // angle of 90.
  CFont font;
  font.CreateFont(-80, 0, -900, -900, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  C_extended_dc::selectObject(&dc, &font);
  C_extended_dc::setTextAlign(&dc, TA_CENTER | TA_BASELINE);
  C_extended_dc::textOut(&dc, 1500, 1000, "Hovedbryter \xE6\xF8\xE5", 1, 2, "MODEL", "Q1", "63A", 0);
  // Releases the local font, pen and brush, which are destroyed on return while the context lives
  // on.
  C_extended_dc::selectStockObject(&dc, SYSTEM_FONT);
  C_extended_dc::selectStockObject(&dc, BLACK_PEN);
  C_extended_dc::selectStockObject(&dc, WHITE_BRUSH);
}

TEST_F(ExtendedDC, LayeredExportWritesADxfThatEzdxfAuditsClean) {
  Picture picture(300, 200);
  const std::string path = tvtest::Folder("dxf") + "/sheet.dxf";
  ASSERT_TRUE(C_extended_dc::BeginLayeredExport(&picture.dc(), path.c_str()));
  EXPECT_EQ(C_extended_dc::get_current_mode_graphic(), 1);
  DrawSheet(picture.dc());
  EXPECT_EQ(C_extended_dc::EndLayeredExport(), path);
  EXPECT_EQ(C_extended_dc::get_current_mode_graphic(), 0);
  // Drawing reached the context too.
  picture.dc().SetMapMode(MM_TEXT);
  // MM_TEXT resets the scale but not the window origin, which DrawSheet left at y = 2000. Without
  // this call GetPixel would look outside the bitmap.
  picture.dc().SetWindowOrg(0, 0);
  // On the sheet's left edge: x = 100 units is pixel 10, and the edge runs from pixel row 10 to
  // 190.
  EXPECT_EQ(picture.dc().GetPixel(10, 50), RGB(0, 0, 0));
  // The script prints one labelled line per question, with names and counts sorted, so that the
  // checks below can look for fixed substrings.
  const std::string report = tvtest::RunPython(R"(
import ezdxf
from collections import Counter
doc = ezdxf.readfile(")" + path + R"(")
# ezdxf 0.18 "fixes" the SEQEND of every POLYLINE in a block, in its own
# R12 files alike; only errors count.
auditor = doc.audit()
print("errors", len(auditor.errors))
print("layers", sorted(l.dxf.name for l in doc.layers))
msp = doc.modelspace()
print("model", sorted(Counter(e.dxftype() for e in msp).items()))
blocks = [b for b in doc.blocks if b.name.startswith("GROUP")]
print("blocks", len(blocks), sorted(Counter(e.dxftype() for b in blocks for e in b).items()))
texts = [e for e in msp if e.dxftype() == "TEXT"]
print("text", texts[0].dxf.text, round(texts[0].dxf.height), round(texts[0].dxf.rotation), texts[0].dxf.layer)
lines = [e for e in msp if e.dxftype() == "LINE"]
print("line", [round(v) for v in (lines[0].dxf.start.x, lines[0].dxf.start.y, lines[0].dxf.end.x, lines[0].dxf.end.y)])
)");
  EXPECT_NE(report.find("errors 0"), std::string::npos) << report;
  EXPECT_NE(report.find("'001 - Sheet'"), std::string::npos) << report;
  EXPECT_NE(report.find("'002 - Attributs'"), std::string::npos) << report;
  // The group stands in model space as a single INSERT of its block.
  EXPECT_NE(report.find("('INSERT', 1)"), std::string::npos) << report;
  // The sheet's white fill is the only SOLID in model space; fills drawn within the group are
  // counted with its block.
  EXPECT_NE(report.find("('SOLID', 1)"), std::string::npos) << report;
  // The single CIRCLE is the ellipse with the square box. R12 has no ellipse entity, so the wider
  // one must come out as something else.
  EXPECT_NE(report.find("blocks 1 [('ARC', 1), ('CIRCLE', 1), ('LINE',"), std::string::npos) << report;
  EXPECT_NE(report.find("('POLYLINE',"), std::string::npos) << report;
  // The three single-byte letters come back as UTF-8. Height 80 is the font's -80 and rotation 90
  // its escapement of -900.
  EXPECT_NE(report.find("text Hovedbryter \xC3\xA6\xC3\xB8\xC3\xA5 80 90 002 - Attributs"), std::string::npos) << report;
  // Coordinates are written in logical units, not in pixels, which would have given 10 and 290.
  EXPECT_NE(report.find("line [100, 100, 2900, 1900]"), std::string::npos) << report;
}

// Two exports of one drawing, its groups keyed by other objects each
// time (as a layout tree read twice places them elsewhere), give the same
// file: the blocks are named in the order they were first drawn into.
TEST_F(ExtendedDC, BlockNamesFollowTheDrawingNotTheGroupsAddresses) {
  auto exportWith = [](const void* first, const void* second, const std::string& name) {
    Picture picture(30, 20);
    const std::string path = tvtest::Folder("blocks") + "/" + name;
    EXPECT_TRUE(C_extended_dc::BeginLayeredExport(&picture.dc(), path.c_str()));
    C_extended_dc::setCurrentRegroupment(first);
    C_extended_dc::rectangle(&picture.dc(), 1, 1, 10, 10);
    C_extended_dc::setCurrentRegroupment(second);
    C_extended_dc::ellipse(&picture.dc(), 12, 1, 20, 9);
    // Going back to the first key must continue its block, not open a third one.
    C_extended_dc::setCurrentRegroupment(first);
    C_extended_dc::rectangle(&picture.dc(), 2, 2, 8, 8);
    C_extended_dc::setCurrentRegroupment(-2L);
    C_extended_dc::EndLayeredExport();
    // Binary mode keeps the carriage returns, by which the names are cut out below.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  // Elements of one array, so that their addresses have a known order.
  std::vector<int> objects(4);
  // Once the higher address first, once the lower: the order of drawing counts.
  const std::string once = exportWith(&objects[3], &objects[0], "once.dxf");
  const std::string again = exportWith(&objects[1], &objects[2], "again.dxf");
  EXPECT_EQ(once, again);
  std::vector<std::string> names;
  for (std::size_t at = once.find("GROUP"); at != std::string::npos; at = once.find("GROUP", at + 1))
    names.push_back(once.substr(at, once.find('\r', at) - at));
  // A block definition in R12 carries its name twice, so the two definitions give the first four
  // names and the two inserts the last two. GROUP1 is defined and inserted once although it was
  // drawn into twice.
  const std::vector<std::string> expected = {"GROUP1", "GROUP1", "GROUP2", "GROUP2", "GROUP1", "GROUP2"};
  EXPECT_EQ(names, expected);
}

TEST_F(ExtendedDC, DwgRequestWritesDxf) {
  Picture picture(30, 20);
  C_extended_dc::SetExportTypeDXFDWF(EXPORT_TYPE_DWG);
  const std::string path = tvtest::Folder("dwg") + "/sheet.dwg";
  ASSERT_TRUE(C_extended_dc::BeginLayeredExport(&picture.dc(), path.c_str()));
  C_extended_dc::rectangle(&picture.dc(), 1, 1, 10, 10);
  const std::string written = C_extended_dc::EndLayeredExport();
  // The extension is replaced, so a caller must go by the returned path and not by the one it
  // passed in.
  EXPECT_EQ(written, tvtest::Folder("dwg") + "/sheet.dxf");
  EXPECT_TRUE(std::ifstream(written).good());
  EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(ExtendedDC, OnlyTheExportContextIsRecorded) {
  Picture exported(30, 20), other(30, 20);
  const std::string path = tvtest::Folder("dxf") + "/one.dxf";
  ASSERT_TRUE(C_extended_dc::BeginLayeredExport(&exported.dc(), path.c_str()));
  // A second export is refused while one is running, and the refusal must not disturb the first,
  // whose file is read back below.
  EXPECT_FALSE(C_extended_dc::BeginLayeredExport(&other.dc(), path.c_str()));
  C_extended_dc::rectangle(&other.dc(), 1, 1, 10, 10);
  C_extended_dc::moveToEx(&exported.dc(), 0, 0);
  C_extended_dc::lineTo(&exported.dc(), 5, 5);
  ASSERT_EQ(C_extended_dc::EndLayeredExport(), path);
  const std::string report = tvtest::RunPython(
      "import ezdxf\ndoc = ezdxf.readfile('" + path + "')\nprint(sorted(e.dxftype() for e in doc.modelspace()))\n");
  // The rectangle drawn on the other context would show up here as further entities.
  EXPECT_NE(report.find("['LINE']"), std::string::npos) << report;
}

// Draws into a recorded layered export and runs a Python script on the
// DXF file read back (`doc`, `msp`); the report starts with the auditor's
// error count.
std::string Exported(const std::function<void(CDC&)>& draw, const std::string& script) {
  Picture picture(200, 200);
  const std::string path = tvtest::Folder("dxf") + "/drawing.dxf";
  // The failure texts match none of the expected reports, so a failed export shows up in the
  // caller's own comparison.
  if (!C_extended_dc::BeginLayeredExport(&picture.dc(), path.c_str())) return "not begun";
  // `draw` must deselect its local pens, brushes and fonts before it returns, since the export and
  // the context outlast them.
  draw(picture.dc());
  if (C_extended_dc::EndLayeredExport() != path) return "not written";
  return tvtest::RunPython("import ezdxf\ndoc = ezdxf.readfile('" + path +
                "')\nmsp = doc.modelspace()\naudit = doc.audit()\nprint('errors', len(audit.errors), 'fixes', len(audit.fixes))\n" + script);
}

// Splits a report so that it can be compared as a whole, which also catches surplus entities. The
// final line break adds no empty entry.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST_F(ExtendedDC, FillsCoverTheAreaByTheFillMode) {
  // Points are device pixels (MM_TEXT); the drawing's y runs upward, so
  // the probes below are given with y negated.
  struct Case {
    const char* name;
    std::vector<POINT> outline;
    int mode;
    double area;  // < 0: not checked
    const char* probes;   // Python list of (x, y) in the drawing
    const char* inside;   // expected coverage of each probe
  };
  std::vector<POINT> star;
  // Five points on a circle of radius 90 around (100, 100), starting at the top, (100, 10). Steps
  // of 144 degrees join each point to the next but one, so the outline crosses itself.
  for (int k = 0; k < 5; ++k) {
    const double a = (-90 + 144 * k) * 3.14159265358979 / 180;
    star.push_back(POINT{LONG(std::lround(100 + 90 * std::cos(a))), LONG(std::lround(100 + 90 * std::sin(a)))});
  }
  // The U is 30 * 30 less a notch of 10 * 20, which gives 700; its first probe lies in the notch.
  // The two squares of 100 each share the corner (10, 10), which the outline passes twice. The
  // star winds twice around its centre, so ALTERNATE leaves the centre empty and WINDING fills it;
  // the other two probes are in the top point and outside.
  const Case cases[] = {
      {"concave U", {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, ALTERNATE, 700,
       "[(15, -20), (5, -20), (25, -5), (35, -5)]", "[0, 1, 1, 0]"},
      {"squares touching at a corner", {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}},
       ALTERNATE, 200, "[(5, -5), (15, -15), (15, -5), (5, -15)]", "[1, 1, 0, 0]"},
      {"star, alternate", star, ALTERNATE, -1, "[(100, -100), (100, -15), (5, -100)]", "[0, 1, 0]"},
      {"star, winding", star, WINDING, -1, "[(100, -100), (100, -15), (5, -100)]", "[1, 1, 0]"},
  };
  for (const auto& c : cases) {
    // The script adds up the areas of the SOLIDs, so overlapping pieces would make the sum too
    // large. A probe counts as covered if it lies on the same side of all edges of a piece, a test
    // that holds for convex pieces.
    const std::string report = Exported(
        [&](CDC& dc) {
          CBrush brush(RGB(0, 128, 0));
          C_extended_dc::selectObject(&dc, &brush);
          // Without an outline, the fill's SOLIDs must be the only entities.
          C_extended_dc::selectStockObject(&dc, NULL_PEN);
          C_extended_dc::setPolyFillMode(&dc, c.mode);
          C_extended_dc::polygon(&dc, c.outline.data(), int(c.outline.size()));
          C_extended_dc::selectStockObject(&dc, WHITE_BRUSH);
        },
        std::string(R"(
def area(v):
    return abs(sum(v[i].x * v[(i + 1) % len(v)].y - v[(i + 1) % len(v)].x * v[i].y for i in range(len(v)))) / 2
def covers(v, x, y):
    side = [(v[(i + 1) % len(v)].x - v[i].x) * (y - v[i].y) - (v[(i + 1) % len(v)].y - v[i].y) * (x - v[i].x) for i in range(len(v))]
    return all(s >= -1e-9 for s in side) or all(s <= 1e-9 for s in side)
solids = [e.vertices() for e in msp if e.dxftype() == 'SOLID']
print('types', sorted(set(e.dxftype() for e in msp)))
print('area', round(sum(area(v) for v in solids)))
print('inside', [int(any(covers(v, x, y) for v in solids)) for (x, y) in )") +
            c.probes + "])\n");
    SCOPED_TRACE(c.name);
    EXPECT_NE(report.find("errors 0 fixes 0"), std::string::npos) << report;
    EXPECT_NE(report.find("types ['SOLID']"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("inside ") + c.inside), std::string::npos) << report;
    if (c.area >= 0) {
      EXPECT_NE(report.find("area " + std::to_string(int(c.area))), std::string::npos) << report;
    }
  }
}

// The hatch lines lie 8 pixels apart and are counted from the origin, not from the shape. The
// rectangle from y = 4 to 36 therefore gets them at 8, 16, 24 and 32, listed from the lowest
// upward in the drawing.
TEST_F(ExtendedDC, HatchedFillsAreLinesOverTheOpaqueBackground) {
  for (int mode : {TRANSPARENT, OPAQUE}) {
    const std::string report = Exported(
        [&](CDC& dc) {
          CBrush hatch(HS_HORIZONTAL, RGB(255, 0, 0));
          C_extended_dc::selectObject(&dc, &hatch);
          C_extended_dc::selectStockObject(&dc, NULL_PEN);
          C_extended_dc::setBkMode(&dc, mode);
          C_extended_dc::setBkColor(&dc, RGB(0, 0, 255));
          C_extended_dc::rectangle(&dc, 0, 4, 80, 36);
          C_extended_dc::selectStockObject(&dc, WHITE_BRUSH);
        },
        R"(
print(sorted(set((e.dxftype(), e.dxf.color) for e in msp)))
print([(round(e.dxf.start.x), round(e.dxf.end.x), round(e.dxf.start.y)) for e in msp if e.dxftype() == 'LINE'])
)");
    // Only an opaque background is filled in behind the hatch. Colour 5 is the blue background and
    // colour 1 the red of the lines.
    const std::string background = mode == OPAQUE ? ", ('SOLID', 5)" : "";
    EXPECT_EQ(Lines(report), (std::vector<std::string>{"errors 0 fixes 0", "[('LINE', 1)" + background + "]",
                                                       "[(0, 80, -32), (0, 80, -24), (0, 80, -16), (0, 80, -8)]"}))
        << mode;
  }
}

TEST_F(ExtendedDC, DashedPensBecomeLineTypes) {
  const std::string report = Exported(
      [](CDC& dc) {
        LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
        CPen pens[6];
        pens[0].CreatePen(PS_DASH, 0, RGB(0, 0, 0));
        pens[1].CreatePen(PS_DOT, 1, RGB(0, 0, 0));
        pens[2].CreatePen(PS_DASHDOT, 0, RGB(0, 0, 0));
        pens[3].CreatePen(PS_DASHDOTDOT, 0, RGB(0, 0, 0));
        pens[4].CreatePen(PS_DASH, 3, RGB(0, 0, 0));  // wide: drawn solid
        // The CPen takes over the handle and deletes it with the array.
        pens[5].Attach(ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 4, &lb, 0, nullptr));
        for (int i = 0; i < 6; ++i) {
          C_extended_dc::selectObject(&dc, &pens[i]);
          C_extended_dc::moveToEx(&dc, 10, 10 + 20 * i);
          C_extended_dc::lineTo(&dc, 190, 10 + 20 * i);
        }
        // A second mapping makes a second dash of other lengths.
        C_extended_dc::selectObject(&dc, &pens[0]);
        // Two logical units to a pixel from here on, so the same pen needs a pattern twice as long
        // in the drawing.
        C_extended_dc::setMapMode(&dc, MM_ANISOTROPIC);
        C_extended_dc::setWindowExt(&dc, 2, 2);
        C_extended_dc::setViewportExt(&dc, 1, 1);
        C_extended_dc::rectangle(&dc, 10, 10, 100, 100);
        // The pens are destroyed when the lambda returns, so none may stay selected.
        C_extended_dc::selectStockObject(&dc, BLACK_PEN);
      },
      R"(
for e in msp:
    if e.dxftype() in ('LINE', 'POLYLINE'):
        name = e.dxf.get('linetype', 'BYLAYER')
        pattern = [t.value for t in doc.linetypes.get(name).pattern_tags.tags if t.code == 49] if name in doc.linetypes else []
        print(e.dxftype(), name, [round(v, 2) for v in pattern])
)");
  // Positive lengths are dashes and negative ones gaps. The geometric pen's pattern follows its
  // width of 4: a dash of 12 and a gap of 4. DASH then stands for other lengths, so this one
  // becomes DASH_2, and the rescaled first pen, 18 * 2 and 6 * 2, becomes DASH_3.
  EXPECT_EQ(Lines(report), (std::vector<std::string>{
                               "errors 0 fixes 0",
                               "LINE DASH [18.0, -6.0]",
                               "LINE DOT [3.0, -3.0]",
                               "LINE DASHDOT [9.0, -6.0, 3.0, -6.0]",
                               "LINE DASHDOTDOT [9.0, -3.0, 3.0, -3.0, 3.0, -3.0]",
                               "LINE BYLAYER []",
                               "LINE DASH_2 [12.0, -4.0]",
                               "POLYLINE DASH_3 [36.0, -12.0]",
                           }));
}

TEST_F(ExtendedDC, TextsKeepHeightAngleJustificationAndStyle) {
  int lineHeight = 0;
  // A TEXT with a justification is placed by its align point, a plain one by its insert point; the
  // script prints whichever applies.
  const std::string report = Exported(
      [&](CDC& dc) {
        CFont serif, sans;
        serif.CreateFont(-30, 0, -900, -900, FW_BOLD, TRUE, TRUE, 0, 0, 0, 0, 0, 0, "Times New Roman");
        sans.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        CFont* old = C_extended_dc::selectObject(&dc, &serif);
        C_extended_dc::setTextAlign(&dc, TA_RIGHT | TA_BOTTOM);
        C_extended_dc::textOut(&dc, 50, 60, "Hovedbryter");
        C_extended_dc::selectObject(&dc, &sans);
        C_extended_dc::setTextAlign(&dc, TA_CENTER | TA_BASELINE);
        C_extended_dc::textOut(&dc, 100, 100, "%%50");
        RECT box{0, 0, 100, 40};
        C_extended_dc::drawText(&dc, "&Fil", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        RECT column{10, 10, 90, 90};
        C_extended_dc::drawText(&dc, "a\r\nb", -1, &column, DT_RIGHT);
        SIZE two{};
        // Measures two words in the font now selected, so that the box below holds exactly two of
        // the three and the last one must wrap.
        GetTextExtentPoint32(dc.m_hDC, "Tavle Tavle", 11, &two);
        RECT narrow{0, 100, two.cx, 190};
        C_extended_dc::drawText(&dc, "Tavle Tavle Tavle", -1, &narrow, DT_WORDBREAK);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        // The line height depends on the installed font, so it is measured here for the expected
        // positions instead of being written as a number.
        lineHeight = tm.tmHeight;
        C_extended_dc::selectObject(&dc, old);
      },
      R"(
for t in msp:
    at = t.dxf.align_point if t.dxf.halign or t.dxf.valign else t.dxf.insert
    font = doc.styles.get(t.dxf.style).dxf.font
    print(f"{t.dxf.text}|{round(at.x)},{round(at.y)}|{round(t.dxf.height)}|{round(t.dxf.get('rotation', 0))}|"
          f"{t.dxf.halign},{t.dxf.valign}|{t.dxf.style}|{font}")
)");
  // With y downward the escapement of -900 turns the text clockwise, hence 270. Underlining
  // becomes the prefix %%u, and a literal percent sign is written as %%%, so two of them give six.
  // drawText drops the & as a prefix mark and centres "Fil" at (50, 20), the middle of its box.
  // Broken text becomes one TEXT per line, each a line height lower.
  EXPECT_EQ(Lines(report), (std::vector<std::string>{
                               "errors 0 fixes 0",
                               "%%uHovedbryter|50,-60|30|270|2,1|TIMES_NEW_ROMAN_BOLD_ITALIC|timesbi.ttf",
                               "%%%%%%50|100,-100|20|0|1,0|ARIAL|arial.ttf",
                               "Fil|50,-20|20|0|1,2|ARIAL|arial.ttf",
                               "a|90,-10|20|0|2,3|ARIAL|arial.ttf",
                               "b|90," + std::to_string(-10 - lineHeight) + "|20|0|2,3|ARIAL|arial.ttf",
                               "Tavle Tavle|0,-100|20|0|0,3|ARIAL|arial.ttf",
                               "Tavle|0," + std::to_string(-100 - lineHeight) + "|20|0|0,3|ARIAL|arial.ttf",
                           }));
}

TEST_F(ExtendedDC, ImageLeavesItsFrameInTheExport) {
  // R12 carries no raster pictures: the export keeps where the picture is.
  const std::string file = BlackBmp(tvtest::Folder("img") + "/black.bmp");
  const std::string report = Exported(
      [&](CDC& dc) { C_extended_dc::Image(&dc, file.c_str(), 10, 20, 30, 40); },
      "for e in msp:\n    print(e.dxftype(), e.is_closed, [(round(v.x), round(v.y)) for v in e.points()])\n");
  // The last two arguments of Image are a width and a height: the frame runs from (10, 20) to (10
  // + 30, 20 + 40), with y negated in the drawing.
  EXPECT_EQ(Lines(report), (std::vector<std::string>{"errors 0 fixes 0", "POLYLINE True [(10, -20), (40, -20), (40, -60), (10, -60)]"}));
}

}  // namespace
