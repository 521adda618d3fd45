#pragma once
// CBaseMDIClientWnd: the subclass of the main frame's MDI client window. It
// arranges the minimised children again after every resize; the planner
// derives from it to paint a background picture.
#include <afxwin.h>

class CBaseMDIClientWnd : public CWnd {
  DECLARE_DYNAMIC(CBaseMDIClientWnd)

 public:
  CBaseMDIClientWnd();
  ~CBaseMDIClientWnd() override;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};
