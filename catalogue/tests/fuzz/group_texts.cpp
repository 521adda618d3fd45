// Fuzz target: the functional group's texts: a composition text
// ("name:count" items, sub-items in parentheses) and a behaviour list
// ("name:count" items, the first the main behaviour), read by the catalogue
// model without a catalogue open.
#include "select/FunctionalGroup.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
  CArray<SCompositionItem, const SCompositionItem&> items;
  CFunctGrp::ReadComposition(text, items);
  // Placing the items indexes them by their parent: a parent always comes
  // before its items.
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    if (items[i].nParent >= i || items[i].wCount == 0) std::abort();
  }
  CFunctGrp group;
  group.SetBehaviors(text);
  CString name, label;
  WORD selected = 0;
  for (int more = group.GetBehav(FALSE, name, label, selected); more > 0;
       more = group.GetBehav(TRUE, name, label, selected)) {
  }
  return 0;
}

// Seeds: compositions and behaviour lists as the planner stores them.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const char* texts[] = {
      "C60N 2P 16A:1(Vigi C60:1,Hjaelpekontakt OF:2),Kontaktor CT 25A:1",
      "A9F74216:2((A9A26924:1)),:0(X:1),Y:3",
      "MAIN:1,AUX:2,SIGNAL:0,REMOTE:1",
      "Tavle \xe6\xf8\xe5:1(Skinne:4(Holder:8)),Dor:1",
  };
  int n = 0;
  for (const char* text : texts)
    std::ofstream(std::string(folder) + "/text" + std::to_string(++n) + ".txt", std::ios::binary) << text;
}
