// The application base: the run loop with the mouse-focus protocol.
#include "framont/BaseApp.h"

#include <afxdlgs.h>

#include <algorithm>
#include <cstdint>

#include "framont/BaseMainFrame.h"

IMPLEMENT_DYNCREATE(CBaseApp, CWinApp)

BEGIN_MESSAGE_MAP(CBaseApp, CWinApp)
END_MESSAGE_MAP()

namespace {

bool IsMouseMessage(UINT message) {
  return (message >= 0x0200 && message <= 0x020D) || (message >= 0x00A0 && message <= 0x00A9);
}

}  // namespace

CBaseApp::CBaseApp(LPCSTR pszAppName) : CWinApp(pszAppName), m_hMouseFocus(nullptr) {}

CBaseApp::~CBaseApp() = default;

BOOL CBaseApp::OnIdle(LONG lCount) { return CWinApp::OnIdle(lCount); }

int CBaseApp::Run() {
  if (!m_pMainWnd) AfxPostQuitMessage(0);
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  for (;;) {
    TickMouseFocus();
    MSG peeked{};
    while (!::PeekMessage(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
      if (bIdle && !OnIdle(lIdleCount++)) bIdle = FALSE;
      if (!bIdle) ::WaitMessage();
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      FollowMouseFocus(peeked);
      if (IsIdleMessage(&peeked)) {
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessage(&peeked, nullptr, 0, 0, PM_NOREMOVE));
  }
}

// A holder destroyed meanwhile is no window any more and gets no tick.
void CBaseApp::TickMouseFocus() {
  if (m_hMouseFocus && ::IsWindow(m_hMouseFocus)) ::SendMessage(m_hMouseFocus, WM_MOUSEFOCUS, 2, 0);
}

HWND CBaseApp::FindMouseFocus(const MSG& msg) {
  HWND holder = nullptr;
  MSG query = msg;
  query.message = WM_MOUSEFOCUS;
  query.wParam = 1;
  query.lParam = reinterpret_cast<LPARAM>(&holder);
  if (CWnd::WalkPreTranslateTree(nullptr, &query)) return holder;
  holder = nullptr;
  const LRESULT answer = ::SendMessage(msg.hwnd, WM_MOUSEFOCUS, 1, reinterpret_cast<LPARAM>(&holder));
  return answer == -1 ? nullptr : msg.hwnd;
}

// The old holder's handle is kept even when its window is gone: handles are
// never reused, so it names no other window.
void CBaseApp::FollowMouseFocus(const MSG& msg) {
  if (!IsMouseMessage(msg.message) || !msg.hwnd || !::IsWindow(msg.hwnd)) return;
  const HWND holder = FindMouseFocus(msg);
  if (holder == m_hMouseFocus) return;
  const HWND old = m_hMouseFocus;
  if (holder && ::IsWindow(holder)) ::SendMessage(holder, WM_SETMOUSEFOCUS, reinterpret_cast<WPARAM>(old), 0);
  if (old && ::IsWindow(old)) ::SendMessage(old, WM_KILLMOUSEFOCUS, reinterpret_cast<WPARAM>(holder), 0);
  m_hMouseFocus = holder;
}

namespace {

// A placement stored on a larger or another screen is moved onto this one,
// keeping its size where it fits, so the window never opens out of reach.
// The stored sides come from the profile: their difference is taken in 64
// bits, as any pair of them may lie at the ends of the range.
void FitOnScreen(RECT& r) {
  const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  const auto fit = [](LONG& low, LONG& high, LONG from, LONG to) {
    const std::int64_t stored = std::int64_t(high) - low;
    const LONG size = LONG(std::min<std::int64_t>(std::max<std::int64_t>(stored, 0), to - from));
    low = std::clamp<LONG>(low, from, to - size);
    high = low + size;
  };
  fit(r.left, r.right, screen.left, screen.right);
  fit(r.top, r.bottom, screen.top, screen.bottom);
}

// The window opens shown: a placement stored while it was minimised (closed
// from the task bar) or a damaged one would bring it up minimised or
// hidden, out of the user's reach.
void ShowOnOpening(WINDOWPLACEMENT& wp) {
  switch (wp.showCmd) {
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_SHOWNOACTIVATE:
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      return;
    default:
      wp.showCmd = (wp.flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  }
}

}  // namespace

BOOL CBaseApp::OnInitialUpdate() {
  auto* frame = dynamic_cast<CBaseMainFrame*>(m_pMainWnd);
  WINDOWPLACEMENT wp{};
  if (!frame || !frame->ReadWindowPlacement(&wp)) return FALSE;
  FitOnScreen(wp.rcNormalPosition);
  ShowOnOpening(wp);
  frame->SetWindowPlacement(&wp);
  return TRUE;
}

void CBaseApp::OnFilePrintSetup() {
  CPrintDialog dialog(TRUE, PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION);
  dialog.m_pd.Flags &= ~PD_SHOWHELP;
  DoPrintDialog(&dialog);
}
