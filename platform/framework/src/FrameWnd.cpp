// CFrameWnd: creation from resources, the view, the active view and
// document, the layout of bars and pane, titles and command routing. The
// message handlers (prompts, idle updates, menus, help) are in
// FrameWndMessages.cpp.
#include "framework/FrameWnd.h"

#include <cstring>

#include "CreateObjectOf.h"
#include "FrameRouting.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/DataExchange.h"
#include "framework/Position.h"
#include "framework/AfxModule.h"
#include "framework/Document.h"
#include "framework/View.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

// The icon of a frame resource: LoadIcon hands out one shared handle per
// resource, so that every frame of a resource names the same window class.
// A handle of its own per frame would name a new class, and take a new atom
// of the session, at every frame made.
HICON FrameIcon(UINT nIDResource) {
  HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_GROUP_ICON);
  return ::LoadIcon(hInst, MAKEINTRESOURCE(nIDResource));
}

}  // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  // A frame destroyed without its window (never created) still owns the
  // menu it loaded.
  if (m_hMenuDefault && !m_hWnd) ::DestroyMenu(m_hMenuDefault);
}

BOOL CFrameWnd::IsFrameWnd() const { return TRUE; }

// Frames live on the heap for their window's lifetime.
void CFrameWnd::PostNcDestroy() { delete this; }

// ---- Creation ----

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    // The frame's icon is the one of its resource, when it has one.
    HICON hIcon = m_nIDHelp ? FrameIcon(m_nIDHelp) : nullptr;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                       (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1), hIcon);
  }
  return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  HMENU hMenu = nullptr;
  if (lpszMenuName) {
    hMenu = ::LoadMenu(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName);
    if (!hMenu) return FALSE;  // a frame without the menu it was promised is none
  }
  m_strTitle = lpszWindowName ? lpszWindowName : "";
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, tv::RectExtent(rect.left, rect.right),
                tv::RectExtent(rect.top, rect.bottom), tv::SafeHwnd(pParentWnd), hMenu, pContext)) {
    if (hMenu) ::DestroyMenu(hMenu);
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString strFullString;
  if (strFullString.LoadString(nIDResource)) tv::ExtractSubString(m_strTitle, strFullString, 0);

  CREATESTRUCT cs{};
  cs.style = dwDefaultStyle;
  if (!PreCreateWindow(cs)) return FALSE;
  LPCSTR lpszClass = cs.lpszClass;
  const CString strTitle = m_strTitle;
  if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0L,
              pContext)) {
    return FALSE;
  }
  m_hMenuDefault = ::GetMenu(m_hWnd);
  LoadAccelTable(MAKEINTRESOURCE(nIDResource));
  // Without a context nobody else sends the views their first update.
  if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCSTR lpszResourceName) {
  if (m_hAccelTable) return FALSE;  // the first table stays
  m_hAccelTable = ::LoadAccelerators(AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR), lpszResourceName);
  return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (!OnCreateClient(lpcs, pContext)) return -1;
  // The idle prompt once the frame is up; then the first layout.
  PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) {
    if (!CreateView(pContext, AFX_IDW_PANE_FIRST)) return FALSE;
  }
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext) return nullptr;
  // A class that is no window cannot be the pane.
  auto* pView = tv::CreateObjectOf<CWnd>(pContext->m_pNewViewClass);
  if (!pView) return nullptr;
  // A view that refuses its creation has deleted itself with its last
  // message (PostNcDestroy); it must not be touched again.
  if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
  return pView;
}

// ---- The active view and document ----

CDocument* CFrameWnd::GetActiveDocument() {
  CView* pView = GetActiveView();
  return pView ? pView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld) return;
  // No view is active while the old one hears of its deactivation.
  m_pViewActive = nullptr;
  if (pViewOld) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  m_pViewActive = pViewNew;
  if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
  if (bNotify) OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* pView = nullptr;
  if (!GetActiveView()) {
    CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
    if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
      pView = static_cast<CView*>(pWnd);
      SetActiveView(pView, FALSE);
    }
  }
  if (bMakeVisible) {
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    ActivateFrame(-1);
    if (pView) pView->OnActivateView(TRUE, pView, pView);
  }
  if (pDoc) pDoc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) {
    if (!IsWindowVisible())
      nCmdShow = SW_SHOWNORMAL;
    else if (IsIconic())
      nCmdShow = SW_RESTORE;
  }
  tv::BringFrameToTop(m_hWnd, nCmdShow);
  if (nCmdShow != -1) {
    ShowWindow(nCmdShow);
    tv::BringFrameToTop(m_hWnd, nCmdShow);
  }
}

// ---- Title ----

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if ((GetStyle() & FWS_ADDTOTITLE) == 0) return;
  UpdateFrameTitleFromActiveDocument(bAddToTitle);
}

void CFrameWnd::UpdateFrameTitleFromActiveDocument(BOOL bAddToTitle) {
  CDocument* pDocument = GetActiveDocument();
  if (bAddToTitle && pDocument) {
    const CString strDocName = pDocument->GetTitle();
    UpdateFrameTitleForDocument(strDocName);
  } else {
    UpdateFrameTitleForDocument(nullptr);
  }
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName) {
  CString strDoc;
  if (lpszDocName) {
    strDoc = lpszDocName;
    if (m_nWindow > 0) {
      CString strNumber;
      strNumber.Format(":%d", m_nWindow);
      strDoc += strNumber;
    }
  }
  CString strText;
  if (!lpszDocName)
    strText = m_strTitle;
  else if (GetStyle() & FWS_PREFIXTITLE)
    strText = strDoc + " - " + m_strTitle;
  else
    strText = m_strTitle + " - " + strDoc;
  AfxSetWindowText(m_hWnd, strText);
}

// ---- Menus ----

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  if (!hMenuAlt) {
    // The active document's own menu, else the frame's.
    if (CDocument* pDoc = GetActiveDocument()) hMenuAlt = pDoc->GetDefaultMenu();
    if (!hMenuAlt) hMenuAlt = m_hMenuDefault;
  }
  if (hMenuAlt && ::GetMenu(m_hWnd) != hMenuAlt) ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
  m_hMenuAlt = hMenuAlt;
  m_nIdleFlags |= idleMenu;
}

HACCEL CFrameWnd::GetDefaultAccelerator() {
  if (CDocument* pDoc = GetActiveDocument()) {
    if (HACCEL hAccel = pDoc->GetDefaultAccelerator()) return hAccel;
  }
  return m_hAccelTable;
}

// ---- Layout ----

void CFrameWnd::RecalcLayout(BOOL) {
  // A bar that asks for a layout while one runs waits for the next.
  if (m_bInRecalcLayout || !m_hWnd) return;
  m_bInRecalcLayout = TRUE;
  m_nIdleFlags &= ~(idleLayout | idleNotify);
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
  m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify) {
  m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

// No in-place server negotiates here: the frame keeps its own borders.
BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
  constexpr UINT kGetBorder = 1, kRequestBorder = 2, kSetBorder = 3;
  switch (nBorderCmd) {
    case kGetBorder:
      if (lpRectBorder) ::GetClientRect(m_hWnd, lpRectBorder);
      return TRUE;
    case kRequestBorder:
      return TRUE;
    case kSetBorder:
      if (lpRectBorder) m_rectBorder = *lpRectBorder;
      else m_rectBorder.SetRectEmpty();
      return TRUE;
  }
  return FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// The pane covers the client area: erasing under it would only flicker.
BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
  if (m_pViewActive) return TRUE;
  return CWnd::OnEraseBkgnd(pDC);
}

// ---- Control bars of the frame's list ----

void CFrameWnd::AddControlBar(CControlBar* pBar) { m_listControlBars.AddTail(pBar); }

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
  if (POSITION pos = m_listControlBars.Find(pBar)) m_listControlBars.RemoveAt(pos);
}

// ---- Routing ----

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  tv::RoutingFrame push(this);
  // The active view first (it passes on to its document and template).
  if (CView* pView = GetActiveView()) {
    if (pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  }
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // A child frame routed by its MDI frame leaves the application to it,
  // so that the MDI frame comes before the application.
  if (tv::RoutedByParentFrame(this)) return FALSE;
  if (CWinApp* pApp = AfxGetApp()) {
    if (pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  }
  return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = (UINT)(wParam & 0xFFFF);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  CFrameWnd* pFrameWnd = GetTopLevelFrame();
  // In help mode a command asks for its help instead of running.
  if (pFrameWnd && pFrameWnd->m_bHelpMode && !hWndCtrl && nID != ID_HELP && nID != ID_DEFAULT_HELP &&
      nID != ID_CONTEXT_HELP) {
    if (!SendMessage(WM_COMMANDHELP, 0, HID_BASE_COMMAND + nID)) SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (m_bHelpMode && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    ExitHelpMode();
    return TRUE;
  }
  // The accelerators of the active document, else the frame's; then the
  // help keys that no accelerator took.
  if (HACCEL hAccel = GetDefaultAccelerator()) {
    if (::TranslateAccelerator(m_hWnd, hAccel, pMsg)) return TRUE;
  }
  if (tv::TranslateHelpKey(this, pMsg)) return TRUE;
  return FALSE;
}

// ---- Modal state ----

void CFrameWnd::BeginModalState() {
  if (m_cModalStack++ > 0) return;
  // The frame's own top-level windows (floating bars) go quiet with it.
  for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
    if (hWnd != m_hWnd && ::IsWindowEnabled(hWnd) && ::GetWindow(hWnd, GW_OWNER) == m_hWnd) {
      m_disabledByModal.push_back(hWnd);
      ::EnableWindow(hWnd, FALSE);
    }
  }
  if (::IsWindowEnabled(m_hWnd)) {
    m_disabledByModal.push_back(m_hWnd);
    ::EnableWindow(m_hWnd, FALSE);
  }
}

void CFrameWnd::EndModalState() {
  if (m_cModalStack == 0 || --m_cModalStack > 0) return;
  for (HWND hWnd : m_disabledByModal) {
    if (::IsWindow(hWnd)) ::EnableWindow(hWnd, TRUE);
  }
  m_disabledByModal.clear();
}

void CFrameWnd::ShowOwnedWindows(BOOL bShow) { ::ShowOwnedPopups(m_hWnd, bShow); }

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags) {
  for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
    if (::GetWindow(hWnd, GW_OWNER) == m_hWnd) ::SendMessage(hWnd, WM_FLOATSTATUS, dwFlags, 0);
  }
}

// Print preview swaps the frame's view and bars itself (the preview's own
// code); the frame only keeps its menu and layout in step.
void CFrameWnd::OnSetPreviewMode(BOOL, CPrintPreviewState*) { RecalcLayout(); }
