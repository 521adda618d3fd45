#pragma once
// CCursorCircle: the drawing tool of a circle: a click on the centre, a
// second one on the circle; red XOR feedback; it stays for the next object.
#include "plandor/WorkAreaCursor.h"

class CCursorCircle : public CWorkAreaCursor {
 public:
  explicit CCursorCircle(UINT nCommand);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
  // The bounding square of the circle centred on the last entered point
  // through `pt` (the radius truncated); needs an entered point.
  void CalculData(CPoint* pt, CRect* pOut);
};
