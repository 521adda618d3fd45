// Fuzz target: the labels of functional groups, as pasted from another
// program's text: trimmed and read into a group (without a database, every
// reference is looked up and fails), plain and extended.
#include <afx.h>

#include "kelvane/FunctGrp.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// An article known without a database, so that the writers have members
// to write.
class CFixedReference : public CReference {
 public:
  CFixedReference(short id, const char* name) : CReference(nullptr, id) { SetName(name); }
  BOOL Exist() override { return TRUE; }
  BOOL Get() override { return TRUE; }
};

void Read(const std::string& text, bool extended) {
  CFunctGrp group(nullptr, "Quenor", "QMOD", "");
  CString unavailable, refused;
  CArray<CReference*, CReference*> parents;
  group.SetLabel(extended ? 1 : 0, CString(text.c_str()), TRUE, &unavailable, &refused, &parents);
  // What was read answers.
  group.GetLabelEx();
  group.GetRefCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  Read(text, data[0] & 1);
  return 0;
}

// Seeds: the labels our writers produce, after the kind byte.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  CFunctGrp group(nullptr, "", "", "");
  CReference* main = new CFixedReference(1, "KM-KLEMME");
  group.AddReference(main, 0, nullptr);
  CReference* aux = new CFixedReference(2, "KA-AUX");
  aux->SetCount(static_cast<short>(-1), 2);
  group.AddReference(aux, 0, main);
  CReference* plate = new CFixedReference(3, "KE-PLATE");
  group.AddReference(plate, 0, aux);
  group.SetCount(3);
  group.SetCatalog("Quenor", "QMOD", "", 5.2f, "", 1);
  CFunctGrp empty;
  const struct {
    const char* name;
    char kind;
    CString label;
  } seeds[] = {{"label", 0, group.GetLabel()}, {"extended", 1, group.GetLabelEx()}, {"new", 0, empty.GetLabel()}};
  for (const auto& seed : seeds) {
    std::ofstream out(std::string(folder) + "/" + seed.name + ".txt", std::ios::binary);
    out.put(seed.kind);
    out.write(seed.label.GetString(), seed.label.GetLength());
  }
}
