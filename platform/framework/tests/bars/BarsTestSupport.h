#pragma once
// What the bar tests share: the application (its profile in the test's
// registry), a main frame with a few command handlers, idle updates as the
// thread's idle time sends them, pumping and PNGs.
#include <gtest/gtest.h>

#include <afxext.h>
#include <afxpriv.h>
#include <afxadv.h>

#include <string>

#include "../support/Pump.h"
#include "../support/SavePng.h"
#include "resources/BarsTestIds.h"

namespace barstest {

class CBarsApp : public CWinApp {
 public:
  CBarsApp() : CWinApp("BarsTest") {}
};

// ID_TOOL_A and IDC_BAR_HANDLED have command handlers, ID_TOOL_D an update
// handler that checks it; ID_TOOL_B, ID_TOOL_C and IDC_BAR_UNHANDLED have none.
class CTestFrame : public CFrameWnd {
 public:
  int m_nToolA = 0;
  int m_nHandled = 0;

 protected:
  afx_msg void OnToolA() { ++m_nToolA; }
  afx_msg void OnHandled() { ++m_nHandled; }
  afx_msg void OnUpdateToolD(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
  DECLARE_MESSAGE_MAP()
};

// A visible frame at (40, 40) with a client area of about cx x cy.
CTestFrame* CreateFrame(int cx = 640, int cy = 420);

using tvtest::Pump;
// The idle update of the thread: WM_IDLEUPDATECMDUI to the frame and its
// descendants, with the disable-without-handler flag.
void IdleUpdate(CWnd* pFrame);
using tvtest::SavePng;

// A window's rectangle in its parent's client coordinates.
CRect RectInParent(CWnd* pWnd);

class BarsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  CBarsApp m_app;
  CTestFrame* m_pFrame = nullptr;  // made by tests that need it; destroyed here
};

}  // namespace barstest
