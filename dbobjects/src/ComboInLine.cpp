/*
 * Runs a combo box placed over one cell of a list. The constructor creates, fills and shows it;
 * OnKeyDown turns Enter and Escape into Finish, which validates a changed text, stores it through
 * Commit and ends in Close. The list hears of each stage through SetTarget followed by Notify, so
 * the target has to be current before a notification goes out. m_bCommit says whether a pending
 * text may still be stored on the way out. While the drop-down is shut the combo holds the mouse
 * capture, so a click elsewhere arrives here and is passed on to the list.
 */
#include "ComboInLine.h"

#include "DynaTabList.h"
#include "ListSelection.h"

IMPLEMENT_DYNCREATE(CComboInLine, CComboBox)

BEGIN_MESSAGE_MAP(CComboInLine, CComboBox)
  ON_WM_GETDLGCODE()
  ON_WM_CTLCOLOR()
  ON_WM_KEYDOWN()
  ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
  ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CComboInLine::CComboInLine(CDynaTabList* list, CField* row, int item, int col, const RECT& cell, BOOL editable)
    : m_pList(list), m_pField(row), m_nItem(item), m_nColumn(col) {
  m_area = CRect(0, 0, cell.right - cell.left, cell.bottom - cell.top);
  m_strText = CellText();
  m_bSorted = TRUE;
  list->m_pCombo = this;
  list->SetTarget(row, item, col, m_strText, m_strText);
  list->Notify(DTL_CREATECOMBO);
  Create(WS_CHILD | WS_VSCROLL | CBS_AUTOHSCROLL | CBS_SORT | (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST), cell, list,
         kInLineEditorId);
  list->SetTarget(row, item, col, m_strText, m_strText);
  list->Notify(DTL_FILLCOMBO);
  // A combo's window height includes its drop-down part, here at most ten entries: a 20-pixel cell
  // with 25 entries of 16 pixels gives 20 + 16 * 10 + 10 = 190.
  const int shown = std::min(GetCount(), 10);
  SetWindowPos(nullptr, 0, 0, m_area.Width(), m_area.Height() + GetItemHeight(0) * shown + 10,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  SelectTextItem();
  SetFocus();
  SetCapture();
  m_bEnded = FALSE;
  m_bActive = TRUE;
  m_pFont = new CFont;
  m_pFont->CreateFont(-6, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  SendMessage(WM_SETFONT, (WPARAM)m_pFont->GetSafeHandle(), TRUE);
  m_bListTaken = m_bEditTaken = FALSE;
  ShowWindow(SW_SHOW);
  m_bCommit = FALSE;
  list->SetTarget(row, item, col, m_strText, m_strText);
  list->Notify(DTL_COMBOSHOWN);
}

CComboInLine::~CComboInLine() {
  if (m_hWnd) {
    // Close destroys the window, which runs PostNcDestroy; the flag keeps that from deleting an
    // object already in its destructor.
    m_bDestroying = TRUE;
    Close();
  }
  // The control only borrows the font, so it is freed after the window has gone.
  delete m_pFont;
}

// Outside the destructor the object frees itself with its window, so it must come from new and
// must not be touched after Close or Finish.
void CComboInLine::PostNcDestroy() {
  if (!m_bDestroying) delete this;
}

// What the destruction of the editor does while its window still exists:
// a pending choice is stored, and the focus goes back to the list.
void CComboInLine::Close() {
  m_strText = ControlText();
  // With several rows selected, a text equal to this cell's may still differ from the other rows',
  // so it counts as pending.
  const bool several = m_pList->IsMultiSelect() && m_pList->GetSelCount() > 1;
  if ((CellText() != m_strText || several) && m_bCommit) Commit();
  // Another editor may have registered itself meanwhile; its pointer is left alone.
  if (m_pList->m_pCombo == this) m_pList->m_pCombo = nullptr;
  if (::GetCapture() == m_hWnd || (m_edit.m_hWnd && ::GetCapture() == m_edit.m_hWnd)) ::ReleaseCapture();
  if (m_pList->m_hWnd) m_pList->SetFocus();
  DestroyWindow();
}

CString CComboInLine::CellText() const {
  CString text;
  if (m_pField) m_pField->GetColumnText(m_nColumn, text);
  return text;
}

CString CComboInLine::ControlText() const {
  CString text;
  if (!m_hWnd) return m_strText;
  // The style's low two bits are one number, not flags: CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST 3,
  // so both bits are compared.
  if ((GetStyle() & 3) == CBS_DROPDOWNLIST) {
    const int sel = GetCurSel();
    if (sel >= 0) GetLBText(sel, text);
  } else {
    GetWindowText(text);
  }
  return text;
}

void CComboInLine::SelectTextItem() {
  if (SelectString(-1, m_strText) < 0 && GetCount() > 0) SetCurSel(0);
}

void CComboInLine::StoreInRow(CField* row, int item) {
  CString before;
  row->GetColumnText(m_nColumn, before);
  row->SetColumnText(m_nColumn, m_strText);
  m_pList->SetTarget(row, item, m_nColumn, before, m_strText);
  m_pList->Notify(DTL_CHANGED);
}

// On a multiple-selection list the selection alone decides which rows change, not m_pField.
void CComboInLine::Commit() {
  if (!m_pList->IsMultiSelect()) {
    StoreInRow(m_pField, m_nItem);
    return;
  }
  CListSelection selection(m_pList);
  for (int i = 0; i < selection.GetCount(); ++i) {
    const int item = selection.GetAt(i);
    CField* row = nullptr;
    // GetField fills row, so the tests after it rely on its result being checked first.
    if (m_pList->GetField(item, row) < 0 || m_nColumn >= row->GetAttrCount() || row->GetColumnAttr(m_nColumn) == 0)
      continue;
    StoreInRow(row, item);
    CRect cell;
    m_pList->GetCellRect(item, m_nColumn, &cell);
    m_pList->InvalidateRect(&cell);
  }
}

void CComboInLine::Finish() {
  m_strText = ControlText();
  m_bEnded = TRUE;
  if (m_bActive) m_bActive = FALSE;
  // An unchanged text skips validation and leaves m_bCommit set, so Close can still store it in
  // several selected rows.
  if (CellText() != m_strText && m_bCommit) {
    m_pList->SetTarget(m_pField, m_nItem, m_nColumn, CellText(), m_strText);
    m_pList->Notify(DTL_VALIDATE);
    const CTargetItem& target = *m_pList->GetTargetItem();
    if (target.m_bAccepted) {
      // The handler may have replaced the text; it is copied before Commit sets the target anew.
      m_strText = target.m_strNewText;
      if (SelectString(-1, m_strText) < 0) SetWindowText(m_strText);
      Commit();
    }
    // Stored once: closing the editor does not store it again.
    m_bCommit = FALSE;
  }
  Close();
}

UINT CComboInLine::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS; }

HBRUSH CComboInLine::OnCtlColor(CDC*, CWnd* wnd, UINT ctlColor) {
  // The control type is the message's distance from WM_CTLCOLORMSGBOX, 2 for a list box and 1 for
  // an edit. A child's first colour request reveals its window, which is subclassed once.
  if (wnd && ctlColor == WM_CTLCOLORLISTBOX - WM_CTLCOLORMSGBOX && !m_bListTaken && wnd->m_hWnd != m_hWnd) {
    m_bListTaken = m_listBox.SubclassWindow(wnd->m_hWnd);
  } else if (wnd && ctlColor == WM_CTLCOLOREDIT - WM_CTLCOLORMSGBOX && !m_bEditTaken && wnd->m_hWnd != m_hWnd) {
    m_bEditTaken = m_edit.SubclassWindow(wnd->m_hWnd);
    m_edit.m_pList = m_pList;
    m_edit.m_pCombo = this;
  }
  return (HBRUSH)::GetStockObject(WHITE_BRUSH);
}

void CComboInLine::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const bool dropList = (GetStyle() & 3) == CBS_DROPDOWNLIST;
  if (dropList && key == VK_RETURN) {
    m_bCommit = TRUE;
    Finish();
    return;
  }
  if (dropList && key == VK_ESCAPE) {
    SelectTextItem();
    m_bCommit = FALSE;
    Finish();
    return;
  }
  if (key == VK_DELETE) ::MessageBeep(0);
  CComboBox::OnKeyDown(key, repeat, flags);
}

// The open list needs the mouse itself; OnCloseUp takes the capture back.
void CComboInLine::OnDropDown() { ::ReleaseCapture(); }

void CComboInLine::OnCloseUp() {
  if (m_hWnd) SetCapture();
}

void CComboInLine::OnLButtonDown(UINT flags, CPoint point) {
  const BOOL held = ::GetCapture() == m_hWnd;
  ::ReleaseCapture();
  if (!held || m_area.PtInRect(point)) CComboBox::OnLButtonDown(flags, point);
  CRect own;
  GetClientRect(&own);
  if (own.PtInRect(point)) return;
  m_strText = ControlText();
  if (CellText() != m_strText) Commit();
  // With the combo's origin at (100, 40) in the list, a click at (-5, 30) becomes (95, 70). It is
  // posted, so the list handles it after this handler has returned.
  CPoint inList = point;
  MapWindowPoints(m_pList, &inList, 1);
  m_pList->PostMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(inList.x, inList.y));
}

void CComboInLine::OnLButtonUp(UINT flags, CPoint point) {
  if (::GetCapture()) return;
  CComboBox::OnLButtonUp(flags, point);
}
