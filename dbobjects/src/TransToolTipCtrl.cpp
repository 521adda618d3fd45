/*
 * Holds a tooltip window at the point given to PlaceAt, moving it back when the control puts it
 * elsewhere, and passes left clicks that land over the list through to that list.
 */
#include "TransToolTipCtrl.h"

#include "DynaTabList.h"

BEGIN_MESSAGE_MAP(CTransToolTipCtrl, CToolTipCtrl)
  ON_WM_WINDOWPOSCHANGED()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CTransToolTipCtrl::PlaceAt(CPoint pt) {
  m_ptForced = pt;
  CRect now;
  GetWindowRect(&now);
  if (now.TopLeft() != pt) SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The control places its window by the pointer; the tip belongs over the
// shortened text.
void CTransToolTipCtrl::OnWindowPosChanged(WINDOWPOS* pos) {
  CToolTipCtrl::OnWindowPosChanged(pos);
  // A point of (0, 0) means no place is forced. The SetWindowPos below brings this handler in
  // again, and equal coordinates then end it.
  if (m_ptForced == CPoint(0, 0) || (pos->flags & SWP_NOMOVE)) return;
  if (pos->x != m_ptForced.x || pos->y != m_ptForced.y)
    SetWindowPos(nullptr, m_ptForced.x, m_ptForced.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CTransToolTipCtrl::OnMouseMove(UINT, CPoint) {}

void CTransToolTipCtrl::OnLButtonDown(UINT flags, CPoint point) {
  Activate(FALSE);
  if (m_pList && m_pList->m_hWnd) {
    CPoint inList = point;
    // The click arrives in the tip's coordinates, and the list expects its own.
    MapWindowPoints(m_pList, &inList, 1);
    CRect client;
    m_pList->GetClientRect(&client);
    if (client.PtInRect(inList)) {
      m_pList->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(inList.x, inList.y));
      return;
    }
  }
  CToolTipCtrl::OnLButtonDown(flags, point);
}
