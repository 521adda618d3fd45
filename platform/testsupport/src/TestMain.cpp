#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace tv {
// platform/win32 WinRegistry.h; weak, so that a program without the
// platform layer links as well.
[[gnu::weak]] void ResetRegistry();
}  // namespace tv

namespace tvtest {
namespace {

std::string& RootStorage() {
  static std::string root;
  return root;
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
  SetFolderVariable("TOVREN_RUNTIME_DIR", root + "/run");
  SetFolderVariable("XDG_CONFIG_HOME", root + "/config");
}

bool KeepFolders() { return std::getenv("TOVREN_KEEP_TEST_DIR") != nullptr; }

// A process may run several test cases (the sanitised build runs a suite to
// a process): each starts in folders of its own, <root>/case-<n>, and the
// registry's keys are read again from its folder, so that no case sees what
// another wrote.
class CaseFolders : public testing::EmptyTestEventListener {
 public:
  explicit CaseFolders(std::string processRoot) : processRoot_(std::move(processRoot)) {}

  void OnTestStart(const testing::TestInfo&) override {
    caseRoot_ = processRoot_ + "/case-" + std::to_string(++cases_);
    SetFolders(caseRoot_);
    RootStorage() = caseRoot_;
    ForgetRegistry();
  }

  void OnTestEnd(const testing::TestInfo&) override {
    ForgetRegistry();
    RootStorage() = processRoot_;
    SetFolders(processRoot_);
    if (!KeepFolders()) {
      std::error_code ignored;
      fs::remove_all(caseRoot_, ignored);
    }
  }

 private:
  // The platform's registry keeps the keys it has read; a test program that
  // links no platform layer has none to forget.
  static void ForgetRegistry() {
    if (tv::ResetRegistry) tv::ResetRegistry();
  }

  std::string processRoot_;
  std::string caseRoot_;
  int cases_ = 0;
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
