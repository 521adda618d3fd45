// The preview in the running planner: a fresh layout tree shown by the
// viewer program from "temp.av1" in the temporary folder, which is gone
// afterwards, and a project's own ".vis" shown when nothing was mounted
// since it was read. The tests close the viewer's window as a user would.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "PlannerApp.h"
#include "ViewerCloser.h"
#include "ZelvorProject.h"
#include "../SymbolTestSupport.h"
#include "../../resources/TovrenIds.h"
#include "configurators/SymbolConfigBoard.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolWorksheet.h"

namespace plannertest::preview {

namespace fs = std::filesystem;

constexpr const char* kTables =
    "[FAMILY]\nF1=1;Zelvor N;1\n[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVORN-1;Zelvor N, 1 felt;1\n"
    "[TABLETTE]\nT1=1;Vern;1\n";

// The planner on the sample library and catalogue, with the layout engine
// and the viewer finding the library in the installation; a temporary
// folder of the test's own; the sample project of a device on the sheet,
// given a board with a device in it.
class Preview : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = MakeInstallation();
    WriteFile(main_ + "/Data/TovrenCatalog.ini", kTables);
    zelvorproject::InstallSampleTablets(main_ + "/Data");
    library_ = CopyBuilt("symbols.bdb", "bib");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibDBPath", library_);
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogDBPath", CopyBuilt("catalogue.db", "catalogue"));
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogUser", "zozazi");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogPassword", "zozazi");
    const char* tmp = getenv("TMPDIR");
    oldTmp_ = tmp ? tmp : "";
    hadTmp_ = tmp != nullptr;
    temp_ = tvtest::Folder("tmp");
    setenv("TMPDIR", temp_.c_str(), 1);
    work_ = tvtest::Folder("work");
    GetCurrentDirectory(MAX_PATH, previous_);
    SetCurrentDirectory(work_.c_str());
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
    ASSERT_TRUE(app_.Start({"/noimage", "/bib=" + library_}));
    tv::ResetMessageBoxes();
    project_ = tvtest::Folder("projects") + "/Tavle P.qtv";
    fs::copy_file(tvtest::TestData("planner") + "/project-v6.qtv", project_);
    doc_ = dynamic_cast<CTovrenDoc*>(app_.OpenDocumentFile(project_.c_str()));
    ASSERT_NE(doc_, nullptr);
    CSymbolWorksheet* root = doc_->GetLayout()->GetRoot();
    auto* board = new CSymbolConfigBoard("ZELVORN-1", "ZN-1F400-I1", "Quenor");
    doc_->GetLayout()->AddSymbol(root, board, 3000, 0);
    board->LoadFromLibrary();
    auto* device = new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr);
    doc_->GetLayout()->AddSymbol(board, device, 200, 400);
    device->LoadFromLibrary();
    doc_->GetLayout()->SetBillMountingValid(FALSE);
  }
  void TearDown() override {
    tv::ResetMessageBoxes();
    app_.Stop();
    tv::ResetDialogDriver();
    SetCurrentDirectory(previous_);
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  void Command(UINT id) { app_.GetMainFrame()->SendMessage(WM_COMMAND, id); }

  std::string main_, library_, temp_, work_, project_, oldTmp_;
  bool hadTmp_ = false;
  char previous_[MAX_PATH] = {};
  CPlannerApp app_;
  CTovrenDoc* doc_ = nullptr;
};

TEST_F(Preview, AFreshTreeIsShownFromTheTemporaryFolderAndRemoved) {
  const std::string shown = temp_ + "/temp.av1";
  {
    ViewerCloser closer("temp.av1", shown);
    Command(ID_TOVREN_PREVIEW);
    EXPECT_TRUE(closer.Found());
    EXPECT_TRUE(closer.FileWasThere());
  }
  EXPECT_FALSE(fs::exists(shown));
  EXPECT_FALSE(fs::exists(work_ + "/temp.av1"));  // never the current folder
  EXPECT_NE(doc_->GetMountingInfo(), nullptr);
  EXPECT_TRUE(doc_->GetLayout()->IsBillMountingValid());
  ASSERT_NE(CBibInterface::GetBib(), nullptr);
  EXPECT_TRUE(CBibInterface::GetBib()->IsOpen());  // reopened after the viewer
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  app_.GetMainFrame()->UpdateWindow();
  SavePng(app_.GetMainFrame(), "preview_after.png");
}

// Saved with its bill and ".vis" and read again, the project has no
// mount-info tree but a layout file that matches it: that file is shown,
// and it stays.
TEST_F(Preview, AProjectReadWithItsLayoutFileShowsThatFile) {
  doc_->FillBillOfMaterials();
  ASSERT_TRUE(doc_->DoSave(project_.c_str(), TRUE));
  const std::string vis = tvtest::Folder("projects") + "/Tavle P.vis";
  ASSERT_TRUE(fs::exists(vis));
  app_.CloseAllDocuments(TRUE);
  doc_ = dynamic_cast<CTovrenDoc*>(app_.OpenDocumentFile(project_.c_str()));
  ASSERT_NE(doc_, nullptr);
  ASSERT_EQ(doc_->GetMountingInfo(), nullptr);
  ASSERT_TRUE(doc_->GetLayout()->IsBillMountingValid());
  ASSERT_TRUE(doc_->GetLayout()->IsTreeMountingValid());
  {
    ViewerCloser closer("Tavle P.vis", vis);
    Command(ID_TOVREN_PREVIEW);
    EXPECT_TRUE(closer.Found());
  }
  EXPECT_TRUE(fs::exists(vis));
  EXPECT_EQ(doc_->GetMountingInfo(), nullptr);  // nothing mounted for it
  EXPECT_FALSE(fs::exists(temp_ + "/temp.av1"));
  EXPECT_TRUE(CBibInterface::GetBib()->IsOpen());
}

// A tree that cannot be written for the viewer (its temporary folder is
// gone) shows no viewer, and the person is told why instead of nothing
// happening.
TEST_F(Preview, ATreeThatCannotBeWrittenIsSaid) {
  fs::remove_all(temp_);
  {
    ViewerCloser closer("temp.av1", temp_ + "/temp.av1");
    Command(ID_TOVREN_PREVIEW);
    EXPECT_FALSE(closer.Found());
  }
  ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
  EXPECT_NE(tv::ShownMessageBoxes()[0].text.find("Exception <"), std::string::npos)
      << tv::ShownMessageBoxes()[0].text;
  EXPECT_NE(doc_->GetMountingInfo(), nullptr);  // mounted all the same
  EXPECT_TRUE(CBibInterface::GetBib()->IsOpen());
}

// Read again with its bill but without its ".vis" (a sample project, a
// project whose layout file went), or with one the layout engine cannot
// read, the project has nothing to show but its worksheet: the preview
// mounts it and shows the fresh tree, as for a bill out of date.
class PreviewOfAProjectRead : public Preview, public ::testing::WithParamInterface<const char*> {};

TEST_P(PreviewOfAProjectRead, IsMountedAndShown) {
  doc_->FillBillOfMaterials();
  ASSERT_TRUE(doc_->DoSave(project_.c_str(), TRUE));
  const std::string vis = tvtest::Folder("projects") + "/Tavle P.vis";
  ASSERT_TRUE(fs::exists(vis));
  if (std::string(GetParam()) == "missing")
    fs::remove(vis);
  else
    WriteFile(vis, "not a layout file\n");
  app_.CloseAllDocuments(TRUE);
  doc_ = dynamic_cast<CTovrenDoc*>(app_.OpenDocumentFile(project_.c_str()));
  ASSERT_NE(doc_, nullptr);
  ASSERT_TRUE(doc_->GetLayout()->IsBillMountingValid());
  ASSERT_EQ(doc_->GetMountingInfo(), nullptr);
  const std::string shown = temp_ + "/temp.av1";
  {
    ViewerCloser closer("temp.av1", shown);
    Command(ID_TOVREN_PREVIEW);
    EXPECT_TRUE(closer.Found());
    EXPECT_TRUE(closer.FileWasThere());
  }
  EXPECT_NE(doc_->GetMountingInfo(), nullptr);
  EXPECT_TRUE(doc_->GetLayout()->IsTreeMountingValid());
  EXPECT_FALSE(fs::exists(shown));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  EXPECT_TRUE(CBibInterface::GetBib()->IsOpen());
  EXPECT_FALSE(doc_->IsModified());
}

INSTANTIATE_TEST_SUITE_P(LayoutFile, PreviewOfAProjectRead, ::testing::Values("missing", "damaged"));

}  // namespace plannertest::preview
