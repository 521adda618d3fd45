// The whole screen as PNG, for tests that look at outlines drawn on it.
#include "display/Headless.h"

#include "gdi/GdiSupport.h"

namespace tv::headless {

namespace {
// Only this thread's windows: painting another thread's would wait for it.
BOOL CALLBACK PaintPending(HWND hwnd, LPARAM) {
  if (IsWindowVisible(hwnd) && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) UpdateWindow(hwnd);
  return TRUE;
}
}  // namespace

bool SaveScreenPng(const char* pngPath) {
  if (!pngPath) return false;
  EnumWindows(&PaintPending, 0);
  HDC screen = GetDC(nullptr);
  const bool ok = tv::SaveDCPng(screen, pngPath);
  ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace tv::headless
