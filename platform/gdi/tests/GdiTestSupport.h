#pragma once
// A white memory picture to draw on, and ways to look at its pixels.
#include "gdi/GdiSupport.h"
#include "gdi/WinGdi.h"

#include <string>
#include <vector>

namespace gditest {

class Canvas {
 public:
  Canvas(int width, int height, COLORREF background = RGB(255, 255, 255))
      : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    DeleteDC(screen);
    old_ = SelectObject(dc_, bitmap_);
    Fill(background);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  void Fill(COLORREF c) {
    HBRUSH brush = CreateSolidBrush(c);
    RECT r{0, 0, width_, height_};
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) out.push_back(GetPixel(dc_, x, y));
    return out;
  }
  // The row y from x0 to x1 (exclusive) as a string: '#' for `ink`, '.' else.
  std::string Row(int y, int x0, int x1, COLORREF ink = RGB(0, 0, 0)) const {
    std::string s;
    for (int x = x0; x < x1; ++x) s += At(x, y) == ink ? '#' : '.';
    return s;
  }
  int Count(COLORREF c) const {
    int n = 0;
    for (COLORREF p : Pixels()) n += p == c;
    return n;
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

}  // namespace gditest
