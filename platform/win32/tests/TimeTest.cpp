/*
 * Checks the conversions between SYSTEMTIME, FILETIME and local time, the ordering of FILETIME
 * values and the tick counters. FILETIME results are compared through their 64-bit form, so that
 * the two halves count as one number. The two tests that involve local time set TZ and call tzset
 * before they read a clock or convert, because the zone belongs to the whole process. The counter
 * test sleeps briefly and checks only lower bounds, since a sleep may run long.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

ULONGLONG Quad(const FILETIME& time) { return tv::FileTimeToQuad(time); }

// The day of the week stays 0 whatever the date is, so a conversion that takes these values must
// not depend on it.
SYSTEMTIME Date(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0,
                WORD milliseconds = 0) {
  SYSTEMTIME t{};
  t.wYear = year;
  t.wMonth = month;
  t.wDay = day;
  t.wHour = hour;
  t.wMinute = minute;
  t.wSecond = second;
  t.wMilliseconds = milliseconds;
  return t;
}

// A fixed rule for Central European time, so the test needs no zone files.
void UseCentralEuropeanTime() {
  // The sign of a POSIX zone counts westwards, so CET-1 means UTC+1. Summer time runs from the
  // last Sunday of March to the last Sunday of October.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
}

}  // namespace

TEST(Time, FileTimeCountsHundredNanosecondsSince1601) {
  struct Case {
    SYSTEMTIME date;
    ULONGLONG fileTime;
    WORD dayOfWeek;
  };
  // From 1601 to 1970 there are 134774 days, or 11644473600 seconds, times 10^7 units. The 2001
  // entry adds 10^9 seconds (10^16 units) and 123 ms (1230000 units).
  const Case cases[] = {
      {Date(1601, 1, 1), 0, 1},                                          // a Monday
      {Date(1970, 1, 1), 116444736000000000ULL, 4},                      // Thursday
      {Date(2001, 9, 9, 1, 46, 40, 123), 126444736001230000ULL, 0},      // Unix second 10^9, a Sunday
      {Date(2000, 2, 29, 23, 59, 59, 999), 125963423999990000ULL, 2},    // leap day, Tuesday
  };
  for (const auto& c : cases) {
    FILETIME fileTime{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.date, &fileTime)) << c.date.wYear;
    EXPECT_EQ(Quad(fileTime), c.fileTime) << c.date.wYear;

    // The way back must restore each field and also work out the weekday, which is compared with
    // the table because the input left it at 0.
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&fileTime, &back));
    EXPECT_EQ(back.wYear, c.date.wYear);
    EXPECT_EQ(back.wMonth, c.date.wMonth);
    EXPECT_EQ(back.wDay, c.date.wDay);
    EXPECT_EQ(back.wHour, c.date.wHour);
    EXPECT_EQ(back.wMinute, c.date.wMinute);
    EXPECT_EQ(back.wSecond, c.date.wSecond);
    EXPECT_EQ(back.wMilliseconds, c.date.wMilliseconds);
    EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek) << c.date.wYear;
  }
}

TEST(Time, SystemTimeOutOfRangeIsRefused) {
  // Each date breaks one limit. 2100 has no 29 February, since a century year is a leap year only
  // when 400 divides it.
  const SYSTEMTIME bad[] = {
      Date(1600, 12, 31), Date(2023, 13, 1), Date(2023, 0, 1),      Date(2100, 2, 29),
      Date(2023, 4, 31),  Date(2023, 1, 1, 24), Date(2023, 1, 1, 0, 60), Date(2023, 1, 1, 0, 0, 0, 1000),
  };
  for (const auto& date : bad) {
    FILETIME fileTime{1, 1};
    // Cleared on each round, so that the code left by the previous date cannot satisfy the check.
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&date, &fileTime)) << date.wYear << "-" << date.wMonth << "-" << date.wDay;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // The smallest count with the top bit set, which is negative when read as a signed 64-bit
  // number.
  const FILETIME tooLarge = tv::QuadToFileTime(0x8000000000000000ULL);
  SYSTEMTIME out{};
  EXPECT_FALSE(FileTimeToSystemTime(&tooLarge, &out));
}

TEST(Time, LocalFileTimeUsesTheOffsetOfThatDate) {
  UseCentralEuropeanTime();
  struct Case {
    SYSTEMTIME utc;
    WORD localHour;
  };
  // The same UTC hour on two dates shows that the offset comes from the date converted, not from
  // today's.
  const Case cases[] = {
      {Date(2023, 1, 15, 12), 13},  // winter: UTC+1
      {Date(2023, 7, 15, 12), 14},  // summer: UTC+2
  };
  for (const auto& c : cases) {
    FILETIME utc{}, local{}, back{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.utc, &utc));
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    SYSTEMTIME shown{};
    ASSERT_TRUE(FileTimeToSystemTime(&local, &shown));
    EXPECT_EQ(shown.wHour, c.localHour) << c.utc.wMonth;
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
    EXPECT_EQ(Quad(back), Quad(utc)) << c.utc.wMonth;
  }
}

TEST(Time, LocalTimeIsSystemTimeShiftedByTheZone) {
  setenv("TZ", "UTC0", 1);
  tzset();
  SYSTEMTIME utc{}, local{};
  GetSystemTime(&utc);
  GetLocalTime(&local);
  FILETIME a{}, b{}, now{};
  ASSERT_TRUE(SystemTimeToFileTime(&utc, &a));
  ASSERT_TRUE(SystemTimeToFileTime(&local, &b));
  GetSystemTimeAsFileTime(&now);
  // The subtraction is unsigned: had b been earlier than a, the difference would wrap to a huge
  // number and fail. The check thus covers the order as well as the distance.
  EXPECT_LT(Quad(b) - Quad(a), 10'000'000ULL);  // within a second
  EXPECT_LT(Quad(now) - Quad(a), 10'000'000ULL);
  EXPECT_GE(utc.wYear, 2023);
}

TEST(Time, CompareFileTimeOrders) {
  // The low half of the later time is 0 and its high half is 1, so comparing the low halves first
  // would give the wrong order.
  const FILETIME early = tv::QuadToFileTime(5), late = tv::QuadToFileTime(0x100000000ULL);
  EXPECT_EQ(CompareFileTime(&early, &late), -1);
  EXPECT_EQ(CompareFileTime(&late, &early), 1);
  EXPECT_EQ(CompareFileTime(&late, &late), 0);
}

TEST(Time, TickCountsAdvanceWithSleep) {
  LARGE_INTEGER frequency{}, before{}, after{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 10'000'000);
  QueryPerformanceCounter(&before);
  const DWORD tick = GetTickCount();
  const DWORD mm = timeGetTime();
  const ULONGLONG tick64 = GetTickCount64();
  Sleep(20);
  QueryPerformanceCounter(&after);
  // Unsigned subtraction keeps the difference right even when the 32-bit counter wraps between the
  // two readings.
  EXPECT_GE(GetTickCount() - tick, 20u);
  EXPECT_GE(timeGetTime() - mm, 20u);
  EXPECT_GE(GetTickCount64() - tick64, 20u);
  // At 10,000,000 counts a second, 20 ms are 200,000 counts.
  EXPECT_GE(after.QuadPart - before.QuadPart, 200'000);
  EXPECT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
}
