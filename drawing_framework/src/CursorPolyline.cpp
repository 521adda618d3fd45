// The polyline tool (and the base of the polygon tool).
#include "plandor/CursorPolyline.h"

#include <vector>

#include "DrawingTools.h"

CCursorPolyline::CCursorPolyline(UINT nCommand) : CWorkAreaCursor(nCommand) {
  m_nPointsNeeded = 1;
  m_bOpenEnded = TRUE;
}

// The line into each point of the range, then the marks; drawn again, the
// same range goes.
void CCursorPolyline::TraceFixCursor(CDC* pDC, int from, int to) {
  {
    plandor::FeedbackPen pen(pDC);
    CPoint a, b;
    for (int i = from < 1 ? 1 : from; i <= to && GetPoint(&a, i - 1) && GetPoint(&b, i); ++i) plandor::Line(pDC, a, b);
  }
  CDrawCursor::TraceFixCursor(pDC, from, to);
}

void CCursorPolyline::TraceDynCursor(CDC* pDC, CPoint* pt, int) {
  CPoint last;
  if (!GetLastPoint(&last)) return;
  plandor::FeedbackPen pen(pDC);
  plandor::Line(pDC, last, *pt);
}

// The current point closes the list even when it repeats the last one (a
// double click ends with its point twice).
BOOL CCursorPolyline::DoAction() {
  if (m_nLastPoint >= 0) {
    std::vector<CPoint> points(size_t(m_nLastPoint) + 1);
    GetPointsCursor(points.data());
    points.push_back(m_ptCur);
    plandor::SendObject(*this, m_nKind, points);
  }
  EmptyPoints();
  return TRUE;
}
