// Fuzz target: the drawing engine's container file read from a memory
// buffer (SK_LoadBrisel mode '^'), then its blocks listed, the drawing
// packed, copied and written back.
#include "SeedDrawing.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HMGU container = SK_LoadBrisel(reinterpret_cast<const char*>(data), '^', 0, static_cast<DWORD>(size));
  if (!container) return 0;
  for (UINT index = 0; index <= 13; ++index) {
    void* block = nullptr;
    SK_GetBlock(container, index, &block);
  }
  if (HPACKED packed = SK_CreatePacked(container, '!')) SK_DestroyPacked(packed);
  if (HMGU copy = SK_DuplicateBrisel(container, '!', nullptr)) {
    SK_IsIdentical(container, copy);
    SK_DestroyBrisel(copy);
  }
  std::vector<char> out(SK_GetFileSize(container));
  SK_SaveBrisel(container, '^', out.data(), 0, static_cast<DWORD>(out.size()));
  SK_DestroyBrisel(container);
  return 0;
}

// Seeds: an empty container and the seed drawing, as SK_SaveBrisel writes them.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const auto save = [&](HMGU d, const char* name) {
    std::vector<char> bytes(SK_GetFileSize(d));
    SK_SaveBrisel(d, '^', bytes.data(), 0, static_cast<DWORD>(bytes.size()));
    grafexfuzz::PutFile(std::string(folder) + "/" + name, bytes.data(), bytes.size());
    SK_DestroyBrisel(d);
  };
  save(SK_CreateBrisel(0), "empty.qvx");
  save(grafexfuzz::SeedDrawing(), "drawing.qvx");
}
