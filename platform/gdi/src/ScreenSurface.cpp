// The screen context's pixels. A screen context draws on one composite
// image of the screen's size, made from the desktop image and the visible
// top-level windows' backing images, bottom first. The composite and a
// mirror of it are kept between uses: at the start of a use only the parts
// shown by windows whose images were drawn on since (their draw counts
// moved) are made afresh, and all of it when the windows, their places or
// their order changed. Afterwards every pixel that the use changed (where
// the composite differs from the mirror) goes back to the image that shows
// it: the topmost window there, else the desktop. Only changed pixels are
// written back, so what a window of another thread painted meanwhile
// elsewhere is kept.
#include "DeviceContext.h"
#include "PendingFills.h"
#include "display/Display.h"
#include "gdi/ScreenSurface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace tv::gdi {

namespace {

// How often a backing image has been drawn on through a context; kept on
// the image itself so that it goes with it.
const cairo_user_data_key_t kDrawCountKey{};

std::mutex& DrawCountMutex() {
  static std::mutex mutex;
  return mutex;
}

std::uint64_t DrawCount(cairo_surface_t* image) {
  std::lock_guard lock(DrawCountMutex());
  const auto* count = static_cast<std::uint64_t*>(cairo_surface_get_user_data(image, &kDrawCountKey));
  return count ? *count : 0;
}

struct ShownLayer {
  ScreenLayer layer;            // its image referenced while the layer is kept
  std::uint64_t drawCount = 0;  // the image's draw count when last composed
};

struct ScreenState {
  std::recursive_mutex mutex;
  int depth = 0;  // nested uses (a blit reads and writes in one call)
  ScreenLayerSource source = nullptr;
  cairo_surface_t* desktop = nullptr;
  cairo_surface_t* composite = nullptr;  // referenced; the one `layers` and `mirror` describe
  bool current = false;                  // the composite shows `layers` as they were composed
  std::vector<ShownLayer> layers;        // topmost first
  std::vector<std::uint32_t> mirror;     // the composite as the last use left it
  ~ScreenState();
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
  // A window's image: what its fills left pending is what it shows.
  Settle(image, nullptr);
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

// Copies part of one image to a place on another, clipped to both and to
// `area` (pixels of the other).
void CopyArea(const Pixels& from, RECT part, const Pixels& to, POINT at, const RECT& area) {
  const int dx = at.x - part.left, dy = at.y - part.top;
  const int left = std::max({static_cast<int>(part.left), 0, -dx, static_cast<int>(area.left) - dx});
  const int top = std::max({static_cast<int>(part.top), 0, -dy, static_cast<int>(area.top) - dy});
  const int right = std::min({static_cast<int>(part.right), from.width, to.width - dx, static_cast<int>(area.right) - dx});
  const int bottom =
      std::min({static_cast<int>(part.bottom), from.height, to.height - dy, static_cast<int>(area.bottom) - dy});
  if (right <= left) return;
  for (int y = top; y < bottom; ++y)
    std::memcpy(to.Row(y + dy) + left + dx, from.Row(y) + left, size_t(right - left) * 4);
}

RECT ScreenRectOf(const ScreenLayer& layer) {
  return RECT{layer.screen.x, layer.screen.y, layer.screen.x + (layer.part.right - layer.part.left),
              layer.screen.y + (layer.part.bottom - layer.part.top)};
}

bool Shows(const ScreenLayer& layer, int x, int y) {
  const RECT r = ScreenRectOf(layer);
  return x >= r.left && y >= r.top && x < r.right && y < r.bottom;
}

bool SameLayers(const std::vector<ShownLayer>& kept, const std::vector<ScreenLayer>& now) {
  return std::equal(kept.begin(), kept.end(), now.begin(), now.end(), [](const ShownLayer& k, const ScreenLayer& n) {
    const RECT a = ScreenRectOf(k.layer), b = ScreenRectOf(n);
    return k.layer.image == n.image && k.layer.part.left == n.part.left && k.layer.part.top == n.part.top &&
           a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  });
}

void ReleaseLayers(std::vector<ShownLayer>& layers) {
  for (auto& shown : layers) cairo_surface_destroy(shown.layer.image);
  layers.clear();
}

// The layers last composed hold their windows' images, which outlive the
// windows until the next use: at the end they are let go with the rest.
ScreenState::~ScreenState() {
  ReleaseLayers(layers);
  if (composite) cairo_surface_destroy(composite);
  if (desktop) cairo_surface_destroy(desktop);
  composite = desktop = nullptr;
  current = false;
}

// Makes `area` of the composite afresh from the desktop and the layers,
// and the mirror with it.
void ComposeArea(const Pixels& screen, RECT area) {
  ScreenState& st = State();
  const RECT whole{0, 0, screen.width, screen.height};
  area = RECT{std::max(area.left, whole.left), std::max(area.top, whole.top), std::min(area.right, whole.right),
              std::min(area.bottom, whole.bottom)};
  if (area.right <= area.left || area.bottom <= area.top) return;
  const Pixels desktop = PixelsOf(Desktop(screen.width, screen.height));
  CopyArea(desktop, whole, screen, POINT{0, 0}, area);
  for (auto it = st.layers.rbegin(); it != st.layers.rend(); ++it)
    if (const Pixels image = PixelsOf(it->layer.image); image.data)
      CopyArea(image, it->layer.part, screen, it->layer.screen, area);
  const int width = area.right - area.left;
  for (int y = area.top; y < area.bottom; ++y)
    std::memcpy(&st.mirror[size_t(y) * screen.width + area.left], screen.Row(y) + area.left, size_t(width) * 4);
}

// Brings the composite up to what the screen shows now. Draw counts are
// read before any pixel is copied, so drawing that ends meanwhile is seen
// by the next use.
void Compose(cairo_surface_t* composite) {
  ScreenState& st = State();
  const Pixels screen = PixelsOf(composite);
  if (!screen.data) return;
  std::vector<ScreenLayer> now = st.source ? st.source() : std::vector<ScreenLayer>{};
  const bool whole = !st.current || st.composite != composite ||
                     st.mirror.size() != size_t(screen.width) * screen.height || !SameLayers(st.layers, now);
  std::vector<RECT> areas;
  if (whole) {
    ReleaseLayers(st.layers);
    for (const auto& layer : now) st.layers.push_back(ShownLayer{layer, DrawCount(layer.image)});
    if (st.composite != composite) {
      if (st.composite) cairo_surface_destroy(st.composite);
      st.composite = cairo_surface_reference(composite);
    }
    st.mirror.resize(size_t(screen.width) * screen.height);
    areas.push_back(RECT{0, 0, screen.width, screen.height});
  } else {
    for (const auto& layer : now) cairo_surface_destroy(layer.image);
    for (auto& shown : st.layers)
      if (const std::uint64_t count = DrawCount(shown.layer.image); count != shown.drawCount) {
        shown.drawCount = count;
        areas.push_back(ScreenRectOf(shown.layer));
      }
  }
  st.current = true;
  if (areas.empty()) return;
  for (const RECT& area : areas) ComposeArea(screen, area);
  cairo_surface_mark_dirty(composite);
}

// The pixel's home: the topmost layer showing it, else the desktop.
std::uint32_t* Home(const std::vector<Pixels>& images, const Pixels& desktop, std::vector<bool>& touched, int x,
                    int y) {
  const auto& layers = State().layers;
  for (size_t i = 0; i < layers.size(); ++i) {
    const ScreenLayer& layer = layers[i].layer;
    if (!Shows(layer, x, y)) continue;
    const Pixels& image = images[i];
    const int ix = x - layer.screen.x + layer.part.left, iy = y - layer.screen.y + layer.part.top;
    if (!image.data || ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) return nullptr;
    touched[i] = true;
    return image.Row(iy) + ix;
  }
  touched.back() = true;
  return desktop.Row(y) + x;
}

// A part of a window's image that a screen context drew on.
struct ImageDamage {
  cairo_surface_t* image;
  RECT part;
};

std::vector<ImageDamage> WriteBack(cairo_surface_t* composite) {
  ScreenState& st = State();
  const Pixels screen = PixelsOf(composite);
  if (!screen.data || st.composite != composite || st.mirror.size() != size_t(screen.width) * screen.height) return {};
  RECT changed{screen.width, screen.height, 0, 0};
  std::vector<Pixels> images;
  for (const auto& shown : st.layers) images.push_back(PixelsOf(shown.layer.image));
  const Pixels desktop = PixelsOf(Desktop(screen.width, screen.height));
  std::vector<bool> touched(st.layers.size() + 1, false);
  for (int y = 0; y < screen.height; ++y) {
    const std::uint32_t* now = screen.Row(y);
    std::uint32_t* was = &st.mirror[size_t(y) * screen.width];
    if (std::memcmp(now, was, size_t(screen.width) * 4) == 0) continue;
    for (int x = 0; x < screen.width; ++x) {
      if (now[x] == was[x]) continue;
      was[x] = now[x];
      changed.left = std::min<LONG>(changed.left, x), changed.right = std::max<LONG>(changed.right, x + 1);
      changed.top = std::min<LONG>(changed.top, y), changed.bottom = std::max<LONG>(changed.bottom, y + 1);
      if (std::uint32_t* home = Home(images, desktop, touched, x, y)) *home = now[x];
      else st.current = false;  // no image keeps the pixel: the next use shows what the screen has there
    }
  }
  std::vector<ImageDamage> damage;
  for (size_t i = 0; i < st.layers.size(); ++i) {
    if (!touched[i]) continue;
    const ScreenLayer& layer = st.layers[i].layer;
    cairo_surface_mark_dirty(layer.image);
    const RECT shown = ScreenRectOf(layer);
    RECT part{};
    if (!IntersectRect(&part, &changed, &shown)) continue;
    OffsetRect(&part, layer.part.left - layer.screen.x, layer.part.top - layer.screen.y);
    damage.push_back(ImageDamage{layer.image, part});
  }
  if (touched.back()) cairo_surface_mark_dirty(st.desktop);
  return damage;
}

}  // namespace

void NoteImageDrawn(cairo_surface_t* image) {
  if (!image) return;
  std::lock_guard lock(DrawCountMutex());
  auto* count = static_cast<std::uint64_t*>(cairo_surface_get_user_data(image, &kDrawCountKey));
  if (!count) {
    count = new std::uint64_t(0);
    if (cairo_surface_set_user_data(image, &kDrawCountKey, count,
                                    [](void* p) { delete static_cast<std::uint64_t*>(p); }) !=
        CAIRO_STATUS_SUCCESS) {
      delete count;
      return;
    }
  }
  ++*count;
}

}  // namespace tv::gdi

namespace tv {
unsigned long long ImageDrawCount(cairo_surface_t* image) { return image ? gdi::DrawCount(image) : 0; }
}  // namespace tv

namespace tv::gdi {

void BeginScreenUse(cairo_surface_t* composite) {
  ScreenState& st = State();
  st.mutex.lock();
  if (st.depth++ == 0) Compose(composite);
}

void EndScreenUse(cairo_surface_t* composite) {
  ScreenState& st = State();
  std::vector<ImageDamage> damage;
  if (--st.depth == 0) damage = WriteBack(composite);
  st.mutex.unlock();
  // What the context drew on windows (a tracker's outline) reaches the
  // display as their own drawing does.
  for (const ImageDamage& d : damage) DisplayImageDamaged(d.image, d.part);
}

}  // namespace tv::gdi

namespace tv {

void SetScreenLayerSource(ScreenLayerSource source) {
  std::lock_guard lock(gdi::State().mutex);
  gdi::State().source = source;
  gdi::State().current = false;
}

}  // namespace tv
