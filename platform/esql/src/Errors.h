#pragma once
// Result codes of the client as the engine numbers them, and their texts.
#include "esql/sqlca.h"

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <string_view>

namespace tv::esql {

enum : int {
  SQLE_NOERROR = 0,
  SQLE_NOTFOUND = 100,
  SQLE_DATABASE_NOT_FOUND = -83,
  SQLE_UNABLE_TO_START_DATABASE = -82,
  SQLE_CONNECTION_PARSE_ERROR = -95,
  SQLE_ENGINE_NOT_RUNNING = -100,
  SQLE_NOT_CONNECTED = -101,
  SQLE_INVALID_LOGON = -103,
  SQLE_CONNECTION_NOT_FOUND = -108,
  SQLE_SYNTAX_ERROR = -131,
  SQLE_TABLE_NOT_FOUND = -141,
  SQLE_COLUMN_NOT_FOUND = -143,
  SQLE_COLUMN_AMBIGUOUS = -144,
  SQLE_CONVERSION_ERROR = -157,
  SQLE_CURSOR_NOT_DECLARED = -170,
  SQLE_CURSOR_ALREADY_OPEN = -172,
  SQLE_CURSOR_NOT_OPEN = -180,
  SQLE_NOT_ENOUGH_HOST_VARS = -188,
  SQLE_PRIMARY_KEY_NOT_UNIQUE = -193,
  SQLE_INVALID_FOREIGN_KEY = -194,
  SQLE_COLUMN_CANNOT_BE_NULL = -195,
  SQLE_INDEX_NOT_UNIQUE = -196,
  SQLE_NO_CURRENT_ROW = -197,
  SQLE_CHECK_CONSTRAINT_VIOLATED = -209,
  SQLE_LOCKED = -210,
  SQLE_SAVEPOINT_NOT_FOUND = -220,
  SQLE_PROCEDURE_NOT_FOUND = -265,
  SQLE_NO_DESCRIPTOR = -277,
  SQLE_ERROR = -300,
  SQLE_NON_UPDATEABLE_CURSOR = -306,
  SQLE_INVALID_STATEMENT = -130,
};

// Clears the area for a new operation (inline: every operation does it,
// two a fetch).
inline void ClearResult(SQLCA* sqlca) {
  sqlca->sqlcode = 0;
  sqlca->sqlerrml = 0;
  std::memset(sqlca->sqlerrmc, 0, sizeof sqlca->sqlerrmc);
  std::memset(sqlca->sqlerrd, 0, sizeof sqlca->sqlerrd);
  std::memset(sqlca->sqlwarn, 0, sizeof sqlca->sqlwarn);
  std::memcpy(sqlca->sqlstate, "00000", 6);
}
// Sets the result code and the message (Windows-1252, cut to 70 characters).
void SetResult(SQLCA* sqlca, int code, std::string_view message);
// Code and message for what SQLite reported on db.
void SetSqliteResult(SQLCA* sqlca, sqlite3* db, int rc);
// The code and message text for an SQLite result, without an area.
int EngineCode(int sqliteRc, std::string_view sqliteMessage, std::string& message);
// Marks a value that was cut to fit.
void SetTruncated(SQLCA* sqlca);

// An error with its engine code, thrown inside the client and caught at the
// edge of each operation.
struct Failure {
  int code;
  std::string message;
};
[[noreturn]] void Fail(int code, std::string message);
[[noreturn]] void FailSqlite(sqlite3* db, int rc);

}  // namespace tv::esql
