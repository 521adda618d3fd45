// Fuzz target: a packed drawing read from a memory buffer (SK_LoadPacked
// mode '^'), measured, copied, turned and added to a container.
#include "SeedDrawing.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HPACKED packed = SK_LoadPacked(reinterpret_cast<const char*>(data), '^', 0, static_cast<DWORD>(size));
  if (!packed) return 0;
  RECT rect{};
  SK_GetPackedSize(packed, &rect, 0xFFFF);
  SK_GetSavedPackedSize(packed);
  char fonts[SK_PACKEX_FONT_COUNT * SK_PACKEX_FONT_SIZE];
  SK_GetFontPackedEx(packed, fonts);
  if (HPACKED copy = SK_DuplicatePacked(packed, '5', POINT{100, 100})) {
    SK_ModifyPacked(copy, '7', 1.0, POINT{0, 0}, POINT{0, 0});
    SK_DestroyPacked(copy);
  }
  HMGU container = SK_CreateBrisel(0);
  SK_AddPacked(container, packed, 0, nullptr, 0, POINT{0, 0}, 0);
  SK_DestroyBrisel(container);
  std::vector<char> out(SK_GetSavedPackedSize(packed));
  SK_SavePacked(packed, '^', out.data(), 0, static_cast<DWORD>(out.size()));
  SK_DestroyPacked(packed);
  return 0;
}

// Seeds: the seed drawing packed in the plain and the extended form.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  HMGU d = grafexfuzz::SeedDrawing();
  const auto save = [&](HPACKED packed, const char* name) {
    if (!packed) return;
    std::vector<char> bytes(SK_GetSavedPackedSize(packed));
    SK_SavePacked(packed, '^', bytes.data(), 0, static_cast<DWORD>(bytes.size()));
    grafexfuzz::PutFile(std::string(folder) + "/" + name, bytes.data(), bytes.size());
    SK_DestroyPacked(packed);
  };
  save(SK_CreatePacked(d, '!'), "plain.pkd");
  save(SK_CreatePackedEx(d, '!'), "extended.pkd");
  SK_DestroyBrisel(d);
}
