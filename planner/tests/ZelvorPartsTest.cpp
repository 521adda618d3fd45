// The Zelvor configurator's parts on the sample catalogue and a library of
// the test's own: side panels (packs of two across an assembly), doors,
// plinths, joints, partitions beside kit compartments, cable plates at
// the ends of a stack and screw kits. Each operation is asked directly
// with a record of its own, or through the mounting of a small assembly
// whose configuration is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MountTestSupport.h"
#include "SymbolTestSupport.h"
#include "configurators/SisterRefInConfList.h"
#include "configurators/SymbolConfigTessikIP5.h"
#include "configurators/SymbolConfigZelvor.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "sqelta/Query.h"

namespace plannertest::zelvorparts {

using Strings = std::vector<std::string>;

// Library units: a span is 1250, a step 375 (both doubled in the model).
constexpr int kSpan = 1250, kStep = 375;
// The vignettes' origin, in the model.
constexpr int kOriginX = 20, kOriginY = 40;
// Where a coupled board lies against its parent, in the parent's units.
constexpr int kBeside = 2520, kAbove = -8100;

// A vignette of one span and ten steps with its standard-size zone.
vostic::TestSymbol Vignette(const char* name, const char* systemType, const char* addOn) {
  vostic::TestSymbol v;
  v.name = name, v.category = 1, v.drawing = RECT{0, 4000, kSpan, 0}, v.origin = POINT{10, 20};
  v.cncts = {{"OWN", RECT{10 + kSpan, 20 + 10 * kStep, 10 + kSpan, 20 + 10 * kStep}}};
  v.atts = {{"TypSys", false, 0, systemType}, {"IP", false, 0, "3010"}, {"AddOn", false, 0, addOn}};
  return v;
}

// A symbol that many spans wide and steps high, hooked at its corner.
vostic::TestSymbol Block(const char* name, int spans, int steps) {
  vostic::TestSymbol s;
  s.name = name, s.drawing = RECT{0, steps * kStep, spans * kSpan, 0}, s.cncts = {{"HOOK", RECT{}, POINT{0, 0}}};
  return s;
}

// A panel symbol of that category.
vostic::TestSymbol Panel(const char* name, UINT category) {
  vostic::TestSymbol s;
  s.name = name, s.category = category, s.drawing = RECT{0, 100, 100, 0};
  return s;
}

// A configurator whose configuration and enclosure article are given, and
// which leaves out the wiring and the frame, so that its records are its
// parts alone.
template <class Base>
class CGiven : public Base {
 public:
  CGiven(const char* vignette, std::uint16_t article, CConfigDescriptor choice = {})
      : Base(vignette, "", "Quenor"), m_article(article), m_choice(choice) {
    this->LoadFromLibrary();
  }
  int ChooseConfiguration(CConfigDescriptor& current, std::uint16_t* pArticleId) override {
    current = m_choice;
    *pArticleId = m_article;
    return m_cablePlates;
  }
  void ShowWiringDialog() override {}
  void AddWiringAccessories(CMountingInfo*) override {}
  void MountFrame(const CSisterRefInConfList&, CMountingInfo*) override {}
  void SetCablePlates(int n) { m_cablePlates = n; }

 private:
  std::uint16_t m_article;
  CConfigDescriptor m_choice;
  int m_cablePlates = 0;
};
using CGivenZelvor = CGiven<CSymbolConfigZelvor>;
using CGivenTessikPlus = CGiven<CSymbolConfigTessikPlus>;

CConfigDescriptor NoDoorNoPlinth() {
  CConfigDescriptor d;
  d.nIPBase = 3007, d.nIP1 = 4310, d.nIPMax = 3010;
  d.lDepth = 400, d.lVariant = 0, d.lDoorKind = 0, d.lPlinthKind = 0;
  return d;
}

// Each record below the node: symbol, reference, zone, item number and
// quantity, indented by depth.
void PartLines(const CMountingInfo& node, int depth, Strings& lines) {
  for (POSITION pos = node.GetChildren().GetHeadPosition(); pos;) {
    const CMountingInfo& child = *node.GetChildren().GetNext(pos);
    lines.push_back(std::string(2 * depth, ' ') + "[" + child.GetSymbolName().GetString() + "] " +
                    child.GetReferenceName().GetString() + " zone " + std::to_string(child.GetZone()) + " #" +
                    std::to_string(child.GetItemNumber()) + " x" + std::to_string(child.GetQuantity()));
    PartLines(child, depth + 1, lines);
  }
}
Strings Parts(const CMountingInfo& node) {
  Strings lines;
  PartLines(node, 0, lines);
  return lines;
}

class ZelvorParts : public OwnSymbols {
 protected:
  void SetUp() override {
    OwnSymbols::SetUp();
    CItemCounter::Reset();
    Write({CCnctType("OWN", 0x20010000, 0, 0x80000), CCnctType("HOOK", 0x11000000)},
          {CModel("TypSys", "Systemtype"), CModel("IP", "Kapslingsgrad"), CModel("AddOn", "Tillegg")},
          {Vignette("ZP", "4", "Pano_Lat"), Vignette("ZX", "4", "Traverse"), Vignette("TP", "8", ""),
           Panel("ZSKAP5", 1), Panel("ZSOKKEL", 6), Panel("ZDORPV", 21), Panel("ZDORPH", 22), Block("KIT6", 1, 6),
           Block("DEV1", 1, 1), Block("DEV2", 1, 2)});
  }

  // The record of an enclosure article, as the driver makes it.
  static std::unique_ptr<CMountingInfo> Enclosure(const char* reference, int id = 7) {
    return std::make_unique<CMountingInfo>("", reference, "Quenor", id, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
  }
  static std::unique_ptr<CExtendedReference> Article(std::uint16_t id) {
    return std::unique_ptr<CExtendedReference>(OpenConfigArticle(id));
  }
  // A child of the board whose first cell is (span, step) of ten steps.
  static void Place(CSymbolConfigBoard& board, const char* symbol, const char* reference, int span, int step) {
    auto* child = new CSymbol(symbol, reference, "Quenor", nullptr);
    child->LoadFromLibrary();
    board.AddChild(child, kOriginX + span * 2 * kSpan, kOriginY + (10 - step) * 2 * kStep);
  }
  // The records of an assembly mounted from its root under a worksheet's.
  static Strings MountAssembly(CSymbolConfigZelvor& root) {
    CMountingInfo worksheet("PgTovTaH", "Worksheet", "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
    root.PrepareMount();
    root.AddMountInfo(&worksheet, 0, 0, 0);
    root.EndMount();
    return Parts(worksheet);
  }
  void Execute(const std::string& statement) {
    CQuery query(GetConnection());
    ASSERT_EQ(query.Query(statement.c_str()), 1) << statement;
  }
};

// ---- Side panels ----

TEST_F(ZelvorParts, SidePanelsComeWithTheAttributeAndAPackOfTwoIsOneItem) {
  // ZN-1F400-II1 (1252) has a side panel sold by one, ZN-5F400 (1341) a
  // pack of two with a panel name per side.
  const struct {
    const char* vignette;
    std::uint16_t article;
    Strings records;
  } cases[] = {
      {"ZP", 1252, {"[ZNSKAP1] ZN-1F400-II1 zone 0 #1 x1", "  [] ZN-MONTANT zone -1 #1 x1",
                    "  [] ZN-SIDE1 zone 0 #2 x1", "  [] ZN-SIDE1 zone 1 #3 x1", "  [] ZN-BAKPL zone 0 #4 x1"}},
      {"ZP", 1341, {"[ZSKAP5] ZN-5F400 zone 0 #1 x1", "  [ZSIDEV] ZN-SIDE2P zone 0 #2 x1",
                    "  [ZSIDEH] ZN-SIDE2P zone 1 #2 x1", "  [] ZN-BAKPL zone 0 #3 x1"}},
      {"ZX", 1341, {"[ZSKAP5] ZN-5F400 zone 0 #1 x1", "  [] ZN-BAKPL zone 0 #2 x1"}},
  };
  for (const auto& c : cases) {
    CItemCounter::Reset();
    CGivenZelvor board(c.vignette, c.article, NoDoorNoPlinth());
    EXPECT_EQ(MountAssembly(board), c.records) << c.vignette << " " << c.article;
  }
}

TEST_F(ZelvorParts, APackOfTwoAcrossTwoEnclosuresSharesItsIdentifier) {
  CGivenZelvor left("ZP", 1341, NoDoorNoPlinth());
  left.AddChild(new CGivenZelvor("ZP", 1341, NoDoorNoPlinth()), kBeside, 0);
  // The left panel on the first enclosure, the right one on the second,
  // one item; the second enclosure is joined to the first.
  EXPECT_EQ(MountAssembly(left), (Strings{"[ZSKAP5] ZN-5F400 zone 0 #1 x1", "  [ZSIDEV] ZN-SIDE2P zone 0 #2 x1",
                                          "  [] ZN-BAKPL zone 0 #3 x1", "  [ZSKAP5] ZN-5F400 zone 0 #4 x1",
                                          "    [ZSIDEH] ZN-SIDE2P zone 1 #2 x1", "    [] ZN-BAKPL zone 0 #5 x1",
                                          "    [] ZN-SKJOTH zone -1 #-1 x2"}));
}

// ---- Doors ----

TEST_F(ZelvorParts, DoorPanelsTakeThePlacesOfTheEnclosuresOwnDoorPanels) {
  // ZN-5F400's panels: a body, a plinth and two door panels; its rows hold
  // ZN-DOR2 of two panel names, those of ZN-1F250-I0 (1254) no door.
  const struct {
    std::uint16_t rows;
    long spans;
    Strings records;
  } cases[] = {
      {1341, 5, {"[ZDORV] ZN-DOR2 zone 0 #1 x1", "[ZDORH] ZN-DOR2 zone 2 #1 x1"}},
      {1341, 1, {"[ZDORV] ZN-DOR2 zone 0 #1 x1", "[ZDORH] ZN-DOR2 zone 1 #1 x1"}},
      {1254, 5, {"[ZDORPV] ZN-5F400 zone 0 #7 x0", "[ZDORPH] ZN-5F400 zone 2 #7 x0"}},
      {1254, 1, {"[ZDORPV] ZN-5F400 zone 0 #7 x0", "[ZDORPH] ZN-5F400 zone 1 #7 x0"}},
  };
  for (const auto& c : cases) {
    CItemCounter::Reset();
    CGivenZelvor board("ZP", c.rows);
    board.SetSpans(c.spans);
    CSisterRefInConfList rows;
    rows.Load(c.rows);
    auto node = Enclosure("ZN-5F400");
    board.MountDoors(rows, Article(1341).get(), node.get());
    EXPECT_EQ(Parts(*node), c.records) << c.rows << " at " << c.spans << " spans";
  }
}

// ---- Cabinet body ----

TEST_F(ZelvorParts, ACabinetBodyGetsItsFormRoofAndAFrontPerPanel) {
  // ZN-1F400-I0's rows hold the form part, the roof and the front, which
  // has no panel: its identifier is taken, no record made.
  CGivenZelvor board("ZP", 1250);
  CSisterRefInConfList rows;
  rows.Load(1250);
  auto node = Enclosure("ZN-1F400-I0");
  board.MountCabinetBody(rows, node.get());
  EXPECT_EQ(Parts(*node), (Strings{"[] ZN-FORM zone 0 #1 x1", "[] ZN-TAK zone 0 #2 x1"}));
  EXPECT_EQ(CItemCounter::Peek(), 4);
  // Without a record nothing is looked up or counted.
  board.MountCabinetBody(rows, nullptr);
  EXPECT_EQ(CItemCounter::Peek(), 4);
}

// ---- Plinth ----

TEST_F(ZelvorParts, ThePlinthIsIntegratedFoundOrTwoOfHalfTheHeight) {
  const struct {
    const char* what;
    const char* vignette;
    std::uint16_t enclosure;
    int kind;
    Strings records;
  } cases[] = {
      {"integrated", "ZP", 1341, 1, {"[ZSOKKEL] ZN-5F400 zone -3 #7 x0"}},
      {"an accessory of the enclosure", "ZP", 1251, 1, {"[] ZN-SOKKEL100 zone -3 #1 x1"}},
      {"no 200 mm plinth of a Zelvor", "ZP", 1251, 3, {}},
      // Found one narrower than the enclosure, as Tessik Plus plinths are.
      {"two 100 mm ones for a Tessik Plus", "TP", 1341, 3,
       {"[] TP-SOKKEL100 zone -3 #1 x1", "  [] TP-SOKKEL100 zone -3 #2 x1"}},
  };
  for (const auto& c : cases) {
    CItemCounter::Reset();
    CGivenZelvor board(c.vignette, c.enclosure);
    board.SetDepth(400);
    auto node = Enclosure("ENCLOSURE");
    board.MountPlinth(Article(c.enclosure).get(), node.get(), c.kind);
    EXPECT_EQ(Parts(*node), c.records) << c.what;
  }
}

// ---- Joints ----

TEST_F(ZelvorParts, JointsAreTheEnclosuresAccessoriesDoubledForADeepTessikPlus) {
  const struct {
    const char* what;
    bool tessikPlus;
    std::uint16_t enclosure;
    Strings horizontal, vertical;
  } cases[] = {
      {"Zelvor", false, 1250, {"[] ZN-SKJOTH zone -1 #-1 x2"}, {"[] ZN-SKJOTV zone -1 #-1 x1"}},
      {"Zelvor 600 deep", false, 1345, {"[] ZN-SKJOTH zone -1 #-1 x2"}, {"[] ZN-SKJOTV zone -1 #-1 x1"}},
      {"Tessik Plus 400 deep", true, 1250, {"[] ZN-SKJOTH zone -1 #-1 x2"}, {"[] ZN-SKJOTV zone -1 #-1 x1"}},
      {"Tessik Plus 600 deep", true, 1345, {"[] ZN-SKJOTH zone -1 #-1 x4"}, {"[] ZN-SKJOTV zone -1 #-1 x1"}},
      {"no joint accessories", false, 1346, {}, {}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CSymbolConfigZelvor> board;
    if (c.tessikPlus) board = std::make_unique<CGivenTessikPlus>("TP", c.enclosure);
    else board = std::make_unique<CGivenZelvor>("ZP", c.enclosure);
    auto horizontal = Enclosure("H"), vertical = Enclosure("V");
    board->MountHorizontalJoint(Article(c.enclosure).get(), horizontal.get());
    board->MountVerticalJoint(Article(c.enclosure).get(), vertical.get());
    EXPECT_EQ(Parts(*horizontal), c.horizontal) << c.what;
    EXPECT_EQ(Parts(*vertical), c.vertical) << c.what;
  }
}

// ---- Partitions ----

TEST_F(ZelvorParts, PartitionsRunAlongKitCompartmentsBesideSmallDevicesAndFullKits) {
  struct SChild {
    const char* symbol;
    const char* reference;
    int span, step;
  };
  // ZN-KITCPT: a kit compartment 1 span by 6 steps (450 mm high, 250 mm
  // wide); partitions of 200 mm at most.
  const struct {
    const char* what;
    std::vector<SChild> children;
    int partitions;
  } cases[] = {
      {"a small device on its right: 450 mm", {{"KIT6", "ZN-KITCPT", 0, 0}, {"DEV1", "ZN-SMAABRT", 1, 0}}, 3},
      {"a small device on its left", {{"KIT6", "ZN-KITCPT", 1, 0}, {"DEV1", "ZN-SMAABRT", 0, 3}}, 3},
      {"a small device above: 250 mm", {{"KIT6", "ZN-KITCPT", 0, 2}, {"DEV1", "ZN-SMAABRT", 0, 1}}, 2},
      {"a small device below", {{"KIT6", "ZN-KITCPT", 0, 2}, {"DEV1", "ZN-SMAABRT", 0, 8}}, 2},
      {"small devices on both sides: 900 mm",
       {{"KIT6", "ZN-KITCPT", 1, 0}, {"DEV1", "ZN-SMAABRT", 0, 0}, {"DEV1", "ZN-SMAABRT", 2, 5}},
       5},
      {"a full kit one step high below", {{"KIT6", "ZN-KITCPT", 0, 2}, {"DEV1", "ZN-HELSETT", 0, 8}}, 2},
      {"a full kit two steps high", {{"KIT6", "ZN-KITCPT", 0, 2}, {"DEV2", "ZN-HELSETT", 0, 8}}, 0},
      {"a full kit below a kit at the top", {{"KIT6", "ZN-KITCPT", 0, 0}, {"DEV1", "ZN-HELSETT", 0, 6}}, 0},
      {"another device beside", {{"KIT6", "ZN-KITCPT", 0, 0}, {"DEV1", "Q60C16-1", 1, 0}}, 0},
      {"a small device without a compartment", {{"KIT6", "ZN-SETT1", 0, 0}, {"DEV1", "ZN-SMAABRT", 1, 0}}, 0},
  };
  for (const auto& c : cases) {
    CGivenZelvor board("ZP", 1341);
    board.SetSteps(10);
    board.SetSpans(3);
    for (const SChild& child : c.children) Place(board, child.symbol, child.reference, child.span, child.step);
    auto node = Enclosure("ZN-5F400");
    board.MountPartitions(node.get());
    EXPECT_EQ(Parts(*node), Strings(c.partitions, "[] ZN-SKILLE zone -1 #-1 x1")) << c.what;
  }
}

// ---- Cable plates ----

TEST_F(ZelvorParts, CablePlatesCloseEachEndOfAStack) {
  // ZN-KABELPL brings 4 plates: 2 per end.
  CGivenZelvor single("ZP", 1250);
  auto alone = Enclosure("ZN-1F400-I0");
  single.MountCablePlates(alone.get(), 1);
  EXPECT_EQ(Parts(*alone), (Strings{"[] ZN-KABELPL zone -1 #1 x4"}));

  CGivenZelvor lower("ZP", 1250);
  auto* upper = new CGivenZelvor("ZP", 1250);
  lower.AddChild(upper, 0, kAbove);
  auto lowerNode = Enclosure("ZN-1F400-I0"), upperNode = Enclosure("ZN-1F400-I0");
  lower.MountCablePlates(lowerNode.get(), 1);
  upper->MountCablePlates(upperNode.get(), 1);
  EXPECT_EQ(Parts(*lowerNode), (Strings{"[] ZN-KABELPL zone -1 #2 x2"}));
  EXPECT_EQ(Parts(*upperNode), (Strings{"[] ZN-KABELPL zone -1 #3 x2"}));
}

TEST_F(ZelvorParts, APlateAccessoryWithoutItsCountStillGetsARecordOfNone) {
  // The plates per end come from the accessory's family: none there, none
  // counted.
  Execute("DELETE FROM BehFamComp WHERE nIdBehFam = 215");
  CGivenZelvor board("ZP", 1250);
  auto node = Enclosure("ZN-1F400-I0");
  board.MountCablePlates(node.get(), 1);
  EXPECT_EQ(Parts(*node), (Strings{"[] ZN-KABELPL zone -1 #1 x0"}));
}

TEST_F(ZelvorParts, AnEnclosureWithoutAPlateAccessoryGetsNoCablePlate) {
  CGivenZelvor board("ZP", 1346);
  auto node = Enclosure("ZN-KITCPT");
  board.MountCablePlates(node.get(), 2);
  EXPECT_TRUE(node->GetChildren().IsEmpty());
}

// ---- Screw kits ----

TEST_F(ZelvorParts, ScrewKitsHoldTheScrewsOfTheKitsRoundedUp) {
  // ZN-KITCPT needs 4 screws, ZN-SKRUESETT holds 10; a quantity below one
  // per article counts as one.
  const struct {
    const char* what;
    int kits;
    const char* quantity;  // of ZN-SKRUESETT; null: as in the sample
    int screwKits;
  } cases[] = {
      {"no kit", 0, nullptr, 0},
      {"one kit", 1, nullptr, 1},
      {"three kits: 12 screws", 3, nullptr, 2},
      {"three kits, half a kit per article", 3, "0.5", 12},
      {"one kit, none per article", 1, "0", 4},
  };
  for (const auto& c : cases) {
    if (c.quantity) Execute(std::string("UPDATE Ref SET nQtyInRef = ") + c.quantity + " WHERE nIdRef = 1351");
    CGivenZelvor board("ZP", 1341);
    board.SetSteps(10);
    board.SetSpans(3);
    for (int i = 0; i < c.kits; ++i) Place(board, "KIT6", "ZN-KITCPT", i, 0);
    auto node = Enclosure("ZN-5F400");
    board.MountScrewKits(node.get());
    EXPECT_EQ(Parts(*node), Strings(c.screwKits, "[] ZN-SKRUESETT zone -1 #-1 x1")) << c.what;
  }
  EXPECT_NE(Log().find("kit de vis"), std::string::npos) << Log();
}

// ---- Missing articles ----

TEST_F(ZelvorParts, AMissingPartitionOrScrewKitArticleIsLoggedAndAddsNothing) {
  using Operation = void (CSymbolConfigZelvor::*)(CMountingInfo*);
  const struct {
    const char* deleted;
    Operation mount;
    const char* logged;
  } cases[] = {
      {"1350", &CSymbolConfigZelvor::MountPartitions, "Pas de produit cloison de séparation dans la base"},
      {"1351", &CSymbolConfigZelvor::MountScrewKits, "Pas de produit vis dans la base"},
  };
  for (const auto& c : cases) {
    Execute(std::string("DELETE FROM Ref WHERE nIdRef = ") + c.deleted);
    // A compartment beside a small device, and the kit's screws.
    CGivenZelvor board("ZP", 1341);
    board.SetSteps(10);
    board.SetSpans(2);
    Place(board, "KIT6", "ZN-KITCPT", 0, 0);
    Place(board, "DEV1", "ZN-SMAABRT", 1, 0);
    auto node = Enclosure("ZN-5F400");
    (board.*c.mount)(node.get());
    EXPECT_TRUE(node->GetChildren().IsEmpty()) << c.logged;
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
  }
}

}  // namespace plannertest::zelvorparts
