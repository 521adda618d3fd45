// The configurator boards as tree nodes: library values, own zones, grid
// steps by class, texts, the listed-boards check, the busbars a board of an
// older file drops, and free texts handed to the board they lie on.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "SymbolTestSupport.h"
#include "app/DocVersion.h"
#include "configurators/SymbolConfigTessikIP4New.h"
#include "configurators/SymbolConfigTessikIP5.h"
#include "layout/TovrenLayout.h"
#include "ostrel/FormatText.h"
#include "symbols/AttrZone.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "vostic/Cnct.h"

namespace plannertest::configboard {

// ZBOARD: "TypSys" 4, "IP" 5510, "Largeur" 600, "Profond" 250, origin
// (10, 20), a device rail and an own zone (support flag 0x80000); BARE: no
// attributes; DEV and BUS as devices on the rail's hook.
class Boards : public OwnSymbols {
 protected:
  void SetUp() override {
    OwnSymbols::SetUp();
    CCnctType rail("RAIL", 0x20010000), own("OWN", 0x20010000, 0, 0x80000);
    rail.AddAcceptedHook("HOOK");
    own.AddAcceptedHook("HOOK");
    const std::vector<CModel> models = {CModel("TypSys", "Systemtype"), CModel("IP", "Kapslingsgrad"),
                                        CModel("Largeur", "Bredde"), CModel("Profond", "Dybde")};
    vostic::TestSymbol board;
    board.name = "ZBOARD", board.category = 1, board.drawing = RECT{0, 1000, 1000, 0}, board.origin = POINT{10, 20};
    board.cncts = {{"OWN", RECT{0, 1000, 1000, 0}}, {"RAIL", RECT{100, 600, 900, 400}}};
    board.atts = {{"TypSys", false, 0, "4"}, {"IP", false, 0, "5510"}, {"Largeur", false, 0, "600"},
                  {"Profond", false, 0, "250"}};
    vostic::TestSymbol bare = board;
    bare.name = "BARE", bare.atts.clear();
    vostic::TestSymbol dev;
    dev.name = "DEV", dev.drawing = RECT{0, 200, 100, 0}, dev.cncts = {{"HOOK", RECT{}, POINT{50, 100}}};
    vostic::TestSymbol bus = dev;
    bus.name = "BUS";
    vostic::TestSymbol wide = bare;
    wide.name = "WIDE", wide.drawing = RECT{0, 1000, 3000, 0};
    Write({rail, own, CCnctType("HOOK", 0x11000000)}, models, {board, bare, dev, bus, wide});
  }

  template <class T>
  std::unique_ptr<T> Board(const char* name = "ZBOARD") {
    auto b = std::make_unique<T>(name, "", "Quenor");
    b->LoadFromLibrary();
    return b;
  }

  // A board of the library handed to a parent at (x, y).
  CSymbolConfigBoard* ChildBoard(CSymbolParent& parent, int x, int y, const char* name = "ZBOARD") {
    CSymbolConfigBoard* pBoard = Board<CSymbolConfigBoard>(name).release();
    parent.AddChild(pBoard, x, y);
    return pBoard;
  }
  CSymbol* Device(CSymbolParent& parent, int x, int y, const char* name = "DEV") {
    auto* pDevice = new CSymbol(name, "", "Quenor", nullptr);
    pDevice->LoadFromLibrary();
    parent.AddChild(pDevice, x, y);
    return pDevice;
  }
};

TEST_F(Boards, TheLibraryGivesSystemTypeIpOriginAndOwnZones) {
  auto board = Board<CSymbolConfigBoard>();
  EXPECT_EQ(board->GetSystemType(), 4);
  EXPECT_EQ(board->GetIP(), 5510);
  EXPECT_EQ(board->GetOrigin(), CPoint(20, 40));
  ASSERT_EQ(board->GetZones().GetSize(), 1);  // the rail stays the devices'
  EXPECT_EQ(board->GetZones()[0]->GetRect(), CRect(200, 800, 1800, 1200));
  ASSERT_EQ(board->GetOwnZones().GetSize(), 1);
  EXPECT_EQ(board->GetOwnZones()[0]->GetRect(), CRect(0, 0, 2000, 2000));
  auto bare = Board<CSymbolConfigBoard>("BARE");
  EXPECT_EQ(bare->GetSystemType(), 0);
  EXPECT_EQ(bare->GetIP(), 0);

  CSymbolConfigBoard copy;
  copy.CopyFrom(*board);
  EXPECT_EQ(copy.GetSystemType(), 4);
  EXPECT_EQ(copy.GetOrigin(), CPoint(20, 40));
  ASSERT_EQ(copy.GetOwnZones().GetSize(), 1);
  EXPECT_NE(copy.GetOwnZones()[0], board->GetOwnZones()[0]);
  EXPECT_EQ(copy.GetOwnZones()[0]->GetRect(), board->GetOwnZones()[0]->GetRect());
}

TEST_F(Boards, EachConfiguratorHasItsGridAndWidth) {
  auto base = Board<CSymbolConfigBoard>();
  auto zelvor = Board<CSymbolConfigZelvor>();
  auto ip4 = Board<CSymbolConfigTessikIP4New>();
  auto ip5 = Board<CSymbolConfigTessikIP5>();
  auto plus = Board<CSymbolConfigTessikPlus>();
  const struct {
    CSymbolConfigBoard* board;
    long span, step;
    int width;
  } cases[] = {{base.get(), 0, 0, -1},
               {zelvor.get(), 2500, 750, -1},
               {ip4.get(), -1, 250, 600},
               {ip5.get(), 1, 250, 600},
               {plus.get(), 1, 250, 600}};
  for (const auto& c : cases) {
    const char* name = c.board->GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(c.board->GetSpanWidth(), c.span) << name;
    EXPECT_EQ(c.board->GetStepHeight(), c.step) << name;
    EXPECT_EQ(c.board->GetWidth(), c.width) << name;
    EXPECT_EQ(c.board->GetBoardWidth(), c.width) << name;
  }
  EXPECT_TRUE(plus->IsKindOf(RUNTIME_CLASS(CSymbolConfigZelvor)));
  // A device answers its board's width and depth.
  auto* dev = new CSymbol("DEV", "", "Quenor", nullptr);
  ip5->AddChild(dev, 0, 0);
  ip5->SetDepth(320);
  EXPECT_EQ(dev->GetBoardWidth(), 600);
  EXPECT_EQ(dev->GetEnclosureDepth(), 320);
}

TEST_F(Boards, TextsAreListedNotOwned) {
  auto board = Board<CSymbolConfigBoard>();
  CSymbolText a, b;
  EXPECT_EQ(board->RemoveText(&a), 0);
  board->AddText(&a);
  board->AddText(&b);
  EXPECT_EQ(board->RemoveText(&a), 1);
  EXPECT_EQ(board->RemoveText(&a), 0);
  ASSERT_EQ(board->GetTexts().GetCount(), 1);
  EXPECT_EQ(board->GetTexts().GetHead(), &b);
  // A board that goes leaves its texts to the worksheet.
  auto text = std::make_unique<CSymbolText>();
  Board<CSymbolConfigBoard>()->AddText(text.get());
  EXPECT_EQ(text->GetSymbolName(), "Text");
}

TEST_F(Boards, TheWorksheetAsksItsBoards) {
  CSymbolWorksheet sheet;
  EXPECT_EQ(sheet.GetBoardSystemType(), -1);
  EXPECT_EQ(sheet.GetBoardDepth(), -1);
  auto* ip5 = Board<CSymbolConfigTessikIP5>().release();
  sheet.AddChild(new CSymbol("DEV", "", "Quenor", nullptr), 0, 0);
  sheet.AddChild(ip5, 0, 0);
  ip5->AddChild(Board<CSymbolConfigTessikIP5>("BARE").release(), 3000, 0);
  EXPECT_EQ(sheet.GetBoardSystemType(), 4);
  EXPECT_EQ(sheet.GetBoardDepth(), 250);
  CStringList names;
  names.AddTail("ZBOARD");
  EXPECT_FALSE(sheet.AllBoardsListed(names));  // the nested BARE is not
  names.AddTail("BARE");
  EXPECT_TRUE(sheet.AllBoardsListed(names));
}

// A board record holding a device and a bar set (reference "SB-63",
// label "L1").
Bytes BoardWithBusbar(const std::string& boardClass) {
  auto symbol = [](const std::string& name, const std::string& reference, const std::string& label) {
    Bytes b;
    Append(b, name), Append(b, reference), Append(b, "Quenor"), Append(b, label);
    for (long v : {0L, 0L, 0L, -1L, 0L}) Append(b, v);
    return b;
  };
  Bytes b;
  AppendNewClass(b, boardClass, 2);
  Append(b, symbol("ZBOARD", "", "")), Append(b, 2L);
  AppendNewClass(b, "CSymbol", 2), Append(b, symbol("DEV", "", ""));
  AppendNewClass(b, "CSymbolBusBar", 2), Append(b, symbol("BUS", "SB-63", "L1")), Append(b, 1000L);
  for (int i = 0; i < 5; ++i) AppendWord(b, 1);
  for (int i = 0; i < 3; ++i) Append(b, 1L);
  for (int i = 0; i < 5; ++i) AppendWord(b, 1);
  Append(b, 1L);
  return b;
}

TEST_F(Boards, BusbarsOfNewerFilesAreDroppedFromBaseAndTessikIp4BoardsOnly) {
  const struct {
    const char* board;
    int version;
    bool kept;
  } cases[] = {{"CSymbolConfigTessikIP4New", -6, false}, {"CSymbolConfigTessikIP4New", -5, false},
               {"CSymbolConfigBoard", -6, false},        {"CSymbolConfigZelvor", -6, true},
               {"CSymbolConfigTessikIP5", -6, true},     {"CSymbolConfigTessikPlus", -6, true},
               {"CSymbolConfigTessikIP4New", -4, true},  {"CSymbolConfigBoard", -4, true}};
  for (const auto& c : cases) {
    CScopedDocVersion scope(c.version);
    Bytes b = BoardWithBusbar(c.board);
    if (c.version <= -4) AppendWord(b, 3);  // the bar type
    CMemFile file(b.data(), UINT(b.size()));
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CSymbolConfigBoard)));
    auto* board = static_cast<CSymbolConfigBoard*>(read.get());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetChildren().GetCount(), c.kept ? 2 : 1) << c.board << " " << c.version;
    EXPECT_EQ(Log().find("SB-63 \"L1\"") != std::string::npos, !c.kept) << c.board << " " << c.version;
    std::ofstream(logPath_, std::ios::trunc).close();
  }
}

// A bar set left out while a tree is read takes its label with it; the
// labels of the symbols read after it stay.
TEST_F(Boards, ADroppedBusbarsLabelIsNotAmongTheLabelsRead) {
  for (const int version : {-6, -4}) {
    CScopedDocVersion scope(version);
    Bytes b;
    AppendNewClass(b, "CSymbolWorksheet", 2);
    Append(b, "PgX"), Append(b, ""), Append(b, "Quenor"), Append(b, "");
    for (long v : {0L, 0L, 0L, -1L, 0L}) Append(b, v);
    Append(b, 2L), Append(b, BoardWithBusbar("CSymbolConfigTessikIP4New")), AppendWord(b, 3);
    AppendWord(b, 0x8000 | 5);  // CSymbol, the class seen before (number 5)
    Append(b, "DEV"), Append(b, ""), Append(b, "Quenor"), Append(b, "D2");
    for (long v : {0L, 0L, 0L, -1L, 0L}) Append(b, v);
    Append(b, 0x3DCCCCCDL);  // 0.1f
    Append(b, 0L);
    CMemFile file(b.data(), UINT(b.size()));
    CArchive ar(&file, CArchive::load);
    CTovrenLayout layout;
    CStringList labels;
    layout.Serialize(ar, labels);
    std::vector<std::string> read;
    for (POSITION pos = labels.GetHeadPosition(); pos;) read.push_back(labels.GetNext(pos).GetString());
    const std::vector<std::string> expected =
        version == -6 ? std::vector<std::string>{"D2"} : std::vector<std::string>{"L1", "D2"};
    EXPECT_EQ(read, expected) << version;
  }
}

TEST_F(Boards, ALaterReferenceToADroppedBusbarIsRefused) {
  // A sheet holding a Tessik IP4 board whose bar set (object 8) is left
  // out, then naming that bar set as its title-block attribute.
  Bytes b;
  AppendNewClass(b, "CSymbolWorksheet", 2);
  Append(b, "PgX"), Append(b, ""), Append(b, "Quenor"), Append(b, "");
  for (long v : {0L, 0L, 0L, -1L, 0L}) Append(b, v);
  Append(b, 1L), Append(b, BoardWithBusbar("CSymbolConfigTessikIP4New")), AppendWord(b, 3);
  Append(b, 0x3DCCCCCDL);  // 0.1f
  Append(b, 1L), AppendWord(b, 8);
  CMemFile file(b.data(), UINT(b.size()));
  CArchive ar(&file, CArchive::load);
  int cause = -1;
  try {
    delete ar.ReadObject(RUNTIME_CLASS(CSymbolWorksheet));
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::badClass);
}

TEST_F(Boards, AFreeTextJoinsTheBoardItLiesOn) {
  CSymbolWorksheet sheet;
  auto* left = Board<CSymbolConfigZelvor>().release();
  sheet.AddChild(left, 1000, 0);  // anchor x 1020
  auto* right = Board<CSymbolConfigZelvor>().release();
  left->AddChild(right, 2000, 0);  // anchor x 3020
  auto* text = new CSymbolText(new CFormatText(0, 20, "Arial", 0, RGB(255, 255, 255), 0x109, "Notat", 0, nullptr,
                                               nullptr));
  sheet.AddChild(text, 1500, 100);
  text->Reanchor();
  EXPECT_EQ(left->GetTexts().GetCount(), 1);
  EXPECT_EQ(right->GetTexts().GetCount(), 0);
  const int height = text->GetHeight();
  ASSERT_GT(height, 0);
  EXPECT_DOUBLE_EQ(text->GetHorizontalRatio(), 480.0 / height);
  EXPECT_DOUBLE_EQ(text->GetVerticalRatio(), 60.0 / height);
  // Right of the nested board's anchor: handed over to it.
  text->SetPosition(3500, 100);
  text->Reanchor();
  EXPECT_EQ(left->GetTexts().GetCount(), 0);
  ASSERT_EQ(right->GetTexts().GetCount(), 1);
  EXPECT_EQ(right->GetTexts().GetHead(), text);
  // Left of the first board: the first board, whose parent is the sheet.
  text->SetPosition(0, 100);
  text->Reanchor();
  EXPECT_EQ(left->GetTexts().GetCount(), 1);
  EXPECT_EQ(right->GetTexts().GetCount(), 0);
}

// Boards are 2000 x 2000; a board at x 2000 of its parent is centred on
// x 3000, beyond the parent's right edge, one at y -2000 above its top.
TEST_F(Boards, AGridPositionFollowsWhereTheBoardLiesAgainstItsParent) {
  CSymbolParent sheet;
  CSymbolConfigBoard* root = ChildBoard(sheet, 0, 0);
  CSymbolConfigBoard* right = ChildBoard(*root, 2000, 0);
  CSymbolConfigBoard* above = ChildBoard(*right, 0, -2000);
  CSymbolConfigBoard* moved = ChildBoard(*above, 2000, 0);
  for (CSymbolConfigBoard* board : {root, right, above, moved}) board->UpdateGridPosition();
  const struct {
    CPoint at;
    long column, row;
  } cases[] = {
      {{2000, 0}, 2, 1},     // right of its parent (column 1, row 1)
      {{1001, 0}, 2, 1},     // centred at 2001
      {{500, 500}, 2, 1},    // centred inside: as it was
      {{1000, 0}, 2, 1},     // centred on the edge: not beyond it
      {{0, -2000}, 1, 2},    // above
      {{0, -1001}, 1, 2},    // centred at -1
      {{-2000, 0}, 1, 2},    // left: as it was
      {{0, 2000}, 1, 2},     // below: as it was
      {{2000, -2000}, 2, 1}, // both: right wins
  };
  for (const auto& c : cases) {
    moved->SetPosition(c.at.x, c.at.y);
    moved->UpdateGridPosition();
    EXPECT_EQ(moved->GetColumn(), c.column) << c.at.x << "," << c.at.y;
    EXPECT_EQ(moved->GetRow(), c.row) << c.at.x << "," << c.at.y;
  }
  EXPECT_EQ(CPoint(right->GetColumn(), right->GetRow()), CPoint(1, 0));
  EXPECT_EQ(CPoint(above->GetColumn(), above->GetRow()), CPoint(1, 1));
  // Taken out of the assembly onto the sheet: the first enclosure again.
  above->Detach();
  sheet.AddChild(above, 5000, 0);
  above->UpdateGridPosition();
  EXPECT_EQ(CPoint(above->GetColumn(), above->GetRow()), CPoint(0, 0));
}

TEST_F(Boards, AWideNeighbourOfAnUpperBoardLeavesItAbove) {
  CSymbolParent sheet;
  CSymbolConfigBoard* root = ChildBoard(sheet, 0, 0);
  CSymbolConfigBoard* upper = ChildBoard(*root, 0, -2000);
  ChildBoard(*upper, 2000, 0, "WIDE");  // 6000 wide: the pair is centred at 4000
  upper->UpdateGridPosition();
  EXPECT_EQ(CPoint(upper->GetColumn(), upper->GetRow()), CPoint(0, 1));
  EXPECT_TRUE(upper->IsInFirstColumn());
  EXPECT_EQ(root->FindRightNeighbour(), nullptr);
  EXPECT_EQ(root->FindUpperNeighbour(), upper);
}

// A root, B right of it, C above A, D above C, F above B.
TEST_F(Boards, NeighboursColumnsAndRowEndsOfAnAssembly) {
  CSymbolParent sheet;
  CSymbolConfigBoard* a = ChildBoard(sheet, 0, 0);
  CSymbolConfigBoard* b = ChildBoard(*a, 2000, 0);
  CSymbolConfigBoard* c = ChildBoard(*a, 0, -2000);
  CSymbolConfigBoard* d = ChildBoard(*c, 0, -2000);
  CSymbolConfigBoard* f = ChildBoard(*b, 0, -2000);
  const struct {
    const char* name;
    CSymbolConfigBoard* board;
    CSymbolConfigBoard *right, *upper;
    bool root, firstColumn, lastInRow;
  } cases[] = {
      {"A", a, b, c, true, true, false},
      {"B", b, nullptr, f, false, false, true},
      {"C", c, nullptr, d, false, true, false},  // A, under it, has B on its right
      {"D", d, nullptr, nullptr, false, true, false},
      {"F", f, nullptr, nullptr, false, false, true},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(k.board->FindRightNeighbour(), k.right) << k.name;
    EXPECT_EQ(k.board->FindUpperNeighbour(), k.upper) << k.name;
    EXPECT_EQ(k.board->IsRootBoard(), k.root) << k.name;
    EXPECT_EQ(k.board->IsInFirstColumn(), k.firstColumn) << k.name;
    EXPECT_EQ(k.board->IsLastInRow(), k.lastInRow) << k.name;
  }
  // Only against the own parent.
  EXPECT_FALSE(CSymbolConfigBoard::IsRightOf(b, c));
  EXPECT_FALSE(CSymbolConfigBoard::IsAbove(d, a));
  EXPECT_FALSE(CSymbolConfigBoard::IsRightOf(nullptr, a));
}

// ZBOARD's origin is (20, 40); DEV is 200 x 400.
TEST_F(Boards, TheContentExtentLeavesBoardsOutAndStartsAtTheOrigin) {
  auto board = Board<CSymbolConfigBoard>();
  int right = -1, bottom = -1;
  board->GetContentExtent(&right, &bottom);
  EXPECT_EQ(CPoint(right, bottom), CPoint(0, 0));
  Device(*board, 500, 300);
  Device(*board, 100, 900);
  Device(*board, -600, -900);  // wholly before the origin: counts for nothing
  ChildBoard(*board, 2000, 0);
  board->GetContentExtent(&right, &bottom);
  EXPECT_EQ(CPoint(right, bottom), CPoint(700 - 20, 1300 - 40));
}

class SampleBoards : public SampleSymbols {};

TEST_F(SampleBoards, EachVignetteOfTheCatalogueTablesIsABoardSymbol) {
  OpenSample();
  // The plain and the segmented rail come first; a Zelvor vignette adds a
  // kit zone a span, the Tessik IP5 and Plus vignettes, also the
  // enclosures' panels in the layout tree, the zones of their right and
  // upper neighbours (Tessik Plus its vertical rail before them); a Tessik
  // vignette's one own zone is its size.
  const struct {
    const char* name;
    long system, ip;
    int ownZones, zones;
  } cases[] = {{"ZELVORN-1", 4, 3010, 1, 3}, {"ZELVORN-2", 4, 3010, 2, 4}, {"ZELVORN-3", 4, 3010, 3, 5},
               {"ZELVORS-1", 4, 5510, 1, 3}, {"ZELVORS-3", 4, 5510, 3, 5}, {"TESSIKIP4", 260, 4308, 1, 2},
               {"TESSIKIP5", 772, 5510, 1, 4}, {"TSK5-600", 772, 5510, 1, 4}, {"TSK5-1000", 772, 5510, 1, 4},
               {"TESSIKPL", 8, 4108, 1, 5},   {"TSKP-600", 8, 4108, 1, 5},   {"TSKP-1000", 8, 4108, 1, 5}};
  for (const auto& c : cases) {
    CSymbolConfigBoard board(c.name, "", "Quenor");
    board.LoadFromLibrary();
    EXPECT_EQ(board.GetSystemType(), c.system) << c.name;
    EXPECT_EQ(board.GetIP(), c.ip) << c.name;
    EXPECT_EQ(board.GetOwnZones().GetSize(), c.ownZones) << c.name;
    ASSERT_EQ(board.GetZones().GetSize(), c.zones) << c.name;
    EXPECT_TRUE(board.GetZones()[1]->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented))) << c.name;
  }
}

// A busbar support dropped on a Tessik enclosure's segmented rails (the
// plate's grid and the top rail across) is looked for in that rail when
// the enclosure is mounted: every place a rail offers (its grid counted
// from one edge) is one the rail holds (its grid counted from the other).
TEST_F(SampleBoards, EachPlaceOnATessikRailIsInTheRail) {
  OpenSample();
  for (const char* name : {"TESSIKIP5", "TESSIKPL", "TSK5-600", "TSK5-1000", "TSKP-600", "TSKP-1000"}) {
    CSymbolConfigBoard board(name, "", "Quenor");
    board.LoadFromLibrary();
    auto* support = new CSymbolBusbarMecanique("TSMEKG", "", "Quenor");
    support->LoadFromLibrary();
    board.AddChild(support, 0, 0);
    int rails = 0;
    for (INT_PTR i = 0; i < board.GetZones().GetSize(); ++i) {
      CAttrZone* rail = board.GetZones()[i];
      if (!rail->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented))) continue;
      ++rails;
      CPointArray places;
      CRect zone = rail->GetRect();
      zone.NormalizeRect();
      for (LONG y = zone.top; y <= zone.bottom; y += 700)
        for (LONG x = zone.left; x <= zone.right; x += 700)
          rail->CollectCandidates(places, POINT{x, y}, POINT{0, 0}, support->GetHookConnection(), 240);
      ASSERT_GT(places.GetSize(), 10) << name << " rail " << i;
      for (INT_PTR p = 0; p < places.GetSize(); ++p) {
        support->SetPosition(places[p].x, places[p].y);
        EXPECT_EQ(support->FindZone(), rail) << name << " at " << places[p].x << "," << places[p].y;
      }
    }
    EXPECT_EQ(rails, 2) << name << ": the plate's grid and the top rail";
  }
}

}  // namespace plannertest::configboard
