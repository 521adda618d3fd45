/*
 * Compares translated SQL with exact expected strings, so spacing counts too. Translate gets
 * column types through Declared and reports rejected text by throwing Failure with a code. The
 * last test covers caseless comparison and LIKE, including Norwegian letters.
 */
#include "Dialect.h"
#include "Errors.h"
#include "Functions.h"

#include <gtest/gtest.h>

namespace {

using tv::esql::Translate;

// The scale in NUMERIC(10,2) is what becomes the 2 in tv_decimal_text(nSalesPrice, 2).
std::string Declared(const std::string& table, const std::string& column) {
  if (table == "Ref" && column == "nSalesPrice") return "NUMERIC(10,2)";
  if (table == "Ref") return "INTEGER";
  return "";
}

// ISNULL turns into COALESCE only as a call, not as a postfix test, and a table listed beside a
// join that already names it is dropped.
TEST(Dialect, EachTranslation) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"SELECT szVersion FROM zozazi.Info", "SELECT szVersion FROM Info"},
      {"SELECT a FROM Tree FORCE INDEX( TreeIdx2 ) , Ref", "SELECT a FROM Tree  , Ref"},
      {"SELECT STRING(nSalesPrice) FROM Ref", "SELECT STRING(tv_decimal_text(nSalesPrice, 2)) FROM Ref"},
      {"SELECT ISNULL(a, 0) FROM T", "SELECT COALESCE(a, 0) FROM T"},
      {"SELECT a FROM T WHERE b ISNULL", "SELECT a FROM T WHERE b ISNULL"},
      {"SELECT x FROM Tree, Ref, ((Ref INNER JOIN B ON Ref.a = B.a))",
       "SELECT x FROM Tree, ((Ref INNER JOIN B ON Ref.a = B.a))"},
      {"SELECT o.t.c FROM t", "SELECT t.c FROM t"},
      {"SELECT 'zozazi.Info' FROM T", "SELECT 'zozazi.Info' FROM T"},
      {"UPDATE Ref SET a = 1 WHERE CURRENT OF Reference Infos", "UPDATE Ref SET a = 1 WHERE rowid = :tv_current_row"},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(c.in, Declared).sql, c.out) << c.in;
  // The cursor name, blank included, leaves the SQL and comes back here.
  EXPECT_EQ(Translate("UPDATE Ref SET a = 1 WHERE CURRENT OF Reference Infos", Declared).currentOf, "Reference Infos");
}

TEST(Dialect, EmptyInIsASyntaxError) {
  try {
    Translate("SELECT a FROM T WHERE b IN ( )", Declared);
    FAIL() << "accepted";
  } catch (const tv::esql::Failure& f) {
    EXPECT_EQ(f.code, -131);
  }
}

TEST(Dialect, SimpleSelectReadsRowids) {
  EXPECT_EQ(Translate("SELECT a FROM Ref r WHERE a > 1", Declared).cursorSql,
            "SELECT a , r.rowid AS tv_rowid FROM Ref r WHERE a > 1");
  // A DISTINCT row can stand for several table rows, so no single rowid identifies it.
  EXPECT_EQ(Translate("SELECT DISTINCT a FROM Ref", Declared).cursorSql, "");
}

TEST(Collation, NorwegianLettersFold) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {{"ÆØÅ", "æøå", true}, {"Élan", "élan", true}, {"Ø", "O", false}, {"abc", "ABC", true}};
  for (const Case& c : cases)
    EXPECT_EQ(tv::esql::CompareNoCase(c.a, (int)strlen(c.a), c.b, (int)strlen(c.b)) == 0, c.equal) << c.a;
  // Each hex escape ends where it does because r and R are not hex digits.
  EXPECT_TRUE(tv::esql::LikeNoCase("\xe6r%", "\xc6RE", -1));  // æ% matches ÆRE
  // The underscore takes exactly one character, leaving c unmatched.
  EXPECT_FALSE(tv::esql::LikeNoCase("_b", "abc", -1));
}

}  // namespace
