// Statements, one-row reads, cursors, transactions and new identifiers.
#include "Internal.h"

#include "esql/sqldef.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

using namespace linquet;

namespace {

// Runs SQL texts on numbered connections: plain statements, one-row reads, scrolling cursors,
// positioned changes, transactions and the search for a free id. Work on a connection goes through
// a Call, which is left by Done, Fail or FailPlain. A text with markers is rewritten, prepared,
// described and bound before it is executed or opened, and its prepared statement is dropped
// afterwards. Values come either from a va_list or from a field array, and both ways share the
// same helpers. A cursor's descriptors outlive the opening call and belong to the caller's cursor
// structure until it is freed.
constexpr std::size_t kStatementBuffer = 30000;
constexpr std::size_t kCursorBuffer = 8192;
constexpr std::size_t kFieldBuffer = 2048;
constexpr std::size_t kDeleteBuffer = 256;
constexpr std::size_t kMaxTransactionName = 37;
// The blanks at both ends are needed, as this is joined directly to the statement and the cursor
// name.
const char* const kCurrentOf = " WHERE CURRENT OF ";

// One place is kept for the terminator: with a buffer of 256, text and extra may come to 255
// characters together.
bool Fits(const char* text, std::size_t buffer, std::size_t extra = 0) {
  return std::strlen(text) + extra + 1 <= buffer;
}

// Frees both descriptors on each early return. One that must live longer has to be taken out with
// std::exchange first, as the cursor openers do.
struct Descriptors {
  SQLDA* in = nullptr;
  SQLDA* out = nullptr;
  ~Descriptors() {
    free_sqlda(in);
    free_sqlda(out);
  }
};

// Prepares text (markers rewritten) under name; with markers describes and
// binds the inputs, from the list or the fields. 0, or the failing id.
int PrepareAndBind(Call& call, const char* name, a_sql_statement_number& h, const std::string& text,
                   va_list* args, TagFIELDEXP* fields, Descriptors& d, Binding& storage, int failId,
                   int describeKind = SQL_DESCRIBE_INPUT) {
  std::string rewritten;
  const int markers = RewriteMarkers(text, rewritten);
  db_prepare(call.ca(), nullptr, name, &h, rewritten.c_str(), nullptr, nullptr, 3, 0);
  if (call.ca()->sqlcode != 0) return failId;
  // A text without markers normally ends here with d.in still null, which OpenFieldCursor uses to
  // notice values that have no marker.
  if (markers == 0 && !(fields && fields[0].pValue && describeKind == 0)) return 0;
  int id = failId;
  // id still holds failId unless the allocation fails.
  d.in = DescribeInputs(call.ca(), name, &h, describeKind ? describeKind : SQL_DESCRIBE_INPUT, &id);
  if (!d.in) return id;
  // The codes are read from the original text, because the rewritten one has host-variable names
  // in their place.
  const std::vector<std::string> list = MarkersOf(text);
  const bool bound = fields ? BindFields(d.in, fields, &list) : BindArguments(text, d.in, args, storage);
  // A failed binding is the caller's mistake and leaves no database error, so ERR_CALL sends
  // FailAfterPrepare to FailPlain.
  return bound ? 0 : ERR_CALL;
}

// Drops the statement before reporting, whichever way it leaves. It is also used when the prepare
// itself failed.
int FailAfterPrepare(Call& call, const char* name, a_sql_statement_number& h, int id) {
  const int code = call.ca()->sqlcode;
  if (id == ERR_CALL || id == ERR_SQLDA) {
    db_drop(call.ca(), nullptr, name, &h);
    return call.FailPlain(id);
  }
  // db_drop writes its own outcome into the same area. Without the saved copy, Fail would report
  // the drop and not the error that led here.
  SQLCA saved = *call.ca();
  db_drop(call.ca(), nullptr, name, &h);
  *call.ca() = saved;
  (void)code;
  return call.Fail(id);
}

// Runs a text that returns no rows. The name labels the prepared statement just for this call,
// since it is dropped on success and on failure.
int Execute(int n, const char* text, va_list* args, TagFIELDEXP* fields, std::size_t buffer, const char* name) {
  Call call(n, ERR_EXECUTE);
  if (!call.ok()) return call.result();
  if (!text) return call.FailPlain(ERR_EXECUTE);
  if (!Fits(text, buffer)) return call.FailPlain(ERR_TOO_LONG);
  a_sql_statement_number h = 0;
  Descriptors d;
  // Holds the copies of numeric arguments that d.in points to, so it must live until db_execute
  // has run.
  Binding storage;
  const int id = PrepareAndBind(call, name, h, text, args, fields, d, storage, ERR_EXECUTE,
                                fields ? 3 : SQL_DESCRIBE_INPUT);
  if (id) return FailAfterPrepare(call, name, h, id);
  db_execute(call.ca(), nullptr, name, &h, d.in, nullptr);
  // A positive code such as SQLCODE_NOTFOUND counts as a failure here too.
  if (call.ca()->sqlcode != 0) return FailAfterPrepare(call, name, h, ERR_EXECUTE);
  db_drop(call.ca(), nullptr, name, &h);
  return call.Done(0);
}

// The one-row read, outputs from the list or the field array.
int SelectOne(int n, const char* text, va_list* args, TagFIELDEXP* inputs, TagFIELDEXP* outputs,
              std::size_t buffer) {
  // Null outputs mean that the results go to pointers from the argument list.
  const char* name = outputs ? "query" : "sqlselec";
  Call call(n, ERR_FUNCTION);
  if (!call.ok()) return call.result();
  if (!text) return call.FailPlain(ERR_FUNCTION);
  if (!Fits(text, buffer)) return call.FailPlain(ERR_TOO_LONG);
  a_sql_statement_number h = 0;
  Descriptors d;
  Binding storage;
  int id = PrepareAndBind(call, name, h, text, args, inputs, d, storage, ERR_FUNCTION);
  if (id) return FailAfterPrepare(call, name, h, id);
  id = ERR_FUNCTION;
  d.out = DescribeOutputs(call.ca(), name, &h, &id, ERR_SQLDA);
  // PrepareAndBind succeeded, so the statement exists and has to be dropped on this path and on
  // those up to the open.
  if (!d.out) return FailAfterPrepare(call, name, h, id);
  db_declare(call.ca(), "SQLSelect", nullptr, name, &h, 0);
  // The open is tried after a good declare only, and the check below covers both.
  if (call.ca()->sqlcode == 0) db_open(call.ca(), "SQLSelect", nullptr, nullptr, nullptr, d.in, 0, 0, CUR_OPEN_ONE_ROW);
  if (call.ca()->sqlcode != 0) return FailAfterPrepare(call, name, h, ERR_FUNCTION);
  // The open cursor no longer needs the statement. From here on it is the cursor that has to be
  // closed on each way out.
  db_drop(call.ca(), nullptr, name, &h);
  if (outputs) {
    if (!BindFields(d.out, outputs, nullptr)) {
      db_close(call.ca(), "SQLSelect");
      return call.FailPlain(ERR_CALL);
    }
  } else {
    ReadAsStrings(d.out);
    // args is a pointer to the list, so reading goes on where the input values ended: the output
    // pointers follow the inputs in the same call.
    BindOutputs(d.out, args);
  }
  // A new cursor stands before its first row, so one step forward reads that row.
  db_fetch(call.ca(), "SQLSelect", CUR_RELATIVE, 1, d.out, 0, 0);
  // The close overwrites the area, so the result of the fetch is kept and put back for Fail.
  const SQLCA fetched = *call.ca();
  db_close(call.ca(), "SQLSelect");
  *call.ca() = fetched;
  // Finding no row is an answer and not an error. Other positive codes are warnings and pass as
  // success, unlike in the prepare and open above.
  if (fetched.sqlcode == SQLCODE_NOTFOUND) return call.Done(SQL_NOMOREROWS);
  if (fetched.sqlcode < 0) return call.Fail(ERR_FUNCTION);
  return call.Done(0);
}

// Fetches a walked cursor; setPointers takes the outputs from the list.
int ScanFetch(int n, TagSCANCURSOR* cursor, short mode, va_list* args, SQLDA** row, bool forUpdate, int failId,
              bool setPointers) {
  Call call(n, failId);
  if (!call.ok()) return call.result();
  // SQL_ScanFree sets pOutput to null, so a fetch after it ends here.
  if (!cursor || !cursor->pOutput) return call.FailPlain(failId);
  if (mode < 0 || mode > 2) {
    // The pointer-setting form fetches nothing; the buffer form reports it.
    return setPointers ? call.Done(0) : call.FailPlain(failId);
  }
  // The targets are set anew for each fetch, so the caller may pass other variables every time.
  // The buffer form leaves the descriptor's addresses alone.
  if (setPointers) BindOutputs(cursor->pOutput, args);
  // Next is one step from the current row; first and last are absolute positions, 1 and -1, the
  // latter counted from the end.
  const int orientation = mode == SQL_FETCH_NEXT ? CUR_RELATIVE : CUR_ABSOLUTE;
  const int offset = mode == SQL_FETCH_LAST ? -1 : 1;
  db_fetch(call.ca(), cursor->szName, orientation, offset, cursor->pOutput, 0, forUpdate ? CUR_FORUPDATE : 0);
  if (call.ca()->sqlcode == SQLCODE_NOTFOUND) return call.Done(SQL_NOMOREROWS);
  if (call.ca()->sqlcode < 0) return call.Fail(failId);
  // The caller gets the cursor's own descriptor and not a copy: the next fetch overwrites its
  // values, and SQL_ScanFree frees it.
  if (row) *row = cursor->pOutput;
  return call.Done(0);
}

// A positioned update: the text, " WHERE CURRENT OF " and the cursor.
int UpdateCurrent(int n, const char* cursor, const char* text, va_list* args, TagFIELDEXP* fields,
                  std::size_t buffer, const char* name) {
  Call call(n, ERR_UPDATE);
  if (!call.ok()) return call.result();
  if (!cursor || !text) return call.FailPlain(ERR_UPDATE);
  // The clause takes 18 characters. With a buffer of 2048 and a cursor named c1, the text may have
  // 2048 - 18 - 2 - 1 = 2027.
  if (!Fits(text, buffer, std::strlen(kCurrentOf) + std::strlen(cursor))) return call.FailPlain(ERR_TOO_LONG);
  std::string rewritten;
  RewriteMarkers(text, rewritten);
  // The clause is added after the rewriting, so nothing in the cursor name can be taken for a
  // marker.
  const std::string full = rewritten + kCurrentOf + cursor;
  a_sql_statement_number h = 0;
  Descriptors d;
  Binding storage;
  db_prepare(call.ca(), nullptr, name, &h, full.c_str(), nullptr, nullptr, 3, 0);
  // Nothing has been prepared yet, so there is no statement to drop.
  if (call.ca()->sqlcode != 0) return call.Fail(ERR_UPDATE);
  const std::vector<std::string> markers = MarkersOf(text);
  if (!markers.empty()) {
    int id = ERR_EXECUTE;
    d.in = DescribeInputs(call.ca(), name, &h, SQL_DESCRIBE_INPUT, &id);
    // A failed allocation is reported as ERR_EXECUTE, any other describe failure as ERR_UPDATE.
    if (!d.in) return FailAfterPrepare(call, name, h, id == ERR_SQLDA ? ERR_EXECUTE : ERR_UPDATE);
    const bool bound = fields ? BindFields(d.in, fields, &markers) : BindArguments(text, d.in, args, storage);
    if (!bound) return FailAfterPrepare(call, name, h, ERR_CALL);
  }
  // Without markers d.in is still null, and the statement runs with no host variables.
  db_execute(call.ca(), nullptr, name, &h, d.in, nullptr);
  if (call.ca()->sqlcode != 0) return FailAfterPrepare(call, name, h, ERR_UPDATE);
  db_drop(call.ca(), nullptr, name, &h);
  return call.Done(0);
}

// Inserts a row through an open cursor. The statement is not executed: it is prepared and
// described to get a descriptor that fits the markers, and the bound values then go in through
// db_put.
int InsertThrough(int n, const char* cursor, const char* text, va_list* args, TagFIELDEXP* fields,
                  const char* name) {
  Call call(n, fields ? ERR_EXECUTE : ERR_CALL);
  if (!call.ok()) return call.result();
  if (!cursor || !text) return call.FailPlain(ERR_CALL);
  if (!Fits(text, kFieldBuffer)) return call.FailPlain(ERR_TOO_LONG);
  std::string rewritten;
  // Without markers there are no values to put, so nothing is inserted and the call still
  // succeeds.
  if (RewriteMarkers(text, rewritten) == 0) return call.Done(0);
  a_sql_statement_number h = 0;
  db_prepare(call.ca(), nullptr, name, &h, rewritten.c_str(), nullptr, nullptr, 3, 0);
  if (call.ca()->sqlcode != 0) return call.Fail(ERR_CALL);
  Descriptors d;
  Binding storage;
  int id = ERR_EXECUTE;
  d.in = DescribeInputs(call.ca(), name, &h, SQL_DESCRIBE_INPUT, &id);
  if (!d.in) return FailAfterPrepare(call, name, h, ERR_EXECUTE);
  // The descriptor is an allocation of its own and stays usable after the drop. Failures below
  // therefore have no statement to clean up.
  db_drop(call.ca(), nullptr, name, &h);
  const std::vector<std::string> markers = MarkersOf(text);
  const bool bound = fields ? BindFields(d.in, fields, &markers) : BindArguments(text, d.in, args, storage);
  if (!bound) return call.FailPlain(ERR_CALL);
  db_put(call.ca(), cursor, d.in, 0);
  if (call.ca()->sqlcode != 0) return call.Fail(ERR_CALL);
  return call.Done(0);
}

// Executes a text at once on an open call; 0 or the area's failure.
bool Immediate(Call& call, const std::string& text) {
  db_execute_immediate(call.ca(), text.c_str(), 1);
  return call.ca()->sqlcode == 0;
}

// Opens "SQLNewIndex" on text; false when it fails (the area tells).
bool OpenNewIndex(Call& call, const std::string& text, SQLDA*& out, std::int32_t& value) {
  a_sql_statement_number h = 0;
  db_prepare(call.ca(), nullptr, "sqlselec", &h, text.c_str(), nullptr, nullptr, 3, 0);
  if (call.ca()->sqlcode != 0) return false;
  db_declare(call.ca(), "SQLNewIndex", nullptr, "sqlselec", &h, 0);
  if (call.ca()->sqlcode == 0) db_open(call.ca(), "SQLNewIndex", nullptr, nullptr, nullptr, nullptr, 0, 0, 0);
  // Keeps the outcome of the declare or the open over the drop that follows.
  const SQLCA opened = *call.ca();
  db_drop(call.ca(), nullptr, "sqlselec", &h);
  *call.ca() = opened;
  if (opened.sqlcode != 0) return false;
  // out is set just on success. From then on the caller has to pass it to CloseNewIndex, which
  // frees it.
  out = alloc_sqlda(1);
  out->sqld = 1;
  out->sqlvar[0].sqltype = DT_INT;
  out->sqlvar[0].sqllen = 4;
  // Each fetch overwrites this one variable, so it must outlive the descriptor, and a caller that
  // needs an earlier row has to save its value.
  out->sqlvar[0].sqldata = &value;
  return true;
}

// Fetches one row of "SQLNewIndex": 1 a row, 0 none, -1 an error.
int FetchNewIndex(Call& call, int orientation, int offset, SQLDA* out) {
  db_fetch(call.ca(), "SQLNewIndex", orientation, offset, out, 0, 0);
  if (call.ca()->sqlcode == SQLCODE_NOTFOUND) return 0;
  // Warnings count as errors here: any code other than 0 and SQLCODE_NOTFOUND gives -1.
  return call.ca()->sqlcode == 0 ? 1 : -1;
}

// Leaves the area as the last fetch left it and hands result straight back. A caller can thus
// close and report in one expression, and Fail still finds the code of the failed fetch.
int CloseNewIndex(Call& call, SQLDA* out, int result) {
  const SQLCA kept = *call.ca();
  db_close(call.ca(), "SQLNewIndex");
  *call.ca() = kept;
  free_sqlda(out);
  return result;
}

}  // namespace

// Declares variables and returns, so it has to be the whole body of a function. last must be the
// final named parameter, and the call passed in has to refer to args by that name.
#define LINQUET_VARIADIC(call, last)  \
  va_list args;                       \
  va_start(args, last);               \
  const int result = call;            \
  va_end(args);                       \
  return result

// The list comes as a pointer, so the values consumed here are also consumed for the caller.
int SQL_ExecuteIndirect(int n, const char* text, va_list* args) {
  return Execute(n, text, args, nullptr, kStatementBuffer, "sqlexec");
}
int SQL_Execute(int n, const char* text, ...) { LINQUET_VARIADIC(SQL_ExecuteIndirect(n, text, &args), text); }
// Without values the text must hold no markers: there is then neither a field nor a list to bind
// from, and the call fails.
int SQL_ProcessQuery(int n, const char* text, TagFIELDEXP* values) {
  if (!values) return Execute(n, text, nullptr, nullptr, kFieldBuffer, "query");
  return Execute(n, text, nullptr, values, kFieldBuffer, "query");
}

// The list holds the input values in marker order, then one output pointer per column. "SELECT
// name FROM t WHERE id = #LI" takes an int and then a char pointer.
int SQL_SelectOneIndirect(int n, const char* text, va_list* args) {
  return SelectOne(n, text, args, nullptr, nullptr, kStatementBuffer);
}
int SQL_SelectOne(int n, const char* text, ...) { LINQUET_VARIADIC(SQL_SelectOneIndirect(n, text, &args), text); }
int SQL_ProcessSelect(int n, const char* text, TagFIELDEXP* inputs, TagFIELDEXP* outputs) {
  // SelectOne would take null outputs as the sign to read pointers from a list, and there is none
  // here. The Call is opened first so that a bad connection is reported ahead of the missing
  // array.
  if (!outputs) {
    Call call(n, ERR_FUNCTION);
    return call.ok() ? call.FailPlain(ERR_CALL) : call.result();
  }
  return SelectOne(n, text, nullptr, inputs, outputs, kFieldBuffer);
}

// Opens a scrolling cursor and hands its descriptors to the structure, which owns them until
// SQL_ScanFree. On failure pInput and pOutput are not touched, though szName may already be set.
int SQL_ScanInitIndirect(int n, TagSCANCURSOR* cursor, const char* name, const char* text, va_list* args) {
  Call call(n, ERR_PREPARE_SELECT);
  if (!call.ok()) return call.result();
  if (!cursor || !name || !text) return call.FailPlain(ERR_PREPARE_SELECT);
  if (!Fits(text, kStatementBuffer)) return call.FailPlain(ERR_TOO_LONG);
  a_sql_statement_number h = 0;
  Descriptors d;
  Binding storage;
  int id = PrepareAndBind(call, "sqlscan", h, text, args, nullptr, d, storage, ERR_PREPARE_SELECT);
  if (id) return FailAfterPrepare(call, "sqlscan", h, id);
  id = ERR_PREPARE_SELECT;
  d.out = DescribeOutputs(call.ca(), "sqlscan", &h, &id, ERR_PREPARE_SELECT);
  if (!d.out) return FailAfterPrepare(call, "sqlscan", h, id);
  // Done once at the opening, as the types stay in the descriptor for all later fetches.
  ReadAsStrings(d.out);
  std::memset(cursor->szName, 0, sizeof cursor->szName);
  // One byte less than the field is copied, so the name stays terminated. A longer name is cut,
  // and later calls have to use szName.
  std::strncpy(cursor->szName, name, sizeof cursor->szName - 1);
  db_declare(call.ca(), cursor->szName, nullptr, "sqlscan", &h, 0);
  if (call.ca()->sqlcode == 0)
    db_open(call.ca(), cursor->szName, nullptr, nullptr, nullptr, d.in, 0, 0, CUR_OPEN_WALKED);
  if (call.ca()->sqlcode != 0) return FailAfterPrepare(call, "sqlscan", h, ERR_PREPARE_SELECT);
  db_drop(call.ca(), nullptr, "sqlscan", &h);
  // The client keeps the values bound at open (it may read the rows again
  // when the caller scrolls back), so no pointer into this call's
  // arguments is kept.
  if (d.in)
    for (int i = 0; i < d.in->sqld; ++i) d.in->sqlvar[i].sqldata = nullptr;
  // Leaving null behind moves the ownership to the cursor; otherwise the destructor of d would
  // free descriptors that the cursor still uses.
  cursor->pInput = std::exchange(d.in, nullptr);
  cursor->pOutput = std::exchange(d.out, nullptr);
  return call.Done(0);
}
int SQL_ScanInit(int n, TagSCANCURSOR* cursor, const char* name, const char* text, ...) {
  LINQUET_VARIADIC(SQL_ScanInitIndirect(n, cursor, name, text, &args), text);
}

int SQL_ScanCursorIndirect(int n, TagSCANCURSOR* c, short mode, va_list* args) {
  return ScanFetch(n, c, mode, args, nullptr, false, ERR_DATABASE, true);
}
int SQL_ScanCursor(int n, TagSCANCURSOR* c, short mode, ...) {
  va_list args;
  va_start(args, mode);
  const int result = SQL_ScanCursorIndirect(n, c, mode, &args);
  va_end(args);
  return result;
}
// Differs from SQL_ScanCursorIndirect in the CUR_FORUPDATE flag of the fetch and in the id
// reported on failure.
int SQL_ScanCursorForUpdateIndirect(int n, TagSCANCURSOR* c, short mode, va_list* args) {
  return ScanFetch(n, c, mode, args, nullptr, true, ERR_FETCH_FOR_UPDATE, true);
}
int SQL_ScanCursorForUpdate(int n, TagSCANCURSOR* c, short mode, ...) {
  va_list args;
  va_start(args, mode);
  const int result = SQL_ScanCursorForUpdateIndirect(n, c, mode, &args);
  va_end(args);
  return result;
}
int SQL_ScanNextIndirect(int n, TagSCANCURSOR* c, va_list* args) {
  return ScanFetch(n, c, SQL_FETCH_NEXT, args, nullptr, false, ERR_DATABASE, true);
}
int SQL_ScanNext(int n, TagSCANCURSOR* c, ...) { LINQUET_VARIADIC(SQL_ScanNextIndirect(n, c, &args), c); }
int SQL_ScanFirstIndirect(int n, TagSCANCURSOR* c, va_list* args) {
  return ScanFetch(n, c, SQL_FETCH_FIRST, args, nullptr, false, ERR_FIRST, true);
}
int SQL_ScanFirst(int n, TagSCANCURSOR* c, ...) { LINQUET_VARIADIC(SQL_ScanFirstIndirect(n, c, &args), c); }
// row is set after a successful fetch only. At the end of the rows it keeps its old value, so the
// result has to be tested first.
int SQL_ScanNextBuffer(int n, TagSCANCURSOR* c, SQLDA** row) {
  return ScanFetch(n, c, SQL_FETCH_NEXT, nullptr, row, false, ERR_DATABASE, false);
}
int SQL_ScanFirstBuffer(int n, TagSCANCURSOR* c, SQLDA** row) {
  return ScanFetch(n, c, SQL_FETCH_FIRST, nullptr, row, false, ERR_FIRST, false);
}
int SQL_ScanCursorBuffer(int n, TagSCANCURSOR* c, short mode, SQLDA** row) {
  return ScanFetch(n, c, mode, nullptr, row, false, ERR_DATABASE, false);
}
int SQL_ScanCursorForUpdateBuffer(int n, TagSCANCURSOR* c, short mode, SQLDA** row) {
  return ScanFetch(n, c, mode, nullptr, row, true, ERR_FETCH_FOR_UPDATE, false);
}

// Both descriptors go even when the close fails, and the pointers become null so that a second
// call does not free them again. The close's code is reported last.
int SQL_ScanFree(int n, TagSCANCURSOR* c) {
  Call call(n, ERR_FREE_SELECT);
  if (!call.ok()) return call.result();
  if (!c) return call.FailPlain(ERR_FREE_SELECT);
  db_close(call.ca(), c->szName);
  free_sqlda(std::exchange(c->pOutput, nullptr));
  free_sqlda(std::exchange(c->pInput, nullptr));
  if (call.ca()->sqlcode != 0) return call.Fail(ERR_FREE_SELECT);
  return call.Done(0);
}

// cursor is the name the cursor was opened with, not its structure.
int SQL_ScanUpdateIndirect(int n, const char* cursor, const char* text, va_list* args) {
  return UpdateCurrent(n, cursor, text, args, nullptr, kStatementBuffer, "sqlscmod");
}
int SQL_ScanUpdate(int n, const char* cursor, const char* text, ...) {
  LINQUET_VARIADIC(SQL_ScanUpdateIndirect(n, cursor, text, &args), text);
}
// The null and length checks come before a Call is opened, so they are reported whatever the state
// of the connection. A null text is left to UpdateCurrent.
int SQL_UpdateCursor(int n, const char* cursor, const char* text, TagFIELDEXP* values) {
  if (!cursor) return ErrorExit(n, ERR_UPDATE, 0);
  if (text && !Fits(text, kFieldBuffer, std::strlen(kCurrentOf) + std::strlen(cursor)))
    return ErrorExit(n, ERR_TOO_LONG, 0);
  return UpdateCurrent(n, cursor, text, nullptr, values, kFieldBuffer, "cursor");
}
// InsertThrough holds the text to kFieldBuffer, so the limit is 2048 here and not the 30000 of the
// other list forms.
int SQL_ScanInsertIndirect(int n, const char* cursor, const char* text, va_list* args) {
  return InsertThrough(n, cursor, text, args, nullptr, "sqlscmod");
}
int SQL_ScanInsert(int n, const char* cursor, const char* text, ...) {
  LINQUET_VARIADIC(SQL_ScanInsertIndirect(n, cursor, text, &args), text);
}
int SQL_InsertCursor(int n, const char* cursor, const char* text, TagFIELDEXP* values) {
  if (!cursor) return ErrorExit(n, ERR_CALL, 0);
  if (text && !Fits(text, kFieldBuffer)) return ErrorExit(n, ERR_TOO_LONG, 0);
  return InsertThrough(n, cursor, text, nullptr, values ? values : nullptr, "cursor");
}

// Deletes the row the cursor stands on without any statement text.
int SQL_ScanDelete(int n, const char* cursor) {
  Call call(n, ERR_DELETE);
  if (!call.ok()) return call.result();
  if (!cursor) return call.FailPlain(ERR_DELETE);
  db_delete(call.ca(), cursor, nullptr, nullptr);
  if (call.ca()->sqlcode != 0) return call.Fail(ERR_DELETE);
  return call.Done(0);
}

// text is the beginning of the statement, such as "DELETE FROM t", and gets the cursor clause
// added. It is executed at once, so markers in it are not rewritten.
int SQL_ScanDeleteOne(int n, const char* cursor, const char* text) {
  Call call(n, ERR_DELETE);
  if (!call.ok()) return call.result();
  if (!cursor || !text) return call.FailPlain(ERR_DELETE);
  if (!Fits(text, kDeleteBuffer, std::strlen(kCurrentOf) + std::strlen(cursor))) return call.FailPlain(ERR_TOO_LONG);
  if (!Immediate(call, std::string(text) + kCurrentOf + cursor)) return call.Fail(ERR_DELETE);
  return call.Done(0);
}

namespace {

// Opens a field-array cursor. bound: the text's markers are rewritten and
// bound from inputs; otherwise the text goes as it stands.
int OpenFieldCursor(int n, TagDBCURSOR* cursor, const char* text, bool bound, TagFIELDEXP* inputs,
                    TagFIELDEXP* outputs, long* rowCount) {
  if (!cursor || !text) return ErrorExit(n, ERR_PREPARE_SELECT, 0);
  if (!Fits(text, kCursorBuffer)) return ErrorExit(n, ERR_TOO_LONG, 0);
  Call call(n, ERR_PREPARE_SELECT);
  if (!call.ok()) return call.result();
  a_sql_statement_number h = 0;
  Descriptors d;
  if (bound) {
    // Stays empty: fields are bound where they lie, and just an argument list needs copies.
    Binding unused;
    const int id = PrepareAndBind(call, "cursor", h, text, nullptr, inputs, d, unused, ERR_PREPARE_SELECT);
    if (id) return FailAfterPrepare(call, "cursor", h, id == ERR_SQLDA ? ERR_PREPARE_SELECT : id);
    // Values given to a text without markers would be silently dropped.
    if (!d.in && inputs && inputs[0].pValue) return FailAfterPrepare(call, "cursor", h, ERR_CALL);
  } else {
    // A marker in this text reaches the database as written.
    db_prepare(call.ca(), nullptr, "cursor", &h, text, nullptr, nullptr, 3, 0);
    if (call.ca()->sqlcode != 0) return call.Fail(ERR_PREPARE_SELECT);
  }
  int id = ERR_PREPARE_SELECT;
  d.out = DescribeOutputs(call.ca(), "cursor", &h, &id, ERR_PREPARE_SELECT);
  if (!d.out) return FailAfterPrepare(call, "cursor", h, ERR_PREPARE_SELECT);
  // The descriptor points at the caller's variables, which therefore have to stay valid until
  // SQL_FreeCursor. Null outputs fail here too.
  if (!BindFields(d.out, outputs, nullptr)) return FailAfterPrepare(call, "cursor", h, ERR_CALL);
  // The caller must have filled szName; unlike SQL_ScanInit, this function takes no name.
  db_declare(call.ca(), cursor->szName, nullptr, "cursor", &h, 0);
  if (call.ca()->sqlcode == 0)
    db_open(call.ca(), cursor->szName, nullptr, nullptr, nullptr, d.in, 0, 0,
            rowCount ? CUR_OPEN_WALKED | CUR_OPEN_COUNT : CUR_OPEN_WALKED);
  if (call.ca()->sqlcode != 0) return FailAfterPrepare(call, "cursor", h, ERR_PREPARE_SELECT);
  // Has to be read before the drop, which reuses the area.
  if (rowCount) *rowCount = call.ca()->sqlerrd[2];
  db_drop(call.ca(), nullptr, "cursor", &h);
  // The client keeps the values bound at open: the input descriptor goes
  // with this call.
  cursor->pOutput = std::exchange(d.out, nullptr);
  return call.Done(0);
}

}  // namespace

// A null rowCount is allowed; the count is then not asked for at the open.
int SQL_InitCursor(int n, TagDBCURSOR* cursor, const char* text, TagFIELDEXP* outputs, long* rowCount) {
  return OpenFieldCursor(n, cursor, text, false, nullptr, outputs, rowCount);
}

// inputs may be null or empty when the text has no markers.
int SQL_InitBoundCursor(int n, TagDBCURSOR* cursor, const char* text, TagFIELDEXP* inputs, TagFIELDEXP* outputs,
                        long* rowCount) {
  return OpenFieldCursor(n, cursor, text, true, inputs, outputs, rowCount);
}

// bForUpdate in the cursor decides on the CUR_FORUPDATE flag; without it this is an ordinary
// fetch. The values land in the variables bound at the opening, so no pointers are passed.
int SQL_FetchForUpdate(int n, TagDBCURSOR* cursor, short mode) {
  if (!cursor || !cursor->pOutput) return ErrorExit(n, ERR_FETCH_FOR_UPDATE, 0);
  Call call(n, ERR_FETCH_FOR_UPDATE);
  if (!call.ok()) return call.result();
  if (mode < 0 || mode > 2) return call.FailPlain(ERR_FETCH_FOR_UPDATE);
  const int orientation = mode == SQL_FETCH_NEXT ? CUR_RELATIVE : CUR_ABSOLUTE;
  db_fetch(call.ca(), cursor->szName, orientation, mode == SQL_FETCH_LAST ? -1 : 1, cursor->pOutput, 0,
           cursor->bForUpdate ? CUR_FORUPDATE : 0);
  if (call.ca()->sqlcode == SQLCODE_NOTFOUND) return call.Done(SQL_NOMOREROWS);
  if (call.ca()->sqlcode < 0) return call.Fail(ERR_FETCH_FOR_UPDATE);
  return call.Done(0);
}

int SQL_FreeCursor(int n, TagDBCURSOR* cursor) {
  if (!cursor) return ErrorExit(n, ERR_FREE_SELECT, 0);
  Call call(n, ERR_FREE_SELECT);
  if (!call.ok()) return call.result();
  db_close(call.ca(), cursor->szName);
  // This kind of cursor keeps no input descriptor. The null makes a later SQL_FetchForUpdate
  // refuse the cursor.
  free_sqlda(std::exchange(cursor->pOutput, nullptr));
  if (call.ca()->sqlcode != 0) return call.Fail(ERR_FREE_SELECT);
  return call.Done(0);
}

// Any nonzero commit commits and zero rolls back; a failure of either is reported as ERR_COMMIT.
int SQL_Commit(int n, int commit) {
  Call call(n, ERR_CONNECTION);
  if (!call.ok()) return call.result();
  if (commit) db_commit(call.ca(), 0);
  else db_rollback(call.ca(), 0);
  if (call.ca()->sqlcode != 0) return call.Fail(ERR_COMMIT);
  return call.Done(0);
}

int SQL_BeginTransaction(int n, const char* name) {
  Call call(n, ERR_CONNECTION);
  if (!call.ok()) return call.result();
  // The name goes into the text unquoted, so it must pass as an identifier before a statement is
  // built from it.
  if (!IsIdentifier(name, kMaxTransactionName, false)) return call.FailPlain(ERR_BEGIN_TRANSACTION);
  // The savepoint gives SQL_EndTransaction a place to roll back to. The second statement is not
  // tried when the first fails, so the area holds the code of the one that failed.
  if (!Immediate(call, std::string("BEGIN TRAN ") + name) || !Immediate(call, std::string("SAVEPOINT ") + name))
    return call.Fail(ERR_BEGIN_TRANSACTION);
  return call.Done(0);
}

// Undoing rolls back to the savepoint and then still commits, which closes the transaction opened
// under that name. Work done before SQL_BeginTransaction is not undone by it.
int SQL_EndTransaction(int n, const char* name, int commit) {
  Call call(n, ERR_CONNECTION);
  if (!call.ok()) return call.result();
  if (!IsIdentifier(name, kMaxTransactionName, false)) return call.FailPlain(ERR_END_TRANSACTION);
  if (!commit && !Immediate(call, std::string("ROLLBACK TO SAVEPOINT ") + name)) return call.Fail(ERR_END_TRANSACTION);
  if (!Immediate(call, std::string("COMMIT TRAN ") + name)) return call.Fail(ERR_END_TRANSACTION);
  return call.Done(0);
}

// Gives the greatest value of the column plus one: 1, 2 and 7 give 8, and an empty table gives 1.
// Nothing is reserved; the number is taken once the caller stores it.
int SQL_NewId(int n, const char* column, const char* table, long* out) {
  Call call(n, ERR_NEW_ID);
  if (!call.ok()) return call.result();
  if (!out || !IsIdentifier(column, 128, false) || !IsIdentifier(table, 128, true)) return call.FailPlain(ERR_NEW_ID);
  SQLDA* d = nullptr;
  std::int32_t value = 0;
  const std::string text = std::string("SELECT ") + column + " FROM " + table + " ORDER BY " + column;
  if (!OpenNewIndex(call, text, d, value)) return call.Fail(ERR_NEW_ID);
  // The rows are in ascending order, so position -1, the last row, has the greatest value.
  const int got = FetchNewIndex(call, CUR_ABSOLUTE, -1, d);
  if (got < 0) return call.Fail(CloseNewIndex(call, d, ERR_NEW_ID));
  CloseNewIndex(call, d, 0);
  *out = (got ? value : 0) + 1;
  return call.Done(0);
}

// Tries the place after the greatest value in the range, then the lower limit, then the first gap.
// For 10 to 20: no rows give 10; a greatest value of 14 gives 15; 12 and 20 give 10; 10, 11, 13
// and 20 give 12. A full range sets *out to 0 and returns SQL_NOMOREROWS.
int SQL_NewRangeId(int n, const char* column, const char* table, long* out, long* low, long* high) {
  Call call(n, ERR_NEW_ID);
  if (!call.ok()) return call.result();
  if (!out || !low || !high || !IsIdentifier(column, 128, false) || !IsIdentifier(table, 128, true))
    return call.FailPlain(ERR_NEW_ID);
  // The limits may be given in either order.
  const long lo = std::min(*low, *high), hi = std::max(*low, *high);
  const std::string text = std::string("SELECT ") + column + " FROM " + table + " WHERE " + column +
                           " BETWEEN " + std::to_string(lo) + " AND " + std::to_string(hi) + " ORDER BY " + column;
  SQLDA* d = nullptr;
  std::int32_t value = 0;
  if (!OpenNewIndex(call, text, d, value)) return call.Fail(ERR_NEW_ID);
  long found = 0;
  bool full = false;
  int got = FetchNewIndex(call, CUR_ABSOLUTE, -1, d);
  if (got == 0) found = lo;
  else if (got > 0 && value < hi) found = value + 1L;
  else if (got > 0) {
    // The upper limit is taken, so the cursor goes back to the first row, and value now holds the
    // smallest number in use.
    got = FetchNewIndex(call, CUR_ABSOLUTE, 1, d);
    if (got > 0 && value > lo) found = lo;
    else if (got > 0) {
      long previous = value;
      // The range counts as full until a gap shows; the walk ends with got at 0 when there is
      // none.
      full = true;
      while ((got = FetchNewIndex(call, CUR_RELATIVE, 1, d)) > 0) {
        if (value != previous + 1) {
          full = false;
          found = previous + 1;
          break;
        }
        previous = value;
      }
    }
  }
  // A failed fetch also ends the walk with full still set, so this check has to come before *out
  // is written.
  if (got < 0) return call.Fail(CloseNewIndex(call, d, ERR_NEW_ID));
  CloseNewIndex(call, d, 0);
  *out = full ? 0 : found;
  return call.Done(full ? SQL_NOMOREROWS : 0);
}
