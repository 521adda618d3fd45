#pragma once
// The per-thread state of the framework's windows: the two window maps, the
// message being handled and the window being created.
#include <unordered_map>

#include "framework/Wnd.h"

namespace tv {

struct WndThreadState {
  WndThreadState() = default;
  ~WndThreadState();
  WndThreadState(const WndThreadState&) = delete;
  WndThreadState& operator=(const WndThreadState&) = delete;

  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, CWnd*> temporary;  // owned
  MSG lastSent{};
  CWnd* pWndInit = nullptr;
  HHOOK hHookCreate = nullptr;
  int nCreateDepth = 0;
  // The window whose UpdateData runs: its controls' notifications are
  // not dispatched meanwhile.
  HWND hWndLockoutNotify = nullptr;
};

WndThreadState& ThisThreadWndState();
void DeleteTemporaryWindows(WndThreadState& state);

// Called by CWnd::OnNcDestroy: a thread whose main window goes away posts
// itself the quit message.
void OnWindowNcDestroy(CWnd* pWnd);

// The creation hook of CWnd::CreateEx, for windows made by other calls
// (dialogs): pWnd takes the next window the thread creates before its first
// message. Unhook gives FALSE when no window was made.
void HookWindowCreate(CWnd* pWnd);
BOOL UnhookWindowCreate();

}  // namespace tv
