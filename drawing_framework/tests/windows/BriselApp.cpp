// The drawing framework's second test application.
#include "BriselApp.h"

#include "TestAppIds.h"
#include "framont/BaseMultiDocTemplate.h"
#include "framont/Cursor.h"
#include "plandor/PlandorIds.h"
#include "testsupport/AppReset.h"

namespace plandortest {

// Supplies an MFC application that tests start and stop within one process, with classes that
// record what reaches them or refuse work on request. Start registers two document templates,
// shows the frame and by default opens a drawing; Stop undoes this. Commands that reach the view
// are copied with their records before the base class handles them. The switches on the document
// and child classes are static, so they can be set before a template creates the object, and they
// keep their value until changed.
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

std::vector<CTestBriselView::Sent> CTestBriselView::SentOf(UINT id) const {
  std::vector<Sent> out;
  for (const Sent& s : sent)
    if (s.id == id) out.push_back(s);
  return out;
}

BOOL CTestBriselView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const bool payload = (nID >= 51300 && nID <= 51324) || nID == 49006;
  // A non-null pHandlerInfo means MFC is only looking for a handler, not running the command, so
  // such calls are not recorded.
  if (nCode == CN_COMMAND && pExtra && payload && !pHandlerInfo) {
    Sent s;
    s.id = nID;
    if (nID == 51301 || nID == 51316) {
      s.atPoint = *static_cast<SSelectPointData*>(pExtra);
    } else if (nID == 51302 || nID == 51317) {
      s.inRect = *static_cast<SSelectRectData*>(pExtra);
    } else if (nID == 49006) {
      s.zoom = *static_cast<RECT*>(pExtra);
    } else if (nID == 51300 || nID == 51321 || (nID >= 51309 && nID <= 51315) || nID == 51318 || nID == 51319) {
      // The record's pointers belong to the sender, so what they point to is copied, then they are
      // cleared to keep a stored entry from dangling.
      s.decor = *static_cast<SDecorData*>(pExtra);
      if (s.decor.points) s.points.assign(s.decor.points, s.decor.points + s.decor.count);
      if (s.decor.centre) s.centre = *s.decor.centre;
      if (s.decor.text) s.text = s.decor.text;
      s.decor.points = nullptr;
      s.decor.centre = nullptr;
      s.decor.text = nullptr;
    }
    // Stored before the callback and the base class run, so onCommand already finds the entry in
    // sent. An id without a branch above, such as 51305, is stored with its id alone.
    sent.push_back(s);
    if (onCommand) onCommand(nID);
  }
  return CBriselView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CTestBriselView::UpdateSelectionLogic() {
  if (trackOutsideDecor) CBriselView::UpdateSelectionBrisel();
  else CBriselView::UpdateSelectionLogic();
}

std::vector<std::pair<int, CString>> CLayerDoc::s_layers;
bool CLayerDoc::s_refuseEdit = false;
float CLayerDoc::s_superScaleHalf = 1.0f;
bool CLayerDoc::s_refuseShowStyle = false;
bool CLayerDoc::s_refusePaste = false;

BOOL CLayerDoc::PasteObject(UINT nUnused, void* pPacked, CPoint* pAt) {
  return s_refusePaste ? FALSE : CBriselDoc::PasteObject(nUnused, pPacked, pAt);
}

BOOL CLayerDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // TRUE ends the routing as if the command had been handled, so the base document never sees it.
  if (s_refuseShowStyle && nCode == CN_COMMAND && nID == ID_BRISEL_MODIFY_SHOWSTYLE) return TRUE;
  return CBriselDoc::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CLayerDoc::OnGetCouchesDecorEditables(void* pNames) {
  auto* names = static_cast<CString*>(pNames);
  // The layer number is the index: a pair with layer 3 fills names[3] and leaves the other slots
  // alone. The caller's array must reach the highest layer listed.
  for (const auto& [layer, name] : s_layers) names[layer] = name;
  return TRUE;
}

bool CFailingChild::s_failBase = false;
int CFailingChild::s_entriesAtEnd = -1;

// Read here because the base classes, which hold the entries, are destroyed only after this body.
CFailingChild::~CFailingChild() { s_entriesAtEnd = int(GetBarEntries().GetCount()); }

BOOL CFailingChild::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (s_failBase) return FALSE;
  return CBriselMdiChild::OnCreateClient(lpcs, pContext);
}

// Each test's application starts from an empty profile.
CBriselTestApp::CBriselTestApp() : CBaseApp("PlandorTest") { tvtest::ForgetUserKey("Software\\Quenor\\PlandorTest"); }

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
  // Set only once the frame has loaded, so Stop after a failed load skips the closing.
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
  // Destroying MFC's main window posts WM_QUIT, which would otherwise cut short the next test's
  // Pump.
  tvtest::TakeLeftoverQuit();
}

CTestBriselView* CBriselTestApp::View() const {
  CMDIChildWnd* child = Active();
  return child ? dynamic_cast<CTestBriselView*>(child->GetActiveView()) : nullptr;
}

// Returns whichever child is active afterwards; if opening fails, that can be an earlier one.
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
  // Peeking leaves the message queued for PumpMessage, which would block on an empty queue.
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
    if (!PumpMessage()) break;
  if (auto* frame = Frame()) frame->RecalcLayout();
}

void CBriselTestApp::Idle() {
  Pump();
  // OnIdle gets 0, 1, 2 and so on until it returns FALSE; the second Pump handles messages that
  // this work posted.
  for (long count = 0; OnIdle(count); ++count) {
  }
  Pump();
}

void CBriselTestApp::GiveMouseFocus(HWND hwnd) {
  if (hwnd == m_hMouseFocus) return;
  ::SendMessage(hwnd, CGraphView::WM_SETMOUSEFOCUS, reinterpret_cast<WPARAM>(m_hMouseFocus), 0);
  m_hMouseFocus = hwnd;
}

RefreshWatcher::RefreshWatcher() {
  WNDCLASS wc{};
  wc.lpfnWndProc = WatcherProc;
  wc.lpszClassName = "PlandorRefreshWatcher";
  // Registration fails harmlessly for a second watcher, as the class already exists.
  RegisterClass(&wc);
  m_hwnd = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Seen().clear();
}

RefreshWatcher::~RefreshWatcher() {
  if (m_hwnd) DestroyWindow(m_hwnd);
}

// One list serves all watchers and outlives them; constructing another empties it.
std::vector<std::pair<WPARAM, LPARAM>>& RefreshWatcher::Seen() {
  static std::vector<std::pair<WPARAM, LPARAM>> seen;
  return seen;
}

}  // namespace plandortest
