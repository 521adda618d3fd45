#pragma once
// Fixtures of the rendering tests: a white memory canvas, a container mapped
// onto it one logical unit per pixel with y up, and pixel reading.
#include "EngineTestSupport.h"
#include "gdi/GdiSupport.h"
#include "testsupport/MemoryCanvas.h"

#include <cairo.h>

#include <cstdlib>
#include <string>

namespace grafextest {

// A white memory context of w x h pixels (96 dpi).
class Canvas : public tvtest::MemoryCanvas {
 public:
  Canvas(int w, int h) : MemoryCanvas(w, h) {}

  // Pixels are read in device units, whatever mapping the context has.
  COLORREF Pixel(int x, int y) const {
    const int saved = SaveDC(dc());
    SetMapMode(dc(), MM_TEXT);
    SetWindowOrgEx(dc(), 0, 0, nullptr);
    SetViewportOrgEx(dc(), 0, 0, nullptr);
    const COLORREF c = GetPixel(dc(), x, y);
    RestoreDC(dc(), saved);
    return c;
  }
  bool Inked(int x, int y) const { return Pixel(x, y) != RGB(255, 255, 255); }
  int InkedIn(const RECT& device) const {
    int n = 0;
    for (int y = device.top; y < device.bottom; ++y)
      for (int x = device.left; x < device.right; ++x) n += Inked(x, y);
    return n;
  }
  bool Save(const std::string& path) const { return tv::SaveDCPng(dc(), path); }
};

// Logical (x, y) with y up lands on device (x, height - y).
inline void MapOnto(HMGU h, const Canvas& c) {
  tagORGEXT window{0, 0, c.width(), c.height()};
  tagORGEXT viewport{0, c.height(), c.width(), -c.height()};
  tagORGEXT full = window;
  SK_SetMap(h, 45, &full);
  SK_SetMap(h, 46, &window);
  SK_SetMap(h, 47, &viewport);
  RGBTRIPLE white{255, 255, 255};
  SK_SetView(h, 6, &white);
}

inline void SetColourDefault(HMGU h, BYTE code, BYTE r, BYTE g, BYTE b) {
  RGBTRIPLE c{b, g, r};
  SK_SetDefault(h, code, &c);
}

// The share of pixels of two PNG files of one size whose channels differ by
// more than `tolerance`; 1 when they cannot be compared.
inline double DifferentShare(const std::string& a, const std::string& b, int tolerance) {
  cairo_surface_t* x = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* y = cairo_image_surface_create_from_png(b.c_str());
  double share = 1;
  const int w = cairo_image_surface_get_width(x), h = cairo_image_surface_get_height(x);
  if (cairo_surface_status(x) == CAIRO_STATUS_SUCCESS && cairo_surface_status(y) == CAIRO_STATUS_SUCCESS &&
      w == cairo_image_surface_get_width(y) && h == cairo_image_surface_get_height(y) && w * h > 0) {
    int differ = 0;
    for (int row = 0; row < h; ++row) {
      const auto* p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(x) +
                                                        row * cairo_image_surface_get_stride(x));
      const auto* q = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(y) +
                                                        row * cairo_image_surface_get_stride(y));
      for (int col = 0; col < w; ++col)
        for (int shift : {0, 8, 16})
          if (std::abs(int((p[col] >> shift) & 0xFF) - int((q[col] >> shift) & 0xFF)) > tolerance) {
            ++differ;
            break;
          }
    }
    share = double(differ) / (w * h);
  }
  cairo_surface_destroy(x);
  cairo_surface_destroy(y);
  return share;
}

// A 24-bit bitmap file of w x h pixels in one colour.
inline std::string WriteBitmapFile(const std::string& path, int w, int h, BYTE r, BYTE g, BYTE b) {
  const int row = (w * 3 + 3) / 4 * 4;
  std::vector<BYTE> bytes(54 + row * h);
  auto put32 = [&](std::size_t o, DWORD v) {
    for (int i = 0; i < 4; ++i) bytes[o + i] = BYTE(v >> (8 * i));
  };
  bytes[0] = 'B', bytes[1] = 'M';
  put32(2, DWORD(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, DWORD(w));
  put32(22, DWORD(h));
  bytes[26] = 1, bytes[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = &bytes[54 + y * row + 3 * x];
      p[0] = b, p[1] = g, p[2] = r;
    }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) std::fwrite(bytes.data(), 1, bytes.size(), f), std::fclose(f);
  return path;
}

}  // namespace grafextest
