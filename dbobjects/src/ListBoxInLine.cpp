/*
 * Passes the focus and the mouse capture to the combo box, the owner or else the parent, unless
 * the combo itself gets the focus.
 */
#include "ListBoxInLine.h"

IMPLEMENT_DYNCREATE(CListBoxInLine, CListBox)

BEGIN_MESSAGE_MAP(CListBoxInLine, CListBox)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CListBoxInLine::OnKillFocus(CWnd* newWnd) {
  CListBox::OnKillFocus(newWnd);
  HWND combo = ::GetWindow(m_hWnd, GW_OWNER);
  if (!combo) combo = ::GetParent(m_hWnd);
  if (combo && ::IsWindow(combo) && (!newWnd || newWnd->m_hWnd != combo)) {
    ::SetFocus(combo);
    ::SetCapture(combo);
  }
}
