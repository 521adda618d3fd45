// A small MDI program as the system's code builds one: an application with
// its profile in the registry, a cabinet document that serializes a few
// fields, MDI children with a view that draws and prints, and a main frame
// with a docking toolbar and a status bar. Driven through its commands.
#include <gtest/gtest.h>

#include <afxadv.h>
#include <afxext.h>
#include <afxpriv.h>
#include <afxwin.h>
#include <controls/CommonDialogDriver.h>
#include <controls/DialogDriver.h>
#include <display/Headless.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/HelpRecorder.h"
#include "../support/Pump.h"
#include "../support/SavePng.h"
#include "resources/MdiAppIds.h"
#include "testsupport/TestEnv.h"

namespace {

// A cabinet: its name, how many rows of breakers it holds, its rated current.
class CCabinetDoc : public CDocument {
  DECLARE_DYNCREATE(CCabinetDoc)

 public:
  CString m_name;
  int m_nRows = 0;
  int m_nAmps = 0;

  BOOL OnNewDocument() override {
    if (!CDocument::OnNewDocument()) return FALSE;
    m_name = "Nytt skap";
    m_nRows = 4;
    m_nAmps = 63;
    return TRUE;
  }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_name << m_nRows << m_nAmps;
    else
      ar >> m_name >> m_nRows >> m_nAmps;
  }
};
IMPLEMENT_DYNCREATE(CCabinetDoc, CDocument)

// Draws the cabinet's rows; a printed page gets the same picture.
class CCabinetView : public CView {
  DECLARE_DYNCREATE(CCabinetView)

 public:
  static int s_nPrintedPages;
  CCabinetDoc* GetDocument() const { return static_cast<CCabinetDoc*>(m_pDocument); }
  void OnDraw(CDC* pDC) override {
    CCabinetDoc* pDoc = GetDocument();
    CString text;
    text.Format("%s: %d rader, %d A", pDoc->m_name.GetString(), pDoc->m_nRows, pDoc->m_nAmps);
    const int nScale = pDC->IsPrinting() ? 10 : 1;
    pDC->TextOut(8 * nScale, 8 * nScale, text);
    for (int i = 0; i < pDoc->m_nRows; ++i)
      pDC->Rectangle(8 * nScale, (30 + 20 * i) * nScale, 200 * nScale, (46 + 20 * i) * nScale);
  }

 protected:
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    ++s_nPrintedPages;
    CView::OnPrint(pDC, pInfo);
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CCabinetView, CView)
int CCabinetView::s_nPrintedPages = 0;

BEGIN_MESSAGE_MAP(CCabinetView, CView)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

class CMainFrame : public CMDIFrameWnd {
 public:
  CToolBar m_wndToolBar;
  CStatusBar m_wndStatusBar;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
      return -1;
    m_wndToolBar.SetWindowText("Standard");
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 3)) return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class CPlannerApp : public CWinApp {
 public:
  CPlannerApp() : CWinApp("MdiApp") {}
  CMultiDocTemplate* m_pTemplate = nullptr;

  // What InitInstance does in the program, less the command line.
  bool Start() {
    SetRegistryKey("Tovren");
    LoadStdProfileSettings(4);
    m_pTemplate = new CMultiDocTemplate(IDR_CABINET, RUNTIME_CLASS(CCabinetDoc), RUNTIME_CLASS(CMDIChildWnd),
                                        RUNTIME_CLASS(CCabinetView));
    AddDocTemplate(m_pTemplate);
    auto* pFrame = new CMainFrame;
    if (!pFrame->LoadFrame(IDR_MAINFRAME)) return false;
    m_pMainWnd = pFrame;
    pFrame->LoadBarState("Bars");
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return true;
  }
  CMainFrame* Frame() const { return static_cast<CMainFrame*>(m_pMainWnd); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlannerApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

// ---- helpers ----

std::string TempPath(const std::string& name) {
  std::string path = tvtest::Folder("docs") + "/" + name;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string LinuxPath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(LinuxPath(path), std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The archive of a cabinet: the name as a short string (length byte), then
// the two numbers as 32-bit little-endian values.
std::vector<unsigned char> CabinetArchive(const std::string& name, int nRows, int nAmps) {
  std::vector<unsigned char> bytes{(unsigned char)name.size()};
  for (char c : name) bytes.push_back((unsigned char)c);
  for (int value : {nRows, nAmps})
    for (int i = 0; i < 4; ++i) bytes.push_back((unsigned char)(((unsigned)value >> (8 * i)) & 0xFF));
  return bytes;
}

using tvtest::Pump;
using tvtest::SavePng;

CCabinetDoc* ActiveCabinet(CPlannerApp& app) {
  CMDIChildWnd* pChild = app.Frame()->MDIGetActive();
  return pChild ? static_cast<CCabinetDoc*>(pChild->GetActiveDocument()) : nullptr;
}

// A value under the application's key in the registry itself.
DWORD HiveDword(const std::string& section, const char* entry) {
  HKEY hKey = nullptr;
  const std::string key = "Software\\Tovren\\MdiApp\\" + section;
  if (::RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return 0xFFFFFFFF;
  DWORD value = 0xFFFFFFFF, type = 0, size = sizeof value;
  if (::RegQueryValueEx(hKey, entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    value = 0xFFFFFFFF;
  ::RegCloseKey(hKey);
  return value;
}

class MdiAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::ResetMessageBoxes();
    tv::ResetDialogDriver();
    ASSERT_TRUE(app.Start());
  }
  void TearDown() override {
    if (app.m_pMainWnd && ::IsWindow(app.m_pMainWnd->m_hWnd)) {
      app.CloseAllDocuments(FALSE);
      app.m_pMainWnd->DestroyWindow();
    }
    app.m_pMainWnd = nullptr;
    tv::ResetDialogDriver();
  }
  void Command(UINT nID) { app.Frame()->SendMessage(WM_COMMAND, nID, 0); }
  CPlannerApp app;
};

TEST_F(MdiAppTest, TwoCabinetsGoThroughNewOpenSaveAndClose) {
  CMainFrame* pFrame = app.Frame();
  ASSERT_NE(pFrame->m_hWndMDIClient, nullptr);
  Command(ID_FILE_NEW);
  CCabinetDoc* pFirst = ActiveCabinet(app);
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->GetTitle(), "Skap1");
  EXPECT_EQ(pFirst->m_nAmps, 63);

  // The first is saved under a name the save dialog gives.
  pFirst->m_name = "Hovedtavle ÆØÅ";
  pFirst->m_nRows = 6;
  pFirst->SetModifiedFlag();
  const std::string firstPath = TempPath("hoved.tsk");
  tv::QueueFileDialogAnswer(firstPath);
  Command(ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(firstPath), CabinetArchive("Hovedtavle \xC6\xD8\xC5", 6, 63));
  EXPECT_FALSE(pFirst->IsModified());
  EXPECT_EQ(pFirst->GetTitle(), "hoved.tsk");

  // The second comes from a file through the open dialog, is changed and saved in place.
  const std::string secondPath = TempPath("under.tsk");
  {
    const std::vector<unsigned char> bytes = CabinetArchive("Underfordeling", 2, 32);
    std::ofstream out(LinuxPath(secondPath), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
  }
  tv::QueueFileDialogAnswer(secondPath);
  Command(ID_FILE_OPEN);
  CCabinetDoc* pSecond = ActiveCabinet(app);
  ASSERT_NE(pSecond, nullptr);
  ASSERT_NE(pSecond, pFirst);
  EXPECT_EQ(pSecond->m_name, "Underfordeling");
  EXPECT_EQ(pSecond->m_nAmps, 32);
  EXPECT_EQ(app.GetOpenDocumentCount(), 2);
  pSecond->m_nAmps = 40;
  pSecond->SetModifiedFlag();
  Command(ID_FILE_SAVE);  // the active child's document, without a dialog
  EXPECT_EQ(ReadBytes(secondPath), CabinetArchive("Underfordeling", 2, 40));
  EXPECT_EQ(tv::ShownDialogs().size(), 2u);  // save as for the first, open for the second

  // Both in the recent-file list, the last one first.
  ASSERT_NE(app.m_pRecentFileList, nullptr);
  EXPECT_EQ((*app.m_pRecentFileList)[0].CompareNoCase(pSecond->GetPathName()), 0);
  EXPECT_EQ((*app.m_pRecentFileList)[1].CompareNoCase(pFirst->GetPathName()), 0);

  // Opening the first again by name only activates it.
  EXPECT_EQ(app.OpenDocumentFile(firstPath.c_str()), pFirst);
  EXPECT_EQ(ActiveCabinet(app), pFirst);
  Pump();
  SavePng(pFrame->m_hWnd, "two_cabinets.png");

  // Closing: a changed cabinet asks, and No closes it without writing.
  pFirst->m_nRows = 9;
  pFirst->SetModifiedFlag();
  tv::QueueMessageBoxAnswer("Vil du lagre endringene i", IDNO);
  Command(ID_FILE_CLOSE);
  EXPECT_EQ(app.GetOpenDocumentCount(), 1);
  EXPECT_EQ(ReadBytes(firstPath), CabinetArchive("Hovedtavle \xC6\xD8\xC5", 6, 63));
  EXPECT_EQ(ActiveCabinet(app), pSecond);
  Command(ID_FILE_CLOSE);
  EXPECT_EQ(app.GetOpenDocumentCount(), 0);
  EXPECT_EQ(pFrame->MDIGetActive(), nullptr);
}

TEST_F(MdiAppTest, ToolbarDocksFloatsAndComesBackFromTheHive) {
  CMainFrame* pFrame = app.Frame();
  CToolBar& bar = pFrame->m_wndToolBar;
  ASSERT_TRUE(::IsWindow(bar.m_hWnd));
  ASSERT_TRUE(::IsWindow(pFrame->m_wndStatusBar.m_hWnd));
  EXPECT_FALSE(bar.IsFloating());
  EXPECT_EQ(bar.GetCount(), 5);
  EXPECT_EQ(bar.GetItemID(4), (UINT)ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(bar.m_pDockBar, pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
  Command(ID_FILE_NEW);
  Pump();
  SavePng(pFrame->m_hWnd, "docked_toolbar.png");

  pFrame->FloatControlBar(&bar, CPoint(320, 240));
  ASSERT_TRUE(bar.IsFloating());
  Pump();
  SavePng(bar.GetParentFrame()->m_hWnd, "floating_toolbar.png");
  pFrame->SaveBarState("Bars");
  EXPECT_NE(HiveDword("Bars-Summary", "Bars"), 0xFFFFFFFFu);
  EXPECT_EQ(HiveDword("Bars-Summary", "ScreenCX"), (DWORD)::GetSystemMetrics(SM_CXSCREEN));
  // The toolbar's own section says floating at (320, 240).
  std::string section;
  const DWORD nBars = HiveDword("Bars-Summary", "Bars");
  for (DWORD i = 0; i < nBars && nBars != 0xFFFFFFFF; ++i) {
    const std::string name = "Bars-Bar" + std::to_string(i);
    if (HiveDword(name, "BarID") == AFX_IDW_TOOLBAR) section = name;
  }
  ASSERT_FALSE(section.empty());
  EXPECT_EQ(HiveDword(section, "Floating"), 1u);
  EXPECT_EQ(HiveDword(section, "XPos"), 320u);
  EXPECT_EQ(HiveDword(section, "YPos"), 240u);

  // The next run of the program finds its toolbar floating where it was left.
  app.CloseAllDocuments(FALSE);
  pFrame->DestroyWindow();
  app.m_pMainWnd = nullptr;
  auto* pNext = new CMainFrame;
  ASSERT_TRUE(pNext->LoadFrame(IDR_MAINFRAME));
  app.m_pMainWnd = pNext;
  pNext->LoadBarState("Bars");
  pNext->ShowWindow(SW_SHOW);
  Pump();
  ASSERT_TRUE(pNext->m_wndToolBar.IsFloating());
  CRect rect;
  pNext->m_wndToolBar.GetParentFrame()->GetWindowRect(rect);
  EXPECT_EQ(rect.TopLeft(), CPoint(320, 240));
  pNext->DockControlBar(&pNext->m_wndToolBar, AFX_IDW_DOCKBAR_LEFT);
  EXPECT_FALSE(pNext->m_wndToolBar.IsFloating());
  EXPECT_EQ(pNext->m_wndToolBar.m_pDockBar, pNext->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
}

TEST_F(MdiAppTest, ActiveCabinetPrintsDirectlyIntoAOnePagePdf) {
  const std::string pdf = tvtest::Folder("print") + "/skap.pdf";
  ::setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
  Command(ID_FILE_NEW);
  CMDIChildWnd* pChild = app.Frame()->MDIGetActive();
  ASSERT_NE(pChild, nullptr);
  Command(ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(CCabinetView::s_nPrintedPages, 1);
  EXPECT_TRUE(tv::ShownDialogs().empty());  // direct printing asks nothing
  FILE* pipe = ::popen(("pdfinfo '" + pdf + "' 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string info;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) info += line;
  ::pclose(pipe);
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

TEST_F(MdiAppTest, PreviewTakesTheMainFramesPaneAndGivesItBack) {
  Command(ID_FILE_NEW);
  CMDIChildWnd* pChild = app.Frame()->MDIGetActive();
  ASSERT_NE(pChild, nullptr);
  Command(ID_FILE_PRINT_PREVIEW);
  Pump();
  CWnd* pPane = CWnd::FromHandlePermanent(::GetDlgItem(app.Frame()->m_hWnd, AFX_IDW_PANE_FIRST));
  ASSERT_NE(dynamic_cast<CPreviewView*>(pPane), nullptr);
  SavePng(app.Frame()->m_hWnd, "preview.png");
  app.Frame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  Pump();
  // The MDI client is the frame's pane again.
  EXPECT_EQ(::GetDlgItem(app.Frame()->m_hWnd, AFX_IDW_PANE_FIRST), app.Frame()->m_hWndMDIClient);
  EXPECT_TRUE(::IsWindowVisible(app.Frame()->m_hWndMDIClient));
  EXPECT_EQ(app.Frame()->MDIGetActive(), pChild);
}


TEST_F(MdiAppTest, F1AsksForTheActiveFramesHelpContext) {
  tv::SetHtmlHelpProc(&tvtest::RecordHelpRequest);
  std::free(const_cast<char*>(app.m_pszHelpFilePath));
  app.m_pszHelpFilePath = strdup("C:\\Tovren\\Tovren.chm");
  Command(ID_FILE_NEW);
  Pump();
  tv::headless::PressKey(VK_F1);
  tv::headless::ReleaseKey(VK_F1);
  Pump();
  tv::SetHtmlHelpProc(nullptr);
  ASSERT_EQ(tvtest::HelpRequests().size(), 1u);
  EXPECT_EQ(tvtest::HelpRequests()[0].file, "C:\\Tovren\\Tovren.chm");
  // The focus is in the child's view: the child frame answers first.
  EXPECT_EQ(tvtest::HelpRequests()[0].data, DWORD_PTR(HID_BASE_RESOURCE + IDR_CABINET));
}

}  // namespace
