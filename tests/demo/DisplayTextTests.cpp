// Fitting a formatted date into DTN_FORMAT's 64-character display buffer.
#include <gtest/gtest.h>

#include <string>

#include "DisplayText.h"

namespace {

bool NoLeadBytes(unsigned char)
{
    return false;
}

// As in a double-byte code page: bytes from 0x81 start a two-byte character.
bool HighLeadBytes(unsigned char ch)
{
    return ch >= 0x81;
}

} // namespace

TEST(FitDisplayText, KeepsRoomForTheTerminator)
{
    struct Case {
        std::size_t length;
        std::size_t fitted;
    };
    for (const Case& c : {Case{0, 0}, Case{10, 10}, Case{63, 63}, Case{64, 63}, Case{200, 63}}) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(FitDisplayText(std::string(c.length, 'x'), 64, &NoLeadBytes), c.fitted);
    }
    EXPECT_EQ(FitDisplayText("abc", 0, &NoLeadBytes), 0u);
    EXPECT_EQ(FitDisplayText("abc", 1, &NoLeadBytes), 0u);
}

TEST(FitDisplayText, NeverSplitsADoubleByteCharacter)
{
    const std::string pair = "\x88\x41"; // lead byte, trail byte
    // 62 single bytes and a pair: the pair would need bytes 62 and 63.
    EXPECT_EQ(FitDisplayText(std::string(62, 'x') + pair, 64, &HighLeadBytes), 62u);
    // 61 and a pair end exactly at the limit.
    EXPECT_EQ(FitDisplayText(std::string(61, 'x') + pair + "y", 64, &HighLeadBytes), 63u);
    // Pairs only: 31 of them fit in 63 bytes.
    std::string pairs;
    for (int i = 0; i < 40; ++i)
        pairs += pair;
    EXPECT_EQ(FitDisplayText(pairs, 64, &HighLeadBytes), 62u);
    // A lead byte at the very end has no trail byte and counts alone.
    EXPECT_EQ(FitDisplayText("ab\x88", 64, &HighLeadBytes), 3u);
}
