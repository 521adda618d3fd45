// Fuzz target: the memory form of an old-format packed drawing
// (VBL_LoadPacked mode '^' with the input's length), merged into a new
// container that is converted into a drawing of the engine.
#include "LegacyFuzz.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of its own: the reader takes a writable pointer.
  std::vector<char> bytes(data, data + size);
  if (HGLOBAL packed = VBL_LoadPacked(bytes.data(), '^', 0, static_cast<DWORD>(size))) legacyfuzz::UsePacked(packed);
  legacyfuzz::Done();
  return 0;
}

// Seeds: empty, small and every-type memory forms as the tests' writer lays them out.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  legacyfuzz::WriteSeeds(folder, ".pkm", legacytest::PackedMemory);
}
