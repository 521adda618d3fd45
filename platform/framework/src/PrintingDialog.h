#pragma once
// The printing box: the modeless "Skriver ut" window shown while a view
// prints, naming the document, the printer and the page; its Cancel button
// asks the job to stop. The print loop asks PrintAbortProc between pages,
// which lets the box (and the rest of the program) have its messages.
#include "framework/Dialog.h"

class CView;

class CPrintingDialog : public CDialog {
 public:
  explicit CPrintingDialog(CWnd* pParent);
  ~CPrintingDialog() override;

  // Shows the document, printer and port names.
  BOOL Create(CWnd* pParent, LPCSTR lpszDocName, LPCSTR lpszPrinterName, LPCSTR lpszPortName);
  void SetPage(UINT nPage);

 protected:
  void OnCancel() override;
  DECLARE_MESSAGE_MAP()
};

namespace tv {

// Pumps what is waiting (the box's messages first) and answers FALSE once
// the user has pressed the box's Cancel button.
BOOL CALLBACK PrintAbortProc(HDC hDC, int nCode);
// Forgets an earlier job's cancel; the print loop calls it as a job starts.
void ResetPrintAbort();

}  // namespace tv
