/*
 * Copies pictures between GDI bitmaps or device contexts and plain arrays of 32-bit pixels.
 * Reading and writing describe the array to GDI with the same top-down layout, so both directions
 * agree on row order. The device context functions go through a temporary 32-bit bitmap and reuse
 * the bitmap functions for the pixel transfer, while scaling works on arrays alone.
 */
#include "Pixels.h"

namespace tv::controls {

namespace {

BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height tells GDI that the first row is the top one, as in Pixels::data; a positive
  // height would turn the picture upside down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

Pixels ReadBitmap(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || GetObject(bitmap, sizeof bm, &bm) != sizeof bm || bm.bmWidth <= 0 || bm.bmHeight <= 0)
    return {};
  Pixels out(bm.bmWidth, bm.bmHeight);
  BITMAPINFO info = TopDown32(bm.bmWidth, bm.bmHeight);
  HDC screen = GetDC(nullptr);
  const int lines = GetDIBits(screen, bitmap, 0, bm.bmHeight, out.data.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (lines <= 0) return {};
  // The fourth byte of a 32-bit BI_RGB pixel carries no colour, so it is cleared to keep the
  // values in the form 0x00RRGGBB.
  for (auto& p : out.data) p &= 0xFFFFFF;
  return out;
}

HBITMAP MakeBitmap(const Pixels& pixels, bool mono) {
  if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
  HBITMAP bitmap = CreateBitmap(pixels.width, pixels.height, 1, mono ? 1 : 32, nullptr);
  if (!bitmap) return nullptr;
  BITMAPINFO info = TopDown32(pixels.width, pixels.height);
  HDC screen = GetDC(nullptr);
  SetDIBits(screen, bitmap, 0, pixels.height, pixels.data.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

Pixels ReadDC(HDC hdc, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  HDC mem = CreateCompatibleDC(hdc);
  HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(mem, 0, 0, width, height, hdc, x, y, SRCCOPY);
  // GetDIBits requires a bitmap that is not selected into a context, so it is taken out before
  // ReadBitmap gets it.
  SelectObject(mem, old);
  DeleteDC(mem);
  Pixels out = ReadBitmap(bitmap);
  DeleteObject(bitmap);
  return out;
}

void WriteDC(HDC hdc, int x, int y, const Pixels& pixels) {
  HBITMAP bitmap = MakeBitmap(pixels, false);
  if (!bitmap) return;
  HDC mem = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(hdc, x, y, pixels.width, pixels.height, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bitmap);
}

Pixels Scaled(const Pixels& source, int width, int height) {
  if (source.width == width && source.height == height) return source;
  Pixels out(width, height);
  if (source.empty()) return out;
  // Integer division picks the source pixel: going from width 2 to 4, x = 0, 1, 2, 3 reads columns
  // 0, 0, 1, 1.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.at(x, y) = source.at(x * source.width / width, y * source.height / height);
  return out;
}

}  // namespace tv::controls
