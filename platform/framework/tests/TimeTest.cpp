/*
 * Checks CTime, a count of seconds shown in local time, and COleDateTime, a day number with a
 * fraction, together with their span types. Each test first fixes the process's time zone, because
 * the expected hours depend on it. The values are then taken apart into fields, formatted, added
 * and subtracted, and compared with worked-out numbers.
 */
#include <afx.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {
// Each test runs in its own process; a fixed zone makes local times known.
void UseZone(const char* zone) {
  setenv("TZ", zone, 1);
  // The C library has to read TZ again, or the zone used before could stay in force.
  tzset();
}
}  // namespace

TEST(TimeClass, LocalFieldsFormatAndArithmetic) {
  // Central European time, written with the sign turned round as POSIX does: one hour ahead of
  // UTC, with summer time from the last Sunday of March to that of October. The November time
  // below is in winter, so 10:47 local is 09:47 in UTC.
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  const CTime t(2006, 11, 24, 10, 47, 17);
  EXPECT_EQ(t.GetTime(), 1164361637);
  EXPECT_EQ(t.GetYear(), 2006);
  EXPECT_EQ(t.GetMonth(), 11);
  EXPECT_EQ(t.GetDay(), 24);
  EXPECT_EQ(t.GetHour(), 10);
  EXPECT_EQ(t.GetDayOfWeek(), 6);  // a Friday
  EXPECT_STREQ(t.Format("%d/%m/%Y (%H:%M:%S)"), "24/11/2006 (10:47:17)");
  // The # flag drops leading zeros, which shows on the single-digit date of the next line.
  EXPECT_STREQ(t.Format("%#d.%#m"), "24.11");
  EXPECT_STREQ(CTime(2006, 3, 5, 1, 2, 3).Format("%#d.%#m %#H"), "5.3 1");
  EXPECT_STREQ(t.FormatGmt("%H:%M"), "09:47");

  const CTime later = t + CTimeSpan(1, 2, 3, 4);
  const CTimeSpan span = later - t;
  // 86400 + 7200 + 180 + 4 seconds. GetHours below gives what is left after whole days, 2, and not
  // the 26 hours in total.
  EXPECT_EQ(span.GetTotalSeconds(), 93784);
  EXPECT_EQ(span.GetDays(), 1);
  EXPECT_EQ(span.GetHours(), 2);
  EXPECT_STREQ(span.Format("%D:%H:%M:%S"), "1:02:03:04");
  EXPECT_TRUE(later > t);
  // Out-of-range fields roll over as in the original.
  EXPECT_EQ(CTime(2006, 13, 1, 0, 0, 0), CTime(2007, 1, 1, 0, 0, 0));

  SYSTEMTIME st{};
  ASSERT_TRUE(t.GetAsSystemTime(st));
  EXPECT_EQ(st.wYear, 2006);
  // SYSTEMTIME counts weekdays from Sunday = 0, GetDayOfWeek from Sunday = 1, so the same Friday
  // is 5 here and 6 above.
  EXPECT_EQ(st.wDayOfWeek, 5);
  EXPECT_EQ(CTime(st), t);
}

TEST(TimeClass, OleDateTimeDaysAndValidity) {
  UseZone("UTC0");
  struct Case {
    int y, mo, d, h, mi, s;
    DATE expected;
  } cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},
      {1900, 1, 1, 0, 0, 0, 2.0},
      {1899, 12, 29, 6, 0, 0, -1.25},  // the fraction counts forward from midnight
      {2006, 11, 24, 18, 0, 0, 39045.75},
  };
  for (const Case& c : cases) {
    const COleDateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(dt.m_dt, c.expected);
    const COleDateTime back(c.expected);
    EXPECT_EQ(back.GetYear(), c.y);
    EXPECT_EQ(back.GetMonth(), c.mo);
    EXPECT_EQ(back.GetDay(), c.d);
    EXPECT_EQ(back.GetHour(), c.h);
  }
  // Fields that do not exist make the value invalid; they do not roll over as they do with CTime.
  EXPECT_EQ(COleDateTime(2006, 2, 30, 0, 0, 0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(2006, 1, 1, 24, 0, 0).GetStatus(), COleDateTime::invalid);
  EXPECT_STREQ(COleDateTime(2006, 2, 30, 0, 0, 0).Format("%Y"), "Invalid DateTime");

  // Stored as -1.5 and 0.25, because before day 0 the fraction still counts forward. Subtracting
  // the raw numbers would give 1.75 days, or 42 hours, so both must first be put on a straight
  // time line to get 18.
  const COleDateTime a(1899, 12, 29, 12, 0, 0), b(1899, 12, 30, 6, 0, 0);
  EXPECT_DOUBLE_EQ((b - a).GetTotalHours(), 18.0);
  EXPECT_TRUE(a < b);
  // Adding 0.75 straight to -1.5 would give -0.75, which means 18:00 on the 30th and not 06:00.
  const COleDateTime c = a + COleDateTimeSpan(0, 18, 0, 0);
  EXPECT_EQ(c, b);
  EXPECT_EQ(COleDateTime(2006, 11, 24, 0, 0, 0).GetDayOfWeek(), 6);
  EXPECT_STREQ(COleDateTime(2006, 11, 24, 10, 5, 0).Format("%Y-%m-%d %H:%M"), "2006-11-24 10:05");
  EXPECT_EQ(COleDateTime(static_cast<std::time_t>(1164361637)).GetHour(), 9);
}
