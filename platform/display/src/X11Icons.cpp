// Icons and cursors as ARGB pixels for the X11 back end.
#include "X11Icons.h"

#include "GdiObjects.h"

namespace tv {

IconPixels PixelsOfIcon(HICON handle) {
  IconPixels out;
  auto icon = gdi::Find<gdi::IconObject>(handle);
  if (!icon || !icon->mask) return out;
  const bool twoHigh = !icon->color;  // monochrome: the AND mask above the XOR picture
  const int w = icon->mask->width;
  const int h = twoHigh ? icon->mask->height / 2 : icon->mask->height;
  if (w <= 0 || h <= 0 || (icon->color && (icon->color->width < w || icon->color->height < h))) return out;
  out.width = w;
  out.height = h;
  out.hotspot = icon->hotspot;
  out.argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* andRow = icon->mask->Row(y);
    const std::uint32_t* xorRow = twoHigh ? icon->mask->Row(y + h) : icon->color->Row(y);
    for (int x = 0; x < w; ++x) {
      const bool transparent = (andRow[x] & 0xFFFFFF) != 0;
      const std::uint32_t colour = xorRow[x] & 0xFFFFFF;
      std::uint32_t& px = out.argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      if (!transparent) px = 0xFF000000u | colour;
      else px = colour ? 0xFF000000u : 0;  // inverted screen: black is the nearest a picture can show
    }
  }
  return out;
}

}  // namespace tv
