/*
 * A vectored exception handler tallies hardware faults in process-wide variables, which the
 * constructor resets and Count() and First() read. The handler stores just the first fault's code
 * and address; the module name is looked up later in First(), outside exception handling. Because
 * the state is shared, constructing a second counter would zero the figures of the first.
 */
#include "FaultCounter.h"

#include <cstdio>

namespace {

// Written by the handler, which may run on any thread.
volatile LONG g_nFaults = 0;
DWORD g_firstCode = 0;
void* g_pFirstAddress = nullptr;

bool IsHardwareFault(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
    case 0xC0000374: // STATUS_HEAP_CORRUPTION
    case 0xC0000409: // STATUS_STACK_BUFFER_OVERRUN
        return true;
    default:
        return false;
    }
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* pInfo)
{
    const EXCEPTION_RECORD& record = *pInfo->ExceptionRecord;
    if (IsHardwareFault(record.ExceptionCode)) {
        // InterlockedIncrement returns the new value, so of several threads faulting at once only
        // the one that gets 1 writes the details.
        if (InterlockedIncrement(&g_nFaults) == 1) {
            g_firstCode = record.ExceptionCode;
            g_pFirstAddress = record.ExceptionAddress;
        }
    }
    // Counting does not handle the exception: the search goes on to whatever handler would have
    // caught it anyway.
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

FaultCounter::FaultCounter()
{
    g_nFaults = 0;
    g_firstCode = 0;
    g_pFirstAddress = nullptr;
    m_hHandler = AddVectoredExceptionHandler(1, &OnException);
}

FaultCounter::~FaultCounter()
{
    RemoveVectoredExceptionHandler(m_hHandler);
}

int FaultCounter::Count() const
{
    return static_cast<int>(g_nFaults);
}

std::string FaultCounter::First() const
{
    if (g_firstCode == 0)
        return {};
    char module[MAX_PATH] = "?";
    HMODULE hModule = nullptr;
    // The address itself is the lookup key, and no reference is taken that would need releasing.
    // An address outside every module leaves "?".
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(g_pFirstAddress), &hModule))
        GetModuleFileNameA(hModule, module, MAX_PATH);
    char text[MAX_PATH + 64];
    std::snprintf(text, sizeof text, "fault 0x%08lX at %p in %s",
                  static_cast<unsigned long>(g_firstCode), g_pFirstAddress, module);
    return text;
}
