// Key segments of texts and the fonts made from their descriptions.
#include "ostrel/OsFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The offset is the index behind the "=": in "a{FONT=Arial" the "=" is character 6, so the value
// starts at 7. 0xFFFF stands for no match.
struct SearchCase {
  const char* text;
  const char* key;
  WORD offset;
};

TEST(OsKeySegments, SearchFindsTheFirstValueOfABraceWhoseNameLeadsTheKey) {
  const SearchCase cases[] = {
      {"a{FONT=Arial,12,B}", "FONT", 7},
      {"a{FONT=Arial,12,B}", "FONTS", 7},  // "FONT" is a leading part of "FONTS"
      {"{FONTS=x}", "FONT", 0xFFFF},
      {"{=x}", "FONT", 2},                  // the empty name leads every key
      {"{F=1}{FONT=2}", "FONT", 3},         // the first brace that matches
      {"{SIZE=1}{FONT=2}", "FONT", 14},
      {"{FONT}{FONT=2}", "FONT", 12},       // a brace without "=" names nothing
      {"no braces", "FONT", 0xFFFF},
      {"", "FONT", 0xFFFF},
  };
  for (const auto& c : cases) EXPECT_EQ(OS_SearchKeyOffset(c.text, c.key), c.offset) << c.text << " / " << c.key;
  EXPECT_EQ(OS_SearchKeyOffset(nullptr, "FONT"), 0xFFFF);
}

TEST(OsKeySegments, CountsTheValuesUpToTheClosingBraceOrTheEnd) {
  // Two commas before the brace make three values. An empty value still counts, so "{K=}" gives 1
  // and not 0.
  EXPECT_EQ(OS_GetCountStrings("a{FONT=Arial,12,B}", 7), 3);
  EXPECT_EQ(OS_GetCountStrings("a{FONT=Arial,12,B}x,y", 7), 3);
  EXPECT_EQ(OS_GetCountStrings("{K=a,b", 3), 2);
  EXPECT_EQ(OS_GetCountStrings("{K=}", 3), 1);
}

TEST(OsKeySegments, ReadsAtMostTheMaximumAndTerminatesBehindIt) {
  char buffer[8];
  // The filler shows which bytes the call touched: three characters, the terminator at index 3,
  // and index 4 still '#'.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(OS_ReadNextString("a{FONT=Arial,12,B}", 7, buffer, 3), 3);
  EXPECT_STREQ(buffer, "Ari");
  EXPECT_EQ(buffer[4], '#');  // maximum + 1 characters written, no more

  struct Case {
    WORD offset;
    const char* value;
  };
  // Offset 17 is the closing brace, so the value there is empty. The read from offset 0 stops
  // after 7 characters because the maximum is reached, not because a value ends.
  const Case values[] = {{7, "Arial"}, {13, "12"}, {16, "B"}, {17, ""}, {0, "a{FONT="}};  // "=" ends no value
  for (const auto& c : values) {
    EXPECT_EQ(OS_ReadNextString("a{FONT=Arial,12,B}", c.offset, buffer, 7), std::strlen(c.value)) << c.offset;
    EXPECT_STREQ(buffer, c.value);
  }
}

TEST(OsKeySegments, AnOffsetBeyondTheTextReadsNothing) {
  // A 4-character text inside a larger buffer: nothing behind its end counts.
  const char text[] = "{K=\0xyz,";
  char buffer[8] = "#######";
  EXPECT_EQ(OS_ReadNextString(text, 4, buffer, 7), 0);  // the terminator itself: empty
  EXPECT_STREQ(buffer, "");
  // Filled again, so that the empty string below must come from the second call and not from the
  // first.
  std::strcpy(buffer, "#######");
  EXPECT_EQ(OS_ReadNextString(text, 5, buffer, 7), 0);
  EXPECT_STREQ(buffer, "");
  // The failed search hands its 0xFFFF straight to the reader, which must treat it as an offset
  // beyond the text.
  EXPECT_EQ(OS_ReadNextString("{FONTS=x}", OS_SearchKeyOffset("{FONTS=x}", "FONT"), buffer, 7), 0);
  EXPECT_EQ(OS_GetCountStrings(text, 6), 0);
  EXPECT_EQ(OS_ReadNextString("abc", 0, nullptr, 3), 0);
}

TEST(OsKeySegments, RemoveKeyCutsTheSegmentHoldingTheOffset) {
  struct Case {
    const char* text;
    WORD offset;
    const char* left;
  };
  // The cut runs from the last brace at or before the offset to the next closing one, both
  // included: 5 to 21 in the first text. In "{A=1}{B=2}" offset 8 lies in the second segment, so
  // the first one stays.
  const Case cases[] = {
      {"Title{FONT=Arial,12,B} end", 11, "Title end"},
      {"Title{FONT=Arial,12,B} end", 5, "Title end"},    // at the brace
      {"Title{FONT=Arial", 11, "Title"},                 // no closing brace: to the end
      {"FONT=Arial} rest", 6, " rest"},                  // no opening brace: from the start
      {"{A=1}{B=2}", 8, "{A=1}"},
  };
  for (const auto& c : cases) {
    // The key is cut out in place, so each case needs a writable copy.
    char text[64];
    std::strcpy(text, c.text);
    EXPECT_EQ(OS_RemoveKey(text, c.offset), 1) << c.text;
    EXPECT_STREQ(text, c.left) << c.text;
  }
  char shortText[] = "ab";
  // Offset 9 is beyond the two characters: the call reports 0 and leaves the text alone.
  EXPECT_EQ(OS_RemoveKey(shortText, 9), 0);
  EXPECT_STREQ(shortText, "ab");
}

LOGFONT DescriptionOf(HFONT font) {
  LOGFONT description{};
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
  EXPECT_TRUE(GetObject(font, sizeof description, &description));
  return description;
}

TEST(OsFonts, CreateFontTakesTheStyleLettersAndPoints) {
  struct Case {
    const char* style;
    int height;
    int inPoints;
    LONG expectedHeight;
    LONG weight;
    BYTE italic, underline, strikeOut;
  };
  // 11 points give -14.67, cut to -14; a rounding division such as MulDiv would give -15. Without
  // points the height passes through with its sign, and letters other than the known capitals are
  // skipped, as in "xBx".
  const Case cases[] = {
      {"B", 11, 1, -14, FW_BOLD, 0, 0, 0},  // 11 * 96 / -72, toward zero
      {"ISU", -13, 0, -13, FW_NORMAL, 1, 1, 1},
      {"bius", 12, 0, 12, FW_NORMAL, 0, 0, 0},  // lower case counts for nothing
      {nullptr, 8, 0, 8, FW_NORMAL, 0, 0, 0},
      {"xBx", 0, 1, 0, FW_BOLD, 0, 0, 0},
  };
  for (const auto& c : cases) {
    HFONT font = OS_CreateFont(nullptr, "Arial", c.height, c.style, c.inPoints);
    ASSERT_NE(font, nullptr);
    const LOGFONT d = DescriptionOf(font);
    EXPECT_EQ(d.lfHeight, c.expectedHeight) << (c.style ? c.style : "null");
    EXPECT_EQ(d.lfWeight, c.weight);
    EXPECT_EQ(d.lfItalic, c.italic);
    EXPECT_EQ(d.lfUnderline, c.underline);
    EXPECT_EQ(d.lfStrikeOut, c.strikeOut);
    EXPECT_EQ(d.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(d.lfWidth, 0);
    EXPECT_EQ(d.lfEscapement, 0);
    EXPECT_STREQ(d.lfFaceName, "Arial");
    DeleteObject(font);
  }
}

}  // namespace
