// The drawing framework's test application.
#include "DrawingApp.h"

#include <afxtempl.h>

#include "TestAppIds.h"
#include "framont/BaseMultiDocTemplate.h"
#include "framont/Cursor.h"
#include "testsupport/AppReset.h"

namespace plandortest {

// Puts up a real main frame with one open drawing and lets a test drive it. Start has to succeed
// before commands are sent or a bar is added, and Stop undoes it. Frame, child and view are looked
// up afresh on each call, so the results follow whichever child is active.
IMPLEMENT_DYNCREATE(CDrawingTestView, CGraphView)

void CDrawingTestView::OnInitialUpdate() {
  CGraphView::OnInitialUpdate();
  auto* base = new CCursor(0, nullptr, 0);
  base->SetTypeCursor(0);
  AddCursor(base);
}

void CDrawingTestView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // Recorded before the range test, so a hint of 51103 is listed here although the base class
  // never gets it.
  hints.push_back(lHint);
  // The hints of the drawing document are the drawing view's business.
  if (lHint < 51100 || lHint > 51106) CGraphView::OnUpdate(pSender, lHint, pHint);
}

IMPLEMENT_DYNCREATE(CCountingBar, CBaseToolBar)

int CCountingBar::s_nUpdates = 0;

void CCountingBar::UpdateData(int nHint) {
  // The count is shared by all bars of this class and nothing here resets it, so compare it with
  // an earlier reading.
  ++s_nUpdates;
  CBaseToolBar::UpdateData(nHint);
}

// Each test's application starts from an empty profile.
CDrawingTestApp::CDrawingTestApp() : CBaseApp("PlandorTest") { tvtest::ForgetUserKey("Software\\Quenor\\PlandorTest"); }

bool CDrawingTestApp::Start() {
  SetRegistryKey("Quenor");
  // OnFileNew below opens its document from this template, so it must be registered first.
  AddDocTemplate(new CBaseMultiDocTemplate(IDR_PLANDOR_DRAWING, RUNTIME_CLASS(CBriselDoc),
                                           RUNTIME_CLASS(CBaseMdiChild), RUNTIME_CLASS(CDrawingTestView)));
  auto* frame = new CBaseMainFrame;
  if (!frame->LoadFrame(IDR_PLANDOR_MAIN)) return false;
  m_pMainWnd = frame;
  frame->MoveWindow(0, 0, 640, 480);
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  OnFileNew();
  if (CMDIChildWnd* child = frame->MDIGetActive()) child->MDIMaximize();
  // OnFileNew returns nothing, so an active drawing view is the proof that the document opened.
  return View() != nullptr;
}

void CDrawingTestApp::Stop() {
  if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) {
    CloseAllDocuments(TRUE);
    m_pMainWnd->DestroyWindow();
  }
  m_pMainWnd = nullptr;
  // Destroying the main window posts a quit message, which would end the next application's
  // message loop on this thread.
  tvtest::TakeLeftoverQuit();
}

CBaseMdiChild* CDrawingTestApp::Child() const {
  return Frame() ? dynamic_cast<CBaseMdiChild*>(Frame()->MDIGetActive()) : nullptr;
}

CDrawingTestView* CDrawingTestApp::View() const {
  CMDIChildWnd* child = Frame() ? Frame()->MDIGetActive() : nullptr;
  return child ? dynamic_cast<CDrawingTestView*>(child->GetActiveView()) : nullptr;
}

BOOL CDrawingTestApp::Send(UINT id, void* record) {
  // The record travels as the extra argument of the command; without a main window nothing is
  // routed and the result is FALSE.
  return m_pMainWnd ? m_pMainWnd->OnCmdMsg(id, CN_COMMAND, record, nullptr) : FALSE;
}

bool CDrawingTestApp::AddCountingBar() {
  auto* reg = new CRegToolBar(IDR_PLANDOR_BAR);
  reg->m_strTitle = "Teller";
  reg->m_sizeButton = CSize(23, 22);
  reg->m_sizeImage = CSize(16, 15);
  reg->m_arrHorz.Add(DWORD(ID_PLANDOR_BAR_BUTTON) << 16);
  if (!Frame() || !Frame()->CreateToolBar(reg, TRUE, RUNTIME_CLASS(CCountingBar))) return false;
  // The bar's id goes in the high word, where the frame tests read it back with HIWORD.
  Child()->GetBarEntries().AddTail(DWORD(IDR_PLANDOR_BAR) << 16 | 1);
  return true;
}

}  // namespace plandortest
