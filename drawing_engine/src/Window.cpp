// Device contexts, invalidation and the screen, for the engine.
#include "Window.h"

#include "Geometry.h"

#include <algorithm>
#include "gdi/DeviceContextHooks.h"

// GRAFEX_WITHOUT_WINDOW_MANAGER builds against a platform without windows.
#if __has_include("win32/WinWindow.h") && __has_include("win32/WinInput.h") && !defined(GRAFEX_WITHOUT_WINDOW_MANAGER)
#include "win32/WinInput.h"
#include "win32/WinWindow.h"
#define GRAFEX_HAS_WINDOWS 1
#else
#define GRAFEX_HAS_WINDOWS 0
#endif

namespace grafex {

namespace {
InvalidateObserver& Observer() {
  static InvalidateObserver observer;
  return observer;
}
}  // namespace

HDC AcquireDC(HWND window) {
#if GRAFEX_HAS_WINDOWS
  return GetDC(window);
#else
  (void)window;
  return tv::CreateScreenDC();
#endif
}

void ReleaseAcquiredDC(HWND window, HDC dc) {
  if (!dc) return;
#if GRAFEX_HAS_WINDOWS
  ReleaseDC(window, dc);
#else
  (void)window;
  DeleteDC(dc);
#endif
}

HWND ActiveWindow() {
#if GRAFEX_HAS_WINDOWS
  return GetActiveWindow();
#else
  return nullptr;
#endif
}

SIZE ScreenSize() {
  HDC dc = tv::CreateScreenDC();
  SIZE s{dc ? GetDeviceCaps(dc, HORZRES) : 0, dc ? GetDeviceCaps(dc, VERTRES) : 0};
  if (dc) DeleteDC(dc);
  return s;
}

void ApplyContainerMapping(HDC dc) {
  const Bytes& h = Header();
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowOrgEx(dc, h.I32(hdr::kWindow), h.I32(hdr::kWindow + 4), nullptr);
  SetWindowExtEx(dc, h.I32(hdr::kWindow + 8), h.I32(hdr::kWindow + 12), nullptr);
  SetViewportOrgEx(dc, h.I32(hdr::kViewport), h.I32(hdr::kViewport + 4), nullptr);
  SetViewportExtEx(dc, h.I32(hdr::kViewport + 8), h.I32(hdr::kViewport + 12), nullptr);
  SetBrushOrgEx(dc, h.I32(hdr::kBorgX), h.I32(hdr::kBorgY), nullptr);
  SetPolyFillMode(dc, h.U8(hdr::kPoly));
  SetBkMode(dc, h.U8(hdr::kBkMode));
  SetBkColor(dc, [&] { RGBTRIPLE c = h.Colour(hdr::kBkc); return RGB(c.rgbtRed, c.rgbtGreen, c.rgbtBlue); }());
}

void InvalidateArea(HWND window, const RECT& area) {
  if (!window || IsEmptyRect(area)) return;
  HDC dc = AcquireDC(window);
  if (!dc) return;
  ApplyContainerMapping(dc);
  POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
  LPtoDP(dc, corners, 2);
  ReleaseAcquiredDC(window, dc);
  RECT device{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
              std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
  const int factor = Header().U8(hdr::kFactor);
  const int margin = factor > 1 ? factor : 1;
  device.left -= margin, device.top -= margin, device.right += margin, device.bottom += margin;
  if (Observer()) Observer()(window, device);
#if GRAFEX_HAS_WINDOWS
  InvalidateRect(window, &device, TRUE);
#endif
}

void SetInvalidateObserver(InvalidateObserver observer) { Observer() = std::move(observer); }

}  // namespace grafex
