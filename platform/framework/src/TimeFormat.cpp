/*
 * Formats a tm with strftime_l against a cached locale object, translating the flags first and
 * converting the text to UTF-8 and back when the locale uses that encoding.
 */
#include "TimeFormat.h"

#include "win32/WinText.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace {

locale_t UserLocale() {
  static const locale_t locale = [] {
    locale_t l = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  }();
  return locale;
}

bool UserLocaleIsUtf8() {
  static const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, UserLocale()), "UTF-8") == 0;
  return utf8;
}

std::string TranslateFlags(const char* format) {
  std::string out;
  for (const char* p = format; *p; ++p) {
    out += *p;
    if (*p != '%' || !p[1]) continue;
    if (p[1] == '#') {
      ++p;
      // %#d becomes %-d; before other letters the # is simply dropped. The p[1] test keeps strchr
      // from matching the terminating zero.
      if (p[1] && std::strchr("dHIjmMSUwWyY", p[1])) out += '-';
    } else {
      // Copying the pair at once keeps the second sign of %% from starting a new specifier.
      out += *++p;
    }
  }
  return out;
}

}  // namespace

std::string tv::FormatTimeInUserLocale(const char* ansiFormat, const std::tm& time) {
  if (!ansiFormat || !*ansiFormat) return {};
  std::string format = TranslateFlags(ansiFormat);
  const bool utf8 = UserLocaleIsUtf8();
  if (utf8) format = AnsiToUtf8(format);
  char buffer[1024];
  const size_t n = strftime_l(buffer, sizeof buffer, format.c_str(), &time, UserLocale());
  const std::string result(buffer, n);
  return utf8 ? Utf8ToAnsi(result) : result;
}
