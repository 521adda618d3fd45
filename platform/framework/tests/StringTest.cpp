/*
 * Exercises CString on single-byte Windows-1252 text: case folding, comparison, formatting,
 * searching, editing, trimming, direct buffer access, tokenizing and construction. Most tests
 * build a string, apply one group of operations and compare both the returned value and the text
 * left behind, because many operations change the string in place and return a length or a count.
 * Where several edits follow each other on one string, each expected value depends on the edits
 * before it, so their order matters. The formatting test changes the process-wide numeric locale
 * and sets it back at its end.
 */
#include <afx.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

TEST(String, UpperAndLowerCaseKnowWindows1252Letters) {
  // A fixed distance between the cases is not enough here: æ to Æ is 0xE6 to 0xC6, but š to Š is
  // 0x9A to 0x8A, and ÿ (0xFF) goes to Ÿ (0x9F).
  CString s("æøå é šœž ÿ");
  EXPECT_STREQ(s.MakeUpper(), "ÆØÅ É ŠŒŽ Ÿ");
  EXPECT_STREQ(s.MakeLower(), "æøå é šœž ÿ");
  CString mixed("Blåbær-Øl 12");
  EXPECT_STREQ(mixed.MakeReverse(), "21 lØ-ræbålB");
}

TEST(String, CompareNoCaseFoldsNorwegianLetters) {
  struct Case {
    const char *a, *b;
    int sign;
  } cases[] = {
      {"Ærlig Øvelse Ål", "æRLIG øVELSE åL", 0},
      {"abc", "ABD", -1},
      {"Å", "a", 1},  // folded bytes compare as unsigned: å (0xE5) after a
      {"", "", 0},
      {"a", "", 1},
  };
  for (const Case& c : cases) {
    const int r = CString(c.a).CompareNoCase(c.b);
    // Reduces the result to -1, 0 or 1, since just the sign matters: for r = -7 this is 0 - 1 =
    // -1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
  }
  // 'B' is 0x42 and 'a' is 0x61, so the capital sorts first here, though b follows a when case is
  // ignored.
  EXPECT_LT(CString("B").Compare("a"), 0);  // Compare is by bytes
  EXPECT_TRUE(CString("ø") == "ø");
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_TRUE("b" > CString("a"));
  EXPECT_TRUE(CString("x") != 'y');
}

TEST(String, FormatIsInTheCNumericLocaleWithThirtyTwoBitLongs) {
  // The user's locale must not reach numbers that programs read back; the
  // comma locale takes part where the machine has it installed.
  std::setlocale(LC_NUMERIC, "nb_NO.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const CString name("Tavle");
  const LONG negative = -42;
  // Above 2147483647 on purpose: read as a signed 32-bit value it would print as -294967296.
  const DWORD big = 4000000000u;
  struct Case {
    CString actual;
    const char* expected;
  } cases[] = {
      {[&] { CString s; s.Format("%s:%d", name, 7); return s; }(), "Tavle:7"},
      {[&] { CString s; s.Format("%ld|%lu", negative, big); return s; }(), "-42|4000000000"},
      {[&] { CString s; s.Format("%.2f %f", 3.14159, 0.5); return s; }(), "3.14 0.500000"},
      {[&] { CString s; s.Format("%I64d", static_cast<LONGLONG>(-5000000000LL)); return s; }(),
       "-5000000000"},
      {[&] { CString s; s.Format("[%5s][%-3d][%03d]", "ab", 1, 9); return s; }(), "[   ab][1  ][009]"},
      {[&] { CString s("x="); s.AppendFormat("%c%%", 'å'); return s; }(), "x=å%"},
  };
  // The table's strings were formatted while it was being built, so the comma locale was already
  // in force for them.
  for (const Case& c : cases) EXPECT_STREQ(c.actual, c.expected);
  std::setlocale(LC_NUMERIC, "C");
}

TEST(String, FindAndReplaceEdgeCases) {
  const CString s("abcabc");
  // The second argument is where the search starts, but the result still counts from the beginning
  // of the string. Start 6 equals the length: no character is left to find there, while the empty
  // string is found at 6. A start of 7 or a negative one gives -1.
  EXPECT_EQ(s.Find('c'), 2);
  EXPECT_EQ(s.Find('c', 3), 5);
  EXPECT_EQ(s.Find('c', 6), -1);
  EXPECT_EQ(s.Find('c', -1), -1);
  EXPECT_EQ(s.Find("bc", 2), 4);
  EXPECT_EQ(s.Find("", 6), 6);
  EXPECT_EQ(s.Find("bc", 7), -1);
  EXPECT_EQ(s.ReverseFind('a'), 3);
  EXPECT_EQ(s.FindOneOf("xc"), 2);
  EXPECT_EQ(CString("C:\\dir\\file.txt").ReverseFind('\\'), 6);

  CString r("a--b--c");
  EXPECT_EQ(r.Replace("--", "+"), 2);
  EXPECT_STREQ(r, "a+b+c");
  // An empty search text matches nothing and changes nothing. A null replacement, as in the next
  // call, removes what was found.
  EXPECT_EQ(r.Replace("", "x"), 0);
  EXPECT_EQ(r.Replace("+", nullptr), 2);
  EXPECT_STREQ(r, "abc");
  CString aaa("aaa");
  // The match at 0 becomes "a" and the scan goes on at index 2, where a single "a" is left. Text
  // just put in is not searched again, or the count would be 2.
  EXPECT_EQ(aaa.Replace("aa", "a"), 1);  // left to right, no overlap
  EXPECT_STREQ(aaa, "aa");
  EXPECT_EQ(aaa.Replace('a', 'æ'), 2);
  EXPECT_EQ(aaa.Remove('æ'), 2);
  EXPECT_TRUE(aaa.IsEmpty());
}

TEST(String, OutOfRangeIndexesClamp) {
  // Six characters long. A negative start counts as 0, a negative count as nothing, and a count
  // past the end is cut: Mid(4, 10) has two characters left to give.
  const CString s("Tovren");
  struct Case {
    CString actual;
    const char* expected;
  } cases[] = {
      {s.Mid(2), "vren"},       {s.Mid(-3, 2), "To"},   {s.Mid(4, 10), "en"},
      {s.Mid(10), ""},          {s.Mid(1, -1), ""},     {s.Left(-1), ""},
      {s.Left(99), "Tovren"},   {s.Right(2), "en"},     {s.Right(99), "Tovren"},
      {s.SpanIncluding("oTv"), "Tov"},                  {s.SpanExcluding("re"), "Tov"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.actual, c.expected);

  CString d("abcdef");
  // Delete returns the new length. "abcdef" loses "ef" (4 left), then the start -2 is taken as 0
  // and "a" goes (3 left), and a start past the end removes nothing.
  EXPECT_EQ(d.Delete(4, 10), 4);
  EXPECT_EQ(d.Delete(-2, 1), 3);
  EXPECT_EQ(d.Delete(7), 3);
  EXPECT_STREQ(d, "bcd");
  // Insert also returns the new length. -5 is moved to the front and 99 to the end, so "bcd"
  // becomes "xbcd" and then "xbcdyz".
  EXPECT_EQ(d.Insert(-5, 'x'), 4);
  EXPECT_EQ(d.Insert(99, "yz"), 6);
  EXPECT_STREQ(d, "xbcdyz");
}

TEST(String, TrimWhiteSpaceAndGivenCharacters) {
  CString s(" \t\r\n Tavle \n");
  EXPECT_STREQ(s.Trim(), "Tavle");
  CString z("00120");
  EXPECT_STREQ(z.TrimLeft('0'), "120");
  CString t("--x-+");
  // The argument is a set of characters, not a word: '+' and '-' go in whatever order they stand,
  // until the x stops the trimming.
  EXPECT_STREQ(t.TrimRight("+-"), "--x");
  EXPECT_STREQ(t.Trim("-"), "x");
  // The literal is in two pieces because a hex escape takes as many hex digits as follow it, so
  // "\xA0a" would be read as one escape.
  CString nbsp("\xA0" "a");  // not white space in the C locale
  EXPECT_EQ(nbsp.Trim().GetLength(), 2);
}

TEST(String, GetBufferAndReleaseBuffer) {
  CString s("ab");
  char* p = s.GetBuffer(10);
  std::strcpy(p, "Skåpet");
  // Writing through the pointer does not tell the string its new length. Without an argument
  // ReleaseBuffer counts up to the terminating null, here 6.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 6);
  EXPECT_STREQ(s, "Skåpet");
  p = s.GetBuffer(0);  // the current text stays
  EXPECT_STREQ(p, "Skåpet");
  // A given length cuts the text there, so "Skåpet" keeps its first three bytes.
  s.ReleaseBuffer(3);
  EXPECT_STREQ(s, "Skå");
  // GetBufferSetLength makes the length 4 at once, and memset may fill exactly those four
  // characters. The -1 below measures up to the null again.
  std::memset(s.GetBufferSetLength(4), 'x', 4);
  s.ReleaseBuffer(-1);
  EXPECT_STREQ(s, "xxxx");
}

TEST(String, TokenizeWalksTokensAndEnds) {
  const CString s(";;a;bb;;c");
  int pos = 0;
  std::vector<std::string> tokens;
  // Tokenize moves pos past each token and sets it to -1 when there is none left, so the loop
  // tests pos and not the text. Runs of delimiters are skipped, which is why ";;" gives no empty
  // token.
  for (CString t = s.Tokenize(";", pos); pos != -1; t = s.Tokenize(";", pos)) {
    tokens.push_back(t.GetString());
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{"a", "bb", "c"}));
  // Without delimiters the rest is one token, and the next call ends.
  pos = 2;
  EXPECT_STREQ(s.Tokenize("", pos), "a;bb;;c");
  s.Tokenize("", pos);
  EXPECT_EQ(pos, -1);
}

TEST(String, ConstructionAndOperators) {
  EXPECT_STREQ(CString('*', 3), "***");
  EXPECT_STREQ(CString("abcdef", 3), "abc");
  EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
  // U+0416 has no place in Windows-1252, so it turns into a question mark.
  EXPECT_STREQ(CString(L"Nøkkel\u0416"), "Nøkkel?");
  CString s = CString("a") + "b" + 'c';
  s += CString("d");
  s += 'e';
  EXPECT_STREQ("<" + s + '>', "<abcde>");
  EXPECT_EQ(s[1], 'b');
  s.SetAt(0, 'A');
  EXPECT_EQ(s.GetAt(0), 'A');
  bool thrown = false;
  try {
    // The string has five characters, so 5 is the index of the terminator and is refused. The
    // exception arrives as a pointer and is released with Delete.
    s.SetAt(5, 'x');
  } catch (CInvalidArgException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  // A string no loaded deliverable has leaves the text as it was.
  EXPECT_FALSE(s.LoadString(59999));
  EXPECT_STREQ(s, "Abcde");
}
