// The rubber-band tool.
#include "framont/RubberCursor.h"

#include "export/ExtendedDC.h"
#include "framont/GraphView.h"

// Drags out a rectangle between the first stored point and the pointer. A button press clears the
// points and stores the anchor, and the release ends the drag and runs the action if a point is
// left. Initialize is the common reset on press, release and Escape.
CRubberCursor::CRubberCursor(UINT nCommand, LPCSTR lpszCursor, UINT nMessage)
    : CCursor(nCommand, lpszCursor, nMessage), m_bRightButton(FALSE), m_bEndOnEscape(FALSE), m_bRightDrag(FALSE),
      m_nUpFlags(0), m_bDragging(FALSE), m_nPenStyle(0), m_crPen(0) {
  m_nType = 1;
}

// Ends a drag and frees the pointer. The points go only if empty is set: a release keeps them for
// ActionCursor. m_bRightDrag is left alone, so the button handlers reset it.
void CRubberCursor::Initialize(BOOL empty) {
  if (CWnd* captor = CWnd::GetCapture()) {
    captor->SendMessage(WM_CANCELMODE);
    ::ReleaseCapture();
  }
  m_bDragging = FALSE;
  ::ClipCursor(nullptr);
  if (empty) EmptyPoints();
}

void CRubberCursor::TraceDynCursor(CDC* pDC, CPoint* pt, int) {
  CPoint anchor;
  if (!GetPoint(&anchor, 0)) return;
  CPen pen(m_nPenStyle, 0, m_crPen);
  // By handle: the pen replaced need not have been made as a CPen.
  const HGDIOBJ oldPen = C_extended_dc::selectObject(pDC, HGDIOBJ(pen.m_hObject));
  const HGDIOBJ oldBrush = C_extended_dc::selectStockObject(pDC, HOLLOW_BRUSH);
  C_extended_dc::rectangle(pDC, anchor.x, anchor.y, pt->x, pt->y);
  // The old objects go back before pen is destroyed.
  C_extended_dc::selectObject(pDC, oldBrush);
  C_extended_dc::selectObject(pDC, oldPen);
}

void CRubberCursor::FilterPoint(CFilter* pFilter, UINT flags, CPoint* in, CPoint* out) {
  if (!(flags & kSnapFlag)) {
    *out = *in;
    return;
  }
  CCursor::FilterPoint(pFilter, flags, in, out);
}

// Left drags leave the pointer free; only right drags confine it.
void CRubberCursor::LButtonDownCursor(UINT, CPoint*) {
  Initialize(TRUE);
  AddPoint(&m_ptCur, TRUE);
  m_bDragging = TRUE;
  m_bRightDrag = FALSE;
}

void CRubberCursor::LButtonUpCursor(UINT flags, CPoint*) {
  if (m_bRightDrag) return;
  Initialize(FALSE);
  if (m_nLastPoint < 0) return;
  m_nUpFlags = flags;
  ActionCursor(TRUE);
}

void CRubberCursor::RButtonDownCursor(UINT, CPoint*) {
  // A right press during a left drag is ignored, whereas a left press takes over from a right
  // drag.
  if (!m_bRightButton || m_bDragging) return;
  Initialize(TRUE);
  AddPoint(&m_ptCur, TRUE);
  if (m_pView) {
    CRect client;
    m_pView->GetClientRect(&client);
    m_pView->ClientToScreen(&client);
    ::ClipCursor(&client);
  }
  m_bDragging = TRUE;
  m_bRightDrag = TRUE;
}

void CRubberCursor::RButtonUpCursor(UINT flags, CPoint*) {
  if (!m_bRightButton || !m_bRightDrag) return;
  Initialize(FALSE);
  m_bRightDrag = FALSE;
  if (m_nLastPoint < 0) return;
  m_nUpFlags = flags;
  ActionCursor(TRUE);
}

void CRubberCursor::KeyDownCursor(UINT nChar, UINT, UINT) {
  if (nChar != VK_ESCAPE) return;
  // With the points gone, the button release that follows finds m_nLastPoint below 0 and runs no
  // action.
  Initialize(TRUE);
  if (m_bEndOnEscape) EndCursor();
}
