// The private-profile functions over ini files: lookups, lists and their
// truncation, numbers, and the file that the writes leave.
#include <windows.h>

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison. The bytes come back unconverted, which lets the write tests compare line ends.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An ini file in the test folder with the given text, "\n" line ends turned
// into `lineEnd`; its path for the functions.
std::string IniFile(const std::string& text, const std::string& lineEnd = "\r\n", const char* name = "test.ini") {
  const std::string path = tvtest::Folder("ini") + "/" + name;
  std::string bytes;
  // The text has to use bare "\n": with the default `lineEnd`, a "\r\n" already in it would come
  // out as "\r\r\n".
  for (char c : text) bytes += c == '\n' ? lineEnd : std::string(1, c);
  // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and the
  // file closed before a caller gets the path. An earlier file of the same name is overwritten,
  // not appended to.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The two sections whose names differ only in case show which one a lookup takes. The comment, the
// empty value and the line without "=" are there for the lists as well as for the lookups.
const char kLinquet[] =
    "; the SQL link's settings\n"
    "[Linquet]\n"
    "ENGINE = DBSTART \n"
    "Options=\"-c 1024K\"\n"
    "; a comment inside\n"
    "empty=\n"
    "noequals\n"
    "\n"
    "[Blåbær]\n"
    "Key=value\n"
    "[linquet]\n"
    "engine=second\n";

struct Read {
  std::string text;
  DWORD result;
};

Read ReadString(const char* section, const char* key, const char* fallback, DWORD size, const std::string& file) {
  // The buffer starts out full of '#' and is four bytes longer than the size the function is told.
  // Resizing to the returned length then leaves the text without its closing zero, so a wrong
  // count shows up in `text` too.
  std::string buffer(size + 4, '#');
  const DWORD result = GetPrivateProfileString(section, key, fallback, buffer.data(), size, file.c_str());
  buffer.resize(result);
  return {buffer, result};
}

TEST(Profile, StringLookups) {
  // Both line ends must give the same answers, so the whole table runs once for each.
  for (const char* lineEnd : {"\r\n", "\n"}) {
    const std::string file = IniFile(kLinquet, lineEnd);
    // Size 8 is the exact fit for "DBSTART", seven characters and the zero, while size 4 leaves
    // room for three. The fallback is cut by the same rule: "default" becomes "def".
    const struct {
      const char* section;
      const char* key;
      const char* fallback;
      DWORD size;
      const char* text;
    } cases[] = {
        {"LINQUET", "engine", "x", 80, "DBSTART"},   // blanks trimmed, first section of the name
        {"linquet", "OPTIONS", "x", 80, "-c 1024K"},  // quotes dropped
        {"Linquet", "empty", "x", 80, ""},            // present and empty: not the default
        {"Linquet", "noequals", "x", 80, ""},
        {"Linquet", "; a comment inside", "x", 80, "x"},
        {"Linquet", "missing", "DBSTART  ", 80, "DBSTART"},  // default without trailing blanks
        {"Missing", "engine", nullptr, 80, ""},
        {"BLÅBÆR", "KEY", "x", 80, "value"},
        {"Linquet", "ENGINE", "x", 4, "DBS"},  // cut to nSize - 1
        {"Linquet", "ENGINE", "x", 8, "DBSTART"},
        {"Linquet", "missing", "default", 4, "def"},
    };
    for (const auto& c : cases) {
      const Read read = ReadString(c.section, c.key, c.fallback, c.size, file);
      EXPECT_EQ(read.text, c.text) << c.section << "/" << c.key << " size " << c.size;
      EXPECT_EQ(read.result, std::string(c.text).size()) << c.section << "/" << c.key;
    }
  }
  // A file that does not exist is no error for the caller: the lookup gives the default.
  EXPECT_EQ(ReadString("Linquet", "ENGINE", "DBSTART", 80, tvtest::Root() + "/missing.ini").text, "DBSTART");
}

TEST(Profile, ListsEndWithTwoZerosAndAreCutToFit) {
  const std::string file = IniFile(kLinquet);
  using namespace std::string_literals;
  // A null section asks for the section names and a null key for the keys of a section. Each name
  // carries its own zero here, and the check adds the one that closes the list. The default "x"
  // plays no part in a list: the missing section gives an empty one.
  const struct {
    const char* section;
    const char* key;
    DWORD size;
    std::string list;  // without the final zero
  } cases[] = {
      {nullptr, nullptr, 100, "Linquet\0Blåbær\0linquet\0"s},
      {nullptr, nullptr, 11, "Linquet\0B\0"s},  // cut: nSize - 2, two zeros
      {nullptr, nullptr, 2, "\0"s},
      {"LINQUET", nullptr, 100, "ENGINE\0Options\0empty\0noequals\0"s},
      {"LINQUET", nullptr, 10, "ENGINE\0O\0"s},
      {"Missing", nullptr, 100, ""s},
  };
  for (const auto& c : cases) {
    std::string buffer(c.size, '#');
    const DWORD result = GetPrivateProfileString(c.section, c.key, "x", buffer.data(), c.size, file.c_str());
    // The size marks the kind of case: 100 is for lists that fit, anything smaller for lists that
    // are cut. A new row has to keep to that.
    const bool cut = c.size < 100;
    // A cut list returns nSize - 2: with size 11 that is 9, the bytes of "Linquet\0B", and the two
    // zeros fill the rest. A list that fits counts the zero after each name but not the final one.
    EXPECT_EQ(result, cut ? c.size - 2 : c.list.size()) << c.size;
    EXPECT_EQ(buffer.substr(0, c.list.size() + 1), c.list + '\0') << c.size;
  }
  char names[100];
  // 23 is 8 + 7 + 8, each name with its zero. "Blåbær" counts as six bytes, so the narrow literals
  // must hold å and æ as one byte each.
  EXPECT_EQ(GetPrivateProfileSectionNames(names, sizeof names, file.c_str()), 23u);
}

TEST(Profile, SectionListsEveryLineAsWritten) {
  const std::string file = IniFile(kLinquet);
  char buffer[200];
  const DWORD result = GetPrivateProfileSection("linquet", buffer, sizeof buffer, file.c_str());
  using namespace std::string_literals;
  // Blanks around "=" go, but the quotes stay, unlike in a lookup of the single key. The comment
  // line is left out, and so is the second section of the name.
  const std::string expected = "ENGINE=DBSTART\0Options=\"-c 1024K\"\0empty=\0noequals\0\0"s;
  EXPECT_EQ(result, expected.size() - 1);
  EXPECT_EQ(std::string(buffer, result + 1), expected);

  // Size 12 leaves ten characters before the two closing zeros, so the second line is cut away and
  // the first ends in mid-value.
  EXPECT_EQ(GetPrivateProfileSection("linquet", buffer, 12, file.c_str()), 10u);
  EXPECT_EQ(std::string(buffer, 12), "ENGINE=DBS\0\0"s);
  EXPECT_EQ(GetPrivateProfileSection("Missing", buffer, sizeof buffer, file.c_str()), 0u);
}

// A section is read from the file's text in one pass: only the first
// section of its name, up to the next header, whatever the lines around it.
TEST(Profile, SectionReadTakesOnlyTheFirstSectionOfItsName) {
  using namespace std::string_literals;
  // The odd lines each test a rule: blanks inside the brackets do not count, a header without "]"
  // still starts a section, a ";" within a value is no comment, and the last line needs no line
  // end.
  const std::string text =
      "before=not taken\n"
      "[ Tables ]\n"
      "\tA = 1;x ;2\t\n"
      ";A=comment\n"
      "  \n"
      "B=\n"
      "=lone value\n"
      "[Open\n"
      "C=3\n"
      "[tables]\n"
      "D=second\n"
      "[Last]\n"
      "E=end";
  // "before" stands ahead of the first header and is a key, not a section, so asking for it gives
  // the empty list.
  const struct {
    const char* section;
    std::string list;
  } cases[] = {
      {"TABLES", "A=1;x ;2\0B=\0=lone value\0\0"s},
      {"Open", "C=3\0\0"s},
      {"last", "E=end\0\0"s},
      {"before", "\0"s},
  };
  for (const char* lineEnd : {"\r\n", "\n"}) {
    const std::string file = IniFile(text, lineEnd);
    for (const auto& c : cases) {
      char buffer[100];
      // The zeros compared below must come from the call, not from whatever the stack held.
      std::memset(buffer, '#', sizeof buffer);
      const DWORD result = GetPrivateProfileSection(c.section, buffer, sizeof buffer, file.c_str());
      EXPECT_EQ(result, c.list.size() - 1) << c.section;
      EXPECT_EQ(std::string(buffer, c.list.size()), c.list) << c.section;
    }
  }
  // The buffer starts non-empty to show that a missing file still leaves an empty string in it.
  char buffer[8] = "#######";
  EXPECT_EQ(GetPrivateProfileSection("Tables", buffer, sizeof buffer, (tvtest::Folder("ini") + "/none.ini").c_str()), 0u);
  EXPECT_EQ(buffer[0], '\0');
}

TEST(Profile, NumbersAsTheOriginalReadsThem) {
  const std::string file = IniFile(
      "[N]\nplain=42\nnegative=-7\nhex=0x1A\nlead= 12abc\nempty=\nword=abc\nquoted=\"15\"\nhuge=99999999999\n");
  // The default 5 stands in for a missing key or an empty value, but text that is no number gives
  // 0. Reading stops at the first character that is no digit, so "0x1A" is 0 and "12abc" is 12. A
  // number too large stops at 2147483647.
  const struct {
    const char* key;
    UINT expected;
  } cases[] = {
      {"plain", 42},       {"negative", static_cast<UINT>(-7)}, {"hex", 0},
      {"lead", 12},        {"empty", 5},                        {"missing", 5},
      {"word", 0},         {"quoted", 15},                      {"huge", 2147483647u},
  };
  for (const auto& c : cases) EXPECT_EQ(GetPrivateProfileInt("n", c.key, 5, file.c_str()), c.expected) << c.key;
}

TEST(Profile, WritesKeepTheRestOfTheFileAndEndLinesWithCrLf) {
  // The file starts with bare "\n", so the "\r\n" expected after the first step shows that
  // untouched lines are rewritten too.
  const std::string file = IniFile("; kept\n[A]\nx=1\n\n[B]\ny=2\n", "\n");
  // The steps work on one file in turn, so each expected text builds on the step before and the
  // order matters. Names keep the spelling the file has, a new key goes above the blank line that
  // ends its section, and a null value or key deletes the key or the section.
  const struct {
    const char* section;
    const char* key;
    const char* value;
    const char* file;
  } steps[] = {
      {"a", "X", "10", "; kept\r\n[A]\r\nx=10\r\n\r\n[B]\r\ny=2\r\n"},
      {"A", "z", "3", "; kept\r\n[A]\r\nx=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
      {"New", "k", "v", "; kept\r\n[A]\r\nx=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[New]\r\nk=v\r\n"},
      {"A", "x", nullptr, "; kept\r\n[A]\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[New]\r\nk=v\r\n"},
      {"b", nullptr, nullptr, "; kept\r\n[A]\r\nz=3\r\n\r\n[New]\r\nk=v\r\n"},
  };
  for (const auto& step : steps) {
    EXPECT_TRUE(WritePrivateProfileString(step.section, step.key, step.value, file.c_str()));
    EXPECT_EQ(ReadFile(file), step.file) << step.section << "/" << (step.key ? step.key : "(null)");
  }

  // The file does not exist yet; the write makes it, with no blank line ahead of its first
  // section.
  const std::string created = tvtest::Folder("ini") + "/new.ini";
  EXPECT_TRUE(WritePrivateProfileString("LINQUET", "ENGINE", "NOENGINE", created.c_str()));
  EXPECT_EQ(ReadFile(created), "[LINQUET]\r\nENGINE=NOENGINE\r\n");
  // A missing file is made, but missing folders are not.
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", (tvtest::Root() + "/no/such/folder/x.ini").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(Profile, WriteSectionReplacesItsLines) {
  const std::string file = IniFile("[A]\nold=1\n; note\nolder=2\n\n[B]\ny=2\n");
  using namespace std::string_literals;
  // The literal ends its last line with one zero, and c_str() supplies the second, which ends the
  // list.
  const std::string lines = "Param=40;40;1;0\0B1=dev.bmp;P;R\0"s;
  EXPECT_TRUE(WritePrivateProfileSection("a", lines.c_str(), file.c_str()));
  // The old lines go, the comment among them, while the header's spelling and the blank line
  // before [B] stay.
  EXPECT_EQ(ReadFile(file), "[A]\r\nParam=40;40;1;0\r\nB1=dev.bmp;P;R\r\n\r\n[B]\r\ny=2\r\n");
  EXPECT_TRUE(WritePrivateProfileSection("C", "k=v\0", file.c_str()));
  EXPECT_EQ(ReadString("c", "K", "x", 80, file).text, "v");
}

// A name without a folder is taken in the current folder; folder names
// match without regard to case.
TEST(Profile, FileNamesGoThroughThePathMapping) {
  const std::string folder = tvtest::Folder("Data");
  // The name climbs out of the "ini" folder into "Data", which the call above has to have provided
  // first.
  IniFile("[VIEW]\nLAYER0=1\n", "\r\n", "../Data/KZQ.INI");
  const std::string windowsName = tvtest::Root() + "\\DATA\\kzq.ini";
  EXPECT_EQ(GetPrivateProfileInt("view", "layer0", 0, windowsName.c_str()), 1u);

  const std::string saved = std::filesystem::current_path();
  // The current folder belongs to the whole process, so it is put back below. The check between is
  // an EXPECT, so a failure there does not skip that.
  ASSERT_EQ(chdir(folder.c_str()), 0);
  EXPECT_EQ(GetPrivateProfileInt("VIEW", "LAYER0", 0, "KZQ.INI"), 1u);
  ASSERT_EQ(chdir(saved.c_str()), 0);
}

}  // namespace
