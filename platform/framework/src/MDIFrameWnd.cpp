// CMDIFrameWnd: the MDI client as the frame's pane, commands to the active
// child first, the window commands, and the menu of the active child.
#include "framework/MDIFrameWnd.h"

#include "CreateObjectOf.h"
#include "FrameRouting.h"
#include "framework/AfxMessageBox.h"
#include "framework/AfxModule.h"
#include "framework/CmdUI.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/MDIChildWnd.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
  ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

// ---- Creation ----

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // The frame's menu bar can be read only once the base class has made the window. The handle kept
  // here is what OnUpdateFrameMenu falls back to when it is given no menu, and what OnDestroy puts
  // back.
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  // The menu shown while no child is active.
  m_hMenuDefault = ::GetMenu(m_hWnd);
  return TRUE;
}

// The window popup is looked for in the menu bar the frame has at this moment, so the menu must be
// attached before the client is created. With no such popup the handle passed on is null, and the
// client then keeps no list of its children in a menu.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
  CMenu* pWindowMenu = CMenu::FromHandle(GetWindowMenuPopup(::GetMenu(m_hWnd)));
  return CreateClient(lpcs, pWindowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpcs, CMenu* pWindowMenu) {
  // MDIS_ALLCHILDSTYLES lets a child be created with any window styles; without it the client
  // overrides part of what the child asks for.
  DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_CLIPCHILDREN | MDIS_ALLCHILDSTYLES;
  // Scroll bars asked of the frame belong to the client.
  if (lpcs && (lpcs->style & (WS_HSCROLL | WS_VSCROLL))) {
    dwStyle |= (DWORD)lpcs->style & (WS_HSCROLL | WS_VSCROLL);
    // The frame drops the bars it hands over, otherwise both windows would show them.
    // SWP_FRAMECHANGED makes Windows work out the frame's non-client area again after the style
    // change.
    ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0, SWP_NOREDRAW | SWP_FRAMECHANGED);
  }
  CLIENTCREATESTRUCT ccs{};
  ccs.hWindowMenu = tv::SafeHmenu(pWindowMenu);
  // The client numbers its children upwards from this id and uses the same ids for the window list
  // in the menu. OnCommand relies on them lying in the range it hands to the client.
  ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
  // The client starts with no size and gets its place from RecalcLayout. For a child window the
  // menu argument is the window's id, here that of the first pane.
  m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, MDICLIENT_CLASS, nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                                     reinterpret_cast<HMENU>((UINT_PTR)AFX_IDW_PANE_FIRST), AfxGetInstanceHandle(),
                                     &ccs);
  if (!m_hWndMDIClient) return FALSE;
  ::BringWindowToTop(m_hWndMDIClient);
  return TRUE;
}

// Finds the popup under which the client lists its children, or null when the bar is null, is no
// longer a menu, or has no such popup.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
  if (!hMenuBar || !::IsMenu(hMenuBar)) return nullptr;
  // The popup that holds a window command, searched from the right.
  for (int i = ::GetMenuItemCount(hMenuBar) - 1; i >= 0; --i) {
    HMENU hPopup = ::GetSubMenu(hMenuBar, i);
    if (!hPopup) continue;
    for (int k = 0, n = ::GetMenuItemCount(hPopup); k < n; ++k) {
      const UINT nID = ::GetMenuItemID(hPopup, k);
      // One command in the range is enough. With File, Edit, Window and Help on the bar, i runs 3,
      // 2: Help has no match, Window has one and is returned. Nested popups are not entered, as
      // GetMenuItemID gives 0xFFFFFFFF for the item that opens one.
      if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST) return hPopup;
    }
  }
  return nullptr;
}

// An MDI frame must use DefFrameProc in place of the plain default: it needs the client's handle
// to deal with the window list, the menu of a maximised child and the frame's title.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::OnDestroy() {
  // The frame's own menu back through the client, so that the shared menu
  // of a child loses the maximised child's items and survives the window.
  if (m_hWndMDIClient && m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
    ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)m_hMenuDefault, (LPARAM)GetWindowMenuPopup(m_hMenuDefault));
  CFrameWnd::OnDestroy();
}

// The client is the pane: RecalcLayout places it, never the default.
void CMDIFrameWnd::OnSize(UINT nType, int, int) {
  // DefFrameProc would answer WM_SIZE by stretching the client over the whole client area, control
  // bars included, so the message is not passed on. A minimised frame has nothing to lay out.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// ---- The active child ----

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  // Set first, so that the caller's variable is defined on the early return too.
  if (pbMaximized) *pbMaximized = FALSE;
  if (!m_hWndMDIClient) return nullptr;
  // The client writes the maximised state through lParam, which may be null when the caller does
  // not ask for it.
  HWND hWnd = (HWND)::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)pbMaximized);
  // Only a window that already has a lasting C++ object counts; no temporary wrapper is made for a
  // foreign window. The class test is what makes the static_cast below valid.
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
    // The client may have written TRUE by now, so the flag is cleared again: a null result goes
    // with FALSE.
    if (pbMaximized) *pbMaximized = FALSE;
    return nullptr;
  }
  auto* pChild = static_cast<CMDIChildWnd*>(pWnd);
  // The last child hidden is active for the client but no more for us.
  if (pChild->m_bPseudoInactive && !(pChild->GetStyle() & WS_VISIBLE)) {
    if (pbMaximized) *pbMaximized = FALSE;
    return nullptr;
  }
  return pChild;
}

// Gives the frame itself when no child is active, so the result is not null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* pActiveChild = MDIGetActive();
  return pActiveChild ? static_cast<CFrameWnd*>(pActiveChild) : this;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)tv::SafeHwnd(pWndActivate), 0);
}
void CMDIFrameWnd::MDIIconArrange() { ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
  ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)tv::SafeHwnd(pWnd), 0);
}
void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
// WM_MDINEXT serves both directions: a nonzero lParam steps to the previous child, and a null
// wParam starts from the active one.
void CMDIFrameWnd::MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
  ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)tv::SafeHwnd(pWnd), 0);
}
// The message returns the frame menu that was replaced, handed back as a wrapper. It may be a
// temporary one, so keep the HMENU and not the pointer.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
  return CMenu::FromHandle((HMENU)::SendMessage(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)tv::SafeHmenu(pFrameMenu),
                                                (LPARAM)tv::SafeHmenu(pWindowMenu)));
}
void CMDIFrameWnd::MDITile() { ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0); }
// The overload without an argument sends 0, which equals MDITILE_VERTICAL.
void CMDIFrameWnd::MDITile(int nType) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0); }
void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int nType) { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, (WPARAM)nType, 0); }

CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel) {
  auto* pFrame = tv::CreateObjectOf<CMDIChildWnd>(pClass);
  if (!pFrame) return nullptr;
  CCreateContext context;
  context.m_pCurrentFrame = this;
  // The shared menu and accelerators must be in the child before LoadFrame, which creates its
  // window.
  pFrame->SetHandles(hMenu, hAccel);
  // A child that fails its creation has deleted itself.
  if (!pFrame->LoadFrame(nResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
  pFrame->ShowWindow(SW_SHOW);
  pFrame->UpdateWindow();
  return pFrame;
}

// ---- Routing ----

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CMDIChildWnd* pActiveChild = MDIGetActive()) {
    // The guard covers the child's turn alone: it goes out of scope before the base class routes
    // the command through this frame.
    tv::RoutingFrame push(this);
    if (pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  }
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The active child's own WM_COMMAND handling first; its routing leaves
  // the application to this frame.
  if (CMDIChildWnd* pActiveChild = MDIGetActive()) {
    tv::RoutingFrame push(this);
    // The child gets the whole WM_COMMAND through its window procedure, not just the command id,
    // so its own OnCommand runs. A nonzero result ends the handling here.
    if (AfxCallWndProc(pActiveChild, pActiveChild->m_hWnd, WM_COMMAND, wParam, lParam)) return TRUE;
  }
  if (CFrameWnd::OnCommand(wParam, lParam)) return TRUE;
  // The window list and the maximised child's system items: the client's.
  if (lParam == 0 && (LOWORD(wParam) & 0xF000) == 0xF000) {
    // A zero lParam rules out notifications from controls. The mask takes ids from 0xF000 up:
    // SC_CLOSE, 0xF060, gives 0xF000 and goes to DefFrameProc, while 0xE130 gives 0xE000 and is
    // left unhandled.
    DefWindowProc(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return FALSE;
}

// CWnd's version is called directly, so that this frame's accelerator table is tried only after
// the active child has had the message. The order decides who wins a key that several of them
// know.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  CMDIChildWnd* pActiveChild = MDIGetActive();
  if (pActiveChild && pActiveChild->PreTranslateMessage(pMsg)) return TRUE;
  // Mouse and other messages stop here; the steps below concern keys only.
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (m_bHelpMode && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    ExitHelpMode();
    return TRUE;
  }
  // The table comes before the MDI keys, so an entry for Ctrl+F4 in it wins over the client's own
  // meaning.
  if (m_hAccelTable && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg)) return TRUE;
  // The MDI keys (Ctrl+F4, Ctrl+F6) unless a preview shows in place of the client.
  if (!GetActiveView() && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN)) {
    if (::TranslateMDISysAccel(m_hWndMDIClient, pMsg)) return TRUE;
  }
  return tv::TranslateHelpKey(this, pMsg);
}

// ---- Menu and title ----

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  if (CMDIChildWnd* pActiveWnd = MDIGetActive()) {
    // An active child chooses the menu itself, and the frame's default is then left out of it.
    pActiveWnd->OnUpdateFrameMenu(TRUE, pActiveWnd, hMenuAlt);
    return;
  }
  // The menu is changed through the client and not with SetMenu, because the client must also move
  // its window list to the popup of the new menu.
  if (!hMenuAlt) hMenuAlt = m_hMenuDefault;
  ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)GetWindowMenuPopup(hMenuAlt));
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if ((GetStyle() & FWS_ADDTOTITLE) == 0) return;
  // With bAddToTitle FALSE no child is asked for, and the last branch sets the title without a
  // document name.
  CMDIChildWnd* pActiveChild = bAddToTitle ? MDIGetActive() : nullptr;
  // A maximised child's name is the client's part of the title.
  const bool bChildShown = pActiveChild && (pActiveChild->GetStyle() & WS_MAXIMIZE) == 0;
  // With "Report1" in a restored child the name is added here. Once that child is maximised the
  // pointer stays null, since DefFrameProc appends "[Report1]" itself and the name would show
  // twice.
  CDocument* pDocument = bChildShown ? pActiveChild->GetActiveDocument() : nullptr;
  if (pDocument) {
    const CString strDocName = pDocument->GetTitle();
    UpdateFrameTitleForDocument(strDocName);
  } else if (bChildShown && !pActiveChild->GetTitle().IsEmpty()) {
    const CString strTitle = pActiveChild->GetTitle();
    UpdateFrameTitleForDocument(strTitle);
  } else {
    UpdateFrameTitleForDocument(nullptr);
  }
}

// ---- Window commands ----

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

// One handler serves four commands, as ON_COMMAND_EX passes the id. Returning FALSE for another id
// lets the command go on to further handlers.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
  UINT msg = 0;
  WPARAM wParam = 0;
  switch (nID) {
    case ID_WINDOW_ARRANGE: msg = WM_MDIICONARRANGE; break;
    case ID_WINDOW_CASCADE: msg = WM_MDICASCADE; break;
    case ID_WINDOW_TILE_HORZ: msg = WM_MDITILE; wParam = MDITILE_HORIZONTAL; break;
    case ID_WINDOW_TILE_VERT: msg = WM_MDITILE; wParam = MDITILE_VERTICAL; break;
    default: return FALSE;
  }
  ::SendMessage(m_hWndMDIClient, msg, wParam, 0);
  return TRUE;
}

void CMDIFrameWnd::OnWindowNew() {
  CMDIChildWnd* pActiveChild = MDIGetActive();
  // Each step gives null when the one before did, so a missing child, document, template or frame
  // ends in the same message below.
  CDocument* pDocument = pActiveChild ? pActiveChild->GetActiveDocument() : nullptr;
  CDocTemplate* pTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr;
  CFrameWnd* pFrame = pTemplate ? pTemplate->CreateNewFrame(pDocument, pActiveChild) : nullptr;
  if (!pFrame) {
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    return;
  }
  // A frame exists only if there was a template, so pTemplate is not null here. The document now
  // has one more frame, which still needs its first update.
  pTemplate->InitialUpdateFrame(pFrame, pDocument);
}
