#pragma once
// CMDIChildWnd: a document frame inside an MDI frame's client. It carries
// the menu and accelerators shared by the documents of its template
// (m_hMenuShared, m_hAccelTable); when it becomes active the MDI frame shows
// that menu, and when the last child goes the frame's own menu comes back.
#include "framework/FrameWnd.h"

class CMDIFrameWnd;

// void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd):
// WM_MDIACTIVATE as a child gets it (wParam the child losing, lParam the
// child gaining the activation).
#define ON_WM_MDIACTIVATE()                                                                        \
  TV_ON_VOID(WM_MDIACTIVATE, pThis->OnMDIActivate((HWND)call.lParam == pThis->m_hWnd, TV_WND(call.lParam), \
                                                  TV_WND(call.wParam)))

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)

 public:
  CMDIChildWnd();

  HMENU m_hMenuShared = nullptr;

  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                      CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  CMDIFrameWnd* GetMDIFrame();
  void MDIDestroy();
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  void SetHandles(HMENU hMenu, HACCEL hAccel);

  // ---- Overrides ----
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void ActivateFrame(int nCmdShow = -1) override;
  CWnd* GetMessageBar() override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The MDI frame shows this child's shared menu (bActive) or its own.
  virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
  void OnUpdateFrameMenu(HMENU hMenuAlt) override { CFrameWnd::OnUpdateFrameMenu(hMenuAlt); }

  BOOL m_bPseudoInactive = FALSE;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()

  friend class CMDIFrameWnd;
};
