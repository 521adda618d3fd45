#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// The platform layer's resets between test cases (their headers say what
// each forgets), in the order they run: the framework's and the controls'
// state names windows, which the window manager's reset then forgets. Weak,
// so that a program that links only part of the platform, or none of it,
// links as well and skips the others.
namespace tv {
[[gnu::weak]] void ResetModuleThreadState();  // framework ModuleThreadState.h
[[gnu::weak]] void ResetWindowMaps();         // framework Wnd.h
[[gnu::weak]] void ResetImageListDrag();      // controls ImageList.h
[[gnu::weak]] void ResetDialogDriver();       // controls DialogDriver.h
[[gnu::weak]] void ResetMessageBoxes();       // win32 WinMessageBox.h
[[gnu::weak]] void ResetPopupMenus();         // win32 WinMenu.h
[[gnu::weak]] void ResetMenus();              // win32 WinMenu.h
[[gnu::weak]] void ResetClipboard();          // win32 WinClipboard.h
[[gnu::weak]] void ResetWindowManager();      // win32 WinWindow.h
[[gnu::weak]] void ResetRegistry();           // win32 WinRegistry.h
namespace help {
[[gnu::weak]] void ResetCalls();  // outside/help htmlhelp.h
}  // namespace help
}  // namespace tv

namespace tvtest {
namespace {

std::string& RootStorage() {
  static std::string root;
  return root;
}

// What test programs asked to have reset between cases, in order asked.
std::vector<void (*)()>& CaseResets() {
  static std::vector<void (*)()> resets;
  return resets;
}

std::string MakeRoot() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tovren-test-XXXXXX";
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed for " + tmpl);
  return tmpl;
}

void SetFolderVariable(const char* variable, const std::string& folder) {
  fs::create_directories(folder);
  setenv(variable, folder.c_str(), 1);
}

// The value of one entry of CMakeCache.txt ("NAME:TYPE=value").
std::string CacheEntry(const std::string& cache, const std::string& name) {
  std::ifstream in(cache);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(name + ":", 0) != 0) continue;
    const auto equals = line.find('=');
    if (equals != std::string::npos) return line.substr(equals + 1);
  }
  throw std::runtime_error("no " + name + " in " + cache);
}

// The folders a test case writes to, below ROOT, named by the variables
// the code under test reads.
void SetFolders(const std::string& root) {
  SetFolderVariable("TOVREN_REGISTRY", root + "/registry");
  SetFolderVariable("TMPDIR", root + "/tmp");
  SetFolderVariable("XDG_CONFIG_HOME", root + "/config");
}

// The runtime folder is the process's, not a case's: the process takes its
// slot there (the high half of its window handles) and listens there for
// its peers' messages once, for its life, and a second process that a
// later case starts must find it in the same folder.
void SetRuntimeFolder(const std::string& root) { SetFolderVariable("TOVREN_RUNTIME_DIR", root + "/run"); }

bool KeepFolders() { return std::getenv("TOVREN_KEEP_TEST_DIR") != nullptr; }

// The process's environment variables, NAME=value.
std::set<std::string> Environment() {
  std::set<std::string> all;
  for (char** entry = environ; *entry; ++entry) all.insert(*entry);
  return all;
}

// Sets the environment back to SAVED: what a case set or removed is undone.
void RestoreEnvironment(const std::set<std::string>& saved) {
  for (const std::string& entry : Environment()) {
    if (!saved.count(entry)) unsetenv(entry.substr(0, entry.find('=')).c_str());
  }
  for (const std::string& entry : saved) {
    const auto equals = entry.find('=');
    setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
  }
  tzset();  // a case that set TZ
}

// A process may run several test cases (the sanitised build runs a suite to
// a process): each starts in a registry, temporary and configuration folder
// of its own, below <root>/case-<n>, with the registry's keys read again and
// what the case before left in the platform layer forgotten, so that no case
// sees what another wrote; and each starts with the environment and working
// folder the process started with.
class CaseFolders : public testing::EmptyTestEventListener {
 public:
  explicit CaseFolders(std::string processRoot)
      : processRoot_(std::move(processRoot)), environment_(Environment()) {
    std::error_code ignored;
    workingFolder_ = fs::current_path(ignored);
  }

  // All is undone at the start of the next case, not at the end of one: a
  // process of one case ends as it always did, and what the process does as
  // it exits (a helper's clipboard data rendered for its peers) still finds
  // its case's folders and environment.
  void OnTestStart(const testing::TestInfo&) override {
    if (cases_ > 0) {
      for (void (*reset)() : CaseResets()) reset();
      ForgetPlatformState();
      std::error_code ignored;
      fs::current_path(workingFolder_, ignored);
      RestoreEnvironment(environment_);
      if (!KeepFolders()) fs::remove_all(caseRoot_, ignored);
    }
    caseRoot_ = processRoot_ + "/case-" + std::to_string(++cases_);
    SetFolders(caseRoot_);
    RootStorage() = caseRoot_;
    ForgetRegistry();
  }

 private:
  // The platform's registry keeps the keys it has read.
  static void ForgetRegistry() {
    if (tv::ResetRegistry) tv::ResetRegistry();
  }

  // What a case left in the platform layer: its windows, classes, queued
  // messages, timers, menus, clipboard handles, answers, registry keys and
  // the help calls it made.
  static void ForgetPlatformState() {
    for (void (*reset)() : {tv::ResetModuleThreadState, tv::ResetWindowMaps, tv::ResetImageListDrag,
                            tv::ResetDialogDriver, tv::ResetMessageBoxes, tv::ResetPopupMenus, tv::ResetMenus,
                            tv::ResetClipboard, tv::ResetWindowManager, tv::ResetRegistry, tv::help::ResetCalls}) {
      if (reset) reset();
    }
  }

  std::string processRoot_;
  std::string caseRoot_;
  int cases_ = 0;
  std::set<std::string> environment_;
  fs::path workingFolder_;
};

}  // namespace

const std::string& BinaryDir() {
  static const std::string dir = fs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
  return dir;
}

const std::string& SourceDir() {
  static const std::string dir = CacheEntry(BinaryDir() + "/CMakeCache.txt", "CMAKE_HOME_DIRECTORY");
  return dir;
}

std::string TestData(const std::string& folder) { return SourceDir() + "/" + folder + "/tests/data"; }

const std::string& Root() { return RootStorage(); }

int TimeScale() {
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kUnset = 4;
#else
  constexpr int kUnset = 1;
#endif
  static const int scale = [] {
    const char* text = std::getenv("TOVREN_TEST_TIME_SCALE");
    const int given = text ? std::atoi(text) : 0;
    return given >= 1 && given <= 20 ? given : kUnset;
  }();
  return scale;
}

bool ResetBeforeEachCase(void (*reset)()) {
  CaseResets().push_back(reset);
  return true;
}

std::string Folder(const std::string& name) {
  std::string path = Root() + "/" + name;
  fs::create_directories(path);
  return path;
}

std::string RunPython(const std::string& script, const std::string& argument) {
  const std::string file = Folder("py") + "/script.py";
  std::ofstream(file) << script;
  std::string command = "/usr/bin/python3 '" + file + "'";
  if (!argument.empty()) command += " '" + argument + "'";
  return CommandOutput(command);
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  // In a subshell, so that a redirection of the command's own stays its own.
  if (FILE* pipe = popen(("( " + command + " ) 2>&1").c_str(), "r")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    pclose(pipe);
  }
  return out;
}

}  // namespace tvtest

int main(int argc, char** argv) {
  const std::string root = tvtest::MakeRoot();
  tvtest::RootStorage() = root;
  tvtest::SetFolders(root);
  tvtest::SetRuntimeFolder(root);
  unsetenv("DISPLAY");  // tests are headless, but those that start an X server of their own
  setenv("TOVREN_DISPLAY", "headless", 1);

  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new tvtest::CaseFolders(root));
  const int result = RUN_ALL_TESTS();

  if (!tvtest::KeepFolders()) {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  return result;
}
