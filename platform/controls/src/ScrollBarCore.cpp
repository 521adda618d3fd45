/*
 * Holds the arithmetic, drawing and mouse handling shared by scroll bar controls and window scroll
 * bars. LayoutBar turns a range, page and position into rectangles, and painting, hit testing and
 * dragging all work from it, so what is drawn and what is hit agree. TrackScrollBar runs its own
 * message loop and only reports scrolling; the owner moves the bar by setting a position, which
 * ApplyScrollInfo clamps. Since those reports run the owner's code, the state pointer is fetched
 * again after them.
 */
#include "ScrollBarCore.h"

#include <algorithm>

#include "controls/WinStdControls.h"

namespace tv::ctl {

namespace {

// The tracking loop takes this timer's messages for itself, so a window with a bar must not use
// the same id.
constexpr UINT_PTR kRepeatTimer = 0xFFF0;
// Milliseconds before a held arrow or page area starts repeating; kNextRepeat is the pace after
// that.
constexpr UINT kFirstRepeat = 400;
constexpr UINT kNextRepeat = 50;
constexpr int kMinThumb = 8;

// How far the position can move from `min`. The last page must still fit: with 0..100 and a page
// of 10 the span is 91, not 100. Pages of 0 and 1 both leave the full range, and a reversed range
// gives 0.
int PositionSpan(const ScrollData& d) {
  return std::max(0, d.max - d.min - std::max(static_cast<int>(d.page) - 1, 0));
}

void ClampPosition(ScrollData& d) { d.pos = std::clamp(d.pos, d.min, d.min + PositionSpan(d)); }

// Draws the triangle as rows 1, 3, 5... pixels wide, starting at the tip. In a 16 by 16 button
// `size` is 4, so a back arrow has its tip 2 pixels before the centre and its base 1 pixel after.
// `pressed` counts as 1 and shifts the glyph by a pixel.
void DrawArrowGlyph(HDC hdc, const RECT& r, bool vertical, bool forward, bool enabled, bool pressed) {
  const int cx = (r.left + r.right) / 2 + pressed, cy = (r.top + r.bottom) / 2 + pressed;
  const int size = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
  HBRUSH brush = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  for (int i = 0; i < size; ++i) {
    // Row i of the triangle, from its point outwards.
    const int along = (forward ? 1 : -1) * (size / 2 - i);
    RECT row = vertical ? RECT{cx - i, cy + along, cx + i + 1, cy + along + 1}
                        : RECT{cx + along, cy - i, cx + along + 1, cy + i + 1};
    FillRect(hdc, &row, brush);
  }
}

void DrawButtonFace(HDC hdc, RECT r, bool pressed) {
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (pressed) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT);
  }
}

// The classic track: a checker of the 3-D highlight and face colours.
HBRUSH MakeTrackBrush(HDC hdc) {
  HDC mem = CreateCompatibleDC(hdc);
  HBITMAP bits = CreateCompatibleBitmap(hdc, 8, 8);
  HGDIOBJ old = SelectObject(mem, bits);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixelV(mem, x, y, (x + y) % 2 ? face : light);
  // The bitmap must leave the DC before the brush is made from it. The brush keeps its own
  // pattern, so the bitmap can go, but the caller has to delete the brush.
  SelectObject(mem, old);
  DeleteDC(mem);
  HBRUSH brush = CreatePatternBrush(bits);
  DeleteObject(bits);
  return brush;
}

}  // namespace

int ApplyScrollInfo(ScrollData& d, const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    d.min = info.nMin;
    d.max = info.nMax;
  }
  if (info.fMask & SIF_PAGE) d.page = info.nPage;
  if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
    // Counted in 64 bits, as a range over all of int doesn't fit in an int.
    const long long count = static_cast<long long>(d.max) - d.min + 1;
    if (count <= 0) d.page = 0;
    else if (d.page > count) d.page = static_cast<UINT>(count);
  }
  if (info.fMask & SIF_POS) d.pos = info.nPos;
  // Runs even without SIF_POS, since a smaller range or larger page can leave the old position out
  // of bounds.
  ClampPosition(d);
  return d.pos;
}

void ReadScrollInfo(const ScrollData& d, SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    info.nMin = d.min;
    info.nMax = d.max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = d.page;
  if (info.fMask & SIF_POS) info.nPos = d.pos;
  // Outside a thumb drag the track position reads as the ordinary one.
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = d.tracking ? d.trackPos : d.pos;
}

bool RangeIsEmpty(const ScrollData& d) {
  // A page that covers every value leaves nothing to scroll: 0..9 with a page of 10 is empty, with
  // 9 it is not.
  return d.max <= d.min || (d.page != 0 && static_cast<long long>(d.page) > static_cast<long long>(d.max) - d.min);
}

// Works along one axis and lets `span` turn the results into rectangles. For a vertical bar 16 by
// 200 with 0..99, page 20, position 40: arrows take 16 each, the track is 168, the thumb 168 * 20
// / 100 = 33, and its offset 135 * 40 / 80 = 67, so it runs from 83 to 116.
BarLayout LayoutBar(const RECT& bar, bool vertical, const ScrollData& d, bool useTrackPos) {
  BarLayout l;
  const int start = vertical ? bar.top : bar.left;
  const int end = vertical ? bar.bottom : bar.right;
  const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  const int length = end - start;
  // On a bar shorter than two full arrows, each arrow gets half the length and the track vanishes.
  const int arrow = std::min(thickness, length / 2);
  auto span = [&](int a, int b) {
    return vertical ? RECT{bar.left, a, bar.right, b} : RECT{a, bar.top, b, bar.bottom};
  };
  l.back = span(start, start + arrow);
  l.forward = span(end - arrow, end);
  const int trackStart = start + arrow, trackEnd = end - arrow;
  const int track = trackEnd - trackStart;
  int thumbStart = trackStart, thumbEnd = trackStart;
  if (!RangeIsEmpty(d) && track >= kMinThumb) {
    const long long count = static_cast<long long>(d.max) - d.min + 1;
    // Without a page the thumb is as long as the bar is thick. The clamp below keeps a tiny page
    // grabbable.
    int thumb = d.page ? static_cast<int>(track * static_cast<long long>(d.page) / count) : thickness;
    thumb = std::clamp(thumb, kMinThumb, track);
    const int spanPos = PositionSpan(d);
    const int value = (useTrackPos && d.tracking ? d.trackPos : d.pos) - d.min;
    const int offset = spanPos > 0 ? static_cast<int>(static_cast<long long>(track - thumb) * value / spanPos) : 0;
    thumbStart = trackStart + std::clamp(offset, 0, track - thumb);
    thumbEnd = thumbStart + thumb;
    l.hasThumb = true;
    l.thumb = span(thumbStart, thumbEnd);
  }
  l.pageBack = span(trackStart, thumbStart);
  // With no thumb, pageForward is the whole track and pageBack is empty, so painting still fills
  // it.
  l.pageForward = span(l.hasThumb ? thumbEnd : trackStart, trackEnd);
  return l;
}

BarPart HitBar(const BarLayout& l, POINT p) {
  if (PtInRect(&l.back, p)) return BarPart::kArrowBack;
  if (PtInRect(&l.forward, p)) return BarPart::kArrowForward;
  if (l.hasThumb && PtInRect(&l.thumb, p)) return BarPart::kThumb;
  // The page areas count only beside a thumb; without one the track is filled but clicks on it hit
  // nothing.
  if (l.hasThumb && PtInRect(&l.pageBack, p)) return BarPart::kPageBack;
  if (l.hasThumb && PtInRect(&l.pageForward, p)) return BarPart::kPageForward;
  return BarPart::kNone;
}

void PaintBar(HDC hdc, const RECT& bar, bool vertical, const ScrollBarState& s, bool enabled) {
  const BarLayout l = LayoutBar(bar, vertical, s.data, true);
  const bool live = enabled && !RangeIsEmpty(s.data);
  const bool backOn = live && !(s.data.arrows & ESB_DISABLE_LTUP);
  const bool forwardOn = live && !(s.data.arrows & ESB_DISABLE_RTDN);
  DrawButtonFace(hdc, l.back, s.pressed == BarPart::kArrowBack);
  DrawArrowGlyph(hdc, l.back, vertical, false, backOn, s.pressed == BarPart::kArrowBack);
  DrawButtonFace(hdc, l.forward, s.pressed == BarPart::kArrowForward);
  DrawArrowGlyph(hdc, l.forward, vertical, true, forwardOn, s.pressed == BarPart::kArrowForward);
  HBRUSH track = MakeTrackBrush(hdc);
  HBRUSH pressed = GetSysColorBrush(COLOR_3DDKSHADOW);
  FillRect(hdc, &l.pageBack, s.pressed == BarPart::kPageBack ? pressed : track);
  FillRect(hdc, &l.pageForward, s.pressed == BarPart::kPageForward ? pressed : track);
  // Only the track brush is ours to delete; system colour brushes belong to the system.
  DeleteObject(track);
  if (l.hasThumb && live) DrawButtonFace(hdc, l.thumb, false);
}

namespace {

UINT CodeOf(BarPart part) {
  switch (part) {
    case BarPart::kArrowBack: return SB_LINEUP;
    case BarPart::kArrowForward: return SB_LINEDOWN;
    case BarPart::kPageBack: return SB_PAGEUP;
    case BarPart::kPageForward: return SB_PAGEDOWN;
    default: return SB_THUMBTRACK;
  }
}

bool ArrowDisabled(const ScrollData& d, BarPart part) {
  if (part == BarPart::kArrowBack) return d.arrows & ESB_DISABLE_LTUP;
  if (part == BarPart::kArrowForward) return d.arrows & ESB_DISABLE_RTDN;
  return false;
}

// The thumb position for the pointer at `along` (screen), the thumb having
// been grabbed `grab` pixels from its start.
int TrackPosition(HWND hwnd, int nBar, const ScrollData& d, int along, int grab) {
  const RECT bar = BarRectOnScreen(hwnd, nBar);
  const bool vertical = BarIsVertical(hwnd, nBar);
  // Only the sizes of the parts are wanted, and the thumb's length doesn't depend on the position,
  // so a copy parked at `min` will do.
  ScrollData fixed = d;
  fixed.tracking = false;
  fixed.pos = d.min;
  const BarLayout l = LayoutBar(bar, vertical, fixed, false);
  const int trackStart = vertical ? l.back.bottom : l.back.right;
  const int trackEnd = vertical ? l.forward.top : l.forward.left;
  const int thumb = vertical ? l.thumb.bottom - l.thumb.top : l.thumb.right - l.thumb.left;
  const int room = trackEnd - trackStart - thumb;
  const int span = PositionSpan(d);
  if (room <= 0 || span <= 0) return d.min;
  const int offset = std::clamp(along - grab - trackStart, 0, room);
  // Adding half of `room` rounds to the nearest position. In LayoutBar's example, offset 67 gives
  // (67 * 80 + 67) / 135 = 40, the position it was drawn for; plain division would give 39 and
  // make the thumb slip on the first move.
  return d.min + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room);
}

}  // namespace

void TrackScrollBar(HWND hwnd, int nBar, POINT screen) {
  ScrollBarState* s = BarState(hwnd, nBar, false);
  if (!s || !IsWindowEnabled(hwnd) || RangeIsEmpty(s->data)) return;
  const bool vertical = BarIsVertical(hwnd, nBar);
  const BarLayout start = LayoutBar(BarRectOnScreen(hwnd, nBar), vertical, s->data, false);
  const BarPart part = HitBar(start, screen);
  if (part == BarPart::kNone || ArrowDisabled(s->data, part)) return;
  // A control reports to its parent and names itself in lParam; a window's own bar reports to that
  // window with 0.
  HWND notify = nBar == SB_CTL ? GetParent(hwnd) : hwnd;
  const LPARAM control = nBar == SB_CTL ? reinterpret_cast<LPARAM>(hwnd) : 0;
  const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
  auto send = [&](UINT code, int pos) {
    // The message has only 16 bits for the position, so 70000 arrives as 4464. A handler can get
    // the full value with SIF_TRACKPOS while `tracking` is set.
    if (IsWindow(notify)) SendMessage(notify, msg, MAKEWPARAM(code, static_cast<WORD>(pos)), control);
  };
  const int grab = vertical ? screen.y - start.thumb.top : screen.x - start.thumb.left;
  SetCapture(hwnd);
  s->pressed = part;
  if (part == BarPart::kThumb) {
    s->data.tracking = true;
    s->data.trackPos = s->data.pos;
  }
  RepaintBar(hwnd, nBar);
  if (part != BarPart::kThumb) {
    send(CodeOf(part), 0);
    SetTimer(hwnd, kRepeatTimer, kFirstRepeat, nullptr);
  }
  POINT cursor = screen;
  for (;;) {
    // Losing the capture ends the drag, and so does losing the state, which a handler may have
    // destroyed during the last send.
    if (GetCapture() != hwnd || !(s = BarState(hwnd, nBar, false))) break;
    MSG m{};
    if (!GetMessage(&m, nullptr, 0, 0)) {
      // WM_QUIT was taken by this inner loop, so it is posted again for the outer one.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == kRepeatTimer) {
      // Laid out afresh because the owner may have moved the thumb. Paging stops once the thumb
      // reaches the pointer, as the hit is then no longer the page area.
      const BarLayout now = LayoutBar(BarRectOnScreen(hwnd, nBar), vertical, s->data, false);
      if (HitBar(now, cursor) == part) send(CodeOf(part), 0);
      SetTimer(hwnd, kRepeatTimer, kNextRepeat, nullptr);
      continue;
    }
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
      cursor = m.pt;
      if (m.message == WM_LBUTTONUP) break;
      if (m.message == WM_MOUSEMOVE && part == BarPart::kThumb) {
        const int pos = TrackPosition(hwnd, nBar, s->data, vertical ? cursor.y : cursor.x, grab);
        if (pos != s->data.trackPos) {
          // Stored before sending, so that a handler asking for the track position gets this one.
          s->data.trackPos = pos;
          RepaintBar(hwnd, nBar);
          send(SB_THUMBTRACK, pos);
        }
      }
      continue;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!(s = BarState(hwnd, nBar, false))) return;
  const int trackPos = s->data.trackPos;
  s->pressed = BarPart::kNone;
  // Sent while `tracking` is still set, so the handler can read the final 32-bit position. Only
  // then does the thumb return to `pos`, which is the old place unless the owner has set a new
  // one.
  if (part == BarPart::kThumb) send(SB_THUMBPOSITION, trackPos);
  if ((s = BarState(hwnd, nBar, false))) {
    s->data.tracking = false;
    RepaintBar(hwnd, nBar);
  }
  send(SB_ENDSCROLL, 0);
}

}  // namespace tv::ctl
