#pragma once
// CCursorEllipse: the drawing tool of an ellipse inscribed in the rectangle of two corners, with red XOR feedback; it stays for
// the next object.
#include "framont/DrawCursor.h"

class CCursorEllipse : public CDrawCursor {
 public:
  explicit CCursorEllipse(UINT nCommand);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
  // A click outside the work rectangle only beeps.
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  // Inside the drawing's work rectangle.
  BOOL IsPointValide(CPoint* pt);
};
