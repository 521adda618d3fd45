// The application: its templates, the main frame, the commands that are
// nobody else's, and the tour's place in the idle loop.
#include "DemoApp.h"

#include <afxdlgs.h>

#include "CabinetDoc.h"
#include "CabinetView.h"
#include "DiagramView.h"
#include "MainFrame.h"
#include "Tour.h"
#include "resources/DemoIds.h"

#include <cstdio>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
  ON_COMMAND(ID_DEMO_DIAGRAM, OnDemoDiagram)
  ON_COMMAND(ID_DEMO_QUESTION, OnDemoQuestion)
END_MESSAGE_MAP()

CDemoApp::CDemoApp() : CWinApp("Tavledemo") {}
CDemoApp::~CDemoApp() = default;

CMainFrame* CDemoApp::Frame() const { return static_cast<CMainFrame*>(m_pMainWnd); }

// The one option: --tour DIR. Anything else is told on standard error.
bool CDemoApp::ParseArguments() {
  for (size_t i = 0; i < m_arguments.size(); ++i) {
    const std::string& argument = m_arguments[i];
    if (argument == "--tour" && i + 1 < m_arguments.size()) {
      m_tourFolder = m_arguments[++i];
      continue;
    }
    std::fprintf(stderr, "tvdemo: unknown argument \"%s\"; usage: tvdemo [--tour DIR]\n", argument.c_str());
    return false;
  }
  return true;
}

BOOL CDemoApp::InitInstance() {
  if (!ParseArguments()) {
    m_nExitCode = 2;
    return FALSE;
  }
  SetRegistryKey("Tovren");
  auto* pCabinets = new CMultiDocTemplate(IDR_CABINET, RUNTIME_CLASS(CCabinetDoc), RUNTIME_CLASS(CMDIChildWnd),
                                          RUNTIME_CLASS(CCabinetView));
  AddDocTemplate(pCabinets);
  m_pDiagramTemplate = new CMultiDocTemplate(IDR_CABINET, RUNTIME_CLASS(CCabinetDoc), RUNTIME_CLASS(CMDIChildWnd),
                                             RUNTIME_CLASS(CDiagramView));
  auto* pFrame = new CMainFrame;
  if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
  m_pMainWnd = pFrame;
  pFrame->MoveWindow(0, 0, 960, 720);
  OnFileNew();
  pFrame->ShowWindow(SW_SHOW);
  pFrame->UpdateWindow();
  if (!m_tourFolder.empty()) {
    m_pTour = std::make_unique<CTour>(m_tourFolder, pFrame);
    pFrame->m_onMenuIdle = [this] { m_pTour->Idle(); };
  }
  return TRUE;
}

int CDemoApp::ExitInstance() {
  delete m_pDiagramTemplate;
  m_pDiagramTemplate = nullptr;
  CWinApp::ExitInstance();
  if (m_pTour) m_nExitCode = m_pTour->Finish();
  return m_nExitCode;
}

// The framework's idle work first (the bars' buttons and panes brought up
// to date), then the tour's next step.
BOOL CDemoApp::OnIdle(LONG lCount) {
  if (CWinApp::OnIdle(lCount)) return TRUE;
  if (!m_pTour) return FALSE;
  m_pTour->Idle();
  return !m_pTour->Done();
}

// A second view of the active cabinet: its single-line diagram.
void CDemoApp::OnDemoDiagram() {
  CMDIChildWnd* pChild = Frame()->MDIGetActive();
  CDocument* pDoc = pChild ? pChild->GetActiveDocument() : nullptr;
  if (!pDoc) return;
  CFrameWnd* pDiagram = m_pDiagramTemplate->CreateNewFrame(pDoc, pChild);
  if (pDiagram) m_pDiagramTemplate->InitialUpdateFrame(pDiagram, pDoc);
}

void CDemoApp::OnDemoQuestion() {
  const int answer = AfxMessageBox(IDS_QUESTION, MB_YESNOCANCEL | MB_ICONQUESTION);
  const char* said = answer == IDYES ? "Svar: Ja" : answer == IDNO ? "Svar: Nei" : "Svar: Avbryt";
  Frame()->m_wndStatusBar.SetPaneText(0, said);
}
