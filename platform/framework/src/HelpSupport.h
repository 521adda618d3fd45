#pragma once
// The help request shared by CWnd::OnHelp and CWinApp::OnHelp.
#include "framework/Wnd.h"

namespace tv {

// The HtmlHelp commands that the framework gives.
constexpr UINT kHhDisplayTopic = 0x0000;
constexpr UINT kHhHelpContext = 0x000F;
constexpr UINT kHhCloseAll = 0x0012;

// F1 without a prompt context: WM_COMMANDHELP to the capture's window, the
// focus's, then the last active pop-up of pWnd's top level, each up its
// parents and owners, until one answers TRUE; else the top level's
// ID_DEFAULT_HELP, and without a handler for that the application's
// default topic.
void RequestHelpFromFocus(CWnd* pWnd);

}  // namespace tv
