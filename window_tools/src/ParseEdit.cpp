// The filtered edit control.
#include "ostrel/ParseEdit.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CParseEdit, CEdit)

BEGIN_MESSAGE_MAP(CParseEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

const char* const CParseEdit::s_szDBFilter = "&'%\"`*!?";

CParseEdit::CParseEdit() : m_strFilter(s_szDBFilter) {}

BOOL CParseEdit::SubclassCtrl(CWnd* pParent, UINT nID) { return SubclassDlgItem(nID, pParent); }

// A null filter becomes the empty one, which lets every character through.
void CParseEdit::SetFilter(const char* lpszFilter) { m_strFilter = lpszFilter ? lpszFilter : ""; }

void CParseEdit::SetDBFilter() { m_strFilter = s_szDBFilter; }

void CParseEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const char ch = static_cast<char>(nChar);
  // strchr also finds the terminating zero, so a zero character would match any filter without its
  // own test. With the DB filter, typing * beeps and never reaches the edit control.
  if (!m_strFilter.IsEmpty() && ch != '\0' && std::strchr(m_strFilter, ch) != nullptr) {
    ::MessageBeep(0);
    return;
  }
  CEdit::OnChar(nChar, nRepCnt, nFlags);
}
