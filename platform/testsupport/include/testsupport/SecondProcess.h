#pragma once
// A second process for the tests of state shared between processes: the
// test program started again to run one helper test, sharing the first
// process's runtime folder. A helper test skips itself when run on its own.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tvtest {

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Variables set in the second process only (name, value).
using ProcessEnvironment = std::vector<std::pair<std::string, std::string>>;

// Starts the helper test `filter`; `out` reaches it as HelperOut(). -1 on failure.
inline pid_t StartSecondProcess(const std::string& filter, const std::string& out,
                                const ProcessEnvironment& environment = {}) {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
  // The test main gives every process a fresh runtime folder; the helper
  // takes this one back in HelperOut().
  const char* runtime = std::getenv("TOVREN_RUNTIME_DIR");
  const std::string runtimeFolder = runtime ? runtime : "";
  const std::string gtestFilter = "--gtest_filter=" + filter;
  const pid_t child = fork();
  if (child == 0) {
    setenv("TOVREN_SECOND_PROCESS_OUT", out.c_str(), 1);
    setenv("TOVREN_SECOND_PROCESS_RUNTIME", runtimeFolder.c_str(), 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    execl(self, self, gtestFilter.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// The exit code of the second process, -1 when it did not exit by itself.
inline int WaitSecondProcess(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// In a helper test: the path the first process gave, after joining its
// runtime folder; null when the test was not started as a helper.
inline const char* HelperOut() {
  const char* out = std::getenv("TOVREN_SECOND_PROCESS_OUT");
  const char* runtime = std::getenv("TOVREN_SECOND_PROCESS_RUNTIME");
  if (!out || !runtime) return nullptr;
  setenv("TOVREN_RUNTIME_DIR", runtime, 1);
  return out;
}

// Appends one line to `path` (the helper's notes to the first process).
inline void Note(const std::string& path, const std::string& line) {
  std::ofstream(path, std::ios::app) << line << "\n";
}

// The helper's word to the first process: written whole, then renamed, so
// the first never reads half of it.
inline void TellFirstProcess(const std::string& out, const std::string& text) {
  std::ofstream(out + ".tmp") << text;
  std::rename((out + ".tmp").c_str(), out.c_str());
}

// Waits (10 s at the most) until `path` has something in it; empty when
// nothing came.
inline std::string AwaitSecondProcess(const std::string& path) {
  for (int i = 0; i < 1000 && Slurp(path).empty(); ++i) usleep(10000);
  return Slurp(path);
}

}  // namespace tvtest
