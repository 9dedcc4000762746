// Counted multi-byte text with value semantics. Free of Win32 so that the
// window-free code built on it also compiles natively.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* psz) : m_text(psz != nullptr ? psz : "") {}
    CString(std::string_view text) : m_text(text) {}
    CString(const char* pch, int nLength);

    operator const char*() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    std::string_view View() const { return m_text; }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int nIndex) const { return m_text.at(static_cast<std::size_t>(nIndex)); }

    // Position of the first ch at or after nStart, -1 when there is none.
    int Find(char ch, int nStart = 0) const;
    // Removes every occurrence of ch; returns how many went.
    int Remove(char ch);
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;

    CString& operator=(const char* psz);
    CString& operator+=(const CString& other);
    CString& operator+=(char ch);
    friend CString operator+(CString left, const CString& right) { return left += right; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }

    // printf-style formatting; replaces the content.
    void Format(const char* pszFormat, ...);

    // Loads a string resource of the program (Windows builds only).
    bool LoadFromResource(unsigned int nID);

    // Room for nMinLength characters plus a terminator; ReleaseBuffer then
    // takes the length from the terminator (or nNewLength when given).
    char* GetBuffer(int nMinLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::string m_text;
};
