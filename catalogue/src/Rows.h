#pragma once
// Reading catalogue rows: text buffers wide enough for any catalogue
// column, cut afterwards to the number of characters the caller reads;
// the walk of a named cursor; cursor names; SQL literals.
#include "framework/String.h"
#include "sqelta/Scan.h"

#include <cstdint>
#include <cstring>
#include <tuple>

namespace selectlib {

// Room for every text column of the catalogue (CHAR(512) at most).
inline constexpr int kTextRoom = 1024;

struct TextBuf {
  char s[kTextRoom] = {};
  void Clear() { s[0] = 0; }
};

// A computed text (STRING(...)) arrives as a 16-bit length and the
// characters.
struct CountedBuf {
  unsigned char b[2 + kTextRoom] = {};
  void Clear() { std::memset(b, 0, sizeof b); }
  CString Text() const;
};

// The text as a buffer of `size` characters (terminator included) holds it.
CString Cut(const char* text, int size);

// Walks the cursor, calling onRow after each row. 1 at the end of the rows,
// 0 after an error (shown). The cursor is freed.
template <class OnRow, class... Out>
int WalkScan(CScan& scan, OnRow onRow, Out*... out) {
  for (;;) {
    const long rc = scan.Get(GET_NEXT, out...);
    if (rc == 1) {
      if (!onRow()) break;
      continue;
    }
    if (rc == 100) break;
    scan.ShowError();
    scan.Free();
    return 0;
  }
  scan.Free();
  return 1;
}

// Opens the cursor; shows the error and gives 0 when it cannot.
template <class... In>
int OpenScan(CScan& scan, const char* text, In... in) {
  if (scan.Init(text, in...)) return 1;
  scan.ShowError();
  return 0;
}

// The values bound to a statement's markers, in marker order.
template <class... In>
std::tuple<In...> Bound(In... in) {
  return std::tuple<In...>(in...);
}

// Runs the statement on the named cursor with the bound values and calls
// onRow after each row read into out; onRow returns false to stop early.
// 1 after the rows (none is a success), 0 after an error (shown).
template <class OnRow, class... In, class... Out>
int ScanRows(CSqlUser* user, const char* cursor, const char* text, const std::tuple<In...>& in, OnRow onRow,
             Out*... out) {
  CScan scan(user, cursor);
  if (!std::apply([&](In... v) { return OpenScan(scan, text, v...); }, in)) return 0;
  return WalkScan(scan, onRow, out...);
}

// Appends the one short column of every row to ids.
template <class Ids>
int WalkIds(CScan& scan, Ids& ids) {
  short id = 0;
  return WalkScan(
      scan, [&] { ids.Add(id); return true; }, &id);
}

// 'text' with each single quote doubled.
CString SqlLiteral(const CString& text);
// The text as the literal part of a LIKE pattern with ESCAPE '\': "%", "_"
// and the backslash each behind a backslash.
CString LikeLiteral(const CString& text);
// The least text above every text that begins with `prefix`, as the
// catalogue's columns compare texts (letters folded, Windows-1252): the
// folded prefix with its last character raised to the next one that
// folding keeps. False when there is none (an empty prefix, or one of
// "ÿ" only).
bool PrefixEnd(const CString& prefix, CString& end);
// The escape clause that goes with LikeLiteral.
inline constexpr const char* kLikeEscape = " ESCAPE '\\'";
// A cursor name carrying the owner's address, so that two objects (two
// articles on one connection) never share a cursor.
inline CString CursorName(const char* stem, const void* self) {
  CString name;
  name.Format("%s%x", stem, static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(self)));
  return name;
}

// A TIME column ("hh:mm:ss") read as hours and minutes.
inline CString WithoutSeconds(const CString& time) {
  return time.GetLength() < 3 ? CString() : time.Left(time.GetLength() - 3);
}

// A table or column name of the catalogue: letters, digits and '_' only.
bool IsSqlName(const CString& name);

inline char* Arg(const CString& text) { return const_cast<char*>(text.GetString()); }

}  // namespace selectlib
