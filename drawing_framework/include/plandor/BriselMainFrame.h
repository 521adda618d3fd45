#pragma once
// CBriselMainFrame: the main frame of a drawing application. It adds
// nothing to the framework's main frame; its class answers type tests (a
// planner frame is a drawing frame) but is not created by name.
#include <afxext.h>

#include "framont/BaseMainFrame.h"

class CBriselMainFrame : public CBaseMainFrame {
  DECLARE_DYNAMIC(CBriselMainFrame)

 public:
  CBriselMainFrame();
  ~CBriselMainFrame() override;

 protected:
  DECLARE_MESSAGE_MAP()
};
