// OpenHelpTopic: the frameworks' help file below the installation folder,
// the folder read from an imported registry file; no folder, no help; a
// help viewer that cannot be loaded is not tried again.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "htmlhelp.h"
#include "plandor/PlandorHelp.h"
#include "testsupport/TestEnv.h"
#include "win32/PathMap.h"

extern char** environ;

namespace helptest {

// regtool imports tests/data/<name> into this test's registry.
bool ImportReg(const std::string& name) {
  std::string program = tvtest::BinaryDir() + "/bin/regtool", command = "import";
  std::string file = tvtest::TestData("drawing_framework") + "/" + name;
  char* argv[] = {program.data(), command.data(), file.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string HelpLibraryPath() {
  Dl_info info{};
  return dladdr(reinterpret_cast<void*>(&HtmlHelpA), &info) && info.dli_fname ? info.dli_fname : "";
}

struct HelpTest : ::testing::Test {
  void SetUp() override {
    plandor::SetHelpLibraryName("libhtmlhelp.so");
    tv::help::ResetCalls();
  }
  void TearDown() override { plandor::SetHelpLibraryName("libhtmlhelp.so"); }
};

}  // namespace helptest

using namespace helptest;

TEST_F(HelpTest, TheTopicOpensInTheInstallationsHelpFile) {
  ASSERT_TRUE(ImportReg("install.reg"));
  OpenHelpTopic(9902, 15);
  const auto calls = tv::help::Calls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(nullptr, calls[0].hwndCaller);
  EXPECT_EQ(tv::WindowsPath(tv::LinuxPath("C:\\Tovren\\Plan") + "/apps/vendix.CHM"), calls[0].file);
  EXPECT_EQ(15u, calls[0].command);
  EXPECT_EQ(DWORD_PTR(9902), calls[0].data);
}

TEST_F(HelpTest, WithoutMainPathNothingOpens) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
    RegDeleteValue(key, "MainPath");
    RegCloseKey(key);
  }
  OpenHelpTopic(9902, 15);
  EXPECT_TRUE(tv::help::Calls().empty());
}

TEST_F(HelpTest, AViewerThatCannotBeLoadedIsNotTriedAgain) {
  ASSERT_TRUE(ImportReg("install.reg"));
  const std::string later = tvtest::Folder("viewer") + "/libviewer.so";
  plandor::SetHelpLibraryName(later.c_str());
  OpenHelpTopic(9902, 15);  // nothing there yet
  ASSERT_FALSE(HelpLibraryPath().empty());
  ASSERT_EQ(0, symlink(HelpLibraryPath().c_str(), later.c_str()));
  OpenHelpTopic(9902, 15);  // there now, but not looked for again
  EXPECT_TRUE(tv::help::Calls().empty());
}
