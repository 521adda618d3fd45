#pragma once
// Time texts of entry fields and reports, and the local date.
#include <afx.h>

// 1 for "h:m:s" (a date and a blank before it are skipped): each part "0",
// "00" or a whole number, the hour at most 23 with hours24 set (else at most
// 99999), minutes and seconds 0 to 59.
int IsTime(CString text, int hours24);
// The time part of a date-time text as hours:minutes:seconds: the date
// before the first blank and fractions of a second dropped, an hour of
// zeros as "00", missing seconds as "00".
CString GetHourMinuteSecond(CString text);
// The date in the user's short date format ("%x"), in local time.
CString ConvertToLocalDate(const CTime& time);
