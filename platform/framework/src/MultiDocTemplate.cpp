// CMultiDocTemplate: documents in MDI child frames sharing one menu.
#include "framework/MultiDocTemplate.h"

#include "framework/AfxMessageBox.h"
#include "framework/AfxModule.h"
#include "framework/AfxResourceIds.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/WaitCursor.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

// The back pointers are cleared first, because an open document would otherwise reach for a
// template that is gone.
CMultiDocTemplate::~CMultiDocTemplate() {
  // Documents still open lose their template, not their life.
  for (POSITION pos = m_docList.GetHeadPosition(); pos;) static_cast<CDocument*>(m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
  if (m_hMenuShared) ::DestroyMenu(m_hMenuShared);
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

// Safe to repeat: each handle is loaded only while it is still null, so all child frames share one
// menu and one accelerator table, which the destructor frees.
void CMultiDocTemplate::LoadTemplate() {
  CDocTemplate::LoadTemplate();
  if (m_nIDResource == 0) return;
  LPCSTR name = MAKEINTRESOURCE(m_nIDResource);
  if (!m_hMenuShared) m_hMenuShared = ::LoadMenu(AfxFindResourceHandle(name, RT_MENU), name);
  if (!m_hAccelTable) m_hAccelTable = ::LoadAccelerators(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
  // GetNext is not const, though it only moves the position; hence the cast.
  return static_cast<CDocument*>(const_cast<CPtrList&>(m_docList).GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
  // A document is listed once: null and repeated additions are ignored.
  if (!pDoc || m_docList.Find(pDoc)) return;
  CDocTemplate::AddDocument(pDoc);
  m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
  POSITION pos = pDoc ? m_docList.Find(pDoc) : nullptr;
  if (!pos) return;
  CDocTemplate::RemoveDocument(pDoc);
  m_docList.RemoveAt(pos);
}

namespace {

// Destroys the frame of a document that failed to start; a document that no
// view took (and so nobody closes) is deleted here.
void DiscardNewDocument(CDocument* pDocument, CFrameWnd* pFrame) {
  // Read before the frame goes, since destroying the last view may delete the document, and it
  // must not be touched after that.
  const bool viewless = pDocument->m_viewList.IsEmpty();
  pFrame->DestroyWindow();
  if (viewless) delete pDocument;
}

}  // namespace

// Creates document and frame first, then fills the document, then updates the views. Null means
// that nothing is left of either.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDocument = CreateNewDocument();
  if (!pDocument) {
    AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
    return nullptr;
  }
  // The frame's view joins the document; a failing frame must not close it.
  const BOOL bAutoDelete = pDocument->m_bAutoDelete;
  // With the flag on, losing its last view would delete the document while the frame is being
  // created, and the delete below would hit it a second time.
  pDocument->m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
  pDocument->m_bAutoDelete = bAutoDelete;
  if (!pFrame) {
    AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
    delete pDocument;
    return nullptr;
  }
  if (!lpszPathName) {
    SetDefaultTitle(pDocument);
    if (!bMakeVisible) pDocument->m_bEmbedded = TRUE;
    if (!pDocument->OnNewDocument()) {
      DiscardNewDocument(pDocument, pFrame);
      return nullptr;
    }
    // Counted only after success, so a failed attempt does not use up a number.
    ++m_nUntitledCount;
  } else {
    CWaitCursor wait;
    if (!pDocument->OnOpenDocument(lpszPathName)) {
      DiscardNewDocument(pDocument, pFrame);
      return nullptr;
    }
    // The path is set only once the file has been read, so a failed open does not reach this.
    pDocument->SetPathName(lpszPathName);
  }
  // Comes last, so that the views see the loaded or new document at their first update.
  InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
  return pDocument;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString strDocName;
  if (GetDocString(strDocName, docName) && !strDocName.IsEmpty()) {
    // With a document name of "Sheet" and two counted so far, the title is "Sheet3". A template
    // without a name gives the plain untitled text, with no number.
    strDocName.AppendFormat("%d", m_nUntitledCount + 1);
  } else {
    strDocName.LoadString(AFX_IDS_UNTITLED);
  }
  pDocument->SetTitle(strDocName);
}
