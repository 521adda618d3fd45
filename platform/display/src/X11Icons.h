#pragma once
// Icons and cursors as the ARGB pixels X takes for window icons and cursors.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace tv {

struct IconPixels {
  int width = 0;  // 0: no pixels (not an icon of ours)
  int height = 0;
  POINT hotspot{};
  std::vector<std::uint32_t> argb;  // premultiplied, rows top down
};

// The icon's or cursor's picture with its mask as transparency: a pixel
// the mask keeps and the picture inverts shows black.
IconPixels PixelsOfIcon(HICON icon);

}  // namespace tv
