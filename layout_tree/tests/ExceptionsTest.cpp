// The exception family and its two log lines.
#include "arbolin/Exceptions.h"

#include <pelmic/LogFile.h>

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks what the exception classes write to the log and what they keep of their arguments. The
// first test points CLogFile at a file, builds and copies exceptions, and compares the whole log
// with a list made in the same order; LogLines takes off the time stamps so that the rest can be
// compared with fixed text. The second test looks at class names and messages, also through the
// throwing macro.
std::vector<std::string> LogLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // Where lines end in CR LF, getline may cut at the LF alone and leave the CR on the text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The time stamp and its blank go: "dd/mm/yyyy (hh:mm:ss) ".
    lines.push_back(line.size() > 22 ? line.substr(22) : line);
  }
  return lines;
}

}  // namespace

TEST(Exceptions, MakingAndCopyingLogTwoLinesWithoutFolders) {
  const std::string path = tvtest::Folder("log") + "/tovren.log";
  CLogFile::SetFileName(path.c_str());
  struct Case {
    const char* file;
    const char* shown;
  } cases[] = {{"C:\\src\\arbolin\\bib_interface.cpp", "bib_interface.cpp"},
               {"/work/layout_tree/src/Tree.cpp", "Tree.cpp"},
               {"plain.cpp", "plain.cpp"}};
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    X_Bib_Use made("the message", c.file, 42, "Fri Nov 24 10:47:17 2006");
    const X_Bib_Use copy(made);
    EXPECT_STREQ(copy.SourceFile(), c.shown);
    EXPECT_EQ(copy.Line(), 42);
    // The line number is padded to five characters, so 42 has three blanks before it.
    const std::string where = std::string("ARBOLIN - X_Bib_Use (file=") + c.shown +
                              " line=   42 ver=Fri Nov 24 10:47:17 2006 ).";
    const std::string message = "ARBOLIN - the message.";
    // One round for made and one for its copy: 3 cases x 2 objects x 2 lines give 12 expected
    // lines.
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), {where, message});
  }
  EXPECT_EQ(LogLines(path), expected);
}

TEST(Exceptions, EachClassNamesItselfAndANullMessageIsTheDefault) {
  const X_Memory_Use a(nullptr, "f.cpp", 1, "");
  EXPECT_STREQ(a.Message(), "Default Exception");
  EXPECT_STREQ(a.ClassName(), "X_Memory_Use");
  EXPECT_STREQ(X_File_Use("m", "f", 1, "").ClassName(), "X_File_Use");
  EXPECT_STREQ(X_Function_Use("m", "f", 1, "").ClassName(), "X_Function_Use");
  EXPECT_STREQ(X_Function_Fails("m", "f", 1, "").ClassName(), "X_Function_Fails");
  EXPECT_STREQ(X_Tree_Overflow("m", "f", 1, "").ClassName(), "X_Tree_Overflow");
  EXPECT_STREQ(X_Layout_Fails("m", "f", 1, "").ClassName(), "X_Layout_Fails");
  // The macro keeps our own file name and its time stamp.
  try {
    ARBOLIN_THROW(X_Function_Use, "node=%d", 7);
  } catch (const XExceptions& e) {
    EXPECT_STREQ(e.Message(), "node=7");
    EXPECT_STREQ(e.SourceFile(), "ExceptionsTest.cpp");
    EXPECT_EQ(std::string(e.Stamp()).size(), 24u);
  }
}
