// The grab count and the back end's hooks. The count is kept here, not in
// the back end, so that nesting loops (a sub-menu's, a drop list in a
// dialog opened from a menu) grab once and let go once.
#include "display/PointerGrab.h"

#include <mutex>

namespace {

struct GrabState {
  std::mutex mutex;
  int depth = 0;
  tv::PointerGrabHooks hooks;
};

GrabState& State() {
  static auto* state = new GrabState;  // loops may run while statics go away
  return *state;
}

}  // namespace

namespace tv {

void BeginPointerGrab(HWND window) {
  std::function<void(HWND)> grab;
  {
    std::lock_guard lock(State().mutex);
    if (State().depth++ == 0) grab = State().hooks.grab;
  }
  if (grab) grab(window);
}

void EndPointerGrab() {
  std::function<void()> ungrab;
  {
    std::lock_guard lock(State().mutex);
    if (State().depth == 0) return;
    if (--State().depth == 0) ungrab = State().hooks.ungrab;
  }
  if (ungrab) ungrab();
}

bool PointerGrabbed() {
  std::lock_guard lock(State().mutex);
  return State().depth > 0;
}

PointerGrabHooks SetPointerGrabHooks(PointerGrabHooks hooks) {
  std::lock_guard lock(State().mutex);
  std::swap(State().hooks, hooks);
  return hooks;
}

}  // namespace tv
