#pragma once
// What the list and combo box tests share: a parent window that logs what
// its controls send it (notifications and the owner-draw messages) and
// answers the owner's questions, injected input that is pumped at once,
// and PNGs kept in the test folder.
#include <windows.h>

#include <string>
#include <vector>

#include "../support/ControlTests.h"
#include "display/Headless.h"

namespace listtest {

struct Logged {
  UINT msg;
  UINT code;     // WM_COMMAND: the notification; owner-draw: the item id
  UINT detail;   // WM_DRAWITEM: action << 16 | state; WM_DELETEITEM, WM_MEASUREITEM: the control type
  ULONG_PTR data;
  HWND from;     // the control (hwndItem, or the WM_COMMAND's lParam)
};

struct Parent {
  HWND hwnd = nullptr;
  std::vector<Logged> log;
  UINT measureHeight = 0;     // answered to WM_MEASUREITEM when not 0
  LRESULT vkeyAnswer = -1;    // WM_VKEYTOITEM
  LRESULT charAnswer = -1;    // WM_CHARTOITEM
  HBRUSH listBrush = nullptr; // WM_CTLCOLORLISTBOX, else the default
  std::vector<HWND> colorAsked;  // lParam of each WM_CTLCOLORLISTBOX / WM_CTLCOLOREDIT
  std::vector<UINT> colorMessages;
};

Parent& TheParent();
// A visible top-level window at the screen's origin (client 0,0 at 4,23).
HWND MakeParent(int width = 320, int height = 260);
HWND MakeControl(const char* cls, DWORD style, int x, int y, int cx, int cy, int id = 100, DWORD exStyle = 0);
using ctltest::Click;
using ctltest::Key;
using ctltest::KeyWith;
using ctltest::Pump;
using ctltest::ScreenOf;
using ctltest::Type;
void DoubleClick(HWND hwnd, int x, int y);
void ClickWith(UINT modifierVk, HWND hwnd, int x, int y);
// The middle of item `index` of a list (client coordinates).
POINT ItemCenter(HWND list, int index);
// Notification codes logged from control `from` (WM_COMMAND only).
std::vector<UINT> Codes(HWND from);
std::vector<Logged> OfMessage(UINT msg);
void ClearLog();
// Saves the window's top-level window as PNG; TRUE when written.
bool SavePng(HWND hwnd, const std::string& name);

}  // namespace listtest
