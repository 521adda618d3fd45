#pragma once
// Registry fixtures of the window tools' tests: .reg files of tests/data
// imported as the setup step imports them, by the layer's regtool program.
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "testsupport/TestEnv.h"

extern char** environ;

namespace ostreltest {

// True when regtool imported tests/data/<name> into this test's registry.
inline bool ImportRegFixture(const std::string& name) {
  std::string program = tvtest::BinaryDir() + "/bin/regtool", command = "import";
  std::string file = tvtest::TestData("window_tools") + "/" + name;
  char* argv[] = {program.data(), command.data(), file.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace ostreltest
