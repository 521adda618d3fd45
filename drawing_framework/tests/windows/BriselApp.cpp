// The drawing framework's second test application.
#include "BriselApp.h"

#include "TestAppIds.h"
#include "framont/BaseMultiDocTemplate.h"
#include "framont/Cursor.h"

namespace plandortest {

IMPLEMENT_DYNCREATE(CTestBriselView, CBriselView)
IMPLEMENT_DYNCREATE(CLayerDoc, CBriselDoc)
IMPLEMENT_DYNCREATE(CTestBriselFrame, CBriselMainFrame)
IMPLEMENT_DYNCREATE(CFailingChild, CBriselMdiChild)

namespace {

// The plain graphic document and view of the other template.
class COtherDoc : public CBaseDoc {
  DECLARE_DYNCREATE(COtherDoc)
};
IMPLEMENT_DYNCREATE(COtherDoc, CBaseDoc)

class COtherView : public CGraphView {
  DECLARE_DYNCREATE(COtherView)
};
IMPLEMENT_DYNCREATE(COtherView, CGraphView)

LRESULT CALLBACK WatcherProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == CBaseMdiChild::ZN_REFRESHDISPLAY) RefreshWatcher::Seen().emplace_back(wParam, lParam);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void CTestBriselView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  hints.push_back(lHint);
  CBriselView::OnUpdate(pSender, lHint, pHint);
}

std::vector<std::pair<int, CString>> CLayerDoc::s_layers;
bool CLayerDoc::s_refuseEdit = false;

BOOL CLayerDoc::OnGetCouchesDecorEditables(void* pNames) {
  auto* names = static_cast<CString*>(pNames);
  for (const auto& [layer, name] : s_layers) names[layer] = name;
  return TRUE;
}

bool CFailingChild::s_failBase = false;
int CFailingChild::s_entriesAtEnd = -1;

CFailingChild::~CFailingChild() { s_entriesAtEnd = int(GetBarEntries().GetCount()); }

BOOL CFailingChild::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (s_failBase) return FALSE;
  return CBriselMdiChild::OnCreateClient(lpcs, pContext);
}

CBriselTestApp::CBriselTestApp() : CBaseApp("PlandorTest") {}

bool CBriselTestApp::Start(CRuntimeClass* docClass, bool openDrawing) {
  SetRegistryKey("Quenor");
  drawings = new CBaseMultiDocTemplate(IDR_PLANDOR_DRAWING, docClass ? docClass : RUNTIME_CLASS(CBriselDoc),
                                       RUNTIME_CLASS(CBriselMdiChild), RUNTIME_CLASS(CTestBriselView));
  others = new CBaseMultiDocTemplate(IDR_PLANDOR_OTHER, RUNTIME_CLASS(COtherDoc), RUNTIME_CLASS(CBaseMdiChild),
                                     RUNTIME_CLASS(COtherView));
  AddDocTemplate(drawings);
  AddDocTemplate(others);
  auto* frame = new CTestBriselFrame;
  if (!frame->LoadFrame(IDR_PLANDOR_MAIN)) return false;
  m_pMainWnd = frame;
  frame->MoveWindow(0, 0, 800, 600);
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  if (!openDrawing) return true;
  OpenDrawing();
  return View() != nullptr;
}

void CBriselTestApp::Stop() {
  if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) {
    CloseAllDocuments(TRUE);
    m_pMainWnd->DestroyWindow();
  }
  m_pMainWnd = nullptr;
}

CTestBriselView* CBriselTestApp::View() const {
  CMDIChildWnd* child = Active();
  return child ? dynamic_cast<CTestBriselView*>(child->GetActiveView()) : nullptr;
}

CMDIChildWnd* CBriselTestApp::OpenDrawing() {
  drawings->OpenDocumentFile(nullptr);
  Pump();
  return Active();
}

CMDIChildWnd* CBriselTestApp::OpenOther() {
  others->OpenDocumentFile(nullptr);
  Pump();
  return Active();
}

void CBriselTestApp::Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
    if (!PumpMessage()) break;
  if (auto* frame = Frame()) frame->RecalcLayout();
}

void CBriselTestApp::Idle() {
  Pump();
  for (long count = 0; OnIdle(count); ++count) {
  }
  Pump();
}

RefreshWatcher::RefreshWatcher() {
  WNDCLASS wc{};
  wc.lpfnWndProc = WatcherProc;
  wc.lpszClassName = "PlandorRefreshWatcher";
  RegisterClass(&wc);
  m_hwnd = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Seen().clear();
}

RefreshWatcher::~RefreshWatcher() {
  if (m_hwnd) DestroyWindow(m_hwnd);
}

std::vector<std::pair<WPARAM, LPARAM>>& RefreshWatcher::Seen() {
  static std::vector<std::pair<WPARAM, LPARAM>> seen;
  return seen;
}

}  // namespace plandortest
