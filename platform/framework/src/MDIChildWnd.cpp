// CMDIChildWnd: a document frame made through the MDI client
// (WM_MDICREATE), its activation with the menu switch, its title and its
// place among the MDI frame's children.
#include "framework/MDIChildWnd.h"

#include "FrameRouting.h"
#include "WndThreadState.h"
#include "framework/AfxModule.h"
#include "framework/CreateContext.h"
#include "framework/DataExchange.h"
#include "framework/Document.h"
#include "framework/MDIFrameWnd.h"
#include "framework/MultiDocTemplate.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "framework/WinThread.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_MOUSEACTIVATE()
  ON_WM_MDIACTIVATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() {
  // The child's parent is the client; the client's parent is the frame.
  CWnd* pClient = GetParent();
  CWnd* pFrame = pClient ? pClient->GetParent() : nullptr;
  if (!pFrame || !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return nullptr;
  return static_cast<CMDIFrameWnd*>(pFrame);
}

// ---- Creation ----

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CHILD;
  return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  if (!pParentWnd) {
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd && pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) pParentWnd = static_cast<CMDIFrameWnd*>(pMainWnd);
  }
  if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
    PostNcDestroy();  // no client to make the child in: the object goes
    return FALSE;
  }
  // The client has its place before the child's default place is worked out.
  pParentWnd->RecalcLayout();

  CREATESTRUCT cs{};
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = (LONG)dwStyle;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = tv::RectExtent(rect.left, rect.right);
  cs.cy = tv::RectExtent(rect.top, rect.bottom);
  cs.hwndParent = pParentWnd->m_hWnd;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = pContext;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  m_strTitle = cs.lpszName ? cs.lpszName : "";

  MDICREATESTRUCT mcs{};
  mcs.szClass = cs.lpszClass;
  mcs.szTitle = cs.lpszName;
  mcs.hOwner = cs.hInstance;
  mcs.x = cs.x;
  mcs.y = cs.y;
  mcs.cx = cs.cx;
  mcs.cy = cs.cy;
  // Made hidden: showing it is activating it, done below or by ActivateFrame.
  mcs.style = (DWORD)cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
  mcs.lParam = (LPARAM)cs.lpCreateParams;

  // The child takes its object when its window exists, before the
  // window's first message.
  tv::HookWindowCreate(this);
  HWND hWnd = (HWND)::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
  if (!tv::UnhookWindowCreate()) {
    PostNcDestroy();  // the window never reached the object
    return FALSE;
  }
  if (!hWnd) return FALSE;  // destroyed in creation: the object went with it

  if (cs.style & WS_VISIBLE) {
    ::BringWindowToTop(hWnd);
    if (cs.style & WS_MINIMIZE)
      ShowWindow(SW_SHOWMINIMIZED);
    else if (cs.style & WS_MAXIMIZE)
      ShowWindow(SW_SHOWMAXIMIZED);
    else
      ShowWindow(SW_SHOWNORMAL);
    pParentWnd->MDIActivate(this);
    ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
  }
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString strFullString;
  if (strFullString.LoadString(nIDResource)) tv::ExtractSubString(m_strTitle, strFullString, 0);
  CMDIFrameWnd* pMDIFrame = nullptr;
  if (pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
    pMDIFrame = static_cast<CMDIFrameWnd*>(pParentWnd);
  // Children have no menu of their own: the template's shared menu and
  // accelerators show in the frame while the child is active.
  if (auto* pTemplate = pContext ? dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate) : nullptr) {
    if (!m_hMenuShared) m_hMenuShared = pTemplate->m_hMenuShared;
    if (!m_hAccelTable) m_hAccelTable = pTemplate->m_hAccelTable;
  }
  const CString strTitle = m_strTitle;
  if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pMDIFrame, pContext)) return FALSE;
  return TRUE;
}

void CMDIChildWnd::SetHandles(HMENU hMenu, HACCEL hAccel) {
  m_hMenuShared = hMenu;
  m_hAccelTable = hAccel;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs) {
  // The creation parameter of an MDI child is the MDICREATESTRUCT, whose
  // lParam carries the context.
  CREATESTRUCT cs = *lpcs;
  auto* pMcs = static_cast<const MDICREATESTRUCT*>(lpcs->lpCreateParams);
  cs.lpCreateParams = pMcs ? reinterpret_cast<LPVOID>(pMcs->lParam) : nullptr;
  return CFrameWnd::OnCreate(&cs);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (WNDPROC pfnSuper = *GetSuperWndProcAddr()) {
    // A class procedure other than the framework's answers first, then
    // the MDI defaults through it.
    if (pfnSuper != &::DefWindowProc) return ::CallWindowProc(pfnSuper, m_hWnd, message, wParam, lParam);
  }
  return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}

// ---- Destruction ----

BOOL CMDIChildWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // Destroyed through the client, so that the next child becomes active.
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
    return TRUE;
  }
  return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }

void CMDIChildWnd::OnDestroy() {
  // The shared menu is not the child's to destroy (children have none).
  m_pViewActive = nullptr;
  CWnd::OnDestroy();
}

// ---- Activation ----

void CMDIChildWnd::MDIActivate() {
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->MDIActivate(this);
}
void CMDIChildWnd::MDIMaximize() {
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->MDIMaximize(this);
}
void CMDIChildWnd::MDIRestore() {
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->MDIRestore(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  CMDIFrameWnd* pFrameWnd = GetMDIFrame();
  if (!pFrameWnd) {
    CFrameWnd::ActivateFrame(nCmdShow);
    return;
  }
  const BOOL bVisibleThen = (GetStyle() & WS_VISIBLE) != 0;
  if (nCmdShow == -1) {
    // The state of the child active before it carries over.
    BOOL bMaximized = FALSE;
    pFrameWnd->MDIGetActive(&bMaximized);
    const DWORD dwStyle = GetStyle();
    if (bMaximized || (dwStyle & WS_MAXIMIZE))
      nCmdShow = SW_SHOWMAXIMIZED;
    else if (dwStyle & WS_MINIMIZE)
      nCmdShow = SW_SHOWMINIMIZED;
  }
  CFrameWnd::ActivateFrame(nCmdShow);
  // Showing a child is activating it.
  if (GetStyle() & WS_VISIBLE) pFrameWnd->MDIActivate(this);
  ::SendMessage(pFrameWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);

  const BOOL bVisibleNow = (GetStyle() & WS_VISIBLE) != 0;
  if (bVisibleNow == bVisibleThen) return;
  if (!bVisibleNow) {
    // A hidden child cannot stay the active one: the next takes over, or
    // with none left the child is inactive for the framework only.
    if ((HWND)::SendMessage(pFrameWnd->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0) != m_hWnd) return;
    pFrameWnd->MDINext();
    if ((HWND)::SendMessage(pFrameWnd->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0) == m_hWnd) {
      OnMDIActivate(FALSE, nullptr, this);
      m_bPseudoInactive = TRUE;
    }
  } else if (m_bPseudoInactive) {
    OnMDIActivate(TRUE, this, nullptr);
  }
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  const int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT) return nResult;
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (pFrame && pFrame->MDIGetActive() != this) MDIActivate();
  return nResult;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
  m_bPseudoInactive = FALSE;
  CView* pActiveView = GetActiveView();
  if (!bActivate && pActiveView) pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);
  // The last child going leaves the title without a document.
  OnUpdateFrameTitle(bActivate || pActivateWnd != nullptr);
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (bActivate && pActiveView && pFrame && pFrame->m_hWnd == ::GetActiveWindow())
    pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
  OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
  if (pFrame) pFrame->DrawMenuBar();
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (!pFrame) return;
  if (!hMenuAlt && bActivate) {
    if (CDocument* pDoc = GetActiveDocument()) hMenuAlt = pDoc->GetDefaultMenu();
  }
  if (!hMenuAlt) hMenuAlt = m_hMenuShared;
  if (hMenuAlt && bActivate) {
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt,
                  (LPARAM)pFrame->GetWindowMenuPopup(hMenuAlt));
  } else if (!bActivate && !pActivateWnd) {
    // The last child went: the frame's own menu comes back.
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)pFrame->m_hMenuDefault,
                  (LPARAM)pFrame->GetWindowMenuPopup(pFrame->m_hMenuDefault));
  } else {
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
  }
}

// ---- Title, message bar, keys ----

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if ((GetStyle() & FWS_ADDTOTITLE) && bAddToTitle) {
    CDocument* pDocument = GetActiveDocument();
    CString strText = pDocument ? pDocument->GetTitle() : m_strTitle;
    if (m_nWindow > 0) {
      CString strNumber;
      strNumber.Format(":%d", m_nWindow);
      strText += strNumber;
    }
    AfxSetWindowText(m_hWnd, strText);
  }
  // The frame's title follows the child's.
  if (pFrame) pFrame->OnUpdateFrameTitle(bAddToTitle);
}

CWnd* CMDIChildWnd::GetMessageBar() {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  return pFrame ? pFrame->GetMessageBar() : nullptr;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  // A child's accelerators give commands to the MDI frame, which has the menu.
  CMDIFrameWnd* pFrame = GetMDIFrame();
  HACCEL hAccel = GetDefaultAccelerator();
  return pFrame && hAccel && ::TranslateAccelerator(pFrame->m_hWnd, hAccel, pMsg);
}
