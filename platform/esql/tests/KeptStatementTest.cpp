// A text prepared again on the same connection: its description follows
// every schema change, this connection's or another's, taken back or not;
// two statements or cursors of one text are two; its values and rows are
// those of this use and its errors those of a first use; the statements
// kept for it stay few, and go with the connection.
#include "ClientFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class KeptStatements : public ClientFixture {
 protected:
  // The output columns of text as described, "name length" each.
  std::vector<std::string> Columns(const std::string& text) {
    a_sql_statement_number h = 0;
    db_prepare(&ca_, nullptr, "described", &h, text.c_str(), nullptr, nullptr, 3, 0);
    EXPECT_EQ(ca_.sqlcode, 0) << text << ": " << ca_.sqlerrmc;
    SQLDA* out = alloc_sqlda(8);
    db_describe(&ca_, nullptr, "described", &h, out, SQL_DESCRIBE_OUTPUT);
    std::vector<std::string> columns;
    for (int i = 0; i < out->sqld && i < 8; ++i) {
      const SQLVAR& v = out->sqlvar[i];
      columns.push_back(std::string(v.sqlname.data, v.sqlname.length) + " " + std::to_string(v.sqllen));
    }
    free_sqlda(out);
    db_drop(&ca_, nullptr, "described", &h);
    return columns;
  }
  // The sqlcode and message of preparing text and opening a cursor on it.
  std::string OpenResult(const std::string& text) {
    const int code = Open("c", text);
    std::string result = std::to_string(code) + " " + ca_.sqlerrmc;
    if (code == 0) db_close(&ca_, "c");
    return result;
  }
};

// The columns of "SELECT * FROM W" after a change of W's schema, made and
// committed by this connection or by another one (this connection reads
// after the other's commit), or made here and rolled back.
TEST_F(KeptStatements, TheDescriptionFollowsTheSchema) {
  const std::vector<std::string> before = {"k 4", "s 20"};
  const std::vector<std::string> added = {"k 4", "s 20", "x 4"};
  struct Case {
    const char* label;
    std::vector<std::string> changes;
    bool other, rollback;
    std::vector<std::string> after;
  } cases[] = {
      {"a column added here", {"ALTER TABLE W ADD COLUMN x INTEGER"}, false, false, added},
      {"a column added by another", {"ALTER TABLE W ADD COLUMN x INTEGER"}, true, false, added},
      {"the table made again by another",
       {"DROP TABLE W", "CREATE TABLE W (k INTEGER PRIMARY KEY, s CHAR(40))", "INSERT INTO W VALUES (1, 'to')"},
       true, false, {"k 4", "s 40"}},
      {"a column added here and rolled back", {"ALTER TABLE W ADD COLUMN x INTEGER"}, false, true, before},
  };
  for (const Case& c : cases) {
    Run("CREATE TABLE W (k INTEGER PRIMARY KEY, s CHAR(20))");
    Run("INSERT INTO W VALUES (1, 'en')");
    db_commit(&ca_, 0);
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(Columns("SELECT * FROM W"), before) << c.label;
      ASSERT_EQ(Open("c", "SELECT * FROM W"), 0) << c.label;
      ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0) << c.label;
      db_close(&ca_, "c");
    }
    SQLCA& by = c.other ? Other() : ca_;
    for (const std::string& change : c.changes) Run(change, &by);
    if (c.rollback) {
      EXPECT_EQ(Columns("SELECT * FROM W"), added) << c.label << ", before the rollback";
      db_rollback(&by, 0);
    } else {
      db_commit(&by, 0);
    }
    ASSERT_EQ(by.sqlcode, 0) << c.label << ": " << by.sqlerrmc;
    if (c.other) {
      ASSERT_EQ(Open("c", "SELECT count(*) FROM T"), 0);
      db_close(&ca_, "c");
    }
    EXPECT_EQ(Columns("SELECT * FROM W"), c.after) << c.label;
    ASSERT_EQ(Open("c", "SELECT * FROM W"), 0) << c.label;
    EXPECT_EQ(Fetch("c", CUR_RELATIVE, 1), 0) << c.label;
    EXPECT_EQ(n_, 1) << c.label;
    db_close(&ca_, "c");
    Run("DROP TABLE W");
    db_commit(&ca_, 0);
  }
}

// Two names prepared with one text are two statements, and two cursors on
// one text opened one after the other walk their own rows.
TEST_F(KeptStatements, OneTextTwiceAtOnceIsTwoStatements) {
  const char* text = "SELECT n FROM T ORDER BY n";
  a_sql_statement_number one = 0, two = 0;
  db_prepare(&ca_, nullptr, "one", &one, text, nullptr, nullptr, 3, 0);
  db_prepare(&ca_, nullptr, "two", &two, text, nullptr, nullptr, 3, 0);
  ASSERT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;
  EXPECT_NE(one, two);
  db_drop(&ca_, nullptr, "one", &one);
  ASSERT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;
  db_execute(&ca_, nullptr, "two", &two, nullptr, nullptr);
  EXPECT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;
  a_sql_statement_number none = 0;
  db_execute(&ca_, nullptr, "one", &none, nullptr, nullptr);
  EXPECT_LT(ca_.sqlcode, 0);  // dropped
  db_drop(&ca_, nullptr, "two", &two);
  EXPECT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;

  ASSERT_EQ(Open("a", text), 0);
  ASSERT_EQ(Fetch("a", CUR_RELATIVE, 1), 0);
  ASSERT_EQ(Open("b", text), 0);
  ASSERT_EQ(Fetch("b", CUR_RELATIVE, 1), 0);
  ASSERT_EQ(Fetch("a", CUR_RELATIVE, 1), 0);
  EXPECT_EQ(n_, 2);
  EXPECT_EQ(Rest("b"), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(Rest("a"), (std::vector<int>{3, 4, 5}));
  db_close(&ca_, "a");
  db_close(&ca_, "b");
}

// Each use of a text binds its own values and reads the rows as they are
// then, after a cursor left its walk halfway and another connection
// committed; a text that cannot run or cannot be compiled fails each time
// as it did the first time.
TEST_F(KeptStatements, EachUseHasItsOwnValuesRowsAndErrors) {
  const char* text = "SELECT n FROM T WHERE n > :a0 ORDER BY n";
  std::int32_t low = 0;
  SQLDA* in = alloc_sqlda(1);
  in->sqld = 1;
  in->sqlvar[0] = {DT_INT, 4, &low, nullptr, {}};
  for (low = 4; low >= 2; --low) {
    ASSERT_EQ(Open("c", text, CUR_OPEN_WALKED, in), 0);
    ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
    EXPECT_EQ(n_, low + 1);
    db_close(&ca_, "c");  // halfway
  }
  Run("INSERT INTO T VALUES (6, 'ny')", &Other());
  db_commit(&Other(), 0);
  low = 4;
  ASSERT_EQ(Open("c", text, CUR_OPEN_WALKED, in), 0);
  EXPECT_EQ(Rest("c"), (std::vector<int>{5, 6}));
  db_close(&ca_, "c");
  std::int16_t null = -1;
  in->sqlvar[0] = {DT_INT | DT_NULLS_ALLOWED, 4, &low, &null, {}};
  ASSERT_EQ(Open("c", text, CUR_OPEN_WALKED, in), 0);
  EXPECT_EQ(Rest("c"), std::vector<int>{});  // n > NULL holds for no row
  db_close(&ca_, "c");
  free_sqlda(in);

  for (const char* failing : {"SELECT n FROM T WHERE s LIKE 'r%' ESCAPE 'xy'", "SELECT n FROM Nowhere",
                              "SELECT n FROM T WHERE n IN ()"}) {
    const std::string first = OpenResult(failing);
    EXPECT_NE(first.substr(0, 2), "0 ") << failing;
    EXPECT_EQ(OpenResult(failing), first) << failing;
    EXPECT_EQ(OpenResult(failing), first) << failing;
  }
}

// However many texts a connection prepares, it keeps only so many
// statements: SQLite's memory stays where it was after the first few
// hundred.
TEST_F(KeptStatements, TheKeptStatementsStayFew) {
  ASSERT_GT(sqlite3_memory_used(), 0);
  auto prepareTexts = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      const std::string text = "SELECT n, s FROM T WHERE n = " + std::to_string(i) + " OR s = 'x" + std::to_string(i) + "'";
      ASSERT_EQ(Open("c", text), 0) << text;
      db_close(&ca_, "c");
    }
  };
  prepareTexts(0, 300);
  const sqlite3_int64 after300 = sqlite3_memory_used();
  prepareTexts(300, 3000);
  EXPECT_LT(sqlite3_memory_used() - after300, 512 * 1024);
}

// The connection's statements are finalized when it closes: SQLite then
// closes the file, and the last connection's close removes the log beside it.
TEST_F(KeptStatements, ClosingTheConnectionClosesTheFile) {
  for (const char* text : {"SELECT n FROM T", "SELECT s FROM T", "SELECT n FROM T WHERE n = 1"}) {
    ASSERT_EQ(Open("c", text), 0);
    ASSERT_EQ(Fetch("c", CUR_RELATIVE, 1), 0);
    db_close(&ca_, "c");
  }
  Run("UPDATE T SET s = 'endret'");
  db_commit(&ca_, 0);
  ASSERT_TRUE(std::filesystem::exists(path_ + "-wal"));
  ASSERT_GT(std::filesystem::file_size(path_ + "-wal"), 0u);
  db_disconnect(&ca_, "main");
  ASSERT_EQ(ca_.sqlcode, 0) << ca_.sqlerrmc;
  // Closed: checkpointed, its -wal emptied, and no descriptor of the
  // process left on the file or its side files.
  EXPECT_EQ(std::filesystem::file_size(path_ + "-wal"), 0u);
  const std::string name = std::filesystem::path(path_).filename().string();
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(fd.path(), ec).filename().string();
    EXPECT_NE(target.rfind(name, 0), 0u) << target << " still open";
  }
}

}  // namespace
