// CWnd's help: the application's help file through the help library, and
// F1 looking for the window that knows its help context.
#include "HelpSupport.h"
#include "framework/AfxResourceIds.h"
#include "framework/WinApp.h"

namespace {

LPCSTR ApplicationHelpFile() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pszHelpFilePath : nullptr;
}

// The window that help is shown for: the top level, whose modes (a menu, a
// drag) end first so that they do not run on under the help window.
HWND HelpOwner(const CWnd* pWnd) {
  CWnd* top = pWnd->GetTopLevelParent();
  HWND owner = top ? top->m_hWnd : pWnd->m_hWnd;
  if (owner) SendMessage(owner, WM_CANCELMODE, 0, 0);
  return owner;
}

HWND ParentOrOwner(HWND hWnd) {
  if (GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) return GetParent(hWnd);
  return GetWindow(hWnd, GW_OWNER);
}

bool OfferCommandHelp(HWND start) {
  for (HWND hWnd = start; hWnd; hWnd = ParentOrOwner(hWnd))
    if (SendMessage(hWnd, WM_COMMANDHELP, 0, 0)) return true;
  return false;
}

}  // namespace

namespace tv {

void RequestHelpFromFocus(CWnd* pWnd) {
  if (OfferCommandHelp(GetCapture()) || OfferCommandHelp(GetFocus())) return;
  CWnd* top = pWnd ? pWnd->GetTopLevelParent() : nullptr;
  HWND topWindow = top ? top->m_hWnd : tv::SafeHwnd(pWnd);
  if (topWindow && OfferCommandHelp(GetLastActivePopup(topWindow))) return;
  CWnd* target = topWindow ? CWnd::FromHandlePermanent(topWindow) : nullptr;
  if (target && target->OnCmdMsg(ID_DEFAULT_HELP, CN_COMMAND, nullptr, nullptr)) return;
  if (CWinApp* app = AfxGetApp()) app->WinHelpInternal(0, HELP_FINDER);
}

}  // namespace tv

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) { ::WinHelp(HelpOwner(this), ApplicationHelpFile(), nCmd, dwData); }

void CWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd) {
  tv::CallHtmlHelp(HelpOwner(this), ApplicationHelpFile(), nCmd, dwData);
}

void CWnd::OnHelp() { tv::RequestHelpFromFocus(this); }

void CWnd::OnHelpIndex() {
  if (CWinApp* app = AfxGetApp()) app->WinHelpInternal(0, HELP_INDEX);
}

void CWnd::OnHelpFinder() {
  if (CWinApp* app = AfxGetApp()) app->WinHelpInternal(0, HELP_FINDER);
}

void CWnd::OnHelpUsing() {
  if (CWinApp* app = AfxGetApp()) app->WinHelpInternal(0, HELP_HELPONHELP);
}
