// tovren: the cabinet planner.
#include <cstdio>
#include <cstdlib>

#include "app/TovrenApp.h"

namespace {
CTovrenApp theApp;
}  // namespace

int main(int argc, char** argv) {
  const int code = tv::AfxMain(argc, argv);
  // Every window and document is gone by now; the process ends without the
  // static destructors, which the platform's own threads may still use.
  std::fflush(nullptr);
  std::_Exit(code);
}
