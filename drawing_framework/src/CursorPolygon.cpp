// The polygon tool.
#include "plandor/CursorPolygon.h"

#include "DrawingTools.h"

// Works as the polyline tool with kind 9, adding a closing feedback line.
CCursorPolygon::CCursorPolygon(UINT nCommand) : CCursorPolyline(nCommand) { m_nKind = 9; }

void CCursorPolygon::TraceDynCursor(CDC* pDC, CPoint* pt, int draw) {
  CCursorPolyline::TraceDynCursor(pDC, pt, draw);
  CPoint first;
  // With one point the closing line would repeat the base's line.
  if (m_nLastPoint < 1 || !GetPoint(&first, 0)) return;
  plandor::FeedbackPen pen(pDC, RGB(255, 255, 0));
  plandor::Line(pDC, first, *pt);
}
