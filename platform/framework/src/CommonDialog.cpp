// CCommonDialog and the framework's hook of the common dialogs.
#include "framework/CommonDialog.h"

#include "WndThreadState.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return 0;
  return UINT_PTR(AfxDlgProc(hWnd, message, wParam, lParam));
}

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<LPCSTR>(nullptr), pParentWnd) {}

void CCommonDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The API's dialog checks and fills its record, then ends itself.
  Default();
}

void CCommonDialog::OnCancel() { Default(); }

INT_PTR CCommonDialog::RunWithHook(BOOL (*call)(void*), void* record) {
  // The dialog's window is the first one the call creates on this thread.
  tv::HookWindowCreate(this);
  const BOOL result = call(record);
  tv::UnhookWindowCreate();
  PostModal();
  if (m_hWnd) Detach();
  return result ? IDOK : IDCANCEL;
}
