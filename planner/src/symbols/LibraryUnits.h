#pragma once
// Rectangles and points between the symbol library, a symbol and the
// worksheet. The library has half the planner's resolution: every
// coordinate read from it is doubled.
#include <afxwin.h>

#include "numbra/Numbra.h"

inline CRect FromLibrary(const RECT& rect) {
  return CRect(rect.left * 2, rect.top * 2, rect.right * 2, rect.bottom * 2);
}

inline CPoint FromLibrary(const POINT& point) { return CPoint(point.x * 2, point.y * 2); }

// Both corners of a rectangle through `transform` (out point, x, y), put
// in order.
template <class Transform>
CRect TransformCorners(const RECT& rect, Transform transform) {
  POINT a{}, b{};
  transform(&a, rect.left, rect.top);
  transform(&b, rect.right, rect.bottom);
  CRect out(a.x, a.y, b.x, b.y);
  out.NormalizeRect();
  return out;
}

// A point turned by quarter turns about the origin.
inline void TurnPoint(POINT* point, int quarterTurns) {
  for (int i = 0; i < quarterTurns; ++i) ZN_Rotate90(point);
}

// A rectangle turned by quarter turns about the origin, in order.
inline CRect TurnedRect(const RECT& rect, int quarterTurns) {
  return TransformCorners(rect, [quarterTurns](POINT* p, int x, int y) {
    *p = POINT{x, y};
    TurnPoint(p, quarterTurns);
  });
}
