// SQL link: rows fetched one by one through a scan cursor against
// sqlite3_step over the same statement on the same file.
#include "BenchPair.h"

#include "esql/DatabaseFile.h"
#include "linquet/Linquet.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace tv::bench {
namespace {

constexpr double kGoal = 2.0;
// nIdRef is the INTEGER PRIMARY KEY, SQLite's own row key, so the ORDER BY walks the table in key
// order and neither side pays for a sort.
constexpr const char* kSelect = "SELECT nIdRef, szRef FROM Ref ORDER BY nIdRef";

void Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
}

// A database of `rows` references, filled through SQLite directly.
std::string MakeDatabase(std::int64_t rows) {
  const std::string path = (ScratchFolder() / ("rows" + std::to_string(rows) + ".db")).string();
  std::filesystem::remove(path);
  std::string error;
  if (!tv::esql::CreateDatabaseFile(path, "zozazi", "zozazi", 0, error)) throw std::runtime_error(error);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  Exec(db, "CREATE TABLE Ref (nIdRef INTEGER PRIMARY KEY, szRef CHAR(20) COLLATE NOCASE)");
  // One transaction holds all the inserts; without it SQLite would commit every row on its own.
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO Ref VALUES (?, ?)", -1, &insert, nullptr);
  for (std::int64_t i = 1; i <= rows; ++i) {
    // The remainder scatters the labels out of key order: 1 gives REF7919, 127 gives 1005713 %
    // 1000003, so REF5710. No label repeats while rows stays below the prime 1000003.
    const std::string ref = "REF" + std::to_string(i * 7919 % 1000003);
    sqlite3_bind_int64(insert, 1, i);
    // SQLite must copy the text, since ref dies at the end of each pass while the binding outlives
    // the reset.
    sqlite3_bind_text(insert, 2, ref.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  // The statement has to go before sqlite3_close, which refuses a connection that still has one.
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
  sqlite3_close(db);
  return path;
}

int OpenLink(const std::string& path) {
  TagINFOCONNECT login{};
  std::strcpy(login.szEngineName, "quenor9");
  std::strcpy(login.szUserId, "zozazi");
  std::strcpy(login.szPassword, "zozazi");
  std::strncpy(login.szDatabaseFile, path.c_str(), 255);
  login.nErrorMode = 2;
  int n = 0;
  if (SQL_OpenDatabase(&login, &n, "Software\\Quenor\\TovrenPlan\\Linquet") != SQL_OK) throw std::runtime_error("SQL_OpenDatabase");
  return n;
}

// Each SQL_ScanNext fills id and ref. Any result but SQL_OK ends the loop, so a failed fetch shows
// up as a short count in SqlLinkFetch.
std::int64_t FetchThroughLink(int n) {
  TagSCANCURSOR scan{};
  if (SQL_ScanInit(n, &scan, "Bench Rows", kSelect) != SQL_OK) throw std::runtime_error("SQL_ScanInit");
  int id = 0;
  char ref[21] = {};
  std::int64_t rows = 0, sum = 0;
  while (SQL_ScanNext(n, &scan, &id, ref) == SQL_OK) ++rows, sum += id + ref[0];
  SQL_ScanFree(n, &scan);
  benchmark::DoNotOptimize(sum);
  return rows;
}

std::int64_t FetchBare(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr);
  int id = 0;
  char ref[21] = {};
  std::int64_t rows = 0, sum = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    id = sqlite3_column_int(stmt, 0);
    const auto* text = sqlite3_column_text(stmt, 1);
    // At most 20 characters are copied, so the last byte keeps its zero from the initialiser; a
    // NULL column counts as empty text.
    std::strncpy(ref, text ? reinterpret_cast<const char*>(text) : "", sizeof ref - 1);
    ++rows, sum += id + ref[0];
  }
  sqlite3_finalize(stmt);
  benchmark::DoNotOptimize(sum);
  return rows;
}

// Filling the file and opening both connections stay outside the timed parts, while preparing and
// freeing the statement fall inside them on both sides.
void SqlLinkFetch(benchmark::State& state) {
  const std::string path = MakeDatabase(state.range(0));
  const int n = OpenLink(path);
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  PairTimer timer(state, kGoal);
  for (auto _ : state) {
    std::int64_t ours = 0, bare = 0;
    timer.Ours([&] { ours = FetchThroughLink(n); });
    timer.Bare([&] { bare = FetchBare(db); });
    if (ours != state.range(0) || bare != ours) state.SkipWithError("row counts differ");
  }
  sqlite3_close(db);
  SQL_CloseDatabase(n);
}

BENCHMARK(SqlLinkFetch)->Name("SQL link: fetch rows")->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::bench
