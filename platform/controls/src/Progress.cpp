// The progress bar: a range, a position and a step; drawn as the classic
// row of blocks in the highlight colour (or one smooth bar with
// PBS_SMOOTH), left to right or, with PBS_VERTICAL, bottom to top.
#include "CommonControlsSupport.h"

#include "win32/SystemClasses.h"

#include <algorithm>
#include <utility>

namespace {

constexpr COLORREF kDefaultColour = CLR_DEFAULT;

// One object serves one window. Messages change the fields and invalidate the window, and Paint
// draws everything from the fields.
class Progress {
 public:
  Progress(HWND hwnd, const CREATESTRUCT&) : hwnd_(hwnd) {}

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_PAINT: Paint(); return 0;
      // Paint fills the whole client area itself, so erasing first would just add flicker.
      case WM_ERASEBKGND: return 1;
      // The font is kept for WM_GETFONT alone, as the bar draws no text.
      case WM_SETFONT: font_ = reinterpret_cast<HFONT>(wp); return 0;
      case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
      // PBM_SETRANGE packs both ends into lParam as unsigned 16-bit numbers, while PBM_SETRANGE32
      // passes full signed ints in the two parameters.
      case PBM_SETRANGE: return SetRange(LOWORD(lp), HIWORD(lp), true);
      case PBM_SETRANGE32: return SetRange(static_cast<int>(wp), static_cast<int>(lp), false);
      case PBM_GETRANGE: return GetRange(wp != 0, reinterpret_cast<PBRANGE*>(lp));
      case PBM_SETPOS: return SetPos(static_cast<int>(wp));
      case PBM_GETPOS: return pos_;
      case PBM_DELTAPOS: return SetPos(pos_ + static_cast<int>(wp));
      case PBM_SETSTEP: return std::exchange(step_, static_cast<int>(wp));
      case PBM_STEPIT: return Step();
      case PBM_SETBARCOLOR: return Recolour(bar_, static_cast<COLORREF>(lp));
      case PBM_SETBKCOLOR: return Recolour(back_, static_cast<COLORREF>(lp));
    }
    return DefWindowProc(hwnd_, msg, wp, lp);
  }

 private:
  // The old range packed as PBM_SETRANGE answers it (16 bits each).
  LRESULT SetRange(int low, int high, bool sixteenBits) {
    (void)sixteenBits;
    // An end beyond 16 bits is cut in this answer: 70000 is reported as 4464. PBM_GETRANGE gives
    // the full values.
    const LRESULT old = MAKELONG(static_cast<WORD>(low_), static_cast<WORD>(high_));
    low_ = low;
    high_ = high;
    // The caller may give the ends in reverse, and std::clamp needs its lower bound first, hence
    // min and max.
    pos_ = std::clamp(pos_, std::min(low_, high_), std::max(low_, high_));
    InvalidateRect(hwnd_, nullptr, TRUE);
    return old;
  }

  LRESULT GetRange(bool wantLow, PBRANGE* range) const {
    if (range) *range = PBRANGE{low_, high_};
    return wantLow ? low_ : high_;
  }

  // Returns the position before the change, which is the answer to both PBM_SETPOS and
  // PBM_DELTAPOS.
  LRESULT SetPos(int pos) {
    const int old = pos_;
    pos_ = std::clamp(pos, std::min(low_, high_), std::max(low_, high_));
    if (pos_ != old) InvalidateRect(hwnd_, nullptr, TRUE);
    return old;
  }

  // Stepping past the end wraps to the start, as the original does.
  LRESULT Step() {
    const int old = pos_;
    int next = pos_ + step_;
    // The overshoot carries over to the other end: in 0 to 100, position 95 and step 10 give 105
    // and so 5. With step -10, position 5 gives -5 and so 95. SetPos clamps whatever is still
    // outside after a very long step.
    if (next > high_) next = low_ + (next - high_);
    if (next < low_) next = high_ - (low_ - next);
    SetPos(next);
    return old;
  }

  LRESULT Recolour(COLORREF& colour, COLORREF value) {
    const COLORREF old = colour;
    colour = value;
    InvalidateRect(hwnd_, nullptr, TRUE);
    return old;
  }

  // The default is resolved at each painting, so a changed system colour shows the next time the
  // bar is drawn.
  COLORREF BarColour() const { return bar_ == kDefaultColour ? GetSysColor(COLOR_HIGHLIGHT) : bar_; }
  COLORREF BackColour() const { return back_ == kDefaultColour ? GetSysColor(COLOR_3DFACE) : back_; }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT rc;
    GetClientRect(hwnd_, &rc);
    // BF_ADJUST shrinks the rectangle to the inside of the edge, so that the background fill does
    // not cover the edge.
    DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    HBRUSH back = CreateSolidBrush(BackColour());
    FillRect(dc, &rc, back);
    DeleteObject(back);
    InflateRect(&rc, -1, -1);
    DrawBar(dc, rc);
    EndPaint(hwnd_, &ps);
  }

  // The share of the length covered by the position.
  int FilledLength(int length) const {
    const long long span = static_cast<long long>(high_) - low_;
    // An empty or reversed range draws nothing, and the division below cannot meet a zero.
    if (span <= 0 || length <= 0) return 0;
    // Position 30 in 0 to 100 over 200 pixels gives 60. The product is computed in 64 bits because
    // position times length can exceed an int.
    return static_cast<int>((static_cast<long long>(pos_ - low_) * length) / span);
  }

  void DrawBar(HDC dc, const RECT& inner) {
    const bool vertical = (GetWindowLong(hwnd_, GWL_STYLE) & PBS_VERTICAL) != 0;
    const bool smooth = (GetWindowLong(hwnd_, GWL_STYLE) & PBS_SMOOTH) != 0;
    const int length = vertical ? inner.bottom - inner.top : inner.right - inner.left;
    const int thickness = vertical ? inner.right - inner.left : inner.bottom - inner.top;
    const int filled = FilledLength(length);
    HBRUSH bar = CreateSolidBrush(BarColour());
    if (smooth) {
      FillPart(dc, inner, vertical, 0, filled, bar);
    } else {
      // Blocks two thirds as long as the bar is thick, 2 pixels apart; a
      // block is drawn once the position reaches into it.
      const int block = std::max(2, thickness * 2 / 3);
      // With a thickness of 15 a block is 10 long and they start at 0, 12, 24. A filled length of
      // 25 draws three, the last reaching to 34 unless the bar ends earlier.
      for (int start = 0; start < filled; start += block + 2)
        FillPart(dc, inner, vertical, start, std::min(start + block, length), bar);
    }
    DeleteObject(bar);
  }

  // The distances from and to run along the bar from its starting end, which is the bottom for a
  // vertical bar, so they are subtracted there.
  static void FillPart(HDC dc, const RECT& inner, bool vertical, int from, int to, HBRUSH brush) {
    RECT part = inner;
    if (vertical) {
      part.bottom = inner.bottom - from;
      part.top = inner.bottom - to;
    } else {
      part.left = inner.left + from;
      part.right = inner.left + to;
    }
    FillRect(dc, &part, brush);
  }

  HWND hwnd_;
  HFONT font_ = nullptr;
  int low_ = 0;
  int high_ = 100;
  int pos_ = 0;
  int step_ = 10;
  COLORREF bar_ = kDefaultColour;
  COLORREF back_ = kDefaultColour;
};

void RegisterProgressClass() {
  tv::cc::RegisterControlClass(PROGRESS_CLASS, &tv::cc::ControlProc<Progress>, CS_HREDRAW | CS_VREDRAW,
                               nullptr);
}

// The constant exists for its initialiser, which hands over the registration function during
// static initialisation.
const bool kProgressClassRegistered = tv::AddSystemClassRegistrar(&RegisterProgressClass);

}  // namespace
