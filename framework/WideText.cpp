/*
 * Converts in two calls, one that asks for the size and one that fills the buffer. The source
 * length of -1 makes both counts include the terminator, so WidenText leaves a zero character at
 * the end of wide.
 */
#include "WideText.h"

bool WidenText(LPCSTR text, std::wstring& wide)
{
    const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return false;
    wide.assign(static_cast<std::size_t>(length), L'\0');
    return MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, wide.data(), length) == length;
}

CString NarrowText(const wchar_t* wide)
{
    const int length = WideCharToMultiByte(CP_THREAD_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return CString();
    CString text;
    WideCharToMultiByte(CP_THREAD_ACP, 0, wide, -1, text.GetBuffer(length - 1), length, nullptr,
                        nullptr);
    text.ReleaseBuffer();
    return text;
}
