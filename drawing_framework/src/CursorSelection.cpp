// The inert rubber band.
#include "plandor/CursorSelection.h"

// A dotted black rubber band that swallows Escape before the base class can act on it and passes
// other keys on.
CCursorSelection::CCursorSelection(UINT nCommand) : CRubberCursor(nCommand, IDC_ARROW, 0) {
  m_bRightButton = FALSE;
  m_bEndOnEscape = FALSE;
  m_nPenStyle = PS_DOT;
  m_crPen = RGB(0, 0, 0);
}

void CCursorSelection::KeyDownCursor(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE) return;
  CRubberCursor::KeyDownCursor(nChar, nRepCnt, nFlags);
}
