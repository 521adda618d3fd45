// The values of characteristics written out, one table for every kind and
// value type, with formats that do not fit and series that do not move on.
#include "select/CharactListCtrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Feeds FormatCharact with a type, a kind, a format and a raw value, and compares the text that
// comes back. The derived struct makes the method callable from here, and the small builders lay
// numbers or texts into the value's bytes at the offsets that belong to each type. One test covers
// the ordinary results, one the formats that must be replaced by a default, and the last the
// limits on length, field width and number range.
struct Exposed : CCharactListCtrl {
  using CCharactListCtrl::FormatCharact;
};

// Three 4-byte numbers at offsets 0, 4 and 8. Floats uses the same places, so only the type code
// tells the formatter how to read the bytes.
_UValue Ints(int a, int b = 0, int c = 0, const char* other = "") {
  _UValue v{};
  v.Put(0, a), v.Put(4, b), v.Put(8, c);
  v.PutText(kOtherOffsetNumeric, other);
  return v;
}
_UValue Floats(float a, float b = 0, float c = 0, const char* other = "") {
  _UValue v{};
  v.Put(0, a), v.Put(4, b), v.Put(8, c);
  v.PutText(kOtherOffsetNumeric, other);
  return v;
}
// Shorts lie 2 bytes apart, at 0, 2 and 4, and their extra text has an offset of its own. A value
// built here must go with type 128.
_UValue Shorts(short a, short b = 0, short c = 0, const char* other = "") {
  _UValue v{};
  v.Put(0, a), v.Put(2, b), v.Put(4, c);
  v.PutText(kOtherOffsetShort, other);
  return v;
}
_UValue Texts(const char* a, const char* b = "", const char* c = "", const char* other = "") {
  _UValue v{};
  // Each text has a field of 42 bytes. strncpy fills the rest of a field with zeros but adds no
  // terminator to a text of 42 bytes or more.
  std::strncpy(v.bytes, a, 42), std::strncpy(v.bytes + 42, b, 42), std::strncpy(v.bytes + 84, c, 42);
  v.PutText(kOtherOffsetText, other);
  return v;
}

struct Case {
  const char* what;
  long type;
  // In the rows below, 256 is one value, 512 two, 1024 three, 2048 a span, 4096 a series given as
  // first, last and step, 8192 a list and 16384 labelled values.
  short kind;
  const char* format;
  _UValue value;
  const char* expected;
};

// Equal values collapse only when all of them agree: 5, 5, 5 gives 5, but 5, 5, 6 gives 5/5/6. In
// lists and labelled values the semicolons of the extra text become slashes.
TEST(FormatCharact, EveryKindAndType) {
  // A series from 2 to 6 by 2 gives /2/4/6, with a slash before each value. A step of 0 or less
  // cannot advance, so only the first value is written, without a slash. A last value below the
  // first gives an empty text.
  const Case cases[] = {
      {"one long", 1, 256, "%ld", Ints(30), "30"},
      {"one float", 2, 256, "%.1f", Floats(6.0f), "6.0"},
      {"one short", 128, 256, "%d A", Shorts(16), "16 A"},
      {"one text", 32, 256, "%s", Texts("C"), "C"},
      {"one text of type 4", 4, 256, "<%s>", Texts("Q"), "<Q>"},
      {"type 8 as the catalogue stores it", 8, 256, "%.1f", Floats(17.5f), "17.5"},
      {"two equal", 1, 512, "%d A", Ints(10, 10), "10 A"},
      {"two different", 1, 512, "%d A", Ints(10, 16), "10 A/16 A"},
      {"two texts", 32, 512, "%s", Texts("grå", "blå"), "grå/blå"},
      {"two floats", 2, 512, "%.1f", Floats(1.5f, 2.5f), "1.5/2.5"},
      {"three equal", 128, 1024, "%d", Shorts(5, 5, 5), "5"},
      {"three different", 128, 1024, "%d", Shorts(5, 5, 6), "5/5/6"},
      {"from to", 1, 2048, "%d", Ints(1, 4), "1 til 4"},
      {"from to equal", 2, 2048, "%.1f", Floats(4.0f, 4.0f), "4.0"},
      {"series of shorts", 128, 4096, "%d", Shorts(2, 6, 2), "/2/4/6"},
      {"series of floats", 2, 4096, "%.1f", Floats(0.5f, 2.0f, 0.5f), "/0.5/1.0/1.5/2.0"},
      {"series of one value", 1, 4096, "%d", Ints(3, 3, 1), "3"},
      {"series going down", 1, 4096, "%d", Ints(6, 2, 2), ""},
      {"series with step 0", 1, 4096, "%d", Ints(2, 6, 0), "2"},
      {"series with a negative step", 2, 4096, "%.1f", Floats(1.0f, 2.0f, -1.0f), "1.0"},
      {"list", 1, 8192, "%ld", Ints(24, 48, 0, "110;230"), "110/230"},
      {"list empty", 2, 8192, "%.1f", Floats(4.5f, 6.0f), ""},
      {"labelled value", 128, 16384, "%d", Shorts(0, 0, 0, "2;4;6"), "2/4/6"},
      {"labelled texts", 32, 16384, "%s", Texts("a", "", "", "x;y"), "x/y"},
      {"double type", -1, 256, "%.2f", Floats(1.0f), ""},
      {"unknown kind", 1, 300, "%d", Ints(1), ""},
      {"list of texts is no list", 32, 8192, "%s", Texts("a", "", "", "x;y"), ""},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(Exposed::FormatCharact(c.type, c.kind, c.format, c.value), c.expected) << c.what;
  }
}

// The format is data, and a conversion that does not match the argument is undefined behaviour in
// printf: %s would take the number 42 for a pointer. Such rows expect the type's default form, for
// example 2.5 for a float given %d.
TEST(FormatCharact, AFormatThatDoesNotFitTheTypeGivesWayToTheDefault) {
  // A star is refused because it would consume an argument that is not passed, and so are widths
  // or precisions of four digits or more. A doubled percent sign consumes nothing, so "%d %%"
  // stays valid and gives 5 %.
  const Case cases[] = {
      {"text conversion for a number", 1, 256, "%s", Ints(42), "42"},
      {"writing conversion", 1, 256, "%n", Ints(42), "42"},
      {"two conversions", 128, 256, "%d %d", Shorts(7), "7"},
      {"no conversion", 1, 256, "fast", Ints(9), "9"},
      {"star width", 1, 256, "%*d", Ints(9), "9"},
      {"float for an integer", 1, 512, "%f", Ints(1, 2), "1/2"},
      {"integer for a float", 2, 256, "%d", Floats(2.5f), "2.5"},
      {"number for a text", 32, 256, "%d", Texts("B"), "B"},
      {"percent literal kept", 1, 256, "%d %%", Ints(5), "5 %"},
      {"empty format", 2, 256, "", Floats(0.25f), "0.25"},
      {"precision of ten digits", 2, 256, "%012.1111111111E", Floats(2.5f), "2.5"},
      {"width of four digits", 1, 256, "%1000d", Ints(9), "9"},
      {"precision of a text of four digits", 32, 256, "%.1000s", Texts("B"), "B"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(Exposed::FormatCharact(c.type, c.kind, c.format, c.value), c.expected) << c.what;
  }
}

TEST(FormatCharact, OutputIsBoundedAndTextsStayInTheirFields) {
  const CString wide = Exposed::FormatCharact(1, 256, "%900d", Ints(1));
  // The format asks for 900 characters, yet the result must stay below 256.
  EXPECT_LT(wide.GetLength(), 256);
  // Three full 42-byte texts without terminators: each is read alone.
  _UValue v{};
  std::memset(v.bytes, 'a', 42), std::memset(v.bytes + 42, 'b', 42), std::memset(v.bytes + 84, 'c', 42);
  const CString three = Exposed::FormatCharact(32, 1024, "%s", v);
  const std::string expected = std::string(42, 'a').append("/").append(42, 'b').append("/").append(42, 'c');
  EXPECT_EQ(three, CString(expected.c_str()));
  // A long series stops after 1000 values.
  const CString series = Exposed::FormatCharact(1, 4096, "%d", Ints(0, 100000, 1));
  int values = 0;
  // Each value of a series is preceded by a slash, so counting slashes counts values.
  for (int i = 0; i < series.GetLength(); ++i) values += series[i] == '/';
  EXPECT_EQ(values, 1000);
  // A short series that would pass the type's end stops there.
  const CString edge = Exposed::FormatCharact(128, 4096, "%d", Shorts(32760, 32767, 5));
  EXPECT_STREQ(edge, "/32760/32765");
  // An int's next value past its end, and a step as wide as the type.
  EXPECT_STREQ(Exposed::FormatCharact(1, 4096, "%d", Ints(2147483640, 2147483647, 5)), "/2147483640/2147483645");
  // 1 plus the step already exceeds the largest int, so the series ends after its first value. It
  // keeps the leading slash, unlike a series with step 0.
  EXPECT_STREQ(Exposed::FormatCharact(1, 4096, "%d", Ints(1, 2147483647, 2147483647)), "/1");
}

}  // namespace
