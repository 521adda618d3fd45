#pragma once
// The display back end: where top-level windows are shown and where input
// comes from. The window manager owns each top-level window's backing image
// (a cairo image surface); a back end only shows it and feeds input back.
// Headless (the default, and in tests) keeps the images in memory; see
// display/Headless.h for the test injection.
#include <windows.h>

typedef struct _cairo_surface cairo_surface_t;

namespace tv {

// Input from the back end, in screen coordinates. msg is WM_MOUSEMOVE, a
// button message (WM_LBUTTONDOWN ... WM_MBUTTONUP) or WM_MOUSEWHEEL.
void DeliverMouse(UINT msg, POINT screen, int wheelDelta);
// A key going down or up; ch is the Windows-1252 character it types (0 if none).
void DeliverKey(UINT vk, bool down, char ch);

// The image a window is painted into (its top-level window's) and the
// window's part of it; null for a window that has none.
cairo_surface_t* WindowBackingImage(HWND hwnd, RECT* part);

}  // namespace tv
