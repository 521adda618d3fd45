// The Tessik IP4 configurator on the sample library, catalogue and height
// file: the height table, the door modules, the configurations offered,
// what goes with the upper and what with the lower part, the side panels
// and accessories; and a cabinet with upper and lower part and door modules
// built and mounted through the document, compared with the stored
// tessik-ip4-mounting.txt, its bill and its ".vis".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../resources/TovrenIds.h"
#include "MountTestSupport.h"
#include "PlannerTestSupport.h"
#include "ProjectFileTestSupport.h"
#include "RecordDump.h"
#include "arbolin/BibInterfaceVisu.h"
#include "configurators/SymbolConfigTessikIP4New.h"
#include "configurators/TovrenEnvelopeDlg2.h"
#include "controls/DialogDriver.h"
#include "layout/MountArbolin.h"
#include "layout/MountFacts.h"
#include "select/ExtendedReference.h"
#include "symbols/AttrZone.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolWorksheet.h"
#include "testsupport/ReviewCopy.h"
#include "vostic/Sym.h"
#include "windows/DialogEntries.h"

namespace plannertest::tessikip4 {

namespace fs = std::filesystem;

constexpr const char* kEnvelope = "Utvalg av skapegenskaper";
constexpr int kStep = 250;

using Heights = CSymbolConfigTessikIP4New::CHeightTriple;

std::string Text(const Heights& h) {
  return std::to_string(h.lThreshold) + "," + std::to_string(h.lUpperSteps) + "," + std::to_string(h.lLowerSteps);
}

std::string DumpOf(const CMountingInfo& root) {
  std::ostringstream out;
  RecordLines(root, 0, out);
  return out.str();
}

// The sample installation's data folder and height file; the wiring and
// envelope dialogs start afresh.
class TessikIP4 : public ProjectFiles {
 protected:
  void SetUp() override {
    ProjectFiles::SetUp();
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibDBPath", libraryPath_);
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "DataPath", tvtest::BinaryDir() + "/data");
    UseHeightFile("install\\HTessik.ini");
    CTovrenEnvelopeDlg2::ResetCounter();
    CSymbolConfigBoard::ResetWiringOptions();
    tv::ResetDialogDriver();
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    CBib_InterfaceVisu::ResetState();
    ProjectFiles::TearDown();
  }
  static void UseHeightFile(const std::string& name) {
    SetString(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\Tovren", "HTessikFile", name);
  }
  static CSymbolConfigTessikIP4New* Board() {
    auto* board = new CSymbolConfigTessikIP4New("TESSIKIP4", "", "Quenor");
    board->LoadFromLibrary();
    return board;
  }
  // A board alone on the document's worksheet, as a new project has it.
  static CSymbolConfigTessikIP4New* BoardOnEmptyWorksheet(ProjectDoc& doc) {
    doc.MakeTree();
    CSymbolWorksheet* root = doc.GetLayout()->GetRoot();
    while (!root->GetChildren().IsEmpty()) delete root->GetChildren().RemoveHead();
    CSymbolConfigTessikIP4New* board = Board();
    doc.PlaceSymbol(root, board, 1000, 500, 0);
    return board;
  }
  // The y (the worksheet is y up) at which the symbol's upper edge lies
  // that many steps below the board's upper edge.
  static int TopAtStep(CSymbol& board, CSymbol& symbol, int topStep) {
    CRect own, extent;
    board.GetRect(&own, 0xFFFFFFFF);
    symbol.GetRect(&extent, 0xFFFFFFFF);
    return own.bottom - topStep * kStep - extent.bottom;
  }
  // A kit of the sample at the left edge, its top at that step.
  static CSymbol* Kit(CSymbolParent& board, const char* symbol, const char* reference, int topStep) {
    auto* kit = new CSymbol(symbol, reference, "Quenor", nullptr);
    kit->LoadFromLibrary();
    board.AddChild(kit, 100, TopAtStep(board, *kit, topStep));
    return kit;
  }
  static CSymbol* DoorModule(CSymbolParent& board, int topStep) {
    return Kit(board, "TSMODDOR", "TS-MODDOR", topStep);
  }
  // A case of a table mounts afresh: no answers left over, the envelope
  // dialogs numbered from the first again.
  static void Afresh() {
    tv::ResetDialogDriver();
    CTovrenEnvelopeDlg2::ResetCounter();
  }
  // The wiring dialog without wiring, then OK in the envelope dialog of
  // each enclosure.
  static void AnswerDialogs(int enclosures = 1) {
    QueueWiringAnswer();
    for (int i = 0; i < enclosures; ++i)
      tv::QueueDialogAction(kEnvelope, [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
  }
  // The board's table read as a mounting reads it.
  static CSymbolConfigTessikIP4New::CHeightTable* Prepared(CSymbolConfigTessikIP4New& board) {
    board.PrepareMount();
    return board.GetHeightTable();
  }
  void Exec(const std::string& statement) {
    CQuery query(GetConnection());
    ASSERT_EQ(query.Query(statement.c_str()), 1) << statement;
  }
  // The behaviour of that name (a row of the test's own when the sample has
  // none), and a family of the test made of it.
  void FamilyOf(int family, const char* behaviour, int ownId) {
    short id = -1;
    CQuery query(GetConnection());
    const std::string select = std::string("SELECT nIdBehav FROM Behav WHERE szBehavName = '") + behaviour + "'";
    if (query.SelectOne(select.c_str(), &id) != 1) {
      Exec("INSERT INTO Behav VALUES (" + std::to_string(ownId) + ", '" + behaviour + "', '', 2, 200)");
      id = static_cast<short>(ownId);
    }
    Exec("INSERT INTO BehFam VALUES (" + std::to_string(family) + ", " + std::to_string(id) + ", 'TEST')");
    Exec("INSERT INTO BehFamComp VALUES (" + std::to_string(family) + ", " + std::to_string(id) + ", 1)");
  }
  static std::string Message(UINT id) {
    CString text;
    text.LoadString(id);
    return text.GetString();
  }
};

// ---- The height table ----

TEST_F(TessikIP4, TheSampleHeightFileGivesEachEnclosureItsParts) {
  std::unique_ptr<CSymbolConfigTessikIP4New> board(Board());
  ASSERT_NE(Prepared(*board), nullptr);
  ASSERT_EQ(board->GetHeightTable()->m_triples.GetSize(), 8);
  const struct {
    long steps;
    const char* heights;
  } cases[] = {{1, "4,4,0"},   {4, "4,4,0"},   {5, "8,8,0"},   {10, "12,8,4"}, {12, "12,8,4"},
               {13, "16,12,4"}, {20, "20,12,8"}, {21, "24,12,12"}, {25, "28,16,12"}, {32, "32,16,16"},
               {33, "0,0,0"},   {0, "0,0,0"}};
  for (const auto& c : cases) EXPECT_EQ(Text(board->FindHeights(c.steps)), c.heights) << c.steps;
  board->EndMount();
  EXPECT_EQ(board->GetHeightTable(), nullptr);
}

TEST_F(TessikIP4, EachFieldIsReadAsAtoiReadsIt) {
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "DataPath", tvtest::Folder("data"));
  WriteFile(tvtest::Folder("data") + "/odd.ini", "12,8,4\n7\n 9, 5 ,x\n\n30,20,10,99\n");
  UseHeightFile("odd.ini");
  std::unique_ptr<CSymbolConfigTessikIP4New> board(Board());
  const auto& triples = Prepared(*board)->m_triples;
  std::vector<std::string> read;
  for (INT_PTR i = 0; i < triples.GetSize(); ++i) read.push_back(Text(triples[i]));
  EXPECT_EQ(read, (std::vector<std::string>{"12,8,4", "7,0,0", "9,5,0", "0,0,0", "30,20,10"}));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

// The file's failure is shown; the mounting then finds no heights and says
// so, rather than leaving every device out of the cabinet unseen. So does
// an enclosure higher than every line.
TEST_F(TessikIP4, NoHeightsForTheStepsEndTheMountingWithNoConfiguration) {
  const struct {
    const char* what;
    const char* file;
    int kitStep;
    int boxes;
  } cases[] = {{"unreadable file", "install\\NOSUCH.ini", 2, 1}, {"above every threshold", "install\\HTessik.ini", 32, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseHeightFile(c.file);
    tv::ResetMessageBoxes();
    MountLayout project;
    CSymbolConfigTessikIP4New* board = project.Add(Board());
    Kit(*board, "TSSETT2", "TS-SETT2", c.kitStep);
    const XMount failure = MountingFailure(project);
    EXPECT_EQ(std::string(failure.GetMessage()), Message(IDS_TOVREN_NO_CONFIGURATION));
    EXPECT_EQ(std::string(failure.GetFile()), "SymbolConfigTessikIP4New");
    ASSERT_EQ(BoxTexts().size(), static_cast<size_t>(c.boxes));
    if (c.boxes) {
      // The text, then the file error's own message.
      const std::string prefix = "Feil ved lesing av data :";
      EXPECT_EQ(BoxTexts()[0].rfind(prefix, 0), 0u) << BoxTexts()[0];
      EXPECT_GT(BoxTexts()[0].size(), prefix.size());
    }
    EXPECT_EQ(board->GetHeightTable(), nullptr);  // freed by the mounting's end
  }
}

TEST_F(TessikIP4, AnEmptyEnclosureHasNoSystemModules) {
  MountLayout project;
  project.Add(Board());
  EXPECT_EQ(std::string(MountingFailure(project).GetMessage()), Message(IDS_TOVREN_NO_SYSTEM_MODULES));
}

// ---- Door modules and configurations ----

TEST_F(TessikIP4, DoorModulesBelongAtTheTopOrTheBottom) {
  const struct {
    const char* what;
    long steps;
    std::vector<int> modules;  // top steps
    int bottom, top;           // index of the module found, -1 none
  } cases[] = {
      {"top and bottom", 12, {0, 10}, 1, 0},
      {"top only", 12, {0}, -1, 0},
      {"bottom only", 12, {10}, 0, -1},
      {"filling the enclosure", 2, {0}, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CSymbolConfigTessikIP4New> board(Board());
    std::vector<CSymbol*> modules;
    for (int step : c.modules) modules.push_back(DoorModule(*board, step));
    Kit(*board, "TSSETT2", "TS-SETT2", 4);  // no module
    board->SetSteps(c.steps);
    EXPECT_EQ(board->FindBottomDoorModule(), c.bottom < 0 ? nullptr : modules[c.bottom]);
    EXPECT_EQ(board->FindTopDoorModule(), c.top < 0 ? nullptr : modules[c.top]);
  }
}

TEST_F(TessikIP4, ADoorModuleInTheMiddleEndsTheMounting) {
  MountLayout project;
  CSymbolConfigTessikIP4New* board = project.Add(Board());
  DoorModule(*board, 0);
  DoorModule(*board, 4);
  Kit(*board, "TSSETT2", "TS-SETT2", 8);
  EXPECT_EQ(std::string(MountingFailure(project).GetMessage()), Message(IDS_TOVREN_DOOR_MODULE_MISPLACED));
}

std::vector<std::pair<int, int>> Pairs(const CConfigDescriptorTessikIP4List& list) {
  std::vector<std::pair<int, int>> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CConfigDescriptorTessikIP4& d = list.GetNext(pos);
    out.emplace_back(d.lPartAndProtection, d.lDoorKind);
  }
  return out;
}

// Without a door only IP40; with door modules the door is looked up for
// the steps between them, and no configuration without a door is offered.
TEST_F(TessikIP4, TheConfigurationsFollowTheDoorsTheCatalogueHas) {
  std::unique_ptr<CSymbolConfigTessikIP4New> board(Board());
  CConfigDescriptorTessikIP4List plain, modules;
  board->BuildDescriptors(600, 12, 0, 0, plain);
  EXPECT_EQ(Pairs(plain), (std::vector<std::pair<int, int>>{
                              {0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}));
  board->BuildDescriptors(600, 12, 2, 2, modules);
  EXPECT_EQ(Pairs(modules), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(board->FindDoorId(600, 8, 1), 1384);
  EXPECT_EQ(board->FindDoorId(600, 8, 2), -1);
  const struct {
    int partAndProtection, id;
  } ducts[] = {{0, 1380}, {1, 1382}, {2, 1381}, {3, 1383}};
  for (const auto& d : ducts) EXPECT_EQ(board->FindJunctionDuctId(600, d.partAndProtection), d.id);
  EXPECT_EQ(board->FindJunctionDuctId(500, 0), -1);
  std::uint16_t base = 1, max = 1;
  board->QueryIP(&base, &max, 8);
  EXPECT_EQ(std::make_pair(base, max), std::make_pair(std::uint16_t{4007}, std::uint16_t{4308}));
  board->QueryIP(&base, &max, 5);
  EXPECT_EQ(std::make_pair(base, max), std::make_pair(std::uint16_t{0}, std::uint16_t{0}));
}

// The choice lives from one mounting to the next: the second dialog opens
// on the transparent door chosen in the first; Escape there is the user's
// cancellation.
TEST_F(TessikIP4, TheChoiceIsProposedAgainAndACancelledDialogEndsTheMounting) {
  MountLayout project;
  CSymbolConfigTessikIP4New* board = project.Add(Board());
  Kit(*board, "TSSETT2", "TS-SETT2", 8);
  QueueWiringAnswer();
  tv::QueueDialogAction(kEnvelope, [](HWND dialog) {
    tv::ClickControl(dialog, 27087);
    tv::ClickControl(dialog, IDOK);
  });
  EXPECT_NE(DumpOf(*project.Mount()).find("  TS-GLASS-12 zone 0 at 0,0"), std::string::npos);
  EXPECT_EQ(board->GetChoice(), (CConfigDescriptorTessikIP4{0, 2}));

  bool transparent = false;
  QueueWiringAnswer();
  tv::QueueDialogAction(kEnvelope, [&transparent](HWND dialog) {
    transparent = IsDlgButtonChecked(dialog, 27087) == BST_CHECKED;
    tv::PressDialogKey(VK_ESCAPE);
  });
  EXPECT_EQ(std::string(MountingFailure(project).GetMessage()), Message(IDS_TOVREN_CONFIGURATION_CANCELLED));
  EXPECT_TRUE(transparent);
  ASSERT_FALSE(tv::ShownDialogs().empty());
  EXPECT_FALSE(tv::ShownDialogs().back().unattended);
  EXPECT_EQ(board->GetHeightTable(), nullptr);
}

// ---- Upper and lower part ----

// 12,8,4 and contents of 10 steps: an enclosure of 12 steps, the upper part
// of 8 (TS-600-8) on the lower of 4 (TS-600-4), which carries it.
// The sample enclosure is 32 steps high, and every step of it has an
// enclosure: breakers at the foot of its rail (their tops 24 steps down,
// reaching into the 32nd) make a cabinet of two parts of 16 steps, which
// carries them into the bill.
TEST_F(TessikIP4, BreakersAtTheFootOfTheEnclosureMakeTwoPartsAndAreBilled) {
  MountLayout project;
  CSymbolConfigTessikIP4New* board = project.Add(Board());
  for (int i = 0; i < 3; ++i) {
    auto* breaker = new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr);
    breaker->LoadFromLibrary();
    board->AddChild(breaker, 200 + 400 * i, TopAtStep(*board, *breaker, 24));
  }
  AnswerDialogs();
  const std::unique_ptr<CMountingInfo> root = project.Mount();
  EXPECT_EQ(board->GetSteps(), 32);
  const std::string dump = DumpOf(*root);
  EXPECT_NE(dump.find("TS-600-16"), std::string::npos) << dump;
  size_t breakers = 0;
  for (size_t at = dump.find("Q60C10-1"); at != std::string::npos; at = dump.find("Q60C10-1", at + 1)) ++breakers;
  EXPECT_EQ(breakers, 3u) << dump;
}

TEST_F(TessikIP4, TenStepsMakeAnUpperPartOfEightOverALowerOfFour) {
  MountLayout project;
  CSymbolConfigTessikIP4New* board = project.Add(Board());
  Kit(*board, "TSSETT2", "TS-SETT2", 8);
  AnswerDialogs();
  const std::unique_ptr<CMountingInfo> root = project.Mount();
  EXPECT_EQ(board->GetSteps(), 12);
  ASSERT_EQ(root->GetChildren().GetCount(), 1);
  const CMountingInfo& lower = *root->GetChildren().GetHead();
  EXPECT_EQ(lower.GetReferenceName(), "TS-600-4");
  const CMountingInfo* upper = nullptr;
  for (POSITION pos = lower.GetChildren().GetHeadPosition(); pos;) {
    const CMountingInfo* child = lower.GetChildren().GetNext(pos);
    if (child->GetReferenceName() == "TS-600-8") upper = child;
  }
  ASSERT_NE(upper, nullptr) << DumpOf(*root);
  EXPECT_EQ(upper->GetZone(), 1);
  EXPECT_EQ(upper->GetSymbol(), board);
  EXPECT_EQ(board->GetHeightInSteps(), 8);
  EXPECT_EQ(board->GetDepth(), 250);
}

// The upper part's record is the same board's: the cabinet's measures do
// not count it as a neighbour to the right or below, wherever the board
// sits on the sheet.
TEST_F(TessikIP4, TheMeasuresOfATwoPartEnclosureDoNotDependOnWhereItSits) {
  const CPoint places[] = {{0, 0}, {1000, 500}, {8000, 500}, {1000, 9000}, {12000, 12000}};
  for (const CPoint& place : places) {
    MountLayout project;
    CSymbolConfigTessikIP4New* board = project.Add(Board(), place.x, place.y);
    Kit(*board, "TSSETT2", "TS-SETT2", 8);
    AnswerDialogs();
    const std::unique_ptr<CMountingInfo> root = project.Mount();
    ASSERT_EQ(board->GetSteps(), 12);
    CMountFacts facts;
    EXPECT_STREQ(CMountArbolin::DimensionsText(root.get(), TRUE, facts), "H\xF8yde 350 mm, Bredde 600 mm, Dybde 250 mm")
        << place.x << "," << place.y;
    CTovrenEnvelopeDlg2::ResetCounter();
  }
}

TEST_F(TessikIP4, AKitThatMayNotCrossTheSplitEndsTheMountingWhereItDoes) {
  const struct {
    int topStep;
    bool crosses;
  } cases[] = {{7, true}, {8, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topStep);
    tv::ResetDialogDriver();
    MountLayout project;
    CSymbolConfigTessikIP4New* board = project.Add(Board());
    Kit(*board, "TSNOCHEV", "TS-NOCHEV", c.topStep);
    AnswerDialogs();
    if (c.crosses) {
      EXPECT_EQ(std::string(MountingFailure(project).GetMessage()),
                "Byggsettet TS-NOCHEV kan ikke brukes mellom to skap. Vennligst bytt ut.");
    } else {
      EXPECT_NE(DumpOf(*project.Mount()).find("  TS-NOCHEV zone 0 at 0,0"), std::string::npos);
    }
  }
}

// A busbar mechanism goes, as any child, with the part that holds the
// larger share of it: reaching from the fifth step to past the eleventh of
// twelve it goes with the lower part of four steps, from the first to the
// eighth with the upper part of eight.
TEST_F(TessikIP4, AMechanismGoesWithThePartThatHoldsMostOfIt) {
  const struct {
    int topStep;
    const char* line;
  } cases[] = {{5, "\n  ZN-MEK200 zone 0 at "}, {1, "\n    ZN-MEK200 zone 0 at "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topStep);
    Afresh();
    MountLayout project;
    CSymbolConfigTessikIP4New* board = project.Add(Board());
    auto* mechanism = new CSymbolBusbarMecanique("ZNMEK2", "ZN-MEK200", "Quenor");
    mechanism->LoadFromLibrary();
    board->AddChild(mechanism, 100, TopAtStep(*board, *mechanism, c.topStep));
    Kit(*board, "TSSETT2", "TS-SETT2", 10);
    AnswerDialogs();
    const std::unique_ptr<CMountingInfo> root = project.Mount();
    ASSERT_EQ(board->GetSteps(), 12);
    const std::string dump = DumpOf(*root);
    EXPECT_NE(dump.find(c.line), std::string::npos) << dump;
  }
}

// ---- Sizing and places ----

// Every step a breaker (90 mm, 7.2 steps) reaches into counts, and it is
// mounted in the part that holds it: the step of the rail nearest its
// place where it lies wholly inside the part (the rail starts 7.5 mm below
// the part's top, the breaker hangs by its middle, three steps below its
// top). Two spaces in the dump: the lower part (or the only one), four:
// the upper part carried by the lower one.
TEST_F(TessikIP4, EveryStepABreakerReachesIntoCountsAndItsPartHoldsIt) {
  const struct {
    int top;  // below the board's upper edge, in planner units (a step is 250)
    long steps;
    const char* line;
  } cases[] = {
      {0, 8, "\n  Q60C10-1 zone 0 at 3,0"},       // 7.2 steps: one part of 8
      {100, 8, "\n  Q60C10-1 zone 0 at 3,0"},     // 7.6 steps
      {250, 12, "\n    Q60C10-1 zone 0 at 3,0"},  // into the ninth step: 8 over 4, up 0.2 into the upper
      {1500, 16, "\n    Q60C10-1 zone 0 at 7,0"}, // 6 to 13.2: 12 over 4, up into the upper
      {2500, 20, "\n  Q60C10-1 zone 0 at 3,0"},   // 10 to 17.2: 12 over 8, down into the lower
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    Afresh();
    MountLayout project;
    CSymbolConfigTessikIP4New* board = project.Add(Board());
    auto* breaker = new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr);
    breaker->LoadFromLibrary();
    board->AddChild(breaker, 200, TopAtStep(*board, *breaker, 0) - c.top);
    AnswerDialogs();
    const std::unique_ptr<CMountingInfo> root = project.Mount();
    EXPECT_EQ(board->GetSteps(), c.steps);
    const std::string dump = DumpOf(*root);
    EXPECT_NE(dump.find(c.line), std::string::npos) << dump;
  }
}

// The worksheet's order from the top down is the layout tree's: each kit at
// its step counted from the top of its part, the upper part's first.
TEST_F(TessikIP4, KitsKeepTheWorksheetsOrderFromTheTopDown) {
  const struct {
    std::vector<int> topSteps;
    const char* lines;  // the kits' records in the dump, in order
  } cases[] = {
      {{0, 3, 6}, "  TS-SETT2 zone 0 at 0,0|  TS-SETT2 zone 0 at 3,0|  TS-SETT2 zone 0 at 6,0|"},
      {{0, 4, 9}, "    TS-SETT2 zone 0 at 0,0|    TS-SETT2 zone 0 at 4,0|  TS-SETT2 zone 0 at 1,0|"},
  };
  for (const auto& c : cases) {
    Afresh();
    MountLayout project;
    CSymbolConfigTessikIP4New* board = project.Add(Board());
    for (int step : c.topSteps) Kit(*board, "TSSETT2", "TS-SETT2", step);
    AnswerDialogs();
    const std::unique_ptr<CMountingInfo> root = project.Mount();
    std::istringstream dump(DumpOf(*root));
    std::string kits;
    for (std::string line; std::getline(dump, line);)
      if (line.find("TS-SETT2") != std::string::npos) kits += line.substr(0, line.find(" turn")) + "|";
    EXPECT_EQ(kits, c.lines);
  }
}

// ---- Side panels and accessories ----

TEST_F(TessikIP4, APackOfTwoSidePanelsCarriesOneNumberOnBothSides) {
  MountLayout project;
  CSymbolConfigTessikIP4New* board = project.Add(Board());
  Kit(*board, "TSSETT2", "TS-SETT2", 4);  // 6 steps: 8 in one part
  AnswerDialogs();
  const std::unique_ptr<CMountingInfo> root = project.Mount();
  const CMountingInfo& enclosure = *root->GetChildren().GetHead();
  ASSERT_EQ(enclosure.GetReferenceName(), "TS-600-8");
  std::vector<const CMountingInfo*> panels;
  for (POSITION pos = enclosure.GetChildren().GetHeadPosition(); pos;) {
    const CMountingInfo* child = enclosure.GetChildren().GetNext(pos);
    if (child->GetReferenceName() == "TS-SIDE2-8") panels.push_back(child);
  }
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0]->GetItemNumber(), panels[1]->GetItemNumber());
  EXPECT_EQ(std::make_pair(panels[0]->GetZone(), panels[1]->GetZone()), std::make_pair(0, 1));
  EXPECT_EQ(std::make_pair(std::string(panels[0]->GetSymbolName()), std::string(panels[1]->GetSymbolName())),
            std::make_pair(std::string("TSL8"), std::string("TSR8")));
}

// More packed articles than the table had numbers for: each keeps its own.
TEST_F(TessikIP4, EveryPackedSidePanelArticleKeepsItsOwnNumber) {
  Exec("INSERT INTO SisterRefInConf VALUES (1419, 1, 1371, 1), (1419, 2, 1375, 2), (1419, 3, 1376, 2), "
       "(1419, 4, 1374, 2), (1419, 5, 1375, 2)");
  CSisterRefInConfList sisters;
  sisters.Load(1419);
  std::unique_ptr<CSymbolConfigTessikIP4New> board(Board());
  Prepared(*board);
  CItemCounter::Reset();
  CMountingInfo node("", "", "", 0, 0, 0, 1, 0, "", nullptr);
  board->MountLateralPanels(sisters, &node, 2, 3);
  std::vector<std::string> lines;
  for (POSITION pos = node.GetChildren().GetHeadPosition(); pos;) {
    const CMountingInfo* child = node.GetChildren().GetNext(pos);
    lines.push_back(std::string(child->GetReferenceName()) + " " + std::to_string(child->GetZone()) + " #" +
                    std::to_string(child->GetItemNumber()));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"TS-SIDE2-8 0 #1", "TS-SIDE2-8 1 #1", "TS-SIDE2-12 2 #2",
                                             "TS-SIDE2-12 3 #2", "TS-SIDE1-4 4 #3", "TS-SIDE1-4 5 #4",
                                             "TS-SIDE2-8 6 #5", "TS-SIDE2-8 7 #5"}));
  EXPECT_EQ(board->GetHeightTable()->GetSharedNumber(3), 5);
  board->EndMount();
}

// From 66 steps on an enclosure takes two horizontal accessories (the
// second one when it has two), below one; the vertical one is the first.
TEST_F(TessikIP4, SixtySixStepsTakeTwoHorizontalAccessoriesSixtyFiveOne) {
  FamilyOf(228, "AccH_ARM", 228);
  FamilyOf(229, "AccV_ARM", 229);
  Exec("INSERT INTO Ref (nIdRef, nIdCat, szRef, nIdBehFamPro, nQtyInRef) VALUES (1415, 1, 'T-ACCH1', 228, 1), "
       "(1416, 1, 'T-ACCH2', 228, 1), (1417, 1, 'T-ACCV', 229, 1), (1418, 1, 'T-SKAP', 227, 1)");
  Exec("INSERT INTO BehFam VALUES (227, 32, 'TEST')");
  Exec("INSERT INTO BehFamAccess VALUES (227, 1417), (227, 1415), (227, 1416)");
  CExtendedReference enclosure(GetConnection(), 1418);
  std::unique_ptr<CSymbolConfigTessikIP4New> board(Board());
  const struct {
    int steps;
    std::vector<std::string> accessories;
  } cases[] = {{66, {"T-ACCH1", "T-ACCH2"}}, {65, {"T-ACCH1"}}, {80, {"T-ACCH1", "T-ACCH2"}}};
  for (const auto& c : cases) {
    CMountingInfo node("", "", "", 0, 0, 0, 1, 0, "", nullptr);
    board->MountHorizontalAccessories(enclosure, &node, c.steps);
    std::vector<std::string> made;
    for (POSITION pos = node.GetChildren().GetHeadPosition(); pos;) {
      const CMountingInfo* child = node.GetChildren().GetNext(pos);
      EXPECT_EQ(std::make_pair(child->GetZone(), child->GetItemNumber()), std::make_pair(-1, -1));
      made.emplace_back(child->GetReferenceName());
    }
    EXPECT_EQ(made, c.accessories) << c.steps;
  }
  CMountingInfo node("", "", "", 0, 0, 0, 1, 0, "", nullptr);
  board->MountVerticalAccessory(enclosure, &node);
  ASSERT_EQ(node.GetChildren().GetCount(), 1);
  EXPECT_EQ(node.GetChildren().GetHead()->GetReferenceName(), "T-ACCV");
}

// Two enclosures side by side: the row takes the steps of the fuller one,
// the coupled one is mounted under the first one's record with the
// configuration nearest the first one's, numbered 2 in its dialog, and the
// pack of side panels, left on the first and right on the second, keeps
// one number.
TEST_F(TessikIP4, TwoEnclosuresSideBySideShareTheRowsHeightAndTheirPack) {
  MountLayout project;
  CSymbolConfigTessikIP4New* left = project.Add(Board());
  Kit(*left, "TSSETT2", "TS-SETT2", 4);
  CSymbolConfigTessikIP4New* right = Board();
  left->AddChild(right, 6000, 0);
  Kit(*right, "TSSETT2", "TS-SETT2", 0);
  std::vector<std::string> numbers;
  QueueWiringAnswer();
  tv::QueueDialogAction(kEnvelope, [](HWND dialog) {
    tv::ClickControl(dialog, 27086);  // full door
    tv::ClickControl(dialog, IDOK);
  });
  tv::QueueDialogAction(kEnvelope, [&numbers](HWND dialog) {
    numbers.push_back(ItemText(dialog, 1134));
    tv::ClickControl(dialog, IDOK);
  });
  const std::unique_ptr<CMountingInfo> root = project.Mount();
  EXPECT_EQ(numbers, (std::vector<std::string>{"Skap 2"}));
  EXPECT_EQ(std::make_pair(left->GetSteps(), right->GetSteps()), std::make_pair(8L, 8L));
  EXPECT_EQ(right->GetChoice(), (CConfigDescriptorTessikIP4{0, 1}));
  const std::string dump = DumpOf(*root);
  EXPECT_EQ(dump.substr(0, dump.find("  TS-DOR-8")),
            "TS-600-8 zone 0 at 0,0 turn 0 #1 x1\n"
            "  TS-SIDE2-8 zone 0 at 0,0 turn 0 #2 x1\n");
  EXPECT_NE(dump.find("\n  TS-600-8 zone 0 at 0,0 turn 0 #6 x1\n    TS-SIDE2-8 zone 1 at 0,0 turn 0 #2 x1\n"),
            std::string::npos)
      << dump;
  // The table is gone with the mounting, and no board still points at it.
  EXPECT_EQ(left->GetHeightTable(), nullptr);
  EXPECT_EQ(right->GetHeightTable(), nullptr);
}

// ---- The kits on the plate ----

// Each kit of the enclosure, dropped at the plate's left edge as a person
// drops it, hangs on the plate's grid and lies on the plate across: right
// and left of the plate stand the side panels.
TEST_F(TessikIP4, EachKitDroppedAtThePlatesEdgeLiesOnThePlate) {
  const std::unique_ptr<CSymbolConfigTessikIP4New> board(Board());
  CRect rail(0, 0, 0, 0);
  const CAttrZoneArray& zones = board->GetZones();
  for (INT_PTR i = 0; i < zones.GetSize() && rail.IsRectEmpty(); ++i)
    if (zones[i]->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented))) {
      rail = zones[i]->GetRect();
      rail.NormalizeRect();
    }
  ASSERT_FALSE(rail.IsRectEmpty());
  for (const char* name : {"TSMODDOR", "TSSETT2", "TSNOCHEV"}) {
    SCOPED_TRACE(name);
    const auto kit = std::make_unique<CSymbol>(name, "", "Quenor", nullptr);
    ASSERT_TRUE(kit->LoadFromLibrary());
    const CPoint hook = kit->GetHookPoint();
    CSymbolParent* parent = nullptr;
    POINT at{0, 0};
    ASSERT_TRUE(board->FindPlace(kit.get(), rail.left - hook.x, rail.CenterPoint().y - hook.y, &parent, &at, 600));
    EXPECT_EQ(parent, board.get());
    CRect extent;
    kit->GetRect(&extent, 0xFFFFFFFF);
    extent.NormalizeRect();
    extent.OffsetRect(at);
    EXPECT_GE(extent.left, rail.left);
    EXPECT_LE(extent.right, rail.right) << "the kit runs past the plate, under the right side panel";
  }
}

// A door module carried onto the enclosure's top rail, its place searched
// as the drag tool searches it, at points from the plate's first column to
// past the plate's edge. A module is as wide as the plate: only the first
// column keeps it on the plate, and the rail takes it there or nowhere.
// Mounted and saved, the layout tree (what the preview and the DXF draw)
// hangs it where the worksheet has it: on its column, and down to the
// millimetre (the tree counts whole steps; the rail lies a millimetre
// below the enclosure's upper edge).
TEST_F(TessikIP4, ADoorModuleOnTheTopRailLandsOnThePlateWhereTheLayoutTreeHangsIt) {
  ProjectDoc doc;
  CSymbolConfigTessikIP4New* board = BoardOnEmptyWorksheet(doc);
  CSymbolWorksheet* root = doc.GetLayout()->GetRoot();
  // The plate's grid spans the plate; the top rail is the zone above it.
  CRect plate(0, 0, 0, 0), rail(0, 0, 0, 0);
  const CAttrZoneArray& zones = board->GetZones();
  for (INT_PTR i = 0; i < zones.GetSize(); ++i) {
    CRect zone = zones[i]->GetRect();
    zone.NormalizeRect();
    if (plate.IsRectEmpty() && zones[i]->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented)) && zone.Height() > 0)
      plate = zone;
    else if (zone.Width() > 0 && zone.top > rail.top)
      rail = zone;
  }
  ASSERT_FALSE(plate.IsRectEmpty());
  ASSERT_GT(rail.top, plate.bottom) << "no rail above the plate";
  const auto module = [] {
    auto* symbol = new CSymbol("TSMODDOR", "TS-MODDOR", "Quenor", nullptr);
    symbol->LoadFromLibrary();
    return symbol;
  };
  // The drag tool's search of a Tessik board, its hook at the point.
  const auto dropAt = [&](CSymbol& symbol, long x, long y, POINT* pAt) {
    POINT wanted{0, 0};
    board->LocalToAbsolute(&wanted, x, y);
    const CPoint hook = symbol.GetHookPoint();
    CSymbolParent* parent = nullptr;
    const bool found = root->FindPlace(&symbol, wanted.x - hook.x, wanted.y - hook.y, &parent, pAt, 240);
    return found && parent == board;
  };
  POINT kept{0, 0};
  for (const long along : {0L, 60L, 124L, 126L, 150L, 205L, 1000L}) {
    SCOPED_TRACE("the hook " + std::to_string(along) + " right of the rail's left end");
    const std::unique_ptr<CSymbol> carried(module());
    POINT at{0, 0};
    if (!dropAt(*carried, rail.left + along, rail.CenterPoint().y, &at)) continue;
    CRect extent;
    carried->GetRect(&extent, 0xFFFFFFFF);
    extent.OffsetRect(at);
    EXPECT_GE(extent.left, plate.left);
    EXPECT_LE(extent.right, plate.right) << "the module stands past the plate";
    EXPECT_EQ(at.x + carried->GetHookPoint().x, plate.left) << "not on the plate's first column";
    if (along == 150) kept = at;
  }
  ASSERT_NE(kept.y, 0) << "the rail takes no module";

  // That module at the top, one at the bottom of the twelve steps.
  CSymbol* top = module();
  doc.PlaceSymbol(board, top, kept.x, kept.y, 0);
  CSymbol* bottom = module();
  doc.PlaceSymbol(board, bottom, plate.left - bottom->GetHookPoint().x, TopAtStep(*board, *bottom, 10), 0);
  AnswerDialogs();
  doc.Mount();
  ASSERT_NE(doc.GetMountingInfo(), nullptr) << (BoxTexts().empty() ? "" : BoxTexts()[0]);
  ASSERT_EQ(board->GetSteps(), 12);
  ASSERT_TRUE(doc.DoSave(Path("door.qtv").c_str(), TRUE));
  const SLayoutTreeFile read = ReadLayoutTree(Path("door.vis"));
  // The tree in the library's units (half the worksheet's), the enclosure
  // from its lower left corner; the board hangs it from its upper edge.
  CRect own;
  board->GetRect(&own, 0xFFFFFFFF);
  const long enclosureTop = 12 * kStep / 2;
  std::vector<std::pair<int, int>> drawn, placed;
  const std::string node = "TSMODDOR TS-MODDOR at ";
  for (size_t at = read.lines.find(node); at != std::string::npos; at = read.lines.find(node, at + 1)) {
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(read.lines.c_str() + at + node.size(), "%d,%d", &x, &y), 2) << read.lines;
    drawn.emplace_back(x, enclosureTop - y);
  }
  for (CSymbol* placedModule : {top, bottom}) {
    POINT fixing{0, 0};
    placedModule->GetLibrarySymbol()->GetOrigin(&fixing);
    const CPoint at = placedModule->GetPosition();
    placed.emplace_back(static_cast<int>(at.x / 2 + fixing.x),
                        static_cast<int>((own.bottom - at.y) / 2 - fixing.y));
  }
  std::sort(drawn.begin(), drawn.end());
  std::sort(placed.begin(), placed.end());
  ASSERT_EQ(drawn.size(), placed.size()) << read.lines;
  constexpr int kMillimetre = 5;
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].first, placed[i].first) << read.lines;
    EXPECT_NEAR(drawn[i].second, placed[i].second, kMillimetre) << read.lines;
  }
}

// ---- A cabinet through the document ----

// Door modules at the top and the bottom, a kit in each part: 12 steps,
// the upper part of 8 over the lower of 4, the full door of the 8 steps
// between the modules (no door-less offer), the junction duct of the
// upper part at IP40 over both parts.
TEST_F(TessikIP4, ACabinetWithTwoPartsAndDoorModulesMountsAsStored) {
  ProjectDoc doc;
  CSymbolConfigTessikIP4New* board = BoardOnEmptyWorksheet(doc);
  const struct {
    const char* symbol;
    const char* reference;
    int topStep;
  } kits[] = {{"TSMODDOR", "TS-MODDOR", 0}, {"TSSETT2", "TS-SETT2", 2}, {"TSSETT2", "TS-SETT2", 8},
              {"TSMODDOR", "TS-MODDOR", 10}};
  for (const auto& k : kits) {
    auto* kit = new CSymbol(k.symbol, k.reference, "Quenor", nullptr);
    kit->LoadFromLibrary();
    doc.PlaceSymbol(board, kit, 100, TopAtStep(*board, *kit, k.topStep), 0);
  }
  std::vector<std::string> doors;
  QueueWiringAnswer();
  tv::QueueDialogAction(kEnvelope, [&doors](HWND dialog) {
    for (int id : {27085, 27086, 27087}) doors.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) ? "on" : "off");
    const std::string picture = tvtest::Folder("png") + "/tessik_ip4_envelope.png";
    EXPECT_TRUE(tv::SaveDialogPng(dialog, picture));
    tvtest::KeepForReview(picture);
    tv::ClickControl(dialog, IDOK);
  });
  doc.Mount();
  ASSERT_NE(doc.GetMountingInfo(), nullptr) << (BoxTexts().empty() ? "" : BoxTexts()[0]);
  EXPECT_EQ(doors, (std::vector<std::string>{"off", "on", "off"}));
  EXPECT_EQ(board->GetChoice(), (CConfigDescriptorTessikIP4{0, 1}));
  for (const tv::ShownDialog& shown : tv::ShownDialogs()) EXPECT_FALSE(shown.unattended) << shown.caption;

  std::string dump = DumpOf(*doc.GetMountingInfo());
  CMountFacts facts;
  dump += std::string(CMountArbolin::DimensionsText(doc.GetMountingInfo(), TRUE, facts).GetString()) + "\n";
  ExpectStoredDump("tessik-ip4-mounting.txt", dump);

  doc.FillBillOfMaterials();
  EXPECT_EQ(BillLines(doc), (std::map<std::string, int>{{"TB-600-40", 1},
                                                         {"TS-600-4", 1},
                                                         {"TS-600-8", 1},
                                                         {"TS-DOR-8", 1},
                                                         {"TS-MODDOR", 2},
                                                         {"TS-SETT2", 2},
                                                         {"TS-SIDE1-4", 2},
                                                         {"TS-SIDE2-8", 2}}));

  EXPECT_TRUE(doc.GetLayout()->IsTreeMountingValid());
  tv::ResetMessageBoxes();
  ASSERT_TRUE(doc.DoSave(Path("tessik.qtv").c_str(), TRUE));
  for (const std::string& text : BoxTexts()) ADD_FAILURE() << text;
  const std::string vis = Path("tessik.vis");
  ASSERT_TRUE(fs::exists(vis));
  const SLayoutTreeFile read = ReadLayoutTree(vis);
  EXPECT_EQ(read.dimensions, "Høyde 350 mm, Bredde 600 mm, Dybde 250 mm");
  EXPECT_EQ(read.nodes, 14u);  // the root and every placed record
}

// A cabinet of a single part (two breakers: 8 steps, no lower part), as the
// service run brings one back: its part carries both panels of the junction
// duct of the configuration chosen, the lower part's on its top, the upper
// part's on its bottom, and the layout tree is written with them.
TEST_F(TessikIP4, ASinglePartCabinetLaysOutBothPanelsOfItsJunctionDuct) {
  const struct {
    int partButton;  // 0: the configuration proposed
    const char* duct;
  } cases[] = {{0, "TB-600-40"}, {27077, "TS-600-40"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duct);
    tv::ResetDialogDriver();
    ProjectDoc doc;
    CSymbolConfigTessikIP4New* board = BoardOnEmptyWorksheet(doc);
    int x = 200;
    for (const char* reference : {"Q60C10-1", "Q60C16-1"}) {
      auto* device = new CSymbol("QDISJ1M", reference, "Quenor", nullptr);
      device->LoadFromLibrary();
      // Its top 5 mm below the board's upper edge: it reaches into the
      // eighth step.
      doc.PlaceSymbol(board, device, x, TopAtStep(*board, *device, 0) - 100, 0);
      x += 400;
    }
    QueueWiringAnswer();
    const int part = c.partButton;
    tv::QueueDialogAction(kEnvelope, [part](HWND dialog) {
      if (part) tv::ClickControl(dialog, part);
      tv::ClickControl(dialog, IDOK);
    });
    doc.Mount();
    ASSERT_NE(doc.GetMountingInfo(), nullptr) << (BoxTexts().empty() ? "" : BoxTexts()[0]);
    EXPECT_EQ(board->GetSteps(), 8L);

    tv::ResetMessageBoxes();
    const std::string name = Path(std::string("single-") + c.duct);
    ASSERT_TRUE(doc.DoSave((name + ".qtv").c_str(), TRUE));
    for (const std::string& text : BoxTexts()) ADD_FAILURE() << text;
    ASSERT_TRUE(fs::exists(name + ".vis"));
    const std::string duct = c.duct;
    // The side panels inside the part's edges, the duct's panels on its top
    // (drawn down) and its bottom (drawn up), the breakers on the rail at
    // the third step from the top, where their top meets the part's: the
    // nearest step to their place that keeps them inside the part; each on
    // the column of the plate's grid it sits in, side by side.
    EXPECT_EQ(ReadLayoutTree(name + ".vis").lines,
              "  TSSKAP8 TS-600-8 at 0,0\n"
              "    TSL8 TS-SIDE2-8 at 0,0\n"
              "    TSR8 TS-SIDE2-8 at 2900,0\n"
              "    TSJB " + duct + " at 0,1000\n"
              "    TSJT " + duct + " at 0,0\n"
              "    QDISJ1M Q60C10-1 at 100,550\n"
              "    QDISJ1M Q60C16-1 at 350,550\n");
  }
}

}  // namespace plannertest::tessikip4
