// The conversion of a large metafile: 100,000 records (shapes, figures,
// texts and object selections) written as bytes, converted, and the time
// printed. A program to run by hand, not a test.
#include <chrono>
#include <cstdio>

#include "fuzz/SeedMetaFile.h"
#include "grafex/Grafex.h"
#include "plandor/MetaBrisel.h"

int main() {
  constexpr int kRecords = 100000;
  metaseed::EmfBytes bytes(4);
  bytes.Fields(EMR_CREATEPEN, {1, PS_SOLID, 1, 0, 0});
  for (int i = 1; i < kRecords; ++i) {
    const int x = (i * 37) % 20000 - 10000, y = (i * 53) % 20000 - 10000;
    switch (i % 5) {
      case 0: bytes.Fields(EMR_RECTANGLE, {x, y, x + 50, y + 30}); break;
      case 1: bytes.Poly(EMR_POLYLINE16, {{x, y}, {x + 20, y + 5}, {x + 40, y}}, false); break;
      case 2: bytes.Fields(EMR_ARC, {x, y, x + 40, y + 40, x + 40, y + 20, x + 20, y}); break;
      case 3: bytes.Text(true, POINT{x, y}, u"Kurs"); break;
      default: bytes.Fields(EMR_SELECTOBJECT, {1}); break;
    }
  }
  HENHMETAFILE metafile = bytes.Make();
  if (!metafile) {
    std::fprintf(stderr, "the metafile was refused\n");
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  CMetaBrisel converter(metafile);
  HPACKED packed = converter.CreatePackedEx();
  const auto end = std::chrono::steady_clock::now();
  std::printf("%d records converted in %.1f ms (packed copy %s)\n", kRecords,
              std::chrono::duration<double, std::milli>(end - start).count(), packed ? "made" : "none");
  if (packed) SK_DestroyPacked(packed);
  DeleteEnhMetaFile(metafile);
  return 0;
}
