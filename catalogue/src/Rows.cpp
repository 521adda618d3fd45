/*
 * Brings column buffers back to strings of bounded length and prepares text for use in SQL. The
 * buffer readers stop at a zero byte or at their limit, whichever comes first. The rest quote,
 * escape or test a text or find its upper bound, each working on its arguments alone.
 */
#include "Rows.h"

#include "win32/WinText.h"

#include <algorithm>
#include <string>

namespace selectlib {

CString CountedBuf::Text() const {
  // Low byte first: bytes 5 and 1 give 5 + 256 = 261. The cap at kTextRoom keeps a larger length
  // inside the buffer.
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

bool PrefixEnd(const CString& prefix, CString& end) {
  std::string folded = prefix.str();
  tv::AnsiMakeLower(folded);
  // Bytes without a character in Windows-1252 would not come back from the
  // database's UTF-8 as they went in.
  auto usable = [](int b) {
    return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D &&
           static_cast<unsigned char>(tv::AnsiToLower(static_cast<char>(b))) == b;
  };
  // "ab" gives "ac". In "aÿ" nothing lies above ÿ, so it is dropped and "a" gives "b".
  while (!folded.empty()) {
    for (int b = static_cast<unsigned char>(folded.back()) + 1; b <= 0xFF; ++b) {
      if (!usable(b)) continue;
      folded.back() = static_cast<char>(b);
      end = CString(folded.c_str());
      return true;
    }
    folded.pop_back();
  }
  return false;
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
