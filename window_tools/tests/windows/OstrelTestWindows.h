#pragma once
// What the window tests of the font dialogs, pickers, sheets and wait boxes
// share: a window saved as PNG for review, a comparison with a stored PNG,
// and a text whose attributes a test can read.
#include <afxwin.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "display/Headless.h"
#include "ostrel/FormatText.h"
#include "testsupport/PngCompare.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

namespace ostreltest {

inline std::string SaveWindow(HWND window, const std::string& name) {
  const std::string path = tvtest::Folder("pngs") + "/" + name + ".png";
  tv::headless::SaveWindowPng(window, path.c_str());
  tvtest::KeepForReview(path);
  return path;
}

using tvtest::SamePng;

// The dark pixels (each channel below 80: text) inside a rectangle of a PNG file.
inline int CountDarkPixels(const std::string& png, const RECT& area) {
  const tvtest::PngSurface s = tvtest::ReadPng(png);
  if (!tvtest::PngRead(s)) return -1;
  const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
  int count = 0;
  for (int y = std::max<int>(0, area.top); y < std::min<int>(h, area.bottom); ++y) {
    auto row = reinterpret_cast<const std::uint32_t*>(tvtest::PngRow(s, y));
    for (int x = std::max<int>(0, area.left); x < std::min<int>(w, area.right); ++x)
      count += ((row[x] >> 16) & 0xFF) < 80 && ((row[x] >> 8) & 0xFF) < 80 && (row[x] & 0xFF) < 80;
  }
  return count;
}

// A formatted text whose attributes the tests read.
class TextProbe : public CFormatText {
 public:
  using CFormatText::CFormatText;
  TextProbe() = default;
  long Style() const { return m_lStyle; }
  long Format() const { return m_lFormat; }
  long Points() const { return m_lPoints; }
  CString Face() const { return m_strFace; }
  DWORD TextColor() const { return m_dwTextColor; }
  DWORD BkColor() const { return m_dwBkColor; }
  CRect Rect() const { return m_rcEncombre; }
};

}  // namespace ostreltest
