#pragma once
// One column value as the client keeps it (the rows of a cursor that was
// read whole, the values bound to a cursor's inputs) and its conversion to
// and from a descriptor variable.
#include "esql/sqlca.h"
#include "esql/sqlda.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv::esql {

struct Value {
  enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string bytes;  // Text: Windows-1252; Blob: the bytes
};

// A value without a copy of its bytes: a kept Value, or a column of the row
// a statement stands on (its text read in place when it is plain ASCII).
struct ValueView {
  Value::Kind kind = Value::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string_view bytes = "";  // Text: Windows-1252; Blob: the bytes (never a null pointer)
};

inline ValueView ViewOf(const Value& v) { return {v.kind, v.integer, v.real, v.bytes}; }

// The value of column i of the current row of a stepped statement.
Value ColumnValue(sqlite3_stmt* stmt, int i);
// The same as a view; a text that is not ASCII is converted into scratch,
// which the view then points into.
ValueView ColumnView(sqlite3_stmt* stmt, int i, std::string& scratch);

// Writes a value into a descriptor variable as its type reads it. A value
// that does not fit is cut and marks the area (sqlwarn); a null sets the
// indicator to -1, or, without indicator, writes an empty value.
void StoreValue(SQLCA* sqlca, const ValueView& value, SQLVAR& var);
inline void StoreValue(SQLCA* sqlca, const Value& value, SQLVAR& var) { StoreValue(sqlca, ViewOf(value), var); }

// The value of a descriptor variable as a statement parameter takes it.
// Throws Failure for a type it cannot read.
Value InputValue(const SQLVAR& var);
// Binds a value to parameter index of stmt.
void BindValue(sqlite3_stmt* stmt, int index, const Value& value);
inline void BindVariable(sqlite3_stmt* stmt, int index, const SQLVAR& var) {
  BindValue(stmt, index, InputValue(var));
}

// Dates and times as the client stores them in SQLite: "YYYY-MM-DD",
// "HH:MM:SS" and "YYYY-MM-DD HH:MM:SS", with ".ffffff" when there are
// microseconds.
struct DateTime {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  long microsecond = 0;
};
bool ParseDateTime(const std::string& text, DateTime& out);
std::string FormatTimestamp(const DateTime& dt);

}  // namespace tv::esql
