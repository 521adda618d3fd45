#pragma once
// CCreateContext: what a frame needs to make its view (the view's class,
// the document it shows, the template); LoadFrame passes it down to
// OnCreateClient and on to the view's WM_CREATE.
#include "framework/AfxDefs.h"

class CRuntimeClass;
class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;

struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};
