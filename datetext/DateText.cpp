#include "DateText.h"

#include "DateOrder.h"
#include "LocaleBuffers.h"
#include "ShortDateForm.h"

#include <oleauto.h>

#include <optional>

static_assert(COleDateTime::valid == kDateStatusValid);

namespace {

const char kInvalidText[] = "Invalid DateTime";

// The automation formatter writes nothing for day 0 (30 December 1899, m_dt
// between -1 and 1): to it that day means "a time only". The locale's
// short-date form of the day comes from GetDateFormatA instead.
CString FormatDayZero(const COleDateTime& date, LCID lcid)
{
    SYSTEMTIME st = {};
    if (!date.GetAsSystemTime(st))
        return kInvalidText;
    const int length = GetDateFormatA(lcid, DATE_SHORTDATE, &st, nullptr, nullptr, 0);
    if (length <= 0)
        return kInvalidText;
    CString text;
    const int written = GetDateFormatA(lcid, DATE_SHORTDATE, &st, nullptr,
                                       text.GetBuffer(length - 1), length);
    text.ReleaseBuffer();
    return written > 0 ? text : CString(kInvalidText);
}

// The locale's short-date form, when it is one of numbers.
std::optional<ShortDateForm> LocaleForm(LCID lcid)
{
    const auto pattern = ReadLocaleText(lcid, LOCALE_SSHORTDATE);
    return pattern ? NumericForm(*pattern) : std::nullopt;
}

// The latest year that two digits stand for, as the platform's parser takes
// them (2049 under Wine and current Windows).
int TwoDigitYearMax(LCID lcid)
{
    DWORD year = 0;
    if (GetCalendarInfoA(lcid, CAL_GREGORIAN, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, nullptr, 0,
                         &year) == 0 ||
        year < 99 || year > 9999)
        return 2049;
    return static_cast<int>(year);
}

DateOrderKey KeyOf(const COleDateTime& date)
{
    return {date.GetStatus(), date.m_dt};
}

} // namespace

COleDateTime ParseDateText(LPCSTR pszText, LCID lcid)
{
    // The locale's own form is read by its fields: the platform's parser
    // refuses some locales' own form and moves fields it cannot place.
    if (const auto form = LocaleForm(lcid)) {
        if (const auto day = ReadByForm(pszText != nullptr ? pszText : "", *form, TwoDigitYearMax(lcid))) {
            SYSTEMTIME st = {};
            st.wYear = static_cast<WORD>(day->year);
            st.wMonth = static_cast<WORD>(day->month);
            st.wDay = static_cast<WORD>(day->day);
            COleDateTime date = DateFromSystemTime(st);
            if (date.GetStatus() != COleDateTime::valid)
                date.m_dt = 0.0; // no such day: no date, as for a text that is none
            return date;
        }
    }
    COleDateTime date;
    date.ParseDateTime(pszText, 0, lcid);
    return date;
}

CString FormatDateText(const COleDateTime& date, LCID lcid)
{
    // Written by the form itself where it is one of numbers: the platform's
    // formatter keeps the pattern's quotes, and its two-digit years would
    // read back in another century.
    if (date.GetStatus() == COleDateTime::valid) {
        if (const auto form = LocaleForm(lcid)) {
            SYSTEMTIME st = {};
            if (!date.GetAsSystemTime(st))
                return kInvalidText;
            const DayFields day{st.wYear, st.wMonth, st.wDay};
            return CString(WriteByForm(*form, day, TwoDigitYearMax(lcid)).c_str());
        }
    }
    const CString text = date.Format(VAR_DATEVALUEONLY, lcid);
    if (text.IsEmpty() && date.GetStatus() == COleDateTime::valid)
        return FormatDayZero(date, lcid);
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
