#pragma once
// CDialogBar: a control bar laid out by a dialog template. The template's
// controls become the bar's children; its size is the bar's while docked.
// At idle each control takes its state from the frame (CCmdUI): a push
// button whose command has no handler anywhere on the route is disabled.
#include "framework/ControlBar.h"

class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)

 public:
  CDialogBar();
  ~CDialogBar() override;

  // nStyle: window and CBRS_ styles; the template's own style is replaced
  // by that of a child window.
  virtual BOOL Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID);
  virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  CSize m_sizeDefault;  // the template's size in pixels

 protected:
  DECLARE_MESSAGE_MAP()
};
