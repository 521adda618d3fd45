#pragma once
// What the small controls' tests share: pumping, clicks, PNG snapshots kept
// in the test folder (and copied where TOVREN_PNG_COPY_DIR says).
#include <afxwin.h>

#include <gtest/gtest.h>

#include "display/Headless.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <string>

namespace coretest {

inline void Pump() {
  MSG msg;
  for (int i = 0; i < 2000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

inline POINT CentreOf(HWND hwnd) {
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void ClickOn(HWND hwnd) {
  const POINT p = CentreOf(hwnd);
  tv::headless::ClickMouse(p.x, p.y);
  Pump();
}

inline bool SavePng(HWND hwnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name + ".png";
  const bool saved = tv::headless::SaveWindowPng(hwnd, path.c_str());
  EXPECT_TRUE(saved) << path;
  if (saved) tvtest::KeepForReview(path);
  return saved;
}

// The colour of a client pixel as the window shows it.
inline COLORREF PixelOf(HWND hwnd, int x, int y) {
  ::UpdateWindow(::GetAncestor(hwnd, GA_ROOT));
  HDC dc = ::GetDC(hwnd);
  const COLORREF c = ::GetPixel(dc, x, y);
  ::ReleaseDC(hwnd, dc);
  return c;
}

}  // namespace coretest
