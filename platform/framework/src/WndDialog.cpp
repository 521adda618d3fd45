// CWnd's dialog members: data exchange, the modal loop and centring.
#include "framework/Wnd.h"

#include "WndThreadState.h"
#include "controls/DialogDriver.h"
#include "framework/AfxMessageBox.h"
#include "framework/DataExchange.h"
#include "framework/Exception.h"
#include "framework/WinThread.h"

#include <string>

void CWnd::DoDataExchange(CDataExchange*) {}

// TRUE means DoDataExchange returned normally; a CException raised in it ends the exchange early
// and gives FALSE. The exception object is deleted here, so handlers must not keep it.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  tv::WndThreadState& state = tv::ThisThreadWndState();
  // The previous lockout window is kept and put back afterwards, so an UpdateData run inside
  // another one leaves the outer value intact.
  const HWND hWndOldLockout = state.hWndLockoutNotify;
  state.hWndLockoutNotify = m_hWnd;
  BOOL bOK = FALSE;
  try {
    DoDataExchange(&dx);
    bOK = TRUE;
  } catch (CUserException* e) {
    e->Delete();  // the user has been told already
  } catch (CException* e) {
    AfxMessageBox(AFX_IDP_INTERNAL_FAILURE, MB_ICONEXCLAMATION);
    e->Delete();
  }
  state.hWndLockoutNotify = hWndOldLockout;
  return bOK;
}

// Gives 0 both for a missing control and for empty text; rString is emptied first, so no old text
// survives.
int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString.Empty();
  HWND hWndCtrl = ::GetDlgItem(m_hWnd, nID);
  if (!hWndCtrl) return 0;
  CWnd wnd;
  wnd.m_hWnd = hWndCtrl;
  wnd.GetWindowText(rString);
  // The wrapper only borrowed the handle, so it is taken out before the destructor of wnd runs.
  wnd.m_hWnd = nullptr;
  return rString.GetLength();
}

// Both ends of the range are included. 0 means that no button is checked, or that the first id is
// above the last.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
    if (::IsDlgButtonChecked(m_hWnd, nID)) return nID;
  return 0;
}

// ---- Centring ----

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  const DWORD dwStyle = GetStyle();
  HWND hWndCenter = tv::SafeHwnd(pAlternateOwner);
  if (!pAlternateOwner) {
    // A child is centred on its parent, a top-level window on its owner. WM_QUERYCENTERWND is sent
    // only on this path, so a window given by the caller is used as it is.
    hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    if (hWndCenter) {
      // The owner may name another window to centre on.
      if (HWND hWndTemp = reinterpret_cast<HWND>(::SendMessage(hWndCenter, WM_QUERYCENTERWND, 0, 0)))
        hWndCenter = hWndTemp;
    }
  }
  RECT rcDlg{};
  GetWindowRect(&rcDlg);
  RECT rcArea{}, rcCenter{};
  // The two branches work in different coordinates, as SetWindowPos expects: screen for a
  // top-level window, the parent's client area for a child. All three rectangles must be in the
  // same system before the arithmetic below.
  if (!(dwStyle & WS_CHILD)) {
    // Not against a hidden or minimised window.
    if (hWndCenter) {
      const DWORD dwCenterStyle = (DWORD)::GetWindowLong(hWndCenter, GWL_STYLE);
      if (!(dwCenterStyle & WS_VISIBLE) || (dwCenterStyle & WS_MINIMIZE)) hWndCenter = nullptr;
    }
    rcArea = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (hWndCenter) ::GetWindowRect(hWndCenter, &rcCenter);
    else rcCenter = rcArea;
  } else {
    HWND hWndParent = ::GetParent(m_hWnd);
    ::GetClientRect(hWndParent, &rcArea);
    ::GetClientRect(hWndCenter, &rcCenter);
    ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<POINT*>(&rcCenter), 2);
    ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<POINT*>(&rcDlg), 2);
  }
  const int cx = rcDlg.right - rcDlg.left, cy = rcDlg.bottom - rcDlg.top;
  // With a centre from 600 to 800 and a width of 300, xLeft is 700 - 150 = 550; in an area ending
  // at 800 the right edge, 850, is too far, so xLeft becomes 500. A window wider than the area can
  // fail the left test first and then starts at the left edge.
  int xLeft = (rcCenter.left + rcCenter.right) / 2 - cx / 2;
  int yTop = (rcCenter.top + rcCenter.bottom) / 2 - cy / 2;
  // Kept inside the area.
  if (xLeft < rcArea.left) xLeft = rcArea.left;
  else if (xLeft + cx > rcArea.right) xLeft = rcArea.right - cx;
  if (yTop < rcArea.top) yTop = rcArea.top;
  else if (yTop + cy > rcArea.bottom) yTop = rcArea.bottom - cy;
  SetWindowPos(nullptr, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- The modal loop ----

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// The result is stored before the flag is cleared, since RunModalLoop reads it once the loop
// stops. A later call only replaces the result and posts nothing.
void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    PostMessage(WM_NULL);  // wakes the loop
  }
}

namespace {

// One message the framework's way: the thread's PumpMessage (its
// pre-translation reaches the dialog's IsDialogMessage), or without a
// framework thread the same steps here. FALSE on WM_QUIT, posted again for
// the loop outside.
BOOL PumpThroughFramework(MSG& last) {
  if (CWinThread* pThread = AfxGetThread()) {
    const BOOL ok = pThread->PumpMessage();
    last = pThread->m_msgCur;
    // PumpMessage has already taken WM_QUIT off the queue, so its exit code is posted again from
    // the copied message.
    if (!ok) ::PostQuitMessage((int)last.wParam);
    return ok;
  }
  if (!::GetMessage(&last, nullptr, 0, 0)) {
    ::PostQuitMessage((int)last.wParam);
    return FALSE;
  }
  // WM_KICKIDLE is dropped here rather than dispatched, and a message that pre-translation handled
  // goes no further.
  if (last.message != WM_KICKIDLE && !CWnd::WalkPreTranslateTree(nullptr, &last)) {
    ::TranslateMessage(&last);
    ::DispatchMessage(&last);
  }
  return TRUE;
}

// The framework's idle rule (CWinThread::IsIdleMessage) for a thread-less pump.
bool EndsIdleness(const MSG& msg) {
  if (CWinThread* pThread = AfxGetThread()) return pThread->IsIdleMessage(const_cast<MSG*>(&msg));
  // These messages do not restart idle work; otherwise an idle step that causes a repaint could
  // keep it going for ever.
  return msg.message != WM_PAINT && msg.message != 0x0118 && msg.message != WM_MOUSEMOVE;
}

}  // namespace

int CWnd::RunModalLoop(DWORD dwFlags) {
  // The handle is copied because m_hWnd may change if the window is destroyed while the loop runs.
  const HWND hWnd = m_hWnd;
  const bool bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  // WF_CONTINUEMODAL must be set before the loop starts, as ContinueModal tests it and
  // EndModalLoop clears it.
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;

  bool bIdle = true;
  LONG lIdleCount = 0;
  MSG last{};
  // The hook refers to locals of this call, so it must be replaced before the function returns.
  // The earlier hook is kept for an enclosing modal loop.
  auto previousHook = tv::SetModalPumpHook([&]() -> BOOL {
    const BOOL ok = PumpThroughFramework(last);
    if (ok && EndsIdleness(last)) {
      bIdle = true;
      lIdleCount = 0;
    }
    return ok;
  });

  tv::ModalLoop loop;
  loop.window = hWnd;
  loop.owner = (dwFlags & MLF_NOIDLEMSG) ? nullptr : ::GetParent(hWnd);
  loop.filter = MSGF_DIALOGBOX;
  loop.showWhenIdle = bShowIdle;
  // The loop goes on only while the window exists, its handle still maps to this object and
  // EndModalLoop has not been called. The handle checks come first, so ContinueModal is asked only
  // when they hold.
  loop.running = [this, hWnd] { return ::IsWindow(hWnd) && FromHandlePermanent(hWnd) == this && ContinueModal(); };
  // WM_KICKIDLE while the window wants more idle time and nothing waits.
  loop.idle = [&, hWnd] {
    MSG peek;
    // If the window answers nonzero to counts 0 and 1 and zero to 2, bIdle turns false and idle
    // messages stop until the hook sees a message that ends idleness, which starts the count at 0
    // again. A waiting message also breaks off the round, but keeps the count.
    while (bIdle && !(dwFlags & MLF_NOKICKIDLE) && ::IsWindow(hWnd) &&
           !::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!::SendMessage(hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++)) bIdle = false;
    }
  };
  const bool ended = tv::RunModalLoop(loop);
  tv::SetModalPumpHook(std::move(previousHook));

  // -1 stands for a loop that did not end normally, whatever result was stored.
  const int nResult = ended ? m_nModalResult : -1;
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  tv::ModalLoopEnded(hWnd, nResult);
  return nResult;
}
