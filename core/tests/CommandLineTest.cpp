/*
 * Tests how command-line arguments become a shell command, a file name, printer names and named
 * options. Parse turns a list of strings into the argc and argv form and runs the parser on the
 * object under test, whose fields are then checked. The tests on CCommandLineInfoEx also ask for
 * options by name; the others cover the base class alone.
 */
#include "pelmic/CommandLineInfoEx.h"

#include "CoreTestSupport.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the arguments by value because the parser gets writable pointers into them. The program
// name goes in first, before any pointer is taken, since an insertion may move the strings.
void Parse(CCommandLineInfo& info, std::vector<std::string> args) {
  args.insert(args.begin(), "tovren");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  tv::ParseCommandLine(info, static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(CommandLineInfoEx, KeepsSwitchesWithTheirValues) {
  CCommandLineInfoEx info;
  // "/log" is followed by a plain word, which becomes its value; "/quiet" ends the line and so
  // gets "TRUE". The word "debug" is used up as a value and must not turn up as an option.
  Parse(info, {"file.qtv", "/log", "debug", "/quiet"});
  CString value;
  EXPECT_TRUE(info.GetOption("log", value));
  EXPECT_EQ(value, "debug");
  EXPECT_TRUE(info.GetOption("quiet", value));
  EXPECT_EQ(value, "TRUE");
  EXPECT_FALSE(info.GetOption("LOG", value)) << "names as typed";
  EXPECT_FALSE(info.GetOption("debug", value));
  EXPECT_EQ(info.m_strFileName, "file.qtv");
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
}

// A dash works like a slash, and a switch with nothing after it must still be stored.
TEST(CommandLineInfoEx, DashSwitchesAndLastSwitchOnly) {
  CCommandLineInfoEx info;
  Parse(info, {"-servmode", "1", "-noimage"});
  CString value;
  EXPECT_TRUE(info.GetOption("servmode", value));
  EXPECT_EQ(value, "1");
  EXPECT_TRUE(info.GetOption("noimage", value));
  EXPECT_EQ(value, "TRUE");
}

// One row for each command line with the expected state. The "/dde" and "/DDE" rows pin down that
// this switch is matched by case: the capital form is ignored and leaves FileNew. An unknown
// switch does not stop the file name after it from being taken.
TEST(CommandLineInfo, ShellCommands) {
  const struct {
    std::vector<std::string> args;
    int command;
    const char* fileName;
    BOOL splash, embedded, automated;
  } cases[] = {
      {{}, CCommandLineInfo::FileNew, "", TRUE, FALSE, FALSE},
      {{"a.qtv"}, CCommandLineInfo::FileOpen, "a.qtv", TRUE, FALSE, FALSE},
      {{"/p", "a.qtv"}, CCommandLineInfo::FilePrint, "a.qtv", TRUE, FALSE, FALSE},
      {{"/pt", "a.qtv", "Printer"}, CCommandLineInfo::FilePrintTo, "a.qtv", TRUE, FALSE, FALSE},
      {{"/dde"}, CCommandLineInfo::FileDDE, "", TRUE, FALSE, FALSE},
      {{"/DDE"}, CCommandLineInfo::FileNew, "", TRUE, FALSE, FALSE},
      {{"/Register"}, CCommandLineInfo::AppRegister, "", TRUE, FALSE, FALSE},
      {{"-regserver"}, CCommandLineInfo::AppRegister, "", TRUE, FALSE, FALSE},
      {{"/Unregister"}, CCommandLineInfo::AppUnregister, "", TRUE, FALSE, FALSE},
      {{"/Embedding"}, CCommandLineInfo::FileNew, "", FALSE, TRUE, FALSE},
      {{"-automation"}, CCommandLineInfo::FileNew, "", FALSE, FALSE, TRUE},
      {{"/unknown", "b.qtv"}, CCommandLineInfo::FileOpen, "b.qtv", TRUE, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    CCommandLineInfo info;
    Parse(info, c.args);
    // Names the failing row by its first argument, as the loop gives no other hint.
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(info.m_nShellCommand, c.command) << what;
    EXPECT_EQ(info.m_strFileName, c.fileName) << what;
    EXPECT_EQ(info.m_bShowSplash, c.splash) << what;
    EXPECT_EQ(info.m_bRunEmbedded, c.embedded) << what;
    EXPECT_EQ(info.m_bRunAutomated, c.automated) << what;
  }
}

TEST(CommandLineInfo, PrintToTakesPrinterDriverAndPort) {
  CCommandLineInfo info;
  Parse(info, {"/pt", "a.qtv", "Printer", "Driver", "Port"});
  EXPECT_EQ(info.m_strPrinterName, "Printer");
  EXPECT_EQ(info.m_strDriverName, "Driver");
  EXPECT_EQ(info.m_strPortName, "Port");
}

TEST(CommandLineInfo, AbsolutePathOfAnExistingFileIsAFileName) {
  // An absolute path here starts with a slash, just as a switch does, so the parser has to tell
  // the two apart. The non-ASCII letters also show the change from UTF-8 to the program's code
  // page.
  const std::string project = tvtest::Folder("projects") + "/" + tv::AnsiToUtf8("Skap æøå.qtv");
  coretest::WriteFile(project, "x");
  CCommandLineInfoEx info;
  Parse(info, {project, "/quiet"});
  EXPECT_EQ(info.m_strFileName, tv::Utf8ToAnsi(project).c_str()) << "in the program's code page";
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
  CString value;
  EXPECT_TRUE(info.GetOption("quiet", value));
}
