// Fuzz target: the catalogue tables file read by CTovrenCatalog::Load, then
// every look-up the planner makes with the keys and names it read.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/TovrenCatalog.h"
#include "app/XException.h"
#include "win32/WinProfile.h"

namespace {

std::string InputPath() { return std::string(std::getenv("TMPDIR")) + "/TovrenCatalog.ini"; }

void LookUp(const CTovrenCatalog& catalog) {
  CStringArray names;
  catalog.GetFamilyNames(names, 0);
  catalog.GetFamiliesForSystemChange(names);
  for (const auto& family : catalog.Families()) {
    catalog.GetFamilyNames(names, family.m_nKey);
    catalog.GetVignetteNames(names, catalog.GetFamilyId(family.m_strFirst));
    catalog.GetMatrixNames(names, family.m_nKey);
    catalog.GetTabletNames(names, family.m_nKey);
    catalog.GetTabletNames(names, family.m_nKey + 1000);
  }
  for (const auto& vignette : catalog.Vignettes()) catalog.GetVignetteNumber(vignette.m_strFirst);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = InputPath();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CTovrenCatalog catalog;
  try {
    catalog.Load(path.c_str());
  } catch (const XException&) {
    // The tables read before the damaged section stay and are looked up.
  }
  LookUp(catalog);
  return 0;
}

// Seeds: tables written by the profile functions, as an installation holds
// them, and one with the lines the reader skips or cuts.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const auto write = [folder](const char* name, const char* families, const char* vignettes, const char* tablets) {
    const std::string file = std::string(folder) + "/" + name;
    WritePrivateProfileSection("FAMILY", families, file.c_str());
    WritePrivateProfileSection("VIGNETTE CONFIGURATEUR", vignettes, file.c_str());
    WritePrivateProfileSection("TABLETTE", tablets, file.c_str());
  };
  write("install.ini", "F1=1;Zelvor N;1\0F2=2;Tessik IP4;0\0F5=5;Zelvor S;1\0",
        "V1=1;ZELVORN-1;Zelvor N, 1 felt;1\0V2=1;ZELVORN-2;Zelvor N, 2 felt;2\0V4=2;TESSIKIP4;Tessik IP4;1\0",
        "T1=1;Vern;1\0T2=1;Styring\0T3=1;Klemmer;3\0T4=1001;Samleskinner\0");
  write("odd.ini", "F1=1;Zelvor N\0nokey\0F3=x;;\0", "V1=1;A;B;7;extra\0V2=;\0",
        "T1=7;Moduler;2\0T2=7;Moduler;13\0T3=notanumber;Styring\0");
}
