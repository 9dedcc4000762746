// An OLE Automation date with a status, converted with the platform's own
// automation routines in a given locale.
#pragma once

#include "WindowsVersion.h"

#include "String.h"

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    explicit COleDateTime(DATE dt) : m_dt(dt) {}
    // Valid only when the fields survive the conversion to a date and back
    // unchanged (so 30 February is invalid); milliseconds and the day of the
    // week are not compared.
    explicit COleDateTime(const SYSTEMTIME& st);
    // Seconds since 1970 (UTC), taken as local time.
    explicit COleDateTime(__time64_t t);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Text to date. On failure the status is invalid and m_dt is 0.0 when the
    // text is no date at all, -1.0 when it is one the platform cannot hold.
    bool ParseDateTime(LPCSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);
    // "" for a null date, "Invalid DateTime" for an invalid one or when the
    // platform cannot format it.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // FALSE (st untouched) unless the date is valid and converts.
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};
