/*
 * Puts RelayProc in front of a window's own procedure and sends that window's mouse messages to
 * the registered tooltips as TTM_RELAYEVENT before passing them on. One process-wide table,
 * guarded by a mutex, links each window to its previous procedure and its tooltips. Attaching
 * creates the entry; detaching the last tooltip or WM_NCDESTROY removes it.
 */
#include "ToolTipSubclass.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace tv::cc {

namespace {

struct Relay {
  WNDPROC previous = nullptr;
  std::vector<HWND> tooltips;
};

struct Relays {
  std::mutex mutex;
  std::map<HWND, Relay> byWindow;
};

Relays& All() {
  static Relays relays;
  return relays;
}

bool IsMouseMessage(UINT msg) {
  return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_NCMOUSEMOVE;
}

LRESULT CALLBACK RelayProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  WNDPROC previous = nullptr;
  std::vector<HWND> tooltips;
  {
    std::lock_guard lock(All().mutex);
    auto it = All().byWindow.find(hwnd);
    if (it == All().byWindow.end()) return DefWindowProc(hwnd, msg, wp, lp);
    // Copied so that the lock is released before messages are sent: a handler that attaches or
    // detaches a relay would otherwise lock the mutex twice on one thread.
    previous = it->second.previous;
    tooltips = it->second.tooltips;
    if (msg == WM_NCDESTROY) {
      All().byWindow.erase(it);
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
  }
  if (IsMouseMessage(msg)) {
    MSG relayed{hwnd, msg, wp, lp, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&relayed.pt);
    for (HWND tip : tooltips) {
      if (IsWindow(tip)) SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
  }
  return CallWindowProc(previous, hwnd, msg, wp, lp);
}

}  // namespace

void AttachToolTipRelay(HWND tool, HWND tooltip) {
  if (!IsWindow(tool)) return;
  std::lock_guard lock(All().mutex);
  auto [it, added] = All().byWindow.try_emplace(tool);
  // Only a new entry swaps the procedure; a second swap would store RelayProc as its own
  // predecessor and recurse.
  if (added) {
    it->second.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(tool, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RelayProc)));
  }
  auto& tips = it->second.tooltips;
  if (std::find(tips.begin(), tips.end(), tooltip) == tips.end()) tips.push_back(tooltip);
}

void DetachToolTipRelay(HWND tool, HWND tooltip) {
  std::lock_guard lock(All().mutex);
  auto it = All().byWindow.find(tool);
  if (it == All().byWindow.end()) return;
  std::erase(it->second.tooltips, tooltip);
  if (!it->second.tooltips.empty()) return;
  const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtr(tool, GWLP_WNDPROC));
  // If another procedure sits in front, the entry stays with an empty list, so RelayProc can still
  // find the previous procedure.
  if (current == &RelayProc) {
    SetWindowLongPtr(tool, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
    All().byWindow.erase(it);
  }
}

}  // namespace tv::cc
