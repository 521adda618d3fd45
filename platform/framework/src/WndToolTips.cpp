// The framework's tool tips for windows: EnableToolTips marks a window, and
// its mouse messages, on their way through PreTranslateMessage, pass
// FilterToolTipMessage. That asks OnToolHitTest for the tool under the
// pointer, registers it with the module's current tooltip when it changed
// (dropping the previous one), activates the tooltip and relays the
// message. A tool text that OnToolHitTest allocated (malloc) is freed here.
#include "framework/ModuleThreadState.h"
#include "framework/ToolTipCtrl.h"

#include <cstdlib>
#include <memory>

AFX_MODULE_THREAD_STATE* AfxGetModuleThreadState() {
  thread_local AFX_MODULE_THREAD_STATE state;
  return &state;
}

namespace tv {

void ResetModuleThreadState() {
  AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
  if (state->m_pOwnToolTip) {
    if (::IsWindow(tv::SafeHwnd(state->m_pOwnToolTip))) state->m_pOwnToolTip->DestroyWindow();
    delete state->m_pOwnToolTip;
  }
  *state = AFX_MODULE_THREAD_STATE{};
  state->m_pLastInfo = &state->m_lastInfo;
}

}  // namespace tv

namespace {

void PASCAL FilterThroughWindow(MSG* pMsg, CWnd* pWnd) { pWnd->FilterToolTipMessage(pMsg); }

bool IsToolTipMouseMessage(UINT message) {
  return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
         message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

bool CancelsToolTips(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
      return true;
  }
  return false;
}

bool NoButtonDown() {
  return GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0 && GetKeyState(VK_MBUTTON) >= 0;
}

// The top-level window above hWnd, owners followed.
HWND TopLevel(HWND hWnd) {
  HWND root = ::GetAncestor(hWnd, GA_ROOT);
  return root ? root : hWnd;
}

// The child under a point of the parent's client area: visible ones only,
// disabled ones too (so that they get their tips), group boxes not.
HWND ChildFromPoint(HWND hWndParent, POINT pt) {
  ::ClientToScreen(hWndParent, &pt);
  for (HWND child = ::GetWindow(hWndParent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child) || ::GetDlgCtrlID(child) == 0xFFFF) continue;
    RECT rc;
    ::GetWindowRect(child, &rc);
    if (!::PtInRect(&rc, pt)) continue;
    char cls[16] = {};
    ::GetClassName(child, cls, sizeof(cls));
    if (lstrcmpi(cls, "Button") == 0 && (::GetWindowLong(child, GWL_STYLE) & 0x0F) == BS_GROUPBOX) continue;
    return child;
  }
  return nullptr;
}

// The module's tooltip for pWnd: the current one, or one the filtering
// makes (again when its own belongs to another top-level window).
CToolTipCtrl* ToolTipFor(CWnd* pWnd) {
  AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
  CToolTipCtrl* tip = state->m_pToolTip;
  const HWND owner = TopLevel(pWnd->m_hWnd);
  if (tip && tip == state->m_pOwnToolTip &&
      (!::IsWindow(tip->m_hWnd) || TopLevel(::GetWindow(tip->m_hWnd, GW_OWNER)) != owner)) {
    if (::IsWindow(tip->m_hWnd)) tip->DestroyWindow();
    delete tip;
    state->m_pToolTip = state->m_pOwnToolTip = nullptr;
    state->m_pLastHit = nullptr;
    state->m_nLastHit = -1;
    tip = nullptr;
  }
  if (tip && !::IsWindow(tip->m_hWnd)) return nullptr;
  if (!tip) {
    auto made = std::make_unique<CToolTipCtrl>();
    if (!made->Create(CWnd::FromHandle(owner), TTS_ALWAYSTIP)) return nullptr;
    made->Activate(FALSE);
    tip = state->m_pToolTip = state->m_pOwnToolTip = made.release();
  }
  return tip;
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable) {
  AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
  if (!bEnable) {
    if (state->m_pLastHit == this) {
      if (state->m_pToolTip && ::IsWindow(state->m_pToolTip->m_hWnd))
        state->m_pToolTip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(state->m_pLastInfo));
      state->m_pLastHit = nullptr;
      state->m_nLastHit = -1;
    }
    m_nFlags &= ~WF_TOOLTIPS;
    return FALSE;
  }
  state->m_pfnFilterToolTipMessage = &FilterThroughWindow;
  m_nFlags |= WF_TOOLTIPS;
  return TRUE;
}

void PASCAL CWnd::CancelToolTips(BOOL) {
  AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
  if (state->m_pToolTip && ::IsWindow(state->m_pToolTip->m_hWnd)) {
    state->m_pToolTip->SendMessage(TTM_POP);
    state->m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
  }
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  HWND child = ChildFromPoint(m_hWnd, point);
  if (!child) return -1;
  if (pTI && pTI->cbSize >= TTTOOLINFOA_V1_SIZE) {
    pTI->hwnd = m_hWnd;
    pTI->uId = reinterpret_cast<UINT_PTR>(child);
    pTI->uFlags |= TTF_IDISHWND;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    if (!(::SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
  }
  return ::GetDlgCtrlID(child);
}

void CWnd::FilterToolTipMessage(MSG* pMsg) {
  const UINT message = pMsg->message;
  if (!IsToolTipMouseMessage(message) || !NoButtonDown()) {
    if ((m_nFlags & WF_TOOLTIPS) && CancelsToolTips(message)) CancelToolTips(message == WM_KEYDOWN);
    return;
  }
  // Only for the nearest window (the message's or an ancestor) that has
  // tips enabled: this one.
  CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
  while (pWnd && pWnd != this && !(pWnd->m_nFlags & WF_TOOLTIPS)) pWnd = pWnd->GetParent();
  if (pWnd != this) return;
  CToolTipCtrl* tip = ToolTipFor(this);
  if (!tip) return;
  AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
  POINT point = pMsg->pt;
  ::ScreenToClient(m_hWnd, &point);
  TOOLINFO hit{};
  hit.cbSize = sizeof(hit);
  const INT_PTR nHit = OnToolHitTest(CPoint(point), &hit);
  CWnd* hitWnd = nHit == -1 ? nullptr : this;
  if (state->m_nLastHit != nHit || state->m_pLastHit != hitWnd) {
    if (nHit != -1) {
      TOOLINFO ti = hit;
      ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
      tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
      if ((hit.uFlags & TTF_ALWAYSTIP) || TopLevel(m_hWnd) == ::GetActiveWindow() || ::GetActiveWindow() == nullptr) {
        tip->SendMessage(TTM_ACTIVATE, TRUE);
        ::SetWindowPos(tip->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
      }
    } else {
      tip->SendMessage(TTM_ACTIVATE, FALSE);
    }
    // The message goes to the tooltip before the old tool is dropped.
    tip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    if (state->m_pLastInfo->cbSize >= TTTOOLINFOA_V1_SIZE)
      tip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(state->m_pLastInfo));
    state->m_pLastHit = hitWnd;
    state->m_nLastHit = nHit;
    *state->m_pLastInfo = hit;
    state->m_pLastInfo->lpszText = nullptr;
  } else {
    tip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
  }
  // OnToolHitTest allocates a text of its own with malloc.
  if (hit.lpszText != LPSTR_TEXTCALLBACK && !hit.hinst) std::free(hit.lpszText);
}
