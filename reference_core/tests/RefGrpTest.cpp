// Reference groups: the statement, the name and id lists, and the panels.
#include "KelvaneDb.h"
#include "kelvane/RefGrp.h"
#include "kelvane/SimpleReference.h"

namespace {

using kelvanetest::SampleDatabases;

// Checks the search for the group made up of a given set of articles, from the text of the
// statement to the group id found in the sample catalogue. The helpers that split, quote, parse
// and format lists are tested apart from FindRefGrp, which takes names, quoted names or ids
// depending on its flags and answers -1 when it has no group to give. The last tests read the
// panels of a group, by group id and through a reference.
TEST(RefGrp, StatementForTwoSisterReferencesJoinsOneTableWithoutParentheses) {
  CArray<short, short> ids;
  ids.Add(12);
  ids.Add(15);
  // Each sister id gets its own alias of the table, and the aliases are joined on the group id.
  // The size condition keeps out larger groups that contain the same articles: for 12 and 15 it
  // must be 2.
  EXPECT_STREQ(kelvane::GroupStatement(ids),
               "SELECT f1.nIdRefGrp  FROM FindRefGrp as f1 "
               " JOIN "
               " FindRefGrp as f2 "
               "  ON "
               " f1.nIdRefGrp = f2.nIdRefGrp "
               " WHERE f1.nIdSisterRef = 12 "
               " AND f2.nIdSisterRef = 15 "
               " AND f1.nNbRefsInGrp = 2 ");
  ids.RemoveAt(1);
  EXPECT_STREQ(kelvane::GroupStatement(ids),
               "SELECT f1.nIdRefGrp  FROM FindRefGrp as f1  WHERE f1.nIdSisterRef = 12  AND f1.nNbRefsInGrp = 1 ");
  ids.Add(15);
  ids.Add(6);
  // The third alias is joined to the second, not to the first, so the joins form a chain f1, f2,
  // f3.
  EXPECT_STREQ(kelvane::GroupStatement(ids),
               "SELECT f1.nIdRefGrp  FROM FindRefGrp as f1  JOIN  FindRefGrp as f2   ON  f1.nIdRefGrp = f2.nIdRefGrp "
               " JOIN  FindRefGrp as f3   ON  f2.nIdRefGrp = f3.nIdRefGrp  WHERE f1.nIdSisterRef = 12  AND "
               "f2.nIdSisterRef = 15  AND f3.nIdSisterRef = 6  AND f1.nNbRefsInGrp = 3 ");
}

// Commas and semicolons both separate names, surrounding blanks and empty pieces are dropped, and
// a quote inside a name is doubled. Thus " ,;A  " gives the single name 'A'.
TEST(RefGrp, NameListsAreSplitAndQuoted) {
  const struct {
    const char* list;
    const char* quoted;
  } cases[] = {
      {"A; B,C", "'A','B','C'"},
      {"O'Brien", "'O''Brien'"},
      {" ,;A  ", "'A'"},
      {"", ""},
  };
  for (const auto& c : cases) {
    CStringArray names;
    kelvane::SplitNames(c.list, names);
    EXPECT_STREQ(kelvane::QuoteNames(names), c.quoted) << c.list;
  }
}

// An id list is separated by commas only, and every piece must be a decimal integer with optional
// blanks around it. The empty piece after "1," fails the whole list, and so does 99999, which does
// not fit a short.
TEST(RefGrp, IdListsMustBeIntegers) {
  const struct {
    const char* list;
    bool ok;
    const char* formatted;
  } cases[] = {
      {"1,19", true, "1,19"},      {" 7 , -3", true, "7,-3"},   {"1) OR (1=1", false, ""},
      {"1,", false, ""},           {"", false, ""},            {"99999", false, ""},
      {"0x10", false, ""},         {"2;3", false, ""},
  };
  for (const auto& c : cases) {
    CString ids;
    EXPECT_EQ(kelvane::FormatIdList(c.list, ids), c.ok) << c.list;
    if (c.ok) {
      EXPECT_STREQ(ids, c.formatted);
    }
  }
}

TEST_F(SampleDatabases, GroupsAreFoundByNamesAndByIds) {
  // QR40-2-30 (sister 3) with QH11 (sister 6) form group 7; with Q60C10-1
  // (sister 1) as well, group 8.
  EXPECT_EQ(FindRefGrp(catalogue_.get(), "QR40-2-30; QH11", 0, 0, 0), -1);
  EXPECT_EQ(FindRefGrp(catalogue_.get(), "QR40-2-30,Q60C10-1", 0, 1, 0), 7);
  // A last argument of 1 says that the list holds ids. They need not be in ascending order, and
  // adding 19 to the pair changes the answer from 7 to 8 because the group size must match as
  // well.
  EXPECT_EQ(FindRefGrp(catalogue_.get(), "6,1", 0, 0, 1), 7);
  EXPECT_EQ(FindRefGrp(catalogue_.get(), "1,6,19", 0, 0, 1), 8);
  EXPECT_EQ(FindRefGrp(catalogue_.get(), "Q60C10-1", 0, 0, 0), 1);
  CArray<CString, CString&> names;
  // The array's Add takes a non-const reference, so the names have to be variables and not
  // temporaries.
  CString a = "Q60C10-1", b = "QR40-2-30";
  names.Add(a);
  names.Add(b);
  EXPECT_EQ(FindRefGrp(catalogue_.get(), names), 7);
  // Articles without a sister reference are left out; none at all: no group.
  EXPECT_EQ(FindRefGrp(catalogue_.get(), "10,11", 0, 0, 1), -1);
}

TEST_F(SampleDatabases, HostileListsFailTheCall) {
  EXPECT_EQ(FindRefGrp(catalogue_.get(), "1) OR (1=1", 0, 0, 1), -1);
  EXPECT_EQ(FindRefGrp(catalogue_.get(), "x') OR ('1'='1", 0, 0, 0), -1);
  EXPECT_EQ(FindRefGrp(catalogue_.get(), "O'Brien", 0, 0, 0), -1);
}

// A list given as quoted already is a list of literals or nothing: text
// beyond them never reaches the statement.
TEST_F(SampleDatabases, AQuotedListIsTakenOnlyAsLiterals) {
  const struct {
    const char* list;
    short group;
  } cases[] = {
      {"'QR40-2-30','Q60C10-1'", 7},
      {" 'QR40-2-30' , 'Q60C10-1' ", 7},
      {"'Q60C10-1'", 1},
      {"'none') OR szRef IN ('Q60C10-1'", -1},  // as SQL it would find Q60C10-1's group 1
      {"'QR40-2-30' 'Q60C10-1'", -1},
      {"'QR40-2-30',", -1},
      {"'QH11", -1},
      {"QH11", -1},
      {"", -1},
      {"'O''Brien'", -1},
  };
  // The 1 after the list says that it is quoted already, where the plain lists above pass 0. That
  // is why the bare QH11 is refused here.
  for (const auto& c : cases) EXPECT_EQ(FindRefGrp(catalogue_.get(), c.list, 1, 1, 0), c.group) << c.list;
  CStringArray names;
  // Parsing undoes the quoting: the doubled quote in 'a''b' becomes one.
  ASSERT_TRUE(kelvane::ParseQuotedNames("'a''b', 'c'", names));
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_STREQ(names[0], "a'b");
  EXPECT_STREQ(names[1], "c");
}

TEST_F(SampleDatabases, PanelsOfSingleAndMultiPanelGroups) {
  OnCatalogue("INSERT INTO RefGrp VALUES (12, -32767, 'X', 1)");  // 0x8001
  // The rows go in as 2, 1, 3 while a,b,c is expected, so the order comes from the panel number
  // and not from insertion.
  OnCatalogue("INSERT INTO RefGrpPanels VALUES (12, 2, 'b'), (12, 1, 'a'), (12, 3, 'c')");
  const struct {
    int group;
    short result;
    const char* panels;
  } cases[] = {{1, 1, "F1"}, {7, 2, "Q2,F1"}, {12, 3, "a,b,c"}, {99, -1, ""}};
  for (const auto& c : cases) {
    // The old text shows that the output is overwritten even for group 99, which does not exist
    // and gives -1 with an empty list.
    CString panels = "old";
    EXPECT_EQ(GetRefGrpPanels(catalogue_.get(), c.group, panels), c.result) << c.group;
    EXPECT_STREQ(panels, c.panels);
  }
}

TEST_F(SampleDatabases, UserReferenceFindsItsPanelsThroughItsId) {
  // Reference 1 of the catalogue is Q60C10-1 (group 1, panel F1); the user
  // reference's id is looked up on the connection it was given.
  CSimpleReference reference(catalogue_.get(), static_cast<short>(1));
  CStringArray names;
  EXPECT_EQ(reference.GetPanelNames(names, 0), 1);
  ASSERT_EQ(names.GetSize(), 1);
  EXPECT_STREQ(names[0], "F1");
}

}  // namespace
