// The boards' wiring accessories on the sample catalogue: the counting of
// the kits placed in a small hand-made enclosure, and the ducts, wire
// guides, covers and duct supports their records get under each wiring
// option and system type.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SymbolTestSupport.h"
#include "configurators/SymbolConfigBoard.h"
#include "layout/MountingInfo.h"

namespace plannertest::boardwiring {

using Strings = std::vector<std::string>;

// A board whose grid is 100 × 100 per span and step, from the vignette's
// origin (0, 0).
class CWiringBoard : public CSymbolConfigBoard {
 public:
  // The vignette must already be in the library when the board loads it, which the fixture's SetUp
  // sees to. The height in steps is set equal to the number of steps.
  CWiringBoard(const char* vignette, long steps, long spans = 1) : CSymbolConfigBoard(vignette, "", "Quenor") {
    m_lSpanWidth = 100;
    m_lStepHeight = 100;
    LoadFromLibrary();
    SetSteps(steps);
    SetSpans(spans);
    SetHeightInSteps(steps);
  }
};

// The TypSys attribute carries the system type, by which the board chooses its accessory articles;
// the three vignettes differ in nothing else but their names.
vostic::TestSymbol Vignette(const char* name, const char* systemType) {
  vostic::TestSymbol v;
  v.name = name, v.category = 1, v.drawing = RECT{0, 2000, 500, 0}, v.origin = POINT{0, 0};
  v.atts = {{"TypSys", false, 0, systemType}};
  return v;
}

// A symbol one span wide, `steps` high, hooked at its corner.
vostic::TestSymbol Block(const char* name, int steps) {
  vostic::TestSymbol s;
  // Library units are half the board's: 50 wide is one span of 100, and the KIT block of 4 steps
  // is 200 high here and 400 on the board.
  s.name = name, s.drawing = RECT{0, steps * 50, 50, 0}, s.cncts = {{"HOOK", RECT{}, POINT{0, 0}}};
  return s;
}

class BoardWiring : public OwnSymbols {
 protected:
  void SetUp() override {
    // The base class goes first, as it prepares what Write needs. The wiring options belong to the
    // class and not to a board, so they outlive a test and are reset both here and in TearDown.
    OwnSymbols::SetUp();
    CSymbolConfigBoard::ResetWiringOptions();
    Write({CCnctType("HOOK", 0x11000000)}, {CModel("TypSys", "Systemtype")},
          {Vignette("Z4", "4"), Vignette("T260", "260"), Vignette("T772", "772"), Block("KIT", 4), Block("DEV", 2)});
  }
  void TearDown() override {
    CSymbolConfigBoard::ResetWiringOptions();
    OwnSymbols::TearDown();
  }

  // A kit or device of the sample catalogue whose first cell is (span, step).
  static CSymbol* Place(CSymbolConfigBoard& board, const char* symbol, const char* reference, int span, int step) {
    auto* child = new CSymbol(symbol, reference, "Quenor", nullptr);
    child->LoadFromLibrary();
    // The y coordinate falls as the step grows: on a board of ten steps, step 0 is at y 1000 and
    // step 2 at y 800. A step beyond the last gives a negative y, which places the child outside
    // the grid.
    board.AddChild(child, span * 100, static_cast<int>(board.GetSteps() - step) * 100);
    return child;
  }
  static CSymbol* Kit(CSymbolConfigBoard& board, const char* reference, int step, int span = 0) {
    return Place(board, "KIT", reference, span, step);
  }
  // A circuit breaker of the sample: no kit.
  static CSymbol* Device(CSymbolConfigBoard& board, int step, int span = 0) {
    return Place(board, "DEV", "QDISJ1M", span, step);
  }

  // The reference names of the accessory records, in order.
  static Strings Accessories(CSymbolConfigBoard& board) {
    // The node stands in for the enclosure's mounting record, and the board hangs one child under
    // it per accessory piece. The names are copied out as strings because the node ends with this
    // method.
    CMountingInfo node("", "ENCLOSURE", "Quenor", 1, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
    board.AddWiringAccessories(&node);
    Strings names;
    for (POSITION pos = node.GetChildren().GetHeadPosition(); pos;)
      names.emplace_back(node.GetChildren().GetNext(pos)->GetReferenceName());
    return names;
  }
  // The round brackets choose the constructor that repeats the name n times; the expected lists
  // spell out a quantity as that many equal records.
  static Strings Times(int n, const char* name) { return Strings(n, name); }
  static Strings Join(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }
};

// ---- Counting ----

TEST_F(BoardWiring, ThePlacedSymbolsTakeTheCellsOfTheirFirstStep) {
  CWiringBoard board("Z4", 10, 2);
  CSymbol* kit = Kit(board, "ZN-SETT1", 2, 1);
  // The grid is built from the children present at this moment, so the kit has to be placed first.
  board.BuildOccupancyGrid();
  EXPECT_EQ(board.GetCell(1, 1), nullptr);
  // The kit starts at step 2 and is four steps high, so it fills 2 to 5 in its own span, and the
  // cells just before and after stay empty.
  for (int step = 2; step < 6; ++step) EXPECT_EQ(board.GetCell(1, step), kit) << step;
  EXPECT_EQ(board.GetCell(1, 6), nullptr);
}

TEST_F(BoardWiring, AKitIsFollowedByANonKitWhenACellBelowItHoldsADevice) {
  const struct {
    const char* what;
    int deviceSpan, deviceStep;  // -1: no device
    int spans;
    bool followed;
  } cases[] = {
      {"a device right below", 0, 4, 1, true},
      {"nothing below", -1, 0, 1, false},
      {"a device one step further", 0, 5, 1, false},
      {"a device below the second span, one span asked", 1, 4, 1, false},
      {"a device below the second span, two spans asked", 1, 4, 2, true},
  };
  for (const auto& c : cases) {
    CWiringBoard board("Z4", 10, 2);
    CSymbol* kit = Kit(board, "ZN-SETT1", 0);
    if (c.deviceSpan >= 0) Device(board, c.deviceStep, c.deviceSpan);
    // The last argument is the kit's height in steps, so from step 0 the row looked at is step 4.
    // Only that row counts, which is why a device at step 5 is no follower, and only as many spans
    // as are asked for.
    EXPECT_EQ(board.IsFollowedByNonKit(kit, c.spans, 4), c.followed) << c.what;
  }
}

TEST_F(BoardWiring, AKitBelowAKitOrAChildOffTheGridIsNoFollower) {
  CWiringBoard board("Z4", 10);
  CSymbol* upper = Kit(board, "ZN-SETT1", 0);
  // This kit lies directly below the upper one, but a kit never counts as a follower, only another
  // symbol does.
  Kit(board, "ZN-SETT2", 4);
  EXPECT_FALSE(board.IsFollowedByNonKit(upper, 1, 4));
  // Below the enclosure's ten steps: no first cell to look down from.
  CSymbol* outside = Place(board, "KIT", "ZN-SETT1", 0, 20);
  Device(board, 24);
  EXPECT_FALSE(board.IsFollowedByNonKit(outside, 1, 4));
}

TEST_F(BoardWiring, DuctsAndStepsAreCountedFromTheKits) {
  // ZN-SETT1: 1 span, 3 rails, 2 rows; ZN-SETT2: 2 spans, 2 and 2;
  // ZN-SETTK: 2 spans with its own trunking; every kit 4 steps high.
  const struct {
    const char* what;
    std::vector<std::pair<const char*, int>> kits;  // reference, step
    std::vector<int> devices;                       // steps
    // d1 and d2 count the ducts for kits of one and two spans. A kit adds its rows, plus one when
    // a device follows: ZN-SETT1 gives 2 + 1 = 3 before a device and 2 without. A kit with its own
    // trunking adds only the one for the follower. The steps are the summed heights of the kits,
    // with devices left out.
    int d1, d2, d3, steps;
  } cases[] = {
      {"the 1-span kit of 3 rails and 2 rows before a device", {{"ZN-SETT1", 0}}, {4}, 3, 0, 0, 4},
      {"the same with nothing after it", {{"ZN-SETT1", 0}}, {}, 2, 0, 0, 4},
      {"two kits, the lower before a device", {{"ZN-SETT1", 0}, {"ZN-SETT2", 4}}, {8}, 2, 3, 0, 8},
      {"own trunking: the follower only", {{"ZN-SETTK", 0}}, {4}, 0, 1, 0, 4},
      {"a device alone", {}, {0}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    CWiringBoard board("Z4", 20, 2);
    for (const auto& [reference, step] : c.kits) Kit(board, reference, step);
    for (int step : c.devices) Device(board, step);
    // Starting from -9 shows that all four outputs are written, also when the result is zero.
    int d1 = -9, d2 = -9, d3 = -9, steps = -9;
    board.CountDuctsAndSteps(&d1, &d2, &d3, &steps);
    // The extra brackets keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ((std::vector<int>{d1, d2, d3, steps}), (std::vector<int>{c.d1, c.d2, c.d3, c.steps})) << c.what;
  }
}

TEST_F(BoardWiring, LyresComeFromTheKitsWithTrunkingAndCoverStepsFromThoseThatTakeACover) {
  CWiringBoard board("Z4", 20, 2);
  Kit(board, "ZN-SETTK", 0);   // 2 spans × 2 rails, own trunking
  Kit(board, "ZN-SETTC", 4);   // 4 steps, takes a cover
  Kit(board, "ZN-SETT1", 8);   // neither
  Device(board, 12);
  // Only ZN-SETTK counts here: 2 spans times 2 rails, and two lyres for each of those, makes 8.
  // The other two kits have no trunking of their own.
  EXPECT_EQ(board.CountLyres(), 2 * 2 * 2);
  // Only the four steps of ZN-SETTC count, not the twelve that the three kits take together.
  EXPECT_EQ(board.CountCoverSteps(), 4);
}

// ---- Accessories ----

TEST_F(BoardWiring, WithoutWiringNothingIsCountedOrAdded) {
  CWiringBoard board("T260", 40);
  // A kit and a device are there, so ducts could be counted; it is the options, both at 1 after
  // SetUp, that keep the record empty.
  Kit(board, "ZN-SETT1", 0);
  Device(board, 4);
  EXPECT_EQ(Accessories(board), Strings{});
  EXPECT_EQ(Log().find("Pas de produit"), std::string::npos);
}

TEST_F(BoardWiring, TheAccessoriesFollowTheOptionsTheKitsAndTheSystemType) {
  const struct {
    const char* what;
    const char* vignette;
    // A value of 1 adds nothing. Horizontally, 2 asks for ducts and 3 for wire guides; vertically,
    // 2 asks for vertical ducts on system type 260 and for covers on type 4.
    int horizontal, vertical;
    int kits;  // ZN-SETT1 stacked from step 0, a device after the last
    const char* special;  // another kit at step 0 instead, or null
    // Where an article comes in packs, the records are packs, rounded up. In the case with both
    // options, the 6 supports of the horizontal ducts and the 8 of the vertical ones are added
    // before packing: 14 / 4 gives 4 packs, not 2 + 2 reckoned apart.
    Strings records;
  } cases[] = {
      // ducts(1) = 2 + 1, a = 6 supports packed by 4.
      {"260: the 1-span kit before a device", "T260", 2, 1, 1, nullptr,
       Join({Times(1, "TS-KANAL1"), Times(2, "TS-KANALHOLD")})},
      // ducts(1) = 5 × 2 + 1 = 11 ducts packed by 10, 22 supports.
      {"260: eleven ducts of a pack of ten", "T260", 2, 1, 5, nullptr,
       Join({Times(2, "TS-KANAL1"), Times(6, "TS-KANALHOLD")})},
      // 40 steps: 2000 long, b = 2 × (1000 / 300) + 2 = 8, ceil(2200 / 750) = 3.
      {"260: vertical ducts the enclosure's height", "T260", 1, 2, 0, nullptr,
       Join({Times(3, "TS-VKANAL"), Times(2, "TS-KANALHOLD")})},
      // q = (1000 − 4 × 25) / 300 = 3: b = 8, a = 6.
      {"260: both, the kit's steps left out", "T260", 2, 2, 1, nullptr,
       Join({Times(1, "TS-KANAL1"), Times(3, "TS-VKANAL"), Times(4, "TS-KANALHOLD")})},
      {"4: ducts without supports", "Z4", 2, 1, 1, nullptr, Times(3, "ZN-KANAL1")},
      // ZN-SETTC: ducts(1) = 2 + 1; cover 4 × 150 = 600 + 60 in one of 900.
      {"4: covers from the kits that take one", "Z4", 2, 2, 0, "ZN-SETTC",
       Join({Times(3, "ZN-KANAL1"), Times(1, "ZN-DEKSEL")})},
      {"4: no kit that takes a cover, no cover", "Z4", 1, 2, 1, nullptr, Strings{}},
      // 8 lyres, supports by 2.
      {"4: wire guides with their supports", "Z4", 3, 1, 0, "ZN-SETTK",
       Join({Times(8, "ZN-LYRE"), Times(4, "ZN-LYREHOLD")})},
      {"260: wire guides without a support article", "T260", 3, 1, 0, "ZN-SETTK", Strings{}},
      {"772: no article at all", "T772", 2, 2, 1, nullptr, Strings{}},
  };
  for (const auto& c : cases) {
    CWiringBoard board(c.vignette, 40);
    int step = 0;
    // Each kit moves the step on by its height of four, so kits are stacked without a gap. Five
    // kits end at step 20.
    if (c.special) Kit(board, c.special, step), step += 4;
    for (int i = 0; i < c.kits; ++i, step += 4) Kit(board, "ZN-SETT1", step);
    // The device sits right after the last kit, so that kit alone is followed by a non-kit and
    // gets the additional duct: five kits of 2 rows give 10 + 1 = 11.
    Device(board, step);
    // The options may be set after the board is filled, since they are read when the accessories
    // are added.
    CSymbolConfigBoard::SetWiringOptions(c.horizontal, c.vertical);
    EXPECT_EQ(Accessories(board), c.records) << c.what;
  }
}

TEST_F(BoardWiring, EachAccessoryIsOnePieceOfNoItemAtNoPlace) {
  CWiringBoard board("T260", 40);
  // With vertical ducts alone, the records come from the enclosure's height, so no kit has to be
  // placed.
  CSymbolConfigBoard::SetWiringOptions(1, 2);
  CMountingInfo node("", "ENCLOSURE", "Quenor", 1, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
  board.AddWiringAccessories(&node);
  // Without this check an empty list would skip the loop and the test would pass without looking
  // at a single record.
  ASSERT_FALSE(node.GetChildren().IsEmpty());
  for (POSITION pos = node.GetChildren().GetHeadPosition(); pos;) {
    const CMountingInfo* record = node.GetChildren().GetNext(pos);
    EXPECT_EQ(std::string(record->GetSymbolName()), "");
    EXPECT_EQ(std::string(record->GetProvider()), "Quenor");
    EXPECT_EQ(record->GetItemNumber(), -1);
    EXPECT_EQ(record->GetQuantity(), 1);
    EXPECT_EQ(record->GetRotation(), 0);
    EXPECT_EQ(record->GetZone(), CMountingInfo::kNoZone);
    EXPECT_EQ(record->IsPlaced(), 0);
  }
}

TEST_F(BoardWiring, AMissingArticleIsLoggedAndTheMountingGoesOn) {
  const struct {
    const char* vignette;
    int horizontal, vertical;
    const char* special;
    const char* logged;
  } cases[] = {
      {"T772", 2, 1, nullptr, "Pas de produit goulotte 1 travée dans la base"},
      {"T772", 2, 1, "ZN-SETT2", "Pas de produit goulotte 2 travées dans la base"},
      {"T772", 1, 2, nullptr, "Pas de produit couvercle dans la base"},
      {"T772", 1, 2, nullptr, "Pas de produit support de goulotte dans la base"},
      {"T260", 3, 1, "ZN-SETTK", "Pas de produit support de bracelet dans la base"},
      {"T772", 3, 1, "ZN-SETTK", "Pas de produit bracelet guide fil dans la base"},
  };
  // The kit decides which duct is sought: ZN-SETT1 is one span wide and ZN-SETT2 two. The two
  // cases with options 1 and 2 share their setup, because a single call reports both the cover and
  // the support.
  for (const auto& c : cases) {
    CWiringBoard board(c.vignette, 40);
    Kit(board, c.special ? c.special : "ZN-SETT1", 0);
    Device(board, 4);
    CSymbolConfigBoard::SetWiringOptions(c.horizontal, c.vertical);
    // The log is emptied just before the call, so a message found afterwards comes from this case
    // and not from an earlier one.
    std::ofstream(logPath_, std::ios::trunc);
    Accessories(board);
    // Level 0, so written whatever the user's level; no duration.
    const std::string log = Log();
    // The full stop is added here, so the message must end where the table's text does.
    EXPECT_NE(log.find(std::string(c.logged) + "."), std::string::npos) << c.logged << "\n" << log;
    EXPECT_EQ(log.find("duration"), std::string::npos) << log;
  }
}

TEST_F(BoardWiring, WithoutARecordNothingIsAdded) {
  CWiringBoard board("T260", 40);
  // Both options are on, and on this vignette the vertical one alone gives records even without
  // kits, so only the null record can stop the work.
  CSymbolConfigBoard::SetWiringOptions(2, 2);
  board.AddWiringAccessories(nullptr);  // must neither crash nor search
  EXPECT_EQ(Log().find("Pas de produit"), std::string::npos);
}

TEST_F(BoardWiring, TheOptionsAreOneAtStartAndAfterAReset) {
  // No board is made here: the options are read and set on the class, and one setting holds for
  // all boards. The first two checks see the state after the reset in SetUp.
  EXPECT_EQ(CSymbolConfigBoard::GetHorizontalWiring(), 1);
  EXPECT_EQ(CSymbolConfigBoard::GetVerticalWiring(), 1);
  CSymbolConfigBoard::SetWiringOptions(3, 2);
  EXPECT_EQ(CSymbolConfigBoard::GetHorizontalWiring(), 3);
  EXPECT_EQ(CSymbolConfigBoard::GetVerticalWiring(), 2);
  CSymbolConfigBoard::ResetWiringOptions();
  EXPECT_EQ(CSymbolConfigBoard::GetHorizontalWiring(), 1);
  EXPECT_EQ(CSymbolConfigBoard::GetVerticalWiring(), 1);
}

TEST_F(BoardWiring, ACoupledBoardShowsNoDialogAndKeepsTheOptions) {
  CWiringBoard root("Z4", 10);
  auto* coupled = new CWiringBoard("Z4", 10);
  // Being the child of another board is what makes this one coupled.
  root.AddChild(coupled, 600, 0);
  CSymbolConfigBoard::SetWiringOptions(2, 2);
  // The call has to return by itself; a modal dialog would hold up the test run. Options of 2 and
  // 2 differ from the reset values, so a reset on the way would also be noticed.
  coupled->ShowWiringDialog();
  EXPECT_EQ(CSymbolConfigBoard::GetHorizontalWiring(), 2);
  EXPECT_EQ(CSymbolConfigBoard::GetVerticalWiring(), 2);
}

}  // namespace plannertest::boardwiring
