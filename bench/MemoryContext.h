#pragma once
// A memory context of the screen's format with a bitmap of its own, the
// picture the drawing pairs draw into.
#include "grafex/Grafex.h"

namespace tv::bench {

class MemoryContext {
 public:
  MemoryContext(int width, int height) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    DeleteDC(screen);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~MemoryContext() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  MemoryContext(const MemoryContext&) = delete;
  MemoryContext& operator=(const MemoryContext&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

}  // namespace tv::bench
