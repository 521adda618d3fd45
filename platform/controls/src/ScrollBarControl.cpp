// The "ScrollBar" control: a bar of its own, horizontal or vertical
// (SBS_VERT), answering the SBM_ messages and telling its parent with
// WM_HSCROLL/WM_VSCROLL.
#include <windows.h>

#include "ScrollBarCore.h"
#include "StdControlHelpers.h"
#include "controls/WinScrollBars.h"
#include "win32/SystemClasses.h"

namespace {

using tv::ctl::ScrollBarState;
using tv::ctl::StateOf;

void Paint(HWND hwnd, HDC hdc) {
  RECT r{};
  GetClientRect(hwnd, &r);
  const DWORD style = tv::ctl::StyleOf(hwnd);
  // Size boxes and grips have no arrows or thumb, so they are a plain face-coloured square and
  // their scroll state is not looked at.
  if (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) {
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  } else if (auto* s = StateOf<ScrollBarState>(hwnd)) {
    tv::ctl::ParentColors(hwnd, hdc, WM_CTLCOLORSCROLLBAR);
    tv::ctl::PaintBar(hdc, r, style & SBS_VERT, *s, IsWindowEnabled(hwnd));
  }
}

void Changed(HWND hwnd, BOOL redraw) {
  if (redraw) tv::ctl::RepaintBar(hwnd, SB_CTL);
}

// The keyboard's scroll codes, each followed by SB_ENDSCROLL.
void Key(HWND hwnd, WPARAM vk) {
  const bool vertical = tv::ctl::StyleOf(hwnd) & SBS_VERT;
  // -1 marks a key that doesn't scroll, since 0 is itself a valid code, SB_LINEUP.
  int code = -1;
  switch (vk) {
    // The left and right codes have the same values as up and down, so one set serves both
    // directions; only the message differs.
    case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
    case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
  }
  if (code < 0) return;
  HWND parent = GetParent(hwnd);
  const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
  // The position is not changed here. The parent gets the code, with this control's handle in
  // lParam, and sets the new position itself.
  SendMessage(parent, msg, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(hwnd));
  SendMessage(parent, msg, SB_ENDSCROLL, reinterpret_cast<LPARAM>(hwnd));
}

// Returns the position from before the change, for a new range as well as a new position. The mask
// decides which arguments count, so callers pass 0 for the rest, and the page stays unless the new
// range is too small for it.
LRESULT SetInfo(HWND hwnd, ScrollBarState& s, UINT mask, int min, int max, int pos, BOOL redraw) {
  SCROLLINFO si{sizeof si, mask, min, max, 0, pos, 0};
  const int old = s.data.pos;
  tv::ctl::ApplyScrollInfo(s.data, si);
  Changed(hwnd, redraw);
  return old;
}

LRESULT Message(HWND hwnd, ScrollBarState& state, UINT msg, WPARAM wp, LPARAM lp) {
  ScrollBarState* s = &state;
  switch (msg) {
    // A control starts with an empty range; window bars start at 0..100.
    case WM_CREATE: s->data.max = 0; return 0;
    case WM_PAINT: tv::ctl::PaintWith(hwnd, &Paint); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    // Inside a dialog this keeps the arrow keys coming to Key instead of moving the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click; it
    // must act as a press or fast clicking would lose steps.
    case WM_LBUTTONDBLCLK: {
      if (tv::ctl::StyleOf(hwnd) & WS_TABSTOP) SetFocus(hwnd);
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ClientToScreen(hwnd, &p);
      // Takes screen coordinates and doesn't return until the drag or press is over. The parent's
      // handlers run meanwhile, so `s` should not be used after it.
      tv::ctl::TrackScrollBar(hwnd, SB_CTL, p);
      return 0;
    }
    case WM_KEYDOWN: Key(hwnd, wp); return 0;
    case SBM_SETPOS: return SetInfo(hwnd, *s, SIF_POS, 0, 0, static_cast<int>(wp), static_cast<BOOL>(lp));
    case SBM_GETPOS: return s->data.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
      return SetInfo(hwnd, *s, SIF_RANGE, static_cast<int>(wp), static_cast<int>(lp), 0, msg == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE:
      // Either pointer may be null when the caller wants one end only.
      if (wp) *reinterpret_cast<LPINT>(wp) = s->data.min;
      if (lp) *reinterpret_cast<LPINT>(lp) = s->data.max;
      return 0;
    case SBM_ENABLE_ARROWS: {
      // FALSE reports that the arrows were already in this state, and nothing is repainted.
      if (s->data.arrows == wp) return FALSE;
      s->data.arrows = static_cast<UINT>(wp);
      Changed(hwnd, TRUE);
      return TRUE;
    }
    case SBM_SETSCROLLINFO: {
      auto* info = reinterpret_cast<const SCROLLINFO*>(lp);
      if (!info) return s->data.pos;
      // Unlike SetInfo, this gives back the new position, after clamping.
      const int pos = tv::ctl::ApplyScrollInfo(s->data, *info);
      Changed(hwnd, static_cast<BOOL>(wp));
      return pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lp);
      if (!info) return FALSE;
      tv::ctl::ReadScrollInfo(s->data, *info);
      return TRUE;
    }
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

void RegisterScrollBarClass() {
  tv::ctl::RegisterControlClass("ScrollBar", &tv::ctl::StateProc<ScrollBarState, &Message>, CS_DBLCLKS | CS_PARENTDC,
                                IDC_ARROW);
}

// Exists for its initialiser, which hands over the registrar while this file's statics are being
// set up.
const bool kScrollBarClassRegistered = tv::AddSystemClassRegistrar(&RegisterScrollBarClass);

}  // namespace
