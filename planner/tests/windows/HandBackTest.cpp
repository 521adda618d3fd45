// Service mode's hand-back in the running planner: Close and the exit
// question hand the cabinet back (project in the exchange folder, the
// mount-info list and the layout tree in the output data, exit code 0), a
// cabinet that cannot be mounted stays open, and the worksheet painted and
// hit-tested after the library has gone with the cabinet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServiceProject.h"
#include "WorksheetInput.h"
#include "ZelvorProject.h"
#include "../../resources/TovrenIds.h"
#include "arbolin/Arbolin.h"
#include "arbolin/ArbolinDescription.h"
#include "configurators/SymbolConfigBoard.h"
#include "controls/DialogDriver.h"
#include "document/DocumentFiles.h"
#include "layout/TovrenLayout.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolWorksheet.h"
#include "tovreninterface/TovrenInterface.h"
#include "view/TovrenView.h"

namespace plannertest::handback {

namespace fs = std::filesystem;

constexpr const char* kQuestion = "Vil du overta skapet fra Tovrenplaneren?";
// A board of ZN-1F400-I1: 800 mm high, 250 mm wide, 400 mm deep.
constexpr const char* kDimensions = "Høyde 800 mm, Bredde 250 mm, Dybde 400 mm";

// The sample input without kits ("Skap 1" of family 1) furnished by the
// test: a board of the base kind holding a device, and a device beside it
// on the worksheet. The layout engine finds the library in the
// installation, as the planner's own does.
class HandBack : public serviceproject::ServiceApp {
 protected:
  void SetUp() override {
    ServiceApp::SetUp();
    zelvorproject::InstallSampleTablets(main_ + "/Data");
    if (LibraryInTheRegistry()) SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibDBPath", library_);
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "DataPath", main_ + "/Data");
    Start("TovrenInput.txt");
    doc_ = Document();
    ASSERT_NE(doc_, nullptr);
    CSymbolWorksheet* root = doc_->GetLayout()->GetRoot();
    board_ = Hang(root, new CSymbolConfigBoard("ZELVORN-1", "ZN-1F400-I1", "Quenor"), 0, 0);
    inBoard_ = Hang(board_, new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr), 200, 400);
    inBoard_->SetLabel("Q2");
    beside_ = Hang(root, new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr), 6000, 400);
    beside_->SetLabel("Q3");
    doc_->GetLayout()->SetBillMountingValid(FALSE);
  }
  // The installation names the library; else only the command line does.
  virtual bool LibraryInTheRegistry() const { return true; }
  template <class T>
  T* Hang(CSymbolParent* parent, T* symbol, int x, int y) {
    doc_->GetLayout()->AddSymbol(parent, symbol, x, y);
    symbol->LoadFromLibrary();
    return symbol;
  }
  CTovrenInterface::CTovrenOutputData& Output() { return app_.GetInterface()->GetOutputData(); }
  // reference|label|id|item|quantity|placed|provider of each list entry.
  static std::vector<std::string> Entries(CTovrenMountInfoList& list) {
    std::vector<std::string> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      const CTovrenMountInfo& info = list.GetNext(pos);
      out.push_back(std::string(info.m_strReference) + "|" + std::string(info.m_strLabel) + "|" +
                    std::to_string(info.m_nId) + "|" + std::to_string(info.m_nItem) + "|" +
                    std::to_string(info.m_nQuantity) + "|" + std::to_string(info.m_nPlaced) + "|" +
                    std::string(info.m_strProvider));
    }
    return out;
  }
  // The records the layout tree does not carry: the board and the device
  // beside it, numbered in the worksheet's order (the device in the board
  // took number 2).
  static std::vector<std::string> ExpectedEntries() {
    return {"ZN-1F400-I1||-1|1|1|0|Quenor", "Q60C10-1|Q3|-1|3|1|0|Quenor"};
  }
  // The layout tree handed back: the root and the device in the board,
  // with the cabinet's dimensions.
  void ExpectHandedBackTree(CArbolin* tree) {
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Number_Of_Nodes_In_Tree(), 2u);
    EXPECT_EQ(tree->Description()->second_text(), kDimensions);
  }
  void ExpectProjectInTheExchange() {
    EXPECT_TRUE(fs::exists(exchange_ + "/Skap 1.qtv"));
    EXPECT_TRUE(fs::exists(exchange_ + "/Skap 1.vis"));
    EXPECT_TRUE(fs::exists(exchange_ + "/Skap 1.txt"));
  }
  // The project open with its library, the output data empty, the code 1.
  void ExpectNothingWentBack() {
    EXPECT_EQ(Document(), doc_);
    EXPECT_FALSE(doc_->IsHandedBack());
    EXPECT_EQ(app_.GetExitCode(), 1);
    EXPECT_NE(CBibInterface::GetBib(), nullptr);
    EXPECT_EQ(Output().GetArbolin(), nullptr);
    EXPECT_TRUE(Output().GetMountInfoList().IsEmpty());
  }
  int Count(const std::string& text) const {
    const std::string log = LogOf(main_);
    int n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
  // What the calling program reads once the planner has ended.
  void ExpectTheOutputFiles() {
    CTovrenMountInfoList list;
    ASSERT_TRUE(TovrenExchange::ReadOutputList((caller_ + "/" + CTovrenInterface::OUTPUT_LIST_FILENAME).c_str(), list));
    EXPECT_EQ(Entries(list), ExpectedEntries());
    std::string tree = caller_ + "/" + CTovrenInterface::OUTPUT_TREE_FILENAME;
    ASSERT_TRUE(fs::exists(tree));
    CArbolin read(tree.data(), true, T_Female_Zones_Rules{0, 0, 0, 0}, T_Rectangular_Zones_Rules{0, 2},
                  T_Axial_Zones_Rules{2, 0});
    EXPECT_EQ(read.Description()->second_text(), kDimensions);
  }
  CTovrenDoc* doc_ = nullptr;
  CSymbolConfigBoard* board_ = nullptr;
  CSymbol* inBoard_ = nullptr;
  CSymbol* beside_ = nullptr;
};

TEST_F(HandBack, CloseHandsTheCabinetBackAndEndsTheProgram) {
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  EXPECT_EQ(app_.GetExitCode(), 0);
  EXPECT_EQ(CBibInterface::GetBib(), nullptr);  // closed for good
  EXPECT_EQ(Entries(Output().GetMountInfoList()), ExpectedEntries());
  ExpectHandedBackTree(Output().GetArbolin());
  ExpectProjectInTheExchange();
  Pump();  // the exit posted by Close
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 0u);  // the question is not asked again
  EXPECT_EQ(Count("Begin mounting"), 1);
  EXPECT_EQ(Stop(), 0);
  ExpectTheOutputFiles();
}

// A file dialog of the run (the bill's export) leaves the current folder
// where it saved: the output still goes to the caller's folder.
TEST_F(HandBack, TheOutputGoesToTheCallersFolderWhereverADialogLeftTheCurrentOne) {
  const std::string elsewhere = tvtest::Folder("saved-elsewhere");
  SetCurrentDirectory(elsewhere.c_str());
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  Pump();
  EXPECT_EQ(Stop(), 0);
  ExpectTheOutputFiles();
  EXPECT_FALSE(fs::exists(elsewhere + "/" + CTovrenInterface::OUTPUT_LIST_FILENAME));
}

TEST_F(HandBack, YesToTheExitQuestionHandsTheCabinetBack) {
  tv::QueueMessageBoxAnswer(kQuestion, IDYES);
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_APP_EXIT);
  Pump();
  EXPECT_EQ(BoxesWith(kQuestion), 1);
  EXPECT_EQ(app_.GetExitCode(), 0);
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  EXPECT_EQ(Entries(Output().GetMountInfoList()), ExpectedEntries());
  ExpectHandedBackTree(Output().GetArbolin());
  ExpectProjectInTheExchange();
  EXPECT_EQ(Stop(), 0);
  ExpectTheOutputFiles();
}

// The layout tree handed back cannot be written for the caller (a folder
// holds its name): the planner says so in its log and the run fails, the
// output list written all the same.
TEST_F(HandBack, ATreeThatCannotBeWrittenAtTheEndFailsTheRun) {
  ASSERT_EQ(doc_->HandBack(), 1);
  app_.SetExitCode(0);
  fs::create_directory(caller_ + "/" + CTovrenInterface::OUTPUT_TREE_FILENAME);
  EXPECT_EQ(Stop(), CTovrenApp::kExitNotHandedBack);
  EXPECT_NE(LogOf(main_).find("Service mode: the layout tree was not written"), std::string::npos);
  EXPECT_TRUE(fs::exists(caller_ + "/" + CTovrenInterface::OUTPUT_LIST_FILENAME));
}

// The layout tree beside the project in the exchange folder cannot be
// written (a folder holds its name): nothing goes back, the project stays
// open with its library, and Close leaves the run's code at 1.
TEST_F(HandBack, ALayoutTreeThatCannotGoBesideTheProjectKeepsTheCabinet) {
  fs::create_directory(exchange_ + "/Skap 1.vis");
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  Pump();
  EXPECT_EQ(BoxesWith("Exception <"), 1);
  ExpectNothingWentBack();
  EXPECT_NE(app_.m_pMainWnd, nullptr);
  // A Save with that tree due fails too, though the project file is written.
  const std::string saved = tvtest::Folder("saved");
  fs::create_directory(saved + "/p.vis");
  ASSERT_TRUE(doc_->GetLayout()->IsTreeMountingValid());
  EXPECT_FALSE(doc_->DoSave((saved + "/p.qtv").c_str(), TRUE));
  EXPECT_TRUE(fs::is_regular_file(saved + "/p.qtv"));
  EXPECT_TRUE(doc_->DoSave((saved + "/q.qtv").c_str(), TRUE));
  EXPECT_TRUE(fs::is_regular_file(saved + "/q.vis"));
}

// The exchange folder keeps the picture folder's own separators.
TEST_F(HandBack, TheExchangeFolderKeepsThePictureFoldersSeparators) {
  const struct {
    const char* pictures;
    const char* exchange;
  } cases[] = {{"/srv/Brovane/", "/srv/Brovane/Temp/"},
               {"/srv/Brovane", "/srv/Brovane/Temp/"},
               {"\\Brovane\\", "\\Brovane\\Temp\\"},
               {"Brovane", ""}};  // not a full path: no exchange folder
  for (const auto& c : cases) {
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", c.pictures);
    const CString exchange = tovrendoc::ExchangeFolder();
    EXPECT_STREQ(exchange, c.exchange) << c.pictures;
  }
}

// An unlabelled busbar stops the mounting in service mode: nothing goes
// back, by Close or by the exit question, and the planner runs on with
// the project and its library.
TEST_F(HandBack, ACabinetThatCannotBeMountedStaysOpen) {
  auto* bar = new CSymbolBusBar;
  bar->SetSymbolName("BUSBAR");
  bar->SetProvider("Quenor");
  Hang(doc_->GetLayout()->GetRoot(), bar, 3000, 3000);
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  Pump();
  EXPECT_EQ(BoxesWith("En feil er utført ved montasje :\nDet mangler betegnelse for noen samleskinner"), 1);
  ExpectNothingWentBack();
  tv::QueueMessageBoxAnswer(kQuestion, IDYES);
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_APP_EXIT);
  Pump();
  EXPECT_EQ(BoxesWith("Det mangler betegnelse for noen samleskinner"), 2);
  EXPECT_NE(app_.m_pMainWnd, nullptr);
  ExpectNothingWentBack();
}

// A project the exchange folder cannot take would not come back with the
// next order: the cabinet does not go back without it.
TEST_F(HandBack, AProjectTheExchangeCannotTakeStaysOpen) {
  fs::create_directory(exchange_ + "/Skap 1.qtv");
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  Pump();
  EXPECT_EQ(BoxesWith("Skap 1.qtv"), 1);
  ExpectNothingWentBack();
}

// After the hand-back the library symbols are gone: the sheet paints
// without them and a click finds nothing; a second hand-back gives what
// the first gave.
TEST_F(HandBack, AfterTheHandBackNothingReachesTheReleasedLibrary) {
  auto* view = dynamic_cast<CTovrenView*>(app_.GetMainFrame()->MDIGetActive()->GetActiveView());
  ASSERT_NE(view, nullptr);
  doc_->GetLayout()->FitScale();
  doc_->GetLayout()->CentreContent();
  doc_->UpdateAllViews(nullptr);
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_ZOOM_ALL);
  view->Invalidate(TRUE);
  view->UpdateWindow();
  const std::vector<std::uint32_t> before = worksheet::ClientImage(view);
  SavePng(app_.GetMainFrame(), "handback_before.png");
  POINT at{};
  beside_->LocalToAbsolute(&at, 0, 0);
  CRect extent;
  beside_->GetRect(&extent);
  const CPoint inside(at.x + extent.CenterPoint().x, at.y + extent.CenterPoint().y);

  ASSERT_EQ(doc_->HandBack(), 1);
  EXPECT_EQ(beside_->GetLibrarySymbol(), nullptr);
  view->Invalidate(TRUE);
  view->UpdateWindow();
  const std::vector<std::uint32_t> after = worksheet::ClientImage(view);
  SavePng(app_.GetMainFrame(), "handback_after.png");
  EXPECT_NE(before, after);
  doc_->SelectAt(inside, doc_->GetHitLevel());
  EXPECT_TRUE(doc_->GetLayout()->GetSelection().IsEmpty());

  CArbolin* tree = Output().GetArbolin();
  EXPECT_EQ(doc_->HandBack(), 1);
  EXPECT_EQ(Output().GetArbolin(), tree);
  EXPECT_EQ(Entries(Output().GetMountInfoList()), ExpectedEntries());
  EXPECT_EQ(Count("Begin mounting"), 1);
}

// The library named by the command line alone: the layout engine opens
// the same file, and no file dialog asks for one.
class HandBackWithTheCommandLinesLibrary : public HandBack {
 protected:
  bool LibraryInTheRegistry() const override { return false; }
};

TEST_F(HandBackWithTheCommandLinesLibrary, TheLayoutTreeIsBuiltOnThatLibrary) {
  tv::ResetDialogDriver();
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  Pump();
  for (const tv::ShownDialog& dialog : tv::ShownDialogs()) EXPECT_EQ(dialog.caption.find("pne"), std::string::npos);
  EXPECT_EQ(app_.GetExitCode(), 0);
  ExpectHandedBackTree(Output().GetArbolin());
  ExpectProjectInTheExchange();
}

}  // namespace plannertest::handback
