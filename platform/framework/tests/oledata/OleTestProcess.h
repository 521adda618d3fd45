#pragma once
// A second process for the data-source tests: the test program started
// again to run one helper test, in the first process's runtime folder (so
// both share the clipboard). A helper test skips itself when run alone.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace oletest {

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the helper test `filter`; `out` reaches it as HelperOut(). -1 on failure.
inline pid_t StartSecondProcess(const std::string& filter, const std::string& out) {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
  const char* runtime = std::getenv("TOVREN_RUNTIME_DIR");
  const std::string gtestFilter = "--gtest_filter=" + filter;
  const pid_t child = fork();
  if (child == 0) {
    setenv("OLE_SECOND_PROCESS_OUT", out.c_str(), 1);
    setenv("OLE_SECOND_PROCESS_RUNTIME", runtime ? runtime : "", 1);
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
  const char* out = std::getenv("OLE_SECOND_PROCESS_OUT");
  const char* runtime = std::getenv("OLE_SECOND_PROCESS_RUNTIME");
  if (!out || !runtime) return nullptr;
  setenv("TOVREN_RUNTIME_DIR", runtime, 1);
  return out;
}

// Appends one line to `path` (the helper's notes to the first process).
inline void Note(const std::string& path, const std::string& line) { std::ofstream(path, std::ios::app) << line << "\n"; }

// Written whole, then renamed, so the first process never reads half of it.
inline void TellFirstProcess(const std::string& out, const std::string& text) {
  std::ofstream(out + ".tmp") << text;
  std::rename((out + ".tmp").c_str(), out.c_str());
}

// Waits (10 s at the most) until `path` has something in it.
inline std::string Await(const std::string& path) {
  for (int i = 0; i < 1000 && Slurp(path).empty(); ++i) usleep(10000);
  return Slurp(path);
}

}  // namespace oletest
