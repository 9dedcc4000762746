/*
 * Reports exceptions through one replaceable reporter, falling back to a message box. Each
 * CScopedExceptionReporter swaps its reporter into the shared slot and keeps the previous one. Its
 * destructor puts that one back.
 */
#include "Exception.h"

#include <windows.h>

#include <utility>

namespace {
CScopedExceptionReporter::Reporter& CurrentReporter()
{
    static CScopedExceptionReporter::Reporter reporter;
    return reporter;
}
} // namespace

const char* CNotSupportedException::GetErrorMessage() const
{
    return "An unsupported operation was attempted.";
}

void AfxThrowNotSupportedException()
{
    throw CNotSupportedException();
}

void AfxReportException(const CException& e)
{
    if (const auto& reporter = CurrentReporter()) {
        reporter(e.GetErrorMessage());
        return;
    }
    char title[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, title, MAX_PATH);
    // The title is the part after the last separator: "C:\app\tool.exe" gives "tool.exe".
    const char* name = title;
    for (const char* p = title; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/')
            name = p + 1;
    }
    MessageBoxA(GetActiveWindow(), e.GetErrorMessage(), name, MB_OK | MB_ICONEXCLAMATION);
}

CScopedExceptionReporter::CScopedExceptionReporter(Reporter reporter)
    : m_previous(std::exchange(CurrentReporter(), std::move(reporter)))
{
}

CScopedExceptionReporter::~CScopedExceptionReporter()
{
    // Nested scopes must end in reverse order, or an outdated reporter is reinstalled.
    CurrentReporter() = std::move(m_previous);
}
