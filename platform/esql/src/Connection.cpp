#include "Connection.h"

#include "Errors.h"
#include "Functions.h"
#include "Logins.h"
#include "esql/sqldef.h"
#include "win32/WinText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace tv::esql {

namespace {

constexpr int kBusyTimeoutMs = 100;
constexpr short kLongText = 32767;
constexpr short kComputedTextLength = 40;
// The statements a connection keeps compiled: a catalogue read uses a few
// dozen texts over and over; texts with their values written out pass
// through without pushing out more than this.
constexpr std::size_t kKeptStatements = 64;

std::string Upper(std::string s) {
  AnsiMakeUpper(s);
  return s;
}

// Whether Upper(a) == Upper(b), without making either.
bool SameUpper(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AnsiToUpper(a[i]) != AnsiToUpper(b[i])) return false;
  return true;
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n;");
  return s.substr(first, last - first + 1);
}

int LengthIn(const std::string& type, int fallback) {
  int n = 0;
  const std::size_t open = type.find('(');
  if (open != std::string::npos && std::sscanf(type.c_str() + open + 1, "%d", &n) == 1 && n > 0)
    return std::min(n, static_cast<int>(kLongText));
  return fallback;
}

// The engine's type and length for a declared column type.
void TypeOfDeclared(const std::string& declared, short& type, short& length) {
  const std::string t = Upper(declared);
  auto starts = [&](const char* p) { return t.rfind(p, 0) == 0; };
  if (starts("LONG VARCHAR") || starts("TEXT") || starts("CLOB")) {
    type = DT_LONGVARCHAR, length = kLongText;
  } else if (starts("LONG BINARY") || starts("BLOB") || starts("IMAGE")) {
    type = DT_LONGBINARY, length = kLongText;
  } else if (starts("VARBINARY") || starts("BINARY")) {
    type = DT_BINARY, length = static_cast<short>(LengthIn(t, kLongText));
  } else if (starts("CHAR") || starts("VARCHAR") || starts("CHARACTER") || starts("NCHAR") ||
             starts("NVARCHAR")) {
    type = DT_FIXCHAR, length = static_cast<short>(LengthIn(t, 1));
  } else if (starts("SMALLINT") || starts("TINYINT") || starts("BIT")) {
    type = DT_SMALLINT, length = 2;
  } else if (starts("INT") || starts("BIGINT") || starts("UNSIGNED")) {
    type = DT_INT, length = 4;
  } else if (starts("REAL")) {
    type = DT_FLOAT, length = 4;
  } else if (starts("FLOAT")) {
    const int p = LengthIn(t, 53);
    type = p <= 24 ? DT_FLOAT : DT_DOUBLE, length = p <= 24 ? 4 : 8;
  } else if (starts("DOUBLE")) {
    type = DT_DOUBLE, length = 8;
  } else if (starts("NUMERIC") || starts("DECIMAL") || starts("MONEY")) {
    int p = 30, s = 6;
    const std::size_t open = t.find('(');
    if (open != std::string::npos) {
      s = 0;
      std::sscanf(t.c_str() + open, "(%d,%d)", &p, &s);
    }
    type = DT_DECIMAL, length = static_cast<short>((std::clamp(p, 1, 127)) | (std::clamp(s, 0, 127) << 8));
  } else if (starts("DATETIME") || starts("TIMESTAMP")) {
    type = DT_TIMESTAMP, length = 27;
  } else if (starts("DATE")) {
    type = DT_DATE, length = 11;
  } else if (starts("TIME")) {
    type = DT_TIME, length = 16;
  } else {
    type = DT_FIXCHAR, length = 255;
  }
}

std::string FunctionOf(const std::string& expression, std::string& argument) {
  const std::size_t open = expression.find('(');
  if (open == std::string::npos) return {};
  const std::size_t close = expression.find_first_of(",)", open);
  argument = Trim(expression.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
  const std::size_t dot = argument.rfind('.');
  if (dot != std::string::npos) argument = argument.substr(dot + 1);
  return Upper(Trim(expression.substr(0, open)));
}

std::string Ansi(const char* utf8) { return utf8 ? Utf8ToAnsi(utf8) : std::string(); }

// What SQLite reported for a failed step, taken before the statement is
// reset or finalized.
Failure StepFailure(sqlite3* db, int rc) {
  std::string message;
  const int code = EngineCode(rc, sqlite3_errmsg(db), message);
  return Failure{code, std::move(message)};
}

}  // namespace

Connection::Connection(const ConnectParameters& p) : name_(p.connectionName), userId_(p.userId) {
  // One thread at a time uses a connection (the SQL link holds the
  // connection's lock for each call), so SQLite's own lock around every
  // step and column read would only cost time.
  const int rc = sqlite3_open_v2(p.databaseFile.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    Fail(SQLE_DATABASE_NOT_FOUND, "Specified database not found");
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  RegisterFunctions(db_);
  try {
    if (!CheckLogin(db_, p.userId, p.password)) Fail(SQLE_INVALID_LOGON, "Invalid user ID or password");
    // What "PRAGMA foreign_keys = ON" sets, without compiling the pragma.
    int foreignKeys = 0;
    const int fk = sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_FKEY, 1, &foreignKeys);
    if (fk != SQLITE_OK) FailSqlite(db_, fk);
    if (foreignKeys != 1) Fail(SQLE_ERROR, "Foreign keys cannot be enforced");
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

Connection::~Connection() {
  // Every statement is finalized before the close, which otherwise leaves
  // the file open until the last one goes.
  cursors_.clear();
  statements_.clear();
  kept_.clear();
  schemaProbe_.reset();
  if (db_) {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    KeepSideFiles();
    sqlite3_close_v2(db_);
  }
}

// The last connection to close a WAL file checkpoints it and would then
// remove its -wal and -shm, which the next start (of this planner or any
// other) makes again: a file made, grown and removed at every start. They
// are kept instead, the -wal emptied (a size limit of 0), as SQLite leaves
// them for a file that another connection still has open: the next first
// opener takes the -shm as stale and builds it from the empty -wal. When the
// checkpoint cannot finish, SQLite keeps the -wal whole as it always did.
void Connection::KeepSideFiles() {
  int persist = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  sqlite3_exec(db_, "PRAGMA journal_size_limit = 0", nullptr, nullptr, nullptr);
}

void Connection::Exec(const char* sql) {
  schemaMayChange_ = true;  // a rollback, to a savepoint or whole, may take a schema change back
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) FailSqlite(db_, rc);
}

// Chained transactions: the first change (or fetch for update, or named
// transaction) opens one, taking the write lock at once, so that a row
// another connection is changing is reported as locked right there.
// Open cursors read their rows whole first: what they still have to give
// stays as it was when they opened.
void Connection::EnsureTransaction() {
  schemaMayChange_ = true;  // a change may take back a schema change as it fails
  ReadCursorsInBlock();
  if (sqlite3_get_autocommit(db_)) Exec("BEGIN IMMEDIATE");
}

void Connection::Commit() {
  if (!sqlite3_get_autocommit(db_)) {
    ReadCursorsInBlock();
    Exec("COMMIT");
  }
  namedTransactions_ = 0;
}

void Connection::Rollback() {
  if (!sqlite3_get_autocommit(db_)) {
    ReadCursorsInBlock();
    Exec("ROLLBACK");
  }
  namedTransactions_ = 0;
}

std::string Connection::DeclaredType(const std::string& table, const std::string& column) {
  const char* type = nullptr;
  const std::string t = AnsiToUtf8(table), c = AnsiToUtf8(column);
  if (sqlite3_table_column_metadata(db_, nullptr, t.c_str(), c.c_str(), &type, nullptr, nullptr,
                                    nullptr, nullptr) != SQLITE_OK)
    return {};
  return type ? Ansi(type) : std::string("TEXT");
}

ColumnInfo Connection::DescribeColumn(sqlite3_stmt* stmt, int i, const Translation& translation) {
  ColumnInfo info;
  info.name = Ansi(sqlite3_column_name(stmt, i));
  const char* declared = sqlite3_column_decltype(stmt, i);
  const char* table = sqlite3_column_table_name(stmt, i);
  const char* origin = sqlite3_column_origin_name(stmt, i);
  bool nullable = false;
  if (origin) info.originName = Ansi(origin);
  if (table && origin) {
    int notNull = 0, primaryKey = 0;
    sqlite3_table_column_metadata(db_, sqlite3_column_database_name(stmt, i), table, origin, nullptr,
                                  nullptr, &notNull, &primaryKey, nullptr);
    nullable = !notNull && !primaryKey;
  }
  if (declared) {
    TypeOfDeclared(Ansi(declared), info.type, info.length);
  } else {
    // An expression: its type from the function that computes it.
    std::string argument;
    const std::string function = FunctionOf(info.name, argument);
    info.type = DT_INT, info.length = 4;
    if (function == "STRING") {
      info.type = DT_VARCHAR, info.length = kComputedTextLength;
    } else if (function == "MAX" || function == "MIN" || function == "SUM" || function == "COALESCE" ||
               function == "ISNULL" || function == "IFNULL") {
      for (const std::string& t : translation.tables) {
        const std::string type = DeclaredType(t, argument);
        if (!type.empty()) {
          TypeOfDeclared(type, info.type, info.length);
          break;
        }
      }
    } else if (function.empty() && !info.name.empty() && info.name[0] == '\'') {
      info.type = DT_VARCHAR, info.length = kComputedTextLength;
    }
  }
  if (nullable) info.type |= DT_NULLS_ALLOWED;
  return info;
}

// Whether the kept statements were compiled against the schema as it is
// now; when it changed, they are let go. What a statement was compiled
// against is what the connection knew of the schema then, which changes
// only when this connection changes it (a change, or a transaction's end
// that takes one back), or when a transaction of this connection sees that
// another one committed (the file's data version then moves). Only then is
// the probe stepped, which SQLite re-prepares when the schema has changed
// since its last step; it also brings the connection's knowledge up to the
// file, so that a statement compiled next sees another connection's change.
bool Connection::KeptStatementsHold() {
  unsigned int version = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
  if (!schemaMayChange_ && version == checkedVersion_) return true;
  if (!schemaProbe_) {
    sqlite3_stmt* probe = nullptr;
    sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master LIMIT 0", -1, &probe, nullptr);
    schemaProbe_.reset(probe);
    if (!probe) {
      kept_.clear();
      return false;
    }
    schemaGeneration_ = sqlite3_stmt_status(probe, SQLITE_STMTSTATUS_REPREPARE, 0);
  }
  const int rc = sqlite3_step(schemaProbe_.get());
  sqlite3_reset(schemaProbe_.get());
  const int generation = sqlite3_stmt_status(schemaProbe_.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
  if (rc != SQLITE_DONE || generation != schemaGeneration_) kept_.clear();
  if (rc != SQLITE_DONE) return false;
  schemaGeneration_ = generation;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &checkedVersion_);
  schemaMayChange_ = false;
  return true;
}

// The compiled statement for text: one kept from before that nobody holds
// (no prepared name, no cursor, declared or open), reset and rebound by
// its next use as a fresh one is, or a fresh one.
std::shared_ptr<Prepared> Connection::Compiled(const std::string& text) {
  const bool holds = KeptStatementsHold();
  for (auto it = kept_.begin(); holds && it != kept_.end();) {
    Prepared& p = **it;
    if (it->use_count() > 1 || p.reader || p.text != text) {
      ++it;
    } else {
      kept_.splice(kept_.begin(), kept_, it);
      return kept_.front();
    }
  }
  auto p = Compile(text);
  if (holds) {
    kept_.push_front(p);
    if (kept_.size() > kKeptStatements) kept_.pop_back();
  }
  return p;
}

std::shared_ptr<Prepared> Connection::Compile(const std::string& text) {
  auto p = std::make_shared<Prepared>();
  p->text = text;
  p->translation = Translate(text, [this](const std::string& t, const std::string& c) { return DeclaredType(t, c); });
  // A SELECT that allows positioned changes is prepared with its base
  // table's rowid as a last column, which a cursor on it reads; executed,
  // the column changes nothing.
  if (!p->translation.cursorSql.empty()) {
    const std::string utf8 = AnsiToUtf8(p->translation.cursorSql);
    if (sqlite3_prepare_v2(db_, utf8.c_str(), static_cast<int>(utf8.size()), &p->stmt, nullptr) == SQLITE_OK &&
        p->stmt) {
      p->rowidColumn = true;
      p->rowidAt = sqlite3_column_count(p->stmt) - 1;
      UseKeyAsRowid(*p);
    } else {
      sqlite3_finalize(p->stmt);
      p->stmt = nullptr;
    }
  }
  if (!p->stmt) {
    const std::string utf8 = AnsiToUtf8(p->translation.sql);
    const int rc = sqlite3_prepare_v2(db_, utf8.c_str(), static_cast<int>(utf8.size()), &p->stmt, nullptr);
    if (rc != SQLITE_OK) FailSqlite(db_, rc);
    if (!p->stmt) Fail(SQLE_INVALID_STATEMENT, "Invalid statement");
  }
  p->inputs = sqlite3_bind_parameter_count(p->stmt) - (p->translation.currentOf.empty() ? 0 : 1);
  const int columns = sqlite3_column_count(p->stmt) - (p->rowidColumn ? 1 : 0);
  for (int i = 0; i < columns; ++i) p->columns.push_back(DescribeColumn(p->stmt, i, p->translation));
  return p;
}

// A SELECT that reads its table's integer primary key reads the rowid
// already (SQLite names that column as the rowid's origin): the statement
// then goes without the extra column and the key's column serves as the
// rowid, which saves a column on every row.
void Connection::UseKeyAsRowid(Prepared& p) {
  const int last = p.rowidAt;
  auto same = [](const char* a, const char* b) { return a && b && sqlite3_stricmp(a, b) == 0; };
  const char* origin = sqlite3_column_origin_name(p.stmt, last);
  if (!origin || same(origin, "rowid")) return;
  const auto isKey = [&](sqlite3_stmt* stmt, int i) {
    return same(sqlite3_column_origin_name(stmt, i), origin) &&
           same(sqlite3_column_table_name(stmt, i), sqlite3_column_table_name(p.stmt, last)) &&
           same(sqlite3_column_database_name(stmt, i), sqlite3_column_database_name(p.stmt, last));
  };
  int key = 0;
  while (key < last && !isKey(p.stmt, key)) ++key;
  if (key == last) return;
  const std::string utf8 = AnsiToUtf8(p.translation.sql);
  sqlite3_stmt* plain = nullptr;
  if (sqlite3_prepare_v2(db_, utf8.c_str(), static_cast<int>(utf8.size()), &plain, nullptr) != SQLITE_OK || !plain ||
      sqlite3_column_count(plain) != last || !isKey(plain, key)) {
    sqlite3_finalize(plain);
    return;
  }
  sqlite3_finalize(p.stmt);
  p.stmt = plain;
  p.rowidColumn = false;
  p.rowidAt = key;
}

a_sql_statement_number Connection::Prepare(const std::string& name, const std::string& text) {
  auto p = Compiled(text);
  p->name = name;
  p->handle = nextHandle_++;
  statements_[Upper(name)] = p;
  return p->handle;
}

std::shared_ptr<Prepared> Connection::Find(const std::string& name, a_sql_statement_number* handle) {
  if (handle && *handle) {
    for (auto& [key, p] : statements_)
      if (p->handle == *handle) return p;
  }
  auto it = statements_.find(Upper(name));
  if (it == statements_.end()) Fail(SQLE_INVALID_STATEMENT, "Invalid prepared statement");
  return it->second;
}

void Connection::Drop(const std::string& name, a_sql_statement_number* handle) {
  auto p = Find(name, handle);
  statements_.erase(Upper(p->name));
  if (handle) *handle = 0;
}

namespace {

void FillName(SQLVAR& var, const std::string& name) {
  const std::size_t n = std::min<std::size_t>(name.size(), SQL_MAX_NAME_LEN);
  std::memset(var.sqlname.data, 0, SQL_MAX_NAME_LEN);
  std::memcpy(var.sqlname.data, name.data(), n);
  var.sqlname.length = static_cast<std::int16_t>(n);
}

}  // namespace

// Inputs are described as strings, their names as written (":a0" ...);
// outputs with the type and length of their declared column. A descriptor
// with too little room gets sqld set to the count needed and nothing else.
void Connection::Describe(const std::string& name, a_sql_statement_number* handle, SQLDA* d, int kind) {
  if (!d) Fail(SQLE_NO_DESCRIPTOR, "Invalid descriptor");
  auto p = Find(name, handle);
  const bool inputs = (kind & SQL_DESCRIBE_INPUT) != 0;
  const int count = inputs ? p->inputs : static_cast<int>(p->columns.size());
  d->sqld = static_cast<std::int16_t>(count);
  if (count > d->sqln) return;
  for (int i = 0; i < count; ++i) {
    SQLVAR& var = d->sqlvar[i];
    var.sqldata = nullptr;
    var.sqlind = nullptr;
    if (inputs) {
      var.sqltype = DT_STRING | DT_NULLS_ALLOWED;
      var.sqllen = 0;
      const char* n = sqlite3_bind_parameter_name(p->stmt, i + 1);
      FillName(var, n ? Ansi(n) : std::string("?"));
    } else {
      var.sqltype = p->columns[i].type;
      var.sqllen = p->columns[i].length;
      FillName(var, p->columns[i].name);
    }
  }
}

void Connection::BindInputs(sqlite3_stmt* stmt, int count, SQLDA* inputs) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (count == 0) return;
  if (!inputs || inputs->sqld < count) Fail(SQLE_NOT_ENOUGH_HOST_VARS, "Not enough values for host variables");
  for (int i = 0; i < count; ++i) BindVariable(stmt, i + 1, inputs->sqlvar[i]);
}

void Connection::StepToEnd(sqlite3_stmt* stmt) {
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) FailSqlite(db_, rc);
}

// A cursor is fetched from many times over: the last one found is kept
// (the map never drops a cursor, so the pointer stays good). Callers name
// it as they declared it, which the library's compare tells fastest.
Cursor& Connection::FindCursor(const char* name) {
  if (!name) name = "";
  if (lastCursor_ && (std::strcmp(lastCursor_->name.c_str(), name) == 0 || SameName(lastCursor_->name, name)))
    return *lastCursor_;
  return FindCursor(std::string(name));
}

Cursor& Connection::FindCursor(const std::string& name) {
  if (lastCursor_ && SameUpper(lastCursor_->name, name)) return *lastCursor_;
  auto it = cursors_.find(Upper(name));
  if (it == cursors_.end()) Fail(SQLE_CURSOR_NOT_DECLARED, "Cursor not declared");
  lastCursor_ = &it->second;
  return it->second;
}

Cursor& Connection::CurrentRowOf(const std::string& name, std::int64_t& rowid) {
  Cursor& c = FindCursor(name);
  if (!c.open) Fail(SQLE_CURSOR_NOT_OPEN, "Cursor not open");
  if (!c.hasRowids) Fail(SQLE_NON_UPDATEABLE_CURSOR, "Cursor cannot be updated");
  if (c.streaming) {
    if (c.position < 1 || c.position != c.rowsRead || c.finished) Fail(SQLE_NO_CURRENT_ROW, "No current row of cursor");
    rowid = sqlite3_column_int64(c.stmt, c.rowidAt);
  } else {
    if (c.position < 1 || c.position > c.rowCount) Fail(SQLE_NO_CURRENT_ROW, "No current row of cursor");
    rowid = c.rowids[c.position - 1];
  }
  return c;
}

void Connection::Run(Prepared& p, SQLDA* inputs) {
  // Besides changes, a statement that is no SELECT may attach a file or
  // set how columns are named.
  if (!p.translation.isSelect) schemaMayChange_ = true;
  FreeStatement(p);
  BindInputs(p.stmt, p.inputs, inputs);
  if (!p.translation.currentOf.empty()) {
    std::int64_t rowid = 0;
    Cursor& c = CurrentRowOf(p.translation.currentOf, rowid);
    if (AnsiCompareNoCase(c.statement->translation.baseTable, p.translation.baseTable) != 0)
      Fail(SQLE_NON_UPDATEABLE_CURSOR, "Cursor is not on table " + p.translation.baseTable);
    sqlite3_bind_int64(p.stmt, sqlite3_bind_parameter_index(p.stmt, kCurrentRowParameter), rowid);
  }
  if (!sqlite3_stmt_readonly(p.stmt)) EnsureTransaction();
  StepToEnd(p.stmt);
  if (!p.translation.currentOf.empty() && sqlite3_changes(db_) == 0)
    Fail(SQLE_NO_CURRENT_ROW, "No current row of cursor");
}

void Connection::Execute(const std::string& name, a_sql_statement_number* handle, SQLDA* inputs) {
  auto p = Find(name, handle);
  Run(*p, inputs);
}

// The transaction statements as the engine takes them; true when text was one.
bool Connection::TransactionStatement(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  if (w.empty()) return false;
  auto is = [&](std::size_t i, std::initializer_list<const char*> words) {
    if (i >= w.size()) return false;
    for (const char* x : words)
      if (AnsiCompareNoCase(w[i], x) == 0) return true;
    return false;
  };
  auto nameAt = [&](std::size_t i) {
    std::string n = i < w.size() ? w[i] : std::string();
    while (!n.empty() && n.back() == ';') n.pop_back();
    for (char c : n)
      if (!AnsiIsAlpha(c) && !(c >= '0' && c <= '9') && c != '_')
        Fail(SQLE_SYNTAX_ERROR, "Syntax error near '" + n + "'");
    return n;
  };
  const std::initializer_list<const char*> tran = {"TRAN", "TRANSACTION", "WORK"};
  if (is(0, {"BEGIN"}) && (w.size() == 1 || is(1, tran))) {
    nameAt(2);
    EnsureTransaction();
    ++namedTransactions_;
    return true;
  }
  if (is(0, {"COMMIT"}) && (w.size() == 1 || is(1, tran))) {
    nameAt(2);
    if (namedTransactions_ > 1) --namedTransactions_;
    else Commit();
    return true;
  }
  if (is(0, {"SAVEPOINT"})) {
    const std::string n = nameAt(1);
    EnsureTransaction();
    Exec(("SAVEPOINT \"" + AnsiToUtf8(n) + "\"").c_str());
    return true;
  }
  if (is(0, {"ROLLBACK"}) && is(1, {"TO"})) {
    const std::size_t at = is(2, {"SAVEPOINT"}) ? 3 : 2;
    const std::string n = nameAt(at);
    if (sqlite3_get_autocommit(db_)) Fail(SQLE_SAVEPOINT_NOT_FOUND, "Savepoint '" + n + "' not found");
    ReadCursorsInBlock();
    Exec(("ROLLBACK TO SAVEPOINT \"" + AnsiToUtf8(n) + "\"").c_str());
    return true;
  }
  if (is(0, {"ROLLBACK"}) && (w.size() == 1 || is(1, tran))) {
    Rollback();
    return true;
  }
  if (is(0, {"RELEASE"})) {
    const std::string n = nameAt(is(1, {"SAVEPOINT"}) ? 2 : 1);
    ReadCursorsInBlock();
    if (!sqlite3_get_autocommit(db_)) Exec(("RELEASE SAVEPOINT \"" + AnsiToUtf8(n) + "\"").c_str());
    return true;
  }
  return false;
}

void Connection::ExecuteImmediate(SQLCA*, const std::string& text) {
  if (TransactionStatement(text)) return;
  auto p = Compiled(text);
  p->name.clear();
  Run(*p, nullptr);
}

void Connection::Declare(const std::string& cursor, const std::string& name, a_sql_statement_number* handle) {
  auto p = Find(name, handle);
  Cursor& c = cursors_[Upper(cursor)];
  if (c.open) Fail(SQLE_CURSOR_ALREADY_OPEN, "Cursor already open");
  c = Cursor{};
  c.name = cursor;
  c.statement = p;
}

OwnedStatement Connection::Fresh(const std::string& ansiSql) {
  const std::string utf8 = AnsiToUtf8(ansiSql);
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, utf8.c_str(), static_cast<int>(utf8.size()), &stmt, nullptr);
  OwnedStatement own(stmt);
  if (rc != SQLITE_OK) FailSqlite(db_, rc);
  if (!stmt) Fail(SQLE_INVALID_STATEMENT, "Invalid statement");
  return own;
}

// The text p.stmt was prepared from.
const std::string& Connection::SqlOf(const Prepared& p) {
  return p.rowidColumn ? p.translation.cursorSql : p.translation.sql;
}

// The statement a cursor reads from: the prepared statement itself, or a
// copy of its own when another cursor reads from that one.
sqlite3_stmt* Connection::PrepareCursorStatement(Cursor& c, OwnedStatement& own) {
  Prepared& p = *c.statement;
  c.hasRowids = p.rowidAt >= 0;
  c.rowidAt = p.rowidAt;
  if (!p.reader) return p.stmt;
  own = Fresh(SqlOf(p));
  return own.get();
}

void Connection::BindValues(sqlite3_stmt* stmt, const std::vector<Value>& values) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  for (std::size_t i = 0; i < values.size(); ++i) BindValue(stmt, static_cast<int>(i) + 1, values[i]);
}

// Every row of stmt into the cursor's block (the first only, for oneRow).
void Connection::ReadWhole(Cursor& c, sqlite3_stmt* stmt, bool oneRow) {
  const int columns = static_cast<int>(c.width);
  std::vector<Value> values;
  std::vector<std::int64_t> ids;
  std::size_t count = 0;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) values.push_back(ColumnValue(stmt, i));
    ++count;
    if (c.hasRowids) ids.push_back(sqlite3_column_int64(stmt, c.rowidAt));
    if (oneRow) break;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Failure failure = StepFailure(db_, rc);
    sqlite3_reset(stmt);
    throw failure;
  }
  sqlite3_reset(stmt);
  c.values = std::move(values);
  c.rowCount = count;
  c.rowids = std::move(ids);
}

void Connection::ReleaseStatement(Cursor& c) {
  if (c.own) {
    c.own.reset();
  } else if (c.stmt) {
    sqlite3_reset(c.stmt);
    if (c.statement && c.statement->reader == &c) c.statement->reader = nullptr;
  }
  c.stmt = nullptr;
}

// The next row of a reading cursor's statement.
void Connection::Step(Cursor& c) {
  const int rc = sqlite3_step(c.stmt);
  if (rc == SQLITE_ROW) {
    ++c.rowsRead;
    return;
  }
  c.finished = true;
  if (rc != SQLITE_DONE) {
    Failure failure = StepFailure(db_, rc);
    ReleaseStatement(c);
    throw failure;
  }
  ReleaseStatement(c);
}

// The cursor's rows whole into its block. While its statement is still
// pending, a second statement reads them within the same read snapshot.
void Connection::ReadInBlock(Cursor& c) {
  if (!c.streaming) return;
  const Prepared& p = *c.statement;
  OwnedStatement again = Fresh(SqlOf(p));
  BindValues(again.get(), c.inputs);
  ReadWhole(c, again.get(), false);
  const bool afterLast = c.finished && c.position > c.rowsRead;
  ReleaseStatement(c);
  c.streaming = false;
  c.position = afterLast ? c.rowCount + 1 : std::min(c.position, c.rowCount + 1);
}

void Connection::ReadCursorsInBlock() {
  for (auto& [key, c] : cursors_)
    if (c.open && c.streaming) ReadInBlock(c);
}

// The prepared statement is about to be used again: a cursor reading from
// it takes its rows whole first.
void Connection::FreeStatement(Prepared& p) {
  if (p.reader) ReadInBlock(*p.reader);
}

void Connection::Open(SQLCA* sqlca, const std::string& cursor, SQLDA* inputs, bool oneRow, bool countRows) {
  Cursor& c = FindCursor(cursor);
  if (c.open) Fail(SQLE_CURSOR_ALREADY_OPEN, "Cursor already open");
  Prepared& p = *c.statement;
  std::vector<Value> values;
  if (p.inputs > 0) {
    if (!inputs || inputs->sqld < p.inputs) Fail(SQLE_NOT_ENOUGH_HOST_VARS, "Not enough values for host variables");
    for (int i = 0; i < p.inputs; ++i) values.push_back(InputValue(inputs->sqlvar[i]));
  }
  OwnedStatement own;
  sqlite3_stmt* stmt = PrepareCursorStatement(c, own);
  BindValues(stmt, values);
  c.width = p.columns.size();
  c.position = 0;
  c.rowsRead = 0;
  c.finished = false;
  c.values.clear();
  c.rowids.clear();
  c.rowCount = 0;
  c.inputs = std::move(values);
  if (oneRow || countRows) {
    ReadWhole(c, stmt, oneRow);
    c.streaming = false;
    sqlca->sqlerrd[2] = static_cast<std::int32_t>(c.rowCount);
  } else {
    // The first row is read at once, so that a statement that cannot run
    // fails here, as it does when the rows are counted.
    c.stmt = stmt;
    c.own = std::move(own);
    if (!c.own) p.reader = &c;
    c.streaming = true;
    try {
      Step(c);
    } catch (...) {
      ReleaseStatement(c);
      c.streaming = false;
      throw;
    }
    sqlca->sqlerrd[2] = c.finished ? 0 : -1;
  }
  c.open = true;
}

// A fetch served by the statement itself: false when the cursor had to be
// read in block first (the caller then serves it from the block).
bool Connection::FetchReading(SQLCA* sqlca, Cursor& c, int orientation, long offset, SQLDA* outputs) {
  // A row counted from the end needs the count.
  const bool fromEnd = orientation != CUR_RELATIVE && offset < 0;
  const long target = orientation == CUR_RELATIVE ? static_cast<long>(c.position) + offset : offset;
  const long read = static_cast<long>(c.rowsRead);
  if (!fromEnd && target < 1) {
    c.position = 0;
    SetResult(sqlca, SQLE_NOTFOUND, "Row not found");
    return true;
  }
  if (fromEnd || target < read || (target == read && c.finished)) {
    ReadInBlock(c);
    return false;
  }
  while (!c.finished && static_cast<long>(c.rowsRead) < target) Step(c);
  if (c.finished) {
    c.position = c.rowsRead + 1;
    SetResult(sqlca, SQLE_NOTFOUND, "Row not found");
    return true;
  }
  c.position = static_cast<std::size_t>(target);
  if (!outputs) Fail(SQLE_NO_DESCRIPTOR, "Invalid descriptor");
  const std::size_t count = std::min<std::size_t>(std::max<int>(outputs->sqld, 0), c.width);
  std::string scratch;
  for (std::size_t i = 0; i < count; ++i)
    StoreValue(sqlca, ColumnView(c.stmt, static_cast<int>(i), scratch), outputs->sqlvar[i]);
  return true;
}

void Connection::Fetch(SQLCA* sqlca, const char* cursor, int orientation, long offset,
                       SQLDA* outputs, bool forUpdate) {
  Cursor& c = FindCursor(cursor);
  if (!c.open) Fail(SQLE_CURSOR_NOT_OPEN, "Cursor not open");
  if (forUpdate) ReadInBlock(c);
  if (c.streaming && FetchReading(sqlca, c, orientation, offset, outputs)) return;
  const long n = static_cast<long>(c.rowCount);
  long target;
  if (orientation == CUR_RELATIVE) target = static_cast<long>(c.position) + offset;
  else target = offset >= 0 ? offset : n + 1 + offset;
  if (target < 1 || target > n) {
    c.position = target < 1 ? 0 : n + 1;
    SetResult(sqlca, SQLE_NOTFOUND, "Row not found");
    return;
  }
  if (forUpdate) EnsureTransaction();
  c.position = static_cast<std::size_t>(target);
  if (!outputs) Fail(SQLE_NO_DESCRIPTOR, "Invalid descriptor");
  const Value* row = c.values.data() + (c.position - 1) * c.width;
  const std::size_t count = std::min<std::size_t>(std::max<int>(outputs->sqld, 0), c.width);
  for (std::size_t i = 0; i < count; ++i) StoreValue(sqlca, row[i], outputs->sqlvar[i]);
}

void Connection::Close(const std::string& cursor) {
  Cursor& c = FindCursor(cursor);
  if (!c.open) Fail(SQLE_CURSOR_NOT_OPEN, "Cursor not open");
  ReleaseStatement(c);
  c.streaming = false;
  c.open = false;
  c.values.clear();
  c.rowCount = 0;
  c.rowids.clear();
  c.inputs.clear();
}

void Connection::Put(const std::string& cursor, SQLDA* values) {
  Cursor& c = FindCursor(cursor);
  if (!c.open) Fail(SQLE_CURSOR_NOT_OPEN, "Cursor not open");
  const Prepared& p = *c.statement;
  if (!c.hasRowids) Fail(SQLE_NON_UPDATEABLE_CURSOR, "Cursor cannot be updated");
  if (!values) Fail(SQLE_NO_DESCRIPTOR, "Invalid descriptor");
  const std::size_t count = std::min<std::size_t>(std::max<int>(values->sqld, 0), p.columns.size());
  std::string sql = "INSERT INTO \"" + p.translation.baseTable + "\" (";
  std::string marks;
  for (std::size_t i = 0; i < count; ++i) {
    if (p.columns[i].originName.empty()) Fail(SQLE_NON_UPDATEABLE_CURSOR, "Cursor cannot be updated");
    sql += (i ? ", \"" : "\"") + p.columns[i].originName + "\"";
    marks += i ? ", ?" : "?";
  }
  sql += ") VALUES (" + marks + ")";
  const std::string utf8 = AnsiToUtf8(sql);
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, utf8.c_str(), -1, &stmt, nullptr);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> own(stmt, sqlite3_finalize);
  if (rc != SQLITE_OK) FailSqlite(db_, rc);
  BindInputs(stmt, static_cast<int>(count), values);
  EnsureTransaction();
  StepToEnd(stmt);
}

void Connection::DeleteCurrent(const std::string& cursor) {
  std::int64_t rowid = 0;
  Cursor& c = CurrentRowOf(cursor, rowid);
  const std::string utf8 = AnsiToUtf8("DELETE FROM \"" + c.statement->translation.baseTable + "\" WHERE rowid = ?");
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, utf8.c_str(), -1, &stmt, nullptr);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> own(stmt, sqlite3_finalize);
  if (rc != SQLITE_OK) FailSqlite(db_, rc);
  sqlite3_bind_int64(stmt, 1, rowid);
  EnsureTransaction();
  StepToEnd(stmt);
  if (sqlite3_changes(db_) == 0) Fail(SQLE_NO_CURRENT_ROW, "No current row of cursor");
}

void Connection::SetOption(const std::string& user, const std::string& option, const std::string& value) {
  options_[Upper(user) + "." + Upper(option)] = value;
}

std::string Connection::Option(const std::string& user, const std::string& option) const {
  auto it = options_.find(Upper(user) + "." + Upper(option));
  return it == options_.end() ? std::string() : it->second;
}

}  // namespace tv::esql
