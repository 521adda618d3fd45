// tovrenprojects: the sample installation's examples and projects, made by
// the project document as a user's new project and save make them, so that
// they always have the current format; and a benchmark of saving and
// opening a large project.
//
//   tovrenprojects --library BDB --catalogue DB --tables INI --examples DIR --projects DIR
//     one example per family of the tables (DIR/<family>.qtv), three
//     projects with their bill of materials (.qtv, .dat, .txt) and the
//     Tessik IP4 cabinet that the service run's input brings back, each a
//     board with its devices in rows on its rail;
//   tovrenprojects --library BDB --bench N --folder DIR
//     times saving and opening a project of N symbols (printed; no test).
#include <afxwin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/TovrenCatalog.h"
#include "app/XException.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "select/Connection.h"
#include "symbols/AttrZone.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolParent.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolWorksheet.h"

namespace {

using Options = std::map<std::string, std::string>;

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  return options;
}

// A document that nobody shows: no frame, no view, never deleted by them.
class CToolDoc : public CTovrenDoc {
 public:
  CToolDoc() { m_bAutoDelete = FALSE; }
};

bool Save(CTovrenDoc& doc, const std::string& path) {
  if (doc.DoSave(path.c_str(), TRUE)) return true;
  std::fprintf(stderr, "tovrenprojects: %s not saved\n", path.c_str());
  return false;
}

// A device of the sample cabinets: its reference and symbol, as a tablet
// gives them.
struct SDevice {
  const char* reference;
  const char* symbol;
};
using SRow = std::vector<SDevice>;

// The sample cabinets' devices, in rows from the top of the board's rail.
const SRow kIncomer = {{"QR63-4-30", "QDIFF4M"}, {"Q60C32-3", "QDISJ3M"}};
const SRow kGroups = {{"QR40-2-30", "QDIFF2M"}, {"Q60C10-1", "QDISJ1M"}, {"Q60C16-1", "QDISJ1M"},
                      {"Q60B16-1", "QDISJ1M"}};
// A plate's grid hangs each device by its hook on a column (25 mm), so a
// device that is no whole number of columns wide leaves a gap to the next:
// the incomer and the two contactors take the width of a row of a 600 mm
// plate, and the three-pole breaker goes with the groups.
const SRow kIncomerAndContactors = {{"QR63-4-30", "QDIFF4M"}, {"QK25-40", "QCONT4M"}, {"QK40-40", "QCONT4M"}};
const SRow kBreakerAndGroups = {{"Q60C32-3", "QDISJ3M"}, {"QR40-2-30", "QDIFF2M"}, {"Q60C10-1", "QDISJ1M"},
                                {"Q60C16-1", "QDISJ1M"}, {"Q60B16-1", "QDISJ1M"}};
// A Zelvor enclosure's rows, each on a kit one span wide.
const SRow kZelvorIncomer = {{"QR63-4-30", "QDIFF4M"}, {"Q60C10-1", "QDISJ1M"}, {"Q60C16-1", "QDISJ1M"}};
const SRow kZelvorGroups = {{"QR40-2-30", "QDIFF2M"}, {"Q60C16-3", "QDISJ3M"}, {"Q60B16-1", "QDISJ1M"}};

// How far a wanted place may lie from the place a drop snaps to.
constexpr int kSnap = 600;
// The room left between two rows of devices (a step of the rail).
constexpr int kRowGap = 250;

// Where a parent's devices hang (its coordinates): its segmented rail, or
// else its first zone (a kit's rail).
CRect DeviceRail(CSymbolParent& parent, bool* pSegmented) {
  CRect rail(0, 0, 0, 0);
  const CAttrZoneArray& zones = parent.GetZones();
  *pSegmented = false;
  for (INT_PTR i = 0; i < zones.GetSize(); ++i)
    if (zones[i]->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented)) || (i + 1 == zones.GetSize() && rail.IsRectNull())) {
      *pSegmented = zones[i]->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented)) != FALSE;
      rail = zones[i]->GetRect();
      rail.NormalizeRect();
      if (*pSegmented) break;
    }
  if (!*pSegmented && zones.GetSize() > 0) {
    rail = zones[0]->GetRect();
    rail.NormalizeRect();
  }
  return rail;
}

// A symbol placed as a drop places it: its origin wanted at (x, y) of the
// board, snapped to the zones of the board or of what it holds; null (said)
// when it finds no place.
CSymbol* Drop(CToolDoc& doc, CSymbolParent& board, CSymbol* symbol, int x, int y) {
  POINT wanted{0, 0};
  board.LocalToAbsolute(&wanted, x, y);
  CSymbolParent* parent = nullptr;
  POINT at{0, 0};
  if (!board.FindPlace(symbol, wanted.x, wanted.y, &parent, &at, kSnap) || !parent) {
    std::fprintf(stderr, "tovrenprojects: %s finds no place on %s at %d,%d\n", symbol->GetReferenceName().GetString(),
                 board.GetSymbolName().GetString(), x, y);
    delete symbol;
    return nullptr;
  }
  doc.PlaceSymbol(parent, symbol, at.x, at.y, 0);
  return symbol;
}

// The symbol's extent in the board's coordinates.
CRect OnBoard(CSymbol& symbol, CSymbolParent& board) {
  CRect extent;
  symbol.GetRect(&extent);
  POINT a{0, 0}, b{0, 0};
  symbol.LocalToAbsolute(&a, extent.left, extent.top);
  symbol.LocalToAbsolute(&b, extent.right, extent.bottom);
  board.AbsoluteToLocal(&a, a.x, a.y);
  board.AbsoluteToLocal(&b, b.x, b.y);
  CRect r(a, b);
  r.NormalizeRect();
  return r;
}

// A Zelvor enclosure (system type 4; the Tessik IP5 and Plus boards are
// built on the Zelvor board but carry their devices themselves).
bool IsZelvor(CSymbolParent& board) { return board.GetAttributeInt("TypSys") == 4; }

// A Zelvor enclosure carries its modular devices on kits: one a row, hung
// on its kit zone from the top down.
CSymbolParent* DropKit(CToolDoc& doc, CSymbolParent& board, int top, int label) {
  auto* kit = new CSymbolParent("ZNSETT1", "ZN-SETT1", "Quenor", nullptr);
  kit->LoadFromLibrary();
  kit->SetLabel(CString("S") + std::to_string(label).c_str());
  return static_cast<CSymbolParent*>(Drop(doc, board, kit, 0, top));
}

// The devices of each row, left to right from the top, each snapped to the
// zones as a drop is and labelled in order; on a board's segmented rail a
// row too wide goes on below, on a Zelvor board each row is a kit's; false
// (said) when one finds no place.
bool PlaceRows(CToolDoc& doc, CSymbolParent& board, const std::vector<SRow>& rows, std::map<std::string, int>& placed) {
  const bool zelvor = IsZelvor(board);
  bool segmented = false;
  const CRect boardRail = DeviceRail(board, &segmented);
  if (boardRail.IsRectEmpty() && !zelvor) {
    std::fprintf(stderr, "tovrenprojects: the board %s has no device rail\n", board.GetSymbolName().GetString());
    return false;
  }
  CRect own;
  board.GetRect(&own, 0xFFFFFFFF);
  // y up: the upper edge of the next row, or of the next kit.
  int top = zelvor ? own.bottom : boardRail.bottom;
  int label = 1;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    CRect rail = boardRail;
    int rowTop = top;
    if (zelvor) {
      CSymbolParent* kit = DropKit(doc, board, top, int(r + 1));
      if (!kit) return false;
      ++placed["ZN-SETT1"];
      rail = DeviceRail(*kit, &segmented);
      rail.OffsetRect(kit->GetPosition());
      rowTop = rail.bottom;
      top = OnBoard(*kit, board).top;
    }
    int x = rail.left, lowest = rowTop;
    for (const SDevice& d : rows[r]) {
      auto* device = new CSymbol(d.symbol, d.reference, "Quenor", nullptr);
      device->LoadFromLibrary();
      device->SetLabel(CString("Q") + std::to_string(label++).c_str());
      CRect extent;
      device->GetRect(&extent);
      if (segmented && x > rail.left && x + extent.Width() > rail.right) {
        rowTop = lowest - kRowGap;
        x = rail.left, lowest = rowTop;
      }
      // On a segmented rail the device's top edge at the row's top; on a
      // plain one its hook on the rail.
      const int y = segmented ? rowTop - extent.bottom : rail.CenterPoint().y - device->GetHookPoint().y;
      CSymbol* at = Drop(doc, board, device, x - extent.left, y);
      if (!at) return false;
      ++placed[d.reference];
      const CRect done = OnBoard(*at, board);
      // Where the drop snapped it: a device past the rail's end would hang
      // off the plate, under the enclosure's side panel.
      if (done.right > rail.right) {
        std::fprintf(stderr, "tovrenprojects: %s ends past the rail of %s (%ld > %ld)\n", d.reference,
                     board.GetSymbolName().GetString(), static_cast<long>(done.right), static_cast<long>(rail.right));
        return false;
      }
      x = done.right + 1;
      lowest = std::min<int>(lowest, done.top);
    }
    if (!zelvor) top = lowest - kRowGap;
  }
  return true;
}

// The project a user makes: a new project of the family, its devices in
// rows on the board's rail, and its bill of materials: the devices and
// the articles the project adds (kits, cable ties and the like).
struct SProject {
  const char* name;
  int family;
  std::vector<SRow> rows;
  std::vector<std::pair<const char*, int>> articles;
};

bool MakeProject(const CTovrenCatalog& catalog, const SProject& project, const std::string& folder) {
  CToolDoc doc;
  doc.SetCatalog(&catalog);
  if (!doc.NewProject(project.name, project.family, 0)) return false;
  CSymbolWorksheet* root = doc.GetLayout()->GetRoot();
  auto* board = root->GetChildren().IsEmpty() ? nullptr : dynamic_cast<CSymbolParent*>(root->GetChildren().GetHead());
  if (!board) {
    std::fprintf(stderr, "tovrenprojects: %s has no board\n", project.name);
    return false;
  }
  std::map<std::string, int> placed;
  if (!PlaceRows(doc, *board, project.rows, placed)) return false;
  for (const auto& [reference, count] : placed) doc.GetBillOfMaterials()->AddArticle("Quenor", reference.c_str(), count);
  for (const auto& [reference, count] : project.articles) doc.GetBillOfMaterials()->AddArticle("Quenor", reference, count);
  doc.GetBillOfMaterials()->SetFilled(!placed.empty() || !project.articles.empty());
  return Save(doc, folder + "/" + project.name + ".qtv");
}

int MakeAll(const Options& options) {
  std::string catalogue = options.at("--catalogue");
  if (!Connect(const_cast<char*>("zozazi"), const_cast<char*>("zozazi"), catalogue.data(), nullptr, nullptr)) {
    std::fprintf(stderr, "tovrenprojects: no catalogue at %s\n", catalogue.c_str());
    return 1;
  }
  CTovrenCatalog catalog;
  catalog.Load(options.at("--tables").c_str());
  int failures = 0;
  for (const CTovrenCatalog::CTableEntry& family : catalog.Families()) {
    CToolDoc doc;
    doc.SetCatalog(&catalog);
    const CString name = family.m_strFirst;
    // A family whose vignette the library lacks gets no example (the
    // planner would refuse the same new project).
    if (!doc.NewProject(name, family.m_nKey, 0)) {
      std::fprintf(stderr, "tovrenprojects: no example for %s: its board is not in the library\n", name.GetString());
      continue;
    }
    // An example is a cabinet to start from: its board with an incomer
    // and a row of groups.
    auto* board = dynamic_cast<CSymbolParent*>(doc.GetLayout()->GetRoot()->GetChildren().GetHead());
    std::map<std::string, int> placed;
    const bool zelvor = board && IsZelvor(*board);
    if (!board || !PlaceRows(doc, *board, zelvor ? std::vector<SRow>{kZelvorIncomer, kZelvorGroups}
                                                 : std::vector<SRow>{kIncomer, kGroups},
                             placed)) {
      ++failures;
      continue;
    }
    for (const auto& [reference, count] : placed) doc.GetBillOfMaterials()->AddArticle("Quenor", reference.c_str(), count);
    doc.GetBillOfMaterials()->SetFilled(TRUE);
    if (!Save(doc, options.at("--examples") + "/" + name.GetString() + ".qtv")) ++failures;
  }
  // The kits of a Zelvor cabinet are articles of its bill: the board is
  // the enclosure they build.
  const std::vector<SProject> projects = {
      {"Boligtavle", 1, {kZelvorIncomer, kZelvorGroups}, {{"BOM-PAKKE4", 10}}},
      // The contactors beside the incomer: a Tessik IP4 part holds a row of
      // devices, and a third row would lie across the split of the parts.
      {"Verksted", 2, {kIncomerAndContactors, kBreakerAndGroups}, {{"BOM-PAKKE25", 10}, {"BOM-HALV", 3}}},
      {"Kontor", 5, {kZelvorIncomer, kZelvorGroups}, {{"BOM-PAKKE4", 7}}},
      // A Tessik IP4 board mounts only with system modules in it, which a
      // service order's kits (laid beside the board) cannot give: the
      // service run brings this cabinet back instead (ServiceTessikIP4.txt),
      // its devices inside the enclosure.
      {"Tessik IP4 fra kaller", 2, {{{"QR40-2-30", "QDIFF2M"}, {"Q60C10-1", "QDISJ1M"}, {"Q60C16-1", "QDISJ1M"}, {"Q60C16-3", "QDISJ3M"}}}, {}},
      // The same for Tessik IP5 and Tessik Plus, which have no kits in the
      // sample catalogue (ServiceTessikIP5.txt, ServiceTessikPlus.txt).
      {"Tessik IP5 fra kaller", 3, {kIncomer, kGroups}, {}},
      {"Tessik Plus fra kaller", 4, {kIncomer, kGroups}, {}}};
  for (const SProject& project : projects) failures += MakeProject(catalog, project, options.at("--projects")) ? 0 : 1;
  return failures == 0 ? 0 : 1;
}

// N devices in rows on one board, saved and opened again.
int Bench(const Options& options) {
  const int n = std::atoi(options.at("--bench").c_str());
  const std::string path = options.at("--folder") + "/bench.qtv";
  CToolDoc doc;
  doc.CBriselDoc::OnNewDocument();
  auto* root = new CSymbolWorksheet(CTovrenLayout::kLandscape, "Root", "");
  doc.GetLayout()->SetRoot(root);
  root->LoadFromLibrary();
  auto* board = new CSymbolParent("ZELVORN-3", "", "Quenor", nullptr);
  root->AddChild(board, 0, 0);
  board->LoadFromLibrary();
  for (int i = 0; i < n; ++i) {
    // No reference: the catalogue is not part of what is timed.
    auto* device = new CSymbol("QDISJ1M", "", "Quenor", nullptr);
    device->SetLabel(CString("Q") + std::to_string(i + 1).c_str());
    board->AddChild(device, 200 + (i % 40) * 180, 400 + (i / 40) * 100);
    device->LoadFromLibrary();
  }
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  if (!doc.OnSaveDocument(path.c_str())) return 1;
  const auto t1 = Clock::now();
  CToolDoc read;
  if (!read.OnOpenDocument(path.c_str())) return 1;
  const auto t2 = Clock::now();
  auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::printf("symbols=%d save=%.1f ms open=%.1f ms labels=%d\n", n, ms(t1 - t0), ms(t2 - t1),
              static_cast<int>(read.GetUsedLabels().GetCount()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  if (!options.count("--library")) {
    std::fprintf(stderr, "tovrenprojects: --library is needed\n");
    return 2;
  }
  try {
    CBibInterface::Open(options.at("--library").c_str());
  } catch (const XException& e) {
    std::fprintf(stderr, "tovrenprojects: %s\n", e.GetMessage());
    return 1;
  }
  int code = 2;
  if (options.count("--bench") && options.count("--folder"))
    code = Bench(options);
  else if (options.count("--catalogue") && options.count("--tables") && options.count("--examples") &&
           options.count("--projects"))
    code = MakeAll(options);
  else
    std::fprintf(stderr, "tovrenprojects: see the head of MakeProjects.cpp for the options\n");
  CBibInterface::Close(true);
  return code;
}
