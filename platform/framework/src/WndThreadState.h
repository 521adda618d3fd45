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
  // owned; a window may have a plain stand-in and typed ones (TemporaryWindow)
  std::unordered_multimap<HWND, CWnd*> temporary;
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

// The window's wrapper as a T, for the accessors that answer a typed
// pointer (a list's header, a tree's edit control, a bar's tooltip): the
// permanent object when it is a T, else a temporary T that lives until the
// next DeleteTempMap like FromHandle's, never a plain CWnd cast to a T.
template <typename T>
T* TemporaryWindow(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (auto* permanent = dynamic_cast<T*>(CWnd::FromHandlePermanent(hWnd))) return permanent;
  WndThreadState& state = ThisThreadWndState();
  auto [first, last] = state.temporary.equal_range(hWnd);
  for (auto it = first; it != last; ++it)
    if (auto* typed = dynamic_cast<T*>(it->second)) return typed;
  auto* pWnd = new T;
  pWnd->m_hWnd = hWnd;
  state.temporary.emplace(hWnd, pWnd);
  return pWnd;
}

// Called by CWnd::OnNcDestroy: a thread whose main window goes away posts
// itself the quit message.
void OnWindowNcDestroy(CWnd* pWnd);

// The creation hook of CWnd::CreateEx, for windows made by other calls
// (dialogs): pWnd takes the next window the thread creates before its first
// message. Unhook gives FALSE when no window was made.
void HookWindowCreate(CWnd* pWnd);
BOOL UnhookWindowCreate();

}  // namespace tv
