// Handles shared by every user that asks for the same size, each user
// counted: the first user of a size makes the handle, the last one to let
// go frees it. Plain bookkeeping, kept apart from what the handles are.
#pragma once

#include <cstddef>
#include <vector>

template <class Handle>
class SharedBySize {
public:
    // The handle for size, with one more user; make(size) makes it for the
    // first. A null handle from make is handed back but not kept.
    template <class Make>
    Handle Acquire(int size, Make make)
    {
        for (Entry& entry : m_entries) {
            if (entry.size == size) {
                ++entry.users;
                return entry.handle;
            }
        }
        const Handle handle = make(size);
        if (handle != Handle{})
            m_entries.push_back({size, handle, 1});
        return handle;
    }

    // One user of handle fewer; the last one frees it with destroy(handle).
    // A handle this table does not hold is left alone.
    template <class Destroy>
    void Release(Handle handle, Destroy destroy)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->handle != handle)
                continue;
            if (--it->users == 0) {
                m_entries.erase(it);
                destroy(handle);
            }
            return;
        }
    }

    // How many distinct handles are held.
    std::size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        int size;
        Handle handle;
        int users;
    };
    std::vector<Entry> m_entries;
};
