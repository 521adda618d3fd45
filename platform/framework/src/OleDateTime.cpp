/*
 * Turns calendar dates and times into an OLE DATE and back. A DATE counts whole days from 30
 * December 1899, and its fraction is the time of day. SetDateTime checks the fields and joins them
 * into that number, and the constructors shown go through it. The getters and Format go the other
 * way through Broken, which refuses a value that is not valid or is out of range. Before that day
 * the fraction still counts forward from midnight, so arithmetic and ordering first convert to a
 * continuous number.
 */
#include "framework/OleDateTime.h"

#include "TimeFormat.h"
#include "win32/WinTime.h"

#include <cmath>

namespace {

constexpr double kMinDate = -657434.0;   // 1 January 100
// The last second of a day is the fraction 0.999988, so it fits below this bound. The bound itself
// is 86399.136 seconds and rounds to 86399, so Split never carries past the last day.
constexpr double kMaxDate = 2958465.99999;  // 31 December 9999, 23:59:59

// Days from 1 January 1970 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March here, so a leap day comes last and shifts no other month. 1
  // January 1970 becomes year 1969, day 306: era 4, day 135080 of the era, and 584388 + 135080 -
  // 719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil. Day 306 of the March year gives mp = 1532 / 153 = 10, hence month
// 1 and day 1, and the year goes up by one again for January and February.
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr long long kDaysFrom1970To1899 = -25569;  // 30 December 1899

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A DATE as whole days and seconds of the day, rounded to the second.
void Split(DATE dt, long long& days, long long& seconds) {
  // Truncation keeps the sign with the days and fabs takes it off the time: -1.25 is day -1 and
  // 21600 seconds, 06:00 on 29 December 1899.
  double whole = std::trunc(dt);
  double fraction = std::fabs(dt - whole);
  seconds = std::llround(fraction * 86400.0);
  if (seconds >= 86400) {
    seconds -= 86400;
    whole += dt < 0 ? -1 : 1;
  }
  days = static_cast<long long>(whole);
}

// Before day 0 the time is subtracted, so that its size still counts from midnight: day -1 with
// 21600 seconds is -1.25.
DATE Join(long long days, long long seconds) {
  const double fraction = seconds / 86400.0;
  return days >= 0 ? days + fraction : days - fraction;
}

// A DATE as a continuous number (the fraction always counting forward),
// for arithmetic and ordering.
double Continuous(DATE dt) {
  // For -1.25 this gives -1 + 0.25 = -0.75, a quarter of a day after day -1 began.
  const double whole = std::trunc(dt);
  return dt >= 0 ? dt : whole - (dt - whole);
}

// The inverse of Continuous: floor takes -0.75 to day -1 with 0.25 left over, giving -1.25 again.
DATE FromContinuous(double value) {
  const double whole = std::floor(value);
  const double fraction = value - whole;
  return whole >= 0 ? value : whole - fraction;
}

}  // namespace

// The length without its sign: a span of -0.5 gives 43200.
long long COleDateTimeSpan::WholeSeconds() const {
  return std::llabs(std::llround(m_span * 86400.0));
}

// Milliseconds are dropped and the day of the week is ignored; fields out of range leave the date
// invalid.
COleDateTime::COleDateTime(const SYSTEMTIME& st) {
  SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

// A FILETIME (UTC) is shown in local time.
COleDateTime::COleDateTime(const FILETIME& ft)
    : COleDateTime(static_cast<std::time_t>(
          tv::FileTimeQuadToUnixSeconds(tv::FileTimeToQuad(ft)))) {}

// A time_t is shown in local time.
COleDateTime::COleDateTime(std::time_t timeSrc) {
  std::tm t{};
  if (!localtime_r(&timeSrc, &t)) {
    m_status = invalid;
    return;
  }
  SetDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(std::time(nullptr)); }

// Returns 0 on success and 1 on failure, when the value is also reset to 0. The month is tested
// before DaysInMonth is called, and the && chain stops there if it is wrong.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  const bool ok = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
                  nDay <= DaysInMonth(nYear, nMonth) && nHour >= 0 && nHour <= 23 &&
                  nMin >= 0 && nMin <= 59 && nSec >= 0 && nSec <= 59;
  if (!ok) {
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  m_dt = Join(DaysFromCivil(nYear, nMonth, nDay) - kDaysFrom1970To1899,
              (nHour * 60LL + nMin) * 60 + nSec);
  m_status = valid;
  return 0;
}

bool COleDateTime::Broken(std::tm& t) const {
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  if (m_status != valid || !(m_dt >= kMinDate && m_dt <= kMaxDate)) return false;
  long long days, seconds;
  Split(m_dt, days, seconds);
  int y, m, d;
  CivilFromDays(days + kDaysFrom1970To1899, y, m, d);
  t = std::tm{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = static_cast<int>(seconds / 3600);
  t.tm_min = static_cast<int>(seconds / 60 % 60);
  t.tm_sec = static_cast<int>(seconds % 60);
  const long long unixDays = days + kDaysFrom1970To1899;
  // The remainder may be negative, from -6 up; adding 11 (4 for Thursday and 7 more) keeps it
  // positive. Day 0 gives 4, day -1 gives 3, Wednesday.
  t.tm_wday = static_cast<int>(((unixDays % 7) + 11) % 7);  // 1 January 1970 was a Thursday
  t.tm_yday = static_cast<int>(unixDays - DaysFromCivil(y, 1, 1));
  t.tm_isdst = -1;
  return true;
}

// Each getter breaks the value down afresh and returns -1 when there is no usable date. The
// expression reads the local t.
#define TV_DATE_FIELD(name, expr)    \
  int COleDateTime::name() const {   \
    std::tm t;                       \
    return Broken(t) ? (expr) : -1;  \
  }
TV_DATE_FIELD(GetYear, t.tm_year + 1900)
TV_DATE_FIELD(GetMonth, t.tm_mon + 1)
TV_DATE_FIELD(GetDay, t.tm_mday)
TV_DATE_FIELD(GetHour, t.tm_hour)
TV_DATE_FIELD(GetMinute, t.tm_min)
TV_DATE_FIELD(GetSecond, t.tm_sec)
TV_DATE_FIELD(GetDayOfWeek, t.tm_wday + 1)
TV_DATE_FIELD(GetDayOfYear, t.tm_yday + 1)
#undef TV_DATE_FIELD

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
  std::tm t;
  // On failure st is left untouched.
  if (!Broken(t)) return FALSE;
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

CString COleDateTime::Format(LPCSTR lpszFormat) const {
  // A null date prints as nothing, while an invalid or out-of-range one prints a fixed text.
  if (m_status == null) return CString();
  std::tm t;
  if (!Broken(t)) return CString("Invalid DateTime");
  return CString(tv::FormatTimeInUserLocale(lpszFormat, t));
}

CString COleDateTime::Format(DWORD /*dwFlags*/, LCID /*lcid*/) const {
  std::tm t;
  // A time of exactly midnight is taken as a date alone. Null and invalid dates fall through to
  // the other Format, which handles them.
  if (m_status == valid && Broken(t) && t.tm_hour == 0 && t.tm_min == 0 && t.tm_sec == 0) {
    return Format("%x");
  }
  return Format("%x %X");
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  // Adding one day to -1.25 gives -0.75 + 1 = 0.25, 06:00 on the next day; adding to the raw value
  // would give -0.25, 06:00 too but by luck of the sign. The result keeps this date's status, and
  // its range is tested when it is broken down.
  COleDateTime result(FromContinuous(Continuous(m_dt) + span.m_span));
  result.m_status = m_status;
  return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
  return *this + COleDateTimeSpan(-span.m_span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const {
  return COleDateTimeSpan(Continuous(m_dt) - Continuous(date.m_dt));
}

bool COleDateTime::operator<(const COleDateTime& date) const {
  // The raw values would order times before day 0 backwards: -1.25 is later than -1.0, not
  // earlier.
  return Continuous(m_dt) < Continuous(date.m_dt);
}
