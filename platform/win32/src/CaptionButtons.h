#pragma once
// The buttons of a window's caption (close, maximise or restore, minimise):
// where they sit, how they look, and the press that tracks the mouse until
// the button is released.
#include <windows.h>

#include "WindowState.h"

#include <vector>

namespace tv::wm {

struct CaptionButton {
  LRESULT hit = HTNOWHERE;  // HTCLOSE, HTMAXBUTTON or HTMINBUTTON
  RECT rect{};              // in the window's coordinates (its top-left is 0,0)
};

// The buttons the window's style gives it, right to left.
std::vector<CaptionButton> CaptionButtonsOf(const Window& w);
// The hit code of the button under a point in window coordinates, or HTNOWHERE.
LRESULT CaptionButtonAt(const Window& w, POINT pt);
// Where the caption shows the window's icon, which opens its system menu;
// empty when it shows none (no system menu, a tool window, a dialog frame).
RECT CaptionIconRect(const Window& w);
// Draws every button of the caption, the one being pressed pushed in.
void PaintCaptionButtons(HDC hdc, HWND hwnd, const Window& w);
// Runs the press of a button until the left button is released: the
// button's command is sent as WM_SYSCOMMAND when released over it.
void TrackCaptionButton(HWND hwnd, LRESULT hit);

}  // namespace tv::wm
