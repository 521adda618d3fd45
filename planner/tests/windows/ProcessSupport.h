#pragma once
// The real programs as processes started from a test: `tovren` and
// `tovrencaller` from the build, headless, with their standard output in
// a file; bounded waits; the sample library and catalogue installed for a
// service-mode project.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../SymbolTestSupport.h"
#include "PlannerApp.h"

namespace plannertest {

inline std::string Program(const char* name) { return tvtest::BinaryDir() + "/bin/" + name; }

// What the caller gives a planner that does its work (a test's own bound,
// the caller's --timeout), and the test the caller beyond that. They only
// guard a hang: a run of 3 s here took over 30 in a build under the address
// sanitiser with leak checks, on a loaded machine.
inline constexpr int kPlannerSeconds = 90;
inline constexpr int kCallerSeconds = kPlannerSeconds + 10;

// Starts the program with the arguments; standard output goes to `out`.
inline pid_t Spawn(const std::vector<std::string>& arguments, const std::string& out,
                   const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) dup2(fd, 1);
    setenv("TOVREN_DISPLAY", "headless", 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

// The exit code, -1 for a signal, -2 when it had to be killed after
// `seconds`.
inline int Wait(pid_t child, int seconds = 30) {
  int status = 0;
  for (int i = 0; i < seconds * 100; ++i) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -2;
}

// The planner's main window once it is up and its log holds `logged`. The
// window comes before the start lines are written, so a test that reads the
// log waits for the line it reads.
inline HWND AwaitPlanner(const std::string& log, const char* logged = "TOVREN Start") {
  for (int i = 0; i < 3000; ++i) {
    HWND hwnd = FindWindow("ClassTovrenQuenor", nullptr);
    if (hwnd && (log.empty() || tvtest::Slurp(log).find(logged) != std::string::npos)) return hwnd;
    usleep(10000);
  }
  return nullptr;
}

// Service mode's project from the caller's input: the sample library,
// catalogue and catalogue tables, and the exchange folder
// ("BrovanePictDir" + "Temp\\"). The library is the test's own copy: the
// planner and its layout engine open it for writing, which a library of
// another test running at the same time would refuse.
inline void SampleProjectInstallation(const std::string& main) {
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibDBPath", CopyBuilt("symbols.bdb", "bib"));
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogDBPath", CopyBuilt("catalogue.db", "catalogue"));
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogUser", "zozazi");
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogPassword", "zozazi");
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", tvtest::Folder("brovane"));
  tvtest::Folder("brovane/Temp");
  std::filesystem::copy_file(tvtest::BinaryDir() + "/data/install/TovrenCatalog.ini", main + "/Data/TovrenCatalog.ini",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace plannertest
