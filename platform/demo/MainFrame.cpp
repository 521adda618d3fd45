// The main frame and its bars.
#include "MainFrame.h"

#include "resources/DemoIds.h"

namespace {
// Creates the frame's bars as the window itself is created and tells a listener when a menu loop
// goes idle. OnCreate builds each bar, then sets up docking and places the toolbars; a bar that
// cannot be made ends creation with -1, and the window is destroyed. This array gives the status
// bar its panes.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_ENTERIDLE()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, style) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) return -1;
  m_wndToolBar.SetWindowText("Standard");
  // The bar has an id of its own because CreateEx would otherwise give it the default toolbar id,
  // which m_wndToolBar already has.
  if (!m_wndDrawBar.CreateEx(this, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), IDW_DRAWBAR) ||
      !m_wndDrawBar.LoadToolBar(IDR_DRAWING))
    return -1;
  m_wndDrawBar.SetWindowText("Tegning");
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 3)) return -1;
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  m_wndDrawBar.EnableDocking(CBRS_ALIGN_ANY);
  // The bars and the frame must all allow docking before DockControlBar is called.
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  // The drawing bar floats over the work space, right of the first document.
  CRect frame;
  GetWindowRect(&frame);
  FloatControlBar(&m_wndDrawBar, CPoint(frame.left + 560, frame.top + 140));
  return 0;
}

void CMainFrame::OnEnterIdle(UINT nWhy, CWnd* pWho) {
  CMDIFrameWnd::OnEnterIdle(nWhy, pWho);
  // Idle time in a modal dialog arrives here too, with MSGF_DIALOGBOX, and is not passed on.
  // Calling an empty std::function would throw, hence the second test.
  if (nWhy == MSGF_MENU && m_onMenuIdle) m_onMenuIdle();
}
