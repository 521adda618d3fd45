// Kelvane's start-up: the library joins the host's chain of framework
// extensions, so that its string table loads through its module.
#include <afxwin.h>

namespace {

AFX_EXTENSION_MODULE g_extensionModule = {};

class LibraryStartup {
 public:
  LibraryStartup() {
    AfxInitExtensionModule(g_extensionModule, tv::ThisModule());
    new CDynLinkLibrary(g_extensionModule);
  }
  ~LibraryStartup() { AfxTermExtensionModule(g_extensionModule); }
  LibraryStartup(const LibraryStartup&) = delete;
  LibraryStartup& operator=(const LibraryStartup&) = delete;
};

const LibraryStartup g_startup;

}  // namespace
