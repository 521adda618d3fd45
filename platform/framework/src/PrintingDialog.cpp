// The printing box and the abort procedure of print jobs.
#include "PrintingDialog.h"

#include "framework/AfxResourceIds.h"
#include "framework/WinThread.h"

namespace {

// One job prints at a time on a thread; its cancel is the thread's.
thread_local bool userAbort = false;
thread_local HWND printingBox = nullptr;

}  // namespace

BEGIN_MESSAGE_MAP(CPrintingDialog, CDialog)
END_MESSAGE_MAP()

CPrintingDialog::CPrintingDialog(CWnd* pParent) : CDialog(AFX_IDD_PRINTDLG, pParent) {}

CPrintingDialog::~CPrintingDialog() {
  if (m_hWnd) DestroyWindow();
  printingBox = nullptr;
}

BOOL CPrintingDialog::Create(CWnd* pParent, LPCSTR lpszDocName, LPCSTR lpszPrinterName, LPCSTR lpszPortName) {
  if (!CDialog::Create(AFX_IDD_PRINTDLG, pParent)) return FALSE;
  printingBox = m_hWnd;
  SetDlgItemText(AFX_IDC_PRINT_DOCNAME, lpszDocName);
  SetDlgItemText(AFX_IDC_PRINT_PRINTERNAME, lpszPrinterName);
  // "på %1": the port takes the place of %1.
  CString port;
  port.LoadString(AFX_IDS_PRINTONPORT);
  port.Replace("%1", lpszPortName ? lpszPortName : "");
  SetDlgItemText(AFX_IDC_PRINT_PORTNAME, port);
  return TRUE;
}

void CPrintingDialog::SetPage(UINT nPage) {
  CString text;
  text.Format(AFX_IDS_PRINTPAGENUM, nPage);
  SetDlgItemText(AFX_IDC_PRINT_PAGENUM, text);
}

// The job stops at the next page; the owner, disabled while it prints, is
// given back at once.
void CPrintingDialog::OnCancel() {
  userAbort = true;
  if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(TRUE);
  printingBox = nullptr;
  DestroyWindow();
}

namespace tv {

BOOL CALLBACK PrintAbortProc(HDC, int) {
  MSG msg;
  while (!userAbort && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {  // left for the program's own loop
      ::PostQuitMessage(int(msg.wParam));
      break;
    }
    if (printingBox && ::IsDialogMessage(printingBox, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  return !userAbort;
}

void ResetPrintAbort() { userAbort = false; }

}  // namespace tv
