// The date value's conversions to and from text, SYSTEMTIME and time_t in
// the user's default locale, and its ordering. Failures never throw: they
// give a date whose status is invalid, which callers test.
#pragma once

#include <windows.h>

#include "OleDateTime.h"
#include "String.h"

// Any form the platform accepts for the user's locale, with or without a
// time. A null text counts as "". Invalid with m_dt 0.0 when the platform
// finds no date (the empty text included), -1.0 for its other failures.
// Wine reports a date past its range (year 10000) as no date.
COleDateTime ParseDateText(LPCSTR pszText);

// The date part only, in the user's short-date form; "" for a null date,
// "Invalid DateTime" for an invalid one or one the platform cannot format.
CString FormatDateText(const COleDateTime& date);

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
