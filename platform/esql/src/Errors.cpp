/*
 * Turns SQLite's result codes and message texts into the engine's numbered codes, and delivers
 * them either in the caller's SQLCA or as a thrown Failure. EngineCode translates for both routes:
 * SetSqliteResult hands its answer to SetResult, FailSqlite throws it. The numeric result is
 * looked at first and the English wording of SQLite's message after it, so that wording is
 * something the mapping depends on.
 */
#include "Errors.h"

#include "win32/WinText.h"

#include <algorithm>
#include <cstring>

namespace tv::esql {

void SetResult(SQLCA* sqlca, int code, std::string_view message) {
  sqlca->sqlcode = code;
  std::memset(sqlca->sqlerrmc, 0, sizeof sqlca->sqlerrmc);
  // A message that fills the field leaves no room for a terminating zero, so readers must go by
  // sqlerrml.
  const std::size_t n = std::min(message.size(), sizeof sqlca->sqlerrmc);
  std::memcpy(sqlca->sqlerrmc, message.data(), n);
  sqlca->sqlerrml = static_cast<std::int16_t>(n);
  std::memcpy(sqlca->sqlstate, code == 0 ? "00000" : code == SQLE_NOTFOUND ? "02000" : "HY000", 6);
}

// ClearResult zeroes both flags, so within an operation this has to come after it; SetResult
// leaves them alone.
void SetTruncated(SQLCA* sqlca) {
  sqlca->sqlwarn[0] = 'W';
  sqlca->sqlwarn[1] = 'W';
}

namespace {

// The name SQLite quotes after "no such table: " and the like.
std::string After(std::string_view text, std::string_view prefix) {
  const std::size_t at = text.find(prefix);
  if (at == std::string_view::npos) return {};
  return std::string(text.substr(at + prefix.size()));
}

std::string NearToken(std::string_view text) {
  // near "x": syntax error
  const std::size_t open = text.find("near \"");
  if (open == std::string_view::npos) return {};
  // For near "FORM": syntax error, start skips the six characters up to and including the quote,
  // and the result is FORM. A missing closing quote and colon gives an empty token.
  const std::size_t start = open + 6;
  const std::size_t close = text.find("\":", start);
  return std::string(text.substr(start, close == std::string_view::npos ? 0 : close - start));
}

}  // namespace

int EngineCode(int rc, std::string_view sqliteMessage, std::string& message) {
  const std::string text = Utf8ToAnsi(sqliteMessage);
  // Extended codes keep the primary code in the low byte: 1555 (primary key) and 2067 (unique)
  // both give 19, SQLITE_CONSTRAINT. The switch needs the full rc; a plain 19 falls to its
  // default.
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    message = "Row locked by another connection";
    return SQLE_LOCKED;
  }
  if (primary == SQLITE_CONSTRAINT) {
    switch (rc) {
      case SQLITE_CONSTRAINT_PRIMARYKEY:
        message = "Primary key not unique: " + After(text, "failed: ");
        return SQLE_PRIMARY_KEY_NOT_UNIQUE;
      case SQLITE_CONSTRAINT_UNIQUE:
        message = "Index not unique: " + After(text, "failed: ");
        return SQLE_INDEX_NOT_UNIQUE;
      case SQLITE_CONSTRAINT_NOTNULL:
        message = "Column cannot be NULL: " + After(text, "failed: ");
        return SQLE_COLUMN_CANNOT_BE_NULL;
      case SQLITE_CONSTRAINT_FOREIGNKEY:
        message = "Invalid value for foreign key";
        return SQLE_INVALID_FOREIGN_KEY;
      default:
        message = "Constraint violated: " + text;
        return SQLE_CHECK_CONSTRAINT_VIOLATED;
    }
  }
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN) {
    message = "Unable to start specified database";
    return SQLE_UNABLE_TO_START_DATABASE;
  }
  // Unknown tables, columns and functions share SQLite's general error code, so only the text
  // tells them apart.
  if (text.starts_with("no such table: ")) {
    message = "Table '" + After(text, "no such table: ") + "' not found";
    return SQLE_TABLE_NOT_FOUND;
  }
  if (text.starts_with("no such column: ")) {
    message = "Column '" + After(text, "no such column: ") + "' not found";
    return SQLE_COLUMN_NOT_FOUND;
  }
  if (text.starts_with("ambiguous column name: ")) {
    message = "Column '" + After(text, "ambiguous column name: ") + "' found in more than one table";
    return SQLE_COLUMN_AMBIGUOUS;
  }
  if (text.starts_with("no such function: ")) {
    message = "Procedure '" + After(text, "no such function: ") + "' not found";
    return SQLE_PROCEDURE_NOT_FOUND;
  }
  if (text.starts_with("no such savepoint: ")) {
    message = "Savepoint '" + After(text, "no such savepoint: ") + "' not found";
    return SQLE_SAVEPOINT_NOT_FOUND;
  }
  if (text.find("syntax error") != std::string::npos || text.starts_with("incomplete input")) {
    message = "Syntax error near '" + NearToken(text) + "'";
    return SQLE_SYNTAX_ERROR;
  }
  message = "Run time SQL error -- " + text;
  return SQLE_ERROR;
}

void SetSqliteResult(SQLCA* sqlca, sqlite3* db, int rc) {
  std::string message;
  // sqlite3_errmsg describes the latest call on db, so no other call on it may come between the
  // failure and this one. Without a connection the text is the generic one for rc.
  const int code = EngineCode(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), message);
  SetResult(sqlca, code, message);
}

void Fail(int code, std::string message) { throw Failure{code, std::move(message)}; }

void FailSqlite(sqlite3* db, int rc) {
  std::string message;
  const int code = EngineCode(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), message);
  throw Failure{code, std::move(message)};
}

}  // namespace tv::esql
