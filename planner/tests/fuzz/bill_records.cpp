// Fuzz target: the bill of materials' ".dat". The first byte picks the file
// version the records are read by (-1 to -6), the rest is the file. What
// was read, whole or up to the damage, is written as the ".txt" and stored
// again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/DocVersion.h"
#include "bom/TovrenNomenclatureDoc.h"

namespace {

const std::string& TextPath() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string p = std::string(tmp && *tmp ? tmp : "/tmp") + "/planner-bill-fuzz-" + std::to_string(getpid()) + ".txt";
    std::atexit([] { std::remove(TextPath().c_str()); });
    return p;
  }();
  return path;
}

std::vector<BYTE> Stored(CTovrenNomenclatureDoc& bill) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    bill.Serialize(ar);
    ar.Close();
  }
  const auto length = static_cast<std::size_t>(file.GetLength());
  BYTE* bytes = file.Detach();
  std::vector<BYTE> out(bytes, bytes + length);
  std::free(bytes);
  return out;
}

void WriteText(const CTovrenNomenclatureDoc& bill) {
  try {
    CStdioFile file(TextPath().c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    bill.WriteText(file);
    file.Close();
  } catch (CException* e) {
    e->Delete();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  CScopedDocVersion version(-1 - data[0] % 6);
  CTovrenNomenclatureDoc bill;
  {
    CMemFile file(const_cast<BYTE*>(data + 1), static_cast<UINT>(size - 1));
    CArchive ar(&file, CArchive::load);
    try {
      bill.Serialize(ar);
    } catch (CException* e) {
      e->Delete();
    }
    ar.Abort();
  }
  WriteText(bill);
  CScopedDocVersion current(CDocVersion::kCurrent);
  Stored(bill);
  return 0;
}

// Seeds: bills made of lines as the document merges them, stored by the
// bill's own writer and read back by each version.
namespace {

CTovrenNomenclatureItem Line(const char* reference, int count, float perPackage, const char* local) {
  CTovrenNomenclatureItem item;
  item.m_strProvider = "Quenor";
  item.m_strReference = reference;
  item.m_nCount = count;
  item.m_fPerPackage = perPackage;
  item.m_nUnit = 1;
  item.m_nEAN = 77;
  item.m_strLabel = "Vern\t\"C10\"";
  item.m_fPrice = 12.5f;
  item.m_strLocalReference = local;
  item.m_strCategory = "VERN";
  item.RecomputePackages();
  return item;
}

void Put(const char* folder, const std::string& name, int version, const std::vector<BYTE>& dat) {
  std::vector<BYTE> bytes = {BYTE(-1 - version)};
  bytes.insert(bytes.end(), dat.begin(), dat.end());
  std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  CTovrenNomenclatureDoc bill;
  bill.MergeItem(Line("Q60C10-1", 10, 4.0f, "EL 1"));
  bill.MergeItem(Line("QDISJ1M", 3, 1.0f, ""));
  bill.MergeItem(Line("Q60C10-1", 2, 4.0f, "EL 1"));
  CTovrenNomenclatureItem gone = Line("BOM-UTGATT", 1, 0.5f, "12345");
  gone.m_nEAN = -1;
  bill.MergeItem(gone);
  const std::vector<BYTE> dat = Stored(bill);
  for (int version : {CDocVersion::kCurrent, -2, -1}) Put(folder, "bill-v" + std::to_string(-version), version, dat);
  CTovrenNomenclatureDoc empty;
  Put(folder, "empty", CDocVersion::kCurrent, Stored(empty));
}
