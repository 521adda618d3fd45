#pragma once
// CTime: a moment as seconds since 1 January 1970 UTC, shown in local time;
// CTimeSpan: a signed number of seconds.
//
// Format takes strftime codes and writes in the user's locale (names of days
// and months, %x, %X, %c), as the original's runtime did for display.
#include "framework/String.h"

#include <cstdint>
#include <ctime>

typedef std::int64_t __time64_t;

class CTimeSpan {
 public:
  CTimeSpan() = default;
  CTimeSpan(__time64_t time) : m_timeSpan(time) {}
  CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
      : m_timeSpan(((static_cast<__time64_t>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs) {}

  LONGLONG GetDays() const { return m_timeSpan / (24 * 3600); }
  LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
  LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
  LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const { return m_timeSpan; }
  LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
  __time64_t GetTimeSpan() const { return m_timeSpan; }

  // %D days, %H hours, %M minutes, %S seconds (two digits), %% a percent.
  CString Format(LPCSTR pFormat) const;

  CTimeSpan operator+(CTimeSpan span) const { return m_timeSpan + span.m_timeSpan; }
  CTimeSpan operator-(CTimeSpan span) const { return m_timeSpan - span.m_timeSpan; }
  CTimeSpan& operator+=(CTimeSpan span) { m_timeSpan += span.m_timeSpan; return *this; }
  CTimeSpan& operator-=(CTimeSpan span) { m_timeSpan -= span.m_timeSpan; return *this; }
  bool operator==(CTimeSpan span) const { return m_timeSpan == span.m_timeSpan; }
  auto operator<=>(CTimeSpan span) const { return m_timeSpan <=> span.m_timeSpan; }

 private:
  __time64_t m_timeSpan = 0;
};

class CTime {
 public:
  CTime() = default;
  CTime(__time64_t time) : m_time(time) {}
  // Local date and time; nDST < 0 lets the time zone decide. Out-of-range
  // fields roll over (month 13 is January of the next year); a moment that
  // cannot be represented throws CInvalidArgException.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
  CTime(WORD wDosDate, WORD wDosTime, int nDST = -1);
  CTime(const SYSTEMTIME& st, int nDST = -1);
  CTime(const FILETIME& ft, int nDST = -1);

  static CTime GetCurrentTime();

  __time64_t GetTime() const { return m_time; }
  struct tm* GetLocalTm(struct tm* ptm) const;
  struct tm* GetGmtTm(struct tm* ptm) const;
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;

  int GetYear() const { return Local().tm_year + 1900; }
  int GetMonth() const { return Local().tm_mon + 1; }
  int GetDay() const { return Local().tm_mday; }
  int GetHour() const { return Local().tm_hour; }
  int GetMinute() const { return Local().tm_min; }
  int GetSecond() const { return Local().tm_sec; }
  int GetDayOfWeek() const { return Local().tm_wday + 1; }  // 1 = Sunday

  CString Format(LPCSTR pFormat) const;
  CString FormatGmt(LPCSTR pFormat) const;
  CString Format(UINT nFormatID) const;
  CString FormatGmt(UINT nFormatID) const;

  CTimeSpan operator-(CTime time) const { return m_time - time.m_time; }
  CTime operator-(CTimeSpan span) const { return m_time - span.GetTimeSpan(); }
  CTime operator+(CTimeSpan span) const { return m_time + span.GetTimeSpan(); }
  CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
  bool operator==(CTime time) const { return m_time == time.m_time; }
  auto operator<=>(CTime time) const { return m_time <=> time.m_time; }

 private:
  std::tm Local() const;
  __time64_t m_time = 0;
};
