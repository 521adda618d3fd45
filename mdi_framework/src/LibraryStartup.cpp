// Framont's start-up, run when the library is loaded: the mouse-focus
// messages (both sets hold the same numbers) and the library's place in the framework's resource and class chain.
#include <afxwin.h>

#include "framework/ExtensionLibrary.h"

#include "framont/BaseApp.h"
#include "framont/BaseMdiChild.h"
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

const tv::ExtensionLibrary g_library(tv::ThisModule());

}  // namespace

UINT CBaseMdiChild::ZN_REFRESHDISPLAY = ::RegisterWindowMessage("RefreshDisplay");
