#pragma once
// Solid fills of a window's backing image that are not written yet. A new
// image is white, and a window's background is filled before its children
// paint over most of it: a maximised frame's pixels would be written two
// or three times in one paint. Such fills are kept as regions of one pixel
// value each, in surface coordinates, and written only where something
// reads or combines with the pixels before they are overwritten whole
// (`Settle`); a pixel written whole meanwhile leaves its region
// (`Overwritten`). Whatever reads the image (a context drawing on it, a
// copy from it, the screen, a display back end, a picture of it) settles
// first, so every reader sees exactly the pixels the fills gave.
#include "GdiObjects.h"

#include <cstdint>

namespace tv::gdi {

// Fills smaller than this are written at once: the regions stay few.
constexpr std::int64_t kDeferredFillPixels = 65536;

// `area` of the image is to hold `pixel` (the surface's 32-bit value).
void DeferFill(cairo_surface_t* image, const Region& area, std::uint32_t pixel);
// `area` is about to be written whole: no pending fill is written there.
void Overwritten(cairo_surface_t* image, const Region& area);
// Writes the pending fills within `area` (null: all of them).
void Settle(cairo_surface_t* image, const Region* area);
bool HasPendingFills(cairo_surface_t* image);
// The box of all pending fills (empty: none), for a quick look before any
// region is made.
RECT PendingFillsBox(cairo_surface_t* image);

}  // namespace tv::gdi
