#pragma once
// A library of tree symbols for the parent, busbar and worksheet tests.
// Library units (doubled in the model):
// - BOARD, drawing (0, 0)-(1000, 1000), one plain rail (100, 400)-(900, 600)
//   (model: (200, 800)-(1800, 1200));
// - TWIN, the same drawing with two rails (100, 400)-(900, 450) and
//   (100, 550)-(900, 600) (model: y 800-900 and 1100-1200);
// - INNER, drawing (0, 0)-(400, 400), one rail (0, 100)-(400, 300)
//   (model: (0, 200)-(800, 600));
// - DEV, drawing (0, 0)-(100, 200), hooked at (50, 100) (model (100, 200));
// - BUS, drawing (0, 0)-(50, 500), hooked at (0, 0).
#include <memory>
#include <vector>

#include "SymbolTestSupport.h"
#include "symbols/SymbolParent.h"
#include "vostic/Cnct.h"

namespace plannertest {

class TreeSymbols : public OwnSymbols {
 protected:
  void SetUp() override {
    OwnSymbols::SetUp();
    CCnctType rail("RAIL", 0x20010000);
    rail.AddAcceptedHook("HOOK");
    const std::vector<CCnctType> types = {rail, CCnctType("HOOK", 0x11000000)};
    const std::vector<CModel> models = {CModel("FUNCNAME", "Funksjon", 0x02), CModel("REFMAT", "Referanse", 0x02)};
    auto symbol = [](const char* name, RECT drawing, std::vector<vostic::TestCnct> cncts) {
      vostic::TestSymbol s;
      s.name = name, s.category = 2, s.drawing = drawing, s.cncts = std::move(cncts);
      return s;
    };
    const RECT board{0, 1000, 1000, 0};
    Write(types, models,
          {symbol("BOARD", board, {{"RAIL", RECT{100, 600, 900, 400}}}),
           symbol("TWIN", board, {{"RAIL", RECT{100, 450, 900, 400}}, {"RAIL", RECT{100, 600, 900, 550}}}),
           symbol("INNER", RECT{0, 400, 400, 0}, {{"RAIL", RECT{0, 300, 400, 100}}}),
           symbol("DEV", RECT{0, 200, 100, 0}, {{"HOOK", RECT{0, 110, 100, 90}, POINT{50, 100}}}),
           symbol("BUS", RECT{0, 500, 50, 0}, {{"HOOK", RECT{0, 10, 50, -10}, POINT{0, 0}}})});
  }

  // A symbol of the test's library, loaded.
  template <class T = CSymbol>
  std::unique_ptr<T> Loaded(const char* name) {
    auto s = std::make_unique<T>();
    s->SetSymbolName(name);
    s->SetProvider("Quenor");
    s->LoadFromLibrary();
    return s;
  }

  // A loaded symbol handed to a parent at (x, y).
  template <class T = CSymbol>
  T* Child(CSymbolParent& parent, const char* name, int x, int y) {
    T* pChild = Loaded<T>(name).release();
    parent.AddChild(pChild, x, y);
    return pChild;
  }
};

}  // namespace plannertest
