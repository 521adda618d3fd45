#pragma once
// One column value as the client keeps it (rows of a cursor are read whole
// when it opens) and its conversion to and from a descriptor variable.
#include "esql/sqlca.h"
#include "esql/sqlda.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tv::esql {

struct Value {
  enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string bytes;  // Text: Windows-1252; Blob: the bytes
};

// The value of column i of the current row of a stepped statement.
Value ColumnValue(sqlite3_stmt* stmt, int i);

// Writes a value into a descriptor variable as its type reads it. A value
// that does not fit is cut and marks the area (sqlwarn); a null sets the
// indicator to -1, or, without indicator, writes an empty value.
void StoreValue(SQLCA* sqlca, const Value& value, SQLVAR& var);

// Binds the value of a descriptor variable to parameter index of stmt.
// Throws Failure for a type it cannot read.
void BindVariable(sqlite3_stmt* stmt, int index, const SQLVAR& var);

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
