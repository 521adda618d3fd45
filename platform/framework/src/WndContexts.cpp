// Which window a CClientDC, CWindowDC or CPaintDC of a window object draws
// on: the object's own window. Without it they were given the screen, and
// drew at the window's client coordinates taken as screen coordinates.
#include "framework/DC.h"
#include "framework/Wnd.h"

namespace {

HWND WindowOfObject(CWnd* pWnd) { return pWnd ? pWnd->GetSafeHwnd() : nullptr; }

// The window manager adds its own hooks to these when it starts, whichever
// comes first.
const bool installed = [] {
  tv::WindowDCHooks hooks = tv::GetWindowDCHooks();
  if (!hooks.windowOf) {
    hooks.windowOf = &WindowOfObject;
    tv::SetWindowDCHooks(hooks);
  }
  return true;
}();

}  // namespace
