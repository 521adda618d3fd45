// Fuzz target: any text through the translation of the engine's dialect;
// it gives a statement or throws the client's Failure, nothing else.
#include "Dialect.h"
#include "Errors.h"
#include "esql/SqlText.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace {

std::string Declared(const std::string& table, const std::string& column) {
  if (column == "nSalesPrice") return "NUMERIC(10,2)";
  return table.empty() ? "" : "INTEGER";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t next = tv::SqlSkipQuoted(text, pos);
    pos = next > pos ? next : pos + 1;
  }
  try {
    tv::esql::Translate(text, Declared);
  } catch (const tv::esql::Failure&) {
  }
  return 0;
}

// Seeds: statements of each translated kind, as the system's callers send them.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const char* statements[] = {
      "SELECT szVersion FROM zozazi.Info",
      "SELECT a FROM Tree FORCE INDEX( TreeIdx2 ) , Ref WHERE Tree.n = Ref.n",
      "SELECT STRING(nSalesPrice), ISNULL(a, 0) FROM Ref WHERE b IN (1, 2, 'x')",
      "SELECT x FROM Tree, Ref, ((Ref INNER JOIN B ON Ref.a = B.a)) -- note\n ORDER BY x",
      "UPDATE Ref SET a = 1 WHERE CURRENT OF \"Reference Infos\"",
      "INSERT INTO [Tavle Data] (a, b) VALUES ('\xe6\xf8\xe5''s', /* c */ 2)",
      "DELETE FROM o.t WHERE MOD(n, 2) = 0",
  };
  int n = 0;
  for (const char* statement : statements)
    std::ofstream(std::string(folder) + "/statement" + std::to_string(++n) + ".sql", std::ios::binary) << statement;
}
