// The project document's commands on the whole project, given through the
// main window's menu commands in the running planner: the sheet turned and
// printed, its scale, the cabinet matrix, the change of system, the rules
// of the Save items and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandState.h"
#include "DialogEntries.h"
#include "PrintedPdf.h"
#include "WorksheetInput.h"
#include "../../resources/TovrenIds.h"
#include "app/TovrenCatalog.h"
#include "app/TovrenCommandLineInfo.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "configurators/TovrenChangeScaleDlg.h"
#include "controls/CommonDialogDriver.h"
#include "document/TovrenDoc.h"
#include "framework/AfxResourceIds.h"
#include "framont/FramontIds.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenView.h"

namespace plannertest::doccommands {

// Families the tests change to: Zelvor S with two matrices and its tablets
// (1002 for the HS range of the fixture's project), and a family the
// tables give no VIGNETTE line.
constexpr const char* kMoreTables =
    "[FAMILY]\nF2=2;Zelvor S;1\nF3=3;Zelvor tom;1\n"
    "[VIGNETTE CONFIGURATEUR]\nV2=2;ZELVORS-1;Zelvor S, 1 felt;1\nV3=2;ZELVORS-2;Zelvor S, 2 felt;2\n"
    "[TABLETTE]\nT2=2;Vern\nT3=1002;Samleskinner\n";

class DocCommands : public worksheet::CWorksheetTest {
 protected:
  void TearDown() override {
    SetServiceMode(0);
    CWorksheetTest::TearDown();
  }
  void Command(UINT id) {
    app_.GetMainFrame()->SendMessage(WM_COMMAND, id);
    Pump();
  }
  // The calling program's mode, as the command line would have set it.
  void SetServiceMode(int nMode) {
    const_cast<CTovrenCommandLineInfo&>(app_.GetCommandLine()).m_nServiceMode = nMode;
  }
  void LoadMoreTables() {
    const std::string path = tvtest::Folder("tables") + "/more.ini";
    WriteFile(path, kMoreTables);
    app_.GetCatalog()->Load(path.c_str());
  }
  // The configurator the view was handed: it waits in a drag tool on top
  // of the view's tools to be placed. Empty when none came.
  std::string Inserted() const {
    auto* drag = dynamic_cast<CTovrenCursorDrag*>(view_->GetCurentCursor());
    if (!drag || !drag->GetLeader()->IsKindOfName("CSymbolConfigBoard")) return {};
    return std::string(drag->GetLeader()->GetSymbolName());
  }
  std::string Log() const { return LogOf(tvtest::Folder("install")); }
  CSymbolParent* Board() const { return static_cast<CSymbolParent*>(board_); }
  // A device the fixture's tablets do not offer, hung on the board.
  CSymbolParent* PlaceOld(const char* reference, const char* label) {
    auto* symbol = new CSymbolParent("TPSKAP", reference, "Quenor", nullptr);
    symbol->SetLabel(label);
    symbol->LoadFromLibrary();
    doc_->GetLayout()->AddSymbol(Board(), symbol, 200, 400);
    doc_->GetUsedLabels().AddTail(label);
    return symbol;
  }
  bool OnBoard(CSymbol* symbol) const { return Board()->GetChildren().Find(symbol) != nullptr; }
  bool LabelUsed(const char* label) { return doc_->GetUsedLabels().Find(label) != nullptr; }
};

// ---- Orientation ----

TEST_F(DocCommands, TheSheetTurnsWithItsPageAndTheCheckedItem) {
  struct Case {
    UINT command;
    const char* model;
    int orientation, width, height;
  } cases[] = {{ID_TOVREN_PORTRAIT, CTovrenLayout::kPortrait, 1, 5940, 8400},
               {ID_TOVREN_LANDSCAPE, CTovrenLayout::kLandscape, 2, 8400, 5940}};
  for (const Case& c : cases) {
    // A zoomed view shows the whole new sheet after.
    CRect part(view_->WorksheetToClient(board_->GetPosition()), CSize(60, 40));
    view_->GetViewContext().D2L(&part);
    ASSERT_TRUE(view_->OnCmdMsg(ID_FRAMONT_ZOOM, CN_COMMAND, &part, nullptr));
    ASSERT_FALSE(view_->IsFullSheet());
    Command(c.command);
    EXPECT_EQ(doc_->GetLayout()->GetPageModel(), c.model);
    EXPECT_EQ(doc_->GetLayout()->GetRoot()->GetSymbolName(), c.model);
    EXPECT_EQ(doc_->GetOrientation(), c.orientation);
    EXPECT_EQ(doc_->GetPage().Width(), c.width);
    EXPECT_EQ(doc_->GetPage().Height(), c.height);
    // The view took the page: its map's origin is the page's top left.
    CRect page = view_->GetViewContext().rcLPage();
    EXPECT_EQ(page.TopLeft(), CPoint(0, c.height)) << c.model;
    page.NormalizeRect();
    EXPECT_EQ(page.Size(), CSize(c.width, c.height)) << c.model;
    EXPECT_TRUE(view_->IsFullSheet());
    EXPECT_EQ(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_PORTRAIT).checked, c.orientation == 1 ? 1 : 0);
    EXPECT_EQ(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_LANDSCAPE).checked, c.orientation == 2 ? 1 : 0);
    EXPECT_TRUE(doc_->IsModified());
    view_->Invalidate(TRUE);
    view_->UpdateWindow();
    SavePng(app_.GetMainFrame(), std::string("sheet_") + c.model + ".png");
  }
}

// The print command after "Portrett": one upright page.
TEST_F(DocCommands, APortraitSheetPrintsOnOneUprightPage) {
  Command(ID_TOVREN_PORTRAIT);
  const std::string pdf = tvtest::Folder("print") + "/portrait_after_command.pdf";
  ::setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
  tv::QueuePrintAnswer({});
  view_->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  Pump();
  const printedpdf::PdfFacts facts = printedpdf::ReadPdf(pdf);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_EQ(facts.size, "595.276 x 841.89 pts (A4)");
  printedpdf::RenderPdf(pdf, tvtest::Folder("png") + "/portrait_after_command.png");
}

// ---- Scale ----

TEST_F(DocCommands, HalvingStopsAboveTheSmallestScale) {
  struct Case {
    float before, after;
  } cases[] = {{0.09f, 0.09f}, {0.1f, 0.05f}, {0.5f, 0.25f}, {0.06f, 0.06f}};
  for (const Case& c : cases) {
    doc_->GetLayout()->SetScale(c.before);
    Command(ID_TOVREN_REDUCE_SHEET);
    EXPECT_FLOAT_EQ(doc_->GetLayout()->GetScale(), c.after) << c.before;
  }
}

// The largest scale, and the content centred in the edit zone again.
TEST_F(DocCommands, EnlargingTakesTheLargestScale) {
  const float largest = doc_->GetLayout()->GetLargestScale();
  const CPoint fitted = board_->GetPosition();
  doc_->GetLayout()->SetScale(largest / 2);
  doc_->GetLayout()->CentreContent();
  ASSERT_NE(board_->GetPosition(), fitted);
  Command(ID_TOVREN_ENLARGE_SHEET);
  EXPECT_FLOAT_EQ(doc_->GetLayout()->GetScale(), largest);
  EXPECT_EQ(board_->GetPosition(), fitted);
}

// The dialog gets the scale and the largest one; OK waits for an entry, so
// a scale matching none never comes back as 0.
TEST_F(DocCommands, TheChangeScaleDialogSetsTheChosenScale) {
  doc_->GetLayout()->SetScale(0.45f);
  const float largest = doc_->GetLayout()->GetLargestScale();
  std::vector<std::string> entries;
  bool okAtFirst = true, openAfterOk = false;
  tv::QueueDialogAction("Tegningsst", [&](HWND hwnd) {
    entries = ComboEntries(hwnd, IDC_TOVREN_SCALE_LIST);
    okAtFirst = IsWindowEnabled(GetDlgItem(hwnd, IDOK)) != FALSE;
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    openAfterOk = IsWindowVisible(hwnd) != FALSE;
    tv::EndDialogWith(hwnd, IDCANCEL);
  });
  Command(ID_TOVREN_CHANGE_SCALE);
  EXPECT_FALSE(okAtFirst);
  EXPECT_TRUE(openAfterOk);
  EXPECT_FLOAT_EQ(doc_->GetLayout()->GetScale(), 0.45f);
  ASSERT_FALSE(entries.empty());
  EXPECT_LE(CTovrenChangeScaleDlg::ReadScale(entries.back().c_str()), largest);

  tv::QueueDialogAction("Tegningsst", [](HWND hwnd) {
    HWND list = GetDlgItem(hwnd, IDC_TOVREN_SCALE_LIST);
    SendMessage(list, CB_SETCURSEL, SendMessage(list, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("0.20")), 0);
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDC_TOVREN_SCALE_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    tv::ClickControl(hwnd, IDOK);
  });
  Command(ID_TOVREN_CHANGE_SCALE);
  EXPECT_FLOAT_EQ(doc_->GetLayout()->GetScale(), 0.2f);
}

// ---- Cabinet matrix ----

// The family's one matrix ends the choice at once.
TEST_F(DocCommands, TheOneMatrixGoesToTheViewAtOnce) {
  Command(ID_TOVREN_CABINET_MATRIX);
  EXPECT_EQ(doc_->GetConfiguratorSymbol(), "ZELVORN-2");
  EXPECT_NE(Log().find("Inserting configurator symbol: ZELVORN-2"), std::string::npos);
  EXPECT_EQ(Inserted(), "ZELVORN-2");
}

TEST_F(DocCommands, TheChosenMatrixOfTwoGoesToTheView) {
  LoadMoreTables();
  doc_->SetFamilyId(2);
  std::vector<std::string> offered;
  tv::QueueDialogAction("Skapkonfigurasjon", [&](HWND hwnd) {
    offered = ListEntries(hwnd, IDC_TOVREN_SYMBOL_LIST);
    SendDlgItemMessage(hwnd, IDC_TOVREN_SYMBOL_LIST, LB_SETCURSEL, 1, 0);
    tv::ClickControl(hwnd, IDOK);
  });
  Command(ID_TOVREN_CABINET_MATRIX);
  EXPECT_EQ(offered, (std::vector<std::string>{"Zelvor S, 1 felt", "Zelvor S, 2 felt"}));
  EXPECT_EQ(doc_->GetConfiguratorSymbol(), "ZELVORS-2");
  EXPECT_EQ(Inserted(), "ZELVORS-2");
}

// A new project choosing its matrix attaches it itself: nothing goes to
// the view.
TEST_F(DocCommands, ANewProjectChoosingItsMatrixAttachesIt) {
  LoadMoreTables();
  doc_->SetNewProjectChoosingMatrix(TRUE);
  tv::QueueDialogAction("Skapkonfigurasjon", [](HWND hwnd) {
    SendDlgItemMessage(hwnd, IDC_TOVREN_SYMBOL_LIST, LB_SETCURSEL, 1, 0);
    tv::ClickControl(hwnd, IDOK);
  });
  ASSERT_TRUE(doc_->NewProject("Tavle S", 2, 0));
  CSymbolList& boards = doc_->GetLayout()->GetRoot()->GetChildren();
  ASSERT_EQ(boards.GetCount(), 1);
  EXPECT_EQ(boards.GetHead()->GetSymbolName(), "ZELVORS-2");
  EXPECT_EQ(doc_->GetConfiguratorSymbol(), "ZELVORS-2");
  EXPECT_EQ(Inserted(), "");
}

// A cancelled choice keeps the matrix chosen before.
TEST_F(DocCommands, ACancelledMatrixChoiceChangesNothing) {
  Command(ID_TOVREN_CABINET_MATRIX);
  LoadMoreTables();
  doc_->SetFamilyId(2);
  tv::QueueDialogAction("Skapkonfigurasjon", [](HWND hwnd) { tv::ClickControl(hwnd, IDCANCEL); });
  Command(ID_TOVREN_CABINET_MATRIX);
  EXPECT_EQ(doc_->GetConfiguratorSymbol(), "ZELVORN-2");
  EXPECT_EQ(Inserted(), "ZELVORN-2");
}

// ---- Change of system ----

class SystemChange : public DocCommands {
 protected:
  void SetUp() override {
    DocCommands::SetUp();
    if (!HasFatalFailure()) LoadMoreTables();
  }
  // The system choice answered with the family of that name, confirmed.
  static void ChooseFamily(const char* name) {
    tv::QueueMessageBoxAnswer("Du er i ferd med", IDYES);
    tv::QueueDialogAction("Typeendring", [name](HWND hwnd) {
      HWND list = GetDlgItem(hwnd, IDC_TOVREN_SYSTEM_FAMILIES);
      SendMessage(list, LB_SETCURSEL, SendMessage(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(name)), 0);
      tv::ClickControl(hwnd, IDOK);
    });
  }
};

// The symbols the new family no longer offers go in list order, each
// through the deletion: a locked one stays with its label, and a set the
// user keeps stays.
TEST_F(SystemChange, TheNewFamilyGetsItsTabletsItsSymbolsAndItsConfigurator) {
  CSymbolParent* first = PlaceOld("GAMMEL-1", "Q1");
  CSymbolParent* locked = PlaceOld("GAMMEL-2", "Q2");
  locked->SetLocked(true);
  CSymbolParent* third = PlaceOld("GAMMEL-3", "Q3");
  CSymbolParent* set = PlaceOld("SETT-X", "CU1");
  doc_->GetLayout()->AddSymbol(set, new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr), 0, 0);
  tv::QueueMessageBoxAnswer("Sett SETT-X har et skinnesett", IDNO);
  doc_->GetBillOfMaterials()->SetFilled(TRUE);
  doc_->GetBillOfMaterials()->SetModified(FALSE);
  ChooseFamily("Zelvor S");
  Command(ID_TOVREN_SYSTEM_CHANGE);
  EXPECT_EQ(doc_->GetFamilyId(), 2);
  EXPECT_EQ(doc_->GetPreviousFamilyId(), 1);
  EXPECT_TRUE(doc_->GetBillOfMaterials()->IsModified());
  EXPECT_FALSE(doc_->GetBillOfMaterials()->IsFilled());
  ASSERT_EQ(doc_->GetZelvorHS(), 1);
  ASSERT_EQ(app_.GetMainFrame()->GetTabletFilter().GetSize(), 1);
  EXPECT_EQ(app_.GetMainFrame()->GetTabletFilter()[0], "Samleskinner");
  EXPECT_FALSE(OnBoard(first));
  EXPECT_FALSE(OnBoard(third));
  EXPECT_TRUE(OnBoard(locked));
  EXPECT_TRUE(OnBoard(set));
  EXPECT_FALSE(LabelUsed("Q1"));
  EXPECT_FALSE(LabelUsed("Q3"));
  EXPECT_TRUE(LabelUsed("Q2"));
  EXPECT_TRUE(LabelUsed("CU1"));
  EXPECT_TRUE(doc_->IsModified());
  const std::string log = Log();
  EXPECT_NE(log.find("Changement de syst\xe8me"), std::string::npos);
  EXPECT_EQ(Inserted(), "ZELVORS-1");
}

// A family without any VIGNETTE line has no configurator: the user and the
// log are told, and nothing is inserted. The sheet no longer shows what
// went.
TEST_F(SystemChange, AFamilyWithoutVignetteSendsNothingAndSaysWhy) {
  const std::vector<std::uint32_t> before = worksheet::ClientImage(view_);
  PlaceOld("GAMMEL-1", "Q1");
  view_->Invalidate(TRUE);
  view_->UpdateWindow();
  ASSERT_NE(worksheet::ClientImage(view_), before);
  ChooseFamily("Zelvor tom");
  Command(ID_TOVREN_SYSTEM_CHANGE);
  view_->UpdateWindow();
  EXPECT_EQ(worksheet::ClientImage(view_), before);
  EXPECT_EQ(doc_->GetFamilyId(), 3);
  EXPECT_EQ(Inserted(), "");
  ASSERT_FALSE(tv::ShownMessageBoxes().empty());
  const std::string text = tv::ShownMessageBoxes().back().text;
  EXPECT_EQ(text.rfind("Feil ved s", 0), 0u) << text;
  EXPECT_NE(text.find("Family 3"), std::string::npos) << text;
  EXPECT_NE(Log().find("Family 3 has no VIGNETTE line"), std::string::npos);
}

TEST_F(SystemChange, CancellingChangesNothing) {
  CSymbolParent* old = PlaceOld("GAMMEL-1", "Q1");
  tv::QueueDialogAction("Typeendring", [](HWND hwnd) { tv::ClickControl(hwnd, IDCANCEL); });
  Command(ID_TOVREN_SYSTEM_CHANGE);
  EXPECT_EQ(doc_->GetFamilyId(), 1);
  EXPECT_EQ(doc_->GetPreviousFamilyId(), 1);
  EXPECT_TRUE(OnBoard(old));
  EXPECT_EQ(Inserted(), "");
}

// ---- Update rules ----

TEST_F(DocCommands, SavingAndTheSystemChangeAreNotOfferedInServiceMode) {
  const UINT ids[] = {ID_TOVREN_SYSTEM_CHANGE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_TOVREN_SAVE_AS_EXAMPLE};
  for (int mode : {0, 1, 2}) {
    SetServiceMode(mode);
    for (UINT id : ids) EXPECT_EQ(CommandStateOf(app_.GetMainFrame(), id).enabled, mode != 1) << id << " mode " << mode;
  }
  // Only a Zelvor project (system type 4) changes its system.
  SetServiceMode(0);
  CTovrenDoc unmade;
  EXPECT_FALSE(CommandStateOf(&unmade, ID_TOVREN_SYSTEM_CHANGE).enabled);
  EXPECT_TRUE(CommandStateOf(&unmade, ID_FILE_SAVE).enabled);
}

// ---- Closing ----

TEST_F(DocCommands, CloseAsksForAChangedProjectAndClosesUnlessCancelled) {
  doc_->SetModifiedFlag(TRUE);
  tv::QueueMessageBoxAnswer("Vil du lagre endringene?", IDCANCEL);
  Command(ID_FILE_CLOSE);
  EXPECT_NE(app_.GetMainFrame()->MDIGetActive(), nullptr);
  // The calling program's project closes only by going back to it, which
  // needs the calling program's interface: without it nothing happens.
  SetServiceMode(1);
  const size_t boxes = tv::ShownMessageBoxes().size();
  Command(ID_FILE_CLOSE);
  EXPECT_EQ(tv::ShownMessageBoxes().size(), boxes);
  EXPECT_NE(app_.GetMainFrame()->MDIGetActive(), nullptr);
  SetServiceMode(0);
  tv::QueueMessageBoxAnswer("Vil du lagre endringene?", IDNO);
  Command(ID_FILE_CLOSE);
  EXPECT_EQ(app_.GetMainFrame()->MDIGetActive(), nullptr);
  EXPECT_NE(Log().find("Closing document"), std::string::npos);
}

}  // namespace plannertest::doccommands
