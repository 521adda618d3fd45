// CFontDialog.
#include "framework/FontDialog.h"

#include "framework/DC.h"

// Wraps the Windows ChooseFont dialog around one CHOOSEFONT record. The constructor fills the
// record, DoModal runs the dialog on it, and the getters read the result back through the pointers
// it holds.
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
  m_cf.lStructSize = sizeof(CHOOSEFONT);
  m_cf.lpszStyle = m_szStyleName;
  m_cf.Flags = dwFlags | CF_ENABLEHOOK;
  m_cf.lpfnHook = &AfxCommDlgProc;
  if (lplfInitial) {
    // The record keeps the caller's pointer and the getters read through it, so this LOGFONT must
    // stay alive as long as they are called.
    m_cf.lpLogFont = lplfInitial;
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    m_lf = *lplfInitial;
  } else {
    m_cf.lpLogFont = &m_lf;
  }
  if (pdcPrinter) {
    m_cf.hDC = pdcPrinter->GetSafeHdc();
    m_cf.Flags |= CF_PRINTERFONTS;
  }
}

namespace {
BOOL CallChooseFont(void* record) { return ::ChooseFont(static_cast<CHOOSEFONT*>(record)); }
}  // namespace

INT_PTR CFontDialog::DoModal() {
  m_cf.hwndOwner = PreModal();
  const INT_PTR result = RunWithHook(&CallChooseFont, &m_cf);
  // The dialog writes into the caller's LOGFONT; after OK the choice is copied so that m_lf
  // matches.
  if (result == IDOK && m_cf.lpLogFont != &m_lf) m_lf = *m_cf.lpLogFont;
  return result;
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf) {
  if (m_hWnd)
    SendMessage(WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(lplf));
  else
    *lplf = *m_cf.lpLogFont;
}

CString CFontDialog::GetFaceName() const { return CString(m_cf.lpLogFont->lfFaceName); }

CString CFontDialog::GetStyleName() const { return CString(m_cf.lpszStyle); }
