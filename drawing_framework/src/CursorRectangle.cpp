// The rectangle tool.
#include "plandor/CursorRectangle.h"

#include <algorithm>

#include "DrawingTools.h"
#include "export/ExtendedDC.h"

CCursorRectangle::CCursorRectangle(UINT nCommand) : CWorkAreaCursor(nCommand) { m_nPointsNeeded = 1; }

void CCursorRectangle::TraceDynCursor(CDC* pDC, CPoint* pt, int) {
  CPoint first;
  if (!GetPoint(&first, 0)) return;
  plandor::FeedbackPen pen(pDC);
  C_extended_dc::rectangle(pDC, first.x, first.y, pt->x, pt->y);
}

// Drawn either way, the same corners: smaller x with larger y, then the
// opposite ones.
BOOL CCursorRectangle::DoAction() {
  CPoint first;
  if (GetPoint(&first, 0)) {
    const CPoint a(std::min(first.x, m_ptCur.x), std::max(first.y, m_ptCur.y));
    const CPoint b(std::max(first.x, m_ptCur.x), std::min(first.y, m_ptCur.y));
    plandor::SendObject(*this, 5, {a, b});
  }
  EmptyPoints();
  return TRUE;
}
