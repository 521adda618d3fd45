// A characteristic's value as the characteristic list writes it, and the
// list's comparison of rows.
#include "kelvane/CharactListCtrl.h"
#include "select/ItemAttributes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

_UValue Longs(std::int32_t a, std::int32_t b, std::int32_t c, const char* other = "") {
  _UValue v{};
  v.l3.lValue1 = a, v.l3.lValue2 = b, v.l3.lValue3 = c;
  // Copying stops one byte short of the field, so the zero already in its last byte ends the text.
  std::strncpy(v.l3.szOther, other, sizeof v.l3.szOther - 1);
  return v;
}

_UValue Shorts(std::int16_t a, std::int16_t b, std::int16_t c, const char* other = "") {
  _UValue v{};
  v.n3.nValue1 = a, v.n3.nValue2 = b, v.n3.nValue3 = c;
  std::strncpy(v.n3.szOther, other, sizeof v.n3.szOther - 1);
  return v;
}

_UValue Floats(float a, float b, float c) {
  _UValue v{};
  v.f3.fValue1 = a, v.f3.fValue2 = b, v.f3.fValue3 = c;
  return v;
}

_UValue Texts(const char* a, const char* b, const char* c, const char* other = "") {
  _UValue v{};
  // These fields are 42 bytes long, so 41 characters leave room for the terminator.
  std::strncpy(v.sz3.szValue1, a, 41);
  std::strncpy(v.sz3.szValue2, b, 41);
  std::strncpy(v.sz3.szValue3, c, 41);
  std::strncpy(v.sz3.szOther, other, sizeof v.sz3.szOther - 1);
  return v;
}

_UValue One(const char* text) {
  _UValue v{};
  std::strncpy(v.szValue, text, sizeof v.szValue - 1);
  return v;
}

_UValue OneLong(std::int32_t value) {
  _UValue v{};
  v.lValue = value;
  return v;
}

_UValue OneFloat(float value) {
  _UValue v{};
  v.fValue = value;
  return v;
}

// One row of the table: the type and special type choose how the value block is read, format is
// applied to its numbers or texts, and text is the expected result.
struct Case {
  const char* what;
  long type;
  short special;
  const char* format;
  _UValue value;
  const char* text;
};

// The three numbers of a series are start, end and step, and a slash precedes each term: 1, 4, 1
// gives "/1/2/3/4". Equal start and end give the bare value, and a step of 0 or below writes the
// start alone. Shorts from 32760 by 5 end at 32765, because 32770 no longer fits a short.
TEST(CharactFormat, EverySpecialTypeAsTheListWritesIt) {
  // A format is used when it holds exactly one conversion that suits the value type, with literal
  // text around it allowed. In the cases marked as bad the value is written plainly instead, so
  // "%s" for the long 25 still gives "25". Unknown special or value types give an empty text.
  const Case cases[] = {
      {"range", CHAR_LONG, CHAR_INTERVAL, "%d", Longs(10, 16, 0), "10 til 16"},
      {"range of one value", CHAR_LONG, CHAR_INTERVAL, "%d", Longs(10, 10, 0), "10"},
      {"series", CHAR_LONG, CHAR_SERIES, "%d", Longs(1, 4, 1), "/1/2/3/4"},
      {"series of shorts", CHAR_SHORT, CHAR_SERIES, "%d", Shorts(100, 300, 100), "/100/200/300"},
      {"series of one term", CHAR_LONG, CHAR_SERIES, "%d", Longs(5, 5, 0), "5"},
      {"series starting beyond its end", CHAR_LONG, CHAR_SERIES, "%d", Longs(5, 1, 1), ""},
      {"series of step 0: the start only", CHAR_LONG, CHAR_SERIES, "%d", Longs(5, 50, 0), "/5"},
      {"series of negative step: the start only", CHAR_SHORT, CHAR_SERIES, "%d", Shorts(1, 9, -2), "/1"},
      {"float series", CHAR_FLOAT, CHAR_SERIES, "%.1f", Floats(0.5f, 1.5f, 0.5f), "/0.5/1.0/1.5"},
      {"series near the end of the shorts stops there", CHAR_SHORT, CHAR_SERIES, "%d",
       Shorts(32760, 32767, 5), "/32760/32765"},
      {"bounds and list", CHAR_LONG, CHAR_BOUNDS_AND_LIST, "%d", Longs(6, 32, 0, "10;16;20"), "6/10/16/20/32"},
      {"bounds without list", CHAR_LONG, CHAR_BOUNDS_AND_LIST, "%d", Longs(6, 32, 0, ""), "6/32"},
      {"bounds of shorts", CHAR_SHORT, CHAR_BOUNDS_AND_LIST, "%d", Shorts(1, 9, 0, "5"), "1/5/9"},
      {"list", CHAR_SHORT, CHAR_LIST, "%d", Shorts(0, 0, 0, "1;2"), "1/2"},
      {"list of texts", CHAR_STRING, CHAR_LIST, "%s", Texts("", "", "", "a;b"), "a/b"},
      {"three texts heed case", CHAR_STRING, 1024, "%s", Texts("a", "A", "a"), "a/A/a"},
      {"three equal texts", CHAR_STRING, 1024, "%s", Texts("a", "a", "a"), "a"},
      {"two values", CHAR_LONG, 512, "%d", Longs(3, 4, 0), "3/4"},
      {"text series is not written", CHAR_STRING, CHAR_SERIES, "%s", Texts("1", "4", "1"), ""},
      {"one text", CHAR_STRING, CHAR_ONE_VALUE, "%s", One("IP44"), "IP44"},
      {"one long with literal text", CHAR_LONG, CHAR_ONE_VALUE, "ca. %d%%", OneLong(25), "ca. 25%"},
      {"one float as a double", CHAR_FLOAT, CHAR_ONE_VALUE, "%.2f", OneFloat(1.5f), "1.50"},
      {"long with length modifier", CHAR_LONG, CHAR_ONE_VALUE, "%ld", OneLong(-7), "-7"},
      {"bad format: a text conversion for a number", CHAR_LONG, CHAR_ONE_VALUE, "%s", OneLong(25), "25"},
      {"bad format: two conversions", CHAR_LONG, CHAR_ONE_VALUE, "%d%d", OneLong(25), "25"},
      {"bad format: a star width", CHAR_LONG, CHAR_ONE_VALUE, "%*d", OneLong(25), "25"},
      {"bad format: no conversion", CHAR_FLOAT, CHAR_ONE_VALUE, "kW", OneFloat(2.5f), "2.5"},
      {"bad format: a number for a text", CHAR_STRING, CHAR_ONE_VALUE, "%n%d", One("x"), "x"},
      {"bad format: a huge width", CHAR_LONG, CHAR_ONE_VALUE, "%999999d", OneLong(1), "1"},
      {"bad format: a lone per cent sign", CHAR_LONG, CHAR_ONE_VALUE, "%", OneLong(25), "25"},
      {"bad format: a per cent sign at the end", CHAR_FLOAT, CHAR_ONE_VALUE, "50%", OneFloat(2.5f), "2.5"},
      {"bad format: a conversion cut off after its width", CHAR_SHORT, CHAR_ONE_VALUE, "%5.2", OneLong(7), "7"},
      {"bad format: a conversion cut off after its length", CHAR_LONG, CHAR_ONE_VALUE, "ca. %l", OneLong(3), "3"},
      {"unknown special type", CHAR_LONG, 77, "%d", OneLong(1), ""},
      {"unknown value type", 64, CHAR_ONE_VALUE, "%d", OneLong(1), ""},
  };
  for (auto c : cases) {
    EXPECT_STREQ(CCharactListCtrl::FormatCharact(c.type, c.special, c.format, c.value), c.text) << c.what;
  }
}

TEST(CharactFormat, ALongSeriesStopsAfterItsTermLimit) {
  _UValue value = Longs(1, 1000000, 1);
  const CString text = CCharactListCtrl::FormatCharact(CHAR_LONG, CHAR_SERIES, "%d", value);
  int terms = 0;
  // Each term of a series starts with one slash, so counting slashes counts terms. The value asks
  // for a million, far beyond the limit.
  for (int i = 0; i < text.GetLength(); ++i) terms += text[i] == '/';
  EXPECT_EQ(terms, CCharactListCtrl::kMaxSeriesTerms);
  // A float step too small to move the value on ends there too.
  value = Floats(1.0f, 2.0f, 1e-9f);
  const CString stuck = CCharactListCtrl::FormatCharact(CHAR_FLOAT, CHAR_SERIES, "%g", value);
  // Near 1.0 neighbouring floats lie about 1.2e-7 apart, so adding 1e-9 changes nothing and each
  // term is "/1". Two characters a term make the length twice the limit; without the limit the
  // loop would not end.
  EXPECT_EQ(stuck.GetLength(), 2 * CCharactListCtrl::kMaxSeriesTerms);
}

TEST(CharactFormat, TextsWithoutTerminatorStayInTheirField) {
  _UValue value;
  // With the whole block set to 'x' no field has a terminator, so each length below shows where
  // reading stops.
  std::memset(&value, 'x', sizeof value);
  // A single text may use the whole 264 bytes of its field.
  EXPECT_EQ(CCharactListCtrl::FormatCharact(CHAR_STRING, CHAR_ONE_VALUE, "%s", value).GetLength(), 264);
  EXPECT_EQ(CCharactListCtrl::FormatCharact(CHAR_STRING, 1024, "%s", value),
            CString('x', 42));  // three equal 42-byte texts
  // The list text follows three texts of 42 bytes, which leaves 264 - 126 = 138 bytes.
  EXPECT_EQ(CCharactListCtrl::FormatCharact(CHAR_STRING, CHAR_LIST, "%s", value).GetLength(), 138);
}

TEST(CharactFormat, RowsCompareByColumnAndIndexesAsSignedShorts) {
  _SCaract a, b;
  // Case must not count in the comparison. By character code "BETA" would come before "alpha" and
  // "Z" before "y"; the checks for columns 0 and 1 expect the opposite, and "mm" equals "MM".
  a.sName = "alpha", b.sName = "BETA";
  a.sLabel = "Z", b.sLabel = "y";
  a.sUnit = "mm", b.sUnit = "MM";
  // Read as unsigned, -1 would be 65535 and sort after 3.
  a.nIndex = -1, b.nIndex = 3;
  // The list hands the compare procedure its rows' parameters, which hold
  // the records.
  CItemAttributes rowA, rowB;
  // The slots hold the bare addresses of a and b, so both records must outlive the comparisons.
  rowA.MakeSlot(0)->SetParameter(reinterpret_cast<LPARAM>(&a));
  rowB.MakeSlot(0)->SetParameter(reinterpret_cast<LPARAM>(&b));
  const auto pa = reinterpret_cast<LPARAM>(&rowA), pb = reinterpret_cast<LPARAM>(&rowB);
  EXPECT_LT(CCharactListCtrl::CompareProc(pa, pb, 0), 0);
  EXPECT_GT(CCharactListCtrl::CompareProc(pa, pb, 1), 0);
  EXPECT_EQ(CCharactListCtrl::CompareProc(pa, pb, 2), 0);
  EXPECT_EQ(CCharactListCtrl::CompareProc(pa, pb, 3), -1);
  EXPECT_EQ(CCharactListCtrl::CompareProc(pb, pa, 3), 1);
  // There is no column 4, so the rows count as equal instead of the call failing.
  EXPECT_EQ(CCharactListCtrl::CompareProc(pa, pb, 4), 0);
  // The whole value is compared: if the high word were cut off, this would be column 3 and give
  // -1.
  EXPECT_EQ(CCharactListCtrl::CompareProc(pa, pb, 0x10003), 0) << "a descending sort value";
  // A row parameter of 0 makes the two equal rather than being followed as a pointer.
  EXPECT_EQ(CCharactListCtrl::CompareProc(pa, 0, 0), 0);
}

}  // namespace
