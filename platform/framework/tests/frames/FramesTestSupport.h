#pragma once
// Shared pieces of the frame tests: the test's ids, a pump, PNG output.
#include <afxwin.h>

#include <string>

constexpr UINT IDS_FRAME_TITLE = 31000;
constexpr UINT ID_TEST_OPEN = 31001;
constexpr UINT ID_TEST_PAYLOAD = 31002;
constexpr UINT ID_TEST_UNHANDLED = 31003;
constexpr UINT ID_TEST_FRAMEONLY = 31004;

inline void Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (!AfxGetThread() || !AfxGetThread()->PreTranslateMessage(&m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
}

// Saves the window into the test's temp folder and under /tmp/pngs-frames.
void SaveFramePng(HWND hWnd, const std::string& name);

inline std::string TextOf(HWND hWnd) {
  char text[256] = {};
  GetWindowText(hWnd, text, (int)sizeof text);
  return text;
}
