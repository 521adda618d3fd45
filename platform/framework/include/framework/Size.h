/*
 * Gives the plain SIZE structure constructors, comparison and componentwise arithmetic; cx and cy
 * are signed, so a CSize can also serve as a movement to the left or upward.
 */
#pragma once
// CSize: an extent or a relative position (cx, cy).
#include "win32/WinTypes.h"

class CSize : public tagSIZE {
 public:
  CSize() : tagSIZE{0, 0} {}
  CSize(int initCX, int initCY) : tagSIZE{initCX, initCY} {}
  CSize(SIZE initSize) : tagSIZE(initSize) {}
  // Takes the point as its offset from the origin: x becomes cx and y becomes cy.
  CSize(POINT initPt) : tagSIZE{initPt.x, initPt.y} {}
  // Low word cx, high word cy, each signed 16 bits.
  explicit CSize(DWORD dwSize)
      : tagSIZE{static_cast<SHORT>(LOWORD(dwSize)), static_cast<SHORT>(HIWORD(dwSize))} {}

  void SetSize(int CX, int CY) { cx = CX, cy = CY; }
  BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  BOOL operator!=(SIZE size) const { return !(*this == size); }
  // Returns nothing, so it cannot be chained or used inside a larger expression.
  void operator+=(SIZE size) { cx += size.cx, cy += size.cy; }
  void operator-=(SIZE size) { cx -= size.cx, cy -= size.cy; }
  CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};
