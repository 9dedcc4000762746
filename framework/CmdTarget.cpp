/*
 * Gives the base of all command targets an empty message map and runs commands: OnCmdMsg looks for
 * an entry with the same code whose id range, both ends included, holds the id.
 */
#include "MessageMap.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {MessageMapEntry{}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode)
{
    const MessageMapEntry* entry = GetMessageMap()->Find([nID, nCode](const MessageMapEntry& e) {
        return e.kind == MessageEntryKind::Command && e.code == nCode && e.idFirst <= nID &&
               nID <= e.idLast;
    });
    LRESULT unused = 0;
    // FALSE without an entry tells the caller that nobody took the command; otherwise the
    // handler's own result counts.
    return entry != nullptr && entry->thunk(this, 0, 0, &unused);
}
