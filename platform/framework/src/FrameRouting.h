#pragma once
// What the frame classes share inside the framework: the frame that routes
// a command now, sub-strings of "prompt\ntip" resources, the help keys and
// the frame's way to the top.
#include "framework/FrameWnd.h"

namespace tv {

// Marks pFrame as routing a command on this thread for its lifetime.
class RoutingFrame {
 public:
  explicit RoutingFrame(CFrameWnd* pFrame);
  ~RoutingFrame();
  RoutingFrame(const RoutingFrame&) = delete;
  RoutingFrame& operator=(const RoutingFrame&) = delete;
};
// pFrame routes now on behalf of its own parent frame (an MDI child asked
// by its MDI frame).
bool RoutedByParentFrame(const CFrameWnd* pFrame);

// Part iSubString of a "a\nb\nc" string into rString; FALSE (and rString
// empty) when the string has fewer parts.
BOOL ExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep = '\n');
// Brings the frame above its siblings unless nCmdShow hides or leaves it
// inactive.
void BringFrameToTop(HWND hWnd, int nCmdShow);
// F1 and Shift+F1 as the help commands of the frame pFrame's top-level
// frame; TRUE when the key was one of them.
BOOL TranslateHelpKey(CFrameWnd* pFrame, const MSG* pMsg);
// The application's help with dwData and nCmd, in the application's help
// form (WinHelp or HTML Help).
void CallApplicationHelp(DWORD_PTR dwData, UINT nCmd);

}  // namespace tv
