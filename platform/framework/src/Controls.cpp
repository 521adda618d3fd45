// CButton, CStatic, CEdit and CScrollBar: creation, the members that need
// more than one message, and the owner-draw calls reached through reflection.
#include "framework/Button.h"
#include "framework/Edit.h"
#include "framework/ScrollBar.h"
#include "framework/Static.h"

#include <algorithm>
#include <cstring>

// Wraps the standard button, static, edit and scroll bar window classes. The Create members pass
// the system class name to CWnd::Create, and the other members turn calls into control messages
// and unpack the replies. For buttons and statics, an owner-draw request reflected by the parent
// arrives in OnChildNotify and ends in the control's own DrawItem; other notifications go on to
// CWnd.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

// A reflected WM_DRAWITEM becomes a call of the control's DrawItem.
template <class Control>
bool DrawReflected(Control* control, UINT message, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return false;
  control->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  // TRUE is the reply to WM_DRAWITEM that says it was processed; returning true here also keeps
  // CWnd::OnChildNotify from being called.
  if (pResult) *pResult = TRUE;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- CButton
CButton::CButton() = default;
CButton::~CButton() = default;

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// The bare class draws nothing: the button stays as the control filled it.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return DrawReflected(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- CStatic
CStatic::CStatic() = default;
CStatic::~CStatic() = default;

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return DrawReflected(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ------------------------------------------------------------------ CEdit
CEdit::CEdit() = default;
CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD start = 0, end = 0;
  // The positions come back through the two pointers, since the message's packed return value has
  // only 16 bits for each.
  Send(EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  nStartChar = (int)start;
  nEndChar = (int)end;
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
  if (!lpszBuffer || nMaxLength <= 0) return 0;
  // EM_GETLINE reads the size from the buffer's first WORD.
  const WORD size = (WORD)std::min(nMaxLength, 0xFFFF);
  // A buffer of one byte cannot take the two-byte size, so it gets just the terminator.
  if (nMaxLength < (int)sizeof size) {
    lpszBuffer[0] = '\0';
    return 0;
  }
  // Copied bytewise because a char buffer need not be aligned for a WORD.
  std::memcpy(lpszBuffer, &size, sizeof size);
  // EM_GETLINE adds no terminating null, so callers must go by the returned count.
  return (int)Send(EM_GETLINE, (WPARAM)nIndex, (LPARAM)lpszBuffer);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  // The halves are sign-extended so that -1 survives: 0xFFFF0000 becomes start 0, end -1, which
  // selects the whole text. Positions above 32767 need the other overload.
  SetSel((int)(short)LOWORD(dwSelection), (int)(short)HIWORD(dwSelection), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  Send(EM_SETSEL, (WPARAM)nStartChar, (LPARAM)nEndChar);
  if (!bNoScroll) Send(EM_SCROLLCARET);
}

CPoint CEdit::PosFromChar(UINT nChar) const {
  const DWORD pos = (DWORD)Send(EM_POSFROMCHAR, (WPARAM)nChar);
  // Signed halves matter for text scrolled out of view: 0xFFF0 must read as -16, not 65520.
  return CPoint((int)(short)LOWORD(pos), (int)(short)HIWORD(pos));
}

// ------------------------------------------------------------- CScrollBar
CScrollBar::CScrollBar() = default;
CScrollBar::~CScrollBar() = default;

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
  // SB_CTL addresses the window itself as the scroll bar, not a bar on the edge of a window.
  return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask);
}

int CScrollBar::GetScrollLimit() { return CWnd::GetScrollLimit(SB_CTL); }
