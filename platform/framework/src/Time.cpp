/*
 * Converts between local calendar fields, packed DOS and Windows time forms and a count of Unix
 * seconds, and formats the result as text. Constructors taking calendar fields go through
 * FromLocal, while reading back goes through Local or GetGmtTm. Text for a CTime comes from
 * FormatWith; the resource-id overloads load their pattern first and then take the same path.
 */
#include "framework/Time.h"

#include "TimeFormat.h"
#include "framework/Exception.h"
#include "win32/WinTime.h"

namespace {

// Field bases differ: March 2024 is stored as tm_year 124 and tm_mon 2. mktime also normalises, so
// 31 April becomes 1 May instead of failing.
__time64_t FromLocal(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  std::tm t{};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  // A negative nDST lets mktime decide whether summer time applies.
  t.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
  const std::time_t time = std::mktime(&t);
  // mktime returns -1 on failure but also for the last second before the epoch, so a result dated
  // the 31st in 1969 is accepted.
  if (time == static_cast<std::time_t>(-1) && !(t.tm_year == 69 && t.tm_mday == 31)) {
    AfxThrowInvalidArgException();
  }
  return time;
}

CString FormatWith(LPCSTR pFormat, const std::tm& t) {
  return CString(tv::FormatTimeInUserLocale(pFormat, t));
}

CString LoadedFormat(UINT nFormatID) {
  CString format;
  format.LoadString(nFormatID);
  return format;
}

}  // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(FromLocal(nYear, nMonth, nDay, nHour, nMin, nSec, nDST)) {}

// DOS date: bits 9-15 years since 1980, 5-8 month, 0-4 day; DOS time:
// bits 11-15 hours, 5-10 minutes, 0-4 seconds / 2.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : m_time(FromLocal((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0x0F, wDosDate & 0x1F,
                       wDosTime >> 11, (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST)) {}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(FromLocal(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)) {}

// A FILETIME counts in UTC, so no time zone or summer time correction is needed.
CTime::CTime(const FILETIME& ft, int /*nDST*/)
    : m_time(tv::FileTimeQuadToUnixSeconds(tv::FileTimeToQuad(ft))) {}

CTime CTime::GetCurrentTime() { return CTime(static_cast<__time64_t>(std::time(nullptr))); }

std::tm CTime::Local() const {
  std::tm t{};
  const std::time_t time = static_cast<std::time_t>(m_time);
  localtime_r(&time, &t);
  return t;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
  if (!ptm) return nullptr;
  *ptm = Local();
  return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
  if (!ptm) return nullptr;
  const std::time_t time = static_cast<std::time_t>(m_time);
  return gmtime_r(&time, ptm);
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  const std::tm t = Local();
  st.wYear = static_cast<WORD>(t.tm_year + 1900);
  st.wMonth = static_cast<WORD>(t.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st.wDay = static_cast<WORD>(t.tm_mday);
  st.wHour = static_cast<WORD>(t.tm_hour);
  st.wMinute = static_cast<WORD>(t.tm_min);
  st.wSecond = static_cast<WORD>(t.tm_sec);
  st.wMilliseconds = 0;
  return TRUE;
}

CString CTime::Format(LPCSTR pFormat) const { return FormatWith(pFormat, Local()); }

CString CTime::FormatGmt(LPCSTR pFormat) const {
  std::tm t{};
  GetGmtTm(&t);
  return FormatWith(pFormat, t);
}

CString CTime::Format(UINT nFormatID) const { return Format(LoadedFormat(nFormatID)); }
CString CTime::FormatGmt(UINT nFormatID) const { return FormatGmt(LoadedFormat(nFormatID)); }

// Expands four letters itself. An unknown letter is copied without its percent sign, so %% gives
// %, and a lone % at the end stays. With 5 hours and 7 minutes, %H:%M gives 05:07.
CString CTimeSpan::Format(LPCSTR pFormat) const {
  CString out;
  for (const char* p = pFormat ? pFormat : ""; *p; ++p) {
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'D': out.AppendFormat("%I64d", static_cast<long long>(GetDays())); break;
      case 'H': out.AppendFormat("%02d", GetHours()); break;
      case 'M': out.AppendFormat("%02d", GetMinutes()); break;
      case 'S': out.AppendFormat("%02d", GetSeconds()); break;
      default: out += *p; break;
    }
  }
  return out;
}
