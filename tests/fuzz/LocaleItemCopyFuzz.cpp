// libFuzzer target for storing a locale item in a fixed buffer, against the
// rule: never a byte past the buffer's size, always terminated when stored;
// an item that fits is stored whole; one that does not is cut to the room
// (Truncate) or refused with the buffer left as it was (WholeOnly). The
// buffer is a heap block of exactly its size, so AddressSanitizer sees any
// write beyond it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "FuzzInput.h"
#include "LocaleItemCopy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::size_t bufferSize = 1 + in.Byte() % 100;
    const auto fit = (in.Byte() & 1) ? LocaleItemFit::WholeOnly : LocaleItemFit::Truncate;
    const std::uint8_t fill = in.Byte();
    std::size_t itemSize = 0;
    const std::uint8_t* item = in.Rest(itemSize);
    const std::string_view text(reinterpret_cast<const char*>(item), itemSize);

    const auto buffer = std::make_unique<char[]>(bufferSize);
    std::memset(buffer.get(), fill, bufferSize);
    const bool bStored = StoreLocaleItem(text, buffer.get(), bufferSize, fit);

    const std::size_t room = bufferSize - 1;
    if (text.size() <= room) {
        FUZZ_CHECK(bStored);
        FUZZ_CHECK(std::memcmp(buffer.get(), text.data(), text.size()) == 0);
        FUZZ_CHECK(buffer[text.size()] == '\0');
    } else if (fit == LocaleItemFit::Truncate) {
        FUZZ_CHECK(bStored);
        FUZZ_CHECK(std::memcmp(buffer.get(), text.data(), room) == 0);
        FUZZ_CHECK(buffer[room] == '\0');
    } else {
        FUZZ_CHECK(!bStored);
        for (std::size_t i = 0; i < bufferSize; ++i)
            FUZZ_CHECK(static_cast<std::uint8_t>(buffer[i]) == fill);
    }
    return 0;
}
