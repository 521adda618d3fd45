#pragma once
// Pictures that tests save go into the test's own folder, which is removed at
// exit. With TOVREN_PNG_COPY_DIR set, each one is also copied there, for a
// person to look at after the run.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tvtest {

inline void KeepForReview(const std::string& path) {
  const char* dir = std::getenv("TOVREN_PNG_COPY_DIR");
  if (!dir || !*dir) return;
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  fs::copy_file(path, fs::path(dir) / fs::path(path).filename(), fs::copy_options::overwrite_existing, ignored);
}

}  // namespace tvtest
