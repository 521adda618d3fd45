#include "framework/Font.h"
#include "framework/Wnd.h"

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  ::SendMessage(m_hWnd, WM_SETFONT, (WPARAM)(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

// The font belongs to whoever made it: the answer is a temporary wrapper.
CFont* CWnd::GetFont() const {
  return CFont::FromHandle((HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
}
