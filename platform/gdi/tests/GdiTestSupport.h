#pragma once
// A white memory picture to draw on, and ways to look at its pixels.
#include "gdi/GdiSupport.h"
#include "gdi/WinGdi.h"
#include "testsupport/MemoryCanvas.h"

#include <string>
#include <vector>

namespace gditest {

class Canvas : public tvtest::MemoryCanvas {
 public:
  using MemoryCanvas::MemoryCanvas;

  COLORREF At(int x, int y) const { return GetPixel(dc(), x, y); }
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) out.push_back(GetPixel(dc(), x, y));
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
};

// Clips the context to the union of two rectangles.
inline void ClipToTwoRects(HDC dc, const RECT& a, const RECT& b) {
  HRGN clip = CreateRectRgnIndirect(&a);
  HRGN second = CreateRectRgnIndirect(&b);
  CombineRgn(clip, clip, second, RGN_OR);
  SelectClipRgn(dc, clip);
  DeleteObject(second);
  DeleteObject(clip);
}

}  // namespace gditest
