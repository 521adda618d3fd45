/*
 * Runs one maintenance command on a database file: the tool name selects whether the file is
 * created, erased, shrunk or checked. The arguments are read first, then the path is converted and
 * one operation runs, giving a success flag and an error text. The exit code is 0 on success, 1 on
 * failure and 2 when no file was given.
 */
#include "esql/DatabaseFile.h"

#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tv::esql {

namespace {

// Options that take a value in the next argument.
bool TakesValue(const std::string& option) { return option == "-p" || option == "-c" || option == "-n"; }

}  // namespace

int DatabaseToolMain(const char* tool, int argc, char** argv) {
  std::string file;
  int pageSize = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.size() > 1 && a[0] == '-') {
      // The value is stepped over so that it is not taken for the file: "-p 4096 a.db" leaves
      // a.db.
      if (TakesValue(a) && i + 1 < argc) {
        if (a == "-p") pageSize = std::atoi(argv[i + 1]);
        ++i;
      }
      continue;
    }
    file = a;
  }
  if (file.empty()) {
    std::fprintf(stderr, "%s: no database file given\n", tool);
    return 2;
  }
  const std::string path = LinuxPath(Utf8ToAnsi(file));
  std::string error;
  bool ok = false;
  const std::string name = tool;
  if (name == "dbinitw") {
    std::string user, password;
    DefaultLogin(user, password);
    ok = CreateDatabaseFile(path, user, password, pageSize, error);
  } else if (name == "dberasew") {
    ok = EraseDatabaseFile(path, error);
  } else if (name == "dbshrinw") {
    ok = ShrinkDatabaseFile(path, error);
  } else if (name == "dbexpanw" || name == "dbstart") {
    // A database file of ours has nothing to expand or start: it is checked.
    ok = CheckDatabaseFile(path, error);
  } else {
    error = "unknown tool";
  }
  if (!ok) std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
  return ok ? 0 : 1;
}

}  // namespace tv::esql
