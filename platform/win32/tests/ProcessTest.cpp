/*
 * Checks command line splitting, process starts and shell openings by running real programs and
 * looking at their exit codes or the files they make. Start launches a program and keeps its
 * handles and error; ExitCodeAfterWait then waits, reads the code and closes both handles, so it
 * must be the last use of them. WinExec and ShellExecute hand back no process to wait for, so
 * their effects are polled for. The program folder is shared by the whole test process, and the
 * tests that set it clear it at their end.
 */
#include <windows.h>

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Started {
  BOOL started = FALSE;
  DWORD error = 0;
  PROCESS_INFORMATION info{};
};

// The command line is taken by value because CreateProcess wants a writable buffer, which data()
// of the local copy gives.
Started Start(std::string commandLine, const char* folder = nullptr, const char* application = nullptr) {
  STARTUPINFOA startup{};
  startup.cb = 68;  // as the system's callers fill it
  Started run;
  run.started = CreateProcess(application, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                              nullptr, folder, &startup, &run.info);
  // Read straight after the call, before another call can replace it. It says something only when
  // started is FALSE.
  run.error = GetLastError();
  return run;
}

DWORD ExitCodeAfterWait(const Started& run) {
  // EXPECT rather than ASSERT, since the ASSERT macros return without a value and fit only void
  // functions.
  EXPECT_EQ(WaitForSingleObject(run.info.hProcess, 10000), WAIT_OBJECT_0);
  // A start value that no test expects, so a read that stores nothing cannot pass for exit code 0.
  DWORD code = 12345;
  EXPECT_TRUE(GetExitCodeProcess(run.info.hProcess, &code));
  CloseHandle(run.info.hProcess);
  CloseHandle(run.info.hThread);
  return code;
}

// Directory order is unspecified; a set makes the comparison independent of it and still shows a
// file too many.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Looks up to 500 times, 10 ms apart, so it gives up after about five seconds.
bool AppearsSoon(const fs::path& path) {
  for (int i = 0; i < 500 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(path);
}

// The stream closes before the permissions are set, so the script is complete before anyone can
// run it. owner_all gives the execute right that a new file lacks.
void WriteScript(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(path, fs::perms::owner_all);
}

}  // namespace

TEST(CommandLine, SplitsAsTheOriginalRuntime) {
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
  };
  // Backslashes are special only in front of a quote. There each pair gives one backslash, and an
  // odd one left over makes the quote literal: two before a quote give one and open the quoting,
  // three give one and a plain quote. Inside quotes a doubled quote stands for one, and quoting
  // left open runs to the end of the line.
  const Case cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"  prog   a\tb  ", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\x.exe\" /from 4242", {"C:\\Program Files\\x.exe", "/from", "4242"}},
      {"prog \"a b\" c", {"prog", "a b", "c"}},
      {"prog a\"b c\"d", {"prog", "ab cd"}},
      {"prog \\\"x\\\"", {"prog", "\"x\""}},
      {"prog a\\\\\"b c\"", {"prog", "a\\b c"}},
      {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},
      {"prog C:\\w\\temp.av1 a\\\\b", {"prog", "C:\\w\\temp.av1", "a\\\\b"}},
      {"prog \"say \"\"hi\"\"\"", {"prog", "say \"hi\""}},
      {"prog \"\"", {"prog", ""}},
      {"prog \"open", {"prog", "open"}},
      {"c:\\dir\\prog\\\\ x", {"c:\\dir\\prog\\\\", "x"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(tv::SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST(Process, ExitCodesArriveAfterTheWait) {
  struct Case {
    const char* line;
    DWORD code;
  };
  // "true.exe" has no such file on Linux; it starts because the ending is dropped and "true" is
  // found.
  const Case cases[] = {{"/bin/true", 0}, {"/bin/false", 1}, {"sh -c \"exit 7\"", 7}, {"true.exe", 0}};
  for (const auto& c : cases) {
    const Started run = Start(c.line);
    ASSERT_TRUE(run.started) << c.line << " error " << run.error;
    EXPECT_NE(run.info.dwProcessId, 0u);
    EXPECT_EQ(ExitCodeAfterWait(run), c.code) << c.line;
  }
}

TEST(Process, ArgumentsArriveIntactWithoutAShell) {
  const std::string folder = tvtest::Folder("args");
  // touch makes one file per argument, so the names in the folder are the arguments as they
  // arrived. A shell would have cut the line at ";" and expanded $HOME; single quotes do not quote
  // here either.
  const Started run = Start("touch \"a b\" \"say \\\"hi\\\"\" plain;echo $HOME 'q'", folder.c_str());
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_EQ(ExitCodeAfterWait(run), 0u);
  EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"a b", "say \"hi\"", "plain;echo", "$HOME", "'q'"}));
}

TEST(Process, AnArgumentVectorArrivesAsGivenWithoutSplittingOrAShell) {
  const std::string folder = tvtest::Folder("vector");
  // The vector holds the arguments without the program name. The last one is ANSI and must reach
  // the disk as UTF-8.
  const std::vector<std::string> arguments = {"a b", "say \"hi\"", "x\\\"; rm -rf y", "$HOME", "\xE5pne"};
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(tv::CreateProcessWithArguments("touch", arguments, folder.c_str(), &info)) << GetLastError();
  Started run;
  run.info = info;
  EXPECT_EQ(ExitCodeAfterWait(run), 0u);
  EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"a b", "say \"hi\"", "x\\\"; rm -rf y", "$HOME",
                                                    "\xC3\xA5pne"}));
  EXPECT_FALSE(tv::CreateProcessWithArguments("no-such-program-here", {}, nullptr, &info));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(tv::CreateProcessWithArguments("touch", {}, (folder + "/gone").c_str(), &info));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_DIRECTORY));
}

TEST(Process, Windows1252ArgumentsArriveAsUtf8) {
  const std::string folder = tvtest::Folder("text");
  const Started run = Start("touch \"Ikke mulig å åpne\"", folder.c_str());
  ASSERT_TRUE(run.started);
  EXPECT_EQ(ExitCodeAfterWait(run), 0u);
  EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"Ikke mulig \xC3\xA5 \xC3\xA5pne"}));
}

TEST(Process, ApplicationNameNamesTheProgram) {
  const std::string folder = tvtest::Folder("app");
  // With the application given, the first word of the line still counts as the program's own name,
  // so only "made" becomes a file.
  const Started run = Start("ignored made", folder.c_str(), "/usr/bin/touch");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(ExitCodeAfterWait(run), 0u);
  EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"made"}));
}

TEST(Process, StartFailuresSayWhy) {
  const std::string folder = tvtest::Folder("plain");
  std::ofstream(folder + "/notes") << "text";
  struct Case {
    std::string line;
    const char* folder;
    DWORD error;
  };
  // A missing file and a missing folder on the way to it give different errors. "notes" exists but
  // is plain text without the execute right, hence the format error, and a bad start folder is
  // reported although the program exists.
  const Case cases[] = {
      {"no-such-program-here", nullptr, ERROR_FILE_NOT_FOUND},
      {"no-such-program-here.exe /x", nullptr, ERROR_FILE_NOT_FOUND},
      {folder + "/missing", nullptr, ERROR_FILE_NOT_FOUND},
      {folder + "/nofolder/missing", nullptr, ERROR_PATH_NOT_FOUND},
      {folder + "/notes", nullptr, ERROR_BAD_EXE_FORMAT},
      {"/bin/true", "/no/such/folder", ERROR_DIRECTORY},
      {"", nullptr, ERROR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    const Started run = Start(c.line, c.folder);
    EXPECT_FALSE(run.started) << c.line;
    EXPECT_EQ(run.error, c.error) << c.line;
  }
}

TEST(Process, ProgramFolderComesBeforePathAndIgnoresCase) {
  const std::string programs = tvtest::Folder("programs");
  const std::string out = tvtest::Folder("out");
  // The link has a name of its own, so finding it depends on the program folder, and "MYTOUCH.EXE"
  // must lose its ending and match without case.
  fs::create_symlink("/usr/bin/touch", programs + "/Mytouch");
  tv::SetProgramFolder(programs);
  EXPECT_EQ(tv::ProgramFolder(), programs);
  EXPECT_GT(WinExec(("MYTOUCH.EXE \"" + out + "/made by winexec\"").c_str(), SW_SHOWNORMAL), 31u);
  EXPECT_TRUE(AppearsSoon(out + "/made by winexec"));
  tv::SetProgramFolder("");
  EXPECT_NE(tv::ProgramFolder(), programs);
}

TEST(Process, WinExecReturnsTheOriginalCodes) {
  EXPECT_GT(WinExec("/bin/true", SW_HIDE), 31u);
  // A failed WinExec returns the error code itself, which is 31 or lower; success is above 31.
  EXPECT_EQ(WinExec("no-such-program-here", SW_SHOW), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(WinExec("/no/such/folder/prog", SW_SHOW), static_cast<UINT>(ERROR_PATH_NOT_FOUND));
}

TEST(Process, TerminateSetsTheExitCodeAndTheThreadEndsWithIt) {
  const Started run = Start("sleep 10");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(WaitForSingleObject(run.info.hProcess, 20), static_cast<DWORD>(WAIT_TIMEOUT));
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(run.info.hProcess, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  // The program would run for ten seconds by itself, so an end within five shows that the
  // termination caused it.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(TerminateProcess(run.info.hProcess, 42));
  EXPECT_EQ(WaitForSingleObject(run.info.hThread, 5000), WAIT_OBJECT_0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(GetExitCodeThread(run.info.hThread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_FALSE(TerminateProcess(run.info.hProcess, 1));  // already ended
  // Still 42: the refused second call did not replace the code with 1.
  EXPECT_EQ(ExitCodeAfterWait(run), 42u);
}

TEST(Process, EndedChildrenAreReaped) {
  const Started run = Start("/bin/true");
  ASSERT_TRUE(run.started);
  const auto pid = static_cast<pid_t>(run.info.dwProcessId);
  EXPECT_EQ(ExitCodeAfterWait(run), 0u);
  bool reaped = false;
  for (int i = 0; i < 500 && !reaped; ++i) {
    reaped = waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(reaped);
}

TEST(Shell, RunsAProgramWithParametersInItsFolder) {
  const std::string folder = tvtest::Folder("shell");
  const auto result = reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", "touch", "\"x y\" z", folder.c_str(), SW_SHOWNORMAL));
  EXPECT_GT(result, 32);
  EXPECT_TRUE(AppearsSoon(folder + "/x y"));
  EXPECT_TRUE(AppearsSoon(folder + "/z"));
}

TEST(Shell, OpensDocumentsAndAddressesWithTheDesktopOpener) {
  const std::string programs = tvtest::Folder("programs");
  const std::string docs = tvtest::Folder("docs");
  std::ofstream(docs + "/Manual.pdf") << "%PDF";
  // This script answers as the desktop opener, because the program folder is searched before PATH.
  // It appends its first argument as one line, quoted so that an address with a blank stays whole.
  WriteScript(programs + "/xdg-open", "printf '%s\\n' \"$1\" >> \"" + programs + "/opened\"");
  tv::SetProgramFolder(programs);
  struct Case {
    const char* verb;
    std::string file;
    const char* directory;
    INT_PTR result;  // 42 for "above 32"
  };
  // A document is found without regard to case and handed over under its name on disk; a relative
  // one is looked for in the given directory. A null verb acts as "open", while "print" and
  // "explore" have no association.
  const Case cases[] = {
      {"open", docs + "\\manual.PDF", nullptr, 42},
      {nullptr, "Manual.pdf", docs.c_str(), 42},
      {"open", "http://example.org/a b", nullptr, 42},
      {"open", docs + "\\missing.pdf", nullptr, SE_ERR_FNF},
      {"open", docs + "\\nofolder\\missing.pdf", nullptr, SE_ERR_PNF},
      {"print", docs + "\\Manual.pdf", nullptr, SE_ERR_NOASSOC},
      {"explore", docs + "\\Manual.pdf", nullptr, SE_ERR_NOASSOC},
      {"open", "", nullptr, SE_ERR_FNF},
  };
  for (const auto& c : cases) {
    const auto result = reinterpret_cast<INT_PTR>(ShellExecute(nullptr, c.verb, c.file.c_str(), nullptr, c.directory, SW_SHOWNA));
    if (c.result > 32)
      EXPECT_GT(result, 32) << c.file;
    else
      EXPECT_EQ(result, c.result) << c.file;
  }
  // Three openings, one line each, in any order of arrival.
  std::multiset<std::string> opened;
  // Each round reads the file from the start, so the old lines are cleared first. A multiset is
  // needed because Manual.pdf is opened twice.
  for (int i = 0; i < 500 && opened.size() < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    opened.clear();
    std::ifstream in(programs + "/opened");
    for (std::string line; std::getline(in, line);) opened.insert(line);
  }
  EXPECT_EQ(opened,
            (std::multiset<std::string>{docs + "/Manual.pdf", docs + "/Manual.pdf", "http://example.org/a b"}));
  tv::SetProgramFolder("");
}

TEST(Shell, NoOpenerMeansNoAssociation) {
  const std::string empty = tvtest::Folder("empty");
  const std::string docs = tvtest::Folder("docs");
  std::ofstream(docs + "/a.txt") << "x";
  tv::SetProgramFolder(empty);
  // Both places searched for an opener are now empty. The document itself exists, so the failure
  // is a missing association and not a missing file.
  setenv("PATH", empty.c_str(), 1);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", (docs + "/a.txt").c_str(), nullptr, nullptr, SW_SHOW)),
            SE_ERR_NOASSOC);
  tv::SetProgramFolder("");
}
