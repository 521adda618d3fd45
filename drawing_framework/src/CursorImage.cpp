// The picture tool.
#include "plandor/CursorImage.h"

#include "DrawingTools.h"
#include "export/ExtendedDC.h"

// Shows a rectangle from the first stored point to the pointer, then sends both corners as
// entered, with the picture string, as kind 14. A null picture becomes an empty string.
CCursorImage::CCursorImage(UINT nCommand, void* pPicture)
    : CWorkAreaCursor(nCommand), m_strPicture(pPicture ? static_cast<const char*>(pPicture) : "") {
  m_nPointsNeeded = 1;
}

void CCursorImage::TraceDynCursor(CDC* pDC, CPoint* pt, int) {
  CPoint first;
  if (!GetPoint(&first, 0)) return;
  plandor::FeedbackPen pen(pDC);
  C_extended_dc::rectangle(pDC, first.x, first.y, pt->x, pt->y);
}

BOOL CCursorImage::DoAction() {
  CPoint first;
  if (GetPoint(&first, 0)) plandor::SendObject(*this, 14, {first, m_ptCur}, m_strPicture.c_str());
  EmptyPoints();
  return TRUE;
}
