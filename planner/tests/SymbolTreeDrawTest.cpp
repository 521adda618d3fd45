// A symbol tree drawn back to front into a memory context: a board with
// devices, a bar set stretched to its length and a free text on its white
// ground; a bar set of length 0 draws rectangles without height; the
// sample library's busbar sets, mechanical assemblies and supports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PictureMatch.h"
#include "SymbolTreeTestSupport.h"
#include "gdi/GdiSupport.h"
#include "ostrel/FormatText.h"
#include "symbols/DrawList.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/PngCompare.h"
#include "select/Connection.h"
#include "sqelta/Query.h"
#include "vostic/Cnct.h"
#include "vostic/Sym.h"

namespace plannertest::symboltreedraw {

// Draws the root at the scale into a canvas, y up, and saves it.
std::string Drawn(CSymbol& root, const std::string& name, int width, int height, float scale = 0.1f) {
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
  context.fScale = scale;
  list.Draw(&context);
  dc.Detach();
  const std::string made = tvtest::Folder("png") + "/" + name + ".png";
  EXPECT_TRUE(tv::SaveDCPng(hdc, made));
  return made;
}

using TreeDrawing = TreeSymbols;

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
  EXPECT_TRUE(PixelNear(made, 130, 100, 0x000000));
  EXPECT_TRUE(PixelNear(made, 135, 30, 0x000000));
  EXPECT_TRUE(PixelNear(made, 135, 31, 0xFFFFFF));  // hollow
  EXPECT_TRUE(PixelNear(made, 135, 25, 0xFFFFFF));
  EXPECT_TRUE(PixelNear(made, 135, 179, 0x000000) || PixelNear(made, 135, 180, 0x000000));
  EXPECT_TRUE(PixelNear(made, 135, 185, 0xFFFFFF));
  EXPECT_TRUE(MatchesStoredPicture(made, "tree-drawn", 120));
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

// ---- The sample library's busbar sets ----

class SampleBusbars : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    OpenSample();
  }
};

// The bars' length in millimetres that an assembly's library symbol gives:
// the longer side of its last connection of that type, doubled, / 10.
long BarLength(const char* symbol, const char* type) {
  const CSym* pSym = CBibInterface::GetSymbol(symbol);
  if (!pSym) return -1;
  const CListCnct* pList = pSym->GetListCnct(nullptr);
  CCnct* pCnct = nullptr;
  long length = 0;
  for (POSITION pos = pList->GetHead(); pos && pList->GetNextCnct(pos, &pCnct, nullptr, nullptr);) {
    if (std::string(pCnct->GetTypeName()) != type) continue;
    RECT r{};
    pCnct->GetRect(&r, 0, nullptr);
    length = std::max(std::labs(r.right - r.left), std::labs(r.bottom - r.top)) * 2 / 10;
  }
  return length;
}

TEST_F(SampleBusbars, EveryBusbarModelOfTheCatalogueHasItsPanel) {
  CQuery query(GetConnection());
  int last = 0, id = 0, found = 0;
  char panel[16] = {};
  while (query.SelectOne("SELECT IdBusBar, Panel FROM BusBar WHERE IdBusBar > #SI ORDER BY IdBusBar", last, &id,
                         panel) == 1) {
    ASSERT_GT(id, last);
    last = id, ++found;
    CSymbolBusBar bars(panel, "", "Quenor", 4000);
    bars.LoadFromLibrary();
    EXPECT_EQ(bars.GetCategory(), 16u) << panel;
    // Hooked at its origin, it hangs the bars' length down from there.
    EXPECT_EQ(bars.GetHookPoint(), CPoint(0, 0)) << panel;
    CRect extent;
    bars.GetRect(&extent);
    EXPECT_EQ(extent.top, -4000) << panel;
    EXPECT_EQ(extent.bottom, 0) << panel;
    EXPECT_GT(extent.Width(), 0) << panel;
  }
  EXPECT_EQ(found, 23);
}

TEST_F(SampleBusbars, TheAssembliesGiveTheBarsLengthAlongTheirConnection) {
  EXPECT_EQ(BarLength("QSM185", "SMNH25"), 1000);
  EXPECT_EQ(BarLength("QSM185", "SMNV25"), 0);
  EXPECT_EQ(BarLength("SBMMEK", "SMNH25"), 0);
  EXPECT_EQ(BarLength("SBMMEK", "SMNV25"), 1500);
  for (const char* name : {"QSM185", "SBMMEK"}) {
    CSymbolBusbarMecanique assembly(name, "", "Quenor");
    assembly.LoadFromLibrary();
    EXPECT_EQ(assembly.GetCategory(), 18u) << name;
    EXPECT_EQ(assembly.GetZones().GetSize(), 1) << name;
  }
  for (const char* name : {"QSSINT", "SBSINT"}) {
    CSymbolBusbarSupport support(name, "", "Quenor");
    support.LoadFromLibrary();
    EXPECT_EQ(support.GetCategory(), 19u) << name;
  }
}

TEST_F(SampleBusbars, AssembliesWithTheirBarsAndSupportsMatchTheStoredPicture) {
  CSymbolParent root;
  // Horizontal bars (a model's orientation 0 turns the bar set once).
  auto* across = new CSymbolBusbarMecanique("QSM185", "QSM-185", "Quenor");
  across->LoadFromLibrary();
  root.AddChild(across, 500, 12000);
  auto* bars = new CSymbolBusBar("SK400", "", "Quenor", 10000);
  bars->LoadFromLibrary();
  bars->SetRotation(1);
  across->AddChild(bars, 0, 0);
  for (int i = 1; i <= 2; ++i) {
    auto* support = new CSymbolBusbarSupport("QSSINT", "QSS-INT", "Quenor");
    support->LoadFromLibrary();
    support->SetOffset(i * 3333);
    across->AddChild(support, i * 3333, 0);
  }
  // Vertical bars beside them.
  auto* down = new CSymbolBusbarMecanique("SBMMEK", "SBM-MEK", "Quenor");
  down->LoadFromLibrary();
  root.AddChild(down, 15000, 16000);
  auto* upright = new CSymbolBusBar("SB400V", "", "Quenor", 15000);
  upright->LoadFromLibrary();
  down->AddChild(upright, 0, 0);
  auto* support = new CSymbolBusbarSupport("SBSINT", "SBS-INT", "Quenor");
  support->LoadFromLibrary();
  down->AddChild(support, 0, -7500);
  CRect extent;
  bars->GetRect(&extent);
  EXPECT_EQ(extent.Width(), 10000);
  upright->GetRect(&extent);
  EXPECT_EQ(extent.Height(), 15000);
  const std::string made = Drawn(root, "busbars-drawn", 800, 680, 0.04f);
  // The horizontal set's first strip (absolute y 12000 to 12050, row 199
  // from the top) and the left edge of the vertical set's first bar (x 15000),
  // in the copper bars' edge colour.
  EXPECT_TRUE(PixelNear(made, 200, 199, RGB(0x8B, 0x45, 0x13)));
  EXPECT_TRUE(PixelNear(made, 600, 300, RGB(0x8B, 0x45, 0x13)));
  EXPECT_TRUE(MatchesStoredPicture(made, "busbars-drawn", 500));
}

}  // namespace plannertest::symboltreedraw
