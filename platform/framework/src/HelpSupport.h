#pragma once
// The help request shared by CWnd::OnHelp and CWinApp::OnHelp.
#include "framework/Wnd.h"

namespace tv {

// F1 without a prompt context: WM_COMMANDHELP to the capture's window, the
// focus's, then the last active pop-up of pWnd's top level, each up its
// parents and owners, until one answers TRUE; else the top level's
// ID_DEFAULT_HELP, and without a handler for that the application's
// default topic.
void RequestHelpFromFocus(CWnd* pWnd);

}  // namespace tv
