#pragma once
// Shared helpers of the framework's tests: registry fixtures of tests/data
// imported as the setup step imports them (regtool), and the application
// key under which the fixtures keep their grids.
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "testsupport/TestEnv.h"

extern char** environ;

namespace framonttest {

// The application's registry key and name: the grids live under
// HKEY_LOCAL_MACHINE\Software\<key>\<name>\FILTERS.
constexpr char kRegistryKey[] = "TovrenTest";
constexpr char kAppName[] = "FramontTest";

// True when regtool imported tests/data/<name> into this test's registry.
inline bool ImportRegFixture(const std::string& name) {
  std::string program = tvtest::BinaryDir() + "/bin/regtool", command = "import";
  std::string file = tvtest::TestData("mdi_framework") + "/" + name;
  char* argv[] = {program.data(), command.data(), file.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace framonttest
