// Typed markers: their rewrite into host-variable names, and the binding
// of the values of an argument list or a field array to a descriptor.
#include "Internal.h"

#include "esql/SqlText.h"
#include "esql/sqldef.h"

#include <cstring>

namespace linquet {

namespace {

// Turns a statement's typed markers into host-variable names and fills a descriptor with the
// types, lengths and addresses of the values. MarkersOf and RewriteMarkers share ForEachMarker, so
// the n-th code found belongs to the n-th sqlvar. The describe functions allocate the descriptor,
// then BindArguments or BindFields points it at values that must stay alive until the database has
// used them. SQL_DecodeBuffer works the other way and copies a fetched row into the caller's
// variables.
constexpr const char* kCodes[] = {"LI", "SI", "ST", "FL", "TS", "TM", "DT", "DC", "DB", "VC", "BI"};
// Twenty-six letters times ten digits: the names run from :a0 to :z9. RewriteMarkers leaves a
// marker past the last name as it was written.
constexpr int kMaxMarkers = 260;

// Zero stands for the end of the text, so a marker may close the statement. #LIX is no marker,
// because X does not end one.
bool EndsMarker(char c) { return c == 0 || c == '\t' || c == ' ' || c == ')' || c == ','; }

// The one tokenizer of markers: a "#" outside quoted literals and
// identifiers, one of the eleven codes in upper case, and an end character.
template <typename F>
void ForEachMarker(const std::string& text, F&& found) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t skipped = tv::SqlSkipQuoted(text, i);
    if (skipped != i) {
      i = skipped;
      continue;
    }
    // A # with just one character behind it passes this test too; substr then gives a single
    // character, which matches no code.
    if (text[i] == '#' && i + 2 < text.size() + 1) {
      const std::string code = text.substr(i + 1, 2);
      const char after = i + 3 < text.size() ? text[i + 3] : 0;
      bool known = false;
      for (const char* c : kCodes) known = known || code == c;
      if (known && code.size() == 2 && EndsMarker(after)) {
        found(i, code);
        // The end character is not consumed: in "#LI,#ST" the scan goes on at the comma.
        i += 3;
        continue;
      }
    }
    ++i;
  }
}

}  // namespace

// Repeated codes are kept, since each occurrence takes its own value: "(#LI,#ST,#LI)" gives LI,
// ST, LI.
std::vector<std::string> MarkersOf(const std::string& text) {
  std::vector<std::string> markers;
  ForEachMarker(text, [&](std::size_t, const std::string& code) { markers.push_back(code); });
  return markers;
}

// A marker and its new name are both three characters long, so an offset found in text also holds
// in out. The thirteenth marker has count 12 and becomes :b2.
int RewriteMarkers(const std::string& text, std::string& out) {
  out = text;
  int count = 0;
  ForEachMarker(text, [&](std::size_t at, const std::string&) {
    if (count >= kMaxMarkers) return;
    out[at] = ':';
    out[at + 1] = static_cast<char>('a' + count / 10);
    out[at + 2] = static_cast<char>('0' + count % 10);
    ++count;
  });
  return count;
}

// Starts with room for one variable; if the describe reports more, it allocates exactly that many
// and describes again. The caller owns the result. On null, *id is changed just for a failed
// allocation; otherwise the caller's preset id stands and ca holds the database's code.
SQLDA* DescribeInputs(SQLCA* ca, const char* statement, a_sql_statement_number* handle, int kind, int* id) {
  SQLDA* d = alloc_sqlda(1);
  if (!d) {
    *id = ERR_SQLDA;
    return nullptr;
  }
  db_describe(ca, nullptr, statement, handle, d, kind);
  if (ca->sqlcode == 0 && d->sqld > d->sqln) {
    const int count = d->sqld;
    free_sqlda(d);
    d = alloc_sqlda(count);
    if (!d) {
      *id = ERR_SQLDA;
      return nullptr;
    }
    db_describe(ca, nullptr, statement, handle, d, kind);
  }
  if (ca->sqlcode != 0) {
    free_sqlda(d);
    return nullptr;
  }
  return d;
}

// Callers must preset *id, as it is read when the describe fails. Just an allocation failure is
// turned into allocId.
SQLDA* DescribeOutputs(SQLCA* ca, const char* statement, a_sql_statement_number* handle, int* id, int allocId) {
  SQLDA* d = DescribeInputs(ca, statement, handle, SQL_DESCRIBE_OUTPUT, id);
  if (!d && *id == ERR_SQLDA) *id = allocId;
  return d;
}

// The list must hold what the markers announce, because va_arg cannot check it. Numbers are copied
// into storage and the descriptor keeps their addresses, so storage must outlive the execute or
// open, and its elements must not move as it grows. Texts and buffers are not copied.
bool BindArguments(const std::string& text, SQLDA* d, va_list* args, Binding& storage) {
  const std::vector<std::string> markers = MarkersOf(text);
  if (!d || static_cast<int>(markers.size()) != d->sqld || !args) return false;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    SQLVAR& v = d->sqlvar[i];
    v.sqlind = nullptr;
    const std::string& m = markers[i];
    if (m == "LI") {
      storage.longs.push_back(static_cast<std::int32_t>(va_arg(*args, int)));
      v.sqltype = DT_INT, v.sqllen = 4, v.sqldata = &storage.longs.back();
    } else if (m == "SI") {
      // A short travels through variable arguments as int, so it is read as int and narrowed. FL
      // does the same from double.
      storage.shorts.push_back(static_cast<std::int16_t>(va_arg(*args, int)));
      v.sqltype = DT_SMALLINT, v.sqllen = 2, v.sqldata = &storage.shorts.back();
    } else if (m == "DB") {
      storage.reals.push_back(va_arg(*args, double));
      v.sqltype = DT_DOUBLE, v.sqllen = 8, v.sqldata = &storage.reals.back();
    } else if (m == "FL") {
      storage.floats.push_back(static_cast<float>(va_arg(*args, double)));
      v.sqltype = DT_FLOAT, v.sqllen = 4, v.sqldata = &storage.floats.back();
    } else if (m == "ST" || m == "DT" || m == "TM") {
      char* s = va_arg(*args, char*);
      if (!s) return false;
      v.sqltype = m == "ST" ? DT_STRING : m == "DT" ? DT_DATE : DT_TIME;
      // The terminator is not counted, and the length is capped at the largest value sqllen can
      // hold: a text of 40000 characters is bound as 32767.
      v.sqllen = static_cast<std::int16_t>(std::min<std::size_t>(std::strlen(s), 32767));
      v.sqldata = s;
    } else if (m == "TS") {
      void* p = va_arg(*args, void*);
      if (!p) return false;
      v.sqltype = DT_TIMESTAMP_STRUCT, v.sqllen = sizeof(tagdatetime), v.sqldata = p;
    } else if (m == "DC" || m == "VC") {
      // DC and VC take two arguments, the length before the address; the other markers take one.
      const int length = va_arg(*args, int);
      void* p = va_arg(*args, void*);
      if (!p || length < 0 || length > 32767) return false;
      v.sqltype = m == "DC" ? DT_DECIMAL : DT_VARCHAR;
      v.sqllen = static_cast<std::int16_t>(length);
      v.sqldata = p;
    } else {  // BI
      void* p = va_arg(*args, void*);
      if (!p) return false;
      std::uint16_t length;
      std::memcpy(&length, p, 2);
      v.sqltype = DT_BINARY;
      v.sqllen = static_cast<std::int16_t>(std::min<int>(length, 32767));
      v.sqldata = p;
    }
  }
  return true;
}

namespace {

// The marker a field type is written with.
const char* MarkerOfField(int type) {
  static const char* const markers[] = {"", "LI", "SI", "ST", "FL", "TS", "TM", "DT", "DC", "DB", "VC", "BI", "ST"};
  return type >= 1 && type <= 12 ? markers[type] : nullptr;
}

// The fixed size of a field type's variable, 0 for those of variable size.
int FixedSize(int type) {
  switch (type) {
    case FT_LONG: return 4;
    case FT_SHORT: return 2;
    case FT_FLOAT: return 4;
    case FT_DOUBLE: return 8;
    case FT_TIMESTAMP:
    case FT_TIME:
    case FT_DATE: return sizeof(tagdatetime);
    case FT_CHAR4: return 4;
    default: return 0;
  }
}

// Copying the bytes instead of casting the pointer lets p be unaligned.
std::uint16_t Word(const void* p) {
  std::uint16_t w;
  std::memcpy(&w, p, 2);
  return w;
}

}  // namespace

// The array ends at the first entry with a null pValue. With markers the fields are inputs and
// must agree with them one by one; without, they are outputs for the described columns. The
// descriptor points straight at the caller's variables, and after false it may be partly changed.
bool BindFields(SQLDA* d, TagFIELDEXP* fields, const std::vector<std::string>* markers) {
  if (!d || !fields) return false;
  int i = 0;
  for (; fields[i].pValue && i < d->sqln; ++i) {
    const TagFIELDEXP& f = fields[i];
    const char* marker = MarkerOfField(f.nType);
    if (!marker) return false;
    const std::string* at = markers && i < static_cast<int>(markers->size()) ? &(*markers)[i] : nullptr;
    if (markers && !at) return false;
    // A string field may also serve a DT or TM marker; its text is then bound as a date or time.
    const bool dateText = at && f.nType == FT_STRING && (*at == "DT" || *at == "TM");
    if (at && *at != marker && !dateText) return false;
    const int fixed = FixedSize(f.nType);
    // The size is checked when it is given: a double with nSize 4 is refused, since 8 bytes would
    // be read or written there.
    if (fixed && f.nSize > 0 && f.nSize < fixed) return false;
    SQLVAR& v = d->sqlvar[i];
    const bool input = markers != nullptr;
    v.sqldata = f.pValue;
    v.sqlind = nullptr;
    // Saved before the type is overwritten and put back at the end for outputs, so the column
    // still counts as one that may be null.
    const int nullBit = v.sqltype & DT_NULLS_ALLOWED;
    switch (f.nType) {
      case FT_LONG: v.sqltype = DT_INT, v.sqllen = 4; break;
      case FT_SHORT: v.sqltype = DT_SMALLINT, v.sqllen = 2; break;
      case FT_FLOAT: v.sqltype = DT_FLOAT, v.sqllen = 4; break;
      case FT_DOUBLE: v.sqltype = DT_DOUBLE, v.sqllen = 8; break;
      case FT_TIMESTAMP:
      case FT_TIME:
      case FT_DATE: v.sqltype = DT_TIMESTAMP_STRUCT, v.sqllen = sizeof(tagdatetime); break;
      case FT_CHAR4: v.sqltype = DT_FIXCHAR, v.sqllen = 4; break;
      case FT_STRING: {
        const char* s = static_cast<const char*>(f.pValue);
        if (input) {
          const std::size_t room = f.nSize > 0 ? static_cast<std::size_t>(f.nSize) : 32767;
          const std::size_t n = strnlen(s, room);
          // With nSize 10, nine characters and a terminator pass, while ten characters give n
          // equal to room.
          if (n == room) return false;  // not terminated within its variable
          v.sqllen = static_cast<std::int16_t>(n);
        } else if (f.nSize > 0 && f.nSize < v.sqllen) {
          v.sqllen = static_cast<std::int16_t>(f.nSize);  // its room, terminator included
        }
        v.sqltype = !dateText ? DT_STRING : *at == "DT" ? DT_DATE : DT_TIME;
        break;
      }
      case FT_DECIMAL:
        // The first two bytes at pValue supply sqllen, so the caller must set them before binding,
        // for an output too.
        v.sqltype = DT_DECIMAL, v.sqllen = static_cast<std::int16_t>(Word(f.pValue));
        break;
      case FT_VARCHAR:
      case FT_BINARY: {
        v.sqltype = f.nType == FT_VARCHAR ? DT_VARCHAR : DT_BINARY;
        if (input) {
          v.sqllen = static_cast<std::int16_t>(std::min<int>(Word(f.pValue), 32767));
          // nSize includes the two length bytes: a size of 102 leaves 100 for data.
          if (f.nSize > 0 && v.sqllen > f.nSize - 2) return false;
        } else if (f.nSize > 2) {
          v.sqllen = static_cast<std::int16_t>(std::min<int>(v.sqllen, f.nSize - 2));
        }
        break;
      }
    }
    v.sqltype = static_cast<std::int16_t>(v.sqltype | (input ? 0 : nullBit));
  }
  // Every variable described must get a value, and every input value a
  // marker.
  if (markers) return i == d->sqld && !fields[i].pValue;
  // A column without a field fails, while fields beyond the descriptor's room are ignored.
  return i >= d->sqld;
}

// Has to run between the describe and the first fetch. Fixed characters then arrive as terminated
// strings and timestamps as a structure; other types keep what was described.
void ReadAsStrings(SQLDA* d) {
  for (int i = 0; i < d->sqld; ++i) {
    SQLVAR& v = d->sqlvar[i];
    const int nullBit = v.sqltype & DT_NULLS_ALLOWED;
    const int type = v.sqltype & DT_TYPES;
    if (type == DT_FIXCHAR) v.sqltype = static_cast<std::int16_t>(DT_STRING | nullBit);
    if (type == DT_TIMESTAMP) v.sqltype = static_cast<std::int16_t>(DT_TIMESTAMP_STRUCT | nullBit);
  }
}

// The list must hold a writable pointer for each column; neither their number nor their room can
// be checked here.
void BindOutputs(SQLDA* d, va_list* args) {
  for (int i = 0; i < d->sqld; ++i) {
    d->sqlvar[i].sqldata = va_arg(*args, void*);
    d->sqlvar[i].sqlind = nullptr;
  }
}

}  // namespace linquet

// Takes one target per column, in column order. A null on either side or an unknown type stops the
// walk; columns before it have already been copied.
int SQL_DecodeBuffer(SQLDA* row, ...) {
  using namespace linquet;
  if (!row) return ERR_DATABASE;
  va_list args;
  va_start(args, row);
  int result = 0;
  for (int i = 0; i < row->sqld && result == 0; ++i) {
    const SQLVAR& v = row->sqlvar[i];
    char* out = va_arg(args, char*);
    const char* in = static_cast<const char*>(v.sqldata);
    if (!out || !in) {
      result = ERR_DATABASE;
      break;
    }
    const int room = v.sqllen > 0 ? v.sqllen : 0;
    std::size_t n = 0;
    switch (v.sqltype) {
      case DT_DATE:
      case DT_TIME:
      case DT_TIMESTAMP:
      case DT_STRING: n = strnlen(in, room); break;
      case DT_TIMESTAMP_STRUCT: n = sizeof(tagdatetime); break;
      case DT_VARCHAR:
      // The two length bytes go along: a stored length of 5 copies 7 bytes, and sqllen limits the
      // data part.
      case DT_BINARY: n = 2 + std::min<std::size_t>(Word(in), room); break;
      case DT_LONGVARCHAR:
      case DT_LONGBINARY: n = LONGVARCHARSIZE(0); break;
      case DT_FIXCHAR:
      case DT_DOUBLE:
      case DT_FLOAT:
      case DT_INT:
      case DT_SMALLINT:
      case DT_VARIABLE: n = room; break;
      case DT_DECIMAL: n = DECIMALSTORAGE(v.sqllen); break;
      // The continue skips the copy, and the loop then ends because result is set.
      default: result = ERR_DATABASE; continue;
    }
    // memmove allows a target that overlaps the row's own buffer.
    std::memmove(out, in, n);
  }
  va_end(args);
  return result;
}
