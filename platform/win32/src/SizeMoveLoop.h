#pragma once
// The modal loop that moves or sizes a window by the mouse or the keyboard
// (WM_SYSCOMMAND SC_MOVE and SC_SIZE).
#include <windows.h>

namespace tv::wm {

// command: SC_MOVE or SC_SIZE, with the hit code (SC_MOVE + HTCAPTION) or
// the edge (SC_SIZE + WMSZ_...) when the mouse started it; lp: the screen
// point the mouse was pressed at.
void RunSizeMoveLoop(HWND hwnd, WPARAM command, LPARAM lp);

}  // namespace tv::wm
