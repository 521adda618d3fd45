// Behaviour rules: loading, the two caches and the text form.
#include "KelvaneDb.h"
#include "framework/Exception.h"
#include "kelvane/BehavRule.h"

namespace {

using kelvanetest::SampleDatabases;

// Rule rows of every rule type, on behaviours 8 (AUX) and 9 (SIGNAL), in
// ids far above the sample's own rules.
class Rules : public SampleDatabases {
 protected:
  void SetUp() override {
    SampleDatabases::SetUp();
    // The row id is 960 plus the type, so type 7 lands in row 967. Behaviours and quantity are the
    // same in all six rows, which leaves the operator as the one difference between their texts.
    for (int type : {0, 1, 2, 3, 4, 7}) {
      CString statement;
      statement.Format("INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nIdBehav2, nQte) "
                       "VALUES (%d, 16, %d, 8, 9, 2)",
                       960 + type, type);
      OnCatalogue(statement);
    }
  }
};

// Type 7 has no operator of its own: it loads as OP_NONE, and its text keeps the quantity with
// nothing before it, "AUX + SIGNAL 2".
TEST_F(Rules, RuleTypesTranslateToOperatorsAndTheirTexts) {
  const struct {
    short row;
    Operator op;
    const char* text;
  } cases[] = {
      {960, OP_LESS, "AUX + SIGNAL < 2"},          {961, OP_LESS_OR_EQUAL, "AUX + SIGNAL <= 2"},
      {962, OP_EQUAL, "AUX + SIGNAL = 2"},         {963, OP_GREATER_OR_EQUAL, "AUX + SIGNAL >= 2"},
      {964, OP_GREATER, "AUX + SIGNAL > 2"},       {967, OP_NONE, "AUX + SIGNAL 2"},
  };
  for (const auto& c : cases) {
    CBehavRule rule(catalogue_.get(), c.row);
    ASSERT_EQ(rule.Load(), 1) << c.row;
    EXPECT_EQ(rule.GetType(), c.op) << c.row;
    EXPECT_STREQ(rule.GetString(TRUE), c.text) << c.row;
    EXPECT_EQ(rule.GetBehavCount(), 2);
  }
}

TEST_F(SampleDatabases, RuleOfFiveBehavioursReadsThemAllAndUnusedColumnsAreSkipped) {
  CBehavRule five(catalogue_.get(), 40);
  ASSERT_EQ(five.Load(), 1);
  // FALSE writes the behaviours as ids, TRUE looks up their names.
  EXPECT_STREQ(five.GetString(FALSE), "30 + 31 + 32 + 33 + 34 >= 2");
  EXPECT_STREQ(five.GetString(TRUE), "-Device + -EIB + -Enclosu + -Trunk + -Rail >= 2");
  EXPECT_TRUE(five.IsBehaviorInRule(34));
  EXPECT_FALSE(five.IsBehaviorInRule(35));

  CBehavRule one(catalogue_.get(), 20);  // nIdBehav2..5 hold -1
  ASSERT_EQ(one.Load(), 1);
  // Columns holding -1 are not counted, so the one valid index is 0; the loop below tries the
  // neighbours on both sides, 1 and -1.
  EXPECT_EQ(one.GetBehavCount(), 1);
  EXPECT_EQ(one.GetBehavAt(0), 8);
  for (int outside : {1, -1}) {
    bool thrown = false;
    try {
      one.GetBehavAt(outside);
    } catch (CInvalidArgException* e) {
      thrown = true;
      // MFC exceptions are thrown as pointers, and whoever catches one without rethrowing it must
      // release it through Delete.
      e->Delete();
    }
    EXPECT_TRUE(thrown) << outside;
  }

  CBehavRule missing(catalogue_.get(), 999);
  // A row that does not exist gives 100 where a loaded one gives 1, and the rule stays empty with
  // OP_NONE.
  EXPECT_EQ(missing.Load(), 100);
  EXPECT_EQ(missing.GetType(), OP_NONE);
  EXPECT_EQ(missing.GetBehavCount(), 0);
}

TEST_F(SampleDatabases, RuleFromNamesKeepsTheNamesFoundAndTheCachesAnswerASecondTime) {
  CStringArray names;
  names.Add("-Device");
  names.Add("-Nowhere");
  names.Add("-Recep");
  CBehavRule rule(catalogue_.get(), names, OP_GREATER_OR_EQUAL, 2);
  // "-Nowhere" is dropped without failing the constructor, and the names around it keep their
  // order as ids 30 and 37.
  ASSERT_EQ(rule.GetBehavCount(), 2);
  EXPECT_STREQ(rule.GetString(TRUE), "-Device + -Recep >= 2");
  EXPECT_STREQ(rule.GetString(FALSE), "30 + 37 >= 2");

  // With the connection gone, only the caches can answer.
  CBehavRule cached(nullptr, -1);
  short id = 0;
  EXPECT_EQ(cached.GetBehavId("-Recep", id), 1);
  EXPECT_EQ(id, 37);
  CString name;
  EXPECT_EQ(cached.GetBehavName(30, name), 1);
  EXPECT_STREQ(name, "-Device");
  // The empty name counts as found and gives id -1, although there is no connection.
  EXPECT_EQ(cached.GetBehavId("", id), 1);
  EXPECT_EQ(id, -1);
  // Behaviour 12 is neither cached nor reachable without a connection, so the lookup returns 0.
  EXPECT_EQ(cached.GetBehavName(12, name), 0);
}

TEST(BehavRule, UnknownNamesAreWrittenAsErrorAndCopiesKeepTheIds) {
  CArray<short, short> ids;
  ids.Add(12);
  ids.Add(15);
  CBehavRule rule(ids, OP_LESS_OR_EQUAL, 4);
  EXPECT_STREQ(rule.GetString(FALSE), "12 + 15 <= 4");
  // With no catalogue to ask, each id without a known name is written as "Error"; the ids
  // themselves are unharmed, as the FALSE form shows.
  EXPECT_STREQ(rule.GetString(TRUE), "Error + Error <= 4");
  CBehavRule copy(rule);
  // It starts with id 3, so the -1 checked at the end shows that assignment does not leave the old
  // id in place.
  CBehavRule assigned(nullptr, 3);
  assigned = rule;
  EXPECT_STREQ(copy.GetString(FALSE), "12 + 15 <= 4");
  EXPECT_STREQ(assigned.GetString(FALSE), "12 + 15 <= 4");
  EXPECT_EQ(assigned.GetId(), -1);
}

}  // namespace
