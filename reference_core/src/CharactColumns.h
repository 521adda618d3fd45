#pragma once
// The value columns of a characteristic model's table and the reading of
// one row of them into a value block.
#include "Columns.h"
#include "framework/String.h"
#include "kelvane/Characteristic.h"
#include "sqelta/Scan.h"

#include <cstring>

namespace kelvane {

// A table or column name as the catalogue writes them: [A-Za-z_][A-Za-z0-9_]*.
inline bool IsIdentifier(const CString& name) {
  if (name.IsEmpty()) return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// At most size - 1 characters and the terminator.
inline void CopyText(char* to, const CString& text, size_t size) {
  const size_t n = static_cast<size_t>(text.GetLength()) < size - 1 ? static_cast<size_t>(text.GetLength()) : size - 1;
  std::memcpy(to, text.GetString(), n);
  to[n] = '\0';
}

// The columns of a value of the type and shape; empty when the model has
// none to read (value type 8 with three values, or an unknown type).
inline CString ValueColumns(long type, short special) {
  if (special == CHAR_ONE_VALUE) {
    switch (type) {
      case CHAR_LONG: return " lValue ";
      case CHAR_FLOAT:
      case CHAR_FLOAT_ONLY: return " fValue ";
      case CHAR_STRING: return " szValue ";
      case CHAR_SHORT: return " nValue ";
      default: return CString();
    }
  }
  switch (type) {
    case CHAR_LONG: return " lValue1, lValue2, lValue3, szOther ";
    case CHAR_FLOAT: return " fValue1, fValue2, fValue3, szOther ";
    case CHAR_STRING: return " szValue1, szValue2, szValue3, szOther ";
    case CHAR_SHORT: return " nValue1, nValue2, nValue3, szOther ";
    default: return CString();
  }
}

// One row of the columns above (after the leading outputs) into the block:
// 1 a row, 100 none, 0 an error.
template <class... Lead>
long FetchValue(CScan& scan, tagGET_MODE mode, long type, short special, _UValue& v, Lead*... lead) {
  long rc = 0;
  if (special == CHAR_ONE_VALUE) {
    TextColumn text;
    switch (type) {
      case CHAR_LONG: rc = scan.Get(mode, lead..., &v.lValue); break;
      case CHAR_FLOAT:
      case CHAR_FLOAT_ONLY: rc = scan.Get(mode, lead..., &v.fValue); break;
      case CHAR_SHORT: rc = scan.Get(mode, lead..., &v.nValue); break;
      case CHAR_STRING:
        rc = scan.Get(mode, lead..., text.s);
        if (rc == 1) CopyText(v.szValue, text.Text(42), 43);
        break;
      default: break;
    }
    return rc;
  }
  TextColumn a, b, c, other;
  switch (type) {
    case CHAR_LONG:
      rc = scan.Get(mode, lead..., &v.l3.lValue1, &v.l3.lValue2, &v.l3.lValue3, other.s);
      if (rc == 1) CopyText(v.l3.szOther, other.Text(42), 43);
      break;
    case CHAR_FLOAT:
      rc = scan.Get(mode, lead..., &v.f3.fValue1, &v.f3.fValue2, &v.f3.fValue3, other.s);
      if (rc == 1) CopyText(v.f3.szOther, other.Text(42), 43);
      break;
    case CHAR_SHORT:
      rc = scan.Get(mode, lead..., &v.n3.nValue1, &v.n3.nValue2, &v.n3.nValue3, other.s);
      if (rc == 1) CopyText(v.n3.szOther, other.Text(42), 43);
      break;
    case CHAR_STRING:
      rc = scan.Get(mode, lead..., a.s, b.s, c.s, other.s);
      if (rc == 1) {
        CopyText(v.sz3.szValue1, a.Text(41), 42), CopyText(v.sz3.szValue2, b.Text(41), 42);
        CopyText(v.sz3.szValue3, c.Text(41), 42), CopyText(v.sz3.szOther, other.Text(132), 133);
      }
      break;
    default: break;
  }
  return rc;
}

// The typed getters' column text and the value type a read is cached as,
// by getter (short, int, float, double, string, range, list text).
inline const char* TypedColumn(int getter) {
  static const char* const columns[] = {"SELECT nValue FROM ",  "SELECT lValue FROM ",  "SELECT fValue FROM ",
                                        "SELECT dValue FROM ",  "SELECT szValue FROM ", "SELECT nValue1, nValue2 FROM ",
                                        "SELECT szOther FROM "};
  return columns[getter];
}
inline long TypedCacheType(int getter) {
  static const long types[] = {CHAR_SHORT, CHAR_LONG, CHAR_FLOAT, -1, CHAR_STRING, CHAR_STRING, CHAR_STRING};
  return types[getter];
}

}  // namespace kelvane
