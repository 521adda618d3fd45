/*
 * Checks how characteristic rules match stored values, then how references are searched, filtered
 * and expanded through the global gpdbAccess. The matching rows need no database: three helpers
 * lay out a _UValue by byte offset and the static IsMatchingCharact judges it. The other tests run
 * on the Connected fixture, where catalogue id, family list and reference filter are state kept
 * between calls. Each setter therefore has to run before the query that depends on it, and a
 * result can change when only that state has changed.
 */
#include "CatalogueDb.h"

#include "select/DbAccess.h"

using selecttest::Connected;

namespace {

// The numbers go to byte offsets 0, 4 and 8, one 4-byte int each. A range reads them as lower
// bound, upper bound and step, while a list reads only the text at kOtherOffsetNumeric.
_UValue ThreeLongs(int a, int b, int c, const char* other = "") {
  _UValue v{};
  v.Put(0, a), v.Put(4, b), v.Put(8, c);
  v.PutText(kOtherOffsetNumeric, other);
  return v;
}

_UValue OneShort(short x) {
  _UValue v{};
  v.Put(0, x);
  return v;
}

_UValue OneText(const char* text) {
  _UValue v{};
  v.PutText(0, text);
  return v;
}

// A null ruleText makes the test pass no text pointer at all, so the numeric rule decides.
struct MatchCase {
  short op;
  float rule;
  long type;
  short shape;
  _UValue value;
  const char* ruleText;
  int expected;
};

TEST(QueryLayer, IsMatchingCharactFollowsRangesListsAndTexts) {
  // With step 100 from 100, 400 is hit after three steps; with step 250 the values run 100, 350,
  // 600, so 400 is missed. With step 0 the lower bound 100 matches and 200 does not. Against the
  // short 16, a rule of 16.7 still matches under op 2, so the fraction does not count.
  const MatchCase cases[] = {
      {3, 400, CARACT_LONG, CARACT_RANGE, ThreeLongs(250, 630, 0), nullptr, 1},
      {3, 400, CARACT_LONG, CARACT_RANGE, ThreeLongs(100, 250, 0), nullptr, 0},
      {2, 400, CARACT_LONG, CARACT_RANGE, ThreeLongs(250, 630, 0), nullptr, 1},
      {0, 240, CARACT_LONG, CARACT_RANGE, ThreeLongs(250, 630, 0), nullptr, 0},
      {2, 400, CARACT_LONG, CARACT_STEPPED_RANGE, ThreeLongs(100, 1000, 100), nullptr, 1},
      {2, 400, CARACT_LONG, CARACT_STEPPED_RANGE, ThreeLongs(100, 1000, 250), nullptr, 0},
      {2, 100, CARACT_LONG, CARACT_STEPPED_RANGE, ThreeLongs(100, 1000, 0), nullptr, 1},
      {2, 200, CARACT_LONG, CARACT_STEPPED_RANGE, ThreeLongs(100, 1000, 0), nullptr, 0},
      {2, 16, CARACT_LONG, CARACT_LIST, ThreeLongs(0, 0, 0, "10;16;20;25"), nullptr, 1},
      {4, 20, CARACT_LONG, CARACT_LIST, ThreeLongs(0, 0, 0, "10;16;20;25"), nullptr, 1},
      {1, 10, CARACT_LONG, CARACT_LIST, ThreeLongs(0, 0, 0, "10;16;20;25"), nullptr, 0},
      {2, 32, CARACT_LONG, CARACT_VALUES_AND_LIST, ThreeLongs(6, 10, 0, "16;32"), nullptr, 1},
      {2, 12, CARACT_LONG, CARACT_VALUES_AND_LIST, ThreeLongs(6, 10, 0, "16;32"), nullptr, 0},
      {2, 16.7f, CARACT_SHORT, CARACT_ONE, OneShort(16), nullptr, 1},
      {4, 15, CARACT_SHORT, CARACT_ONE, OneShort(16), nullptr, 1},
      {7, 15, CARACT_SHORT, CARACT_ONE, OneShort(16), nullptr, 0},
      {2, 0, CARACT_TEXT, CARACT_ONE, OneText("C"), "C", 1},
      {2, 0, CARACT_TEXT, CARACT_ONE, OneText("C"), "c", 0},
      {3, 0, CARACT_LONG, CARACT_RANGE, ThreeLongs(250, 630, 0), "x", 0},
      {2, 400, CARACT_TEXT, CARACT_RANGE, ThreeLongs(250, 630, 0), nullptr, 0},
  };
  int row = 0;
  for (const MatchCase& c : cases) {
    const CString text = c.ruleText ? c.ruleText : "";
    EXPECT_EQ(CdbAccess::IsMatchingCharact(c.op, c.rule, c.type, c.shape, c.value, c.ruleText ? &text : nullptr),
              c.expected)
        << "row " << row;
    ++row;
  }
}

TEST_F(Connected, GetRefIdsBindsTheSearchTextByMode) {
  ASSERT_NE(gpdbAccess, nullptr);
  gpdbAccess->SetCatId(1);
  CWordArray ids;
  // Contains "16": both articles, never the hidden one.
  ASSERT_EQ(gpdbAccess->GetRefIds(0, 1, "16", ids, 0, 0, 0, 0), 1);
  ASSERT_EQ(ids.GetSize(), 2);
  // Begins with "16": none.
  ASSERT_EQ(gpdbAccess->GetRefIds(0, 0, "16", ids, 0, 0, 0, 0), 1);
  // Finding nothing still returns 1, and the two ids of the previous search are gone: the call
  // replaces the array's contents.
  EXPECT_EQ(ids.GetSize(), 0);
  ASSERT_EQ(gpdbAccess->GetRefIds(0, 2, "qb216", ids, 0, 0, 0, 0), 1);
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_EQ(ids[0], 11);
  // A quote in the text is a value, not SQL.
  ASSERT_EQ(gpdbAccess->GetRefIds(0, 1, "' OR 1=1 --", ids, 0, 0, 0, 0), 1);
  EXPECT_EQ(ids.GetSize(), 0);
  // With 1 as first argument, "abc" and "0" are both refused with 0, unlike a search that merely
  // finds nothing.
  EXPECT_EQ(gpdbAccess->GetRefIds(1, 0, "abc", ids, 0, 0, 0, 0), 0);
  EXPECT_EQ(gpdbAccess->GetRefIds(1, 0, "0", ids, 0, 0, 0, 0), 0);
}

TEST_F(Connected, FamilyListKeepsOnlyNumbers) {
  // The list is judged item by item between commas. " 4;DROP TABLE Ref" is dropped whole, so its
  // leading 4 is not rescued.
  CString list = "3, 4;DROP TABLE Ref,x,5";
  gpdbAccess->SetBehFamIds(list);
  EXPECT_STREQ(gpdbAccess->GetBehFamIds(), "3,5");
  gpdbAccess->SetCatId(1);
  CWordArray ids;
  ASSERT_EQ(gpdbAccess->GetRefIds(0, 0, "Q", ids, 0, 0, 0, 0), 1);
  EXPECT_EQ(ids.GetSize(), 4);  // families 3 and 5: 10, 11, 20, 21 (not the hidden 16)
}

TEST_F(Connected, FilterCharactNarrowsTheMatchingReference) {
  gpdbAccess->SetCatId(1);
  CString families = "3";
  gpdbAccess->SetBehFamIds(families);
  short id = -1;
  CString all;
  EXPECT_EQ(gpdbAccess->GetMatchingReferenceId(id, &all), MATCH_MANY);
  EXPECT_STREQ(all, "16,10,11");  // ordered by name: "_" first
  SCharactRule poles{"Poles", 2, 2.0f, ""};
  // CPtrArray holds bare pointers, so the rules must outlive every call that reads the array.
  CPtrArray rules;
  rules.Add(&poles);
  EXPECT_EQ(gpdbAccess->FilterCharact(rules), 0);
  EXPECT_STREQ(gpdbAccess->GetRefFilterText(), "11");
  EXPECT_EQ(gpdbAccess->GetMatchingReferenceId(id, &all), MATCH_ONE);
  EXPECT_EQ(id, 11);
  SCharactRule curve{"Curve", 2, 0.0f, "C"};
  rules.Add(&curve);
  // The array now holds both rules, and the result changes from 0 to 1; an unknown model name
  // gives 20 below.
  EXPECT_EQ(gpdbAccess->FilterCharact(rules), 1);
  SCharactRule missing{"NoSuchModel", 2, 1.0f, ""};
  CPtrArray bad;
  bad.Add(&missing);
  EXPECT_EQ(gpdbAccess->FilterCharact(bad), 20);
  CPtrArray none;
  // An empty rule array succeeds and clears the filter left by the earlier calls.
  EXPECT_EQ(gpdbAccess->FilterCharact(none), 0);
  EXPECT_TRUE(gpdbAccess->GetRefFilter().IsEmpty());
}

TEST_F(Connected, MatchingReferenceWithoutFamiliesOrFilterIsNone) {
  short id = -1;
  EXPECT_EQ(gpdbAccess->GetMatchingReferenceId(id), MATCH_NONE);
}

TEST_F(Connected, ModelNameListsAreCheckedBeforeTheyReachSql) {
  CWordArray ids, kinds, shapes;
  CStringArray names, labels, units, formats, tables;
  CDWordArray types;
  // The doubled quote stands for one quote inside an SQL literal, so the list is well formed; only
  // Poles comes back.
  const CString good = "'Poles','Cur''ve'";
  EXPECT_EQ(gpdbAccess->SeekModelInfos(10, ids, names, labels, units, kinds, types, shapes, formats, tables, &good), 1);
  ASSERT_EQ(names.GetSize(), 1);
  EXPECT_STREQ(names[0], "Poles");
  // Here the text goes on after a closing quote without a comma, so the whole list is refused.
  const CString bad = "'Poles') OR (1=1";
  EXPECT_EQ(gpdbAccess->SeekModelInfos(10, ids, names, labels, units, kinds, types, shapes, formats, tables, &bad), 0);
}

// Two ids per call add up to 4 in the same array, so a caller that reuses its arrays must empty
// them first.
TEST_F(Connected, RefCompAppendsOnEveryCall) {
  CWordArray ids, qty;
  ASSERT_EQ(gpdbAccess->GetRefComp(10, ids, qty), 1);
  ASSERT_EQ(gpdbAccess->GetRefComp(10, ids, qty), 1);
  EXPECT_EQ(ids.GetSize(), 4);
}

}  // namespace
