// Fuzz target: any text through the SQL link's marker tokenizer: the
// rewrite into host-variable names keeps the length and rewrites no more
// markers than it lists.
#include "Internal.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string out;
  const int rewritten = linquet::RewriteMarkers(text, out);
  const auto markers = linquet::MarkersOf(text);
  // A broken promise is a fault of the tokenizer: make it a crash.
  if (out.size() != text.size() || markers.size() < static_cast<std::size_t>(rewritten)) std::abort();
  return 0;
}

// Seeds: statements with markers of every code, inside and outside quotes.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const char* statements[] = {
      "SELECT a FROM T WHERE n = #LI AND s = #ST AND d > #DT",
      "INSERT INTO Ref VALUES (#SI,#FL,#TS,#TM,#DC,#DB,#VC,#BI)",
      "UPDATE T SET s = '#ST' , \"#LI\" = #LI WHERE [#DT] = #DT",
      "SELECT #ST FROM T -- #LI\n WHERE x = #ST\t/* #FL */",
  };
  int n = 0;
  for (const char* statement : statements)
    std::ofstream(std::string(folder) + "/statement" + std::to_string(++n) + ".sql", std::ios::binary) << statement;
}
