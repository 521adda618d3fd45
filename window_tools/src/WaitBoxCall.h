#pragma once
// How the wait boxes' threads take calls from other threads: the caller
// sends the box WM_WAITBOX_CALL with a function, which the box runs in its
// own thread before SendMessage returns.
#include <afxmt.h>
#include <afxwin.h>

#include <functional>

#define WM_WAITBOX_EXIT (WM_USER + 1)
#define WM_WAITBOX_CALL (WM_USER + 2)

namespace ostrel {

inline void CallInBox(CWnd& box, const std::function<void()>& call) {
  if (box.GetSafeHwnd()) box.SendMessage(WM_WAITBOX_CALL, 0, reinterpret_cast<LPARAM>(&call));
}

inline LRESULT RunBoxCall(LPARAM lParam) {
  if (lParam) (*reinterpret_cast<const std::function<void()>*>(lParam))();
  return 0;
}

// Handles the creating thread's messages until the event is set.
inline void PumpUntilSet(HANDLE hEvent) {
  while (::MsgWaitForMultipleObjects(1, &hEvent, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
}

// The end of a box thread, from any thread: no setter passes anything on to
// the box any more, and the box ends its thread's loop.
inline void ExitBoxThread(CCriticalSection& cs, BOOL& bBoxExists, CWnd& box) {
  HWND window = nullptr;
  {
    CSingleLock lock(&cs, TRUE);
    bBoxExists = FALSE;
    window = box.GetSafeHwnd();
  }
  if (window) ::SendMessage(window, WM_WAITBOX_EXIT, 0, 0);
}

// The box goes with its thread (the box thread's ExitInstance).
inline void DestroyBox(CCriticalSection& cs, BOOL& bBoxExists, CWnd& box) {
  {
    CSingleLock lock(&cs, TRUE);
    bBoxExists = FALSE;
  }
  if (box.GetSafeHwnd()) box.DestroyWindow();
}

}  // namespace ostrel
