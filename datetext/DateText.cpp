#include "DateText.h"

#include "DateOrder.h"

#include <oleauto.h>

static_assert(COleDateTime::valid == kDateStatusValid);

namespace {

const char kInvalidText[] = "Invalid DateTime";

// The automation formatter writes nothing for day 0 (30 December 1899, m_dt
// between -1 and 1): to it that day means "a time only". The locale's
// short-date form of the day comes from GetDateFormatA instead.
CString FormatDayZero(const COleDateTime& date)
{
    SYSTEMTIME st = {};
    if (!date.GetAsSystemTime(st))
        return kInvalidText;
    const int length = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, nullptr, 0);
    if (length <= 0)
        return kInvalidText;
    CString text;
    const int written = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr,
                                       text.GetBuffer(length - 1), length);
    text.ReleaseBuffer();
    return written > 0 ? text : CString(kInvalidText);
}

DateOrderKey KeyOf(const COleDateTime& date)
{
    return {date.GetStatus(), date.m_dt};
}

} // namespace

COleDateTime ParseDateText(LPCSTR pszText)
{
    COleDateTime date;
    date.ParseDateTime(pszText, 0, LOCALE_USER_DEFAULT);
    return date;
}

CString FormatDateText(const COleDateTime& date)
{
    const CString text = date.Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT);
    if (text.IsEmpty() && date.GetStatus() == COleDateTime::valid)
        return FormatDayZero(date);
    return text;
}

COleDateTime DateFromSystemTime(const SYSTEMTIME& st)
{
    return COleDateTime(st);
}

SYSTEMTIME DateToSystemTime(const COleDateTime& date)
{
    SYSTEMTIME st = {};
    date.GetAsSystemTime(st);
    return st;
}

COleDateTime DateFromTime(__time64_t t)
{
    return COleDateTime(t);
}

bool IsDateBefore(const COleDateTime& a, const COleDateTime& b)
{
    return IsKeyBefore(KeyOf(a), KeyOf(b));
}

bool IsDateAfter(const COleDateTime& a, const COleDateTime& b)
{
    return IsKeyAfter(KeyOf(a), KeyOf(b));
}
