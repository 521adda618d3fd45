// The arc tool.
#include "plandor/CursorArc.h"

#include "DrawingTools.h"
#include "framont/GraphView.h"

CCursorArc::CCursorArc(UINT nCommand) : CWorkAreaCursor(nCommand) { m_nPointsNeeded = 2; }

BOOL CCursorArc::ValidatePoint(CPoint* pt) { return CDrawCursor::ValidatePoint(pt); }

// Only a shown arc is kept: the one that takes an arc away is drawn by a
// spare arc object, so the arc sent is the one on screen.
void CCursorArc::TraceDynCursor(CDC* pDC, CPoint* pt, int draw) {
  CPoint first, second;
  if (m_nLastPoint >= 1 && GetPoint(&first, 0) && GetPoint(&second, 1)) {
    plandor::FeedbackPen pen(pDC);
    if (draw) {
      m_arc.Draw(pDC, &first, pt, &second);
    } else {
      CArc spare;
      spare.Draw(pDC, &first, pt, &second);
    }
    return;
  }
  if (m_nLastPoint == 0 && m_pView && (m_pView->GetCoordType() & 1) && GetPoint(&first, 0)) {
    plandor::FeedbackPen pen(pDC, RGB(0, 0, 0), PS_DOT);
    plandor::Line(pDC, first, *pt);
  }
}

BOOL CCursorArc::DoAction() {
  if (m_nLastPoint >= 1) {
    CPoint points[3];
    m_arc.GetPoints(points);
    plandor::SendObject(*this, 3, {points[0], points[1], points[2]});
  }
  EmptyPoints();
  return TRUE;
}
