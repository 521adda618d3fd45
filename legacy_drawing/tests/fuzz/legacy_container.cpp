// Fuzz target: an old-format container file (VBL_LoadBrisel from a path),
// a packed drawing merged into it and the whole converted into a drawing of
// the engine.
#include "LegacyFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = legacyfuzz::InputFile(data, size, "input.drw");
  if (HGLOBAL container = VBL_LoadBrisel(path.c_str(), '3', 0)) legacyfuzz::UseContainer(container);
  legacyfuzz::Done();
  return 0;
}

// Seeds: empty, small and every-type containers as the tests' writer lays them out.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  legacyfuzz::WriteSeeds(folder, ".drw", legacytest::ContainerFile);
}
