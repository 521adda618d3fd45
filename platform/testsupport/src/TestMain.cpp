#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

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
  tvtest::SetFolderVariable("TOVREN_REGISTRY", root + "/registry");
  tvtest::SetFolderVariable("TMPDIR", root + "/tmp");
  tvtest::SetFolderVariable("TOVREN_RUNTIME_DIR", root + "/run");
  tvtest::SetFolderVariable("XDG_CONFIG_HOME", root + "/config");
  unsetenv("DISPLAY");  // tests are headless, but those that start an X server of their own
  setenv("TOVREN_DISPLAY", "headless", 1);

  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();

  if (!std::getenv("TOVREN_KEEP_TEST_DIR")) {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  return result;
}
