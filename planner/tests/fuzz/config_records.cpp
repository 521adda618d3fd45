// Fuzz target: the archive form of the configurators' record lists. The
// first byte picks the list (even: configuration descriptors, odd: sister
// rows); the rest is loaded, the list stored again and loaded back, and the
// two loads must agree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "configurators/RefInConfList.h"
#include "configurators/SisterRefInConfList.h"

namespace {

using Bytes = std::vector<BYTE>;

// Loads the bytes into the list; false on the archive's refusal.
bool LoadInto(CObject& list, const BYTE* data, std::size_t size) {
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  try {
    CArchive ar(&file, CArchive::load);
    list.Serialize(ar);
    ar.Close();
  } catch (CArchiveException* e) {
    e->Delete();
    return false;
  }
  return true;
}

Bytes Stored(CObject& list) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    list.Serialize(ar);
    ar.Close();
  }
  const auto length = static_cast<std::size_t>(file.GetLength());
  BYTE* bytes = file.Detach();
  Bytes out(bytes, bytes + length);
  std::free(bytes);
  return out;
}

template <class LIST>
void RoundTrip(const BYTE* data, std::size_t size) {
  LIST list;
  LoadInto(list, data, size);  // what was read before the damage stays
  Bytes stored = Stored(list);
  LIST again;
  if (!LoadInto(again, stored.data(), stored.size()) || again.GetCount() != list.GetCount()) std::abort();
  for (POSITION a = list.GetHeadPosition(), b = again.GetHeadPosition(); a && b;)
    if (!(list.GetNext(a) == again.GetNext(b))) std::abort();
}

void WriteSeed(const std::string& path, BYTE kind, CObject& list) {
  Bytes bytes = Stored(list);
  bytes.insert(bytes.begin(), kind);
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0)
    RoundTrip<CRefInConfList>(data + 1, size - 1);
  else
    RoundTrip<CSisterRefInConfList>(data + 1, size - 1);
  return 0;
}

// Seeds: each list as the lists themselves store it, empty and with records
// whose fields take their edge values.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const std::string dir(folder);
  CRefInConfList descriptors;
  WriteSeed(dir + "/descriptors-empty", 0, descriptors);
  CRefInConfList::CConfigDescriptor d;
  descriptors.AddTail(d);
  d.nIPBase = 3007, d.nIP1 = 4310, d.nIPMax = 3010, d.lDepth = 400, d.lVariant = 1, d.lDoorKind = 2, d.nRefId = 1250;
  descriptors.AddTail(d);
  WriteSeed(dir + "/descriptors", 0, descriptors);
  CSisterRefInConfList sisters;
  WriteSeed(dir + "/sisters-empty", 1, sisters);
  sisters.AddTail({1, 1250, 1});
  sisters.AddTail({2, 1265, 1});
  sisters.AddTail({7, 0xFFFF, 4});
  WriteSeed(dir + "/sisters", 1, sisters);
}
