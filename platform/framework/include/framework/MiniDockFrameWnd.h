#pragma once
// CMiniDockFrameWnd: the small captioned frame a floating control bar lives
// in. It holds one floating dock bar (AFX_IDW_DOCKBAR_FLOAT) with the bar;
// its title is the bar's window text. Closing it hides the bar; a double
// click on its caption docks the bar again; dragging the caption moves it
// (with the bar's drag rectangle and docking, as a drag by the gripper).
#include "framework/DockBar.h"
#include "framework/FrameWnd.h"

class CMiniDockFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMiniDockFrameWnd)

 public:
  CMiniDockFrameWnd();
  ~CMiniDockFrameWnd() override;

  // pParent: the frame that docks the bar (the mini frame's owner).
  virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
  // Fits the mini frame round its dock bar.
  void RecalcLayout(BOOL bNotify = TRUE) override;

  CDockBar m_wndDockBar{TRUE};

 protected:
  // The first bar it holds, null when empty.
  CControlBar* FirstBar() const;

  afx_msg void OnClose();
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  DECLARE_MESSAGE_MAP()
};
