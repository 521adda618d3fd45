// Ostrel's start-up and shut-down, run when the library is loaded and unloaded.
#include <afxwin.h>

#include "SplashClass.h"
#include "WaitMonitorStartup.h"

namespace {

AFX_EXTENSION_MODULE g_extensionModule = {};

// The library as a framework extension: its resources and classes join the
// host's chain; the splash class and the wait monitor's globals live as
// long as the library.
class LibraryStartup {
 public:
  LibraryStartup() {
    RegisterWaitMonitorMessages();
    AfxInitExtensionModule(g_extensionModule, tv::ThisModule());
    new CDynLinkLibrary(g_extensionModule);
    ostrel::RegisterSplashClass();
    WaitInitDLL();
  }
  ~LibraryStartup() {
    ostrel::UnregisterSplashClass();
    WaitLeaveDLL();
    AfxTermExtensionModule(g_extensionModule);
  }
  LibraryStartup(const LibraryStartup&) = delete;
  LibraryStartup& operator=(const LibraryStartup&) = delete;
};

const LibraryStartup g_startup;

}  // namespace
