#pragma once
// What the common controls of this folder share: their per-window state in
// the first window word, notifications to the parent, the font they draw
// with, and the class registration.
#include <windows.h>

#include <commctrl.h>

#include <memory>

namespace tv::cc {

// The state object T of a control window, created on WM_NCCREATE and deleted
// on WM_NCDESTROY by ControlProc below.
template <typename T>
T* StateOf(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLongPtr(hwnd, 0));
}

// A window procedure over a state class T with a constructor T(HWND,
// const CREATESTRUCT&) and LRESULT Handle(UINT, WPARAM, LPARAM).
template <typename T>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(new T(hwnd, *cs)));
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  T* state = StateOf<T>(hwnd);
  if (!state) return DefWindowProc(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtr(hwnd, 0, 0);
    std::unique_ptr<T> owned(state);
    owned->Handle(msg, wp, lp);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  return state->Handle(msg, wp, lp);
}

// Registers a control class with one window word for its state.
void RegisterControlClass(LPCSTR name, WNDPROC proc, UINT style, HBRUSH background);

// Sends WM_NOTIFY with hdr filled in (from hwnd, its id, code) to hwnd's
// parent; the parent's answer.
LRESULT Notify(HWND hwnd, UINT code, NMHDR* hdr);
// WM_NOTIFY with only the header.
LRESULT NotifySimple(HWND hwnd, UINT code);

// The font a control draws with: the one given by WM_SETFONT, else the
// default GUI font.
HFONT ControlFont(HFONT chosen);
// The height of that font's text (tmHeight) in hwnd's context.
int ControlFontHeight(HWND hwnd, HFONT chosen);

}  // namespace tv::cc
