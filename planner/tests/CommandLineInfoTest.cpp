// The planner's switches, read as the framework's argument loop hands them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TovrenCommandLineInfo.h"

namespace {

// Checks what CTovrenCommandLineInfo makes of the planner's switches and what it leaves to the
// framework. Parse puts a program name before the arguments, runs the framework's loop over them
// and returns the filled object, whose fields the tests compare.
std::unique_ptr<CTovrenCommandLineInfo> Parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "tovren");
  std::vector<char*> argv;
  // Taken only after the insert above, which may move the strings; the vector then stays unchanged
  // while the loop reads the pointers.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  auto info = std::make_unique<CTovrenCommandLineInfo>();
  tv::ParseCommandLine(*info, static_cast<int>(argv.size()), argv.data());
  return info;
}

TEST(CommandLineInfoTest, SwitchesTable) {
  // Switch names are matched whole and by case, so /ServMode=1 and /noimage=1 leave the defaults.
  // A number is read from its leading digits: 2x gives 2, abc gives 0. Without an equals sign /bib
  // takes its own name, bib, as the path.
  struct Case {
    std::vector<std::string> arguments;
    BOOL showImage;
    int serviceMode;
    int client;
    const char* bib;
    const char* cat;
  } cases[] = {
      {{}, TRUE, 0, -1, "", ""},
      {{"/noimage"}, FALSE, 0, -1, "", ""},
      {{"/servmode=1", "/clienthwnd=-12345"}, TRUE, 1, -12345, "", ""},
      {{"/servmode=abc"}, TRUE, 0, -1, "", ""},
      {{"/servmode"}, TRUE, 0, -1, "", ""},
      {{"/servmode=2x"}, TRUE, 2, -1, "", ""},
      {{"/bib"}, TRUE, 0, -1, "bib", ""},
      {{"/bib=/data/sym.bdb", "/cat=C:\\cat.db"}, TRUE, 0, -1, "/data/sym.bdb", "C:\\cat.db"},
      {{"/ServMode=1"}, TRUE, 0, -1, "", ""},
      {{"/noimage=1"}, TRUE, 0, -1, "", ""},
  };
  for (const Case& c : cases) {
    const auto parsed = Parse(c.arguments);  // kept: the reference below must not dangle
    const CTovrenCommandLineInfo& info = *parsed;
    const std::string what = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(info.m_bShowImage, c.showImage) << what;
    EXPECT_EQ(info.m_nServiceMode, c.serviceMode) << what;
    EXPECT_EQ(info.m_nClientWnd, c.client) << what;
    EXPECT_EQ(info.m_strBibPath, c.bib) << what;
    EXPECT_EQ(info.m_strCatPath, c.cat) << what;
  }
}

TEST(CommandLineInfoTest, OtherArgumentsReachTheFramework) {
  EXPECT_EQ(Parse({"/p", "cabinet.qtv"})->m_nShellCommand, CCommandLineInfo::FilePrint);
  const auto open = Parse({"/noimage", "cabinet.qtv"});
  EXPECT_EQ(open->m_nShellCommand, CCommandLineInfo::FileOpen);
  EXPECT_EQ(open->m_strFileName, "cabinet.qtv");
}

// A service mode switch leaves the splash on, while a file name, printing or /Embedding turns it
// off.
TEST(CommandLineInfoTest, SplashOnlyForFileNew) {
  EXPECT_TRUE(Parse({})->m_bShowSplash);
  EXPECT_TRUE(Parse({"/servmode=1"})->m_bShowSplash);
  EXPECT_FALSE(Parse({"cabinet.qtv"})->m_bShowSplash);
  EXPECT_FALSE(Parse({"/p", "cabinet.qtv"})->m_bShowSplash);
  EXPECT_FALSE(Parse({"/Embedding"})->m_bShowSplash);
}

}  // namespace
