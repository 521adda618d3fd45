// The export library's drawing calls on contexts, and the layered export
// read back by ezdxf.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "export/ExtendedDC.h"
#include "gdi/GdiSupport.h"
#include "testsupport/TestEnv.h"

namespace {

class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h) {
    dc_.CreateCompatibleDC(nullptr);
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    bitmap_.CreateCompatibleBitmap(&screen, w, h);
    old_ = dc_.SelectObject(&bitmap_);
    dc_.PatBlt(0, 0, w, h, WHITENESS);
  }
  ~Picture() { dc_.SelectObject(old_); }
  CDC& dc() { return dc_; }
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

std::string Python(const std::string& script) {
  const std::string path = tvtest::Folder("py") + "/check.py";
  std::ofstream(path) << script;
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("/usr/bin/python3 " + path + " 2>&1").c_str(), "r"), pclose);
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

class ExtendedDC : public ::testing::Test {
 protected:
  void TearDown() override { C_extended_dc::Reset(); }
};

TEST_F(ExtendedDC, CallsDrawAsTheirPlatformNamesakes) {
  Picture library(60, 40), direct(60, 40);
  CBrush brush(HS_CROSS, RGB(0, 0, 200));
  CPen pen(PS_DOT, 0, RGB(200, 0, 0));
  CDC* dcs[] = {&library.dc(), &direct.dc()};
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
  EXPECT_EQ(previous->GetSafeHandle(), GetStockObject(BLACK_PEN));
  EXPECT_EQ(C_extended_dc::selectObject(&picture.dc(), previous), &pen);
  EXPECT_TRUE(C_extended_dc::deleteObject(&pen));
  EXPECT_EQ(GetObjectType(pen.GetSafeHandle()), DWORD(OBJ_PEN)) << "the caller's pen survives";
  HGDIOBJ stock = C_extended_dc::selectStockObject(&picture.dc(), NULL_PEN);
  EXPECT_EQ(stock, GetStockObject(BLACK_PEN));
  CFont font;
  font.CreatePointFont(100, "Arial");
  CFont* old = nullptr;
  EXPECT_TRUE(C_extended_dc::selectObject(&picture.dc(), &font, &old));
  EXPECT_NE(old, nullptr);
  C_extended_dc::selectObject(&picture.dc(), old);
}

TEST_F(ExtendedDC, PrinterContextsArePrinting) {
  Picture picture(4, 4);
  EXPECT_FALSE(C_extended_dc::isPrinting(&picture.dc()));
  CDC printer;
  printer.CreateDC("WINSPOOL", tv::PrinterName(), nullptr, nullptr);
  EXPECT_TRUE(C_extended_dc::isPrinting(&printer));
  EXPECT_TRUE(C_extended_dc::isPrinting(printer.m_hDC));
}

TEST_F(ExtendedDC, MappingAndMeasuringGoThroughTheContext) {
  Picture picture(100, 100);
  CDC& dc = picture.dc();
  ASSERT_TRUE(C_extended_dc::assert_valid(&dc));
  C_extended_dc::setMapMode(&dc, MM_ISOTROPIC);
  C_extended_dc::setWindowOrg(&dc, 0, 1000);
  C_extended_dc::setWindowExt(&dc, 1000, -1000);
  C_extended_dc::setViewportOrg(&dc, 0, 0);
  C_extended_dc::setViewportExt(&dc, 100, 100);
  POINT p{500, 500};
  C_extended_dc::lPtoDP(&dc, &p);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 50);
  SIZE s{10, 10};
  C_extended_dc::dPtoLP(&dc, &s);
  EXPECT_EQ(s.cx, 100);
  EXPECT_EQ(s.cy, -100);
  RECT r{0, 1000, 0, 1000};
  EXPECT_GT(C_extended_dc::drawText(&dc, "Tavle", -1, &r, DT_CALCRECT), 0);
  EXPECT_GT(r.right, 0);
  EXPECT_LT(r.bottom, 1000);
  EXPECT_FALSE(C_extended_dc::assert_valid(HDC(nullptr)));
  EXPECT_EQ(C_extended_dc::get_current_mode_graphic(), 0);
}

TEST_F(ExtendedDC, ImageDrawsABmpAndIgnoresADamagedOne) {
  // A 1 x 1 black BMP.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                               0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 0, 0};
  const std::string good = tvtest::Folder("img") + "/black.bmp";
  std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
  const std::string bad = tvtest::Folder("img") + "/bad.CF";
  std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(bmp), 30);
  Picture picture(20, 20);
  EXPECT_TRUE(C_extended_dc::Image(&picture.dc(), good.c_str(), 5, 5, 10, 10));
  EXPECT_EQ(picture.dc().GetPixel(10, 10), RGB(0, 0, 0));
  EXPECT_EQ(picture.dc().GetPixel(4, 4), RGB(255, 255, 255));
  Picture other(20, 20);
  EXPECT_FALSE(C_extended_dc::Image(&other.dc(), bad.c_str(), 5, 5, 10, 10));
  EXPECT_EQ(other.dc().GetPixel(10, 10), RGB(255, 255, 255));
}

// A sheet as the layout tree draws it: y upward, a sheet layer, attributes
// in a layer of their own, one group per payload.
void DrawSheet(CDC& dc) {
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
  C_extended_dc::setCurrentRegroupment(&payload);
  CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 255));
  CPen red(PS_SOLID, 5, RGB(255, 0, 0));
  C_extended_dc::selectObject(&dc, &hatch);
  C_extended_dc::selectObject(&dc, &red);
  C_extended_dc::ellipse(&dc, 300, 1500, 1300, 900);
  C_extended_dc::ellipse(&dc, 1500, 1500, 2100, 900);
  C_extended_dc::pie(&dc, 2200, 1500, 2800, 900, 2800, 1200, 2500, 1500);
  C_extended_dc::arc(&dc, 300, 800, 900, 200, 900, 500, 300, 500);
  POINT triangle[] = {{1000, 300}, {1400, 700}, {1800, 300}};
  C_extended_dc::polygon(&dc, triangle, 3);
  C_extended_dc::setCurrentRegroupment(-2L);
  C_extended_dc::moveToEx(&dc, 100, 100);
  C_extended_dc::lineTo(&dc, 2900, 1900);
  C_extended_dc::AddLayer("002 - Attributs");
  CFont font;
  font.CreateFont(-80, 0, 900, 900, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  C_extended_dc::selectObject(&dc, &font);
  C_extended_dc::setTextAlign(&dc, TA_CENTER | TA_BASELINE);
  C_extended_dc::textOut(&dc, 1500, 1000, "Hovedbryter \xE6\xF8\xE5", 1, 2, "MODEL", "Q1", "63A", 0);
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
  picture.dc().SetWindowOrg(0, 0);
  EXPECT_EQ(picture.dc().GetPixel(10, 50), RGB(0, 0, 0));
  const std::string report = Python(R"(
import ezdxf
from collections import Counter
doc = ezdxf.readfile(")" + path + R"(")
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
  EXPECT_NE(report.find("('INSERT', 1)"), std::string::npos) << report;
  EXPECT_NE(report.find("('SOLID', 2)"), std::string::npos) << report;
  EXPECT_NE(report.find("blocks 1 [('ARC', 1), ('CIRCLE', 1), ('LINE',"), std::string::npos) << report;
  EXPECT_NE(report.find("('POLYLINE',"), std::string::npos) << report;
  EXPECT_NE(report.find("text Hovedbryter \xC3\xA6\xC3\xB8\xC3\xA5 80 90 002 - Attributs"), std::string::npos) << report;
  EXPECT_NE(report.find("line [100, 100, 2900, 1900]"), std::string::npos) << report;
}

TEST_F(ExtendedDC, DwgRequestWritesDxf) {
  Picture picture(30, 20);
  C_extended_dc::SetExportTypeDXFDWF(EXPORT_TYPE_DWG);
  const std::string path = tvtest::Folder("dwg") + "/sheet.dwg";
  ASSERT_TRUE(C_extended_dc::BeginLayeredExport(&picture.dc(), path.c_str()));
  C_extended_dc::rectangle(&picture.dc(), 1, 1, 10, 10);
  const std::string written = C_extended_dc::EndLayeredExport();
  EXPECT_EQ(written, tvtest::Folder("dwg") + "/sheet.dxf");
  EXPECT_TRUE(std::ifstream(written).good());
  EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(ExtendedDC, OnlyTheExportContextIsRecorded) {
  Picture exported(30, 20), other(30, 20);
  const std::string path = tvtest::Folder("dxf") + "/one.dxf";
  ASSERT_TRUE(C_extended_dc::BeginLayeredExport(&exported.dc(), path.c_str()));
  EXPECT_FALSE(C_extended_dc::BeginLayeredExport(&other.dc(), path.c_str()));
  C_extended_dc::rectangle(&other.dc(), 1, 1, 10, 10);
  C_extended_dc::moveToEx(&exported.dc(), 0, 0);
  C_extended_dc::lineTo(&exported.dc(), 5, 5);
  ASSERT_EQ(C_extended_dc::EndLayeredExport(), path);
  const std::string report = Python(
      "import ezdxf\ndoc = ezdxf.readfile('" + path + "')\nprint(sorted(e.dxftype() for e in doc.modelspace()))\n");
  EXPECT_NE(report.find("['LINE']"), std::string::npos) << report;
}

}  // namespace
