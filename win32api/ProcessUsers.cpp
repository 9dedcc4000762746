#include "ProcessUsers.h"

#include "Wnd.h"

namespace {

// Held while the count changes and while the class goes, so that a control
// made meanwhile on another thread registers the class afresh.
SRWLOCK s_usersLock = SRWLOCK_INIT;
int s_nUsers = 0;

} // namespace

CProcessUser::CProcessUser()
{
    AcquireSRWLockExclusive(&s_usersLock);
    ++s_nUsers;
    ReleaseSRWLockExclusive(&s_usersLock);
}

CProcessUser::~CProcessUser()
{
    AcquireSRWLockExclusive(&s_usersLock);
    if (--s_nUsers == 0)
        AfxUnregisterGenericWndClass();
    ReleaseSRWLockExclusive(&s_usersLock);
}
