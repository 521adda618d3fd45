#pragma once
// The pointer grab of the modal input loops (menus, drop lists): while one
// runs, presses anywhere on the screen reach it, so that a press outside
// the menu can end it. Headless there is nothing to grab; a back end that
// shows windows on a desktop installs its own pair with SetPointerGrabHooks.
#include <windows.h>

#include <functional>

namespace tv {

// Grabs for `window` (whose thread runs the loop); grabs nest, and only the
// last EndPointerGrab lets go.
void BeginPointerGrab(HWND window);
void EndPointerGrab();
// True while a grab begun by BeginPointerGrab has not been ended.
bool PointerGrabbed();

struct PointerGrabHooks {
  std::function<void(HWND)> grab;  // the outermost BeginPointerGrab
  std::function<void()> ungrab;    // the matching last EndPointerGrab
};
// Installs the back end's pair and gives the previous one back.
PointerGrabHooks SetPointerGrabHooks(PointerGrabHooks hooks);

// Holds a grab for a scope: every way out of a loop (its end, an exception
// from a window procedure it dispatched to) lets go.
class ScopedPointerGrab {
 public:
  explicit ScopedPointerGrab(HWND window) { BeginPointerGrab(window); }
  ~ScopedPointerGrab() { EndPointerGrab(); }
  ScopedPointerGrab(const ScopedPointerGrab&) = delete;
  ScopedPointerGrab& operator=(const ScopedPointerGrab&) = delete;
};

}  // namespace tv
