#pragma once
// One connection of the client to a database file: its SQLite handle, the
// prepared statements and cursors by name, the chained transaction and the
// options set on it.
#include "Dialect.h"
#include "Value.h"
#include "esql/esqlapi.h"
#include "win32/WinText.h"

#include <sqlite3.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tv::esql {

struct ColumnInfo {
  short type = 0;
  short length = 0;
  std::string name;        // as described (Windows-1252)
  std::string originName;  // the base column it reads, "" for an expression
};

struct Cursor;

// Whether a name kept by the client and a name given by a caller are the
// same without regard to case. A loop of its own: the names are short and
// looked at on every fetch, where a length and a compare call cost more.
inline bool SameName(std::string_view kept, const char* given) {
  std::size_t i = 0;
  for (; i < kept.size(); ++i) {
    const char a = kept[i], b = given[i];
    if (b == 0 || (a != b && AnsiToUpper(a) != AnsiToUpper(b))) return false;
  }
  return given[i] == 0;
}

struct Prepared {
  std::string name;
  a_sql_statement_number handle = 0;
  std::string text;  // as the caller gave it
  Translation translation;
  sqlite3_stmt* stmt = nullptr;
  int inputs = 0;
  std::vector<ColumnInfo> columns;
  bool rowidColumn = false;  // stmt has the base table's rowid after the columns
  int rowidAt = -1;          // the column of stmt that holds the base table's rowid, -1 none
  Cursor* reader = nullptr;  // an open cursor reading its rows from stmt
  ~Prepared() { sqlite3_finalize(stmt); }
};

struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using OwnedStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A cursor reads its rows from its statement as the caller moves forward:
// the row the statement stands on goes straight into the caller's
// variables. Whatever needs rows behind that one (scrolling back, the last
// row, the row count) or could change what is still to come (a change on
// the connection, a commit, a fetch for update) first reads the whole
// result into one block (a row is `width` values), a second statement
// taking the rows while the first still holds the connection's read
// snapshot, so the block holds the rows as they were when the cursor
// opened. From then on the cursor scrolls freely and survives commits.
struct Cursor {
  std::string name;
  std::shared_ptr<Prepared> statement;
  bool open = false;
  bool hasRowids = false;
  int rowidAt = -1;  // the statement's column that holds the row's rowid
  std::size_t width = 0;
  std::size_t position = 0;  // 0 before the first row, the row count + 1 after the last
  std::vector<Value> inputs;  // the values bound at open, to read the rows again

  // While reading from the statement:
  bool streaming = false;
  sqlite3_stmt* stmt = nullptr;  // own.get(), or the prepared statement's own
  OwnedStatement own;
  std::size_t rowsRead = 0;  // the statement stands on this row (1-based) unless finished
  bool finished = false;     // the statement gave its last row; rowsRead is the count

  // Once read whole:
  std::vector<Value> values;
  std::size_t rowCount = 0;
  std::vector<std::int64_t> rowids;
};

struct ConnectParameters {
  std::string userId, password, connectionName, engineName, databaseFile, start;
};

class Connection {
 public:
  // Checks the login and opens the file; throws Failure.
  explicit Connection(const ConnectParameters& parameters);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& name() const { return name_; }

  void ExecuteImmediate(SQLCA* sqlca, const std::string& text);
  a_sql_statement_number Prepare(const std::string& name, const std::string& text);
  void Describe(const std::string& name, a_sql_statement_number* handle, SQLDA* descriptor, int kind);
  void Declare(const std::string& cursor, const std::string& name, a_sql_statement_number* handle);
  // countRows: the row count goes to sqlerrd[2] (the rows are read whole
  // at once); otherwise it is -1, unless one row was asked for.
  void Open(SQLCA* sqlca, const std::string& cursor, SQLDA* inputs, bool oneRow, bool countRows);
  void Fetch(SQLCA* sqlca, const char* cursor, int orientation, long offset, SQLDA* outputs,
             bool forUpdate);
  void Close(const std::string& cursor);
  void Drop(const std::string& name, a_sql_statement_number* handle);
  void Execute(const std::string& name, a_sql_statement_number* handle, SQLDA* inputs);
  void Put(const std::string& cursor, SQLDA* values);
  void DeleteCurrent(const std::string& cursor);
  void Commit();
  void Rollback();
  void SetOption(const std::string& user, const std::string& option, const std::string& value);
  // "" when the option was not set on this connection.
  std::string Option(const std::string& user, const std::string& option) const;

 private:
  sqlite3* db_ = nullptr;
  std::string name_, userId_;
  std::map<std::string, std::shared_ptr<Prepared>> statements_;  // by upper-case name
  std::map<std::string, Cursor> cursors_;                        // by upper-case name
  Cursor* lastCursor_ = nullptr;
  std::map<std::string, std::string> options_;
  a_sql_statement_number nextHandle_ = 1;
  int namedTransactions_ = 0;
  // Statements compiled before, most recently used first, given again for
  // the same text while nobody else holds them; all compiled against the
  // schema as it is.
  std::list<std::shared_ptr<Prepared>> kept_;
  OwnedStatement schemaProbe_;       // re-prepared by SQLite whenever the schema changed
  int schemaGeneration_ = 0;         // the probe's re-preparations when last stepped
  unsigned int checkedVersion_ = 0;  // the file's data version then
  bool schemaMayChange_ = true;      // this connection ran a change or ended a transaction since

  std::shared_ptr<Prepared> Compiled(const std::string& text);
  bool KeptStatementsHold();
  std::shared_ptr<Prepared> Compile(const std::string& text);
  void UseKeyAsRowid(Prepared& p);
  std::shared_ptr<Prepared> Find(const std::string& name, a_sql_statement_number* handle);
  Cursor& FindCursor(const std::string& name);
  Cursor& FindCursor(const char* name);
  Cursor& CurrentRowOf(const std::string& name, std::int64_t& rowid);
  sqlite3_stmt* PrepareCursorStatement(Cursor& c, OwnedStatement& own);
  void BindValues(sqlite3_stmt* stmt, const std::vector<Value>& values);
  void ReadWhole(Cursor& c, sqlite3_stmt* stmt, bool oneRow);
  void Step(Cursor& c);
  bool FetchReading(SQLCA* sqlca, Cursor& c, int orientation, long offset, SQLDA* outputs);
  OwnedStatement Fresh(const std::string& ansiSql);
  static const std::string& SqlOf(const Prepared& p);
  void ReadInBlock(Cursor& c);
  void ReadCursorsInBlock();
  void ReleaseStatement(Cursor& c);
  void FreeStatement(Prepared& p);
  void BindInputs(sqlite3_stmt* stmt, int count, SQLDA* inputs);
  void Run(Prepared& statement, SQLDA* inputs);
  void StepToEnd(sqlite3_stmt* stmt);
  void Exec(const char* sql);
  void KeepSideFiles();
  void EnsureTransaction();
  bool TransactionStatement(const std::string& text);
  std::string DeclaredType(const std::string& table, const std::string& column);
  ColumnInfo DescribeColumn(sqlite3_stmt* stmt, int i, const Translation& translation);
};

}  // namespace tv::esql
