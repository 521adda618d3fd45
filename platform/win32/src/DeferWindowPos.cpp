// Deferred window positions: the moves of one layout gathered and applied
// together.
#include <vector>

#include "win32/HandleTable.h"
#include "win32/WinError.h"
#include "win32/WinMdi.h"
#include "win32/WinWindow.h"

namespace {

// Gathers window moves under one handle and applies them together. BeginDeferWindowPos registers
// an empty set in a table shared by the process, DeferWindowPos adds or replaces one entry per
// window, and EndDeferWindowPos takes the set out and runs SetWindowPos in the order the windows
// were first deferred.
struct DeferredMove {
  HWND hWnd;
  HWND hWndInsertAfter;
  int x, y, cx, cy;
  UINT flags;
};

using MoveSet = std::vector<DeferredMove>;

tv::HandleTable<MoveSet>& MoveSets() {
  static tv::HandleTable<MoveSet> table;
  return table;
}

DWORD SetValue(HDWP h) { return (DWORD)(UINT_PTR)h; }

}  // namespace

HDWP BeginDeferWindowPos(int nNumWindows) {
  if (nNumWindows < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto set = std::make_shared<MoveSet>();
  set->reserve((size_t)nNumWindows);
  return (HDWP)(UINT_PTR)MoveSets().Add(std::move(set));
}

HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                    UINT uFlags) {
  auto set = MoveSets().Find(SetValue(hWinPosInfo));
  if (!set) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!IsWindow(hWnd)) {
    // A dead window gives up the whole set: the moves gathered so far are dropped with the handle,
    // not applied.
    MoveSets().Remove(SetValue(hWinPosInfo));
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A second move of the same window replaces the first.
  for (DeferredMove& move : *set) {
    if (move.hWnd == hWnd) {
      move = {hWnd, hWndInsertAfter, x, y, cx, cy, uFlags};
      return hWinPosInfo;
    }
  }
  set->push_back({hWnd, hWndInsertAfter, x, y, cx, cy, uFlags});
  return hWinPosInfo;
}

BOOL EndDeferWindowPos(HDWP hWinPosInfo) {
  // Taking the set out ends the handle before window messages can run; the local pointer keeps the
  // moves for the loop.
  auto set = MoveSets().Remove(SetValue(hWinPosInfo));
  if (!set) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  BOOL ok = TRUE;
  for (const DeferredMove& move : *set) {
    // A window destroyed by an earlier move's messages is passed over.
    if (!IsWindow(move.hWnd)) continue;
    // A failed move does not stop the rest.
    if (!SetWindowPos(move.hWnd, move.hWndInsertAfter, move.x, move.y, move.cx, move.cy, move.flags)) ok = FALSE;
  }
  return ok;
}
