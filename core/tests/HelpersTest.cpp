/*
 * Tests the free helper functions for numbers, currency, EAN-13 check digits, times, dates and
 * folder access. Most of the tests are tables: a loop runs each row and prints its input on
 * failure, so a new case is one more row. The folder test works on the real file system instead.
 */
#include "pelmic/FolderHelpers.h"
#include "pelmic/NumberHelpers.h"
#include "pelmic/TimeHelpers.h"

#include "CoreTestSupport.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

namespace fs = std::filesystem;

// On success the text is rewritten from the parsed value, so "12abc" becomes "12" and "+5" becomes
// "5"; on failure it stays and the value becomes 0. Zero is accepted as "0" but not as "00",
// though "007" passes as 7. Too large a number is held at the int maximum.
TEST(Helpers, IsNumberInt) {
  const struct {
    const char* text;
    int result;
    int value;
    const char* rewritten;
  } cases[] = {
      {"12abc", 1, 12, "12"}, {"0", 1, 0, "0"},      {"00", 0, 0, "00"},   {"abc", 0, 0, "abc"},
      {"", 0, 0, ""},         {"-7", 1, -7, "-7"},   {"+5", 1, 5, "5"},    {" 42", 1, 42, "42"},
      {"007", 1, 7, "7"},     {"99999999999", 1, 2147483647, "2147483647"},
  };
  for (const auto& c : cases) {
    CString text = c.text;
    // A start value that no row expects, so a call that leaves it unset is noticed.
    int value = 1234;
    EXPECT_EQ(IsNumber(text, value), c.result) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(text, c.rewritten) << c.text;
  }
}

// Both limits belong to the range, and 0 is a valid number when the range holds it.
TEST(Helpers, IsNumberIntRange) {
  const struct {
    const char* text;
    int min, max, result;
  } cases[] = {{"5", 1, 10, 1}, {"1", 1, 10, 1}, {"10", 1, 10, 1}, {"11", 1, 10, 0}, {"0", 1, 10, 0}, {"0", 0, 3, 1}};
  for (const auto& c : cases) {
    CString text = c.text;
    int value = 0;
    EXPECT_EQ(IsNumber(text, c.min, c.max, value), c.result) << c.text << " in " << c.min << ".." << c.max;
  }
}

// Comma and point both work as the decimal sign, and a second one ends the number: "1.5.2" gives
// 1.5. The text is rewritten with two decimals while the value keeps its full precision. A minus
// sign, a blank or an exponent makes the text invalid here, unlike in the int version, which takes
// "-7".
TEST(Helpers, IsNumberDouble) {
  const struct {
    const char* text;
    int result;
    double value;
    const char* rewritten;
  } cases[] = {
      {"3,14159", 1, 3.14159, "3.14"}, {"-1", 0, 0, "-1"},      {"1.5.2", 1, 1.5, "1.50"}, {"", 0, 0, ""},
      {"2,5,1", 1, 2.5, "2.50"},       {"1 000", 0, 0, "1 000"}, {"12", 1, 12, "12.00"},  {",", 1, 0, "0.00"},
      {"0,005", 1, 0.005, "0.01"},     {"1e5", 0, 0, "1e5"},
  };
  for (const auto& c : cases) {
    CString text = c.text;
    double value = 99;
    EXPECT_EQ(IsNumber(text, value), c.result) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    EXPECT_EQ(text, c.rewritten) << c.text;
  }
  CString text = "7,5";
  double value = 0;
  EXPECT_EQ(IsNumber(text, 0.0, 7.0, value), 0);
  // Set again because IsNumber may rewrite the text it is given.
  text = "7,5";
  EXPECT_EQ(IsNumber(text, 7.5, 8.0, value), 1);
}

TEST(Helpers, CurrencyConversionRoundsToFiveDecimals) {
  EXPECT_DOUBLE_EQ(ConvertEuro(100, 6.55957), 15.2449);
  // Rounding makes the way back inexact: 15.2449 * 6.55957 = 99.999988..., which rounds to
  // 99.99999 and not to 100.
  EXPECT_DOUBLE_EQ(ConvertLocal(15.2449, 6.55957), 99.99999);
  EXPECT_DOUBLE_EQ(ConvertLocal(1, 0.123456), 0.12346);
  EXPECT_DOUBLE_EQ(ConvertEuro(1, 3), 0.33333);
}

// Weights 3 and 1 alternate from the last character backwards, and the result fills the sum up to
// the next multiple of ten: 89 gives 1. A sum that is already a multiple gives 0, as for the empty
// text. The letter row loses 8 * 3 = 24, so 65 gives 5.
TEST(Helpers, CalculCleEAN13) {
  const struct {
    const char* digits;
    int check;
  } cases[] = {
      {"400638133393", 1},  // weighted sum 89
      {"000000000000", 0},
      {"590123412345", 7},
      {"12345678901", 2},   // eleven digits: weight 3 still at the last character
      {"40063a133393", 5},  // a letter counts 0
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CalculCleEAN13(c.digits), c.check) << c.digits;
}

// The same text can pass or fail by the flag: "24:00:00" is no time of day but a valid duration.
// Both colons are required, so "12:30" fails.
TEST(Helpers, IsTime) {
  const struct {
    const char* text;
    int hours24;
    int result;
  } cases[] = {
      {"23:59:59", 1, 1}, {"24:00:00", 1, 0},  {"24:00:00", 0, 1},       {"12:30", 1, 0},
      {"01/07/2011 0:30:00", 1, 1},            {"00:00:00", 1, 1},       {"99999:00:00", 0, 1},
      {"100000:00:00", 0, 0},                  {"12:60:00", 1, 0},       {"12:-5:00", 1, 0},
      {"12:30:60", 1, 0}, {"12:30:-5", 1, 0},  {"ab:30:00", 1, 0},       {"-1:30:00", 0, 0},
      {"", 1, 0},         {"12:00:x", 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTime(c.text, c.hours24), c.result) << c.text << " / " << c.hours24;
}

// Absent parts are filled with "00", and a lone zero is doubled, but other single digits stay: the
// minute 5 in the first row is not padded.
TEST(Helpers, GetHourMinuteSecond) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"2011-07-01 0:5:07.250", "00:5:07"}, {"12:30", "12:30:00"},   {"", ""},
      {"0000:0:0", "00:00:00"},             {"000:15", "00:15:00"},   {"7:0", "7:00:00"},
      {"01/07/2011 13:45:10", "13:45:10"},  {"12", "12:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetHourMinuteSecond(c.text), c.result) << c.text;
}

TEST(Helpers, ConvertToLocalDateLeavesTheProcessLocale) {
  // A null locale only queries. The result is copied because a later setlocale call may overwrite
  // the returned text.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const CTime time(2026, 12, 14, 8, 5, 9);
  const CString date = ConvertToLocalDate(time);
  EXPECT_EQ(date, time.Format("%x"));
  EXPECT_NE(date.Find("26"), -1) << date.GetString();
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST(Helpers, DroitEcritureSurRepertoire) {
  const std::string folder = tvtest::Folder("writable");
  // The folder exists before the check runs, so the loop below can tell whether the function
  // removed something it had not made.
  fs::create_directories(folder + "/A1mdpfrf47q8");  // someone's folder of that name
  EXPECT_EQ(DroitEcritureSurRepertoire(folder.c_str()), 1);
  EXPECT_EQ(DroitEcritureSurRepertoire((folder + "\\").c_str()), 1);
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    ++entries;
    EXPECT_EQ(entry.path().filename(), "A1mdpfrf47q8") << "only the probe it made is removed";
  }
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(DroitEcritureSurRepertoire(coretest::UnwritableFolder()), 0);
  EXPECT_EQ(DroitEcritureSurRepertoire((folder + "/missing").c_str()), 0);
  EXPECT_EQ(DroitEcritureSurRepertoire(""), 0);
}
