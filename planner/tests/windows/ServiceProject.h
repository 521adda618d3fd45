#pragma once
// The planner in service mode 1 in the test's own process: the sample
// library and catalogue, the calling program's input in the current folder
// (a folder of the test's own) and the exchange folder below the picture
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlannerApp.h"
#include "ZelvorProject.h"
#include "../SymbolTestSupport.h"
#include "document/TovrenDoc.h"

namespace plannertest::serviceproject {

class ServiceApp : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    main_ = MakeInstallation();
    zelvorproject::InstallSampleTablets(main_ + "/Data");  // as an installation has them
    fs::copy_file(tvtest::BinaryDir() + "/data/install/TovrenCatalog.ini", main_ + "/Data/TovrenCatalog.ini",
                  fs::copy_options::overwrite_existing);
    library_ = CopyBuilt("symbols.bdb", "bib");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogDBPath", CopyBuilt("catalogue.db", "catalogue"));
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogUser", "zozazi");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogPassword", "zozazi");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", tvtest::Folder("brovane") + "/");
    exchange_ = tvtest::Folder("brovane/Temp");
    caller_ = tvtest::Folder("caller");
    GetCurrentDirectory(MAX_PATH, previous_);
    SetCurrentDirectory(caller_.c_str());
    tv::ResetMessageBoxes();
  }
  void TearDown() override {
    if (!stopped_) app_.Stop();
    SetCurrentDirectory(previous_);
  }
  // The planner's shut-down in the test; its exit code.
  int Stop() {
    stopped_ = true;
    return app_.Stop();
  }
  // The planner started on one of the installation's sample inputs.
  void Start(const std::string& input) {
    std::filesystem::copy_file(tvtest::BinaryDir() + "/data/install/" + input, caller_ + "/TovrenInput.txt");
    ASSERT_TRUE(app_.Start({"/servmode=1", "/clienthwnd=0", "/noimage", "/bib=" + library_}));
  }
  CTovrenDoc* Document() {
    CMDIChildWnd* child = app_.GetMainFrame() ? app_.GetMainFrame()->MDIGetActive() : nullptr;
    return child ? dynamic_cast<CTovrenDoc*>(child->GetActiveDocument()) : nullptr;
  }
  std::string main_, library_, exchange_, caller_;
  char previous_[MAX_PATH] = {};
  CPlannerApp app_;
  bool stopped_ = false;
};

}  // namespace plannertest::serviceproject
