// The mount records on record trees built by hand: the records, the item
// numbers of packaged references, the layout tree they make, the cabinet's
// dimensions, the service-mode list and the bill of materials.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlannerTestSupport.h"
#include "SymbolTestSupport.h"
#include "arbolin/Arbolin.h"
#include "arbolin/ArbolinDescription.h"
#include "arbolin/ArbolinNodeText.h"
#include "arbolin/ArbolinVignette.h"
#include "arbolin/Tree.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "configurators/SymbolConfigBoard.h"
#include "layout/IdGroupList.h"
#include "layout/ItemCounter.h"
#include "layout/MontantTraverse.h"
#include "layout/MountArbolin.h"
#include "layout/MountFacts.h"
#include "layout/MountingInfo.h"
#include "ostrel/FormatText.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"
#include "testsupport/TestEnv.h"

namespace plannertest::mountinginfotest {

// A record of the given reference: a breaker's symbol of the sample
// library, provider "Quenor", no rotation, length or label.
CMountingInfo* Record(const char* reference, int item = 1, int quantity = 1, const CStringArray* accessories = nullptr) {
  // After the item number come rotation 0 and length 0, then the quantity and the undefined id.
  // The record is on the heap with no owner: hung in a tree it goes with the tree, otherwise the
  // test has to delete it or wrap it in a unique_ptr.
  return new CMountingInfo("QDISJ1M", reference, "Quenor", item, 0, 0, quantity, ULVARN_ID_UNDEFINED, "",
                           accessories);
}

// Item number 0 keeps the root itself out of the mount-info list and the bill. It is hung under no
// parent, so it has no zone either and makes no node of its own.
std::unique_ptr<CMountingInfo> Root() {
  return std::make_unique<CMountingInfo>("PgTovTaV", "Worksheet", "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "",
                                         nullptr);
}

// Order and duplicates are kept as given; the grouping and billing tests below depend on both.
std::unique_ptr<CStringArray> Names(std::initializer_list<const char*> names) {
  auto out = std::make_unique<CStringArray>();
  for (const char* name : names) out->Add(name);
  return out;
}

// The catalogue and the boards as a table: behaviours and characteristics
// by reference name, system types and extents by symbol.
class TableFacts : public CMountFacts {
 public:
  // Keyed by reference name, so all records of one reference share their behaviours, and setting a
  // name again replaces what it had.
  std::map<std::string, std::set<std::string>> behaviours;
  std::map<std::string, std::map<std::string, int>> values;
  // Keyed by the symbol's address, so the symbol has to live as long as its entry is used.
  std::map<const CSymbol*, long> systemTypes;
  std::map<const CSymbol*, CRect> extents;

  // A reference the table does not hold has no behaviours. The lookup goes through find, so asking
  // does not add an entry.
  bool HasBehaviour(const CMountingInfo& record, const char* behaviour) override {
    auto found = behaviours.find(record.GetReferenceName().GetString());
    return found != behaviours.end() && found->second.count(behaviour) != 0;
  }
  // An unknown reference and a missing characteristic both give 0, as the real facts do on the
  // sample catalogue (see FactsOfTheCatalogue), so neither changes a sum.
  int GetShortCharact(const CMountingInfo& record, const char* name) override {
    auto found = values.find(record.GetReferenceName().GetString());
    if (found == values.end()) return 0;
    auto value = found->second.find(name);
    return value == found->second.end() ? 0 : value->second;
  }
  // A board without an entry counts as system type 4, the type for which the dimension tests
  // expect no roof, cabinet or side panel to be added.
  long GetSystemType(CSymbolConfigBoard& board) override {
    auto found = systemTypes.find(&board);
    return found == systemTypes.end() ? 4 : found->second;
  }
  CRect GetExtent(CSymbol& symbol) override {
    auto found = extents.find(&symbol);
    return found == extents.end() ? CRect() : found->second;
  }
};

// The item counter and the package list are static and shared by the whole process. They are reset
// before each test, so that expected numbers can start at 1, and again afterwards, so that no open
// package reaches a later test.
class MountingInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    CItemCounter::Reset();
    CIdGroupList::Reset();
  }
  void TearDown() override {
    CItemCounter::Reset();
    CIdGroupList::Reset();
  }
};

// ---------------------------------------------------------------- records

TEST_F(MountingInfo, NewRecordHangsNowhere) {
  const auto accessories = Names({"QH11", "QH12"});
  // The numbers are item 7, rotation 2, length 90, quantity 3 and id 12, all different so that two
  // swapped fields would show.
  CMountingInfo record("QSYM", "Q60C10-1", "Quenor", 7, 2, 90, 3, 12, "Q1", accessories.get());
  EXPECT_EQ(record.GetSymbolName(), "QSYM");
  EXPECT_EQ(record.GetReferenceName(), "Q60C10-1");
  EXPECT_EQ(record.GetItemNumber(), 7);
  EXPECT_EQ(record.GetRotation(), 2);
  EXPECT_EQ(record.GetLength(), 90);
  EXPECT_EQ(record.GetQuantity(), 3);
  EXPECT_EQ(record.GetId(), 12);
  EXPECT_EQ(record.GetLabel(), "Q1");
  ASSERT_EQ(record.GetAccessories().GetSize(), 2);
  EXPECT_EQ(record.GetAccessories()[1], "QH12");
  // The zone stays kNoZone until AddChild sets one, and a record in no zone counts as not placed.
  EXPECT_EQ(record.GetZone(), CMountingInfo::kNoZone);
  EXPECT_EQ(record.GetX(), 0);
  EXPECT_EQ(record.IsPlaced(), 0);
  EXPECT_EQ(record.GetParent(), nullptr);
  EXPECT_EQ(record.GetSymbol(), nullptr);
}

TEST_F(MountingInfo, AddChildPlacesItUnlessNoZone) {
  auto root = Root();
  CMountingInfo* inZone = Record("A");
  CMountingInfo* loose = Record("B");
  root->AddChild(inZone, 2, 150, -40);
  root->AddChild(loose, CMountingInfo::kNoZone, 0, 0);
  // A null child is ignored: the count below is 2 after three calls.
  root->AddChild(nullptr, 1, 0, 0);
  ASSERT_EQ(root->GetChildren().GetCount(), 2);
  EXPECT_EQ(root->GetChildren().GetHead(), inZone);
  EXPECT_EQ(inZone->GetParent(), root.get());
  EXPECT_EQ(inZone->GetZone(), 2);
  EXPECT_EQ(inZone->GetX(), 150);
  EXPECT_EQ(inZone->GetY(), -40);
  EXPECT_EQ(inZone->IsPlaced(), 1);
  EXPECT_EQ(loose->IsPlaced(), 0);
}

// The frame's records hang in the tree like any other and go with it.
TEST_F(MountingInfo, UprightRecordsKeepTheirValuesAndGoWithTheTree) {
  auto root = Root();
  // The four leading numbers are the upright's own values; the rest are the arguments of a plain
  // record, here item 5, rotation 1, length 1800 and quantity 2. Once hung, it is the root's to
  // delete, so the test does not free it.
  auto* upright = new CMontantTraverse(1, 2, 3, 4, "MONT", "ZN-MONT", "Quenor", 5, 1, 1800, 2, ULVARN_ID_UNDEFINED,
                                       "", nullptr);
  root->AddChild(upright, 0, 10, 20);
  // Changing the first and third values has to leave the second and fourth at 2 and 4.
  upright->SetFirst(11);
  upright->SetThird(33);
  EXPECT_EQ(upright->GetFirst(), 11);
  EXPECT_EQ(upright->GetSecond(), 2);
  EXPECT_EQ(upright->GetThird(), 33);
  EXPECT_EQ(upright->GetFourth(), 4);
  EXPECT_EQ(upright->GetLength(), 1800);
  EXPECT_EQ(upright->GetItemNumber(), 5);
}

TEST_F(MountingInfo, DegreesOfQuarterTurns) {
  // Rotations 0 to 3 are quarter turns of 90 degrees, and a record with a length is turned three
  // quarters further: rotation 2 with length 500 gives (2 + 3) % 4 = 1 quarter, so 90. A rotation
  // outside 0 to 3 is not wrapped round but gives 0, with or without a length: 7 would wrap to 270
  // and -1 with a length to 180, yet both are 0.
  struct Case {
    int rotation, length, degrees;
  } const cases[] = {
      {0, 0, 0},   {1, 0, 90}, {2, 0, 180}, {3, 0, 270}, {0, 500, 270}, {1, 500, 0},
      {2, 500, 90}, {3, 500, 180}, {4, 0, 0},  {-1, 500, 0}, {7, 0, 0},
  };
  for (const Case& c : cases) {
    CMountingInfo record("S", "R", "Quenor", 1, c.rotation, c.length, 1, ULVARN_ID_UNDEFINED, "", nullptr);
    EXPECT_EQ(record.GetDegrees(), c.degrees) << c.rotation << " " << c.length;
  }
}

// ---------------------------------------------------------------- item numbers

TEST_F(MountingInfo, PackageOfFourPlacedSixTimes) {
  std::vector<int> numbers;
  for (int i = 0; i < 6; ++i) numbers.push_back(CIdGroupList::Get().GetItemNumber("BOM-PAKKE4", 4));
  // The first unit draws number 1 and the next three fill its package of four. The fifth opens a
  // new package with number 2, which the sixth shares.
  EXPECT_EQ(numbers, (std::vector<int>{1, 1, 1, 1, 2, 2}));
  // Peek shows the number to be drawn next without using it up. Only two were drawn for six units.
  EXPECT_EQ(CItemCounter::Peek(), 3);
}

TEST_F(MountingInfo, AlternatingPackagedReferencesCountApart) {
  CIdGroupList& list = CIdGroupList::Get();
  std::vector<int> numbers;
  for (int i = 0; i < 3; ++i) {
    numbers.push_back(list.GetItemNumber("PAKKE2", 2));
    numbers.push_back(list.GetItemNumber("PAKKE3", 3));
    numbers.push_back(CItemCounter::Next());  // an item sold alone between them
  }
  // In the first round the two packages take 1 and 2 and the loose item 3. In the second both
  // packages still have room, so just the loose item draws, 4. In the third PAKKE2 is full and
  // draws 5, PAKKE3 puts its third unit under 2, and the loose item gets 6.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 1, 2, 4, 5, 2, 6}));
}

TEST_F(MountingInfo, ItemNumberOfACatalogueReferenceTruncatesItsPackage) {
  CExtendedReference reference;
  reference.SetName("BOM-PAKKE25");
  // 2.5 units count as 2, so the second call shares the first number and the third opens a new
  // package. Rounding up to 3 would make the last check fail.
  reference.SetQtyInRef(2.5f);
  CIdGroupList& list = CIdGroupList::Get();
  const int first = list.GetItemNumber(reference);
  EXPECT_EQ(list.GetItemNumber(reference), first);
  EXPECT_NE(list.GetItemNumber(reference), first);
}

// A catalogue's quantity beyond any package size fills one package; none
// at all (or below one unit) gives each unit its own number.
TEST_F(MountingInfo, ItemNumberOfAnOutOfRangePackage) {
  // Converting a float that is NaN or beyond the range of int is undefined in C++, so these
  // quantities have to be caught before the truncation. Each case has a name of its own and so
  // starts with no open package.
  struct Case {
    const char* name;
    float quantity;
    bool shared;
  } const cases[] = {
      {"BOM-HUGE", 1e12f, true},
      {"BOM-INF", INFINITY, true},
      {"BOM-NAN", NAN, false},
      {"BOM-NEG", -1e12f, false},
  };
  CIdGroupList& list = CIdGroupList::Get();
  for (const Case& c : cases) {
    CExtendedReference reference;
    reference.SetName(c.name);
    reference.SetQtyInRef(c.quantity);
    const int first = list.GetItemNumber(reference);
    // The second unit tells the cases apart: it gets the same number when the package still has
    // room, and a new one when each unit stands alone.
    EXPECT_EQ(list.GetItemNumber(reference) == first, c.shared) << c.name;
  }
}

TEST_F(MountingInfo, ResetsStartTheNumberingAgain) {
  CIdGroupList::Get().GetItemNumber("PAKKE2", 2);
  CItemCounter::Next();
  CItemCounter::Reset();
  CIdGroupList::Reset();
  // The number below would not be enough to prove the list's reset, because a package of two left
  // open would also answer 1 for its second unit. Had the counter kept running, the number would
  // be 3.
  EXPECT_EQ(CIdGroupList::Get().GetCount(), 0);
  EXPECT_EQ(CIdGroupList::Get().GetItemNumber("PAKKE2", 2), 1);
}

// ---------------------------------------------------------------- layout tree

// The layout tree opens the installation's library for its sheet.
class MountTree : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    CItemCounter::Reset();
    CIdGroupList::Reset();
    // The path has to be in the registry before the CArbolin below is constructed, since the tree
    // looks the library up there.
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibDBPath", libraryPath_);
    label_ = "Prosjekt";
    location_ = "Rom 1";
    const T_Female_Zones_Rules female{0, 0, 0, true};
    const T_Rectangular_Zones_Rules rectangular{0, 2};
    const T_Axial_Zones_Rules axial{2, 0};
    arbolin_ = std::make_unique<CArbolin>(label_.data(), location_.data(), female, rectangular, axial, E_Portrait,
                                          empty_.data(), empty_.data(), empty_.data());
  }
  void TearDown() override {
    // The tree goes first, while the sample library and the settings it was opened with are still
    // in place.
    arbolin_.reset();
    SampleSymbols::TearDown();
  }

  std::vector<std::uint32_t> Children(std::uint32_t node) {
    std::vector<std::uint32_t> out;
    // Identifier 0 means no node, so it ends the walk, and a node without children gives an empty
    // vector.
    for (std::uint32_t id = arbolin_->First_Child_Identifier(node); id; id = arbolin_->Next_Sibling_Identifier(id))
      out.push_back(id);
    return out;
  }
  const CTovrenMountInfo& Info(std::uint32_t node) {
    // The cast is unchecked, so the node has to be one whose extension InsertIntoTree filled from
    // a record.
    return *static_cast<CTovrenMountInfo*>(arbolin_->Description_Extension(node));
  }
  static std::vector<int> Rule(const T_Female_Zones_Rules& rule) {
    // The four numbers are the order of the zones, the start mode, the zones to skip and, as 0 or
    // 1, whether zones already used count while skipping. The expected rules below are written in
    // this order.
    return {rule.zones_order, rule.start_mode, static_cast<int>(rule.zones_to_skip),
            rule.count_already_used_zones_when_skipping};
  }

  // The tree is built on the buffers of these strings. They are declared before arbolin_ and
  // members are destroyed in reverse order, so they outlive it.
  std::string label_, location_, empty_;
  std::unique_ptr<CArbolin> arbolin_;
};

// Records that are not placed (the root, an item in no zone, a record
// without symbol name) add no node: their children hang one level up.
TEST_F(MountTree, OnlyPlacedRecordsMakeNodes) {
  auto root = Root();
  CMountingInfo* board = Record("ZN-SKAP", 1);
  root->AddChild(board, 0, 0, 0);
  CMountingInfo* loose = Record("LOS", 2);
  board->AddChild(loose, CMountingInfo::kNoZone, 0, 0);
  // UNDER has a zone of its own but its parent LOS has none, so its node has to appear directly
  // under ZN-SKAP.
  loose->AddChild(Record("UNDER", 3), 1, 5, 6);
  auto* nameless = new CMountingInfo("", "NAVNLOS", "Quenor", 4, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
  board->AddChild(nameless, 2, 0, 0);
  // The parent does have a zone, 2, but no symbol to draw, so DYPT moves up to ZN-SKAP as well.
  nameless->AddChild(Record("DYPT", 5), 3, 0, 0);

  const std::uint32_t top = arbolin_->Root_Identifier();
  root->InsertIntoTree(arbolin_.get(), top);

  const auto boards = Children(top);
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(arbolin_->material_reference(boards[0]), "ZN-SKAP");
  const auto under = Children(boards[0]);
  ASSERT_EQ(under.size(), 2u);
  EXPECT_EQ(arbolin_->material_reference(under[0]), "UNDER");
  EXPECT_EQ(arbolin_->material_reference(under[1]), "DYPT");
  // The four are the tree's own root, ZN-SKAP, UNDER and DYPT; LOS and NAVNLOS are not among them.
  EXPECT_EQ(arbolin_->Number_Of_Nodes_In_Tree(), 4u);
}

TEST_F(MountTree, NodeCarriesTheRecord) {
  auto root = Root();
  auto* record = new CMountingInfo("QDISJ1U", "Q60C10-1", "Quenor", 7, 1, 0, 2, 12, "Q1", nullptr);
  root->AddChild(record, 0, 120, 340);
  root->InsertIntoTree(arbolin_.get(), arbolin_->Root_Identifier());

  const auto nodes = Children(arbolin_->Root_Identifier());
  ASSERT_EQ(nodes.size(), 1u);
  const std::uint32_t node = nodes[0];
  EXPECT_EQ(arbolin_->Name_Of_Symbol(node), "QDISJ1U");
  EXPECT_EQ(arbolin_->material_reference(node), "Q60C10-1");
  // The payload is held through a base type, so the cast is checked before the position is read
  // from it.
  const auto* vignette = dynamic_cast<const CArbolinVignette*>(arbolin_->Description()->Find_Node(node)->payload);
  ASSERT_NE(vignette, nullptr);
  EXPECT_EQ(vignette->X_Position, 120);
  EXPECT_EQ(vignette->Y_Position, 340);
  EXPECT_EQ(arbolin_->symbol_rotation(node), E_Rotation_90);
  // The order is reference, label, id 12, item 7, quantity 2, placed flag 1 and provider. The 1 is
  // the flag, not the record's rotation, which the node carries separately.
  const CTovrenMountInfo expected("Q60C10-1", "Q1", 12, 7, 2, 1, "Quenor");
  EXPECT_TRUE(Info(node) == expected);
}

// The zone rule of each node: the zones to skip for a zone index above 0,
// bottom-up for the special placement, left to right for busbars; busbars
// mounted (1, 1, 0) go to the first zone whatever their index.
TEST_F(MountTree, ZoneRulesOfTheNodes) {
  auto makeBar = [](long a, long b, long c) {
    auto bar = std::make_unique<CSymbolBusBar>("JDB", "QSB-1", "Quenor", 800);
    CSymbolBusBar::SValues values;
    values.lMounting[0] = a, values.lMounting[1] = b, values.lMounting[2] = c;
    bar->SetValues(values);
    return bar;
  };
  const auto bar110 = makeBar(1, 1, 0);
  const auto bar111 = makeBar(1, 1, 1);
  // A zone index n above 0 becomes n zones to skip with the counting flag set: 3 gives {0, 0, 3,
  // 1}. Zone 0 and the negative -2 skip nothing. The special zone changes the order to 7 and a
  // busbar changes it to 1; the (1, 1, 1) bar in zone 2 still skips 2, while the (1, 1, 0) bar in
  // zone 3 skips none.
  struct Case {
    int zone;
    CSymbol* symbol;
    std::vector<int> rule;
  } const cases[] = {
      {0, nullptr, {0, 0, 0, 0}},
      {3, nullptr, {0, 0, 3, 1}},
      {CMountingInfo::kSpecialZone, nullptr, {7, 0, 0, 0}},
      {3, bar110.get(), {1, 0, 0, 0}},
      {2, bar111.get(), {1, 0, 2, 1}},
      {-2, nullptr, {0, 0, 0, 0}},
  };
  // Nodes under the tree's root keep the order of their positions.
  auto root = Root();
  int x = 0;
  for (const Case& c : cases) {
    CMountingInfo* record = Record("R");
    record->SetSymbol(c.symbol);
    // The positions rise from 1000 to 6000, so that node i belongs to case i when the rules are
    // compared.
    root->AddChild(record, c.zone, x += 1000, 0);
  }
  root->InsertIntoTree(arbolin_.get(), arbolin_->Root_Identifier());

  const auto nodes = Children(arbolin_->Root_Identifier());
  ASSERT_EQ(nodes.size(), std::size(cases));
  for (size_t i = 0; i < nodes.size(); ++i)
    EXPECT_EQ(Rule(arbolin_->fixation_election_rule(nodes[i])), cases[i].rule) << "case " << i;
  // Inserting also changes the record itself: the (1, 1, 0) bar, hung in zone 3, is in zone 0
  // afterwards. Code that reads the records after the tree is built sees the new zone.
  EXPECT_EQ(root->GetChildren().GetAt(root->GetChildren().FindIndex(3))->GetZone(), 0);
}

TEST_F(MountTree, BoardTextsGoWithItsNode) {
  CSymbolConfigBoard board("ZELVORN-1", "ZN-SKAP", "Quenor");
  CSymbolText first, second;
  // The tree takes a text's offset from the board in heights of the text
  // (its ratios), not its worksheet position.
  first.SetPosition(100, 200);
  first.SetHorizontalRatio(1.5);
  first.SetVerticalRatio(-0.25);
  second.SetPosition(-30, 40);
  second.SetHorizontalRatio(-0.5);
  board.AddText(&first);
  board.AddText(&second);
  auto root = Root();
  CMountingInfo* record = Record("ZN-SKAP");
  record->SetSymbol(&board);
  root->AddChild(record, 0, 0, 0);
  root->InsertIntoTree(arbolin_.get(), arbolin_->Root_Identifier());

  const auto nodes = Children(arbolin_->Root_Identifier());
  ASSERT_EQ(nodes.size(), 1u);
  const auto& texts = arbolin_->Description()->Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(static_cast<std::uint32_t>(texts[0]->node_identifier), nodes[0]);
  EXPECT_EQ(texts[0]->x, 1.5);
  EXPECT_EQ(texts[0]->y, -0.25);
  EXPECT_EQ(texts[1]->x, -0.5);
  // The texts are locals declared after the board and so are destroyed before it. Taking them out
  // keeps the board from holding pointers to dead texts when its own destructor runs.
  board.RemoveText(&first);
  board.RemoveText(&second);
}

// ---------------------------------------------------------------- dimensions

// A board record with its board symbol; the facts know its reference.
struct Board {
  std::unique_ptr<CSymbolConfigBoard> symbol;
  // Not owned here: the record goes with the tree it is hung in, or the test deletes it. The
  // symbol stays with this struct, which has to outlive the record's measuring.
  CMountingInfo* record;
};

class MountDimensions : public MountingInfo {
 protected:
  // Height, width and depth are in millimetres, while extent and position use ten units to the
  // millimetre: a board of 600 x 1800 has the extent 6000 x 18000. The characteristics are stored
  // by reference, so two boards in one test need different names.
  Board MakeBoard(const char* reference, long systemType, int height, int width, int depth, CRect extent,
                  CPoint position = CPoint()) {
    Board board{std::make_unique<CSymbolConfigBoard>("ZELVORN-1", reference, "Quenor"), Record(reference)};
    board.symbol->SetPosition(position.x, position.y);
    board.record->SetSymbol(board.symbol.get());
    facts_.systemTypes[board.symbol.get()] = systemType;
    facts_.extents[board.symbol.get()] = extent;
    facts_.values[reference] = {{"Hauteur", height}, {"Largeur", width}, {"Prof", depth}};
    return board;
  }
  // Calling this again with the same reference overwrites its facts, which does no harm as long as
  // the values are the same. No depth is set, so an item's depth reads as 0.
  CMountingInfo* Item(const char* reference, std::set<std::string> behaviours, int height = 0, int width = 0) {
    facts_.behaviours[reference] = std::move(behaviours);
    facts_.values[reference] = {{"Hauteur", height}, {"Largeur", width}};
    return Record(reference);
  }
  int Height(CMountingInfo& record) {
    int height = 0;
    record.GetHeight(&height, facts_);
    return height;
  }
  int Width(CMountingInfo& record) {
    int width = 0;
    record.GetWidth(&width, facts_);
    return width;
  }
  int Depth(CMountingInfo& record) {
    int depth = 0;
    record.GetDepth(&depth, facts_);
    return depth;
  }

  TableFacts facts_;
};

// A Tessik IP4 takes one roof (box or socket, whichever comes first) and
// the height of its cabinets; other systems take neither.
TEST_F(MountDimensions, HeightOfTheSystemsAdditions) {
  // Each board starts at 1800. The first roof item decides: a box adds 50 and a socket 175, and
  // later ones add nothing. With two cabinets of 400 the sum is 1800 + 50 + 800 = 2650. System
  // type 8 adds its uprights instead, 1800 + 2 x 1000 = 3800, and ignores the roof box.
  struct Case {
    const char* name;
    long systemType;
    std::vector<const char*> children;
    int height;
  } const cases[] = {
      {"two roof boxes add 50 once", 260, {"TB", "TB"}, 1850},
      {"socket first", 260, {"TS", "TB"}, 1975},
      {"box then socket", 260, {"TB", "TS"}, 1850},
      {"cabinets add theirs", 260, {"TB", "CAB", "CAB"}, 2650},
      {"Zelvor takes no roof", 4, {"TB", "CAB"}, 1800},
      {"Tessik Plus uprights", 8, {"MONT", "MONT", "TB"}, 3800},
  };
  for (const Case& c : cases) {
    Board board = MakeBoard("SKAP", c.systemType, 1800, 600, 400, CRect(0, 0, 6000, 18000));
    const std::map<std::string, std::set<std::string>> kinds = {
        {"TB", {"TB_Tsk"}}, {"TS", {"TS_Tsk"}}, {"CAB", {"-Cabinet"}}, {"MONT", {"Montant"}}};
    // Box and socket have height 0 in the facts, so their 50 and 175 come from the measuring code
    // and not from the catalogue.
    const std::map<std::string, int> heights = {{"TB", 0}, {"TS", 0}, {"CAB", 400}, {"MONT", 1000}};
    for (const char* child : c.children)
      board.record->AddChild(Item(child, kinds.at(child), heights.at(child)), 0, 0, 0);
    EXPECT_EQ(Height(*board.record), c.height) << c.name;
    // This record hangs under no root, so nothing else deletes it; its children go with it.
    delete board.record;
  }
}

TEST_F(MountDimensions, PlinthsOfChildrenAndGrandchildren) {
  Board board = MakeBoard("SKAP", 4, 1800, 600, 400, CRect(0, 0, 6000, 18000));
  CMountingInfo* socle = Item("SOKKEL100", {"Socle100"}, 100);
  board.record->AddChild(socle, 0, 0, 0);
  socle->AddChild(Item("SOKKEL150", {"Socle150"}, 150), 0, 0, 0);
  socle->GetChildren().GetHead()->AddChild(Item("SOKKEL200", {"Socle200"}, 200), 0, 0, 0);  // too deep
  // An item that is both plinth and cabinet does not count as a plinth.
  board.record->AddChild(Item("SOKKELSKAP", {"Socle200", "-Cabinet"}, 200), 0, 0, 0);
  // 1800 for the board, 100 for the child and 150 for the grandchild. The 200 one level further
  // down and the 200 of the plinth cabinet are left out.
  EXPECT_EQ(Height(*board.record), 2050);
  delete board.record;
}

// Boards side by side add their widths, stacked ones their heights; the
// depth is the deepest board's.
TEST_F(MountDimensions, NeighbouringBoardsAddUp) {
  auto root = Root();
  Board left = MakeBoard("VENSTRE", 4, 1200, 500, 250, CRect(0, 0, 5000, 12000));
  Board right = MakeBoard("HOYRE", 4, 1200, 750, 300, CRect(0, 0, 7500, 12000), CPoint(5000, 0));
  Board below = MakeBoard("UNDER", 4, 600, 500, 200, CRect(0, 0, 5000, 6000), CPoint(0, -6000));
  // This board lies within the first one's extent, so it extends the assembly in neither
  // direction.
  Board inside = MakeBoard("INNI", 4, 400, 300, 100, CRect(0, 0, 3000, 4000), CPoint(1000, 1000));
  root->AddChild(left.record, 0, 0, 0);
  left.record->AddChild(right.record, 0, 5000, 0);
  left.record->AddChild(below.record, 0, 0, -6000);
  left.record->AddChild(inside.record, 0, 1000, 1000);
  // Only boards are walked into: the width of a plain item counts nowhere.
  left.record->AddChild(Item("ENHET", {}, 5000, 5000), 0, 0, 0);
  // The right board starts at x 5000, where the left one ends, so 500 + 750 = 1250. The lower one
  // spans y -6000 to 0 and meets the left one's edge, so the height is 1200 + 600 = 1800. Neither
  // adds to the other dimension.
  EXPECT_EQ(Width(*root), 1250);
  EXPECT_EQ(Height(*root), 1800);
  EXPECT_EQ(Depth(*root), 300);
}

TEST_F(MountDimensions, WorksheetTakesEveryAssembly) {
  auto root = Root();
  Board first = MakeBoard("EN", 4, 1200, 500, 250, CRect(0, 0, 5000, 12000));
  Board second = MakeBoard("TO", 4, 600, 400, 250, CRect(0, 0, 4000, 6000), CPoint(-20000, 30000));
  root->AddChild(first.record, 0, 0, 0);
  root->AddChild(second.record, 0, 0, 0);
  // Boards directly under the worksheet are separate assemblies, and both dimensions are summed
  // wherever they lie: 500 + 400 wide and 1200 + 600 high. Neighbours within one assembly add up
  // in one direction.
  EXPECT_EQ(Width(*root), 900);
  EXPECT_EQ(Height(*root), 1800);
}

TEST_F(MountDimensions, TessikPlusSidePanelsAddTheirWidth) {
  Board board = MakeBoard("PLUSS", 8, 2000, 800, 500, CRect(0, 0, 8000, 20000));
  board.record->AddChild(Item("SIDE", {"Pano_Lat"}, 0, 25), 0, 0, 0);
  board.record->AddChild(Item("SIDE", {"Pano_Lat"}, 0, 25), 0, 0, 0);
  // Each panel counts, unlike a roof: 800 + 2 x 25 = 850. The same panel on a board of system type
  // 4 below adds nothing.
  EXPECT_EQ(Width(*board.record), 850);
  delete board.record;
  Board zelvor = MakeBoard("ZELVOR", 4, 2000, 800, 500, CRect(0, 0, 8000, 20000));
  zelvor.record->AddChild(Item("SIDE", {"Pano_Lat"}, 0, 25), 0, 0, 0);
  EXPECT_EQ(Width(*zelvor.record), 800);
  delete zelvor.record;
}

TEST_F(MountDimensions, TextOfTheDimensions) {
  auto root = Root();
  Board board = MakeBoard("SKAP", 4, 1200, 500, 250, CRect(0, 0, 5000, 12000));
  root->AddChild(board.record, 0, 0, 0);
  EXPECT_EQ(CMountArbolin::DimensionsText(root.get(), TRUE, facts_), "Høyde 1200 mm, Bredde 500 mm, Dybde 250 mm");
  // With FALSE the text keeps its form and shows zeros, although the board has dimensions.
  EXPECT_EQ(CMountArbolin::DimensionsText(root.get(), FALSE, facts_), "Høyde 0 mm, Bredde 0 mm, Dybde 0 mm");
}

// ---------------------------------------------------------------- mount-info list

std::vector<std::string> Entries(CTovrenMountInfoList& list) {
  std::vector<std::string> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CTovrenMountInfo& info = list.GetNext(pos);
    CString line;
    // The fields are reference, label, id, item number, quantity, placed flag and provider. An
    // undefined id prints as -1.
    line.Format("%s|%s|%ld|%ld|%ld|%ld|%s", info.m_strReference.GetString(), info.m_strLabel.GetString(), info.m_nId,
                info.m_nItem, info.m_nQuantity, info.m_nPlaced, info.m_strProvider.GetString());
    out.emplace_back(line.GetString());
  }
  return out;
}

TEST_F(MountingInfo, ListHoldsTheRecordsTheTreeDoesNot) {
  TableFacts facts;
  auto root = Root();
  auto* loose = new CMountingInfo("S", "LOS", "Quenor", 3, 0, 0, 2, 44, "X1", nullptr);
  root->AddChild(loose, CMountingInfo::kNoZone, 0, 0);
  root->AddChild(Record("PLASSERT", 4), 1, 0, 0);
  loose->AddChild(Record("NUMMERLOS", 0), CMountingInfo::kNoZone, 0, 0);
  loose->AddChild(Record("BARN", 5, 1), CMountingInfo::kNoZone, 0, 0);
  CTovrenMountInfoList list;
  root->FillMountInfoList(list, facts);
  // PLASSERT is missing because it is placed and so belongs to the tree, NUMMERLOS because its
  // item number is 0. BARN shows that the walk goes on below a record that is itself listed.
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"LOS|X1|44|3|2|0|Quenor", "BARN||-1|5|1|0|Quenor"}));
}

TEST_F(MountingInfo, FictitiousGroupListsItsAccessoriesGrouped) {
  TableFacts facts;
  facts.behaviours["QKIT-C16"] = {"-GrpFict"};
  const auto accessories = Names({"A", "B", "A", "C"});
  auto root = Root();
  root->AddChild(Record("QKIT-C16", 6, 1, accessories.get()), 2, 0, 0);
  CTovrenMountInfoList list;
  root->FillMountInfoList(list, facts);
  // The group is placed, yet its accessories are listed, since the tree has no nodes for them.
  // They take the group's item number 6, stand in the order of their first appearance and are
  // counted by name, so the two A become one entry with quantity 2. The group itself gets no
  // entry.
  EXPECT_EQ(Entries(list),
            (std::vector<std::string>{"A||-1|6|2|0|Quenor", "B||-1|6|1|0|Quenor", "C||-1|6|1|0|Quenor"}));
}

// ---------------------------------------------------------------- on the sample catalogue

class MountCatalogue : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibDBPath", libraryPath_);
  }
};

// Items with a number and a quantity, with their accessories one each;
// the bill itself leaves out the fictitious group.
TEST_F(MountCatalogue, BillTakesTheItemsAndTheirAccessories) {
  const auto accessories = Names({"Q60C10-1", "Q60C10-1"});
  const auto groupAccessories = Names({"QD40-60"});
  auto root = Root();
  CMountingInfo* device = Record("BOM-PAKKE4", 1, 3, accessories.get());
  root->AddChild(device, 0, 0, 0);
  device->AddChild(Record("BOM-HALV", 2, 0), 0, 0, 0);
  device->AddChild(Record("BOM-GRUPPE", 3, 1, groupAccessories.get()), 0, 0, 0);
  CTovrenNomenclatureDoc bill;
  root->FillBillOfMaterials(&bill);

  std::vector<std::pair<std::string, int>> lines;
  for (POSITION pos = bill.Items().GetHeadPosition(); pos;) {
    const CTovrenNomenclatureItem& item = bill.Items().GetNext(pos);
    lines.emplace_back(item.m_strReference.GetString(), item.m_nCount);
  }
  // The two equal accessories become one line of 2, not multiplied by the device's quantity of 3.
  // BOM-HALV drops out for its quantity 0. BOM-GRUPPE has a number and a quantity but is a
  // fictitious group, so just its accessory QD40-60 remains.
  EXPECT_EQ(lines, (std::vector<std::pair<std::string, int>>{{"BOM-PAKKE4", 3}, {"Q60C10-1", 2}, {"QD40-60", 1}}));
}

TEST_F(MountCatalogue, FactsOfTheCatalogue) {
  CMountFacts facts;
  const std::unique_ptr<CMountingInfo> duct(Record("QD40-60"));
  const std::unique_ptr<CMountingInfo> breaker(Record("Q60C10-1"));
  // A reference the catalogue does not hold is no error: it reads as 0 and as having no behaviour.
  const std::unique_ptr<CMountingInfo> unknown(Record("FINNES-IKKE"));
  EXPECT_EQ(facts.GetShortCharact(*duct, "Prof"), 60);
  EXPECT_EQ(facts.GetShortCharact(*breaker, "In"), 10);
  // A characteristic the article lacks adds nothing to a dimension.
  EXPECT_EQ(facts.GetShortCharact(*breaker, "Prof"), 0);
  EXPECT_EQ(facts.GetShortCharact(*unknown, "Prof"), 0);
  EXPECT_TRUE(facts.HasBehaviour(*breaker, "DISJ"));
  EXPECT_FALSE(facts.HasBehaviour(*breaker, "-GrpFict"));
  const std::unique_ptr<CMountingInfo> kit(Record("QKIT-C16"));
  EXPECT_TRUE(facts.HasBehaviour(*kit, "-GrpFict"));
  EXPECT_FALSE(facts.HasBehaviour(*unknown, "DISJ"));
}

// The tree of a record tree: the installation's logo, the dimensions text,
// and a node per placed record; nothing without a root record.
TEST_F(MountCatalogue, BuildMakesTheProjectsTree) {
  // Build takes the logo from this folder, so the path has to be set before the call.
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "DataPath", tvtest::Folder("data"));
  EXPECT_EQ(CMountArbolin::Build(nullptr, "P", "L", E_Portrait, TRUE), nullptr);
  auto root = Root();
  root->AddChild(Record("Q60C10-1"), 0, 0, 0);
  const std::unique_ptr<CArbolin> tree(CMountArbolin::Build(root.get(), "Prosjekt", "Rom 1", E_Landscape, TRUE));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->Number_Of_Nodes_In_Tree(), 2u);
  // The dimensions were asked for with TRUE, but the sheet holds a breaker and no board, and
  // dimensions come from boards, so all three stay 0.
  EXPECT_EQ(tree->Description()->second_text(), "Høyde 0 mm, Bredde 0 mm, Dybde 0 mm");
  EXPECT_EQ(tree->Description()->logo(), CString((tvtest::Folder("data") + "\\Logo.bmp").c_str()));
  EXPECT_EQ(tree->Description()->orientation(), E_Landscape);
}

}  // namespace plannertest::mountinginfotest
