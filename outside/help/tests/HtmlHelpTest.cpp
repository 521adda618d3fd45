// The help library: files go to the desktop's opener as one argument; every
// call is kept; the framework's help requests arrive here.
#include "htmlhelp.h"
#include "testsupport/TestEnv.h"
#include "win32/PathMap.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// An xdg-open that writes each argument it gets on a line of its own.
std::string RecordingOpener() {
  const std::string programs = tvtest::Folder("programs");
  const fs::path script = programs + "/xdg-open";
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" << programs
                        << "/opened.tmp\"; done\nmv \"" << programs << "/opened.tmp\" \"" << programs << "/opened\"\n";
  fs::permissions(script, fs::perms::owner_all);
  tv::SetProgramFolder(programs);
  return programs + "/opened";
}

std::string ReadSoon(const std::string& path) {
  for (int i = 0; i < 300 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(HelpLibrary, HandsAnExistingFileToTheOpenerAsOneArgument) {
  const std::string opened = RecordingOpener();
  const std::string docs = tvtest::Folder("docs");
  // Blanks, quotes and shell characters stay in the one argument.
  const std::string file = docs + "/Hjelp \"x\" $(touch pwned); a&b.chm";
  std::ofstream(file) << "ITSF";
  EXPECT_EQ(HtmlHelp(nullptr, file.c_str(), HH_HELP_CONTEXT, 9904), nullptr);
  EXPECT_EQ(ReadSoon(opened), file + "\n");
  EXPECT_FALSE(fs::exists(docs + "/pwned"));
  const auto calls = tv::help::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].file, file);
  EXPECT_EQ(calls[0].command, UINT(HH_HELP_CONTEXT));
  EXPECT_EQ(calls[0].data, DWORD_PTR(9904));
  EXPECT_TRUE(calls[0].opened);
}

TEST(HelpLibrary, AMissingFileOrAClosingCommandOpensNothingButIsKept) {
  const std::string opened = RecordingOpener();
  const std::string docs = tvtest::Folder("docs");
  std::ofstream(docs + "/Tovren.chm") << "ITSF";
  HtmlHelp(nullptr, (docs + "/Missing.chm").c_str(), HH_DISPLAY_TOPIC, 0);
  HtmlHelp(nullptr, (docs + "/Tovren.chm").c_str(), HH_CLOSE_ALL, 0);
  HtmlHelp(nullptr, nullptr, HH_DISPLAY_TOPIC, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(opened));
  const auto calls = tv::help::Calls();
  ASSERT_EQ(calls.size(), 3u);
  for (const auto& call : calls) EXPECT_FALSE(call.opened);
  EXPECT_EQ(calls[1].command, UINT(HH_CLOSE_ALL));
}

TEST(HelpLibrary, ATopicAfterTheFileNameStillOpensTheFile) {
  const std::string opened = RecordingOpener();
  const std::string file = tvtest::Folder("docs") + "/Tovren.chm";
  std::ofstream(file) << "ITSF";
  HtmlHelp(nullptr, (file + "::/intro.htm>main").c_str(), HH_DISPLAY_TOPIC, 0);
  EXPECT_EQ(ReadSoon(opened), file + "\n");
}

// The framework's help commands reach this library.
TEST(HelpLibrary, TheApplicationsHelpCommandsArriveHere) {
  CWinApp app("HelpTest");
  const std::string file = tvtest::Folder("docs") + "/Tovren.chm";
  std::free(const_cast<char*>(app.m_pszHelpFilePath));
  app.m_pszHelpFilePath = strdup(file.c_str());
  app.WinHelpInternal(0, HELP_INDEX);  // WinHelp mode: HELP_INDEX -> the default topic
  app.EnableHtmlHelp();
  app.WinHelpInternal(9901, HELP_CONTEXT);
  app.OnHelpFinder();
  app.WinHelpInternal(0, HELP_QUIT);
  const auto calls = tv::help::Calls();
  ASSERT_EQ(calls.size(), 4u);
  struct Expected {
    UINT command;
    DWORD_PTR data;
  };
  const Expected expected[] = {{HH_DISPLAY_TOPIC, 0}, {HH_HELP_CONTEXT, 9901}, {HH_DISPLAY_TOPIC, 0}, {HH_CLOSE_ALL, 0}};
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].file, file) << i;
    EXPECT_EQ(calls[i].command, expected[i].command) << i;
    EXPECT_EQ(calls[i].data, expected[i].data) << i;
  }
}

// What the help launchers hand over: the installation folder from the
// registry with "\apps\vendix.CHM", in "\" separators and in a case the
// files on disk need not have.
TEST(HelpLibrary, AWindowsStylePathInAnotherCaseOpensTheFile) {
  const std::string opened = RecordingOpener();
  const std::string install = tvtest::Folder("Tovren");
  fs::create_directories(install + "/apps");
  std::ofstream(install + "/apps/vendix.chm") << "ITSF";
  const std::string given = tv::WindowsPath(install) + "\\APPS\\vendix.CHM";
  EXPECT_EQ(HtmlHelp(nullptr, given.c_str(), HH_HELP_CONTEXT, 9901), nullptr);
  EXPECT_EQ(ReadSoon(opened), install + "/apps/vendix.chm\n");
  const auto calls = tv::help::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].file, given);
  EXPECT_TRUE(calls[0].opened);
}
