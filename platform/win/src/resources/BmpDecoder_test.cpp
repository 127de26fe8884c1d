#include "vandomar/BmpDecoder.h"

#include <gtest/gtest.h>

#include "resources/BmpTestFiles.h"

namespace gdi::test {
namespace {

const std::vector<std::uint32_t> kFour = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

struct DepthCase {
    const char* name;
    BmpFile file;
    std::function<std::uint32_t(int x, int y)> expected;  // the colour of each pixel
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class BmpDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BmpDepths, DecodeEveryPixel) {
    const DepthCase& c = GetParam();
    DecodedBitmap out;
    std::string error;
    std::vector<unsigned char> bytes = c.file.bytes();
    ASSERT_TRUE(decodeBmp(bytes, out, error)) << error;
    EXPECT_EQ(out.width, c.file.width);
    EXPECT_EQ(out.height, c.file.height);
    EXPECT_EQ(out.bitsPerPixel, c.file.bits);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            ASSERT_EQ(out.pixels[static_cast<std::size_t>(y) * out.width + x], c.expected(x, y))
                << "pixel " << x << ", " << y;
}

// Kept indexed, a picture with a palette gives the same colours through it; one without
// comes as pixels all the same.
TEST_P(BmpDepths, DecodeEveryPixelIndexed) {
    const DepthCase& c = GetParam();
    DecodedBitmap out;
    std::string error;
    std::vector<unsigned char> bytes = c.file.bytes();
    ASSERT_TRUE(decodeBmp(bytes, out, error, BmpForm::Indexed)) << error;
    bool indexed = c.file.bits <= 8;
    ASSERT_EQ(out.indices.size(), indexed ? static_cast<std::size_t>(out.width) * out.height : 0);
    ASSERT_EQ(out.pixels.size(), indexed ? 0 : static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::size_t at = static_cast<std::size_t>(y) * out.width + x;
            ASSERT_EQ(indexed ? out.palette.at(out.indices[at]) : out.pixels[at], c.expected(x, y))
                << "pixel " << x << ", " << y;
        }
}

std::uint32_t checker(int x, int y) { return (x + y) % 2; }
std::uint32_t cycle4(int x, int y) { return (x + 2 * y) % 4; }
std::uint32_t gradient(int x, int y) {
    return static_cast<std::uint32_t>(x * 0x100000 + y * 0x0101 + 7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BmpDepths,
    ::testing::Values(
        // Odd widths check the row padding to four bytes.
        DepthCase{"OneBit",
                  {1, 11, 3, false, false, {0x000000, 0xFFFFFF}, checker},
                  [](int x, int y) { return checker(x, y) ? 0xFFFFFFu : 0u; }},
        DepthCase{"FourBit",
                  {4, 5, 3, false, false, kFour, cycle4},
                  [](int x, int y) { return kFour[cycle4(x, y)]; }},
        DepthCase{"EightBit",
                  {8, 3, 4, false, false, kFour, cycle4},
                  [](int x, int y) { return kFour[cycle4(x, y)]; }},
        DepthCase{"EightBitTopDown",
                  {8, 3, 4, true, false, kFour, cycle4},
                  [](int x, int y) { return kFour[cycle4(x, y)]; }},
        DepthCase{"TwentyFourBit", {24, 5, 3, false, false, {}, gradient}, gradient},
        DepthCase{"ThirtyTwoBit", {32, 2, 2, false, false, {}, gradient}, gradient},
        DepthCase{"CoreHeaderFourBit",
                  {4, 7, 2, false, true, kFour, cycle4},
                  [](int x, int y) { return kFour[cycle4(x, y)]; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpDecoder, AnUncountedPaletteIsFullOrFillsTheRoomBeforeThePixels) {
    BmpFile file{4, 2, 1, false, false, std::vector<std::uint32_t>(16, 0x123456), cycle4};
    std::vector<unsigned char> bytes = file.bytes();
    bytes[46] = 0;  // biClrUsed 0: all sixteen entries are there
    DecodedBitmap out;
    std::string error;
    EXPECT_TRUE(decodeBmp(bytes, out, error)) << error;
    EXPECT_EQ(out.pixels[1], 0x123456u);
    std::vector<unsigned char> shorter = BmpFile{4, 4, 1, false, false, kFour, cycle4}.bytes();
    shorter[46] = 0;  // four entries, uncounted
    EXPECT_TRUE(decodeBmp(shorter, out, error)) << error;
    EXPECT_EQ(out.pixels[3], kFour[3]);
}

struct BadCase {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> spoil;
    const char* says;  // part of the message
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadBmp : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadBmp, IsRefusedWithAReason) {
    std::vector<unsigned char> bytes = BmpFile{4, 5, 3, false, false, kFour, cycle4}.bytes();
    GetParam().spoil(bytes);
    DecodedBitmap out;
    std::string error;
    EXPECT_FALSE(decodeBmp(bytes, out, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    DecodedBitmap indexed;
    std::string indexedError;
    EXPECT_FALSE(decodeBmp(bytes, indexed, indexedError, BmpForm::Indexed));
    EXPECT_EQ(indexedError, error);
}

void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBmp,
    ::testing::Values(
        BadCase{"Empty", [](auto& b) { b.clear(); }, "too short"},
        BadCase{"NotBm", [](auto& b) { b[0] = 'P'; }, "not a BMP"},
        BadCase{"HeaderCut", [](auto& b) { b.resize(30); }, "ends inside its bitmap header"},
        BadCase{"UnknownHeader", [](auto& b) { put32(b, 14, 20); }, "unknown bitmap header"},
        BadCase{"RunLength", [](auto& b) { put32(b, 30, 2); }, "run-length"},
        BadCase{"TwoPlanes", [](auto& b) { b[26] = 2; }, "planes"},
        BadCase{"OddDepth", [](auto& b) { b[28] = 3; }, "bits per pixel"},
        BadCase{"NoWidth", [](auto& b) { put32(b, 18, 0); }, "no pixels"},
        BadCase{"Enormous",
                [](auto& b) {
                    put32(b, 18, 30000);
                    put32(b, 22, 30000);
                },
                "too large"},
        BadCase{"PaletteCut",
                [](auto& b) {
                    put32(b, 46, 16);
                    b.resize(60);
                },
                "palette"},
        BadCase{"PixelsCut", [](auto& b) { b.erase(b.end() - 5, b.end()); }, "last row"},
        BadCase{"OffsetInHeaders", [](auto& b) { put32(b, 10, 20); }, "inside the headers"},
        BadCase{"IndexPastPalette", [](auto& b) { b[b.size() - 4] = 0x90; }, "palette of 4"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gdi::test
