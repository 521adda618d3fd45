// The point-entry tool.
#include "framont/DrawCursor.h"

#include "export/ExtendedDC.h"
#include "framont/GraphView.h"

// Collects points by clicks or from the keyboard and calls ActionCursor when there are enough. A
// tool with m_bOpenEnded set keeps adding points until a double-click ends the entry.
CDrawCursor::CDrawCursor(UINT nCommand, LPCSTR lpszCursor, UINT nMessage)
    : CCursor(nCommand, lpszCursor, nMessage), m_nPointsNeeded(1), m_bOpenEnded(FALSE) {
  m_nType = 2;
}

void CDrawCursor::LButtonDownCursor(UINT, CPoint*) {
  // m_nLastPoint is an index, so with one point needed a click at 0 acts (0 + 1 >= 1), while at -1
  // it adds m_ptCur.
  if (m_nLastPoint + 1 >= m_nPointsNeeded && !m_bOpenEnded) {
    ActionCursor(TRUE);
    return;
  }
  AddPoint(&m_ptCur, TRUE);
}

void CDrawCursor::LButtonDblClkCursor(UINT, CPoint*) {
  if (m_bOpenEnded) ActionCursor(FALSE);
}

BOOL CDrawCursor::ValidatePoint(CPoint* pt) {
  CPoint last;
  return !GetLastPoint(&last) || *pt != last;
}

void CDrawCursor::TraceFixCursor(CDC* pDC, int from, int to) {
  if (from > m_nLastPoint || !m_pView) return;
  // Six device pixels in logical units, so the crosses keep their screen size at any zoom.
  CSize arm(6, 6);
  m_pView->GetViewContext().D2L(&arm);
  CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
  // By handle: the pen replaced need not have been made as a CPen.
  const HGDIOBJ old = C_extended_dc::selectObject(pDC, HGDIOBJ(pen.m_hObject));
  CPoint p;
  for (int i = from < 0 ? 0 : from; i <= to && GetPoint(&p, i); ++i) {
    C_extended_dc::moveTo(pDC, p.x - arm.cx, p.y);
    C_extended_dc::lineTo(pDC, p.x + arm.cx, p.y);
    C_extended_dc::moveTo(pDC, p.x, p.y - arm.cy);
    C_extended_dc::lineTo(pDC, p.x, p.y + arm.cy);
  }
  // The old pen must go back before the local one is destroyed, as GDI does not delete a selected
  // pen.
  C_extended_dc::selectObject(pDC, old);
}

void CDrawCursor::KeyDownCursor(UINT nChar, UINT, UINT) {
  if (nChar == VK_RETURN) {
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    if (!QueryKeyboardPoint(nullptr, nullptr)) return;
    CPoint origin(0, 0);
    // The click may end the tool: nothing of it is used afterwards.
    if (control) LButtonDblClkCursor(0, &origin);
    else LButtonDownCursor(0, &origin);
    return;
  }
  // Escape takes back one point per press and ends the tool once none is left.
  if (nChar != VK_ESCAPE) return;
  if (m_nLastPoint >= 0) {
    PopPoint(TRUE);
    m_bValid = TRUE;
  } else {
    EndCursor();
  }
}
