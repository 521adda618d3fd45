// Planner: the mounting of a cabinet and its bill of materials, as the
// bill's command runs them (CTovrenDoc::FillBillOfMaterials on a project
// whose mounting is out of date), for a Zelvor cabinet (one configurator,
// a one-span board) holding 200 devices of the sample catalogue in rows of
// 20, against as many catalogue look-ups (one a device) run bare through
// SQLite on the same catalogue file: each look-up prepared, bound, stepped
// and finalized. The mounting and its bill read each distinct article once
// (CCatalogueArticles), so the goal is twice those look-ups.
#include "BenchPair.h"

#include <afxwin.h>

#include "app/TovrenCatalog.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "configurators/SymbolConfigBoard.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "pelmic/LogFile.h"
#include "select/Connection.h"
#include "symbols/BibInterface.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolWorksheet.h"

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace tv::bench {
namespace {

constexpr double kGoal = 2.0;
constexpr int kBoards = 1;  // a project holds one configurator
constexpr int kPerRow = 20;
const char* const kDevices[] = {"Q60C10-1", "Q60C16-1", "Q60C16-2", "Q60C16-3", "Q60C16-4", "Q60C32-3"};
// Family 1 offers the one-span board.
constexpr const char* kTables =
    "[FAMILY]\nF1=1;Zelvor N;1\n[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVORN-1;Zelvor N, 1 felt;1\n"
    "[TABLETTE]\nT1=1;Vern\n";

// A project as a new one starts, none of its frames or views made.
class Project : public CTovrenDoc {
 public:
  Project() {
    m_bAutoDelete = FALSE;
    CBriselDoc::OnNewDocument();
    auto* root = new CSymbolWorksheet("PgTovTaH", "Root", "");
    GetLayout()->SetRoot(root);
    root->LoadFromLibrary();
  }
  // The board with its devices in rows.
  void Fill(std::int64_t devices) {
    CSymbolWorksheet* root = GetLayout()->GetRoot();
    auto* board = new CSymbolConfigBoard("ZELVORN-1", "ZN-1F400-I1", "Quenor");
    GetLayout()->AddSymbol(root, board, 0, 0);
    board->LoadFromLibrary();
    for (std::int64_t d = 0; d < devices; ++d) {
      auto* device = new CSymbol("QDISJ1M", kDevices[d % std::size(kDevices)], "Quenor", nullptr);
      GetLayout()->AddSymbol(board, device, 200 + static_cast<int>(d % kPerRow) * 180,
                             400 + static_cast<int>(d / kPerRow) * 300);
      device->LoadFromLibrary();
    }
  }
  // The bill's lines added up.
  long BillCount() {
    long count = 0;
    for (POSITION pos = GetBillOfMaterials()->Items().GetHeadPosition(); pos;)
      count += GetBillOfMaterials()->Items().GetNext(pos).m_nCount;
    return count;
  }
};

struct Files {
  std::string catalogue, library;
};

Files Install() {
  const auto folder = ScratchFolder() / "mounting";
  std::filesystem::create_directories(folder / "data");
  const auto data = std::filesystem::path(TOVREN_SAMPLE_DATA);
  Files files{(folder / "catalogue.db").string(), (folder / "symbols.bdb").string()};
  std::filesystem::copy_file(data / "catalogue.db", files.catalogue, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(data / "symbols.bdb", files.library, std::filesystem::copy_options::overwrite_existing);
  HKEY hk = nullptr;
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hk,
                 nullptr);
  const std::string dataPath = (folder / "data").string();
  RegSetValueEx(hk, "BibDBPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(files.library.c_str()),
                static_cast<DWORD>(files.library.size() + 1));
  RegSetValueEx(hk, "DataPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(dataPath.c_str()),
                static_cast<DWORD>(dataPath.size() + 1));
  RegCloseKey(hk);
  std::ofstream(folder / "tables.ini") << kTables;
  CLogFile::SetFileName((folder / "tovren.log").c_str());
  return files;
}

int LookUpBare(sqlite3* db, std::int64_t devices) {
  int found = 0;
  for (std::int64_t d = 0; d < devices; ++d) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT nIdRef, szRefLabel, nRefType, nIdBehFamPro FROM Ref WHERE szRef = ?", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, kDevices[d % std::size(kDevices)], -1, SQLITE_STATIC);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
      ++found;
    }
    sqlite3_finalize(stmt);
  }
  return found;
}

void MountingAndBill(benchmark::State& state) {
  const std::int64_t devices = state.range(0);
  const Files files = Install();
  if (Connect(nullptr, nullptr, const_cast<char*>(files.catalogue.c_str()), nullptr, const_cast<char*>("5.2.07")) ==
      0) {
    state.SkipWithError("Connect failed");
    for (auto _ : state) {}
    return;
  }
  // The project pair, run before in the same process, leaves its library
  // open; this pair works on its own copy.
  CBibInterface::Reset();
  CBibInterface::Open(files.library.c_str());
  CTovrenCatalog catalog;
  catalog.Load(((ScratchFolder() / "mounting" / "tables.ini").string()).c_str());
  sqlite3* db = nullptr;
  sqlite3_open_v2(files.catalogue.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  {
    Project project;
    project.SetFamilyId(1);
    project.SetCatalog(&catalog);
    project.Fill(devices);
    PairTimer timer(state, kGoal);
    for (auto _ : state) {
      project.GetLayout()->SetBillMountingValid(FALSE);
      timer.Ours([&] { project.FillBillOfMaterials(); });
      int found = 0;
      timer.Bare([&] { found = LookUpBare(db, devices); });
      if (project.BillCount() != devices + kBoards || found != devices) {
        state.SkipWithError("the bill does not hold the cabinet's devices and boards");
        break;
      }
    }
  }
  sqlite3_close(db);
  CBibInterface::Reset();
  ResetSelectConnections();
}

BENCHMARK(MountingAndBill)->Name("planner: mounting and bill of materials")->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::bench
