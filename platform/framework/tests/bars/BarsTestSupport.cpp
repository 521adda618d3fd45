/*
 * Gives the bar tests their frame window, one idle pass on demand and the clean-up. CreateFrame
 * also makes the frame the application's main window, so TearDown destroys it if it still exists
 * and then clears both pointers.
 */
#include "BarsTestSupport.h"

namespace barstest {

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
  ON_COMMAND(ID_TOOL_A, OnToolA)
  ON_COMMAND(IDC_BAR_HANDLED, OnHandled)
  ON_UPDATE_COMMAND_UI(ID_TOOL_D, OnUpdateToolD)
END_MESSAGE_MAP()

CTestFrame* CreateFrame(int cx, int cy) {
  auto* pFrame = new CTestFrame;
  if (!pFrame->Create(nullptr, "Stavtest", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 40 + cx, 40 + cy))) return nullptr;
  AfxGetApp()->m_pMainWnd = pFrame;
  return pFrame;
}

void IdleUpdate(CWnd* pFrame) {
  pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

CRect RectInParent(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(rect);
  // GetWindowRect gives screen coordinates, and they stay so for a window without a parent.
  if (CWnd* pParent = pWnd->GetParent()) pParent->ScreenToClient(rect);
  return rect;
}

void BarsTest::SetUp() { m_app.SetRegistryKey("Quenor"); }

void BarsTest::TearDown() {
  if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
  m_pFrame = nullptr;
  m_app.m_pMainWnd = nullptr;
}

}  // namespace barstest
