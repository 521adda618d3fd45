#pragma once
// Translation of the engine's dialect into what SQLite takes:
//  - owner prefixes of tables ("zozazi.Info" -> "Info", "o.t.c" -> "t.c");
//  - index hints ("FORCE INDEX (x)") are dropped: SQLite plans by itself;
//  - STRING(col) of a NUMERIC(p,s) column renders the declared scale;
//  - two-argument ISNULL(a, b) becomes COALESCE(a, b);
//  - an empty IN () is a syntax error, as the engine reports it;
//  - a table listed alone beside a parenthesised join that names it again
//    is the same table: the lone item is dropped;
//  - "WHERE CURRENT OF c" becomes a condition on the cursor's current row.
// STRING and MOD are functions of the client (Functions.cpp).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::esql {

// Declared type of a column of a table, "" when there is no such column.
using DeclaredType = std::function<std::string(const std::string& table, const std::string& column)>;

struct Translation {
  std::string sql;                  // Windows-1252, ready for SQLite once in UTF-8
  std::string cursorSql;            // sql with the base table's rowid as a last column, or ""
  std::vector<std::string> tables;  // tables the statement names
  std::string baseTable;            // the one table of a simple SELECT, or of UPDATE/DELETE/INSERT
  std::string currentOf;            // cursor of "WHERE CURRENT OF", or ""
  bool isSelect = false;
};

// Parameter name standing for the current row's rowid of currentOf.
inline constexpr const char* kCurrentRowParameter = ":tv_current_row";
inline constexpr const char* kRowidColumn = "tv_rowid";

// Throws Failure (-131) for what the engine refuses.
Translation Translate(std::string_view text, const DeclaredType& declaredType);

}  // namespace tv::esql
