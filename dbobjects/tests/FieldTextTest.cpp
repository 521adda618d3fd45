/*
 * Checks the conversion between texts and the numbers, dates and times behind them. The first
 * argument of the number functions gives the direction: 1 reads the text into the value, 0 writes
 * the value as text. The size or the format string tells which type the untyped pointer leads to,
 * so it has to match the variable passed.
 */
#include "sqelta/FieldText.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Blanks and tabs around the number are allowed, other characters are not. With size 4 a number
// must fit a float exactly: 0.5 and -2.25 do, 0.1 does not and is refused, while size 8 takes it.
// The -1 shows that a refused text leaves the value alone.
TEST(FieldText, FloatParsing) {
  struct Case {
    const char* text;
    int result;
    float value;
  } cases[] = {
      {"0.5", 1, 0.5f}, {" \t0.5 ", 1, 0.5f}, {"0", 1, 0.0f},  {"0.1", 0, -1.0f},
      {"abc", 0, -1.0f}, {"0.5x", 0, -1.0f}, {"-2.25", 1, -2.25f}, {"nan", 0, -1.0f},
  };
  for (const Case& c : cases) {
    CString text(c.text);
    float value = -1.0f;
    EXPECT_EQ(FieldFloatText(1, text, &value, 4), c.result) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  CString text("0.1");
  double d = 0;
  EXPECT_EQ(FieldFloatText(1, text, &d, 8), 1);
  EXPECT_EQ(d, 0.1);
}

// Size 4 gives four digits and size 8 gives eight, both rounded: 0.123456 becomes 0.1235.
TEST(FieldText, FloatWritingUsesTheSizeAsPrecision) {
  CString text;
  float f = 0.123456f;
  double d = 2.0 / 3.0;
  ASSERT_EQ(FieldFloatText(0, text, &f, 4), 1);
  EXPECT_STREQ(text, "0.1235");
  ASSERT_EQ(FieldFloatText(0, text, &d, 8), 1);
  EXPECT_STREQ(text, "0.66666667");
}

// The format sets the range: %d takes signed 32 bits, %u unsigned ones and %sd signed 16 bits.
// 4294967295 fills all 32 bits, which reads as -1 in the signed variable. The 99 must survive each
// refusal.
TEST(FieldText, IntegerParsing) {
  struct Case {
    const char* text;
    const char* format;
    int result;
    std::int32_t value;
  } cases[] = {
      {"42", "%d", 1, 42},         {" -7\t", "%d", 1, -7},      {"0", "%d", 1, 0},
      {"x", "%d", 0, 99},          {"12a", "%d", 0, 99},        {"-1", "%u", 0, 99},
      {"4294967295", "%u", 1, -1}, {"2147483648", "%d", 0, 99}, {"32767", "%sd", 1, 32767},
      {"32768", "%sd", 0, 99},     {"-32768", "%sd", 1, -32768},
  };
  for (const Case& c : cases) {
    CString text(c.text);
    std::int32_t value = 99;
    std::int16_t small = 99;
    const bool is16 = std::string(c.format) == "%sd";
    EXPECT_EQ(FieldIntegerText(1, text, is16 ? static_cast<void*>(&small) : &value, c.format), c.result) << c.text;
    EXPECT_EQ(is16 ? small : value, c.value) << c.text;
  }
}

TEST(FieldText, IntegerWritingReadsTheFormatItself) {
  CString text;
  std::int32_t value = -5;
  ASSERT_EQ(FieldIntegerText(0, text, &value, "%d"), 1);
  EXPECT_STREQ(text, "-5");
  std::int16_t small = -3;
  ASSERT_EQ(FieldIntegerText(0, text, &small, "%sd"), 1);  // never handed to printf
  EXPECT_STREQ(text, "-3");
  ASSERT_EQ(FieldIntegerText(0, text, &value, "%u"), 1);
  // The same bits read as unsigned: 4294967296 - 5 = 4294967291.
  EXPECT_STREQ(text, "4294967291");
}

TEST(FieldText, DateAndTimeAreFilledAndShort) {
  SYSTEMTIME st{};
  st.wYear = 2024;
  st.wMonth = 5;
  st.wDay = 17;
  st.wHour = 13;
  st.wMinute = 45;
  CString date, time;
  ASSERT_EQ(FieldDateTimeText(&st, date, time), 1);
  EXPECT_FALSE(date.IsEmpty());
  // The order and the separators depend on the user's locale, so only the day and the minute are
  // looked for.
  EXPECT_NE(date.Find("17"), -1);
  EXPECT_NE(time.Find("45"), -1);
  EXPECT_LE(date.GetLength(), 24);
  // A null time is accepted and still gives a text.
  ASSERT_EQ(FieldDateTimeText(nullptr, date, time), 1);
  EXPECT_FALSE(time.IsEmpty());
}

}  // namespace
