/*
 * Handles text in the Windows-1252 code page: conversion to and from UTF-8 and wide characters,
 * letter case, comparison, printf-style formatting and the Win32 string calls. The tv functions do
 * the work on single bytes and string views, and the API functions below them add the rules for
 * null pointers, terminators and buffer sizes. Conversions go through Unicode code points, with
 * kHighControls covering the bytes where the code page departs from Latin-1. Case-blind comparison
 * relies on the kLower table, which is built from the same byte ranges as the case tests.
 */
#include "win32/WinText.h"

#include "win32/WinError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <vector>

namespace tv {

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
// The undefined bytes keep their own value (a C1 control).
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// char may be signed, and a byte from 0x80 up would then be negative and unfit for comparing or as
// a table index.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The lead byte tells the length and each further byte carries six bits: 0x20AC becomes E2 82 AC.
// The code point is not checked here, so callers must keep it within 0x10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Lies above the last code point, 0x10FFFF, so it cannot be mistaken for decoded text.
constexpr char32_t kBadSequence = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at text[pos], advancing pos; a malformed,
// overlong or truncated sequence consumes one byte and gives kBadSequence.
char32_t NextUtf8(std::string_view text, size_t& pos) {
  // The caller must make sure that pos is inside the text.
  const unsigned char lead = Byte(text[pos]);
  int extra = 0;
  char32_t cp = 0;
  // Smallest code point that needs a sequence of this length; anything below it is overlong.
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kBadSequence;
  }
  // The last continuation byte would lie at pos + extra, which must still be inside the text.
  if (pos + extra >= text.size()) {
    ++pos;
    return kBadSequence;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = Byte(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: C3 41
      // gives one bad sequence and then "A".
      ++pos;
      return kBadSequence;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, below its minimum of 0x80, and is refused. The range from 0xD800 to 0xDFFF
  // holds surrogates, which are not characters in UTF-8.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kBadSequence;
  }
  pos += extra + 1;
  return cp;
}

// constexpr because kLower is computed from it at compile time. 0xD7 is the multiplication sign in
// the midst of the capitals.
constexpr bool IsUpperByte(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9F ||
         (b >= 0xC0 && b <= 0xDE && b != 0xD7);
}

// 0xF7, the division sign, is left out just as 0xD7 is among the capitals. 0xFF is the partner of
// 0x9F and not of 0xDF.
bool IsLowerByte(unsigned char b) {
  return (b >= 'a' && b <= 'z') || b == 0x9A || b == 0x9C || b == 0x9E || b == 0xFF ||
         (b >= 0xE0 && b <= 0xFE && b != 0xF7);
}

}  // namespace

char32_t AnsiToUnicode(char ansi) {
  const unsigned char b = Byte(ansi);
  if (b >= 0x80 && b < 0xA0) return kHighControls[b - 0x80];
  return b;
}

// Leaves `ansi` untouched when it returns false. Code points from 0x80 to 0x9F match only where
// the table keeps the byte's own value: 0x81 is found, but 0x80 is not, because that byte stands
// for 0x20AC.
bool UnicodeToAnsi(char32_t codePoint, char& ansi) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    ansi = static_cast<char>(codePoint);
    return true;
  }
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) {
      ansi = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

namespace {
// Most texts crossing the boundary are plain ASCII, the same in both code
// pages: they are copied without decoding.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return Byte(c) < 0x80; });
}
}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  if (IsAscii(ansi)) return std::string(ansi);
  std::string out;
  // The reserve is only an estimate, as a byte can grow to three; the string still grows when
  // needed.
  out.reserve(ansi.size() + ansi.size() / 4);
  for (char c : ansi) AppendUtf8(out, AnsiToUnicode(c));
  return out;
}

// Gives one byte per code point, with "?" for one that the code page lacks. A malformed sequence
// gives a "?" for each byte that NextUtf8 skips.
std::string Utf8ToAnsi(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextUtf8(utf8, pos);
    char c = '?';
    if (cp != kBadSequence && !UnicodeToAnsi(cp, c)) c = '?';
    out += c;
  }
  return out;
}

bool AnsiIsUpper(char c) { return IsUpperByte(Byte(c)); }
bool AnsiIsLower(char c) { return IsLowerByte(Byte(c)); }

bool AnsiIsAlpha(char c) {
  const unsigned char b = Byte(c);
  // These five bytes are letters without a partner of the other case in the code page, so neither
  // case test includes them.
  return IsUpperByte(b) || IsLowerByte(b) || b == 0x83 || b == 0xAA || b == 0xB5 || b == 0xBA ||
         b == 0xDF;
}

char AnsiToUpper(char c) {
  const unsigned char b = Byte(c);
  if (!IsLowerByte(b)) return c;
  // The usual distance of 0x20 would turn 0xFF into 0xDF, which is another letter.
  if (b == 0xFF) return static_cast<char>(0x9F);
  // The letters in the 0x80 to 0x9F block lie 0x10 apart, so 0x9A becomes 0x8A; elsewhere the
  // distance is 0x20, as from 0xE9 to 0xC9.
  if (b >= 0x9A && b <= 0x9E) return static_cast<char>(b - 0x10);
  return static_cast<char>(b - 0x20);
}

namespace {

// The inverse of AnsiToUpper, with the same three distances; a change to one must be made in the
// other.
constexpr unsigned char LowerOf(unsigned char b) {
  if (!IsUpperByte(b)) return b;
  if (b == 0x9F) return 0xFF;
  if (b >= 0x8A && b <= 0x8E) return static_cast<unsigned char>(b + 0x10);
  return static_cast<unsigned char>(b + 0x20);
}

// Every byte's lower case, so that comparing without regard to case (the
// registry's keys at each open, window classes, fonts) looks each byte up.
constexpr std::array<unsigned char, 256> kLower = [] {
  std::array<unsigned char, 256> table{};
  // The counter is an int because an unsigned char could never reach 256 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) table[static_cast<size_t>(b)] = LowerOf(static_cast<unsigned char>(b));
  return table;
}();

}  // namespace

char AnsiToLower(char c) { return static_cast<char>(kLower[Byte(c)]); }

void AnsiMakeUpper(std::string& text) {
  for (char& c : text) c = AnsiToUpper(c);
}

void AnsiMakeLower(std::string& text) {
  for (char& c : text) c = AnsiToLower(c);
}

// Orders by the values of the lower-case bytes, not by the rules of a language. When one text
// begins with the other, the shorter comes first: "ab" against "ABC" gives -1. Otherwise the
// result is a byte difference of any size, so callers should rely only on its sign.
int AnsiCompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = kLower[Byte(a[i])];
    const int cb = kLower[Byte(b[i])];
    if (ca != cb) return ca - cb;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {

bool IsIntegerConversion(char c) { return std::strchr("diouxXc", c) != nullptr; }

// Rewrites the original's length modifiers into this runtime's: "l" on an
// integer conversion is dropped (a 32-bit value arrives as an int), "I64"
// becomes "ll", "I32" nothing, and "I" the pointer size "z".
std::string TranslateFormat(const char* format) {
  std::string out;
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    out += *p++;
    if (*p == '%') {
      out += *p++;
      continue;
    }
    while (*p && std::strchr("-+ #0'", *p)) out += *p++;
    while (*p && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '*')) out += *p++;
    if (*p == '.') {
      out += *p++;
      while (*p && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '*')) out += *p++;
    }
    std::string length;
    // "I64" and "I32" must be tried before the lone "I", which would match them too. So "%I64d"
    // becomes "%lld", "%I32u" becomes "%u" and "%Id" becomes "%zd".
    if (std::strncmp(p, "I64", 3) == 0) {
      length = "ll", p += 3;
    } else if (std::strncmp(p, "I32", 3) == 0) {
      p += 3;
    } else if (*p == 'I') {
      length = "z", ++p;
    } else {
      while (*p && std::strchr("hlLqjzt", *p)) length += *p++;
    }
    // Only a single "l" is dropped, so "%ld" becomes "%d" while "%lld" stays. "%lc" and "%ls" keep
    // theirs, because there it marks wide text.
    if (length == "l" && IsIntegerConversion(*p) && *p != 'c') length.clear();
    if (*p == 'n') {  // never writes through an argument
      ++p;
      out.pop_back();
      continue;
    }
    out += length;
    // A format may end inside a conversion, as "%5" does; p must then stay on the terminator for
    // the outer loop to stop.
    if (*p) out += *p++;
  }
  return out;
}

// Made once at first use and kept for the life of the process.
locale_t CNumericLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

std::string FormatTextV(const char* format, va_list args) {
  if (!format) return {};
  const std::string translated = TranslateFormat(format);
  // Sets the locale of the calling thread only, so that numbers get a "." as decimal point
  // whatever locale the program runs in. The previous one has to be put back before returning.
  const locale_t previous = uselocale(CNumericLocale());
  va_list copy;
  // vsnprintf uses up the list it is given, so each pass needs its own copy of args.
  va_copy(copy, args);
  char small[256];
  const int needed = std::vsnprintf(small, sizeof small, translated.c_str(), copy);
  va_end(copy);
  std::string out;
  // vsnprintf returns the length without the terminator: 255 characters still fit the local
  // buffer, while 256 take the second pass. A negative result means failure and leaves the text
  // empty.
  if (needed >= 0 && static_cast<size_t>(needed) < sizeof small) {
    out.assign(small, needed);
  } else if (needed >= 0) {
    out.resize(needed);
    va_copy(copy, args);
    // The size includes the terminator, which lands on the string's own terminating zero.
    std::vsnprintf(out.data(), needed + 1, translated.c_str(), copy);
    va_end(copy);
  }
  uselocale(previous);
  return out;
}

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = FormatTextV(format, args);
  va_end(args);
  return out;
}

}  // namespace tv

namespace {

// Lets the comparison functions treat a null string as an empty one.
std::string_view View(const char* s) { return s ? std::string_view(s) : std::string_view(); }

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// These code pages all share the one table above, the OEM page included.
bool IsAnsiCodePage(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP ||
         codePage == 1252;
}

// Copies a converted result to the caller's buffer under the API's rules:
// size 0 asks for the length, too small a buffer fails.
template <typename T>
int DeliverConverted(const std::vector<T>& result, T* out, int outSize) {
  // Counts the terminator only if the converted input contained one, as it does when the caller
  // passed a negative length.
  const int needed = static_cast<int>(result.size());
  if (outSize == 0) return needed;
  if (!out || outSize < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(result.begin(), result.end(), out);
  return needed;
}

}  // namespace

int lstrlen(LPCSTR lpString) { return lpString ? static_cast<int>(std::strlen(lpString)) : 0; }

LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1) return nullptr;
  // memmove allows the two strings to overlap. A null source copies just the terminator, since
  // lstrlen gives 0 for it.
  std::memmove(lpString1, lpString2 ? lpString2 : "", lstrlen(lpString2) + 1);
  return lpString1;
}

LPSTR lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
  if (!lpString1 || iMaxLength <= 0) return lpString1;
  // iMaxLength counts the terminator, so "Hello" with 4 becomes "Hel". A null source gives n = 0,
  // and the copy is skipped.
  const size_t n = std::min<size_t>(lstrlen(lpString2), iMaxLength - 1);
  if (n) std::memmove(lpString1, lpString2, n);
  lpString1[n] = '\0';
  return lpString1;
}

LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1) return nullptr;
  // The length is measured before any byte moves, so appending a string to itself works: "ab"
  // becomes "abab".
  std::memmove(lpString1 + std::strlen(lpString1), lpString2 ? lpString2 : "",
               lstrlen(lpString2) + 1);
  return lpString1;
}

int lstrcmp(LPCSTR lpString1, LPCSTR lpString2) {
  const std::string_view a = View(lpString1), b = View(lpString2);
  // Case decides only between texts that are otherwise equal. A result of 0 also means equal
  // lengths, which keeps b[i] in range in the loop below.
  if (const int folded = tv::AnsiCompareNoCase(a, b)) return Sign(folded);
  for (size_t i = 0; i < a.size(); ++i) {
    // At the first difference the lower-case letter sorts first, so "ab" comes before "aB".
    if (a[i] != b[i]) return tv::AnsiIsLower(a[i]) ? -1 : 1;
  }
  return 0;
}

int lstrcmpi(LPCSTR lpString1, LPCSTR lpString2) {
  return Sign(tv::AnsiCompareNoCase(View(lpString1), View(lpString2)));
}

// Returns the comparison's own value, which unlike that of lstrcmpi is not reduced to -1, 0 or 1.
int _stricmp(const char* string1, const char* string2) {
  return tv::AnsiCompareNoCase(View(string1), View(string2));
}

int _strnicmp(const char* string1, const char* string2, size_t count) {
  // Both strings must be terminated even when count is small, since View measures them whole
  // before they are cut.
  const std::string_view a = View(string1), b = View(string2);
  return tv::AnsiCompareNoCase(a.substr(0, std::min(count, a.size())),
                               b.substr(0, std::min(count, b.size())));
}

char* _strupr(char* str) {
  for (char* p = str; p && *p; ++p) *p = tv::AnsiToUpper(*p);
  return str;
}

char* _strlwr(char* str) {
  for (char* p = str; p && *p; ++p) *p = tv::AnsiToLower(*p);
  return str;
}

namespace {

// A value below 0x10000 is a character passed in place of a pointer. Null falls in this range too
// and comes back as null, because converting 0 gives 0.
bool IsSingleCharacter(LPSTR lpsz) { return reinterpret_cast<std::uintptr_t>(lpsz) < 0x10000; }

LPSTR ConvertedCharacter(LPSTR lpsz, char (*convert)(char)) {
  const char c = convert(static_cast<char>(reinterpret_cast<std::uintptr_t>(lpsz) & 0xFF));
  // Going through unsigned char prevents sign extension: 0xE9 in upper case must come back as 0xC9
  // and not as a value with all its high bits set.
  return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(static_cast<unsigned char>(c)));
}

}  // namespace

LPSTR CharUpper(LPSTR lpsz) {
  if (IsSingleCharacter(lpsz)) return ConvertedCharacter(lpsz, tv::AnsiToUpper);
  return _strupr(lpsz);
}

LPSTR CharLower(LPSTR lpsz) {
  if (IsSingleCharacter(lpsz)) return ConvertedCharacter(lpsz, tv::AnsiToLower);
  return _strlwr(lpsz);
}

// Goes by the count alone and does not stop at a zero byte, so the buffer must hold cchLength
// characters.
DWORD CharUpperBuff(LPSTR lpsz, DWORD cchLength) {
  for (DWORD i = 0; lpsz && i < cchLength; ++i) lpsz[i] = tv::AnsiToUpper(lpsz[i]);
  return lpsz ? cchLength : 0;
}

DWORD CharLowerBuff(LPSTR lpsz, DWORD cchLength) {
  for (DWORD i = 0; lpsz && i < cchLength; ++i) lpsz[i] = tv::AnsiToLower(lpsz[i]);
  return lpsz ? cchLength : 0;
}

BOOL IsCharAlpha(CHAR ch) { return tv::AnsiIsAlpha(ch); }
BOOL IsCharAlphaNumeric(CHAR ch) { return tv::AnsiIsAlpha(ch) || (ch >= '0' && ch <= '9'); }
BOOL IsCharUpper(CHAR ch) { return tv::AnsiIsUpper(ch); }
BOOL IsCharLower(CHAR ch) { return tv::AnsiIsLower(ch); }

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
  if (!lpMultiByteStr || cbMultiByte == 0 || cchWideChar < 0 ||
      (!IsAnsiCodePage(CodePage) && CodePage != CP_UTF8)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative length means terminated input, and the terminator is converted as well: "abc" with
  // -1 gives 4 characters.
  const size_t length = cbMultiByte < 0 ? std::strlen(lpMultiByteStr) + 1 : cbMultiByte;
  const std::string_view input(lpMultiByteStr, length);
  std::vector<WCHAR> result;
  result.reserve(length);
  if (CodePage == CP_UTF8) {
    size_t pos = 0;
    while (pos < input.size()) {
      const char32_t cp = tv::NextUtf8(input, pos);
      // With the flag one malformed sequence fails the whole call before anything is delivered;
      // without it each skipped byte becomes U+FFFD.
      if (cp == 0xFFFFFFFF && (dwFlags & MB_ERR_INVALID_CHARS)) {
        SetLastError(1113);  // ERROR_NO_UNICODE_TRANSLATION
        return 0;
      }
      result.push_back(cp == 0xFFFFFFFF ? WCHAR(0xFFFD) : static_cast<WCHAR>(cp));
    }
  } else {
    for (char c : input) result.push_back(static_cast<WCHAR>(tv::AnsiToUnicode(c)));
  }
  return DeliverConverted(result, lpWideCharStr, cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD /*dwFlags*/, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
  if (!lpWideCharStr || cchWideChar == 0 || cbMultiByte < 0 ||
      (!IsAnsiCodePage(CodePage) && CodePage != CP_UTF8)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t length = cchWideChar < 0 ? std::wcslen(lpWideCharStr) + 1 : cchWideChar;
  std::vector<char> result;
  result.reserve(length);
  bool usedDefault = false;
  for (size_t i = 0; i < length; ++i) {
    const char32_t cp = static_cast<char32_t>(lpWideCharStr[i]);
    if (CodePage == CP_UTF8) {
      std::string bytes;
      // Values beyond the last code point are replaced, because AppendUtf8 does not check its
      // argument.
      tv::AppendUtf8(bytes, cp > 0x10FFFF ? char32_t(0xFFFD) : cp);
      result.insert(result.end(), bytes.begin(), bytes.end());
      continue;
    }
    char c;
    if (!tv::UnicodeToAnsi(cp, c)) {
      // Only the first byte of the caller's default is used, so each missing character still gives
      // one byte.
      c = lpDefaultChar ? *lpDefaultChar : '?';
      usedDefault = true;
    }
    result.push_back(c);
  }
  // Set before delivery, so the caller learns it even when only asking for the length or when the
  // buffer is too small. For UTF-8 it is FALSE, as no default is used there.
  if (lpUsedDefaultChar) *lpUsedDefaultChar = usedDefault;
  return DeliverConverted(result, lpMultiByteStr, cbMultiByte);
}
