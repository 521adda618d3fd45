#pragma once
// Pixels of bitmaps and of device contexts as plain 0x00RRGGBB rows, for the
// controls that compose pictures themselves (image lists, drag images).
#include <windows.h>

#include <cstdint>
#include <vector>

namespace tv::controls {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> data;  // rows top-down

  Pixels() = default;
  Pixels(int w, int h, std::uint32_t fill = 0) : width(w), height(h), data(size_t(w) * h, fill) {}
  std::uint32_t& at(int x, int y) { return data[size_t(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return data[size_t(y) * width + x]; }
  bool empty() const { return data.empty(); }
};

inline std::uint32_t PixelOf(COLORREF c) {
  return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF ColorOf(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// The whole bitmap; empty for a handle that is no bitmap.
Pixels ReadBitmap(HBITMAP bitmap);
// A new colour bitmap (or monochrome one, by brightness) holding the pixels.
HBITMAP MakeBitmap(const Pixels& pixels, bool mono);
// What a context shows in a rectangle (logical position, device-sized), and
// writing pixels back there.
Pixels ReadDC(HDC hdc, int x, int y, int width, int height);
void WriteDC(HDC hdc, int x, int y, const Pixels& pixels);
// Nearest-neighbour scaling.
Pixels Scaled(const Pixels& source, int width, int height);

}  // namespace tv::controls
