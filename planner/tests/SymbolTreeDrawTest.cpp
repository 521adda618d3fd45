// A symbol tree drawn back to front into a memory context: a board with
// devices, a bar set stretched to its length and a free text on its white
// ground; a bar set of length 0 draws rectangles without height.
#include <gtest/gtest.h>

#include <string>

#include "SymbolTreeTestSupport.h"
#include "gdi/GdiSupport.h"
#include "ostrel/FormatText.h"
#include "symbols/DrawList.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/PngCompare.h"

namespace plannertest::symboltreedraw {

class TreeDrawing : public TreeSymbols {
 protected:
  // Draws the root at scale 0.1 into a canvas, y up, and saves it.
  std::string Drawn(CSymbol& root, const std::string& name, int width, int height) {
    tvtest::MemoryCanvas canvas(width, height);
    HDC hdc = canvas.dc();
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExtEx(hdc, 1, 1, nullptr);
    SetViewportExtEx(hdc, 1, -1, nullptr);
    SetViewportOrgEx(hdc, 0, height, nullptr);
    CDC dc;
    dc.Attach(hdc);
    CDrawList list;
    root.AddToDrawList(&list, 0);
    SSymbolDrawContext context;
    context.pDC = &dc;
    context.fScale = 0.1f;
    list.Draw(&context);
    dc.Detach();
    const std::string made = tvtest::Folder("png") + "/" + name + ".png";
    EXPECT_TRUE(tv::SaveDCPng(hdc, made));
    return made;
  }
};

TEST_F(TreeDrawing, ABoardWithDevicesABarSetAndATextMatchesTheStoredPicture) {
  CSymbolParent root;
  CSymbolParent* board = Child<CSymbolParent>(root, "BOARD", 100, 100);
  Child(*board, "DEV", 300, 800);
  Child(*board, "DEV", 600, 800);
  Child<CSymbolBusBar>(*board, "BUS", 1200, 800)->SetLength(1500);
  auto* text = new CSymbolText(
      new CFormatText(0, 40, "Arial", RGB(0, 0, 160), RGB(255, 255, 255), 0x49, "Tavle", 0, nullptr, nullptr));
  root.AddChild(text, 2300, 1500);
  const std::string made = Drawn(root, "tree-drawn", 300, 220);
  // The bar set hangs the length down from its drawing's top: absolute y
  // 400 to 1900, pixel rows 30 to 180 (y down from 220), columns 130-140.
  EXPECT_EQ(tvtest::PngPixel(made, 130, 100), 0x000000);
  EXPECT_EQ(tvtest::PngPixel(made, 135, 30), 0x000000);
  EXPECT_EQ(tvtest::PngPixel(made, 135, 31), 0xFFFFFF);  // hollow
  EXPECT_EQ(tvtest::PngPixel(made, 135, 25), 0xFFFFFF);
  EXPECT_TRUE(tvtest::PngPixel(made, 135, 179) == 0 || tvtest::PngPixel(made, 135, 180) == 0);
  EXPECT_EQ(tvtest::PngPixel(made, 135, 185), 0xFFFFFF);
  EXPECT_LT(tvtest::PixelsApart(made, tvtest::StoredPicture("planner", "tree-drawn", made), 24), 0.002) << made;
}

TEST_F(TreeDrawing, ABarSetOfLengthZeroHasNoHeight) {
  CSymbolParent root;
  CSymbolBusBar* bar = Child<CSymbolBusBar>(root, "BUS", 500, -500);
  bar->SetLength(0);
  CRect extent;
  bar->GetRect(&extent);
  EXPECT_EQ(extent, CRect(0, 1000, 100, 1000));
  const std::string made = Drawn(root, "bar-zero", 100, 100);
  // Its rectangles lie on the line y 500 (row 50): the rest stays white.
  for (int y = 0; y < 100; y += 3) {
    if (y >= 48 && y <= 52) continue;
    EXPECT_EQ(tvtest::PngPixel(made, 55, y), 0xFFFFFF) << y;
  }
  bar->SetLength(300);
  bar->GetRect(&extent);
  EXPECT_EQ(extent, CRect(0, 700, 100, 1000));
}

}  // namespace plannertest::symboltreedraw
