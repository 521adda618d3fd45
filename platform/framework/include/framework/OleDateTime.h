#pragma once
// COleDateTime: a date and time as a DATE, days since 30 December 1899 with
// the time of day as the fraction (for days before that, the fraction still
// counts forward from midnight: -1.25 is 29 December 1899, 06:00).
// COleDateTimeSpan: a length of time in days.
#include "framework/String.h"

#include <ctime>

typedef double DATE;

class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) {}
  COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
  }

  void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
    m_span = lDays + ((nHours * 60.0 + nMins) * 60.0 + nSecs) / 86400.0;
    m_status = valid;
  }
  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }

  double GetTotalDays() const { return m_span; }
  double GetTotalHours() const { return m_span * 24; }
  double GetTotalMinutes() const { return m_span * 24 * 60; }
  double GetTotalSeconds() const { return m_span * 24 * 3600; }
  LONG GetDays() const { return static_cast<LONG>(m_span); }
  LONG GetHours() const { return static_cast<LONG>(WholeSeconds() / 3600 % 24); }
  LONG GetMinutes() const { return static_cast<LONG>(WholeSeconds() / 60 % 60); }
  LONG GetSeconds() const { return static_cast<LONG>(WholeSeconds() % 60); }

  operator double() const { return m_span; }
  COleDateTimeSpan operator+(const COleDateTimeSpan& s) const { return m_span + s.m_span; }
  COleDateTimeSpan operator-(const COleDateTimeSpan& s) const { return m_span - s.m_span; }
  COleDateTimeSpan operator-() const { return -m_span; }
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& s) { m_span += s.m_span; return *this; }
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& s) { m_span -= s.m_span; return *this; }

  double m_span = 0;
  DateTimeSpanStatus m_status = valid;

 private:
  long long WholeSeconds() const;
};

class COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;
  COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
  }
  COleDateTime(const SYSTEMTIME& st);
  COleDateTime(const FILETIME& ft);
  COleDateTime(std::time_t timeSrc);

  static COleDateTime GetCurrentTime();

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }

  // Fields outside their ranges (month 13, 30 February, hour 24) make the
  // value invalid, as in the original; the year must lie in 100..9999.
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
  int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  int GetDayOfYear() const;  // 1 = 1 January
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;

  // strftime codes in the user's locale; the empty format gives the date
  // and, when not midnight, the time ("%x %X"). An invalid value gives
  // "Invalid DateTime", a null one the empty text.
  CString Format(LPCSTR lpszFormat) const;
  CString Format(DWORD dwFlags = 0, LCID lcid = 0) const;

  operator DATE() const { return m_dt; }
  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  COleDateTimeSpan operator-(const COleDateTime& date) const;
  COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
  COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
  bool operator==(const COleDateTime& date) const { return m_dt == date.m_dt; }
  bool operator!=(const COleDateTime& date) const { return m_dt != date.m_dt; }
  bool operator<(const COleDateTime& date) const;
  bool operator>(const COleDateTime& date) const { return date < *this; }
  bool operator<=(const COleDateTime& date) const { return !(date < *this); }
  bool operator>=(const COleDateTime& date) const { return !(*this < date); }

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;

 private:
  bool Broken(std::tm& t) const;
};
