// ScrollDC: moves a rectangle of a device context's pixels.
#include <windows.h>

#include <algorithm>

#include "controls/WinScrollBars.h"

BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRgn, LPRECT updateRect) {
  if (!hdc) return FALSE;
  RECT area{};
  if (scroll) area = *scroll;
  else if (GetClipBox(hdc, &area) == ERROR) return FALSE;
  RECT limit = area;
  if (clip) IntersectRect(&limit, &limit, clip);
  // The source is the scrolled rectangle; what lands outside the clip
  // rectangle is not drawn.
  const int cx = area.right - area.left, cy = area.bottom - area.top;
  if (cx > 0 && cy > 0) {
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bm = CreateCompatibleBitmap(hdc, cx, cy);
    HGDIOBJ old = SelectObject(mem, bm);
    BitBlt(mem, 0, 0, cx, cy, hdc, area.left, area.top, SRCCOPY);
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, limit.left, limit.top, limit.right, limit.bottom);
    BitBlt(hdc, area.left + dx, area.top + dy, cx, cy, mem, 0, 0, SRCCOPY);
    RestoreDC(hdc, saved);
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
  }
  // Uncovered: the clip rectangle less the moved pixels.
  HRGN exposed = CreateRectRgnIndirect(&limit);
  RECT moved = area;
  OffsetRect(&moved, dx, dy);
  HRGN kept = CreateRectRgnIndirect(&moved);
  CombineRgn(exposed, exposed, kept, RGN_DIFF);
  DeleteObject(kept);
  if (updateRgn) CombineRgn(updateRgn, exposed, nullptr, RGN_COPY);
  if (updateRect) GetRgnBox(exposed, updateRect);
  DeleteObject(exposed);
  return TRUE;
}
