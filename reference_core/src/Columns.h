#pragma once
// Receiving catalogue columns: the SQL link writes a text column into a
// buffer as wide as the column, so the buffers here have room for any
// column of the catalogue, and the text is cut afterwards to the number of
// characters the caller keeps.
#include "framework/String.h"

#include <cstring>

namespace kelvane {

inline constexpr int kColumnRoom = 1024;

struct TextColumn {
  char s[kColumnRoom] = {};
  // At most `keep` characters of the column.
  CString Text(int keep) const { return CString(s, static_cast<int>(strnlen(s, keep))); }
};

// A computed column (STRING(...)) arrives as a 16-bit length and the
// characters.
struct CountedColumn {
  unsigned char b[2 + kColumnRoom] = {};
  CString Text() const {
    int length = b[0] | (b[1] << 8);
    if (length > kColumnRoom) length = kColumnRoom;
    const auto* chars = reinterpret_cast<const char*>(b + 2);
    return CString(chars, static_cast<int>(strnlen(chars, length)));
  }
};

// A text bound to a "#ST" marker.
inline char* Bound(const CString& text) { return const_cast<char*>(text.GetString()); }

}  // namespace kelvane
