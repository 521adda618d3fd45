// Placement inside an enclosure: its edges and their margins, the symbols
// that may overlap, the walk up an assembly for a next enclosure, the
// overlap tests of a board and its contents, and the occupancy grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SymbolTreeTestSupport.h"
#include "configurators/SymbolConfigBoard.h"
#include "symbols/SymbolBusBar.h"
#include "vostic/Cnct.h"

namespace plannertest::configboardplacement {

// A board with the grid given: spans of `span`, steps of `step`.
class CGridBoard : public CSymbolConfigBoard {
 public:
  CGridBoard(const char* name, long span, long step) : CSymbolConfigBoard(name, "", "Quenor") {
    m_lSpanWidth = span;
    m_lStepHeight = step;
  }
};

// Library units, doubled in the model:
// - ENCL, an enclosure (0, 0)-(1000, 1000), "TypSys" 4, origin (10, 20);
//   ENCL0 the same without "TypSys";
// - STRIP (0, 0)-(50, 6);
// - Knn, category nn, (0, 0)-(100, 100); KnnC the same with "Chevau", KP
//   (category 2) with "PsgJdB";
// - TWO (0, 0)-(250, 100) and LONG (0, 0)-(500, 300), hooked at the origin.
// The fixture takes the tree symbols' helpers, not their library.
class Placement : public TreeSymbols {
 protected:
  void SetUp() override {
    OwnSymbols::SetUp();
    const std::vector<CModel> models = {CModel("TypSys", "Systemtype"), CModel("Chevau", "Chevau"),
                                        CModel("PsgJdB", "Passage")};
    auto symbol = [](const char* name, UINT category, RECT drawing, std::vector<vostic::TestAtt> atts = {}) {
      vostic::TestSymbol s;
      s.name = name, s.category = category, s.drawing = drawing, s.atts = std::move(atts);
      s.cncts = {{"HOOK", RECT{}, POINT{0, 0}}};
      return s;
    };
    const RECT small{0, 100, 100, 0};
    const vostic::TestAtt horse{"Chevau", false, 0, "1"};
    std::vector<vostic::TestSymbol> symbols = {
        symbol("ENCL", 1, RECT{0, 1000, 1000, 0}, {{"TypSys", false, 0, "4"}}),
        symbol("ENCL0", 1, RECT{0, 1000, 1000, 0}),
        symbol("STRIP", 2, RECT{0, 6, 50, 0}),
        symbol("TWO", 2, RECT{0, 100, 250, 0}),
        symbol("LONG", 2, RECT{0, 300, 500, 0}),
        symbol("KP", 2, small, {{"PsgJdB", false, 0, "1"}}),
        symbol("K11C", 11, small, {horse}),
        symbol("K12C", 12, small, {horse}),
        symbol("K10C", 10, small, {horse}),
    };
    for (UINT category : {7, 8, 10, 11, 12, 16, 17})
      symbols.push_back(symbol(("K" + std::to_string(category)).c_str(), category, small));
    symbols[0].origin = symbols[1].origin = POINT{10, 20};
    Write({CCnctType("HOOK", 0x11000000)}, models, symbols);
  }

  std::unique_ptr<CSymbolConfigBoard> Enclosure() { return Loaded<CSymbolConfigBoard>("ENCL"); }
  CSymbolConfigBoard* ChildEnclosure(CSymbolParent& parent, int x, int y) {
    return Child<CSymbolConfigBoard>(parent, "ENCL", x, y);
  }
  // A board of the grid given (spans of 500, steps of 100), its enclosure
  // `spans` by `steps`.
  std::unique_ptr<CGridBoard> GridBoard(const char* name, long spans, long steps) {
    auto board = std::make_unique<CGridBoard>(name, 500, 100);
    board->LoadFromLibrary();
    board->SetSpans(spans), board->SetSteps(steps);
    return board;
  }
};

// The enclosure is (0, 0)-(2000, 2000), the strip 100 x 12.
TEST_F(Placement, ASymbolMayNotReachAcrossAnEdgeTheBottomWithItsOwnMargins) {
  auto board = Enclosure();
  auto strip = Loaded("STRIP");
  const struct {
    int x, y;
    bool placeable;
    const char* what;
  } cases[] = {
      {500, -7, true, "5 in, 7 beyond the top"},     {500, -6, false, "6 in, 6 beyond the top"},
      {500, 1995, false, "5 in, 7 below the bottom"}, {500, 1996, true, "4 in, 8 below the bottom"},
      {500, 1994, true, "6 in, 6 below the bottom"},  {-95, 500, true, "5 in from the left"},
      {-94, 500, false, "6 in from the left"},        {1905, 500, true, "5 beyond the right"},
      {1906, 500, false, "6 beyond the right"},       {500, 500, true, "inside"},
      {3000, 500, true, "wholly outside"},
  };
  for (const auto& c : cases) EXPECT_EQ(board->CanPlace(strip.get(), c.x, c.y, nullptr), c.placeable) << c.what;
}

TEST_F(Placement, WhichSymbolsMayOverlapInsideAnEnclosure) {
  auto board = Enclosure();
  const struct {
    const char *a, *b;
    bool overlap;
  } cases[] = {
      {"K16", "KP", true},    {"K16", "K12", false},  {"KP", "K16", false},   {"K17", "K10", true},
      {"K17", "K12", true},   {"K17", "K16", true},   {"K17", "K8", true},    {"K17", "K11", false},
      {"K11", "K16", true},   {"K11", "K8", true},    {"K11", "K10", false},  {"K12C", "K12C", true},
      {"K12", "K12", false},  {"K12C", "K12", false}, {"K12", "K12C", false}, {"K11C", "K10C", true},
      {"K11C", "K10", false}, {"K11", "K10C", false}, {"K10C", "K11C", false}, {"K7", "K10", true},
      {"K7", "K11", true},    {"K7", "K12", false},   {"K10", "K7", false},
  };
  for (const auto& c : cases) {
    auto a = Loaded(c.a), b = Loaded(c.b);
    EXPECT_EQ(board->CanOverlap(a.get(), b.get()), c.overlap) << c.a << " over " << c.b;
  }
}

// The child at (500, 500); the symbol placed 50 further right and down,
// or 1000 further right (no overlap).
TEST_F(Placement, AnOverlappingChildRefusesUnlessEitherMayOverlapTheOther) {
  const struct {
    const char *child, *symbol;
    int offset;
    bool placeable;
  } cases[] = {
      {"K12C", "K12C", 50, true}, {"K12", "K12", 50, false}, {"K12C", "K12", 50, false},
      {"K10", "K7", 50, true},    {"K7", "K10", 50, true},   {"K10", "K10", 50, false},
      {"K12", "K12", 1000, true},
  };
  for (const auto& c : cases) {
    auto board = Enclosure();
    Child(*board, c.child, 500, 500);
    auto symbol = Loaded(c.symbol);
    const int at = 500 + c.offset;
    EXPECT_EQ(board->CanPlace(symbol.get(), at, at, nullptr), c.placeable) << c.child << " under " << c.symbol;
  }
  // A child moved within its board is not in its own way.
  auto board = Enclosure();
  CSymbol* child = Child(*board, "K12", 500, 500);
  EXPECT_TRUE(board->CanPlace(child, 550, 550, nullptr));
}

// What an enclosing parent is asked.
class CAskedParent : public CSymbolParent {
 public:
  struct SAsked {
    CSymbol* symbol;
    CPoint at;
    CSymbol* asking;
  };
  bool CanPlace(CSymbol* pSymbol, int x, int y, CSymbol* pAsking) override {
    asked.push_back({pSymbol, CPoint(x, y), pAsking});
    return answer;
  }
  std::vector<SAsked> asked;
  bool answer = true;
};

// A at (300, 200) of the root, B right of A at (2000, 0); the new
// enclosure goes above B, at (0, -2000): (2000, -2000) in A, (2300, -1800)
// in the root.
TEST_F(Placement, ANextEnclosureMustFitEveryEnclosureUpToTheRoot) {
  CAskedParent root;
  CSymbolConfigBoard* a = ChildEnclosure(root, 300, 200);
  CSymbolConfigBoard* b = ChildEnclosure(*a, 2000, 0);
  auto next = Enclosure();
  for (bool answer : {true, false}) {
    root.asked.clear();
    root.answer = answer;
    EXPECT_EQ(b->CanPlace(next.get(), 0, -2000, nullptr), answer);
    ASSERT_EQ(root.asked.size(), 1u);
    EXPECT_EQ(root.asked[0].symbol, next.get());
    EXPECT_EQ(root.asked[0].at, CPoint(2300, -1800));
    EXPECT_EQ(root.asked[0].asking, a);
  }
  // A device goes into B alone.
  root.asked.clear();
  auto device = Loaded("K10");
  EXPECT_TRUE(b->CanPlace(device.get(), 100, 100, nullptr));
  EXPECT_TRUE(root.asked.empty());
  // A child of A where the new enclosure would lie, in A's coordinates:
  // A refuses, and the root is not asked.
  Child(*a, "K10", 2100, -500);
  EXPECT_FALSE(b->CanPlace(next.get(), 0, -2000, nullptr));
  EXPECT_TRUE(root.asked.empty());
}

// The child K10 (200 x 200) lies at (2500, 0), right of the enclosure.
TEST_F(Placement, ABoardMeetsWhatMeetsItsOwnDrawingOrAChild) {
  auto board = Enclosure();
  Child(*board, "K10", 2500, 0);
  auto other = Loaded("K10");
  const struct {
    CPoint at;
    bool meets;
    const char* what;
  } cases[] = {
      {{100, 100}, true, "on the enclosure"},
      {{2550, 50}, true, "on the child"},
      {{2100, 1500}, false, "between them, inside their common extent"},
      {{-195, 0}, false, "along the left edge, within the margins"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(board->Intersects(other.get(), c.at.x, c.at.y), c.meets) << c.what;
    const CRect rect(c.at, CSize(200, 200));
    EXPECT_EQ(board->IntersectsRect(rect), c.meets) << c.what;
  }
}

// The grid built, a span a line: '.' free, '#' outside, else the first
// letter of the occupying symbol's name.
std::vector<std::string> Picture(CSymbolConfigBoard& board) {
  board.BuildOccupancyGrid();
  std::vector<std::string> lines;
  for (int span = 0; span < CSymbolConfigBoard::kMaxSpans; ++span) {
    std::string line;
    for (int step = 0; step < CSymbolConfigBoard::kMaxSteps; ++step) {
      CSymbol* pCell = board.GetCell(span, step);
      line += !pCell ? '.' : pCell == CSymbolConfigBoard::kOutside ? '#' : pCell->GetSymbolName()[0];
    }
    lines.push_back(line);
  }
  return lines;
}

// Spans of `free` free steps each, the rest outside; cells set after.
std::vector<std::string> Grid(int spans, int free) {
  std::vector<std::string> lines(CSymbolConfigBoard::kMaxSpans, std::string(CSymbolConfigBoard::kMaxSteps, '#'));
  for (int span = 0; span < spans; ++span) lines[span].replace(0, free, std::string(free, '.'));
  return lines;
}

// The enclosure's origin is (20, 40); spans of 500, steps of 100. A child
// hooked at its origin (x, y) takes span (x - 20) / 500 and step
// steps - (y - 40) / 100; TWO is 1 span by 2 steps, LONG 2 by 6.
TEST_F(Placement, ATwoStepDeviceFillsTwoCellsOfItsSpan) {
  auto board = GridBoard("ENCL", 3, 8);
  Child(*board, "TWO", 520, 240);
  ChildEnclosure(*board, 20, 40);
  Child<CSymbolBusbarMecanique>(*board, "LONG", 20, 440);
  std::vector<std::string> expected = Grid(3, 8);
  expected[1].replace(6, 2, "TT");
  EXPECT_EQ(Picture(*board), expected);
}

TEST_F(Placement, OutsideTheEnclosureAllOfOneSpanIsTakenWhateverTheSpansAndPlace) {
  auto board = GridBoard("ENCL0", 3, 8);
  Child(*board, "TWO", 1520, 240);  // span 3 of a Zelvor enclosure
  std::vector<std::string> expected = Grid(1, 8);
  expected[0].replace(6, 2, "TT");
  EXPECT_EQ(Picture(*board), expected);
}

// Spans and steps beyond the grid's 10 and 40; children partly beyond it
// keep the cells inside it only.
TEST_F(Placement, TheGridHoldsItsSizeAndNoCellBeyondIt) {
  auto board = GridBoard("ENCL", 12, 45);
  Child(*board, "LONG", 4520, 840);   // span 9 of 9 and 10, steps 37 to 42
  Child(*board, "TWO", 2020, 640);    // span 4, steps 39 and 40
  Child(*board, "LONG", -480, 4740);  // spans -1 and 0, steps -2 to 3
  Child(*board, "TWO", 20 - 5000, 40 - 100000);  // far off
  std::vector<std::string> expected = Grid(10, 40);
  expected[9].replace(37, 3, "LLL");
  expected[4].replace(39, 1, "T");
  expected[0].replace(0, 4, "LLLL");
  EXPECT_EQ(Picture(*board), expected);
  EXPECT_EQ(board->GetSpans(), 12);  // the enclosure's own sizes stay
  EXPECT_EQ(board->GetSteps(), 45);
}

TEST_F(Placement, ABoardWithoutAGridSizeTakesNoCell) {
  auto board = Enclosure();  // spans and steps of 0
  board->SetSpans(2), board->SetSteps(5);
  Child(*board, "TWO", 520, 240);
  EXPECT_EQ(Picture(*board), Grid(2, 5));
}

}  // namespace plannertest::configboardplacement
