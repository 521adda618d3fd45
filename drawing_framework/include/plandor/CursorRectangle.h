#pragma once
// CCursorRectangle: the drawing tool of a rectangle from one corner to the other, with red XOR feedback; it stays for
// the next object.
#include "plandor/WorkAreaCursor.h"

class CCursorRectangle : public CWorkAreaCursor {
 public:
  explicit CCursorRectangle(UINT nCommand);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
};
