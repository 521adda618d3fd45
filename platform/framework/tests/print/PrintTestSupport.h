#pragma once
// A program that prints: an application, a main frame and a view whose
// pages are numbered, with the print commands in its message map. What the
// view was asked (the printing calls in order) is kept for the tests.
#include <afxext.h>
#include <afxpriv.h>
#include <afxwin.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include "controls/CommonDialogDriver.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"
#include "../support/Pump.h"
#include "../support/SavePng.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace printtest {

// What the view does and what it saw.
struct ViewScript {
  UINT nPages = 0;         // 0: the framework's own rule (one page without a count)
  bool bLandscape = false;  // OnBeginPrinting turns the paper
  std::function<void(CDC*, CPrintInfo*)> onPrint;  // runs inside OnPrint
  std::vector<std::string> calls;
  bool bSawPreview = false;
  bool bSawPrintingDC = false;
  int nPrinterWidth = 0;  // HORZRES seen in OnBeginPrinting
};
inline ViewScript& Script() {
  static ViewScript script;
  return script;
}

class CPagesDoc : public CDocument {
 public:
  CPagesDoc() { SetTitle("Skap 7"); }
};

class CPagesView : public CView {
  DECLARE_DYNCREATE(CPagesView)

 public:
  void OnDraw(CDC* pDC) override {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
    pDC->TextOut(10, 10, CString("Arbeidsark"));
  }
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    CView::OnPrepareDC(pDC, pInfo);
    if (!pInfo) return;
    Script().calls.push_back("prepare " + std::to_string(pInfo->m_nCurPage));
    if (Script().nPages) pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= Script().nPages;
  }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    Script().calls.push_back("prepare printing");
    pInfo->m_pPD->m_pd.Flags &= ~DWORD(PD_SHOWHELP);
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
    Script().calls.push_back("begin");
    Script().bSawPreview = pInfo->m_bPreview;
    Script().bSawPrintingDC = pDC->IsPrinting();
    if (Script().bLandscape) {
      LPDEVMODE mode = pInfo->m_pPD->GetDevMode();
      ASSERT_NE(mode, nullptr);
      mode->dmOrientation = DMORIENT_LANDSCAPE;
      mode->dmFields |= DM_ORIENTATION;
      EXPECT_TRUE(pDC->ResetDC(mode));
      ::GlobalUnlock(pInfo->m_pPD->m_pd.hDevMode);
    }
    Script().nPrinterWidth = pDC->GetDeviceCaps(HORZRES);
  }
  // Each page: a frame round the printable area, a filled block whose
  // width grows with the page number, and the page's name.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    Script().calls.push_back("print " + std::to_string(pInfo->m_nCurPage));
    const CRect& r = pInfo->m_rectDraw;
    CPen pen(PS_SOLID, 12, RGB(0, 0, 160));
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(r.left + 100, r.top + 100, r.right - 100, r.bottom - 100);
    pDC->SelectObject(oldPen);
    const int w = (r.Width() - 400) * int(pInfo->m_nCurPage) / 6;
    pDC->FillSolidRect(r.left + 200, r.top + 400, w, r.Height() / 4, RGB(200, 40, 40));
    CFont font;
    font.CreatePointFont(480, "Arial", pDC);
    CFont* oldFont = pDC->SelectObject(&font);
    CString text;
    text.Format("Side %u", pInfo->m_nCurPage);
    pDC->TextOut(r.left + 200, r.top + 200, text);
    pDC->SelectObject(oldFont);
    if (Script().onPrint) Script().onPrint(pDC, pInfo);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { Script().calls.push_back("end"); }

 protected:
  DECLARE_MESSAGE_MAP()
};

class CPrintApp : public CWinApp {
 public:
  CPrintApp() : CWinApp("Utskriftstest") {}
  DECLARE_MESSAGE_MAP()
};

// The main frame with a document and its view, shown.
struct Program {
  CPrintApp app;
  CFrameWnd* pFrame = nullptr;
  CPagesView* pView = nullptr;
  CPagesDoc* pDoc = new CPagesDoc;  // lives as long as the process: its view may outlive a test's frame
  HMENU hMenu = nullptr;

  Program() {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPagesView);
    context.m_pCurrentDoc = pDoc;
    pFrame = new CFrameWnd;
    hMenu = ::CreateMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_FILE_PRINT, "&Skriv ut");
    EXPECT_TRUE(pFrame->Create(nullptr, "Utskrift", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), nullptr, nullptr, 0,
                               &context));
    ::SetMenu(pFrame->m_hWnd, hMenu);
    app.m_pMainWnd = pFrame;
    pView = static_cast<CPagesView*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    pFrame->SetActiveView(pView);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
  }
  ~Program() {
    if (::IsWindow(pFrame->m_hWnd)) pFrame->DestroyWindow();
    app.m_pMainWnd = nullptr;
  }
  void Command(UINT nID) { pFrame->SendMessage(WM_COMMAND, nID, 0); }
};

using tvtest::Pump;

// The PDF a job writes: TOVREN_PRINT_FILE points below the test's folder.
inline std::string PdfPath() { return tvtest::Folder("print") + "/utskrift.pdf"; }
inline void PrintToTestFile() { ::setenv("TOVREN_PRINT_FILE", PdfPath().c_str(), 1); }

// "Pages" and "Page size" of pdfinfo.
struct PdfInfo {
  int pages = -1;
  std::string pageSize;
};
inline PdfInfo ReadPdfInfo(const std::string& path) {
  PdfInfo info;
  std::istringstream lines(tvtest::CommandOutput("pdfinfo '" + path + "' 2>/dev/null"));
  for (std::string text; std::getline(lines, text);) {
    if (text.rfind("Pages:", 0) == 0) info.pages = std::atoi(text.c_str() + 6);
    if (text.rfind("Page size:", 0) == 0) {
      info.pageSize = text.substr(10);
      info.pageSize.erase(0, info.pageSize.find_first_not_of(' '));
      info.pageSize.erase(info.pageSize.find_last_not_of("\r\n ") + 1);
    }
  }
  return info;
}

using tvtest::SavePng;

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Script() = ViewScript{};
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
    PrintToTestFile();
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
    tv::ResetWindowManager();
  }
};

}  // namespace printtest
