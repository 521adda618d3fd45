#pragma once
// The display back end: where top-level windows are shown and where input
// comes from. The window manager owns each top-level window's backing image
// (a cairo image surface); a back end only shows it and feeds input back.
// Headless (the default, and in tests) keeps the images in memory; see
// display/Headless.h for the test injection.
#include <windows.h>

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace tv {

// Input from the back end, in screen coordinates. msg is WM_MOUSEMOVE, a
// button message (WM_LBUTTONDOWN ... WM_MBUTTONUP) or WM_MOUSEWHEEL.
// time is GetTickCount's milliseconds of the event (0: now), so that double
// clicks follow the person's timing.
void DeliverMouse(UINT msg, POINT screen, int wheelDelta, DWORD time = 0);
// The pointer left every window of this process: the window tracking it
// with TrackMouseEvent hears WM_MOUSELEAVE.
void DeliverMouseLeave();
// A key going down or up; ch is the Windows-1252 character it types (0 if none).
void DeliverKey(UINT vk, bool down, char ch);

// A key as a real keyboard reports it, with what it types worked out by the
// back end (dead keys included); TranslateMessage posts that text.
struct KeyStroke {
  UINT vk = 0;
  bool down = true;
  bool repeat = false;    // autorepeat: the key was down already (lParam bit 30)
  UINT scan = 0;          // lParam bits 16-23
  bool extended = false;  // lParam bit 24
  bool control = false;   // Ctrl held (AltGr holds Ctrl and Alt)
  bool alt = false;       // Alt held: the context code, lParam bit 29
  std::string text;       // the Windows-1252 characters a key-down types
  bool dead = false;      // text is a dead key's accent: WM_DEADCHAR
  DWORD time = 0;         // GetTickCount's milliseconds; 0 for now
};
void DeliverKey(const KeyStroke& key);

// ---------------------------------------------------------------------------
// Which back end shows the windows, chosen on first use: TOVREN_DISPLAY is
// "headless" or "x11"; unset, X11 when DISPLAY is set. A display that cannot
// be opened gives one line on standard error and the headless back end.
const char* DisplayBackend();
// True when a person sits at the display: modal windows wait for them.
bool DisplayHasPerson();
// The screen's size in pixels (the X screen's, 1280 x 1024 headless).
SIZE DisplayScreenSize();

// What the window manager tells the back end (nothing happens headless):
// a top-level window was made, shown, hidden, moved, sized, renamed,
// restacked, activated or destroyed;
void DisplayWindowsChanged();
// the pixels of the window's part of its top-level image changed;
void DisplayDamaged(HWND hwnd);
// a screen context drew on `part` of a top-level window's image;
void DisplayImageDamaged(cairo_surface_t* image, const RECT& part);
// a window context on the image of the top-level window `top` was made,
// or released: what is drawn through it is shown once it is released, never
// half-drawn;
void DisplayDrawingBegins(HDC hdc, HWND top);
void DisplayDrawingEnds(HDC hdc);
// the cursor, ShowCursor's count, a capture or the cursor clip changed;
void DisplayPointerChanged();
// SetCursorPos or ClipCursor moved the pointer.
void DisplayWarpPointer(POINT screen);

// The pointer's state as the back end shows it: ShowCursor's count (below
// zero: hidden), and whether any thread holds the mouse capture.
int CursorShowCount();
bool AnyMouseCapture();

// The image a window is painted into (its top-level window's) and the
// window's part of it; null for a window that has none.
// Its pixels are settled (gdi/DeviceContextHooks.h): the caller may read
// and draw on them.
cairo_surface_t* WindowBackingImage(HWND hwnd, RECT* part);
// The window's part of that image alone; false without one.
bool WindowImagePart(HWND hwnd, RECT* part);

}  // namespace tv
