// Exceptions that message handlers may raise. The message dispatch catches
// them, reports them to the user and answers the message with 0. It catches
// any other exception as well, unreported: that message fails (0, and -1
// from WM_CREATE).
#pragma once

#include <functional>

#include "Object.h"

class CException : public CObject {
public:
    // The text shown to the user for this error.
    virtual const char* GetErrorMessage() const = 0;
};

class CNotSupportedException : public CException {
public:
    const char* GetErrorMessage() const override;
};

[[noreturn]] void AfxThrowNotSupportedException();

// Shows the error to the user (a message box unless a reporter is installed).
void AfxReportException(const CException& e);

// Replaces the message box for as long as the object lives, so that tests can
// capture reports; scopes nest.
class CScopedExceptionReporter {
public:
    using Reporter = std::function<void(const char* pszMessage)>;
    explicit CScopedExceptionReporter(Reporter reporter);
    ~CScopedExceptionReporter();
    CScopedExceptionReporter(const CScopedExceptionReporter&) = delete;
    CScopedExceptionReporter& operator=(const CScopedExceptionReporter&) = delete;

private:
    Reporter m_previous;
};
