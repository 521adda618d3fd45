#pragma once
// Contexts over surfaces that other parts of the layer own: the window
// manager gives each window a context on its part of its top-level window's
// backing image, and the display back ends read what was drawn.
#include "gdi/WinGdi.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tv {

// A context drawing on `surface` (a cairo image surface, referenced while
// the context lives) with device (0, 0) at `origin` of the surface. Drawing
// is limited to `visible` (device coordinates of the context; null: the
// whole surface from the origin on) and to the clip region the caller
// selects. The context starts with the original's defaults.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const RECT* visible);
// Replaces the visible part by a region (device coordinates; null: no limit).
BOOL SetSurfaceDCVisibleRegion(HDC hdc, HRGN region);
BOOL DestroySurfaceDC(HDC hdc);

// How often contexts drew on an image: unchanged, nothing drew on it.
unsigned long long ImageDrawCount(cairo_surface_t* image);

// A backing image made white, except `kept` (null: none), which the
// caller writes at once. The white is written where something first reads
// or combines with it, unless drawing overwrites it whole before
// (`gdi/src/PendingFills.h`).
void SetImageWhite(cairo_surface_t* image, const RECT* kept);
// Writes what is pending on a backing image: whoever reads its pixels
// other than through a context (the display back ends, a copy of the
// image) settles it first.
void SettleImage(cairo_surface_t* image);

// The surface a context draws on (a memory context: its bitmap's), with its
// origin; null for metafile contexts and printers between pages. A
// backing image is settled (above): the caller may read it.
cairo_surface_t* GetDCSurface(HDC hdc, POINT* origin);

// The screen: its size (the display back end sets it before the first
// screen context) and a context on it (CreateDC("DISPLAY") gives the same).
void SetScreenSize(int width, int height);
HDC CreateScreenDC();

}  // namespace tv
