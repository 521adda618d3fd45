// CDocTemplate: making documents and frames of one kind, and finding the
// document of a path.
#include "framework/DocTemplate.h"

#include <cstring>

#include "framework/CreateContext.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"

#include "CreateObjectOf.h"
#include "DocumentPaths.h"
#include "FrameRouting.h"

// Ties a document class, a frame class and a view class to one resource id, and makes objects of
// them on demand. New documents get a back pointer to their template, and new frames receive the
// classes and the document through a creation context. The template's string, loaded once and
// split by index, also supplies the extension by which MatchDocType rates a path.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() = default;

// Repeated calls load nothing once the string is there; a resource id of 0 means there is none to
// load.
void CDocTemplate::LoadTemplate() {
  if (m_strDocStrings.IsEmpty() && m_nIDResource != 0) m_strDocStrings.LoadString(m_nIDResource);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
  if (pDoc) pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  // A document that has since moved to another template keeps its new pointer.
  if (pDoc && pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const {
  // The parts are separated by "\n"; a string with fewer parts has none.
  return tv::ExtractSubString(rString, m_strDocStrings, (int)index);
}

CDocument* CDocTemplate::CreateNewDocument() {
  auto* pDocument = tv::CreateObjectOf<CDocument>(m_pDocClass);
  if (!pDocument) return nullptr;
  AddDocument(pDocument);
  return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  // The context lives on the stack, so it is valid only while LoadFrame runs.
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  auto* pFrame = tv::CreateObjectOf<CFrameWnd>(m_pFrameClass);
  if (!pFrame) return nullptr;
  // A frame that fails to load destroys (and deletes) itself.
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
  return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  if (pFrame) pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified() {
  for (POSITION pos = GetFirstDocPosition(); pos;)
    if (!GetNextDoc(pos)->SaveModified()) return FALSE;
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // The position moves on before the document it named goes.
  for (POSITION pos = GetFirstDocPosition(); pos;) GetNextDoc(pos)->OnCloseDocument();
}

// An open document is looked for first, as it outranks any extension. Otherwise the extension
// decides between native and foreign, so this version rejects no path.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = nullptr;
  for (POSITION pos = GetFirstDocPosition(); pos;) {
    CDocument* pDoc = GetNextDoc(pos);
    if (tv::SameDocumentPath(pDoc->GetPathName(), lpszPathName)) {
      rpDocMatch = pDoc;
      return yesAlreadyOpen;
    }
  }
  CString strFilterExt;
  if (lpszPathName && GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty()) {
    // The found text includes the dot, as the filter extension must: "a.TXT" yields ".TXT", which
    // matches ".txt" regardless of case.
    const char* dot = std::strrchr(lpszPathName, '.');
    if (dot && strFilterExt.CompareNoCase(dot) == 0) return yesAttemptNative;
  }
  return yesAttemptForeign;
}

void CDocTemplate::OnIdle() {
  for (POSITION pos = GetFirstDocPosition(); pos;) GetNextDoc(pos)->OnIdle();
}

