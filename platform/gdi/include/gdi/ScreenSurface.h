#pragma once
// What the screen shows: the window manager hands the drawing layer the
// visible top-level windows' backing images, and every screen context
// (GetDC(NULL), CreateDC("DISPLAY")) draws onto them where they are seen and
// onto a desktop image elsewhere. Reads from a screen context see the same
// pixels, so an XOR outline drawn twice leaves every window as it was.
#include "gdi/WinGdi.h"

#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace tv {

// One top-level window as the screen shows it: `part` of its image (image
// pixels) appears at `screen` (screen pixels, same size as `part`).
struct ScreenLayer {
  cairo_surface_t* image = nullptr;  // referenced by the source, released by the caller
  RECT part{};
  POINT screen{};
};

// The visible top-level windows, topmost first. The window manager sets
// it once; without one the screen is the desktop image alone. The screen
// keeps what it composed between uses and composes a layer again when its
// place or image changes, or when a context on the image (CreateSurfaceDC)
// has drawn on it: draw on a backing image through such a context only.
using ScreenLayerSource = std::vector<ScreenLayer> (*)();
void SetScreenLayerSource(ScreenLayerSource source);

}  // namespace tv
