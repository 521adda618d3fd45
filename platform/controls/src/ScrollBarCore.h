#pragma once
// The scroll bar as the window scroll bars and the "ScrollBar" control
// share it: the scroll values, the layout of arrows, thumb and page areas,
// the classic drawing, and the mouse tracking loop.
#include <windows.h>

namespace tv::ctl {

struct ScrollData {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT arrows = 0;  // ESB_DISABLE_xxx of EnableScrollBar
  bool tracking = false;
};

enum class BarPart { kNone, kArrowBack, kArrowForward, kPageBack, kPageForward, kThumb };

struct ScrollBarState {
  ScrollData data;
  BarPart pressed = BarPart::kNone;  // drawn pushed while the mouse holds it
  bool shown = true;                 // window bars: kept as the style bit too
};

// Applies the fields that info's mask names and keeps the position inside
// the range; returns the position.
int ApplyScrollInfo(ScrollData& data, const SCROLLINFO& info);
void ReadScrollInfo(const ScrollData& data, SCROLLINFO& info);
// Nothing to scroll: an empty range, or a page that shows all of it.
bool RangeIsEmpty(const ScrollData& data);

struct BarLayout {
  RECT back{}, forward{}, pageBack{}, pageForward{}, thumb{};
  bool hasThumb = false;
};
BarLayout LayoutBar(const RECT& bar, bool vertical, const ScrollData& data, bool useTrackPos);
BarPart HitBar(const BarLayout& layout, POINT p);

void PaintBar(HDC hdc, const RECT& bar, bool vertical, const ScrollBarState& state, bool enabled);

// --- The bars of a window, defined by WindowScrollBars.cpp -----------------
// The state of bar nBar (SB_HORZ, SB_VERT or SB_CTL) of hwnd; null when it
// has none and create is false.
ScrollBarState* BarState(HWND hwnd, int nBar, bool create);
// The bar's rectangle in screen coordinates.
RECT BarRectOnScreen(HWND hwnd, int nBar);
bool BarIsVertical(HWND hwnd, int nBar);
void RepaintBar(HWND hwnd, int nBar);
// How many windows have window-bar state (for the tests: it must not grow
// as scrolled windows come and go).
size_t WindowBarsCount();

// Follows the mouse after a left press at `screen` on the bar: sends
// WM_HSCROLL/WM_VSCROLL codes (repeating on a timer while an arrow or page
// area is held, SB_THUMBTRACK while the thumb moves, SB_THUMBPOSITION at
// its release) and SB_ENDSCROLL when the button goes up.
void TrackScrollBar(HWND hwnd, int nBar, POINT screen);

}  // namespace tv::ctl
