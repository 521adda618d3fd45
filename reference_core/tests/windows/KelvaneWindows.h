#pragma once
// What the window tests of the library share: the sample databases, the
// message pump, pictures saved for review and compared with stored ones,
// and the texts of a dialog's controls.
#include "KelvaneDb.h"

#include <afxcmn.h>
#include <afxwin.h>
#include <commctrl.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include "display/Headless.h"
#include "rowlex/RWXRegistryAccess.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kelvanetest {

// Handles what is queued (bounded).
inline void Pump() {
  MSG msg;
  for (int i = 0; i < 4000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// Saves a window as PNG into the test folder (and for review).
inline std::string SavePng(HWND hwnd, const std::string& name) {
  Pump();
  const std::string path = tvtest::Folder("png") + "/" + name + ".png";
  EXPECT_TRUE(tv::headless::SaveWindowPng(hwnd, path.c_str())) << path;
  tvtest::KeepForReview(path);
  return path;
}

// A pixel of a saved picture as RGB; -1 outside it or when it cannot be read.
inline long PngPixel(const std::string& path, int x, int y) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  long colour = -1;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
      x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
    cairo_surface_flush(s);
    const unsigned char* p = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x;
    colour = RGB(p[2], p[1], p[0]);
  }
  cairo_surface_destroy(s);
  return colour;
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
          bool differs = false;
          for (int c = 0; c < 3; ++c) differs = differs || std::abs(p[i + c] - q[i + c]) > tolerance;
          apart += differs;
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
  const std::string stored = tvtest::TestData("reference_core") + "/" + name + ".png";
  if (const char* update = std::getenv("TOVREN_UPDATE_PICTURES"); update && *update == '1') {
    std::filesystem::create_directories(tvtest::TestData("reference_core"));
    std::filesystem::copy_file(made, stored, std::filesystem::copy_options::overwrite_existing);
  }
  return stored;
}

inline std::string TextOf(HWND dialog, int id) {
  char text[512] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

inline bool Visible(HWND dialog, int id) {
  HWND control = ::GetDlgItem(dialog, id);
  return control && (::GetWindowLong(control, GWL_STYLE) & WS_VISIBLE);
}

inline bool Enabled(HWND dialog, int id) {
  HWND control = ::GetDlgItem(dialog, id);
  return control && ::IsWindowEnabled(control);
}

// Presses a button of a dialog as a click would.
inline void Click(HWND dialog, int id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
  Pump();
}

// What regtool exports of a key of the current user.
inline std::string Export(const std::string& key) {
  const std::string out = tvtest::Folder("export") + "/key.reg";
  const std::string command =
      tvtest::BinaryDir() + "/bin/regtool export \"HKEY_CURRENT_USER\\" + key + "\" > " + out;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(out, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void SetMachine(const char* key, const char* name, const std::string& value) {
  CRWXRegistryAccess registry(HKEY_LOCAL_MACHINE, key);
  ASSERT_NE(registry.OpenKey(1), nullptr);
  ASSERT_TRUE(registry.SetValueData(name, CString(value.c_str())));
}

// The rows of a list view: its cells tab-separated, one line each.
inline std::string Rows(HWND list) {
  std::string out;
  const int rows = (int)::SendMessage(list, LVM_GETITEMCOUNT, 0, 0);
  HWND header = (HWND)::SendMessage(list, LVM_GETHEADER, 0, 0);
  const int columns = header ? (int)::SendMessage(header, HDM_GETITEMCOUNT, 0, 0) : 1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      char text[256] = {};
      LVITEM item{};
      item.iSubItem = c;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      ::SendMessage(list, LVM_GETITEMTEXT, r, (LPARAM)&item);
      out += (c ? "\t" : "") + std::string(text);
    }
    out += "\n";
  }
  return out;
}

}  // namespace kelvanetest
