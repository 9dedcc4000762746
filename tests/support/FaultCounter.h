// Counts the hardware faults (access violations and the like) that the
// process raises while a counter lives, wherever they are caught: the
// platform catches exceptions inside window procedures and carries on, so a
// fault in the middle of a click would otherwise go unseen. One counter at a
// time.
#pragma once

#include <windows.h>

#include <string>

class FaultCounter {
public:
    FaultCounter();
    ~FaultCounter();
    FaultCounter(const FaultCounter&) = delete;
    FaultCounter& operator=(const FaultCounter&) = delete;

    int Count() const;
    // The first fault: its code, address and the module it lies in; empty
    // when there was none.
    std::string First() const;

private:
    PVOID m_hHandler = nullptr;
};
