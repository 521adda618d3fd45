// The segment tool.
#include "plandor/CursorSegment.h"

#include "DrawingTools.h"

CCursorSegment::CCursorSegment(UINT nCommand) : CDrawCursor(nCommand, nullptr, 0) { m_nPointsNeeded = 1; }

BOOL CCursorSegment::IsPointValide(CPoint* pt) { return plandor::PointInWork(*this, *pt); }

void CCursorSegment::LButtonDownCursor(UINT flags, CPoint* pt) {
  if (plandor::GuardClick(IsPointValide(&m_ptCur))) CDrawCursor::LButtonDownCursor(flags, pt);
}

void CCursorSegment::TraceDynCursor(CDC* pDC, CPoint* pt, int) {
  CPoint first;
  if (!GetPoint(&first, 0)) return;
  plandor::RedPen pen(pDC);
  plandor::Line(pDC, first, *pt);
}

BOOL CCursorSegment::DoAction() {
  CPoint first;
  if (GetPoint(&first, 0)) plandor::SendObject(*this, 1, {first, m_ptCur});
  EmptyPoints();
  return TRUE;
}
