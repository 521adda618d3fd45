// A busbar set confirmed in the busbar-set dialog, made into its symbols:
// the sample catalogue's Zelvor busbar rows ZN400 (bars of 1000 mm on a
// 1000 mm mechanism, supports every 500 mm, one extra end support) and
// ZN250 (200 mm, every 100 mm), read as the dialog leaves them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SymbolTestSupport.h"
#include "select/BusBar.h"
#include "select/Connection.h"
#include "symbols/SymbolBusBar.h"
#include "view/BusbarSetInsertion.h"

namespace plannertest::busbarsetinsertion {

using Strings = std::vector<std::string>;

Strings Names(const CStringArray& names) {
  Strings out;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) out.emplace_back(names[i]);
  return out;
}

class BusbarSetInsertion : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    OpenSample();
  }
  // The busbar of a sample row as the dialog confirms it: the row's
  // values, its first short-circuit current and a landmark.
  static void Confirm(CBusBar& busBar, const char* panel) {
    busBar.SetPanel(panel);
    EXPECT_EQ(busBar.LoadPanel(), 1) << panel;
    EXPECT_EQ(busBar.LoadIcc(), 1) << panel;
    busBar.SetIndexIcc(0);
    busBar.SetLandmark("CU3");
  }
  struct SupportSeen {
    std::string symbol, reference;
    long offset;
    CPoint position;
    bool ownedByAssembly;
  };
  static std::vector<SupportSeen> Supports(CSymbolBusbarMecanique* assembly) {
    std::vector<SupportSeen> seen;
    for (POSITION pos = assembly->GetChildren().GetHeadPosition(); pos;) {
      auto* support = dynamic_cast<CSymbolBusbarSupport*>(assembly->GetChildren().GetNext(pos));
      if (!support) continue;
      seen.push_back({std::string(support->GetSymbolName()), std::string(support->GetReferenceName()),
                      support->GetOffset(), support->GetPosition(), support->GetParent() == assembly});
    }
    return seen;
  }
};

TEST_F(BusbarSetInsertion, ALongSetGetsItsAssemblyWithAccessoriesAndThreeSupports) {
  CBusBar busBar(GetConnection(), 4, 1, -1);
  Confirm(busBar, "ZN400");
  ASSERT_EQ(busBar.GetDistIcc(), 500);
  CBusbarSetInsertion insertion(busBar);
  insertion.Build();
  CSymbolBusbarMecanique* assembly = insertion.GetAssembly();
  ASSERT_NE(assembly, nullptr);
  EXPECT_STREQ(assembly->GetSymbolName(), "ZNMEK10");
  EXPECT_STREQ(assembly->GetReferenceName(), "ZN-MEK1000");
  EXPECT_EQ(assembly->GetCategory(), 18u) << "found in the library";
  EXPECT_EQ(assembly->GetRotation(), 0);
  EXPECT_EQ(assembly->GetEnvelopeDepth(), 400);
  // Holders and end supports in pairs, in the group's order; supports are
  // needed, so the mechanism's profile kind is asked for twice after them.
  EXPECT_EQ(Names(assembly->GetAccessories()),
            (Strings{"ZN-HOLD250", "ZN-HOLD250", "ZN-ENDEST", "ZN-ENDEST", "ZN-PROF2", "ZN-PROF2"}));
  // L = 1000 + 50, ceil(1050 / 500) = 3 sections, one extra end support:
  // three supports at steps of 1050 / 4 = 262 mm.
  EXPECT_EQ(insertion.GetSupportLength(), 1050);
  EXPECT_EQ(insertion.GetExtraSupports(), 1);
  const auto supports = Supports(assembly);
  ASSERT_EQ(supports.size(), 3u);
  const long offsets[] = {2620, 5240, 7860};
  for (size_t i = 0; i < supports.size(); ++i) {
    EXPECT_EQ(supports[i].offset, offsets[i]);
    EXPECT_EQ(supports[i].symbol, "ZNSINT");
    EXPECT_EQ(supports[i].reference, "ZN-MELLOM");
    EXPECT_EQ(supports[i].position, CPoint(0, 0));
    EXPECT_TRUE(supports[i].ownedByAssembly);
  }
}

TEST_F(BusbarSetInsertion, TheBarSetCarriesTheModelsValuesTurnedByItsOrientation) {
  CBusBar busBar(GetConnection(), 4, 1, -1);
  Confirm(busBar, "ZN250");
  CBusbarSetInsertion insertion(busBar);
  insertion.Build();
  CSymbolBusBar* bars = insertion.GetBusBar();
  ASSERT_NE(bars, nullptr);
  EXPECT_STREQ(bars->GetSymbolName(), "ZN250");
  EXPECT_STREQ(bars->GetLabel(), "CU3");
  EXPECT_EQ(bars->GetRotation(), 1) << "orientation 0";
  EXPECT_EQ(bars->GetLength(), 2000);
  EXPECT_EQ(bars->GetCategory(), 16u);
  const CSymbolBusBar::SValues& v = bars->GetValues();
  EXPECT_EQ(v.wSystemType, 4);
  EXPECT_EQ(v.wHeight, 500);
  EXPECT_EQ(v.wWidth, 100);
  EXPECT_EQ(v.wFirstReferenceLength, 2000);
  EXPECT_EQ(v.wSecondReferenceLength, 2000);
  EXPECT_EQ(v.lMounting[0], 0);
  EXPECT_EQ(v.lMounting[1], 0);
  EXPECT_EQ(v.lMounting[2], 0);
  EXPECT_EQ(v.wPoles, 3);
  EXPECT_EQ(v.wBarsPerPole, 1);
  EXPECT_EQ(v.wCentreDistance, 60);
  EXPECT_EQ(v.wShortCircuitCurrent, 25);
  EXPECT_EQ(v.wSupportDistance, 1000);
  EXPECT_EQ(v.wBarType, 1);
  // Turned a quarter, the bars lie along x; the grab point is the middle.
  CRect extent;
  bars->GetRect(&extent);
  EXPECT_EQ(insertion.GetGrabPoint(), extent.CenterPoint());
  EXPECT_EQ(std::abs(extent.Width()), 2000);
  // The short set: L = 200 + 50 over 100 mm, 3 sections, one extra.
  ASSERT_NE(insertion.GetAssembly(), nullptr);
  EXPECT_STREQ(insertion.GetAssembly()->GetSymbolName(), "ZNMEK2");
  const auto supports = Supports(insertion.GetAssembly());
  ASSERT_EQ(supports.size(), 3u);
  EXPECT_EQ(supports[0].offset, 620);
  EXPECT_EQ(supports[2].offset, 1860);
}

TEST_F(BusbarSetInsertion, WithoutAFictitiousMechanismOnlyTheBarSetIsMade) {
  struct Case {
    short mechanism;
    const char* why;
  } cases[] = {{-1, "no mechanical reference"}, {25, "QSM-185 is no fictitious group"}};
  for (const Case& c : cases) {
    CBusBar busBar(GetConnection(), 4, 1, -1);
    Confirm(busBar, "ZN400");
    busBar.SetIdRefMecanique(c.mechanism);
    CBusbarSetInsertion insertion(busBar);
    insertion.Build();
    EXPECT_EQ(insertion.GetAssembly(), nullptr) << c.why;
    EXPECT_EQ(insertion.GetSupportLength(), 0) << c.why;
    ASSERT_NE(insertion.GetBusBar(), nullptr) << c.why;
    // What the caller takes is no longer the operation's to delete.
    delete insertion.TakeBusBar();
    EXPECT_EQ(insertion.GetBusBar(), nullptr);
  }
}

TEST(BusbarSetRules, OrientationGivesTheQuarterTurnsWithTheDividendsSign) {
  const struct {
    int orientation;
    long rotation;
  } cases[] = {{0, 1}, {1, 0}, {2, 1}, {-1, 0}, {-2, -1}};
  for (const auto& c : cases) EXPECT_EQ(CBusbarSetInsertion::RotationOf(c.orientation), c.rotation) << c.orientation;
}

TEST(BusbarSetRules, SupportsFollowTheSectionsOfTheLengthAndTheExtraSupports) {
  const struct {
    int length, distance, extra, supports;
  } cases[] = {
      {1050, 500, 1, 3}, {1050, 500, 0, 2}, {1000, 500, 0, 1}, {250, 100, 1, 3},
      {0, 500, 1, 0},    {0, 500, 3, 2},    {1050, 0, 1, 0},   {1050, -1, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CBusbarSetInsertion::SupportCount(c.length, c.distance, c.extra), c.supports)
        << c.length << " " << c.distance << " " << c.extra;
}

}  // namespace plannertest::busbarsetinsertion
