#pragma once
// What the frame classes share inside the framework: the frame that routes
// a command now, sub-strings of "prompt\ntip" resources, the help keys and
// the frame's way to the top.
#include "framework/FrameWnd.h"

namespace tv {

// The help ids of commands, resources and prompts (help contexts).
constexpr DWORD kHelpBaseCommand = 0x00010000;
constexpr DWORD kHelpBaseResource = 0x00020000;
constexpr DWORD kHelpBasePrompt = 0x00030000;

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

// Part nIndex of a "a\nb\nc" string, empty when it has fewer parts.
CString ExtractSubString(const CString& strFull, int nIndex, char chSep = '\n');
// SetWindowText only when the text differs (no flicker of the caption).
void SetWindowTextIfChanged(HWND hWnd, LPCSTR lpszText);
// Brings the frame above its siblings unless nCmdShow hides or leaves it
// inactive.
void BringFrameToTop(HWND hWnd, int nCmdShow);
// F1 and Shift+F1 as the help commands of the frame pFrame's top-level
// frame; TRUE when the key was one of them.
BOOL TranslateHelpKey(CFrameWnd* pFrame, const MSG* pMsg);
// The application's WinHelp with dwData and nCmd, when the application has
// help.
void CallApplicationHelp(DWORD_PTR dwData, UINT nCmd);

}  // namespace tv
