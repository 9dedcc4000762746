// The date value's conversions to and from text, SYSTEMTIME and time_t in
// the user's default locale, and its ordering. Failures never throw: they
// give a date whose status is invalid, which callers test.
#pragma once

#include <windows.h>

#include "OleDateTime.h"
#include "String.h"

// A text in the locale's short-date form is read by that form's fields (a
// year of one or two digits as the platform's parser places it), and a day
// that does not exist in it (2/31/08) is no date. Any other form the
// platform accepts for the locale, with or without a time, is read by the
// platform. A null text counts as "". Invalid with m_dt 0.0 when there is no
// date (the empty text included), -1.0 for the platform's other failures.
// Wine reports a date past its range (year 10000) as no date.
COleDateTime ParseDateText(LPCSTR pszText, LCID lcid = LOCALE_USER_DEFAULT);

// The date part only, in the locale's short-date form, which ParseDateText
// reads back as the same day; "" for a null date, "Invalid DateTime" for an
// invalid one or one that cannot be formatted. Literals the thread's ANSI
// code page cannot hold are written as the locale's ANSI pattern has them.
CString FormatDateText(const COleDateTime& date, LCID lcid = LOCALE_USER_DEFAULT);

// Invalid when the fields do not survive the conversion and back (30
// February, month 13, hour 24); milliseconds and weekday are ignored.
COleDateTime DateFromSystemTime(const SYSTEMTIME& st);

// All zero for a date that is not valid or does not convert.
SYSTEMTIME DateToSystemTime(const COleDateTime& date);

// Seconds since 1970 (UTC) as local date and time of day.
COleDateTime DateFromTime(__time64_t t);

// Strict orderings, time of day included; false when either date is not
// valid.
bool IsDateBefore(const COleDateTime& a, const COleDateTime& b);
bool IsDateAfter(const COleDateTime& a, const COleDateTime& b);
