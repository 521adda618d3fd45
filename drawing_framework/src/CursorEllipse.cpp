// The ellipse tool.
#include "plandor/CursorEllipse.h"

#include "DrawingTools.h"
#include "export/ExtendedDC.h"

// Shows an ellipse between the first stored point and the pointer, then sends those two corners as
// kind 8.
CCursorEllipse::CCursorEllipse(UINT nCommand) : CWorkAreaCursor(nCommand) { m_nPointsNeeded = 1; }

void CCursorEllipse::TraceDynCursor(CDC* pDC, CPoint* pt, int) {
  CPoint first;
  if (!GetPoint(&first, 0)) return;
  plandor::FeedbackPen pen(pDC);
  C_extended_dc::ellipse(pDC, first.x, first.y, pt->x, pt->y);
}

// The two corners as entered (not normalised).
BOOL CCursorEllipse::DoAction() {
  CPoint first;
  if (GetPoint(&first, 0)) plandor::SendObject(*this, 8, {first, m_ptCur});
  // Emptied even when nothing was sent, so the next ellipse starts afresh.
  EmptyPoints();
  return TRUE;
}
