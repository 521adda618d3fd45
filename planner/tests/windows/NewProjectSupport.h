#pragma once
// The new-project and example dialogs' fixture: an installation with the
// sample catalogue connected, catalogue tables of five families (and one
// without an enclosure row) and a picture folder of the test's own.
#include <gtest/gtest.h>

#include <windows.h>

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
    WriteSolidBmp(pictures_ + "/zelvor_n.bmp", 150, 120, RGB(40, 80, 200));
    WriteSolidBmp(pictures_ + "/zelvor_s.bmp", 175, 175, RGB(30, 140, 50));
    WriteSolidBmp(pictures_ + "/tessik_ip4.bmp", 160, 160, RGB(200, 40, 40));
    WriteSolidBmp(pictures_ + "/tessik_ip5.bmp", 176, 100, RGB(200, 200, 40));
    WriteSolidBmp(pictures_ + "/default.bmp", 100, 100, RGB(128, 128, 128));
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
// Selects an entry as the user does: the selection, then the list's notice.
inline void SelectEntry(HWND dialog, int id, const std::string& text) {
  SendDlgItemMessage(dialog, id, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void DoubleClickEntry(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void PressOk(HWND dialog) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

// The cabinet-matrix choice ("Skapkonfigurasjon") that follows the
// new-project dialog when the family has more than one matrix: the entry
// named (empty: the first, selected as the dialog opens), then OK. Queue it
// only for such a family (AnswerMatrixChoiceIfAsked): a family of one
// matrix asks nothing, and an answer left waiting would be taken by the
// next matrix choice of the test.
constexpr const char* kMatrixChoiceDialog = "Skapkonfigurasjon";
constexpr int kMatrixList = 27036;
inline void AnswerMatrixChoice(const std::string& matrix = {}) {
  tv::QueueDialogAction(kMatrixChoiceDialog, [matrix](HWND dialog) {
    if (!matrix.empty()) SelectEntry(dialog, kMatrixList, matrix);
    PressOk(dialog);
  });
}
inline void AnswerMatrixChoiceIfAsked(const CTovrenCatalog& catalog, const std::string& family,
                                      const std::string& matrix = {}) {
  CStringArray matrices;
  catalog.GetMatrixNames(matrices, catalog.GetFamilyId(family.c_str()));
  if (matrices.GetSize() > 1) AnswerMatrixChoice(matrix);
}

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

}  // namespace plannertest::newproject
