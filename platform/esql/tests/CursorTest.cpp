// Cursors of the client as the SQL link walks them: rows in every
// direction, the row count at open, the rows as they were at open whatever
// the connection or another one changes or commits meanwhile, positioned
// changes, and the errors of a cursor that is not there or cannot run.
#include "ClientFixture.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Cursors = ClientFixture;

const std::vector<int> kAll = {1, 2, 3, 4, 5};

TEST_F(Cursors, ScrollForwardBackwardAbsoluteAndRelative) {
  ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
  struct Step {
    int orientation, offset;
    int code, row;
  } steps[] = {
      {CUR_RELATIVE, 1, 0, 1},   {CUR_RELATIVE, 1, 0, 2},   {CUR_RELATIVE, 0, 0, 2},
      {CUR_RELATIVE, 2, 0, 4},   {CUR_RELATIVE, -1, 0, 3},  {CUR_ABSOLUTE, 1, 0, 1},
      {CUR_ABSOLUTE, -1, 0, 5},  {CUR_RELATIVE, 1, 100, -1}, {CUR_RELATIVE, -1, 0, 5},
      {CUR_ABSOLUTE, -2, 0, 4},  {CUR_ABSOLUTE, 0, 100, -1}, {CUR_RELATIVE, 1, 0, 1},
      {CUR_ABSOLUTE, 6, 100, -1}, {CUR_RELATIVE, -2, 0, 4},  {CUR_RELATIVE, -9, 100, -1},
      {CUR_RELATIVE, 3, 0, 3},
  };
  int i = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(Fetch("c", s.orientation, s.offset), s.code) << "step " << i;
    EXPECT_EQ(n_, s.row) << "step " << i;
    ++i;
  }
  db_close(&ca_, "c");
  EXPECT_EQ(ca_.sqlcode, 0);
}

// Each way of moving, first thing after the open and after a walk to the end.
TEST_F(Cursors, TheFirstMoveAndTheMoveAfterTheEnd) {
  struct Case {
    int orientation, offset, row, rowAfterEnd;
  } cases[] = {
      {CUR_ABSOLUTE, 1, 1, 1}, {CUR_ABSOLUTE, 3, 3, 3}, {CUR_ABSOLUTE, -1, 5, 5},
      {CUR_RELATIVE, 1, 1, -1}, {CUR_RELATIVE, 2, 2, -1}, {CUR_RELATIVE, -1, -1, 5},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
    Fetch("c", c.orientation, c.offset);
    EXPECT_EQ(n_, c.row) << c.orientation << " " << c.offset;
    Rest("c");
    Fetch("c", c.orientation, c.offset);
    EXPECT_EQ(n_, c.rowAfterEnd) << c.orientation << " " << c.offset << " after the end";
    db_close(&ca_, "c");
  }
}

TEST_F(Cursors, TheRowCountAtOpen) {
  ASSERT_EQ(Open("c", "SELECT n FROM T", CUR_OPEN_WALKED | CUR_OPEN_COUNT), 0);
  EXPECT_EQ(rows_, kRows);
  EXPECT_EQ(Rest("c"), kAll);
  db_close(&ca_, "c");
  ASSERT_EQ(Open("c", "SELECT n FROM T WHERE n > 3", CUR_OPEN_WALKED | CUR_OPEN_COUNT), 0);
  EXPECT_EQ(rows_, 2);
  db_close(&ca_, "c");
  ASSERT_EQ(Open("c", "SELECT n FROM T WHERE n > 9", CUR_OPEN_WALKED | CUR_OPEN_COUNT), 0);
  EXPECT_EQ(rows_, 0);
  EXPECT_EQ(Fetch("c", CUR_RELATIVE, 1), 100);
  db_close(&ca_, "c");
  ASSERT_EQ(Open("c", "SELECT n FROM T", CUR_OPEN_ONE_ROW), 0);
  EXPECT_EQ(rows_, 1);
  EXPECT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
  EXPECT_EQ(n_, 1);
  EXPECT_EQ(Fetch("c", CUR_RELATIVE, 1), 100);
  db_close(&ca_, "c");
}

// The rows a cursor gives are those of its open, whatever this connection
// changes, commits or rolls back while it is open.
TEST_F(Cursors, TheRowsOfTheOpenSurviveChangesCommitsAndRollbacks) {
  const char* changes[] = {
      "DELETE FROM T",
      "UPDATE T SET n = n + 100",  // moves every row behind the walk
      "INSERT INTO T VALUES (6, 'ny')",
  };
  for (const char* change : changes) {
    for (bool commit : {true, false}) {
      ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
      ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
      Run(change);
      if (commit) db_commit(&ca_, 0);
      else db_rollback(&ca_, 0);
      ASSERT_EQ(ca_.sqlcode, 0) << change;
      EXPECT_EQ(Rest("c"), (std::vector<int>{2, 3, 4, 5})) << change << (commit ? " committed" : " rolled back");
      EXPECT_EQ(Fetch("c", CUR_ABSOLUTE, 1), 0);
      EXPECT_EQ(n_, 1) << change;
      db_close(&ca_, "c");
      if (commit) {  // back to the five rows
        Run("DELETE FROM T");
        for (int i = 1; i <= kRows; ++i) Run("INSERT INTO T VALUES (" + std::to_string(i) + ", 'x')");
        db_commit(&ca_, 0);
      }
    }
  }
}

// A cursor opened inside a transaction keeps the rows of the open after the
// transaction is rolled back.
TEST_F(Cursors, RowsOfARolledBackTransactionStayInTheCursor) {
  Run("INSERT INTO T VALUES (6, 'ny')");
  ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
  ASSERT_EQ(Fetch("c", CUR_ABSOLUTE, 5), 0);
  db_rollback(&ca_, 0);
  ASSERT_EQ(ca_.sqlcode, 0);
  EXPECT_EQ(Rest("c"), (std::vector<int>{6}));
  db_close(&ca_, "c");
}

// What another connection commits while the cursor is open is not seen,
// neither ahead of the walk nor when scrolling back.
TEST_F(Cursors, AnotherConnectionsCommitIsNotSeen) {
  for (bool back : {false, true}) {
    ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
    ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
    ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
    SQLCA& other = Other();
    Run("UPDATE T SET n = n + 10 WHERE n IN (1, 4)", &other);
    db_commit(&other, 0);
    ASSERT_EQ(other.sqlcode, 0) << other.sqlerrmc;
    if (back) {
      ASSERT_EQ(Fetch("c", CUR_ABSOLUTE, 1), 0);
      EXPECT_EQ(n_, 1);
      EXPECT_EQ(Rest("c"), (std::vector<int>{2, 3, 4, 5}));
    } else {
      EXPECT_EQ(Rest("c"), (std::vector<int>{3, 4, 5}));
    }
    db_close(&ca_, "c");
    Run("UPDATE T SET n = n - 10 WHERE n > 10", &other);
    db_commit(&other, 0);
  }
  SQLCA& other = Other();
  Run("DELETE FROM T WHERE n IN (1, 4)", &other);
  Run("INSERT INTO T VALUES (9, 'ny')", &other);
  db_commit(&other, 0);
  ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
  EXPECT_EQ(Rest("c"), (std::vector<int>{2, 3, 5, 9}));
  db_close(&ca_, "c");
}

// The cursor lets another connection write: it holds no lock.
TEST_F(Cursors, AnOpenCursorLetsAnotherConnectionWrite) {
  ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
  ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
  SQLCA& other = Other();
  Run("UPDATE T SET s = 'endret' WHERE n = 5", &other);
  db_commit(&other, 0);
  EXPECT_EQ(other.sqlcode, 0) << other.sqlerrmc;
  // And this connection can still change the file after the other's commit.
  Run("UPDATE T SET s = 'igjen' WHERE n = 4");
  db_commit(&ca_, 0);
  EXPECT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;
  EXPECT_EQ(Rest("c"), (std::vector<int>{2, 3, 4, 5}));
  db_close(&ca_, "c");
}

TEST_F(Cursors, PositionedDeleteWhileWalking) {
  ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
  ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
  ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
  db_delete(&ca_, "c", nullptr, nullptr);
  ASSERT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;
  db_execute_immediate(&ca_, "UPDATE T SET s = 'endret' WHERE CURRENT OF c", 0);
  EXPECT_EQ(ca_.sqlcode, -197);  // the deleted row is gone
  EXPECT_EQ(Rest("c"), (std::vector<int>{3, 4, 5}));
  db_delete(&ca_, "c", nullptr, nullptr);
  EXPECT_EQ(ca_.sqlcode, -197);  // after the last row there is no current row
  db_close(&ca_, "c");
  db_commit(&ca_, 0);
  ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
  EXPECT_EQ(Rest("c"), (std::vector<int>{1, 3, 4, 5}));
  db_close(&ca_, "c");
}

// A positioned change reaches the row the cursor stands on whether the
// statement reads the table's key, reads only other columns, or the table
// has no key column of its own; walking and after scrolling back.
TEST_F(Cursors, PositionedChangesFindTheirRowWithOrWithoutTheKeyRead) {
  Run("CREATE TABLE U (s CHAR(20), m INTEGER)");
  for (int i = 1; i <= kRows; ++i) Run("INSERT INTO U VALUES ('rad " + std::to_string(i) + "', " + std::to_string(i) + ")");
  db_commit(&ca_, 0);
  struct Case {
    const char* select;  // its first column is the row's number
    const char* table;
  } cases[] = {
      {"SELECT n, s FROM T ORDER BY n", "T"},
      {"SELECT n * 1, s FROM T ORDER BY n", "T"},  // the key only through an expression
      {"SELECT m, s FROM U ORDER BY m", "U"},      // no key column: the rowid itself
  };
  for (const Case& c : cases) {
    const std::string table = c.table;
    const std::string number = table == "T" ? "n" : "m";
    ASSERT_EQ(Open("c", c.select), 0) << c.select;
    ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
    ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
    ASSERT_EQ(n_, 2);
    Run("UPDATE " + table + " SET s = 'endret' WHERE CURRENT OF c");  // while walking
    ASSERT_EQ(Fetch("c", CUR_ABSOLUTE, 4), 0);
    ASSERT_EQ(Fetch("c", CUR_RELATIVE, -1), 0);                        // scrolled back: read whole
    ASSERT_EQ(n_, 3);
    db_delete(&ca_, "c", nullptr, nullptr);
    ASSERT_EQ(ca_.sqlcode, 0) << c.select << ": " << ca_.sqlerrmc;
    db_close(&ca_, "c");
    db_commit(&ca_, 0);
    ASSERT_EQ(Open("c", "SELECT " + number + " FROM " + table + " ORDER BY " + number), 0);
    EXPECT_EQ(Rest("c"), (std::vector<int>{1, 2, 4, 5})) << c.select;
    db_close(&ca_, "c");
    ASSERT_EQ(Open("c", "SELECT " + number + " FROM " + table + " WHERE s = 'endret'"), 0);
    EXPECT_EQ(Rest("c"), (std::vector<int>{2})) << c.select;
    db_close(&ca_, "c");
    Run("DELETE FROM " + table);
    for (int i = 1; i <= kRows; ++i)
      Run("INSERT INTO " + table + " (" + number + ", s) VALUES (" + std::to_string(i) + ", 'rad " + std::to_string(i) + "')");
    db_commit(&ca_, 0);
  }
}

TEST_F(Cursors, InputsBoundAtOpenServeTheRowsReadAgain) {
  std::int32_t low = 2;
  SQLDA* in = alloc_sqlda(1);
  in->sqld = 1;
  in->sqlvar[0].sqltype = DT_INT;
  in->sqlvar[0].sqllen = 4;
  in->sqlvar[0].sqldata = &low;
  ASSERT_EQ(Open("c", "SELECT n FROM T WHERE n > :a0 ORDER BY n", CUR_OPEN_WALKED, in), 0);
  low = 4;  // the caller's variable changes after the open
  free_sqlda(in);
  EXPECT_EQ(Rest("c"), (std::vector<int>{3, 4, 5}));
  ASSERT_EQ(Fetch("c", CUR_ABSOLUTE, 1), 0);
  EXPECT_EQ(n_, 3);
  db_close(&ca_, "c");
}

// Two cursors on one prepared statement, and the statement executed again
// while they are open: each gives its own rows.
TEST_F(Cursors, CursorsSharingAPreparedStatement) {
  a_sql_statement_number h = 0;
  db_prepare(&ca_, nullptr, "joined", &h, "SELECT T.n FROM T, T AS U WHERE T.n = U.n ORDER BY T.n", nullptr,
             nullptr, 3, 0);
  ASSERT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;
  for (const char* cursor : {"a", "b"}) {
    db_declare(&ca_, cursor, nullptr, "joined", &h, 0);
    db_open(&ca_, cursor, nullptr, nullptr, nullptr, nullptr, 0, 0, CUR_OPEN_WALKED);
    ASSERT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;
  }
  ASSERT_EQ(Fetch("a", CUR_RELATIVE, 1), 0);
  ASSERT_EQ(Fetch("b", CUR_RELATIVE, 1), 0);
  ASSERT_EQ(Fetch("a", CUR_RELATIVE, 1), 0);
  EXPECT_EQ(n_, 2);
  db_execute(&ca_, nullptr, "joined", &h, nullptr, nullptr);
  ASSERT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;
  EXPECT_EQ(Rest("a"), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(Rest("b"), (std::vector<int>{2, 3, 4, 5}));
  db_close(&ca_, "a");
  db_close(&ca_, "b");
  db_drop(&ca_, nullptr, "joined", &h);
}

TEST_F(Cursors, TextsArriveAsTheCallerReadsThem) {
  Run("INSERT INTO T VALUES (6, 'Ærlig øl på å')");
  // A letter past the first eight bytes, across them and in the tail.
  Run("INSERT INTO T VALUES (7, 'abcdefghå'), (8, 'abcdefgå'), (9, 'abcdefghijklmnoæ'), (10, 'abcdefghijklmnop')");
  ASSERT_EQ(Open("c", "SELECT n, s FROM T WHERE n >= 5 ORDER BY n"), 0);
  char text[21] = {};
  std::int32_t n = 0;
  SQLDA* out = alloc_sqlda(2);
  out->sqld = 2;
  out->sqlvar[0] = {DT_INT, 4, &n, nullptr, {}};
  out->sqlvar[1] = {DT_STRING, sizeof text, text, nullptr, {}};
  std::vector<std::string> texts;
  for (;;) {
    db_fetch(&ca_, "c", CUR_RELATIVE, 1, out, 0, 0);
    if (ca_.sqlcode != 0) break;
    texts.push_back(text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"rad 5", "Ærlig øl på å", "abcdefghå", "abcdefgå", "abcdefghijklmnoæ",
                                              "abcdefghijklmnop"}));
  out->sqlvar[1] = {DT_FIXCHAR, 8, text, nullptr, {}};
  std::memset(text, 0, sizeof text);
  db_fetch(&ca_, "c", CUR_ABSOLUTE, 1, out, 0, 0);
  EXPECT_EQ(std::string(text), "rad 5   ");
  free_sqlda(out);
  db_close(&ca_, "c");
}

// Every kind of value reaches the caller the same whether the row came
// straight from the statement (the walk) or from the rows read whole (the
// same rows fetched again after the walk).
TEST_F(Cursors, EveryKindOfValueArrivesTheSameWalkedAndScrolledBack) {
  Run("CREATE TABLE V (k INTEGER PRIMARY KEY, v)");
  struct Case {
    const char* value;    // as the statement writes it
    const char* text;     // as a string variable reads it
    std::int16_t indicator;
  } cases[] = {
      {"42", "42", 0},
      {"-7", "-7", 0},
      {"2.5", "2.5", 0},
      {"'plain'", "plain", 0},
      {"''", "", 0},
      {"'\xC6rlig \xF8l'", "\xC6rlig \xF8l", 0},  // Windows-1252 both ways, UTF-8 in the file
      {"X'414243'", "ABC", 0},
      {"NULL", "", -1},
  };
  const int count = static_cast<int>(std::size(cases));
  for (int i = 0; i < count; ++i) Run("INSERT INTO V VALUES (" + std::to_string(i + 1) + ", " + cases[i].value + ")");
  db_commit(&ca_, 0);
  ASSERT_EQ(Open("c", "SELECT v, k FROM V ORDER BY k"), 0);
  char text[32];
  std::int16_t indicator = 0;
  std::int32_t key = 0;
  SQLDA* out = alloc_sqlda(2);
  out->sqld = 2;
  out->sqlvar[0] = {DT_STRING, sizeof text, text, &indicator, {}};
  out->sqlvar[1] = {DT_INT, 4, &key, nullptr, {}};
  auto fetch = [&](int orientation, int offset) {
    std::memset(text, 'x', sizeof text - 1);
    text[sizeof text - 1] = 0;
    indicator = 7;
    db_fetch(&ca_, "c", orientation, offset, out, 0, 0);
    return ca_.sqlcode;
  };
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(fetch(CUR_RELATIVE, 1), 0) << cases[i].value;
    EXPECT_EQ(key, i + 1);
    EXPECT_EQ(indicator, cases[i].indicator) << "walked " << cases[i].value;
    if (cases[i].indicator == 0) {
      EXPECT_STREQ(text, cases[i].text) << "walked " << cases[i].value;
    }
  }
  EXPECT_EQ(fetch(CUR_RELATIVE, 1), 100);
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(fetch(CUR_ABSOLUTE, i + 1), 0) << cases[i].value;
    EXPECT_EQ(indicator, cases[i].indicator) << "scrolled " << cases[i].value;
    if (cases[i].indicator == 0) {
      EXPECT_STREQ(text, cases[i].text) << "scrolled " << cases[i].value;
    }
  }
  free_sqlda(out);
  db_close(&ca_, "c");
}

// Rows are read as they are fetched: a row whose value cannot be computed
// fails its own fetch, after the rows before it came.
TEST_F(Cursors, AnErrorOfALaterRowComesFromThatRowsFetch) {
  ASSERT_EQ(Open("c", "SELECT CASE WHEN n = 3 THEN abs(-9223372036854775807 - 1) ELSE n END FROM T ORDER BY n"), 0);
  EXPECT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
  EXPECT_EQ(n_, 1);
  EXPECT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
  EXPECT_EQ(n_, 2);
  EXPECT_LT(Fetch("c", CUR_RELATIVE, 1), 0);
  EXPECT_NE(std::string(ca_.sqlerrmc), "");
  db_close(&ca_, "c");
}

TEST_F(Cursors, ErrorsOfCursors) {
  EXPECT_EQ(Fetch("none", CUR_RELATIVE, 1), -170);  // not declared
  ASSERT_EQ(Open("c", "SELECT n FROM T"), 0);
  db_open(&ca_, "c", nullptr, nullptr, nullptr, nullptr, 0, 0, CUR_OPEN_WALKED);
  EXPECT_EQ(ca_.sqlcode, -172);  // already open
  db_close(&ca_, "c");
  EXPECT_EQ(Fetch("c", CUR_RELATIVE, 1), -180);  // not open
  db_close(&ca_, "c");
  EXPECT_EQ(ca_.sqlcode, -180);
  // A statement that cannot run fails at its open.
  EXPECT_LT(Open("bad", "SELECT n FROM T WHERE s LIKE 'r%' ESCAPE 'xy'"), 0);
  EXPECT_EQ(Fetch("bad", CUR_RELATIVE, 1), -180);
}

// A cursor and a connection are named without regard to case (the
// Windows-1252 letters included), and only by their whole name.
TEST_F(Cursors, NamesMatchWithoutCaseAndOnlyWhole) {
  ASSERT_EQ(Open("S\xF8k", "SELECT n FROM T ORDER BY n"), 0);
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"S\xF8k", 0}, {"S\xD8K", 0}, {"s\xF8K", 0}, {"S\xF8", -170}, {"S\xF8ke", -170}, {"", -170}};
  for (const Case& c : cases) EXPECT_EQ(Fetch(c.name, CUR_ABSOLUTE, 1), c.code) << c.name;
  db_close(&ca_, "S\xD8K");
  EXPECT_EQ(ca_.sqlcode, 0);
  for (const char* name : {"main", "MAIN", "Main"}) {
    db_set_connection(&ca_, name);
    EXPECT_EQ(ca_.sqlcode, 0) << name;
  }
  for (const char* name : {"mai", "mainly", ""}) {
    db_set_connection(&ca_, name);
    EXPECT_EQ(ca_.sqlcode, -108) << name;
  }
  db_set_connection(&ca_, "main");
}

TEST_F(Cursors, ManyRowsWalkedAndReadBack) {
  Run("DELETE FROM T");
  Run("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20000) "
      "INSERT INTO T SELECT i, 'r' || i FROM k");
  db_commit(&ca_, 0);
  ASSERT_EQ(Open("c", "SELECT n FROM T ORDER BY n"), 0);
  long sum = 0, count = 0;
  while (Fetch("c", CUR_RELATIVE, 1) == 0) sum += n_, ++count;
  EXPECT_EQ(count, 20000);
  EXPECT_EQ(sum, 20000L * 20001 / 2);
  ASSERT_EQ(Fetch("c", CUR_RELATIVE, -1), 0);
  EXPECT_EQ(n_, 20000);
  ASSERT_EQ(Fetch("c", CUR_ABSOLUTE, 12345), 0);
  EXPECT_EQ(n_, 12345);
  db_close(&ca_, "c");
}

}  // namespace
