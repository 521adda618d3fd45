// The framework's document template.
#include "framont/BaseMultiDocTemplate.h"

// Builds the frame window for a document: it fills a creation context, makes the frame from its
// runtime class and loads it, returning null when a step fails.
IMPLEMENT_DYNAMIC(CBaseMultiDocTemplate, CMultiDocTemplate)

CBaseMultiDocTemplate::CBaseMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                             CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CBaseMultiDocTemplate::~CBaseMultiDocTemplate() = default;

CFrameWnd* CBaseMultiDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  CCreateContext context;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = this;
  context.m_pLastView = nullptr;
  context.m_pCurrentFrame = pOther;
  if (!m_pFrameClass) return nullptr;
  CObject* object = m_pFrameClass->CreateObject();
  // The cast gives null both for a failed creation and for a class that is not a frame, so one
  // branch handles both; deleting null does nothing.
  auto* pFrame = dynamic_cast<CFrameWnd*>(object);
  if (!pFrame) {
    delete object;
    return nullptr;
  }
  // A frame that fails to load destroys (and deletes) itself.
  if (!pFrame->LoadFrame(m_nIDResource, kFrameStyle, nullptr, &context)) return nullptr;
  return pFrame;
}
