// Ostrel's start-up and shut-down, run when the library is loaded and unloaded.
#include <afxwin.h>

#include "framework/ExtensionLibrary.h"

#include "SplashClass.h"
#include "WaitMonitorStartup.h"
#include "ostrel/WaitMonitor.h"

namespace {

// The library as a framework extension: its resources and classes join the
// host's chain; the splash class and the wait monitor's globals live as
// long as the library.
class LibraryStartup {
 public:
  LibraryStartup() {
    RegisterWaitMonitorMessages();
    ostrel::RegisterSplashClass();
    WaitInitDLL();
  }
  ~LibraryStartup() {
    ostrel::UnregisterSplashClass();
    WaitLeaveDLL();
  }
  LibraryStartup(const LibraryStartup&) = delete;
  LibraryStartup& operator=(const LibraryStartup&) = delete;

 private:
  tv::ExtensionLibrary library_{tv::ThisModule()};
};

const LibraryStartup g_startup;

}  // namespace
