#pragma once
// What the tablet tests share: an application whose main window is a real
// frame with a status bar and a "PanelDrag" handler, tablet files written
// into the test's folder, pumping, mouse input at client points and PNGs.
#include <gtest/gtest.h>

#include <afxext.h>
#include <afxpriv.h>

#include <fstream>
#include <string>
#include <vector>

#include "display/Headless.h"
#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonCheckListDlg.h"
#include "tabulon/TabulonConfig.h"
#include "tabulon/TabulonIds.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

namespace tabulontest {

class CTabletApp : public CWinApp {
 public:
  CTabletApp() : CWinApp("TabulonTest") {}
};

// The main frame: a status bar, and the planner's handling of "PanelDrag"
// (the cell released, the record kept).
class CTabletFrame : public CFrameWnd {
 public:
  CStatusBar m_statusBar;
  std::vector<SPanelDragInfo> m_drops;
  std::vector<UINT> m_routed;  // other registered commands that arrived
  int m_nMoved = 0;
  int m_nDestroyed = 0;
  CTabulonCheckListDlg* m_pChooser = nullptr;  // gets the tablets' messages

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  CString StatusText() { return m_statusBar.GetPaneText(0); }

 protected:
  afx_msg LRESULT OnSlaveMoved(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSlaveDestroyed(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

void Pump();

// A file of the test's folder with that text; its path.
std::string WriteFile(const std::string& name, const std::string& text);
// A 24-bit BMP of w x h: grey (192) with a coloured square in the middle.
void WriteBmp(const std::string& path, int w, int h, COLORREF square);
// n picture lines "B<i>=p<i>.bmp;P;R<i>;S;Null;0;Tip <i>" after "Param=<param>",
// with their bitmaps in <folder>/Tablet/.
std::string TabletSection(const std::string& name, const std::string& param, int n, const std::string& folder);

// Clicks and drags in client coordinates of a window (left button).
void MoveTo(CWnd* pWnd, CPoint client);
void PressAt(CWnd* pWnd, CPoint client);
void ReleaseAt(CWnd* pWnd, CPoint client);
void ClickAt(CWnd* pWnd, CPoint client);

COLORREF ClientPixel(CWnd* pWnd, int x, int y);
bool SavePng(CWnd* pWnd, const std::string& name);

// The fixture: the application and a shown frame of 640 x 480 (a client
// area of about 630 x 450 above the status bar).
class TabletTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A configuration of n pictures of cells w x h, docked right, 1 column.
  CTabulonConfig* MakeConfig(const std::string& name, int n, int w = 40, int h = 40);
  // A tablet of the configuration made and laid out in the frame.
  CBitmapTablet* MakeTablet(CTabulonConfig* pConfig, UINT nID = ID_TABULON_FIRST_TABLET);

  CTabletApp m_app;
  CTabletFrame* m_pFrame = nullptr;
  std::vector<CTabulonConfig*> m_configs;
  std::string m_folder;
};

}  // namespace tabulontest
