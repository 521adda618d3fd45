#pragma once
// CCursorRectangle: the drawing tool of a rectangle from one corner to the other, with red XOR feedback; it stays for
// the next object.
#include "framont/DrawCursor.h"

class CCursorRectangle : public CDrawCursor {
 public:
  explicit CCursorRectangle(UINT nCommand);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
  // A click outside the work rectangle only beeps.
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  // Inside the drawing's work rectangle.
  BOOL IsPointValide(CPoint* pt);
};
