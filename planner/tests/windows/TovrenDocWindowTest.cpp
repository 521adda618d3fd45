// The project document in the running planner: a new project through the
// new-project dialog, the question before closing, saving as an example and
// a project from one, and service mode's project built from a kit list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "NewProjectSupport.h"
#include "PlannerApp.h"
#include "ServiceProject.h"
#include "app/TovrenCatalog.h"
#include "../../resources/TovrenIds.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "controls/CommonDialogDriver.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolWorksheet.h"
#include "tovreninterface/TovrenInterface.h"

namespace plannertest::tovrendocwindow {

namespace fs = std::filesystem;
using newproject::PressOk;
using newproject::SelectEntry;

// Control ids of the two dialogs captioned "Nytt prosjekt": the first pair belongs to the one File
// New opens, the second to the one for a project from an example. The caption alone does not tell
// them apart, so an action must use the ids of the command it is queued for.
constexpr int kProjectName = 27033, kFamilyList = 27034, kExampleName = 1129, kExampleList = 1130;
constexpr int kSaveAsName = 1131;

// Each family stands for one case. Family 1 has two matrices, so the choice is asked; family 2 has
// one, so it is not; family 7 has no vignette line; family 8 has one, but its symbol NOSUCH is
// missing from the library. Adding a line for 7 or a second one for 2 would take the ground from
// the tests below.
constexpr const char* kTables =
    "[FAMILY]\nF1=1;Zelvor N;1\nF2=2;Tessik IP4;0\nF3=7;Uten vignett;0\nF4=8;Ukjent vignett;0\n"
    "[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVORN-2;Zelvor N, 2 felt;2\nV2=1;ZELVORN-1;Zelvor N, 1 felt;1\n"
    "V3=2;TESSIKIP4;Tessik IP4;1\nV4=8;NOSUCH;Ukjent;1\n[TABLETTE]\nT1=1;Vern;1\nT2=2;Klemmer;1\nT3=1001;Samleskinner;1\n";

// The planner with the sample library and catalogue, the tables above and
// a picture folder; nobody answered its start dialog.
class ProjectApp : public ::testing::Test {
 protected:
  // Tables, registry values and pictures must be in place before Start, which runs the planner on
  // them. The dialog driver is reset on both sides of Start, so that neither an earlier test nor
  // the start dialog leaves anything to the test body. If Start fails, the ASSERT skips the body,
  // but TearDown still runs.
  void SetUp() override {
    main_ = MakeInstallation();
    WriteFile(main_ + "/Data/TovrenCatalog.ini", kTables);
    // Only "Vern" and "Klemmer" get a section here, and Q60C10-1 is offered by "Vern" alone. The
    // test of incompatible symbols rests on that.
    WriteFile(main_ + "/Data/tablets.ini",
              "[Vern]\nParam=40;40;1;1\nB1=v.bmp;Quenor;Q60C10-1;QDISJ1M;Null;0;Automatsikring\n"
              "[Klemmer]\nParam=40;40;1;1\nB1=k.bmp;Quenor;KM;KM;Null;0;Klemme\n");
    SetString(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\Tovren", "TabletFile", "tablets.ini");
    const std::string library = CopyBuilt("symbols.bdb", "bib");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogDBPath", CopyBuilt("catalogue.db", "catalogue"));
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogUser", "zozazi");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogPassword", "zozazi");
    pictures_ = tvtest::Folder("pictures");
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", pictures_);
    WriteSolidBmp(pictures_ + "/default.bmp", 100, 100, RGB(128, 128, 128));
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
    ASSERT_TRUE(app_.Start({"/noimage", "/bib=" + library}));
    tv::ResetDialogDriver();
  }
  // Message box answers a test left unused are dropped before Stop, so that closing cannot pick
  // them up; dialog actions are dropped after it, such as the matrix cancel that a family of one
  // matrix never uses.
  void TearDown() override {
    tv::ResetMessageBoxes();
    app_.Stop();
    tv::ResetDialogDriver();
  }
  // Null when no child window is active or its document is of another type; the tests read null as
  // "no project was made".
  CTovrenDoc* Document() {
    CMDIChildWnd* child = app_.GetMainFrame()->MDIGetActive();
    return child ? dynamic_cast<CTovrenDoc*>(child->GetActiveDocument()) : nullptr;
  }
  // File New with the dialog answered: name and family, OK; then the
  // cabinet matrix (the first when none is named) and OK.
  CTovrenDoc* NewProject(const std::string& name, const std::string& family, const std::string& png = {},
                         const std::string& matrix = {}) {
    // The action is queued before the command is sent, because the dialog runs inside SendMessage
    // and has to find its answer waiting. It captures by value and so keeps its own copies of the
    // texts.
    tv::QueueDialogAction("Nytt prosjekt", [=](HWND dialog) {
      tv::SetControlText(dialog, kProjectName, name);
      SelectEntry(dialog, kFamilyList, family);
      if (!png.empty()) tv::SaveDialogPng(dialog, tvtest::Folder("png") + "/" + png);
      PressOk(dialog);
    });
    // A test that answers the matrix choice itself queues its action before it calls NewProject;
    // its answer is then the one expected to count, not this one.
    newproject::AnswerMatrixChoiceIfAsked(*app_.GetCatalog(), family, matrix);
    app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    Pump();
    // This is whatever document is active afterwards. Null therefore shows a refusal only if no
    // project was open before the call.
    return Document();
  }
  std::string main_, pictures_;
  CPlannerApp app_;
};

TEST_F(ProjectApp, ANewProjectGetsTheChosenMatrixsBoardAndItsTitle) {
  std::vector<std::string> offered;
  tv::QueueDialogAction(newproject::kMatrixChoiceDialog, [&](HWND dialog) {
    offered = ListEntries(dialog, newproject::kMatrixList);
    tv::SaveDialogPng(dialog, tvtest::Folder("png") + "/doc_new_matrix.png");
    // The second entry is chosen on purpose: had the planner simply taken the first matrix, the
    // board would be ZELVORN-2 and the checks below would fail.
    SelectEntry(dialog, newproject::kMatrixList, "Zelvor N, 1 felt");
    PressOk(dialog);
  });
  CTovrenDoc* doc = NewProject("Tavle 1", "Zelvor N", "doc_new_project.png");
  EXPECT_EQ(offered, (std::vector<std::string>{"Zelvor N, 2 felt", "Zelvor N, 1 felt"}));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "Tavle 1");
  EXPECT_EQ(doc->GetProjectName(), "Tavle 1");
  EXPECT_EQ(doc->GetFamilyId(), 1);
  EXPECT_EQ(doc->GetPreviousFamilyId(), 1);
  EXPECT_EQ(doc->GetSystemType(), 4);
  CSymbolWorksheet* root = doc->GetLayout()->GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetProjectName(), "Tavle 1");
  ASSERT_EQ(root->GetChildren().GetCount(), 1);
  EXPECT_EQ(root->GetChildren().GetHead()->GetSymbolName(), "ZELVORN-1");  // the matrix chosen
  EXPECT_EQ(doc->GetConfiguratorSymbol(), "ZELVORN-1");
  EXPECT_FALSE(doc->IsNewProjectChoosingMatrix()) << "only while the new project is made";
  EXPECT_NE(LogOf(main_).find("Inserting configurator symbol: ZELVORN-1"), std::string::npos);
  EXPECT_TRUE(doc->GetBillOfMaterials()->IsModified());
  EXPECT_FALSE(doc->GetBillOfMaterials()->IsFilled());
  const CStringArray& tablets = app_.GetMainFrame()->GetTabletFilter();
  // One tablet remains of the three in the tables: T2 gives "Klemmer" to family 2, so only "Vern"
  // or "Samleskinner" can be left, depending on the HS choice.
  ASSERT_EQ(tablets.GetSize(), 1);
  // With the HS kit chosen (the choice nobody made before) its tablets.
  EXPECT_EQ(tablets[0], doc->GetZelvorHS() ? "Samleskinner" : "Vern") << doc->GetZelvorHS();
  EXPECT_NE(LogOf(main_).find("New document: FamilyID=1, ProjectName=Tavle 1"), std::string::npos);
  app_.GetMainFrame()->UpdateWindow();
  SavePng(app_.GetMainFrame(), "doc_new_worksheet.png");
}

// A cancelled matrix choice: the project, its sheet and no board (the
// matrix can be chosen later from the menu).
TEST_F(ProjectApp, ACancelledMatrixChoiceLeavesTheSheetWithoutABoard) {
  // Unlike a cancel in the name dialog, which makes no document at all, a cancel here comes when
  // name and family are already settled, so the document and its root sheet are still expected.
  tv::QueueDialogAction(newproject::kMatrixChoiceDialog, [](HWND dialog) { tv::EndDialogWith(dialog, IDCANCEL); });
  CTovrenDoc* doc = NewProject("Tavle 6", "Zelvor N");
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->GetLayout()->GetRoot(), nullptr);
  EXPECT_EQ(doc->GetLayout()->GetRoot()->GetChildren().GetCount(), 0);
  EXPECT_EQ(doc->GetConfiguratorSymbol(), "");
}

TEST_F(ProjectApp, AFamilyOfOneMatrixAsksNothing) {
  // This cancel is a trap: if the choice were asked after all, it would be cancelled and the sheet
  // would stay without a board, so the single child below already shows that nothing was asked.
  tv::QueueDialogAction(newproject::kMatrixChoiceDialog, [](HWND dialog) { tv::EndDialogWith(dialog, IDCANCEL); });
  CTovrenDoc* doc = NewProject("Tavle 7", "Tessik IP4");
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->GetLayout()->GetRoot()->GetChildren().GetCount(), 1);
  EXPECT_EQ(doc->GetLayout()->GetRoot()->GetChildren().GetHead()->GetSymbolName(), "TESSIKIP4");
  for (const tv::ShownDialog& shown : tv::ShownDialogs()) EXPECT_NE(shown.caption, "Skapkonfigurasjon");
}

TEST_F(ProjectApp, ACancelledDialogOrAFamilyWithoutVignetteMakesNoProject) {
  tv::QueueDialogAction("Nytt prosjekt", [](HWND dialog) { tv::EndDialogWith(dialog, IDCANCEL); });
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
  EXPECT_EQ(Document(), nullptr);
  // Null is conclusive here because no project has been opened in this test. Family 7 fails on the
  // tables, family 8 only later, when its symbol is looked up in the library.
  EXPECT_EQ(NewProject("Tavle 2", "Uten vignett"), nullptr);
  EXPECT_EQ(BoxesWith("Family 7 has no VIGNETTE line"), 1);
  // A vignette the library lacks: the symbol search's failure, no empty board.
  EXPECT_EQ(NewProject("Tavle 3", "Ukjent vignett"), nullptr);
  EXPECT_EQ(BoxesWith("Symbol NOSUCH not found"), 1);
}

// SaveModified returns FALSE when the project must stay open and TRUE when closing may go on,
// whether the changes were saved, were given up or did not exist.
TEST_F(ProjectApp, CloseAsksAboutChangesAndAFailedSaveKeepsTheProject) {
  CTovrenDoc* doc = NewProject("Tavle 3", "Zelvor N");
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(TRUE);
  tv::QueueMessageBoxAnswer("Vil du lagre endringene?", IDCANCEL);
  EXPECT_FALSE(doc->SaveModified());
  // Yes, then the save dialog cancelled: nothing saved, nothing closed.
  tv::QueueMessageBoxAnswer("Vil du lagre endringene?", IDYES);
  EXPECT_FALSE(doc->SaveModified());
  const std::string path = main_ + "/Project/Tavle 3.qtv";
  EXPECT_FALSE(fs::exists(path));
  tv::QueueMessageBoxAnswer("Vil du lagre endringene?", IDYES);
  tv::QueueFileDialogAnswer(path);
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(fs::exists(main_ + "/Project/Tavle 3.txt"));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(doc->SaveModified());  // nothing to ask about
  doc->SetModifiedFlag(TRUE);
  tv::QueueMessageBoxAnswer("Vil du lagre endringene?", IDNO);
  EXPECT_TRUE(doc->SaveModified());
  // Four questions for five calls: Cancel, Yes with the save dialog cancelled, Yes with a path,
  // and No. The call on the unmodified project adds none.
  EXPECT_EQ(BoxesWith("Vil du lagre endringene?"), 4);
}

TEST_F(ProjectApp, AfterSavingAsAnExampleSaveAsksInTheWorkingFolder) {
  CTovrenDoc* doc = NewProject("Tavle 4", "Zelvor N");
  ASSERT_NE(doc, nullptr);
  tv::QueueDialogAction("Lagre som en eksempelfordeling", [](HWND dialog) {
    tv::SetControlText(dialog, kSaveAsName, "Eksempel A");
    PressOk(dialog);
  });
  doc->OnCmdMsg(ID_TOVREN_SAVE_AS_EXAMPLE, CN_COMMAND, nullptr, nullptr);
  const std::string example = main_ + "/Type/Eksempel A.qtv";
  ASSERT_TRUE(fs::exists(example));
  EXPECT_TRUE(doc->GetSaveAsksForName());
  // The time is taken before the next save, so that a silent write over the example would show in
  // the comparison at the end.
  const auto written = fs::last_write_time(example);
  std::string proposed;
  // Queued without a caption, unlike the other actions. It joins the proposed folder and file name
  // with "|" and then cancels, which is why DoSave returns FALSE below.
  tv::QueueDialogAction([&](HWND dialog) {
    char text[MAX_PATH] = "";
    GetDlgItemText(dialog, 0x440, text, MAX_PATH);  // the folder (stc1)
    proposed = text;
    GetDlgItemText(dialog, 0x480, text, MAX_PATH);  // the name box (edt1)
    proposed += std::string("|") + text;
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  EXPECT_FALSE(doc->DoSave(doc->GetPathName(), TRUE));
  EXPECT_NE(proposed.find("Eksempel A"), std::string::npos) << proposed;
  EXPECT_NE(proposed.find("Project"), std::string::npos) << proposed;  // the working folder
  EXPECT_EQ(fs::last_write_time(example), written);  // the example stays as it was
}

TEST_F(ProjectApp, AProjectFromAnExampleTakesItsNewName) {
  CTovrenDoc* doc = NewProject("Mal", "Tessik IP4");
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->DoSave((main_ + "/Type/Tessik mal.qtv").c_str(), TRUE));
  // With the example's own document closed, the one found after the command can only be the new
  // project.
  app_.CloseAllDocuments(TRUE);
  tv::QueueDialogAction("Nytt prosjekt", [](HWND dialog) {
    tv::SetControlText(dialog, kExampleName, "Kunde 9");
    SelectEntry(dialog, kExampleList, "Tessik mal");
    PressOk(dialog);
  });
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_NEW_EXAMPLE);
  Pump();
  CTovrenDoc* made = Document();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTitle(), "Kunde 9");
  EXPECT_EQ(made->GetLayout()->GetProjectName(), "Kunde 9");
  EXPECT_EQ(made->GetFamilyId(), 2);
  EXPECT_TRUE(made->IsModified());
  // The new project must not carry the example's path, or a plain save would write over the
  // example.
  EXPECT_EQ(std::string(made->GetPathName()).find("Tessik mal"), std::string::npos);
}

// After a change of system: what the family's tablets no longer offer.
TEST_F(ProjectApp, IncompatibleSymbolsAreTheOnesTheTabletsNoLongerOffer) {
  CTovrenDoc* doc = NewProject("Tavle 5", "Zelvor N");
  ASSERT_NE(doc, nullptr);
  // Set explicitly, because a new Zelvor N project may show "Samleskinner" instead, depending on
  // the HS choice, and Q60C10-1 would then not be offered.
  app_.GetMainFrame()->FilterTablets(1);  // "Vern": Q60C10-1 is offered
  CTovrenLayout* layout = doc->GetLayout();
  auto* board = static_cast<CSymbolParent*>(layout->GetRoot()->GetChildren().GetHead());
  // Adds a parent symbol with the given reference to the board. All of them land on the same
  // point, since only the reference matters to the check.
  auto parent = [&](const char* reference) {
    auto* s = new CSymbolParent("TPSKAP", reference, "Quenor", nullptr);
    layout->AddSymbol(board, s, 200, 400);
    return s;
  };
  parent("Q60C10-1");
  CSymbolParent* old = parent("GAMMEL");
  // SETT-X is not offered either, but it holds an offered Q60C10-1, so the user is asked about it,
  // while GAMMEL is collected without a question. No leaves one symbol in the list, Yes makes it
  // two with SETT-X last.
  CSymbolParent* kept = parent("SETT-X");
  layout->AddSymbol(kept, new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr), 0, 0);
  layout->AddSymbol(board, new CSymbol("QDISJ1M", "UKJENT", "Quenor", nullptr), 0, 0);  // no parent: skipped
  tv::QueueMessageBoxAnswer("Sett SETT-X har et skinnesett", IDNO);
  CObList found;
  EXPECT_EQ(layout->CollectIncompatibleSymbols(found), 1);
  ASSERT_EQ(found.GetCount(), 1);
  EXPECT_EQ(found.GetHead(), old);
  tv::QueueMessageBoxAnswer("Sett SETT-X har et skinnesett", IDYES);
  // Emptied so that the count of two comes from the second pass alone; RemoveAll drops the
  // pointers and does not delete the symbols.
  found.RemoveAll();
  layout->CollectIncompatibleSymbols(found);
  ASSERT_EQ(found.GetCount(), 2);
  EXPECT_EQ(found.GetTail(), kept);
}

using serviceproject::ServiceApp;

TEST_F(ServiceApp, TheKitListGivesItsBoardsAndKits) {
  WriteFile(exchange_ + "/stale.txt", "from a run before");
  Start("ServiceKits.txt");
  CTovrenDoc* doc = Document();
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(fs::exists(exchange_ + "/stale.txt"));  // the exchange folder is emptied first
  EXPECT_EQ(doc->GetTitle(), "Skap med sett");
  EXPECT_EQ(doc->GetLocationName(), "Tavlerom 2");
  EXPECT_EQ(doc->GetModular(), 1);
  EXPECT_EQ(doc->GetSystemType(), 4);
  ASSERT_EQ(doc->GetUsedLabels().GetCount(), 1);
  EXPECT_EQ(doc->GetUsedLabels().GetHead(), "Q1");
  CSymbolList& children = doc->GetLayout()->GetRoot()->GetChildren();
  // Three boards and then four kits. FindIndex counts from zero, so index 3 below is the first
  // kit, S1, and index 6 the last, S4.
  ASSERT_EQ(children.GetCount(), 7);
  std::vector<std::string> names, labels;
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* s = children.GetNext(pos);
    names.push_back(s->GetSymbolName().GetString());
    labels.push_back(s->GetLabel().GetString());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ZELVORN-2", "ZELVORN-1", "ZELVORN-3", "TPSKAP", "TPSKAP", "TPSKAP",
                                             "TPSKAP"}));
  EXPECT_EQ(labels, (std::vector<std::string>{"", "", "", "S1", "S2", "S3", "S4"}));
  EXPECT_TRUE(children.GetAt(children.FindIndex(3))->IsLocked());
  EXPECT_EQ(children.GetAt(children.FindIndex(6))->GetId(), 104);
  EXPECT_FALSE(doc->GetLayout()->IsBillMountingValid());
  EXPECT_NE(LogOf(main_).find("New document: FamilyID=1, ProjectName=Skap med sett"), std::string::npos);
  // Cleared so that the check after SaveModified sees only boxes shown by the close itself.
  tv::ResetMessageBoxes();
  EXPECT_TRUE(doc->SaveModified());  // service mode closes without asking
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

// A handed-back project the planner cannot read is the caller's work: it
// stays in the exchange folder as it was, and the order is refused (the
// reason logged, code 2), never built anew over it.
TEST_F(ServiceApp, AnUnreadableHandedBackProjectIsKeptAndTheOrderRefused) {
  std::string bytes = tvtest::Slurp(tvtest::TestData("planner") + "/project-v6.qtv");
  // The length 8 is needed because the literal holds zero bytes, at which a plain C string would
  // end. The first four bytes are -6 as a little-endian 32-bit integer, the next four the family,
  // so at + 4 is the family's low byte and the write below turns family 1 into 77.
  const std::size_t at = bytes.find(std::string("\xFA\xFF\xFF\xFF\x01\x00\x00\x00", 8));  // -6, family 1
  ASSERT_NE(at, std::string::npos);
  bytes[at + 4] = 77;
  bytes.resize(bytes.size() - 9);
  WriteFile(exchange_ + "/Skap fra kaller.qtv", bytes);
  std::filesystem::copy_file(tvtest::BinaryDir() + "/data/install/ServiceReturn.txt", caller_ + "/TovrenInput.txt");
  EXPECT_FALSE(app_.Start({"/servmode=1", "/clienthwnd=0", "/noimage", "/bib=" + library_}));
  EXPECT_EQ(Document(), nullptr);
  int refused = 0;
  for (const tv::ShownMessageBox& box : tv::ShownMessageBoxes())
    refused += box.text.find("Skap fra kaller.qtv") != std::string::npos;
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(tvtest::Slurp(exchange_ + "/Skap fra kaller.qtv"), bytes);
  EXPECT_NE(LogOf(main_).find("cannot be read; it is kept"), std::string::npos);
  EXPECT_EQ(Stop(), CTovrenApp::kExitOrderRefused);
}

TEST_F(ServiceApp, AnEmptyOrRelativePictureFolderRefusesTheExchange) {
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", "Brovane");
  // An accepted order empties its exchange folder at the start. A picture folder that is no full
  // path must be refused before that step, and this file would show if the caller's folder had
  // been emptied instead.
  WriteFile(caller_ + "/keep.txt", "not the exchange's");
  std::filesystem::copy_file(tvtest::BinaryDir() + "/data/install/ServiceKits.txt", caller_ + "/TovrenInput.txt");
  EXPECT_FALSE(app_.Start({"/servmode=1", "/clienthwnd=0", "/noimage", "/bib=" + library_}));
  EXPECT_EQ(Document(), nullptr);
  EXPECT_TRUE(fs::exists(caller_ + "/keep.txt"));
  EXPECT_NE(LogOf(main_).find("\"BrovanePictDir\" is empty or not a full path"), std::string::npos);
  EXPECT_EQ(Stop(), CTovrenApp::kExitOrderRefused);
}

TEST_F(ServiceApp, AProjectNameThatIsNoPlainFileNameMakesNoProject) {
  // The family is valid, so the name is the only ground for refusal. The project name becomes a
  // file name in the exchange folder, and "../" would lead out of it.
  WriteFile(caller_ + "/TovrenInput.txt", "project=../Skap\nfamily=1\n");
  EXPECT_FALSE(app_.Start({"/servmode=1", "/clienthwnd=0", "/noimage", "/bib=" + library_}));
  EXPECT_EQ(Document(), nullptr);
  EXPECT_NE(LogOf(main_).find("is not a plain file name"), std::string::npos);
  EXPECT_EQ(Stop(), CTovrenApp::kExitOrderRefused);
}

}  // namespace plannertest::tovrendocwindow
