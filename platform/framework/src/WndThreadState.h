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
};

WndThreadState& ThisThreadWndState();
void DeleteTemporaryWindows(WndThreadState& state);

// Called by CWnd::OnNcDestroy: a thread whose main window goes away posts
// itself the quit message.
void OnWindowNcDestroy(CWnd* pWnd);

}  // namespace tv
