#pragma once
// Test injection for the headless back end: the mouse and the keyboard as a
// person would use them, and a window saved as PNG. Input lands in the
// queue of the thread that owns the window concerned; pump to see it.
#include <windows.h>

#include <string_view>

namespace tv::headless {

void MoveMouse(int x, int y);  // screen coordinates
void PressMouse(int button);   // VK_LBUTTON, VK_RBUTTON or VK_MBUTTON
void ReleaseMouse(int button);
void ClickMouse(int x, int y, int button = VK_LBUTTON);
void WheelMouse(int delta);  // WHEEL_DELTA per notch
void PressKey(UINT vk);
void ReleaseKey(UINT vk);
// Types Windows-1252 text: each character a key press and release.
void TypeKeys(std::string_view text);
// Paints what is pending and writes the window (with its children) as PNG.
bool SaveWindowPng(HWND hwnd, const char* pngPath);
// Paints what is pending in this thread's windows and writes the whole
// screen as the screen context shows it (windows in Z order on the desktop).
bool SaveScreenPng(const char* pngPath);

}  // namespace tv::headless
