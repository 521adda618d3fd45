#pragma once
// The owner window of the list tests: a top-level window holding one
// extended list attached to a list view (as a dialog attaches it), which
// adds an entry to the list's context menu when told to and records the
// commands the list sends on.
#include "select/CharactListCtrl.h"
#include "select/Rowlex.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include "display/Headless.h"
#include "testsupport/PngCompare.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace rowlextest {

constexpr int kListId = 1000;
constexpr UINT kParentEntry = 4711;

// Handles what is queued (bounded).
inline void Pump() {
  MSG msg;
  for (int i = 0; i < 2000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

class COwner : public CWnd {
 public:
  bool addEntry = false;        // answers the menu message with an entry of its own
  std::vector<LPARAM> menuMessages;
  std::vector<UINT> commands;   // commands the list sent on

  // A visible owner at (40, 40) and a list of the given client size.
  void Open(CRowlex& list, DWORD listStyle, int width, int height) {
    CreateEx(0, AfxRegisterWndClass(0), "Liste", WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 40, width + 40,
             height + 60, nullptr, nullptr);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | listStyle;
    HWND hwnd = ::CreateWindowEx(0, WC_LISTVIEW, "", style, 10, 10, width, height, m_hWnd, (HMENU)kListId,
                                 nullptr, nullptr);
    font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    ::SendMessage(hwnd, WM_SETFONT, (WPARAM)font.m_hObject, 0);
    list.SubclassWindow(hwnd);
  }
  CFont font;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ROWLEX_MENU) {
      menuMessages.push_back(lParam);
      if (addEntry && lParam == 0) reinterpret_cast<CMenu*>(wParam)->AppendMenu(MF_STRING, kParentEntry, "Egen");
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
};

// Saves a window as PNG into the test folder.
inline std::string SavePng(HWND hwnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name + ".png";
  EXPECT_TRUE(tv::headless::SaveWindowPng(hwnd, path.c_str())) << path;
  tvtest::KeepForReview(path);
  return path;
}

using tvtest::PixelsApart;

// The picture kept beside the tests; TOVREN_UPDATE_PICTURES=1 writes it anew.
inline std::string StoredPicture(const std::string& name, const std::string& made) {
  return tvtest::StoredPicture("selection_ui", name, made);
}

// Saves the window and compares it with the picture kept beside the tests:
// at most `share` of the pixels may differ by more than 24 in a channel
// (fonts and anti-aliasing); a control or text missing or moved is more.
inline std::string SaveAndCompare(HWND hwnd, const std::string& name, double share = 0.001) {
  const std::string made = SavePng(hwnd, name);
  EXPECT_LT(PixelsApart(made, StoredPicture(name, made), 24), share) << name;
  return made;
}

}  // namespace rowlextest
