// Fuzz target: an old-format packed drawing file (VBL_LoadPacked from a
// path), merged into a new container that is converted into a drawing of
// the engine.
#include "LegacyFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string path = legacyfuzz::InputFile(data, size, "input.pkd");
  if (HGLOBAL packed = VBL_LoadPacked(path.data(), '3', 0)) legacyfuzz::UsePacked(packed);
  legacyfuzz::Done();
  return 0;
}

// Seeds: empty, small and every-type packed files as the tests' writer lays them out.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  legacyfuzz::WriteSeeds(folder, ".pkd", legacytest::PackedFile);
}
