#include "vandomar/PngWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace core {
namespace {

struct Png {
    int colourType = -1;
    std::vector<unsigned char> rows;  // the inflated picture data
};

std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Reads back what writePng wrote: its one IHDR and one IDAT.
Png readBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
    Png png;
    std::vector<unsigned char> packed;
    for (std::size_t at = 8; at + 8 <= file.size();) {
        std::uint32_t length = be32(file, at);
        std::string type(file.begin() + at + 4, file.begin() + at + 8);
        if (type == "IHDR") png.colourType = file[at + 8 + 9];
        if (type == "IDAT") packed.assign(file.begin() + at + 8, file.begin() + at + 8 + length);
        at += 12 + length;
    }
    png.rows.resize(64);
    uLongf size = png.rows.size();
    EXPECT_EQ(uncompress(png.rows.data(), &size, packed.data(), packed.size()), Z_OK);
    png.rows.resize(size);
    return png;
}

TEST(PngWriter, WritesRgbOrRgbaWithTheKeyColourTransparent) {
    std::string path = ::testing::TempDir() + "/png-" + std::to_string(getpid()) + ".png";
    const std::uint32_t pixels[2] = {0x123456, 0xFF00FF};
    std::string error;

    ASSERT_TRUE(writePng(path, pixels, 2, 1, 2, error)) << error;
    Png rgb = readBack(path);
    EXPECT_EQ(rgb.colourType, 2);
    EXPECT_EQ(rgb.rows, (std::vector<unsigned char>{0, 0x12, 0x34, 0x56, 0xFF, 0x00, 0xFF}));

    ASSERT_TRUE(writePng(path, pixels, 2, 1, 2, error, 0xFF00FF)) << error;
    Png rgba = readBack(path);
    EXPECT_EQ(rgba.colourType, 6);
    EXPECT_EQ(rgba.rows,
              (std::vector<unsigned char>{0, 0x12, 0x34, 0x56, 255, 0xFF, 0x00, 0xFF, 0}));
    std::remove(path.c_str());
}

TEST(PngWriter, AnUnwritablePlaceIsAClearFailure) {
    const std::uint32_t pixel = 0;
    std::string error;
    EXPECT_FALSE(writePng("/nonexistent-folder/x.png", &pixel, 1, 1, 1, error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
    EXPECT_FALSE(writePng("/tmp/empty.png", &pixel, 0, 0, 0, error));
}

}  // namespace
}  // namespace core
