// The window manager's side of the screen context: which top-level windows
// the screen shows, in Z order, with their backing images.
#include <windows.h>

#include <cairo.h>

#include "WindowState.h"
#include "gdi/ScreenSurface.h"

namespace {

using namespace tv::wm;

std::vector<tv::ScreenLayer> VisibleTopLevels() {
  std::vector<tv::ScreenLayer> layers;
  auto lock = Lock();
  for (DWORD handle : ChildrenOf(nullptr)) {
    auto w = Find(handle);
    if (!w || !w->image || w->destroying || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
    const LONG cx = w->window.right - w->window.left, cy = w->window.bottom - w->window.top;
    if (cx <= 0 || cy <= 0) continue;
    w->imageMayHoldDrawing = true;  // a screen context writes what it draws over the window back into the image
    layers.push_back(tv::ScreenLayer{cairo_surface_reference(w->image), RECT{0, 0, cx, cy},
                                     POINT{w->window.left, w->window.top}});
  }
  return layers;
}

const bool registered = [] {
  tv::SetScreenLayerSource(&VisibleTopLevels);
  return true;
}();

}  // namespace
