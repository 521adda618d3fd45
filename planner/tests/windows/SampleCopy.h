#pragma once
// The built sample installation copied below a test's own folder, so that a
// run never writes into the build's: the installation folder (MainPath)
// with its mail program, examples and projects, the data folder (DataPath)
// with the catalogue, the symbol library, the tablets and the catalogue
// tables, and the family pictures (Brovane).
#include <filesystem>
#include <string>

#include "testsupport/TestEnv.h"

namespace plannertest {

struct SSampleCopy {
  std::string main, data, brovane;
};

inline SSampleCopy CopyBuiltSample() {
  namespace fs = std::filesystem;
  const fs::path built(tvtest::BinaryDir());
  SSampleCopy copy;
  copy.main = tvtest::Folder("Tovren");
  for (const char* sub : {"Apps", "Project", "Type"})
    fs::copy(built / "run" / "Tovren" / sub, fs::path(copy.main) / sub, fs::copy_options::recursive);
  tvtest::Folder("Tovren/Log");
  copy.data = tvtest::Folder("data");
  for (const char* file : {"catalogue.db", "symbols.bdb", "Logo.bmp"})
    fs::copy_file(built / "data" / file, fs::path(copy.data) / file);
  fs::copy(built / "data" / "tablets", fs::path(copy.data) / "tablets", fs::copy_options::recursive);
  fs::create_directories(fs::path(copy.data) / "install");
  for (const char* file : {"TovrenCatalog.ini", "HTessik.ini"})
    fs::copy_file(built / "data" / "install" / file, fs::path(copy.data) / "install" / file);
  copy.brovane = tvtest::Folder("Brovane");
  fs::copy(built / "run" / "Brovane", copy.brovane, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return copy;
}

}  // namespace plannertest
