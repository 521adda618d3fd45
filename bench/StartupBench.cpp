// Planner: its start-up to the start dialog, headless and in this process
// (the application's InitInstance, as the program's main runs it, with
// "/noimage"; nobody answers the start dialog, so it is cancelled at
// once), against the bare work a start cannot do without: the same
// catalogue opened with SQLite and its version read, and the symbol
// library's file read whole.
#include "BenchPair.h"

#include <afxwin.h>

#include "app/TovrenApp.h"
#include "framework/WinApp.h"
#include "select/Connection.h"
#include "select/DbAccess.h"
#include "symbols/BibInterface.h"

#include <sqlite3.h>
#include <time.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv::bench {
namespace {

constexpr double kGoal = 3.0;
// The planner's windows stay in memory (the display is chosen at the first
// window), whatever display the run was started on.
const bool kHeadless = setenv("TOVREN_DISPLAY", "headless", 1) == 0;
const char* const kMachineKey = "Software\\Quenor\\TovrenPlan";

void SetMachineValue(const std::string& key, const char* name, const std::string& text) {
  HKEY hk = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hk, nullptr) !=
      ERROR_SUCCESS)
    throw std::runtime_error("registry");
  RegSetValueEx(hk, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1));
  RegCloseKey(hk);
}

void SetMachineDWord(const std::string& key, const char* name, DWORD value) {
  HKEY hk = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hk, nullptr) !=
      ERROR_SUCCESS)
    throw std::runtime_error("registry");
  RegSetValueEx(hk, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(hk);
}

struct Installation {
  std::string catalogue, library;
};

// The sample installation's values, with copies of its catalogue and
// library of this run's own (the planner opens the library for writing).
Installation Install() {
  const auto folder = ScratchFolder() / "startup";
  for (const char* sub : {"Log", "Project", "Type", "Apps"}) std::filesystem::create_directories(folder / sub);
  Installation in{(folder / "catalogue.db").string(), (folder / "symbols.bdb").string()};
  const auto data = std::filesystem::path(TOVREN_SAMPLE_DATA);
  std::filesystem::copy_file(data / "catalogue.db", in.catalogue, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(data / "symbols.bdb", in.library, std::filesystem::copy_options::overwrite_existing);
  SetMachineValue(kMachineKey, "MainPath", folder.string());
  SetMachineValue(kMachineKey, "DataPath", data.string());
  SetMachineValue(kMachineKey, "CatalogDBPath", in.catalogue);
  SetMachineValue(kMachineKey, "BibDBPath", in.library);
  SetMachineValue(kMachineKey, "SharedFile", "Tovren.txt");
  SetMachineValue(kMachineKey, "CatalogUser", "zozazi");
  SetMachineValue(kMachineKey, "CatalogPassword", "zozazi");
  SetMachineValue(kMachineKey, "BibUser", "zozazi");
  SetMachineValue(kMachineKey, "BibPassword", "VORTAQ");
  SetMachineDWord(kMachineKey, "dwMajorVersion", 3);
  SetMachineDWord(kMachineKey, "dwMinorVersion", 1);
  SetMachineDWord(kMachineKey, "dwBuildVersion", 7);
  SetMachineDWord(kMachineKey, "dwDataVersion", 2);
  const std::string planner = std::string(kMachineKey) + "\\Tovren";
  SetMachineValue(planner, "CatalogFile", "install\\TovrenCatalog.ini");
  SetMachineValue(planner, "HTessikFile", "install\\HTessik.ini");
  SetMachineValue(planner, "TabletFile", "tablets\\tablets.ini");
  SetMachineDWord(std::string(kMachineKey) + "\\Select", "dwProfilePages", 0x0F);
  return in;
}

// The application as the program's main starts and ends it.
class StartedPlanner : public CTovrenApp {
 public:
  BOOL Start() {
    static char program[] = "tovren", noImage[] = "/noimage";
    static char* argv[] = {program, noImage, nullptr};
    tv::SetCommandLineArguments(2, argv);
    m_lpCmdLine = noImage;
    return InitInstance();
  }
  void Stop() {
    CloseAllDocuments(TRUE);
    if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) m_pMainWnd->DestroyWindow();
    m_pMainWnd = nullptr;
    ExitInstance();
    // The main window's end posts the thread's quit; the next start must
    // not take it.
    MSG msg;
    PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }
};

void StartBare(const Installation& in, std::vector<std::byte>& buffer) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(in.catalogue.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    throw std::runtime_error("open catalogue");
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT szVersionAvecRevision FROM Info", -1, &stmt, nullptr);
  const bool row = stmt && sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  if (!row) throw std::runtime_error("catalogue version");
  benchmark::DoNotOptimize(ReadPlain(in.library, buffer));
}

// The calling thread's processor time in seconds: beside the wall time of
// each side, it tells the work done from the waiting (for the disk, or for
// the core under another program's load).
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename F>
void AddThreadSeconds(double& total, F&& work) {
  const double start = ThreadSeconds();
  work();
  total += ThreadSeconds() - start;
}

void PlannerStartup(benchmark::State& state) {
  if (!kHeadless) state.SkipWithError("no headless display");
  // A start opens the library and connects the catalogue as a fresh process
  // would: a pair run before this one may have left its own open.
  CBibInterface::Reset();
  ResetSelectConnections();
  const Installation in = Install();
  std::vector<std::byte> buffer(1 << 20);
  double oursCpu = 0, bareCpu = 0;
  PairTimer timer(state, kGoal);
  for (auto _ : state) {
    StartedPlanner app;
    BOOL started = FALSE;
    timer.Ours([&] { AddThreadSeconds(oursCpu, [&] { started = app.Start(); }); });
    const bool complete = started && gpdbAccess && CBibInterface::GetBib() && app.GetCatalog();
    app.Stop();
    timer.Bare([&] { AddThreadSeconds(bareCpu, [&] { StartBare(in, buffer); }); });
    if (!complete) {
      state.SkipWithError("the start did not open the catalogue, the library and the tables");
      break;
    }
  }
  if (const double n = static_cast<double>(state.iterations()); n > 0) {
    state.counters["ours_cpu_ms"] = oursCpu / n * 1e3;
    state.counters["bare_cpu_ms"] = bareCpu / n * 1e3;
  }
}

BENCHMARK(PlannerStartup)->Name("planner: start-up to the start dialog")->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::bench
