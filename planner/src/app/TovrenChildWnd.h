#pragma once
// CTovrenChildWnd: the child frame of a project: toolbar 6101, bar
// positions under "Tovren", the toolbar and view-mode commands.
#include "plandor/BriselMdiChild.h"

class CTovrenToolBar;

class CTovrenChildWnd : public CBriselMdiChild {
  DECLARE_DYNCREATE(CTovrenChildWnd)

 public:
  CTovrenChildWnd();
  ~CTovrenChildWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void ActivateFrame(int nCmdShow = -1) override;
  CTovrenToolBar* GetTovrenToolBar() const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnToggleToolBar();
  afx_msg void OnUpdateToggleToolBar(CCmdUI* pCmdUI);
  afx_msg void OnViewMode(UINT nID);
  afx_msg void OnUpdateViewMode(CCmdUI* pCmdUI);
  afx_msg BOOL OnViewModeChanged(void* pMode);
  DECLARE_MESSAGE_MAP()

 private:
  void BindRulersToView();
};
