// The coloured edit and the list's in-place editor.
#include "select/EditEx.h"
#include "select/InPlaceEdit.h"

#include <cstring>

namespace {

// The one brush that answers the colour requests of these edits.
HBRUSH g_brush = nullptr;

}  // namespace

BEGIN_MESSAGE_MAP(CEditEx, CEdit)
  ON_WM_KILLFOCUS()
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

void CEditEx::OnKillFocus(CWnd* newWnd) {
  CEdit::OnKillFocus(newWnd);
  // The list learns that the focus left its child, and for which window.
  if (newWnd && GetParent()) GetParent()->SendMessage(WM_KILLFOCUS, (WPARAM)newWnd->m_hWnd);
}

HBRUSH CEditEx::AnswerColours(CDC* dc) {
  dc->SetBkColor(m_crBackColor);
  dc->SetTextColor(m_crForeColor);
  HBRUSH fresh = ::CreateSolidBrush(m_crBackColor);
  // The brush handed out before is released, not left to the process's end.
  if (g_brush) ::DeleteObject(g_brush);
  g_brush = fresh;
  return g_brush;
}

HBRUSH CEditEx::CurrentBrush() { return g_brush; }

HBRUSH CEditEx::CtlColor(CDC* dc, UINT) { return AnswerColours(dc); }

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEditEx)
  ON_WM_KILLFOCUS()
  ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
END_MESSAGE_MAP()

void CInPlaceEdit::OnKillFocus(CWnd* newWnd) {
  CEditEx::OnKillFocus(newWnd);
  ShowWindow(SW_HIDE);
  CWnd* list = GetParent();
  if (!list) return;
  // The record is the editor's and lives during the call; it names the
  // cell and carries the text typed.
  GetWindowText(m_text, sizeof m_text);
  m_endEdit = {};
  m_endEdit.hdr.hwndFrom = list->m_hWnd;
  m_endEdit.hdr.idFrom = 1000;
  m_endEdit.hdr.code = LVN_ENDLABELEDITA;
  m_endEdit.item.mask = 0;
  m_endEdit.item.iItem = m_nItem;
  m_endEdit.item.iSubItem = m_nSubItem;
  m_endEdit.item.pszText = m_text;
  list->SendMessage(WM_NOTIFY, 1000, (LPARAM)&m_endEdit);
}

void CInPlaceEdit::OnUpdate() {
  CWnd* parent = GetParent();
  if (!parent) return;
  CString text;
  GetWindowText(text);
  CClientDC dc(this);
  CFont* old = dc.SelectObject(GetFont());
  CSize size = dc.GetTextExtent(text.IsEmpty() ? CString(" ") : text);
  dc.SelectObject(old);
  CRect mine, parentClient;
  GetWindowRect(&mine);
  parent->ScreenToClient(&mine);
  parent->GetClientRect(&parentClient);
  if (mine.right >= parentClient.right - 10) return;
  if (text.IsEmpty() || size.cx < 10) size.cx += 10;
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
}
