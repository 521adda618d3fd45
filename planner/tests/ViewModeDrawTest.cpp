// The three view modes draw different pictures: with covers everything,
// without covers all but the covers, the busbar mode the enclosure and the
// busbar system alone. The tree holds one symbol of each kind side by side;
// each mode is drawn through its hit level (view mode + 2) and the bands
// of the picture where each symbol lies are looked at.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SymbolTestSupport.h"
#include "gdi/GdiSupport.h"
#include "symbols/DrawList.h"
#include "symbols/SymbolParent.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/PngCompare.h"
#include "vostic/Cnct.h"

namespace plannertest::viewmodes {

struct Kind {
  const char* name;
  UINT category;
  int x;  // where it stands, 2000 units (200 pixels) apart
};

const std::vector<Kind> kKinds = {
    {"CABINET", 1, 0}, {"DEVICE", 2, 2000}, {"BUSBAR", 16, 4000}, {"COVER", 27, 6000}, {"COMB", 17, 8000},
};

class ViewModes : public OwnSymbols {
 protected:
  void SetUp() override {
    OwnSymbols::SetUp();
    std::vector<vostic::TestSymbol> symbols;
    for (const Kind& kind : kKinds) {
      vostic::TestSymbol s;
      s.name = kind.name, s.category = kind.category, s.drawing = RECT{0, 400, 400, 0};  // 800 model units, doubled
      symbols.push_back(s);
    }
    Write({}, {}, symbols);
    for (const Kind& kind : kKinds) {
      auto* symbol = new CSymbol;
      symbol->SetSymbolName(kind.name);
      symbol->SetProvider("Quenor");
      ASSERT_TRUE(symbol->LoadFromLibrary()) << kind.name;
      root_.AddChild(symbol, kind.x + 100, 100);
      symbols_[kind.name] = symbol;
    }
  }

  // The names of the symbols the mode's draw list holds.
  std::vector<std::string> Listed(int viewMode) {
    CDrawList list;
    root_.AddToDrawList(&list, viewMode + 2);
    std::vector<std::string> names;
    for (const Kind& kind : kKinds)
      for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i]->m_pSymbol == symbols_[kind.name]) {
          names.push_back(kind.name);
          break;
        }
    return names;
  }

  // The mode drawn at a tenth into a white canvas, y up: the names of the
  // symbols whose band (200 pixels each) holds any dark pixel.
  std::vector<std::string> Painted(int viewMode) {
    const int width = 1000, height = 250;
    tvtest::MemoryCanvas canvas(width, height);
    HDC hdc = canvas.dc();
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExtEx(hdc, 1, 1, nullptr);
    SetViewportExtEx(hdc, 1, -1, nullptr);
    SetViewportOrgEx(hdc, 0, height, nullptr);
    CDC dc;
    dc.Attach(hdc);
    CDrawList list;
    root_.AddToDrawList(&list, viewMode + 2);
    SSymbolDrawContext context;
    context.pDC = &dc;
    context.fScale = 0.1f;
    list.Draw(&context);
    dc.Detach();
    const std::string made = tvtest::Folder("png") + "/view-mode-" + std::to_string(viewMode) + ".png";
    EXPECT_TRUE(tv::SaveDCPng(hdc, made));
    const tvtest::PngSurface picture = tvtest::ReadPng(made);
    EXPECT_TRUE(tvtest::PngRead(picture));
    std::vector<std::string> names;
    if (!tvtest::PngRead(picture)) return names;
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
      bool dark = false;
      for (int y = 0; y < height && !dark; ++y) {
        const unsigned char* row = tvtest::PngRow(picture, y);
        for (int x = int(k) * 200; x < int(k + 1) * 200 && !dark; ++x)
          dark = row[4 * x] + row[4 * x + 1] + row[4 * x + 2] < 3 * 128;
      }
      if (dark) names.push_back(kKinds[k].name);
    }
    return names;
  }

  CSymbolParent root_;
  std::map<std::string, CSymbol*> symbols_;
};

using Names = std::vector<std::string>;

TEST_F(ViewModes, EachModeDrawsWhatItNames) {
  const struct {
    int mode;  // 1 "Med avdekninger", 2 "Uten avdekninger", 3 "Samleskinner"
    Names drawn;
  } cases[] = {
      {1, {"CABINET", "DEVICE", "BUSBAR", "COVER", "COMB"}},
      {2, {"CABINET", "DEVICE", "BUSBAR"}},
      {3, {"CABINET", "BUSBAR"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Listed(c.mode), c.drawn) << "mode " << c.mode;
    EXPECT_EQ(Painted(c.mode), c.drawn) << "mode " << c.mode;
  }
}

}  // namespace plannertest::viewmodes
