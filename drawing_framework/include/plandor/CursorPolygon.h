#pragma once
// CCursorPolygon: the polyline tool for a closed polygon; from two points on
// it also shows the closing line (yellow) from the first point.
#include "plandor/CursorPolyline.h"

class CCursorPolygon : public CCursorPolyline {
 public:
  explicit CCursorPolygon(UINT nCommand);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
};
