#pragma once
// CCursorCircle: the drawing tool of a circle: a click on the centre, a
// second one on the circle; red XOR feedback; it stays for the next object.
#include "framont/DrawCursor.h"

class CCursorCircle : public CDrawCursor {
 public:
  explicit CCursorCircle(UINT nCommand);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  BOOL IsPointValide(CPoint* pt);
  // The bounding square of the circle centred on the last entered point
  // through `pt` (the radius truncated); needs an entered point.
  void CalculData(CPoint* pt, CRect* pOut);
};
