#pragma once
// Clocks and time conversions. A FILETIME counts 100-nanosecond intervals
// since 1601-01-01 00:00 UTC; a "local" FILETIME counts the same from local
// midnight of that day. Tick counts are milliseconds of a monotonic clock
// (they do not jump when the wall clock is set) and wrap after 49.7 days.
#include "win32/WinError.h"
#include "win32/WinTypes.h"

#include <cstdint>

typedef UINT MMRESULT;
#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97

void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);

// wDayOfWeek is ignored; any other field out of range fails with
// ERROR_INVALID_PARAMETER. Years 1601 to 30827.
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
// Fills wDayOfWeek (0 = Sunday); fails for values of 2^63 and above.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
// Both use the time zone's offset in effect at the time converted (summer
// time included), so a file's winter date reads the same all year round.
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);
// -1, 0 or 1.
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);

DWORD GetTickCount();
ULONGLONG GetTickCount64();
// The multimedia timer: the same milliseconds as GetTickCount.
DWORD timeGetTime();
// Timer resolution requests: accepted and ignored (the clock is precise).
MMRESULT timeBeginPeriod(UINT uPeriod);
MMRESULT timeEndPeriod(UINT uPeriod);

// A 10 MHz counter.
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);

// Sleep(0) gives up the rest of the time slice.
void Sleep(DWORD dwMilliseconds);

namespace tv {

// FILETIME as one 64-bit number, and back.
inline ULONGLONG FileTimeToQuad(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
inline FILETIME QuadToFileTime(ULONGLONG value) {
  return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// Linux time (seconds and nanoseconds since 1970-01-01 UTC) as a FILETIME
// value, and back; for file times of the file functions.
ULONGLONG UnixTimeToFileTimeQuad(std::int64_t seconds, std::int64_t nanoseconds);
std::int64_t FileTimeQuadToUnixSeconds(ULONGLONG value);

}  // namespace tv
