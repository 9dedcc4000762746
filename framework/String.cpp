/*
 * Implements the text operations on one std::string. Positions and counts outside the text are
 * clamped or answered with -1 rather than reported as errors, and Left and the short Mid both end
 * in the two-argument Mid. GetBuffer hands out the string's own storage, so a ReleaseBuffer must
 * follow the writing to bring the length back in line with the text.
 */
#include "String.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

CString::CString(const char* pch, int nLength)
{
    if (pch != nullptr && nLength > 0)
        m_text.assign(pch, static_cast<std::size_t>(nLength));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const auto pos = m_text.find(ch, static_cast<std::size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Remove(char ch)
{
    const auto oldSize = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(oldSize - m_text.size());
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    const int first = std::clamp(nFirst, 0, GetLength());
    // Limiting the count to what lies after first keeps both in range: with a length of 5, Mid(3,
    // 10) gives the last 2 characters and Mid(9, 1) gives an empty text.
    const int count = std::clamp(nCount, 0, GetLength() - first);
    return CString(std::string_view(m_text).substr(static_cast<std::size_t>(first),
                                                    static_cast<std::size_t>(count)));
}

CString& CString::operator=(const char* psz)
{
    m_text = psz != nullptr ? psz : "";
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list measure;
    // vsnprintf uses up the list it is given, so measuring works on a copy and args is still fresh
    // for the writing pass.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    if (needed < 0) {
        m_text.clear();
    } else {
        // A separate string lets an argument point into this object's own text; the extra
        // character is for the terminator, which the resize cuts off again.
        std::string text(static_cast<std::size_t>(needed) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), pszFormat, args);
        text.resize(static_cast<std::size_t>(needed));
        m_text = std::move(text);
    }
    va_end(args);
}

char* CString::GetBuffer(int nMinLength)
{
    const auto wanted = static_cast<std::size_t>(std::max(nMinLength, 0));
    if (m_text.size() < wanted)
        m_text.resize(wanted);
    return m_text.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    const std::size_t length =
        nNewLength < 0 ? std::strlen(m_text.c_str())
                       : std::min(static_cast<std::size_t>(nNewLength), m_text.size());
    m_text.resize(length);
}
