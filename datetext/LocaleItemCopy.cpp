/*
 * Copies an item and its terminator into a fixed buffer, cutting or refusing one that is too long.
 */
#include "LocaleItemCopy.h"

#include <cstring>

bool StoreLocaleItem(std::string_view item, char* buffer, std::size_t size, LocaleItemFit fit)
{
    // A size of 0 would wrap round to a huge room.
    const std::size_t room = size - 1;
    if (item.size() > room && fit == LocaleItemFit::WholeOnly)
        return false;
    const std::size_t length = item.size() < room ? item.size() : room;
    std::memcpy(buffer, item.data(), length);
    buffer[length] = '\0';
    return true;
}
