#pragma once
// CArc: the circular arc through three points, as the arc tool shows it
// while it is drawn and as the drawing engine's arc object of those points
// lies: from the first point through the middle one to the last.
#include <afxwin.h>

#include <vector>

class CArc {
 public:
  CArc() = default;
  virtual ~CArc() = default;

  // Draws the arc in the context's logical coordinates (a straight line
  // through the points when they lie on one line) and keeps its points.
  void Draw(CDC* pDC, CPoint* first, CPoint* middle, CPoint* last);
  // The three points of the arc last drawn: first, middle, last.
  void GetPoints(CPoint* out) const;

  // The polyline that Draw draws for three points.
  static std::vector<POINT> Trace(const POINT& first, const POINT& middle, const POINT& last);

 private:
  CPoint m_points[3];
};
