// ArbolinViewer: shows, prints or exports a layout description file, and
// tells the window named after /from when it ends (see README.md).
#include "ViewerOptions.h"
#include "ViewerOutput.h"

#include "arbolin/ArbolinDescription.h"
#include "arbolin/Exceptions.h"

#include <afxwin.h>
#include <controls/DialogDriver.h>
#include <display/Display.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void TellCaller(unsigned long from) {
  if (!from) return;
  const UINT quit = RegisterWindowMessageA("ARBOLINVIEWER_QUIT_MESSAGE");
  PostMessage(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(from)), quit, 0, 0);
}

int Run(const ViewerOptions& options, std::string& error) {
  std::unique_ptr<CArbolinDescription> layout;
  try {
    layout = std::make_unique<CArbolinDescription>(options.file.c_str(), false);
    switch (options.action) {
      case ViewerOptions::Action::Print: return PrintLayout(*layout, options, error);
      case ViewerOptions::Action::Export: return ExportLayout(*layout, options, error);
      case ViewerOptions::Action::Display: return ShowLayout(*layout, options, error);
    }
  } catch (const XExceptions& e) {
    error = e.Message();
  } catch (CException* e) {
    char text[256] = {};
    e->GetErrorMessage(text, sizeof text);
    e->Delete();
    error = text[0] ? text : "the layout file can not be read";
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A person at the display sees the window's questions and messages.
  if (tv::DisplayHasPerson()) tv::ShowMessageBoxWindows(true);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ViewerOptions options;
  std::string error;
  const bool parsed = ParseViewerOptions(arguments, options, error);
  const int code = parsed ? Run(options, error) : 1;
  if (code != 0) std::fprintf(stderr, "ArbolinViewer: %s\n", error.c_str());
  TellCaller(options.from);
  std::fflush(nullptr);
  // The platform's own threads may still run: no static destructors.
  std::_Exit(code);
}
