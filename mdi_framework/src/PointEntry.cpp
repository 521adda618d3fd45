// Keyboard point entry of a tool, through the point dialog.
#include "framont/Cursor.h"
#include "framont/DlgGetPoint.h"
#include "framont/GraphView.h"
#include "framont/MapPage.h"

// Lets the user type a point in a modal dialog and returns whether it was confirmed. The dialog
// starts from pInit, else from the current point if that is valid, else from 0, 0. The cursor is
// erased before the dialog and drawn again after it, also on cancel.
BOOL CCursor::QueryKeyboardPoint(CPoint* pOut, CPoint* pInit) {
  CGraphView* view = m_pView;
  if (!view) return FALSE;
  EraseCursor(1, m_nLastPoint, nullptr);
  CDlgGetPoint dialog(view);
  double a = 0, b = 0;
  if (pInit) {
    view->MakeUserCoord(*pInit, a, b);
  } else if (m_bValid) {
    CPoint current = m_ptCur;
    if (m_nLastPoint >= 0) view->PreMakeUserCoord(m_ptCur, current);
    view->MakeUserCoord(current, a, b);
  }
  dialog.m_dX = a;
  dialog.m_dY = b;
  dialog.m_coordType = view->GetCoordType();
  // The reference point's own user values: its place on the user scale.
  const CPoint ref = view->GetRelativeReference();
  const CMapPage* map = view->GetViewContext().GetMapPage();
  dialog.m_dRefX = map ? map->GetUserValue(ref.x) : ref.x;
  dialog.m_dRefY = map ? map->GetUserValue(ref.y) : ref.y;
  const bool confirmed = dialog.DoModal() == IDOK;
  if (confirmed) {
    // Without pOut the entered point becomes the tool's current one; on cancel neither is touched.
    CPoint* target = pOut ? pOut : &m_ptCur;
    if (!pOut && m_nLastPoint >= 0) view->PreUnmakeUserCoord(dialog.m_dX, dialog.m_dY);
    view->UnmakeUserCoord(dialog.m_dX, dialog.m_dY, *target);
  }
  DrawCursor(2, m_nLastPoint, nullptr);
  return confirmed;
}
