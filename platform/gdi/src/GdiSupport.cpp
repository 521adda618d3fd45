// Pictures of bitmaps and contexts as PNG files, and the reset of caches.
#include "DeviceContext.h"
#include "Text.h"
#include "gdi/GdiSupport.h"

namespace tv {

namespace {

// Copies the w by h rectangle at (x, y) of an image surface into a fresh RGB24 surface and writes
// that one. An empty rectangle, a null surface or one that is not an image surface fails before
// anything is created.
bool WriteArea(cairo_surface_t* surface, int x, int y, int w, int h, const std::string& path) {
  if (!surface || w <= 0 || h <= 0 || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_surface(cr, surface, -x, -y);
  // SOURCE replaces the output instead of blending: under the default operator a source pixel with
  // alpha 0 would come out black whatever its colour.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  return ok;
}

}  // namespace

bool SaveBitmapPng(HBITMAP bitmap, const std::string& path) {
  auto b = gdi::Find<gdi::BitmapObject>(bitmap);
  if (!b) return false;
  b->PullFromDib();
  cairo_surface_flush(b->surface);
  return WriteArea(b->surface, 0, 0, b->width, b->height, path);
}

bool SaveDCPng(HDC hdc, const std::string& path) {
  auto dc = gdi::FindDC(hdc);
  if (!dc) return false;
  gdi::SurfaceUse use(*dc);
  cairo_surface_t* surface = dc->Surface();
  if (!dc->Raster()) return false;
  RECT area{0, 0, dc->SurfaceWidth(), dc->SurfaceHeight()};
  if (dc->visible) {
    const RECT v = dc->visible->Box();
    // Cuts the surface area down to the box of the visible region. If the two do not meet, the
    // width or height falls to zero or below and WriteArea returns false.
    area = RECT{std::max(area.left, v.left), std::max(area.top, v.top), std::min(area.right, v.right),
                std::min(area.bottom, v.bottom)};
  }
  return WriteArea(surface, dc->origin.x + area.left, dc->origin.y + area.top, area.right - area.left,
                   area.bottom - area.top, path);
}

// Lengths alternate between drawn and gap: a cosmetic PS_DASH draws 18 and skips 6. An empty list
// means an unbroken line.
std::vector<double> PenDashes(int style, bool geometric) {
  switch (style & PS_STYLE_MASK) {
    case PS_DASH: return geometric ? std::vector<double>{3, 1} : std::vector<double>{18, 6};
    case PS_DOT: return geometric ? std::vector<double>{1, 1} : std::vector<double>{3, 3};
    case PS_DASHDOT: return geometric ? std::vector<double>{3, 1, 1, 1} : std::vector<double>{9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return geometric ? std::vector<double>{3, 1, 1, 1, 1, 1} : std::vector<double>{9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return geometric ? std::vector<double>{} : std::vector<double>{1, 1};
    default: return {};
  }
}

void ResetGdiCaches() { gdi::ResetFontCache(); }

}  // namespace tv
