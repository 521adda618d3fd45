#pragma once
// CBriselMdiChild: the child frame of a drawing. It registers the four
// drawing bars (19202, 19203, 19200 as CDessinToolBar, 19201 as
// CFontToolBar) and keeps bars and bar positions ("General", or "Decor"
// while its view edits a multi-object) in step when drawing windows are
// activated. Created by name; the planner derives its child from it.
#include <afxext.h>

#include "framont/BaseMdiChild.h"

class CBriselMdiChild : public CBaseMdiChild {
  DECLARE_DYNCREATE(CBriselMdiChild)

 public:
  CBriselMdiChild();
  ~CBriselMdiChild() override;

  // The profile name of the bar positions: "Decor" while the active view
  // is in decor-editing mode, else "General".
  const char* PositionProfile();

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnDestroy();

 protected:
  DECLARE_MESSAGE_MAP()
};
