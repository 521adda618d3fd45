#pragma once
// The owner window of the list tests: a top-level window holding one
// extended list attached to a list view (as a dialog attaches it), which
// adds an entry to the list's context menu when told to and records the
// commands the list sends on.
#include "select/CharactListCtrl.h"
#include "select/Rowlex.h"

#include <afxwin.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include "display/Headless.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <cstdlib>
#include <filesystem>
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

// The share of the pixels of two PNG files of one size that differ by more
// than the tolerance in a channel; 1 when they cannot be compared.
inline double PixelsApart(const std::string& a, const std::string& b, int tolerance) {
  cairo_surface_t* x = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* y = cairo_image_surface_create_from_png(b.c_str());
  double share = 1;
  if (cairo_surface_status(x) == CAIRO_STATUS_SUCCESS && cairo_surface_status(y) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(x);
    cairo_surface_flush(y);
    const int w = cairo_image_surface_get_width(x), h = cairo_image_surface_get_height(x);
    if (w == cairo_image_surface_get_width(y) && h == cairo_image_surface_get_height(y) && w * h > 0) {
      long apart = 0;
      for (int row = 0; row < h; ++row) {
        const unsigned char* p = cairo_image_surface_get_data(x) + row * cairo_image_surface_get_stride(x);
        const unsigned char* q = cairo_image_surface_get_data(y) + row * cairo_image_surface_get_stride(y);
        for (int i = 0; i < w * 4; i += 4) {
          for (int c = 0; c < 3; ++c) {
            if (std::abs(p[i + c] - q[i + c]) > tolerance) {
              ++apart;
              break;
            }
          }
        }
      }
      share = double(apart) / (double(w) * h);
    }
  }
  cairo_surface_destroy(x);
  cairo_surface_destroy(y);
  return share;
}

// The picture kept beside the tests; TOVREN_UPDATE_PICTURES=1 writes it anew.
inline std::string StoredPicture(const std::string& name, const std::string& made) {
  const std::string stored = tvtest::TestData("selection_ui") + "/" + name + ".png";
  if (const char* update = std::getenv("TOVREN_UPDATE_PICTURES"); update && *update == '1') {
    std::filesystem::copy_file(made, stored, std::filesystem::copy_options::overwrite_existing);
  }
  return stored;
}

}  // namespace rowlextest
