// The value of a characteristic as text. The print format comes from the
// catalogue, so it is checked before it reaches printf: it must hold one
// conversion that fits the value's type, else the type's default is used.
#include "select/CharactListCtrl.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

enum class Kind { Integer, Float, Text, None };

constexpr int kMaxSeriesValues = 1000;
constexpr UINT kStringTil = 26343;

// What a value type holds. Type 8 is read from the catalogue's float column
// and stored as a float, so it prints as one.
Kind KindOf(long type) {
  switch (type) {
    case 1:
    case 128: return Kind::Integer;
    case 2:
    case 8: return Kind::Float;
    case 4:
    case 32: return Kind::Text;
  }
  return Kind::None;
}

// A checked format: its text and the length modifier of its one conversion.
struct Format {
  CString text;
  int longs = 0;  // the number of 'l's before an integer conversion
};

// A width or precision of at most three digits: printf makes room for a
// longer one whole (a float's precision of a billion is gigabytes) before
// the buffer bounds what is kept.
bool SkipField(const char*& p) {
  int digits = 0;
  while (*p >= '0' && *p <= '9') ++digits, ++p;
  return digits <= 3;
}

// The one conversion of text, checked for the kind; false when there are
// none, several, or one that reads something else ('*' widths, %n, ...).
bool CheckFormat(const CString& text, Kind kind, Format& out) {
  const char* p = text.GetString();
  int conversions = 0;
  while (*p) {
    if (*p++ != '%') continue;
    if (*p == '%') {
      ++p;
      continue;
    }
    while (*p && std::strchr("-+ #0", *p)) ++p;
    if (!SkipField(p)) return false;
    if (*p == '.' && !SkipField(++p)) return false;
    int longs = 0, shorts = 0;
    while (*p == 'l') ++longs, ++p;
    while (*p == 'h') ++shorts, ++p;
    const char c = *p ? *p++ : 0;
    bool fits = false;
    if (kind == Kind::Integer) fits = std::strchr("diuxXo", c) && c && longs <= 2 && !(longs && shorts);
    if (kind == Kind::Float) fits = std::strchr("fFeEgG", c) && c && longs <= 1 && !shorts;
    if (kind == Kind::Text) fits = c == 's' && !longs && !shorts;
    if (!fits) return false;
    out.longs = longs;
    ++conversions;
  }
  if (conversions != 1) return false;
  out.text = text;
  return true;
}

Format Checked(const CString& text, Kind kind) {
  Format f;
  if (CheckFormat(text, kind, f)) return f;
  f.text = kind == Kind::Integer ? "%d" : kind == Kind::Float ? "%g" : "%s";
  f.longs = 0;
  return f;
}

// The output is bounded by the buffer, whatever width the format asks.
CString PrintInteger(const Format& f, long long v) {
  char out[256];
  if (f.longs == 2) {
    std::snprintf(out, sizeof out, f.text.GetString(), v);
  } else if (f.longs == 1) {
    std::snprintf(out, sizeof out, f.text.GetString(), static_cast<long>(v));
  } else {
    std::snprintf(out, sizeof out, f.text.GetString(), static_cast<int>(v));
  }
  return out;
}

CString PrintFloat(const Format& f, double v) {
  char out[256];
  std::snprintf(out, sizeof out, f.text.GetString(), v);
  return out;
}

CString PrintText(const Format& f, const CString& v) {
  char out[256];
  std::snprintf(out, sizeof out, f.text.GetString(), v.GetString());
  return out;
}

// The i-th of the record's three values, by type.
long long IntegerAt(long type, const _UValue& v, int i) {
  return type == 128 ? v.At<short>(2 * i) : v.At<int>(4 * i);
}
float FloatAt(const _UValue& v, int i) { return v.At<float>(4 * i); }
// A text within its own 42-byte field.
CString TextAt(const _UValue& v, int i) {
  const char* field = v.bytes + kTextValueSize * i;
  return CString(field, static_cast<int>(strnlen(field, kTextValueSize)));
}

// The first n values, each printed, for the shapes of several values.
std::vector<CString> Values(long type, Kind kind, const Format& f, const _UValue& v, int n) {
  std::vector<CString> out;
  for (int i = 0; i < n; ++i) {
    if (kind == Kind::Integer) out.push_back(PrintInteger(f, IntegerAt(type, v, i)));
    if (kind == Kind::Float) out.push_back(PrintFloat(f, FloatAt(v, i)));
    if (kind == Kind::Text) out.push_back(PrintText(f, TextAt(v, i)));
  }
  return out;
}

// Equal values compare as stored, not as printed.
bool AllEqual(long type, Kind kind, const _UValue& v, int n) {
  for (int i = 1; i < n; ++i) {
    if (kind == Kind::Integer && IntegerAt(type, v, i) != IntegerAt(type, v, 0)) return false;
    if (kind == Kind::Float && FloatAt(v, i) != FloatAt(v, 0)) return false;
    if (kind == Kind::Text && TextAt(v, i) != TextAt(v, 0)) return false;
  }
  return true;
}

CString Joined(const std::vector<CString>& values, const CString& between) {
  CString out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? between : CString()) + values[i];
  return out;
}

CString SlashedFreeText(long type, short kind, const _UValue& v) {
  CString text = OtherTextOf(type, kind, v);
  text.Replace(";", "/");
  return text;
}

template <class T>
auto Wide(T v) {
  if constexpr (std::is_integral_v<T>)
    return std::int64_t(v);
  else
    return v;
}

// first, first+step, ... up to last, each after a slash.
template <class T>
CString Series(T first, T last, T step, const std::function<CString(T)>& print) {
  if (first == last) return print(first);
  if (last < first) return "";
  // A step that does not move on shows the first value only.
  if (!(step > 0)) return print(first);
  CString out;
  int n = 0;
  for (T value = first; value <= last && n < kMaxSeriesValues; ++n) {
    out += "/" + print(value);
    // The next value in a wider type, so that a step past the type's end
    // ends the series instead of overflowing; a float's step too small to
    // move it on ends it too.
    const auto next = Wide(value) + Wide(step);
    if (next > Wide(last) || T(next) <= value) break;
    value = T(next);
  }
  return out;
}

}  // namespace

CString CCharactListCtrl::FormatCharact(long type, short kind, const CString& format, const _UValue& value) {
  const Kind k = KindOf(type);
  if (k == Kind::None) return "";
  const Format f = Checked(format, k);
  switch (kind) {
    case 256:
      if (k == Kind::Integer) return PrintInteger(f, IntegerAt(type, value, 0));
      if (k == Kind::Float) return PrintFloat(f, FloatAt(value, 0));
      return PrintText(f, type == 4 ? TextAt(value, 0) : TextAt(value, 0));
    case 512:
    case 1024:
    case 2048: {
      if (type == 4 || type == 8) return "";
      const int n = kind == 1024 ? 3 : 2;
      if (AllEqual(type, k, value, n)) return Values(type, k, f, value, 1)[0];
      CString between = "/";
      if (kind == 2048) {
        CString til;
        til.LoadString(kStringTil);
        between = " " + til + " ";
      }
      return Joined(Values(type, k, f, value, n), between);
    }
    case 4096:
      if (type == 2) {
        return Series<float>(FloatAt(value, 0), FloatAt(value, 1), FloatAt(value, 2),
                             [&](float v) { return PrintFloat(f, v); });
      }
      if (type == 1) {
        return Series<int>(value.At<int>(0), value.At<int>(4), value.At<int>(8),
                           [&](int v) { return PrintInteger(f, v); });
      }
      if (type == 128) {
        return Series<short>(value.At<short>(0), value.At<short>(2), value.At<short>(4),
                             [&](short v) { return PrintInteger(f, v); });
      }
      return "";
    case 8192:
      if (type == 1 || type == 2 || type == 128) return SlashedFreeText(type, kind, value);
      return "";
    case 16384:
      if (type == 1 || type == 2 || type == 32 || type == 128) return SlashedFreeText(type, kind, value);
      return "";
  }
  return "";
}
