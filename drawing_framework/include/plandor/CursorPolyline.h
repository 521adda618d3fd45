#pragma once
// CCursorPolyline: the drawing tool of a polyline: a point per click, a
// double click ends it (its last point then comes twice); red XOR feedback.
#include "framont/DrawCursor.h"

class CCursorPolyline : public CDrawCursor {
 public:
  explicit CCursorPolyline(UINT nCommand);

  // The lines between the entered points, and their marks.
  void TraceFixCursor(CDC* pDC, int from, int to) override;
  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  BOOL IsPointValide(CPoint* pt);

 protected:
  // The engine's kind of the object made (2; the polygon's 9).
  int m_nKind = 2;
};
