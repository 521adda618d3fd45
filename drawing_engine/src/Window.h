#pragma once
// What the engine needs of windows: a device context for measuring and for
// converting areas, the invalidation of a changed area, the screen's size and
// the active window, all from the platform's window manager.
#include "Engine.h"

#include <functional>

namespace grafex {

HDC AcquireDC(HWND window);  // the window's context, the screen's for null
void ReleaseAcquiredDC(HWND window, HDC dc);
HWND ActiveWindow();
SIZE ScreenSize();

// Puts the current container's mapping on a context: isotropic mode, the
// window and viewport, brush origin, fill mode, background mode and colour.
void ApplyContainerMapping(HDC dc);

// Invalidates, with erasing, a logical area of the current container in the
// window: converted to device units, widened by one unit (times FACTOR when
// above 1). Nothing for a null window or an empty area.
void InvalidateArea(HWND window, const RECT& area);

// Tests watch the device areas invalidated (null: stop watching).
using InvalidateObserver = std::function<void(HWND, const RECT&)>;
void SetInvalidateObserver(InvalidateObserver observer);

}  // namespace grafex
