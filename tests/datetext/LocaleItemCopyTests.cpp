#include "LocaleItemCopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct StoreCase
{
    const char* pszItem;
    std::size_t size;
    LocaleItemFit fit;
    bool bStored;
    const char* pszExpected; // buffer content afterwards
};

// The buffer is a heap block of exactly `size` bytes, so a write past its
// end shows up under AddressSanitizer.
TEST(LocaleItemCopyTest, StoresWithinTheBufferAndAlwaysTerminated)
{
    const std::string pattern79(79, 'd');
    const std::string pattern80(80, 'd');
    const StoreCase cases[] = {
        {"/", 4, LocaleItemFit::Truncate, true, "/"},
        {"", 4, LocaleItemFit::Truncate, true, ""},
        {"abc", 4, LocaleItemFit::Truncate, true, "abc"},
        // An oversized separator keeps its first characters.
        {"abcd", 4, LocaleItemFit::Truncate, true, "abc"},
        {"-->>--<<", 4, LocaleItemFit::Truncate, true, "-->"},
        {"x", 1, LocaleItemFit::Truncate, true, ""},
        // An oversized pattern leaves the previous one ("pre").
        {"abc", 4, LocaleItemFit::WholeOnly, true, "abc"},
        {"abcd", 4, LocaleItemFit::WholeOnly, false, "pre"},
        {pattern79.c_str(), 80, LocaleItemFit::WholeOnly, true, pattern79.c_str()},
        {pattern80.c_str(), 80, LocaleItemFit::WholeOnly, false, "pre"},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "item \"" << c.pszItem << "\" into " << c.size);
        const auto buffer = std::make_unique<char[]>(c.size);
        std::memset(buffer.get(), '#', c.size);
        std::strncpy(buffer.get(), "pre", c.size - 1);
        buffer[c.size - 1] = '\0';
        const std::string before(buffer.get(), c.size);

        EXPECT_EQ(StoreLocaleItem(c.pszItem, buffer.get(), c.size, c.fit), c.bStored);
        EXPECT_STREQ(buffer.get(), c.pszExpected);
        if (!c.bStored) {
            EXPECT_EQ(std::string(buffer.get(), c.size), before); // not a byte changed
        }
    }
}

} // namespace
