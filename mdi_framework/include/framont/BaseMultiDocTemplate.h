#pragma once
// CBaseMultiDocTemplate: the framework's multi-document template, loading
// its child frames with the style 0xC78000 (the overlapped-window style
// without the system menu, add-to-title).
#include <afxwin.h>

class CBaseMultiDocTemplate : public CMultiDocTemplate {
  DECLARE_DYNAMIC(CBaseMultiDocTemplate)

 public:
  CBaseMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                        CRuntimeClass* pViewClass);
  ~CBaseMultiDocTemplate() override;

  static constexpr DWORD kFrameStyle = 0xC78000;
  CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) override;
};
