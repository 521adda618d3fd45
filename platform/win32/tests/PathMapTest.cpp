/*
 * Checks the mapping between Windows and Linux paths and the matching of wildcards. The tests make
 * real files below a test folder, spell their paths the Windows way and compare the mapped
 * strings. LinuxPath looks at the disk to settle upper and lower case, while LinuxPathAsGiven only
 * rewrites the text. Letters such as æ typed straight into a literal must compile to single ANSI
 * bytes; the names on disk are spelled out as UTF-8 escapes.
 */
#include <windows.h>

#include <testsupport/TestEnv.h>
#include <win32/PathAsGiven.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

// The temporary stream closes at the end of the statement, so the file is on disk when this
// returns.
void Touch(const std::string& linuxPath) { std::ofstream(linuxPath) << "x"; }

// The system's "\" paths of a folder below the test root, in ANSI.
std::string Win(const std::string& linuxPath) { return tv::WindowsPath(linuxPath); }

}  // namespace

TEST(PathMap, MissingComponentsTakeTheEntryThatMatchesWithoutCase) {
  const std::string root = tvtest::Folder("p");
  ::mkdir((root + "/sub").c_str(), 0777);
  ::mkdir((root + "/Data").c_str(), 0777);
  Touch(root + "/sub/file.txt");
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \x86 escape.
  Touch(root + "/Data/\xC3\x86" "ble.txt");  // "Æble.txt" in UTF-8 on disk

  struct Case {
    std::string windows;
    std::string linux;
  } cases[] = {
      {Win(root) + "\\Sub\\FILE.TXT", root + "/sub/file.txt"},
      {Win(root) + "/sub\\File.Txt", root + "/sub/file.txt"},
      {"C:" + Win(root) + "\\SUB", root + "/sub"},
      {Win(root) + "\\SUB\\", root + "/sub/"},
      {Win(root) + "\\DATA\\æBLE.TXT", root + "/Data/\xC3\x86" "ble.txt"},
      // From the first component that matches nothing, the caller's spelling.
      {Win(root) + "\\Sub\\New\\File.txt", root + "/sub/New/File.txt"},
      {Win(root) + "\\sub\\..\\SUB\\file.txt", root + "/sub/../sub/file.txt"},
      {Win(root) + "\\\\sub", root + "/sub"},
      // A path that exists as given stays as given, "." and ".." too.
      {Win(root) + "\\sub\\..\\Data\\.", root + "/sub/../Data/."},
      {Win(root) + "\\sub\\\\file.txt\\", root + "/sub/file.txt/"},
      // The folder exists as given: the last component alone is looked for.
      {Win(root) + "\\sub\\FILE.TXT", root + "/sub/file.txt"},
      {Win(root) + "\\sub\\FILE.TXT\\", root + "/sub/file.txt/"},
      {Win(root) + "\\sub\\New.txt", root + "/sub/New.txt"},
      {Win(root) + "\\sub\\..\\DATA", root + "/sub/../Data"},
      {Win(root) + "\\Data\\æBLE.TXT", root + "/Data/\xC3\x86" "ble.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(tv::LinuxPath(c.windows), c.linux) << c.windows;
}

TEST(PathMap, SeveralMatchesTakeTheFirstInByteOrder) {
  const std::string root = tvtest::Folder("twins");
  Touch(root + "/readme");
  Touch(root + "/README");
  // Neither entry is spelled "ReadMe", so byte order decides: "R" (0x52) sorts before "r" (0x72).
  // An exact spelling wins over that order, as the next line shows.
  EXPECT_EQ(tv::LinuxPath(Win(root) + "\\ReadMe"), root + "/README");
  EXPECT_EQ(tv::LinuxPath(Win(root) + "\\readme"), root + "/readme");
}

TEST(PathMap, RelativePathsAndDrives) {
  // The drive letter is dropped, whichever it is, and a path without a leading separator stays
  // relative.
  EXPECT_EQ(tv::LinuxPath("C:\\"), "/");
  EXPECT_EQ(tv::LinuxPath("d:\\no-such-folder-here\\x"), "/no-such-folder-here/x");
  EXPECT_EQ(tv::LinuxPath("no-such\\a.txt"), "no-such/a.txt");
  EXPECT_EQ(tv::LinuxPath(""), "");
}

TEST(PathMap, AsGivenLooksAtNothing) {
  const std::string root = tvtest::Folder("given");
  ::mkdir((root + "/sub").c_str(), 0777);
  struct Case {
    std::string windows;
    std::string linux;
  } cases[] = {
      {Win(root) + "\\SUB\\X.txt", root + "/SUB/X.txt"},  // not resolved: "sub" is there
      {"C:\\", "/"},
      {"d:\\a\\\\b\\", "/a/b/"},
      {"rel\\\xE6.txt", "rel/\xC3\xA6.txt"},  // æ in UTF-8
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tv::LinuxPathAsGiven(c.windows), c.linux) << c.windows;
}

TEST(PathMap, WindowsPathIsAnsiWithBackslashes) {
  // The two UTF-8 bytes of å become one ANSI byte.
  EXPECT_EQ(tv::WindowsPath("/home/p\xC3\xA5l/x.txt"), "\\home\\pål\\x.txt");
  EXPECT_EQ(tv::WindowsPath("/a/\xE2\x82\xAC/\xE4\xB8\xAD"), "\\a\\\x80\\?");  // € is 0x80; a CJK letter has no byte
}

TEST(PathMap, WildcardsMatchAsTheDirectorySearchDoes) {
  // "*.*" and "abc.*" also match names without a dot, but "?" needs a character, so "a?c" refuses
  // "ac". For "*a*b" the second star stretches over "xx" in "xaxxb"; "xaxxbc" fails because the
  // pattern must reach the end of the name.
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.qtv", "plan.qtv", true},   {"*.qtv", "PLAN.QTV", true},   {"*.QTV", "plan.qtv", true},
      {"*.qtv", "plan.qtv.bak", false}, {"*.qtv", "plan.txt", false}, {"*.*", "noextension", true},
      {"*", ".hidden", true},       {"abc.*", "abc", true},        {"abc.", "abc", true},
      {"a?c", "abc", true},         {"a?c", "ac", false},          {"DZP*.TMP", "dzp1a2.tmp", true},
      {"*å*", "SKÅP.qtv", true},    {"plan.qtv", "Plan.Qtv", true}, {"*a*b", "xaxxb", true},
      {"*a*b", "xaxxbc", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tv::MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}
