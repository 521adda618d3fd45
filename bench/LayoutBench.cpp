// The layout process: a cabinet of n symbols laid out by the layout tree
// (CArbolinDescription::Layout) against a bare placement of the same
// rectangles. The cabinet is one host whose rectangular zone takes rails
// row by row; each rail juxtaposes its devices from the left. Its goal is
// its growth (n log n at worst); "us_per_symbol" is the absolute cost.
#include "BenchPair.h"

#include "arbolin/ArbolinDescription.h"
#include "arbolin/BibInterfaceVisu.h"
#include "vostic/TestLibrary.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tv::bench {
namespace {

constexpr int kDevicesPerRail = 19;
constexpr LONG kDeviceWidth = 100, kRailWidth = kDevicesPerRail * kDeviceWidth, kRailHeight = 100;

vostic::TestSymbol Symbol(const char* name, UINT category, RECT drawing, std::vector<vostic::TestCnct> cncts,
                          DWORD type = 0x04) {
  vostic::TestSymbol s;
  s.name = name, s.category = category, s.drawing = drawing, s.cncts = std::move(cncts), s.type = type;
  return s;
}

// Rails stand side by side, this many a row (a symbol's drawing is in
// 16-bit units, so the cabinet grows in both directions).
int Columns(int rails) { return std::min(rails, 10); }

// A sheet, a cabinet that holds `rails` rails, a rail and a device.
std::string WriteLibrary(int rails) {
  std::vector<CCnctType> types;
  for (auto [name, behavior] : {std::pair{"AX", 0x20020000u}, std::pair{"RC", 0x20010000u}}) {
    CCnctType zone(name, behavior);
    zone.AddAcceptedHook("HOOK");
    types.push_back(zone);
  }
  types.emplace_back("HOOK", 0x11000000);
  types.emplace_back("ZONEDIT", 0);
  const LONG width = Columns(rails) * kRailWidth;
  const LONG height = ((rails + Columns(rails) - 1) / Columns(rails) + 1) * kRailHeight;
  vostic::TestSymbol sheet = Symbol("PgVisuH", 32, {0, 2970, 4200, 0}, {{"ZONEDIT", {100, 2870, 4100, 400}, {}}}, 0x02);
  vostic::TestSymbol sheetV = Symbol("PgVisuV", 32, {0, 4200, 2970, 0}, {{"ZONEDIT", {100, 4100, 2870, 400}, {}}}, 0x02);
  const std::vector<vostic::TestSymbol> symbols = {
      sheet, sheetV,
      Symbol("CAB", 15, {0, height, width, 0}, {{"RC", {0, height, width, 0}, {}}, {"HOOK", {0, 1, 1, 0}, {}}}),
      Symbol("RAIL", 15, {0, kRailHeight, kRailWidth, 0},
             {{"AX", {0, kRailHeight / 2 + 10, kRailWidth, kRailHeight / 2 - 10}, {}}, {"HOOK", {0, 1, 1, 0}, {}}}),
      Symbol("DEV", 2, {0, 50, kDeviceWidth, -50}, {{"HOOK", {0, 10, kDeviceWidth, -10}, {}}}),
  };
  const std::string path = (ScratchFolder() / ("layout-" + std::to_string(rails) + ".bdb")).string();
  // Each run writes its library anew (a library is written only once).
  std::filesystem::remove(path);
  const std::vector<CModel> models = {CModel("FUNCNAME", "F", 0x02, "Arial", 8)};
  if (!vostic::WriteTestLibrary(path, "VORTAQ", types, models, symbols)) throw std::runtime_error("library");
  return path;
}

char* Mutable(const char* s) { return const_cast<char*>(s); }

std::uint32_t Insert(CArbolinDescription& tree, std::uint32_t father, const char* symbol,
                     T_Rectangular_Zones_Rules rectangular, T_Axial_Zones_Rules axial) {
  return tree.Insert_Node(E_Last_In_Childs, father, symbol, "F", "R", T_Female_Zones_Rules{}, rectangular, axial, 0, 0,
                          0, E_Rotation_0, E_Rotation_0, false, nullptr, 0, 0, false, true);
}

// The cabinet of about n symbols: the host, its rails, their devices.
std::unique_ptr<CArbolinDescription> MakeTree(int rails) {
  auto tree = std::make_unique<CArbolinDescription>(Mutable("Tavle 1"), Mutable("Anlegg"), E_Undefined_Orientation,
                                                    Mutable(""), Mutable(""), Mutable(""));
  const std::uint32_t cabinet = Insert(*tree, tree->root_identifier(), "CAB", {0, 0}, {2, 0});
  for (int r = 0; r < rails; ++r) {
    const std::uint32_t rail = Insert(*tree, cabinet, "RAIL", {0, 0}, {2, 0});
    for (int d = 0; d < kDevicesPerRail; ++d) Insert(*tree, rail, "DEV", {0, 0}, {2, 0});
  }
  return tree;
}

// ----------------------------------------------------------------- bare

// The same placements done plainly: each node finds its father's running
// span by identifier and is put at its end (rails row by row, devices end
// to end).
struct BareNode {
  std::uint32_t id, father;
  LONG width, height;
  int columns;  // children a row (1: one row of any length)
};

std::vector<BareNode> BareNodes(int rails) {
  std::vector<BareNode> nodes;
  std::uint32_t next = 2;
  const std::uint32_t cabinet = next++;
  nodes.push_back({cabinet, 1, Columns(rails) * kRailWidth, 0, 1});
  for (int r = 0; r < rails; ++r) {
    const std::uint32_t rail = next++;
    nodes.push_back({rail, cabinet, kRailWidth, kRailHeight, Columns(rails)});
    for (int d = 0; d < kDevicesPerRail; ++d) nodes.push_back({next++, rail, kDeviceWidth, kRailHeight, 1});
  }
  return nodes;
}

LONG PlaceBare(const std::vector<BareNode>& nodes) {
  struct Span {
    LONG x, y, along = 0, below = 0;
    int placed = 0;
  };
  std::unordered_map<std::uint32_t, Span> spans;
  spans[1] = {0, 0};
  LONG checksum = 0;
  for (const BareNode& n : nodes) {
    Span& father = spans.at(n.father);
    if (n.columns > 1 && father.placed > 0 && father.placed % n.columns == 0) {
      father.along = 0;
      father.below += n.height;
    }
    const LONG x = father.x + father.along, y = father.y - father.below;
    father.along += n.width;
    ++father.placed;
    spans[n.id] = {x, y};
    checksum += x ^ y;
  }
  return checksum;
}

// ----------------------------------------------------------------- pair

void LayoutProcess(benchmark::State& state) {
  const int symbols = static_cast<int>(state.range(0));
  const int rails = std::max(1, symbols / (kDevicesPerRail + 1));
  std::string library = WriteLibrary(rails);
  CBib_InterfaceVisu::Open_Bib(library.data());
  auto tree = MakeTree(rails);
  const auto bare = BareNodes(rails);
  {
    PairTimer timer(state, 0);
    bool laidOut = true;
    LONG checksum = 0;
    for (auto _ : state) {
      timer.Ours([&] { laidOut &= tree->Layout(175, 500, 750, false); });
      timer.Bare([&] { checksum += PlaceBare(bare); });
    }
    benchmark::DoNotOptimize(checksum);
    if (!laidOut) state.SkipWithError("the layout failed");
  }
  const double nodes = static_cast<double>(tree->number_of_nodes() - 1);
  state.counters["symbols"] = nodes;
  state.counters["us_per_symbol"] = state.counters["ours_ms"].value * 1e3 / nodes;
  tree.reset();
}

BENCHMARK(LayoutProcess)->Name("layout process")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::bench
