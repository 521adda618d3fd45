/*
 * Checks the SQL conditions a busbar builds from its constructor arguments and setters, and an
 * answer it can give from them alone. The connection is null throughout, so nothing here may run a
 * statement. Conditions are compared as whole texts, so a change in their order or spacing fails
 * here.
 */
#include "select/BusBar.h"

#include <gtest/gtest.h>

namespace {

TEST(BusBar, PlannerConstructorNarrowsEveryStatementToItsKindAndType) {
  CBusBar bar(nullptr, 5, 0, 300);
  EXPECT_EQ(bar.GetFlags(), 0x01);
  EXPECT_EQ(bar.GetProfondeurPlanche(), 300);
  EXPECT_STREQ(bar.GetRequest(),
               " AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))"
               "    AND (SysType = 5 )");
  // The setter replaces the condition made by the constructor, and it writes -1 as a value to
  // match instead of leaving the condition out.
  bar.SetSysType(-1);
  EXPECT_STREQ(bar.GetRequest(),
               " AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))"
               " AND SysType = -1");
  EXPECT_EQ(bar.GetIcc(), -1);
}

TEST(BusBar, FullConstructorTakesTheMinimumForAMissingMaximum) {
  CBusBar bar(nullptr, -1, 10, 100, -1, -1, -1, 4, -1, -1, 150, -1);
  EXPECT_EQ(bar.GetFlags(), 0x02 | 0x04);
  EXPECT_STREQ(bar.GetRequest(),
               " AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))"
               " AND (PoleNumber = 4) AND (Entraxe >= 150) AND (Entraxe <= 150)");
}

TEST(BusBar, EnclosureTextsEnterAsQuotedLiterals) {
  CBusBar bar(nullptr, 1, 2, -1);
  bar.SetLargeurEnveloppe("600' OR '1'='1");
  CWordArray types;
  types.Add(3), types.Add(4);
  bar.SetBusBarTypes(types);
  // Each quote inside the width is doubled, so 600' becomes 600'' and the whole text stays one
  // literal.
  EXPECT_STREQ(bar.GetMecaniqueRequest(), " AND (LargeurEnv = '600'' OR ''1''=''1') AND (BusBarType=3 OR BusBarType=4) ");
}

TEST(BusBar, FixedMountingIsAnsweredWithoutAStatement) {
  CBusBar bar(nullptr, -1, 10, 100, 1, 2, -1, -1, -1, -1, -1, -1);
  int exists = -1;
  EXPECT_EQ(bar.IsBusBarMountingNew(2, exists), 1);
  EXPECT_EQ(exists, 1);
  EXPECT_EQ(bar.IsBusBarMountingNew(3, exists), 1);
  EXPECT_EQ(exists, 0);
}

}  // namespace
