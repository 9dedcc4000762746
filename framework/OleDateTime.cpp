/*
 * Converts between an automation date, SYSTEMTIME, run-time library time and text. A __time64_t is
 * broken into local fields and handed to the SYSTEMTIME constructor, so the round-trip check there
 * decides its status too. Text goes through WidenText on the way in and NarrowText on the way out.
 */
#include "OleDateTime.h"

#include "WideText.h"

#include <oleauto.h>

#include <ctime>
#include <string>

namespace {

bool SameFields(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay &&
           a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

} // namespace

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    SYSTEMTIME back = {};
    const bool converted = SystemTimeToVariantTime(const_cast<SYSTEMTIME*>(&st), &m_dt) &&
                           VariantTimeToSystemTime(m_dt, &back);
    m_status = converted && SameFields(st, back) ? valid : invalid;
}

COleDateTime::COleDateTime(__time64_t t)
{
    std::tm local = {};
    if (_localtime64_s(&local, &t) != 0) {
        m_status = invalid;
        return;
    }
    SYSTEMTIME st = {};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 1 become 2024 and 2 (February).
    st.wYear = static_cast<WORD>(local.tm_year + 1900);
    st.wMonth = static_cast<WORD>(local.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    st.wDay = static_cast<WORD>(local.tm_mday);
    st.wHour = static_cast<WORD>(local.tm_hour);
    st.wMinute = static_cast<WORD>(local.tm_min);
    st.wSecond = static_cast<WORD>(local.tm_sec);
    *this = COleDateTime(st);
}

bool COleDateTime::ParseDateTime(LPCSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    // Reset first, so that a text that cannot be widened leaves 0.0 and invalid instead of the
    // previous date.
    m_dt = 0.0;
    m_status = invalid;
    std::wstring wide;
    if (!WidenText(lpszDate != nullptr ? lpszDate : "", wide))
        return false;
    const HRESULT hr = VarDateFromStr(wide.data(), lcid, dwFlags, &m_dt);
    if (SUCCEEDED(hr)) {
        m_status = valid;
        return true;
    }
    m_dt = hr == DISP_E_TYPEMISMATCH ? 0.0 : -1.0;
    return false;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    BSTR text = nullptr;
    // A status other than valid stops the test before the platform is asked, so text is still null
    // and there is nothing to free.
    if (m_status != valid || FAILED(VarBstrFromDate(m_dt, lcid, dwFlags, &text)) || text == nullptr)
        return CString("Invalid DateTime");
    CString result = NarrowText(text);
    SysFreeString(text);
    return result;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    return m_status == valid && VariantTimeToSystemTime(m_dt, &st);
}
