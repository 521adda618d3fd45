// CDocManager: the application's templates, File New and Open, and the
// file dialog of the documents.
#include "framework/DocManager.h"

#include <cstdio>
#include <string>

#include "framework/AfxMessageBox.h"
#include "framework/AfxResourceIds.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FileDialog.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include "DocumentPaths.h"

// Keeps the list of document templates and answers the application's file commands through it.
// Opening a path asks the templates in list order how well they match, then either activates the
// document already open or lets the best template open it. File Open only prompts for a name, with
// a filter built from the templates' strings, and passes it to the application object. Saving,
// closing and counting walk the same list and leave the work on each document to its template.
IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::CDocManager() = default;

// Templates without m_bAutoDelete belong to someone else and are only dropped from the list.
// GetNext moves pos on before the delete.
CDocManager::~CDocManager() {
  for (POSITION pos = m_templateList.GetHeadPosition(); pos;) {
    auto* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    if (pTemplate->m_bAutoDelete) delete pTemplate;
  }
  m_templateList.RemoveAll();
}

// A template already in the list is ignored; a second entry would be deleted twice by the
// destructor. Its strings are loaded before it joins, ready for the filter and for matching
// extensions.
void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
  if (!pTemplate || m_templateList.Find(pTemplate)) return;
  pTemplate->LoadTemplate();
  m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }

// Advances pos, which becomes null after the last template; pos must not be null on entry.
CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const {
  return static_cast<CDocTemplate*>(const_cast<CPtrList&>(m_templateList).GetNext(pos));
}

namespace {

// Brings the frame of an open document to the front (and the main frame
// around it, for an MDI child).
void ActivateDocument(CDocument* pDocument) {
  POSITION pos = pDocument->GetFirstViewPosition();
  // A document without views has no frame to bring forward.
  if (!pos) return;
  CView* pView = pDocument->GetNextView(pos);
  CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
  if (pFrame) pFrame->ActivateFrame();
  CWinApp* pApp = AfxGetApp();
  CWnd* pMainWnd = pApp ? pApp->m_pMainWnd : nullptr;
  // In a single-document program the main window is the document's frame itself, which has been
  // activated already.
  if (pMainWnd && pMainWnd != pFrame && pMainWnd->IsFrameWnd()) static_cast<CFrameWnd*>(pMainWnd)->ActivateFrame();
}

// A name as the shell may hand it: in quotes.
CString Unquoted(LPCSTR lpszFileName) {
  std::string name = lpszFileName ? lpszFileName : "";
  // With "C:\my file.txt" in quotes, the outer pair goes and the inner space stays. The size test
  // keeps a lone quote from counting as both ends.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  return CString(name.c_str());
}

}  // namespace

CDocument* CDocManager::OpenDocumentFile(LPCSTR lpszFileName) {
  const CString path = tv::FullDocumentPath(Unquoted(lpszFileName));
  if (path.IsEmpty()) return nullptr;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  CDocTemplate* pBestTemplate = nullptr;
  CDocument* pOpenDocument = nullptr;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    CDocument* pMatch = nullptr;
    const CDocTemplate::Confidence match = pTemplate->MatchDocType(path, pMatch);
    // The comparison is strict, so among equal matches the template added first wins: foreign,
    // native, native picks the second.
    if (match > bestMatch) {
      bestMatch = match;
      pBestTemplate = pTemplate;
    }
    if (match == CDocTemplate::yesAlreadyOpen) {
      pOpenDocument = pMatch;
      // No later template can do better than a document that is already open, so the search ends
      // here.
      break;
    }
  }
  if (pOpenDocument) {
    ActivateDocument(pOpenDocument);
    return pOpenDocument;
  }
  // Still null only when no template rated the path above noAttempt, as with an empty list.
  if (!pBestTemplate) {
    AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
    return nullptr;
  }
  return pBestTemplate->OpenDocumentFile(path);
}

// The first refusal stops the walk, so later templates are not asked; documents saved before that
// stay saved.
BOOL CDocManager::SaveAllModified() {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
    if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount() {
  int count = 0;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    // GetNextDoc is called only to move docPos on; the document it returns is not needed.
    for (POSITION docPos = pTemplate->GetFirstDocPosition(); docPos; pTemplate->GetNextDoc(docPos)) ++count;
  }
  return count;
}

int CDocManager::GetDocumentCount() { return GetOpenDocumentCount(); }

namespace {

// "Name (*.ext)|*.ext|" of a template with both parts; its extension
// becomes the dialog's default one when none is set yet.
void AppendTemplateFilter(std::string& filter, CString& defaultExt, CDocTemplate* pTemplate) {
  CString filterName, filterExt;
  if (!pTemplate->GetDocString(filterName, CDocTemplate::filterName) || filterName.IsEmpty()) return;
  if (!pTemplate->GetDocString(filterExt, CDocTemplate::filterExt) || filterExt.IsEmpty()) return;
  const std::string ext = filterExt.GetString();
  // A name of "Text Files (*.txt)" with extension ".txt" adds "Text Files (*.txt)|*.txt|".
  filter += std::string(filterName.GetString()) + "|*" + ext + "|";
  // The default extension goes without its dot, so ".txt" gives "txt".
  if (defaultExt.IsEmpty()) defaultExt = ext.c_str() + (ext[0] == '.' ? 1 : 0);
}

}  // namespace

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate) {
  std::string filter;
  CString defaultExt;
  if (pTemplate) {
    AppendTemplateFilter(filter, defaultExt, pTemplate);
  } else {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) AppendTemplateFilter(filter, defaultExt, GetNextDocTemplate(pos));
  }
  CString allFilter;
  allFilter.LoadString(AFX_IDS_ALLFILTER);
  // The second bar at the end closes the whole filter list.
  filter += std::string(allFilter.GetString()) + "|*.*||";

  CFileDialog dlgFile(bOpenFileDialog, defaultExt.IsEmpty() ? nullptr : defaultExt.GetString(), fileName,
                      OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | lFlags, filter.c_str());
  CString title;
  title.LoadString(nIDSTitle);
  // The dialog keeps only a pointer to the text, so title has to live until DoModal returns.
  dlgFile.m_ofn.lpstrTitle = title;
  // On cancel fileName keeps the value it came with.
  if (dlgFile.DoModal() != IDOK) return FALSE;
  fileName = dlgFile.GetPathName();
  return TRUE;
}

BOOL CDocManager::OnDDECommand(LPSTR lpszCommand) {
  // No DDE conversation reaches this program: the request is only logged.
  std::fprintf(stderr, "DDE: command ignored: %s\n", lpszCommand ? lpszCommand : "");
  return FALSE;
}

void CDocManager::OnFileNew() {
  // One kind of document here: the first template makes it, no chooser.
  POSITION pos = GetFirstDocTemplatePosition();
  if (!pos) {
    AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
    return;
  }
  GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
  CString newName;
  if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
  // Goes through the application object rather than straight to OpenDocumentFile above, so an
  // override there sees the request too.
  if (CWinApp* pApp = AfxGetApp()) pApp->OpenDocumentFile(newName);
}
