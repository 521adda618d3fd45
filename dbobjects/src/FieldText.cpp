/*
 * Converts the text of an edited cell to a number and back, and writes a date and time in the
 * user's locale. A parse flag of 0 turns the value into text, any other value reads the text.
 * Reading passes through strict checks, and the caller's value is written only after the last of
 * them, so a refused text leaves it as it was. The result is 1 on success and 0 on refusal.
 */
#include "sqelta/FieldText.h"

#include "win32/WinLocale.h"
#include "win32/WinTime.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxText = 29;
constexpr int kMaxDateText = 24;

const char* SkipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// What FieldIntegerText's format asks for.
struct IntegerFormat {
  bool is16 = false;
  bool isSigned = false;
};

// Looks only at what follows the first '%': an optional l or s, then d for signed. "%ld" gives
// signed 32 bits, "%sd" signed 16 bits, and a null format unsigned 32 bits.
IntegerFormat ReadFormat(const char* format) {
  IntegerFormat f;
  const char* p = format ? std::strchr(format, '%') : nullptr;
  if (!p) return f;
  ++p;
  if (*p == 'l') ++p;
  else if (*p == 's') f.is16 = true, ++p;
  f.isSigned = *p == 'd';
  return f;
}

// The number at text in base 10, with the checks common to the readers:
// a zero result needs a text that starts with "0", and only blanks and
// tabs may follow.
bool ReadInteger(const char* text, bool isSigned, long long& value) {
  const char* p = SkipBlanks(text);
  const char* first = p;
  // std::from_chars takes a minus sign but no plus sign, so the plus is stepped over here.
  if (*p == '+') ++p;
  if (*p == '-' && !isSigned) return false;
  const char* end = p + std::strlen(p);
  const auto [stop, error] = std::from_chars(p, end, value);
  if (error != std::errc()) return false;
  if (value == 0 && *first != '0') return false;
  // The conversion stops at the first character that is no digit: "12 " passes, "12a" does not.
  return *SkipBlanks(stop) == 0;
}

}  // namespace

int FieldTextToDouble(const char* text, double* value) {
  if (!text || !value) return 0;
  const char* p = SkipBlanks(text);
  const char* end = p + std::strlen(p);
  double d = 0;
  const auto [stop, error] = std::from_chars(p, end, d);
  if (error != std::errc() || !std::isfinite(d)) return 0;
  // "0.0" is taken as zero, ".0" and "-0" are refused.
  if (d == 0 && *p != '0') return 0;
  if (*SkipBlanks(stop) != 0) return 0;
  *value = d;
  return 1;
}

int FieldFloatText(int parse, CString& text, void* value, int size) {
  if (!value) return 0;
  if (!parse) {
    const double d = size == 8 ? *static_cast<const double*>(value) : *static_cast<const float*>(value);
    char buf[kMaxText + 1];
    // size is also the number of significant digits: a float of 3.14159 gives "3.142".
    std::snprintf(buf, sizeof buf, "%.*g", size, d);
    text = buf;
    return 1;
  }
  double d = 0;
  if (!FieldTextToDouble(text, &d)) return 0;
  if (size == 8) {
    *static_cast<double*>(value) = d;
    return 1;
  }
  const float f = static_cast<float>(d);
  // A float field takes only what it holds exactly: 0.5 passes, 0.1 is refused.
  if (static_cast<double>(f) != d) return 0;
  *static_cast<float*>(value) = f;
  return 1;
}

int FieldIntegerText(int parse, CString& text, void* value, const char* format) {
  if (!value) return 0;
  const IntegerFormat f = ReadFormat(format);
  // The caller's format is read here, never handed to printf.
  if (!parse) {
    char buf[kMaxText + 1];
    if (f.is16) {
      std::int16_t v;
      std::memcpy(&v, value, 2);
      // The same two bytes, all bits set, show as -1 when signed and as 65535 when unsigned.
      std::snprintf(buf, sizeof buf, "%d", f.isSigned ? int{v} : int{static_cast<std::uint16_t>(v)});
    } else {
      std::int32_t v;
      std::memcpy(&v, value, 4);
      if (f.isSigned) std::snprintf(buf, sizeof buf, "%d", v);
      else std::snprintf(buf, sizeof buf, "%u", static_cast<std::uint32_t>(v));
    }
    text = buf;
    return 1;
  }
  long long v = 0;
  if (!ReadInteger(text, f.isSigned, v)) return 0;
  if (f.is16) {
    if (v < INT16_MIN || v > INT16_MAX) return 0;
    const auto s = static_cast<std::int16_t>(v);
    std::memcpy(value, &s, 2);
    return 1;
  }
  // The unsigned case needs no lower bound, since ReadInteger has refused the minus sign.
  if (f.isSigned ? (v < INT32_MIN || v > INT32_MAX) : (v > static_cast<long long>(UINT32_MAX))) return 0;
  const auto l = static_cast<std::uint32_t>(v);
  std::memcpy(value, &l, 4);
  return 1;
}

int FieldDateTimeText(const SYSTEMTIME* time, CString& date, CString& timeText) {
  SYSTEMTIME now;
  if (!time) {
    GetLocalTime(&now);
    time = &now;
  }
  // The user's locale, through the platform (the process's locale stays).
  char text[64];
  // The date is copied out before the time reuses the buffer; a failed call gives an empty text.
  date = GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, time, nullptr, text, sizeof text) > 0 ? text : "";
  timeText = GetTimeFormat(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, time, nullptr, text, sizeof text) > 0 ? text : "";
  date = date.Left(kMaxDateText);
  timeText = timeText.Left(kMaxDateText);
  return 1;
}
