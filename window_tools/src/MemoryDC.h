#pragma once
// A memory context compatible with another (or the screen), with a bitmap
// selected into it for its lifetime: the helpers' off-screen steps.
#include <windows.h>

namespace ostrel {

class MemoryDC {
 public:
  explicit MemoryDC(HDC compatible, HBITMAP bitmap = nullptr) : dc_(CreateCompatibleDC(compatible)) {
    if (bitmap) Select(bitmap);
  }
  ~MemoryDC() {
    if (old_) SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  // Selects the bitmap; the first selection's predecessor comes back at the end.
  void Select(HBITMAP bitmap) {
    const HGDIOBJ previous = SelectObject(dc_, bitmap);
    if (!old_) old_ = previous;
  }
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

// The size of a bitmap (0 x 0 for a handle that is none).
inline SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace ostrel
