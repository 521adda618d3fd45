/*
 * Adds arithmetic and comparison to the plain POINT structure without adding data. The compound
 * operators change the point through Offset, while the binary ones return a new value.
 */
#pragma once
// CPoint: a position (x, y).
#include "framework/Size.h"

class CPoint : public tagPOINT {
 public:
  CPoint() : tagPOINT{0, 0} {}
  CPoint(int initX, int initY) : tagPOINT{initX, initY} {}
  CPoint(POINT initPt) : tagPOINT(initPt) {}
  CPoint(SIZE initSize) : tagPOINT{initSize.cx, initSize.cy} {}
  // Low word x, high word y, each signed 16 bits (a mouse message's lParam).
  explicit CPoint(LPARAM dwPoint)
      : tagPOINT{static_cast<SHORT>(LOWORD(dwPoint)), static_cast<SHORT>(HIWORD(dwPoint))} {}

  void Offset(int xOffset, int yOffset) { x += xOffset, y += yOffset; }
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  void SetPoint(int X, int Y) { x = X, y = Y; }

  BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
  BOOL operator!=(POINT point) const { return !(*this == point); }
  void operator+=(SIZE size) { Offset(size); }
  // Moves back by offsetting with the negated size: (10, 20) less a size of (3, 4) calls
  // Offset(-3, -4) and leaves (7, 16).
  void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
  void operator+=(POINT point) { Offset(point); }
  void operator-=(POINT point) { Offset(-point.x, -point.y); }

  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
  // The difference of two points is a distance, hence a CSize: (10, 20) - (4, 5) gives (6, 15).
  CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
};

// A free function because the left operand is a CSize, which a member of CPoint cannot take.
inline CPoint operator+(const CSize& size, POINT point) {
  return CPoint(size.cx + point.x, size.cy + point.y);
}
inline CPoint operator-(const CSize& size, POINT point) {
  return CPoint(size.cx - point.x, size.cy - point.y);
}
