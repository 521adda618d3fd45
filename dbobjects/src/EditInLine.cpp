/*
 * Edits one cell's text in a child window of the list and writes it back once the owner agrees.
 * Enter, a click elsewhere or the loss of focus calls Validate and, if accepted, Commit; the
 * list's shared target carries the old and new text to the parent and the answer back. m_bActive
 * says whether Commit may still store, m_bEnded that the edit is over. Destroying the window
 * deletes the object, unless the destructor itself started that.
 */
#include "EditInLine.h"

#include "DynaTabList.h"

IMPLEMENT_DYNCREATE(CEditInLine, CEdit)

BEGIN_MESSAGE_MAP(CEditInLine, CEdit)
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CEditInLine::CEditInLine(CDynaTabList* list, CField* row, int item, int col, const RECT& cell)
    : m_pList(list), m_pField(row), m_nItem(item), m_nColumn(col) {
  m_strText = CellText();
  list->m_pEdit = this;
  Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, list, kInLineEditorId);
  SetWindowText(m_strText);
  SetFocus();
  SetCapture();
  m_bEnded = FALSE;
  m_bActive = TRUE;
}

CEditInLine::~CEditInLine() {
  if (m_pList && m_pList->m_pEdit == this) m_pList->m_pEdit = nullptr;
  if (m_hWnd) {
    m_bDestroying = TRUE;
    DestroyWindow();
  }
}

void CEditInLine::PostNcDestroy() {
  if (!m_bDestroying) delete this;
}

// Call this after Commit: destroying the focused window sends WM_KILLFOCUS, and only m_bEnded
// keeps OnKillFocus from asking the owner again. The object is gone on return, so callers must not
// touch a member afterwards.
void CEditInLine::Close() {
  if (m_pList && m_pList->m_pEdit == this) m_pList->m_pEdit = nullptr;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  DestroyWindow();
}

CString CEditInLine::CellText() const {
  CString text;
  if (m_pField) m_pField->GetColumnText(m_nColumn, text);
  return text;
}

CString CEditInLine::EditorText() const {
  CString text;
  if (m_hWnd) GetWindowText(text);
  return text;
}

BOOL CEditInLine::Validate() {
  m_pList->SetTarget(m_pField, m_nItem, m_nColumn, CellText(), EditorText());
  m_pList->Notify(DTL_VALIDATE);
  const CTargetItem& target = *m_pList->GetTargetItem();
  // The answer is copied out first, because SetWindowText raises EN_CHANGE and OnChange then fills
  // the same target anew.
  const BOOL accepted = target.m_bAccepted;
  m_strText = accepted ? target.m_strNewText : target.m_strOldText;
  SetWindowText(m_strText);
  return accepted;
}

void CEditInLine::Commit() {
  m_bEnded = TRUE;
  if (!m_bActive) return;
  m_bActive = FALSE;
  m_strText = EditorText();
  const CString before = CellText();
  if (m_strText == before) return;
  m_pField->SetColumnText(m_nColumn, m_strText);
  m_pList->SetTarget(m_pField, m_nItem, m_nColumn, before, m_strText);
  m_pList->Notify(DTL_CHANGED);
  CRect cell;
  m_pList->GetCellRect(m_nItem, m_nColumn, &cell);
  m_pList->InvalidateRect(&cell);
}

UINT CEditInLine::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS; }

void CEditInLine::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_RETURN:
      if (Validate()) {
        // An Escape that the owner refused has left m_bActive clear; without this, Commit would
        // store nothing.
        m_bActive = TRUE;
        Commit();
        Close();
      }
      return;
    case VK_ESCAPE:
      // With m_bActive clear, the Commit below only marks the edit as ended.
      m_bActive = FALSE;
      SetWindowText(m_strText);
      if (Validate()) {
        Commit();
        Close();
      }
      return;
    case VK_DELETE:
      ::MessageBeep(0);
      break;
    default:
      break;
  }
  CEdit::OnKeyDown(key, repeat, flags);
}

void CEditInLine::OnChar(UINT ch, UINT repeat, UINT flags) {
  // Enter and Escape were handled as keys; the edit control would beep.
  if (ch == VK_RETURN || ch == VK_ESCAPE) return;
  CEdit::OnChar(ch, repeat, flags);
}

void CEditInLine::OnChange() {
  const CString typed = EditorText();
  m_pList->SetTarget(m_pField, m_nItem, m_nColumn, CellText(), typed);
  m_pList->Notify(DTL_EDITCHANGE);
  const CString rewritten = m_pList->GetTargetItem()->m_strNewText;
  // Setting the text raises EN_CHANGE and enters this method again; that settles once the owner
  // leaves the text as it is.
  if (rewritten != typed) SetWindowText(rewritten);
  const int end = GetWindowTextLength();
  SetSel(end, end);
  SendMessage(EM_SCROLLCARET);
}

// The focus taken by other means (another window, Tab): the owner is asked
// first, so that no text is stored that the owner never saw.
void CEditInLine::OnKillFocus(CWnd* newWnd) {
  CEdit::OnKillFocus(newWnd);
  if (m_bDestroying || m_bEnded) return;
  if (Validate()) {
    Commit();
  } else {
    m_bEnded = TRUE;
    m_bActive = FALSE;
  }
}

void CEditInLine::OnLButtonDown(UINT flags, CPoint point) {
  const BOOL held = ::GetCapture() == m_hWnd;
  CRect own;
  GetClientRect(&own);
  if (own.PtInRect(point)) {
    CEdit::OnLButtonDown(flags, point);
    // The edit control uses the capture itself while the button is down, so it is taken back to
    // keep receiving clicks outside.
    if (held && m_hWnd) SetCapture();
    return;
  }
  CPoint inList = point;
  MapWindowPoints(m_pList, &inList, 1);
  if (m_pList->ItemAt(inList) >= 0) {
    if (!Validate()) return;
    Commit();
    // The list closes the editor when it takes the click; it is posted so
    // that the editor is not deleted inside its own handler.
    ::ReleaseCapture();
    m_pList->PostMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(inList.x, inList.y));
    return;
  }
  if (Validate()) Commit();
  CEdit::OnLButtonDown(flags, point);
  if (held && m_hWnd) SetCapture();
}

void CEditInLine::OnLButtonUp(UINT flags, CPoint point) {
  const BOOL held = ::GetCapture() == m_hWnd;
  CEdit::OnLButtonUp(flags, point);
  if (held && m_hWnd) SetCapture();
  // A click that hit no row was committed at button down; the editor closes only now, as the last
  // step, because Close deletes it.
  if (m_bEnded) Close();
}
