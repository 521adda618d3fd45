#pragma once
// The new-project and example dialogs' fixture: an installation with the
// sample catalogue connected, catalogue tables of five families (and one
// without an enclosure row) and a picture folder of the test's own.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../PlannerTestSupport.h"
#include "../SymbolTestSupport.h"
#include "DialogEntries.h"
#include "app/TovrenCatalog.h"
#include "controls/DialogDriver.h"
#include "pelmic/LogFile.h"
#include "select/Connection.h"
#include "sqelta/Query.h"
#include "win32/WinMessageBox.h"

namespace plannertest::newproject {

// A 24-bit picture of one colour.
inline void WriteBmp(const std::string& path, int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int stride = (width * 3 + 3) / 4 * 4;
  const std::uint32_t size = 54 + stride * height;
  std::vector<std::uint8_t> out(size, 0);
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
  };
  out[0] = 'B', out[1] = 'M';
  put32(2, size), put32(10, 54), put32(14, 40), put32(18, width), put32(22, height);
  out[26] = 1, out[28] = 24;
  put32(34, stride * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &out[54 + y * stride + x * 3];
      p[0] = b, p[1] = g, p[2] = r;
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), out.size());
}

constexpr const char* kFamilyTables =
    "[FAMILY]\nF1=1;Zelvor N;1\nF2=2;Tessik IP4;0\nF3=3;Tessik IP5;0\nF4=4;Tessik Plus;0\nF5=5;Zelvor S;1\n"
    "F6=9;Vegg uten bilde;0\n"
    "[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVORN-1;Zelvor N, 1 felt;1\n[TABLETTE]\nT1=1;Vern\n";

class NewProjectDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = MakeInstallation();
    catalogue_ = CopyBuilt("catalogue.db", "catalogue");
    ASSERT_NE(Connect(nullptr, nullptr, catalogue_.data(), nullptr, const_cast<char*>("5.2.07")), 0);
    log_ = tvtest::Folder("log") + "/tovren.log";
    CLogFile::SetFileName(log_.c_str());
    const std::string tables = main_ + "/families.ini";
    WriteFile(tables, kFamilyTables);
    catalog_.Load(tables.c_str());
    pictures_ = tvtest::Folder("pictures");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", pictures_);
    WriteBmp(pictures_ + "/zelvor_n.bmp", 150, 120, 40, 80, 200);
    WriteBmp(pictures_ + "/zelvor_s.bmp", 175, 175, 30, 140, 50);
    WriteBmp(pictures_ + "/tessik_ip4.bmp", 160, 160, 200, 40, 40);
    WriteBmp(pictures_ + "/tessik_ip5.bmp", 176, 100, 200, 200, 40);
    WriteBmp(pictures_ + "/default.bmp", 100, 100, 128, 128, 128);
    tv::ResetMessageBoxes();
    tv::ResetDialogDriver();
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    ResetSelectConnections();
  }

  // Runs the catalogue statement on the test's copy.
  static void Sql(const char* statement) { ASSERT_TRUE(CQuery(GetConnection()).Query(statement)); }
  std::string Log() const { return ReadText(log_); }

  std::string main_, catalogue_, log_, pictures_;
  CTovrenCatalog catalog_;
};

// --- Driving ---------------------------------------------------------------
inline int ListSelection(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0));
}

// Selects an entry as the user does: the selection, then the list's notice.
inline void SelectEntry(HWND dialog, int id, const std::string& text) {
  SendDlgItemMessage(dialog, id, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void DoubleClickEntry(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void PressOk(HWND dialog) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

inline bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
inline bool Checked(HWND dialog, int id) { return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

inline std::string Text(HWND window) {
  char text[512] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

// The width and height of the picture static's bitmap; 0, 0 without one.
inline std::pair<int, int> PictureSize(HWND dialog, int id) {
  auto bitmap = reinterpret_cast<HBITMAP>(SendDlgItemMessage(dialog, id, STM_GETIMAGE, IMAGE_BITMAP, 0));
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

// Runs a dialog whose caption holds `caption`: each step is one idle of
// the dialog, in order; the dialog is cancelled after the last unless a
// step ended it. Gives DoModal's result.
inline INT_PTR RunDialog(CDialog& dialog, const std::string& caption, std::vector<std::function<void(HWND)>> steps) {
  tv::ResetDialogDriver();  // what an earlier dialog left queued
  for (auto& step : steps) tv::QueueDialogAction(caption, step);
  tv::QueueDialogAction(caption, [](HWND hwnd) { tv::EndDialogWith(hwnd, IDCANCEL); });
  return dialog.DoModal();
}

// The texts of the boxes shown so far.
inline std::vector<std::string> BoxTexts() {
  std::vector<std::string> out;
  for (const auto& box : tv::ShownMessageBoxes()) out.push_back(box.text);
  return out;
}

}  // namespace plannertest::newproject
