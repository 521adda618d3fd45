#pragma once
// Shared pieces of the frame tests: the ids, the framework tests' pump and PNG output.
#include <afxwin.h>

#include "../support/Pump.h"
#include "../support/SavePng.h"

#include <string>

constexpr UINT IDS_FRAME_TITLE = 31000;
constexpr UINT ID_TEST_OPEN = 31001;
constexpr UINT ID_TEST_PAYLOAD = 31002;
constexpr UINT ID_TEST_UNHANDLED = 31003;
constexpr UINT ID_TEST_FRAMEONLY = 31004;
constexpr UINT IDR_ICON_FRAME = 31010;

using tvtest::Pump;
using tvtest::SavePng;

inline std::string TextOf(HWND hWnd) {
  char text[256] = {};
  GetWindowText(hWnd, text, (int)sizeof text);
  return text;
}
