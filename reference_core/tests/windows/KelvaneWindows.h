#pragma once
// What the window tests of the library share: the sample databases, the
// message pump, pictures saved for review and compared with stored ones,
// and the texts of a dialog's controls.
#include "KelvaneDb.h"

#include <afxcmn.h>
#include <afxwin.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "display/Headless.h"
#include "rowlex/RWXRegistryAccess.h"
#include "testsupport/PngCompare.h"
#include "testsupport/RegistryExport.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <cstdlib>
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

using tvtest::PixelsApart;
using tvtest::PngPixel;

// The picture kept beside the tests; TOVREN_UPDATE_PICTURES=1 writes it anew.
inline std::string StoredPicture(const std::string& name, const std::string& made) {
  return tvtest::StoredPicture("reference_core", name, made);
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
inline std::string Export(const std::string& key) { return tvtest::ExportUserKey(key); }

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
