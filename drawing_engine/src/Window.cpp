// Device contexts, invalidation and the screen, for the engine, through the
// window manager of the platform.
#include "Window.h"

#include "Geometry.h"
#include "Records.h"
#include "export/ExtendedDC.h"

#include <algorithm>

namespace grafex {

namespace {
// One observer for the whole program, built at the first call, so it does not depend on the order
// in which static objects of other sources are set up.
InvalidateObserver& Observer() {
  static InvalidateObserver observer;
  return observer;
}
}  // namespace

// A null window gives the screen's context.
HDC AcquireDC(HWND window) { return GetDC(window); }

// Accepting a null context lets ScreenSize release without checking whether it got one.
void ReleaseAcquiredDC(HWND window, HDC dc) {
  if (dc) ReleaseDC(window, dc);
}

HWND ActiveWindow() { return GetActiveWindow(); }

SIZE ScreenSize() {
  HDC dc = GetDC(nullptr);
  // Without a screen context the size is 0 by 0.
  SIZE s{dc ? GetDeviceCaps(dc, HORZRES) : 0, dc ? GetDeviceCaps(dc, VERTRES) : 0};
  ReleaseAcquiredDC(nullptr, dc);
  return s;
}

// Through the export library, so that a layered export records the mapping
// it draws with.
void ApplyContainerMapping(HDC dc) {
  const Bytes& h = Header();
  // The isotropic mode must be set before the extents, which the text mode ignores, and the window
  // extent before the viewport extent, since the system fits the viewport to the window's
  // proportions.
  C_extended_dc::setMapMode(dc, MM_ISOTROPIC);
  C_extended_dc::setWindowOrgEx(dc, h.I32(hdr::kWindow), h.I32(hdr::kWindow + 4));
  C_extended_dc::setWindowExtEx(dc, h.I32(hdr::kWindow + 8), h.I32(hdr::kWindow + 12));
  C_extended_dc::setViewportOrgEx(dc, h.I32(hdr::kViewport), h.I32(hdr::kViewport + 4));
  C_extended_dc::setViewportExtEx(dc, h.I32(hdr::kViewport + 8), h.I32(hdr::kViewport + 12));
  C_extended_dc::setBrushOrgEx(dc, h.I32(hdr::kBorgX), h.I32(hdr::kBorgY));
  C_extended_dc::setPolyFillMode(dc, h.U8(hdr::kPoly));
  C_extended_dc::setBkMode(dc, h.U8(hdr::kBkMode));
  C_extended_dc::setBkColor(dc, ToColorRef(h.Colour(hdr::kBkc)));
}

void InvalidateArea(HWND window, const RECT& area) {
  if (!window || IsEmptyRect(area)) return;
  HDC dc = AcquireDC(window);
  if (!dc) return;
  ApplyContainerMapping(dc);
  POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
  LPtoDP(dc, corners, 2);
  ReleaseAcquiredDC(window, dc);
  // A mapping may flip an axis, so the converted corners can come out in reverse: (10, 90) and
  // (40, 20) become left 10, top 20, right 40, bottom 90.
  RECT device{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
              std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
  const int factor = Header().U8(hdr::kFactor);
  const int margin = factor > 1 ? factor : 1;
  device.left -= margin, device.top -= margin, device.right += margin, device.bottom += margin;
  // The observer gets the widened rectangle, the same one passed to the window.
  if (Observer()) Observer()(window, device);
  InvalidateRect(window, &device, TRUE);
}

void SetInvalidateObserver(InvalidateObserver observer) { Observer() = std::move(observer); }

}  // namespace grafex
