// Fuzz target: the archive records of the references (the record of a
// user reference and of an extended reference), read back as from a
// clipboard another program filled. The first byte chooses the class.
#include <afx.h>

#include "framework/ArchiveException.h"
#include "framework/MemFile.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/SimpleReference.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Read(CReference& reference, const std::uint8_t* data, std::size_t size) {
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  CArchive ar(&file, CArchive::load);
  try {
    reference.Serialize(ar);
    // What was read is usable: the key and the counts answer.
    reference.GetCount(nullptr);
    reference.GetParentCount();
  } catch (CException* e) {
    e->Delete();
  }
}

std::vector<std::uint8_t> Record(CReference& reference) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    reference.Serialize(ar);
    ar.Close();
  }
  const auto length = static_cast<std::size_t>(file.GetLength());
  BYTE* bytes = file.Detach();
  std::vector<std::uint8_t> record(bytes, bytes + length);
  free(bytes);
  return record;
}

void Fill(CReference& reference) {
  reference.SetName("Q60C16-1");
  reference.SetLabel("Automatsikring C16 1-polet 6 kA \xe6\xf8\xe5");
  reference.SetCatalogInformation("Quenor", "QMOD", "Quenor modul", 5.2f, "Katalog 2026");
  reference.SetCount(static_cast<short>(5), 2);
  reference.SetCount(static_cast<short>(7), 3);
  reference.AddBehav(1, "DISJ", "Automatsikring", "1-2");
  reference.AddBehav(8, "AUX", "Hjelpekontakt", "11-12");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
    CExtendedReference reference;
    Read(reference, data + 1, size - 1);
  } else {
    CSimpleReference reference;
    Read(reference, data + 1, size - 1);
  }
  return 0;
}

// Seeds: the records our references write, after the class byte.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  CExtendedReference extended(nullptr, static_cast<short>(2));
  Fill(extended);
  extended.SetSymbol("SYM1P", "SYM1U");
  CSimpleReference user(nullptr, static_cast<short>(17));
  Fill(user);
  CExtendedReference empty;
  const struct {
    const char* name;
    char kind;
    CReference* reference;
  } seeds[] = {{"extended", 1, &extended}, {"user", 0, &user}, {"empty", 1, &empty}};
  for (const auto& seed : seeds) {
    std::ofstream out(std::string(folder) + "/" + seed.name + ".bin", std::ios::binary);
    const std::vector<std::uint8_t> record = Record(*seed.reference);
    out.put(seed.kind);
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
}
