#pragma once
// Device-independent bitmap layouts: reading and writing pixels of 1, 4, 8,
// 16, 24 and 32 bits (BI_RGB and BI_BITFIELDS), rows bottom-up or top-down.
#include "GdiObjects.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tv::gdi {

struct DibFormat {
  int width = 0;
  int height = 0;  // rows, always positive
  bool topDown = false;
  int bpp = 0;
  DWORD compression = BI_RGB;
  DWORD masks[3] = {0, 0, 0};
  std::vector<RGBQUAD> colors;
  size_t Stride() const { return ((size_t(width) * bpp + 31) / 32) * 4; }
  size_t ImageSize() const { return Stride() * height; }
  // The row of the picture's y (0 = top) in the bits.
  size_t RowOffset(int y) const { return Stride() * size_t(topDown ? y : height - 1 - y); }
};

// The format a BITMAPINFO describes; nullopt for sizes, depths and
// compressions that are not supported. DIB_PAL_COLORS indexes the default
// palette.
std::optional<DibFormat> DibFromInfo(const BITMAPINFO* info, UINT usage);
// The same from the bytes of a header and colour table (a BMP file or
// resource); `used` tells how many bytes they took.
std::optional<DibFormat> DibFromBytes(std::span<const std::uint8_t> bytes, size_t* used);

std::uint32_t DibPixel(const DibFormat& f, const std::uint8_t* row, int x);
void PutDibPixel(const DibFormat& f, std::uint8_t* row, int x, std::uint32_t pixel);

// Copies a whole DIB into a bitmap (rows top-down); bits must hold
// ImageSize() bytes. A 1-bit DIB whose colours are black and white fills a
// monochrome bitmap with them.
void DibToBitmap(const DibFormat& f, const std::uint8_t* bits, BitmapObject& bitmap);
std::shared_ptr<BitmapObject> BitmapFromDib(const DibFormat& f, const std::uint8_t* bits, bool mono);
bool IsBlackAndWhite(const DibFormat& f);
// A BMP file (file header, then a packed DIB) as a bitmap; null when damaged.
// A 1-bit file in black and white gives a monochrome bitmap.
std::shared_ptr<BitmapObject> BmpFile(std::span<const std::uint8_t> bytes);

// The colour table the original hands out for a depth.
std::vector<RGBQUAD> DefaultColors(int bpp, bool mono);

}  // namespace tv::gdi
