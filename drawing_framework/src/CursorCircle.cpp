// The circle tool.
#include "plandor/CursorCircle.h"

#include <cmath>

#include "DrawingTools.h"
#include "export/ExtendedDC.h"

// Draws and sends a circle centred on the last stored point and passing through the current one.
// CalculData gives the enclosing square to both the feedback and DoAction.
CCursorCircle::CCursorCircle(UINT nCommand) : CWorkAreaCursor(nCommand) { m_nPointsNeeded = 1; }

void CCursorCircle::CalculData(CPoint* pt, CRect* pOut) {
  CPoint c;
  if (!GetLastPoint(&c)) return;
  // Centre (10, 10) and point (13, 14) give r 5 and the square (5, 15) to (15, 5); a fractional
  // radius is cut down.
  const double dx = double(c.x) - pt->x, dy = double(c.y) - pt->y;
  const int r = int(std::sqrt(dx * dx + dy * dy));
  pOut->SetRect(c.x - r, c.y + r, c.x + r, c.y - r);
}

void CCursorCircle::TraceDynCursor(CDC* pDC, CPoint* pt, int) {
  if (m_nLastPoint < 0) return;
  CRect square;
  CalculData(pt, &square);
  plandor::FeedbackPen pen(pDC);
  C_extended_dc::ellipse(pDC, square.left, square.top, square.right, square.bottom);
}

BOOL CCursorCircle::DoAction() {
  if (m_nLastPoint >= 0) {
    CRect square;
    CalculData(&m_ptCur, &square);
    plandor::SendObject(*this, 7, {square.TopLeft(), square.BottomRight()});
  }
  EmptyPoints();
  return TRUE;
}
