/*
 * Turns keys and clicks in a combo editor's text field into a question to the list's owner and an
 * end of the edit. Enter, or a click outside the combo, goes through Validate, which fills the
 * list's shared target, notifies the parent and reads the answer back. Only an accepted text
 * reaches CommitText, which hands it to the combo and closes it. m_pList and m_pCombo must be set
 * before such input arrives.
 */
#include "EditComboInLine.h"

#include "ComboInLine.h"
#include "DynaTabList.h"

IMPLEMENT_DYNCREATE(CEditComboInLine, CEdit)

BEGIN_MESSAGE_MAP(CEditComboInLine, CEdit)
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_SETFOCUS()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

UINT CEditComboInLine::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS; }

BOOL CEditComboInLine::Validate() {
  CString field;
  GetWindowText(field);
  m_pList->SetTarget(m_pCombo->m_pField, m_pCombo->m_nItem, m_pCombo->m_nColumn, m_pCombo->CellText(), field);
  m_pList->Notify(DTL_VALIDATE);
  const CTargetItem& target = *m_pList->GetTargetItem();
  if (!target.m_bAccepted) return FALSE;
  SetWindowText(target.m_strNewText);
  return TRUE;
}

void CEditComboInLine::OnTextChanged() {
  CString field;
  GetWindowText(field);
  m_pList->SetTarget(m_pCombo->m_pField, m_pCombo->m_nItem, m_pCombo->m_nColumn, m_pCombo->CellText(), field);
  m_pList->Notify(DTL_EDITCHANGE);
  const CString rewritten = m_pList->GetTargetItem()->m_strNewText;
  // This runs from OnChar, not from a change notification, so writing the text here does not call
  // it again.
  if (rewritten != field) SetWindowText(rewritten);
  const int end = GetWindowTextLength();
  SetSel(end, end);
  SendMessage(EM_SCROLLCARET);
}

void CEditComboInLine::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_RETURN) {
    if (!Validate()) return;
    ::ReleaseCapture();
    CommitText();
    return;
  }
  if (key == VK_ESCAPE) {
    ::ReleaseCapture();
    m_pCombo->m_bCommit = FALSE;
    m_pCombo->Close();
    return;
  }
  CEdit::OnKeyDown(key, repeat, flags);
}

// Hands the typed text to the combo editor, which stores it as it closes.
void CEditComboInLine::CommitText() {
  CString field;
  GetWindowText(field);
  m_pCombo->m_strText = field;
  m_pCombo->m_bCommit = TRUE;
  m_pCombo->Close();
}

void CEditComboInLine::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_RETURN || ch == VK_ESCAPE) return;
  CEdit::OnChar(ch, repeat, flags);
  if (m_pCombo) OnTextChanged();
}

void CEditComboInLine::OnSetFocus(CWnd* oldWnd) {
  CEdit::OnSetFocus(oldWnd);
  // The capture brings in clicks made outside the field, which OnLButtonDown then sorts: the
  // combo's own area drops the list down, any other place asks the owner.
  SetCapture();
}

void CEditComboInLine::OnLButtonDown(UINT flags, CPoint point) {
  CRect own;
  GetClientRect(&own);
  if (own.PtInRect(point)) {
    CEdit::OnLButtonDown(flags, point);
    return;
  }
  ::ReleaseCapture();
  CPoint inCombo = point;
  MapWindowPoints(m_pCombo, &inCombo, 1);
  CRect combo;
  m_pCombo->GetClientRect(&combo);
  if (combo.PtInRect(inCombo)) {
    m_pCombo->ShowDropDown(TRUE);
    return;
  }
  if (Validate()) {
    CommitText();
    return;
  }
  CEdit::OnLButtonDown(flags, point);
}
