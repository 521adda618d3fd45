// The X11 back end's pointer: the cursor shown over our windows and the
// grab that lets a capture (and the menu and drop-list loops) see presses
// outside them.
#include "X11Display.h"

#include "X11Icons.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

#include <iterator>

namespace tv {

namespace {

// The system cursors by their number, with the theme's name and the cursor
// font's shape when the theme has none.
struct SystemCursor {
  DWORD id;
  const char* name;
  unsigned shape;
};
constexpr SystemCursor kSystemCursors[] = {
    {32512, "left_ptr", XC_left_ptr},           {32513, "xterm", XC_xterm},
    {32514, "watch", XC_watch},                 {32515, "crosshair", XC_crosshair},
    {32516, "sb_up_arrow", XC_sb_up_arrow},     {32640, "sizing", XC_sizing},
    {32641, "icon", XC_icon},                   {32642, "bottom_right_corner", XC_bottom_right_corner},
    {32643, "bottom_left_corner", XC_bottom_left_corner}, {32644, "sb_h_double_arrow", XC_sb_h_double_arrow},
    {32645, "sb_v_double_arrow", XC_sb_v_double_arrow},   {32646, "fleur", XC_fleur},
    {32648, "crossed_circle", XC_X_cursor},     {32649, "hand2", XC_hand2},
    {32650, "left_ptr_watch", XC_watch},        {32651, "question_arrow", XC_question_arrow},
};

}  // namespace

Cursor X11Display::InvisibleCursor() {
  if (invisible_) return invisible_;
  XcursorImage* image = XcursorImageCreate(1, 1);
  image->xhot = image->yhot = 0;
  image->pixels[0] = 0;
  invisible_ = XcursorImageLoadCursor(dpy_, image);
  XcursorImageDestroy(image);
  return invisible_;
}

Cursor X11Display::CursorFor(HCURSOR handle) {
  const DWORD key = HandleToDword(handle);
  if (auto it = cursors_.find(key); it != cursors_.end()) return it->second;
  Cursor cursor = 0;
  const auto system = std::find_if(std::begin(kSystemCursors), std::end(kSystemCursors),
                                   [&](const SystemCursor& c) { return c.id == key; });
  if (system != std::end(kSystemCursors)) {
    cursor = XcursorLibraryLoadCursor(dpy_, system->name);
    if (!cursor) cursor = XCreateFontCursor(dpy_, system->shape);
    // Named, so that tests and tools reading the pointer know it.
    XFixesSetCursorName(dpy_, cursor, system->name);
  } else {
    const IconPixels pixels = PixelsOfIcon(static_cast<HICON>(handle));
    if (pixels.width <= 0) return CursorFor(LoadCursor(nullptr, IDC_ARROW));
    XcursorImage* image = XcursorImageCreate(pixels.width, pixels.height);
    image->xhot = static_cast<XcursorDim>(std::clamp<LONG>(pixels.hotspot.x, 0, pixels.width - 1));
    image->yhot = static_cast<XcursorDim>(std::clamp<LONG>(pixels.hotspot.y, 0, pixels.height - 1));
    std::copy(pixels.argb.begin(), pixels.argb.end(), image->pixels);
    // A cursor with no pixel to show hides the pointer, as the original's does.
    cursor = XcursorImageLoadCursor(dpy_, image);
    XcursorImageDestroy(image);
  }
  cursors_.emplace(key, cursor);
  return cursor;
}

void X11Display::UpdatePointer() {
  HCURSOR current = GetCursor();
  // A null cursor, or ShowCursor's count below zero, shows none.
  const Cursor cursor = (!current || CursorShowCount() < 0) ? InvisibleCursor() : CursorFor(current);
  if (cursor != shownCursor_) {
    shownCursor_ = cursor;
    for (auto& [handle, s] : shown_) XDefineCursor(dpy_, s.id, cursor);
    if (grabbed_) XChangeActivePointerGrab(dpy_, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, cursor,
                                           CurrentTime);
  }
  SyncGrab();
}

// While any thread holds the capture, or a menu or drop-list loop runs,
// the pointer is grabbed, so that a press outside our windows reaches them;
// the grab ends with the capture or the loop, by whatever path they end.
void X11Display::SyncGrab() {
  const bool want = AnyMouseCapture() || loopGrab_;
  grabPending_ = false;
  if (want == grabbed_) return;
  if (!want) {
    XUngrabPointer(dpy_, CurrentTime);
    grabbed_ = false;
    return;
  }
  // The grab needs a viewable window: the active one, else any of ours.
  Window on = 0;
  const DWORD active = HandleToDword(GetForegroundWindow());
  for (const auto& [handle, s] : shown_) {
    if (!s.mapped) continue;
    if (!on || handle == active) on = s.id;
  }
  if (!on) return;  // tried again when a window maps
  const int status = XGrabPointer(dpy_, on, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                  GrabModeAsync, GrabModeAsync, None, shownCursor_, CurrentTime);
  grabbed_ = status == GrabSuccess;
  // Another program holding the pointer for a moment: tried again shortly.
  grabPending_ = !grabbed_;
}

}  // namespace tv
