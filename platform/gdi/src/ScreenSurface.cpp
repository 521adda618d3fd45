// The screen context's pixels. A screen context draws on one composite
// image of the screen's size; around each use (SurfaceUse) the composite is
// made afresh from the desktop image and the visible top-level windows'
// backing images, bottom first, and afterwards every pixel that the use
// changed goes back to the image that shows it: the topmost window there,
// else the desktop. Only changed pixels are written back, so what a window
// of another thread painted meanwhile elsewhere is kept.
#include "DeviceContext.h"
#include "gdi/ScreenSurface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace tv::gdi {

namespace {

struct ScreenState {
  std::recursive_mutex mutex;
  int depth = 0;  // nested uses (a blit reads and writes in one call)
  ScreenLayerSource source = nullptr;
  cairo_surface_t* desktop = nullptr;
  std::vector<ScreenLayer> layers;   // topmost first, referenced during a use
  std::vector<std::uint32_t> before;  // the composite as the use found it
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

struct Pixels {
  std::uint8_t* data = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
  std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(data + size_t(y) * stride); }
};

Pixels PixelsOf(cairo_surface_t* image) {
  if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24)
    return {};
  cairo_surface_flush(image);
  return Pixels{cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image),
                cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
}

// The desktop: what the screen shows where no window is, kept between uses.
cairo_surface_t* Desktop(int width, int height) {
  ScreenState& st = State();
  if (st.desktop && cairo_image_surface_get_width(st.desktop) == width &&
      cairo_image_surface_get_height(st.desktop) == height)
    return st.desktop;
  if (st.desktop) cairo_surface_destroy(st.desktop);
  st.desktop = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  const COLORREF c = GetSysColor(COLOR_DESKTOP);
  cairo_t* cr = cairo_create(st.desktop);
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return st.desktop;
}

// Copies part of one image to a place on another, clipped to both.
void CopyArea(const Pixels& from, RECT part, const Pixels& to, POINT at) {
  const int dx = at.x - part.left, dy = at.y - part.top;
  const int left = std::max({static_cast<int>(part.left), 0, -dx});
  const int top = std::max({static_cast<int>(part.top), 0, -dy});
  const int right = std::min({static_cast<int>(part.right), from.width, to.width - dx});
  const int bottom = std::min({static_cast<int>(part.bottom), from.height, to.height - dy});
  if (right <= left) return;
  for (int y = top; y < bottom; ++y)
    std::memcpy(to.Row(y + dy) + left + dx, from.Row(y) + left, size_t(right - left) * 4);
}

bool Shows(const ScreenLayer& layer, int x, int y) {
  return x >= layer.screen.x && y >= layer.screen.y && x < layer.screen.x + (layer.part.right - layer.part.left) &&
         y < layer.screen.y + (layer.part.bottom - layer.part.top);
}

void Compose(cairo_surface_t* composite) {
  ScreenState& st = State();
  const Pixels screen = PixelsOf(composite);
  if (!screen.data) return;
  st.layers = st.source ? st.source() : std::vector<ScreenLayer>{};
  const Pixels desktop = PixelsOf(Desktop(screen.width, screen.height));
  CopyArea(desktop, RECT{0, 0, desktop.width, desktop.height}, screen, POINT{0, 0});
  for (auto it = st.layers.rbegin(); it != st.layers.rend(); ++it)
    if (const Pixels image = PixelsOf(it->image); image.data) CopyArea(image, it->part, screen, it->screen);
  cairo_surface_mark_dirty(composite);
  st.before.resize(size_t(screen.width) * screen.height);
  for (int y = 0; y < screen.height; ++y)
    std::memcpy(&st.before[size_t(y) * screen.width], screen.Row(y), size_t(screen.width) * 4);
}

// The pixel's home: the topmost layer showing it, else the desktop.
std::uint32_t* Home(const std::vector<Pixels>& images, const Pixels& desktop, std::vector<bool>& touched, int x,
                    int y) {
  const auto& layers = State().layers;
  for (size_t i = 0; i < layers.size(); ++i) {
    if (!Shows(layers[i], x, y)) continue;
    const Pixels& image = images[i];
    const int ix = x - layers[i].screen.x + layers[i].part.left, iy = y - layers[i].screen.y + layers[i].part.top;
    if (!image.data || ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) return nullptr;
    touched[i] = true;
    return image.Row(iy) + ix;
  }
  touched.back() = true;
  return desktop.Row(y) + x;
}

void WriteBack(cairo_surface_t* composite) {
  ScreenState& st = State();
  const Pixels screen = PixelsOf(composite);
  if (screen.data && st.before.size() == size_t(screen.width) * screen.height) {
    std::vector<Pixels> images;
    for (const auto& layer : st.layers) images.push_back(PixelsOf(layer.image));
    const Pixels desktop = PixelsOf(Desktop(screen.width, screen.height));
    std::vector<bool> touched(st.layers.size() + 1, false);
    for (int y = 0; y < screen.height; ++y) {
      const std::uint32_t* now = screen.Row(y);
      const std::uint32_t* was = &st.before[size_t(y) * screen.width];
      if (std::memcmp(now, was, size_t(screen.width) * 4) == 0) continue;
      for (int x = 0; x < screen.width; ++x)
        if (now[x] != was[x])
          if (std::uint32_t* home = Home(images, desktop, touched, x, y)) *home = now[x];
    }
    for (size_t i = 0; i < st.layers.size(); ++i)
      if (touched[i]) cairo_surface_mark_dirty(st.layers[i].image);
    if (touched.back()) cairo_surface_mark_dirty(st.desktop);
  }
  for (auto& layer : st.layers) cairo_surface_destroy(layer.image);
  st.layers.clear();
}

}  // namespace

void BeginScreenUse(cairo_surface_t* composite) {
  ScreenState& st = State();
  st.mutex.lock();
  if (st.depth++ == 0) Compose(composite);
}

void EndScreenUse(cairo_surface_t* composite) {
  ScreenState& st = State();
  if (--st.depth == 0) WriteBack(composite);
  st.mutex.unlock();
}

}  // namespace tv::gdi

namespace tv {

void SetScreenLayerSource(ScreenLayerSource source) {
  std::lock_guard lock(gdi::State().mutex);
  gdi::State().source = source;
}

}  // namespace tv
