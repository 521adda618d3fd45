// The zoom tool.
#include "plandor/CursorZoom.h"

#include "framont/FramontIds.h"
#include "framont/GraphView.h"
#include "plandor/PlandorIds.h"

CCursorZoom::CCursorZoom(UINT nCommand) : CRubberCursor(nCommand, MAKEINTRESOURCE(IDC_BRISEL_ZOOM), 0) {
  m_bRightButton = FALSE;
  m_bEndOnEscape = TRUE;
  m_nPenStyle = PS_SOLID;
  m_crPen = RGB(0, 0, 255);
}

// A click or a rectangle flat in x or y zooms nothing; the tool ends.
BOOL CCursorZoom::DoAction() {
  CPoint down;
  if (GetPoint(&down, 0) && down.x != m_ptCur.x && down.y != m_ptCur.y) {
    CRect rect(down.x, down.y, m_ptCur.x, m_ptCur.y);
    SendCommand(ID_FRAMONT_ZOOM, &rect);
  }
  EmptyPoints();
  return FALSE;
}
