#pragma once
// The drawing framework's second test application: a drawing main frame
// with a multi-document template of drawing documents in drawing child
// frames and the tests' drawing view, a second template of plain graphic
// documents in framework children, and a top-level window that records
// "RefreshDisplay".
#include <afxext.h>
#include <afxwin.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framont/BaseApp.h"
#include "framont/BaseDoc.h"
#include "framont/BaseMdiChild.h"
#include "framont/GraphView.h"
#include "plandor/BriselDoc.h"
#include "plandor/BriselMainFrame.h"
#include "plandor/BriselMdiChild.h"
#include "plandor/BriselView.h"
#include "plandor/DecorData.h"

namespace plandortest {

// The view the planner would derive: the drawing view with its protected
// state in the tests' reach.
class CTestBriselView : public CBriselView {
  DECLARE_DYNCREATE(CTestBriselView)

 public:
  using CBriselView::m_hOldAccel;
  using CBriselView::m_hOldMenu;
  using CBriselView::m_pDecorMenu;
  using CBriselView::m_rcSelection;
  using CBriselView::m_viewContext;
  using CBriselView::OnMouseWheel;
  CBriselDoc* Doc() const { return GetDocument(); }
  // The hints the view was sent, then handled as the drawing view does.
  std::vector<LPARAM> hints;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  // The payload commands the tools sent (51300-51324 and the zoom 49006),
  // as they arrived; then routed on as usual.
  struct Sent {
    UINT id = 0;
    SDecorData decor;             // 51300, 51309-51315, 51318, 51319, 51321 (pointers cleared)
    std::vector<POINT> points;    // the record's points
    POINT centre{0, 0};           // *decor.centre
    std::string text;             // the record's text
    SSelectPointData atPoint;     // 51301, 51316
    SSelectRectData inRect;       // 51302, 51317
    RECT zoom{0, 0, 0, 0};        // 49006
  };
  std::vector<Sent> sent;
  // Told each recorded command as it arrives.
  std::function<void(UINT)> onCommand;
  // The planner's way: a tracker outside decor-editing mode too, with the
  // base selection tool on top.
  bool trackOutsideDecor = false;
  void UpdateSelectionLogic() override;
  std::vector<Sent> SentOf(UINT id) const;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};

// A drawing document that names editable decor layers (the planner's
// kind); the names are the test's.
class CLayerDoc : public CBriselDoc {
  DECLARE_DYNCREATE(CLayerDoc)

 public:
  static std::vector<std::pair<int, CString>> s_layers;
  static bool s_refuseEdit;
  // The half super-scale the tools read (1.0 unless a test sets it).
  static float s_superScaleHalf;
  // A document that does not take a new current layer (51323 does nothing).
  static bool s_refuseShowStyle;
  // A document that refuses every paste.
  static bool s_refusePaste;
  BOOL PasteObject(UINT nUnused, void* pPacked, CPoint* pAt) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  float GetSuperScaleHalf() override { return s_superScaleHalf; }
  BOOL OnGetCouchesDecorEditables(void* pNames) override;
  using CBriselDoc::CloseDecor;
};

class CTestBriselFrame : public CBriselMainFrame {
  DECLARE_DYNCREATE(CTestBriselFrame)
};

// A child whose creation fails in the framework's part.
class CFailingChild : public CBriselMdiChild {
  DECLARE_DYNCREATE(CFailingChild)

 public:
  static bool s_failBase;
  static int s_entriesAtEnd;  // the bar entries the child had when it went
  ~CFailingChild() override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
};

class CBriselTestApp : public CBaseApp {
 public:
  CBriselTestApp();
  // The frame shown, one drawing open unless told; `docClass` the drawing
  // documents'.
  bool Start(CRuntimeClass* docClass = nullptr, bool openDrawing = true);
  void Stop();
  CTestBriselFrame* Frame() const { return dynamic_cast<CTestBriselFrame*>(m_pMainWnd); }
  CMDIChildWnd* Active() const { return Frame() ? Frame()->MDIGetActive() : nullptr; }
  CTestBriselView* View() const;
  CBriselDoc* Doc() const { return View() ? View()->Doc() : nullptr; }
  // One more drawing, or a plain graphic child.
  CMDIChildWnd* OpenDrawing();
  CMDIChildWnd* OpenOther();
  // The application's own pumping (pre-translation and idle updates).
  void Pump();
  // The bars' idle update, as the run loop does.
  void Idle();
  // The mouse focus given to a window, as the run loop gives it to the one
  // under the pointer (keys then reach a graphic view's tool).
  void GiveMouseFocus(HWND hwnd);

  CDocTemplate* drawings = nullptr;
  CDocTemplate* others = nullptr;
};

// A top-level window of the test that records "RefreshDisplay" (wParam, lParam).
class RefreshWatcher {
 public:
  RefreshWatcher();
  ~RefreshWatcher();
  static std::vector<std::pair<WPARAM, LPARAM>>& Seen();

 private:
  HWND m_hwnd = nullptr;
};

}  // namespace plandortest
