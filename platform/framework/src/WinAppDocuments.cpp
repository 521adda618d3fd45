// CWinApp's documents: the templates through the document manager, the
// file commands, the shell command of the command line and the recent files.
#include <cstdio>

#include "framework/AfxResourceIds.h"
#include "framework/CmdUI.h"
#include "framework/CommandLineInfo.h"
#include "framework/DocManager.h"
#include "framework/Document.h"
#include "framework/RecentFileList.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::DocManagerDeleter::~DocManagerDeleter() {
  delete pApp->m_pDocManager;
  pApp->m_pDocManager = nullptr;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (!m_pDocManager) m_pDocManager = new CDocManager;
  m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
  return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const { return m_pDocManager->GetNextDocTemplate(pos); }

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
  return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

BOOL CWinApp::SaveAllModified() { return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE; }

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  if (m_pDocManager) m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() { return m_pDocManager ? m_pDocManager->GetOpenDocumentCount() : 0; }

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
  return m_pDocManager && m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

BOOL CWinApp::OnDDECommand(LPSTR lpszCommand) {
  return m_pDocManager && m_pDocManager->OnDDECommand(lpszCommand);
}

void CWinApp::OnFileNew() {
  if (m_pDocManager) m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen() {
  if (m_pDocManager) m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // Started by a client ("/Embedding", "/Automation"): no document
      // until the client asks for one.
      if (rCmdInfo.m_bRunEmbedded || rCmdInfo.m_bRunAutomated) return TRUE;
      // The application's own File New handler, when it has one, makes it.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
      // Prints without showing the program, which then ends.
      m_nCmdShow = SW_HIDE;
      if (OpenDocumentFile(rCmdInfo.m_strFileName) && m_pMainWnd) {
        m_pCmdInfo = &rCmdInfo;
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        m_pCmdInfo = nullptr;
      }
      return FALSE;
    }
    case CCommandLineInfo::FileDDE:
      std::fprintf(stderr, "DDE: no conversation is served; the request is ignored\n");
      return TRUE;
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
      // Registration runs and ends the program; the servers write their keys.
      return FALSE;
    default:
      return TRUE;
  }
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
  if (!m_pRecentFileList) return FALSE;
  const int nIndex = (int)(nID - ID_FILE_MRU_FILE1);
  if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize()) return FALSE;
  const CString name = (*m_pRecentFileList)[nIndex];  // a copy: opening reorders the list
  if (name.IsEmpty()) return FALSE;
  if (!OpenDocumentFile(name)) {
    // A name that cannot be opened (any more) leaves the list.
    for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
      if ((*m_pRecentFileList)[i].CompareNoCase(name) == 0) {
        m_pRecentFileList->Remove(i);
        break;
      }
    }
  }
  return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (!m_pRecentFileList)
    pCmdUI->Enable(FALSE);
  else
    m_pRecentFileList->UpdateMenu(pCmdUI);
}
