/*
 * Moves values between SQLite and the descriptor variables of a program. A column becomes a Value
 * that owns its bytes or a ValueView that borrows them, and StoreValue writes a view in the form
 * the variable's type asks for. The other way, InputValue reads a variable into a Value and
 * BindValue hands it to a statement. Text is Windows-1252 between these steps, so it is converted
 * from UTF-8 where a column is read and back where it is bound.
 */
#include "Value.h"

#include "Errors.h"
#include "esql/sqldef.h"
#include "win32/ByteIO.h"
#include "win32/WinText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tv::esql {

// Copies the column out, so the result outlives the next step of the statement. A NULL leaves the
// Value in its default Null state.
Value ColumnValue(sqlite3_stmt* stmt, int i) {
  Value v;
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      v.kind = Value::Integer;
      v.integer = sqlite3_column_int64(stmt, i);
      break;
    case SQLITE_FLOAT:
      v.kind = Value::Real;
      v.real = sqlite3_column_double(stmt, i);
      break;
    case SQLITE_TEXT: {
      v.kind = Value::Text;
      // The text is asked for before its length: this call may convert the column to UTF-8, and
      // the byte count must belong to that form.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      v.bytes = Utf8ToAnsi(std::string_view(p, sqlite3_column_bytes(stmt, i)));
      break;
    }
    case SQLITE_BLOB: {
      v.kind = Value::Blob;
      const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
      v.bytes.assign(p ? p : "", sqlite3_column_bytes(stmt, i));
      break;
    }
    default:
      break;
  }
  return v;
}

namespace {

// Eight bytes a step: every text column of every row fetched passes here.
bool IsAscii(const char* p, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    // memcpy reads the word from any alignment. With the first non-ASCII byte at index 8 of 10,
    // this word passes and the loop over the tail finds it.
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

}  // namespace

// The column's value is taken once and read through SQLite's value
// functions: each column function would check the statement and the
// connection's error state again. The value is the statement's own, left
// unprotected; that holds because one thread at a time uses a connection.
ValueView ColumnView(sqlite3_stmt* stmt, int i, std::string& scratch) {
  ValueView v;
  sqlite3_value* column = sqlite3_column_value(stmt, i);
  switch (sqlite3_value_type(column)) {
    case SQLITE_INTEGER:
      v.kind = Value::Integer;
      v.integer = sqlite3_value_int64(column);
      break;
    case SQLITE_FLOAT:
      v.kind = Value::Real;
      v.real = sqlite3_value_double(column);
      break;
    case SQLITE_TEXT: {
      v.kind = Value::Text;
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(column));
      const char* p = text ? text : "";
      const int n = text ? sqlite3_value_bytes(column) : 0;
      if (IsAscii(p, n)) {
        // This view points into SQLite's own buffer and holds only until the statement is stepped,
        // reset or finalized.
        v.bytes = std::string_view(p, n);
      } else {
        // Converted text lives in the caller's scratch, so using the same scratch for another
        // column can invalidate an earlier view.
        scratch = Utf8ToAnsi(std::string_view(p, n));
        v.bytes = scratch;
      }
      break;
    }
    case SQLITE_BLOB: {
      v.kind = Value::Blob;
      const auto* p = static_cast<const char*>(sqlite3_value_blob(column));
      v.bytes = std::string_view(p ? p : "", sqlite3_value_bytes(column));
      break;
    }
    default:
      break;
  }
  return v;
}

namespace {

// Numbers are rendered in the C locale, integers without a fraction and
// reals with up to 15 significant digits.
std::string RealText(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

// The value as text; numbers are rendered into scratch.
std::string_view TextOf(const ValueView& v, std::string& scratch) {
  switch (v.kind) {
    case Value::Integer: return scratch = std::to_string(v.integer);
    case Value::Real: return scratch = RealText(v.real);
    case Value::Text:
    case Value::Blob: return v.bytes;
    default: return std::string_view("", 0);  // never a null pointer: callers copy from it
  }
}

std::string AsText(const ValueView& v) {
  std::string scratch;
  return std::string(TextOf(v, scratch));
}

// Text counts as far as it reads as a number: "12.5 kr" gives 12.5, "abc" gives 0. It is copied
// because strtod needs a terminator, which a view does not promise.
double AsReal(const ValueView& v) {
  switch (v.kind) {
    case Value::Integer: return static_cast<double>(v.integer);
    case Value::Real: return v.real;
    case Value::Text: return std::strtod(std::string(v.bytes).c_str(), nullptr);
    default: return 0;
  }
}

// Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2, also when they come as text.
std::int64_t AsInteger(const ValueView& v) {
  switch (v.kind) {
    case Value::Integer: return v.integer;
    case Value::Real: return static_cast<std::int64_t>(v.real);
    case Value::Text: return static_cast<std::int64_t>(std::strtod(std::string(v.bytes).c_str(), nullptr));
    default: return 0;
  }
}

// Day of the week (0 Sunday) and of the year (0 based) of a date.
int DayOfWeek(int y, int m, int d) {
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count to the year before, which puts the leap day at the end of the
  // counted year. For 2024-03-01 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5,
  // a Friday.
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[(m - 1) % 12] + d) % 7;
}
int DayOfYear(int y, int m, int d) {
  static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return before[(m - 1) % 12] + (m > 2 && leap ? 1 : 0) + d - 1;
}

// Writes the 16 bytes in the order TimestampStructText reads them, so the two must change
// together. Text that does not parse is written as year 0, January 1, midnight.
void StoreTimestampStruct(const ValueView& v, void* data) {
  DateTime dt;
  if (!ParseDateTime(AsText(v), dt)) dt = DateTime{};
  std::vector<std::uint8_t> bytes;
  ByteWriter w(bytes);
  w.U16(static_cast<std::uint16_t>(dt.year));
  // Months are 0 based in the structure and 1 based in DateTime; the reader adds the 1 back.
  w.U8(static_cast<std::uint8_t>(dt.month - 1));
  w.U8(static_cast<std::uint8_t>(dt.year ? DayOfWeek(dt.year, dt.month, dt.day) : 0));
  w.U16(static_cast<std::uint16_t>(dt.year ? DayOfYear(dt.year, dt.month, dt.day) : 0));
  w.U8(static_cast<std::uint8_t>(dt.day));
  w.U8(static_cast<std::uint8_t>(dt.hour));
  w.U8(static_cast<std::uint8_t>(dt.minute));
  w.U8(static_cast<std::uint8_t>(dt.second));
  w.Zeros(2);
  w.U32(static_cast<std::uint32_t>(dt.microsecond));
  std::memcpy(data, bytes.data(), bytes.size());
}

std::string TimestampStructText(const void* data) {
  ByteReader r(data, sizeof(SQLDATETIME));
  DateTime dt;
  dt.year = r.U16();
  dt.month = r.U8() + 1;
  r.Skip(3);
  dt.day = r.U8();
  dt.hour = r.U8();
  dt.minute = r.U8();
  dt.second = r.U8();
  r.Skip(2);
  dt.microsecond = static_cast<long>(r.U32());
  return FormatTimestamp(dt);
}

// Packed decimal: two digits a byte, most significant first, the last
// nibble the sign (0xC plus, 0xD minus); scale digits after the point.
void StoreDecimal(const ValueView& v, int len, void* data) {
  const int prec = DECIMALPREC(len), scale = DECIMALSCALE(len);
  const int bytes = DECIMALSTORAGE(len);
  const int digits = bytes * 2 - 1;
  double d = AsReal(v);
  const bool negative = d < 0;
  char text[400];
  // Scaling turns the value into whole units, and %.0f rounds off the rest: -12.5 at scale 2
  // becomes 1250, is padded to 01250 and is stored in 3 bytes as 01 25 0D.
  std::snprintf(text, sizeof text, "%.0f", std::fabs(d) * std::pow(10.0, scale));
  std::string s = text;
  if (static_cast<int>(s.size()) > digits) s = s.substr(s.size() - digits);
  s.insert(0, digits - s.size(), '0');
  (void)prec;
  auto* out = static_cast<std::uint8_t*>(data);
  for (int i = 0; i < bytes; ++i) {
    const int hi = s[2 * i] - '0';
    const int lo = i == bytes - 1 ? (negative ? 0xD : 0xC) : s[2 * i + 1] - '0';
    out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
}

// Undoes StoreDecimal and keeps the leading zeros: 01 25 0D at scale 2 gives 01250, then -012.50.
// A nibble above 9 is read as 9.
std::string DecimalText(int len, const void* data) {
  const int scale = DECIMALSCALE(len), bytes = DECIMALSTORAGE(len);
  const auto* in = static_cast<const std::uint8_t*>(data);
  std::string digits;
  bool negative = false;
  for (int i = 0; i < bytes; ++i) {
    digits += static_cast<char>('0' + std::min(9, in[i] >> 4));
    if (i == bytes - 1) negative = (in[i] & 0xF) == 0xD;
    else digits += static_cast<char>('0' + std::min(9, in[i] & 0xF));
  }
  if (scale > 0 && scale < static_cast<int>(digits.size()))
    digits.insert(digits.size() - scale, 1, '.');
  return (negative ? "-" : "") + digits;
}

// The buffer starts with three 32-bit fields: the room, the bytes stored and the full length. With
// room 10 and a 25-byte value they become 10, 10 and 25, which tells the caller how much was cut.
void StoreLong(SQLCA* sqlca, std::string_view s, void* data) {
  // array_len is the caller's room; the value is cut to it.
  ByteReader r(data, 4);
  const std::uint32_t room = r.U32();
  const std::uint32_t n = std::min<std::uint32_t>(room, static_cast<std::uint32_t>(s.size()));
  std::vector<std::uint8_t> head;
  ByteWriter w(head);
  w.U32(room);
  w.U32(n);
  w.U32(static_cast<std::uint32_t>(s.size()));
  std::memcpy(data, head.data(), head.size());
  std::memcpy(static_cast<char*>(data) + head.size(), s.data(), n);
  if (n < s.size()) SetTruncated(sqlca);
}

// A 16-bit length, then at most room bytes.
void StoreCounted(SQLCA* sqlca, std::string_view s, int room, void* data) {
  const std::size_t n = std::min<std::size_t>(std::max(room, 0), s.size());
  const std::uint16_t len = static_cast<std::uint16_t>(n);
  std::memcpy(data, &len, 2);
  std::memcpy(static_cast<char*>(data) + 2, s.data(), n);
  if (n < s.size()) SetTruncated(sqlca);
}

// A zero-terminated string in room bytes, terminator included.
void StoreString(SQLCA* sqlca, std::string_view s, int room, void* data) {
  if (room <= 0) return;
  // One byte is kept for the terminator: with room 4, "rad 5" is stored as "rad" and marked as
  // cut.
  const std::size_t n = std::min<std::size_t>(room - 1, s.size());
  std::memcpy(data, s.data(), n);
  static_cast<char*>(data)[n] = 0;
  if (n < s.size()) SetTruncated(sqlca);
}

// Text that parses is rewritten in the form of the requested type, so "2024-03-01" asked for as
// DT_TIMESTAMP becomes "2024-03-01 00:00:00". Other text and values of other kinds pass through as
// they are, without an error.
std::string DateText(const ValueView& v, int type) {
  if (v.kind != Value::Text) return AsText(v);
  DateTime dt;
  if (!ParseDateTime(std::string(v.bytes), dt)) return std::string(v.bytes);
  char buf[40];
  if (type == DT_DATE) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", dt.year, dt.month, dt.day);
    return buf;
  }
  if (type == DT_TIME) {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", dt.hour, dt.minute, dt.second);
    std::string t = buf;
    if (dt.microsecond) {
      std::snprintf(buf, sizeof buf, ".%06ld", dt.microsecond);
      t += buf;
    }
    return t;
  }
  return FormatTimestamp(dt);
}

}  // namespace

// Accepts a date, a time or both, parted by a blank or a T; seconds and fraction may be absent.
// Writes out only on success, so a failed parse leaves the caller's fields as they were.
bool ParseDateTime(const std::string& text, DateTime& out) {
  DateTime dt;
  const char* p = text.c_str();
  int n = 0;
  if (std::sscanf(p, "%4d-%2d-%2d%n", &dt.year, &dt.month, &dt.day, &n) == 3) {
    p += n;
    if (*p == ' ' || *p == 'T') ++p;
    else if (*p) return false;
  } else {
    // A bare time such as 12:30 has already put 12 into the year before the missing dash stopped
    // the scan.
    dt.year = 0;
  }
  if (*p) {
    n = 0;
    if (std::sscanf(p, "%2d:%2d%n", &dt.hour, &dt.minute, &n) < 2) return false;
    p += n;
    if (*p == ':') {
      n = 0;
      if (std::sscanf(p + 1, "%2d%n", &dt.second, &n) < 1) return false;
      p += 1 + n;
    }
    if (*p == '.') {
      ++p;
      // Each digit weighs a tenth of the one before: .25 gives 200000 + 50000 = 250000. After six
      // digits the weight is 0, so further digits are read but add nothing.
      long scale = 100000;
      while (*p >= '0' && *p <= '9') {
        dt.microsecond += (*p - '0') * scale;
        scale /= 10;
        ++p;
      }
    }
    if (*p) return false;
  }
  out = dt;
  return true;
}

std::string FormatTimestamp(const DateTime& dt) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", dt.year, dt.month, dt.day,
                dt.hour, dt.minute, dt.second);
  std::string s = buf;
  // The six digits keep the leading zeros: 5 microseconds give .000005, which ParseDateTime reads
  // back as 5.
  if (dt.microsecond) {
    std::snprintf(buf, sizeof buf, ".%06ld", dt.microsecond);
    s += buf;
  }
  return s;
}

void StoreValue(SQLCA* sqlca, const ValueView& value, SQLVAR& var) {
  const int type = var.sqltype & DT_TYPES;
  if (value.kind == Value::Null) {
    if (var.sqlind) {
      *var.sqlind = -1;
      // A null reported through the indicator leaves the data buffer untouched.
      return;
    }
  } else if (var.sqlind) {
    *var.sqlind = 0;
  }
  if (!var.sqldata) return;
  // Without an indicator a null is written as the type's empty value.
  std::string scratch;
  switch (type) {
    case DT_INT: {
      const std::int32_t x = static_cast<std::int32_t>(AsInteger(value));
      std::memcpy(var.sqldata, &x, 4);
      break;
    }
    case DT_SMALLINT: {
      const std::int16_t x = static_cast<std::int16_t>(AsInteger(value));
      std::memcpy(var.sqldata, &x, 2);
      break;
    }
    case DT_FLOAT: {
      const float x = static_cast<float>(AsReal(value));
      std::memcpy(var.sqldata, &x, 4);
      break;
    }
    case DT_DOUBLE: {
      const double x = AsReal(value);
      std::memcpy(var.sqldata, &x, 8);
      break;
    }
    case DT_STRING:
      StoreString(sqlca, TextOf(value, scratch), var.sqllen, var.sqldata);
      break;
    case DT_DATE:
    case DT_TIME:
    case DT_TIMESTAMP:
      StoreString(sqlca, DateText(value, type), var.sqllen, var.sqldata);
      break;
    case DT_FIXCHAR: {
      const std::string_view s = TextOf(value, scratch);
      const std::size_t room = std::max<int>(var.sqllen, 0);
      const std::size_t n = std::min(room, s.size());
      std::memcpy(var.sqldata, s.data(), n);
      // Fixed-width text has no terminator and is filled with blanks: "rad 5" in 8 bytes gets
      // three.
      std::memset(static_cast<char*>(var.sqldata) + n, ' ', room - n);
      if (s.size() > room) SetTruncated(sqlca);
      break;
    }
    case DT_VARCHAR:
    case DT_BINARY:
      StoreCounted(sqlca, TextOf(value, scratch), var.sqllen, var.sqldata);
      break;
    case DT_LONGVARCHAR:
    case DT_LONGBINARY:
      StoreLong(sqlca, TextOf(value, scratch), var.sqldata);
      break;
    case DT_TIMESTAMP_STRUCT:
      StoreTimestampStruct(value, var.sqldata);
      break;
    case DT_DECIMAL:
      // For DT_DECIMAL sqllen packs precision and scale and is not a byte count.
      StoreDecimal(value, var.sqllen, var.sqldata);
      break;
    default:
      Fail(SQLE_CONVERSION_ERROR, "Cannot convert to type " + std::to_string(type));
  }
}

Value InputValue(const SQLVAR& var) {
  const int type = var.sqltype & DT_TYPES;
  Value v;
  // A negative indicator means null whatever the buffer holds, so the buffer is not read.
  if ((var.sqlind && *var.sqlind < 0) || !var.sqldata) return v;
  auto text = [&](const std::string& ansi) {
    v.kind = Value::Text;
    v.bytes = ansi;
  };
  auto integer = [&](std::int64_t x) {
    v.kind = Value::Integer;
    v.integer = x;
  };
  auto real = [&](double x) {
    v.kind = Value::Real;
    v.real = x;
  };
  const char* data = static_cast<const char*>(var.sqldata);
  switch (type) {
    case DT_INT: {
      std::int32_t x;
      std::memcpy(&x, data, 4);
      integer(x);
      break;
    }
    case DT_SMALLINT: {
      std::int16_t x;
      std::memcpy(&x, data, 2);
      integer(x);
      break;
    }
    case DT_FLOAT: {
      float x;
      std::memcpy(&x, data, 4);
      real(x);
      break;
    }
    case DT_DOUBLE: {
      double x;
      std::memcpy(&x, data, 8);
      real(x);
      break;
    }
    case DT_STRING:
    case DT_DATE:
    case DT_TIME:
    case DT_TIMESTAMP:
      text(std::string(data));
      break;
    case DT_FIXCHAR: {
      std::string s(data, std::max<int>(var.sqllen, 0));
      // The text ends at the first zero byte if there is one; trailing blanks stay.
      s.erase(std::find(s.begin(), s.end(), '\0'), s.end());
      text(s);
      break;
    }
    case DT_VARCHAR:
    case DT_BINARY: {
      std::uint16_t len;
      std::memcpy(&len, data, 2);
      // The length prefix is capped at the declared size: a prefix of 20 with sqllen 8 reads 8
      // bytes.
      if (var.sqllen >= 0) len = std::min<std::uint16_t>(len, static_cast<std::uint16_t>(var.sqllen));
      text(std::string(data + 2, len));
      // The helper marked the value as Text; binary data must become Blob, or BindValue would
      // convert its bytes to UTF-8.
      if (type == DT_BINARY) v.kind = Value::Blob;
      break;
    }
    case DT_LONGVARCHAR:
    case DT_LONGBINARY: {
      ByteReader r(data, 12);
      r.U32();
      const std::uint32_t stored = r.U32();
      text(std::string(data + 12, stored));
      if (type == DT_LONGBINARY) v.kind = Value::Blob;
      break;
    }
    case DT_TIMESTAMP_STRUCT:
      text(TimestampStructText(data));
      break;
    case DT_DECIMAL:
      // As text the value keeps each decimal digit, which a double might round.
      text(DecimalText(var.sqllen, data));
      break;
    default:
      Fail(SQLE_CONVERSION_ERROR, "Cannot convert host variable of type " + std::to_string(type));
  }
  return v;
}

void BindValue(sqlite3_stmt* stmt, int index, const Value& v) {
  switch (v.kind) {
    case Value::Null: sqlite3_bind_null(stmt, index); break;
    case Value::Integer: sqlite3_bind_int64(stmt, index, v.integer); break;
    case Value::Real: sqlite3_bind_double(stmt, index, v.real); break;
    case Value::Text: {
      const std::string utf8 = AnsiToUtf8(v.bytes);
      // The converted string ends with this case, so SQLite has to make its own copy.
      sqlite3_bind_text(stmt, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
      break;
    }
    case Value::Blob:
      // Copied too, since v may be a temporary, as it is in BindVariable. An empty blob still has
      // a non-null pointer here; a null one would bind NULL.
      sqlite3_bind_blob(stmt, index, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
      break;
  }
}

}  // namespace tv::esql
