#pragma once
// The framework's test application: an MDI frame with the coordinate panes
// in its status bar, a graphic document and its graphic view in a child
// frame that records the ruler commands, and a script of steps run one per
// idle period of CBaseApp::Run (injected input, checks); the last posts the
// quit.
#include <afxext.h>
#include <afxwin.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "../FramontTestSupport.h"
#include "TestAppIds.h"
#include "framont/BaseApp.h"
#include "framont/BaseDoc.h"
#include "framont/DrawCursor.h"
#include "framont/GraphView.h"

namespace framonttest {

// Takes the two points of the test tool's command.
class CTestDoc : public CBaseDoc {
  DECLARE_DYNCREATE(CTestDoc)

 public:
  std::vector<CPoint> received;
  std::vector<void*> payloads;  // of ID_TEST_PAYLOAD

 protected:
  afx_msg BOOL OnPoints(void* pPoints);
  afx_msg BOOL OnPayload(void* pData);
  DECLARE_MESSAGE_MAP()
};

// Its base tool draws nothing; it records the mouse-focus changes it is
// told of (the message and its wParam).
class CTestView : public CGraphView {
  DECLARE_DYNCREATE(CTestView)

 public:
  std::vector<std::pair<UINT, WPARAM>> focusEvents;
  void OnInitialUpdate() override;
  CTestDoc* Doc() const { return static_cast<CTestDoc*>(GetDocument()); }
  using CGraphView::OnHScroll;
  using CGraphView::OnVScroll;
  using CGraphView::OnMouseWheel;
  using CGraphView::m_viewContext;
  using CGraphView::m_rcPrevView;

 protected:
  afx_msg LRESULT OnSetFocusRecorded(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKillFocusRecorded(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// Records the rulers' commands: 49001 (bar, change) and 49007 (-1 for
// null, else the int).
class CTestChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CTestChild)

 public:
  std::vector<std::pair<int, int>> scrolls;
  std::vector<int> sizes;

 protected:
  afx_msg BOOL OnRulerScroll(void* pChange);
  afx_msg BOOL OnRulerSize(void* pValue);
  DECLARE_MESSAGE_MAP()
};

class CTestMainFrame : public CMDIFrameWnd {
 public:
  CStatusBar m_wndStatusBar;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  DECLARE_MESSAGE_MAP()
};

// A two-point drawing tool sending its points to the document, counting
// its destructor runs.
class CTwoPointTool : public CDrawCursor {
 public:
  static int s_nDeleted;
  CTwoPointTool();
  ~CTwoPointTool() override;
  BOOL DoAction() override;
  int Points() const { return m_nLastPoint + 1; }
};

class CTestApp : public CBaseApp {
 public:
  CTestApp();
  CMultiDocTemplate* m_pTemplate = nullptr;
  // The frame and the child class to start with (the test's own by default).
  std::function<CMDIFrameWnd*()> makeFrame;
  CRuntimeClass* childClass = nullptr;
  std::deque<std::function<void()>> steps;
  std::vector<LONG> idleCalls;

  // Frame, status bar and one document in a maximised child.
  bool Start(bool withDocument = true);
  void Stop();
  // Runs the steps through CBaseApp::Run, then quits.
  int RunSteps();

  CTestMainFrame* Frame() const { return dynamic_cast<CTestMainFrame*>(m_pMainWnd); }
  CMDIFrameWnd* MdiFrame() const { return dynamic_cast<CMDIFrameWnd*>(m_pMainWnd); }
  CTestView* View() const;
  CTestChild* Child() const;
  // Steps run only at the loop's own idle calls, not at those of a tool
  // change (YieldAction) while a message or a step is handled.
  BOOL OnIdle(LONG lCount) override;
  BOOL PumpMessage() override;
  BOOL IsIdleMessage(MSG* pMsg) override;

  DECLARE_MESSAGE_MAP()

 private:
  bool m_bQuitPosted = false;
  bool m_bRunning = false;
  int m_nBusy = 0;          // pumping a message or running a step
  bool m_bAfterPump = false;  // the loop has not finished with the message pumped
};

// ---- Input and pictures ----

// A point of the view's client area on the screen.
POINT ScreenOf(CWnd* wnd, int x, int y);
void MoveTo(CWnd* wnd, int x, int y);
void ClickAt(CWnd* wnd, int x, int y, int button = VK_LBUTTON);
// The view's pixel at a client point, read from its backing image.
COLORREF ClientPixel(CWnd* wnd, int x, int y);
// The client area's pixels, row by row.
std::vector<COLORREF> ClientPixels(CWnd* wnd);
// Saves the window as PNG below the test's folder (kept when
// TOVREN_KEEP_TEST_DIR is set) and gives the path.
std::string SavePng(CWnd* wnd, const std::string& name);
std::string PaneText(CTestMainFrame* frame, UINT id);
// The share of pixels that differ clearly between two PNGs (1 when they
// cannot be compared).
double Difference(const std::string& png, const std::string& reference);

}  // namespace framonttest
