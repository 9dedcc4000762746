/*
 * Steps through the text one whole character at a time and stops before the first that would leave
 * no room for the terminator.
 */
#include "DisplayText.h"

std::size_t FitDisplayText(std::string_view text, std::size_t nCapacity,
                           bool (*isLeadByte)(unsigned char))
{
    // Without this the subtraction below would wrap to a huge limit.
    if (nCapacity == 0)
        return 0;
    const std::size_t limit = nCapacity - 1;
    std::size_t length = 0;
    while (length < text.size()) {
        // A lead byte with nothing after it counts as one byte.
        const bool bDoubleByte = isLeadByte(static_cast<unsigned char>(text[length])) &&
                                 length + 1 < text.size();
        const std::size_t next = length + (bDoubleByte ? 2 : 1);
        if (next > limit)
            break;
        length = next;
    }
    return length;
}
