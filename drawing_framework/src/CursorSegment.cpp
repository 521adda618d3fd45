// The segment tool.
#include "plandor/CursorSegment.h"

#include "DrawingTools.h"

// Shows a line from the first stored point to the pointer and sends its two ends as kind 1.
CCursorSegment::CCursorSegment(UINT nCommand) : CWorkAreaCursor(nCommand) { m_nPointsNeeded = 1; }

void CCursorSegment::TraceDynCursor(CDC* pDC, CPoint* pt, int) {
  CPoint first;
  if (!GetPoint(&first, 0)) return;
  plandor::FeedbackPen pen(pDC);
  plandor::Line(pDC, first, *pt);
}

BOOL CCursorSegment::DoAction() {
  CPoint first;
  if (GetPoint(&first, 0)) plandor::SendObject(*this, 1, {first, m_ptCur});
  // Cleared even if nothing was sent.
  EmptyPoints();
  return TRUE;
}
