// The headless back end's test injection.
#include "display/Headless.h"

#include <cairo.h>

#include "display/Display.h"

namespace tv::headless {

namespace {
// Buttons other than the right and middle one count as the left, so VK_LBUTTON needs no case.
UINT ButtonMessage(int button, bool down) {
  switch (button) {
    case VK_RBUTTON: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case VK_MBUTTON: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  }
}
POINT Cursor() {
  POINT p{};
  GetCursorPos(&p);
  return p;
}
}  // namespace

void MoveMouse(int x, int y) { DeliverMouse(WM_MOUSEMOVE, POINT{x, y}, 0); }
void PressMouse(int button) { DeliverMouse(ButtonMessage(button, true), Cursor(), 0); }
void ReleaseMouse(int button) { DeliverMouse(ButtonMessage(button, false), Cursor(), 0); }
// The move comes first because a press takes its point from the cursor, not from an argument.
void ClickMouse(int x, int y, int button) {
  MoveMouse(x, y);
  PressMouse(button);
  ReleaseMouse(button);
}
void WheelMouse(int delta) { DeliverMouse(WM_MOUSEWHEEL, Cursor(), delta); }
void PressKey(UINT vk) { DeliverKey(vk, true, 0); }
void ReleaseKey(UINT vk) { DeliverKey(vk, false, 0); }

void TypeKeys(std::string_view text) {
  for (char ch : text) {
    const SHORT scan = VkKeyScan(ch);
    if (scan == -1) {
      // No key of its own: the character travels whole with the packet key.
      DeliverKey(0xE7, true, ch);
      DeliverKey(0xE7, false, ch);
      continue;
    }
    // The low byte is the key and bit 0x100 says Shift: on a US layout 'A' scans as 0x141, key
    // 0x41 with Shift, so Shift goes down before it and up after it.
    const UINT vk = static_cast<UINT>(scan & 0xFF);
    const bool shift = scan & 0x100;
    if (shift) DeliverKey(VK_SHIFT, true, 0);
    DeliverKey(vk, true, ch);
    DeliverKey(vk, false, ch);
    if (shift) DeliverKey(VK_SHIFT, false, 0);
  }
}

bool SaveWindowPng(HWND hwnd, const char* pngPath) {
  if (!IsWindow(hwnd) || !pngPath) return false;
  // Pending painting is done first, so that the picture shows the window's present state.
  UpdateWindow(hwnd);
  RECT part{};
  cairo_surface_t* image = WindowBackingImage(hwnd, &part);
  if (!image) return false;
  const int cx = part.right - part.left, cy = part.bottom - part.top;
  if (cx <= 0 || cy <= 0) return false;
  cairo_surface_flush(image);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
  cairo_t* cr = cairo_create(out);
  // The negative offset brings the part's corner to 0,0: a part from x 30 to 130 fills a picture
  // 100 wide.
  cairo_set_source_surface(cr, image, -part.left, -part.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(out, pngPath) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  return ok;
}

}  // namespace tv::headless
