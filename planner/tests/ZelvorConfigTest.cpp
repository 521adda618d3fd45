// The Zelvor configurator on the sample catalogue: the standard sizes of
// its vignette and the sizing of coupled enclosures, the configurations a
// size offers with their plinths, the catalogue searches, and the mounting
// driver's order, conditions and records (with a configurator that records
// the operations it is asked for).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ArchiveBytes.h"
#include "MountTestSupport.h"
#include "SymbolTestSupport.h"
#include "app/TovrenApp.h"
#include "app/XException.h"
#include "configurators/OptionMapZelvor.h"
#include "configurators/RefInConfList.h"
#include "configurators/SymbolConfigZelvor.h"
#include "configurators/TovrenEnvelopeDlg1.h"
#include "controls/DialogDriver.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "select/ExtendedReference.h"
#include "windows/DialogEntries.h"

namespace plannertest::zelvorconfig {

using Strings = std::vector<std::string>;

constexpr const char* kNoConfiguration = "Det finnes ingen mulig konfigurasjon for denne type skap!";

// A marker zone of a standard size: that many spans (1250 in the library)
// and steps (375) from the vignette's origin (10, 20).
vostic::TestCnct SizeZone(int spans, int steps) {
  const LONG x = 10 + spans * 1250, y = 20 + steps * 375;
  return {"OWN", RECT{x, y, x, y}};
}

vostic::TestSymbol Vignette(const char* name, const char* ip, std::vector<vostic::TestCnct> zones,
                            const char* duct = "1") {
  vostic::TestSymbol v;
  v.name = name, v.category = 1, v.drawing = RECT{0, 4000, 1250, 0}, v.origin = POINT{10, 20};
  v.cncts = std::move(zones);
  v.atts = {{"TypSys", false, 0, "4"}, {"IP", false, 0, ip}, {"Gaine", false, 0, duct}};
  return v;
}

// ZV: sizes (2, 10), (1, 10), (1, 5) in that order; ZN1 and ZN1G (duct on
// the left) the one size of the sample's Zelvor N rows at 1 span; ZS2 and
// ZS3 Zelvor S of 2 and 3 spans; ZBIG a size no row has. DEV: 200 x 3000 once
// doubled, hooked at its corner.
class ZelvorBoards : public OwnSymbols {
 protected:
  void SetUp() override {
    OwnSymbols::SetUp();
    CItemCounter::Reset();
    const std::vector<CModel> models = {CModel("TypSys", "Systemtype"), CModel("IP", "Kapslingsgrad"),
                                        CModel("Gaine", "Kabelkanal")};
    vostic::TestSymbol dev;
    dev.name = "DEV", dev.drawing = RECT{0, 1500, 100, 0}, dev.cncts = {{"HOOK", RECT{}, POINT{0, 0}}};
    Write({CCnctType("OWN", 0x20010000, 0, 0x80000), CCnctType("HOOK", 0x11000000)}, models,
          {Vignette("ZV", "3010", {SizeZone(2, 10), SizeZone(1, 10), SizeZone(1, 5)}),
           Vignette("ZN1", "3010", {SizeZone(1, 10)}), Vignette("ZN1G", "3010", {SizeZone(1, 10)}, "Gauche"),
           Vignette("ZS2", "5510", {SizeZone(2, 10)}), Vignette("ZS3", "5510", {SizeZone(3, 10)}),
           Vignette("ZBIG", "3010", {SizeZone(4, 10)}), dev});
  }

  template <class Board = CSymbolConfigZelvor>
  static std::unique_ptr<Board> Make(const char* name) {
    auto board = std::make_unique<Board>(name, "", "Quenor");
    board->LoadFromLibrary();
    return board;
  }
  template <class Board = CSymbolConfigZelvor>
  static Board* Couple(CSymbolConfigZelvor& parent, const char* name, int x, int y) {
    Board* board = Make<Board>(name).release();
    parent.AddChild(board, x, y);
    return board;
  }
  static void AddDevice(CSymbolParent& board, int x, int y) {
    auto* dev = new CSymbol("DEV", "", "Quenor", nullptr);
    dev->LoadFromLibrary();
    board.AddChild(dev, x, y);
  }
  static void Fit(CSymbolConfigZelvor& board) {
    int steps = 0, stepsAbove = 0, spans = 0;
    board.FitEnvelope(&steps, &stepsAbove, &spans);
  }
};

// Board positions of a coupled enclosure beside its parent and above it.
constexpr int kBeside = 2520, kAbove = -8100;

// ---- Sizes ----

TEST_F(ZelvorBoards, CandidateSizesComeFromTheOwnZonesSmallestFirst) {
  auto board = Make("ZV");
  CEnvelopeSizeArray sizes;
  board->GetCandidateSizes(sizes);
  ASSERT_EQ(sizes.GetSize(), 3);
  EXPECT_EQ(sizes[0], (SEnvelopeSize{1, 5}));
  EXPECT_EQ(sizes[1], (SEnvelopeSize{1, 10}));
  EXPECT_EQ(sizes[2], (SEnvelopeSize{2, 10}));
}

TEST_F(ZelvorBoards, TheEnclosureTakesTheFirstSizeThatHoldsItsContents) {
  // The device's top (doubled 3000 above its hook) and right (200) from the
  // origin (20, 40) give the steps and spans it needs.
  const struct {
    const char* what;
    std::vector<POINT> devices;
    long steps, spans;
    bool empty;
  } cases[] = {
      {"nothing: the first size", {}, 5, 1, true},
      {"3 steps", {{100, 0}}, 5, 1, false},
      {"7 steps", {{100, 2500}}, 10, 1, false},
      {"2 spans", {{4900, 0}}, 10, 2, false},
      {"12 steps, held by no size: the last", {{100, 6500}}, 10, 2, false},
  };
  for (const auto& c : cases) {
    auto board = Make("ZV");
    for (const POINT& p : c.devices) AddDevice(*board, p.x, p.y);
    int steps = 0, stepsAbove = 0, spans = 0;
    board->FitEnvelope(&steps, &stepsAbove, &spans);
    EXPECT_EQ(std::make_tuple(board->GetSteps(), board->GetSpans(), board->IsEmpty()),
              std::make_tuple(c.steps, c.spans, c.empty))
        << c.what;
    EXPECT_EQ(std::make_pair(long(steps), long(spans)), std::make_pair(c.steps, c.spans)) << c.what;
  }
}

TEST_F(ZelvorBoards, EnclosuresSideBySideShareTheirSteps) {
  auto root = Make("ZV");
  AddDevice(*root, 100, 0);  // 3 steps would do
  CSymbolConfigZelvor* right = Couple(*root, "ZV", kBeside, 0);
  AddDevice(*right, 100, 2500);  // 7 steps
  Fit(*root);
  EXPECT_EQ(std::make_pair(root->GetSteps(), root->GetSpans()), std::make_pair(10L, 1L));
  EXPECT_EQ(std::make_pair(right->GetSteps(), right->GetSpans()), std::make_pair(10L, 1L));
  EXPECT_EQ(std::make_pair(right->GetColumn(), right->GetRow()), std::make_pair(1L, 0L));
}

TEST_F(ZelvorBoards, StackedEnclosuresShareTheirSpans) {
  auto root = Make("ZV");
  AddDevice(*root, 2400, 0);  // 1 span
  CSymbolConfigZelvor* upper = Couple(*root, "ZV", 0, kAbove);
  AddDevice(*upper, 4900, 0);  // 2 spans
  Fit(*root);
  EXPECT_EQ(std::make_pair(root->GetSteps(), root->GetSpans()), std::make_pair(10L, 2L));
  EXPECT_EQ(std::make_pair(upper->GetSteps(), upper->GetSpans()), std::make_pair(10L, 2L));
  EXPECT_EQ(std::make_pair(upper->GetColumn(), upper->GetRow()), std::make_pair(0L, 1L));
}

// ---- Configurations ----

// (article, depth, variant, door kind, plinth kind) of each descriptor.
using Offer = std::tuple<int, int, int, int, int>;

std::vector<Offer> OffersOf(const CConfigDescriptorList& list, const COptionMapZelvor& map) {
  std::vector<Offer> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CConfigDescriptor& d = list.GetNext(pos);
    const int article =
        map.FindValue(d.nIPBase, d.nIP1, d.nIPMax, d.lDepth, d.lVariant, d.lDoorKind, d.lPlinthKind);
    out.emplace_back(article, d.lDepth, d.lVariant, d.lDoorKind, d.lPlinthKind);
  }
  return out;
}

TEST_F(ZelvorBoards, EachConfigurationIsOfferedWithThePlinthsItCanHave) {
  const struct {
    const char* board;
    int ip, spans;
    std::vector<Offer> offers;
  } cases[] = {
      // ZN-1F400-I0 has its own 100 mm plinth; the others at depth 400 take
      // either plinth of their accessories; none at depth 250.
      {"ZN1",
       3010,
       1,
       {{1250, 400, 0, 0, 1},
        {1251, 400, 0, 1, 0}, {1251, 400, 0, 1, 1}, {1251, 400, 0, 1, 2},
        {1252, 400, 1, 1, 0}, {1252, 400, 1, 1, 1}, {1252, 400, 1, 1, 2},
        {1253, 400, 1, 2, 0}, {1253, 400, 1, 2, 1}, {1253, 400, 1, 2, 2},
        {1254, 250, 0, 0, 0},
        {1255, 250, 1, 0, 0}}},
      // ZS-2F400-I1 has its own 150 mm plinth: kind 2 only.
      {"ZS2", 5510, 2, {{1278, 400, 0, 0, 0}, {1279, 400, 0, 1, 2}}},
  };
  for (const auto& c : cases) {
    auto board = Make(c.board);
    CRefInConfList rows;
    rows.Load(4, c.ip, c.spans, 10, -1);
    rows.FilterMontDV(board->GetDuctSide());
    COptionMapZelvor map;
    CConfigDescriptorList list;
    board->BuildConfigurations(rows, map, list);
    EXPECT_EQ(OffersOf(list, map), c.offers) << c.board;
    EXPECT_EQ(list.GetHead().nIPBase, c.ip == 3010 ? 3007 : 5507) << c.board;
  }
}

TEST_F(ZelvorBoards, TheSearchesFindTheFrameAndThePlinthArticles) {
  auto board = Make("ZN1");
  Fit(*board);  // 10 steps
  const std::unique_ptr<CExtendedReference> enclosure(new CExtendedReference(GetConnection(), 1251));
  enclosure->Load();
  const struct {
    const char* what;
    int found, expected;
  } cases[] = {
      {"upright of 5 steps", board->FindUpright(5), 1281},
      {"upright of 7: the shortest longer one", board->FindUpright(7), 1282},
      {"upright of 3", board->FindUpright(3), 1281},
      {"upright of 11: only one longer than the enclosure", board->FindUpright(11), -1},
      {"upright of 0", board->FindUpright(0), -1},
      {"crossbar of 2 spans", board->FindCrossbar(2), 1285},
      {"crossbar of 3 spans", board->FindCrossbar(3), 1286},
      {"crossbar of 4 spans", board->FindCrossbar(4), 1320},
      {"crossbar of 5 spans", board->FindCrossbar(5), 1321},
      {"crossbar of 6 spans", board->FindCrossbar(6), -1},
      {"crossbar of 0 spans", board->FindCrossbar(0), -1},
      {"plinth 100", board->FindPlinth(1, 250, 400, enclosure.get()), 1276},
      {"plinth 150", board->FindPlinth(2, 250, 400, enclosure.get()), 1277},
      {"plinth 200", board->FindPlinth(3, 250, 400, enclosure.get()), -1},
      {"plinth 100 at another width", board->FindPlinth(1, 500, 400, enclosure.get()), -1},
      {"plinth 100 at another depth", board->FindPlinth(1, 250, 250, enclosure.get()), -1},
      {"plinth of no enclosure", board->FindPlinth(1, 250, 400, nullptr), -1},
      {"no plinth kind", board->FindPlinth(0, 250, 400, enclosure.get()), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;
}

TEST_F(ZelvorBoards, ASizeWithoutConfigurationsStopsTheMountingWith27267) {
  auto board = Make("ZBIG");
  Fit(*board);
  CConfigDescriptor current;
  std::uint16_t article = 0;
  try {
    board->ChooseConfiguration(current, &article);
    FAIL() << "no XMount";
  } catch (const XMount& e) {
    EXPECT_STREQ(e.GetMessage(), kNoConfiguration);
    EXPECT_STREQ(e.GetFile(), "SymbolConfigZelvor");
  }
  EXPECT_TRUE(current.IsUnset());
}

// ---- The mounting driver ----

// A configurator that answers its configuration itself and records, in a
// list its whole assembly shares, each operation it is asked for.
class CRecordingZelvor : public CSymbolConfigZelvor {
 public:
  using CSymbolConfigZelvor::CSymbolConfigZelvor;

  Strings* calls = nullptr;
  std::string label;  // the board's name in the calls, its symbol's by default
  CConfigDescriptor choice;
  std::uint16_t article = 1251;
  int cablePlates = 0;
  // The side-panel identifier the board found for its row, as it found it.
  long foundSidePanelId = -99;

  int ChooseConfiguration(CConfigDescriptor& current, std::uint16_t* pArticleId) override {
    Record("Choose");
    current = choice;
    *pArticleId = article;
    return cablePlates;
  }
  void ShowWiringDialog() override { Record("Wiring"); }
  void AddWiringAccessories(CMountingInfo*) override { Record("WiringAccessories"); }
  void MountFrame(const CSisterRefInConfList&, CMountingInfo*) override { Record("Frame"); }
  void MountSidePanels(const CSisterRefInConfList&, CMountingInfo*) override {
    Record("SidePanels");
    foundSidePanelId = GetSidePanelId(GetRow());
    SetSidePanelId(GetRow(), 100 + GetRow());
  }
  void MountDoors(const CSisterRefInConfList&, CExtendedReference*, CMountingInfo*) override { Record("Doors"); }
  void MountBackPanel(const CSisterRefInConfList&, CMountingInfo*) override { Record("BackPanel"); }
  void MountMountingPlate(const CSisterRefInConfList&, CMountingInfo*) override { Record("MountingPlate"); }
  void MountOptions(CExtendedReference*, CMountingInfo*) override { Record("Options"); }
  void MountPlinth(CExtendedReference*, CMountingInfo*, int nKind) override {
    Record("Plinth " + std::to_string(nKind));
  }
  void MountHorizontalJoint(CExtendedReference*, CMountingInfo*) override { Record("HorizontalJoint"); }
  void MountVerticalJoint(CExtendedReference*, CMountingInfo*) override { Record("VerticalJoint"); }
  void MountPartitions(CMountingInfo*) override { Record("Partitions"); }
  void MountCablePlates(CMountingInfo*, int nChoice) override { Record("CablePlates " + std::to_string(nChoice)); }
  void MountScrewKits(CMountingInfo*) override { Record("ScrewKits"); }
  void MountFormPart(const CSisterRefInConfList&, CMountingInfo*) override { Record("FormPart"); }
  void MountRoof(const CSisterRefInConfList&, CMountingInfo*) override { Record("Roof"); }
  void MountFronts(const CSisterRefInConfList&, CMountingInfo*) override { Record("Fronts"); }

 private:
  void Record(const std::string& call) {
    if (calls) calls->push_back((label.empty() ? std::string(GetSymbolName()) : label) + ":" + call);
  }
};

CConfigDescriptor Choice(long door, long plinth, long depth = 400) {
  CConfigDescriptor d;
  d.nIPBase = 3007, d.nIP1 = 4310, d.nIPMax = 3010;
  d.lDepth = depth, d.lVariant = 0, d.lDoorKind = door, d.lPlinthKind = plinth;
  return d;
}

class ZelvorMounting : public ZelvorBoards {
 protected:
  CMountingInfo root_{"PgTovTaH", "Worksheet", "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr};
  Strings calls_;

  CRecordingZelvor* Recording(CRecordingZelvor* board, CConfigDescriptor choice, std::uint16_t article = 1251) {
    board->calls = &calls_;
    board->choice = choice;
    board->article = article;
    return board;
  }
  std::unique_ptr<CRecordingZelvor> Root(const char* name, CConfigDescriptor choice, std::uint16_t article = 1251) {
    auto board = Make<CRecordingZelvor>(name);
    Recording(board.get(), choice, article);
    return board;
  }
};

TEST_F(ZelvorMounting, TheDriverCallsThePartsInOrderAndUnderTheirConditions) {
  const struct {
    const char* what;
    CConfigDescriptor choice;
    std::uint16_t article;
    int cablePlates, serviceMode;
    Strings calls;
  } cases[] = {
      {"no door, no plinth, no cable plates",
       Choice(0, 0),
       1251,
       0,
       0,
       {"Wiring", "Choose", "SidePanels", "Frame", "BackPanel", "MountingPlate", "Options", "WiringAccessories",
        "Partitions", "ScrewKits"}},
      {"a cabinet body with door, plinth and cable plates",
       Choice(1, 2),
       1256,
       3,
       0,
       {"Wiring", "Choose", "FormPart", "Roof", "Fronts", "SidePanels", "Frame", "Doors", "BackPanel",
        "MountingPlate", "Options", "Plinth 2", "WiringAccessories", "Partitions", "CablePlates 3", "ScrewKits"}},
      {"service mode 1: no wiring, partitions or screw kits",
       Choice(2, 1),
       1251,
       1,
       1,
       {"Choose", "SidePanels", "Frame", "Doors", "BackPanel", "MountingPlate", "Options", "Plinth 1",
        "CablePlates 1"}},
      {"service mode 2 is not service mode 1",
       Choice(0, 0),
       1251,
       0,
       2,
       {"Wiring", "Choose", "SidePanels", "Frame", "BackPanel", "MountingPlate", "Options", "WiringAccessories",
        "Partitions", "ScrewKits"}},
  };
  for (const auto& c : cases) {
    CTovrenApp app;
    const_cast<CTovrenCommandLineInfo&>(app.GetCommandLine()).m_nServiceMode = c.serviceMode;
    calls_.clear();
    auto board = Root("ZN1", c.choice, c.article);
    board->cablePlates = c.cablePlates;
    board->AddMountInfo(&root_, 0, 0, 0);
    Strings expected;
    for (const std::string& call : c.calls) expected.push_back("ZN1:" + call);
    EXPECT_EQ(calls_, expected) << c.what;
  }
}

TEST_F(ZelvorMounting, TheEnclosureAndItsFirstGroupAreRecorded) {
  auto board = Root("ZN1", Choice(1, 0, 400));
  board->AddMountInfo(&root_, 3, 40, 50);
  // ZN-1F400-I1 with its upright (which gives the height in steps); the
  // upright shares the enclosure's item number and hangs in no zone.
  EXPECT_EQ(Dump(root_), (Strings{"ZN-1F400-I1 3 40,50 #1 x1 placed", "  ZN-MONTANT -1 0,0 #1 x1"}));
  const CMountingInfo* enclosure = root_.GetChildren().GetHead();
  EXPECT_EQ(std::string(enclosure->GetSymbolName()), "ZNSKAP1");
  EXPECT_EQ(std::string(enclosure->GetProvider()), "Quenor");
  EXPECT_EQ(enclosure->GetSymbol(), board.get());
  EXPECT_EQ(enclosure->IsPlaced(), 1);
  EXPECT_EQ(board->GetDepth(), 400);
  EXPECT_EQ(board->GetHeightInSteps(), 10);
  EXPECT_EQ(board->IsUnderWorksheet(), 1);
  EXPECT_EQ(CItemCounter::Peek(), 2);
}

TEST_F(ZelvorMounting, ADuctOnTheLeftTurnsTheEnclosureHalfRound) {
  auto left = Root("ZN1G", Choice(0, 0));
  left->AddMountInfo(&root_, 0, 0, 0);
  auto right = Root("ZN1", Choice(0, 0));
  right->AddMountInfo(&root_, 0, 0, 0);
  ASSERT_EQ(root_.GetChildren().GetCount(), 2);
  EXPECT_EQ(root_.GetChildren().GetHead()->GetRotation(), 2);
  EXPECT_EQ(root_.GetChildren().GetTail()->GetRotation(), 0);
}

TEST_F(ZelvorMounting, WithoutAParentRecordNothingIsRecordedButTheIdentifierIsTaken) {
  auto board = Root("ZN1", Choice(0, 0));
  board->AddMountInfo(nullptr, 0, 0, 0);
  EXPECT_EQ(CItemCounter::Peek(), 2);
  EXPECT_EQ(board->IsUnderWorksheet(), 0);
  // The parts are still asked for, with no record to hang under.
  EXPECT_EQ(calls_, (Strings{"ZN1:Wiring", "ZN1:Choose", "ZN1:SidePanels", "ZN1:Frame", "ZN1:BackPanel",
                             "ZN1:MountingPlate", "ZN1:Options", "ZN1:WiringAccessories", "ZN1:Partitions",
                             "ZN1:ScrewKits"}));
}

TEST_F(ZelvorMounting, AChoiceWithoutSisterRowsStopsTheMountingWith27267) {
  // -1: the choice was not in the option map; 1100: an article with no
  // sister rows.
  for (const std::uint16_t article : {std::uint16_t(0xFFFF), std::uint16_t(1100)}) {
    auto board = Root("ZN1", Choice(0, 0), article);
    try {
      board->AddMountInfo(&root_, 0, 0, 0);
      ADD_FAILURE() << "no XMount for " << article;
    } catch (const XMount& e) {
      EXPECT_STREQ(e.GetMessage(), kNoConfiguration) << article;
      EXPECT_STREQ(e.GetFile(), "SymbolConfigZelvor") << article;
    }
    EXPECT_TRUE(root_.GetChildren().IsEmpty()) << article;
  }
}

TEST_F(ZelvorMounting, CoupledEnclosuresHangUnderTheirParentsRecordWithTheirJoints) {
  auto root = Root("ZN1", Choice(0, 1));
  auto* right = Recording(Couple<CRecordingZelvor>(*root, "ZN1", kBeside, 0), Choice(0, 1), 1254);
  auto* upper = Recording(Couple<CRecordingZelvor>(*root, "ZN1", 0, kAbove), Choice(0, 1), 1255);
  root->label = "A", right->label = "B", upper->label = "C";
  root->PrepareMount();
  root->AddMountInfo(&root_, 0, 0, 0);
  root->EndMount();
  EXPECT_EQ(Dump(root_), (Strings{"ZN-1F400-I1 0 0,0 #1 x1 placed", "  ZN-MONTANT -1 0,0 #1 x1",
                                  "  ZN-1F250-I0 0 0,0 #2 x1 placed", "    ZN-MONTANT -1 0,0 #2 x1",
                                  "  ZN-1F250-II0 1 0,0 #3 x1 placed", "    ZN-MONTANT -1 0,0 #3 x1"}));
  // Each enclosure after the whole of its parent; the one beside first. The
  // plinth goes to the enclosures without one above them.
  const Strings parts = {"Wiring", "Choose", "SidePanels", "Frame", "BackPanel", "MountingPlate", "Options"};
  const Strings wiring = {"WiringAccessories", "Partitions", "ScrewKits"};
  Strings expected;
  const auto add = [&expected](const std::string& board, const Strings& calls) {
    for (const std::string& call : calls) expected.push_back(board + ":" + call);
  };
  add("A", parts), add("A", wiring);
  add("B", parts), add("B", {"Plinth 1"}), add("B", wiring), add("B", {"HorizontalJoint"});
  add("C", parts), add("C", {"Plinth 1"}), add("C", wiring), add("C", {"VerticalJoint"});
  EXPECT_EQ(calls_, expected);
  EXPECT_EQ(right->IsUnderWorksheet(), 0);
  EXPECT_EQ(upper->IsUnderWorksheet(), 0);
}

TEST_F(ZelvorMounting, ACoupledEnclosureWithoutTheAssemblysDepthStopsTheMountingWith27274) {
  auto root = Root("ZN1", Choice(0, 0, 250), 1254);
  Couple<CSymbolConfigZelvor>(*root, "ZS2", kBeside, 0);  // Zelvor S: depth 400 only
  root->PrepareMount();
  try {
    root->AddMountInfo(&root_, 0, 0, 0);
    ADD_FAILURE() << "no XMount";
  } catch (const XMount& e) {
    EXPECT_STREQ(e.GetMessage(), "Skapet er ikke dypt nok");
    EXPECT_STREQ(e.GetFile(), "SymbolConfigZelvor");
  }
  root->EndMount();
  // The root's record was made before its coupled enclosure was asked.
  EXPECT_EQ(root_.GetChildren().GetCount(), 1);
}

TEST_F(ZelvorMounting, TheSidePanelBlockHoldsEveryRowOfAStack) {
  auto root = Root("ZN1", Choice(0, 0));
  auto* second = Recording(Couple<CRecordingZelvor>(*root, "ZN1", 0, kAbove), Choice(0, 0));
  auto* third = Recording(Couple<CRecordingZelvor>(*second, "ZN1", 0, kAbove), Choice(0, 0));
  root->PrepareMount();
  for (long row = 0; row < 3; ++row) EXPECT_EQ(root->GetSidePanelId(row), -1) << row;
  root->AddMountInfo(&root_, 0, 0, 0);
  EXPECT_EQ(third->GetRow(), 2);
  // Each enclosure found -1 at its row and left its own identifier there.
  for (const CRecordingZelvor* board : {root.get(), second, third})
    EXPECT_EQ(board->foundSidePanelId, -1) << board->GetRow();
  for (long row = 0; row < 3; ++row) EXPECT_EQ(third->GetSidePanelId(row), 100 + row) << row;
  EXPECT_EQ(third->GetSidePanelId(3), -1);  // past the stack: nothing there
  third->SetSidePanelId(3, 7);
  EXPECT_EQ(root->GetSidePanelId(3), -1);
  root->EndMount();
  for (const CRecordingZelvor* board : {root.get(), second, third}) EXPECT_FALSE(board->HasSidePanelIds());
}

// ---- The choice ----

constexpr const char* kEnvelope = "Utvalg av skapegenskaper";
// Items of the envelope dialog: the depth list, the classes, the doors and
// the plinths.
constexpr int kDepths = 27075, kClass1 = 27083, kFullDoor = 27086, kNoPlinth = 27088, kCableEntry = 1142;

// What the dialog showed when it opened: the selected depth line and the
// checked class, door and plinth (0-based within their groups).
struct SShown {
  std::string depth;
  int variant = -1, door = -1, plinth = -1;
};

int CheckedOf(HWND dialog, int first, int count) {
  for (int i = 0; i < count; ++i)
    if (IsDlgButtonChecked(dialog, first + i) == BST_CHECKED) return i;
  return -1;
}

class ZelvorChoice : public ZelvorBoards {
 protected:
  void SetUp() override {
    ZelvorBoards::SetUp();
    CTovrenEnvelopeDlg1::ResetCounter();
    tv::ResetDialogDriver();
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    ZelvorBoards::TearDown();
  }
  // Notes what the dialog shows, clicks the items in turn and ends it with
  // the button.
  void Answer(SShown& shown, std::vector<int> clicks, int button = IDOK) {
    tv::QueueDialogAction(kEnvelope, [&shown](HWND dialog) {
      const int line = ListSelection(dialog, kDepths);
      shown.depth = line >= 0 ? ListEntries(dialog, kDepths)[line] : "";
      shown.variant = CheckedOf(dialog, kClass1, 2);
      shown.door = CheckedOf(dialog, kFullDoor - 1, 3);
      shown.plinth = CheckedOf(dialog, kNoPlinth, 4);
    });
    for (const int id : clicks) tv::QueueDialogAction(kEnvelope, [id](HWND dialog) { tv::ClickControl(dialog, id); });
    tv::QueueDialogAction(kEnvelope, [button](HWND dialog) { tv::EndDialogWith(dialog, button); });
  }
  static int Choose(CSymbolConfigZelvor& board, CConfigDescriptor& current, std::uint16_t& article) {
    Fit(board);
    return board.ChooseConfiguration(current, &article);
  }
};

TEST_F(ZelvorChoice, TheFirstMountingProposesTheFirstConfigurationTheNextOneTheChoice) {
  auto board = Make("ZN1");
  SShown first, second;
  // ZN-1F400-I0 with its own plinth is the first; the user takes the full
  // door (plinth: the first offered, none) and then the 150 mm plinth.
  Answer(first, {kFullDoor, kNoPlinth + 2});
  Answer(second, {});
  for (int mounting = 0; mounting < 2; ++mounting) {
    CMountingInfo records("PgTovTaH", "Worksheet", "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
    CItemCounter::Reset();
    board->PrepareMount();
    QueueWiringAnswer();
    board->AddMountInfo(&records, 0, 0, 0);
    board->EndMount();
    EXPECT_EQ(Dump(records).front(), "ZN-1F400-I1 0 0,0 #1 x1 placed") << mounting;
  }
  EXPECT_EQ((std::make_tuple(first.depth, first.variant, first.door, first.plinth)),
            std::make_tuple(std::string("400 mm"), 0, 0, 1));
  EXPECT_EQ((std::make_tuple(second.depth, second.variant, second.door, second.plinth)),
            std::make_tuple(std::string("400 mm"), 0, 1, 2));
  EXPECT_EQ(board->GetCurrentConfiguration(), (CConfigDescriptor{3007, 4310, 3010, 400, 0, 1, 2}));
}

TEST_F(ZelvorChoice, TheAnswerIsTheCablePlateChoiceOfTheDialog) {
  // Zelvor S at 3 spans needs "PlaCablH" for its highest degree: the dialog
  // offers the cable entry.
  auto board = Make("ZS3");
  CConfigDescriptor current;
  std::uint16_t article = 0;
  SShown shown;
  Answer(shown, {kCableEntry});
  EXPECT_EQ(Choose(*board, current, article), 1);
  EXPECT_EQ(article, 1280);
  EXPECT_EQ(current, (CConfigDescriptor{5507, 5510, 5510, 400, 0, 0, 0}));
}

TEST_F(ZelvorChoice, AReopenedProjectProposesTheFirstConfigurationAgain) {
  auto board = Make<CRecordingZelvor>("ZN1");
  Fit(*board);
  // A mounting whose choice the board keeps: ZN-1F250-I0 at depth 250.
  board->choice = Choice(0, 0, 250);
  board->article = 1254;
  CMountingInfo root("PgTovTaH", "Worksheet", "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
  board->AddMountInfo(&root, 0, 0, 0);
  ASSERT_EQ(board->GetCurrentConfiguration().lDepth, 250);
  // The project file holds the board without it.
  CSymbolConfigZelvor reopened;
  ASSERT_EQ(Load(reopened, Stored(*board)), -1);
  reopened.LoadFromLibrary();
  EXPECT_TRUE(reopened.GetCurrentConfiguration().IsUnset());
  SShown shown;
  Answer(shown, {});
  CConfigDescriptor current = reopened.GetCurrentConfiguration();
  std::uint16_t article = 0;
  Choose(reopened, current, article);
  EXPECT_EQ((std::make_tuple(shown.depth, shown.door, shown.plinth)), std::make_tuple(std::string("400 mm"), 0, 1));
  EXPECT_EQ(article, 1250);
}

TEST_F(ZelvorChoice, CancellingTheDialogStopsTheMountingWith27268) {
  auto board = Make("ZN1");
  CConfigDescriptor current;
  std::uint16_t article = 0;
  SShown shown;
  Answer(shown, {}, IDCANCEL);
  try {
    Choose(*board, current, article);
    FAIL() << "no XMount";
  } catch (const XMount& e) {
    EXPECT_STREQ(e.GetMessage(), "Bruker har avbrutt konfigurasjonsutvalget");
    EXPECT_STREQ(e.GetFile(), "SymbolConfigZelvor");
  }
  EXPECT_EQ(shown.depth, "400 mm");  // the dialog was shown
}

TEST_F(ZelvorChoice, ACoupledEnclosureIsProposedTheConfigurationNearestItsParents) {
  auto root = Make("ZN1");
  Couple(*root, "ZS2", kBeside, 0);
  SShown rootShown, rightShown;
  std::vector<std::string> rightDepths;
  Answer(rootShown, {kFullDoor});  // ZN-1F400-I1, no plinth
  tv::QueueDialogAction(kEnvelope, [&rightDepths](HWND dialog) { rightDepths = ListEntries(dialog, kDepths); });
  Answer(rightShown, {});
  CMountingInfo records("PgTovTaH", "Worksheet", "Quenor", 0, 0, 0, 1, ULVARN_ID_UNDEFINED, "", nullptr);
  root->PrepareMount();
  QueueWiringAnswer();
  root->AddMountInfo(&records, 0, 0, 0);
  root->EndMount();
  // Its rows' nearest to (400, class I, full door) is ZS-2F400-I1, whose
  // only plinth (its own 150 mm one) the dialog moves to; the depth stays.
  EXPECT_EQ(rightDepths, Strings{"400 mm"});
  EXPECT_EQ((std::make_tuple(rightShown.depth, rightShown.variant, rightShown.door, rightShown.plinth)),
            std::make_tuple(std::string("400 mm"), 0, 1, 2));
  // Each with its frame and parts: the uprights on its outer edges (the
  // coupled one's right edge is its second boundary's); the coupled one's
  // plinth is its own.
  EXPECT_EQ(Dump(records),
            (Strings{"ZN-1F400-I1 0 0,0 #1 x1 placed", "  ZN-MONTANT -1 0,0 #1 x1", "  ZN-STOLPE10 0 0,0 #2 x1 placed",
                     "  ZN-STOLPE10 1 0,0 #2 x1 placed", "  ZN-DOR 0 0,0 #3 x1 placed", "  ZN-BAKPL 0 0,0 #4 x1 placed",
                     "  ZN-SOKKEL100 -3 0,0 #5 x1 placed", "  ZS-2F400-I1 0 0,0 #6 x1 placed",
                     "    ZN-MONTANT -1 0,0 #6 x1", "    ZN-STOLPE10 0 0,0 #7 x1 placed",
                     "    ZN-STOLPE10 3 0,0 #7 x1 placed", "    ZN-DOR 0 0,0 #8 x1 placed",
                     "    ZN-BAKPL 0 0,0 #9 x1 placed", "    ZS-2F400-I1 -3 0,0 #6 x0 placed",
                     "    ZN-SKJOTH -1 0,0 #-1 x2"}));
}

}  // namespace plannertest::zelvorconfig
