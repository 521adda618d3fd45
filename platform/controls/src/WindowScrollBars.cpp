// The scroll bar functions (SetScrollInfo and its family) for the window
// scroll bars of WS_HSCROLL/WS_VSCROLL windows and for scroll bar controls,
// and the non-client drawing and tracking of the window scroll bars.
#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <strings.h>

#include "ScrollBarCore.h"
#include "StdControlHelpers.h"
#include "controls/WinScrollBars.h"
#include "win32/NonClientScrollBars.h"

namespace {

using tv::ctl::ScrollBarState;

// The mutex guards the map, not the values inside a state. Each state lives in its own allocation,
// so a pointer handed out by BarState survives growth of the map and ends only when
// ForgetWindowBars erases the window.
struct WindowBars {
  std::recursive_mutex mutex;
  // Per window: SB_HORZ and SB_VERT, dropped when the window is destroyed.
  std::map<HWND, std::array<std::unique_ptr<ScrollBarState>, 2>> bars;
};

// Built on first use, so it is ready whatever the order in which static objects are initialised.
WindowBars& Bars() {
  static WindowBars bars;
  return bars;
}

// Compares the class name without regard to case. If GetClassName fails the name stays empty and
// the answer is false.
bool IsScrollBarControl(HWND hwnd) {
  char name[32] = {};
  GetClassName(hwnd, name, sizeof name);
  return strcasecmp(name, "ScrollBar") == 0;
}

DWORD StyleBit(int nBar) { return nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// The window style alone decides whether a bar is shown; stored values can exist for a hidden bar.
bool BarShown(HWND hwnd, int nBar) { return tv::ctl::StyleOf(hwnd) & StyleBit(nBar); }

// The client rectangle in the window's own coordinates (origin at its
// top-left corner), where the non-client bars are placed.
RECT ClientInWindow(HWND hwnd) {
  RECT wr{}, cr{};
  GetWindowRect(hwnd, &wr);
  GetClientRect(hwnd, &cr);
  // Goes through screen coordinates: a client area at (103, 122) in a window at (100, 100) ends up
  // at (3, 22).
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<LPPOINT>(&cr), 2);
  OffsetRect(&cr, -wr.left, -wr.top);
  return cr;
}

// The bars lie just outside the client area, the vertical one to its right and the horizontal one
// below, so the rectangle is right only for a client area that already leaves room for them.
RECT WindowBarRect(const RECT& client, int nBar) {
  if (nBar == SB_VERT) return RECT{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
  return RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

void ShowWindowBar(HWND hwnd, int nBar, bool show) {
  const DWORD style = tv::ctl::StyleOf(hwnd);
  const DWORD bit = StyleBit(nBar);
  // Leaving early when nothing changes spares the window a frame recalculation on each
  // SetScrollInfo call.
  if (((style & bit) != 0) == show) return;
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(show ? style | bit : style & ~bit));
  // The client area changes: WM_NCCALCSIZE, then WM_SIZE when it did.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintWindowBars(HWND hwnd, HDC hdc) {
  const RECT client = ClientInWindow(hwnd);
  const bool enabled = IsWindowEnabled(hwnd);
  for (int nBar : {SB_HORZ, SB_VERT}) {
    if (!BarShown(hwnd, nBar)) continue;
    // Creates the state if needed, so a window made with the style but never given values still
    // gets its bar drawn.
    if (auto* s = tv::ctl::BarState(hwnd, nBar, true))
      tv::ctl::PaintBar(hdc, WindowBarRect(client, nBar), nBar == SB_VERT, *s, enabled);
  }
  // With both bars shown neither covers the square where they meet, so it is filled here.
  if (BarShown(hwnd, SB_HORZ) && BarShown(hwnd, SB_VERT)) {
    const RECT corner{client.right, client.bottom, client.right + GetSystemMetrics(SM_CXVSCROLL),
                      client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    FillRect(hdc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
}

// Any hit code other than HTVSCROLL is taken as the horizontal bar.
void TrackWindowBar(HWND hwnd, int hit, POINT screen) {
  tv::ctl::TrackScrollBar(hwnd, hit == HTVSCROLL ? SB_VERT : SB_HORZ, screen);
}

// Frees both states of the window, so pointers from BarState must not be used after it.
void ForgetWindowBars(HWND hwnd) {
  auto& all = Bars();
  std::lock_guard lock(all.mutex);
  all.bars.erase(hwnd);
}

// Exists for its side effect: the comma expression registers the three functions during static
// initialisation, then yields true.
const bool kInstalled = (tv::SetNonClientScrollBars({&PaintWindowBars, &TrackWindowBar, &ForgetWindowBars}), true);

// Shows, hides or disables a window bar after its values changed, as the
// original does: a bar with nothing to scroll goes away, unless the caller
// asked to keep it (SIF_DISABLENOSCROLL), when it stays with both arrows off.
void UpdateWindowBarVisibility(HWND hwnd, int nBar, ScrollBarState& s, UINT mask) {
  // A change of position alone never shows or hides a bar; only a new range or page can.
  if (!(mask & (SIF_RANGE | SIF_PAGE))) return;
  if (!tv::ctl::RangeIsEmpty(s.data)) {
    if (mask & SIF_DISABLENOSCROLL) s.data.arrows = ESB_ENABLE_BOTH;
    ShowWindowBar(hwnd, nBar, true);
  } else if (mask & SIF_DISABLENOSCROLL) {
    s.data.arrows = ESB_DISABLE_BOTH;
  } else {
    ShowWindowBar(hwnd, nBar, false);
  }
}

}  // namespace

namespace tv::ctl {

// Returns null for a dead window, an unknown bar, or an SB_CTL window that is not a scroll bar
// control. With create false it is also null when the bar has no state yet, even if the window's
// other bar has one.
ScrollBarState* BarState(HWND hwnd, int nBar, bool create) {
  if (!IsWindow(hwnd)) return nullptr;
  if (nBar == SB_CTL) return IsScrollBarControl(hwnd) ? StateOf<ScrollBarState>(hwnd) : nullptr;
  if (nBar != SB_HORZ && nBar != SB_VERT) return nullptr;
  auto& all = Bars();
  std::lock_guard lock(all.mutex);
  auto it = all.bars.find(hwnd);
  if (it == all.bars.end()) {
    if (!create) return nullptr;
    it = all.bars.emplace(hwnd, std::array<std::unique_ptr<ScrollBarState>, 2>{}).first;
  }
  // SB_HORZ is 0 and SB_VERT is 1, so the bar number is the array index.
  auto& slot = it->second[static_cast<size_t>(nBar)];
  if (!slot && create) slot = std::make_unique<ScrollBarState>();
  return slot.get();
}

// Counts windows with an entry, not bars: a window with both bars counts once.
size_t WindowBarsCount() {
  auto& all = Bars();
  std::lock_guard lock(all.mutex);
  return all.bars.size();
}

// For a control this is its whole client area. For a window bar it is the place the bar takes
// beside the client area, worked out without asking whether it is shown.
RECT BarRectOnScreen(HWND hwnd, int nBar) {
  RECT r{};
  if (nBar == SB_CTL) {
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<LPPOINT>(&r), 2);
    return r;
  }
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  r = WindowBarRect(ClientInWindow(hwnd), nBar);
  OffsetRect(&r, wr.left, wr.top);
  return r;
}

bool BarIsVertical(HWND hwnd, int nBar) {
  return nBar == SB_CTL ? (StyleOf(hwnd) & SBS_VERT) != 0 : nBar == SB_VERT;
}

// Does nothing for a bar without state, a hidden window or a hidden window bar. Window bars need
// GetWindowDC, since they lie outside the area that GetDC can draw on.
void RepaintBar(HWND hwnd, int nBar) {
  auto* s = BarState(hwnd, nBar, false);
  if (!s || !IsWindowVisible(hwnd)) return;
  if (nBar == SB_CTL) {
    HDC hdc = GetDC(hwnd);
    RECT r{};
    GetClientRect(hwnd, &r);
    PaintBar(hdc, r, BarIsVertical(hwnd, nBar), *s, IsWindowEnabled(hwnd));
    ReleaseDC(hwnd, hdc);
    return;
  }
  if (!BarShown(hwnd, nBar)) return;
  HDC hdc = GetWindowDC(hwnd);
  PaintBar(hdc, WindowBarRect(ClientInWindow(hwnd), nBar), nBar == SB_VERT, *s, IsWindowEnabled(hwnd));
  ReleaseDC(hwnd, hdc);
}

}  // namespace tv::ctl

// Stores the values, then settles visibility, and paints last, because showing or hiding a bar
// changes the client area from which its rectangle is computed. Controls get the request as a
// message.
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info || !IsWindow(hwnd)) return 0;
  if (nBar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  auto* s = tv::ctl::BarState(hwnd, nBar, true);
  if (!s) return 0;
  const int pos = tv::ctl::ApplyScrollInfo(s->data, *info);
  UpdateWindowBarVisibility(hwnd, nBar, *s, info->fMask);
  if (redraw) tv::ctl::RepaintBar(hwnd, nBar);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO info) {
  if (!info || !IsWindow(hwnd)) return FALSE;
  if (nBar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  if (nBar != SB_HORZ && nBar != SB_VERT) return FALSE;
  // A shown bar that was never set gets a fresh state and reports its defaults; a hidden bar
  // without state makes the call return FALSE.
  auto* s = tv::ctl::BarState(hwnd, nBar, BarShown(hwnd, nBar));
  if (!s) return FALSE;
  tv::ctl::ReadScrollInfo(s->data, *info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int nBar, int nPos, BOOL redraw) {
  if (nBar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, nPos, redraw));
  // Read before the new value is stored, because the previous position is the return value.
  const int old = GetScrollPos(hwnd, nBar);
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, nPos, 0};
  SetScrollInfo(hwnd, nBar, &si, redraw);
  return old;
}

// Returns 0 on failure too, so 0 alone does not tell a missing bar from one at its start.
int GetScrollPos(HWND hwnd, int nBar) {
  if (nBar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(hwnd, nBar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int nBar, int nMin, int nMax, BOOL redraw) {
  if (!IsWindow(hwnd)) return FALSE;
  if (nBar == SB_CTL) {
    SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, nMin, nMax);
    return TRUE;
  }
  // Only the range is in the mask, so page and position are not passed on, but the new range can
  // still show or hide the bar.
  SCROLLINFO si{sizeof si, SIF_RANGE, nMin, nMax, 0, 0, 0};
  SetScrollInfo(hwnd, nBar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int nBar, LPINT lpMin, LPINT lpMax) {
  if (!lpMin || !lpMax || !IsWindow(hwnd)) return FALSE;
  if (nBar == SB_CTL) {
    SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMin), reinterpret_cast<LPARAM>(lpMax));
    return TRUE;
  }
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  // A window without the bar reports an empty range.
  if (!GetScrollInfo(hwnd, nBar, &si)) si.nMin = si.nMax = 0;
  *lpMin = si.nMin;
  *lpMax = si.nMax;
  return TRUE;
}

// For SB_CTL, hwnd is the control itself. For window bars only the style changes; the stored range
// and position stay for when the bar is shown again.
BOOL ShowScrollBar(HWND hwnd, int wBar, BOOL bShow) {
  if (!IsWindow(hwnd)) return FALSE;
  if (wBar == SB_CTL) {
    ShowWindow(hwnd, bShow ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  if (wBar == SB_HORZ || wBar == SB_BOTH) ShowWindowBar(hwnd, SB_HORZ, bShow);
  if (wBar == SB_VERT || wBar == SB_BOTH) ShowWindowBar(hwnd, SB_VERT, bShow);
  return TRUE;
}

// Returns TRUE only if the arrows of at least one bar changed, and repaints just those. The
// setting is stored for a hidden bar as well.
BOOL EnableScrollBar(HWND hwnd, UINT wSBflags, UINT wArrows) {
  if (!IsWindow(hwnd)) return FALSE;
  if (wSBflags == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_ENABLE_ARROWS, wArrows, 0));
  bool changed = false;
  for (int nBar : {SB_HORZ, SB_VERT}) {
    if (wSBflags != SB_BOTH && static_cast<int>(wSBflags) != nBar) continue;
    auto* s = tv::ctl::BarState(hwnd, nBar, true);
    if (!s || s->data.arrows == wArrows) continue;
    s->data.arrows = wArrows;
    changed = true;
    tv::ctl::RepaintBar(hwnd, nBar);
  }
  return changed;
}
