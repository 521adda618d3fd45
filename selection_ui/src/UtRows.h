#pragma once
// What the terminal-block records share: the log lines of the selector and
// the texts read from the catalogue into buffers of the column's width.
#include <afx.h>

#include <cstring>

#include "Settings.h"
#include "select/Connection.h"
#include "sqelta/Query.h"

namespace selectui {

// A log line formatted printf-like; the selector reports only this way.
template <typename... Args>
void UtLog(int level, const char* format, Args... args) {
  CString line;
  line.Format(format, args...);
  selectlib::LogLine(line, level);
}
inline void UtLog(int level, const char* text) { selectlib::LogLine(text, level); }

// The text of a fetched buffer (a column of N - 1 characters and its end).
template <std::size_t N>
CString TextOf(const char (&buffer)[N]) {
  return CString(buffer, static_cast<int>(strnlen(buffer, N - 1)));
}

// Buffers of the terminal tables' text columns: names and labels are
// CHAR(52), image file names CHAR(30).
inline constexpr std::size_t kUtText = 53;
inline constexpr std::size_t kUtImage = 31;

// One row of one small identifier, bound to two identifiers; -1 when no
// row came back.
inline int UtReadId(const char* text, int first, int second) {
  short id = -1;
  if (CQuery(GetConnection()).SelectOne(text, first, second, &id) != 1) return -1;
  return id;
}

}  // namespace selectui
