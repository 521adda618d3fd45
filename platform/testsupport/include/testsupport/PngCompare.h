#pragma once
// Reading back the PNG files that window tests save: one pixel, the share of
// pixels two pictures differ in, whether they are the same, and the stored
// picture a test compares with.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "testsupport/TestEnv.h"

namespace tvtest {

using PngSurface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

inline PngSurface ReadPng(const std::string& path) {
  PngSurface s(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  cairo_surface_flush(s.get());
  return s;
}

inline bool PngRead(const PngSurface& s) { return cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS; }

// The bytes of one row, blue, green, red, alpha per pixel.
inline const unsigned char* PngRow(const PngSurface& s, int y) {
  return cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get());
}

// A pixel of a saved picture as a COLORREF; -1 outside it or when it cannot be read.
inline long PngPixel(const std::string& path, int x, int y) {
  const PngSurface s = ReadPng(path);
  if (!PngRead(s) || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s.get()) ||
      y >= cairo_image_surface_get_height(s.get()))
    return -1;
  const unsigned char* p = PngRow(s, y) + 4 * x;
  return long(p[2]) | long(p[1]) << 8 | long(p[0]) << 16;
}

// The share of the pixels of two PNG files of one size that differ by more
// than the tolerance in a channel; 1 when they cannot be compared.
inline double PixelsApart(const std::string& a, const std::string& b, int tolerance) {
  const PngSurface x = ReadPng(a), y = ReadPng(b);
  if (!PngRead(x) || !PngRead(y)) return 1;
  const int w = cairo_image_surface_get_width(x.get()), h = cairo_image_surface_get_height(x.get());
  if (w != cairo_image_surface_get_width(y.get()) || h != cairo_image_surface_get_height(y.get()) || w * h <= 0)
    return 1;
  long apart = 0;
  for (int row = 0; row < h; ++row) {
    const unsigned char* p = PngRow(x, row);
    const unsigned char* q = PngRow(y, row);
    for (int i = 0; i < w * 4; i += 4) {
      bool differs = false;
      for (int c = 0; c < 3; ++c) differs = differs || std::abs(p[i + c] - q[i + c]) > tolerance;
      apart += differs;
    }
  }
  return double(apart) / (double(w) * h);
}

// Two PNG files of the same size whose pixels are the same (alpha aside).
inline ::testing::AssertionResult SamePng(const std::string& expected, const std::string& actual) {
  const PngSurface a = ReadPng(expected), b = ReadPng(actual);
  if (!PngRead(a)) return ::testing::AssertionFailure() << "no " << expected;
  if (!PngRead(b)) return ::testing::AssertionFailure() << "no " << actual;
  const int w = cairo_image_surface_get_width(a.get()), h = cairo_image_surface_get_height(a.get());
  if (w != cairo_image_surface_get_width(b.get()) || h != cairo_image_surface_get_height(b.get()))
    return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < h; ++y) {
    auto rowA = reinterpret_cast<const std::uint32_t*>(PngRow(a, y));
    auto rowB = reinterpret_cast<const std::uint32_t*>(PngRow(b, y));
    for (int x = 0; x < w; ++x)
      if ((rowA[x] & 0xFFFFFF) != (rowB[x] & 0xFFFFFF))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
  }
  return ::testing::AssertionSuccess();
}

// The picture a test of a label keeps beside its tests (tests/data);
// TOVREN_UPDATE_PICTURES=1 writes the one just made there anew.
inline std::string StoredPicture(const std::string& label, const std::string& name, const std::string& made) {
  const std::string folder = TestData(label);
  const std::string stored = folder + "/" + name + ".png";
  if (const char* update = std::getenv("TOVREN_UPDATE_PICTURES"); update && *update == '1') {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(made, stored, std::filesystem::copy_options::overwrite_existing);
  }
  return stored;
}

}  // namespace tvtest
