#include "Rows.h"

#include <algorithm>

namespace selectlib {

CString CountedBuf::Text() const {
  const int length = b[0] | (b[1] << 8);
  const int n = static_cast<int>(strnlen(reinterpret_cast<const char*>(b + 2), std::min(length, kTextRoom)));
  return CString(reinterpret_cast<const char*>(b + 2), n);
}

CString Cut(const char* text, int size) {
  const int n = static_cast<int>(strnlen(text, size > 0 ? size - 1 : 0));
  return CString(text, n);
}

CString SqlLiteral(const CString& text) {
  CString quoted = text;
  quoted.Replace("'", "''");
  return "'" + quoted + "'";
}

CString LikeLiteral(const CString& text) {
  std::string out;
  for (char c : text.str()) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return CString(out.c_str());
}

bool IsSqlName(const CString& name) {
  if (name.IsEmpty()) return false;
  for (char c : name.str()) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace selectlib
