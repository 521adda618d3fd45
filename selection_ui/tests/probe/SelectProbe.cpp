// A small program linking the Select library: it starts only when the
// library's load check passes, prints "started" and ends with 0.
#include <afxwin.h>

#include "select/SelectApi.h"

#include <cstdio>

namespace {

class CProbeApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    std::printf("started %lu\n", static_cast<unsigned long>(GetSelectionOccuredPage() == SELECT_NONE));
    return FALSE;
  }
  int ExitInstance() override { return 0; }
};

CProbeApp theApp;

}  // namespace

int main(int argc, char** argv) { return tv::AfxMain(argc, argv); }
