// CColorDialog.
#include "framework/ColorDialog.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace {

// Shared by all color dialogs of the process: each record points here, and ChooseColor writes the
// user's custom colors back, so the next dialog shows them.
COLORREF g_customColours[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

// Gives ChooseColor the signature RunWithHook expects; record must be a CHOOSECOLOR.
BOOL CallChooseColor(void* record) { return ::ChooseColor(static_cast<CHOOSECOLOR*>(record)); }

}  // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
  m_cc.lStructSize = sizeof(CHOOSECOLOR);
  m_cc.lpCustColors = GetSavedCustomColors();
  // Without CC_ENABLEHOOK the dialog would ignore lpfnHook.
  m_cc.Flags = dwFlags | CC_ENABLEHOOK;
  m_cc.lpfnHook = &AfxCommDlgProc;
  m_cc.rgbResult = clrInit;
  // Black is 0 and leaves the flag off, which still starts the dialog at black.
  if (clrInit != 0) m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
  m_cc.hwndOwner = PreModal();
  return RunWithHook(&CallChooseColor, &m_cc);
}

void CColorDialog::SetCurrentColor(COLORREF clr) {
  static const UINT setRgb = ::RegisterWindowMessage(SETRGBSTRING);
  if (m_hWnd) SendMessage(setRgb, 0, LPARAM(clr));
}

COLORREF* PASCAL CColorDialog::GetSavedCustomColors() { return g_customColours; }

void PASCAL CColorDialog::SetCustomColors(const COLORREF* colours) {
  // The caller must supply 16 colors; null leaves the saved ones unchanged.
  if (colours) std::copy(colours, colours + 16, g_customColours);
}
