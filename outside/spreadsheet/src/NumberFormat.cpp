// Numbers shown through a number format.
#include "spreadsheet/SheetGrid.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace spreadsheet {
namespace {

// What a pattern comes down to: "#,##0" gives one integer digit, no decimals and thousands; "#.00"
// gives no required integer digit and two decimals.
struct Pattern {
  int minIntegerDigits = 0;
  int decimals = 0;
  bool thousands = false;
};

std::optional<Pattern> ReadPattern(const std::string& format) {
  Pattern p;
  bool point = false, digit = false;
  for (char c : format) {
    if (c == '0' || c == '#') {
      digit = true;
      if (point) {
        // After the point '#' counts like '0', so "0.##" shows two decimals even when they are
        // zeros.
        ++p.decimals;
      } else if (c == '0') {
        ++p.minIntegerDigits;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else if (c == ',' && !point) {
      p.thousands = true;
    } else {
      // A second point, or a comma after the point, also ends here.
      return std::nullopt;
    }
  }
  // Refuses the empty format and those of separators alone, such as "." or ",".
  if (!digit) return std::nullopt;
  return p;
}

// The shortest form that reads back as the same number, in the C locale's
// digits whatever the user's locale says: plain decimals for everyday
// magnitudes, an exponent for the others.
std::string General(double value) {
  char text[64];
  const double magnitude = std::fabs(value);
  if (value == 0) {
    std::snprintf(text, sizeof text, "0");
  } else if (magnitude >= 1e-9 && magnitude < 1e11) {
    for (int decimals = 0; decimals <= 15; ++decimals) {
      std::snprintf(text, sizeof text, "%.*f", decimals, value);
      // Stops at the first count of decimals that loses nothing: 2.5 fails as "2" and passes as
      // "2.5".
      if (std::strtod(text, nullptr) == value) break;
    }
  } else {
    for (int precision = 1; precision <= 17; ++precision) {
      std::snprintf(text, sizeof text, "%.*G", precision, value);
      if (std::strtod(text, nullptr) == value) break;
    }
  }
  std::string out = text;
  // Exchanged only after the loops, because snprintf and strtod both use the locale's point while
  // they are compared.
  if (const char* point = std::localeconv()->decimal_point; point && *point != '.')
    for (char& c : out)
      if (c == *point) c = '.';
  // Without a point the zeros belong to the number, as in 100; with an exponent the last zeros may
  // be the exponent's.
  if (out.find('.') != std::string::npos && out.find('E') == std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

}  // namespace

bool IsNumberFormat(const std::string& format) { return format == "General" || ReadPattern(format).has_value(); }

std::optional<std::string> FormatNumber(double value, const std::string& format) {
  if (format == "General") return General(value);
  const auto pattern = ReadPattern(format);
  if (!pattern) return std::nullopt;
  const double scale = std::pow(10.0, pattern->decimals);
  // Rounds the magnitude, so halves go away from zero on both sides: under "0", 2.5 gives 3 and
  // -2.5 gives -3.
  const double rounded = std::round(std::fabs(value) * scale);
  // Beyond what whole digits can hold the pattern gives way to the general form.
  if (!(rounded < 1e18)) return General(value);
  const auto units = static_cast<unsigned long long>(rounded);
  // 1234.5 under "#,##0.00" is 123450 units at scale 100: whole 1234, fraction 50.
  const unsigned long long whole = units / static_cast<unsigned long long>(scale);
  const unsigned long long fraction = units % static_cast<unsigned long long>(scale);
  // A zero whole part starts empty, so 0.5 shows as ".50" under "#.00" and as "0.50" under "0.00".
  std::string digits = whole == 0 ? std::string() : std::to_string(whole);
  while (static_cast<int>(digits.size()) < pattern->minIntegerDigits) digits.insert(digits.begin(), '0');
  // Works from the right so that earlier insertions do not shift later positions: 1234567 becomes
  // 1234,567, then 1,234,567.
  if (pattern->thousands)
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), 1, ',');
  // The sign depends on the rounded units, so -0.001 under "0.00" shows "0.00" without a minus.
  std::string out = (value < 0 && units != 0 ? "-" : "") + digits;
  if (pattern->decimals > 0) {
    std::string decimals = std::to_string(fraction);
    // Restores the leading zeros lost in the integer: 1.05 has fraction 5, shown as "05".
    decimals.insert(decimals.begin(), static_cast<size_t>(pattern->decimals) - decimals.size(), '0');
    out += "." + decimals;
  }
  return out;
}

}  // namespace spreadsheet
