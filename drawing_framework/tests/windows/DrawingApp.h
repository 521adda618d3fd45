#pragma once
// The drawing framework's test application: a framework main frame with one
// drawing document in a framework child frame, whose graphic view records
// the update hints it is sent; and a bar that counts its refreshes.
#include <afxext.h>
#include <afxwin.h>

#include <vector>

#include "framont/BaseApp.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseMdiChild.h"
#include "framont/BaseToolBar.h"
#include "framont/GraphView.h"
#include "plandor/BriselDoc.h"

namespace plandortest {

class CDrawingTestView : public CGraphView {
  DECLARE_DYNCREATE(CDrawingTestView)

 public:
  std::vector<LPARAM> hints;
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  CBriselDoc* Doc() const { return static_cast<CBriselDoc*>(GetDocument()); }
};

class CCountingBar : public CBaseToolBar {
  DECLARE_DYNCREATE(CCountingBar)

 public:
  static int s_nUpdates;
  void UpdateData(int nHint) override;
};

class CDrawingTestApp : public CBaseApp {
 public:
  CDrawingTestApp();
  bool Start();
  void Stop();
  CBaseMainFrame* Frame() const { return dynamic_cast<CBaseMainFrame*>(m_pMainWnd); }
  CBaseMdiChild* Child() const;
  CDrawingTestView* View() const;
  CBriselDoc* Doc() const { return View() ? View()->Doc() : nullptr; }
  // A payload command through the main window's routing, as a tool sends it.
  BOOL Send(UINT id, void* record);
  // A bar of the child, counting its UpdateData calls.
  bool AddCountingBar();
};

}  // namespace plandortest
