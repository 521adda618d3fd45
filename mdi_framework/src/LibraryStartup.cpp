// Framont's start-up, run when the library is loaded: the mouse-focus
// messages (both sets hold the same numbers) and the library's place in the framework's resource and class chain.
#include <afxwin.h>

#include "framont/BaseApp.h"
#include "framont/GraphView.h"

UINT CGraphView::WM_SETMOUSEFOCUS = ::RegisterWindowMessage("SetMouseFocus");
UINT CGraphView::WM_KILLMOUSEFOCUS = ::RegisterWindowMessage("KillMouseFocus");
UINT CGraphView::WM_MOUSEFOCUS = ::RegisterWindowMessage("MouseFocus");
UINT CBaseApp::WM_SETMOUSEFOCUS = ::RegisterWindowMessage("SetMouseFocus");
UINT CBaseApp::WM_KILLMOUSEFOCUS = ::RegisterWindowMessage("KillMouseFocus");
UINT CBaseApp::WM_MOUSEFOCUS = ::RegisterWindowMessage("MouseFocus");

// CPage and CMapPage enter the class list with their IMPLEMENT_SERIAL, so
// archives create them by name.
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
