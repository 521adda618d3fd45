// Catalogue: a search by reference prefix through the query layer on a
// generated catalogue, against the same indexed SELECT run bare through
// SQLite on the same file.
//
// The catalogue is the sample catalogue of the build (its schema and its
// indexes) with the generated articles added in a catalogue of their own:
// names "Fnn-nnnnnnn" over 100 families, so a family prefix finds one
// article in a hundred at every size.
#include "BenchPair.h"

#include "select/Connection.h"
#include "select/DbAccess.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv::bench {
namespace {

constexpr double kGoal = 2.0;
constexpr short kCatalogue = 90;        // no catalogue of the sample uses it
constexpr std::int64_t kFirstId = 10000;  // above the sample's references
constexpr const char* kPrefix = "F42-";
constexpr const char* kSampleVersion = "5.2.07";
// The statement the query layer builds for a prefix search without family
// filter, with its markers as SQLite parameters.
constexpr const char* kSelect =
    "SELECT nIdRef, szRef FROM Ref WHERE szRef LIKE ?    AND Ref.nIdBehFamPro IS NOT NULL    AND "
    "Ref.nIdBehFamPro <> '-1'  AND nIdCat = ?  AND nRefType > 0";

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

// The names are ASCII, so SQLite's own NOCASE orders them as the client's
// Windows-1252 folding does and the sample's indexes stay valid.
void AddArticles(const std::string& path, std::int64_t count) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open catalogue");
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, nRefType, nIdBehFamPro, lRefEan) "
                     "VALUES (?, ?, ?, ?, 16384, ?, ?)",
                     -1, &insert, nullptr);
  char name[24], label[40];
  for (std::int64_t i = 0; i < count; ++i) {
    // Scattered numbers, so that the rows are not stored in name order.
    std::snprintf(name, sizeof name, "F%02d-%07lld", static_cast<int>(i % 100),
                  static_cast<long long>(i * 7919 % 10000019));
    std::snprintf(label, sizeof label, "Vern %lldA", static_cast<long long>(6 + i % 60));
    sqlite3_bind_int64(insert, 1, kFirstId + i);
    sqlite3_bind_int(insert, 2, kCatalogue);
    sqlite3_bind_text(insert, 3, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, label, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 5, 1 + static_cast<int>(i % 7));
    sqlite3_bind_int64(insert, 6, 7000000 + i);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
  Exec(db, "ANALYZE");
  sqlite3_close(db);
}

std::string MakeCatalogue(std::int64_t articles) {
  const auto path = ScratchFolder() / ("catalogue" + std::to_string(articles) + ".db");
  std::filesystem::copy_file(TOVREN_SAMPLE_CATALOGUE, path, std::filesystem::copy_options::overwrite_existing);
  AddArticles(path.string(), articles);
  return path.string();
}

std::size_t SearchThroughLayer(CWordArray& ids) {
  GetSelectLock().Lock();
  const int done = gpdbAccess->GetRefIds(0, 0, kPrefix, ids, 0, 0, 0, 0);
  GetSelectLock().Unlock();
  if (!done) throw std::runtime_error("GetRefIds");
  return static_cast<std::size_t>(ids.GetSize());
}

std::size_t SearchBare(sqlite3* db, std::vector<WORD>& ids) {
  ids.clear();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  const std::string bound = std::string(kPrefix) + "%";
  sqlite3_bind_text(stmt, 1, bound.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(stmt, 2, kCatalogue);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* name = sqlite3_column_text(stmt, 1);
    if (name && name[0] != '_') ids.push_back(static_cast<WORD>(sqlite3_column_int(stmt, 0)));
  }
  sqlite3_finalize(stmt);
  return ids.size();
}

void CatalogueSearch(benchmark::State& state) {
  std::string path = MakeCatalogue(state.range(0));
  if (Connect(nullptr, nullptr, path.data(), nullptr, const_cast<char*>(kSampleVersion)) == 0 || !gpdbAccess) {
    state.SkipWithError("Connect failed");
    for (auto _ : state) {}
    return;
  }
  gpdbAccess->SetCatId(kCatalogue);
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  CWordArray ours;
  std::vector<WORD> bare;
  PairTimer timer(state, kGoal);
  for (auto _ : state) {
    std::size_t found = 0, expected = 0;
    timer.Ours([&] { found = SearchThroughLayer(ours); });
    timer.Bare([&] { expected = SearchBare(db, bare); });
    if (found != expected || static_cast<std::int64_t>(found) != state.range(0) / 100)
      state.SkipWithError("the searches found different articles");
  }
  sqlite3_close(db);
  Disconnect();
  ResetSelectConnections();
}

BENCHMARK(CatalogueSearch)->Name("catalogue: search by reference prefix")->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::bench
