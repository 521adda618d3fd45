#pragma once
// What the standard controls of this family share: their state behind the
// first window word, the font they draw with, the parent's colours and
// notifications.
#include <windows.h>

#include <string>

namespace tv::ctl {

// The control's state object, made at WM_NCCREATE and freed at WM_NCDESTROY.
template <class State>
State* StateOf(HWND hwnd) {
  return reinterpret_cast<State*>(GetWindowLongPtr(hwnd, 0));
}
template <class State>
State* MakeState(HWND hwnd) {
  auto* state = new State;
  SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
  return state;
}
template <class State>
void FreeState(HWND hwnd) {
  delete StateOf<State>(hwnd);
  SetWindowLongPtr(hwnd, 0, 0);
}

// The window procedure of a control with a state: makes the state at
// WM_NCCREATE, frees it after WM_NCDESTROY and hands every other message
// to Handle.
template <class State, LRESULT (*Handle)(HWND, State&, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK StateProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) MakeState<State>(hwnd);
  if (msg == WM_NCDESTROY) FreeState<State>(hwnd);
  State* state = StateOf<State>(hwnd);
  if (!state || msg == WM_NCCREATE) return DefWindowProc(hwnd, msg, wp, lp);
  return Handle(hwnd, *state, msg, wp, lp);
}

// WM_PAINT: paint(hwnd, hdc) between BeginPaint and EndPaint.
inline void PaintWith(HWND hwnd, void (*paint)(HWND, HDC)) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  paint(hwnd, hdc);
  EndPaint(hwnd, &ps);
}

// The window's text.
std::string WindowTextOf(HWND hwnd);

// Registers a class of the layer (CS_GLOBALCLASS, one pointer of window words).
void RegisterControlClass(const char* name, WNDPROC proc, UINT style, LPCSTR cursor);

// The font given with WM_SETFONT, else the default GUI font.
HFONT FontOrDefault(HFONT font);
// Selects the font into hdc and returns the previous one.
HGDIOBJ UseFont(HDC hdc, HFONT font);

// WM_COMMAND with the code to the parent (the owner of a top-level control).
void NotifyParent(HWND hwnd, UINT code);
// WM_CTLCOLORxxx to the parent (or to target, a window that stands in for
// it, as a combo box does for its list); a brush to fill with, never null.
HBRUSH ParentColors(HWND hwnd, HDC hdc, UINT msg, HWND target = nullptr);

DWORD StyleOf(HWND hwnd);
// Draws text greyed as the classic look does: an embossed copy in the 3-D
// highlight colour, then the text in the shadow colour.
void DrawGrayText(HDC hdc, const char* text, RECT r, UINT format);

// The size of an icon (IMAGE_ICON, IMAGE_CURSOR) or bitmap (IMAGE_BITMAP).
SIZE ImageSize(HANDLE image, UINT type);
// Draws the image with its top-left corner at (x, y), in its own size.
void DrawImage(HDC hdc, HANDLE image, UINT type, int x, int y);

}  // namespace tv::ctl
