#pragma once
// CCursorEllipse: the drawing tool of an ellipse inscribed in the rectangle of two corners, with red XOR feedback; it stays for
// the next object.
#include "plandor/WorkAreaCursor.h"

class CCursorEllipse : public CWorkAreaCursor {
 public:
  explicit CCursorEllipse(UINT nCommand);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
};
