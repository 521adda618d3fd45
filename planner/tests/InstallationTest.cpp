// The installation values, the working folder, the export type and the
// web page command.
#include <gtest/gtest.h>

#include "PlannerTestSupport.h"
#include "app/TovrenInstallation.h"
#include "app/WebCommand.h"

namespace {

using namespace plannertest;

TEST(InstallationTest, JoinPutsOneBackslash) {
  EXPECT_EQ(TovrenJoinPath("C:\\Data", "a.ini"), "C:\\Data\\a.ini");
  EXPECT_EQ(TovrenJoinPath("C:\\Data\\", "a.ini"), "C:\\Data\\a.ini");
  // Only the folder's end is checked for a backslash. A name that starts with its own keeps it, so
  // two stand together, and two empty parts give a lone backslash.
  EXPECT_EQ(TovrenJoinPath("/opt/tovren", "\\Log\\tovren.log"), "/opt/tovren\\\\Log\\tovren.log");
  EXPECT_EQ(TovrenJoinPath("", ""), "\\");
}

TEST(InstallationTest, ValuesAreReadAndEmptyOnesStayEmpty) {
  const std::string main = MakeInstallation();
  CTovrenInstallation install;
  install.Read();
  EXPECT_EQ(install.m_strMainPath, main.c_str());
  EXPECT_EQ(install.m_strVersion, " 3.1 build 7.2");
  EXPECT_EQ(install.m_strCatalogFile, (main + "/Data\\TovrenCatalog.ini").c_str());
  // With an empty name the join still adds its separator, so the result is the data folder with a
  // trailing backslash.
  EXPECT_EQ(install.m_strTabletFile, (main + "/Data\\").c_str());  // missing TabletFile
  // An empty shared file stays empty; a join of two empty parts would have given a lone backslash.
  EXPECT_EQ(install.m_strSharedFile, "");
  EXPECT_EQ(install.m_strLogFile, (main + "\\\\Log\\tovren.log").c_str());
}

TEST(InstallationTest, NothingInstalledGivesZeroVersionAndBareJoins) {
  CTovrenInstallation install;
  install.Read();
  // The version text begins with a blank even when its numbers fall back to zero.
  EXPECT_EQ(install.m_strVersion, " 0.0 build 0.0");
  EXPECT_EQ(install.m_strCatalogFile, "\\");
  EXPECT_EQ(install.m_strLogFile, "\\\\Log\\tovren.log");
}

TEST(InstallationTest, WorkingFolderDefaultsToProjectAndIsWrittenBackOnlyWhenAsked) {
  const std::string main = MakeInstallation();
  CTovrenInstallation install;
  install.Read();
  EXPECT_EQ(install.WorkingFolder(false), (main + "\\Project").c_str());
  // A second object reads the stored values afresh and must reach the same default after the first
  // one was asked with false.
  CTovrenInstallation again;
  again.Read();
  EXPECT_EQ(again.WorkingFolder(true), (main + "\\Project").c_str());
  install.SetWorkingFolder("/tmp/elsewhere");
  EXPECT_EQ(install.WorkingFolder(false), "/tmp/elsewhere");
}

TEST(InstallationTest, ExampleIsFoundWithoutRegardToCaseAndTheDirectoryIsRestored) {
  const std::string main = MakeInstallation();
  CTovrenInstallation install;
  install.Read();
  char before[MAX_PATH] = {};
  // The current directory belongs to the whole process, so a search that left it changed would
  // redirect later relative paths.
  GetCurrentDirectory(MAX_PATH, before);
  EXPECT_FALSE(install.HasExample());
  WriteFile(main + "/Type/Eksempel.QTV", "x");
  EXPECT_TRUE(install.HasExample());
  char after[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, after);
  EXPECT_STREQ(before, after);
}

TEST(InstallationTest, ExportTypeIsCopiedFromTheMachineAndSurvivesTheChoice) {
  // Only the machine key is set here, so the 1 found under the user key below must have been put
  // there by ReadExportType.
  SetDWord(HKEY_LOCAL_MACHINE, kMachineKey, "ExportTypeDXFDWG", 1);
  EXPECT_EQ(CTovrenInstallation::ReadExportType(), 1u);
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kUserKey, "ExportTypeDXFDWG"), 1u);
  // The machine value remains 1, so the final read returning 0 shows that the user's value takes
  // precedence.
  CTovrenInstallation::WriteExportType(0);
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, "Software\\Quenor\\TovrenPlan\\Common\\", "ExportTypeDXFDWG"), 0u);
  EXPECT_EQ(CTovrenInstallation::ReadExportType(), 0u);  // the next start
}

TEST(InstallationTest, WebCommandTable) {
  using Args = std::vector<std::string>;
  // The blank, quotes and semicolon would split or end a command in a shell; here the address must
  // remain within a single argument.
  const CString url = "https://quenor.example/a b?x=1&y=\"2\";rm -rf";
  // Quotes in the command group words and are dropped, %1 or %u is replaced inside its argument,
  // an address without a placeholder goes last, and an empty command yields no arguments at all.
  struct Case {
    const char* command;
    Args expected;
  } cases[] = {
      {"xdg-open %1", {"xdg-open", "https://quenor.example/a b?x=1&y=\"2\";rm -rf"}},
      {"\"/usr/bin/fire fox\" -new-tab \"%1\"", {"/usr/bin/fire fox", "-new-tab", "https://quenor.example/a b?x=1&y=\"2\";rm -rf"}},
      {"browser", {"browser", "https://quenor.example/a b?x=1&y=\"2\";rm -rf"}},
      {"browser --url=%u --new", {"browser", "--url=https://quenor.example/a b?x=1&y=\"2\";rm -rf", "--new"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TovrenWebCommand(c.command, url), c.expected) << c.command;
}

}  // namespace
