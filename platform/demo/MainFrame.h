#pragma once
// The main frame: the MDI client, the standard toolbar docked at the top,
// the drawing toolbar floating beside it, the status bar with the menu's
// prompts and the keyboard's indicators.
#include <afxext.h>
#include <afxwin.h>

#include <functional>

class CMainFrame : public CMDIFrameWnd {
 public:
  CToolBar m_wndToolBar;
  CToolBar m_wndDrawBar;
  CStatusBar m_wndStatusBar;
  // Called each time a menu loop on the frame waits for input.
  std::function<void()> m_onMenuIdle;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
  DECLARE_MESSAGE_MAP()
};
