// Fuzz target: an enhanced metafile from another program (the clipboard's
// picture) read by the platform, converted into an engine drawing, and its
// packed copy made.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "SeedMetaFile.h"
#include "grafex/Grafex.h"
#include "plandor/MetaBrisel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HENHMETAFILE metafile = SetEnhMetaFileBits(UINT(size), data);
  if (!metafile) return 0;
  {
    CMetaBrisel converter(metafile);
    if (HPACKED packed = converter.CreatePackedEx()) SK_DestroyPacked(packed);
  }
  DeleteEnhMetaFile(metafile);
  return 0;
}

// Seeds: the recorded picture in MM_TEXT and MM_LOMETRIC, and the records
// the recorder does not write (16-bit points, EXTTEXTOUTA, arcs, fonts).
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const auto save = [&](const std::vector<std::uint8_t>& bytes, const char* name) {
    std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };
  const std::pair<int, const char*> recorded[] = {{MM_TEXT, "recorded-text.emf"}, {MM_LOMETRIC, "recorded-lometric.emf"}};
  for (const auto& [mode, name] : recorded) {
    HENHMETAFILE metafile = metaseed::RecordEveryRecord(mode);
    save(metaseed::BitsOf(metafile), name);
    DeleteEnhMetaFile(metafile);
  }
  metaseed::EmfBytes bytes(4);
  bytes.Fields(EMR_SETWINDOWORGEX, {0, 0});
  bytes.Fields(EMR_CREATEPEN, {1, PS_DOT, 2, 0, 0xFF});
  bytes.Fields(EMR_SELECTOBJECT, {1});
  bytes.Fields(EMR_CREATEBRUSHINDIRECT, {2, BS_HATCHED, 0xFF00, HS_DIAGCROSS});
  bytes.Fields(EMR_SELECTOBJECT, {2});
  bytes.Font(3, -30, 450, 700, u"Arial");
  bytes.Fields(EMR_SELECTOBJECT, {3});
  bytes.Poly(EMR_POLYGON16, {{0, 0}, {40, 0}, {0, 40}}, false);
  bytes.PolyPoly(EMR_POLYPOLYLINE16, {2, 2}, {{0, 0}, {9, 9}, {20, 0}, {29, 9}}, false);
  bytes.Fields(EMR_ARC, {-50, -50, 50, 50, 50, 0, 0, 50});
  bytes.Fields(EMR_PIE, {-50, -50, 50, 50, 50, 10, 50, -10});
  bytes.Fields(EMR_MOVETOEX, {5, 5});
  bytes.Fields(EMR_ARCTO, {-20, -20, 20, 20, 20, 0, -20, 0});
  bytes.Fields(EMR_LINETO, {70, 70});
  bytes.Text(false, POINT{10, 10}, u"Tavle");
  bytes.Fields(EMR_SETWINDOWEXTEX, {100, 100});
  bytes.Fields(EMR_DELETEOBJECT, {1});
  bytes.Fields(EMR_SELECTOBJECT, {std::int32_t(0x80000000u | BLACK_PEN)});
  save(bytes.Bytes(), "written.emf");
}
