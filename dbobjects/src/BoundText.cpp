/*
 * Scans a statement for typed markers such as #LI and copies one argument per marker into memory
 * of its own, so the caller's values need not outlive the call. Take walks the text, TakeValue
 * reads each argument by its marker's type, and Keep stores the bytes with a matching descriptor.
 * The descriptors receive their value pointers only at the end and are closed by an empty record.
 */
#include "BoundText.h"

#include "esql/SqlText.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace sqelta {

namespace {

// The SQL link binds at most this many characters of one value.
constexpr std::size_t kMaxValueLength = 32766;

// The 0 stands for the end of the text. Because of this test, #LIST is not taken as #LI.
bool EndsMarker(char c) { return c == 0 || c == '\t' || c == ' ' || c == ')' || c == ','; }

// DC and BI are recognised here but have no branch in TakeValue, so a text with one of them makes
// Take fail.
bool IsMarker(std::string_view code) {
  for (const char* known : {"LI", "SI", "ST", "FL", "TS", "TM", "DT", "DC", "DB", "VC", "BI"})
    if (code == known) return true;
  return false;
}

}  // namespace

// Adds to both lists in step, so value k belongs to descriptor k; pValue stays unset until Take
// links them.
void CBoundText::Keep(tagFIELDTYPE type, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  m_values.emplace_back(p, p + size);
  TagFIELDEXP e{};
  e.nType = type;
  e.nSize = static_cast<std::int32_t>(size);
  m_inputs.push_back(e);
}

// Copies the next value of args for the marker code.
bool CBoundText::TakeValue(const char* code, va_list* args) {
  const std::string_view c(code, 2);
  if (c == "LI") {
    const std::int32_t value = va_arg(*args, int);
    Keep(FT_LONG, &value, sizeof value);
  } else if (c == "SI") {
    // Variadic arguments arrive promoted, short as int and float as double, so they must be read
    // in the wide type and narrowed afterwards.
    const std::int16_t value = static_cast<std::int16_t>(va_arg(*args, int));
    Keep(FT_SHORT, &value, sizeof value);
  } else if (c == "FL") {
    const float value = static_cast<float>(va_arg(*args, double));
    Keep(FT_FLOAT, &value, sizeof value);
  } else if (c == "DB") {
    const double value = va_arg(*args, double);
    Keep(FT_DOUBLE, &value, sizeof value);
  } else if (c == "ST" || c == "DT" || c == "TM") {
    // Dates and times go as their texts, as in an argument list.
    const char* s = va_arg(*args, const char*);
    if (!s) return false;
    // Looking one character past the limit is enough to tell 32766, accepted, from anything
    // longer, without scanning the rest.
    const std::size_t n = strnlen(s, kMaxValueLength + 1);
    if (n > kMaxValueLength) return false;
    Keep(FT_STRING, s, n + 1);
  } else if (c == "TS") {
    const void* p = va_arg(*args, const void*);
    if (!p) return false;
    Keep(FT_TIMESTAMP, p, sizeof(tagdatetime));
  } else if (c == "VC") {
    // The room of the caller's block, then the block: a 16-bit length and
    // that many characters.
    const int room = va_arg(*args, int);
    const char* p = va_arg(*args, const char*);
    if (!p || room < 2) return false;
    std::uint16_t length;
    std::memcpy(&length, p, 2);
    // With a room of 12 the length may be at most 10. The earlier test for room below 2 makes the
    // prefix readable and keeps room - 2 from going negative.
    if (length > room - 2 || length > kMaxValueLength) return false;
    Keep(FT_VARCHAR, p, 2u + length);
  } else {
    return false;
  }
  return true;
}

// Earlier results are cleared first, so after a failure the text and both lists are empty.
bool CBoundText::Take(const char* text, va_list* args) {
  m_text.Empty();
  m_values.clear();
  m_inputs.clear();
  const bool taken = [&] {
    if (!text || std::strlen(text) > kMaxWhereLength) return false;
    const std::string_view t(text);
    std::size_t i = 0;
    while (i < t.size()) {
      // Markers within a stretch that is skipped here consume no argument.
      const std::size_t skipped = tv::SqlSkipQuoted(t, i);
      if (skipped != i) {
        i = skipped;
        continue;
      }
      const char after = i + 3 < t.size() ? t[i + 3] : 0;
      // In "id=#LI" the marker starts at 3 and ends exactly at size 6, so the following character
      // counts as 0 and the marker is accepted.
      if (t[i] == '#' && i + 3 <= t.size() && IsMarker(t.substr(i + 1, 2)) && EndsMarker(after)) {
        // A null args is accepted as long as the text has no markers.
        if (!args || !TakeValue(text + i + 1, args)) return false;
        i += 3;
        continue;
      }
      ++i;
    }
    return true;
  }();
  if (!taken) {
    m_values.clear();
    m_inputs.clear();
    return false;
  }
  m_text = text;
  for (std::size_t k = 0; k < m_inputs.size(); ++k) m_inputs[k].pValue = m_values[k].data();
  // The closing record has no value behind it, so it must be added after the loop that indexes
  // m_values.
  m_inputs.push_back(TagFIELDEXP{});
  return true;
}

// The closing record is counted in the size, so 1 means no markers and gives null; two markers
// give three records.
TagFIELDEXP* CBoundText::Inputs() { return m_inputs.size() > 1 ? m_inputs.data() : nullptr; }

}  // namespace sqelta
