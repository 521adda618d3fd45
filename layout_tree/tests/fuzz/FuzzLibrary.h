#pragma once
// The fuzz targets' symbol library: written once per process in the
// temporary folder and opened as the main library, so that records naming
// its symbols are read to their end.
#include "arbolin/BibInterfaceVisu.h"

#include "vostic/TestLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace arbolinfuzz {

// The library's file, kept until the process ends (a failed file read
// closes the library, and the next input opens it again).
inline std::string& LibraryPath() {
  static std::string path;
  return path;
}

inline void OpenLibrary() {
  static bool opened = false;
  if (opened) return;
  opened = true;
  const char* tmp = std::getenv("TMPDIR");
  std::string& path = LibraryPath();
  path = std::string(tmp && *tmp ? tmp : "/tmp") + "/arbolin-fuzz-" + std::to_string(getpid()) + ".bdb";
  CCnctType zone("AX", 0x20020000);
  zone.AddAcceptedHook("HOOK");
  vostic::TestSymbol sheet;
  sheet.name = "PgVisuH", sheet.type = 0x02, sheet.category = 32, sheet.drawing = {0, 2970, 4200, 0};
  vostic::TestSymbol child;
  child.name = "C100", child.drawing = {0, 50, 100, -50};
  child.cncts = {{"HOOK", {0, 10, 100, -10}, {}}, {"AX", {0, 10, 100, -10}, {}}};
  vostic::TestSymbol dyn = child;
  dyn.name = "DYN", dyn.dynamic = true;
  vostic::WriteTestLibrary(path, "VORTAQ", {zone, CCnctType("HOOK", 0x11000000)}, {}, {sheet, child, dyn});
  std::string p = path;
  try {
    CBib_InterfaceVisu::Open_Bib(p.data());
  } catch (...) {
  }
  std::atexit([] { std::remove(LibraryPath().c_str()); });
}

// Opens the library again when a read closed it.
inline void ReopenLibrary() {
  if (CBib_InterfaceVisu::OpenedBib() || LibraryPath().empty()) return;
  std::string p = LibraryPath();
  try {
    CBib_InterfaceVisu::Open_Bib(p.data());
  } catch (...) {
  }
}

}  // namespace arbolinfuzz
