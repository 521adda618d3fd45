// The Tessik IP5 and Tessik Plus configurators on the sample library and
// catalogue: the sizes and rows of a Tessik enclosure, the devices and
// busbar supports on its record, the crossbars its devices ask for, its
// mounting plate, joints and cable plates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../resources/TovrenIds.h"
#include "MountTestSupport.h"
#include "SymbolTestSupport.h"
#include "configurators/SisterRefInConfList.h"
#include "configurators/SymbolConfigTessikIP5.h"
#include "select/ExtendedReference.h"

namespace plannertest::tessikip5 {

using Lines = std::vector<std::string>;

constexpr long kSteps = 32;
constexpr int kStepHeight = 250;
// The first article of each range's configuration.
constexpr std::uint16_t kIP5Enclosure = 1420, kPlusEnclosure = 1430;

// Where a symbol hooked at its top lands on that step (counted from the
// top of a 32-step enclosure).
constexpr int AtStep(long step) { return static_cast<int>((kSteps - step) * kStepHeight); }

// The record of an enclosure of that article.
std::unique_ptr<CMountingInfo> Node(const char* reference = "TS5-6032-250") {
  return std::make_unique<CMountingInfo>("", reference, "Quenor", 1, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
}

std::string Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text.GetString();
}

class TessikBoards : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    OpenSample();
    CItemCounter::Reset();
  }

  template <class T = CSymbolConfigTessikIP5>
  static std::unique_ptr<T> Board(const char* vignette = "TESSIKIP5") {
    auto board = std::make_unique<T>(vignette, "", "Quenor");
    board->LoadFromLibrary();
    // The sizes a mounting would give: the one standard size, the
    // vignette's depth.
    board->SetSteps(kSteps);
    board->SetDepth(board->GetFixedDepth());
    return board;
  }
  // A device hooked at the plate's left edge unless told: the first column.
  static CSymbol* Device(CSymbolParent& board, const char* symbol, long step, int x = 200) {
    auto* device = new CSymbol(symbol, "Q60C16-1", "Quenor", nullptr);
    board.AddChild(device, x, AtStep(step));
    device->LoadFromLibrary();
    return device;
  }
  // A busbar assembly at (x, y) holding a bar set that lies as the
  // mounting value and the rotation say.
  static CSymbolBusbarMecanique* Support(CSymbolParent& board, const char* symbol, int x, int y, long mounting,
                                         long rotation, long envelopeDepth = 0) {
    auto* support = new CSymbolBusbarMecanique(symbol, "", "Quenor");
    board.AddChild(support, x, y);
    support->LoadFromLibrary();
    support->SetEnvelopeDepth(envelopeDepth);
    auto* bars = new CSymbolBusBar("ZN250", "ZN250", "Quenor", 2000);
    CSymbolBusBar::SValues values = bars->GetValues();
    values.lMounting[0] = mounting;
    bars->SetValues(values);
    bars->SetRotation(rotation);
    support->AddChild(bars, 0, 0);
    bars->LoadFromLibrary();
    return support;
  }
  static Lines Frame(CSymbolConfigTessikIP5& board) {
    const auto node = Node();
    CSisterRefInConfList rows;
    board.MountFrame(rows, node.get());
    return Dump(*node);
  }
  static std::string FrameFailure(CSymbolConfigTessikIP5& board) {
    try {
      Frame(board);
    } catch (const XMount& e) {
      return std::string(e.GetMessage()) + " @" + e.GetFile();
    }
    return "mounted";
  }
};

TEST_F(TessikBoards, ASizeIsTheWidthAndTheStepsOfAnOwnZone) {
  const auto ip5 = Board();
  const auto plus = Board<CSymbolConfigTessikPlus>("TESSIKPL");
  const struct {
    CSymbolConfigTessikIP5* board;
    int depth;
    const char* duct;
  } cases[] = {{ip5.get(), 250, "0"}, {plus.get(), 600, ""}};
  for (const auto& c : cases) {
    const char* name = c.board->GetRuntimeClass()->m_lpszClassName;
    CEnvelopeSizeArray sizes;
    c.board->GetCandidateSizes(sizes);
    ASSERT_EQ(sizes.GetSize(), 1) << name;
    EXPECT_EQ(sizes[0], (SEnvelopeSize{600, 32})) << name;
    EXPECT_EQ(c.board->GetConfigRowCount(), 600) << name;
    EXPECT_EQ(c.board->GetFixedDepth(), c.depth) << name;
    EXPECT_EQ(c.board->GetDuctSide(), c.duct) << name;
    EXPECT_EQ(c.board->GetVignetteMountingType(), -1) << name;
  }
  // The contents reach down to their lowest device; the width is the
  // vignette's, whatever the devices reach.
  int right = -1, bottom = -1;
  ip5->GetContentExtent(&right, &bottom);
  EXPECT_EQ(CPoint(right, bottom), CPoint(600, 0));
  Device(*ip5, "TSTRAV4", 4, 5000);
  ip5->GetContentExtent(&right, &bottom);
  EXPECT_EQ(CPoint(right, bottom), CPoint(600, AtStep(4)));
  // A vignette without a depth offers them all.
  CSymbolConfigTessikIP5 bare("NOSUCH", "", "Quenor");
  EXPECT_EQ(bare.GetFixedDepth(), -1);
}

TEST_F(TessikBoards, PrepareMountFitsTheEnclosureToItsStandardSize) {
  const auto board = Board();
  Device(*board, "TSTRAV4", 30);
  board->SetSteps(0);
  board->PrepareMount();
  EXPECT_EQ(board->GetSteps(), 32);
  EXPECT_FALSE(board->IsEmpty());
  board->EndMount();
}

// Devices hang on the enclosure at their step; a "Traverse" device asks
// for crossbars at its first step and two above its last; the crossbar
// article is sold by 2, so each front and back pair shares an identifier.
TEST_F(TessikBoards, CrossbarsComeWhereTraverseDevicesAskForThem) {
  const struct {
    const char* title;
    std::vector<std::pair<const char*, long>> devices;
    Lines expected;
  } cases[] = {
      {"a 4-step device",
       {{"TSTRAV4", 4}},
       {"Q60C16-1 0 4,0 #1 x1 placed", "TS5-TRAV150 0 4,0 #2 x1 placed", "TS5-TRAV150 1 4,0 #2 x1 placed",
        "TS5-TRAV150 0 6,0 #3 x1 placed", "TS5-TRAV150 1 6,0 #3 x1 placed"}},
      {"two devices share the crossbar between them",
       {{"TSTRAV4", 4}, {"TSTRAV4", 8}},
       {"Q60C16-1 0 4,0 #1 x1 placed", "Q60C16-1 0 8,0 #2 x1 placed", "TS5-TRAV150 0 4,0 #3 x1 placed",
        "TS5-TRAV150 1 4,0 #3 x1 placed", "TS5-TRAV150 0 7,0 #4 x1 placed", "TS5-TRAV150 1 7,0 #4 x1 placed",
        "TS5-TRAV150 0 10,0 #5 x1 placed", "TS5-TRAV150 1 10,0 #5 x1 placed"}},
      {"a one-step device at the top has no crossbar above it",
       {{"TSTRAV1", 0}},
       {"Q60C16-1 0 0,0 #1 x1 placed", "TS5-TRAV150 0 0,0 #2 x1 placed", "TS5-TRAV150 1 0,0 #2 x1 placed"}},
      {"a device that asks for none",
       {{"QDISJ1M", 10}},
       {"Q60C16-1 0 10,0 #1 x1 placed"}},
  };
  for (const auto& c : cases) {
    CItemCounter::Reset();
    const auto board = Board();
    for (const auto& [symbol, step] : c.devices) Device(*board, symbol, step);
    EXPECT_EQ(Frame(*board), c.expected) << c.title;
  }
}

TEST_F(TessikBoards, CrossbarPositionsCloseToEachOtherAreShared) {
  using P = CSymbolConfigTessikIP5::CTravInfo;
  CSymbol a, b;
  const struct {
    std::vector<P> positions;
    std::vector<long> steps;
  } cases[] = {
      {{{4, &a}, {6, nullptr}}, {4, 6}},
      {{{4, &a}, {6, nullptr}, {8, &b}, {10, nullptr}}, {4, -1, 7, 10}},
      {{{0, &a}, {-1, nullptr}}, {0, -1}},
      // Three steps apart: each keeps its own.
      {{{4, &a}, {6, nullptr}, {9, &b}, {11, nullptr}}, {4, 6, 9, 11}},
  };
  for (const auto& c : cases) EXPECT_EQ(CSymbolConfigTessikIP5::AdjustedSteps(c.positions), c.steps);
}

// Packs of the article's quantity share an identifier; an article that
// claims less than one crossbar counts one, and says so in the log.
TEST_F(TessikBoards, ACrossbarArticleOfLessThanOneIsSoldOneByOne) {
  CQuery query(GetConnection());
  ASSERT_EQ(query.Query("UPDATE Ref SET nQtyInRef = 0.5 WHERE nIdRef = 1426"), 1);
  const auto board = Board();
  Device(*board, "TSTRAV1", 10);
  EXPECT_EQ(Frame(*board), (Lines{"Q60C16-1 0 10,0 #1 x1 placed", "TS5-TRAV150 0 10,0 #2 x1 placed",
                                  "TS5-TRAV150 1 10,0 #3 x1 placed", "TS5-TRAV150 0 9,0 #4 x1 placed",
                                  "TS5-TRAV150 1 9,0 #5 x1 placed"}));
  EXPECT_NE(Log().find("TOVREN - ERREUR: La traverse TS5-TRAV150 a une quantit\xe9 par article de 0, compt\xe9" "e 1"),
            std::string::npos)
      << Log();
}

TEST_F(TessikBoards, WithoutACrossbarArticleTheUserIsToldAndNoneIsMounted) {
  const auto board = Board();
  board->SetDepth(300);  // no crossbar of 200 mm
  Device(*board, "TSTRAV4", 4);
  Device(*board, "TSTRAV4", 20);
  EXPECT_EQ(Frame(*board), (Lines{"Q60C16-1 0 4,0 #1 x1 placed", "Q60C16-1 0 20,0 #2 x1 placed"}));
  const auto boxes = tv::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Text(IDS_TOVREN_ARTICLE_NOT_FOUND));
}

// A device hangs in the layout tree's panel on the rail of its column: the
// board's segmented rail (from 200, a step of 250 across) snaps a hook to
// its grid across as down, and a hook off the grid takes the nearest
// column, within the plate's 23. Its position is its step.
TEST_F(TessikBoards, ADeviceHangsOnTheColumnOfItsHook) {
  const struct {
    int x;
    int column;
  } cases[] = {{200, 0}, {450, 1}, {700, 2}, {574, 1}, {576, 2}, {5700, 22}, {5800, 22}, {6000, 22}, {0, 0}};
  for (const bool plus : {false, true}) {
    const std::unique_ptr<CSymbolConfigTessikIP5> board =
        plus ? Board<CSymbolConfigTessikPlus>("TESSIKPL") : Board();
    Lines expected;
    for (const auto& c : cases) {
      Device(*board, "QDISJ1M", 10, c.x);
      expected.push_back("Q60C16-1 " + std::to_string(c.column) + " 10,0 #" + std::to_string(expected.size() + 1) +
                         " x1 placed");
    }
    CItemCounter::Reset();
    EXPECT_EQ(Frame(*board), expected) << (plus ? "Tessik Plus" : "Tessik IP5");
  }
}

// A busbar support is checked by its zone: bars in depth ("Dybde") need a
// deep enough enclosure and, lying flat, a rail along the height. In the
// layout tree's panel it hangs where its hook is on the board, whichever
// way its bars lie: on the plate's grid on the column (x 200 + 250 n) and
// at the step of its hook, as a device; on the top rail (the panel's zone
// after the 23 columns, after the wall rail on Tessik Plus) at its column,
// the rail holding it only there; on the wall rail of Tessik Plus (zone
// 23) at its step.
TEST_F(TessikBoards, BusbarSupportsHangWhereTheirHookIs) {
  constexpr int kRailY = 7780, kSegmentY = 6700;  // the segmented rail's third line: step 6
  const struct {
    const char* title;
    bool plus;
    const char* symbol;
    int x, y;
    long mounting, rotation, depth;
    std::string expected;
  } cases[] = {
      {"across, on the rail", false, "TSMEK", 950, kRailY, 1, 0, 0, "zone 23 at 3"},
      {"across, on the rail between two columns", false, "TSMEK", 1000, kRailY, 1, 0, 0,
       "Unable to locate attraction zone on parent"},
      {"across, on the rail of Tessik Plus", true, "TSMEK", 2200, kRailY, 1, 0, 0, "zone 24 at 8"},
      {"across, not on the wall, segmented", false, "TSMEK", 1000, kSegmentY, 1, 0, 0, "zone 3 at 6"},
      {"across, on the wall, segmented", false, "TSMEKG", 2000, kSegmentY, 1, 0, 0, "zone 7 at 6"},
      {"in depth, standing", false, "TSMEKG", 1000, kSegmentY, 0, 1, 250, "zone 3 at 6"},
      {"in depth, standing on the plate of Tessik Plus", true, "TSMEK", 700, 3200, 0, 1, 600, "zone 2 at 20"},
      {"in depth, too deep", false, "TSMEK", 950, kRailY, 0, 1, 251, Text(IDS_TOVREN_SUPPORT_TOO_DEEP)},
      {"in depth, flat on the rail", false, "TSMEK", 950, kRailY, 0, 0, 0, Text(IDS_TOVREN_CHECK_BAR_POSITION)},
      {"in depth, turned half round", false, "TSMEK", 950, kRailY, 0, 2, 0, Text(IDS_TOVREN_CHECK_BAR_POSITION)},
      {"in depth, flat on the wall rail", true, "TSMEKG", 5800, AtStep(12), 0, 0, 600, "zone 23 at 12"},
      {"across on the wall rail", true, "TSMEKG", 5800, AtStep(12), 1, 0, 0, "zone 23 at 12"},
      {"outside every zone", false, "TSMEK", 100, 4000, 1, 0, 0, "Unable to locate attraction zone on parent"},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<CSymbolConfigTessikIP5> board =
        c.plus ? Board<CSymbolConfigTessikPlus>("TESSIKPL") : Board();
    Support(*board, c.symbol, c.x, c.y, c.mounting, c.rotation, c.depth);
    const auto node = Node();
    CSisterRefInConfList rows;
    try {
      board->MountFrame(rows, node.get());
    } catch (const XMount& e) {
      EXPECT_EQ(e.GetMessage(), c.expected) << c.title;
      EXPECT_STREQ(e.GetFile(), "SymbolConfigTessikIP5") << c.title;
      continue;
    }
    ASSERT_EQ(node->GetChildren().GetCount(), 1) << c.title;
    const CMountingInfo& support = *node->GetChildren().GetHead();
    EXPECT_EQ("zone " + std::to_string(support.GetZone()) + " at " + std::to_string(support.GetX()), c.expected)
        << c.title;
  }
}

TEST_F(TessikBoards, TessikPlusAsksForTheRowsOfBarsLyingInDepth) {
  const struct {
    long mounting, rotation;
    int expected;
  } cases[] = {{0, 1, 1}, {0, 0, -1}, {0, 3, -1}, {1, 1, -1}};
  for (const auto& c : cases) {
    const auto board = Board<CSymbolConfigTessikPlus>("TESSIKPL");
    Device(*board, "QDISJ1M", 4);
    Support(*board, "TSMEKG", 5800, AtStep(12), c.mounting, c.rotation);
    EXPECT_EQ(board->GetVignetteMountingType(), c.expected) << c.mounting << " " << c.rotation;
  }
  // Tessik IP5 has no such rows.
  const auto ip5 = Board();
  Support(*ip5, "TSMEKG", 1000, 6700, 0, 1);
  EXPECT_EQ(ip5->GetVignetteMountingType(), -1);
}

TEST_F(TessikBoards, TheMountingPlateIsTheSisterArticleOfItsGroup) {
  const auto board = Board();
  CSisterRefInConfList rows;
  rows.Load(kIP5Enclosure);
  const auto node = Node();
  board->MountMountingPlate(rows, node.get());
  EXPECT_EQ(Dump(*node), (Lines{"TS5-MONTPL 0 0,0 #1 x1 placed"}));
  CSisterRefInConfList none;
  board->MountMountingPlate(none, node.get());
  EXPECT_EQ(node->GetChildren().GetCount(), 1);
}

// The joint accessories of an enclosure coupled beside another, counted
// by their packs, with no identifier of their own; a Tessik Plus
// enclosure of depth 600 takes twice the horizontal joints.
TEST_F(TessikBoards, TheJointsOfEachRange) {
  const auto ip5 = Board();
  const auto plus = Board<CSymbolConfigTessikPlus>("TESSIKPL");
  const struct {
    CSymbolConfigTessikIP5* board;
    std::uint16_t enclosure;
    Lines expected;
  } cases[] = {
      {ip5.get(), kIP5Enclosure, {"TS-SKJOTH -1 0,0 #-1 x2", "TS-JOINT -1 0,0 #-1 x2"}},
      {plus.get(), kPlusEnclosure, {"TS-SKJOTH -1 0,0 #-1 x4", "TS-JOINT -1 0,0 #-1 x2", "TSP-DEKKPL -1 0,0 #-1 x1"}},
      // Of depth 250, and without a cover plate among its accessories.
      {plus.get(), kIP5Enclosure, {"TS-SKJOTH -1 0,0 #-1 x2", "TS-JOINT -1 0,0 #-1 x2"}},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<CExtendedReference> enclosure(OpenConfigArticle(c.enclosure));
    const auto node = Node();
    c.board->MountHorizontalJoint(enclosure.get(), node.get());
    EXPECT_EQ(Dump(*node), c.expected) << c.board->GetRuntimeClass()->m_lpszClassName << " " << c.enclosure;
  }
}

// The envelope dialog's lower entry: 2 closed, 3 open; the cable entry (1)
// and no choice give no plate on a Tessik Plus enclosure.
TEST_F(TessikBoards, TessikPlusCablePlatesFollowTheLowerEntryChosen) {
  const struct {
    int choice;
    Lines expected;
  } cases[] = {{0, {}},
               {1, {}},
               {2, {"TSP-BUNNPL -1 0,0 #1 x1"}},
               {3, {"TSP-BUNNPLA -1 0,0 #1 x1"}},
               {4, {}}};
  for (const auto& c : cases) {
    CItemCounter::Reset();
    const auto board = Board<CSymbolConfigTessikPlus>("TESSIKPL");
    const auto node = Node("TSP-6032-600");
    board->MountCablePlates(node.get(), c.choice);
    EXPECT_EQ(Dump(*node), c.expected) << c.choice;
  }
  // Tessik IP5 keeps the Zelvor plate, which its enclosures do not have.
  const auto ip5 = Board();
  const auto node = Node();
  ip5->MountCablePlates(node.get(), 3);
  EXPECT_EQ(node->GetChildren().GetCount(), 0);
}

TEST_F(TessikBoards, ATessikEnclosureHasNoPartitions) {
  const auto board = Board();
  Device(*board, "QDISJ1M", 4);
  const auto node = Node();
  board->MountPartitions(node.get());
  EXPECT_EQ(node->GetChildren().GetCount(), 0);
}

}  // namespace plannertest::tessikip5
