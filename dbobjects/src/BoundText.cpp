#include "BoundText.h"

#include "esql/SqlText.h"
#include "linquet/LinquetTypes.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace sqelta {

namespace {

bool EndsMarker(char c) { return c == 0 || c == '\t' || c == ' ' || c == ')' || c == ','; }

void AppendQuoted(std::string& out, std::string_view text) {
  out += '\'';
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
}

bool AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) return false;
  char buf[40];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value);
  if (error != std::errc()) return false;
  out.append(buf, end);
  return true;
}

void AppendTimestamp(std::string& out, const tagdatetime& dt) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{dt.year}, dt.month + 1u,
                unsigned{dt.day}, unsigned{dt.hour}, unsigned{dt.minute}, unsigned{dt.second});
  std::string text = buf;
  if (dt.microsecond) {
    std::snprintf(buf, sizeof buf, ".%06u", static_cast<unsigned>(dt.microsecond % 1000000));
    text += buf;
  }
  AppendQuoted(out, text);
}

// Appends the next value for the marker code; false when it cannot.
bool AppendValue(std::string& out, std::string_view code, va_list* args) {
  if (code == "LI" || code == "SI") {
    const int value = va_arg(*args, int);
    out += std::to_string(code == "SI" ? static_cast<std::int16_t>(value) : value);
    return true;
  }
  if (code == "FL") return AppendNumber(out, static_cast<double>(static_cast<float>(va_arg(*args, double))));
  if (code == "DB") return AppendNumber(out, va_arg(*args, double));
  if (code == "ST" || code == "DT" || code == "TM") {
    const char* s = va_arg(*args, const char*);
    if (!s) return false;
    AppendQuoted(out, s);
    return true;
  }
  if (code == "TS") {
    const void* p = va_arg(*args, const void*);
    if (!p) return false;
    tagdatetime dt;
    std::memcpy(&dt, p, sizeof dt);
    AppendTimestamp(out, dt);
    return true;
  }
  if (code == "VC") {
    const int room = va_arg(*args, int);
    const char* p = va_arg(*args, const char*);
    if (!p || room < 2) return false;
    std::uint16_t length;
    std::memcpy(&length, p, 2);
    if (length > room - 2) return false;
    AppendQuoted(out, std::string_view(p + 2, length));
    return true;
  }
  return false;
}

bool IsMarker(std::string_view code) {
  for (const char* known : {"LI", "SI", "ST", "FL", "TS", "TM", "DT", "DC", "DB", "VC", "BI"})
    if (code == known) return true;
  return false;
}

}  // namespace

bool RenderBoundText(const char* text, va_list* args, std::string& out) {
  out.clear();
  if (!text) return false;
  const std::string_view t(text);
  std::size_t i = 0;
  while (i < t.size()) {
    const std::size_t skipped = tv::SqlSkipQuoted(t, i);
    if (skipped != i) {
      out.append(t.substr(i, skipped - i));
      i = skipped;
      continue;
    }
    if (t[i] == '#' && i + 3 <= t.size()) {
      const std::string_view code = t.substr(i + 1, 2);
      const char after = i + 3 < t.size() ? t[i + 3] : 0;
      if (IsMarker(code) && EndsMarker(after)) {
        if (!args || !AppendValue(out, code, args)) return false;
        i += 3;
        continue;
      }
    }
    out += t[i++];
  }
  return true;
}

}  // namespace sqelta
