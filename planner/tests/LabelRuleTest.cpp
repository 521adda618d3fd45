// The marking rule of the busbar, kit and landmark dialogs: split, join,
// the check against the project's markings, and the distinct list values.
#include <gtest/gtest.h>

#include "configurators/LabelRule.h"

namespace labelruletest {

void Fill(CStringList& list, std::initializer_list<const char*> entries) {
  for (const char* entry : entries) list.AddTail(entry);
}

TEST(LabelRuleTest, SplitTakesTheTrailingDigitsAsTheNumber) {
  struct Case {
    const char* label;
    const char* prefix;
    const char* number;
    const char* joined;
  } cases[] = {
      {"Q12", "Q", "12", "Q12"},   {"12", "", "12", ""},     {"CU", "CU", "", "CU"},    {"", "", "", ""},
      {"Q1A2", "Q1A", "2", "Q1A2"}, {"JB-007", "JB-", "007", "JB-007"}, {"A 5", "A ", "5", "A 5"},
      {"Ø3", "Ø", "3", "Ø3"},
  };
  for (const Case& c : cases) {
    const SLabelParts parts = SplitLabel(c.label);
    EXPECT_STREQ(parts.strPrefix, c.prefix) << c.label;
    EXPECT_STREQ(parts.strNumber, c.number) << c.label;
    EXPECT_STREQ(JoinLabel(parts.strPrefix, parts.strNumber), c.joined) << c.label;
  }
  EXPECT_STREQ(JoinLabel("", "13"), "");
}

TEST(LabelRuleTest, ALabelInUseIsRefusedUnlessItIsTheInitialOne) {
  CStringList used;
  Fill(used, {"Q12", "q13", "CU"});
  struct Case {
    const char* newLabel;
    const char* initial;
    bool accepted;
  } cases[] = {
      {"Q13", "Q12", false},  // another symbol's, ignoring case
      {"Q12", "Q12", true},   // kept: its own marking is in the list
      {"q12", "Q12", true},   // its own, ignoring case
      {"Q14", "Q12", true},
      {"CU", "CU", true},  // CU opened with an empty number
      {"CU", "", false},
      {"", "", true},   // digits only: nothing to check
      {"", "Q12", true},  // the list holds no empty entry
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsLabelAccepted(c.newLabel, c.initial, used), c.accepted) << c.newLabel << " from " << c.initial;
  CStringList withEmpty;
  Fill(withEmpty, {""});
  EXPECT_FALSE(IsLabelAccepted("", "Q12", withEmpty));
  EXPECT_EQ(used.GetCount(), 3);
}

TEST(LabelRuleTest, DistinctValuesKeepTheFirstOccurrence) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"185;185;240", "185;240"}, {"2;2;3", "2;3"}, {"", ""},          {";;", ""},
      {"3;;3;1;", "3;1"},         {"a;A;a", "a;A"}, {"100", "100"},
  };
  for (const Case& c : cases) EXPECT_STREQ(DistinctValues(c.text), c.shown) << c.text;
}

}  // namespace labelruletest
