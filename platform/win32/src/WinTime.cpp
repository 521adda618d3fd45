/*
 * Converts between Unix time, FILETIME ticks and broken-down SYSTEMTIME dates, and serves the
 * Win32 clocks from the POSIX ones. Conversions meet at seconds since 1970: DaysFromCivil and
 * CivilFromDays turn dates into day numbers and back, and the two tv functions move the origin to
 * 1601. Local time takes its offset from the C library for the moment being converted. Calendar
 * time reads the real-time clock, while tick counts and the performance counter read the monotonic
 * one, so setting the date does not disturb them.
 */
#include "win32/WinTime.h"

#include <chrono>
#include <ctime>
#include <sched.h>
#include <thread>

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;  // FILETIME ticks of 100 ns
constexpr std::int64_t kSecondsPerDay = 86'400;
// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays1601 = 134'774;
// 134,774 days of 86,400 seconds make 11,644,473,600 seconds.
constexpr std::int64_t kEpochSeconds1601 = kEpochDays1601 * kSecondsPerDay;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;  // count years from March, so the leap day ends a year
  // Division in C++ rounds toward zero, so a negative year is moved down by 399 first to land in
  // the right 400-year era.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // Months counted from March follow a pattern of 153 days in five months, which this integer
  // formula reproduces. For 1970-01-01 the year is 1969 and the month 10, giving day 306; with era
  // 4 and year 369 of it, the day of the era is 135,080.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era has 146,097 days, and 719,468 is the day number of 1970-01-01 counted from 0000-03-01:
  // 4 * 146,097 + 135,080 - 719,468 = 0.
  return era * 146'097 + static_cast<std::int64_t>(dayOfEra) - 719'468;
}

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// The inverse of DaysFromCivil, with the same eras and years starting in March. Day 0 becomes
// 719,468, which is era 4, day 135,080, year 369 and day 306, and so January 1, 1970.
CivilDate CivilFromDays(std::int64_t days) {
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146'097);
  // The leap days passed so far are taken out so that dividing by 365 gives the year. The last
  // term matters only on the final day of an era: 146,096 becomes 145,999 and year 399, where
  // without it 146,000 would give year 400.
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  // January and February were counted with the previous year, so they get the one back.
  return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

bool IsLeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned DaysInMonth(unsigned year, unsigned month) {
  static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The month is checked before DaysInMonth uses it as an index, so the order of the tests matters.
// The day of the week is not checked, and SecondsOf does not use it.
bool IsValid(const SYSTEMTIME& t) {
  return t.wYear >= 1601 && t.wYear <= 30827 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
         t.wDay <= DaysInMonth(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 &&
         t.wMilliseconds < 1000;
}

// Seconds since 1970 of the broken-down time taken as UTC.
std::int64_t SecondsOf(const SYSTEMTIME& t) {
  return DaysFromCivil(t.wYear, t.wMonth, t.wDay) * kSecondsPerDay + t.wHour * 3600 + t.wMinute * 60 +
         t.wSecond;
}

SYSTEMTIME SystemTimeOf(std::int64_t unixSeconds, unsigned milliseconds) {
  std::int64_t days = unixSeconds / kSecondsPerDay;
  std::int64_t secondOfDay = unixSeconds % kSecondsPerDay;
  // A moment before 1970 leaves a negative remainder. Second -1 starts as day 0, second -1 and
  // becomes day -1, second 86,399, which is 1969-12-31 23:59:59.
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    --days;
  }
  const CivilDate date = CivilFromDays(days);
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(date.year);
  t.wMonth = static_cast<WORD>(date.month);
  t.wDay = static_cast<WORD>(date.day);
  // 11 is Thursday's 4 plus 7, which keeps the sum positive for days before 1970: day -1 gives 10
  // % 7 = 3, a Wednesday.
  t.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
  t.wHour = static_cast<WORD>(secondOfDay / 3600);
  t.wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
  t.wSecond = static_cast<WORD>(secondOfDay % 60);
  t.wMilliseconds = static_cast<WORD>(milliseconds);
  return t;
}

timespec Now(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now;
}

// The local time zone's offset from UTC, in seconds, at a moment; false when
// the moment is beyond what the C library converts.
bool LocalOffsetAt(std::int64_t unixSeconds, long& offset) {
  const time_t moment = static_cast<time_t>(unixSeconds);
  tm local{};
  if (!localtime_r(&moment, &local)) return false;
  offset = local.tm_gmtoff;
  return true;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

namespace tv {

ULONGLONG UnixTimeToFileTimeQuad(std::int64_t seconds, std::int64_t nanoseconds) {
  // Anything finer than 100 ns is dropped. Unix second 0 gives 116,444,736,000,000,000 ticks.
  return static_cast<ULONGLONG>((seconds + kEpochSeconds1601) * kTicksPerSecond + nanoseconds / 100);
}

std::int64_t FileTimeQuadToUnixSeconds(ULONGLONG value) {
  // The division is done on the unsigned count from 1601, so it rounds down before 1970 as well.
  return static_cast<std::int64_t>(value / kTicksPerSecond) - kEpochSeconds1601;
}

}  // namespace tv

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
  const timespec now = Now(CLOCK_REALTIME);
  *lpSystemTime = SystemTimeOf(now.tv_sec, static_cast<unsigned>(now.tv_nsec / 1'000'000));
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  const timespec now = Now(CLOCK_REALTIME);
  long offset = 0;
  // If the offset cannot be found it stays 0, and the result is UTC.
  LocalOffsetAt(now.tv_sec, offset);
  *lpSystemTime = SystemTimeOf(now.tv_sec + offset, static_cast<unsigned>(now.tv_nsec / 1'000'000));
}

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
  const timespec now = Now(CLOCK_REALTIME);
  *lpSystemTimeAsFileTime = tv::QuadToFileTime(tv::UnixTimeToFileTimeQuad(now.tv_sec, now.tv_nsec));
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime) {
  if (!lpSystemTime || !lpFileTime || !IsValid(*lpSystemTime)) return Fail(ERROR_INVALID_PARAMETER);
  const ULONGLONG value = tv::UnixTimeToFileTimeQuad(SecondsOf(*lpSystemTime), 0) +
                          static_cast<ULONGLONG>(lpSystemTime->wMilliseconds) * 10'000;
  *lpFileTime = tv::QuadToFileTime(value);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
  if (!lpFileTime || !lpSystemTime) return Fail(ERROR_INVALID_PARAMETER);
  const ULONGLONG value = tv::FileTimeToQuad(*lpFileTime);
  // Values with the top bit set are refused. The rest reach no further than the year 30828, so the
  // year fits its WORD field.
  if (value >> 63) return Fail(ERROR_INVALID_PARAMETER);
  const auto milliseconds = static_cast<unsigned>(value % kTicksPerSecond / 10'000);
  *lpSystemTime = SystemTimeOf(tv::FileTimeQuadToUnixSeconds(value), milliseconds);
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
  if (!lpFileTime || !lpLocalFileTime) return Fail(ERROR_INVALID_PARAMETER);
  const ULONGLONG value = tv::FileTimeToQuad(*lpFileTime);
  long offset = 0;
  // The offset is the one in force at the file time itself, not today's, so a summer date is
  // shifted by summer time even in winter.
  if (!LocalOffsetAt(tv::FileTimeQuadToUnixSeconds(value), offset)) return Fail(ERROR_INVALID_PARAMETER);
  const auto shift = static_cast<std::int64_t>(offset) * kTicksPerSecond;
  // West of UTC the shift is negative: five hours make -180,000,000,000 ticks. A value smaller
  // than that would drop below 1601 and wrap around, so it is refused; otherwise the unsigned
  // addition acts as a subtraction.
  if (shift < 0 && value < static_cast<ULONGLONG>(-shift)) return Fail(ERROR_INVALID_PARAMETER);
  *lpLocalFileTime = tv::QuadToFileTime(value + static_cast<ULONGLONG>(shift));
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime) {
  if (!lpLocalFileTime || !lpFileTime) return Fail(ERROR_INVALID_PARAMETER);
  const ULONGLONG value = tv::FileTimeToQuad(*lpLocalFileTime);
  const std::int64_t localSeconds = tv::FileTimeQuadToUnixSeconds(value);
  // The C library finds the offset of that local time (summer time or not).
  const SYSTEMTIME local = SystemTimeOf(localSeconds, 0);
  tm fields{};
  fields.tm_year = local.wYear - 1900;
  fields.tm_mon = local.wMonth - 1;
  fields.tm_mday = local.wDay;
  fields.tm_hour = local.wHour;
  fields.tm_min = local.wMinute;
  fields.tm_sec = local.wSecond;
  // A negative value asks mktime to decide by itself whether summer time applies.
  fields.tm_isdst = -1;
  fields.tm_wday = -1;  // mktime sets it on success; -1 is also a valid result
  const time_t utcSeconds = mktime(&fields);
  if (fields.tm_wday == -1) return Fail(ERROR_INVALID_PARAMETER);
  // Only the offset comes from mktime. It is applied to the original tick value, so the fraction
  // of a second survives: two hours east of UTC subtract 72,000,000,000 ticks.
  const std::int64_t shift = (localSeconds - utcSeconds) * kTicksPerSecond;
  if (shift > 0 && value < static_cast<ULONGLONG>(shift)) return Fail(ERROR_INVALID_PARAMETER);
  *lpFileTime = tv::QuadToFileTime(value - static_cast<ULONGLONG>(shift));
  return TRUE;
}

LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2) {
  const ULONGLONG a = tv::FileTimeToQuad(*lpFileTime1);
  const ULONGLONG b = tv::FileTimeToQuad(*lpFileTime2);
  return a < b ? -1 : (a > b ? 1 : 0);
}

ULONGLONG GetTickCount64() {
  const timespec now = Now(CLOCK_MONOTONIC);
  return static_cast<ULONGLONG>(now.tv_sec) * 1000 + static_cast<ULONGLONG>(now.tv_nsec / 1'000'000);
}

// Keeps the low 32 bits, which start again from 0 after about 49.7 days. Unsigned differences
// remain right across that point: from 0xFFFFFFF0 to 0x10 is 32 ms.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

DWORD timeGetTime() { return GetTickCount(); }

// No timer is changed; the call only refuses a period of 0, as timeEndPeriod does.
MMRESULT timeBeginPeriod(UINT uPeriod) { return uPeriod == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR; }

MMRESULT timeEndPeriod(UINT uPeriod) { return uPeriod == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR; }

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  const timespec now = Now(CLOCK_MONOTONIC);
  // Counts in units of 100 ns to match the frequency reported below: a difference of 25,000,000 is
  // 2.5 seconds. The two functions must change together.
  lpPerformanceCount->QuadPart = static_cast<LONGLONG>(now.tv_sec) * kTicksPerSecond + now.tv_nsec / 100;
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  lpFrequency->QuadPart = kTicksPerSecond;
  return TRUE;
}

void Sleep(DWORD dwMilliseconds) {
  if (dwMilliseconds == 0)
    sched_yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}
