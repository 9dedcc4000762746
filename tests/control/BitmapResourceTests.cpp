// The drop-down button's two bitmaps as files: header fields, and every
// pixel against the drawing, class by class.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#ifndef TEMPICOR_BITMAP_DIR
#error "TEMPICOR_BITMAP_DIR names the directory of the bitmap files"
#endif

namespace {

// The stream operator lets a failed comparison print the colour as "r,g,b" instead of raw bytes.
struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Rgb& c)
    {
        return os << c.r << "," << c.g << "," << c.b;
    }
};

// These four colours are matched exactly, apart from the few edge pixels allowed for the dark
// blue. Near-black has no constant because it is a range, tested by IsNearBlack.
constexpr Rgb kDarkBlue{0, 8, 140};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{136, 132, 132};
constexpr Rgb kLightGrey{198, 198, 198};

// The class tables, the row stride and the header checks all depend on this size; a drawing of
// another size needs new tables as well.
constexpr int kWidth = 13;
constexpr int kHeight = 12;

// B dark blue, K near-black, W white, G grey, L light grey; top row first.
const char* const kNormal[kHeight] = {
    "BBBBBBBBBBBBB", "BGBBLLLLLBBGB", "KKKKKKKKKKKKK", "KWWWWWWWWWWWK",
    "KWGWGWKWKWKWK", "KWWWWWWWWWWWK", "KWKWKWKWKWKWK", "KWWWWWWWWWWWK",
    "KWKWKWKWGWGWK", "KWWWWWWWWWWWK", "KWGGGGGGWWWWK", "KKKKKKKKKKKKK",
};
// The disabled drawing uses just the two grey classes, so its test expects no blue pixels at all.
const char* const kDisabled[kHeight] = {
    "GGGGGGGGGGGGG", "GGGGLLLLLGGGG", "GGGGGGGGGGGGG", "GLLLLLLLLLLLG",
    "GLGLGLGLGLGLG", "GLLLLLLLLLLLG", "GLGLGLGLGLGLG", "GLLLLLLLLLLLG",
    "GLGLGLGLGLGLG", "GLLLLLLLLLLLG", "GLGGGGGGLLLLG", "GGGGGGGGGGGGG",
};

// Reads a bitmap file as raw bytes and decodes it by hand, so the test sees what is stored rather
// than what an image loader makes of it. A file that cannot be opened gives an empty object; the
// tests check Size before they trust any field.
class Dib {
public:
    explicit Dib(const std::string& name)
    {
        // Binary mode matters: in text mode Windows would turn CR LF pairs into LF and shift every
        // later offset.
        std::ifstream file(std::string(TEMPICOR_BITMAP_DIR) + "/" + name, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::size_t Size() const { return m_bytes.size(); }
    // Fields are little-endian, lowest byte first: the bytes 0x42 0x4D ("BM") read as 0x4D42.
    std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    // Signed, because a negative height in the header marks a top-down bitmap; the header test
    // must be able to see that.
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

    // Pixel (x, y), y counted from the top; the rows are stored bottom-up.
    Rgb Pixel(int x, int y) const
    {
        // Rows are padded to a multiple of 4 bytes: 13 pixels take (13 + 3) / 4 * 4 = 16 bytes,
        // the last 3 unused.
        const std::size_t stride = (kWidth + 3) / 4 * 4;
        // The top line, y = 0, is stored last: row 11, which begins 11 * 16 = 176 bytes into the
        // pixel data.
        const std::size_t row = static_cast<std::size_t>(kHeight - 1 - y);
        // Offset 10 of the file holds the start of the pixel data. With 8 bits per pixel each byte
        // there is an index into the colour table.
        const std::uint32_t index = Byte(U32(10) + row * stride + static_cast<std::size_t>(x));
        // The colour table follows the 14-byte file header and the 40-byte info header, so entry 1
        // starts at 58. This holds just for a 40-byte info header, which the header test checks.
        const std::size_t entry = 14 + 40 + 4 * index; // blue, green, red, reserved
        return {static_cast<int>(Byte(entry + 2)), static_cast<int>(Byte(entry + 1)),
                static_cast<int>(Byte(entry))};
    }

private:
    std::uint32_t Byte(std::size_t at) const
    {
        // A read past the end yields 0 instead of touching memory outside the vector. The cast to
        // an unsigned byte keeps values from 0x80 up from being sign-extended into the upper bits.
        return at < m_bytes.size() ? static_cast<std::uint8_t>(m_bytes[at]) : 0u;
    }
    std::vector<char> m_bytes;
};

// One file and its class table; rows must point to kHeight strings of kWidth letters each, since
// the pixel test indexes them without a check.
struct BitmapCase {
    const char* file;
    const char* const* rows;
    friend void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.file; }
};

class BitmapFile : public testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapFile, HeadersDescribeAnUncompressed8BitBottomUpDib)
{
    const Dib dib(GetParam().file);
    // 54 bytes are the two headers, 14 + 40; a file no longer than that has neither colours nor
    // pixels.
    ASSERT_GT(dib.Size(), 54u) << "missing or truncated";
    const std::uint32_t stride = (kWidth + 3) / 4 * 4;
    const std::uint32_t offBits = 14 + 40 + 256 * 4;

    EXPECT_EQ(dib.U16(0), 0x4D42u);                   // "BM"
    EXPECT_EQ(dib.U32(2), dib.Size());                // bfSize
    EXPECT_EQ(dib.U32(10), offBits);                  // bfOffBits: right after the table
    EXPECT_EQ(dib.U32(14), 40u);                      // biSize
    EXPECT_EQ(dib.I32(18), kWidth);                   // biWidth
    EXPECT_EQ(dib.I32(22), kHeight);                  // biHeight > 0: bottom-up
    EXPECT_EQ(dib.U16(26), 1u);                       // biPlanes
    EXPECT_EQ(dib.U16(28), 8u);                       // biBitCount
    EXPECT_EQ(dib.U32(30), 0u);                       // BI_RGB
    const std::uint32_t sizeImage = dib.U32(34);
    // An uncompressed bitmap may leave its image size at 0; otherwise it must be 16 * 12 = 192.
    EXPECT_TRUE(sizeImage == 0 || sizeImage == stride * kHeight) << sizeImage;
    const std::uint32_t clrUsed = dib.U32(46);
    // For 8 bits per pixel, 0 stands for the full table of 256 colours, the size that offBits
    // assumes.
    EXPECT_TRUE(clrUsed == 0 || clrUsed == 256) << "a full table, got " << clrUsed;
    // 54 + 1024 + 192 = 1270 bytes, with nothing after the pixels.
    EXPECT_EQ(dib.Size(), offBits + stride * kHeight);
}

// Near-black: every channel at most 49.
bool IsNearBlack(const Rgb& c)
{
    return c.r <= 49 && c.g <= 49 && c.b <= 49;
}

// A blue close to the title band's dark blue.
bool IsNearbyBlue(const Rgb& c)
{
    // Up to 16 away in each channel: red to 16, green to 24, blue from 124 to 156.
    return std::abs(c.r - kDarkBlue.r) <= 16 && std::abs(c.g - kDarkBlue.g) <= 16 &&
           std::abs(c.b - kDarkBlue.b) <= 16;
}

bool IsEdge(int x, int y)
{
    return x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
}

TEST_P(BitmapFile, EveryPixelBelongsToItsClass)
{
    const Dib dib(GetParam().file);
    ASSERT_GT(dib.Size(), 54u) << "missing or truncated";
    int otherBlues = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const char cls = GetParam().rows[y][x];
            const Rgb c = dib.Pixel(x, y);
            // Attached to any failure in this iteration, so that a bare true/false expectation
            // still tells which pixel and colour it met.
            SCOPED_TRACE(testing::Message() << "pixel (" << x << ", " << y << ") class " << cls
                                            << " is " << c.r << "," << c.g << "," << c.b);
            switch (cls) {
            case 'B':
                // An exact match leaves the switch without being counted; what remains is one of
                // the deviating blues.
                if (c == kDarkBlue)
                    break;
                // Two pixels at the edge may be other blues nearby.
                EXPECT_TRUE(IsNearbyBlue(c) && IsEdge(x, y));
                ++otherBlues;
                break;
            case 'K': EXPECT_TRUE(IsNearBlack(c)); break;
            case 'W': EXPECT_EQ(c, kWhite); break;
            case 'G': EXPECT_EQ(c, kGrey); break;
            case 'L': EXPECT_EQ(c, kLightGrey); break;
            default: ADD_FAILURE() << "table has an unknown class";
            }
        }
    }
    const bool hasBlue = GetParam().rows[0][0] == 'B';
    // The corner letter tells which drawing this is. The blue one must have exactly two deviating
    // pixels, so a file in which they were evened out fails as well.
    EXPECT_EQ(otherBlues, hasBlue ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(DropDown, BitmapFile,
                         testing::Values(BitmapCase{"DropDown.bmp", kNormal},
                                         BitmapCase{"DropDownDisabled.bmp", kDisabled}),
                         [](const testing::TestParamInfo<BitmapCase>& testInfo) {
                             // The name depends on the position in the list above; reordering the
                             // values would swap the names.
                             return testInfo.index == 0 ? std::string("Normal")
                                                    : std::string("Disabled");
                         });

} // namespace
