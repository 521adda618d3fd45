// Compares a window's picture with the part of a screen picture where the
// window is: exit code 0 when at most LIMIT per mille of the pixels differ
// by more than a little in any channel, else 1 (2: a picture unreadable).
//   x11_png_compare WINDOW.png SCREEN.png X Y LIMIT
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <initializer_list>

namespace {

std::uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  const auto* row = cairo_image_surface_get_data(s) + static_cast<long>(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

bool Near(std::uint32_t a, std::uint32_t b) {
  constexpr int kChannel = 8;
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kChannel)
      return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("usage: x11_png_compare WINDOW.png SCREEN.png X Y LIMIT\n", stderr);
    return 2;
  }
  cairo_surface_t* window = cairo_image_surface_create_from_png(argv[1]);
  cairo_surface_t* screen = cairo_image_surface_create_from_png(argv[2]);
  const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), limit = std::atoi(argv[5]);
  if (cairo_surface_status(window) || cairo_surface_status(screen)) {
    std::fputs("x11_png_compare: a picture cannot be read\n", stderr);
    return 2;
  }
  cairo_surface_flush(window);
  cairo_surface_flush(screen);
  const int w = cairo_image_surface_get_width(window), h = cairo_image_surface_get_height(window);
  long differing = 0, compared = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = x0 + x, sy = y0 + y;
      ++compared;
      const bool outside = sx < 0 || sy < 0 || sx >= cairo_image_surface_get_width(screen) ||
                           sy >= cairo_image_surface_get_height(screen);
      differing += outside || !Near(PixelAt(window, x, y), PixelAt(screen, sx, sy));
    }
  const long perMille = compared ? differing * 1000 / compared : 1000;
  std::printf("x11_png_compare: %ld of %ld pixels differ (%ld per mille, at most %d allowed)\n", differing, compared,
              perMille, limit);
  cairo_surface_destroy(window);
  cairo_surface_destroy(screen);
  return perMille <= limit ? 0 : 1;
}
