// The click test the drawing tools share.
#include "plandor/WorkAreaCursor.h"

#include "DrawingTools.h"

BOOL CWorkAreaCursor::IsPointValide(CPoint* pt) { return plandor::PointInWork(*this, *pt); }

void CWorkAreaCursor::LButtonDownCursor(UINT flags, CPoint* pt) {
  if (plandor::GuardClick(IsPointValide(&m_ptCur))) CDrawCursor::LButtonDownCursor(flags, pt);
}
