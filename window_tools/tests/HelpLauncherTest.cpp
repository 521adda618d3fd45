// The library's help file opened from the installation folder, or a log
// line when there is no installation folder.
#include "HelpLauncher.h"
#include "htmlhelp.h"
#include "pelmic/LogFile.h"
#include "testsupport/TestEnv.h"
#include "win32/PathMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

void SetMainPath(const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &key, nullptr),
            ERROR_SUCCESS);
  // The length counts the terminating null, which a REG_SZ value is expected to include.
  RegSetValueEx(key, "MainPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

// An xdg-open that writes the file it gets into "opened" beside it.
std::string RecordingOpener() {
  const std::string programs = tvtest::Folder("programs");
  const std::string script = programs + "/xdg-open";
  // The script writes to opened.tmp and then renames it, so a test polling for "opened" finds it
  // with its text complete, not just created.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" << programs << "/opened.tmp\"\nmv \"" << programs
                        << "/opened.tmp\" \"" << programs << "/opened\"\n";
  fs::permissions(script, fs::perms::owner_all);
  tv::SetProgramFolder(programs);
  return programs + "/opened";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HelpLauncher, OpensVendixBelowTheInstallationFolderAtTheContext) {
  const std::string opened = RecordingOpener();
  // However the value ends.
  for (const char* suffix : {"", "/", "\\"}) {
    tv::help::ResetCalls();
    // The last round's file has to go first, or the wait below would end at once on a stale
    // result.
    fs::remove(opened);
    const std::string install = tvtest::Folder("Tovren");
    // The folder's spelling differs in case: found all the same.
    fs::create_directories(install + "/Apps");
    std::ofstream(install + "/Apps/vendix.chm") << "ITSF";
    SetMainPath(tv::WindowsPath(install) + suffix);
    ostrel::OpenHelpTopic(9901, HH_HELP_CONTEXT);
    const auto calls = tv::help::Calls();
    ASSERT_EQ(calls.size(), 1u) << suffix;
    EXPECT_EQ(calls[0].hwndCaller, nullptr);
    // The recorded name keeps the caller's spelling, with one backslash after the folder for each
    // of the three endings. The script below gets the spelling on disk, Apps/vendix.chm.
    EXPECT_EQ(calls[0].file, tv::WindowsPath(install) + "\\apps\\vendix.CHM") << suffix;
    EXPECT_EQ(calls[0].command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(calls[0].data, DWORD_PTR(9901));
    EXPECT_TRUE(calls[0].opened);
    // The script may finish after OpenHelpTopic has returned, so this waits up to 300 times 10 ms,
    // about 3 seconds.
    for (int i = 0; i < 300 && !fs::exists(opened); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadAll(opened), install + "/Apps/vendix.chm\n");
  }
}

TEST(HelpLauncher, WithoutTheInstallationFolderNothingOpensAndALineIsLogged) {
  const std::string log = tvtest::Folder("log") + "/tovren.log";
  CLogFile::SetFileName(tv::WindowsPath(log).c_str());
  ostrel::OpenHelpTopic(9901, HH_HELP_CONTEXT);
  SetMainPath("");
  ostrel::OpenHelpTopic(9901, HH_HELP_CONTEXT);
  EXPECT_TRUE(tv::help::Calls().empty());
  const std::string written = ReadAll(log);
  size_t lines = 0;
  for (size_t at = written.find("MainPath"); at != std::string::npos; at = written.find("MainPath", at + 1)) ++lines;
  // One line for the value not written and one for the empty value; each names MainPath once.
  EXPECT_EQ(lines, 2u) << written;
}

}  // namespace
