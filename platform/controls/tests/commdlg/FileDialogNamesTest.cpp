// The names side of the file dialogs: filters, paths and the extension.
#include <gtest/gtest.h>

#include "FileDialogNames.h"

using namespace tv::cdlg;

TEST(FileDialogNames, FilterPairs) {
  // The literal's own end adds the last zero, so the third text is followed by an empty pattern
  // and is dropped. Patterns are split at the semicolon and keep their case, while matching
  // ignores it.
  const auto filters = ParseFilter("Tegninger (*.qtv)\0*.qtv;*.QTB\0Alle\0*.*\0Uten mønster\0");
  ASSERT_EQ(filters.size(), 2u);  // a text without its pattern ends the list
  EXPECT_EQ(filters[0].text, "Tegninger (*.qtv)");
  EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.qtv", "*.QTB"}));
  EXPECT_TRUE(MatchesFilter(filters[0], "Skap.qtb"));
  EXPECT_FALSE(MatchesFilter(filters[0], "skap.txt"));
  EXPECT_TRUE(ParseFilter(nullptr).empty());
}

TEST(FileDialogNames, Paths) {
  struct Case {
    const char* folder;
    const char* typed;
    const char* joined;
  };
  // A typed name is joined to the folder unless it starts at the root or with a drive, whose
  // letter is dropped. Dot parts are resolved, so "..\c" in \a\b gives \a\c.
  const Case cases[] = {{"\\a\\b", "c.qtv", "\\a\\b\\c.qtv"},   {"\\a\\b", "..\\c", "\\a\\c"},
                        {"\\a\\b", "/x/y.qtv", "\\x\\y.qtv"},     {"\\", "c", "\\c"},
                        {"\\a", "C:\\d\\e", "\\d\\e"},            {"\\a\\b", ".\\.\\c\\", "\\a\\b\\c"}};
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.typed), c.joined) << c.typed;
  EXPECT_EQ(FolderOf("\\a\\b.qtv"), "\\a");
  EXPECT_EQ(FolderOf("\\b.qtv"), "\\");
  // The dot belongs to the folder a.b, not to the name c.
  EXPECT_EQ(ExtensionOf("\\a.b\\c"), "");
}

TEST(FileDialogNames, ExtensionToAdd) {
  const FileFilter html{"HTML", {"*.htm"}};
  const FileFilter all{"Alle", {"*.*"}};
  struct Case {
    const char* defExt;
    const FileFilter* filter;
    const char* added;
  };
  // The filter's own extension wins over the default one, "txt" with *.htm giving "htm", but
  // without a default nothing is added.
  const Case cases[] = {{"qtv", nullptr, "qtv"}, {"*.bdb", nullptr, "bdb"}, {".txt", &all, "txt"},
                        {"txt", &html, "htm"},   {nullptr, &html, ""},      {"*.*", nullptr, ""}};
  for (const Case& c : cases) EXPECT_EQ(ExtensionToAdd(c.defExt, c.filter), c.added);
}

TEST(FileDialogNames, TypedNames) {
  EXPECT_EQ(SplitTypedNames("  skap.qtv "), std::vector<std::string>{"skap.qtv"});
  EXPECT_EQ(SplitTypedNames("\"a b.qtv\" \"c.qtv\""), (std::vector<std::string>{"a b.qtv", "c.qtv"}));
  EXPECT_TRUE(SplitTypedNames("   ").empty());
}
