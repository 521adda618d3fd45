#pragma once
// The window scroll bars of WS_HSCROLL/WS_VSCROLL windows live with the
// controls; the window manager's default procedure reaches them through
// these entry points, which the controls install when the layer loads.
#include "win32/WinTypes.h"

namespace tv {

struct NonClientScrollBars {
  // Draws the window's bars into hdc, a context of the whole window.
  void (*paint)(HWND hwnd, HDC hdc) = nullptr;
  // A left press on a bar (hit HTHSCROLL or HTVSCROLL, point in screen
  // coordinates): tracks the mouse until the button is released.
  void (*track)(HWND hwnd, int hit, POINT screen) = nullptr;
  // The window is gone (after its WM_NCDESTROY): its bars' state goes too.
  void (*forget)(HWND hwnd) = nullptr;
};

void SetNonClientScrollBars(const NonClientScrollBars& entries);
const NonClientScrollBars& GetNonClientScrollBars();

}  // namespace tv
