/*
 * Checks and normalises times held as text, and formats a date by the user's locale. IsTime and
 * GetHourMinuteSecond both drop a leading date first, then split at the colons. IsTime judges the
 * three fields by range; GetHourMinuteSecond checks no ranges and just fills in what is absent.
 */
#include "pelmic/TimeHelpers.h"

#include <cstdlib>

namespace {

// Everything after the first blank (a date in front of the time).
CString AfterFirstBlank(const CString& text) {
  const int blank = text.Find(' ');
  return blank < 0 ? text : text.Mid(blank + 1);
}

// A time field: "0", "00" or a whole number other than 0, within 0..max.
bool IsTimeField(const CString& field, long max) {
  if (field == "0" || field == "00") return true;
  // strtol gives 0 for text that is no number, so a 0 reached here is refused: "x" fails, and so
  // does "000". Trailing characters are ignored, so "5x" passes as 5.
  const long value = std::strtol(field, nullptr, 10);
  return value != 0 && value >= 0 && value <= max;
}

CString ZeroAsTwoDigits(const CString& field) { return field == "0" ? CString("00") : field; }

}  // namespace

int IsTime(CString text, int hours24) {
  text = AfterFirstBlank(text);
  const int firstColon = text.Find(':');
  if (firstColon < 0) return 0;
  const int secondColon = text.Find(':', firstColon + 1);
  if (secondColon < 0) return 0;
  // Without the 24-hour rule the hours are a duration and may run up to 99999.
  if (!IsTimeField(text.Left(firstColon), hours24 ? 23 : 99999)) return 0;
  if (!IsTimeField(text.Mid(firstColon + 1, secondColon - firstColon - 1), 59)) return 0;
  if (!IsTimeField(text.Mid(secondColon + 1), 59)) return 0;
  return 1;
}

CString GetHourMinuteSecond(CString text) {
  if (text.IsEmpty()) return CString();
  text = AfterFirstBlank(text);
  // Cuts a fraction of a second: "0:5:07.250" becomes "0:5:07".
  if (const int stop = text.ReverseFind('.'); stop >= 0) text = text.Left(stop);

  const int firstColon = text.Find(':');
  CString hours = firstColon < 0 ? text : text.Left(firstColon);
  // Just these spellings of zero are rewritten; other hours keep their digits, so "7:0" gives
  // "7:00:00".
  if (hours == "0" || hours == "000" || hours == "0000") hours = "00";
  CString result;
  if (firstColon < 0) {
    result.Format("%s:00:00", hours.GetString());
    return result;
  }
  const CString rest = text.Mid(firstColon + 1);
  const int secondColon = rest.Find(':');
  if (secondColon < 0) {
    result.Format("%s:%s:00", hours.GetString(), ZeroAsTwoDigits(rest).GetString());
  } else {
    result.Format("%s:%s:%s", hours.GetString(), ZeroAsTwoDigits(rest.Left(secondColon)).GetString(),
                  ZeroAsTwoDigits(rest.Mid(secondColon + 1)).GetString());
  }
  return result;
}

// The framework's time formatting already uses the user's locale without
// touching the process's own.
CString ConvertToLocalDate(const CTime& time) { return time.Format("%x"); }
