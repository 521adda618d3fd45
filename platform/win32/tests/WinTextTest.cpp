/*
 * Checks the conversions between Windows-1252, UTF-8 and UTF-16, the case mapping of Windows-1252
 * letters, and the Windows string functions that build on such text. Plain literals hold one byte
 * per character and u8 literals hold UTF-8, so a table can spell both sides of a conversion. The
 * tests share no state and can run in any order.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// u8 literals stay UTF-8 whatever the execution character set is.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

TEST(WinText, EveryCodePageByteRoundTripsThroughUtf8) {
  std::string all;
  // Five of these bytes (0x81, 0x8D, 0x8F, 0x90 and 0x9D) have no character in Windows-1252 and
  // must still come back unchanged.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(tv::Utf8ToAnsi(tv::AnsiToUtf8(all)), all);
}

TEST(WinText, ConversionTable) {
  struct Case {
    const char* ansi;
    const char8_t* utf8;
  } cases[] = {
      {"Ikke mulig å åpne", u8"Ikke mulig å åpne"},
      {"ÆØÅ æøå é É", u8"ÆØÅ æøå é É"},
      {"€ Š š Ÿ ÿ – “x”", u8"€ Š š Ÿ ÿ – “x”"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tv::AnsiToUtf8(c.ansi), Utf8(c.utf8)) << c.ansi;
    EXPECT_EQ(tv::Utf8ToAnsi(Utf8(c.utf8)), c.ansi) << c.ansi;
  }
}

TEST(WinText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // One '?' stands for a whole character, not for each of its bytes: the Cyrillic letter takes two
  // bytes in UTF-8 and the emoji four.
  EXPECT_EQ(tv::Utf8ToAnsi(Utf8(u8"a\u0416b\U0001F600c")), "a?b?c");
  // Malformed and truncated sequences: one '?' per bad byte, nothing lost after.
  EXPECT_EQ(tv::Utf8ToAnsi("x\xC3"), "x?");
  // These two bytes are an overlong form of '/', which must not be decoded to a slash.
  EXPECT_EQ(tv::Utf8ToAnsi("\xC0\xAFz"), "??z");
  EXPECT_EQ(tv::Utf8ToAnsi("\xFF" "ok"), "?ok");
}

TEST(WinText, CaseMappingOfWindows1252Letters) {
  struct Case {
    // No single offset links the pairs: most differ by 0x20, but Š and š (0x8A, 0x9A) by 0x10, and
    // Ÿ and ÿ (0x9F, 0xFF) by 0x60.
    char lower, upper;
  } pairs[] = {{'a', 'A'}, {'z', 'Z'}, {'æ', 'Æ'}, {'ø', 'Ø'}, {'å', 'Å'}, {'é', 'É'},
               {'š', 'Š'}, {'œ', 'Œ'}, {'ž', 'Ž'}, {'ÿ', 'Ÿ'}, {'þ', 'Þ'}, {'à', 'À'}};
  for (const Case& c : pairs) {
    EXPECT_EQ(tv::AnsiToUpper(c.lower), c.upper) << c.lower;
    EXPECT_EQ(tv::AnsiToLower(c.upper), c.lower) << c.upper;
    EXPECT_TRUE(IsCharAlpha(c.lower) && IsCharLower(c.lower) && IsCharUpper(c.upper));
  }
  // No other case: unchanged, but ß and µ are letters; ÷ and × are not.
  for (char c : {'ß', 'µ', '÷', '×', '1', '-', '€'}) {
    EXPECT_EQ(tv::AnsiToUpper(c), c) << c;
    EXPECT_EQ(tv::AnsiToLower(c), c) << c;
  }
  // Over every byte: the 60 capitals (A-Z, Š Œ Ž Ÿ, À-Þ but ×) change,
  // each to a letter whose capital it is, and the comparison folds them.
  int changed = 0;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const char lower = tv::AnsiToLower(c);
    if (lower == c) continue;
    ++changed;
    EXPECT_TRUE(IsCharUpper(c) && IsCharLower(lower)) << b;
    EXPECT_EQ(tv::AnsiToUpper(lower), c) << b;
    EXPECT_EQ(tv::AnsiCompareNoCase(std::string(1, c), std::string(1, lower)), 0) << b;
  }
  // 26 letters A-Z, four from the range 0x80-0x9F, and 30 from À-Þ, which spans 31 codes including
  // ×.
  EXPECT_EQ(changed, 60);
  EXPECT_TRUE(IsCharAlpha('ß'));
  EXPECT_FALSE(IsCharAlpha('÷'));
  EXPECT_FALSE(IsCharAlpha('×'));
  EXPECT_TRUE(IsCharAlphaNumeric('7'));
}

TEST(WinText, CaseInsensitiveComparison) {
  EXPECT_EQ(lstrcmpi("Blåbær Ø", "BLÅBÆR ø"), 0);
  EXPECT_EQ(_stricmp("ÆRE", "ære"), 0);
  EXPECT_LT(_stricmp("abc", "ABD"), 0);
  EXPECT_LT(_stricmp("ab", "ABC"), 0);
  EXPECT_GT(lstrcmpi("b", "A"), 0);
  // The first five characters, "Åpen " with its space, match without regard to case; the sixth is
  // 'f' against 'd'.
  EXPECT_EQ(_strnicmp("Åpen fil", "åPEN dør", 5), 0);
  EXPECT_NE(_strnicmp("Åpen fil", "åPEN dør", 6), 0);
  // lstrcmp orders without regard to case first, then lower case first.
  EXPECT_LT(lstrcmp("a", "B"), 0);
  EXPECT_LT(lstrcmp("a", "A"), 0);
  EXPECT_EQ(lstrcmp("Æ", "Æ"), 0);
  // A null string compares as an empty one.
  EXPECT_EQ(lstrcmpi(nullptr, ""), 0);
}

TEST(WinText, CopyFunctionsTerminateAndTruncate) {
  char buffer[8];
  // The limit of 5 includes the terminator, so four characters are copied.
  EXPECT_STREQ(lstrcpyn(buffer, "abcdefghij", 5), "abcd");
  EXPECT_STREQ(lstrcpyn(buffer, "xy", sizeof(buffer)), "xy");
  EXPECT_STREQ(lstrcat(buffer, "zå"), "xyzå");
  EXPECT_EQ(lstrlen(buffer), 4);
  EXPECT_EQ(lstrlen(nullptr), 0);
  char text[] = "æble og øl";
  EXPECT_STREQ(CharUpper(text), "ÆBLE OG ØL");
  EXPECT_STREQ(_strlwr(text), "æble og øl");
  // Works by count and not up to a terminator, so only the four letters of "æble" change.
  EXPECT_EQ(CharUpperBuff(text, 4), 4u);
  EXPECT_STREQ(text, "ÆBLE og øl");
  // A value below 0x10000 is one character.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(CharUpper(reinterpret_cast<LPSTR>(0xE5))), 0xC5u);
}

TEST(WinText, WideConversionSizesAndBuffers) {
  const char* text = "Nøkkel €";
  // A length of -1 means up to and including the terminator, which is therefore part of the count
  // returned.
  const int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  ASSERT_EQ(needed, 9);  // eight characters and the terminator
  WCHAR wide[16];
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 16), 9);
  EXPECT_EQ(wide[1], L'\u00F8');
  // The euro sign is byte 0x80 in Windows-1252, so widening the byte alone would give the wrong
  // character.
  EXPECT_EQ(wide[7], L'\u20AC');
  // The array is converted back below, so this refused call must not spoil the text already in it.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

  char back[16];
  // Starts as TRUE so that the check below proves the call wrote FALSE.
  BOOL usedDefault = TRUE;
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, back, 16, nullptr, &usedDefault), 9);
  EXPECT_STREQ(back, text);
  EXPECT_FALSE(usedDefault);

  const WCHAR foreign[] = L"a\u0416";
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, foreign, -1, back, 16, nullptr, &usedDefault), 3);
  EXPECT_STREQ(back, "a?");
  EXPECT_TRUE(usedDefault);

  // Six characters of one byte, two bytes for ø, three for € and the terminator make 12.
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, back, 16, nullptr, nullptr), 12);
  EXPECT_EQ(std::string(back), Utf8(u8"Nøkkel €"));
  WCHAR fromUtf8[16];
  ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, back, -1, fromUtf8, 16), 9);
  EXPECT_EQ(std::wstring(fromUtf8), std::wstring(wide));
}
