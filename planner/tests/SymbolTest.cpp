// The symbol's library side, extent, hit and collision tests, coordinates
// and drawing passes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SymbolTestSupport.h"
#include "select/ExtendedReference.h"
#include "symbols/DrawList.h"
#include "symbols/Symbol.h"
#include "tovreninterface/TovrenInterface.h"
#include "vostic/Sym.h"

namespace plannertest::symbol {

// The test's library: a rail hook of family 0 and a foreign one of family
// 7, and devices 175 x 900 library units (350 x 1800 here) hooked at
// (10, 20); a wide drawing, one that keeps its orientation (17), a plate
// (10) and a device on the foreign hook.
class SymbolModel : public OwnSymbols {
 protected:
  // The base SetUp must run first: it connects the sample catalogue, points the log at the test's
  // folder and clears the message boxes. Write then creates and opens the library that every
  // Placed call loads from.
  void SetUp() override {
    OwnSymbols::SetUp();
    // The two hook types differ in name and in the last argument, the family, which GetHookFamily
    // later reports as 7 for ALIENDEV and 0 for DEV.
    const std::vector<CCnctType> types = {CCnctType("RAILHOOK", 0x11000000), CCnctType("ALIEN", 0x11000000, 0, 7)};
    const std::vector<CModel> models = {CModel("FUNCNAME", "Funksjon", 0x02), CModel("REFMAT", "Referanse", 0x02),
                                        CModel("TypSys", "Systemtype")};
    // Drawings are given with y pointing up, so top is larger than bottom. The symbol doubles them
    // and orders the edges by value: 0, 450, 175, -450 becomes an extent of (0, -900) to (350,
    // 900).
    auto device = [](const char* name, UINT category, RECT drawing, const char* hook = "RAILHOOK") {
      vostic::TestSymbol s;
      s.name = name, s.category = category, s.drawing = drawing;
      s.cncts = {{hook, RECT{0, 10, 175, -10}, POINT{10, 20}}};
      // FUNCNAME and REFMAT carry empty values and TypSys carries 260, so a test can tell an
      // attribute that exists from one that has a value.
      s.atts = {{"FUNCNAME", false, 0, "", POINT{10, 500}}, {"REFMAT", false, 0, "", POINT{10, -550}},
                {"TypSys", false, 0, "260", POINT{}}};
      return s;
    };
    Write(types, models,
          {device("DEV", 2, RECT{0, 450, 175, -450}), device("WIDE", 2, RECT{0, 100, 400, 0}),
           device("FIXED", 17, RECT{0, 100, 400, 0}), device("PLATE", 10, RECT{0, 100, 400, 0}),
           device("ALIENDEV", 2, RECT{0, 450, 175, -450}, "ALIEN")});
  }

  // A loaded symbol of the test's library at a position and rotation.
  std::unique_ptr<CSymbol> Placed(const char* name, int x = 0, int y = 0, long rotation = 0,
                                  const char* reference = "Q60C10-1") {
    auto s = std::make_unique<CSymbol>(name, reference, "Quenor", nullptr);
    // A result of 1 doesn't prove that the symbol was found, since a name missing from the library
    // gives 1 as well. Tests that depend on the drawing check the extent or the library symbol.
    EXPECT_EQ(s->LoadFromLibrary(), 1);
    s->SetPosition(x, y);
    s->SetRotation(rotation);
    return s;
  }

  static CRect Extent(CSymbol& s) {
    CRect r;
    s.GetRect(&r);
    return r;
  }
};

// A quarter turn takes (x, y) to (-y, x), so the doubled WIDE, 800 by 200, spans x -200 to 0 and y
// 0 to 800 at rotation 1. Rotations count modulo 4, negative ones too: 6 acts as 2 and -1 as 3.
// FIXED ignores them.
TEST_F(SymbolModel, TheExtentIsDoubledAndTurnedByTheRotation) {
  const struct {
    const char* name;
    long rotation;
    CRect extent;
  } cases[] = {
      {"WIDE", 0, CRect(0, 0, 800, 200)},     {"WIDE", 1, CRect(-200, 0, 0, 800)},
      {"WIDE", 2, CRect(-800, -200, 0, 0)},   {"WIDE", 3, CRect(0, -800, 200, 0)},
      {"WIDE", 6, CRect(-800, -200, 0, 0)},   {"WIDE", -1, CRect(0, -800, 200, 0)},
      {"FIXED", 1, CRect(0, 0, 800, 200)},    {"FIXED", 2, CRect(0, 0, 800, 200)},
      {"DEV", 0, CRect(0, -900, 350, 900)},
  };
  for (const auto& c : cases) {
    auto s = Placed(c.name, 0, 0, c.rotation);
    EXPECT_EQ(Extent(*s), c.extent) << c.name << " " << c.rotation;
  }
}

// Left and top edges belong to the extent, right and bottom do not, so x 449 hits and x 450
// misses.
TEST_F(SymbolModel, AHitOnTheRightOrBottomEdgeIsAMiss) {
  auto s = Placed("DEV", 100, 100);  // extent (100, -800) to (450, 1000)
  const struct {
    POINT at;
    bool hit;
  } cases[] = {{{100, -800}, true}, {{449, 999}, true}, {{450, 0}, false}, {{200, 1000}, false}, {{99, 0}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(s->HitTest(c.at.x, c.at.y, 0, nullptr, false) == s.get(), c.hit) << c.at.x << "," << c.at.y;
  // The fourth argument names a symbol that may not answer. The point lies well inside the extent,
  // so only the exclusion can make the result null.
  EXPECT_EQ(s->HitTest(200, 0, 0, s.get(), false), nullptr);  // excluded
}

// The point (10, 10) lies inside all three drawings, so the level alone decides. Category 10
// answers levels 0 to 4, category 17 answers 0 to 3, and the ordinary category 2 answers every
// level tried.
TEST_F(SymbolModel, PlatesAndCombsAnswerTheirLevelsOnly) {
  auto plate = Placed("PLATE"), comb = Placed("FIXED"), device = Placed("WIDE");
  for (int level = 0; level <= 6; ++level) {
    EXPECT_EQ(plate->HitTest(10, 10, level, nullptr, false) != nullptr, level <= 4) << level;
    EXPECT_EQ(comb->HitTest(10, 10, level, nullptr, false) != nullptr, level <= 3) << level;
    EXPECT_NE(device->HitTest(10, 10, level, nullptr, false), nullptr) << level;
  }
}

// The point lies in the parent, which covers (1000, 1000) to (1800, 1200), and far from the child.
// The last argument decides whether a miss is passed on to the parent or ends as null.
TEST_F(SymbolModel, AHitClimbsToTheParent) {
  auto parent = Placed("WIDE", 1000, 1000), child = Placed("DEV", 5000, 5000);
  child->SetParent(parent.get());
  EXPECT_EQ(child->HitTest(1010, 1010, 0, nullptr, true), parent.get());
  EXPECT_EQ(child->HitTest(1010, 1010, 0, nullptr, false), nullptr);
}

// Collides compares the hook families before overlap counts, and gives the same answer whichever
// symbol is asked. Intersects looks at the extents alone, so the same pair at the same place does
// overlap.
TEST_F(SymbolModel, DifferentHookFamiliesNeverCollide) {
  auto a = Placed("DEV"), b = Placed("DEV"), alien = Placed("ALIENDEV");
  EXPECT_EQ(a->GetHookFamily(), 0u);
  EXPECT_EQ(alien->GetHookFamily(), 7u);
  EXPECT_TRUE(a->Collides(b.get(), 0, 0));
  EXPECT_FALSE(a->Collides(alien.get(), 0, 0));
  EXPECT_FALSE(alien->Collides(a.get(), 0, 0));
  // Overlap itself knows no families.
  EXPECT_TRUE(a->Intersects(alien.get(), 0, 0));
}

// Both symbols are 350 wide, so an offset of 350 - strip leaves exactly that strip shared. At
// offset 340 the 10 units are tolerated; at 339 the 11 units count as overlap.
TEST_F(SymbolModel, ASharedStripUpToTenUnitsIsNoOverlap) {
  auto a = Placed("DEV"), b = Placed("DEV");  // 350 wide
  for (int strip : {0, 5, 10, 11, 20}) {
    const bool overlap = strip > 10;
    EXPECT_EQ(a->Collides(b.get(), 350 - strip, 0), overlap) << strip;
    EXPECT_EQ(a->IntersectsRect(CRect(350 - strip, 0, 1000, 100)), overlap) << strip;
    // The mirrored case: the other symbol now lies to the left, at a negative offset, and the same
    // margin must hold on that side.
    EXPECT_EQ(b->Intersects(a.get(), -(350 - strip), 0), overlap) << strip;
  }
}

// The library hook (10, 20) doubles to (20, 40), and one quarter turn makes it (-40, 20). The
// symbol with fixed orientation keeps (20, 40) though its rotation is also 1.
TEST_F(SymbolModel, TheHookPointIsDoubledAndTurnedUnlessTheOrientationIsFixed) {
  auto plain = Placed("DEV", 0, 0, 1), fixed = Placed("FIXED", 0, 0, 1);
  EXPECT_EQ(plain->GetHookPoint(), CPoint(-40, 20));
  EXPECT_EQ(fixed->GetHookPoint(), CPoint(20, 40));
  ASSERT_NE(plain->GetHookConnection(), nullptr);
  EXPECT_STREQ(plain->GetHookConnection()->GetTypeName(), "RAILHOOK");
  EXPECT_TRUE(fixed->HasFixedOrientation());
  EXPECT_FALSE(plain->HasFixedOrientation());
}

TEST_F(SymbolModel, WithoutLibrarySymbolTheSymbolIsEmptyAndSaysSoOncePerLoad) {
  // The answer must be queued before the load, because loading is what raises the message box.
  tv::QueueMessageBoxAnswer("du produit NOSUCH", IDOK);
  CSymbol s("NOSUCH", "TP-INGEN", "Quenor", nullptr);
  EXPECT_EQ(s.LoadFromLibrary(), 1);
  EXPECT_EQ(s.GetLibrarySymbol(), nullptr);
  EXPECT_EQ(s.GetSymPacked(), nullptr);
  EXPECT_TRUE(Extent(s).IsRectEmpty());
  // 32 is the category reported when there is no library symbol, here and after the library has
  // been closed.
  EXPECT_EQ(s.GetCategory(), 32u);
  EXPECT_EQ(s.HitTest(0, 0, 0, nullptr, true), nullptr);
  EXPECT_EQ(s.GetHookPoint(), CPoint(0, 0));
  EXPECT_EQ(s.GetSymbolName(), "NOSUCH");
  const auto boxes = tv::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("du produit NOSUCH"), std::string::npos);
  // Position 0 means that the text starts with this phrase, not merely that it contains it.
  EXPECT_EQ(boxes[0].text.find("Feil ved symbol"), 0u);
  const std::string log = Log();
  const auto first = log.find("du produit NOSUCH");
  ASSERT_NE(first, std::string::npos);
  // Searching on from just past the first match shows that the load logged the missing product
  // once.
  EXPECT_EQ(log.find("du produit NOSUCH", first + 1), std::string::npos);
}

// The symbol must not hand out pointers into a library that is gone. After Close each query gives
// its empty answer, and reopening the same file is not enough: the symbol stays empty until
// LoadFromLibrary runs again.
TEST_F(SymbolModel, ASymbolOfADestroyedLibraryIsEmptyUntilItLoadsAgain) {
  auto s = Placed("DEV", 0, 0);
  ASSERT_NE(s->GetLibrarySymbol(), nullptr);
  CBibInterface::Close(true);
  EXPECT_EQ(s->GetLibrarySymbol(), nullptr);
  EXPECT_EQ(s->GetHookConnection(), nullptr);
  EXPECT_TRUE(Extent(*s).IsRectEmpty());
  EXPECT_EQ(s->GetCategory(), 32u);
  EXPECT_EQ(s->FindAttribute("REFMAT"), nullptr);
  // Family 0 is also what a loaded rail device reports, so a 0 alone does not tell that a hook
  // exists.
  EXPECT_EQ(s->GetHookFamily(), 0u);
  CBibInterface::Open(ownPath_.c_str());
  EXPECT_EQ(s->GetLibrarySymbol(), nullptr);
  s->LoadFromLibrary();
  EXPECT_EQ(Extent(*s), CRect(0, -900, 350, 900));
}

// Names match by exact case. A missing attribute reads as an empty string and as 0, so
// HasAttribute is needed to tell it from one that is empty.
TEST_F(SymbolModel, AttributesAreFoundByModelName) {
  auto s = Placed("DEV");
  EXPECT_TRUE(s->HasAttribute("REFMAT"));
  EXPECT_FALSE(s->HasAttribute("refmat"));
  EXPECT_EQ(s->GetAttributeValue("TypSys"), "260");
  EXPECT_EQ(s->GetAttributeInt("TypSys"), 260);
  EXPECT_EQ(s->GetAttributeValue("Largeur"), "");
  EXPECT_EQ(s->GetAttributeInt("Largeur"), 0);
}

// Each position is relative to the parent, so the offsets add up: 1000 + 100 + 10 + 5 = 1115 and
// 2000 + 200 + 20 + 6 = 2226. AbsoluteToLocal subtracts the same chain, and for the root only its
// own position.
TEST_F(SymbolModel, CoordinatesPassThroughTheParents) {
  CSymbol root, board, device;
  root.SetPosition(1000, 2000);
  board.SetPosition(100, 200);
  board.SetParent(&root);
  device.SetPosition(10, 20);
  device.SetParent(&board);
  POINT p{};
  device.LocalToAbsolute(&p, 5, 6);
  EXPECT_EQ(CPoint(p), CPoint(1115, 2226));
  device.AbsoluteToLocal(&p, 1115, 2226);
  EXPECT_EQ(CPoint(p), CPoint(5, 6));
  root.AbsoluteToLocal(&p, 0, 0);
  EXPECT_EQ(CPoint(p), CPoint(-1000, -2000));
  // With only plain symbols above it, the device finds no board or enclosure to measure, and -1
  // says so.
  EXPECT_EQ(device.GetBoardWidth(), -1);
  EXPECT_EQ(device.GetEnclosureDepth(), -1);
}

// The hook point (-40, 20) shows that both the rotation and the library symbol came across. The
// library symbol itself is shared: both sides return the same pointer.
TEST_F(SymbolModel, ACopyTakesPlaceAndLibraryButNeitherLabelIdNorLock) {
  CStringArray accessories;
  accessories.Add("QH11");
  CSymbol source("DEV", "Q60C10-1", "Quenor", &accessories);
  source.LoadFromLibrary();
  source.SetPosition(3, 4);
  source.SetRotation(1);
  source.SetLabel("F1");
  source.SetId(77);
  source.SetLocked(true);
  CSymbol copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.GetSymbolName(), "DEV");
  EXPECT_EQ(copy.GetProvider(), "Quenor");
  EXPECT_EQ(copy.GetPosition(), CPoint(3, 4));
  EXPECT_EQ(copy.GetRotation(), 1);
  EXPECT_EQ(copy.GetHookPoint(), CPoint(-40, 20));
  EXPECT_EQ(copy.GetLibrarySymbol(), source.GetLibrarySymbol());
  ASSERT_EQ(copy.GetAccessories().GetSize(), 1);
  EXPECT_EQ(copy.GetLabel(), "");
  EXPECT_EQ(copy.GetId(), ULVARN_ID_UNDEFINED);
  EXPECT_FALSE(copy.IsLocked());
  EXPECT_TRUE(source.IsLocked());
}

// ---- The sample library and catalogue ----

using SampleSymbol = SampleSymbols;

// The library lacks the first name, so loading falls back to the panel name that the catalogue
// holds for the reference. The symbol's own name changes to the one found, and no message box
// appears.
TEST_F(SampleSymbol, ThePanelNameFindsTheSymbolOfAnArticle) {
  OpenSample();
  CSymbol s("TPUNKNOWN", "TP-RESERVE", "Quenor", nullptr);
  EXPECT_EQ(s.LoadFromLibrary(), 1);
  EXPECT_EQ(s.GetSymbolName(), "TPFALLB");
  ASSERT_NE(s.GetLibrarySymbol(), nullptr);
  EXPECT_NE(s.GetSymPacked(), nullptr);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  EXPECT_EQ(s.GetHalfModules(), 2);
}

// The figures follow the reference, not the drawing: TPV1M gives 2 and 2 with TP-V1, but 0 and 0
// with a reference the catalogue doesn't know.
TEST_F(SampleSymbol, HalfModulesComeFromTheCatalogueRaisedToZero) {
  OpenSample();
  const struct {
    const char *symbol, *reference;
    long first, second;
  } cases[] = {{"TPV1M", "TP-V1", 2, 2}, {"TPV2M", "TP-V2", 4, 0}, {"TPDEKS", "TP-DEKSEL", 0, 0},
               {"TPV1M", "NO-SUCH-REF", 0, 0}};
  for (const auto& c : cases) {
    CSymbol s(c.symbol, c.reference, "Quenor", nullptr);
    s.LoadFromLibrary();
    EXPECT_EQ(s.GetHalfModules(), c.first) << c.reference;
    EXPECT_EQ(s.GetSecondHalfModules(), c.second) << c.reference;
  }
  CSymbol label("TPV1M", "TP-V1", "Quenor", nullptr);
  EXPECT_EQ(label.GetCatalogueLabel(), "Planleggervern 1 modul");
}

// Kind 0 adds nothing, kind 1 adds two passes on layer bit 2, and kinds 2 to 5 add one pass there
// and two on bit 5. Fixed orientation plays no part: TPKAMM draws like TPV1M.
TEST_F(SampleSymbol, EveryDepthKindAddsItsPasses) {
  OpenSample();
  const struct {
    const char* name;
    int kind;
    bool fixed;
    std::vector<std::pair<int, long>> passes;  // (layer value, mode) in list order
  } cases[] = {
      {"TPV1M", 1, false, {{2, 1}, {2, 0}}},
      {"TPSKAP", 2, true, {{2, 1}, {5, 1}, {5, 0}}},
      {"TPKLEMME", 3, false, {{2, 1}, {5, 1}, {5, 0}}},
      {"TPDEKS", 4, false, {{2, 1}, {5, 1}, {5, 0}}},
      {"TPSTOLPE", 5, true, {{2, 1}, {5, 1}, {5, 0}}},
      {"TPKAMM", 1, true, {{2, 1}, {2, 0}}},
      {"PgTovTaH", 0, false, {}},
  };
  for (const auto& c : cases) {
    CSymbol s(c.name, "", "Quenor", nullptr);
    s.LoadFromLibrary();
    EXPECT_EQ(s.GetDepthKind(), c.kind) << c.name;
    EXPECT_EQ(s.HasFixedOrientation(), c.fixed) << c.name;
    CDrawList list;
    s.AddToDrawList(&list, 0);
    // This must stop the test on a mismatch, because the loop below indexes the expected passes by
    // the list's size.
    ASSERT_EQ(list.GetSize(), INT_PTR(c.passes.size())) << c.name;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
      // The table holds bit numbers while the entry holds the mask, so 5 stands for 32.
      EXPECT_EQ(list[i]->m_dwLayerPosition, DWORD(1) << c.passes[i].first) << c.name << " " << i;
      EXPECT_EQ(list[i]->m_lMode, c.passes[i].second) << c.name << " " << i;
      EXPECT_EQ(list[i]->m_pSymbol, &s);
    }
  }
}

TEST_F(SampleSymbol, TheEnclosureFactsReadAsNumbers) {
  OpenSample();
  CSymbol s("TPSKAP", "", "Quenor", nullptr);
  s.LoadFromLibrary();
  EXPECT_EQ(s.GetAttributeInt("TypSys"), 4);
  EXPECT_EQ(s.GetAttributeInt("IP"), 3010);
  EXPECT_EQ(s.GetAttributeInt("Largeur"), 600);
  EXPECT_EQ(s.GetAttributeInt("Profond"), 250);
  EXPECT_EQ(s.GetCategory(), 1u);
  CSymbol alien("TPFREMMED", "", "Quenor", nullptr), device("TPV1M", "", "Quenor", nullptr);
  alien.LoadFromLibrary();
  device.LoadFromLibrary();
  EXPECT_NE(alien.GetHookFamily(), device.GetHookFamily());
}

// Every picture of the tablet file names an article of the catalogue and
// symbols of the library, with their drawings.
TEST_F(SampleSymbol, EveryTabletPictureNamesAnArticleAndASymbol) {
  OpenSample();
  std::ifstream in(tvtest::SourceDir() + "/data/tablets/tablets.ini");
  ASSERT_TRUE(in);
  std::string line;
  int pictures = 0;
  while (std::getline(in, line)) {
    // Only lines that begin with B and contain an equals sign describe pictures; the rest are
    // skipped.
    if (line.size() < 2 || line[0] != 'B' || line.find('=') == std::string::npos) continue;
    std::vector<std::string> fields;
    std::stringstream parts(line.substr(line.find('=') + 1));
    for (std::string f; std::getline(parts, f, ';');) fields.push_back(f);
    ASSERT_GE(fields.size(), 5u) << line;
    // Field 2 is the reference and field 1 the provider, as the CSymbol call below shows; fields 3
    // and 4 name the symbols.
    CExtendedReference article(fields[1].c_str(), fields[1].c_str(), fields[2].c_str(), 1, GetConnection());
    EXPECT_GE(article.GetId(), 0) << line;
    for (int i : {3, 4}) {
      // Null marks a picture that has no symbol in this place.
      if (fields[i] == "Null") continue;
      CSymbol s(fields[i].c_str(), fields[2].c_str(), fields[1].c_str(), nullptr);
      s.LoadFromLibrary();
      // Loading may replace an unknown name with the catalogue's panel name, so an unchanged name
      // shows that the library holds this very symbol.
      EXPECT_EQ(s.GetSymbolName(), fields[i].c_str()) << line;
      EXPECT_NE(s.GetSymPacked(), nullptr) << line;
    }
    ++pictures;
  }
  // Without this count the test would also pass if the filter above matched no line at all.
  EXPECT_GT(pictures, 30);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

}  // namespace plannertest::symbol
