// The Select library joins the framework's chain of extension libraries when
// it loads, so that its windows find its resources, and leaves it when it
// is unloaded.
#include <afxwin.h>

#include "framework/ExtensionModule.h"

namespace {

AFX_EXTENSION_MODULE g_selectModule = {};

struct ExtensionLibrary {
  ExtensionLibrary() {
    AfxInitExtensionModule(g_selectModule, tv::ThisModule());
    new CDynLinkLibrary(g_selectModule);
  }
  ~ExtensionLibrary() { AfxTermExtensionModule(g_selectModule, TRUE); }
};

const ExtensionLibrary g_library;

}  // namespace
