// CWinApp's help: the help commands and the way to WinHelp or HtmlHelp.
#include "HelpSupport.h"
#include "framework/AfxResourceIds.h"
#include "framework/WinApp.h"

namespace {

// A help request made while one runs (an application that maps a help
// command back to its own handler) ends there.
struct Reentry {
  // Members are set before the body runs, so first_ keeps what the flag said before this guard
  // raised it.
  explicit Reentry(bool& flag) : flag_(flag), first_(!flag) { flag = true; }
  ~Reentry() {
    // A nested guard leaves the flag up, because the outer request is still running.
    if (first_) flag_ = false;
  }
  bool first() const { return first_; }

 private:
  bool& flag_;
  bool first_;
};

thread_local bool inHelp = false;
thread_local bool inHelpMode = false;

// An object whose window is not created yet, or already gone, counts as no main window, so callers
// take their windowless branch.
CWnd* MainWindow() {
  CWnd* main = AfxGetMainWnd();
  return main && main->m_hWnd ? main : nullptr;
}

}  // namespace

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  if (CWnd* main = MainWindow())
    main->WinHelp(dwData, nCmd);
  else
    ::WinHelp(nullptr, m_pszHelpFilePath, nCmd, dwData);
}

void CWinApp::HtmlHelp(DWORD_PTR dwData, UINT nCmd) {
  if (CWnd* main = MainWindow())
    main->HtmlHelp(dwData, nCmd);
  else
    tv::CallHtmlHelp(nullptr, m_pszHelpFilePath, nCmd, dwData);
}

void CWinApp::WinHelpInternal(DWORD_PTR dwData, UINT nCmd) {
  if (m_eHelpType != afxHTMLHelp) {
    WinHelp(dwData, nCmd);
    return;
  }
  DWORD_PTR data = dwData;
  const UINT command = tv::HtmlHelpCommandFor(nCmd, data);
  HtmlHelp(data, command);
}

void CWinApp::OnHelp() {
  Reentry guard(inHelp);
  if (!guard.first()) return;
  // A prompt on display names its own help topic, which goes before whatever has the focus.
  if (m_dwPromptContext != 0) {
    WinHelpInternal(m_dwPromptContext);
    return;
  }
  tv::RequestHelpFromFocus(MainWindow());
}

void CWinApp::OnHelpIndex() { WinHelpInternal(0, HELP_INDEX); }

void CWinApp::OnHelpFinder() { WinHelpInternal(0, HELP_FINDER); }

void CWinApp::OnHelpUsing() { WinHelpInternal(0, HELP_HELPONHELP); }

void CWinApp::OnContextHelp() {
  Reentry guard(inHelpMode);
  CWnd* main = MainWindow();
  if (!guard.first() || !main) return;
  m_bHelpMode = TRUE;
  // SendMessage returns once the command is handled, so m_bHelpMode is TRUE for exactly that time.
  main->SendMessage(WM_COMMAND, ID_CONTEXT_HELP, 0);
  m_bHelpMode = FALSE;
  // PumpMessage does not dispatch this message, but IsIdleMessage accepts it, so Run starts a new
  // idle round after the mode ends.
  main->PostMessage(WM_KICKIDLE);
}
