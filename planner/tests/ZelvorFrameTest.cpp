// The frame of Zelvor enclosures on small hand-made boards and the sample
// catalogue's uprights and crossbars: where uprights stand and where
// devices that the frame may not pass interrupt them, the crossbars that
// carry the pieces, their identifiers and packs, the record tree with the
// devices on their uprights, and the busbar supports in their zones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MountTestSupport.h"
#include "SymbolTestSupport.h"
#include "app/XException.h"
#include "configurators/SisterRefInConfList.h"
#include "configurators/SymbolConfigZelvor.h"
#include "layout/ItemCounter.h"
#include "layout/MontantTraverse.h"
#include "layout/MountingInfo.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "sqelta/Query.h"
#include "symbols/AttrZone.h"
#include "symbols/SymbolBusBar.h"

namespace plannertest::zelvorframe {

using Strings = std::vector<std::string>;

// Devices of the sample catalogue: a switch the frame may not pass
// ("-PsgMt" 0), a meter it may pass ("-PsgMt" 1), and a breaker that says
// nothing about it.
constexpr const char* kSwitch = "ZN-BRYTER2F";
constexpr const char* kMeter = "ZN-MAALER2F";
constexpr const char* kBreaker = "Q60C16-1";

constexpr int kSpanWidth = 2500, kStepHeight = 750;

// A symbol `spans` wide and `steps` high on the Zelvor grid (1250 by 375 in
// the library), hooked at its corner.
vostic::TestSymbol Block(const char* name, int spans, int steps) {
  vostic::TestSymbol s;
  s.name = name, s.drawing = RECT{0, steps * 375, spans * 1250, 0}, s.cncts = {{"HOOK", RECT{}, POINT{0, 0}}};
  return s;
}

// Three spans by twelve steps, with a horizontal rail four steps above the
// bottom and a vertical one at 2.4 spans.
vostic::TestSymbol Vignette() {
  vostic::TestSymbol v;
  v.name = "Z", v.category = 1, v.drawing = RECT{0, 4500, 3750, 0};
  v.cncts = {{"RAIL", RECT{0, 1500, 3750, 1500}}, {"RAIL", RECT{3000, 4500, 3000, 0}}};
  v.atts = {{"TypSys", false, 0, "4"}};
  return v;
}

// Each record below the node: reference, zone, position along its parent
// and item number, indented by depth.
void Lines(const CMountingInfo& record, int depth, Strings& out) {
  for (POSITION pos = record.GetChildren().GetHeadPosition(); pos;) {
    const CMountingInfo& child = *record.GetChildren().GetNext(pos);
    out.push_back(std::string(2 * depth, ' ') + child.GetReferenceName().GetString() + " z" +
                  std::to_string(child.GetZone()) + " @" + std::to_string(child.GetX()) + " #" +
                  std::to_string(child.GetItemNumber()));
    Lines(child, depth + 1, out);
  }
}

// Kind, column, first step, length and item number of each member.
Strings Members(const CMontantTraverseList& list) {
  Strings out;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CMontantTraverse& m = *list.GetNext(pos);
    out.push_back("k" + std::to_string(m.GetFirst()) + " c" + std::to_string(m.GetThird()) + " s" +
                  std::to_string(m.GetFourth()) + " l" + std::to_string(m.GetSecond()) + " #" +
                  std::to_string(m.GetItemNumber()));
  }
  return out;
}

class ZelvorFrame : public OwnSymbols {
 protected:
  void SetUp() override {
    OwnSymbols::SetUp();
    CItemCounter::Reset();
    CSymbolConfigZelvor::ResetCrossbarPacks();
    CCnctType rail("RAIL", 0x20020000);
    rail.AddAcceptedHook("HOOK");
    Write({CCnctType("HOOK", 0x11000000), rail}, {CModel("TypSys", "Systemtype")},
          {Vignette(), Block("DEV", 1, 1), Block("DEV2", 1, 2), Block("WIDE", 2, 2), Block("WIDE3", 3, 2),
           Block("MEK", 1, 1)});
  }
  void TearDown() override {
    CSymbolConfigZelvor::ResetCrossbarPacks();
    OwnSymbols::TearDown();
  }

  static std::unique_ptr<CSymbolConfigZelvor> Board(int spans, int steps) {
    auto board = std::make_unique<CSymbolConfigZelvor>("Z", "", "Quenor");
    board->LoadFromLibrary();
    board->SetSpans(spans);
    board->SetSteps(steps);
    return board;
  }
  // A symbol whose first cell is (span, step); steps count from the top.
  static CSymbol* Place(CSymbolConfigZelvor& board, const char* symbol, const char* reference, int span, int step) {
    auto* child = new CSymbol(symbol, reference, "Quenor", nullptr);
    child->LoadFromLibrary();
    board.AddChild(child, span * kSpanWidth, static_cast<int>(board.GetSteps() - step) * kStepHeight);
    return child;
  }
  // The tree under a record the fixture keeps: the board's lists point
  // into it.
  Strings MountFrame(CSymbolConfigZelvor& board) {
    node_ = std::make_unique<CMountingInfo>("", "ENCLOSURE", "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
    board.MountFrame(CSisterRefInConfList(), node_.get());
    Strings lines;
    Lines(*node_, 0, lines);
    return lines;
  }

  std::unique_ptr<CMountingInfo> node_;
};

// ---- Uprights and the tree ----

TEST_F(ZelvorFrame, OneSpanHasTwoFullUprightsOfOneIdentifierAndItsDeviceOnTheLeftOneOnce) {
  auto board = Board(1, 10);
  Place(*board, "DEV2", kBreaker, 0, 3);  // two steps high
  EXPECT_EQ(MountFrame(*board), (Strings{
                                    "ZN-STOLPE10 z0 @0 #1",
                                    "  Q60C16-1 z0 @3 #2",
                                    "ZN-STOLPE10 z1 @0 #1",
                                }));
  EXPECT_EQ(Members(board->GetUprights()), (Strings{"k1 c0 s0 l10 #1", "k0 c1 s0 l10 #1"}));
  EXPECT_TRUE(board->GetCrossbars().IsEmpty());
  // Upright, 10 steps of 750 long, drawn by the article's panel.
  const std::string undefined = std::to_string(ULVARN_ID_UNDEFINED);
  EXPECT_EQ(Fields(*board->GetUprights().GetHead()),
            "ZNSTOLPE|ZN-STOLPE10|Quenor|#1|r0|l7500|x1|id" + undefined + "||");
}

TEST_F(ZelvorFrame, TheFrameTreeFollowsTheDevicesAndWhatTheyLetPass) {
  // Breakers at (0, 1) and (1, 8); a device two spans wide at (0, 4).
  const struct {
    const char* what;
    const char* wide;  // null: none
    Strings tree;
  } cases[] = {
      {"nothing across the boundary: one inner upright of the full height",
       nullptr,
       {"ZN-STOLPE10 z0 @0 #1", "  Q60C16-1 z0 @1 #3", "ZN-STOLPE10 z1 @0 #2", "ZN-STOLPE10 z2 @0 #2",
        "  Q60C16-1 z0 @8 #4", "ZN-STOLPE10 z3 @0 #1"}},
      {"a meter across it: the upright passes behind",
       kMeter,
       {"ZN-STOLPE10 z0 @0 #1", "  Q60C16-1 z0 @1 #3", "  ZN-MAALER2F z0 @4 #4", "ZN-STOLPE10 z1 @0 #2",
        "ZN-STOLPE10 z2 @0 #2", "  Q60C16-1 z0 @8 #5", "ZN-STOLPE10 z3 @0 #1"}},
      {"an article the catalogue does not know: it passes too",
       "UKJENT-2F",
       {"ZN-STOLPE10 z0 @0 #1", "  Q60C16-1 z0 @1 #3", "  UKJENT-2F z0 @4 #4", "ZN-STOLPE10 z1 @0 #2",
        "ZN-STOLPE10 z2 @0 #2", "  Q60C16-1 z0 @8 #5", "ZN-STOLPE10 z3 @0 #1"}},
      // The upper piece ends on the crossbar at the switch's top, the lower
      // one stands on the crossbar below it.
      {"a switch across it: interrupted, with a crossbar at each end",
       kSwitch,
       {"ZN-STOLPE10 z0 @0 #1", "  ZN-TRAV2 z0 @4 #4", "  ZN-TRAV2 z0 @6 #5", "    ZN-STOLPE5 z0 @0 #3",
        "    ZN-STOLPE5 z1 @0 #3", "      Q60C16-1 z0 @2 #6", "  Q60C16-1 z0 @1 #7", "  ZN-BRYTER2F z0 @4 #8",
        "ZN-STOLPE5 z1 @0 #2", "ZN-STOLPE5 z2 @0 #2", "ZN-STOLPE10 z3 @0 #1"}},
  };
  for (const auto& c : cases) {
    CItemCounter::Reset();
    auto board = Board(2, 10);
    Place(*board, "DEV", kBreaker, 0, 1);
    Place(*board, "DEV", kBreaker, 1, 8);
    if (c.wide) Place(*board, "WIDE", c.wide, 0, 4);
    EXPECT_EQ(MountFrame(*board), c.tree) << c.what;
  }
}

TEST_F(ZelvorFrame, AnEmptyBoundaryGetsNoInnerUpright) {
  auto board = Board(2, 10);
  EXPECT_EQ(MountFrame(*board), (Strings{"ZN-STOLPE10 z0 @0 #1", "ZN-STOLPE10 z3 @0 #1"}));
}

TEST_F(ZelvorFrame, TwoInterruptedUprightsThatNeedTheSameCrossbarShareIt) {
  // A switch across both boundaries; breakers in the middle span above and
  // below it.
  auto board = Board(3, 10);
  Place(*board, "WIDE3", kSwitch, 0, 4);
  Place(*board, "DEV", kBreaker, 1, 1);
  Place(*board, "DEV", kBreaker, 1, 8);
  const Strings tree = MountFrame(*board);
  EXPECT_EQ(Members(board->GetUprights()),
            (Strings{"k1 c0 s0 l10 #1", "k0 c1 s0 l4 #2", "k1 c1 s0 l4 #2", "k0 c1 s6 l4 #3", "k1 c1 s6 l4 #3",
                     "k0 c2 s0 l4 #4", "k1 c2 s0 l4 #4", "k0 c2 s6 l4 #5", "k1 c2 s6 l4 #5", "k0 c3 s0 l10 #1"}));
  // Three spans are sold by four: both crossbars come from one package.
  EXPECT_EQ(Members(board->GetCrossbars()), (Strings{"k1 c0 s4 l3 #6", "k1 c0 s6 l3 #6"}));
  // Crossbars lie across: turned a quarter, 3 spans of 2500 long.
  EXPECT_EQ(Fields(*board->GetCrossbars().GetHead()),
            "ZNTRAV|ZN-TRAV3|Quenor|#6|r1|l7500|x1|id" + std::to_string(ULVARN_ID_UNDEFINED) + "||");
  EXPECT_EQ(tree, (Strings{"ZN-STOLPE10 z0 @0 #1", "  ZN-TRAV3 z0 @4 #6", "  ZN-TRAV3 z0 @6 #6",
                           "    ZN-STOLPE5 z0 @0 #3", "    ZN-STOLPE5 z1 @0 #3", "      Q60C16-1 z0 @2 #7",
                           "    ZN-STOLPE5 z2 @0 #5", "    ZN-STOLPE5 z3 @0 #5", "  ZN-BRYTER2F z0 @4 #8",
                           "ZN-STOLPE5 z1 @0 #2", "ZN-STOLPE5 z2 @0 #2", "  Q60C16-1 z0 @1 #9",
                           "ZN-STOLPE5 z3 @0 #4", "ZN-STOLPE5 z4 @0 #4", "ZN-STOLPE10 z5 @0 #1"}));
}

TEST_F(ZelvorFrame, FourCrossbarsOfAPackOfFourShareAnIdentifierAndTheFifthOpensAnother) {
  // Switches across the whole board at steps 2, 6 and 10 of twelve; a
  // breaker in the middle span between them: five crossbars of 3 spans.
  auto board = Board(3, 12);
  for (int step : {2, 6, 10}) Place(*board, "WIDE3", kSwitch, 0, step);
  for (int step : {0, 4, 8}) Place(*board, "DEV", kBreaker, 1, step);
  MountFrame(*board);
  EXPECT_EQ(Members(board->GetCrossbars()), (Strings{"k1 c0 s2 l3 #8", "k1 c0 s4 l3 #8", "k1 c0 s6 l3 #8",
                                                     "k1 c0 s8 l3 #8", "k1 c0 s10 l3 #9"}));
  EXPECT_EQ(Members(board->GetUprights()).front(), "k1 c0 s0 l12 #1");
}

TEST_F(ZelvorFrame, AMissingCrossbarIsLoggedAndTheUprightsItWouldCarryHangNowhere) {
  // The two-span crossbar loses its length: no article for it.
  ASSERT_EQ(CQuery(GetConnection()).Query("DELETE FROM DatShort_1 WHERE nIdRef = 1285 AND nIdModel = 111"), 1);
  auto board = Board(2, 10);
  Place(*board, "DEV", kBreaker, 0, 1);
  Place(*board, "DEV", kBreaker, 1, 8);
  Place(*board, "WIDE", kSwitch, 0, 4);
  EXPECT_EQ(MountFrame(*board), (Strings{"ZN-STOLPE10 z0 @0 #1", "  Q60C16-1 z0 @1 #4", "  ZN-BRYTER2F z0 @4 #5",
                                         "ZN-STOLPE5 z1 @0 #2", "ZN-STOLPE5 z2 @0 #2", "ZN-STOLPE10 z3 @0 #1"}));
  const std::string log = Log();
  const std::string missing = "TOVREN - ERREUR: La traverse de longueur 2 n'existe pas";
  const std::size_t first = log.find(missing);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find(missing, first + 1), std::string::npos) << "one line per crossbar";
  EXPECT_NE(log.find("TOVREN - ERREUR: Les montants de la colonne 1 au pas 6 ne reposent sur aucune traverse"),
            std::string::npos)
      << log;
  // The lists keep what the tree holds.
  EXPECT_EQ(Members(board->GetUprights()),
            (Strings{"k1 c0 s0 l10 #1", "k0 c1 s0 l4 #2", "k1 c1 s0 l4 #2", "k0 c2 s0 l10 #1"}));
  EXPECT_TRUE(board->GetCrossbars().IsEmpty());
}

TEST_F(ZelvorFrame, WithoutAnUprightOfTheLengthTheUprightsStopThere) {
  // Thirteen steps: no upright reaches the full height.
  auto tall = Board(1, 13);
  EXPECT_TRUE(MountFrame(*tall).empty());
  EXPECT_TRUE(tall->GetUprights().IsEmpty());
  // Without a record nothing hangs, and nothing is kept.
  auto board = Board(1, 10);
  board->MountFrame(CSisterRefInConfList(), nullptr);
  EXPECT_TRUE(board->GetUprights().IsEmpty());
}

// ---- Identifiers ----

TEST_F(ZelvorFrame, CrossbarsSoldOneByOneTakeTheirOwnIdentifierThoseInPacksTheirPacks) {
  auto board = Board(3, 10);
  const auto open = [](short id) {
    auto article = std::make_unique<CExtendedReference>(GetConnection(), id);
    article->Load();
    return article;
  };
  const auto single = open(1285), packed = open(1286);
  std::vector<int> ids;
  for (CExtendedReference* article : {packed.get(), single.get(), packed.get(), packed.get(), packed.get(),
                                      packed.get(), single.get()})
    ids.push_back(board->TakeCrossbarIdentifier(*article));
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 1, 1, 1, 3, 4}));
  CSymbolConfigZelvor::ResetCrossbarPacks();
  EXPECT_EQ(board->TakeCrossbarIdentifier(*packed), 5);
}

// A configurator that takes its configuration as given and, for its frame,
// the identifiers of crossbars of three spans (sold by four).
class CPackingZelvor : public CSymbolConfigZelvor {
 public:
  CPackingZelvor(CExtendedReference& crossbar, int count, std::vector<int>& ids)
      : CSymbolConfigZelvor("Z", "", "Quenor"), m_crossbar(crossbar), m_count(count), m_ids(ids) {
    LoadFromLibrary();
  }
  int ChooseConfiguration(CConfigDescriptor& current, std::uint16_t* pArticleId) override {
    current = CConfigDescriptor{3007, 4310, 3010, 400, 0, 0, 0};
    *pArticleId = 1251;
    return 0;
  }
  void ShowWiringDialog() override {}
  void MountFrame(const CSisterRefInConfList&, CMountingInfo*) override {
    for (int i = 0; i < m_count; ++i) m_ids.push_back(TakeCrossbarIdentifier(m_crossbar));
  }

 private:
  CExtendedReference& m_crossbar;
  int m_count;
  std::vector<int>& m_ids;
};

TEST_F(ZelvorFrame, AnAssemblyUnderTheWorksheetOpensNewPacksItsCoupledEnclosuresFillThem) {
  CExtendedReference crossbar(GetConnection(), 1286);
  crossbar.Load();
  const struct {
    const char* parent;  // the reference of the record the root is mounted under
    bool reset;
  } cases[] = {{"Worksheet", true}, {"ENCLOSURE", false}};
  for (const auto& c : cases) {
    CSymbolConfigZelvor::ResetCrossbarPacks();
    std::vector<int> before, root, coupled;
    // A package of an earlier mounting, one crossbar of it taken.
    CPackingZelvor(crossbar, 1, before).MountFrame(CSisterRefInConfList(), nullptr);
    CPackingZelvor board(crossbar, 2, root);
    board.AddChild(new CPackingZelvor(crossbar, 3, coupled), 7600, 0);  // beside it
    CMountingInfo parent("", c.parent, "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
    board.PrepareMount();
    board.AddMountInfo(&parent, 0, 0, 0);
    board.EndMount();
    ASSERT_EQ(root.size(), 2u);
    ASSERT_EQ(coupled.size(), 3u);
    const int pack = c.reset ? root[0] : before[0];
    EXPECT_EQ(c.reset, root[0] != before[0]) << c.parent;
    // The root and its coupled enclosure fill the same package of four...
    EXPECT_EQ((std::vector<int>{root[0], root[1], coupled[0]}), std::vector<int>(3, pack)) << c.parent;
    // ...which is full one crossbar later without the reset.
    EXPECT_EQ(coupled[1] == pack, c.reset) << c.parent;
  }
}

// ---- Busbar supports ----

TEST_F(ZelvorFrame, BusbarSupportsHangInTheirZonesOrStopTheMounting) {
  // The vertical rail comes first (its bottom is lower); on it the support
  // is placed by its step.
  const struct {
    const char* what;
    POINT at;
    Strings tree;  // empty: XMount
  } cases[] = {
      {"on the horizontal rail: its x", {2000, 3000}, {"SBM-MEK z1 @2000 #2"}},
      {"on the vertical rail: its step", {6000, 4500}, {"SBM-MEK z0 @6 #2"}},
      {"off the rails", {1000, 1000}, {}},
  };
  for (const auto& c : cases) {
    CItemCounter::Reset();
    auto board = Board(1, 12);
    auto* support = new CSymbolBusbarMecanique("MEK", "SBM-MEK", "Quenor");
    support->LoadFromLibrary();
    board->AddChild(support, c.at.x, c.at.y);
    try {
      Strings tree = MountFrame(*board);
      ASSERT_FALSE(c.tree.empty()) << c.what << ": no XMount";
      tree.erase(tree.begin(), tree.begin() + 2);  // the uprights
      EXPECT_EQ(tree, c.tree) << c.what;
    } catch (const XMount& e) {
      EXPECT_TRUE(c.tree.empty()) << c.what;
      EXPECT_STREQ(e.GetMessage(), "Unable to locate attraction zone on parent");
      EXPECT_STREQ(e.GetFile(), "SymbolConfigZelvor");
    }
  }
}

// ---- The sample vignettes ----

class ZelvorSampleVignettes : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    OpenSample();
  }
};

// A modular device takes no cell of a Zelvor enclosure's grid: no rail of
// the vignette takes it, and it goes on a kit's rail. The devices a span
// wide or more find a place on both rails of the vignettes wide enough
// for them, and each kit on the kit zone of every span it fits from.
TEST_F(ZelvorSampleVignettes, EachSampleSymbolFindsAPlaceOnTheVignettesOnlyWhereItTakesCells) {
  const struct {
    const char* symbol;
    const char* reference;
    int minSpans;  // the vignettes wide enough for it; 0: no vignette takes it
  } devices[] = {{"QDISJ1M", kBreaker, 0}, {"QDISJ3M", "Q60C16-3", 0}, {"QBRYT2F", kSwitch, 3},
                 {"QMAAL2F", kMeter, 3}};
  for (const char* vignette : {"ZELVORN-1", "ZELVORN-2", "ZELVORN-3", "ZELVORS-1", "ZELVORS-2", "ZELVORS-3"}) {
    CSymbolConfigZelvor board(vignette, "", "Quenor");
    board.LoadFromLibrary();
    const int spans = vignette[8] - '0';
    for (const auto& d : devices) {
      if (d.minSpans > 0 && spans < d.minSpans) continue;
      CSymbol device(d.symbol, d.reference, "Quenor", nullptr);
      device.LoadFromLibrary();
      EXPECT_EQ(board.TakesNoCell(&device), d.minSpans == 0) << vignette << " " << d.symbol;
      int rails = 0;
      const CAttrZoneArray& zones = board.GetZones();
      for (INT_PTR i = 0; i < zones.GetSize(); ++i) {
        if (!zones[i]->Accepts(device.GetHookConnection())) continue;
        ++rails;
        // Dropped with its hook near the rail's left end.
        const CRect& rail = zones[i]->GetRect();
        const CPoint hook = device.GetHookPoint();
        CSymbolParent* parent = nullptr;
        POINT at{};
        EXPECT_EQ(board.FindPlace(&device, rail.left + 10 - hook.x, rail.CenterPoint().y - hook.y, &parent, &at, 300),
                  d.minSpans > 0 ? TRUE : FALSE)
            << vignette << " " << d.symbol << " rail " << i;
      }
      EXPECT_EQ(rails, 2) << vignette << " " << d.symbol;
    }
    for (int width = 1; width <= 3; ++width) {
      const std::string name = "ZNSETT" + std::to_string(width);
      CSymbolParent kit(name.c_str(), ("ZN-SETT" + std::to_string(width)).c_str(), "Quenor", nullptr);
      kit.LoadFromLibrary();
      EXPECT_FALSE(board.TakesNoCell(&kit)) << name;
      for (int span = 0; span < spans; ++span) {
        CSymbolParent* parent = nullptr;
        POINT at{};
        const BOOL found = board.FindPlace(&kit, span * 2500 + 100, 7400, &parent, &at, 600);
        EXPECT_EQ(found, span + width <= spans ? TRUE : FALSE) << vignette << " " << name << " span " << span;
        if (found) {
          EXPECT_EQ(CPoint(at), CPoint(span * 2500, 7500)) << vignette << " " << name;
        }
      }
    }
  }
}

}  // namespace plannertest::zelvorframe
