/*
 * Supplies the text comparison, pattern matching and scalar functions that SQLite runs in place
 * of, or beside, its own. RegisterFunctions attaches them to one connection, and SQLite then calls
 * them back with UTF-8 values. The text routines convert to Windows-1252 first, so that one letter
 * is one byte and can be folded by itself. CompareNoCase and LikeNoCase hold the actual rules and
 * can also be called without a connection.
 */
#include "Functions.h"

#include "win32/WinText.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tv::esql {

namespace {

bool IsAscii(const char* s, int n) {
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

std::string FoldedAnsi(const char* s, int n) {
  std::string a = Utf8ToAnsi(std::string_view(s, n));
  AnsiMakeLower(a);
  return a;
}

int NoCaseCollation(void*, int aLength, const void* a, int bLength, const void* b) {
  return CompareNoCase(static_cast<const char*>(a), aLength, static_cast<const char*>(b), bLength);
}

// The text is fetched before the byte count because fetching may convert the value, and the count
// must be that of the converted text. Null gives an empty string.
std::string ValueText(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return p ? std::string(p, sqlite3_value_bytes(v)) : std::string();
}

// SQLite turns "x LIKE y" into like(y, x), so the pattern is the first argument and the text the
// second.
void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  int escape = -1;
  if (argc == 3) {
    const std::string e = Utf8ToAnsi(ValueText(argv[2]));
    // Counted after conversion: æ is two bytes in UTF-8 but one here, so it is accepted. A null or
    // empty ESCAPE has size 0 and is an error.
    if (e.size() != 1) {
      sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
      return;
    }
    escape = static_cast<unsigned char>(e[0]);
  }
  const std::string pattern = Utf8ToAnsi(ValueText(argv[0]));
  const std::string text = Utf8ToAnsi(ValueText(argv[1]));
  sqlite3_result_int(ctx, LikeNoCase(pattern, text, escape) ? 1 : 0);
}

std::string NumberText(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return std::to_string(sqlite3_value_int64(v));
  char buf[64];
  // Fifteen significant digits hide binary rounding: 0.1 gives "0.1", and 2.0 gives "2" without
  // decimals.
  std::snprintf(buf, sizeof buf, "%.15g", sqlite3_value_double(v));
  return buf;
}

// STRING(a, b, ...): the arguments as text, joined; a null adds nothing.
void String(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  std::string out;
  for (int i = 0; i < argc; ++i) {
    switch (sqlite3_value_type(argv[i])) {
      case SQLITE_NULL: break;
      case SQLITE_INTEGER:
      case SQLITE_FLOAT: out += NumberText(argv[i]); break;
      default: out += ValueText(argv[i]); break;
    }
  }
  sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// MOD(a, b) of integers is the integer remainder with the sign of a; by 0 null.
void Mod(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // The numeric type lets text that looks like a number count as one, so MOD('7', 3) takes the
  // integer path and gives 1.
  const int ta = sqlite3_value_numeric_type(argv[0]), tb = sqlite3_value_numeric_type(argv[1]);
  if (ta == SQLITE_NULL || tb == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
    const sqlite3_int64 b = sqlite3_value_int64(argv[1]);
    if (b == 0) sqlite3_result_null(ctx);
    else if (b == -1) sqlite3_result_int64(ctx, 0);
    else sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) % b);
    return;
  }
  const double b = sqlite3_value_double(argv[1]);
  if (b == 0) sqlite3_result_null(ctx);
  else sqlite3_result_double(ctx, std::fmod(sqlite3_value_double(argv[0]), b));
}

// tv_decimal_text(x, scale): a number with its declared count of decimals.
void DecimalText(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const int scale = sqlite3_value_int(argv[1]);
  char buf[128];
  // The scale is held within 0 to 30; 12.5 with scale 2 gives "12.50".
  std::snprintf(buf, sizeof buf, "%.*f", scale < 0 ? 0 : scale > 30 ? 30 : scale,
                sqlite3_value_double(argv[0]));
  sqlite3_result_text(ctx, buf, -1, SQLITE_TRANSIENT);
}

}  // namespace

// Pure ASCII texts, whose bytes are the same in both encodings, are compared in place without
// allocating. When one is a prefix of the other the shorter sorts first: "ab" against "ABC" gives
// -1.
int CompareNoCase(const char* a, int aLength, const char* b, int bLength) {
  if (IsAscii(a, aLength) && IsAscii(b, bLength)) {
    const int n = aLength < bLength ? aLength : bLength;
    for (int i = 0; i < n; ++i) {
      const int ca = AnsiToLower(a[i]), cb = AnsiToLower(b[i]);
      if (ca != cb) return ca - cb;
    }
    return aLength - bLength;
  }
  const std::string fa = FoldedAnsi(a, aLength), fb = FoldedAnsi(b, bLength);
  for (std::size_t i = 0; i < fa.size() && i < fb.size(); ++i) {
    const int ca = static_cast<unsigned char>(fa[i]), cb = static_cast<unsigned char>(fb[i]);
    if (ca != cb) return ca - cb;
  }
  return static_cast<int>(fa.size()) - static_cast<int>(fb.size());
}

// Pattern "a%bc" on "abxbc": the % is noted and b matches, but c fails on x. The match then goes
// back to just after the %, which now also covers the first b, then the x, and "bc" matches the
// rest.
bool LikeNoCase(const std::string& pattern, const std::string& text, int escape) {
  // Iterative match with one back-track point for the last %.
  std::size_t p = 0, t = 0, starP = std::string::npos, starT = 0;
  auto fold = [](char c) { return AnsiToLower(c); };
  while (t < text.size()) {
    if (p < pattern.size()) {
      const int pc = static_cast<unsigned char>(pattern[p]);
      // The default escape of -1 equals no byte value, so this branch is then never taken. An
      // escape as the last character of the pattern has nothing to protect and is treated like any
      // other character.
      if (pc == escape && p + 1 < pattern.size()) {
        if (fold(pattern[p + 1]) == fold(text[t])) {
          p += 2;
          ++t;
          continue;
        }
      } else if (pattern[p] == '%') {
        starP = p++;
        starT = t;
        continue;
      } else if (pattern[p] == '_' || fold(pattern[p]) == fold(text[t])) {
        ++p;
        ++t;
        continue;
      }
    }
    if (starP == std::string::npos) return false;
    // Let the last % swallow one more character and try again from there. Earlier % signs need no
    // retry, since the last one can absorb whatever they could.
    p = starP + 1;
    t = ++starT;
  }
  while (p < pattern.size() && pattern[p] == '%') ++p;
  return p == pattern.size();
}

void RegisterFunctions(sqlite3* db) {
  // This replaces SQLite's built-in NOCASE. Indexes on NOCASE columns are stored in this order, so
  // each connection that uses such a file needs the same collation registered before its first
  // statement.
  sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, NoCaseCollation);
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db, "like", 2, flags, nullptr, Like, nullptr, nullptr);
  sqlite3_create_function(db, "like", 3, flags, nullptr, Like, nullptr, nullptr);
  sqlite3_create_function(db, "STRING", -1, flags, nullptr, String, nullptr, nullptr);
  sqlite3_create_function(db, "MOD", 2, flags, nullptr, Mod, nullptr, nullptr);
  sqlite3_create_function(db, "tv_decimal_text", 2, flags, nullptr, DecimalText, nullptr, nullptr);
}

}  // namespace tv::esql
