#pragma once
// Pictures for the drawing helpers' tests: a memory canvas read back as
// rows of letters, small colour bitmaps made pixel by pixel, and PNG copies
// to look at.
#include "gdi/GdiSupport.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace helpertest {

// Letters for the colours of a picture; any other colour reads as '?'.
using Legend = std::map<COLORREF, char>;

inline std::vector<std::string> Rows(HDC dc, int x0, int y0, int width, int height, const Legend& legend) {
  std::vector<std::string> rows;
  for (int y = y0; y < y0 + height; ++y) {
    std::string row;
    for (int x = x0; x < x0 + width; ++x) {
      const auto found = legend.find(GetPixel(dc, x, y));
      row += found == legend.end() ? '?' : found->second;
    }
    rows.push_back(row);
  }
  return rows;
}

class Canvas : public tvtest::MemoryCanvas {
 public:
  using MemoryCanvas::MemoryCanvas;
  COLORREF At(int x, int y) const { return GetPixel(dc(), x, y); }
  std::vector<std::string> Rows(const Legend& legend) const {
    return helpertest::Rows(dc(), 0, 0, width(), height(), legend);
  }
  int Count(COLORREF colour, RECT area) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += At(x, y) == colour;
    return n;
  }
};

// A screen-compatible bitmap whose rows are letters of the legend.
inline HBITMAP BitmapOf(const std::vector<std::string>& rows, const Legend& legend) {
  std::map<char, COLORREF> colours;
  for (const auto& [colour, letter] : legend) colours[letter] = colour;
  const int width = static_cast<int>(rows.at(0).size());
  const int height = static_cast<int>(rows.size());
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(dc, x, y, colours.at(rows[y][x]));
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

inline std::vector<std::string> RowsOf(HBITMAP bitmap, const Legend& legend) {
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  auto rows = Rows(dc, 0, 0, info.bmWidth, info.bmHeight, legend);
  SelectObject(dc, old);
  DeleteDC(dc);
  return rows;
}

inline void SavePng(HBITMAP bitmap, const std::string& name) {
  const std::string path = tvtest::Folder("pngs") + "/" + name + ".png";
  tv::SaveBitmapPng(bitmap, path);
  tvtest::KeepForReview(path);
}

using Picture = std::vector<std::string>;

}  // namespace helpertest
