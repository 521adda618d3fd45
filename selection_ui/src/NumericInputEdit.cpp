// The digits-only edit.
#include "select/NumericInputEdit.h"

#include <cctype>

BEGIN_MESSAGE_MAP(CNumericInputEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

BOOL CNumericInputEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The edit styles of the lower half are left out, as callers expect.
  return CWnd::Create("EDIT", nullptr, style & 0xFFFF0000, rect, parent, id);
}

BOOL CNumericInputEdit::SubclassEdit(UINT id, CWnd* parent) {
  return parent && SubclassDlgItem(id, parent);
}

BOOL CNumericInputEdit::IsToTransmit(UINT ch) {
  if (ch < 32) return TRUE;
  // Alphanumeric but not alphabetic: the digits.
  const char c = static_cast<char>(ch);
  return ::IsCharAlphaNumeric(c) && !::IsCharAlpha(c);
}

void CNumericInputEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (IsToTransmit(ch)) {
    CEdit::OnChar(ch, repeat, flags);
    return;
  }
  OnBadInput();
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_CHAR, ch, MAKELPARAM(repeat, flags));
}
