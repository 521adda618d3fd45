// tvdemo: the demonstration program of the frameworks.
//   tvdemo            runs it on the display (headless: until it is closed)
//   tvdemo --tour DIR drives it headless by injected input, writes a PNG
//                     of the screen per step and the printed PDF into DIR,
//                     names each file on standard output, and ends
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DemoApp.h"

namespace {
CDemoApp theApp;
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    theApp.m_arguments.emplace_back(argv[i]);
    // The tour's pictures are the headless screen's, whatever display there is.
    if (std::strcmp(argv[i], "--tour") == 0) setenv("TOVREN_DISPLAY", "headless", 1);
  }
  const int code = tv::AfxMain(1, argv);
  // Every window and document is gone by now; the process ends without
  // running the static destructors, which the platform's own threads may
  // still be using at exit.
  std::fflush(nullptr);
  std::_Exit(code != 0 ? code : theApp.m_nExitCode);
}
