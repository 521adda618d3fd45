/*
 * Checks and normalises numbers typed by a user, rounds currency conversions and computes an
 * article code's check digit. The range versions of IsNumber rest on the plain ones, and decimals
 * go through from_chars and to_chars, which ignore the locale.
 */
#include "pelmic/NumberHelpers.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// What atoi reads at the start of the text, kept within int.
int LeadingInt(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  // Read as 64 bits and then clamped, so "99999999999" gives 2147483647 instead of a wrapped
  // number.
  return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// What atof reads at the start of a text of digits and full stops, in the
// C notation.
double LeadingDouble(const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return result.ec == std::errc() ? value : 0.0;
}

std::string Fixed(double value, int decimals) {
  // The longest finite double has 309 digits before the point, so 512 characters are enough with
  // few decimals.
  char text[512];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ec == std::errc() ? result.ptr : text);
}

double RoundedToFiveDecimals(double value) {
  // Rounds through text: 10 / 3 becomes "3.33333" and is read back as 3.33333.
  const std::string text = Fixed(value, 5);
  double rounded = value;
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return rounded;
}

}  // namespace

int IsNumber(CString& text, int& value) {
  value = 0;
  if (text.IsEmpty()) return 0;
  // Accepted apart, because below a value of 0 means that no number was read.
  if (text == "0") return 1;
  value = LeadingInt(text);
  if (value == 0) return 0;
  text.Format("%d", value);
  return 1;
}

int IsNumber(CString& text, int min, int max, int& value) {
  // The text and value are already rewritten when the range fails: "12abc" with a maximum of 10
  // gives 0, but leaves "12" and 12.
  return IsNumber(text, value) && min <= value && value <= max ? 1 : 0;
}

int IsNumber(CString& text, double& value) {
  value = 0;
  if (text.IsEmpty()) return 0;
  if (text.SpanIncluding("0123456789.,").GetLength() != text.GetLength()) return 0;
  std::string number = text.str();
  // Only the first comma is changed, and reading stops at the next one: "1,5,2" gives 1.5 and the
  // text "1.50".
  if (const size_t comma = number.find(','); comma != std::string::npos) number[comma] = '.';
  value = LeadingDouble(number);
  // Only the text is rounded: "1.239" becomes "1.24" while value stays 1.239.
  text = Fixed(value, 2).c_str();
  return 1;
}

int IsNumber(CString& text, double min, double max, double& value) {
  return IsNumber(text, value) && min <= value && value <= max ? 1 : 0;
}

double ConvertEuro(double amount, double rate) { return RoundedToFiveDecimals(amount / rate); }

double ConvertLocal(double amount, double rate) { return RoundedToFiveDecimals(amount * rate); }

int CalculCleEAN13(CString digits) {
  int sum = 0;
  int weight = 3;
  for (int i = digits.GetLength() - 1; i >= 0; --i) {
    const char c = digits[i];
    sum += weight * (c >= '0' && c <= '9' ? c - '0' : 0);
    weight = weight == 3 ? 1 : 3;
  }
  // "123" gives 3*3 + 2*1 + 1*3 = 14, so the digit is 6; a sum that is a multiple of ten gives 0,
  // not 10.
  return sum % 10 == 0 ? 0 : 10 - sum % 10;
}
