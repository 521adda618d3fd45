#pragma once
// The worksheet tests' fixture: the planner on the sample library and
// catalogue with a new Zelvor N project open in its one view, made through
// the new-project dialog as a user makes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "NewProjectSupport.h"
#include "PlannerApp.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"
#include "view/TovrenView.h"

namespace plannertest::zelvorproject {

constexpr int kProjectNameItem = 27033, kFamilyListItem = 27034;

constexpr const char* kZelvorTables =
    "[FAMILY]\nF1=1;Zelvor N;1\n[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVORN-2;Zelvor N, 2 felt;2\n"
    "[TABLETTE]\nT1=1;Vern;1\n";

// The sample tablets (the build's file and pictures) in the installation's
// data folder, named as its tablet file: the main frame's tablet chooser
// reads them at the start, and without them it shows a read error.
inline void InstallSampleTablets(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(tvtest::BinaryDir()) / "data" / "tablets";
  const fs::path data(dataFolder);
  fs::copy_file(built / "tablets.ini", data / "tablets.ini", fs::copy_options::overwrite_existing);
  fs::copy(built / "Tablet", data / "Tablet", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  SetString(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\Tovren", "TabletFile", "tablets.ini");
}

// App is the planner or a test's own kind of it.
template <class App>
class CZelvorProject : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string main = MakeInstallation();
    WriteFile(main + "/Data/TovrenCatalog.ini", kZelvorTables);
    InstallSampleTablets(main + "/Data");
    const std::string library = CopyBuilt("symbols.bdb", "bib");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogDBPath", CopyBuilt("catalogue.db", "catalogue"));
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogUser", "zozazi");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogPassword", "zozazi");
    const std::string pictures = tvtest::Folder("pictures");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", pictures);
    WriteSolidBmp(pictures + "/default.bmp", 100, 100, RGB(128, 128, 128));
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
    ASSERT_TRUE(app_.Start({"/noimage", "/bib=" + library}));
    tv::QueueDialogAction("Nytt prosjekt", [](HWND dialog) {
      tv::SetControlText(dialog, kProjectNameItem, "Tavle V");
      newproject::SelectEntry(dialog, kFamilyListItem, "Zelvor N");
      newproject::PressOk(dialog);
    });
    app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    Pump();
    CMDIChildWnd* child = app_.GetMainFrame()->MDIGetActive();
    ASSERT_NE(child, nullptr);
    doc_ = dynamic_cast<CTovrenDoc*>(child->GetActiveDocument());
    view_ = dynamic_cast<CTovrenView*>(child->GetActiveView());
    ASSERT_NE(doc_, nullptr);
    ASSERT_NE(view_, nullptr);
    board_ = doc_->GetLayout()->GetRoot()->GetChildren().GetHead();
  }
  void TearDown() override {
    tv::ResetMessageBoxes();
    app_.Stop();
    tv::ResetDialogDriver();
  }

  App app_;
  CTovrenDoc* doc_ = nullptr;
  CTovrenView* view_ = nullptr;
  CSymbol* board_ = nullptr;
};

}  // namespace plannertest::zelvorproject
