#pragma once
// Handles what is queued for this thread as the framework's loop does: the
// thread object's PreTranslateMessage first, so accelerators and dialog keys
// reach the frame and bar tests as they reach a running program.
#include <afxwin.h>

namespace tvtest {

inline void Pump() {
  MSG msg;
  // Bounded: a message that posts itself again must not hang a test.
  for (int i = 0; i < 1000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    CWinThread* pThread = AfxGetThread();
    if (!pThread || !pThread->PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
}

}  // namespace tvtest
