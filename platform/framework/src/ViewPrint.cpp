// CView's printing: the print dialog, the print job page by page with its
// printing box, and the way into and out of print preview.
#include <windows.h>

#include "PrintingDialog.h"
#include "framework/AfxMessageBox.h"
#include "framework/AfxResourceIds.h"
#include "framework/DC.h"
#include "framework/Document.h"
#include "framework/FileDialog.h"
#include "framework/FrameWnd.h"
#include "framework/PreviewView.h"
#include "framework/PrintInfo.h"
#include "framework/View.h"
#include "framework/WinApp.h"

namespace {

// Ends a job that did not reach its end (a page failed, the user cancelled,
// an exception left OnPrint): the half-written document is dropped, the
// main window works again and the printer context stays with the print info.
class PrintJobGuard {
 public:
  PrintJobGuard(CDC& dc, CWnd* pMainWnd) : m_dc(dc), m_pMainWnd(pMainWnd) {
    if (m_pMainWnd && m_pMainWnd->IsWindowEnabled()) {
      m_pMainWnd->EnableWindow(FALSE);
      m_bDisabled = true;
    }
  }
  ~PrintJobGuard() {
    if (m_bInDocument) m_dc.AbortDoc();
    EnableMainWindow();
    m_dc.Detach();
  }
  PrintJobGuard(const PrintJobGuard&) = delete;
  PrintJobGuard& operator=(const PrintJobGuard&) = delete;

  void Started() { m_bInDocument = true; }
  // TRUE when the document was completed.
  BOOL Finish(bool bComplete) {
    if (!m_bInDocument) return FALSE;
    m_bInDocument = false;
    if (!bComplete) {
      m_dc.AbortDoc();
      return FALSE;
    }
    return m_dc.EndDoc() > 0;
  }
  void EnableMainWindow() {
    if (m_bDisabled && ::IsWindow(m_pMainWnd->m_hWnd)) m_pMainWnd->EnableWindow(TRUE);
    m_bDisabled = false;
  }

 private:
  CDC& m_dc;
  CWnd* m_pMainWnd;
  bool m_bDisabled = false;
  bool m_bInDocument = false;
};

// The command that started the job: ID_FILE_PRINT_DIRECT prints without
// the print dialog.
bool IsDirectPrint() {
  const MSG* pMsg = CWnd::GetCurrentMessage();
  return pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT;
}

// The file a job printed "to file" goes to; empty when the user cancelled.
CString AskPrintFile(CWnd* pParent) {
  CString defExt, defName, filter, title;
  defExt.LoadString(AFX_IDS_PRINTDEFAULTEXT);
  defName.LoadString(AFX_IDS_PRINTDEFAULT);
  filter.LoadString(AFX_IDS_PRINTFILTER);
  title.LoadString(AFX_IDS_PRINTCAPTION);
  CFileDialog dlg(FALSE, defExt, defName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter,
                  pParent);
  dlg.m_ofn.lpstrTitle = title;
  if (dlg.DoModal() != IDOK) return CString();
  return dlg.GetPathName();
}

// The pages from..to inside min..max, and the step between them; the end is
// one step past the last page, or 0xFFFF for "until OnPrepareDC stops".
struct PageRange {
  UINT first, end;
  int step;
};
PageRange PagesToPrint(const CPrintInfo& info) {
  auto clamp = [&](UINT page) {
    if (page < info.GetMinPage()) page = info.GetMinPage();
    if (page > info.GetMaxPage()) page = info.GetMaxPage();
    return page;
  };
  const UINT first = clamp(info.GetFromPage());
  UINT last = clamp(info.GetToPage());
  const int step = last >= first ? 1 : -1;
  return {first, last == 0xFFFF ? 0xFFFFu : UINT(int(last) + step), step};
}

}  // namespace

// ---- Preparing ----

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

// Preview and direct printing take the program's printer as it is; a print
// job asks the print dialog, which offers the whole page range first.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  CWinApp* pApp = AfxGetApp();
  if (!pInfo || !pApp) return FALSE;
  CPrintDialog* pDlg = pInfo->m_pPD;
  pDlg->m_pd.nFromPage = WORD(pInfo->GetMinPage());
  pDlg->m_pd.nToPage = WORD(pInfo->GetMaxPage());
  if (pInfo->m_bPreview || pInfo->m_bDirect) {
    if (!pDlg->m_pd.hDC) {
      if (!pApp->GetPrinterDeviceDefaults(&pDlg->m_pd) && pApp->DoPrintDialog(pDlg) != IDOK) return FALSE;
      if (!pDlg->m_pd.hDC) pDlg->m_pd.hDC = pDlg->CreatePrinterDC();
    }
  } else if (pApp->DoPrintDialog(pDlg) != IDOK) {
    return FALSE;
  }
  if (!pDlg->m_pd.hDC) return FALSE;
  pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
  pInfo->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
  return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// ---- The print job ----

void CView::OnFilePrint() {
  CPrintInfo printInfo;
  printInfo.m_bDirect = IsDirectPrint();
  if (!OnPreparePrinting(&printInfo)) return;
  HDC hdcPrinter = printInfo.m_pPD->m_pd.hDC;
  if (!hdcPrinter) {
    AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
    return;
  }

  CString strOutput;
  if (printInfo.m_pPD->PrintToFile()) {
    strOutput = AskPrintFile(this);
    if (strOutput.IsEmpty()) return;
  }
  CString strTitle;
  if (CDocument* pDoc = GetDocument()) strTitle = pDoc->GetTitle();
  DOCINFO docInfo{sizeof(DOCINFO), strTitle, strOutput.IsEmpty() ? nullptr : (LPCSTR)strOutput, nullptr, 0};

  CDC dcPrint;
  dcPrint.Attach(hdcPrinter);
  dcPrint.m_bPrinting = TRUE;
  CWnd* pMainWnd = AfxGetMainWnd();
  PrintJobGuard job(dcPrint, pMainWnd && pMainWnd->m_hWnd ? pMainWnd : nullptr);

  OnBeginPrinting(&dcPrint, &printInfo);
  ::SetAbortProc(hdcPrinter, &tv::PrintAbortProc);
  tv::ResetPrintAbort();
  CFrameWnd* pTopFrame = GetTopLevelFrame();
  CPrintingDialog box(pTopFrame ? static_cast<CWnd*>(pTopFrame) : this);
  box.Create(pTopFrame ? static_cast<CWnd*>(pTopFrame) : this, strTitle, printInfo.m_pPD->GetDeviceName(),
             printInfo.m_pPD->GetPortName());
  if (box.m_hWnd) box.UpdateWindow();

  bool bError = dcPrint.StartDoc(&docInfo) <= 0;
  if (!bError) job.Started();
  const PageRange pages = PagesToPrint(printInfo);
  for (printInfo.m_nCurPage = pages.first; !bError && printInfo.m_nCurPage != pages.end;
       printInfo.m_nCurPage += pages.step) {
    if (!tv::PrintAbortProc(hdcPrinter, 0)) break;
    OnPrepareDC(&dcPrint, &printInfo);
    if (!printInfo.m_bContinuePrinting) break;
    if (box.m_hWnd) box.SetPage(printInfo.m_nCurPage);
    printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
    dcPrint.DPtoLP(&printInfo.m_rectDraw);
    if (dcPrint.StartPage() <= 0) {
      bError = true;
      break;
    }
    OnPrint(&dcPrint, &printInfo);
    if (dcPrint.EndPage() <= 0) bError = true;
  }
  // A cancel pressed during the last page still stops the job.
  const bool bCancelled = !bError && !tv::PrintAbortProc(hdcPrinter, 0);
  const BOOL bPrinted = job.Finish(!bError && !bCancelled);

  job.EnableMainWindow();
  OnEndPrinting(&dcPrint, &printInfo);
  if (box.m_hWnd) box.DestroyWindow();
  if (!bPrinted && !bCancelled) AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
}

// ---- Print preview ----

void CView::OnFilePrintPreview() {
  auto* pState = new CPrintPreviewState;
  if (!CPreviewView::DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState)) {
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    delete pState;
  }
}

// The preview is over: the job ends as a print job would, and the frame
// gets its own view, bars and menu back.
void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView) {
  OnEndPrinting(pDC, pInfo);
  if (pView) pView->RestoreFrame();
}
