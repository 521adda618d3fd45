// The benchmark program's start: the platform's registry, runtime and
// temporary folders go to a scratch folder of their own, so that a run
// neither reads nor changes the user's settings.
#include "BenchPair.h"

#include <cstdlib>

int main(int argc, char** argv) {
  const auto scratch = tv::bench::ScratchFolder();
  for (const char* name : {"registry", "run", "tmp"}) std::filesystem::create_directories(scratch / name);
  setenv("TOVREN_REGISTRY", (scratch / "registry").c_str(), 0);
  setenv("TOVREN_RUNTIME_DIR", (scratch / "run").c_str(), 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return 0;
}
