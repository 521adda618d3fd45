// CFrameWnd's message handlers: the prompts of menu items and buttons in
// the message bar, tool tips from "prompt\ntip" strings, the idle update of
// menus and layout, activation, closing and help.
#include <commctrl.h>

#include <vector>

#include <cstring>

#include "FrameRouting.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/Position.h"
#include "framework/AfxModule.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"

namespace {

// m_nFlags: a menu item's prompt is shown, so a button's prompt that ends
// must not take it away (WM_POPMESSAGESTRING).
constexpr UINT kNoPopMessage = 0x0200;
constexpr UINT kFirstSystemCommand = 0xF000;
// Exclusive upper bound: the last system command given a prompt of its own is 0xF1EF, which maps
// to 0xEF1E.
constexpr UINT kLastSystemCommand = 0xF1F0;
constexpr UINT kFirstSystemPrompt = 0xEF00;  // AFX_IDS_SCFIRST

// The frames now routing a command, innermost last. Each thread has its own stack, so routing on
// one thread does not disturb another's.
thread_local std::vector<const CFrameWnd*> t_routingFrames;

}  // namespace

// ---- Shared helpers ----

namespace tv {

RoutingFrame::RoutingFrame(CFrameWnd* pFrame) { t_routingFrames.push_back(pFrame); }
// Pops the last entry without looking at whose it is, so these objects must end in reverse order
// of creation, as locals in nested calls do.
RoutingFrame::~RoutingFrame() { t_routingFrames.pop_back(); }

// True only when pFrame is innermost and its parent frame sits directly below it. With the stack
// [parent, child] the child gets true; with [child] alone it gets false, and CFrameWnd::OnCmdMsg
// then asks the application itself.
bool RoutedByParentFrame(const CFrameWnd* pFrame) {
  const size_t n = t_routingFrames.size();
  if (n < 2 || t_routingFrames[n - 1] != pFrame) return false;
  const CFrameWnd* pParent = pFrame->GetParentFrame();
  return pParent && t_routingFrames[n - 2] == pParent;
}

// With "Open a file\nOpen", part 0 is "Open a file", part 1 is "Open" and part 2 returns FALSE. An
// empty part that exists still returns TRUE. rString is emptied before the source is read, so the
// source must not be rString's own buffer.
BOOL ExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep) {
  rString.Empty();
  if (!lpszFullString) return FALSE;
  LPCSTR p = lpszFullString;
  for (; iSubString > 0; --iSubString) {
    p = std::strchr(p, chSep);
    if (!p) return FALSE;
    ++p;
  }
  const char* end = std::strchr(p, chSep);
  rString = end ? CString(p, (int)(end - p)) : CString(p);
  return TRUE;
}

// The -1 that ActivateFrame passes for a frame already on view matches no case and so raises it.
// The window raised is the last active popup, so a dialog open over the frame is not buried
// beneath it.
void BringFrameToTop(HWND hWnd, int nCmdShow) {
  switch (nCmdShow) {
    case SW_HIDE: case SW_MINIMIZE: case SW_SHOWMINNOACTIVE: case SW_SHOWNA: case SW_SHOWNOACTIVATE:
      return;
  }
  ::BringWindowToTop(::GetLastActivePopup(hWnd));
}

BOOL TranslateHelpKey(CFrameWnd* pFrame, const MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_F1) return FALSE;
  // Ctrl+F1 and Alt+F1 are no help keys.
  if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) return FALSE;
  // Help mode is kept by the top-level frame, so the command goes there even when a child frame
  // saw the key.
  CFrameWnd* pTop = pFrame->GetTopLevelFrame();
  if (!pTop) pTop = pFrame;
  const UINT nID = ::GetKeyState(VK_SHIFT) < 0 ? ID_CONTEXT_HELP : ID_HELP;
  pTop->SendMessage(WM_COMMAND, nID, 0);
  return TRUE;
}

void CallApplicationHelp(DWORD_PTR dwData, UINT nCmd) {
  if (CWinApp* pApp = AfxGetApp()) pApp->WinHelpInternal(dwData, nCmd);
}

}  // namespace tv

// ---- The message map ----

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_ACTIVATE()
  ON_WM_SETFOCUS()
  ON_WM_INITMENUPOPUP()
  ON_WM_MENUSELECT()
  ON_WM_ENTERIDLE()
  ON_WM_QUERYENDSESSION()
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
  ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
  ON_MESSAGE(WM_ACTIVATETOPLEVEL, OnActivateTopLevel)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnToolTipText)
  ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

// ---- Destruction and closing ----

void CFrameWnd::OnDestroy() {
  // A document's shared menu must outlive this window: the frame's own
  // menu goes back in before the window (and its menu) is destroyed.
  if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault) ::SetMenu(m_hWnd, m_hMenuDefault);
  // Cleared before the bars and child windows go, so that OnSetFocus and OnEraseBkgnd no longer
  // rely on the view during destruction.
  m_pViewActive = nullptr;
  // Must run while this window still exists: floating bars are given back to it as their parent
  // before their mini frames are destroyed.
  DestroyDockBars();
  CWnd::OnDestroy();
}

void CFrameWnd::OnClose() {
  // Print preview closes itself instead of the frame.
  if (m_lpfnCloseProc) {
    m_lpfnCloseProc(this);
    return;
  }
  CDocument* pDocument = GetActiveDocument();
  if (pDocument && !pDocument->CanCloseFrame(this)) return;
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd == this) {
    // With an active document CanCloseFrame has already been asked; without one, this is the only
    // chance for the user to keep the application open.
    if (!pDocument && !pApp->SaveAllModified()) return;
    pApp->CloseAllDocuments(FALSE);
    // Closing the documents may have closed the main window with them.
    if (!pApp->m_pMainWnd) {
      AfxPostQuitMessage(0);
      return;
    }
  }
  // The last frame of a document closes the document instead.
  if (pDocument && pDocument->m_bAutoDelete) {
    BOOL bOtherFrame = FALSE;
    for (POSITION pos = pDocument->GetFirstViewPosition(); pos && !bOtherFrame;) {
      CView* pView = pDocument->GetNextView(pos);
      // A single view in another frame is enough to keep the document open; then only this frame
      // is closed.
      if (pView && pView->GetParentFrame() != this) bOtherFrame = TRUE;
    }
    if (!bOtherFrame) {
      pDocument->OnCloseDocument();
      return;
    }
    pDocument->PreCloseFrame(this);
  }
  DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession() {
  CWinApp* pApp = AfxGetApp();
  // Only the main window's frame asks about unsaved documents, so other frames do not repeat the
  // question. Returning FALSE refuses the end of the session.
  if (pApp && pApp->m_pMainWnd == this) return pApp->SaveAllModified();
  return TRUE;
}

// ---- Activation and focus ----

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  CView* pActiveView = GetActiveView();
  // GetActiveFrame returns this frame here, so the second lookup finds something new only where a
  // derived frame overrides it, as an MDI frame does to name its active child.
  if (!pActiveView) {
    if (CFrameWnd* pActiveFrame = GetActiveFrame()) pActiveView = pActiveFrame->GetActiveView();
  }
  if (pActiveView) {
    // The same view is passed as new and old: the window's activation changed, not the choice of
    // view.
    if (nState != WA_INACTIVE && !bMinimized) pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
    pActiveView->OnActivateFrame(nState, this);
  }
  if (!GetParent()) SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(nState, bMinimized), (LPARAM)tv::SafeHwnd(pWndOther));
}


void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (m_pViewActive)
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

LRESULT CFrameWnd::OnActivateTopLevel(WPARAM wParam, LPARAM) {
  // The low word holds the activation state and the high word the minimized flag, so only the low
  // word is compared.
  NotifyFloatingWindows(LOWORD(wParam) == WA_INACTIVE ? FS_DEACTIVATE : FS_ACTIVATE);
  return 0;
}

// ---- Menus ----

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu) return;
  tv::UpdateMenuCmdUI(pPopupMenu, this, m_bAutoMenuEnable);
}

// Only notes which prompt is due; OnEnterIdle shows it once the menu waits for input, so running
// quickly over items does not rewrite the bar for each one.
void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU) {
  CFrameWnd* pFrameWnd = GetTopLevelFrame();
  if (!pFrameWnd) pFrameWnd = this;
  if (nFlags == 0xFFFF) {
    // The menu closed: the idle prompt (or the help mode's) at once.
    m_nFlags &= ~kNoPopMessage;
    m_nIDTracking = pFrameWnd->m_bHelpMode ? AFX_IDS_HELPMODEMESSAGE : AFX_IDS_IDLEMESSAGE;
    SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
    if (CWnd* pBar = GetMessageBar()) pBar->UpdateWindow();
    return;
  }
  // Separators, submenus and ID 0 get a blank prompt. System commands step by 16, so 0xF060 gives
  // (0x60 >> 4) + 0xEF00 = 0xEF06.
  if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
    m_nIDTracking = 0;
  else if (nItemID >= kFirstSystemCommand && nItemID < kLastSystemCommand)
    m_nIDTracking = ((nItemID - kFirstSystemCommand) >> 4) + kFirstSystemPrompt;
  else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
    m_nIDTracking = AFX_IDS_MDICHILD;
  else
    m_nIDTracking = nItemID;
  pFrameWnd->m_nFlags |= kNoPopMessage;
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd*) {
  // The idle message repeats while the menu is open; comparing the IDs sets the text just once per
  // item.
  if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage) return;
  SetMessageText(m_nIDTracking);
}

// ---- Message bar ----

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  CString strFull;
  if (strFull.LoadString(nID))
    tv::ExtractSubString(rMessage, strFull, 0);
  else
    rMessage.Empty();
}

// The WPARAM of 0 makes both the tracked and the last ID 0. They are then equal, so ApplyIdleFlags
// leaves the free text standing.
void CFrameWnd::SetMessageText(LPCSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID); }

// Text in lParam wins over a string ID in wParam; with neither, the bar is blanked. The previous
// ID is returned, so that a sender can put the old prompt back.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  // The menu's mark (kNoPopMessage) stays until the menu closes: a prompt
  // set while it is open is still the menu's.
  const UINT nIDLast = m_nIDLastMessage;
  if (CWnd* pMessageBar = GetMessageBar()) {
    CString strMessage;
    LPCSTR lpsz = nullptr;
    if (lParam) {
      lpsz = reinterpret_cast<LPCSTR>(lParam);
    } else if (wParam) {
      GetMessageString((UINT)wParam, strMessage);
      lpsz = strMessage;
    }
    pMessageBar->SetWindowText(lpsz ? lpsz : "");
    // The frame that owns the bar (the MDI frame for a child) tracks it too.
    if (CFrameWnd* pOwner = pMessageBar->GetParentFrame(); pOwner && pOwner != this) {
      // Without this the owner's next idle update could find its two IDs different and write its
      // old prompt over the new one.
      pOwner->m_nIDLastMessage = (UINT)wParam;
      pOwner->m_nIDTracking = (UINT)wParam;
    }
  }
  // Recorded even when there is no message bar; otherwise the IDs would stay different and every
  // idle update would send the prompt again.
  m_nIDLastMessage = (UINT)wParam;
  m_nIDTracking = (UINT)wParam;
  return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam) {
  // A menu's prompt stays until the menu closes.
  if (m_nFlags & kNoPopMessage) return 0;
  return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  auto* pTTT = reinterpret_cast<TOOLTIPTEXT*>(pNMHDR);
  UINT_PTR nID = pNMHDR->idFrom;
  // The tool may be named by its window instead of its command. The WORD cast keeps the low 16
  // bits, so an ID such as 0xE800 is not sign-extended.
  if (pTTT->uFlags & TTF_IDISHWND) nID = (UINT)(WORD)::GetDlgCtrlID(reinterpret_cast<HWND>(nID));
  if (nID == 0) return FALSE;  // a separator
  CString strFull;
  if (!strFull.LoadString((UINT)nID)) return FALSE;  // no string: another window may know the tip
  CString strTip;
  tv::ExtractSubString(strTip, strFull, 1);
  ::lstrcpyn(pTTT->szText, strTip, (int)sizeof pTTT->szText);
  // Points into the notification's own buffer, because strTip is gone when this handler returns.
  pTTT->lpszText = pTTT->szText;
  if (pResult) *pResult = 0;
  // The tip shows above the other pop-ups.
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
  return TRUE;
}

// ---- Idle ----

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  ApplyIdleFlags();
  return 0;
}

void CFrameWnd::ApplyIdleFlags() {
  // The menu is handled before the layout, since a different menu bar can change the height of the
  // client area that the bars share.
  if (m_nIdleFlags & idleMenu) {
    m_nIdleFlags &= ~idleMenu;
    OnUpdateFrameMenu(m_hMenuAlt);
  }
  if (m_nIdleFlags & idleTitle) OnUpdateFrameTitle(TRUE);
  if (m_nIdleFlags & idleLayout) {
    // The notify flag is read for the argument before the call, as RecalcLayout clears it along
    // with the layout flag.
    RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    UpdateWindow();
  }
  if (m_nIDTracking != m_nIDLastMessage) SetMessageText(m_nIDTracking);
  m_nIdleFlags = 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
  int nVK = 0;
  switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: nVK = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: nVK = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: nVK = VK_SCROLL; break;
    default: return;
  }
  // The mask matters: while the key is held down the high bit is set too, whether the toggle is on
  // or off.
  pCmdUI->Enable(::GetKeyState(nVK) & 0x0001);  // the key's toggle
}

// ---- Help ----

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam) {
  // A caller that knows its topic passes it, as OnCommand does in help mode. For 0 the tracked
  // prompt's command is tried, then the frame's resource; FALSE tells the sender that no topic was
  // found.
  if (lParam == 0) {
    if (IsTracking())
      lParam = HID_BASE_COMMAND + m_nIDTracking;
    else if (m_nIDHelp)
      lParam = HID_BASE_RESOURCE + m_nIDHelp;
  }
  if (lParam == 0) return FALSE;
  ExitHelpMode();
  tv::CallApplicationHelp((DWORD_PTR)lParam, HELP_CONTEXT);
  return TRUE;
}

LRESULT CFrameWnd::OnHelpHitTest(WPARAM, LPARAM) {
  return m_nIDHelp ? (LRESULT)(HID_BASE_RESOURCE + m_nIDHelp) : 0;
}

void CFrameWnd::OnContextHelp() {
  CFrameWnd* pTop = GetTopLevelFrame();
  // Passed up so that one flag, the top-level frame's, stands for the whole window; OnCommand and
  // OnMenuSelect read it there.
  if (pTop && pTop != this) {
    pTop->OnContextHelp();
    return;
  }
  if (m_bHelpMode) return;
  m_bHelpMode = TRUE;
  SetMessageText(AFX_IDS_HELPMODEMESSAGE);
}

void CFrameWnd::ExitHelpMode() {
  CFrameWnd* pTop = GetTopLevelFrame();
  if (!pTop) pTop = this;
  // OnCommandHelp calls this whether or not help mode is on; without the check, each help request
  // would replace the current prompt with the idle one.
  if (!pTop->m_bHelpMode) return;
  pTop->m_bHelpMode = FALSE;
  pTop->SetMessageText(AFX_IDS_IDLEMESSAGE);
}
