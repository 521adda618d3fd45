// Dates and times for the user, in the user's locale; the process's locale
// is left as it is.
#include <afxwin.h>

#include <string>

#include "ostrel/OsFunctions.h"

namespace {

constexpr int kMaxText = 24;

template <typename Format>
CString Formatted(Format format) {
  const int needed = format(nullptr, 0);
  if (needed <= 0) return CString();
  std::string text(static_cast<std::size_t>(needed), '\0');
  if (format(text.data(), needed) <= 0) return CString();
  return CString(text.c_str()).Left(kMaxText);
}

}  // namespace

int FormatDateTime(SYSTEMTIME* lpTime, CString& strDate, CString& strTime) {
  SYSTEMTIME now;
  if (!lpTime) {
    GetLocalTime(&now);
    lpTime = &now;
  }
  strDate = Formatted([lpTime](LPSTR out, int room) {
    return GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, lpTime, nullptr, out, room);
  });
  strTime = Formatted([lpTime](LPSTR out, int room) {
    return GetTimeFormat(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, lpTime, nullptr, out, room);
  });
  return 1;
}
