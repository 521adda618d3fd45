#pragma once
// CCursorPolyline: the drawing tool of a polyline: a point per click, a
// double click ends it (its last point then comes twice); red XOR feedback.
#include "plandor/WorkAreaCursor.h"

class CCursorPolyline : public CWorkAreaCursor {
 public:
  explicit CCursorPolyline(UINT nCommand);

  // The lines between the entered points, and their marks.
  void TraceFixCursor(CDC* pDC, int from, int to) override;
  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;

 protected:
  // The engine's kind of the object made (2; the polygon's 9).
  int m_nKind = 2;
};
