// CDocument: title and path, views, the file's life through CArchive, and
// the questions before it closes.
#include "framework/Document.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "framework/AfxMessageBox.h"
#include "framework/AfxResourceIds.h"
#include "framework/Archive.h"
#include "framework/ArchiveException.h"
#include "framework/DocTemplate.h"
#include "framework/File.h"
#include "framework/FileDialog.h"
#include "framework/FileException.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"
#include "framework/WaitCursor.h"
#include "framework/WinApp.h"

#include "DocumentPaths.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // Views outliving their document must not point at it.
  for (POSITION pos = m_viewList.GetHeadPosition(); pos;) static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
  m_viewList.RemoveAll();
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

// ---- Title, path and modified flag ----

void CDocument::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
  m_strPathName = tv::FullDocumentPath(lpszPathName);
  SetTitle(tv::DocumentFileName(m_strPathName));
  if (bAddToMRU && AfxGetApp()) AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::ClearPathName() { m_strPathName.Empty(); }

BOOL CDocument::IsModified() { return m_bModified; }

void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

// ---- Views ----

void CDocument::AddView(CView* pView) {
  if (!pView || m_viewList.Find(pView)) return;
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  POSITION pos = pView ? m_viewList.Find(pView) : nullptr;
  if (!pos) return;
  m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
  OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }

CView* CDocument::GetNextView(POSITION& rPosition) const {
  return static_cast<CView*>(const_cast<CPtrList&>(m_viewList).GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    CView* pView = GetNextView(pos);
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
  }
}

void CDocument::SendInitialUpdate() {
  for (POSITION pos = GetFirstViewPosition(); pos;) GetNextView(pos)->OnInitialUpdate();
}

void CDocument::OnChangedViewList() {
  // The last view gone takes an automatic document with it.
  if (m_viewList.IsEmpty() && m_bAutoDelete) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
  // Each frame showing this document gets its number (":1", ":2"), or 0
  // when it is the only one; then its title follows. Only views that show
  // count: the views put aside while a print preview holds the frame do not
  // make the preview a second window.
  std::vector<CFrameWnd*> frames;
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    CView* pView = GetNextView(pos);
    CFrameWnd* pFrame = pView->m_hWnd && pView->IsWindowVisible() ? pView->GetParentFrame() : nullptr;
    if (pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end()) frames.push_back(pFrame);
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    frames[i]->m_nWindow = frames.size() == 1 ? 0 : (int)i + 1;
    frames[i]->OnUpdateFrameTitle(TRUE);
  }
}

// ---- Life ----

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

CFile* CDocument::GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  auto* pFile = new CFile;
  if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
    delete pFile;
    return nullptr;
  }
  return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort) {
  if (!pFile) return;
  if (bAbort)
    pFile->Abort();
  else
    pFile->Close();  // may throw: the caller then aborts and releases it again
  delete pFile;
}

namespace {

// A document's archive moves the file in pieces of this size: a project of
// a few megabytes is read and written in tens of calls, not hundreds.
constexpr int kDocumentArchiveBuffer = 64 * 1024;

}  // namespace

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
  CFileException fe;
  CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
  if (!pFile) {
    ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  DeleteContents();
  SetModifiedFlag();  // what was read so far counts as changed until the end
  try {
    CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete, kDocumentArchiveBuffer);
    loadArchive.m_pDocument = this;
    CWaitCursor wait;
    if (pFile->GetLength() != 0) Serialize(loadArchive);
    loadArchive.Close();
    ReleaseFile(pFile, FALSE);
  } catch (CException* e) {
    ReleaseFile(pFile, TRUE);
    DeleteContents();
    ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    e->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
  CFileException fe;
  CFile* pFile = GetFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
  if (!pFile) {
    ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
    return FALSE;
  }
  try {
    // The archive's last buffer and the file's close can fail as well (a
    // full disk): both are inside, so such a save is never reported as done.
    CArchive saveArchive(pFile, CArchive::store | CArchive::bNoFlushOnDelete, kDocumentArchiveBuffer);
    saveArchive.m_pDocument = this;
    CWaitCursor wait;
    Serialize(saveArchive);
    saveArchive.Close();
    ReleaseFile(pFile, FALSE);
  } catch (CException* e) {
    ReleaseFile(pFile, TRUE);
    ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    e->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // Destroying the frames removes the views; the document must outlive that.
  const BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  while (!m_viewList.IsEmpty()) {
    auto* pView = static_cast<CView*>(m_viewList.GetHead());
    CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
    if (pFrame) {
      PreCloseFrame(pFrame);
      pFrame->DestroyWindow();
    } else if (pView->m_hWnd) {
      pView->DestroyWindow();
    }
    if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView) RemoveView(pView);  // no window took it away
  }
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

// ---- Questions ----

void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
  if (e && e->IsKindOf(RUNTIME_CLASS(CUserException))) return;  // the user has been told already
  UINT nIDP = nIDPDefault;
  if (e && e->IsKindOf(RUNTIME_CLASS(CFileException))) {
    switch (static_cast<CFileException*>(e)->m_cause) {
      case CFileException::fileNotFound:
      case CFileException::badPath:
        nIDP = AFX_IDP_FAILED_INVALID_PATH;
        break;
      case CFileException::diskFull:
        nIDP = AFX_IDP_FAILED_DISK_FULL;
        break;
      case CFileException::accessDenied:
      case CFileException::sharingViolation:
        nIDP = bSaving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
        break;
      case CFileException::hardIO:
        nIDP = bSaving ? AFX_IDP_FAILED_IO_ERROR_WRITE : AFX_IDP_FAILED_IO_ERROR_READ;
        break;
      default:
        break;
    }
  } else if (e && e->IsKindOf(RUNTIME_CLASS(CArchiveException))) {
    switch (static_cast<CArchiveException*>(e)->m_cause) {
      case CArchiveException::badSchema:
      case CArchiveException::badClass:
      case CArchiveException::badIndex:
      case CArchiveException::endOfFile:
        nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
        break;
      default:
        break;
    }
  }
  AfxMessageBox(tv::FormatPrompt(nIDP, lpszPathName ? lpszPathName : ""), MB_ICONEXCLAMATION, nIDP);
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
  // Another frame still showing the document keeps it open without asking.
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    CView* pView = GetNextView(pos);
    if (pView->m_hWnd && pView->GetParentFrame() != pFrame) return TRUE;
  }
  return SaveModified();
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strPathName.IsEmpty() ? m_strTitle : tv::DocumentFileName(m_strPathName);
  if (name.IsEmpty()) name.LoadString(AFX_IDS_UNTITLED);
  switch (AfxMessageBox(tv::FormatPrompt(AFX_IDP_ASK_TO_SAVE, name), MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      return DoFileSave();
    default:
      return TRUE;  // No: the changes are dropped
  }
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

// ---- Saving ----

BOOL CDocument::DoFileSave() {
  // A file that is gone or read-only is saved under a name asked for.
  const DWORD dwAttrib = ::GetFileAttributes(m_strPathName);
  if (m_strPathName.IsEmpty() || dwAttrib == INVALID_FILE_ATTRIBUTES || (dwAttrib & FILE_ATTRIBUTE_READONLY))
    return DoSave(nullptr);
  return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  CString newName = lpszPathName ? lpszPathName : "";
  if (newName.IsEmpty()) {
    CDocTemplate* pTemplate = GetDocTemplate();
    newName = m_strPathName;
    if (bReplace && newName.IsEmpty()) {
      // The title proposes the name, cut before characters a name cannot hold.
      newName = m_strTitle;
      const int iBad = newName.FindOneOf("#%;/\\");
      if (iBad != -1) newName = newName.Left(iBad);
      CString strExt;
      if (pTemplate && pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty()) newName += strExt;
    }
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->DoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                         OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, pTemplate))
      return FALSE;
  }
  CWaitCursor wait;
  if (!OnSaveDocument(newName)) {
    // A file this save named and began is not left half written.
    if (!lpszPathName || !*lpszPathName) ::DeleteFile(newName);
    return FALSE;
  }
  if (bReplace) SetPathName(newName);
  return TRUE;
}

HMENU CDocument::GetDefaultMenu() { return nullptr; }

HACCEL CDocument::GetDefaultAccelerator() { return nullptr; }

void CDocument::OnIdle() {}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Commands ----

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }
