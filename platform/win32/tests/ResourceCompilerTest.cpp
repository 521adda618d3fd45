// The resource compiler refuses what it cannot compile, with the line.
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Runs the resource compiler tvrc on small scripts and checks its exit code, its error text and,
// for a good script, the C++ source it writes. Compile does the work for the tests: it writes the
// script and an optional header, starts the program through the shell, and returns this result. An
// exit code of -1 means the program did not end by a normal exit.
struct CompileResult {
  int exitCode = -1;
  std::string errors;
};

// Runs tvrc on a script written to a fresh folder (paths are our own).
CompileResult Compile(const std::string& script, const std::string& header = "") {
  // The shell changes to this folder first, so the compiler gets the bare name bad.rc and its
  // messages begin with that and not with a full path. The header is written only when there is
  // text for it.
  const std::string dir = tvtest::Folder("rc");
  std::ofstream(dir + "/bad.rc") << script;
  if (!header.empty()) std::ofstream(dir + "/ids.h") << header;
  const std::string command = "cd '" + dir + "' && '" + tvtest::BinaryDir() + "/bin/tvrc' --module bad --output '" + dir +
                              "/out.cpp' bad.rc 2>'" + dir + "/errors.txt'";
  CompileResult run;
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code itself, so the code has to be unpacked.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(dir + "/errors.txt");
  // Reading up to a zero byte takes in the whole file, line breaks included.
  std::getline(in, run.errors, '\0');
  return run;
}

TEST(ResourceCompiler, RefusesBadScriptsWithFileAndLine) {
  struct Case {
    const char* script;
    const char* where;
    const char* message;
  } const cases[] = {
      {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  1 \"b\"\nEND\n", "bad.rc:4:", "already defined at line 3"},
      {"#include \"ids.h\"\n\nIDD_X DIALOGEX 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", IDC_NOPE, 0, 0, 1, 1\nEND\n",
       "bad.rc:5:", "undefined symbol IDC_NOPE"},
      {"1 DIALOG 0, 0, 10\nBEGIN\nEND\n", "bad.rc:2:", "',' before the dialog's height"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  FANCYBUTTON \"x\", 1, 0, 0, 1, 1\nEND\n", "bad.rc:3:",
       "unknown control statement FANCYBUTTON"},
      {"STRINGTABLE\nBEGIN\n  1 \"open\n", "bad.rc:3:", "not closed"},
      {"1 BITMAP \"missing.bmp\"\n", "bad.rc:1:", "cannot find file"},
      {"\n#include \"nothere.h\"\n", "bad.rc:2:", "cannot find file"},
      {"#ifdef X\n1 RCDATA BEGIN 1 END\n", "bad.rc:1:", "#if without #endif"},
      {"1 RCDATA\nBEGIN\n  \"\xC3\", 1\nEND\n", "bad.rc:3:", "not UTF-8"},
      {"1 RCDATA\nBEGIN\n  \"\xE2\x82\xAC \xE2\x88\x9E\"\nEND\n", "bad.rc:3:", "not in Windows-1252"},
      {"1 TOOLBAR 16, 15\nBEGIN\nEND\n", "bad.rc:1:", "not supported"},
      {"1 MENU\nBEGIN\n  MENUITEM \"x\" 5\nEND\n", "bad.rc:3:", "','"},
      {"1 RCDATA\nBEGIN\n  1, 2\n", "bad.rc:3:", "END"},
  };
  for (const Case& c : cases) {
    const CompileResult run = Compile(c.script, "#define IDD_X 100\n");
    EXPECT_EQ(run.exitCode, 1) << c.script;
    EXPECT_NE(run.errors.find(c.where), std::string::npos) << c.script << "\n" << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.script << "\n" << run.errors;
    // The first line break must be the last character, so there is exactly one line. With empty
    // output both sides equal npos and this check passes; the two before it catch that case.
    EXPECT_EQ(run.errors.find("\n"), run.errors.size() - 1) << "one line: " << run.errors;
  }
}

TEST(ResourceCompiler, ErrorsInAnIncludedFileNameThatFile) {
  const CompileResult run = Compile("#include \"ids.h\"\n", "#define A 1\n#if A +\n#endif\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("ids.h:2:"), std::string::npos) << run.errors;
}

TEST(ResourceCompiler, AcceptsAGoodScriptAndWritesTheSource) {
  const CompileResult run = Compile("#include \"ids.h\"\n#if defined(IDD_X) && IDD_X == 100\nIDD_X RCDATA { 1 }\n#endif\n",
                          "#define IDD_X 100\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // Asks for the folder by name again and relies on getting the one Compile used, with its output
  // still in it.
  std::ifstream in(tvtest::Folder("rc") + "/out.cpp");
  std::string source;
  std::getline(in, source, '\0');
  // In this row 10 is the number of RT_RCDATA and 100 is IDD_X, so the header's value has reached
  // both the #if and the resource's id.
  EXPECT_NE(source.find("{10, nullptr, 100, nullptr, 0, 2}"), std::string::npos) << source;
  EXPECT_NE(source.find("tv::ModuleRegistration"), std::string::npos);
}

}  // namespace
